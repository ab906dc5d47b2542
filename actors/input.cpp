// Command input: the heroine's per-frame input step. Keys and the pad become
// direction and action bytes through the key bindings; the filters drop what
// the game state forbids; directions turn with the camera; in field play the
// step turns the heroine, starts grid steps and climbs, picks up what lies
// on her arrival cell, opens the screens of special cells and the field
// screens.
#include "actors/input.h"

#include <cmath>

#include "actors/effects.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/dialogue.h"

uint8_t paused;
float camera_zoom;
// Direction bytes use keypad codes: x is 4 or 6, z is 8 or 2, and 0 means none. While a grid step
// runs, advance_step_counters replaces them with motion codes.
int8_t input_x_dir, input_z_dir;
// ACTION_ALT_5 goes only to action_code_alt, so it can be held together with any other action held
// in action_code.
int8_t action_code, action_code_alt;
uint8_t cell_cursor_held;
// turn_in_place picks a new target only while this is below 1, then sets it to 8. run_field_input
// lowers it by one each frame, so a held turn moves on one enemy every 8 frames.
int8_t move_repeat_delay;
// The keypad code of a pending climb. While it is above 0, step_player_on_grid treats that
// direction as asked for, and read_input_devices zeroes any held directions.
int8_t step_direction;
// Signed frame counters for a running step. The sign gives the direction, and each frame
// advance_step_counters moves them one toward 0.
int8_t step_frames_x, step_frames_z;
// Counts down only on frames without ACTION_DECIDE. While it is above 0, any DECIDE is dropped, so
// holding the key does not run the lock out.
int32_t decide_lock_frames;
// This and the previous cell are snapshotted on every frame with no step in progress; the cell is
// stored as x, level, z.
float player_previous_position[3];
int32_t player_previous_cell[3];
int32_t item_list[SHOP_LIST_LENGTH];

