// Enemy slots. Not built yet beyond their state: no enemy is spawned.
#include "actors/enemy_slots.h"

#include "actors/effects.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"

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

void spawn_enemy(int32_t, float, float, float, float) { scratch_result = -1; }
int32_t enemy_facing_key[ACTOR_SLOT_COUNT];

void clear_actors_and_pools(void) {
  for (int i = 0; i < EFFECT_COUNT; ++i) effects.kind[i] = 0;
  for (int i = 0; i < PROJECTILE_COUNT; ++i) projectiles.kind[i] = 0;
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot) enemy_kind[slot] = 0;
}

// Not built yet: the battle state of a floor stays as the floor build set it.
void update_battle_flag(void) {}
