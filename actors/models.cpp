// The animated model instances of all actors: the heroine's body, weapon and
// hat with their variants, placement on cells, animation switching with a
// ten-frame blend (weapon and hat follow the body's animation), facing, and
// the drop shadows laid on the room model under a point.
#include "actors/models.h"

#include <cmath>

#include "actors/effect_models.h"
#include "actors/enemy_slots.h"
#include "actors/player_controller.h"
#include "core/day_cycle.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/camera.h"
#include "floors/floor_build.h"

// Each slot starts at the origin with direction +z. The macro is written out once per slot, so the
// list spells out ten slots.
#define EMPTY_MODEL_SLOT {{0, 0, 0}, {0, 0, 1}, 0, 0, -1, 0, -1, 0, -1, 0, 1.0f}
ModelSlot model_slots[MODEL_SLOT_COUNT] = {
    EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT,
    EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT, EMPTY_MODEL_SLOT};
#undef EMPTY_MODEL_SLOT

// The weapon model loaded for the heroine; above 0 counts as worn, and only then do animation,
// rotation and release touch the weapon slot's handle.
int32_t weapon_model_id;
// The hat model, with the same rule as the weapon: above 0 means the hat slot's handle is in use.
int32_t headwear_model_id;
// The costume that chose the body variant. Crossing into or out of the range of 30 and above
// reloads the body.
int32_t costume_model_id;
// Both shadow textures use -1 as not loaded. init_player_actor deletes them and loads them again,
// and release_actor_models sets them back to -1.
GraphHandle shadow_image = -1, shadow_image_2 = -1;
// Cosine and sine of player_facing_degrees, written by update_player_facing.
float facing_cos_sin[2];
// The grid step (dx, dz) from compute_player_grid_step, each component -1, 0 or 1.
int32_t player_facing_step[2];
// init_player_actor resets this to +z.
float cutscene_walk_direction[3] = {0, 0, 1};

