// Temporary stand-ins until the owning module lands.
#include "actors/enemy_kinds.h"
#include "actors/enemy_skills.h"

void choose_boss_skill_slot(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float, float, float,
                            int32_t, int32_t, int32_t*) {}
