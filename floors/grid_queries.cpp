// Grid queries: stepping, occupancy, floor heights, the cell outline and the
// spirit scatter. Every cell here is computed by a caller, so every read goes
// through the bounded cell helpers and a cell off the floor is a wall.
#include "floors/grid_queries.h"

#include "actors/enemy_slots.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "platform/kit.h"

namespace {

// Walls from 110 up, water 105, and objects 20..29, 60..79 and 4001..6000 stop a step whatever the
// levels.
bool blocks_step(int32_t height, int32_t object) {
  return height >= HEIGHT_WALL_MIN || height == HEIGHT_WATER || (object >= 20 && object <= 29) ||
         (object >= 60 && object <= 79) || (object >= OBJ_FIXTURE_FIRST && object <= 6000);
}

// Both step checks: `climb` levels above the stander count as a climb.
float step_answer(int32_t x, int32_t z, int32_t level, int32_t climb_a, int32_t climb_b) {
  if (!is_floor_cell(x, z)) return STEP_BLOCKED;
  const int32_t h = get_effective_height(get_cell_height(x, z));
  const int32_t v = 10 * level;
  float answer = STEP_BLOCKED;
  // Checks run in rising priority: climb, then free, then blocked. Example: level 2 gives v 20 and
  // climb 2; h 40 climbs, h 20 is free, h 50 stays blocked. Code 5 is free at any level.
  if (v >= h - 10 * climb_a || v >= h - 10 * climb_b) answer = STEP_CLIMB;
  if (h <= v || h == HEIGHT_LOW_STEP) answer = STEP_FREE;
  if (blocks_step(h, get_cell_object(x, z))) answer = STEP_BLOCKED;
  return answer;
}

}  // namespace

int32_t get_effective_height(int32_t h) {
  // A marker code keeps its level: 31 reads as 30 and 42 as 40.
  if (h >= 11 && h <= 91 && h % 10 == 1) h -= 1;
  if (h >= 22 && h <= 92 && h % 10 == 2) h -= 2;
  return h;
}

float get_cell_floor_height(int32_t x, int32_t z) {
  const int32_t h = get_cell_height(x, z);
  if (h == HEIGHT_WATER) return 0.0f;
  // Ten per level, 300 units per level: code 35 gives 900.
  return (float)(h / 10 * 300);
}

void check_step(int32_t x, int32_t z, int32_t level) {
  scratch_floats[0] = step_answer(x, z, level, 2, 2);
}

void check_step_limited(int32_t x, int32_t z, int32_t level, int32_t limit) {
  // A climb passes if it fits either allowance, so the larger of 1 and limit decides.
  scratch_floats[0] = step_answer(x, z, level, 1, limit);
}

void check_cell_occupied(int32_t self, int32_t x, int32_t z) {
  float answer = OCCUPANCY_FREE;
  for (int32_t slot = 0; slot < ENEMY_SLOT_COUNT; ++slot)
    if (enemy_kind[slot] > 0 && slot != self && enemy_cell_x[slot] == x && enemy_cell_z[slot] == z)
      answer = OCCUPANCY_ENEMY;
  // The last match wins, so the heroine outranks an enemy; she is skipped when she is the one
  // asking.
  if (x == player_cell_x && z == player_cell_z && self != -1) answer = OCCUPANCY_HEROINE;
  scratch_floats[1] = answer;
}

void draw_cell_outline(int32_t x, int32_t z) {
  if (!is_floor_cell(x, z) || get_cell_height(x, z) >= HEIGHT_WALL_MIN) return;
  // Cells sit 600 units apart and rooms 9000; the square is 500 wide, 2 units above the floor.
  const float cx = (float)(x * 600 - 4200 - 9000 * current_room_x);
  const float cz = (float)(z * 600 - 4200 - 9000 * current_room_z);
  const float y = get_cell_floor_height(x, z) + 2.0f;
  const Vector3 corners[4] = {{cx - 250, y, cz - 250},
                              {cx + 250, y, cz - 250},
                              {cx + 250, y, cz + 250},
                              {cx - 250, y, cz + 250}};
  const ScreenColor colour = MakeScreenColor(155, 155, 255);
  for (int i = 0; i < 4; ++i) DrawWorldLine(corners[i], corners[(i + 1) % 4], colour);
}

void scatter_spirits_near_player(int32_t kind) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int32_t dx = GetRandomUpTo(4) - 2;
    const int32_t dz = GetRandomUpTo(4) - 2;
    const int32_t x = player_cell_x + dx, z = player_cell_z + dz;
    if (!is_floor_cell(x, z)) continue;
    const int32_t h = get_cell_height(x, z);
    // Only empty whole-level floor 0..90 takes a spirit; each of the three tries can place one,
    // and scratch_flag marks that any did.
    if (h < 0 || h > 90 || h % 10 != 0 || get_cell_object(x, z) != OBJ_NONE) continue;
    set_cell_object(x, z, OBJ_GATHERED_SPIRIT + kind);
    scratch_flag = 1;
  }
}
