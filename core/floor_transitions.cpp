// Floor transitions and room crossing: where the heroine stands and what a
// prompt screen just chose decide the next floor; the floor itself is built
// by the main loop after the frame, from the destination written here.
#include "core/floor_transitions.h"

#include "actors/effects.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"

// Set to TRANSITION_COOLDOWN by begin_floor_transition and cross_room, alongside
// menu_input_cooldown.
int32_t field_input_cooldown;
// check_warp_circle and check_return_point return at once while cell_handled is set, so a circle
// or refusal fires once per visit, not on every frame she stands there.
uint8_t cell_handled, cell_handled_alt;

namespace {

// ANY is -1, so as x_above it rejects no cell x of 0 or more, and 99 as x_below rejects none below
// 99.
enum { ANY = -1, SE_PIT_FALL = 38 };
// Crossing at ROOM_EDGE and shifting by ROOM_SPAN lands her well inside the next room: z 4810
// becomes -4190, short of -4800, so she does not cross straight back on the next frame.
constexpr float ROOM_SPAN = 9000.0f, ROOM_EDGE = 4800.0f;

// Fixed exits of the exit prompt. ANY leaves a coordinate untested; x_above
// and x_below bound x where a row only says which side of the floor.
struct FixedExitRow {
  // check_exit_prompt tries group 0 rows before lookup_floor_exit and group 1 rows after it.
  int8_t group;
  int8_t area, floor, x, z;
  int8_t x_above, x_below;
  int8_t dest_area, dest_floor, dest_x, dest_z, facing;
};

// Worked row: on area 1 floor 0 at z 58 with x from 51 to 98, the heroine goes to area 6 floor 0
// cell (7, 2) facing 8. Each destination sits a cell off any later row's trigger, so one row's
// output never matches another.
const FixedExitRow fixed_exit_rows[] = {
    {0, 10, 0, ANY, 10, ANY, 99, 10, 1, 7, 16, 8},
    {0, 10, 1, ANY, 15, ANY, 99, 10, 0, 7, 9, 2},
    {0, 1, 0, ANY, 58, 50, 99, 6, 0, 7, 2, 8},
    {0, 6, 0, ANY, 1, ANY, 15, 1, 0, 52, 57, 2},
    {0, 6, 0, 22, 39, ANY, 99, 6, 1, 37, 2, 8},
    {0, 6, 1, 37, 1, ANY, 99, 6, 0, 22, 38, 2},
    {0, 6, 1, 7, 58, ANY, 99, 6, 5, 22, 2, 8},
    {0, 6, 5, 22, 1, ANY, 99, 6, 1, 7, 57, 2},
    {0, 6, 5, 20, 28, ANY, 99, 6, 6, 5, 2, 8},
    {0, 6, 6, 5, 1, ANY, 99, 6, 5, 20, 27, 2},
    {0, 35, 0, ANY, ANY, ANY, 99, 35, 1, 7, 4, 8},
    {1, 4, 0, 41, 44, ANY, 99, 4, 1, 2, 2, 8},
    {1, 4, 1, 2, 1, ANY, 99, 4, 0, 41, 43, 2},
    {1, 4, 1, 14, 3, ANY, 99, 4, 2, 2, 3, 6},
    {1, 4, 2, 1, 3, ANY, 99, 4, 1, 13, 3, 4},
};

// Pits that do not simply lead one floor up. ANY: not tested, or (in the
// destination) kept; floor_step moves by floors instead of naming one.
struct PitRow {
  // The pit cell is matched on the first four fields, and the landing is built from the rest.
  int8_t area, floor, x, z;
  int8_t dest_area, dest_floor, dest_x, dest_z, floor_step;
};

// Worked rows: the pit at area 2 floor 1 cell (39, 22) lands on area 1 floor 0 in the same cell,
// and any pit in area 7 goes from floor f to f + 1. Pits matching no row drop to floor - 1.
const PitRow pit_rows[] = {
    {2, 1, 39, 22, 1, 0, ANY, ANY, 0},
    {2, 1, 1, 30, 2, 2, ANY, ANY, 0},
    {2, 0, 39, 8, 4, 0, 24, 28, 0},
    {5, 16, ANY, ANY, 5, 14, ANY, ANY, 0},
    {7, ANY, ANY, ANY, 7, ANY, ANY, ANY, 1},
};

bool matches(int32_t want, int32_t have) { return want == ANY || want == have; }

// pending_arrival.flag is set by begin_floor_transition, so once a warp, return point or pit
// fires, the other quiet-field checks skip the rest of that frame.
bool field_quiet() {
  return menu_open == 0 && turn_timer == 0.0f && turn_running == 0 && pending_arrival.flag == 0;
}

// A transition closes the screen and resets menu_input_cooldown, so later prompt checks in the
// same frame fail this test.
bool prompt_decided(int32_t screen, int32_t row) {
  return action_code == ACTION_DECIDE && screen_id == screen && menu_open == 1 &&
         menu_input_cooldown == 0 && cursor_row == row;
}

// The text reaches show_field_message through lookup_result.text, since that call takes no
// argument.
void post_field_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// Kind 1 is the black wipe drawn by draw_transition_fade; other kinds, such as 3 after the exit
// table, only run the frame count down.
void set_fade(int8_t kind, int8_t frames) {
  fade_kind = kind;
  fade_frames = frames;
}

}  // namespace

