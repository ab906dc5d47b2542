// The orbit camera, fog colours, scenery and field-object models.
// The camera and the models are not built yet; the fog colours are.
#include "floors/camera.h"

#include "core/player_state.h"

SceneModel scene_models[10] = {{{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1},
                               {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1},
                               {{0, 0, 0}, -1}, {{0, 0, 0}, -1}};
uint8_t fog_type;
int32_t scenery_id;

void update_camera(int) {}
void reset_camera_angles(void) {}
// Applies a sky type; 25 is the day-clock tint, which only acts on sky 1.
void set_fog_colour(int type) {
  if (type != 25) {
    if (type != fog_type) {
      switch (type) {
        case 0: EnableFog(0); break;
        case 1:
        case 3: SetFogRgb(255, 255, 255); break;
        case 2: SetFogRgb(125, 125, 125); break;
        case 4: SetFogRgb(125, 125, 255); break;
        case 6: SetFogRgb(225, 25, 225); break;
        default: break;
      }
    }
    fog_type = (uint8_t)type;
    return;
  }
  if (fog_type != 1) return;
  float t = day_clock;
  if (t <= 1079.0f) {
    SetFogRgb(255, 255, 255);
  } else if (t >= 1080.0f && t <= 1199.0f) {
    int n = (int)(1199.0f - t);
    SetFogRgb(255, n + 125, n + 125);
  } else if (t >= 1200.0f && t <= 1249.0f) {
    int n = (int)(1249.0f - t);
    SetFogRgb(4 * n + 25, 2 * n + 25, 2 * n + 25);
  } else if (t >= 1250.0f) {
    SetFogRgb(25, 25, 25);
  }
}
