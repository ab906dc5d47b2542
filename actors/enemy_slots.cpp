// Enemy slots. Not built yet beyond the kinds.
#include "actors/enemy_slots.h"

int32_t enemy_kind[ACTOR_SLOT_COUNT];
float enemy_x[ACTOR_SLOT_COUNT], enemy_y[ACTOR_SLOT_COUNT], enemy_z[ACTOR_SLOT_COUNT];
int32_t enemy_facing_key[ACTOR_SLOT_COUNT];