// Writes the destination and asks the main loop to store this floor and build
// the next one. The arrival keeps the x and z she stood at; the controller
// re-centres her on her cell once the field is idle.
bool begin_floor_transition(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t level,
                            int32_t facing, bool close_screen) {
  // A warp within the current floor skips the map check.
  const bool same_floor = area == current_area && floor == current_floor;
  if (!same_floor && !floor_has_map(area, floor)) return false;
  menu_input_cooldown = TRANSITION_COOLDOWN;
  field_input_cooldown = TRANSITION_COOLDOWN;
  if (close_screen) {
    screen_id = 0;
    menu_open = 0;
  }
  player_cell_x = x;
  player_cell_z = z;
  player_cell_level = level;
  // Level 1 is the upper level at height 300, the same step draw_local_map divides by.
  const float y = level == 1 ? 300.0f : 0.0f;
  player_position[1] = y;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = y;
  current_area = area;
  current_floor = floor;
  // Cleared on every transition; warp_to_link sets it again afterwards for a warp within one
  // floor.
  same_floor_warp = 0;
  // Rooms are 15 cells wide: cell 37 is in room 2.
  current_room_x = (int8_t)(x / 15);
  current_room_z = (int8_t)(z / 15);
  pending_arrival.flag = 1;
  pending_arrival.facing = (uint8_t)facing;
  pending_arrival.x = player_position[0];
  pending_arrival.y = y;
  pending_arrival.z = player_position[2];
  field_request = REQUEST_LEAVE_FLOOR;
  snap_player_position(3);
  return true;
}

namespace {

// A warp circle or return point: the other end of its link. A circle without
// a link does nothing at all.
bool warp_to_link(bool clear_projectiles) {
  int32_t area, floor, x, z, flag_index;
  if (!lookup_warp_link(current_area, current_floor, player_cell_x, player_cell_z, &area, &floor,
                        &x, &z, &flag_index))
    return false;
  // Worked out before the call, because begin_floor_transition overwrites current_area and
  // current_floor.
  const bool same_floor = area == current_area && floor == current_floor;
  if (!begin_floor_transition(area, floor, x, z, 0, 0, false)) return false;
  same_floor_warp = same_floor ? 1 : 0;
  // Only a same-floor warp with clear_projectiles set empties the projectile slots; return points
  // pass false.
  if (same_floor && clear_projectiles)
    for (int32_t i = 0; i < PROJECTILE_COUNT; ++i) projectiles.kind[i] = 0;
  cell_handled = 1;
  sound_effect_request = SE_MAGIC3;
  set_fade(1, 16);
  return true;
}

}  // namespace

int32_t apply_fixed_exit(int32_t group, int32_t* area, int32_t* floor, int32_t* x, int32_t* z,
                         int32_t* facing) {
  // Every matching row is applied in turn, so the last one wins, with later rows tested against
  // the values already rewritten.
  int32_t found = 0;
  for (const FixedExitRow& r : fixed_exit_rows) {
    if (r.group != group || r.area != *area || r.floor != *floor) continue;
    // The bounds are strict: x_above 50 with x_below 99 passes x from 51 to 98.
    if (!matches(r.x, *x) || !matches(r.z, *z) || *x <= r.x_above || *x >= r.x_below) continue;
    *area = r.dest_area;
    *floor = r.dest_floor;
    *x = r.dest_x;
    *z = r.dest_z;
    *facing = r.facing;
    found = 1;
  }
  return found;
}

int32_t pit_landing(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                    int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z) {
  // Working copies, so a match feeds later rows and the outputs stay untouched on failure.
  int32_t a = area, f = floor, cx = x, cz = z;
  bool matched = false;
  for (const PitRow& r : pit_rows) {
    if (r.area != a || !matches(r.floor, f) || !matches(r.x, cx) || !matches(r.z, cz)) continue;
    a = r.dest_area;
    // A floor_step row moves relative to the floor in hand: area 7 floor 3 lands on floor 4.
    f = r.floor_step ? f + r.floor_step : r.dest_floor;
    if (r.dest_x != ANY) cx = r.dest_x;
    if (r.dest_z != ANY) cz = r.dest_z;
    matched = true;
  }
  if (!matched) f = floor - 1;
  // A pit over the lowest floor, or one the rows send off the floor, leads nowhere.
  if (!is_floor_cell(cx, cz) || !lookup_map_file(a, f)) return 0;
  *dest_area = a;
  *dest_floor = f;
  *dest_x = cx;
  *dest_z = cz;
  return 1;
}

