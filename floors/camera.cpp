// The orbit camera, fog colours, scenery and field-object models. The camera
// trails the heroine from behind and above, turns while the camera key is
// held, keeps out of walls, high walls and floors, and eases toward its goal.
#include "floors/camera.h"

#include <cmath>

#include "actors/input.h"
#include "actors/models.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "actors/enemy_slots.h"
#include "floors/floor_build.h"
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

const float WALL_MARGIN = 80.0f;  // the eye stays this far in front of a wall it meets
const float CLOSE_ARM = 600.0f;
const float ROOM_HALF = 4500.0f;  // a room reaches this far from its centre   // nearer than this the eye rises to look down on her

// The loaded rooms the eye may stand in: the current room and its neighbours,
// each where the field frame draws it.
struct RoomOffset {
  int8_t flag, slot;
  float x, z;
};
const RoomOffset eye_rooms[4] = {
    {0, SCENE_MODEL_ROOM_Z_PLUS, 0.0f, 9000.0f},
    {1, SCENE_MODEL_ROOM_Z_MINUS, 0.0f, -9000.0f},
    {2, SCENE_MODEL_ROOM_X_PLUS, 9000.0f, 0.0f},
    {3, SCENE_MODEL_ROOM_X_MINUS, -9000.0f, 0.0f},
};

float distance3(const float* a, const Vector3& b) {
  const float dx = b.x - a[0], dy = b.y - a[1], dz = b.z - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The wall nearest `from` on the way to `to`, over every loaded room.
bool nearest_wall(const float* from, const float* to, float* hit_at) {
  const Vector3 a{from[0], from[1], from[2]}, b{to[0], to[1], to[2]};
  bool found = false;
  float best = 0.0f;
  auto consider = [&](ModelHandle model) {
    if (model == -1) return;
    const HitPolygon hit = CollideModelSegment(model, -1, a, b);
    if (!hit.hit) return;
    const float d = distance3(from, hit.position);
    if (found && d >= best) return;
    found = true;
    best = d;
    hit_at[0] = hit.position.x;
    hit_at[1] = hit.position.y;
    hit_at[2] = hit.position.z;
  };
  consider(scene_models[SCENE_MODEL_CURRENT_ROOM].model);
  // A neighbour room is asked only when the segment reaches into it.
  const float reach_x_lo = std::fmin(from[0], to[0]), reach_x_hi = std::fmax(from[0], to[0]);
  const float reach_z_lo = std::fmin(from[2], to[2]), reach_z_hi = std::fmax(from[2], to[2]);
  for (const RoomOffset& r : eye_rooms) {
    const ModelHandle model = scene_models[r.slot].model;
    if (neighbour_room_present[r.flag] != 1 || model == -1) continue;
    if ((r.x > 0.0f && reach_x_hi < ROOM_HALF) || (r.x < 0.0f && reach_x_lo > -ROOM_HALF) ||
        (r.z > 0.0f && reach_z_hi < ROOM_HALF) || (r.z < 0.0f && reach_z_lo > -ROOM_HALF))
      continue;
    SetModelPosition(model, Vector3{r.x, 0.0f, r.z});
    consider(model);
  }
  return found;
}

// An eye that meets a wall on its way from the target stops a little in front
// of it, never on the wall's plane (where it would look through the wall).
bool pull_in_front_of_walls(const float* target, float* eye) {
  float hit[3];
  if (!nearest_wall(target, eye, hit)) return false;
  float d[3] = {hit[0] - target[0], hit[1] - target[1], hit[2] - target[2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float keep = length > WALL_MARGIN ? (length - WALL_MARGIN) / length : 0.0f;
  for (int j = 0; j < 3; ++j) eye[j] = target[j] + d[j] * keep;
  return true;
}

bool inside_wall_cell(const float* point) {
  int32_t cx = 0, cz = 0;
  world_to_cell(point[0], point[2], current_room_x, current_room_z, &cx, &cz);
  return get_cell_height(cx, cz) >= HEIGHT_WALL_MIN;
}

// The eye never looks from behind a wall. Pulled in close to her (a corridor,
// a corner), it rises so that it looks down on her instead of at her legs.
void stop_at_walls(void) {
  const float* t = orbit_camera.target;
  float* g = orbit_camera.goal;
  pull_in_front_of_walls(t, g);
  const float arm = std::sqrt((g[0] - t[0]) * (g[0] - t[0]) + (g[2] - t[2]) * (g[2] - t[2]));
  if (arm < CLOSE_ARM) {
    // At least CLOSE_ARM from the point looked at, so she fits the picture.
    const float lowest = t[1] + std::sqrt(CLOSE_ARM * CLOSE_ARM - arm * arm);
    if (g[1] < lowest) g[1] = lowest;
  }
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

// A scripted view: the eye stops in front of the walls between it and the
// point it looks at. A view that meets walls (or looks into one) and shows
// neither the heroine nor an enemy, within the middle of the picture ahead of
// the eye, is refused: false.
bool fit_scripted_camera(float eye[3], const float target[3]) {
  const bool walled = inside_wall_cell(target) || inside_wall_cell(eye);
  if (!pull_in_front_of_walls(target, eye) && !walled) return true;
  float forward[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  const float length =
      std::sqrt(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
  if (length < 1.0f) return false;
  for (float& f : forward) f /= length;
  auto in_view = [&](float x, float y, float z) {
    const float v[3] = {x - eye[0], y - eye[1], z - eye[2]};
    const float d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (d < 1.0f || d > 12000.0f) return false;
    const float along = (v[0] * forward[0] + v[1] * forward[1] + v[2] * forward[2]) / d;
    return along > 0.82f;  // within about 35 degrees of the middle
  };
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  if (map_pp[8] == 0 && in_view(p[0], p[1] + 200.0f, p[2])) return true;
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot)
    if (enemy_kind[slot] > 0 && in_view(enemy_x[slot], enemy_y[slot] + 150.0f, enemy_z[slot]))
      return true;
  return false;
}
