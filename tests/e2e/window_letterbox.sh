#!/usr/bin/env bash
# The picture fills the window the X server really has, letterboxed: on a
# server without a window manager (Xvfb), full screen changes nothing about
# the window, so the picture must stay whole and unscaled through Alt+Enter
# and back; a window made wider than 4:3 gets bars left and right, a taller
# one above and below, a smaller one a smaller picture. Each "windowshot"
# (what the server holds for the window) is compared with the game's own
# screenshot of the same frame, scaled and placed where it belongs.
# Needs xvfb-run and ImageMagick (scripts/setup-deps installs both); without
# them the test is skipped (exit 77).
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-window-letterbox"
for tool in xvfb-run convert compare identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/setup-deps installs xvfb and imagemagick)"
    exit 77
  fi
done
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/*.txt
alt_enter() { echo "$1 down KEY_LALT"; echo "$(($1 + 2)) down KEY_RETURN"
              echo "$(($1 + 4)) up KEY_RETURN"; echo "$(($1 + 6)) up KEY_LALT"; }
shots() { echo "$1 screenshot $OUT/$2-game.png"; echo "$1 windowshot $OUT/$2-window.png"; }
{
  shots 100 1-before
  alt_enter 110
  shots 150 2-full
  alt_enter 160
  shots 200 3-back
  echo "210 window 900 500"
  shots 240 4-wide
  echo "250 window 600 680"
  shots 280 5-tall
  echo "290 window 400 300"
  shots 320 6-small
  alt_enter 330          # full screen from a small window, and back
  shots 370 7-small-full
  alt_enter 380
  shots 420 8-small-back
  echo "421 quit"
} > "$OUT/script.txt"
cd "$GAME_DIR"
# The window opens centred on a 1024 x 768 screen; every size above fits on it.
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  env SDL_VIDEODRIVER=x11 ORVANTA_KIT_SCRIPT="$OUT/script.txt" "$GAME" 2>"$OUT/stderr.txt" \
  || { cat "$OUT/stderr.txt"; exit 1; }
grep -q "kit: full screen on" "$OUT/stderr.txt" || { cat "$OUT/stderr.txt"; echo "no full screen"; exit 1; }
fail=0
# name, the window's real size
while read -r name ww wh; do
  got="$OUT/$name-window.png"; game="$OUT/$name-game.png"
  test -s "$got" && test -s "$game" || { echo "$name: missing shots"; grep "$name" "$OUT/stderr.txt"; fail=1; continue; }
  size=$(identify -format "%wx%h" "$got")
  if [ "$size" != "${ww}x${wh}" ]; then echo "$name: window is $size, wanted ${ww}x${wh}"; fail=1; continue; fi
  # The 800 x 600 picture as large as fits, centred (rows from the top).
  dw=$ww; dh=$((ww * 600 / 800))
  if [ "$dh" -gt "$wh" ]; then dh=$wh; dw=$((wh * 800 / 600)); fi
  dx=$(((ww - dw) / 2)); dy=$((wh - dh - (wh - dh) / 2))
  convert -size "${ww}x${wh}" xc:black \( "$game" -resize "${dw}x${dh}!" \) \
    -geometry "+${dx}+${dy}" -composite "$OUT/$name-wanted.png"
  # compare prints "absolute (normalised)" and exits 1 when the pictures differ at all.
  rmse=$( (compare -metric RMSE "$got" "$OUT/$name-wanted.png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
  ok=$(awk -v r="$rmse" 'BEGIN { print (r < 0.03) ? 1 : 0 }')
  echo "$name: ${ww}x${wh}, picture ${dw}x${dh} at +${dx}+${dy}, difference $rmse"
  [ "$ok" = 1 ] || { echo "$name: the window does not show the letterboxed picture (see $OUT)"; fail=1; }
done <<LIST
1-before 800 600
2-full 800 600
3-back 800 600
4-wide 900 500
5-tall 600 680
6-small 400 300
7-small-full 400 300
8-small-back 400 300
LIST
exit $fail