void check_warp_circle(void) {
  if (!field_quiet() || cell_handled != 0 || message_active != 0) return;
  // The cell must hold OBJ_WARP_STONE and gmikp[21] must be at least 1.
  if (get_cell_object(player_cell_x, player_cell_z) != OBJ_WARP_STONE || gmikp[21] < 1) return;
  const bool from_castle_story = srpg[5] == 16;
  if (!warp_to_link(true)) return;
  // After the warp, current_area, current_floor and player_cell_x describe the landing, so this
  // tests where she arrives.
  if (from_castle_story && current_area == 1 && current_floor == 0 && player_cell_x == 1)
    srpg[5] = 17;
}

void check_return_point(void) {
  if (!field_quiet() || cell_handled != 0) return;
  if (get_cell_type(player_cell_x, player_cell_z) != CELL_RETURN_POINT) return;
  // In the moon garden, cells with z above 7 are refused before clock 1200 and cells below 7 from
  // 2000 on; z 7 itself is never refused.
  if (current_area == AREA_MOON_GARDEN && current_floor == 0) {
    const char* refusal = nullptr;
    if (player_cell_z > 7 && day_clock < 1200.0f) refusal = "何かの力で封印されている";
    if (player_cell_z < 7 && day_clock >= 2000.0f) refusal = "今日はもう遅い時間だ";
    if (refusal) {
      post_field_message(refusal);
      cell_handled = 1;
      return;
    }
  }
  warp_to_link(false);
}

void check_pit(void) {
  if (!field_quiet()) return;
  const int32_t type = get_cell_type(player_cell_x, player_cell_z);
  if (type != CELL_PITFALL_OPEN && type != CELL_PITFALL) return;
  const int32_t height = get_cell_height(player_cell_x, player_cell_z);
  if (height < 0 || height > 60 || height % 10 != 0) return;  // a raised marker, not a floor
  int32_t area, floor, x, z;
  if (!pit_landing(current_area, current_floor, player_cell_x, player_cell_z, &area, &floor, &x,
                   &z))
    return;
  // Kept because begin_floor_transition overwrites player_cell_x and player_cell_z.
  const int32_t pit_x = player_cell_x, pit_z = player_cell_z;
  if (!begin_floor_transition(area, floor, x, z, player_cell_level, 8, true)) return;
  // Written to the floor being left, which the main loop stores after the frame; a cell already
  // holding an object keeps it.
  if (get_cell_object(pit_x, pit_z) == 0) set_cell_object(pit_x, pit_z, OBJ_PIT_MARKER);
  sound_effect_request = SE_PIT_FALL;
  set_fade(1, 16);
  post_field_message("落とし穴に落ちてしまった");
}

void check_exit_prompt(void) {
  if (!prompt_decided(SCREEN_EXIT_PROMPT, 0)) return;
  int32_t area = current_area, floor = current_floor, x = player_cell_x, z = player_cell_z;
  // Facing 8 is the default for every step; a matching row replaces it.
  int32_t facing = 8;
  if (apply_fixed_exit(0, &area, &floor, &x, &z, &facing))
    begin_floor_transition(area, floor, x, z, 0, facing, true);
  // Reads current_area and the cell as they stand now, which a group 0 transition above may
  // already have rewritten.
  int32_t table_area, table_floor, table_x, table_z, table_facing;
  if (lookup_floor_exit(current_area, current_floor, player_cell_x, player_cell_z, &table_area,
                        &table_floor, &table_x, &table_z, &table_facing)) {
    // Going through the moving bookshelf leaves it open for good.
    const bool bookshelf =
        current_area == 2 && current_floor == 0 && player_cell_x == 25 && player_cell_z == 10;
    if (begin_floor_transition(table_area, table_floor, table_x, table_z, 0, table_facing, true)) {
      if (bookshelf) object_state_table[1596][13] = 1;
      // Kind 3 times 32 frames without the black wipe.
      set_fade(3, 32);
    }
  }
  // The group 0 call may have rewritten the locals, so they are reset before group 1.
  area = current_area;
  floor = current_floor;
  x = player_cell_x;
  z = player_cell_z;
  if (apply_fixed_exit(1, &area, &floor, &x, &z, &facing))
    begin_floor_transition(area, floor, x, z, 0, facing, true);
}

