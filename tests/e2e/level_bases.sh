#!/usr/bin/env bash
# A save at level 50 whose bases are a new game's (max-HP base 16) and whose
# aether experience is 0: made by the game in a first run, its level bytes
# patched, then loaded from the title's list in a second run. The load raises
# the max-HP base to what level-ups to 50 give, and in the field the level
# walks back down to 1 (one step every fifth frame) with max HP at 1 or more
# in every dump, ending at a new game's 16 plus the HP points.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-level-bases"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.txt
. "$(dirname "$0")/lib/keep_save.sh"
keep_save "$GAME_DIR/save/data13.svd"
SAVE="$GAME_DIR/save/data13.svd"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$OUT" <<'PY'
import sys
from script_writer import Script as Writer
out = sys.argv[1]

s = Writer(out, "first", gap=30)
s.key("KEY_UP", 20); s.key("KEY_RETURN", 110)
s.keys("KEY_Z", 42, 14)                       # the opening plays through
s.f += 30
s.at("set story 0 40"); s.at("set flag 21 1")  # past the castle grounds' events
s.at("warp 1 0 51 9", 60)                     # a room where she may save
s.shot("before_save")
s.key("KEY_S", 40); s.keys("KEY_UP", 4); s.key("KEY_Z", 40)
s.keys("KEY_UP", 3); s.key("KEY_Z", 90)       # file 13
s.shot("saved")
s.write()

s = Writer(out, "second", gap=30)
s.key("KEY_Z", 60)                            # the title opens on LOAD
s.keys("KEY_UP", 3); s.key("KEY_Z", 4)        # file 13
for i in range(14):                           # the level-downs, one every fifth frame
    if i == 5:
        s.at(f"screenshot {out}/dropping.png")
    s.at(f"dump {out}/drop{i:02d}.json", 20)
s.shot("loaded")
for i, k in enumerate(["KEY_DOWN", "KEY_UP", "KEY_DOWN", "KEY_UP"]):
    s.key(k, 40)                              # a few turns in the field
    s.shot(f"turn{i}")
s.write()
PY

cd "$GAME_DIR"
. "$(dirname "$0")/lib/run.sh"
run() { run_game 1 "$1"; }
run first
test -s "$SAVE"
# Level 50 (and the highest level reached), no experience, the bases of a new game.
python3 - "$SAVE" <<'PY'
import struct, sys
path = sys.argv[1]
b = bytearray(open(path, "rb").read())
struct.pack_into("<i", b, 0x00c, 16)   # max-HP base
struct.pack_into("<i", b, 0x010, 0)    # aether experience
b[0x014] = 2; b[0x015] = 2             # STR and MAG bases
b[0x016] = 50                          # level
b[0x3e4] = 50                          # highest level reached
open(path, "wb").write(bytes(b))
PY
run second

python3 - "$OUT" <<'PY'
import glob, json, sys
out = sys.argv[1]
d = lambda name: json.load(open(f"{out}/{name}.json"))
saved = d("saved")
assert saved["level"] == 1 and saved["max_hp"] >= 16, (saved["level"], saved["max_hp"])
points = int(saved["growth"][3] * 1.5)
dumps = sorted(glob.glob(f"{out}/drop*.json")) + [f"{out}/loaded.json"] + sorted(glob.glob(f"{out}/turn*.json"))
seen = [json.load(open(p)) for p in dumps]
levels = [s["level"] for s in seen]
print("levels", levels)
print("max HP", [s["max_hp"] for s in seen])
assert seen[0]["level"] >= 40, ("the level-50 save loaded", levels)
for p, s in zip(dumps, seen):
    assert s["max_hp"] >= 1, (p, s["level"], s["max_hp"])
    assert 1 <= s["hp"] <= s["max_hp"], (p, s["hp"], s["max_hp"])
    # Each level keeps at least what level-ups from a new game give there.
    least = 16 + sum(int(l * 1.2) + 2 for l in range(2, s["level"] + 1)) + points
    assert s["max_hp"] >= least, (p, s["level"], s["max_hp"], least)
assert all(a >= b for a, b in zip(levels, levels[1:])), ("the level only goes down", levels)
last = seen[-1]
assert last["level"] == 1 and last["max_hp"] == 16 + points, (last["level"], last["max_hp"])
assert (last["area"], last["floor"]) == (1, 0), (last["area"], last["floor"])
print("level bases: ok")
PY
test -s "$OUT/dropping.png" && test -s "$OUT/loaded.png" && test -s "$OUT/turn3.png"
