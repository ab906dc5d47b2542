// The effect pool and its ageing. Sparks and bursts run out by age, sinking
// markers also sink; sparkles rise and hand over to a new one; fireflies fall
// slowly, drift downhill once they touch the ground, fade and come back
// somewhere near the heroine, so the night keeps its fireflies.
#include "actors/effects.h"

#include "core/main_loop.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"
#include "platform/kit.h"

EffectPool effects;
int8_t effect_live_count;

namespace {

enum AgeingRule {
  AGE_OUT,        // age += 1, freed when age passes the last age
  AGE_SINK,       // the same, and sinks 2 units a frame while it lasts
  AGE_SPARKLE,    // rises; at the last age fades out and hands over to a new sparkle
  AGE_FADE,       // rises while the fade counter runs down
  AGE_FIREFLY,
};

struct AgeingRow {
  int32_t kind_lo, kind_hi;
  AgeingRule rule;
  int32_t last_age;
};

const AgeingRow ageing_rows[] = {
    {1, 9, AGE_OUT, 14},
    {10, 49, AGE_OUT, 11},
    {50, 59, AGE_SINK, 23},
    {94, 94, AGE_SPARKLE, 299},
    {95, 95, AGE_FADE, 0},
    {100, 101, AGE_FIREFLY, 0},
};

const AgeingRow* find_ageing_row(int32_t kind) {
  const AgeingRow* found = nullptr;
  for (const AgeingRow& row : ageing_rows)
    if (kind >= row.kind_lo && kind <= row.kind_hi) found = &row;
  return found;
}

const int32_t FIREFLY_FULL_AGE = 120;  // frames of fading in, and of fading out

void free_effect(int i) {
  effects.kind[i] = EFFECT_NONE;
  effects.age[i] = 0;
}

void add_firefly_near_heroine(void) {
  float x = player_position[0] + (GetRandomUpTo(20) - 10) * 500.0f;
  float y = player_position[1] + (GetRandomUpTo(10) - 5) * 50.0f + 1500.0f;
  float z = player_position[2] + (GetRandomUpTo(20) - 10) * 200.0f;
  add_effect(EFFECT_FIREFLY, x, y, z);
}

void add_sparkle_near_heroine(void) {
  float x = player_position[0] + (GetRandomUpTo(20) - 10) * 500.0f;
  float y = player_position[1] + GetRandomUpTo(10) * 50.0f + 25.0f;
  float z = player_position[2] + (GetRandomUpTo(20) - 10) * 200.0f;
  add_effect(EFFECT_SPARKLE, x, y, z);
}

// The level a firefly can settle on: water counts as ground level, a spirit
// stone as a block two levels high.
int32_t firefly_ground_code(int32_t cx, int32_t cz) {
  int32_t c = get_cell_height(cx, cz);
  if (c == HEIGHT_LOW_STEP || c == HEIGHT_WATER) c = 0;
  int32_t o = get_cell_object(cx, cz);
  if (o >= 21 && o <= 24) c += 20;
  return c;
}

// A settled firefly without a drift follows the slope; a lower neighbour
// along z wins over one along x.
int32_t choose_downhill_drift(int32_t cx, int32_t cz) {
  int32_t here = get_cell_height(cx, cz);
  int32_t drift = 0;
  if (get_cell_height(cx - 1, cz) < here) drift = 4;
  else if (get_cell_height(cx + 1, cz) < here) drift = 6;
  if (get_cell_height(cx, cz - 1) < here) drift = 2;
  else if (get_cell_height(cx, cz + 1) < here) drift = 8;
  return drift;
}

// A firefly freed here is replaced at once and not looked at again this frame.
void age_firefly(int i) {
  effects.y[i] -= 1.0f;
  if (effects.y[i] <= 0.0f) {
    free_effect(i);
    add_firefly_near_heroine();
    return;
  }
  if (effects.kind[i] == EFFECT_FIREFLY_FADING) {
    effects.age[i] -= 1;
    if (effects.age[i] < 1) {
      free_effect(i);
      add_firefly_near_heroine();
      return;
    }
  } else if (effects.age[i] < FIREFLY_FULL_AGE) {
    effects.age[i] += 1;
  }

  switch (effects.drift[i]) {
    case 4: effects.x[i] -= 4.0f; break;
    case 6: effects.x[i] += 4.0f; break;
    case 8: effects.z[i] += 4.0f; break;
    case 2: effects.z[i] -= 4.0f; break;
    default: break;
  }
  if (anim_clock == 20.0f && GetRandomUpTo(20) < 3) effects.drift[i] = 0;

  int32_t cx, cz;
  world_to_cell(effects.x[i], effects.z[i], current_room_x, current_room_z, &cx, &cz);
  int32_t c = firefly_ground_code(cx, cz);
  bool touches = (int32_t)((effects.y[i] - 150.0f) / 300.0f) * 10 <= (c / 10) * 10 || c >= 100;
  if (touches) {
    if (effects.kind[i] == EFFECT_FIREFLY && effects.age[i] >= FIREFLY_FULL_AGE) {
      effects.kind[i] = EFFECT_FIREFLY_FADING;
      effects.age[i] = FIREFLY_FULL_AGE;
    }
    if (cx >= 1 && cx <= 58 && cz >= 1 && cz <= 58 && effects.drift[i] == 0)
      effects.drift[i] = choose_downhill_drift(cx, cz);
  }
}

}  // namespace

void add_effect(int32_t kind, float x, float y, float z) {
  if (find_ageing_row(kind) == nullptr) return;
  for (int i = 0; i < EFFECT_COUNT; ++i) {
    bool free = effects.kind[i] == EFFECT_NONE;
    bool crowded_firefly = effects.kind[i] == EFFECT_FIREFLY && effect_live_count > EFFECT_CROWDED;
    if (!free && !crowded_firefly) continue;
    effects.x[i] = x;
    effects.y[i] = y;
    effects.z[i] = z;
    effects.age[i] = 0;
    effects.drift[i] = 0;
    effects.kind[i] = kind;
    return;
  }
}

void age_effects(void) {
  effect_live_count = 0;
  for (int i = 0; i < EFFECT_COUNT; ++i) {
    if (effects.kind[i] <= 0) continue;
    effect_live_count += 1;
    const AgeingRow* row = find_ageing_row(effects.kind[i]);
    if (row == nullptr) continue;
    switch (row->rule) {
      case AGE_OUT:
      case AGE_SINK:
        effects.age[i] += 1;
        if (effects.age[i] > row->last_age) free_effect(i);
        else if (row->rule == AGE_SINK) effects.y[i] -= 2.0f;
        break;
      case AGE_SPARKLE:
        effects.y[i] += 1.0f;
        effects.age[i] += 1;
        if (effects.age[i] > row->last_age) {
          effects.kind[i] = EFFECT_SPARKLE_FADING;
          add_sparkle_near_heroine();
        }
        break;
      case AGE_FADE:
        effects.y[i] += 1.0f;
        effects.age[i] -= 1;
        if (effects.age[i] <= 0) free_effect(i);
        break;
      case AGE_FIREFLY:
        age_firefly(i);
        break;
    }
  }
}
