// The turn and day clock. Not built yet: the stages do nothing.
#include "core/turn_clock.h"

float turn_timer;
uint8_t turn_running;

void advance_turn(void) {}
void end_turn(void) {}
void apply_clock_events(void) {}
