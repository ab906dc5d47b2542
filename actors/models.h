// The animated model instances of all actors: the ten model slots, the
// heroine's body, weapon and hat with the files and meshes of each variant,
// placement on cells, animation switching and blending, facing, and the drop
// shadows.
#pragma once

#include <cstdint>

#include "platform/kit.h"

struct ModelSlot {
  float position[3];   // world position of the feet
  float direction[3];  // facing vector; for the heroine each component is -1, 0 or 1
  float yaw;           // stored turn angle; the model turns to yaw + pi
  float jump;          // vertical speed, world units per frame
  ModelHandle model;
  int32_t animation_id;
  int32_t current_attach;   // kit attach index of the current animation, -1 none
  float current_time;
  int32_t previous_attach;  // the animation being blended out, -1 none
  float previous_time;
  float blend_rate;         // weight of the current animation, 0..1
};

enum ModelSlotIndex {
  MODEL_SLOT_PLAYER_BODY = 0,
  MODEL_SLOT_WEAPON = 1,
  MODEL_SLOT_HEADWEAR = 2,
  MODEL_SLOT_ENEMIES = 3,  // enemy slot k uses model slot k + 3
  MODEL_SLOT_EFFECT_A = 8,
  MODEL_SLOT_EFFECT_B = 9,
  MODEL_SLOT_COUNT = 10,
};

// Actor indices of the two effect-model actors.
enum { ACTOR_EFFECT_MODEL_B = 19, ACTOR_EFFECT_MODEL_A = 20 };

extern ModelSlot model_slots[MODEL_SLOT_COUNT];

// The heroine's models.
extern int32_t weapon_model_id;    // 0 none (the staff built into the body)
extern int32_t headwear_model_id;  // 0 none
extern int32_t costume_model_id;   // body variant loaded
extern GraphHandle shadow_image, shadow_image_2;
extern float facing_cos_sin[2];
extern int32_t player_facing_step[2];
extern float cutscene_walk_direction[3];

// A body file and the meshes each role uses in it.
struct BodyVariant {
  int32_t first_costume, last_costume;  // costume ids the row covers
  const char* path;
  int8_t hidden_at_load[3];
  int8_t hair[2];   // hidden under a hat
  int8_t staff[3];  // hidden while a weapon model is worn
};

enum { HEROINE_COSTUME_MESH_COUNT = 5, SECOND_BODY_MESH_SETS = 2 };

// On the first body file a negative costume hides these meshes.
extern const int8_t heroine_costume_meshes[HEROINE_COSTUME_MESH_COUNT];
// The second body file and the two meshes each of its mesh sets hides.
extern const char* const second_body_path;
extern const int8_t second_body_hidden[SECOND_BODY_MESH_SETS][2];

// The variant of a costume id, or nullptr: such ids load nothing.
const BodyVariant* find_body_variant(int32_t costume);
// Table rows for the content tools (false past the end).
bool get_body_variant_row(int32_t i, const BodyVariant** row);
bool get_weapon_model_row(int32_t i, int32_t* id, const char** path);
bool get_hat_model_row(int32_t i, int32_t* id, const char** path);
// The file of a weapon or hat model id, or nullptr.
const char* find_weapon_model_path(int32_t id);
const char* find_hat_model_path(int32_t id);

void init_player_actor(void);
void set_weapon_model(int32_t id);
void set_costume_model(int32_t id);
void set_hat_model(int32_t id);
void swap_player_body_model(int32_t flag);
void release_actor_models(void);

// Actor indices: 0..4 enemies, 20 effect model A, 19 effect model B; any other
// index does nothing.
void set_actor_mesh_visible(int32_t actor, int32_t hidden, int32_t mesh);
// Mode 3: the actor's world x and z from the cell given (its own cell).
void place_actor_at_cell(int32_t mode, int32_t actor, int32_t cell_x, int32_t cell_z);
void snap_player_position(int32_t mode);

void switch_player_animation(int32_t anim);
void switch_actor_animation(int32_t anim, int32_t actor);
void finish_animation_blend(int32_t actor);  // -1: the heroine's three models
void step_player_animation(void);
void step_actor_animation(int32_t actor);
// One frame of an enemy's or an effect model's actor (the main loop's stage;
// built with the enemy actor, actors/enemy_actor.cpp).
void update_actor_slot(int32_t actor);

void update_player_facing(void);
void apply_player_yaw(void);
void compute_player_grid_step(void);
void face_actor_quarter(int32_t actor, int32_t degrees);
void apply_actor_yaw(int32_t actor, float tilt);

void draw_player_shadow(int32_t pass);
void draw_shadow_at(float x, float y, float z, int32_t flag);
void draw_actor_shadow(int32_t actor, int32_t flag);

// The triangle a shadow lays on one hit polygon: corners raised by half the
// normal, alpha by height below the point, texture spread over `span` units.
void make_shadow_triangle(const HitPolygon& hit, Vector3 point, float span, PolyVertex out[3]);
