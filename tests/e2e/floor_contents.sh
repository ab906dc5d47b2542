#!/usr/bin/env bash
# One floor of every area in turn: the heroine is warped there after the
# opening, and each floor's dump shows the music, sky, scenery, object set and
# neighbour rooms its contents give the room she stands in; a floor left and
# entered again shows the objects it had. Screenshots of each for a person.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-floor-contents"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png
# area floor room_x room_z music sky scenery object_set neighbours
cat > "$OUT/floors.txt" <<'FLOORS'
1 0 0 3 1 1 2 1 0,2
2 0 2 3 1 1 0 2 2,2
3 1 1 3 14 1 0 3 -
4 3 0 2 6 3 22 4 -
5 1 0 3 8 1 23 5 0,2;1,3
6 1 1 3 23 6 11 12 1,2;2,3
7 6 0 3 15 3 29 7 0,2;1,3
9 0 0 1 4 1 6 1 -
10 0 0 0 4 1 0 10 -
11 5 0 0 4 1 0 10 -
16 2 0 3 16 1 16 16 1,3
19 4 3 3 23 3 21 19 3,2
30 0 0 1 3 1 26 1 0,0;1,1
35 0 0 0 4 1 6 1 -
40 1 0 0 23 1 6 1 -
FLOORS
# A walkable cell in the middle of open floor in the given room of each floor.
python3 - "$SRC/floors/map_text.cpp" "$GAME_DIR" "$OUT/floors.txt" > "$OUT/cells.txt" <<'PY'
import os, re, sys
src, game, floors = sys.argv[1:4]
rows = re.findall(r'\{(\d+), (\w+), (\w+), "(.*?\.txt)"\}', open(src).read())
def map_file(area, floor):
    found = None
    for a, lo, hi, path in rows:
        lo = int(lo) if lo.isdigit() else -10**9
        hi = int(hi) if hi.isdigit() else 10**9
        if int(a) == area and lo <= floor <= hi: found = path
    return found.replace("\\\\", "/").replace("\\", "/")[2:]
for line in open(floors):
    area, floor, rx, rz = map(int, line.split()[:4])
    text = open(os.path.join(game, map_file(area, floor)), "rb").read().decode().split("\r\n")
    grid = {(x, 59 - i): c for i, l in enumerate(text[:60]) for x, c in enumerate(l)}
    walk = lambda x, z: grid.get((x, z), "-") in "0123456789"
    best = None
    for x in range(rx * 15, rx * 15 + 15):
        for z in range(rz * 15, rz * 15 + 15):
            around = [(x + a, z + b) for a in (-1, 0, 1) for b in (-1, 0, 1)]
            if not all(walk(*c) for c in around) or len({grid[c] for c in around}) != 1: continue
            score = abs(x % 15 - 7) + abs(z % 15 - 7)
            if best is None or score < best[0]: best = (score, x, z)
    assert best, f"no open cell in room ({rx}, {rz}) of {area}/{floor}"
    print(area, floor, best[1], best[2])
PY
{
  echo "90 down KEY_UP"; echo "92 up KEY_UP"; echo "110 down KEY_RETURN"; echo "112 up KEY_RETURN"
  # The opening plays through.
  for f in $(seq 220 14 800); do echo "$f down KEY_Z"; echo "$((f + 2)) up KEY_Z"; done
  # Past the first events of the castle grounds, the sanctuary, the labyrinth,
  # the moon garden and the village, so no dialogue stands over the floors.
  echo "840 set story 0 28"; echo "840 set story 3 12"; echo "840 set story 7 5"
  echo "840 set story 8 7"; echo "840 set flag 22 1"
  f=850
  while read -r area floor x z; do
    echo "$f warp $area $floor $x $z"
    echo "$((f + 50)) dump $OUT/a${area}_${floor}.json"
    echo "$((f + 50)) screenshot $OUT/a${area}_${floor}.png"
    f=$((f + 60))
  done < "$OUT/cells.txt"
  read -r area floor x z < "$OUT/cells.txt"
  echo "$f warp $area $floor $x $z"
  echo "$((f + 90)) dump $OUT/again.json"
  echo "$((f + 91)) quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
bad = []
for line in open(f"{out}/floors.txt"):
    area, floor, rx, rz, music, sky, scenery, objset, nb = line.split()
    d = json.load(open(f"{out}/a{area}_{floor}.json"))
    want_nb = [] if nb == "-" else [list(map(int, p.split(","))) for p in nb.split(";")]
    got = (d["area"], d["floor"], d["music"], d["sky"], d["scenery"], d["object_set"], sorted(d["neighbours"]))
    want = (int(area), int(floor), int(music), int(sky), int(scenery), int(objset), sorted(want_nb))
    if got != want: bad.append(f"{area}/{floor}: got {got}, want {want}")
    # (The graveyard's floors queue their own arena event on every build.)
    if d["message_active"] and int(area) != 40: bad.append(f"{area}/{floor}: event {d['event_id']} stands over the floor")
first = open(f"{out}/floors.txt").readline().split()
before = json.load(open(f"{out}/a{first[0]}_{first[1]}.json"))["objects"]
again = json.load(open(f"{out}/again.json"))["objects"]
if not before: bad.append("the first floor shows no objects")
if sorted(before) != sorted(again): bad.append(f"objects differ on return: {before} / {again}")
assert not bad, "\n".join(bad)
print("floor contents: ok")
PY
if grep -q "where the floor's contents go" "$OUT/stderr.txt"; then
  grep "where the floor's contents go" "$OUT/stderr.txt"; exit 1
fi
