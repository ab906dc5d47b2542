// The floor grids read from a floor's map text.
#pragma once

#include <cstdint>

extern int8_t height_grid[82][82];
extern int32_t object_grid[82][82];
extern int8_t cell_type_grid[82][82];
extern uint8_t seen_grid[82][82];
