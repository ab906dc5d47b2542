// The bestiary, the floor map and the world map. Not built yet beyond the
// world map's cursor: each screen only goes back on the cancel key.
#include "interface/map_screens.h"

#include "interface/screens.h"

int32_t world_map_cursor_x, world_map_cursor_y;

void update_bestiary_screens(void) {
  if (screen_id == SCREEN_BESTIARY) leave_screen_on_cancel(SCREEN_MAIN_MENU, 3);
  if (screen_id == SCREEN_BESTIARY_DETAIL || screen_id == SCREEN_BESTIARY_VIEWER)
    leave_screen_on_cancel(SCREEN_BESTIARY, 0);
}

void update_floor_map_screen(void) {
  if (screen_id == SCREEN_FLOOR_MAP) leave_screen_on_cancel(SCREEN_MAIN_MENU, 4);
}

void update_world_map_screen(void) {
  if (screen_id == SCREEN_WORLD_MAP) leave_screen_on_cancel(SCREEN_CLOSED, 0);
}