namespace {

const float PI = 3.14159265f;

// find_body_variant picks a row by costume range. The first row covers every costume up to 29,
// including 0 and negatives. Costumes 31 to 44 that are listed have their own row. Costume 30, 33
// to 40 and anything above 44 match no row, so they get nullptr.
const BodyVariant body_variants[] = {
    {INT32_MIN, 29, ".\\rose\\rose02x.x", {27, 28, 2}, {14, 15}, {30, 31, 32}},
    {31, 31, ".\\rose\\rosebanyx.x", {20, 21, 2}, {12, 13}, {23, 24, 25}},
    {32, 32, ".\\rose\\rosebanyrx.x", {20, 21, 2}, {12, 13}, {23, 24, 25}},
    {41, 41, ".\\rose\\rose_al1x.x", {25, 26, 2}, {17, 18}, {28, 29, 30}},
    {42, 42, ".\\rose\\rose_al2x.x", {25, 26, 2}, {17, 18}, {28, 29, 30}},
    {43, 43, ".\\rose\\rose_al3x.x", {25, 26, 2}, {17, 18}, {28, 29, 30}},
    {44, 44, ".\\rose\\rose_al4x.x", {25, 26, 2}, {17, 18}, {28, 29, 30}},
};

// Maps a weapon or hat model id to the model file it loads.
struct ModelFile {
  int32_t id;
  const char* path;
};

// Ids missing from this table give a null path, and the weapon slot is then left without a model
// (-1).
const ModelFile weapon_files[] = {
    {21, ".\\rose\\rod01x.x"},     {22, ".\\rose\\rod02x.x"},     {31, ".\\rose\\hummer01x.x"},
    {32, ".\\rose\\hummer02x.x"},  {41, ".\\rose\\hummer11x.x"},  {42, ".\\rose\\hummer12x.x"},
    {43, ".\\rose\\hummer13x.x"},  {44, ".\\rose\\hummer14x.x"},  {45, ".\\rose\\hummer15x.x"},
    {46, ".\\rose\\hummer16x.x"},  {51, ".\\rose\\ken01x.x"},     {52, ".\\rose\\ken02x.x"},
    {53, ".\\rose\\ken03x.x"},     {57, ".\\rose\\ken07x.x"},     {61, ".\\rose\\ken11x.x"},
    {62, ".\\rose\\ken12x.x"},     {63, ".\\rose\\ken13x.x"},     {64, ".\\rose\\ken14x.x"},
};

const ModelFile hat_files[] = {
    {31, ".\\rose\\mbousi01x.x"}, {32, ".\\rose\\mbousi02x.x"}, {33, ".\\rose\\mbousi03x.x"},
    {41, ".\\rose\\oukan01x.x"},  {42, ".\\rose\\oukan02x.x"},  {43, ".\\rose\\oukan03x.x"},
    {51, ".\\rose\\ribon01x.x"},  {61, ".\\rose\\ribon11x.x"},  {62, ".\\rose\\ribon12x.x"},
    {63, ".\\rose\\ribon13x.x"},  {64, ".\\rose\\ribon14x.x"},  {65, ".\\rose\\ribon15x.x"},
};

// A linear scan in which the last matching row wins; nullptr when the id is not in the table.
template <size_t N>
const char* find_model_file(const ModelFile (&table)[N], int32_t id) {
  const char* path = nullptr;
  for (const ModelFile& row : table)
    if (row.id == id) path = row.path;
  return path;
}

// Row access with a bounds check, so a caller can walk a table by counting i up until the call
// returns false.
template <size_t N>
bool get_model_file_row(const ModelFile (&table)[N], int32_t i, int32_t* id, const char** path) {
  if (i < 0 || i >= (int32_t)N) return false;
  *id = table[i].id;
  *path = table[i].path;
  return true;
}

ModelSlot& body_slot() { return model_slots[MODEL_SLOT_PLAYER_BODY]; }
ModelSlot& weapon_slot() { return model_slots[MODEL_SLOT_WEAPON]; }
ModelSlot& hat_slot() { return model_slots[MODEL_SLOT_HEADWEAR]; }
// Worn is id above 0, not "has a model handle": an id with no file still counts as worn.
bool weapon_worn() { return weapon_model_id > 0; }
bool hat_worn() { return headwear_model_id > 0; }

Vector3 vec(const float p[3]) { return Vector3{p[0], p[1], p[2]}; }

// Every heroine model (body, weapon, hat) is drawn at a quarter of its file size.
void scale_quarter(ModelHandle m) { SetModelScale(m, Vector3{0.25f, 0.25f, 0.25f}); }

// The old handle is deleted before the new load. A null path leaves the slot at -1.
void replace_model(ModelSlot* slot, const char* path) {
  DeleteModelHandle(slot->model);
  slot->model = path ? LoadModelFile(path) : -1;
}

// visible 0 hides the listed meshes and 1 shows them.
void set_meshes(ModelHandle m, const int8_t* meshes, int count, int visible) {
  for (int i = 0; i < count; ++i) SetModelMeshVisible(m, meshes[i], visible);
}

// The model slot of an actor index, or nullptr for indices that have none.
ModelSlot* actor_slot(int32_t actor) {
  // Actors 0 to 4 are the enemy slots in order. Any other index except the two effect actors has
  // no slot.
  if (actor >= 0 && actor <= 4) return &model_slots[MODEL_SLOT_ENEMIES + actor];
  if (actor == ACTOR_EFFECT_MODEL_A) return &model_slots[MODEL_SLOT_EFFECT_A];
  if (actor == ACTOR_EFFECT_MODEL_B) return &model_slots[MODEL_SLOT_EFFECT_B];
  return nullptr;
}

// Only the bookkeeping is cleared, with nothing detached in the kit. It is meant for a slot whose
// model was just replaced, where the old attach indices mean nothing.
void reset_attachments(ModelSlot* s) {
  s->blend_rate = 1.0f;
  s->current_attach = -1;
  s->previous_attach = -1;
}

// The equip gesture: the cast animation at once, then the ready idle at once,
// so the ready stance shows with the gesture left as the previous attachment.
void play_equip_gesture(void) {
  // finish_animation_blend(-1) after each switch forces full weight. The second switch therefore
  // leaves animation 14 as previous_attach with weight 0, and the step below pushes those weights
  // to the kit. Without the forced weight, the ready stance would blend in over ten frames.
  const int32_t anims[2] = {14, 11};
  for (int32_t a : anims) {
    switch_player_animation(a);
    body_slot().animation_id = a;
    player_motion_frames = 59;
    weapon_stance = 1;
    finish_animation_blend(-1);
  }
  step_player_animation();
  update_player_facing();
}

// Puts a freshly loaded weapon or hat beside the body.
void dress_like_body(ModelSlot* slot) {
  // Only the position is pushed to the kit here. The rotation follows from update_player_facing
  // inside play_equip_gesture.
  scale_quarter(slot->model);
  for (int i = 0; i < 3; ++i) {
    slot->direction[i] = body_slot().direction[i];
    slot->position[i] = body_slot().position[i];
  }
  SetModelPosition(slot->model, vec(slot->position));
}

// Advances the animations of a lead slot by a frame, together with the slots
// that share its attach indices and times (the heroine's weapon and hat):
// every slot's rates and times move, only slots marked `live` talk to the kit.
void step_slots(ModelSlot* const* slots, const bool* live, int n) {
  // The lead's blend, lengths and times decide for all slots, and follower times are overwritten
  // by the same steps. This keeps weapon and hat frame-locked to the body. Example: after a switch
  // with blend 0, ten calls bring every slot to 1.0.
  ModelSlot* lead = slots[0];
  if (lead->blend_rate < 1.0f) {
    for (int i = 0; i < n; ++i) slots[i]->blend_rate += 0.1f;
    // Ten steps of 0.1 reach full weight, whatever the rounding.
    if (lead->blend_rate > 0.999f)
      for (int i = 0; i < n; ++i) slots[i]->blend_rate = 1.0f;
  }
  // Times advance for all n slots even when a follower is not live, so a follower that becomes
  // live later starts in step. For example, with length 30, a time of 30 wraps to 0.
  if (lead->current_attach != -1) {
    float length = GetAttachedAnimationLength(lead->model, lead->current_attach);
    for (int i = 0; i < n; ++i) slots[i]->current_time += 1.0f;
    // A zero-length animation stays at its start instead of turning to NaN.
    if (lead->current_time >= length)
      for (int i = 0; i < n; ++i)
        slots[i]->current_time = length > 0.0f ? std::fmod(slots[i]->current_time, length) : 0.0f;
    for (int i = 0; i < n; ++i)
      if (live[i] && slots[i]->current_attach != -1) {
        SetAttachedAnimationTime(slots[i]->model, slots[i]->current_attach, slots[i]->current_time);
        SetAttachedAnimationWeight(slots[i]->model, slots[i]->current_attach, slots[i]->blend_rate);
      }
  }
  // The previous animation gets weight 1 - blend_rate, so it fades out while the current one fades
  // in. At full blend it keeps ticking with weight 0.
  if (lead->previous_attach != -1) {
    float length = GetAttachedAnimationLength(lead->model, lead->previous_attach);
    for (int i = 0; i < n; ++i) slots[i]->previous_time += 1.0f;
    if (lead->previous_time > length)
      for (int i = 0; i < n; ++i)
        slots[i]->previous_time = length > 0.0f ? std::fmod(slots[i]->previous_time, length) : 0.0f;
    for (int i = 0; i < n; ++i)
      if (live[i] && slots[i]->previous_attach != -1) {
        SetAttachedAnimationTime(slots[i]->model, slots[i]->previous_attach, slots[i]->previous_time);
        SetAttachedAnimationWeight(slots[i]->model, slots[i]->previous_attach,
                                   1.0f - slots[i]->blend_rate);
      }
  }
}

// ---- facing -------------------------------------------------------------------

enum Axis : uint8_t { AXIS_X, AXIS_Z };

// One row of the facing table. A row applies only when its main test passes and its own test
// passes. It then sets degrees, and also the key unless the key is 0.
struct FacingRule {
  Axis group_axis;      // the main test: component beyond +-0.5 ...
  int8_t group_sign;    // ... below -0.5 (-1) or above 0.5 (+1)
  Axis axis;            // this row's own test (the main test itself when threshold is 0.5)
  int8_t sign;
  float threshold;
  int16_t degrees;
  int8_t key;           // 0: the row leaves the key as it is
};

// Each matching row overwrites the answer of the rows before it.
const FacingRule facing_rules[] = {
    {AXIS_X, -1, AXIS_X, -1, 0.5f, 270, 4},
    {AXIS_X, -1, AXIS_Z, -1, 0.3f, 300, 0}, {AXIS_X, -1, AXIS_Z, 1, 0.3f, 240, 0},
    {AXIS_X, -1, AXIS_Z, -1, 0.2f, 290, 0}, {AXIS_X, -1, AXIS_Z, 1, 0.2f, 250, 0},
    {AXIS_X, -1, AXIS_Z, -1, 0.1f, 280, 0}, {AXIS_X, -1, AXIS_Z, 1, 0.1f, 260, 0},
    {AXIS_X, 1, AXIS_X, 1, 0.5f, 90, 6},
    {AXIS_X, 1, AXIS_Z, -1, 0.3f, 60, 0},   {AXIS_X, 1, AXIS_Z, 1, 0.3f, 120, 0},
    {AXIS_X, 1, AXIS_Z, -1, 0.2f, 70, 0},   {AXIS_X, 1, AXIS_Z, 1, 0.2f, 110, 0},
    {AXIS_X, 1, AXIS_Z, -1, 0.1f, 80, 0},   {AXIS_X, 1, AXIS_Z, 1, 0.1f, 100, 0},
    {AXIS_Z, -1, AXIS_Z, -1, 0.5f, 0, 2},
    {AXIS_Z, -1, AXIS_X, -1, 0.1f, 350, 0}, {AXIS_Z, -1, AXIS_X, 1, 0.1f, 10, 0},
    {AXIS_Z, -1, AXIS_X, -1, 0.2f, 340, 0}, {AXIS_Z, -1, AXIS_X, 1, 0.2f, 20, 0},
    {AXIS_Z, -1, AXIS_X, -1, 0.3f, 320, 0}, {AXIS_Z, -1, AXIS_X, 1, 0.3f, 40, 0},
    {AXIS_Z, 1, AXIS_Z, 1, 0.5f, 180, 8},
    {AXIS_Z, 1, AXIS_X, -1, 0.1f, 190, 0},  {AXIS_Z, 1, AXIS_X, 1, 0.1f, 170, 0},
    {AXIS_Z, 1, AXIS_X, -1, 0.2f, 200, 0},  {AXIS_Z, 1, AXIS_X, 1, 0.2f, 160, 0},
    {AXIS_Z, 1, AXIS_X, -1, 0.3f, 220, 0},  {AXIS_Z, 1, AXIS_X, 1, 0.3f, 140, 0},
};

// Strict comparison: a value exactly at the threshold does not count as beyond it.
bool beyond(float v, int8_t sign, float threshold) {
  return sign < 0 ? v < -threshold : v > threshold;
}

// ---- shadows ------------------------------------------------------------------

// Scene slots of the neighbour rooms, in the order of the presence flags
// (z+1, z-1, x+1, x-1).
const int neighbour_scene_slot[4] = {1, 2, 4, 3};

// Without neighbour_allowed the shadow always falls on the current room. Example: x = 4300, z =
// 4300, limit 4200, with both neighbours present. The z+1 test first picks slot 1, then the x+1
// test overrides it with slot 4.
ModelHandle pick_shadow_room(float x, float z, float limit, bool neighbour_allowed) {
  int slot = SCENE_MODEL_CURRENT_ROOM;
  if (neighbour_allowed) {
    // Later tests win: the x edges decide over the z edges.
    const bool beyond_edge[4] = {z > limit, z < -limit, x > limit, x < -limit};
    const int order[4] = {0, 1, 2, 3};
    for (int k : order)
      if (beyond_edge[k] && neighbour_room_present[k] != 0) slot = neighbour_scene_slot[k];
  }
  return scene_models[slot].model;
}

// A capsule of the given radius is swept from the point 700 units straight down. Each polygon it
// hits becomes one shadow triangle. Lighting is switched back on at the end, but the depth test is
// left on for the caller to turn off. Clamp addressing keeps UVs outside 0 to 1 from repeating the
// image.
void lay_shadow(ModelHandle room, Vector3 point, float radius, float span, GraphHandle image) {
  EnableLighting(0);
  EnableDepthTest3D(1);
  SetTextureAddressing(TEXADDRESS_CLAMP);
  Vector3 below{point.x, point.y - 700.0f, point.z};
  HitPolygonList hits = CollideModelCapsule(room, -1, point, below, radius);
  // Triangles are drawn in batches of 64, through a stack buffer of 192 vertices.
  enum { BATCH = 64 };
  PolyVertex batch[BATCH * 3];
  int queued = 0;
  for (int i = 0; i < hits.count; ++i) {
    make_shadow_triangle(hits.polygons[i], point, span, &batch[queued * 3]);
    // A full batch is flushed at once. Example: 130 hits draw as 64, 64 and then 2 after the loop.
    if (++queued == BATCH) {
      DrawWorldTriangles(batch, queued, image, 1);
      queued = 0;
    }
  }
  if (queued > 0) DrawWorldTriangles(batch, queued, image, 1);
  // The collision result is released after every triangle has been built from it.
  ReleaseCollisionResult(&hits);
  EnableLighting(1);
}

}  // namespace

