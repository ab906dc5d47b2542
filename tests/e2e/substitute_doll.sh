#!/usr/bin/env bash
# A substitute doll in the real game: a new game, the opening played through,
# a warp to the castle grounds' crossing room, a doll (item 103) lying ahead
# picked up by stepping onto it, then enemies put next to her while she is
# down to 1 HP; she falls in the fight, the fainting report says the doll
# burns, and on decide she stands up where she fell, the same day, with
# (3 + 1) x a tenth of her base maximum HP and the doll gone. Dumps and
# screenshots land in test-output/e2e-substitute-doll/.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-substitute-doll"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.txt
. "$(dirname "$0")/lib/opening.sh"
{
  new_game 30
  to_crossing_room 1300
  echo "1810 dump $OUT/00-arrived.json"
  # A doll lies one cell ahead; a step onto it bags it.
  echo "1820 object 37 38 1103"
  echo "1822 dump $OUT/01-doll-lying.json"
  press 1830 KEY_UP
  echo "1870 dump $OUT/02-doll-taken.json"
  presses 1880 1980   # the pick-up notice goes
  # Enemies close by, and she is down to her last HP.
  echo "1990 spawn 1 37 40"
  echo "1991 spawn 2 36 39"
  echo "1992 spawn 3 38 39"
  echo "1995 set hp 0 1"
  echo "1996 dump $OUT/03-last-hp.json"
  # She steps down and up: each step is a turn in which they close in and
  # hit. On the fainting report the steps do nothing.
  f=2000; n=4
  for i in $(seq 1 6); do
    if ((i % 2)); then press $f KEY_DOWN; else press $f KEY_UP; fi
    echo "$((f + 40)) dump $OUT/$(printf %02d $n)-turn.json"
    f=$((f + 42)); n=$((n + 1))
  done
  # Long enough for the collapse to end in the report.
  echo "$((f + 200)) dump $OUT/20-report.json"
  echo "$((f + 200)) screenshot $OUT/20-report.png"
  press $((f + 210)) KEY_RETURN
  echo "$((f + 260)) dump $OUT/21-revived.json"
  echo "$((f + 260)) screenshot $OUT/21-revived.png"
  echo "$((f + 261)) quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SEED=1 ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" \
  2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import glob, json, sys
out = sys.argv[1]
load = lambda name: json.load(open(f"{out}/{name}.json"))
items = lambda d: [b for b in d["bag"] if b]
SCREEN_FAINTED = 44

arrived = load("00-arrived")
assert (arrived["area"], arrived["floor"], arrived["cell"]) == (1, 0, [37, 37]), arrived
lying, taken = load("01-doll-lying"), load("02-doll-taken")
assert [37, 38, 1103] in lying["objects"], lying["objects"]
assert taken["cell"] == [37, 38] and [37, 38, 1103] not in taken["objects"], taken["cell"]
assert items(taken) == items(lying) + [103], (items(lying), items(taken))
last = load("03-last-hp")
assert last["hp"] == 1 and 103 in last["bag"], (last["hp"], items(last))

turns = [json.load(open(p)) for p in sorted(glob.glob(f"{out}/*-turn.json"))]
assert any(t["hp"] < 1 for t in turns), ("she fell in the fight", [t["hp"] for t in turns])
fell = next(t for t in turns if t["hp"] < 1)
assert any(e["kind"] in (1, 2, 3) and e["state"] >= 0 for e in fell["enemies"]), "awake enemies hit her"
report = load("20-report")
assert report["menu_open"] == 1 and report["screen"] == SCREEN_FAINTED, (report["screen"], report["menu_open"])
assert 103 in report["bag"], "the doll is still in the bag while the report shows"
revived = load("21-revived")
base = revived["max_hp"] - int(revived["growth"][3] * 1.5)
want_hp = max(1, int((3 + 1) * base * 0.1))
assert revived["screen"] == 0 and revived["menu_open"] == 0, (revived["screen"], revived["menu_open"])
assert revived["hp"] == want_hp, (revived["hp"], want_hp)
assert 103 not in revived["bag"], items(revived)
assert (revived["area"], revived["floor"], revived["cell"]) == (report["area"], report["floor"], report["cell"]), \
    ("revived where she fell", report["cell"], revived["cell"])
assert revived["day"] == last["day"] and revived["week"] == last["week"], ("the same day", last["day"], revived["day"])
assert revived["clock"] >= last["clock"] and revived["clock"] < last["clock"] + 50, (last["clock"], revived["clock"])
print("substitute doll: ok")
PY
test -s "$OUT/20-report.png" && test -s "$OUT/21-revived.png"
