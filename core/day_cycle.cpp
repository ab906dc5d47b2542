// New game, next day, level change, fainting and the return home.
// Not built yet beyond opening the title screen on a new game.
#include "core/day_cycle.h"

#include "interface/screens.h"

void reset_new_game(void) {
  screen_id = SCREEN_TITLE;
  menu_open = 1;
}
void start_next_day(void) {}
void check_level_change(void) {}
void run_collapse_sequence(void) {}
void run_return_home(void) {}
