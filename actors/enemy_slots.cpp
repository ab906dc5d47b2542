// Enemy slots: the five enemies on the field (slots 0..4) and the two
// effect-model actors (19 and 20) in parallel per-slot arrays; the spawn fills
// a free slot from the kind tables and loads, clones or keeps its model.
#include "actors/enemy_slots.h"

#include <cstddef>

#include "actors/effects.h"
#include "actors/enemy_kinds.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"

int32_t enemy_kind[ACTOR_SLOT_COUNT];
float enemy_x[ACTOR_SLOT_COUNT], enemy_y[ACTOR_SLOT_COUNT], enemy_z[ACTOR_SLOT_COUNT];
int32_t enemy_cell_x[ACTOR_SLOT_COUNT], enemy_cell_z[ACTOR_SLOT_COUNT];
int8_t enemy_shown_frames[ENEMY_SLOT_COUNT];
float enemy_height[ENEMY_SLOT_COUNT];
uint8_t enemy_shadow_style[ENEMY_SLOT_COUNT];
int32_t enemy_model_kind[ENEMY_SLOT_COUNT];
int32_t enemy_hp[ENEMY_SLOT_COUNT], enemy_max_hp[ENEMY_SLOT_COUNT];
int32_t enemy_icon[ENEMY_SLOT_COUNT];
int8_t enemy_state[ENEMY_SLOT_COUNT];
int8_t twait[ENEMY_SLOT_COUNT];
uint8_t enemy_flags[ENEMY_SLOT_COUNT][6];
uint8_t enemy_fall_state[ENEMY_SLOT_COUNT];
int8_t enemy_step_target_x[ENEMY_SLOT_COUNT], enemy_step_target_z[ENEMY_SLOT_COUNT];
int32_t enemy_attack[ENEMY_SLOT_COUNT];
int32_t enemy_exp_reward[ENEMY_SLOT_COUNT], enemy_coin_reward[ENEMY_SLOT_COUNT];
int8_t enemy_strike_countdown[ENEMY_SLOT_COUNT];
int8_t enemy_walk_frames[ENEMY_SLOT_COUNT];
int8_t enemy_cooldown[ENEMY_SLOT_COUNT];
int32_t enemy_last_cell_x[ENEMY_SLOT_COUNT], enemy_last_cell_z[ENEMY_SLOT_COUNT];
int32_t enemy_turn_action[ENEMY_SLOT_COUNT];
int32_t enemy_action_frames[ENEMY_SLOT_COUNT];
int32_t enemy_anim_frames[ENEMY_SLOT_COUNT];
int32_t enemy_cycle_frames[ENEMY_SLOT_COUNT];
int8_t enemy_cycle_phase[ENEMY_SLOT_COUNT];
float th[ACTOR_SLOT_COUNT];
int32_t enemy_skills[ENEMY_SLOT_COUNT][SKILL_LIST_LENGTH];
uint8_t enemy_anim_lengths[ENEMY_SLOT_COUNT][ENEMY_ANIM_LENGTH_COUNT];
int32_t enemy_loaded_model_kind[ENEMY_SLOT_COUNT];
const char* enemy_slot_names[ENEMY_SLOT_COUNT];
int32_t enemy_facing_key[ACTOR_SLOT_COUNT];

