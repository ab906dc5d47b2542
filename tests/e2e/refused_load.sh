#!/usr/bin/env bash
# A save whose floor's map text is cut cannot be loaded, and a first field
# whose map text is damaged starts no new game. The game runs from a copy of
# the game folder (its own maps and save folder; the rest linked), so the
# shared folder is never damaged. The first run starts a game, walks through
# the opening and saves on the castle grounds in file 1; the grounds' map is
# then cut. The second run chooses file 1 from the title's load list twice:
# the list stays, the heading says the file cannot be loaded (no rising
# message over the rows) and stderr names the map once. The third run, with
# the hill ruins' map emptied, presses START: the title stays.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-refused-load"
rm -rf "$OUT"
mkdir -p "$OUT"
COPY="$OUT/game"
mkdir -p "$COPY/save"
for entry in "$GAME_DIR"/*; do
  name=$(basename "$entry")
  case "$name" in
    map) cp -r "$entry" "$COPY/map" ;;
    save) ;;
    *) ln -s "$(cd "$GAME_DIR" && pwd)/$name" "$COPY/$name" ;;
  esac
done
GROUNDS="$COPY/map/rozesiro/map1_1.txt"
RUINS="$COPY/map/battle/chute_00.txt"
test -s "$GROUNDS" && test -s "$RUINS" || { echo "no castle grounds or hill ruins map"; exit 1; }

PYTHONPATH="$(dirname "$0")/lib" python3 - "$OUT" <<'PY'
import sys
from script_writer import Script as Writer
out = sys.argv[1]

def Script(name):
    return Writer(out, name, gap=30)

s = Script("save")
s.key("KEY_UP", 20); s.key("KEY_RETURN", 110)  # START
s.keys("KEY_Z", 42, 14)                       # the opening plays through
s.f += 30
s.at("set story 0 40"); s.at("set flag 21 1")  # past the castle grounds' events
s.at("warp 1 0 51 9", 60)                     # a room where she may save
s.key("KEY_S", 40); s.keys("KEY_UP", 4); s.key("KEY_Z", 40)
s.key("KEY_Z", 90)                            # file 1, where the list opens
s.shot("saved")
s.write()

s = Script("load")
s.key("KEY_Z", 60)                            # the title opens on LOAD
s.shot("list")
s.key("KEY_Z", 10)                            # file 1
s.shot("refused")
s.f += 30
s.key("KEY_Z", 10)                            # and again
s.shot("refused_again")
s.f += 100
s.shot("heading_back")
s.key("KEY_X", 40)
s.shot("title")
s.write()

s = Script("start")
s.key("KEY_UP", 20); s.key("KEY_RETURN", 60)  # START
s.key("KEY_RETURN", 60)                       # and again
s.shot("start_refused")
s.write()
PY

. "$(dirname "$0")/lib/run.sh"
run() { (cd "$COPY" && run_game 1 "$1") || exit 1; }

run save
test -s "$COPY/save/data01.svd" || { echo "the first run saved no file 1"; exit 1; }
cp "$COPY/save/data01.svd" "$OUT/data01-saved.svd"
cp "$GROUNDS" "$OUT/map1_1-whole.txt"
head -n 30 "$OUT/map1_1-whole.txt" >"$GROUNDS"
run load
cp "$OUT/map1_1-whole.txt" "$GROUNDS"
: >"$RUINS"
run start

python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
def d(name):
    return json.load(open(f"{out}/{name}.json"))
def told(name):  # what the game said on stderr, the kit's screenshot notes left out
    return [l for l in open(f"{out}/{name}").read().splitlines() if not l.startswith("kit: ")]
bad = []
def want(cond, why):
    if not cond: bad.append(why)

SCREEN_TITLE, SCREEN_TITLE_LOAD = 60, 68
want((d("saved")["area"], d("saved")["floor"]) == (1, 0), f"saved elsewhere: {d('saved')['area']}")
want(open(f"{out}/game/save/data01.svd", "rb").read() == open(f"{out}/data01-saved.svd", "rb").read(),
     "the refused file changed")
for name in ("list", "refused", "refused_again", "heading_back"):
    want(d(name)["screen"] == SCREEN_TITLE_LOAD and d(name)["menu_open"] == 1,
         f"{name}: not on the title's load list: screen {d(name)['screen']}")
    want(d(name)["area"] == 35, f"{name}: something was restored: area {d(name)['area']}")
want(d("title")["screen"] == SCREEN_TITLE, f"cancel leaves the list for the title: {d('title')['screen']}")
lines = told("stderr-load.txt")
want(lines == ["orvanta: cannot load map text map/rozesiro/map1_1.txt: "
               "only 30 lines; a map has 60 lines of 60 characters"],
     f"the load's stderr, one line for two tries: {lines!r}")

want(d("start_refused")["screen"] == SCREEN_TITLE and d("start_refused")["menu_open"] == 1,
     f"START left the title: screen {d('start_refused')['screen']} menu {d('start_refused')['menu_open']}")
want(d("start_refused")["event_id"] in (0, -1), f"the opening started: {d('start_refused')['event_id']}")
# The title's floor behind the title is built from that map at start-up and
# tells it; START tells it no more.
lines = [l for l in told("stderr-start.txt") if "cannot load" in l]
want(lines == ["orvanta: cannot load map text map/battle/chute_00.txt: empty file"],
     f"the new game's stderr: {lines!r}")
assert not bad, "\n".join(bad)
print("refused load: ok")
PY
