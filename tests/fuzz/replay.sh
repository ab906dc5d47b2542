#!/usr/bin/env bash
# Replays every kept fuzz input through the fuzz target built with the
# sanitizers, a few at a time: each must end normally with no sanitizer
# report. Usage: replay.sh TARGET_PROGRAM GAME_DIR CORPUS_DIR OUT_DIR
set -uo pipefail
PROG="$1"; GAME_DIR="$2"; CORPUS="$3"; OUT="$4"
JOBS="${ORVANTA_REPLAY_JOBS:-4}"
rm -rf "$OUT"; mkdir -p "$OUT"

replay() {  # target input index
  local target="$1" input="$2" log="$OUT/$1-$3.log"
  if ! ORVANTA_GAME_DIR="$GAME_DIR" ORVANTA_FUZZ_WORK="$OUT/work-$3" \
      "$PROG" "$target" "$input" >"$log" 2>&1 ||
      grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" "$log"; then
    { echo "FAILED: $target $(basename "$input")"; tail -30 "$log"; } > "$OUT/failed-$3"
  fi
}

count=0
for dir in "$CORPUS"/*/; do
  target="$(basename "$dir")"
  for input in "$dir"*; do
    [ -f "$input" ] || continue
    count=$((count + 1))
    replay "$target" "$input" "$count" &
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  done
done
wait
failed=$(find "$OUT" -name 'failed-*' | wc -l)
cat "$OUT"/failed-* 2>/dev/null
echo "replayed $count inputs, $failed failed"
[ "$failed" -eq 0 ] && [ "$count" -gt 0 ]