namespace {

// The model file of each kind; kinds without a row have none.
struct ModelFileRow {
  int16_t kinds[3];
  const char* path;
};

const ModelFileRow model_file_rows[] = {
    {{1, 18, 210}, ".\\enemy\\zako\\bansi1x.x"},
    {{2}, ".\\enemy\\zako\\slime1x.x"},
    {{3}, ".\\enemy\\zako\\shoku1x.x"},
    {{4, 22, 64}, ".\\enemy\\zako\\geshu1x.x"},
    {{5}, ".\\enemy\\zako\\uma1x.x"},
    {{6}, ".\\enemy\\zako\\tokiyomix.x"},
    {{7, 17}, ".\\enemy\\zako\\starcx.x"},
    {{8}, ".\\enemy\\zako\\fukuroux.x"},
    {{9, 21}, ".\\enemy\\zako\\gcube1x.x"},
    {{10, 16}, ".\\enemy\\zako\\kinoko1x.x"},
    {{11, 15}, ".\\enemy\\zako\\undine3x.x"},
    {{13}, ".\\enemy\\zako\\fireelex.x"},
    {{14}, ".\\enemy\\zako\\gorem1x.x"},
    {{19}, ".\\enemy\\zako\\geshu2x.x"},
    {{20}, ".\\enemy\\zako\\uma2x.x"},
    {{24}, ".\\enemy\\zako\\gcube2x.x"},
    {{25}, ".\\enemy\\zako\\kusaeye1x.x"},
    {{26, 211}, ".\\enemy\\zako\\kinono1x.x"},
    {{27}, ".\\enemy\\zako\\kaog2x.x"},
    {{28}, ".\\enemy\\zako\\geshu4x.x"},
    {{29}, ".\\enemy\\zako\\geshu3x.x"},
    {{30}, ".\\enemy\\zako\\wfukuroux.x"},
    {{39}, ".\\enemy\\zako\\slime4x.x"},
    {{40}, ".\\enemy\\zako\\kaog3x.x"},
    {{41}, ".\\enemy\\zako\\kaog4x.x"},
    {{42}, ".\\enemy\\zako\\slime2x.x"},
    {{43}, ".\\enemy\\zako\\slime3x.x"},
    {{44}, ".\\enemy\\zako\\kinono2x.x"},
    {{45}, ".\\enemy\\zako\\kaog1x.x"},
    {{46}, ".\\enemy\\zako\\kinoko2x.x"},
    {{51}, ".\\enemy\\zako\\usax.x"},
    {{57}, ".\\enemy\\zako\\kusaeye2x.x"},
    {{58}, ".\\enemy\\zako\\zorinx.x"},
    {{59}, ".\\enemy\\zako\\uma3x.x"},
    {{60}, ".\\enemy\\zako\\abansi1x.x"},
    {{65}, ".\\enemy\\zako\\gcube3x.x"},
    {{71}, ".\\enemy\\boss\\psiadpx.x"},
    {{72}, ".\\enemy\\boss\\firedpx.x"},
    {{73}, ".\\enemy\\boss\\mizunodpx.x"},
    {{74}, ".\\enemy\\boss\\kazedpx.x"},
    {{75}, ".\\enemy\\boss\\kinyoudpx.x"},
    {{76}, ".\\enemy\\boss\\gaiadpx.x"},
    {{81, 121}, ".\\enemy\\boss\\tilfilis1x.x"},
    {{86, 87, 200}, ".\\enemy\\boss\\sia1x.x"},
    {{89, 201}, ".\\enemy\\boss\\hadasiax.x"},
    {{90}, ".\\enemy\\boss\\psia1x.x"},
    {{92, 212}, ".\\enemy\\boss\\fire1x.x"},
    {{94, 95, 96}, ".\\enemy\\boss\\mizuno1x.x"},
    {{97}, ".\\enemy\\boss\\kaze1x.x"},
    {{98}, ".\\enemy\\boss\\mokuyou2x.x"},
    {{99}, ".\\enemy\\boss\\kinyou1x.x"},
    {{100}, ".\\enemy\\boss\\alkemi3x.x"},
    {{101}, ".\\enemy\\boss\\gaia1x.x"},
    {{105}, ".\\enemy\\boss\\curson1x.x"},
    {{106}, ".\\enemy\\boss\\daisirenx.x"},
};

// Frames of each enemy animation (idle A, notice, attack, idle B, damage,
// down, move, special, upper attack, lower attack; 0: the kind lacks it) and
// the drop-shadow picture.
struct AnimRow {
  int16_t kinds[6];
  uint8_t lengths[ENEMY_ANIM_KINDS];
  uint8_t shadow;
};

const AnimRow anim_rows[] = {
    {{1, 18, 60, 210}, {59, 29, 29, 59, 29, 59, 29, 29, 29, 29}, 0},
    {{2, 39, 41, 42, 43}, {59, 29, 29, 59, 29, 29, 0, 0, 0, 0}, 1},
    {{3, 27, 40, 45}, {59, 29, 29, 59, 29, 29, 0, 0, 0, 0}, 0},
    {{4, 19, 22, 28, 29, 64}, {59, 29, 29, 59, 29, 39, 0, 0, 0, 0}, 0},
    {{5, 20, 59}, {59, 49, 29, 59, 29, 59, 59, 0, 0, 0}, 0},
    {{6}, {59, 59, 29, 59, 29, 59, 0, 0, 0, 0}, 0},
    {{7, 17}, {59, 29, 29, 59, 29, 59, 0, 0, 0, 0}, 1},
    {{8, 30}, {59, 29, 29, 59, 29, 59, 0, 0, 0, 0}, 0},
    {{9, 21, 24, 65}, {59, 29, 29, 59, 29, 59, 59, 19, 0, 0}, 0},
    {{10, 51}, {59, 29, 29, 59, 29, 29, 29, 19, 0, 0}, 1},
    {{11, 15}, {59, 19, 29, 59, 29, 59, 59, 19, 0, 0}, 0},
    {{13}, {59, 19, 29, 59, 29, 59, 0, 0, 0, 0}, 0},
    {{14}, {59, 29, 29, 59, 29, 59, 59, 19, 0, 0}, 1},
    {{16, 46}, {59, 29, 29, 59, 29, 29, 29, 19, 0, 0}, 0},
    {{25, 57}, {59, 29, 29, 59, 29, 29, 59, 19, 0, 0}, 1},
    {{26, 44, 211}, {59, 29, 29, 59, 29, 29, 59, 29, 0, 0}, 0},
    {{58}, {59, 29, 29, 119, 29, 29, 59, 39, 0, 0}, 1},
    {{71, 90}, {119, 29, 29, 119, 29, 119, 0, 49, 0, 0}, 0},
    {{72, 92, 212}, {59, 29, 29, 59, 29, 119, 59, 39, 39, 0}, 1},
    {{73, 94, 95, 96}, {59, 59, 29, 89, 29, 59, 0, 39, 0, 0}, 0},
    {{74, 97}, {59, 119, 59, 119, 29, 59, 59, 59, 0, 0}, 0},
    {{76, 101}, {59, 119, 59, 59, 29, 119, 0, 39, 0, 0}, 0},
    {{81, 121}, {59, 29, 29, 59, 29, 59, 59, 0, 0, 0}, 0},
    {{86, 87, 200}, {59, 119, 29, 59, 29, 119, 0, 19, 0, 0}, 0},
    {{98}, {239, 29, 59, 239, 29, 119, 0, 29, 0, 0}, 0},
    {{99}, {59, 59, 59, 59, 29, 59, 59, 29, 0, 0}, 0},
    {{100}, {59, 59, 39, 59, 29, 59, 0, 29, 0, 0}, 0},
    {{105}, {119, 29, 29, 59, 29, 119, 0, 39, 0, 0}, 0},
    {{106}, {59, 29, 29, 59, 29, 119, 0, 39, 0, 0}, 0},
};

// Meshes a kind hides once meshes 0..9 are shown; -1 ends a list.
struct HiddenMeshRow {
  int16_t kinds[3];
  int8_t meshes[3];
};

const HiddenMeshRow hidden_mesh_rows[] = {
    {{86, 87, 200}, {10, -1, -1}},
    {{72, 92, 212}, {2, -1, -1}},
    {{105}, {7, 8, -1}},
    {{81, 121}, {20, 21, 22}},
};

// One uniform scale per model-scale code; codes below 1 (and codes no kind
// uses) keep the default.
struct ScaleRow {
  int8_t code;
  float scale;
};

const float DEFAULT_MODEL_SCALE = 0.25f;
const ScaleRow scale_rows[] = {
    {1, 0.4f}, {2, 0.12f}, {3, 0.3f}, {4, 2.0f}, {6, 0.28f}, {7, 1.5f}, {8, 1.25f}, {9, 0.5f},
};

// The object-state entry that keeps the gold trial's HP between fights.
const int32_t GOLD_TRIAL_HP_ROW = 1595, GOLD_TRIAL_HP_COLUMN = 3;
const int8_t ENEMY_UNAWARE = -5;
const int32_t SHOWN_MESHES = 10;

template <size_t N>
bool lists_kind(const int16_t (&kinds)[N], int32_t kind) {
  for (int16_t k : kinds)
    if (k != 0 && k == kind) return true;
  return false;
}

float model_scale_of(int32_t code) {
  float scale = DEFAULT_MODEL_SCALE;
  for (const ScaleRow& row : scale_rows)
    if (row.code == code) scale = row.scale;
  return scale;
}

// Every spawn starts from six 59-frame animations and the small shadow.
void kind_anim_lengths(int32_t kind, uint8_t* lengths, uint8_t* shadow) {
  for (int a = 0; a < ENEMY_ANIM_KINDS; ++a) lengths[a] = a <= 5 ? 59 : 0;
  *shadow = 0;
  for (const AnimRow& row : anim_rows)
    if (lists_kind(row.kinds, kind)) {
      for (int a = 0; a < ENEMY_ANIM_KINDS; ++a) lengths[a] = row.lengths[a];
      *shadow = row.shadow;
    }
}

void set_anim_lengths(int32_t slot, int32_t kind) {
  uint8_t* lengths = enemy_anim_lengths[slot];
  kind_anim_lengths(kind, lengths, &enemy_shadow_style[slot]);
  // Seen at home, this kind only idles.
  if (kind == ENEMY_NECROMANCER_2 && home_backdrop == 1)
    lengths[1] = lengths[2] = lengths[4] = lengths[5] = 0;
}

void set_skills(int32_t slot, int32_t kind) {
  int32_t* s = enemy_skills[slot];
  for (int i = 0; i < ENEMY_SKILL_SET_LENGTH; ++i) s[i] = 0;
  s[0] = 2;
  get_enemy_skill_set(kind, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9]);
}

