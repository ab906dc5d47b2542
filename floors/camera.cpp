// The orbit camera, fog colours, scenery and field-object models. The camera
// trails the heroine from behind and above, turns while the camera key is
// held, keeps out of walls, high walls and floors, and eases toward its goal.
#include "floors/camera.h"

#include <cmath>

#include "actors/input.h"
#include "actors/models.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"

SceneModel scene_models[SCENE_MODEL_COUNT] = {
    {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1},
    {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}, {{0, 0, 0}, -1}};
OrbitCamera orbit_camera;
float camera_eye[3];
float camera_distance = 1500.0f;
int32_t camera_snap_frames;
uint8_t fog_type;
int32_t scenery_id;
uint8_t scenery_visible;
float scenery_anchor_x, scenery_anchor_z;
int8_t field_object_set;

namespace {

const float PI = 3.14159265f;
const float PITCH_HIGHEST = -0.97079635f;  // looking down steeply
const float PITCH_LOWEST = -0.029203653f;  // just above level
const int ACTION_CAMERA = 28;

// ---- camera step -------------------------------------------------------------

void turn_by_keys(void) {
  if (action_code != ACTION_CAMERA) return;
  if (input_x_dir == 4) {
    orbit_camera.yaw -= 0.05f;
    if (orbit_camera.yaw < -PI) orbit_camera.yaw += 2.0f * PI;
  }
  if (input_x_dir == 6) {
    orbit_camera.yaw += 0.05f;
    if (orbit_camera.yaw > PI) orbit_camera.yaw -= 2.0f * PI;
  }
  if (input_z_dir == 8) {
    orbit_camera.pitch -= 0.05f;
    if (orbit_camera.pitch < PITCH_HIGHEST) orbit_camera.pitch = PITCH_HIGHEST;
  }
  if (input_z_dir == 2) {
    orbit_camera.pitch += 0.05f;
    if (orbit_camera.pitch > PITCH_LOWEST) orbit_camera.pitch = PITCH_LOWEST;
  }
}

// The arm (-d, 0, 0) tilted by the pitch about z, then turned by the yaw about y.
void aim_goal(const float* target) {
  const float d = camera_distance + camera_zoom;
  const Matrix4 tilt = MakeRotationZ(orbit_camera.pitch);
  const Matrix4 turn = MakeRotationY(orbit_camera.yaw);
  float arm[3] = {-d * tilt.m[0][0], -d * tilt.m[0][1], -d * tilt.m[0][2]};
  float turned[3];
  for (int j = 0; j < 3; ++j)
    turned[j] = arm[0] * turn.m[0][j] + arm[1] * turn.m[1][j] + arm[2] * turn.m[2][j];
  for (int j = 0; j < 3; ++j) orbit_camera.goal[j] = target[j] + turned[j];
}

// The eye never looks from behind the current room's walls.
void stop_at_walls(void) {
  const float* t = orbit_camera.target;
  float* g = orbit_camera.goal;
  const HitPolygon hit = CollideModelSegment(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1,
                                             Vector3{t[0], t[1], t[2]}, Vector3{g[0], g[1], g[2]});
  if (!hit.hit) return;
  g[0] = hit.position.x;
  g[1] = hit.position.y;
  g[2] = hit.position.z;
}

void step_axis_toward(float* eye, float goal) {
  if (*eye > goal) *eye -= 20.0f;
  if (*eye < goal) *eye += 20.0f;
}

void ease_eye(void) {
  const float* g = orbit_camera.goal;
  bool near = true;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(g[j] - camera_eye[j]) > 200.0f) near = false;
  if (near) {
    for (int j = 0; j < 3; ++j) camera_eye[j] = (3.0f * g[j] + camera_eye[j]) / 4.0f;
    return;
  }
  step_axis_toward(&camera_eye[0], g[0]);
  step_axis_toward(&camera_eye[2], g[2]);
  // While she jumps or falls the eye keeps its height, so the picture does not bob.
  if (model_slots[MODEL_SLOT_PLAYER_BODY].jump == 0.0f) step_axis_toward(&camera_eye[1], g[1]);
}

void take_goal(void) {
  for (int j = 0; j < 3; ++j) camera_eye[j] = orbit_camera.goal[j];
}

