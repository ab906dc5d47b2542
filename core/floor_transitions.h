// Floor transitions (warp circles, pits, exits, prompts) and room crossing.
#pragma once

#include <cstdint>

extern int32_t field_input_cooldown;

void handle_floor_transitions(void);
void handle_room_crossing(void);