// A spirit stone under a new enemy turns into the spirit of its element.
void wake_stone_under(int32_t cell_x, int32_t cell_z) {
  int32_t object = get_cell_object(cell_x, cell_z);
  if (object >= OBJ_SPIRIT_STONE && object <= OBJ_SPIRIT_STONE + 3)
    set_cell_object(cell_x, cell_z, object - 10);
}

// The gold trial's second form comes back with the HP it had left; a stored
// value outside 1..max HP (a fresh game, or a damaged save) starts it full.
void restore_gold_trial_hp(int32_t slot) {
  int32_t& stored = object_state_table[GOLD_TRIAL_HP_ROW][GOLD_TRIAL_HP_COLUMN];
  if (stored < 1 || stored > enemy_max_hp[slot]) stored = enemy_max_hp[slot];
  enemy_hp[slot] = stored;
}

// Steps 2..8 of a spawn: everything but the model.
void fill_enemy_slot(int32_t slot, int32_t kind, float x, float y, float z, float facing,
                     int32_t* scale_code) {
  enemy_x[slot] = x;
  enemy_y[slot] = y;
  enemy_z[slot] = z;
  enemy_strike_countdown[slot] = 0;
  twait[slot] = 0;
  enemy_walk_frames[slot] = 0;
  enemy_cooldown[slot] = 0;
  enemy_fall_state[slot] = 0;
  enemy_turn_action[slot] = 0;
  enemy_step_target_x[slot] = -1;
  enemy_step_target_z[slot] = 0;
  enemy_action_frames[slot] = 0;
  enemy_cycle_frames[slot] = 0;
  enemy_cycle_phase[slot] = 0;
  enemy_shown_frames[slot] = 0;
  enemy_facing_key[slot] = 0;
  enemy_model_kind[slot] = kind;
  enemy_state[slot] = ENEMY_UNAWARE;
  enemy_kind[slot] = kind;

  get_enemy_kind_data(kind, &enemy_hp[slot], &enemy_exp_reward[slot], &enemy_coin_reward[slot],
                      &enemy_attack[slot], scale_code, &enemy_icon[slot]);
  enemy_slot_names[slot] = lookup_result.text;
  enemy_height[slot] = 250.0f;
  enemy_max_hp[slot] = enemy_hp[slot];
  th[slot] = facing;
  for (int b = 0; b <= 4; ++b) enemy_flags[slot][b] = 0;

  set_anim_lengths(slot, kind);
  set_skills(slot, kind);

  enemy_cell_x[slot] = (int32_t)x;
  enemy_cell_z[slot] = (int32_t)z;
  place_actor_at_cell(3, slot, enemy_cell_x[slot], enemy_cell_z[slot]);
  enemy_last_cell_x[slot] = enemy_cell_x[slot];
  enemy_last_cell_z[slot] = enemy_cell_z[slot];
  wake_stone_under(enemy_cell_x[slot], enemy_cell_z[slot]);
  if (kind == ENEMY_GOLD_TRIAL_2) restore_gold_trial_hp(slot);
}

