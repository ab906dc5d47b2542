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
// What a level-up to `level` adds to the max-HP base (a level-down from it
// takes the same away).
int32_t level_up_hp_gain(int32_t level);
// The max-HP base and the STR and MAG bases a new game reaches at `level`
// by level-ups alone: the least a game at that level can hold.
int32_t new_game_max_hp_base(int32_t level);
int32_t new_game_stat_base(int32_t level);
// One level down: the level, STR and MAG bases by one, the max-HP base by
// that level's gain, never taking the base or her maximum HP below 1.
void step_level_down(void);
void run_collapse_sequence(void);
void run_return_home(void);
