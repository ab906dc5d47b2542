// Enemy slots: slots 0..4 are enemies, 19 and 20 the effect-model actors.
#pragma once

#include <cstdint>

enum { ACTOR_SLOT_COUNT = 21 };

extern int32_t enemy_kind[ACTOR_SLOT_COUNT];