// A negative costume hides these meshes, costume 0 shows them, and positive costumes leave them as
// they are.
const int8_t heroine_costume_meshes[HEROINE_COSTUME_MESH_COUNT] = {12, 13, 16, 18, 25};
// The body swap_player_body_model loads, in place of any variant body.
const char* const second_body_path = ".\\rose\\rose01x.x";
// Per swap flag 0 or 1, the two meshes hidden after loading. Any other flag hides none.
const int8_t second_body_hidden[SECOND_BODY_MESH_SETS][2] = {{24, 21}, {23, 25}};

// The last matching row wins. Example: costume 0 gives the first row, 31 the second row, and 35
// gives nullptr, so callers must handle a missing variant.
const BodyVariant* find_body_variant(int32_t costume) {
  const BodyVariant* found = nullptr;
  for (const BodyVariant& row : body_variants)
    if (costume >= row.first_costume && costume <= row.last_costume) found = &row;
  return found;
}

// Bounds-checked walk over body_variants, in the same style as the model-file rows.
bool get_body_variant_row(int32_t i, const BodyVariant** row) {
  if (i < 0 || i >= (int32_t)(sizeof body_variants / sizeof body_variants[0])) return false;
  *row = &body_variants[i];
  return true;
}

bool get_weapon_model_row(int32_t i, int32_t* id, const char** path) {
  return get_model_file_row(weapon_files, i, id, path);
}
bool get_hat_model_row(int32_t i, int32_t* id, const char** path) {
  return get_model_file_row(hat_files, i, id, path);
}
const char* find_weapon_model_path(int32_t id) { return find_model_file(weapon_files, id); }
const char* find_hat_model_path(int32_t id) { return find_model_file(hat_files, id); }

