// State and operations of the actors, the turn clock, the equipment tables and
// the pop-ups that building a floor reads and resets. Their own modules define
// them; until those modules are in the game, stand-ins in pending_calls.cpp
// keep the floor build linking and running.
#pragma once

#include <cstdint>

#include "actors/effects.h"
#include "actors/enemy_slots.h"

// Enemy slots: the cell each actor stands on.
extern int32_t enemy_cell_x[ACTOR_SLOT_COUNT], enemy_cell_z[ACTOR_SLOT_COUNT];

// Floor and field state owned by the battle, HUD, controller and clock modules.
extern int8_t battle_counter;
extern int32_t locked_target_slot;
extern uint8_t cell_handled, cell_handled_alt;
extern int8_t collapse_frames;
extern float cutscene_walk_direction[3];
extern int8_t chant_action, chant_state;
extern int8_t step_direction;
extern int8_t return_home_state;
extern float player_turn_start_y;
extern int32_t decide_lock_frames;

// Empties the effect and projectile pools and the five enemy slots.
void clear_actors_and_pools(void);
// Keeps map_pp[12] in step with the enemies awake on a battle floor.
void update_battle_flag(void);

// The heroine's models and placement.
void snap_player_position(int32_t mode);
void place_actor_at_cell(int32_t mode, int32_t actor, int32_t cell_x, int32_t cell_z);
void set_costume_model(int32_t id);
void set_weapon_model(int32_t id);
void set_hat_model(int32_t id);

// Equipment tables: class through the pointer, name, lines, model id (value)
// and price into lookup_result.
void get_weapon_text(int32_t id, int32_t* equipment_class);
void get_armor_text(int32_t id, int32_t* equipment_class);
void recompute_equipment_stats(void);

// Posts lookup_result.text as a field message.
void show_field_message(void);
