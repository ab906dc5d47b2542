// The floor grids. Not built yet beyond the grids themselves.
#include "floors/map_text.h"

int8_t height_grid[82][82];
int32_t object_grid[82][82];
int8_t cell_type_grid[82][82];
uint8_t seen_grid[82][82];