// ---- the heroine's models --------------------------------------------------------

void init_player_actor(void) {
  // Costume 0 always matches the first row, so `first` is never null here. The ids are zeroed
  // before reset_attachments and the switch, so only the body is animated. With previous_attach
  // reset to -1, animation 11 starts at full weight with no blend.
  reset_new_game();
  player_form_saved = 0;
  player_costume = 0;
  weapon_model_id = 0;
  headwear_model_id = 0;
  costume_model_id = 0;
  ModelSlot& body = body_slot();
  for (float& p : body.position) p = 0.0f;
  body.yaw = 0.0f;
  body.jump = 0.0f;
  const BodyVariant* first = find_body_variant(0);
  replace_model(&body, first->path);
  scale_quarter(body.model);
  set_meshes(body.model, first->hidden_at_load, 3, 0);
  DeleteGraphHandle(shadow_image);
  DeleteGraphHandle(shadow_image_2);
  shadow_image = LoadGraphFile(".\\rose\\shadow.png", 0);
  shadow_image_2 = LoadGraphFile(".\\rose\\shadow2.png", 0);
  body.animation_id = 0;
  body.direction[0] = 0.0f, body.direction[1] = 0.0f, body.direction[2] = 1.0f;
  cutscene_walk_direction[0] = 0.0f, cutscene_walk_direction[1] = 0.0f;
  cutscene_walk_direction[2] = 1.0f;
  for (int s = MODEL_SLOT_PLAYER_BODY; s <= MODEL_SLOT_HEADWEAR; ++s) reset_attachments(&model_slots[s]);
  switch_player_animation(11);
  body.animation_id = 11;
}

