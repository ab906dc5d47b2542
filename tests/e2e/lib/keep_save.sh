# Sourced by the e2e scripts that save: keep_save FILE copies the player's own
# save in that slot aside and puts it back (or removes the test's) on exit.
keep_save() {
  SAVE="$1"
  KEPT=""
  if [ -f "$SAVE" ]; then KEPT="$OUT/kept-$(basename "$SAVE")"; cp "$SAVE" "$KEPT"; fi
  trap 'if [ -n "$KEPT" ]; then cp "$KEPT" "$SAVE"; else rm -f "$SAVE"; fi' EXIT
}
