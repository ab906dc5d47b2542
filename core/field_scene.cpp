// Drawing the field, three stages of the field frame: the world models
// (scenery, rooms, the heroine), the shadows (enemy models and every drop
// shadow), and the actors (cell cursor, field objects on their cells, floor
// items, effect models, effects and projectiles sorted into distance buckets,
// translucent room meshes).
#include "core/field_scene.h"

#include <cmath>

#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/day_cycle.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "story/dialogue.h"

// Set at each draw_field_actors while paused or while a menu is open; add_sparks reads it, so no
// sparks are added then.
uint8_t world_frozen;
// The loop index of draw_sorted_sprites, kept at file level. It runs from 0, the farthest key, up
// to DEPTH_KEY_FAR minus DEPTH_KEY_NEAR.
int32_t depth_bucket;
// -1 marks a slot with no picture; run_scripted_scene draws the entry its chosen index picks.
GraphHandle cutscene_pictures[CUTSCENE_PICTURES] = {-1, -1, -1, -1, -1};

namespace {

// Neighbour presence flags and the scene slot and offset of each neighbour.
enum { NEIGHBOUR_Z_PLUS, NEIGHBOUR_Z_MINUS, NEIGHBOUR_X_PLUS, NEIGHBOUR_X_MINUS };

// flag indexes neighbour_room_present, scene_slot picks the room model, and x, z place the room
// one room away: 15 cells of 600 units make the 9000.
struct NeighbourRoom {
  int flag;
  int scene_slot;
  float x, z;
};

const NeighbourRoom neighbour_rooms[4] = {
    {NEIGHBOUR_Z_PLUS, SCENE_MODEL_ROOM_Z_PLUS, 0.0f, 9000.0f},
    {NEIGHBOUR_Z_MINUS, SCENE_MODEL_ROOM_Z_MINUS, 0.0f, -9000.0f},
    {NEIGHBOUR_X_PLUS, SCENE_MODEL_ROOM_X_PLUS, 9000.0f, 0.0f},
    {NEIGHBOUR_X_MINUS, SCENE_MODEL_ROOM_X_MINUS, -9000.0f, 0.0f},
};

bool has_neighbour(int flag) { return neighbour_room_present[flag] != 0; }

ModelHandle scene_model(int slot) { return scene_models[slot].model; }

void place(ModelHandle m, float x, float y, float z) { SetModelPosition(m, Vector3{x, y, z}); }

// The item box keeps every mesh hidden; a draw shows one or two of them.
void draw_item_box(int mesh_a, int mesh_b, float x, float y, float z) {
  // Shows the requested meshes for this one draw and hides them again afterwards, so the shared
  // model's state is unchanged between calls. A negative mesh_b means only one mesh is shown.
  ModelHandle box = scene_model(SCENE_MODEL_OBJECTS_B);
  SetModelMeshVisible(box, mesh_a, 1);
  if (mesh_b >= 0) SetModelMeshVisible(box, mesh_b, 1);
  place(box, x, y, z);
  DrawModel(box);
  SetModelMeshVisible(box, mesh_a, 0);
  if (mesh_b >= 0) SetModelMeshVisible(box, mesh_b, 0);
}

void draw_object_mesh(int slot, int mesh, float x, float y, float z) {
  ModelHandle m = scene_model(slot);
  place(m, x, y, z);
  DrawModelMesh(m, mesh);
}

// Cells near the current room the passes visit: grid cell of offset (i, j),
// or false when it leaves the grids or lies beyond a missing neighbour.
bool visit_cell(int i, int j, int32_t* gx, int32_t* gz) {
  *gx = current_room_x * 15 + i;
  *gz = current_room_z * 15 + j;
  // Offsets count from the room's first cell: with current_room_x 2, i = -3 gives gx 27. Cells
  // outside 0..79 are skipped.
  if (*gx < 0 || *gx > 79 || *gz < 0 || *gz > 79) return false;
  // One ring of cells around the room, at offsets -1 and 15, is always visited; anything further
  // out needs the neighbour on that side.
  if (j > 15 && !has_neighbour(NEIGHBOUR_Z_PLUS)) return false;
  if (j < -1 && !has_neighbour(NEIGHBOUR_Z_MINUS)) return false;
  if (i > 15 && !has_neighbour(NEIGHBOUR_X_PLUS)) return false;
  if (i < -1 && !has_neighbour(NEIGHBOUR_X_MINUS)) return false;
  return true;
}

// Accepts the codes from 10 + r up to 90 + r in steps of ten: for r = 1, that is 11, 21, … 91.
bool is_block_code(int32_t h, int32_t remainder) {
  return h >= 10 + remainder && h <= 90 + remainder && h % 10 == remainder;
}

// ---- world models ---------------------------------------------------------------

void draw_scenery(void) {
  // Drawn only when scenery_visible is exactly 1. The position chosen below depends on the camera
  // mode first and then on the scenery id.
  if (scenery_visible != 1) return;
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  float x = p[0], y = p[1], z = p[2];
  if (scripted_camera_mode == CAMERA_FIXED || scripted_camera_mode == CAMERA_FIXED_JITTER) {
    x = scripted_camera_eye[0], y = 0.0f, z = scripted_camera_eye[2];
  } else if (scenery_id == 19) {
    // Follows the heroine by a third of her movement.
    x = (scenery_anchor_x - current_room_x * 15) * 600.0f - 4200.0f -
        (scenery_anchor_x - player_cell_x) * 200.0f;
    z = (scenery_anchor_z - current_room_z * 15) * 600.0f - 4200.0f -
        (scenery_anchor_z - player_cell_z) * 200.0f;
    y = 0.0f;
  } else if (scenery_id > 19) {
    x = 0.0f, z = 0.0f;
  } else if (scenery_id == 11) {
    // Snaps to a grid of 100 units, truncating toward zero: 1234.5 becomes 1200, and -1234.5
    // becomes -1200.
    x = (float)((int32_t)(x * 0.01f) * 100);
    z = (float)((int32_t)(z * 0.01f) * 100);
  }
  place(scene_model(SCENE_MODEL_SCENERY), x, y, z);
  DrawModel(scene_model(SCENE_MODEL_SCENERY));
}

// Opaque meshes are drawn with the world models and translucent ones after the sorted sprites, so
// the translucent room parts blend over everything drawn before them.
void draw_room_meshes(bool translucent) {
  ModelHandle room = scene_model(SCENE_MODEL_CURRENT_ROOM);
  int n = GetModelMeshCount(room);
  for (int mesh = 0; mesh < n; ++mesh)
    if ((IsModelMeshTranslucent(room, mesh) != 0) == translucent) DrawModelMesh(room, mesh);
}

void run_scripted_scene(void) {
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  // Picks the picture index from where the heroine's body stands; the diagonal walk direction
  // (-0.7071, 0, 0.7071) has length 1.
  if (ccp == 1) {
    if (current_area == AREA_OLD_CASTLE && current_floor == 1) {
      bool near = p[0] >= -1000.0f;
      cs = near ? 0 : 1;
      cutscene_walk_direction[0] = near ? 0.0f : -0.70710677f;
      cutscene_walk_direction[1] = 0.0f;
      cutscene_walk_direction[2] = near ? 1.0f : 0.70710677f;
    } else if (current_area == 21 && current_floor == 0) {
      cs = p[2] > 1000.0f ? 1 : 0;
    } else if (current_area == 22 && current_floor == 0) {
      cs = p[2] > 2000.0f ? 1 : 0;
    }
  } else if (ccp == 2 && current_area == 20 && current_floor == 22) {
    // This scene fixes the index at 0 and sets the first camera entries, but it draws no picture,
    // since the draw below needs ccp 1.
    cs = 0;
    ccx[0] = 0.0f, ccy[0] = 5000.0f, ccz[0] = -2500.0f;
    crx[0] = 0.0f, cry[0] = 0.0f, crz[0] = 0.0f;
  }
  if (ccp == 1 && cs >= 0 && cs < CUTSCENE_PICTURES) DrawGraphAt(0, 0, cutscene_pictures[cs], 0);
}

// ---- field objects ----------------------------------------------------------------

void draw_floor_cell(int32_t gx, int32_t gz, float x, float z) {
  int32_t h = get_cell_height(gx, gz), o = get_cell_object(gx, gz), t = get_cell_type(gx, gz);
  // Water, water stones, barriers and the alternate stair all get the base model drawn 100 units
  // below the floor.
  if (h == HEIGHT_WATER || o == OBJ_WATER_STONE || t == CELL_BARRIER || t == CELL_STAIR_B_ALT) {
    place(scene_model(SCENE_MODEL_OBJECTS_A), x, -100.0f, z);
    DrawModel(scene_model(SCENE_MODEL_OBJECTS_A));
  }
  if (current_area == AREA_LABYRINTH && current_floor >= 1 && current_floor <= 5) {
    if (t == CELL_PITFALL_OPEN) draw_object_mesh(SCENE_MODEL_OBJECTS_D, 1, x, 0.0f, z);
    else if (h == 0 || h == 11 || h == 22 || (t >= CELL_MARK_53 && t <= CELL_MARK_59))
      draw_object_mesh(SCENE_MODEL_OBJECTS_D, 0, x, 0.0f, z);
  }
  // The mesh index is t - CELL_STAIR_B, so each type from CELL_STAIR_B to CELL_MARK_59 picks its
  // own mesh of the objects D model, in order.
  if (t >= CELL_STAIR_B && t <= CELL_MARK_59) {
    float y = 0.0f;
    if (field_object_set == 10) y = 300.0f;
    else if (field_object_set == 2)
      y = current_area == AREA_OLD_CASTLE && current_floor == 0 ? (current_room_z == 1 ? 1200.0f : 0.0f)
                                                              : 600.0f;
    ModelHandle objects = scene_model(SCENE_MODEL_OBJECTS_D);
    bool see_through = field_object_set == 10 && (t == CELL_STAIR_B || t == CELL_STAIR_A);
    // For object set 10 the two stair kinds are drawn without writing depth, so they do not block
    // later draws in the depth buffer; depth writing is turned back on at once.
    if (see_through) EnableModelDepthWrite(objects, 0);
    draw_object_mesh(SCENE_MODEL_OBJECTS_D, t - CELL_STAIR_B, x, y, z);
    if (see_through) EnableModelDepthWrite(objects, 1);
  }
}

// Sparks of the spirit stones, the warp stone and gathered spirits: an effect
// added at fixed values of the animation clock.
struct Spark {
  // clock is compared with the whole part of anim_clock; dx, dy and dz are offsets from the
  // object's cell position.
  int32_t object;
  int8_t clock;
  int8_t effect;
  int16_t dx, dy, dz;
};

const Spark sparks[] = {
    {21, 2, 11, 0, 400, 0},     {21, 25, 11, 200, 350, 200},  {21, 36, 11, -200, 350, -200},
    {22, 2, 12, 0, 400, 0},     {22, 25, 12, 200, 350, 200},  {22, 36, 12, -200, 350, -200},
    {23, 2, 13, 0, 400, 0},     {23, 25, 13, 200, 350, 200},  {23, 36, 13, -200, 350, -200},
    {24, 22, 14, 0, 400, 0},    {24, 45, 14, 200, 350, 200},  {24, 6, 14, -200, 350, -200},
    {31, 12, 13, 0, 100, 200},  {31, 22, 13, -200, 100, 0},   {31, 32, 13, 0, 100, -200},
    {31, 42, 13, 200, 100, 0},
    {11, 13, 11, 0, 100, 0},    {11, 33, 11, 0, 200, 0},      {11, 53, 11, 0, 300, 0},
    {12, 25, 12, 0, 150, 0},    {13, 35, 13, 0, 150, 0},      {14, 45, 14, 0, 150, 0},
};

void add_sparks(int32_t object, float x, float y, float z) {
  // Frozen frames add no sparks.
  if (world_frozen != 0) return;
  int clock = (int)anim_clock;
  for (const Spark& s : sparks)
    if (s.object == object && s.clock == clock) add_effect(s.effect, x + s.dx, y + s.dy, z + s.dz);
}

// The picture of an item or equipment lying on a cell (the item-icon codes 201..225).
int32_t floor_item_icon(int32_t object) {
  // For these objects, (object - 1000) / 10 picks a group, and groups 21 to 80 fold onto five
  // icons. For example, 1253 gives 25, which becomes icon 16 and billboard code 216, while 1155
  // gives 15, which stays as it is.
  if (object >= 1001 && object <= 2000) {
    int32_t icon = (object - 1000) / 10;
    if (icon >= 21 && icon <= 30) icon = 16;
    else if (icon >= 31 && icon <= 40) icon = 17;
    else if (icon >= 41 && icon <= 50) icon = 18;
    else if (icon >= 51 && icon <= 60) icon = 20;
    else if (icon >= 61 && icon <= 80) icon = 19;
    return icon;
  }
  if (object >= 3801 && object <= 3850) return 23;
  if (object >= 3851 && object <= 3900) return 24;
  if (object >= 3901) return 25;
  // Objects 3001 to 3800, the other range draw_object_cell passes in, fall through to 22.
  return 22;
}

void draw_object_cell(int32_t gx, int32_t gz, float x, float z) {
  const int32_t h = get_cell_height(gx, gz), o = get_cell_object(gx, gz), t = get_cell_type(gx, gz);
  // Objects sit at the cell's height, 30 units per step: a height of 20 puts them at 600.
  const float y = h * 30.0f;
  const int D = SCENE_MODEL_OBJECTS_D;
  if (o == OBJ_WATER_STONE) draw_item_box(3, -1, x, 0.0f, z);
  if (t == CELL_STAIR_B_ALT) draw_object_mesh(D, 0, x, 0.0f, z);
  if (o == 32) {
    draw_object_mesh(D, 0, x, 1800.0f, z);
    draw_item_box(2, -1, x, 600.0f, z);
  }
  if (t == CELL_FLOAT_FLOOR_SOCKET && o != 32) draw_object_mesh(D, 1, x, 1800.0f, z);
  // Stacked blocks: code 31 draws at 30 × 30 - 300 = 600. Codes ending in 2 start from 22, so 32
  // draws at 20 × 30 - 300 = 300.
  if (is_block_code(h, 1)) draw_item_box(0, 6, x, (h - 1) * 30.0f - 300.0f, z);
  if (is_block_code(h, 2) && h >= 22) draw_item_box(5, -1, x, (h - 12) * 30.0f - 300.0f, z);
  if (o >= OBJ_FIXTURE_FIRST && o <= 6000) draw_item_box(1, -1, x, y, z);
  // A marker 29 in object set 1 is drawn only when the cells on both sides along z hold marker 29
  // too.
  if (o == OBJ_MARKER_29 && field_object_set == 1 && get_cell_object(gx, gz - 1) == OBJ_MARKER_29 &&
      get_cell_object(gx, gz + 1) == OBJ_MARKER_29)
    draw_object_mesh(D, 3, x, y + 5.0f, z);
  if (o == 61) draw_object_mesh(D, 6, x, y, z);
  // A closed door (object 62) shows its leaves, an opened one (cell type 60) the open pair.
  const int closed_door[3] = {5, 7, 9}, open_door[3] = {5, 8, 9};
  if (o == 62)
    for (int mesh : closed_door) draw_object_mesh(D, mesh, x, y, z);
  if (t == 60)
    for (int mesh : open_door) draw_object_mesh(D, mesh, x, y, z);
  // Each of meshes 6 to 9 is drawn while its row 1591 + k, column 14, of object_state_table is 0.
  if (o == 63 && current_area == AREA_SHIP)
    for (int k = 0; k < 4; ++k)
      if (object_state_table[1591 + k][14] == 0) draw_object_mesh(D, 6 + k, x, y, z);
  if (o == 64 && current_area == AREA_SHIP) {
    // The mesh depends on which room the cell lies in: gx 35, gz 20 is room (2, 1), so mesh 9 is
    // drawn.
    const int rooms[4][3] = {{0, 3, 6}, {0, 1, 7}, {2, 3, 8}, {2, 1, 9}};
    for (const auto& r : rooms)
      if (gx / 15 == r[0] && gz / 15 == r[1]) draw_object_mesh(D, r[2], x, y, z);
  }
  if (o == 65 || o == 66) draw_object_mesh(D, 2, x, y, z);
  if (t == CELL_STAIR_TOP) {
    // srpg[5] of 20 or 21 picks mesh 5 and any other value picks mesh 6; mesh 4 is drawn in both
    // cases.
    draw_object_mesh(D, srpg[5] == 20 || srpg[5] == 21 ? 5 : 6, x, 0.0f, z);
    draw_object_mesh(D, 4, x, 0.0f, z);
  }
  if (o >= 71 && o <= 77) {
    float c = anim_clock;
    // The two bolts start 300 units to each side and close in by 5 units per clock step, meeting
    // at the centre when anim_clock reaches 60.
    draw_lightning_bolt(o, x + 300.0f - 5.0f * c, y, z);
    draw_lightning_bolt(o, x - 300.0f + 5.0f * c, y, z);
  }
  if (o >= 21 && o <= 24) {
    // The box meshes for stones 21 to 24 are 2, 7, 4 and 8 in that order; o - 21 picks both the
    // stone mesh and the box mesh.
    const int box_mesh[4] = {2, 7, 4, 8};
    draw_object_mesh(SCENE_MODEL_OBJECTS_C, o - 21, x, y + 5.0f, z);
    draw_item_box(box_mesh[o - 21], -1, x, y, z);
    add_sparks(o, x, y, z);
  }
  if (o == OBJ_WARP_STONE) {
    draw_item_box(4, -1, x, y + 350.0f, z);
    draw_item_box(10, -1, x, y + 5.0f, z);
    add_sparks(o, x, y, z);
  }
  if (t == CELL_RETURN_POINT && (o == 0 || o >= 1000)) draw_item_box(9, -1, x, y + 5.0f, z);
  // Not drawn on the heroine's own cell. Object 11 uses bolt 1 raised 150 units, and objects 12 to
  // 14 use bolts 2 to 4.
  if (o >= 11 && o <= 14 && !(gx == player_cell_x && gz == player_cell_z)) {
    if (o == 11) draw_lightning_bolt(1, x, y + 150.0f, z);
    else draw_lightning_bolt(o - 10, x, y + 5.0f, z);
    add_sparks(o, x, y, z);
  }
  if (o == 102 || o == 108) {
    // Drifts across its cell once per turn.
    float shift = 30.0f * turn_timer * (o == 102 ? -1.0f : 1.0f);
    draw_sprite_billboard(0, x, y + 200.0f, z + shift, blink_subcounter, HAZARD_SPRITE_CODE);
  }
  if ((o >= 1001 && o <= 2000) || (o >= 3001 && o <= 4000))
    draw_sprite_billboard(0, x, y + 200.0f, z, blink_subcounter, 200 + floor_item_icon(o));
}

// ---- effect models and sprites --------------------------------------------------------

ModelSlot& effect_model_slot(const EffectModelState* s) {
  // Any state other than effect_model_a maps to the B slot.
  return model_slots[s == &effect_model_a ? MODEL_SLOT_EFFECT_A : MODEL_SLOT_EFFECT_B];
}

void run_effect_model(EffectModelState* s) {
  // The model does not step while paused, nor for a state whose kind is 0.
  if (s->kind > 0 && paused == 0) {
    ModelHandle m = effect_model_slot(s).model;
    int32_t codes[4];
    float scale = 0.0f;
    get_effect_model_frame(s->kind, s->frame, &codes[0], &codes[1], &codes[2], &codes[3], &scale);
    // Each code n > 0 shows mesh n - 1, n < 0 hides mesh -n - 1, and 0 does nothing: 3 shows mesh
    // 2 and -3 hides it.
    for (int32_t n : codes) {
      if (n > 0) SetModelMeshVisible(m, n - 1, 1);
      else if (n < 0) SetModelMeshVisible(m, -n - 1, 0);
    }
    // A scale of 0.1 or less leaves the model's scale alone. A scale of -1 or below ends the
    // effect once this frame's meshes are set.
    if (scale > 0.1f) SetModelScale(m, Vector3{scale, scale, scale});
    s->frame += 1;
    if (scale <= -1.0f) {
      s->frame = 0;
      s->kind = 0;
    }
  }
}

void draw_firefly(int i) {
  const EffectPool& e = effects;
  // The firefly fades in over its first 120 ages with a blend value of age × 2, so age 60 gives
  // 120. Blending is reset afterwards so later draws are not affected.
  bool fading_in = e.age[i] < 120;
  if (fading_in) SetBlendMode(1, e.age[i] * 2);
  DrawGraphBillboard(e.x[i], e.y[i], e.z[i], 0.5f, 0.5f, 120.0f, 0.0f, firefly_image, 1, 0);
  if (fading_in) SetBlendMode(0, 0);
}

void draw_projectile(int i) {
  ProjectilePool& p = projectiles;
  const float x = p.wx[i], y = p.wy[i], z = p.wz[i];
  draw_shadow_at(x, y, z, 0);
  EnableDepthWrite3D(1);
  // The drop line to the ground shows while the cancel action is held, unless a menu and a message
  // are both open.
  if (action_code == ACTION_CANCEL && !(menu_open != 0 && message_active != 0))
    draw_colored_world_line(0, x, y, z, x, 0.0f, z, 1);
  // The trail is drawn only between turns or while paused. It runs from the shot back through its
  // stored points, each line shaded by the whole part of anim_clock.
  if (turn_timer == 0.0f || paused == 1) {
    const int32_t* tx = p.trail_x[i];
    const int32_t* ty = p.trail_y[i];
    const int32_t* tz = p.trail_z[i];
    int shade = (int)anim_clock;
    draw_colored_world_line(shade, x, y, z, (float)tx[0], (float)ty[0], (float)tz[0], 5);
    for (int k = 0; k + 1 < PROJECTILE_TRAIL_POINTS; ++k)
      draw_colored_world_line(shade, (float)tx[k], (float)ty[k], (float)tz[k], (float)tx[k + 1],
                              (float)ty[k + 1], (float)tz[k + 1], 5);
  }
  EnableDepthWrite3D(0);
  // Kinds 1 to 109 are drawn as sprite billboards and 110 to 119 as orbs; other kinds draw only
  // the shadow and lines.
  if (p.kind[i] >= 1 && p.kind[i] <= 109)
    draw_sprite_billboard(p.kind[i], x, y, z, blink_subcounter, p.attribute[i]);
  else if (p.kind[i] >= 110 && p.kind[i] <= 119)
    draw_orb_sprite(p.kind[i], x, y, z, blink_subcounter, p.attribute[i]);
  if (equipment[7] == 902) {
    // The earring of insight shows each shot's damage.
    Vector3 s = WorldToScreen(Vector3{x, y, z});
    // The number is drawn only when the projected depth lies strictly between 0 and 1, and it is
    // placed 40 pixels left of the shot.
    if (s.z > 0.0f && s.z < 1.0f) draw_number_small((int)s.x - 40, (int)s.y, p.damage[i], 0);
  }
}

void draw_sorted_sprites(void) {
  EnableDepthWrite3D(0);
  // Buckets run from the farthest key to the nearest, so nearer sprites are drawn over farther
  // ones while depth writes are off. Items whose key lies outside DEPTH_KEY_NEAR..DEPTH_KEY_FAR
  // keep drawn at 0 and are not drawn this frame.
  for (depth_bucket = 0; depth_bucket <= DEPTH_KEY_FAR - DEPTH_KEY_NEAR; ++depth_bucket) {
    const int32_t key = DEPTH_KEY_FAR - depth_bucket;
    EffectModelState* models[2] = {&effect_model_a, &effect_model_b};
    for (EffectModelState* s : models)
      if (s->drawn == 0 && s->depth_key == key) {
        ModelSlot& slot = effect_model_slot(s);
        // Effect models write depth only for their own draw.
        EnableDepthWrite3D(1);
        place(slot.model, slot.position[0], slot.position[1], slot.position[2]);
        DrawModel(slot.model);
        EnableDepthWrite3D(0);
        s->drawn = 1;
      }
    for (int i = 0; i < EFFECT_COUNT; ++i) {
      if (effects.drawn[i] != 0 || effects.depth_key[i] != key) continue;
      int32_t kind = effects.kind[i];
      if (kind >= 1 && kind <= 99) draw_effect_sprite(kind, effects.x[i], effects.y[i], effects.z[i], effects.age[i]);
      else if (kind == EFFECT_FIREFLY || kind == EFFECT_FIREFLY_FADING) draw_firefly(i);
      // The drawn flag keeps an item from being drawn twice within this pass.
      effects.drawn[i] = 1;
    }
    for (int i = 0; i < PROJECTILE_COUNT; ++i) {
      if (projectiles.drawn[i] != 0 || projectiles.depth_key[i] != key) continue;
      draw_projectile(i);
      projectiles.drawn[i] = 1;
    }
  }
  EnableDepthWrite3D(1);
}

}  // namespace