// Repeating the current id does nothing. A nonzero id hides the variant's staff meshes, and 0
// shows them. The id is stored before dress_like_body and the gesture because
// switch_player_animation and update_player_facing attach and rotate the weapon only while
// weapon_worn() is true.
void set_weapon_model(int32_t id) {
  if (id == weapon_model_id) return;
  const BodyVariant* v = find_body_variant(costume_model_id);
  if (v) set_meshes(body_slot().model, v->staff, 3, id != 0 ? 0 : 1);
  replace_model(&weapon_slot(), find_weapon_model_path(id));
  if (id > 0) {
    weapon_model_id = id;
    dress_like_body(&weapon_slot());
    play_equip_gesture();
  }
  weapon_model_id = id;
}

// Same flow as set_weapon_model, with the variant's two hair meshes and the hat slot.
void set_hat_model(int32_t id) {
  if (id == headwear_model_id) return;
  const BodyVariant* v = find_body_variant(costume_model_id);
  if (v) set_meshes(body_slot().model, v->hair, 2, id != 0 ? 0 : 1);
  replace_model(&hat_slot(), find_hat_model_path(id));
  if (id > 0) {
    headwear_model_id = id;
    dress_like_body(&hat_slot());
    play_equip_gesture();
  }
  headwear_model_id = id;
}

// A reload happens when the new id is 30 or more, or when leaving such a costume. Examples: 0 to
// 31 reloads, 31 to 32 reloads, 31 to 0 reloads, 0 to -1 does not. A reload drops weapon and hat
// and zeroes their ids, so callers must set them again. A costume with no variant leaves the body
// at -1.
void set_costume_model(int32_t id) {
  if (id == costume_model_id) return;
  ModelSlot& body = body_slot();
  const BodyVariant* v = find_body_variant(id);
  if (id >= 30 || (costume_model_id >= 30 && id < 30)) {
    DeleteModelHandle(body.model);
    body.model = -1;
    if (weapon_model_id > 0) {
      DeleteModelHandle(weapon_slot().model);
      weapon_slot().model = -1;
      weapon_model_id = 0;
    }
    if (headwear_model_id > 0) {
      DeleteModelHandle(hat_slot().model);
      hat_slot().model = -1;
      headwear_model_id = 0;
    }
    if (v) {
      body.model = LoadModelFile(v->path);
      set_meshes(body.model, v->hidden_at_load, 3, 0);
    }
    scale_quarter(body.model);
    reset_attachments(&body);
    // After the reload the weapon and hat ids are 0, so this switch only touches the body. Because
    // reset_attachments cleared previous_attach, the new animation starts at full weight.
    switch_player_animation(11);
    body.animation_id = 11;
    weapon_stance = 1;
    SetModelPosition(body.model, vec(body.position));
  }
  if (id < 0) set_meshes(body.model, heroine_costume_meshes, HEROINE_COSTUME_MESH_COUNT, 0);
  else if (id == 0) set_meshes(body.model, heroine_costume_meshes, HEROINE_COSTUME_MESH_COUNT, 1);
  // Hair and staff meshes are shown only when no hat or weapon is worn. After a reload both show,
  // since the ids were zeroed.
  if (v) {
    set_meshes(body.model, v->hair, 2, headwear_model_id > 0 ? 0 : 1);
    set_meshes(body.model, v->staff, 3, weapon_model_id > 0 ? 0 : 1);
  }
  costume_model_id = id;
}

