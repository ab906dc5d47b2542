// Stand-ins for state and operations that the heroine's models, the enemy
// spawn, the HUD, the controller and the equipment tables own. Each is a weak
// definition: the module's own definition replaces it as soon as that module
// is part of the game. The stand-ins do the least that keeps a floor build
// meaningful (emptied pools, the heroine's cell placement, the "no model"
// answers of the equipment tables).
#include "floors/pending_calls.h"

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "platform/kit.h"

#define PENDING __attribute__((weak))

PENDING int32_t locked_target_slot = -1;
PENDING uint8_t cell_handled;
PENDING uint8_t cell_handled_alt;
PENDING int8_t collapse_frames;
PENDING float cutscene_walk_direction[3] = {0.0f, 0.0f, 1.0f};
PENDING int8_t chant_action;
PENDING int8_t chant_state;
PENDING int32_t decide_lock_frames;

PENDING void clear_actors_and_pools(void) {
  for (int i = 0; i < EFFECT_COUNT; ++i) effects.kind[i] = 0;
  for (int i = 0; i < PROJECTILE_COUNT; ++i) projectiles.kind[i] = 0;
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot) enemy_kind[slot] = 0;
}

PENDING void update_battle_flag(void) {}

PENDING void snap_player_position(int32_t) {
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  body.position[0] = (float)(player_cell_x * 600 - current_room_x * 9000 - 4200);
  body.position[2] = (float)(player_cell_z * 600 - current_room_z * 9000 - 4200);
  SetModelPosition(body.model, Vector3{body.position[0], body.position[1], body.position[2]});
}

PENDING void set_costume_model(int32_t) {}
PENDING void set_weapon_model(int32_t) {}
PENDING void set_hat_model(int32_t) {}

PENDING void get_weapon_text(int32_t id, int32_t* equipment_class) {
  if (equipment_class) *equipment_class = -1;
  lookup_result.value = id == 0 ? -1 : 0;
}

PENDING void get_armor_text(int32_t, int32_t* equipment_class) {
  if (equipment_class) *equipment_class = -1;
  lookup_result.value = -1;
}

PENDING void recompute_equipment_stats(void) {}
