// The orbit camera, fog colours, scenery and field-object models.
#pragma once

#include <cstdint>

#include "platform/kit.h"

struct SceneModel {
  float unused[3];
  ModelHandle model;
};

enum SceneModelIndex {
  SCENE_MODEL_CURRENT_ROOM = 0,
  SCENE_MODEL_SCENERY = 5,
  SCENE_MODEL_OBJECTS_A = 6,
  SCENE_MODEL_OBJECTS_B = 7,
  SCENE_MODEL_OBJECTS_C = 8,
  SCENE_MODEL_OBJECTS_D = 9,
};

extern SceneModel scene_models[10];
extern uint8_t fog_type;
extern int32_t scenery_id;

void update_camera(int mode);
void reset_camera_angles(void);
void set_fog_colour(int type);
