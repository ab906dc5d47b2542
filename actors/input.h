// Command input: keys and pad through the key bindings to direction and
// action bytes, the pause, the input filters, the camera-quadrant turn of the
// directions, and in field play the grid step, climbs, turning in place,
// picking up, special cells and the field screens.
#pragma once

#include <cstdint>

// What a bound key or pad button writes (the numeric keypad has fixed codes).
enum ActionCode {
  ACTION_NONE = 0,
  ACTION_SPELLS = 1,
  ACTION_PLACE = 3,
  ACTION_ALT_5 = 5,  // held modifier: straight directions become diagonals, the heroine only turns
  ACTION_MENU = 17,
  ACTION_LOOK = 19,
  ACTION_CANCEL = 24,
  ACTION_DECIDE = 26,
  ACTION_CAMERA = 28,
  ACTION_JUMP = 33,  // written by the step itself when a step needs a climb
};

// What action_code holds while a dialogue runs.
enum DialogueActionCode {
  DIALOGUE_ACTION_LEFT = 104,
  DIALOGUE_ACTION_RIGHT = 106,
  DIALOGUE_ACTION_CANCEL = 124,
  DIALOGUE_ACTION_CAMERA = 125,
  DIALOGUE_ACTION_DECIDE = 126,
};

// What the direction bytes hold while a one-cell step is under way.
enum MotionCode {
  MOTION_Z_MINUS = 12,
  MOTION_X_MINUS = 14,
  MOTION_X_PLUS = 16,
  MOTION_Z_PLUS = 18,
};

enum { STEP_FRAMES = 20, SHOP_LIST_LENGTH = 80 };

extern uint8_t paused;
extern float camera_zoom;  // -500..500, added to the camera distance
// Cleared by the main loop at the start of every frame.
extern int8_t input_x_dir, input_z_dir;  // 4 / 6 and 8 / 2, or a MotionCode during a step
extern int8_t action_code, action_code_alt;
extern uint8_t cell_cursor_held;
// Persisting.
extern int8_t move_repeat_delay;   // frames before turning in place may search again
// Keypad code of a climb waiting for the hop to reach the upper level, 0 none.
extern int8_t step_direction;
extern int8_t step_frames_x, step_frames_z;  // frames left of the current step per axis, -20..20
extern int32_t decide_lock_frames;           // frames decide must be released before it counts
// Where the heroine stood when her step began: position, and cell (x, level, z).
extern float player_previous_position[3];
extern int32_t player_previous_cell[3];
// The stock of the shop on the heroine's cell (item ids, 3000 + equipment ids).
extern int32_t item_list[SHOP_LIST_LENGTH];

void process_player_input(void);

// The stages of the input step, callable one by one (tests drive them).
void read_input_devices(void);        // pad, cursor keys, numeric keypad, climb lock, bound keys
void toggle_pause(void);
void apply_input_filters(void);
void turn_directions_by_camera(void);
void cycle_stone_kind(void);
void run_field_input(void);          // turn start, turn in place, grid step, step progress
void step_player_on_grid(int32_t level);
void pick_up_at_player_cell(void);
void check_player_cell_events(void);
void fill_shop_stock(void);
// The action code a key binding entry (0..18) stands for; codes the game
// does not know read as 0.
int8_t bound_action(int32_t entry);
