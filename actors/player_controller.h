// The heroine's controller: her turn actions, movement and item effects.
#pragma once

#include <cstdint>

extern int32_t player_motion_frames;  // frames left of the current one-shot animation
extern uint8_t weapon_stance;         // 1 weapon ready, 0 lowered
extern uint8_t player_strike_state;   // 1 while a melee strike is pending
extern float player_jump_start_y;     // world y where the current hop began

void update_player_controller(void);
