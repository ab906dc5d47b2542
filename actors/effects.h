// The effect pool: sparks, bursts, status markers, sparkles and the fireflies
// of the night, added by any part of the game and aged once per frame; the
// field frame draws them.
#pragma once

#include <cstdint>

enum { EFFECT_COUNT = 30 };

// Kinds by range: 1..9 sparks, 10..49 bursts and markers, 50..59 sinking
// markers, 94/95 sparkles, 100/101 fireflies. 0 is a free entry.
enum EffectKind {
  EFFECT_NONE = 0,
  EFFECT_SPARK = 1,
  EFFECT_LARGE_BURST = 30,
  EFFECT_WEAKNESS_MARK = 40,
  EFFECT_SEAL_MARK = 41,  // also shown for chill
  EFFECT_SLEEP_MARK = 42,
  EFFECT_POISON_MARK = 43,
  EFFECT_SPARKLE = 94,
  EFFECT_SPARKLE_FADING = 95,
  EFFECT_FIREFLY = 100,
  EFFECT_FIREFLY_FADING = 101,
};

// More live effects than this and new ones take over fireflies first.
enum { EFFECT_CROWDED = 24 };

// The pool, one entry per index.
struct EffectPool {
  int32_t kind[EFFECT_COUNT];
  int32_t age[EFFECT_COUNT];        // frames since added; a fade counter for sparkles and fireflies
  int32_t depth_key[EFFECT_COUNT];  // view distance, written by the field frame
  int32_t drift[EFFECT_COUNT];      // a firefly's drift as keypad 2, 4, 6, 8; 0 none
  float x[EFFECT_COUNT], y[EFFECT_COUNT], z[EFFECT_COUNT];
  uint8_t drawn[EFFECT_COUNT];
};

extern EffectPool effects;
extern int8_t effect_live_count;  // live entries found by the last ageing pass

// Adds an effect at (x, y, z) in the first free entry (or the first firefly
// while the pool is crowded); dropped when there is none, or when nothing
// would ever age the kind out.
void add_effect(int32_t kind, float x, float y, float z);
// One frame of ageing: counts, ages, moves and frees; sparkles and fireflies
// replace themselves around the heroine.
void age_effects(void);
