// The enemy kind tables: names, values, skills, resistances, drops and the
// random-encounter choice of each floor.
#pragma once

#include <cstdint>

// The kind of a random encounter on (x, z) of the given floor, 0 for none.
void pick_encounter_enemy(int32_t roll, int32_t area, int32_t floor, int32_t x, int32_t z,
                          int32_t player_x, int32_t player_z, int32_t clock, int8_t counter,
                          int32_t* kind);
