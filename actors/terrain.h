// Terrain affinity: the fire, water, wind and earth totals of a cell, made
// from the spirit stones and spirits around it, the cell itself and the area,
// and the nearest-first ring of cell offsets used to look around a cell.
#pragma once

#include <cstdint>

enum { RING_CODE_COUNT = 41 };

// fire, water, wind, earth (index = element - 1), from the last computation.
extern int32_t terrain_affinity[4];

void compute_terrain_affinity(int32_t x, int32_t z);
// Weight of a stone at (dx, dz) from the cell, each -3..3; 0 farther out.
void get_proximity_weight(int32_t dx, int32_t dz, int32_t* weight);
// Offset of ring code 0..40 (nearest first); other codes leave the outputs alone.
void get_ring_cell_offset(int32_t code, int32_t* dx, int32_t* dz);
