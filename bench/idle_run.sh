#!/usr/bin/env bash
# Measures the idle game: CPU use over a 10-second run, the time from start to
# the first frame, and the peak memory. Usage: bench/idle_run.sh [build dir]
# Runs offscreen (Mesa's software GL) unless DISPLAY is set.
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
cd "$BUILD/game"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
echo "== 10-second idle run (title screen), real clock"
./orvanta & pid=$!
sleep 10
hz=$(getconf CLK_TCK)
awk -v hz="$hz" '{printf "cpu %.1f%% of one core over 10 s (user %.2f s, system %.2f s)\n", ($14+$15)/hz*10, $14/hz, $15/hz}' "/proc/$pid/stat"
kill -TERM "$pid"; wait "$pid" || true
echo "== the same 10 s headless (no drawing): what the game's own frames and the limiter cost"
ORVANTA_KIT_MODE=headless ORVANTA_KIT_REAL_CLOCK=1 ./orvanta & pid=$!
sleep 10
awk -v hz="$hz" '{printf "cpu %.1f%% of one core over 10 s (user %.2f s, system %.2f s)\n", ($14+$15)/hz*10, $14/hz, $15/hz}' "/proc/$pid/stat"
kill -TERM "$pid"; wait "$pid" || true
echo "== start-up to the first frame (a script that quits after frame 1)"
script=$(mktemp); echo "1 quit" > "$script"
for i in 1 2 3; do
  /usr/bin/time -f "%e s wall to first frame and exit, peak memory %M KB" env ORVANTA_KIT_SCRIPT="$script" ./orvanta
done
rm -f "$script"
echo "== peak memory of the 10-second run"
/usr/bin/time -f "peak memory %M KB" timeout -s TERM 10 ./orvanta || true
echo "== frame rate shown after about 5 s of real time (screenshot in /tmp/orvanta-fps.png)"
script=$(mktemp); printf '600 screenshot /tmp/orvanta-fps.png\n601 quit\n' > "$script"
ORVANTA_KIT_REAL_CLOCK=1 ORVANTA_KIT_SCRIPT="$script" ./orvanta 2>&1 | grep screenshot || true
rm -f "$script"