// The flag is kept as a byte in player_costume. Weapon and hat models are left loaded, and
// weapon_stance drops to 0 here, where the costume reload sets 1.
void swap_player_body_model(int32_t flag) {
  if (flag == player_costume) return;
  player_costume = (uint8_t)flag;
  ModelSlot& body = body_slot();
  replace_model(&body, second_body_path);
  if (flag >= 0 && flag < SECOND_BODY_MESH_SETS) set_meshes(body.model, second_body_hidden[flag], 2, 0);
  scale_quarter(body.model);
  body.animation_id = 0;
  weapon_stance = 0;
  reset_attachments(&body);
  switch_player_animation(11);
  body.animation_id = 11;
}

// Handles go back to -1 so later deletes and checks see no model. Enemy and effect models are
// freed only when their kind is above 0; the effect slots follow kinds[1] and kinds[3]. The weapon
// and hat ids are not reset.
void release_actor_models(void) {
  DeleteModelHandle(body_slot().model);
  body_slot().model = -1;
  if (weapon_model_id > 0) {
    DeleteModelHandle(weapon_slot().model);
    weapon_slot().model = -1;
  }
  if (headwear_model_id > 0) {
    DeleteModelHandle(hat_slot().model);
    hat_slot().model = -1;
  }
  DeleteGraphHandle(shadow_image);
  DeleteGraphHandle(shadow_image_2);
  shadow_image = -1;
  shadow_image_2 = -1;
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k)
    if (enemy_model_kind[k] > 0) {
      DeleteModelHandle(model_slots[MODEL_SLOT_ENEMIES + k].model);
      model_slots[MODEL_SLOT_ENEMIES + k].model = -1;
    }
  if (effect_model_kinds[1] > 0) {
    DeleteModelHandle(model_slots[MODEL_SLOT_EFFECT_A].model);
    model_slots[MODEL_SLOT_EFFECT_A].model = -1;
  }
  if (effect_model_kinds[3] > 0) {
    DeleteModelHandle(model_slots[MODEL_SLOT_EFFECT_B].model);
    model_slots[MODEL_SLOT_EFFECT_B].model = -1;
  }
}

// ---- actors on cells --------------------------------------------------------------

void set_actor_mesh_visible(int32_t actor, int32_t hidden, int32_t mesh) {
  // hidden 0 shows the mesh, and any other value hides it.
  ModelSlot* s = actor_slot(actor);
  if (s) SetModelMeshVisible(s->model, mesh, hidden == 0 ? 1 : 0);
}

// Only mode 3 places anything. Cells are 600 units apart, and rooms 9000 apart. Example: cell 7 in
// room 0 gives 7*600 - 4200 = 0, the room's centre. Cell 0 gives -4200 and cell 14 gives 4200. The
// height comes from enemy_y, and the kit position is not set here.
void place_actor_at_cell(int32_t mode, int32_t actor, int32_t cell_x, int32_t cell_z) {
  ModelSlot* s = actor_slot(actor);
  if (mode != 3 || !s) return;
  float x = cell_x * 600.0f - current_room_x * 9000.0f - 4200.0f;
  float z = cell_z * 600.0f - current_room_z * 9000.0f - 4200.0f;
  enemy_x[actor] = x;
  enemy_z[actor] = z;
  s->position[0] = x;
  s->position[1] = enemy_y[actor];
  s->position[2] = z;
}

// Same cell formula as place_actor_at_cell. It keeps the body's height and pushes the position to
// the kit.
void snap_player_position(int32_t mode) {
  if (mode != 3) return;
  ModelSlot& body = body_slot();
  body.position[0] = player_cell_x * 600.0f - current_room_x * 9000.0f - 4200.0f;
  body.position[2] = player_cell_z * 600.0f - current_room_z * 9000.0f - 4200.0f;
  SetModelPosition(body.model, vec(body.position));
}

// ---- animation -----------------------------------------------------------------------

void switch_player_animation(int32_t anim) {
  // The old previous animation is detached, and all three slots take the body's current index and
  // time as their previous one. So weapon and hat share the body's attach indices. Weapon and hat
  // attach the same animation number, passing the body model.
  ModelSlot& body = body_slot();
  ModelSlot& weapon = weapon_slot();
  ModelSlot& hat = hat_slot();
  if (body.previous_attach != -1) {
    DetachModelAnimation(body.model, body.previous_attach);
    if (weapon_worn()) DetachModelAnimation(weapon.model, weapon.previous_attach);
    if (hat_worn()) DetachModelAnimation(hat.model, hat.previous_attach);
  }
  ModelSlot* const three[3] = {&body, &weapon, &hat};
  for (ModelSlot* s : three) {
    s->previous_attach = body.current_attach;
    s->previous_time = body.current_time;
  }
  body.current_attach = AttachModelAnimation(body.model, anim, -1, 1);
  body.current_time = 0.0f;
  if (weapon_worn()) {
    weapon.current_attach = AttachModelAnimation(weapon.model, anim, body.model, 1);
    weapon.current_time = 0.0f;
  }
  if (hat_worn()) {
    hat.current_attach = AttachModelAnimation(hat.model, anim, body.model, 1);
    hat.current_time = 0.0f;
  }
  // With no animation before (previous -1), the new one starts at full weight. Otherwise all three
  // start at 0 and blend in over ten steps.
  float blend = body.previous_attach == -1 ? 1.0f : 0.0f;
  for (ModelSlot* s : three) s->blend_rate = blend;
}

