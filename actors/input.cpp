// Command input. Not built yet: no key is read.
#include "actors/input.h"

uint8_t paused;
float camera_zoom;
int8_t input_x_dir, input_z_dir;
int8_t action_code, action_code_alt;
uint8_t cell_cursor_held;
int8_t step_direction;
int32_t player_previous_cell[3];

void process_player_input(void) {}
