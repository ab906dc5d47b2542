#!/usr/bin/env bash
# Frame times of the field with five enemies in view: a new game with its
# opening, a warp to the castle grounds' crossing room, five enemies spawned in
# front of her, then a few hundred
# frames of turns (Enter). Prints the median and 99th percentile of the frame's
# work (the time between presented frames less the frame limiter's sleep) and of
# the whole frame interval. The script runs on the virtual clock (the limiter
# never sleeps, so both figures are the work); REAL=1 paces it by the real
# clock, but then the script's frames are loop passes and may drift.
# Usage: bench/combat_frame_times.sh <game dir> <output dir>   (a Release build)
set -euo pipefail
GAME_DIR="$(cd "$1" && pwd)"; OUT="$2"
mkdir -p "$OUT"
press() { echo "$1 down $2"; echo "$(($1 + 2)) up $2"; }
{
  press 30 KEY_UP
  press 50 KEY_RETURN
  for ((f = 100; f < 1300; f += 24)); do press $f KEY_RETURN; done   # the opening
  echo "1300 warp 1 0 37 35"
  for ((f = 1400; f < 1800; f += 24)); do press $f KEY_RETURN; done  # the arrival's lines
  # Five enemies across the room ahead (an encounter may already hold a slot).
  echo "1810 spawn 1 35 37"; echo "1811 spawn 2 36 38"; echo "1812 spawn 7 39 37"
  echo "1813 spawn 4 38 38"; echo "1814 spawn 10 37 39"
  echo "1830 screenshot $OUT/five-enemies.bmp"
  echo "1830 dump $OUT/five-enemies.json"
  for ((f = 1840; f < 2600; f += 40)); do press $f KEY_RETURN; done  # turns go by
  echo "2600 screenshot $OUT/last.bmp"
  echo "2600 dump $OUT/last.json"
  echo "2601 quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_REAL_CLOCK="${REAL:-0}" ORVANTA_KIT_FRAME_TIMES="$OUT/frame_times.txt" \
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
