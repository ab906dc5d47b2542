// Grid queries. Not built yet: the occupancy answer is left as it stands.
#include "floors/grid_queries.h"

void check_cell_occupied(int32_t, int32_t, int32_t) {}