// A fresh model for the slot: a clone of another slot's model of the same
// kind, else the kind's file; a kind without a file, or a file that does not
// load, leaves the slot without a model (the enemy still acts and is hit).
ModelHandle new_enemy_model(int32_t slot, int32_t kind) {
  for (int32_t k = 0; k < ENEMY_SLOT_COUNT; ++k)
    if (k != slot && enemy_model_kind[k] == kind)
      return CloneModel(model_slots[MODEL_SLOT_ENEMIES + k].model);
  const char* path = get_enemy_model_path(kind);
  if (path == nullptr) return -1;
  // A file that does not load is told on stderr by the file layer.
  return LoadModelFile(path);
}

// Steps 10..16 of a spawn: the slot's model record, its model and its pose.
void dress_enemy_model(int32_t slot, int32_t kind, int32_t scale_code) {
  float scale = model_scale_of(scale_code);
  ModelSlot& m = model_slots[MODEL_SLOT_ENEMIES + slot];
  m.position[0] = enemy_x[slot];
  m.position[1] = enemy_y[slot];
  m.position[2] = enemy_z[slot];
  m.yaw = 0.0f;
  m.jump = 0.0f;

  if (enemy_model_kind[slot] == enemy_loaded_model_kind[slot]) {
    switch_actor_animation(0, slot);
    m.animation_id = 0;
    finish_animation_blend(slot);
  } else {
    DeleteModelHandle(m.model);
    m.model = -1;
    m.model = new_enemy_model(slot, kind);
    SetModelScale(m.model, Vector3{scale, scale, scale});
    m.direction[0] = -1.0f;
    m.direction[1] = 0.0f;
    m.direction[2] = 0.0f;
    m.animation_id = 0;
    m.current_attach = -1;
    m.previous_attach = -1;
    m.blend_rate = 1.0f;
    switch_actor_animation(0, slot);
  }
  enemy_loaded_model_kind[slot] = enemy_model_kind[slot];

  face_actor_quarter(slot, (int32_t)th[slot]);
  float dx = m.direction[0], dz = m.direction[2];
  if (th[slot] == 270.0f) dx = -1.0f, dz = 0.0f;
  if (th[slot] == 90.0f) dx = 1.0f, dz = 0.0f;
  if (th[slot] == 180.0f) dx = 0.0f, dz = -1.0f;
  if (th[slot] == 0.0f) dx = 0.0f, dz = 1.0f;
  m.direction[0] = dx;
  m.direction[1] = 0.0f;
  m.direction[2] = dz;

  for (int32_t mesh = 0; mesh < SHOWN_MESHES; ++mesh) set_actor_mesh_visible(slot, 0, mesh);
  for (const HiddenMeshRow& row : hidden_mesh_rows)
    if (lists_kind(row.kinds, kind))
      for (int8_t mesh : row.meshes)
        if (mesh >= 0) set_actor_mesh_visible(slot, 1, mesh);
  SetModelPosition(m.model, Vector3{m.position[0], m.position[1], m.position[2]});
}

}  // namespace