// Only enemies (0 to 4) that already had an animation blend in from 0. Effect actors and an
// enemy's first animation start at full weight.
void switch_actor_animation(int32_t anim, int32_t actor) {
  ModelSlot* s = actor_slot(actor);
  if (!s) return;
  if (s->previous_attach != -1) DetachModelAnimation(s->model, s->previous_attach);
  bool had_current = s->current_attach != -1;
  s->previous_attach = s->current_attach;
  s->previous_time = s->current_time;
  s->current_attach = AttachModelAnimation(s->model, anim, -1, 1);
  s->current_time = 0.0f;
  bool enemy = actor >= 0 && actor <= 4;
  s->blend_rate = enemy && had_current ? 0.0f : 1.0f;
}

// Actor -1 means the heroine's three slots, which share one blend.
void finish_animation_blend(int32_t actor) {
  if (actor == -1) {
    for (int s = MODEL_SLOT_PLAYER_BODY; s <= MODEL_SLOT_HEADWEAR; ++s) model_slots[s].blend_rate = 1.0f;
    return;
  }
  ModelSlot* s = actor_slot(actor);
  if (s) s->blend_rate = 1.0f;
}

// The body is always live. Weapon and hat times advance even when not worn but reach the kit only
// when worn.
void step_player_animation(void) {
  ModelSlot* const slots[3] = {&body_slot(), &weapon_slot(), &hat_slot()};
  const bool live[3] = {true, weapon_worn(), hat_worn()};
  step_slots(slots, live, 3);
}

void step_actor_animation(int32_t actor) {
  ModelSlot* s = actor_slot(actor);
  const bool live[1] = {true};
  if (s) step_slots(&s, live, 1);
}

// ---- facing ------------------------------------------------------------------------------

void update_player_facing(void) {
  // Starts from the stored degrees and key, so a direction within ±0.5 on both axes keeps the old
  // facing. Example: x = -0.8, z = -0.25 matches 270 (key 4), then the z < -0.2 row (290), then z
  // < -0.1 (280). The result is 280 with key 4.
  ModelSlot& body = body_slot();
  const float dir[2] = {body.direction[0], body.direction[2]};
  int32_t degrees = player_facing_degrees, key = player_facing_key;
  for (const FacingRule& r : facing_rules) {
    if (!beyond(dir[r.group_axis], r.group_sign, 0.5f)) continue;
    if (!beyond(dir[r.axis], r.sign, r.threshold)) continue;
    degrees = r.degrees;
    if (r.key != 0) key = r.key;
  }
  player_facing_degrees = degrees;
  player_facing_key = key;
  float d = degrees * PI / 180.0f;
  facing_cos_sin[0] = std::cos(d);
  facing_cos_sin[1] = std::sin(d);
  // atan2(cos, sin) - PI/2 turns degrees into model yaw. 0 degrees gives atan2(1, 0) - PI/2 = 0,
  // and 90 degrees gives -PI/2.
  Vector3 rotation{0.0f, std::atan2(facing_cos_sin[0], facing_cos_sin[1]) - PI / 2.0f, 0.0f};
  SetModelRotation(body.model, rotation);
  if (weapon_worn()) SetModelRotation(weapon_slot().model, rotation);
  if (hat_worn()) SetModelRotation(hat_slot().model, rotation);
}

void apply_player_yaw(void) {
  // The body's yaw plus PI, applied alike to the worn weapon and hat.
  Vector3 rotation{0.0f, body_slot().yaw + PI, 0.0f};
  SetModelRotation(body_slot().model, rotation);
  if (weapon_worn()) SetModelRotation(weapon_slot().model, rotation);
  if (hat_worn()) SetModelRotation(hat_slot().model, rotation);
}

// Example: x = 0.5, z = 0.5 first gives (1, 1), then dz drops to 0, then the diagonal test
// restores (1, 1). For x = 0.15, z = -0.5, the straight step (0, -1) becomes (1, -1). For x = 0.5,
// z = 0.05 the step stays (1, 0).
void compute_player_grid_step(void) {
  float x = body_slot().direction[0], z = body_slot().direction[2];
  int32_t dx = x < -0.2f ? -1 : x > 0.2f ? 1 : 0;
  int32_t dz = z < -0.2f ? -1 : z > 0.2f ? 1 : 0;
  if (dx != 0) dz = 0;
  if (x > 0.1f && z < -0.1f) dx = 1, dz = -1;
  if (x < -0.1f && z < -0.1f) dx = -1, dz = -1;
  if (x > 0.1f && z > 0.1f) dx = 1, dz = 1;
  if (x < -0.1f && z > 0.1f) dx = -1, dz = 1;
  player_facing_step[0] = dx;
  player_facing_step[1] = dz;
}

