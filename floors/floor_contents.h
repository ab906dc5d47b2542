// What each floor holds: the per-area blocks that set a floor's music, sky,
// scenery, neighbour rooms and modes, and place its enemies and objects; then
// the gated return points of the warp links and the fixed repairs.
#pragma once

#include <cstdint>

// The blocks of every area, in their fixed order (a stage of the floor build).
void place_floor_contents(void);
// The gated return points and the fixed repairs (a later stage of the build).
void apply_floor_content_repairs(void);

// ---- a survey of the cells the blocks use (tools and tests) ----------------------

enum FloorContentUse {
  CONTENT_OBJECT = 1,  // a first-visit object is written on the cell
  CONTENT_SPAWN = 2,   // an enemy is put on the cell
  CONTENT_GATE = 3,    // the cell becomes a return point once its link is active
  CONTENT_HEIGHT = 4,  // the cell's height code is set to `code`
  CONTENT_TYPE = 5,    // the cell's type is set to `code`
  CONTENT_PLACE = 6,   // an object written on every build or by a repair
};

struct FloorContentCell {
  int32_t use;    // FloorContentUse
  int32_t x, z;
  int32_t code;   // object code, enemy kind, height or type
  int32_t level;  // for spawns: the level the enemy stands at (y / 300)
};

// Runs the blocks and repairs of (area, floor) with every condition taken as
// met (new floor, any room, any story state), recording each cell they would
// write instead of writing it. Game state is left as it was. Returns how many
// cells were recorded (at most `max` are stored).
int32_t survey_floor_contents(int32_t area, int32_t floor, FloorContentCell* out, int32_t max);
