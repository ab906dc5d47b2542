// The bestiary, the floor map and the world map. Not built yet beyond the
// world map's cursor.
#include "interface/map_screens.h"

int32_t world_map_cursor_x, world_map_cursor_y;