const char* get_enemy_model_path(int32_t kind) {
  const char* path = nullptr;
  for (const ModelFileRow& row : model_file_rows)
    if (lists_kind(row.kinds, kind)) path = row.path;
  return path;
}

void get_enemy_anim_lengths(int32_t kind, uint8_t lengths[ENEMY_ANIM_KINDS]) {
  uint8_t shadow = 0;
  kind_anim_lengths(kind, lengths, &shadow);
}

float get_enemy_model_scale(int32_t scale_code) { return model_scale_of(scale_code); }

bool get_enemy_model_file_row(int32_t i, const char** path) {
  if (i < 0 || i >= (int32_t)(sizeof model_file_rows / sizeof model_file_rows[0])) return false;
  *path = model_file_rows[i].path;
  return true;
}

void spawn_enemy(int32_t kind, float x, float y, float z, float facing) {
  scratch_result = -1;
  int32_t slot = -1;
  for (int32_t k = 0; k < ENEMY_SLOT_COUNT && slot < 0; ++k)
    if (enemy_kind[k] == 0) slot = k;
  // With all five slots taken nothing changes: no cell, stone or stored HP.
  if (slot < 0) return;
  scratch_result = slot;
  int32_t scale_code = 0;
  fill_enemy_slot(slot, kind, x, y, z, facing, &scale_code);
  dress_enemy_model(slot, kind, scale_code);
}

void clear_actors_and_pools(void) {
  for (int i = 0; i < EFFECT_COUNT; ++i) effects.kind[i] = 0;
  for (int i = 0; i < PROJECTILE_COUNT; ++i) projectiles.kind[i] = 0;
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot) {
    enemy_kind[slot] = 0;
    enemy_shown_frames[slot] = 0;
    enemy_cycle_frames[slot] = 0;
    enemy_cycle_phase[slot] = 0;
  }
}

// On a floor with battle rules (the flag non-zero): -1 while any enemy is
// awake, else 1 (saving allowed).
void update_battle_flag(void) {
  if (map_pp[12] == 0) return;
  map_pp[12] = 1;
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot)
    if (enemy_kind[slot] > 0 && enemy_hp[slot] > 0 && enemy_state[slot] != ENEMY_UNAWARE)
      map_pp[12] = -1;
}