// The key is the view distance truncated to a whole number: 1234.7 gives key 1234.
int32_t depth_key_at(float x, float y, float z) {
  float d = 0.0f;
  measure_view_distance(camera_eye[0], camera_eye[1], camera_eye[2], x, y, z, &d);
  return (int32_t)d;
}

void draw_world_models(void) {
  // Scenery and rooms are skipped in the ccp 1 scene, behind the home backdrop and on a frame
  // marked to be skipped; the heroine is handled separately below.
  if (ccp != 1 && home_backdrop == 0 && skip_this_frame == 0) {
    draw_scenery();
    if (room_draw_per_mesh == 0) DrawModel(scene_model(SCENE_MODEL_CURRENT_ROOM));
    else draw_room_meshes(false);
    for (const NeighbourRoom& n : neighbour_rooms)
      if (has_neighbour(n.flag)) {
        place(scene_model(n.scene_slot), n.x, 0.0f, n.z);
        DrawModel(scene_model(n.scene_slot));
      }
  }
  run_scripted_scene();
  // The heroine's models are hidden while collapse_frames is positive, behind the home backdrop,
  // or while map_pp[8] is nonzero; weapon and headwear also need a model id of 1 or more.
  if (collapse_frames < 1 && home_backdrop == 0 && map_pp[8] == 0) {
    DrawModel(model_slots[MODEL_SLOT_PLAYER_BODY].model);
    if (weapon_model_id >= 1) DrawModel(model_slots[MODEL_SLOT_WEAPON].model);
    if (headwear_model_id >= 1) DrawModel(model_slots[MODEL_SLOT_HEADWEAR].model);
  }
}

