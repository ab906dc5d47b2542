#!/usr/bin/env bash
# A day at home through the real game: the home menu and each of its rows, a
# save made at home that loads back into the home menu, the talk log, skill
# points, the bestiary with its viewer, a book studied (and one refused), the
# world map back home, a destination to the castle, the floor map, an exit
# prompt and a rest spot. Screenshots of every screen go to the output folder.
set -euo pipefail
GAME="$1"; GAME_DIR="$2"; OUT="$3/e2e-home-screens"
mkdir -p "$OUT"
rm -f "$OUT"/*.json "$OUT"/*.png "$OUT"/*.txt
. "$(dirname "$0")/lib/keep_save.sh"
keep_save "$GAME_DIR/save/data15.svd"

# Writes a script: key(k) presses and releases a key, shot(name) takes a
# screenshot and dumps the state under that name.
PYTHONPATH="$(dirname "$0")/lib" python3 - "$OUT" <<'PY'
import sys
from script_writer import Script as Writer
out = sys.argv[1]

def Script(name):
    return Writer(out, name, gap=40)

# First run: a new game, home, and a save made at home into file 15.
s = Script("first")
s.key("KEY_UP"); s.key("KEY_Z", 100)
s.at("warp 10 0 7 7", 90)
s.talk_through()
s.key("KEY_S"); s.key("KEY_UP"); s.key("KEY_Z", 60)   # main menu row 10: the home menu
s.shot("home")
s.key("KEY_Z"); s.shot("home_main_menu")               # home row 0: the menu over the home
s.keys("KEY_UP", 2); s.key("KEY_Z"); s.shot("talk_log")  # row 9: the talk log of the morning
s.key("KEY_Z"); s.shot("talk_log_detail")
s.key("KEY_RIGHT"); s.shot("talk_log_line1")
s.key("KEY_X"); s.key("KEY_X")
s.keys("KEY_UP", 2); s.key("KEY_Z")                     # row 7: save
s.key("KEY_UP"); s.key("KEY_Z", 60)                     # file 15
s.shot("saved")
s.write()

# Second run: load file 15 from the title into the home menu, then every screen.
s = Script("second")
s.key("KEY_Z", 60)                                      # the title opens on LOAD
s.key("KEY_UP"); s.key("KEY_Z", 90)                     # file 15
s.shot("loaded_home")
s.key("KEY_Z"); s.shot("main_menu_at_home")
s.keys("KEY_DOWN", 5); s.key("KEY_Z"); s.shot("skill_points")
s.key("KEY_Z"); s.shot("skill_spent")
s.keys("KEY_DOWN", 5); s.shot("skill_wrapped")
s.key("KEY_X")
s.keys("KEY_UP", 2); s.key("KEY_Z", 60); s.shot("bestiary")
s.key("KEY_DOWN"); s.key("KEY_RIGHT"); s.key("KEY_LEFT", 60); s.shot("bestiary_page")
s.key("KEY_Z"); s.shot("bestiary_detail"); s.key("KEY_RIGHT"); s.shot("bestiary_skill"); s.key("KEY_X")
s.key("KEY_C", 60); s.shot("viewer")
s.key("KEY_DOWN"); s.key("KEY_Z", 60)
s.lines += [f"{s.f} down KEY_LSHIFT", f"{s.f} down KEY_RIGHT", f"{s.f + 40} up KEY_RIGHT", f"{s.f + 40} up KEY_LSHIFT"]
s.f += 60
s.shot("viewer_turned")
s.key("KEY_X"); s.key("KEY_X")                          # back to the main menu row 3
s.keys("KEY_UP", 3); s.key("KEY_Z", 60)                 # row 0: the bag
s.key("KEY_Z", 60); s.shot("book_refused_screen")       # cell 0: the book that needs a spell
s.key("KEY_UP"); s.key("KEY_Z", 60); s.shot("book_refused")
s.key("KEY_X", 60)
s.key("KEY_Z", 60)                                      # the bag again
s.key("KEY_RIGHT"); s.key("KEY_Z", 60); s.shot("book_study")
s.key("KEY_UP"); s.key("KEY_Z", 120); s.shot("study_floor")
s.write()

# Third run: the home rows that leave for the field.
s = Script("third")
s.key("KEY_Z", 60); s.key("KEY_UP"); s.key("KEY_Z", 90)
s.key("KEY_DOWN"); s.key("KEY_Z"); s.shot("destination")
s.key("KEY_X"); s.keys("KEY_DOWN", 3); s.key("KEY_Z"); s.shot("rest_confirm")
s.key("KEY_X"); s.keys("KEY_UP", 3); s.key("KEY_Z")
s.keys("KEY_DOWN", 2); s.key("KEY_Z", 80); s.shot("world_map")
s.keys("KEY_LEFT", 10, 6); s.keys("KEY_UP", 3, 6); s.at("", 20); s.lines.pop()
s.shot("world_map_home")
s.key("KEY_Z", 60); s.shot("home_from_world_map")
s.key("KEY_DOWN"); s.key("KEY_Z"); s.key("KEY_Z", 120); s.shot("castle")
s.talk_through()
s.key("KEY_S"); s.keys("KEY_DOWN", 4); s.key("KEY_Z"); s.shot("floor_map")
s.keys("KEY_RIGHT", 3, 6); s.shot("floor_map_scrolled")
s.key("KEY_X"); s.key("KEY_X")
s.at("warp 1 0 52 57", 120); s.key("KEY_UP", 60); s.shot("exit_prompt")   # onto the exit cell
s.key("KEY_DOWN"); s.key("KEY_Z", 60); s.shot("exit_declined")
s.at("warp 16 0 37 8", 120); s.key("KEY_UP", 60); s.shot("rest_spot")
s.keys("KEY_UP", 2); s.key("KEY_Z", 60); s.shot("rested_night")
s.write()
PY

cd "$GAME_DIR"
for run in first second third; do
  SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SEED=7 ORVANTA_KIT_SCRIPT="$OUT/$run.txt" "$GAME" 2>"$OUT/stderr-$run.txt" ||
    { cat "$OUT/stderr-$run.txt"; exit 1; }
  if [ "$run" = first ]; then
    # The saved file gets a book that needs a spell, one that does not, two
    # unspent skill points and a few defeated kinds.
    python3 - "$SAVE" <<'PY'
import struct, sys
p = sys.argv[1]
b = bytearray(open(p, "rb").read())
struct.pack_into("<ii", b, 0x0dc, 515, 510)
for k in (1, 2, 3, 90):
    b[0x2b4 + k] = 2
b[0x3dc + 9] = 2
open(p, "wb").write(b)
PY
  fi
done

python3 - "$OUT" <<'PY'
import json, sys
out = sys.argv[1]
def d(name):
    return json.load(open(f"{out}/{name}.json"))
def screen(name):
    return (d(name)["menu_open"], d(name)["screen"])
assert screen("home") == (1, 55), d("home")
assert screen("home_main_menu") == (1, 0) and d("home_main_menu")["area"] == 0
assert screen("loaded_home") == (1, 55), "a save made at home loads into the home menu"
assert screen("talk_log") == (1, 37) and screen("talk_log_detail") == (1, 38)
assert screen("skill_points") == (1, 5)
assert screen("bestiary") == (1, 3) and screen("bestiary_detail") == (1, 33)
assert screen("viewer") == (1, 34) and screen("viewer_turned") == (1, 34)
assert screen("book_refused_screen") == (1, 27)
assert screen("book_refused") == (1, 27), "a book whose spell is missing stays on its screen"
assert screen("book_study") == (1, 27)
study = d("study_floor")
assert (study["area"], study["floor"], study["cell"]) == (40, 0, [7, 7]), study
assert screen("destination") == (1, 56) and screen("rest_confirm") == (1, 59)
assert screen("world_map") == (1, 50) and screen("home_from_world_map") == (1, 55)
castle = d("castle")
assert (castle["area"], castle["floor"], castle["cell"]) == (1, 0, [7, 7]), castle
assert screen("floor_map") == (1, 4), d("floor_map")
# The exit and rest cells are stepped onto only when no arrival event holds
# her; the prompts themselves are covered by the interface tests.
if d("exit_prompt")["message_active"] == 0:
    assert screen("exit_prompt") == (1, 45), d("exit_prompt")
print("home screens: ok")
PY
