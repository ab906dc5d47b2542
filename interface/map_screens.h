// The bestiary, the floor map and the world map.
#pragma once

#include <cstdint>

extern int32_t world_map_cursor_x, world_map_cursor_y;

void update_bestiary_screens(void);
void update_floor_map_screen(void);
void update_world_map_screen(void);
