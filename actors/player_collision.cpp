// The heroine against the current room model: walls, floors that never lift
// her, her cell's grid floor (also where the room has none), falls, landings,
// knock-back and the sounds of her steps.
#include "actors/player_collision.h"

#include <cmath>

#include "actors/attack_zones.h"
#include "actors/effects.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/projectiles.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"

namespace {

const float BODY_HEIGHT = 350.0f;  // the capsule from her feet up
const float BODY_RADIUS = 100.0f;
const float QUERY_MARGIN = 500.0f;
const float FLOOR_PROBE_GROUNDED = 40.0f;  // her feet stick to the ground over small drops
const float FLOOR_PROBE_AIRBORNE = 1.0f;
const float HARD_LANDING_SPEED = -50.0f;
const float PUSH_OUT_STEP = 5.0f;
const int PUSH_OUT_PASSES = 16;

// The room's answer of this frame, kept until the last stage is done.
HitPolygonList room_hits;
int32_t walls[ROOM_POLYGON_LIMIT], floors[ROOM_POLYGON_LIMIT];
int32_t wall_count, floor_count;

ModelSlot& body(void) { return model_slots[MODEL_SLOT_PLAYER_BODY]; }

bool plays(int32_t anim) { return body().animation_id == anim; }

bool airborne(void) {
  return plays(PLAYER_ANIM_HOP) || plays(PLAYER_ANIM_FALL) || plays(PLAYER_ANIM_STAGGER);
}

Vector3 vec(const float p[3]) { return Vector3{p[0], p[1], p[2]}; }

bool capsule_touches(const float p[3], const HitPolygon& wall) {
  const Vector3 feet = vec(p);
  const Vector3 head{p[0], p[1] + BODY_HEIGHT, p[2]};
  return CapsuleTriangleHit(feet, head, BODY_RADIUS, wall.corners[0], wall.corners[1], wall.corners[2]) != 0;
}

bool any_wall_touches(const float p[3]) {
  for (int32_t i = 0; i < wall_count; ++i)
    if (capsule_touches(p, room_hits.polygons[walls[i]])) return true;
  return false;
}

void sort_room_polygons(float feet_y) {
  wall_count = 0;
  floor_count = 0;
  for (int32_t i = 0; i < room_hits.count; ++i) {
    if (is_wall_polygon(room_hits.polygons[i], feet_y)) {
      if (wall_count < ROOM_POLYGON_LIMIT) walls[wall_count++] = i;
    } else if (floor_count < ROOM_POLYGON_LIMIT) {
      floors[floor_count++] = i;
    }
  }
}

// Moving into a wall keeps only the part of the move along it; standing in
// one pushes her out a little at a time.
void resolve_walls(const float start[3], const float move[3], bool moving, float p[3]) {
  if (wall_count == 0) return;
  bool stuck;
  if (moving) {
    for (int32_t i = 0; i < wall_count; ++i) {
      const HitPolygon& wall = room_hits.polygons[walls[i]];
      if (!capsule_touches(p, wall)) continue;
      const Vector3& n = wall.normal;
      const float along = move[0] * n.x + move[1] * n.y + move[2] * n.z;
      p[0] = start[0] + move[0] - n.x * along;
      p[1] = start[1] + move[1] - n.y * along;
      p[2] = start[2] + move[2] - n.z * along;
      if (!any_wall_touches(p)) return;
    }
    stuck = any_wall_touches(p);
  } else {
    stuck = any_wall_touches(p);
  }
  for (int pass = 0; stuck && pass < PUSH_OUT_PASSES; ++pass) {
    for (int32_t i = 0; i < wall_count; ++i) {
      const HitPolygon& wall = room_hits.polygons[walls[i]];
      if (!capsule_touches(p, wall)) continue;
      p[0] += wall.normal.x * PUSH_OUT_STEP;
      p[1] += wall.normal.y * PUSH_OUT_STEP;
      p[2] += wall.normal.z * PUSH_OUT_STEP;
    }
    stuck = any_wall_touches(p);
  }
}

void play_landing_sound(void) {
  sound_effect_request = floor_sounds[1];
  choose_step_sound(1, get_cell_height(player_cell_x, player_cell_z),
                    get_cell_object(player_cell_x, player_cell_z));
}

void knock_down(void) {
  play_player_animation(PLAYER_ANIM_KNOCKED);
  player_motion_frames = 19;
  play_landing_sound();
}

void land(void) {
  if (plays(PLAYER_ANIM_STAGGER)) {
    knock_down();
  } else if (plays(PLAYER_ANIM_HOP) || plays(PLAYER_ANIM_FALL)) {
    if (body().jump > HARD_LANDING_SPEED) {
      play_player_animation(PLAYER_ANIM_WALK);
      player_motion_frames = 0;
      play_landing_sound();
    } else {
      knock_down();
      finish_animation_blend(-1);
    }
  }
  body().jump = 0.0f;
  step_direction = 0;
}

// Walking off an edge: a small lift before the drop.
void start_fall(void) {
  play_player_animation(PLAYER_ANIM_HOP);
  body().jump = 20.0f;
}

// The highest floor under her that is not above where she stood; the room
// never lifts her, only the grid does.
bool find_room_floor(const float p[3], float previous_y, float* floor_y) {
  const float probe = airborne() ? FLOOR_PROBE_AIRBORNE : FLOOR_PROBE_GROUNDED;
  const Vector3 top{p[0], p[1] + BODY_HEIGHT, p[2]};
  const Vector3 bottom{p[0], p[1] - probe, p[2]};
  bool held = false;
  for (int32_t i = 0; i < floor_count; ++i) {
    const HitPolygon& f = room_hits.polygons[floors[i]];
    const HitPolygon hit = SegmentTriangleHit(top, bottom, f.corners[0], f.corners[1], f.corners[2]);
    if (!hit.hit) continue;
    if (held && hit.position.y < *floor_y) continue;
    *floor_y = hit.position.y;
    held = true;
    if (hit.position.y > previous_y) {
      *floor_y = previous_y;
      held = false;
    }
  }
  return held;
}

void resolve_floors(float p[3]) {
  const float previous_y = player_position[1];
  const bool rising = (plays(PLAYER_ANIM_HOP) || plays(PLAYER_ANIM_STAGGER)) && body().jump > 0.0f;
  const float grid_floor = get_cell_floor_height(player_cell_x, player_cell_z);
  bool on_floor = false;
  if (!rising) {
    float floor_y = 0.0f;
    on_floor = floor_count > 0 && find_room_floor(p, previous_y, &floor_y);
    // Her cell's level holds her even where the room model has no floor.
    if (grid_floor >= p[1]) {
      floor_y = grid_floor;
      player_position[1] = grid_floor;
      on_floor = true;
    }
    if (on_floor) {
      p[1] = floor_y;
      land();
    } else if (!airborne()) {
      start_fall();
    }
  }
  // Without any room floor she drops toward a lower grid floor; a landing on
  // the grid this frame is no drop.
  if (floor_count == 0 && !on_floor && grid_floor < previous_y && !airborne()) start_fall();
}

// The sounds a cell makes under her feet, in the order they are tried.
enum StepSoundTest { STEP_SINGLE_MARKER, STEP_DOUBLE_MARKER, STEP_OBJECT_32 };

struct StepSound {
  StepSoundTest test;
  int8_t step, landing;  // the sound of a walking step and of a landing
};

const StepSound step_sounds[] = {
    {STEP_SINGLE_MARKER, SE_HOKOU_M, SE_HOKOU_M},
    {STEP_DOUBLE_MARKER, SE_HOKOU_0, SE_TCHAKUTI_0},
    {STEP_OBJECT_32, SE_GOU, SE_GOU},
};

bool step_sound_applies(StepSoundTest test, int32_t h, int32_t o) {
  switch (test) {
    case STEP_SINGLE_MARKER: return h >= 11 && h <= 91 && h % 10 == 1;
    case STEP_DOUBLE_MARKER: return h >= 22 && h <= 92 && h % 10 == 2;
    case STEP_OBJECT_32: return o == 32;
  }
  return false;
}

}  // namespace

