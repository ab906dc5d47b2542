// The heroine's turn start: passes while asleep or paralysed, chant turns,
// requests left by the menus, and melee.
#pragma once

#include <cstdint>

// The heroine's action for the turn in progress: menus write negative
// requests, the turn start turns them into actions, the controller clears it.
extern int32_t pending_action;
