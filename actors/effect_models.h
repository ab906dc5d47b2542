// Effect models and 3-D effect drawing: the two animated effect actors, the
// sprites of effects, projectiles and floor items, coloured lines and
// lightning, and the view distance that orders sprites back to front.
#pragma once

#include <cstdint>

// One effect-model actor (A in actor slot 20 and model slot 8, B in 19 and 9).
struct EffectModelState {
  int32_t kind;       // 0 idle
  int32_t frame;      // steps since it started
  int32_t depth_key;  // view distance, written each frame by the field frame
  uint8_t drawn;
  float x, y, z;
};

extern EffectModelState effect_model_a, effect_model_b;
// Kind of A, kind whose model A holds, kind of B, kind whose model B holds.
extern int32_t effect_model_kinds[4];

// The mesh codes (n > 0 shows mesh n - 1, n < 0 hides mesh -n - 1) and the
// scale of an effect model at a step; scale -1 or below ends it.
void get_effect_model_frame(int32_t kind, int32_t step, int32_t* m1, int32_t* m2, int32_t* m3,
                            int32_t* m4, float* scale);
// The distance between two points x 0.004 (one unit per 250 world units).
void measure_view_distance(float x1, float y1, float z1, float x2, float y2, float z2, float* out);
void draw_effect_sprite(int32_t kind, float x, float y, float z, int32_t age);
void draw_sprite_billboard(int32_t kind, float x, float y, float z, int32_t frame, int32_t code);
void draw_orb_sprite(int32_t kind, float x, float y, float z, int32_t frame, int32_t attribute);
void draw_colored_world_line(int32_t shade, float x1, float y1, float z1, float x2, float y2,
                             float z2, int32_t type);
void draw_lightning_bolt(int32_t style, float x, float y, float z);

// The model file of an effect-model kind in slot A (slot_a 1) or B (0), or
// nullptr for a kind without a model there.
const char* get_effect_model_path(int32_t kind, int32_t slot_a);

// The bullet-sheet cell the creeping hazards (objects 102 and 108) show: a
// cell no shot's attribute uses.
constexpr int32_t HAZARD_SPRITE_CODE = 10;

// Starts effect model A (actor 20, model slot 8) or B (actor 19, model slot 9)
// of `kind` at (x, y, z), loading its model only when the slot holds another kind.
void start_effect_model_a(int32_t kind, float x, float y, float z);
void start_effect_model_b(int32_t kind, float x, float y, float z);
