// New game, next day, level change, fainting and the return home.
#pragma once

#include <cstdint>

// 0 idle; -1 while the fainting report is on screen; 1..119 while the
// collapse sequence runs.
extern int8_t collapse_frames;

void reset_new_game(void);
void start_next_day(void);
void check_level_change(void);
void run_collapse_sequence(void);
void run_return_home(void);
