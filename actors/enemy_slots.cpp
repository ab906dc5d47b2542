// Enemy slots. Not built yet beyond the fields other parts read.
#include "actors/enemy_slots.h"

int32_t enemy_kind[ACTOR_SLOT_COUNT];
float enemy_x[ACTOR_SLOT_COUNT], enemy_y[ACTOR_SLOT_COUNT], enemy_z[ACTOR_SLOT_COUNT];
int32_t enemy_cell_x[ACTOR_SLOT_COUNT], enemy_cell_z[ACTOR_SLOT_COUNT];
int8_t enemy_shown_frames[ENEMY_SLOT_COUNT];
float enemy_height[ENEMY_SLOT_COUNT];
uint8_t enemy_shadow_style[ENEMY_SLOT_COUNT];
int32_t enemy_model_kind[ENEMY_SLOT_COUNT];
