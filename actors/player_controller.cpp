// The heroine's controller. Not built yet: the stage does nothing.
#include "actors/player_controller.h"

int32_t player_motion_frames;
uint8_t weapon_stance;
uint8_t player_strike_state;
float player_jump_start_y;

void update_player_controller(void) {}
