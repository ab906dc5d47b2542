// The enemy kind tables. Not built yet: no floor has an encounter.
#include "actors/enemy_kinds.h"

void pick_encounter_enemy(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int8_t, int32_t* kind) {
  *kind = 0;
}
