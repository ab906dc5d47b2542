// Enemy slots: slots 0..4 are enemies, 19 and 20 the effect-model actors.
#pragma once

#include <cstdint>

enum { ACTOR_SLOT_COUNT = 21 };

extern int32_t enemy_kind[ACTOR_SLOT_COUNT];
// World position (y is the height).
extern float enemy_x[ACTOR_SLOT_COUNT], enemy_y[ACTOR_SLOT_COUNT], enemy_z[ACTOR_SLOT_COUNT];
// Facing as a keypad code 2/4/6/8 that an event has set; 0 leaves the facing alone.
extern int32_t enemy_facing_key[ACTOR_SLOT_COUNT];
