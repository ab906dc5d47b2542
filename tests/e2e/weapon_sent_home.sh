#!/usr/bin/env bash
# A weapon bought with all three weapon slots full, in the real game: a new
# game, the home visited once, then the village store in its second week;
# two weapons fill the two spare slots and the third is sent home. Back home
# a chest stands on the home's last empty cell (the last row of its slice);
# struck, it opens into the bought weapon. Dumps and screenshots land in
# test-output/e2e-weapon-sent-home/.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-weapon-sent-home"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.txt
python3 - "$OUT" "$GAME_DIR" <<'PY'
import sys
out, game_dir = sys.argv[1], sys.argv[2]
lines, f = [], 30
def at(cmd):
    lines.append(f"{f} {cmd}")
def press(key, gap=12):
    global f
    at(f"down {key}"); f += 2; at(f"up {key}"); f += gap
def hold(key, frames):
    global f
    at(f"down {key}"); f += frames; at(f"up {key}"); f += 2
def wait(n):
    global f
    f += n
def dump(name):
    global f
    at(f"dump {out}/{name}.json"); f += 1
def shot(name):
    global f
    at(f"screenshot {out}/{name}.png"); dump(name)

# The home map: the cells that own rows of the home's slice, in map-text
# order (z from 59 down, x from 0 up); the chest goes on the last of them.
text = open(f"{game_dir}/map/home/home.txt", encoding="latin-1").read().split("\n")
cells = [(x, 59 - n) for n, line in enumerate(text[:60]) for x, c in enumerate(line[:60])
         if c in "0123456789v"]
chest = cells[min(273, len(cells) - 1)]
# She stands on an open neighbour and turns toward it.
for dx, dz, key in ((0, 1, "KEY_DOWN"), (0, -1, "KEY_UP"), (1, 0, "KEY_LEFT"), (-1, 0, "KEY_RIGHT")):
    stand = (chest[0] + dx, chest[1] + dz)
    if stand in cells:
        break
open(f"{out}/chest.txt", "w").write(f"{chest[0]} {chest[1]} {stand[0]} {stand[1]}\n")

press("KEY_UP", 18); press("KEY_RETURN", 60)   # the title's START
hold("KEY_RETURN", 320); wait(20)               # the first morning
at("warp 10 0 7 7"); wait(60)                   # home, visited once
hold("KEY_RETURN", 600); wait(20)
dump("00-home")
at("set week 0 2")                              # the store's weapons are in stock
at("set story 0 40"); at("set flag 21 1")
at("warp 9 0 8 22"); wait(40)
at("set coin 0 5000")
hold("KEY_RETURN", 700); wait(20)               # the village's first-visit talk
hold("KEY_RIGHT", 40); wait(20)                 # onto the store's door
dump("01-store")
for _ in range(3): press("KEY_DOWN", 10)        # row 3
press("KEY_RIGHT", 10)                          # entry 31
press("KEY_RETURN", 40); dump("02-first")       # into spare slot 1
press("KEY_RIGHT", 10); press("KEY_RETURN", 40); dump("03-second")   # spare slot 2
press("KEY_RIGHT", 10); press("KEY_RETURN", 40); shot("04-sent-home")  # entry 33: home
press("KEY_X", 40); press("KEY_X", 40)
at(f"warp 10 0 {stand[0]} {stand[1]}"); wait(90)
shot("05-home-again")
press(key, 40); dump("06-turned")               # the chest refuses the step
press("KEY_RETURN", 60); shot("07-struck")
at("quit")
open(f"{out}/script.txt", "w").write("\n".join(lines) + "\n")
PY
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SEED=3 ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" \
  2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
load = lambda name: json.load(open(f"{out}/{name}.json"))
at = lambda d, x, z: [o[2] for o in d["objects"] if (o[0], o[1]) == (x, z)]
cx, cz, sx, sz = map(int, open(f"{out}/chest.txt").read().split())
SCREEN_SHOP, SENT_HOME = 25, 5

home = load("00-home")
assert home["area"] == 10 and home["flags"][10] >= 1, (home["area"], home["flags"][10])
store = load("01-store")
assert store["screen"] == SCREEN_SHOP and store["menu_open"] == 1 and store["gold"] == 5000, store["screen"]
eq = store["equipment"]
assert eq[0] != 0 and eq[1] == 0 and eq[2] == 0, ("a weapon in hand, two spare slots", eq[:3])
first, second, sent = load("02-first"), load("03-second"), load("04-sent-home")
assert first["equipment"][1] == 400 and first["gold"] < 5000, (first["equipment"][:3], first["gold"])
assert second["equipment"][2] == 200 and second["gold"] < first["gold"], (second["equipment"][:3], second["gold"])
assert sent["equipment"][:3] == second["equipment"][:3], "the slots stay as they were"
assert sent["gold"] < second["gold"], ("the weapon sent home is paid for", second["gold"], sent["gold"])
again = load("05-home-again")
assert (again["area"], again["floor"], again["cell"]) == (10, 0, [sx, sz]), (again["area"], again["cell"])
assert at(again, cx, cz) == [5300], ("the chest stands on the home's last empty cell", at(again, cx, cz), again["objects"])
turned = load("06-turned")
assert turned["cell"] == [sx, sz], ("the chest refuses the step", turned["cell"])
struck = load("07-struck")
assert at(struck, cx, cz) == [3300], ("the chest opened into the weapon", at(struck, cx, cz))
print("weapon sent home: ok")
PY
test -s "$OUT/04-sent-home.png" && test -s "$OUT/07-struck.png"
