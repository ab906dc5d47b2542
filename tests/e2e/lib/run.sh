# Sourced by the e2e scripts that play several runs of the game.
# run_game SEED NAME: plays the input script $OUT/NAME.txt in the current
# folder with that random seed, its stderr in $OUT/stderr-NAME.txt; a run
# that fails shows its stderr and ends the test.
run_game() {
  SDL_VIDEODRIVER=offscreen ORVANTA_KIT_SEED="$1" ORVANTA_KIT_SCRIPT="$OUT/$2.txt" "$GAME" \
    2>"$OUT/stderr-$2.txt" || { cat "$OUT/stderr-$2.txt"; exit 1; }
}
