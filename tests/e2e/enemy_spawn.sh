#!/usr/bin/env bash
# Enemies put on the field through the game's own spawn: the first free slots
# fill in order, a sixth is refused, two of one kind share one file load, and
# a kind whose model file is missing (or that has none) still stands on the
# field without stopping the game.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-enemy-spawn"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png
cat > "$OUT/script.txt" <<SCRIPT
90 down KEY_UP
92 up KEY_UP
110 down KEY_RETURN
112 up KEY_RETURN
210 warp 1 0 37 37
260 spawn 1 37 40
261 spawn 31 36 40
262 spawn 64 38 41
263 spawn 1 35 39
264 spawn 2 39 39
265 spawn 7 39 38
300 dump $OUT/spawned.json
300 screenshot $OUT/spawned.png
301 quit
SCRIPT
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; exit 1; }
python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
d = json.load(open(f"{out}/spawned.json"))
got = [(e["kind"], e["hp"], e["max_hp"], e["cell"], e["state"]) for e in d["enemies"]]
want = [(1, 12, 12, [37, 40], -5), (31, 37, 37, [36, 40], -5), (64, 800, 800, [38, 41], -5),
        (1, 12, 12, [35, 39], -5), (2, 20, 20, [39, 39], -5)]
assert got == want, got
print("spawn: ok")
PY
grep -q "spawn 7 at 39 38: no free enemy slot" "$OUT/stderr.txt"
# A missing file is reported once per load, never for a kind without a file
# and never for a clone.
if [ ! -e "$GAME_DIR/enemy/zako/bansi1x.x" ]; then
  test "$(grep -c 'cannot load model enemy/zako/bansi1x.x: no such file' "$OUT/stderr.txt")" -eq 1
fi
! grep -q "kind 31 " "$OUT/stderr.txt"
