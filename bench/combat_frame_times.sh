#!/usr/bin/env bash
# Frame times of the field with five enemies in view: a new game, a warp to a
# small battle room, five enemies spawned in front of her, then a few hundred
# frames of turns (Enter) with the frame limiter on the real clock. Prints the
# median and 99th percentile of the frame's work (the time between presented
# frames less the limiter's sleep) and of the whole frame interval.
# Usage: bench/combat_frame_times.sh <game dir> <output dir>   (a Release build)
set -euo pipefail
GAME_DIR="$(cd "$1" && pwd)"; OUT="$2"
mkdir -p "$OUT"
{
  echo "90 down KEY_UP"; echo "92 up KEY_UP"
  echo "110 down KEY_RETURN"; echo "112 up KEY_RETURN"
  echo "400 warp 40 0 8 3"
  echo "600 spawn 1 6 7"; echo "601 spawn 2 8 8"; echo "602 spawn 3 10 7"; echo "603 spawn 7 7 9"; echo "604 spawn 64 9 10"
  for ((f = 700; f < 4600; f += 40)); do echo "$f down KEY_RETURN"; echo "$((f + 2)) up KEY_RETURN"; done
  echo "800 screenshot $OUT/five-enemies.bmp"
  echo "800 dump $OUT/five-enemies.json"
  echo "4600 screenshot $OUT/last.bmp"
  echo "4600 dump $OUT/last.json"
  echo "4601 quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_REAL_CLOCK=1 ORVANTA_KIT_FRAME_TIMES="$OUT/frame_times.txt" \
  ORVANTA_KIT_SCRIPT="$OUT/script.txt" ./orvanta 2>"$OUT/stderr.txt"
python3 - "$OUT" <<'PY'
import json, statistics, sys
out = sys.argv[1]
d = json.load(open(f"{out}/five-enemies.json"))
first = d["frame"]
rows = [tuple(map(int, l.split())) for l in open(f"{out}/frame_times.txt")]
rows = [r for r in rows if r[0] > first]  # from the five enemies on
def pct(v, p):
    v = sorted(v); return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))] / 1000
work = [r[2] for r in rows]; interval = [r[1] for r in rows]
print(f"enemies: {[(e['kind'], e['cell']) for e in d['enemies'] if e['kind']]}")
print(f"frames: {len(rows)}  work ms: median {pct(work, 50):.2f} p99 {pct(work, 99):.2f}"
      f"  interval ms: median {pct(interval, 50):.2f} p99 {pct(interval, 99):.2f}")
PY
