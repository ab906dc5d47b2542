// The orbit camera that follows the heroine, the fog colour of each sky, and
// the static models around the rooms: distant scenery and the field-object
// models, all kept in the scene-model table.
#pragma once

#include <cstdint>

#include "platform/kit.h"

struct SceneModel {
  float unused[3];
  ModelHandle model;  // -1 when the slot holds no model
};

enum SceneModelIndex {
  SCENE_MODEL_CURRENT_ROOM = 0,
  SCENE_MODEL_ROOM_Z_PLUS = 1,
  SCENE_MODEL_ROOM_Z_MINUS = 2,
  SCENE_MODEL_ROOM_X_MINUS = 3,
  SCENE_MODEL_ROOM_X_PLUS = 4,
  SCENE_MODEL_SCENERY = 5,
  SCENE_MODEL_OBJECTS_A = 6,  // the set's floor model (fil2)
  SCENE_MODEL_OBJECTS_B = 7,  // the item box
  SCENE_MODEL_OBJECTS_C = 8,  // the effect floor
  SCENE_MODEL_OBJECTS_D = 9,  // the set's object model
  SCENE_MODEL_COUNT = 10,
};

extern SceneModel scene_models[SCENE_MODEL_COUNT];

struct OrbitCamera {
  float yaw, pitch;  // radians
  float goal[3];     // where the eye wants to be this frame
  float target[3];   // the point looked at
};

extern OrbitCamera orbit_camera;
extern float camera_eye[3];          // the eye in use, eased toward the goal
extern float camera_distance;        // base distance; camera_zoom is added
extern int32_t camera_snap_frames;   // frames in which the eye jumps to the goal

// Sky type last applied; 255 makes the next set_fog_colour apply.
extern uint8_t fog_type;

extern int32_t scenery_id;           // loaded scenery id, 0 none
extern uint8_t scenery_visible;      // 1 while scene slot 5 holds scenery to draw
extern float scenery_anchor_x, scenery_anchor_z;
extern int8_t field_object_set;      // loaded set, 0 before the first load

// One camera step; mode 1 puts the eye on its goal at once.
void update_camera(int mode);
void reset_camera_angles(void);
// 0, 90, 180, 270 degrees set the yaw; the pitch becomes level in any case.
void set_camera_yaw(int32_t degrees);
// Applies a sky type; 25 is the day-clock tint, which only acts on sky 1.
void set_fog_colour(int type);
void load_scenery_model(int32_t id);
void load_field_object_models(int32_t set);
// Fits a scripted view (eye and target in room coordinates) to the rooms: the
// eye stops in front of walls. False when it would show neither the heroine
// nor an enemy; the orbit camera then keeps her in view instead.
bool fit_scripted_camera(float eye[3], const float target[3]);