void draw_shadows(void) {
  if (home_backdrop == 0 && skip_this_frame == 0) {
    const int32_t rz = current_room_z * 15, rx = current_room_x * 15;
    for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
      if (enemy_kind[k] <= 0) continue;
      // More than two cells beyond the neighbouring rooms, or beyond a missing neighbour.
      const int32_t cz = enemy_cell_z[k], cx = enemy_cell_x[k];
      // Rooms start at rz = current_room_z × 15. With rz 15 and no neighbours, an enemy shows on
      // rows 13 to 31; with both neighbours, on rows -2 to 46.
      bool hidden = cz > rz + 31 || cz < rz - 17 || (cz > rz + 16 && !has_neighbour(NEIGHBOUR_Z_PLUS)) ||
                    (cz < rz - 2 && !has_neighbour(NEIGHBOUR_Z_MINUS)) || cx > rx + 31 || cx < rx - 17 ||
                    (cx > rx + 16 && !has_neighbour(NEIGHBOUR_X_PLUS)) ||
                    (cx < rx - 2 && !has_neighbour(NEIGHBOUR_X_MINUS));
      // A model is first drawn once enemy_shown_frames passes 1, so a newly placed enemy appears
      // only after at least two counting frames.
      if (!hidden && enemy_shown_frames[k] > 1) DrawModel(model_slots[MODEL_SLOT_ENEMIES + k].model);
      // The count stops at 8, and it only advances while a message is shown or no menu is open.
      if (enemy_shown_frames[k] < 8 && (message_active > 0 || menu_open == 0)) ++enemy_shown_frames[k];
    }
    if (map_pp[8] == 0) {
      draw_player_shadow(0);
      const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
      // Cell 0 sits at -4200 and cell 14 at 4200. Past either centre, with a neighbour on that
      // side, the heroine gets a second shadow.
      if ((p[0] < -4200.0f && has_neighbour(NEIGHBOUR_X_MINUS)) ||
          (p[2] < -4200.0f && has_neighbour(NEIGHBOUR_Z_MINUS)) ||
          (p[0] > 4200.0f && has_neighbour(NEIGHBOUR_X_PLUS)) ||
          (p[2] > 4200.0f && has_neighbour(NEIGHBOUR_Z_PLUS)))
        draw_player_shadow(1);
    }
    for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
      if (enemy_kind[k] <= 0) continue;
      draw_actor_shadow(k, 0);
      if (scratch_flag == 1) draw_actor_shadow(k, 1);
    }
  }
  // Depth test and depth write are left on, and fog too when fog_type is above 0, for the actor
  // stage that follows.
  EnableDepthTest3D(1);
  EnableDepthWrite3D(1);
  if (fog_type > 0) EnableFog(1);
}

