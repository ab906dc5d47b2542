#!/usr/bin/env bash
# Alt+Enter toggles full screen and is nothing to the game: pressed twice on
# the title, in the main menu and in the field (with Alt let go before Enter,
# with the keypad's Enter, with Right Alt), it opens no list, picks no row,
# swings at nothing and costs no turn. A plain Enter at the same places does
# each of those, so the checks can tell. Dumps land in test-output/e2e-alt-enter/.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-alt-enter"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png
. "$(dirname "$0")/lib/opening.sh"
# Alt+Enter twice from frame $1, each way round the keys can go: Enter let go
# first, Alt let go first (Enter held on past it), then the keypad's Enter
# with Right Alt.
alt_enter() {
  local f=$1
  echo "$f down KEY_LALT"; echo "$((f + 2)) down KEY_RETURN"
  echo "$((f + 5)) up KEY_RETURN"; echo "$((f + 7)) up KEY_LALT"
  echo "$((f + 20)) down KEY_LALT"; echo "$((f + 22)) down KEY_RETURN"
  echo "$((f + 24)) up KEY_LALT"; echo "$((f + 30)) up KEY_RETURN"
  echo "$((f + 40)) down KEY_RALT"; echo "$((f + 42)) down KEY_NUMPADENTER"
  echo "$((f + 45)) up KEY_NUMPADENTER"; echo "$((f + 46)) down KEY_NUMPADENTER"
  echo "$((f + 49)) up KEY_NUMPADENTER"; echo "$((f + 50)) up KEY_RALT"
}
{
  # The title (its cursor starts on LOAD).
  echo "60 dump $OUT/title-before.json"
  alt_enter 70
  echo "150 dump $OUT/title-after.json"
  echo "150 screenshot $OUT/title-after.png"
  press 160 KEY_RETURN
  echo "200 dump $OUT/title-enter.json"
  press 210 KEY_DECIMAL
  echo "250 dump $OUT/title-back.json"
  # A new game, the opening played through, the castle grounds.
  new_game 260
  to_crossing_room 1530
  echo "2040 dump $OUT/field-before.json"
  alt_enter 2050
  echo "2130 dump $OUT/field-after.json"
  echo "2130 screenshot $OUT/field-after.png"
  # The main menu: its cursor row stays shut.
  press 2140 KEY_SUBTRACT
  echo "2180 dump $OUT/menu-before.json"
  alt_enter 2190
  echo "2270 dump $OUT/menu-after.json"
  press 2280 KEY_RETURN
  echo "2320 dump $OUT/menu-enter.json"
  # A plain Enter in the field swings and costs a turn.
  press 2330 KEY_DECIMAL
  press 2370 KEY_DECIMAL
  echo "2410 dump $OUT/field-before-enter.json"
  press 2420 KEY_RETURN
  echo "2480 dump $OUT/field-enter.json"
  echo "2481 quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" ORVANTA_KIT_SEED=1 "$GAME" \
  2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
d = {n: json.load(open(f"{out}/{n}.json")) for n in [
    "title-before", "title-after", "title-enter", "title-back", "field-before", "field-after",
    "menu-before", "menu-after", "menu-enter", "field-before-enter", "field-enter"]}
same = ["screen", "menu_open", "paused", "event_id", "message_active", "clock", "day", "area",
        "floor", "cell", "facing", "position", "hp", "satiety", "enemies", "bag"]
def unchanged(a, b):
    diff = {k: (d[a][k], d[b][k]) for k in same if d[a][k] != d[b][k]}
    assert not diff, f"Alt+Enter reached the game between {a} and {b}: {diff}"
unchanged("title-before", "title-after")
unchanged("field-before", "field-after")
unchanged("menu-before", "menu-after")
# The plain Enter at each place does what Alt+Enter must not.
assert d["title-enter"]["screen"] != d["title-after"]["screen"], "Enter on the title opened nothing"
assert d["menu-enter"]["screen"] != d["menu-after"]["screen"] or \
    d["menu-enter"]["menu_open"] != d["menu-after"]["menu_open"], "Enter in the menu opened nothing"
assert d["field-before"]["screen"] == 0 and d["field-before"]["message_active"] == 0, d["field-before"]
assert d["menu-before"]["menu_open"] != d["field-before"]["menu_open"] or \
    d["menu-before"]["screen"] != d["field-before"]["screen"], "the main menu did not open"
assert d["field-enter"]["clock"] > d["field-before-enter"]["clock"], "Enter in the field cost no turn"
print("Alt+Enter reaches the game as nothing: ok")
PY
toggles=$(grep -c "kit: full screen" "$OUT/stderr.txt" || true)
echo "full-screen toggles: $toggles"
test "$toggles" -eq 12 || { echo "expected 12 toggles, four at each place"; cat "$OUT/stderr.txt"; exit 1; }
