// Floor transitions (warp circles, pits, exits, prompts) and room crossing.
#pragma once

#include <cstdint>

extern int32_t field_input_cooldown;
// 1 once the heroine's cell has fired its warp or return point, and once her
// arrival on it has been looked at for items; both cleared when she steps.
extern uint8_t cell_handled, cell_handled_alt;

void handle_floor_transitions(void);
void handle_room_crossing(void);
