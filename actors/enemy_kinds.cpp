// The enemy kind tables. Not built yet: every kind answers the table's
// defaults and no floor has an encounter.
#include "actors/enemy_kinds.h"

#include "core/lookup_result.h"

void get_enemy_kind_data(int32_t, int32_t* hp, int32_t* exp, int32_t* coin, int32_t* attack,
                         int32_t* scale_code, int32_t* family) {
  *hp = 1;
  *exp = 0;
  *coin = 0;
  *attack = 0;
  *scale_code = 0;
  *family = FAMILY_FAIRY;
  lookup_result.text = "　";
  lookup_result.line1 = "　";
  lookup_result.line2 = "　";
}

void pick_encounter_enemy(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int8_t, int32_t* kind) {
  *kind = 0;
}
