// Small questions the actors ask of the floor grids every turn: may one step
// onto a cell, who stands on it, where its floor lies; plus the cell cursor's
// outline and the spirit-gathering scatter around the heroine.
#pragma once

#include <cstdint>

// Step answers in scratch_floats[0].
enum StepAnswer { STEP_FREE = 0, STEP_CLIMB = 1, STEP_BLOCKED = 2 };
// Occupancy answers in scratch_floats[1].
enum OccupancyAnswer { OCCUPANCY_FREE = 0, OCCUPANCY_ENEMY = 2, OCCUPANCY_HEROINE = 3 };

// The height code a stepping actor meets: a stone block counts as its top.
int32_t get_effective_height(int32_t height_code);
// World y of a cell's floor: trunc(code / 10) x 300, 0 on water; a stone-block
// code counts as the level above its floor.
float get_cell_floor_height(int32_t x, int32_t z);

// From height level `level` (0..9) onto (x, z): scratch_floats[0] = 0 free,
// 1 climb (up to two levels), 2 blocked. Outside the floor is blocked.
void check_step(int32_t x, int32_t z, int32_t level);
// The same, climbing at least one and at most max(1, limit) levels.
void check_step_limited(int32_t x, int32_t z, int32_t level, int32_t limit);
// scratch_floats[1] = 0 free, 2 an enemy other than `self` (0..4), 3 the
// heroine when self is not -1; any other negative self counts every actor.
void check_cell_occupied(int32_t self, int32_t x, int32_t z);
// The cell cursor: a square 50 units inside the cell, 2 above its floor.
void draw_cell_outline(int32_t x, int32_t z);
// Three tries to drop a spirit of element `kind` (1..4) on a free floor cell
// within two cells of the heroine; scratch_flag = 1 when one landed.
void scatter_spirits_near_player(int32_t kind);
