#!/usr/bin/env bash
# Every save the game writes loads back, even one made from a file whose
# floor memory holds items and equipment the game does not have. A first run
# saves on the castle grounds with a herb and three codes naming nothing
# (item 1, item 820, equipment 945) lying beside her; the file's table is
# checked to hold them. A second run loads it from the title: only the herb
# lies there. She walks over the cells where the others were, takes the
# herb, steps onto item 1 laid in play (it is not taken) and saves from the
# main menu. A third run loads that file: it loads, with the herb in the bag.
# Uses save file 12 (put back afterwards). Dumps and screenshots land in
# test-output/e2e-unknown-items-saved/.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-unknown-items-saved"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.txt
. "$(dirname "$0")/lib/keep_save.sh"
SAVE="$GAME_DIR/save/data12.svd"
keep_save "$SAVE"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$OUT" <<'PY'
import sys
from script_writer import Script as Writer
out = sys.argv[1]

def Script(name):
    return Writer(out, name, gap=30)

# The save list opens on the file last used (file 1 in a new game).
def save_to_file_12(s, ups):
    s.key("KEY_S", 40); s.keys("KEY_UP", 4); s.key("KEY_Z", 40)   # the main menu's save
    s.keys("KEY_UP", ups); s.key("KEY_Z", 90)                     # file 12

def load_file_12(s):
    s.key("KEY_Z", 60)                                           # the title opens on LOAD
    s.keys("KEY_UP", 4); s.key("KEY_Z", 120)                     # file 12

# The castle grounds' cells z 9, x 50..54 are open floor; she saves on x 51.
s = Script("craft")
s.key("KEY_UP", 20); s.key("KEY_RETURN", 110)
s.keys("KEY_Z", 42, 14)                       # the opening plays through
s.f += 30
s.at("set story 0 40"); s.at("set flag 21 1")  # past the castle grounds' events
s.at("warp 1 0 51 9", 60)
s.at("object 50 9 1015")                      # a herb of rank 5
s.at("object 52 9 1001")                      # item 1
s.at("object 53 9 1820")                      # item 820
s.at("object 54 9 3945", 10)                  # equipment 945
s.shot("laid")
save_to_file_12(s, 4)
s.shot("crafted")
s.write()

s = Script("play")
load_file_12(s)
s.shot("loaded")
for i in range(3):                            # over the cells of the three
    s.key("KEY_RIGHT", 35)
    s.shot(f"right{i}")
for i in range(4):                            # back to the herb
    s.key("KEY_LEFT", 35)
s.shot("herb")
s.at("object 51 9 1001", 5)                   # item 1 laid in play
s.key("KEY_RIGHT", 35)
s.shot("stepped")
save_to_file_12(s, 0)
s.shot("saved")
s.write()

s = Script("reload")
load_file_12(s)
s.shot("reloaded")
s.write()
PY

cd "$GAME_DIR"
. "$(dirname "$0")/lib/run.sh"
run() { run_game 5 "$1"; }
run craft
# The crafted file: its floor memory holds the herb and the three unknown codes.
python3 - "$SAVE" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
assert len(b) == 109848, len(b)
column0 = [struct.unpack_from("<i", b, 0x418 + row * 17 * 4)[0] for row in range(1600)]
for value in (1015, 1001, 1820, 13945):
    assert column0.count(value) == 1, (value, column0.count(value))
PY
cp "$SAVE" "$OUT/crafted.svd"
run play
cp "$SAVE" "$OUT/played.svd"
run reload

python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
def d(name):
    return json.load(open(f"{out}/{name}.json"))
def at(name, x, z):
    return [o[2] for o in d(name)["objects"] if (o[0], o[1]) == (x, z)]
def carried(name):
    return sorted(v for v in d(name)["bag"] if v != 0)
SCREEN_SAVE, SCREEN_MAIN_MENU = 21, 0
bad = []
def want(cond, text):
    if not cond: bad.append(text)

laid = d("laid")
want((laid["area"], laid["floor"], laid["cell"]) == (1, 0, [51, 9]), f"not on the castle grounds: {laid['cell']}")
want([at("laid", x, 9) for x in (50, 52, 53, 54)] == [[1015], [1001], [1820], [3945]],
     f"the codes are laid: {[at('laid', x, 9) for x in (50, 52, 53, 54)]}")
bag = carried("laid")

loaded = d("loaded")
want((loaded["area"], loaded["floor"], loaded["cell"]) == (1, 0, [51, 9]),
     f"the crafted file loads: area {loaded['area']} cell {loaded['cell']}")
want(at("loaded", 50, 9) == [1015], f"the herb is back: {at('loaded', 50, 9)}")
want([at("loaded", x, 9) for x in (52, 53, 54)] == [[], [], []],
     f"what the game lacks is not laid: {[at('loaded', x, 9) for x in (52, 53, 54)]}")
want([d(f"right{i}")["cell"] for i in range(3)] == [[52, 9], [53, 9], [54, 9]],
     f"she walks over the cells: {[d(f'right{i}')['cell'] for i in range(3)]}")
want(carried("right2") == bag, f"nothing is taken on the way: {carried('right2')} / {bag}")
herb = d("herb")
want(herb["cell"] == [50, 9] and carried("herb") == sorted(bag + [15]) and at("herb", 50, 9) == [],
     f"the herb is taken: {herb['cell']} {carried('herb')}")
stepped = d("stepped")
want(stepped["cell"] == [51, 9] and at("stepped", 51, 9) == [1001] and carried("stepped") == carried("herb"),
     f"item 1 stays where it lies: {stepped['cell']} {at('stepped', 51, 9)} {carried('stepped')}")
saved = d("saved")
want(saved["screen"] == SCREEN_MAIN_MENU and saved["menu_open"] == 1,
     f"the save is made: screen {saved['screen']} menu_open {saved['menu_open']}")

reloaded = d("reloaded")
want((reloaded["area"], reloaded["floor"], reloaded["cell"]) == (1, 0, [51, 9]),
     f"the new save loads back: area {reloaded['area']} cell {reloaded['cell']}")
want(carried("reloaded") == carried("herb"), f"with the herb: {carried('reloaded')}")
want(at("reloaded", 51, 9) == [] and at("reloaded", 50, 9) == [],
     f"item 1 is not laid again: {at('reloaded', 51, 9)} {at('reloaded', 50, 9)}")
assert not bad, "\n".join(bad)
print("unknown items saved: ok")
PY
test -s "$OUT/loaded.png" && test -s "$OUT/saved.png" && test -s "$OUT/reloaded.png"
