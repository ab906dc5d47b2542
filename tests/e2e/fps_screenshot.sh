#!/usr/bin/env bash
# A scripted offscreen run of the real game: it must start, run its frames,
# write the screenshot the script asks for, show the frame-rate text in the
# top-left corner, and end with exit code 0.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-fps"
mkdir -p "$OUT"
rm -f "$OUT"/shot.bmp
cat > "$OUT/script.txt" <<SCRIPT
90 screenshot $OUT/shot.bmp
91 quit
SCRIPT
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME"
test -s "$OUT/shot.bmp" || { echo "no screenshot"; exit 1; }
size=$(stat -c %s "$OUT/shot.bmp")
test "$size" -eq $((54 + 800 * 600 * 3)) || { echo "unexpected BMP size $size"; exit 1; }
# The BMP is stored bottom-up: its last 16 rows are the top of the screen.
# The text's pixels are bright; count bytes above 128 in the top-left 64 x 16.
lit=0
for row in $(seq 0 15); do
  offset=$((54 + (599 - row) * 800 * 3))
  n=$(od -An -tu1 -v -j "$offset" -N $((64 * 3)) "$OUT/shot.bmp" | tr -s ' ' '\n' | awk '$1 > 128' | wc -l)
  lit=$((lit + n))
done
echo "bright bytes in the frame-rate corner: $lit"
test "$lit" -gt 60 || { echo "the frame-rate text is missing"; exit 1; }
