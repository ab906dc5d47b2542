// Enemy slots: slots 0..4 are enemies, 19 and 20 the effect-model actors
// (they use only the position, cell and facing arrays). A slot is free when
// its kind is 0; a freed slot keeps its model for the next enemy of that kind.
#pragma once

#include <cstdint>

enum { ACTOR_SLOT_COUNT = 21, ENEMY_SLOT_COUNT = 5 };

extern int32_t enemy_kind[ACTOR_SLOT_COUNT];
extern float enemy_x[ACTOR_SLOT_COUNT], enemy_y[ACTOR_SLOT_COUNT], enemy_z[ACTOR_SLOT_COUNT];
extern int32_t enemy_cell_x[ACTOR_SLOT_COUNT], enemy_cell_z[ACTOR_SLOT_COUNT];
extern int8_t enemy_shown_frames[ENEMY_SLOT_COUNT];
extern float enemy_height[ENEMY_SLOT_COUNT];
extern uint8_t enemy_shadow_style[ENEMY_SLOT_COUNT];  // 0 small shadow, 1 large, other none
extern int32_t enemy_model_kind[ENEMY_SLOT_COUNT];
extern int32_t enemy_hp[ENEMY_SLOT_COUNT], enemy_max_hp[ENEMY_SLOT_COUNT];
extern int32_t enemy_icon[ENEMY_SLOT_COUNT];  // the kind's EnemyFamily, also its icon
extern int8_t enemy_state[ENEMY_SLOT_COUNT];  // -5 not yet aware, 0 aware, 1 melee chosen, 2 striking
extern int8_t twait[ENEMY_SLOT_COUNT];        // turn-wait state of the enemy's controller
extern uint8_t enemy_flags[ENEMY_SLOT_COUNT][6];  // byte 1: poison turns left
extern uint8_t enemy_fall_state[ENEMY_SLOT_COUNT];  // 0 level, 1 or 2 climbing, 255 descending
extern int8_t enemy_step_target_x[ENEMY_SLOT_COUNT], enemy_step_target_z[ENEMY_SLOT_COUNT];

// Puts an enemy of `kind` on cell (x, z) (given as floats) at height y, facing
// in degrees; the slot taken, or -1 when all five are busy, in scratch_result.
void spawn_enemy(int32_t kind, float x, float y, float z, float facing);
// Facing as a keypad code 2/4/6/8 that an event has set; 0 leaves the facing alone.
extern int32_t enemy_facing_key[ACTOR_SLOT_COUNT];

// The model file of an enemy kind, or nullptr for a kind without one.
const char* get_enemy_model_path(int32_t kind);
// The rows of the enemy model file table for the content tools (false past the end).
bool get_enemy_model_file_row(int32_t i, const char** path);

// For the content tools: the animation lengths (entries 0..9) a spawn gives a
// kind away from home, and the uniform model scale of a model-scale code.
void get_enemy_anim_lengths(int32_t kind, uint8_t lengths[10]);
float get_enemy_model_scale(int32_t scale_code);

// Empties the effect and projectile pools and the five enemy slots.
void clear_actors_and_pools(void);
// Keeps map_pp[12] in step with the enemies awake on a battle floor.
void update_battle_flag(void);

// The rest of the slot record (parallel arrays, one entry per slot).
// Skill list: entries 0..9 the kind's skills, 10 and 11 spare. Animation
// lengths: entries 0..9 by enemy animation, 10..19 stay 0.
enum { SKILL_LIST_LENGTH = 12, ENEMY_ANIM_LENGTH_COUNT = 20, ENEMY_ANIM_KINDS = 10 };
enum { ACTOR_ARRAY_LENGTH = ACTOR_SLOT_COUNT };  // effect-model actors 19 and 20: actors/models.h
extern int32_t enemy_attack[ENEMY_SLOT_COUNT];
extern int32_t enemy_exp_reward[ENEMY_SLOT_COUNT], enemy_coin_reward[ENEMY_SLOT_COUNT];
extern int8_t enemy_strike_countdown[ENEMY_SLOT_COUNT];  // frames until the melee strike lands
extern int8_t enemy_walk_frames[ENEMY_SLOT_COUNT];
extern int8_t enemy_cooldown[ENEMY_SLOT_COUNT];
extern int32_t enemy_last_cell_x[ENEMY_SLOT_COUNT], enemy_last_cell_z[ENEMY_SLOT_COUNT];
extern int32_t enemy_turn_action[ENEMY_SLOT_COUNT];
extern int32_t enemy_action_frames[ENEMY_SLOT_COUNT];
extern int32_t enemy_anim_frames[ENEMY_SLOT_COUNT];
extern int32_t enemy_cycle_frames[ENEMY_SLOT_COUNT];
extern int8_t enemy_cycle_phase[ENEMY_SLOT_COUNT];
extern float th[ACTOR_SLOT_COUNT];  // facing in degrees
extern int32_t enemy_skills[ENEMY_SLOT_COUNT][SKILL_LIST_LENGTH];
extern uint8_t enemy_anim_lengths[ENEMY_SLOT_COUNT][ENEMY_ANIM_LENGTH_COUNT];
extern int32_t enemy_loaded_model_kind[ENEMY_SLOT_COUNT];
extern const char* enemy_slot_names[ENEMY_SLOT_COUNT];
