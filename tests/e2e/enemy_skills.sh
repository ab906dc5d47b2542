#!/usr/bin/env bash
# Enemies using their skills in a whole run: after the opening has played
# through, a water spirit and a star block shoot at the heroine (the shots fly
# with their trails between turns and take her HP), a sky myconid calls allies
# that appear on free cells, and a fire blaster casts; bursts show where shots
# land. Screenshots and state dumps are left under test-output for a person
# to look at.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-enemy-skills"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png
python3 - "$OUT" > "$OUT/script.txt" <<'PY'
import sys
out = sys.argv[1]
lines = ["90 down KEY_UP", "92 up KEY_UP", "110 down KEY_RETURN", "112 up KEY_RETURN", "210 warp 1 0 37 37"]
# Play the opening through.
for f in range(230, 790, 18):
    lines += [f"{f} down KEY_RETURN", f"{f + 1} up KEY_RETURN"]
lines += [f"800 dump {out}/before.json", "810 spawn 11 37 34", "811 spawn 46 34 37", "812 spawn 40 39 35",
          "813 spawn 9 40 36"]
# Eight turns stepping back and forth on the shooter's line; pictures while a
# turn runs, just after it and between turns.
f = 840
for t in range(8):
    key = "KEY_UP" if t % 2 == 0 else "KEY_DOWN"
    lines += [f"{f} down {key}", f"{f + 2} up {key}"]
    for at in (6, 12, 18, 24):
        lines += [f"{f + at} screenshot {out}/turn{t}_{at:02d}.png", f"{f + at} dump {out}/turn{t}_{at:02d}.json"]
    f += 30
lines += [f"{f} quit"]
print("\n".join(lines))
PY
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import glob, json, sys
out = sys.argv[1]
before = json.load(open(f"{out}/before.json"))
assert before["message_active"] == 0, "the opening is still running"
dumps = [json.load(open(p)) for p in sorted(glob.glob(f"{out}/turn*.json"))]
assert len(dumps) == 32, len(dumps)
assert max(d["projectiles"] for d in dumps) >= 2, "no shots in flight"
assert max(d["effects"] for d in dumps) >= 1, "no bursts or sparks"
last = dumps[-1]
assert last["hp"] < before["hp"], f"the shots never hit: {last['hp']}"
kinds = [e["kind"] for e in last["enemies"]]
assert kinds.count(46) >= 2, f"no ally was called: {kinds}"
# No summon ever shares the heroine's cell.
for d in dumps:
    for e in d["enemies"]:
        if e["kind"] > 0:
            assert e["cell"] != d["cell"], (e, d["cell"])
print("enemy skills: ok; hp", before["hp"], "->", last["hp"], "enemies", kinds)
PY
