#!/usr/bin/env bash
# A fight in the real game: a new game from the title, the opening played
# through, a warp to the castle grounds' crossing room, melee strikes at the
# air and at a chest with a step after each (the chest leaves its herb on the
# cell, and stepping there bags it), then enemies put near her that wake, walk
# up on the grid and hit her, and one she strikes down for its experience,
# coin and drop while the enemy panel shows it. Dumps and screenshots of every
# step land in test-output/e2e-combat-run/.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-combat-run"
SEED="${ORVANTA_COMBAT_SEED:-1}"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.bmp "$OUT"/*.png
. "$(dirname "$0")/lib/opening.sh"
{
  new_game 30
  echo "1290 dump $OUT/00-opening-over.json"
  to_crossing_room 1300
  echo "1810 dump $OUT/01-arrived.json"
  # Melee at the air, each followed by a step ahead.
  f=1820; n=2
  for i in 1 2 3; do
    press $f KEY_RETURN; echo "$((f + 28)) dump $OUT/$(printf %02d $n)-strike-air.json"; n=$((n + 1))
    press $((f + 30)) KEY_UP; echo "$((f + 58)) dump $OUT/$(printf %02d $n)-step.json"; n=$((n + 1))
    f=$((f + 60))
  done
  # She stands on (37, 40) facing the room's far side: a chest ahead holding
  # a heart herb (item 20). A step into it is refused; a strike opens it.
  echo "$f object 37 41 4020"
  press $((f + 10)) KEY_UP; echo "$((f + 38)) dump $OUT/08-into-chest.json"
  press $((f + 40)) KEY_RETURN; echo "$((f + 76)) dump $OUT/09-chest-struck.json"
  echo "$((f + 76)) screenshot $OUT/09-chest-struck.bmp"
  press $((f + 80)) KEY_UP; echo "$((f + 108)) dump $OUT/10-herb-taken.json"
  f=$((f + 110))
  presses $f $((f + 100))   # the pick-up notice goes
  f=$((f + 110))
  # Enemies: a fool three cells up the corridor ahead, three more asleep in
  # the room's far corners behind her.
  echo "$f spawn 1 37 44"
  echo "$((f + 1)) spawn 2 33 33"
  echo "$((f + 2)) spawn 3 41 33"
  echo "$((f + 3)) spawn 4 34 34"
  echo "$((f + 10)) dump $OUT/11-spawned.json"
  echo "$((f + 10)) screenshot $OUT/11-spawned.bmp"
  f=$((f + 20)); n=12
  for i in $(seq 1 14); do
    press $f KEY_RETURN
    echo "$((f + 29)) dump $OUT/$n-turn.json"
    echo "$((f + 29)) screenshot $OUT/$n-turn.bmp"
    f=$((f + 32)); n=$((n + 1))
  done
  press $f KEY_UP; echo "$((f + 30)) dump $OUT/$n-step-on-drop.json"
  echo "$((f + 30)) screenshot $OUT/$n-step-on-drop.bmp"
  echo "$((f + 31)) quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SEED="$SEED" ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" \
  2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import glob, json, os, sys
out = sys.argv[1]
def load(name):
    return json.load(open(f"{out}/{name}.json"))
def objects_at(d, x, z):
    return [o[2] for o in d["objects"] if (o[0], o[1]) == (x, z)]
def items(d):
    return [b for b in d["bag"] if b]
def slot_of(d, kind, first_cell=None):
    return [e for e in d["enemies"] if e["kind"] == kind]
def panel_ink(name):
    # Bright pixels in the enemy panel's corner (x 4..160, y 32..128) of a
    # 24-bit bottom-up BMP.
    data = open(f"{out}/{name}.bmp", "rb").read()
    n = 0
    for y in range(32, 128):
        row = 54 + (599 - y) * 800 * 3
        for x in range(4, 160):
            b, g, r = data[row + 3 * x: row + 3 * x + 3]
            n += r + g + b > 450
    return n

opening = load("00-opening-over")
assert opening["message_active"] == 0 and opening["area"] == 35, opening
arrived = load("01-arrived")
assert (arrived["area"], arrived["floor"], arrived["cell"]) == (1, 0, [37, 37]), arrived
assert arrived["message_active"] == 0 and arrived["menu_open"] == 0, arrived

# Strikes at the air resolve, and a step after each moves her on.
cell = arrived["cell"]
for n in range(2, 8, 2):
    struck, stepped = load(f"{n:02d}-strike-air"), load(f"{n + 1:02d}-step")
    assert struck["cell"] == cell, (n, struck["cell"], cell)
    assert stepped["cell"] == [cell[0], cell[1] + 1], (n, stepped["cell"], cell)
    cell = stepped["cell"]

# The chest blocks the step, opens to its herb when struck, and the herb is
# bagged when she steps onto it.
into, struck, taken = load("08-into-chest"), load("09-chest-struck"), load("10-herb-taken")
assert into["cell"] == [37, 40] and objects_at(into, 37, 41) == [4020], into["objects"]
assert struck["cell"] == [37, 40] and objects_at(struck, 37, 41) == [1020], struck["objects"]
assert taken["cell"] == [37, 41] and objects_at(taken, 37, 41) == [], taken["objects"]
assert items(taken) == items(struck) + [20], (items(struck), items(taken))

# The fight: the enemy put three cells ahead wakes, walks up the corridor,
# hits her, and falls to her strikes with its experience, coin and drop.
spawned = load("11-spawned")
fool = [e for e in spawned["enemies"] if e["kind"] == 1 and e["cell"] == [37, 44]]
assert fool and fool[0]["state"] == -5 and fool[0]["hp"] == 12, spawned["enemies"]
slot = spawned["enemies"].index(fool[0])
turns = sorted(glob.glob(f"{out}/*-turn.json")) + [f"{out}/26-step-on-drop.json"]
seq = [json.load(open(p)) for p in turns]
states = [d["enemies"][slot]["state"] for d in seq]
cells = [tuple(d["enemies"][slot]["cell"]) for d in seq if d["enemies"][slot]["kind"] == 1]
hps = [d["enemies"][slot]["hp"] for d in seq if d["enemies"][slot]["kind"] == 1]
assert states[0] == 0, ("it woke on the first turn", states)
assert cells[:3] == [(37, 44), (37, 43), (37, 42)], ("it walked up to her", cells)
assert min(d["hp"] for d in seq) < spawned["hp"], ("she was hit", [d["hp"] for d in seq])
assert hps[-1] <= 0 and sorted(hps, reverse=True) == hps and hps[0] == 12, ("struck down", hps)
gone = next(i for i, d in enumerate(seq) if d["enemies"][slot]["kind"] != 1)
before, after = seq[gone - 1], seq[gone]
assert after["exp"] == before["exp"] + 4 and after["gold"] == before["gold"] + 2, (before["exp"], after["exp"])
drop = objects_at(after, 37, 42)
assert len(drop) == 1 and 1001 <= drop[0] <= 1999, ("its drop lies where it fell", after["objects"])
last = load("26-step-on-drop")
assert last["cell"] == [37, 42] and objects_at(last, 37, 42) == [], last
assert items(last) == items(after) + [drop[0] - 1000], (items(after), items(last))

# The enemy panel (name, HP and skills) shows while it stands before her.
facing = [os.path.basename(turns[i])[:-5] for i, d in enumerate(seq)
          if d["enemies"][slot]["kind"] == 1 and d["enemies"][slot]["cell"] == [37, 42]]
ink = {name: panel_ink(name) for name in facing}
assert panel_ink("11-spawned") < 50 and max(ink.values()) > 400, ink
print("combat run: ok")
PY
for f in 09-chest-struck 11-spawned 15-turn 26-step-on-drop; do test -s "$OUT/$f.bmp"; done