void draw_field_actors(void) {
  if (home_backdrop != 0) return;
  // The cursor outlines the heroine's cell and the cell ahead of her, only before a turn starts
  // and while no message or menu is open.
  if ((action_code == ACTION_CANCEL || action_code == ACTION_LOOK || action_code_alt == ACTION_ALT_5 ||
       cell_cursor_held == 1) &&
      turn_started == 0 && message_active == 0 && menu_open == 0) {
    draw_cell_outline(player_cell_x, player_cell_z);
    draw_cell_outline(player_cell_x + player_facing_step[0], player_cell_z + player_facing_step[1]);
  }
  world_frozen = paused == 1 || menu_open > 0 ? 1 : 0;
  int32_t gx, gz;
  // World position is i × 600 - 4200, so offset 7 maps to 0, the room's centre cell. The object
  // pass starts three offsets further out on the low side than the floor pass.
  for (int i = -12; i <= 26; ++i)
    for (int j = -12; j <= 26; ++j)
      if (visit_cell(i, j, &gx, &gz)) draw_floor_cell(gx, gz, i * 600.0f - 4200.0f, j * 600.0f - 4200.0f);
  for (int i = -15; i <= 26; ++i)
    for (int j = -15; j <= 26; ++j)
      if (visit_cell(i, j, &gx, &gz)) draw_object_cell(gx, gz, i * 600.0f - 4200.0f, j * 600.0f - 4200.0f);
  // Effect models are stepped here, before their depth keys are taken, so a model that ended this
  // frame is not queued.
  run_effect_model(&effect_model_a);
  run_effect_model(&effect_model_b);
  EffectModelState* models[2] = {&effect_model_a, &effect_model_b};
  // Inactive items are marked drawn so the sorted pass skips them; active ones get a depth key
  // measured from the camera eye.
  for (EffectModelState* s : models) {
    s->drawn = 1;
    if (s->kind > 0) {
      s->drawn = 0;
      s->depth_key = depth_key_at(s->x, s->y, s->z);
    }
  }
  for (int i = 0; i < EFFECT_COUNT; ++i) {
    effects.drawn[i] = 1;
    if (effects.kind[i] > 0) {
      effects.drawn[i] = 0;
      effects.depth_key[i] = depth_key_at(effects.x[i], effects.y[i], effects.z[i]);
    }
  }
  for (int i = 0; i < PROJECTILE_COUNT; ++i) {
    projectiles.drawn[i] = 1;
    if (projectiles.kind[i] > 0) {
      projectiles.drawn[i] = 0;
      projectiles.depth_key[i] = depth_key_at(projectiles.wx[i], projectiles.wy[i], projectiles.wz[i]);
    }
  }
  draw_sorted_sprites();
  // Translucent room meshes come last so they blend over the sprites.
  if (room_draw_per_mesh == 1) draw_room_meshes(true);
}