// The eye must not end inside the heroine's body.
void push_out_of_heroine(const float* p) {
  float* e = camera_eye;
  float* g = orbit_camera.goal;
  if (!(std::fabs(e[0] - p[0]) < 150.0f && std::fabs(e[2] - p[2]) < 150.0f)) return;
  for (int j = 0; j <= 2; j += 2) {
    if (e[j] == p[j]) continue;
    e[j] = e[j] < p[j] ? p[j] - 150.0f : p[j] + 150.0f;
    g[j] = e[j];
  }
  // Exactly on her: step aside, above and behind her, wherever she stands in the room.
  if (e[0] == p[0] && e[2] == p[2]) {
    e[0] += 50.0f;
    e[1] = p[1] + 350.0f;
    e[2] = p[2] - 300.0f;
    for (int j = 0; j < 3; ++j) g[j] = e[j];
  }
}

// Above high walls and floors: the eye's cell decides how low it may go.
void lift_over_cell(const float* p) {
  int32_t cx = 0, cz = 0;
  world_to_cell(camera_eye[0], camera_eye[2], current_room_x, current_room_z, &cx, &cz);
  cx = cx < 0 ? 0 : (cx > FLOOR_CELLS - 1 ? FLOOR_CELLS - 1 : cx);
  cz = cz < 0 ? 0 : (cz > FLOOR_CELLS - 1 ? FLOOR_CELLS - 1 : cz);
  if (get_cell_type(cx, cz) == CELL_HIGH_WALL && camera_eye[1] < 900.0f)
    camera_eye[1] = p[1] + 900.0f;
  const int32_t h = get_cell_height(cx, cz);
  const float f = (float)(h / 10 * 300);
  if (camera_eye[1] - 100.0f <= f && h < 100 && p[1] + 1200.0f > f + 100.0f)
    camera_eye[1] = f + 100.0f;
}

void hand_camera_to_kit(void) {
  Vector3 eye{camera_eye[0], camera_eye[1], camera_eye[2]};
  if (screen_shake_kind == 1) {
    const int rz = GetRandomUpTo(32), ry = GetRandomUpTo(32), rx = GetRandomUpTo(32);
    eye = Vector3{eye.x + (rx - 16), eye.y + (ry - 16), eye.z + (rz - 16)};
  }
  const float* t = orbit_camera.target;
  SetCameraEyeAndTarget(eye, Vector3{t[0], t[1], t[2]});
}

// ---- scene-model slots -------------------------------------------------------

// Loads a file into a slot, first freeing whatever the slot still held.
ModelHandle load_scene_model(int slot, const char* path) {
  if (scene_models[slot].model != -1) DeleteModelHandle(scene_models[slot].model);
  scene_models[slot].model = LoadModelFile(path);
  return scene_models[slot].model;
}

void release_scene_model(int slot) {
  if (scene_models[slot].model != -1) DeleteModelHandle(scene_models[slot].model);
  scene_models[slot].model = -1;
}

void scale_model(ModelHandle model, float scale) {
  SetModelScale(model, Vector3{scale, scale, scale});
}

void hide_meshes(ModelHandle model, int first, int last) {
  for (int mesh = first; mesh <= last; ++mesh) SetModelMeshVisible(model, mesh, 0);
}

struct SceneryRow {
  int8_t id;
  const char* path;
  float scale;
};

const SceneryRow scenery_rows[] = {
    {1, ".\\map\\ennkei\\sandou_e.mqo", 10},   {2, ".\\map\\ennkei\\yama_e.mqo", 10},
    {3, ".\\map\\ennkei\\nazo_e.mqo", 10},     {4, ".\\map\\ennkei\\kumo_e.mqo", 10},
    {5, ".\\map\\ennkei\\okuj_e.mqo", 10},     {6, ".\\map\\ennkei\\sora_e.mqo", 10},
    {7, ".\\map\\ennkei\\yamah_e.mqo", 10},    {8, ".\\map\\ennkei\\eyama1.mqo", 10},
    {9, ".\\map\\ennkei\\eyama2.mqo", 10},     {10, ".\\map\\ennkei\\sora_f.mqo", 10},
    {11, ".\\map\\ennkei\\moyamap.mqo", 3},    {16, ".\\map\\ennkei\\ennkei16.mqo", 10},
    {19, ".\\map\\ennkei\\ennkei19.mqo", 3},   {21, ".\\map\\ennkei\\doukutu1.mqo", 3},
    {22, ".\\map\\ennkei\\doukutu12.mqo", 3},  {23, ".\\map\\ennkei\\doukutu13.mqo", 3},
    {24, ".\\map\\gaia\\gaiaten.mqo", 3},      {25, ".\\map\\ennkei\\doukutu15.mqo", 3},
    {26, ".\\map\\ennkei\\doukutu16.mqo", 3},  {28, ".\\map\\ennkei\\doukutu18.mqo", 3},
    {29, ".\\map\\ennkei\\moyamap.mqo", 3.25f},
};

