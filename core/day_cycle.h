// New game, next day, level change, fainting and the return home.
#pragma once

void reset_new_game(void);
void start_next_day(void);
void check_level_change(void);
void run_collapse_sequence(void);
void run_return_home(void);
