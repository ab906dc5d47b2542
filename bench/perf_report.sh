#!/usr/bin/env bash
# Side-by-side cost report of the game on this machine, each figure next to the
# floor it is compared with, measured in one run so that a loaded machine shows
# as a noisy ratio rather than a false result:
#   - CPU per second of wall time of the idle title, of the idle field (the
#     heroine standing on her first floor) and of a bare GL program
#     (orvanta_bench_baseline_gl), the three running at the same time;
#   - the 3-D benchmark's median and 99th percentile against its raw mode;
#   - start-up to the first frame, and the peak memory of the field run.
# Usage: [ROUNDS=3] bench/perf_report.sh [build dir] [seconds measured]   (default: build, 10)
# Runs offscreen (Mesa's software GL) unless DISPLAY is set.
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
SECONDS_MEASURED="${2:-10}"
ROUNDS="${ROUNDS:-3}"
WARMUP=16   # the field script reaches the standing heroine at about 14 s
cd "$BUILD/game"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14+$15}' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/{print $2}' "/proc/$1/status"; }

# The field: start a new game, read through the opening talk, turn round and
# stand; three enemies are spawned near her (on builds that know the command).
{
  echo "90 down KEY_UP"; echo "92 up KEY_UP"
  echo "110 down KEY_RETURN"; echo "112 up KEY_RETURN"
  for f in $(seq 300 20 800); do echo "$f down KEY_RETURN"; echo "$((f + 2)) up KEY_RETURN"; done
  echo "830 down KEY_DOWN"; echo "850 up KEY_DOWN"
  echo "860 spawn 1 9 7"; echo "861 spawn 2 7 10"; echo "862 spawn 3 10 9"
} > "$work/field.txt"

echo "== idle CPU, $SECONDS_MEASURED s measured after ${WARMUP} s, all three at once, $ROUNDS rounds"
: > "$work/ratios"
for round in $(seq "$ROUNDS"); do
  ORVANTA_KIT_REAL_CLOCK=1 ./orvanta >/dev/null 2>&1 & title=$!; pids+=("$title")
  ORVANTA_KIT_REAL_CLOCK=1 ORVANTA_KIT_SCRIPT="$work/field.txt" ./orvanta >/dev/null 2>&1 & field=$!
  pids+=("$field")
  "$BUILD/orvanta_bench_baseline_gl" $((WARMUP + SECONDS_MEASURED + 5)) >/dev/null 2>&1 & base=$!
  pids+=("$base")
  sleep "$WARMUP"
  t0=$(date +%s.%N); a0=$(ticks "$title"); b0=$(ticks "$field"); c0=$(ticks "$base")
  sleep "$SECONDS_MEASURED"
  t1=$(date +%s.%N); a1=$(ticks "$title"); b1=$(ticks "$field"); c1=$(ticks "$base")
  field_peak=$(peak_kb "$field"); title_peak=$(peak_kb "$title")
  kill -TERM "$title" "$field" "$base" 2>/dev/null || true
  wait "$title" "$field" "$base" 2>/dev/null || true
  pids=()
  awk -v hz="$hz" -v t0="$t0" -v t1="$t1" -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v c="$((c1 - c0))" \
      -v r="$round" -v out="$work/ratios" 'BEGIN {
    w = t1 - t0; ta = a / hz / w; tb = b / hz / w; tc = c / hz / w
    printf "  round %d: baseline %.3f, idle title %.3f (%.2f x), idle field %.3f (%.2f x) s of CPU per second\n",
      r, tc, ta, (tc > 0 ? ta / tc : 0), tb, (tc > 0 ? tb / tc : 0)
    printf "%f %f\n", (tc > 0 ? ta / tc : 0), (tc > 0 ? tb / tc : 0) >> out
  }'
done
sort -n -k1,1 "$work/ratios" | awk '{ t[NR] = $1 } END { printf "  median idle title %.2f x baseline (goal <= 1.5)\n", t[int((NR + 1) / 2)] }'
sort -n -k2,2 "$work/ratios" | awk '{ f[NR] = $2 } END { printf "  median idle field %.2f x baseline (goal <= 2)\n", f[int((NR + 1) / 2)] }'

echo "== 3-D benchmark against its raw geometry (one run, interleaved)"
"$BUILD/orvanta_bench_render3d" --compare 400 | grep -E "^(kit|raw|ratio)"

echo "== start-up to the first frame shown and to the first title frame, best of 3, against the bare GL program's"
# The game writes a screenshot of a frame and quits; the bare program touches a
# file. Frame 1's screenshot is the first frame shown (still black: the
# "now loading" frame is drawn after it); the title first shows in frame 3's.
since_ms() { awk -v s="$1" -v f="$(find "$2" -printf '%T@')" 'BEGIN { printf "%d", (f - s) * 1000 }'; }
printf '1 screenshot %s\n2 quit\n' "$work/first.bmp" > "$work/first.txt"
printf '3 screenshot %s\n4 quit\n' "$work/first.bmp" > "$work/title.txt"
best_game=""; best_title=""; best_base=""
for i in 1 2 3; do
  rm -f "$work/first.bmp" "$work/base.mark"
  s=$(date +%s.%N)
  ORVANTA_KIT_SCRIPT="$work/first.txt" ./orvanta >/dev/null 2>&1 || true
  [ -f "$work/first.bmp" ] && ms=$(since_ms "$s" "$work/first.bmp") && { [ -z "$best_game" ] || [ "$ms" -lt "$best_game" ]; } && best_game=$ms
  rm -f "$work/first.bmp"
  s=$(date +%s.%N)
  ORVANTA_KIT_SCRIPT="$work/title.txt" ./orvanta >/dev/null 2>&1 || true
  [ -f "$work/first.bmp" ] && ms=$(since_ms "$s" "$work/first.bmp") && { [ -z "$best_title" ] || [ "$ms" -lt "$best_title" ]; } && best_title=$ms
  s=$(date +%s.%N)
  "$BUILD/orvanta_bench_baseline_gl" 0.05 "$work/base.mark" >/dev/null 2>&1 || true
  [ -f "$work/base.mark" ] && ms=$(since_ms "$s" "$work/base.mark") && { [ -z "$best_base" ] || [ "$ms" -lt "$best_base" ]; } && best_base=$ms
done
echo "  game: first frame ${best_game:-?} ms, first title frame ${best_title:-?} ms; bare GL program ${best_base:-?} ms (goal: title < 400)"

echo "== peak memory"
base_peak=$( { /usr/bin/time -f "%M" "$BUILD/orvanta_bench_baseline_gl" 2 >/dev/null; } 2>&1 | tail -1)
echo "  idle title $((title_peak / 1024)) MB, field run $((field_peak / 1024)) MB, bare GL program $((base_peak / 1024)) MB (goal < 150)"