// A scale of 0 keeps the model's own scale.
struct ObjectSetRow {
  int8_t set;
  const char* path;
  float scale;
};

const ObjectSetRow object_set_rows[] = {
    {1, ".\\map\\obj\\aakabe.mqo", 0},        {2, ".\\map\\rozesiro\\obj02.mqo", 2.5f},
    {3, ".\\map\\fire\\obj03.mqo", 3},        {4, ".\\map\\mizu\\obj04.mqo", 1},
    {5, ".\\map\\kaze\\obj05.mqo", 3},        {6, ".\\map\\tuti\\obj06.mqo", 0},
    {7, ".\\map\\gaia\\obj07.mqo", 0},        {10, ".\\map\\obj\\mado1.mqo", 0},
    {12, ".\\map\\rozesiro\\obj12.mqo", 3},   {16, ".\\map\\tuki\\obj16.mqo", 3},
    {19, ".\\map\\niti\\obj19.mqo", 3},
};

const SceneryRow* find_scenery_row(int32_t id) {
  const SceneryRow* found = nullptr;
  for (const SceneryRow& row : scenery_rows)
    if (row.id == id) found = &row;
  return found;
}

const ObjectSetRow* find_object_set_row(int32_t set) {
  const ObjectSetRow* found = nullptr;
  for (const ObjectSetRow& row : object_set_rows)
    if (row.set == set) found = &row;
  return found;
}

}  // namespace

void update_camera(int mode) {
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  turn_by_keys();
  orbit_camera.target[0] = p[0];
  orbit_camera.target[1] = p[1] + 200.0f;
  orbit_camera.target[2] = p[2];
  aim_goal(orbit_camera.target);
  stop_at_walls();
  ease_eye();
  if (mode == 1) take_goal();
  push_out_of_heroine(p);
  lift_over_cell(p);
  if (camera_snap_frames > 0) {
    camera_snap_frames -= 1;
    take_goal();
  }
  hand_camera_to_kit();
}

void reset_camera_angles(void) {
  orbit_camera.yaw = -PI / 2.0f;
  orbit_camera.pitch = 0.0f;
}

void set_camera_yaw(int32_t degrees) {
  switch (degrees) {
    case 0: orbit_camera.yaw = 0.0f; break;
    case 90: orbit_camera.yaw = PI / 2.0f; break;
    case 180: orbit_camera.yaw = PI; break;
    case 270: orbit_camera.yaw = -PI / 2.0f; break;
    default: break;
  }
  orbit_camera.pitch = 0.0f;
}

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

// Scenery stays loaded while the id is unchanged, so the floors of one area
// share it. Only a slot that really holds a model is drawn.
void load_scenery_model(int32_t id) {
  if (id != scenery_id) {
    release_scene_model(SCENE_MODEL_SCENERY);
    const SceneryRow* row = find_scenery_row(id);
    if (row) scale_model(load_scene_model(SCENE_MODEL_SCENERY, row->path), row->scale);
  }
  scenery_id = id;
  scenery_visible = scene_models[SCENE_MODEL_SCENERY].model != -1 ? 1 : 0;
}

// The item box and the effect floor are loaded once per run; the set's two
// models whenever the set changes.
void load_field_object_models(int32_t set) {
  if (field_object_set <= 0) {
    hide_meshes(load_scene_model(SCENE_MODEL_OBJECTS_C, ".\\map\\obj\\efcyuka.mqo"), 0, 3);
    const ModelHandle box = load_scene_model(SCENE_MODEL_OBJECTS_B, ".\\map\\obj\\itembox01.mqo");
    scale_model(box, 0.5f);
    hide_meshes(box, 0, 10);
  }
  if (set != field_object_set) {
    release_scene_model(SCENE_MODEL_OBJECTS_A);
    release_scene_model(SCENE_MODEL_OBJECTS_D);
    const ObjectSetRow* row = find_object_set_row(set);
    if (row) {
      const ModelHandle floor = load_scene_model(SCENE_MODEL_OBJECTS_A, ".\\map\\obj\\fil2.mqo");
      hide_meshes(floor, 1, 2);
      const ModelHandle objects = load_scene_model(SCENE_MODEL_OBJECTS_D, row->path);
      if (row->scale > 0.0f) scale_model(objects, row->scale);
    }
  }
  field_object_set = (int8_t)set;
}
