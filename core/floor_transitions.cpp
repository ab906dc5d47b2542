// Floor transitions and room crossing. Not built yet: both stages do nothing.
#include "core/floor_transitions.h"

int32_t field_input_cooldown;
uint8_t cell_handled, cell_handled_alt;

void handle_floor_transitions(void) {}
void handle_room_crossing(void) {}
