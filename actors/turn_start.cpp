// The heroine's turn start. Not built yet beyond its state: no turn is started here.
#include "actors/turn_start.h"

int32_t pending_action;
int8_t chant_state, chant_action;
int32_t locked_target_slot = -1;

void start_player_turn(void) {}
void release_chanted_spell(void) {}
