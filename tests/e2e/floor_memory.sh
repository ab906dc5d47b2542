#!/usr/bin/env bash
# A floor remembers what the heroine did on it. On the fire sanctuary's first
# floor she strikes a chest open (it leaves its item on the cell) and takes a
# fire spirit stone, walks across a room border, goes to the castle grounds
# and comes back, and saves; a second run loads that save from the title and
# goes back to the floor: the chest is still open and the stone still gone.
# Along the way: the random encounters of that floor (every few turns an
# enemy appears) and the enemies the water hall's fourth floor puts down.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-floor-memory"
SEED="${ORVANTA_FLOOR_MEMORY_SEED:-3}"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.txt
. "$(dirname "$0")/lib/keep_save.sh"
keep_save "$GAME_DIR/save/data14.svd"

PYTHONPATH="$(dirname "$0")/lib" python3 - "$OUT" <<'PY'
import sys
from script_writer import Script as Writer
out = sys.argv[1]

def Script(name):
    return Writer(out, name, gap=30)

s = Script("first")
s.key("KEY_UP", 20); s.key("KEY_RETURN", 110)
s.keys("KEY_Z", 42, 14)                       # the opening plays through
s.f += 30
s.at("set story 0 40"); s.at("set flag 21 1")  # past the castle grounds' events
s.at("set story 3 12")                        # and the sanctuary's arrival events
s.at("warp 3 1 21 8", 50)
s.shot("arrived")
s.key("KEY_LEFT", 35)                         # the chest on (20, 8) stops the step
s.key("KEY_Z", 45)                            # and the strike opens it
s.shot("chest_open")
s.at("warp 3 1 22 21", 50)
s.key("KEY_UP", 35)                           # the stone on (22, 22)
s.key("KEY_Z", 45)
s.shot("stone_taken")
for i in range(9):                            # down the corridor into the next room
    s.key("KEY_DOWN", 32)
    s.shot(f"walk{i}")
s.at("warp 1 0 51 9", 60)
s.shot("away")
s.at("warp 3 1 21 8", 60)
s.shot("back")
s.at("warp 4 4 52 24", 50)                    # the water hall's fourth floor, its enemies in view
s.shot("spawned")
s.at("warp 1 0 51 9", 60)                     # a room where she may save
s.key("KEY_S", 40); s.keys("KEY_UP", 4); s.key("KEY_Z", 40)
s.keys("KEY_UP", 2); s.key("KEY_Z", 90)       # file 14
s.shot("saved")
s.write()

s = Script("second")
s.key("KEY_Z", 60)                            # the title opens on LOAD
s.keys("KEY_UP", 2); s.key("KEY_Z", 120)      # file 14
s.shot("loaded")
s.at("warp 3 1 21 8", 60)
s.shot("loaded_back")
s.write()
PY

cd "$GAME_DIR"
for run in first second; do
  SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SEED="$SEED" ORVANTA_KIT_SCRIPT="$OUT/$run.txt" "$GAME" \
    2>"$OUT/stderr-$run.txt" || { cat "$OUT/stderr-$run.txt"; exit 1; }
done

python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
def d(name):
    return json.load(open(f"{out}/{name}.json"))
def objects(name):
    return sorted(tuple(o) for o in d(name)["objects"])
def at(name, x, z):
    return [o[2] for o in d(name)["objects"] if (o[0], o[1]) == (x, z)]
def enemies(name):
    return [(e["kind"], tuple(e["cell"])) for e in d(name)["enemies"] if e["kind"] > 0]
bad = []
def want(cond, text):
    if not cond: bad.append(text)

want((d("arrived")["area"], d("arrived")["floor"]) == (3, 1), f"not on the sanctuary: {d('arrived')['area']}")
want(at("arrived", 20, 8) == [4031] and at("arrived", 22, 22) == [21], "the chest and the stone are laid out")
want(at("chest_open", 20, 8) == [1031], f"the struck chest holds its item: {at('chest_open', 20, 8)}")
want(at("stone_taken", 22, 22) == [] and d("stone_taken")["stones"][1] == 1,
     f"the stone is taken: {at('stone_taken', 22, 22)} {d('stone_taken')['stones']}")
mark = objects("stone_taken")

# Across the room border the floor is rebuilt and keeps its cells.
walks = [f"walk{i}" for i in range(9)]
crossed = [w for w in walks if d(w)["cell"][1] <= 14]
want(crossed, f"she never crossed into the next room: {[d(w)['cell'] for w in walks]}")
for w in crossed[:1]:
    want(objects(w) == mark, f"objects after the room crossing: {objects(w)} / {mark}")
# The floor's random encounters: enemies appear while she walks, none at arrival.
want(enemies("stone_taken") == [], f"enemies before her walk: {enemies('stone_taken')}")
want(any(enemies(w) for w in walks), "no random encounter in nine turns on a floor that has them")

want((d("away")["area"], d("away")["floor"]) == (1, 0), "she left for the castle grounds")
want(objects("back") == mark, f"objects on return: {objects('back')} / {mark}")
want(d("back")["stones"][1] == 1, "the stone stays in her bag")

# The water hall's fourth floor puts two kinds of enemy in the room she enters.
want(sorted(enemies("spawned")) == sorted([(11, (52, 19)), (20, (52, 20)), (11, (52, 21))]),
     f"enemies placed by the floor: {enemies('spawned')}")

want(d("loaded")["stones"][1] == 1 and (d("loaded")["area"], d("loaded")["floor"]) == (1, 0),
     f"the save loads: area {d('loaded')['area']} stones {d('loaded')['stones']}")
want(objects("loaded_back") == mark, f"objects after the load: {objects('loaded_back')} / {mark}")
assert not bad, "\n".join(bad)
print("floor memory: ok")
PY