namespace {

const float PI = 3.14159265f;

// Key binding entries: 0..7 pad buttons, then these keys.
enum BindingEntry {
  BIND_Z = 8, BIND_X, BIND_C, BIND_A, BIND_S, BIND_D, BIND_Q, BIND_W, BIND_E, BIND_LSHIFT, BIND_SPACE,
};

// bound_action returns ACTION_NONE for any binding value not in this list.
const int8_t known_actions[] = {ACTION_NONE,  ACTION_SPELLS, ACTION_PLACE,  ACTION_ALT_5, ACTION_MENU,
                                ACTION_LOOK,  ACTION_CANCEL, ACTION_DECIDE, ACTION_CAMERA, ACTION_JUMP};

struct KeyDirection {
  int key;
  int8_t x, z;  // 0 leaves that axis as it is
};

// Keys later in a table overwrite earlier ones on the same axis: right wins over left, and down
// wins over up.
const KeyDirection cursor_keys[] = {
    {KEY_LEFT, 4, 0}, {KEY_RIGHT, 6, 0}, {KEY_UP, 0, 8}, {KEY_DOWN, 0, 2}};

const KeyDirection keypad_directions[] = {
    {KEY_NUMPAD4, 4, 0}, {KEY_NUMPAD6, 6, 0}, {KEY_NUMPAD8, 0, 8}, {KEY_NUMPAD2, 0, 2},
    {KEY_NUMPAD7, 4, 8}, {KEY_NUMPAD9, 6, 8}, {KEY_NUMPAD1, 4, 2}, {KEY_NUMPAD3, 6, 2}};

struct KeyCommand {
  int key;
  int8_t action;
};

// When several keys are held, the last one held in this order sets action_code.
const KeyCommand keypad_commands[] = {
    {KEY_RETURN, ACTION_DECIDE}, {KEY_NUMPAD0, ACTION_CAMERA}, {KEY_ADD, ACTION_PLACE},
    {KEY_DECIMAL, ACTION_CANCEL}, {KEY_SUBTRACT, ACTION_MENU}, {KEY_MULTIPLY, ACTION_SPELLS}};

struct BoundKey {
  int key;
  int8_t entry;
};

// S and D are read twice, so they win over W and E.
const BoundKey bound_keys[] = {
    {KEY_C, BIND_C},         {KEY_A, BIND_A},          {KEY_X, BIND_X}, {KEY_Q, BIND_Q},
    {KEY_S, BIND_S},         {KEY_D, BIND_D},          {KEY_LSHIFT, BIND_LSHIFT},
    {KEY_SPACE, BIND_SPACE}, {KEY_W, BIND_W},          {KEY_E, BIND_E}, {KEY_S, BIND_S},
    {KEY_D, BIND_D},         {KEY_Z, BIND_Z}};

// Directions by the camera's yaw: F = yaw / pi. Each row remaps the codes
// 4, 6, 8, 2 (an x code may become a z code and back).
struct QuadrantRow {
  float low, high;
  bool low_included, high_included;
  int8_t remap[4];  // new codes for 4, 6, 8, 2
};

const QuadrantRow quadrant_rows[] = {
    {0.25f, 0.75f, true, true, {6, 4, 2, 8}},     // mirrored
    {-0.25f, 0.25f, false, false, {8, 2, 6, 4}},  // up steps toward x + 1
    {0.75f, 1.25f, false, false, {2, 8, 4, 6}},   // up steps toward x - 1
    {-1e9f, -0.75f, false, false, {2, 8, 4, 6}},
};

struct CellScreen {
  int8_t cell_type;
  int8_t screen;
  int8_t row;
};

// row is the cursor row the screen opens at; the shop fills its stock before it opens.
const CellScreen cell_screens[] = {
    {CELL_EXIT, SCREEN_EXIT_PROMPT, 0},
    {CELL_REST_SPOT, SCREEN_REST_SPOT, 2},
    {CELL_SHOP, SCREEN_SHOP, 0},
};

// The village shop's stock by list position.
enum StockRule { STOCK_ALWAYS, STOCK_FROM_WEEK, STOCK_ON_WEEKDAY };

struct StockRow {
  StockRule rule;
  int8_t when;      // the week from which, or the weekday on which, the row applies
  int8_t position;
  int32_t value;    // item id, or 3000 + equipment id
};

// Rows are applied in order, so a later row overwrites an earlier one for the same position. For
// example, position 9 holds 100 on most days and 109 on weekday 7.
const StockRow village_stock[] = {
    {STOCK_ALWAYS, 0, 0, 10},      {STOCK_ALWAYS, 0, 1, 20},      {STOCK_ALWAYS, 0, 4, 60},
    {STOCK_ALWAYS, 0, 5, 70},      {STOCK_ALWAYS, 0, 6, 80},      {STOCK_ALWAYS, 0, 8, 710},
    {STOCK_ALWAYS, 0, 9, 100},     {STOCK_ALWAYS, 0, 30, 3831},   {STOCK_ALWAYS, 0, 40, 535},
    {STOCK_FROM_WEEK, 2, 10, 90},  {STOCK_FROM_WEEK, 2, 11, 210}, {STOCK_FROM_WEEK, 2, 12, 220},
    {STOCK_FROM_WEEK, 2, 13, 230}, {STOCK_FROM_WEEK, 2, 14, 240}, {STOCK_FROM_WEEK, 2, 15, 250},
    {STOCK_FROM_WEEK, 2, 20, 3861}, {STOCK_FROM_WEEK, 2, 21, 3881}, {STOCK_FROM_WEEK, 2, 31, 3400},
    {STOCK_FROM_WEEK, 2, 32, 3200}, {STOCK_FROM_WEEK, 2, 33, 3300}, {STOCK_FROM_WEEK, 2, 34, 3420},
    {STOCK_FROM_WEEK, 2, 35, 3832},
    {STOCK_FROM_WEEK, 3, 7, 57},   {STOCK_FROM_WEEK, 3, 22, 310}, {STOCK_FROM_WEEK, 3, 23, 320},
    {STOCK_FROM_WEEK, 3, 24, 330}, {STOCK_FROM_WEEK, 3, 25, 340}, {STOCK_FROM_WEEK, 3, 26, 350},
    {STOCK_FROM_WEEK, 3, 27, 360}, {STOCK_FROM_WEEK, 3, 28, 370}, {STOCK_FROM_WEEK, 3, 29, 380},
    {STOCK_FROM_WEEK, 3, 36, 3821}, {STOCK_FROM_WEEK, 3, 37, 3020}, {STOCK_FROM_WEEK, 3, 38, 3921},
    {STOCK_FROM_WEEK, 3, 41, 510}, {STOCK_FROM_WEEK, 3, 42, 536}, {STOCK_FROM_WEEK, 3, 43, 537},
    {STOCK_FROM_WEEK, 3, 49, 3902},
    {STOCK_FROM_WEEK, 4, 39, 3834}, {STOCK_FROM_WEEK, 4, 44, 538},
    {STOCK_ON_WEEKDAY, 1, 2, 125}, {STOCK_ON_WEEKDAY, 1, 3, 125},
    {STOCK_ON_WEEKDAY, 2, 2, 122}, {STOCK_ON_WEEKDAY, 2, 3, 122}, {STOCK_ON_WEEKDAY, 2, 19, 701},
    {STOCK_ON_WEEKDAY, 3, 2, 123}, {STOCK_ON_WEEKDAY, 3, 3, 123}, {STOCK_ON_WEEKDAY, 3, 19, 702},
    {STOCK_ON_WEEKDAY, 4, 2, 124}, {STOCK_ON_WEEKDAY, 4, 3, 124}, {STOCK_ON_WEEKDAY, 4, 19, 703},
    {STOCK_ON_WEEKDAY, 5, 2, 122}, {STOCK_ON_WEEKDAY, 5, 3, 122}, {STOCK_ON_WEEKDAY, 5, 19, 704},
    {STOCK_ON_WEEKDAY, 6, 2, 123}, {STOCK_ON_WEEKDAY, 6, 3, 123},
    {STOCK_ON_WEEKDAY, 7, 9, 109}, {STOCK_ON_WEEKDAY, 7, 19, 398},
};

// The grid step's directions in the order they are tried, with the facing
// they give and the cell offset they lead to.
struct StepDirection {
  int8_t code;  // keypad code
  int8_t x, z;  // the direction bytes that ask for it
  int8_t dx, dz;
  // Diagonals face along x only (face_z is 0), while the step still moves on both axes.
  float face_x, face_z;
};

// Straight directions come first. step_player_on_grid checks every entry, and a second match on an
// axis whose counter is already running is skipped.
const StepDirection step_directions[] = {
    {4, 4, 0, -1, 0, -1, 0},  {6, 6, 0, 1, 0, 1, 0},   {8, 0, 8, 0, 1, 0, 1},
    {2, 0, 2, 0, -1, 0, -1},  {7, 4, 8, -1, 1, -1, 0}, {9, 6, 8, 1, 1, 1, 0},
    {1, 4, 2, -1, -1, -1, 0}, {3, 6, 2, 1, -1, 1, 0},
};

// The eight neighbours, one eighth clockwise at a time.
const int8_t clockwise[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

const char* const TEXT_WEAPON_LIES_HERE = "武器が落ちている";
const char* const TEXT_ITEM_PICKED_UP = "アイテムを拾った";
const char* const TEXT_ARMOUR_PICKED_UP = "装備を拾った";
const char* const TEXT_CANNOT_CARRY = "これ以上持てない";
const char* const TEXT_STARVING = "空腹が限界を越えた";

bool screen_open() { return menu_open != 0; }
bool screen_is(int8_t id) { return menu_open != 0 && screen_id == id; }

// Keeps alt 5 apart so that it does not overwrite the main action.
void set_action(int8_t code) {
  if (code == ACTION_ALT_5) action_code_alt = code;
  else action_code = code;
}

// Leaves action_code_alt alone; clear_all also drops it.
void clear_directions_and_command() {
  input_x_dir = 0;
  input_z_dir = 0;
  action_code = 0;
}

void clear_all() {
  clear_directions_and_command();
  action_code_alt = 0;
}

void show_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// For example, cell 10 in room 1 gives 6000 - 9000 - 4200 = -7200.
float cell_centre(int32_t cell, int8_t room) { return cell * 600.0f - room * 9000.0f - 4200.0f; }

// Buttons 0..7 go through the key bindings. Directions read later win, so left beats right and
// down beats up.
void read_pad() {
  int bits = GetPadInputBits(PAD_ID_FIRST);
  for (int n = 0; n < 8; ++n)
    if (bits & (PAD_BIT_BUTTON_0 << n)) set_action(bound_action(n));
  if (bits & PAD_BIT_UP) input_z_dir = 8;
  if (bits & PAD_BIT_DOWN) input_z_dir = 2;
  if (bits & PAD_BIT_RIGHT) input_x_dir = 6;
  if (bits & PAD_BIT_LEFT) input_x_dir = 4;
}

void read_key_directions(const KeyDirection* keys, int count) {
  for (int i = 0; i < count; ++i)
    if (IsKeyDown(keys[i].key)) {
      if (keys[i].x != 0) input_x_dir = keys[i].x;
      if (keys[i].z != 0) input_z_dir = keys[i].z;
    }
}

// Numpad mode 0 reads directions and commands, 1 reads directions only, and 2 or more reads
// neither. The settings screen always reads both.
void read_numeric_keypad() {
  const bool settings = screen_is(SCREEN_CONFIG);
  if (srpg[PROGRESS_NUMPAD_MODE] < 2 || settings)
    read_key_directions(keypad_directions, sizeof keypad_directions / sizeof keypad_directions[0]);
  if (srpg[PROGRESS_NUMPAD_MODE] == 0 || settings)
    for (const KeyCommand& k : keypad_commands)
      if (IsKeyDown(k.key)) action_code = k.action;
}

// Later entries win, which is why S and D appear a second time.
void read_bound_keys() {
  for (const BoundKey& k : bound_keys)
    if (IsKeyDown(k.key)) set_action(bound_action(k.entry));
}

// Starts the step toward (dx, dz), or the climb, or nothing when refused.
void try_step(const StepDirection& d, int32_t level) {
  int32_t x = player_cell_x + d.dx, z = player_cell_z + d.dz;
  // The floors are walled at their edges; a step off the floor is refused all the same.
  if (!is_floor_cell(x, z)) return;
  if (d.dx != 0 && d.dz != 0) {
    // A diagonal squeezes between its two side cells: both must be plain steps.
    check_step(player_cell_x + d.dx, player_cell_z, level);
    // Any result other than a plain step on a side cell refuses the diagonal.
    if ((int)scratch_floats[0] != 0) return;
    check_step(player_cell_x, player_cell_z + d.dz, level);
    if ((int)scratch_floats[0] != 0) return;
  }
  // For the target cell, r is 0 for a plain step and 1 for a climb. o is non-zero when something
  // stands there.
  check_step(x, z, level);
  float r = scratch_floats[0];
  check_cell_occupied(-1, x, z);
  float o = scratch_floats[1];
  if (r == 0.0f && o == 0.0f) {
    const float* p = player_position;
    if (d.dx != 0) {
      // x steps count toward 0 from the side of their sign, and advance_step_counters turns the
      // sign into a motion code.
      step_frames_x = (int8_t)(d.dx < 0 ? -STEP_FRAMES : STEP_FRAMES);
      player_previous_position[0] = p[0];
      player_previous_position[1] = p[1];
    }
    if (d.dz != 0) {
      // The z sign is inverted: a step to z + 1 gets a negative counter, which
      // advance_step_counters turns into MOTION_Z_PLUS.
      step_frames_z = (int8_t)(d.dz > 0 ? -STEP_FRAMES : STEP_FRAMES);
      player_previous_position[1] = p[1];
      player_previous_position[2] = p[2];
    }
    // The cell changes at once, while the step counters carry the body over the following frames.
    player_cell_x = x;
    player_cell_z = z;
    // Resetting both flags lets the pick-up and cell-screen checks run once for the new cell.
    cell_handled = 0;
    cell_handled_alt = 0;
    // The first step of a turn starts the turn timer.
    if (turn_started == 0) {
      turn_timer = TURN_START;
      turn_started = 1;
    }
  } else if (r == 1.0f && o == 0.0f) {
    // A climb asks for ACTION_JUMP in this frame and keeps step_direction for the frames that
    // follow.
    action_code = ACTION_JUMP;
    step_direction = d.code;
  }
}

void turn_in_place() {
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  float wanted[3] = {body.direction[0], body.direction[1], body.direction[2]};
  if (move_repeat_delay < 1) {
    // The next enemy clockwise from where she faces (the same one when alone).
    int start = 7;  // facing nowhere: the search begins at (0, 1)
    for (int i = 0; i < 8; ++i)
      if (clockwise[i][0] == player_facing_step[0] && clockwise[i][1] == player_facing_step[1])
        start = i;
    bool found = false;
    int i = start;
    // Nine tries visit every neighbour. The cell she already faces comes last, so a lone enemy is
    // found again.
    for (int tries = 0; tries < 9 && !found; ++tries) {
      i = (i + 1) % 8;
      player_facing_step[0] = clockwise[i][0];
      player_facing_step[1] = clockwise[i][1];
      int32_t x = player_cell_x + clockwise[i][0], z = player_cell_z + clockwise[i][1];
      if (!is_floor_cell(x, z)) continue;
      check_cell_occupied(-1, x, z);
      found = scratch_floats[1] > 0.0f;
    }
    // player_facing_step has been stepped through the search even when no enemy was found.
    if (!found) {
      compute_player_grid_step();
    } else {
      int8_t dx = (int8_t)player_facing_step[0], dz = (int8_t)player_facing_step[1];
      // The direction bytes point at the enemy found, so the loop below turns the body to face it.
      input_x_dir = dx < 0 ? 4 : dx > 0 ? 6 : 0;
      input_z_dir = dz < 0 ? 2 : dz > 0 ? 8 : 0;
      sound_effect_request = SE_ON09;
    }
    move_repeat_delay = 8;
  }
  // The turn copies dx and dz directly, so diagonals face along both axes here.
  for (const StepDirection& d : step_directions)
    if (input_x_dir == d.x && input_z_dir == d.z && (d.x != 0 || d.z != 0)) {
      wanted[0] = (float)d.dx;
      wanted[1] = 0.0f;
      wanted[2] = (float)d.dz;
    }
  // The directions are used up by the turn, so step_player_on_grid can only act on step_direction
  // after this.
  input_x_dir = 0;
  input_z_dir = 0;
  for (int k = 0; k < 3; ++k) body.direction[k] = wanted[k];
}

// While a counter is non-zero, the direction byte is replaced by a motion code and any action is
// dropped for that frame.
void advance_step_counters() {
  if (step_frames_x < 0) {
    ++step_frames_x;
    input_x_dir = MOTION_X_MINUS;
    action_code = 0;
  } else if (step_frames_x > 0) {
    --step_frames_x;
    input_x_dir = MOTION_X_PLUS;
    action_code = 0;
  }
  if (step_frames_z < 0) {
    ++step_frames_z;
    input_z_dir = MOTION_Z_PLUS;
    action_code = 0;
  } else if (step_frames_z > 0) {
    --step_frames_z;
    input_z_dir = MOTION_Z_MINUS;
    action_code = 0;
  }
}

void zoom_camera() {
  // menu_input_cooldown is set to 1 and drops back to 0 at the end of the same frame. A held key
  // therefore zooms 20 every frame (10 frames give +200), but it blocks open_field_screens in that
  // frame.
  if (IsKeyDown(KEY_F7) && menu_input_cooldown == 0) {
    camera_zoom = std::fmin(camera_zoom + 20.0f, 500.0f);
    menu_input_cooldown = 1;
  }
  if (IsKeyDown(KEY_F6) && menu_input_cooldown == 0) {
    camera_zoom = std::fmax(camera_zoom - 20.0f, -500.0f);
    menu_input_cooldown = 1;
  }
}

void starve_when_empty() {
  // Runs only between turns with no screen open.
  if (screen_open() || turn_timer != 0.0f || turn_running != 0) return;
  if (player_hp > 0 && player_satiety < 1) {
    player_hp = 0;
    show_message(TEXT_STARVING);
  }
}

void open_field_screens() {
  if (menu_input_cooldown != 0 || screen_open()) return;
  if (action_code == ACTION_SPELLS) {
    int8_t v = spell_row_saved;
    // A saved row of 0..39 is split into a page and a row: 23 becomes column 2, row 3. Any other
    // value opens column 0 at that row as it stands.
    bool paged = v >= 0 && v <= 39;
    menu_open = 1;
    screen_id = SCREEN_SPELLS;
    cursor_column = (int8_t)(paged ? v / 10 : 0);
    cursor_row = (int8_t)(paged ? v % 10 : v);
  } else if (action_code == ACTION_MENU) {
    menu_open = 1;
    screen_id = SCREEN_MAIN_MENU;
    cursor_column = 0;
    cursor_row = main_menu_row_saved;
  } else {
    return;
  }
  sound_effect_request = SE_PORIN;
  // At 16, the decrement at the end of the frame leaves 15 further frames blocked.
  menu_input_cooldown = 16;
}

}  // namespace

int8_t bound_action(int32_t entry) {
  // Entries outside 0..BIND_SPACE, and binding values not in known_actions, give ACTION_NONE.
  if (entry < 0 || entry > BIND_SPACE) return ACTION_NONE;
  int8_t code = (int8_t)key_bindings[entry];
  for (int8_t known : known_actions)
    if (code == known) return code;
  return ACTION_NONE;
}

void read_input_devices(void) {
  read_pad();
  read_key_directions(cursor_keys, sizeof cursor_keys / sizeof cursor_keys[0]);
  read_numeric_keypad();
  // While a climb waits for the hop, held directions do nothing.
  if (step_direction > 0 && !screen_open() && message_active == 0 && home_backdrop == 0) {
    input_x_dir = 0;
    input_z_dir = 0;
  }
  read_bound_keys();
}

void toggle_pause(void) {
  if (!IsKeyDown(KEY_F2) || menu_input_cooldown != 0) return;
  paused = paused == 0 ? 1 : 0;
  sound_effect_request = SE_REONN2;
  menu_input_cooldown = 32;
}

// The filters run in order, and each one sees what the previous one left.
void apply_input_filters(void) {
  const bool no_screen = !screen_open();
  if ((model_slots[MODEL_SLOT_PLAYER_BODY].animation_id == 17 && home_backdrop == 0) || paused == 1)
    clear_directions_and_command();
  // DECIDE is dropped while the lock lasts, and the lock runs down only on frames without DECIDE.
  if (action_code != ACTION_DECIDE) {
    if (decide_lock_frames > 0) --decide_lock_frames;
  } else if (decide_lock_frames > 0) {
    action_code = 0;
  }
  // Confusion replaces a pressed direction with one taken from anim_clock. At 5 it gives (4,0), at
  // 15 (4,8), at 25 (0,8), at 35 (0,2), at 45 (6,2), and from 50 (6,0).
  if (status_turns[STATUS_CONFUSION] > 0 && no_screen && message_active == 0 &&
      action_code != ACTION_CAMERA && action_code != ACTION_CANCEL && action_code != ACTION_LOOK &&
      (input_x_dir != 0 || input_z_dir != 0)) {
    int c = (int)anim_clock;
    input_x_dir = c <= 19 ? 4 : c >= 40 ? 6 : 0;
    input_z_dir = c >= 10 && c <= 29 ? 8 : c >= 30 && c <= 49 ? 2 : 0;
  }
  if (srpg[PROGRESS_CAMERA_LOCK] == 1 && action_code == ACTION_CAMERA) action_code = 0;
  // On the field a JUMP only comes from try_step within the frame, so a leftover one is dropped
  // here.
  if (action_code == ACTION_JUMP && no_screen) action_code = 0;
  if (step_frames_x == 0 && step_frames_z == 0) {
    for (int k = 0; k < 3; ++k) player_previous_position[k] = player_position[k];
    player_previous_cell[0] = player_cell_x;
    player_previous_cell[1] = player_cell_level;
    player_previous_cell[2] = player_cell_z;
  }
  // While alt 5 is held, single directions turn diagonal: up becomes 4,8, down 6,2, left 4,2 and
  // right 6,8.
  if (action_code_alt == ACTION_ALT_5 && no_screen && turn_started == 0) {
    if (input_x_dir == 0 && input_z_dir == 8) input_x_dir = 4;
    else if (input_x_dir == 0 && input_z_dir == 2) input_x_dir = 6;
    else if (input_x_dir == 4 && input_z_dir == 0) input_z_dir = 2;
    else if (input_x_dir == 6 && input_z_dir == 0) input_z_dir = 8;
    // CANCEL or LOOK with alt 5 holds the cell cursor. Clearing alt here also keeps turn_in_place
    // from running.
    if (action_code == ACTION_CANCEL || action_code == ACTION_LOOK) {
      action_code = 0;
      action_code_alt = 0;
      cell_cursor_held = 1;
    }
  }
  if (step_frames_x != 0 || step_frames_z != 0) action_code = 0;
  if (day_clock >= 0.0f && no_screen &&
      (status_turns[STATUS_SLEEP] > 0 || status_turns[STATUS_PARALYSIS] > 0))
    clear_directions_and_command();
  if (chant_action > 0 && no_screen && message_active == 0) clear_all();
  if ((turn_running == 1 && no_screen) || (player_hp < 1 && no_screen) || collapse_frames > 0 ||
      fade_kind > 0)
    clear_all();
  // During dialogue, actions are mapped to dialogue codes, and left or right overrides them.
  // Anything below 100 is then dropped, so only codes from 100 up reach the dialogue.
  if (message_active > 0 && no_screen) {
    if (action_code == ACTION_DECIDE) action_code = DIALOGUE_ACTION_DECIDE;
    else if (action_code == ACTION_CANCEL) action_code = DIALOGUE_ACTION_CANCEL;
    else if (action_code == ACTION_CAMERA) action_code = DIALOGUE_ACTION_CAMERA;
    if (input_x_dir == 4) action_code = DIALOGUE_ACTION_LEFT;
    if (input_x_dir == 6) action_code = DIALOGUE_ACTION_RIGHT;
    input_x_dir = 0;
    input_z_dir = 0;
    if (action_code < 100) action_code = 0;
  }
}

void turn_directions_by_camera(void) {
  // Turns directions on the field when the camera action is not held, or on the floor map screen.
  if (!((action_code != ACTION_CAMERA && !screen_open()) || screen_is(SCREEN_FLOOR_MAP))) return;
  float f = orbit_camera.yaw / PI;
  const QuadrantRow* row = nullptr;
  for (const QuadrantRow& r : quadrant_rows) {
    bool above = r.low_included ? f >= r.low : f > r.low;
    bool below = r.high_included ? f <= r.high : f < r.high;
    if (above && below) row = &r;
  }
  if (!row) return;
  const int8_t codes[4] = {4, 6, 8, 2};
  int8_t old_dirs[2] = {input_x_dir, input_z_dir};
  input_x_dir = 0;
  input_z_dir = 0;
  // Both old bytes are remapped, and a code may change axis. At F = 0, left becomes z 8, and the
  // diagonal 4,8 becomes x 6, z 8.
  for (int8_t old : old_dirs)
    for (int i = 0; i < 4; ++i)
      if (old == codes[i]) {
        int8_t c = row->remap[i];
        if (c == 4 || c == 6) input_x_dir = c;
        else input_z_dir = c;
      }
}

void cycle_stone_kind(void) {
  if (action_code != ACTION_PLACE || field_input_cooldown != 0 || screen_open()) return;
  field_input_cooldown = 12;
  sound_effect_request = SE_CURSOR00_C;
  int8_t& kind = spirit_stones[STONE_SELECTED];
  // The next element that holds stones, else the white stones.
  kind = (int8_t)(kind + 1 > STONE_EARTH ? STONE_WHITE : kind + 1);
  for (int k = 0; k < 4 && kind != STONE_WHITE && spirit_stones[kind] == 0; ++k)
    kind = (int8_t)(kind + 1 > STONE_EARTH ? STONE_WHITE : kind + 1);
}

void step_player_on_grid(int32_t level) {
  // Turning in place is allowed only between turns.
  if ((action_code == ACTION_CANCEL || action_code == ACTION_LOOK || action_code_alt == ACTION_ALT_5) &&
      turn_started == 0)
    turn_in_place();
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  for (const StepDirection& d : step_directions) {
    bool asked = (input_x_dir == d.x && input_z_dir == d.z) || step_direction == d.code;
    if (!asked) continue;
    // She faces the way she was asked to go, even into a wall.
    body.direction[0] = d.face_x;
    body.direction[1] = 0.0f;
    body.direction[2] = d.face_z;
    // Diagonals wait on the x counter only.
    int8_t counter = d.dx != 0 ? step_frames_x : step_frames_z;
    if (counter != 0) continue;
    try_step(d, level);
  }
}

void run_field_input(void) {
  if (screen_open() || action_code == ACTION_CAMERA || player_strike_state != 0) return;
  // Height to level at 300 per level, so y = 650 gives level 2. In animations 4, 5 and 13 the jump
  // start height is used instead.
  int32_t level = (int32_t)(player_position[1] / 300.0f);
  int32_t anim = model_slots[MODEL_SLOT_PLAYER_BODY].animation_id;
  if (anim == 4 || anim == 5 || anim == 13) level = (int32_t)(player_jump_start_y / 300.0f);
  uint8_t started_before = turn_started;
  start_player_turn();
  if (move_repeat_delay > 0) --move_repeat_delay;
  // A strike or a menu request that began this frame's turn is the turn's
  // action; a step in the same frame would give her two.
  if (!(started_before == 0 && turn_started != 0)) step_player_on_grid(level);
  // Runs every frame, so a step already under way keeps moving even when no new step is taken.
  advance_step_counters();
}

void pick_up_at_player_cell(void) {
  // Runs once per arrival, because try_step clears this flag on each step.
  if (cell_handled_alt != 0) return;
  int32_t o = get_cell_object(player_cell_x, player_cell_z);
  int32_t cls = 0;
  bool taken = false, offered = false;
  // Only what the game has is taken: a code naming nothing in the bag or a
  // weapon slot would make every later save one that cannot be loaded.
  if (o >= 3001 && o <= 3800 && equipment_exists(o - 3000)) {
    get_weapon_text(o - 3000, &cls);
    show_notice_message();
    show_message(TEXT_WEAPON_LIES_HERE);
  } else if (o >= 1001 && o <= 1999 && item_exists(o - 1000)) {
    // Item codes are 1000 + id, and the text is looked up by id / 10 and id % 10. For example,
    // 1235 gives id 235 and text (23, 5).
    int32_t id = o - 1000;
    add_item(id);
    taken = scratch_flag == 1;
    get_item_text(id / 10, id % 10);
    show_notice_message();
    offered = true;
  } else if (o >= 3801 && o <= 3999 && equipment_exists(o - 3000)) {
    // Armour is added with its full 3000-based code, and add_item reports success through
    // scratch_flag.
    add_item(o);
    taken = scratch_flag == 1;
    get_armor_text(o - 3000, &cls);
    show_notice_message();
    offered = true;
  }
  if (offered) {
    if (taken) {
      sound_effect_request = SE_TORU2;
      // The cell is emptied, and the effect plays at the cell centre 90 above her.
      set_cell_object(player_cell_x, player_cell_z, 0);
      add_effect(1, cell_centre(player_cell_x, current_room_x), player_position[1] + 90.0f,
                 cell_centre(player_cell_z, current_room_z));
      show_message(o >= 3801 ? TEXT_ARMOUR_PICKED_UP : TEXT_ITEM_PICKED_UP);
    } else {
      show_message(TEXT_CANNOT_CARRY);
    }
  }
  // Set even when nothing lay there, so the cell is not checked again until the next step.
  cell_handled_alt = 1;
}

void check_player_cell_events(void) {
  // Runs only between turns and once per arrival; a cell that matches no entry opens nothing.
  if (screen_open() || turn_timer != 0.0f || turn_running != 0 || cell_handled != 0) return;
  int8_t type = get_cell_type(player_cell_x, player_cell_z);
  for (const CellScreen& c : cell_screens) {
    if (c.cell_type != type) continue;
    if (c.screen == SCREEN_SHOP) fill_shop_stock();
    cell_handled = 1;
    menu_open = 1;
    screen_id = c.screen;
    sound_effect_request = SE_PORIN;
    menu_input_cooldown = 16;
    cursor_column = 0;
    cursor_row = c.row;
  }
}

void fill_shop_stock(void) {
  // The list is cleared first, so areas other than these two get an empty list.
  for (int32_t& v : item_list) v = 0;
  if (current_area == AREA_VILLAGE) {
    for (const StockRow& r : village_stock) {
      bool applies = r.rule == STOCK_ALWAYS || (r.rule == STOCK_FROM_WEEK && week_number >= r.when) ||
                     (r.rule == STOCK_ON_WEEKDAY && weekday == r.when);
      if (applies) item_list[r.position] = r.value;
    }
  } else if (current_area == AREA_SOUTH_FOREST) {
    // The fairy shop sells what lies in storage, newest first.
    int n = 0;
    // Stops after 50 entries, walking the rows from the last one.
    for (int row = OBJECT_STATE_ROWS - 1; row >= 0 && n < 50; --row)
      if (object_state_table[row][STORAGE_COLUMN] != 0) item_list[n++] = object_state_table[row][STORAGE_COLUMN];
  }
}

void process_player_input(void) {
  // The order matters: input is read and filtered, then turned by the camera, then acted on.
  // Cooldowns run down last.
  read_input_devices();
  toggle_pause();
  apply_input_filters();
  turn_directions_by_camera();
  cycle_stone_kind();
  run_field_input();
  zoom_camera();
  pick_up_at_player_cell();
  // While she lies collapsed, aether experience drains by one each frame.
  if (player_hp < 1 && collapse_frames > 0 && player_aether_exp > 0) --player_aether_exp;
  starve_when_empty();
  check_player_cell_events();
  open_field_screens();
  // Decremented last, so a cooldown set in this frame already counts this frame.
  if (menu_input_cooldown > 0) --menu_input_cooldown;
}
