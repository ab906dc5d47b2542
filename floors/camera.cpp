// The orbit camera and fog. Not built yet: the fog colour is remembered and
// set, the camera does nothing.
#include "floors/camera.h"

SceneModel scene_models[10] = {{{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1},
                               {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1},
                               {{0, 0, 0}, -1}, {{0, 0, 0}, -1}};
uint8_t fog_type;
int32_t scenery_id;

void update_camera(int) {}
void reset_camera_angles(void) {}
void set_fog_colour(int type) {
  if (fog_type == type) return;
  fog_type = (uint8_t)type;
  SetFogRgb(40, 40, 60);
}
