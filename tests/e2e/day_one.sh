#!/usr/bin/env bash
# The real game from the title to day one: START, the first morning's event
# played through with Enter, a warp to the floor of the opening's last event,
# which ends by sending her home to the next morning (day one, the home screen
# open); a warp out to the castle grounds (leaving home through its menu comes
# with the home screens) and the first event there. Dumps and screenshots of
# each step land in test-output/e2e-day-one/.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-day-one"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.bmp
. "$(dirname "$0")/lib/opening.sh"
{
  new_game 30
  echo "1290 dump $OUT/1-first-morning-over.json"
  echo "1300 warp 35 2 7 7"
  echo "1380 screenshot $OUT/2-last-opening-event.bmp"
  presses 1400 2000
  echo "2010 dump $OUT/3-home-day-one.json"
  echo "2010 screenshot $OUT/3-home-day-one.bmp"
  echo "2050 warp 1 0 7 7"
  presses 2150 2800
  echo "2850 dump $OUT/4-day-one-field.json"
  echo "2850 screenshot $OUT/4-day-one-field.bmp"
  echo "2851 quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
first = json.load(open(f"{out}/1-first-morning-over.json"))
home = json.load(open(f"{out}/3-home-day-one.json"))
field = json.load(open(f"{out}/4-day-one-field.json"))
assert first["message_active"] == 0 and first["area"] == 35 and first["day"] == 7, first
# The decide presses that finish the last lines may already choose the home menu's first row
# (open the menu: the bag), so home shows as the home screen or the menu it opened.
assert home["menu_open"] == 1 and home["area"] == 0 and home["screen"] in (55, 20), ("the home screen is open", home)
assert home["day"] == 1 and home["clock"] == -1, ("day one has begun", home)
assert home["story"][0] == 15, home["story"]
assert 120 in home["bag"], ("day one's sandwich", home["bag"])
assert (field["area"], field["floor"]) == (1, 0) and field["menu_open"] == 0, field
assert field["message_active"] == 0 and field["story"][0] == 24, field
assert field["day"] == 1, field
print("title to day one: ok")
PY
for f in 2-last-opening-event 3-home-day-one 4-day-one-field; do test -s "$OUT/$f.bmp"; done
