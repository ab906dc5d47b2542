// New game, next day, level change, fainting and the return home.
// Not built yet beyond the new game's place (the title floor) and opening the
// title screen.
#include "core/day_cycle.h"

#include "core/player_state.h"
#include "floors/floor_build.h"
#include "interface/screens.h"

int8_t collapse_frames;

void reset_new_game(void) {
  current_room_x = 0;
  current_room_z = 0;
  same_floor_warp = 0;
  current_area = 35;
  current_floor = 0;
  player_cell_x = 3;
  player_cell_z = 3;
  player_cell_level = 0;
  screen_id = SCREEN_TITLE;
  menu_open = 1;
}
void start_next_day(void) {}
void check_level_change(void) {}
void run_collapse_sequence(void) {}
void run_return_home(void) {}