void face_actor_quarter(int32_t actor, int32_t degrees) {
  if (actor < 0 || actor > 4) return;
  // 180 maps to 0, 270 to PI/2, 90 to 3PI/2, and any other value, 0 included, to PI.
  float angle = degrees == 180 ? 0.0f : degrees == 270 ? PI / 2.0f : degrees == 90 ? 3.0f * PI / 2.0f : PI;
  SetModelRotation(model_slots[MODEL_SLOT_ENEMIES + actor].model, Vector3{0.0f, angle, 0.0f});
}

// tilt goes to the x rotation; yaw plus PI matches apply_player_yaw.
void apply_actor_yaw(int32_t actor, float tilt) {
  if (actor < 0 || actor > 4) return;
  ModelSlot& s = model_slots[MODEL_SLOT_ENEMIES + actor];
  SetModelRotation(s.model, Vector3{tilt, s.yaw + PI, 0.0f});
}

// ---- shadows --------------------------------------------------------------------------------

void make_shadow_triangle(const HitPolygon& hit, Vector3 point, float span, PolyVertex out[3]) {
  // Corners are lifted 0.5 along the normal so the shadow lies just above the surface. Alpha fades
  // with vertical distance: a corner 350 below the point gets (1 - 0.5) * 128 = 64, and one at 700
  // or more below gets 0. The UV centres the image on the point, so u = 1 at point.x + span/2.
  for (int i = 0; i < 3; ++i) {
    const Vector3& c = hit.corners[i];
    PolyVertex& v = out[i];
    v.position = Vector3{c.x + hit.normal.x * 0.5f, c.y + hit.normal.y * 0.5f, c.z + hit.normal.z * 0.5f};
    v.normal = hit.normal;
    int alpha = 0;
    if (c.y > point.y - 700.0f) {
      alpha = (int)((1.0f - std::fabs(c.y - point.y) / 700.0f) * 128.0f);
      // A corner far above the point would go negative; never more than half dark.
      alpha = alpha < 0 ? 0 : alpha > 128 ? 128 : alpha;
    }
    v.diffuse = MakeVertexColor(255, 255, 255, alpha);
    v.specular = MakeVertexColor(0, 0, 0, 0);
    v.u = (c.x - point.x) / span + 0.5f;
    v.v = (c.z - point.z) / span + 0.5f;
    v.su = 0.0f;
    v.sv = 0.0f;
  }
}

// Pass 1 lets the shadow move onto a neighbour room past 4200. The radius is 150 and the image
// spans 300 units.
void draw_player_shadow(int32_t pass) {
  const ModelSlot& body = body_slot();
  ModelHandle room = pick_shadow_room(body.position[0], body.position[2], 4200.0f, pass == 1);
  lay_shadow(room, vec(body.position), 150.0f, 300.0f, shadow_image);
  EnableDepthTest3D(0);
}

// flag 0 allows a neighbour room, with a wider limit of 4500. Unlike the other two, this leaves
// the depth test on.
void draw_shadow_at(float x, float y, float z, int32_t flag) {
  ModelHandle room = pick_shadow_room(x, z, 4500.0f, flag == 0);
  lay_shadow(room, Vector3{x, y, z}, 100.0f, 200.0f, shadow_image);
}

// With flag 0, scratch_flag becomes 1 only when the actor stands in the 4200 to 4800 band toward a
// present neighbour. Style 0 or 1 picks the image, and other styles draw nothing. The radius is
// enemy_height and the span 1.5 times it; a height of 100 gives 100 and 150.
void draw_actor_shadow(int32_t actor, int32_t flag) {
  if (actor < 0 || actor > 4) return;
  const ModelSlot& s = model_slots[MODEL_SLOT_ENEMIES + actor];
  float x = s.position[0], z = s.position[2];
  if (flag == 0) {
    // Near an edge toward a neighbour the shadow also falls on this room.
    const bool in_band[4] = {z > 4200.0f && z <= 4800.0f, z < -4200.0f && z >= -4800.0f,
                             x > 4200.0f && x <= 4800.0f, x < -4200.0f && x >= -4800.0f};
    scratch_flag = 0;
    for (int k = 0; k < 4; ++k)
      if (in_band[k] && neighbour_room_present[k] != 0) scratch_flag = 1;
  }
  GraphHandle image = enemy_shadow_style[actor] == 0 ? shadow_image
                      : enemy_shadow_style[actor] == 1 ? shadow_image_2
                                                      : -1;
  if (image != -1) {
    float h = enemy_height[actor];
    ModelHandle room = pick_shadow_room(x, z, 4200.0f, flag == 0);
    lay_shadow(room, vec(s.position), h, 1.5f * h, image);
  }
  EnableDepthTest3D(0);
}
