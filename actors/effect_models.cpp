// Effect models and 3-D effect drawing. Not built yet beyond their state and
// the view distance: no effect model runs on, and no sprite, line or bolt is
// drawn.
#include "actors/effect_models.h"

#include <cmath>

EffectModelState effect_model_a, effect_model_b;
int32_t effect_model_kinds[4];

void get_effect_model_frame(int32_t, int32_t, int32_t* m1, int32_t* m2, int32_t* m3, int32_t* m4,
                            float* scale) {
  *m1 = *m2 = *m3 = *m4 = 0;
  *scale = 0.0f;
}
void measure_view_distance(float x1, float y1, float z1, float x2, float y2, float z2, float* out) {
  float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  *out = std::sqrt(dx * dx + dy * dy + dz * dz) * 0.004f;
}
void draw_effect_sprite(int32_t, float, float, float, int32_t) {}
void draw_sprite_billboard(int32_t, float, float, float, int32_t, int32_t) {}
void draw_orb_sprite(int32_t, float, float, float, int32_t, int32_t) {}
void draw_colored_world_line(int32_t, float, float, float, float, float, float, int32_t) {}
void draw_lightning_bolt(int32_t, float, float, float) {}
