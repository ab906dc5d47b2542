// Enemy slots. Not built yet beyond the kinds.
#include "actors/enemy_slots.h"

int32_t enemy_kind[ACTOR_SLOT_COUNT];