void check_destination_choice(void) {
  if (prompt_decided(SCREEN_DESTINATION, 0)) {
    if (begin_floor_transition(AREA_CASTLE_GROUNDS, 0, 7, 7, 0, 8, true))
      set_fade(1, 16);
  }
  if (prompt_decided(SCREEN_DESTINATION, 1) && srpg[0] >= 40) {
    if (begin_floor_transition(AREA_VILLAGE, 0, 3, 22, 0, 6, true))
      set_fade(1, 16);
  }
  if (prompt_decided(SCREEN_DESTINATION, 3) && srpg[0] >= 120) {
    if (day_clock < 1700.0f) {
      if (begin_floor_transition(AREA_SHIP, 0, 22, 7, 0, 8, true)) set_fade(1, 16);
    } else {
      // Resetting the cooldown keeps prompt_decided false on the next frames, so the refusal is
      // not posted again at once.
      menu_input_cooldown = TRANSITION_COOLDOWN;
      post_field_message("今日はもう遅い時間だ");
    }
  }
}

void check_home_choice(void) {
  if (prompt_decided(SCREEN_HOME, 2) && srpg[10] < 100) {
    if (begin_floor_transition(AREA_HOME, 0, 7, 7, 1, 8, true))
      set_fade(1, 16);
  }
  if (prompt_decided(SCREEN_HOME, 1) && srpg[10] == 100) {
    // Both choices arrive on level 1; growth[2] of 5 or less picks floor 65, otherwise floor 60.
    const bool moved = growth[2] <= 5 ? begin_floor_transition(AREA_HILL_RUINS, 65, 7, 7, 1, 8, true)
                                      : begin_floor_transition(AREA_HILL_RUINS, 60, 5, 7, 1, 8, true);
    if (moved) set_fade(1, 16);
  }
}

// The quiet-field checks run first; once any stage fires, pending arrival, closed screens and the
// cooldown stop the stages after it in this frame.
void handle_floor_transitions(void) {
  check_warp_circle();
  check_return_point();
  check_pit();
  check_exit_prompt();
  check_destination_choice();
  check_home_choice();
}

namespace {

// Moves everything that flies in room coordinates along with the room.
void shift_world(float dx, float dz) {
  // Only live slots (kind above 0) move. Trail points are whole numbers, and the shift of ±9000
  // converts without loss.
  for (int32_t i = 0; i < PROJECTILE_COUNT; ++i) {
    if (projectiles.kind[i] <= 0) continue;
    projectiles.wx[i] += dx;
    projectiles.wz[i] += dz;
    for (int32_t k = 0; k < PROJECTILE_TRAIL_POINTS; ++k) {
      projectiles.trail_x[i][k] += (int32_t)dx;
      projectiles.trail_z[i][k] += (int32_t)dz;
    }
  }
  for (int32_t i = 0; i < EFFECT_COUNT; ++i) {
    if (effects.kind[i] <= 0) continue;
    effects.x[i] += dx;
    effects.z[i] += dz;
  }
}

// Facing 0 and REQUEST_REBUILD_FLOOR, unlike begin_floor_transition, which asks to leave the
// floor.
void cross_room(float x, float y, float z, float dx, float dz) {
  pending_arrival.flag = 1;
  pending_arrival.facing = 0;
  pending_arrival.x = x + dx;
  pending_arrival.y = y;
  pending_arrival.z = z + dz;
  menu_open = 0;
  screen_id = 0;
  menu_input_cooldown = TRANSITION_COOLDOWN;
  field_input_cooldown = TRANSITION_COOLDOWN;
  field_request = REQUEST_REBUILD_FLOOR;
  shift_world(dx, dz);
}

}  // namespace

void handle_room_crossing(void) {
  // Both checks of a diagonal crossing build on where she stood before either.
  const float x = player_position[0], y = player_position[1], z = player_position[2];
  // Rooms run 0 to 3 on each axis; from an end room, no crossing fires past that edge.
  if (z >= ROOM_EDGE && current_room_z < 3) {
    ++current_room_z;
    cross_room(x, y, z, 0.0f, -ROOM_SPAN);
  }
  if (z <= -ROOM_EDGE && current_room_z > 0) {
    --current_room_z;
    cross_room(x, y, z, 0.0f, ROOM_SPAN);
  }
  if (x >= ROOM_EDGE && current_room_x < 3) {
    ++current_room_x;
    cross_room(x, y, z, -ROOM_SPAN, 0.0f);
  }
  if (x <= -ROOM_EDGE && current_room_x > 0) {
    --current_room_x;
    cross_room(x, y, z, ROOM_SPAN, 0.0f);
  }
}
