// The heroine's turn start: passes while asleep or paralysed, chant turns
// and the spell a finished chant releases, requests left by the menus, and
// melee. Starting a turn sets the turn timer; the controller plays it.
#pragma once

#include <cstdint>

#include "actors/items.h"

// The heroine's action for the turn in progress: menus write negative
// requests, the turn start turns them into actions, the controller clears it.
enum PendingAction {
  PENDING_NONE = 0,
  PENDING_ATTACK = 2,
  PENDING_USE_ITEM = 20,
  PENDING_SPELL = 30,
  PENDING_TECHNIQUE = 31,
  PENDING_PASS = 32,
  PENDING_REQUEST_USE_ITEM = -20,
  PENDING_REQUEST_CHANT = -29,
  PENDING_REQUEST_SPELL = -30,
  PENDING_REQUEST_TECHNIQUE = -31,
  PENDING_REQUEST_EQUIP = -32,
  PENDING_REQUEST_PLACE = -33,
};

extern int32_t pending_action;
// Chant turns still to go, and the spell they release (0: no chant).
extern int8_t chant_state, chant_action;
// The enemy slot in front of the heroine that the enemy panel shows, -1 none.
extern int32_t locked_target_slot;

// The turn-taking stage inside the input step's field stage.
void start_player_turn(void);
// The spell a finished chant releases, from the heroine's cell and facing.
void release_chanted_spell(void);
