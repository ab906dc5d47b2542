# Sourced by the e2e scripts that start a new game: script lines for the way
# from the title to the field. Brings in keys.sh's press and presses.
. "$(dirname "${BASH_SOURCE[0]}")/keys.sh"
# new_game FROM: on the title at frame FROM, START (the cursor starts on LOAD)
# and the first morning's event played through with Enter; it is over by
# FROM + 1270, in the field.
new_game() {
  press "$1" KEY_UP
  press $(($1 + 20)) KEY_RETURN
  presses $(($1 + 70)) $(($1 + 1270))
}
# to_crossing_room AT: a warp at frame AT to the castle grounds' crossing
# room, cell (37, 37), and the arrival's lines gone by AT + 500.
to_crossing_room() {
  echo "$1 warp 1 0 37 37"
  presses $(($1 + 100)) $(($1 + 500))
}
