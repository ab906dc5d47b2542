// Enemy slots: slots 0..4 are enemies, 19 and 20 the effect-model actors.
#pragma once

#include <cstdint>

enum { ACTOR_SLOT_COUNT = 21, ENEMY_SLOT_COUNT = 5 };

extern int32_t enemy_kind[ACTOR_SLOT_COUNT];
extern float enemy_x[ACTOR_SLOT_COUNT], enemy_y[ACTOR_SLOT_COUNT], enemy_z[ACTOR_SLOT_COUNT];
extern int32_t enemy_cell_x[ACTOR_SLOT_COUNT], enemy_cell_z[ACTOR_SLOT_COUNT];
extern int8_t enemy_shown_frames[ENEMY_SLOT_COUNT];
extern float enemy_height[ENEMY_SLOT_COUNT];
extern uint8_t enemy_shadow_style[ENEMY_SLOT_COUNT];  // 0 small shadow, 1 large, other none
extern int32_t enemy_model_kind[ENEMY_SLOT_COUNT];
