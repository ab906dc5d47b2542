// Grid queries: may an actor step onto a cell, and is a cell taken by an
// enemy or the heroine.
#pragma once

#include <cstdint>

// self: the asking enemy slot 0..4, -1 the heroine, other negatives count
// every actor. Answer in scratch_floats[1]: 0 free, 2 an enemy, 3 the heroine.
void check_cell_occupied(int32_t self, int32_t x, int32_t z);
