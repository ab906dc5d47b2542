// The turn clock (20 frames a turn) and the day clock with its events.
#pragma once

#include <cstdint>

extern float turn_timer;       // 0 waiting for the player; 1.0 .. 20 while a turn runs
extern uint8_t turn_running;

void advance_turn(void);
void end_turn(void);
void apply_clock_events(void);