bool is_wall_polygon(const HitPolygon& polygon, float feet_y) {
  if (std::fabs(polygon.normal.y) >= 0.000001f) return false;
  return polygon.corners[0].y > feet_y + 120.0f || polygon.corners[1].y > feet_y + 250.0f ||
         polygon.corners[2].y > feet_y + 250.0f;
}

void collide_player_with_room(float dx, float dy, float dz, float resolved[3]) {
  const ModelSlot& b = body();
  const float start[3] = {b.position[0], b.position[1], b.position[2]};
  const float move[3] = {dx, dy, dz};
  for (int i = 0; i < 3; ++i) resolved[i] = start[i] + move[i];
  const bool moving = std::fabs(dx) > 0.01f || std::fabs(dz) > 0.01f;

  ReleaseCollisionResult(&room_hits);
  room_hits = CollideModelSphere(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1, vec(start),
                                 VectorLength(vec(move)) + QUERY_MARGIN);
  sort_room_polygons(start[1]);
  resolve_walls(start, move, moving, resolved);
  resolve_floors(resolved);
  if (player_position[1] < -5000.0f) resolved[1] = 0.0f;
  for (int i = 0; i < 3; ++i) player_position[i] = start[i];
}

void update_player_fall(void) {
  ModelSlot& b = body();
  if (plays(PLAYER_ANIM_STAGGER) && b.jump < 0.0f) {
    // Knocked back over a cell carrying a two-level block, she lands on its top.
    const int32_t h = get_cell_height(player_cell_x, player_cell_z);
    for (int32_t level = 2; level <= 9; ++level) {
      if (h != 10 * level + 2 || player_position[1] != 300.0f * level) continue;
      knock_down();
      b.jump = 0.0f;
      step_direction = 0;
    }
  }
  if (player_stagger_frames > 78) {
    player_stagger_frames = 78;
    if (!plays(PLAYER_ANIM_STAGGER)) {
      finish_animation_blend(-1);
      play_player_animation(PLAYER_ANIM_STAGGER);
      player_motion_frames = 19;
      b.jump = 10.0f;
    }
  }
}

void choose_step_sound(int32_t kind, int32_t height_code, int32_t object_code) {
  const bool step_down = get_cell_height(player_cell_x, player_cell_z) <
                         get_cell_height(player_previous_cell[0], player_previous_cell[2]);
  for (const StepSound& s : step_sounds) {
    if (!step_sound_applies(s.test, height_code, object_code)) continue;
    sound_effect_request = kind == 0 ? s.step : s.landing;
    if (step_down) sound_effect_request = floor_sounds[kind == 0 ? 0 : 1];
  }
}

void update_player_motion(float dx, float dy, float dz) {
  float resolved[3];
  collide_player_with_room(dx, dy, dz, resolved);
  update_player_fall();
  if (statue_knockdown == 1) {
    // A sliding statue ran into her: the knock-back itself starts next frame.
    player_stagger_frames = 80;
    screen_shake_kind = 1;
    screen_shake_frames = 12;
    statue_knockdown = 0;
  }
  land_enemy_strikes();
  hit_player_with_zones();
  update_projectiles();
  age_attack_zones();
  age_effects();
  place_player_models(resolved);
  ReleaseCollisionResult(&room_hits);
}
