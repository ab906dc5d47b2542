// Command input: keys and pad to direction and action bytes, pause, menu keys
// and the start of a turn.
#pragma once

#include <cstdint>

// What action_code holds while a dialogue runs.
enum DialogueActionCode {
  DIALOGUE_ACTION_LEFT = 104,
  DIALOGUE_ACTION_RIGHT = 106,
  DIALOGUE_ACTION_CANCEL = 124,
  DIALOGUE_ACTION_CAMERA = 125,
  DIALOGUE_ACTION_DECIDE = 126,
};

extern uint8_t paused;
extern float camera_zoom;
extern int8_t input_x_dir, input_z_dir;
extern int8_t action_code, action_code_alt;
extern uint8_t cell_cursor_held;
// Keypad code of a climb waiting for the hop to reach the upper level, 0 none.
extern int8_t step_direction;
// The cell (x, level, z) the heroine stood on when her step began.
extern int32_t player_previous_cell[3];

void process_player_input(void);
