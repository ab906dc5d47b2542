// State and operations of the heroine's models, the enemy spawn, the HUD, the
// controller and the equipment tables that building a floor reads and resets.
// Their own modules define them; until those modules are in the game,
// stand-ins in pending_calls.cpp keep the floor build linking and running.
#pragma once

#include <cstdint>

// Field state owned by the HUD, the controller, the scripted scenes and the
// fainting sequence.
extern int32_t locked_target_slot;
extern uint8_t cell_handled, cell_handled_alt;
extern int8_t collapse_frames;
extern float cutscene_walk_direction[3];
extern int8_t chant_action, chant_state;
extern int32_t decide_lock_frames;

// Empties the effect and projectile pools and the five enemy slots.
void clear_actors_and_pools(void);
// Keeps map_pp[12] in step with the enemies awake on a battle floor.
void update_battle_flag(void);

// The heroine's placement and models.
void snap_player_position(int32_t mode);
void set_costume_model(int32_t id);
void set_weapon_model(int32_t id);
void set_hat_model(int32_t id);

// Equipment tables: class through the pointer, name, lines, model id (value)
// and price into lookup_result.
void get_weapon_text(int32_t id, int32_t* equipment_class);
void get_armor_text(int32_t id, int32_t* equipment_class);
void recompute_equipment_stats(void);
