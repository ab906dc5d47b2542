// The enemy kind tables: names, values, skills, resistances, drops and the
// random-encounter choice of each floor.
#pragma once

#include <cstdint>

// EnemyFamily values the game tests by name.
enum EnemyFamily {
  FAMILY_GEL = 0,
  FAMILY_PLANT = 2,
  FAMILY_FAIRY = 3,
  FAMILY_ANIMAL = 4,
  FAMILY_HUMAN = 6,
  FAMILY_DRAGONKIN = 7,
  FAMILY_SPIRIT = 8,
  FAMILY_GHOST = 10,
};

// The kind's values through the pointers; name, line 1 and line 2 into
// lookup_result. A kind without a row answers HP 1, family 3, "　".
void get_enemy_kind_data(int32_t kind, int32_t* hp, int32_t* exp, int32_t* coin, int32_t* attack,
                         int32_t* scale_code, int32_t* family);
// The kind of a random encounter on (x, z) of the given floor, 0 for none.
void pick_encounter_enemy(int32_t roll, int32_t area, int32_t floor, int32_t x, int32_t z,
                          int32_t player_x, int32_t player_z, int32_t clock, int8_t counter,
                          int32_t* kind);
// The nine resistances of a kind in Attribute order 0..8, in percent.
void get_enemy_resistances(int32_t kind, int32_t* r0, int32_t* r1, int32_t* r2, int32_t* r3,
                           int32_t* r4, int32_t* r5, int32_t* r6, int32_t* r7, int32_t* r8);
// The three drop codes of a kind.
void get_enemy_drops(int32_t kind, int32_t* d0, int32_t* d1, int32_t* d2);
