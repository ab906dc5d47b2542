// The animated model instances of all actors, the heroine's models, and
// their animation and shadows.
#pragma once

#include <cstdint>

#include "platform/kit.h"

struct ModelSlot {
  float position[3];
  float direction[3];
  float yaw;
  float jump;
  ModelHandle model;
  int32_t animation_id;
  int32_t current_attach;
  float current_time;
  int32_t previous_attach;
  float previous_time;
  float blend_rate;
};

enum ModelSlotIndex {
  MODEL_SLOT_PLAYER_BODY = 0,
  MODEL_SLOT_WEAPON = 1,
  MODEL_SLOT_HEADWEAR = 2,
  MODEL_SLOT_ENEMIES = 3,
  MODEL_SLOT_EFFECT_A = 8,
  MODEL_SLOT_EFFECT_B = 9,
  MODEL_SLOT_COUNT = 10,
};

extern ModelSlot model_slots[MODEL_SLOT_COUNT];

void init_player_actor(void);
void release_actor_models(void);
void update_actor_slot(int slot);
// Mode 3: the actor's world x and z from its cell (enemy slots 0..4, 19, 20).
void place_actor_at_cell(int mode, int actor, int32_t cell_x, int32_t cell_z);
