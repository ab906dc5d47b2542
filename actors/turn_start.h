// The heroine's turn start: passes while asleep or paralysed, chant turns,
// requests left by the menus, and melee.
#pragma once

#include <cstdint>

// The heroine's action for the turn in progress: menus write negative
// requests, the turn start turns them into actions, the controller clears it.
extern int32_t pending_action;
// Chant turns still to go, and the spell they release (0: no chant).
extern int8_t chant_state, chant_action;
// The enemy slot in front of the heroine that the enemy panel shows, -1 none.
extern int32_t locked_target_slot;

// The turn-taking stage inside the input step's field stage.
void start_player_turn(void);
// The spell a finished chant releases.
void release_chanted_spell(void);
