#!/usr/bin/env bash
# A scripted offscreen run of the real game: start-up builds the title floor
# behind the title screen; START (the cursor starts on LOAD) leaves the title,
# and the screenshot shows the floor (room walls and floor fill the view) with
# the heroine on it.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-title-floor"
mkdir -p "$OUT"
rm -f "$OUT"/title_floor.bmp
cat > "$OUT/script.txt" <<SCRIPT
30 down KEY_UP
32 up KEY_UP
50 down KEY_RETURN
52 up KEY_RETURN
120 screenshot $OUT/title_floor.bmp
121 quit
SCRIPT
cd "$GAME_DIR"
SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME"
test -s "$OUT/title_floor.bmp" || { echo "no screenshot"; exit 1; }
# Count the dark bytes (below 16) over the whole picture: a drawn floor leaves few.
total=$((800 * 600 * 3))
dark=$(od -An -tu1 -v -j 54 -N "$total" "$OUT/title_floor.bmp" | tr -s ' ' '\n' | awk 'NF && $1 < 16' | wc -l)
echo "dark bytes: $dark of $total"
test "$dark" -lt $((total / 2)) || { echo "the title floor is not drawn"; exit 1; }
