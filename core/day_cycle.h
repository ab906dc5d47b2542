// New game, next day, level change, fainting and the return home.
#pragma once

#include <cstdint>

// 0 idle; -1 while the fainting report is on screen; 1..119 while the
// collapse sequence runs.
extern int8_t collapse_frames;
// The bag cell the collapse sequence handles next (0..79).
extern int8_t collapse_bag_index;
// 0..3: which bag cells keep their item (the cell's index modulo 4 that
// matches it keeps it); steps on at every empty cell.
extern int8_t collapse_step;

// Where a new game begins: the hill ruins' first floor, where the opening plays.
enum { NEW_GAME_AREA = 35, NEW_GAME_FLOOR = 0 };

void reset_new_game(void);
void start_next_day(void);
void check_level_change(void);
void run_collapse_sequence(void);
void run_return_home(void);
