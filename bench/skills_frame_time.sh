#!/usr/bin/env bash
# Frame time of the busiest field scene: the enemy-skills run (shooters,
# summons, a caster, bursts) in a Release build, offscreen. Prints the median
# and 99th percentile of the frames of the eight turns.
# Usage: bench/skills_frame_time.sh [build dir]
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK=$(mktemp -d)
cc -O2 -shared -fPIC -o "$WORK/swap_times.so" "$HERE/swap_times.c" -ldl
bash "$HERE/../tests/e2e/enemy_skills.sh" "$BUILD/game/orvanta" "$BUILD/game" "$WORK" >/dev/null
# The same script again, timed: screenshots and dumps dropped so that only frames count.
grep -v 'screenshot\|dump' "$WORK/e2e-enemy-skills/script.txt" > "$WORK/timed.txt"
cd "$BUILD/game"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ORVANTA_SWAP_LOG="$WORK/frames.txt" \
  LD_PRELOAD="$WORK/swap_times.so" ORVANTA_KIT_SCRIPT="$WORK/timed.txt" ./orvanta 2>/dev/null
python3 - "$WORK/frames.txt" <<'PY'
import sys
t = [float(x) for x in open(sys.argv[1])]
busy = sorted(t[-240:])  # the frames of the eight turns, the last of the run
med = busy[len(busy) // 2] / 1000
p99 = busy[int(len(busy) * 0.99)] / 1000
print(f"{len(busy)} frames of the busiest scene: median {med:.2f} ms, 99th percentile {p99:.2f} ms")
PY
rm -rf "$WORK"
