#!/usr/bin/env bash
# Replays every kept fuzz input through the fuzz target built with the
# sanitizers: each must end normally with no sanitizer report.
# Usage: replay.sh TARGET_PROGRAM GAME_DIR CORPUS_DIR OUT_DIR
set -uo pipefail
PROG="$1"; GAME_DIR="$2"; CORPUS="$3"; OUT="$4"
mkdir -p "$OUT"
failed=0; count=0
for dir in "$CORPUS"/*/; do
  target="$(basename "$dir")"
  for input in "$dir"*; do
    [ -f "$input" ] || continue
    count=$((count + 1))
    log="$OUT/$target-$(basename "$input").log"
    if ! ORVANTA_GAME_DIR="$GAME_DIR" ORVANTA_FUZZ_WORK="$OUT/work-$target" \
        "$PROG" "$target" "$input" >"$log" 2>&1 ||
        grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" "$log"; then
      echo "FAILED: $target $(basename "$input")"
      tail -30 "$log"
      failed=$((failed + 1))
    fi
  done
done
echo "replayed $count inputs, $failed failed"
[ "$failed" -eq 0 ] && [ "$count" -gt 0 ]
