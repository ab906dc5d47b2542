// Floor transitions and room crossing: the gates of the field, each kind of
// transition with the destination it writes, refused destinations, the
// cooldowns, and the room crossing with its world shift.
#include "core/floor_transitions.h"

#include <gtest/gtest.h>

#include <cstring>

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
#include "interface/screens.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// What the fixture changes, put back after each test so that later tests of
// this program start from the state they would have found.
struct SavedState {
  // Each field mirrors a global that the fixture or a test writes. The two pools are kept whole by
  // value assignment.
  int32_t area, floor, cell_x, cell_z, level;
  int8_t room_x, room_z;
  float position[3], body[3];
  uint8_t open;
  int8_t screen, row;
  int32_t menu_cooldown, field_cooldown;
  float timer, clock;
  uint8_t running;
  int32_t message;
  ArrivalPoint arrival;
  uint8_t same_floor;
  int8_t request, sound, fade, fade_len;
  int8_t progress[20], rooms[60], faith;
  int32_t bookshelf;
  ProjectilePool shots;
  EffectPool sparks;

  // Called from the fixture's constructor, before SetUp resets the game, so it captures the values
  // that earlier tests left behind.
  void save() {
    area = current_area, floor = current_floor, cell_x = player_cell_x, cell_z = player_cell_z;
    level = player_cell_level, room_x = current_room_x, room_z = current_room_z;
    memcpy(position, player_position, sizeof position);
    memcpy(body, model_slots[MODEL_SLOT_PLAYER_BODY].position, sizeof body);
    open = menu_open, screen = screen_id, row = cursor_row;
    menu_cooldown = menu_input_cooldown, field_cooldown = field_input_cooldown;
    timer = turn_timer, clock = day_clock, running = turn_running, message = message_active;
    arrival = pending_arrival, same_floor = same_floor_warp;
    request = field_request, sound = sound_effect_request, fade = fade_kind, fade_len = fade_frames;
    memcpy(progress, srpg, sizeof progress);
    memcpy(rooms, gmikp, sizeof rooms);
    faith = growth[2];
    // Only the one entry the bookshelf test sets is kept, not the whole table.
    bookshelf = object_state_table[1596][13];
    shots = projectiles;
    sparks = effects;
  }
  // Writes each saved value back. action_code and the floor grids are not saved, so they are
  // zeroed and cleared instead.
  void restore() const {
    current_area = area, current_floor = floor, player_cell_x = cell_x, player_cell_z = cell_z;
    player_cell_level = level, current_room_x = room_x, current_room_z = room_z;
    memcpy(player_position, position, sizeof position);
    memcpy(model_slots[MODEL_SLOT_PLAYER_BODY].position, body, sizeof body);
    menu_open = open, screen_id = screen, cursor_row = row;
    menu_input_cooldown = menu_cooldown, field_input_cooldown = field_cooldown;
    turn_timer = timer, day_clock = clock, turn_running = running, message_active = message;
    pending_arrival = arrival, same_floor_warp = same_floor;
    field_request = request, sound_effect_request = sound, fade_kind = fade, fade_frames = fade_len;
    memcpy(srpg, progress, sizeof progress);
    memcpy(gmikp, rooms, sizeof rooms);
    growth[2] = faith;
    object_state_table[1596][13] = bookshelf;
    projectiles = shots;
    effects = sparks;
    action_code = 0;
    clear_floor_grids();
  }
};

// Saving in the constructor and restoring in TearDown wrap both SetUp and the test body. SetUp
// puts her on area 2, floor 1, cell (20, 20) in room (1, 1). It also sets gmikp[21] so warp
// circles work, puts the clock at 100, well before the late-hour refusals, and sets
// same_floor_warp to 1 so a cross-floor warp shows by clearing it.
class Transitions : public ::testing::Test {
 protected:
  Transitions() { saved_.save(); }
  void TearDown() override { saved_.restore(); }
  SavedState saved_;

  void SetUp() override {
    reset_game_state();
    clear_floor_grids();
    cursor_row = 0;
    action_code = 0;
    pending_arrival = ArrivalPoint{};
    same_floor_warp = 1;
    cell_handled = 0;
    day_clock = 100.0f;
    gmikp[21] = 1;
    lookup_result.text = nullptr;
    place(2, 1, 20, 20);
    for (float& p : player_position) p = 0.0f;
    for (float& p : model_slots[MODEL_SLOT_PLAYER_BODY].position) p = 0.0f;
  }
  // Rooms are 15 cells wide, so cell (22, 26) is in room (1, 1) and (7, 7) in room (0, 0).
  // expect_destination checks the same division.
  void place(int32_t area, int32_t floor, int32_t x, int32_t z) {
    current_area = area;
    current_floor = floor;
    player_cell_x = x;
    player_cell_z = z;
    current_room_x = (int8_t)(x / 15);
    current_room_z = (int8_t)(z / 15);
  }
  // Stands for choosing a row on an open screen: screen and row are set and the decide action is
  // pending.
  void decide(int32_t screen, int32_t row) {
    menu_open = 1;
    screen_id = (int8_t)screen;
    cursor_row = (int8_t)row;
    action_code = ACTION_DECIDE;
  }
  // Every accepted transition writes all of these: the place and its room, a flagged arrival with
  // its facing, the leave-floor request, both input cooldowns, and a closed screen.
  void expect_destination(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t facing) {
    EXPECT_EQ(current_area, area);
    EXPECT_EQ(current_floor, floor);
    EXPECT_EQ(player_cell_x, x);
    EXPECT_EQ(player_cell_z, z);
    EXPECT_EQ(current_room_x, x / 15);
    EXPECT_EQ(current_room_z, z / 15);
    EXPECT_EQ(pending_arrival.flag, 1);
    EXPECT_EQ(pending_arrival.facing, facing);
    EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
    EXPECT_EQ(menu_input_cooldown, TRANSITION_COOLDOWN);
    EXPECT_EQ(field_input_cooldown, TRANSITION_COOLDOWN);
    EXPECT_EQ(menu_open, 0);
    EXPECT_EQ(screen_id, 0);
  }
  // A refused transition leaves all four untouched. Tests that expect a message or cell_handled
  // check those separately.
  void expect_nothing_happened() {
    EXPECT_EQ(field_request, 0);
    EXPECT_EQ(pending_arrival.flag, 0);
    EXPECT_EQ(sound_effect_request, 0);
    EXPECT_EQ(fade_kind, 0);
  }
  // SetUp clears the text, so a message left by an earlier test cannot match.
  bool text_is(const char* want) {
    return lookup_result.text && strcmp(lookup_result.text, want) == 0;
  }
};

// A warp link whose circles lie on different floors, and one on a single floor.
bool find_link(bool same_floor, int32_t from[4], int32_t to[4]) {
  // Reads rows until get_warp_link_row reports none. Each row gives area, floor, x and z for both
  // circles. The first row whose circles share a floor, or differ in floor, as asked, is left in
  // from and to.
  int32_t index;
  for (int32_t i = 0; get_warp_link_row(i, &index, from, to); ++i)
    if ((from[0] == to[0] && from[1] == to[1]) == same_floor) return true;
  return false;
}

// On the first cross-floor link, a warp stone on her cell sends her to the other circle with a
// sound and a 16-frame fade. The arrival keeps her x and z with height zero, and projectiles stay
// for the new floor's build to clear.
TEST_F(Transitions, WarpCircleSendsHerToTheOtherCircleOnce) {
  int32_t from[4], to[4];
  ASSERT_TRUE(find_link(false, from, to));
  place(from[0], from[1], from[2], from[3]);
  set_cell_object(from[2], from[3], OBJ_WARP_STONE);
  player_position[0] = 123.0f;
  player_position[2] = -45.0f;
  projectiles.kind[3] = 2;
  handle_floor_transitions();
  expect_destination(to[0], to[1], to[2], to[3], 0);
  EXPECT_EQ(same_floor_warp, 0);
  EXPECT_EQ(cell_handled, 1);
  EXPECT_EQ(sound_effect_request, SE_MAGIC3);
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 16);
  EXPECT_EQ(pending_arrival.x, 123.0f) << "the arrival keeps where she stood";
  EXPECT_EQ(pending_arrival.z, -45.0f);
  EXPECT_EQ(pending_arrival.y, 0.0f);
  EXPECT_EQ(projectiles.kind[3], 2) << "another floor: the new build clears them";
  // The body is put on the centre of the destination cell in its room.
  const ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  // Cell centre in room coordinates: for cell 20 this gives 12000 - 9000 - 4200 = -1200.
  EXPECT_EQ(body.position[0], to[2] * 600.0f - (to[2] / 15) * 9000.0f - 4200.0f);

  // Standing on it again before stepping off does nothing.
  place(from[0], from[1], from[2], from[3]);
  pending_arrival.flag = 0;
  field_request = 0;
  handle_floor_transitions();
  EXPECT_EQ(field_request, 0);
}

// Skipped when the table has no single-floor link. Staying on the same floor keeps same_floor_warp
// at 1 and empties the projectile pool, slot 0 and slot 29 alike.
TEST_F(Transitions, WarpToTheSameFloorKeepsItsContentsAndClearsProjectiles) {
  int32_t from[4], to[4];
  if (!find_link(true, from, to)) GTEST_SKIP() << "no single-floor link in the table";
  place(from[0], from[1], from[2], from[3]);
  set_cell_object(from[2], from[3], OBJ_WARP_STONE);
  projectiles.kind[0] = 1;
  projectiles.kind[29] = 4;
  handle_floor_transitions();
  expect_destination(to[0], to[1], to[2], to[3], 0);
  EXPECT_EQ(same_floor_warp, 1);
  EXPECT_EQ(projectiles.kind[0], 0);
  EXPECT_EQ(projectiles.kind[29], 0);
}

// Cell (20, 20) of 2/1 has no link, so nothing happens and cell_handled stays 0. A real link is
// refused the same way once gmikp[21] is cleared.
TEST_F(Transitions, WarpCircleWithoutLinkOrUnusableDoesNothing) {
  place(2, 1, 20, 20);
  int32_t a, f, x, z, i;
  ASSERT_EQ(lookup_warp_link(2, 1, 20, 20, &a, &f, &x, &z, &i), 0);
  set_cell_object(20, 20, OBJ_WARP_STONE);
  handle_floor_transitions();
  expect_nothing_happened();
  EXPECT_EQ(cell_handled, 0);
  EXPECT_EQ(current_area, 2);
  EXPECT_EQ(player_cell_x, 20);

  int32_t from[4], to[4];
  ASSERT_TRUE(find_link(false, from, to));
  place(from[0], from[1], from[2], from[3]);
  set_cell_object(from[2], from[3], OBJ_WARP_STONE);
  gmikp[21] = 0;  // the circles are not usable yet
  handle_floor_transitions();
  expect_nothing_happened();
}

// Each gate closes one condition on a fresh SetUp, and any single one holds the warp. The pit at
// 7/2 (22, 26) is then tried behind the same gates, and it still falls when only cell_handled or a
// dialogue is set.
TEST_F(Transitions, GatesHoldEveryStandingTransition) {
  int32_t from[4], to[4];
  ASSERT_TRUE(find_link(false, from, to));
  struct Gate {
    const char* name;
    void (*close)();
  } gates[] = {
      {"screen open", [] { menu_open = 1; }},
      {"turn timer", [] { turn_timer = 3.0f; }},
      {"turn running", [] { turn_running = 1; }},
      {"arrival pending", [] { pending_arrival.flag = 1; }},
      {"cell handled", [] { cell_handled = 1; }},
      {"dialogue", [] { message_active = 1; }},
  };
  for (const Gate& g : gates) {
    SetUp();
    place(from[0], from[1], from[2], from[3]);
    set_cell_object(from[2], from[3], OBJ_WARP_STONE);
    g.close();
    handle_floor_transitions();
    EXPECT_EQ(field_request, 0) << g.name;
    EXPECT_EQ(current_area, from[0]) << g.name;
  }
  // The pit waits for the same field gates, but not for cell_handled or a dialogue.
  for (const Gate& g : gates) {
    SetUp();
    place(7, 2, 22, 26);
    set_cell_type(22, 26, CELL_PITFALL);
    g.close();
    handle_floor_transitions();
    const bool falls = strcmp(g.name, "cell handled") == 0 || strcmp(g.name, "dialogue") == 0;
    EXPECT_EQ(field_request, falls ? REQUEST_LEAVE_FLOOR : 0) << g.name;
  }
}

// On the moon garden each return cell has its own refusal: z 8 with the clock at 1199, and z 6 at
// 2000. Both refuse with the case's message and set cell_handled without moving her.
TEST_F(Transitions, ReturnPointRefusalsOnTheMoonGarden) {
  struct Case {
    int32_t z;
    float clock;
    const char* message;
  } cases[] = {
      {8, 1199.0f, "何かの力で封印されている"},
      {6, 2000.0f, "今日はもう遅い時間だ"},
  };
  for (const Case& c : cases) {
    SetUp();
    place(AREA_MOON_GARDEN, 0, 10, c.z);
    set_cell_type(10, c.z, CELL_RETURN_POINT);
    day_clock = c.clock;
    handle_floor_transitions();
    EXPECT_EQ(field_request, 0) << c.z;
    EXPECT_EQ(cell_handled, 1) << c.z;
    EXPECT_TRUE(text_is(c.message)) << c.z;
    EXPECT_EQ(current_area, AREA_MOON_GARDEN);
  }
}

// Prefers a single-floor link when the table has one. Unlike the warp stone on one floor, a return
// point leaves projectiles alone, whichever kind of link it takes.
TEST_F(Transitions, ReturnPointUsesTheLinkAndLeavesProjectiles) {
  int32_t from[4], to[4];
  const bool same = find_link(true, from, to);
  if (!same) {
    ASSERT_TRUE(find_link(false, from, to));
  }
  place(from[0], from[1], from[2], from[3]);
  set_cell_type(from[2], from[3], CELL_RETURN_POINT);
  projectiles.kind[5] = 1;
  handle_floor_transitions();
  expect_destination(to[0], to[1], to[2], to[3], 0);
  EXPECT_EQ(same_floor_warp, same ? 1 : 0);
  EXPECT_EQ(projectiles.kind[5], 1);
  EXPECT_EQ(sound_effect_request, SE_MAGIC3);
  EXPECT_EQ(cell_handled, 1);
}

// The first four cells have pit rows of their own, some leading to another area. Other pits go one
// floor deeper in the labyrinth and one floor back up the list elsewhere. Each fall faces 8,
// requests sound 38, fades over 16 frames, shows its message and drops the body's height from 600
// to 0.
TEST_F(Transitions, PitsFollowTheirRowsAndOpen) {
  struct Case {
    int32_t area, floor, x, z;
    int32_t to_area, to_floor, to_x, to_z;
  } cases[] = {
      {2, 1, 39, 22, 1, 0, 39, 22},
      {2, 1, 1, 30, 2, 2, 1, 30},
      {2, 0, 39, 8, 4, 0, 24, 28},
      {5, 16, 20, 22, 5, 14, 20, 22},
      {7, 2, 22, 26, 7, 3, 22, 26},  // the labyrinth leads deeper
      {4, 3, 10, 10, 4, 2, 10, 10},  // elsewhere one floor up the list
  };
  for (const Case& c : cases) {
    SetUp();
    place(c.area, c.floor, c.x, c.z);
    set_cell_type(c.x, c.z, CELL_PITFALL);
    set_cell_height(c.x, c.z, 20);
    model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 600.0f;
    handle_floor_transitions();
    SCOPED_TRACE(testing::Message() << c.area << "/" << c.floor);
    expect_destination(c.to_area, c.to_floor, c.to_x, c.to_z, 8);
    EXPECT_EQ(same_floor_warp, 0);
    EXPECT_EQ(sound_effect_request, 38);
    EXPECT_EQ(fade_kind, 1);
    EXPECT_EQ(fade_frames, 16);
    EXPECT_TRUE(text_is("落とし穴に落ちてしまった"));
    EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].position[1], 0.0f);
  }
  // The hidden pit opens; an object already on the cell stays.
  for (int32_t object : {0, 1010}) {
    SetUp();
    place(7, 2, 22, 26);
    set_cell_type(22, 26, CELL_PITFALL);
    set_cell_object(22, 26, object);
    handle_floor_transitions();
    EXPECT_EQ(get_cell_object(22, 26), object == 0 ? OBJ_PIT_MARKER : object);
  }
}

// Heights 11, 21 and 65 hold back both kinds of pit, while 20 works in the test above. A pit whose
// target floor has no map file is refused and leaves no marker; lookup_map_file confirms this for
// 4/-1 and 7/9.
TEST_F(Transitions, PitsOnRaisedMarkersOrWithoutALandingDoNothing) {
  for (int32_t type : {CELL_PITFALL, CELL_PITFALL_OPEN}) {
    for (int32_t height : {11, 21, 65}) {
      SetUp();
      place(7, 2, 22, 26);
      set_cell_type(22, 26, type);
      set_cell_height(22, 26, height);
      handle_floor_transitions();
      expect_nothing_happened();
    }
  }
  // The lowest floor of an area has nothing above it on the list; the
  // labyrinth's last floor has nothing below.
  struct Floor {
    int32_t area, floor;
  } ends[] = {{4, 0}, {7, 8}};
  for (const Floor& e : ends) {
    SetUp();
    ASSERT_EQ(lookup_map_file(e.area, e.floor + (e.area == 7 ? 1 : -1)), nullptr);
    place(e.area, e.floor, 22, 26);
    set_cell_type(22, 26, CELL_PITFALL_OPEN);
    handle_floor_transitions();
    expect_nothing_happened();
    EXPECT_EQ(get_cell_object(22, 26), 0) << "a refused pit changes nothing";
    EXPECT_EQ(current_floor, e.floor);
  }
}

// Rows come in pairs. Leaving 6/0 at (22, 39) lands on 6/1 at (37, 2), one cell in from the gate
// at (37, 1). That gate leads back to (22, 38), one cell in from the first gate. Exits through the
// prompt request no sound and no fade.
TEST_F(Transitions, FixedExitsOfThePrompt) {
  struct Case {
    int32_t area, floor, x, z;
    int32_t to_area, to_floor, to_x, to_z, facing;
  } cases[] = {
      {10, 0, 3, 10, 10, 1, 7, 16, 8},   {10, 1, 9, 15, 10, 0, 7, 9, 2},
      {1, 0, 51, 58, 6, 0, 7, 2, 8},     {6, 0, 14, 1, 1, 0, 52, 57, 2},
      {6, 0, 22, 39, 6, 1, 37, 2, 8},    {6, 1, 37, 1, 6, 0, 22, 38, 2},
      {6, 1, 7, 58, 6, 5, 22, 2, 8},     {6, 5, 22, 1, 6, 1, 7, 57, 2},
      {6, 5, 20, 28, 6, 6, 5, 2, 8},     {6, 6, 5, 1, 6, 5, 20, 27, 2},
      {35, 0, 30, 40, 35, 1, 7, 4, 8},   {4, 0, 41, 44, 4, 1, 2, 2, 8},
      {4, 1, 2, 1, 4, 0, 41, 43, 2},     {4, 1, 14, 3, 4, 2, 2, 3, 6},
      {4, 2, 1, 3, 4, 1, 13, 3, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    place(c.area, c.floor, c.x, c.z);
    int32_t a, f, x, z, facing;
    // Only the fixed rows are under test here; table exits are below.
    if (lookup_floor_exit(c.to_area, c.to_floor, c.to_x, c.to_z, &a, &f, &x, &z, &facing))
      continue;
    decide(SCREEN_EXIT_PROMPT, 0);
    handle_floor_transitions();
    SCOPED_TRACE(testing::Message() << c.area << "/" << c.floor << " " << c.x << "," << c.z);
    expect_destination(c.to_area, c.to_floor, c.to_x, c.to_z, c.facing);
    EXPECT_EQ(sound_effect_request, 0);
    EXPECT_EQ(fade_kind, 0);
  }
  // Just outside the x bounds of the side gates nothing moves.
  const Case outside[] = {{1, 0, 50, 58, 0, 0, 0, 0, 0}, {6, 0, 15, 1, 0, 0, 0, 0, 0}};
  for (const Case& c : outside) {
    SetUp();
    place(c.area, c.floor, c.x, c.z);
    int32_t a, f, x, z, facing;
    if (lookup_floor_exit(c.area, c.floor, c.x, c.z, &a, &f, &x, &z, &facing)) continue;
    decide(SCREEN_EXIT_PROMPT, 0);
    handle_floor_transitions();
    EXPECT_EQ(field_request, 0);
  }
}

// The first cell of (area, floor) that the exit table leads from.
bool find_table_exit(int32_t area, int32_t floor, int32_t* x, int32_t* z) {
  // Scans x in the outer loop and z in the inner one over 60 by 60 cells, so the cell returned has
  // the lowest x, then the lowest z.
  for (int32_t cx = 0; cx < 60; ++cx)
    for (int32_t cz = 0; cz < 60; ++cz) {
      int32_t a, f, dx, dz, facing;
      if (lookup_floor_exit(area, floor, cx, cz, &a, &f, &dx, &dz, &facing)) {
        *x = cx;
        *z = cz;
        return true;
      }
    }
  return false;
}

// Three presses are refused in turn: the declining row 1, a pending menu cooldown, and no decide
// action at all. The accepted table exit fades with kind 3 over 32 frames and sets her cell level
// to 0.
TEST_F(Transitions, ExitTableOnThePromptAndOnlyOnItsRowAndGate) {
  int32_t x = 0, z = 0;
  ASSERT_TRUE(find_table_exit(AREA_LABYRINTH, 1, &x, &z));
  int32_t a, f, dx, dz, facing;
  lookup_floor_exit(AREA_LABYRINTH, 1, x, z, &a, &f, &dx, &dz, &facing);

  place(AREA_LABYRINTH, 1, x, z);
  decide(SCREEN_EXIT_PROMPT, 1);  // the row that declines
  handle_floor_transitions();
  EXPECT_EQ(field_request, 0);
  decide(SCREEN_EXIT_PROMPT, 0);
  menu_input_cooldown = 5;  // the key is not taken yet
  handle_floor_transitions();
  EXPECT_EQ(field_request, 0);
  menu_input_cooldown = 0;
  action_code = 0;
  handle_floor_transitions();
  EXPECT_EQ(field_request, 0);

  decide(SCREEN_EXIT_PROMPT, 0);
  handle_floor_transitions();
  // The fixed rows after the table may carry on from its answer on the water hall.
  if (a != AREA_WATER_HALL) expect_destination(a, f, dx, dz, facing);
  EXPECT_EQ(fade_kind, 3);
  EXPECT_EQ(fade_frames, 32);
  EXPECT_EQ(player_cell_level, 0);
}

// Skipped when (25, 10) of area 2, floor 0 is not a table exit. Otherwise leaving there sets the
// bookshelf's state entry to 1 as well as making the request.
TEST_F(Transitions, LeavingThroughTheBookshelfKeepsItOpen) {
  int32_t a, f, dx, dz, facing;
  if (!lookup_floor_exit(2, 0, 25, 10, &a, &f, &dx, &dz, &facing))
    GTEST_SKIP() << "the bookshelf is not an exit in this table";
  object_state_table[1596][13] = 0;
  place(2, 0, 25, 10);
  decide(SCREEN_EXIT_PROMPT, 0);
  handle_floor_transitions();
  EXPECT_EQ(object_state_table[1596][13], 1);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
}

// Row 0 always goes to the castle grounds. Row 1 needs srpg[0] of at least 40. Row 3 needs at
// least 120 and a clock under 1700, and 1699 still passes. Row 2 never moves her from here. An
// accepted row fades over 16 frames with no sound; a refused one leaves the screen open.
TEST_F(Transitions, DestinationChoice) {
  struct Case {
    int32_t row, progress;
    float clock;
    bool moves;
    int32_t area, x, z, facing;
  } cases[] = {
      {0, 0, 100.0f, true, AREA_CASTLE_GROUNDS, 7, 7, 8},
      {1, 39, 100.0f, false, 0, 0, 0, 0},
      {1, 40, 100.0f, true, AREA_VILLAGE, 3, 22, 6},
      {3, 119, 100.0f, false, 0, 0, 0, 0},
      {3, 120, 1699.0f, true, AREA_SHIP, 22, 7, 8},
      {2, 120, 100.0f, false, 0, 0, 0, 0},  // the world map is the screen's own row
  };
  for (const Case& c : cases) {
    SetUp();
    place(AREA_HOME_ROOM, 0, 7, 7);
    srpg[0] = (int8_t)c.progress;
    day_clock = c.clock;
    decide(SCREEN_DESTINATION, c.row);
    handle_floor_transitions();
    SCOPED_TRACE(testing::Message() << "row " << c.row << " progress " << c.progress);
    if (c.moves) {
      expect_destination(c.area, 0, c.x, c.z, c.facing);
      EXPECT_EQ(fade_kind, 1);
      EXPECT_EQ(fade_frames, 16);
      EXPECT_EQ(sound_effect_request, 0);
    } else {
      expect_nothing_happened();
      EXPECT_EQ(menu_open, 1);
    }
  }
  // The ship refuses late in the day and the screen stays.
  place(AREA_HOME_ROOM, 0, 7, 7);
  srpg[0] = 120;
  day_clock = 1700.0f;
  field_request = 0;
  decide(SCREEN_DESTINATION, 3);
  handle_floor_transitions();
  EXPECT_EQ(field_request, 0);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_DESTINATION);
  EXPECT_EQ(menu_input_cooldown, TRANSITION_COOLDOWN);
  EXPECT_TRUE(text_is("今日はもう遅い時間だ"));
}

// Row 2 goes home only while srpg[10] is under 100. Row 1 goes to the hill ruins only from 100: to
// floor 65 at x 7 with growth[2] at 5, and to floor 60 at x 5 with 6. Either way she lands at
// level 1, with arrival and body both at height 300.
TEST_F(Transitions, HomeChoice) {
  struct Case {
    int32_t row, trials, faith;
    bool moves;
    int32_t area, floor, x;
  } cases[] = {
      {2, 99, 0, true, AREA_HOME, 0, 7},
      {2, 100, 0, false, 0, 0, 0},
      {1, 99, 0, false, 0, 0, 0},
      {1, 100, 5, true, AREA_HILL_RUINS, 65, 7},
      {1, 100, 6, true, AREA_HILL_RUINS, 60, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    place(AREA_HOME_ROOM, 0, 7, 7);
    srpg[10] = (int8_t)c.trials;
    growth[2] = (int8_t)c.faith;
    decide(SCREEN_HOME, c.row);
    handle_floor_transitions();
    SCOPED_TRACE(testing::Message() << "row " << c.row << " trials " << c.trials);
    if (c.moves) {
      expect_destination(c.area, c.floor, c.x, 7, 8);
      EXPECT_EQ(player_cell_level, 1);
      EXPECT_EQ(pending_arrival.y, 300.0f);
      EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].position[1], 300.0f);
      EXPECT_EQ(fade_kind, 1);
    } else {
      expect_nothing_happened();
    }
  }
}

class RoomCrossing : public Transitions {};

// Reaching 4800 on an axis moves the room one step that way and shifts the world 9000 the other
// way. From room (1, 1) at z 4800 she enters (1, 2) with arrival z 4800 - 9000 = -4200. Live
// projectiles, their trails and effects shift too, but a free projectile entry does not. The
// request is a rebuild, not a leave.
TEST_F(RoomCrossing, EachBorderMovesTheRoomAndShiftsTheWorld) {
  struct Case {
    float x, z;
    int8_t room_x, room_z;      // before
    int8_t new_x, new_z;        // after
    float shift_x, shift_z;
  } cases[] = {
      {100.0f, 4800.0f, 1, 1, 1, 2, 0.0f, -9000.0f},
      {100.0f, -4800.0f, 1, 1, 1, 0, 0.0f, 9000.0f},
      {4800.0f, 100.0f, 1, 1, 2, 1, -9000.0f, 0.0f},
      {-4800.0f, 100.0f, 1, 1, 0, 1, 9000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    current_room_x = c.room_x;
    current_room_z = c.room_z;
    player_position[0] = c.x;
    player_position[1] = 300.0f;
    player_position[2] = c.z;
    menu_open = 1;
    screen_id = SCREEN_EXIT_PROMPT;
    projectiles.kind[2] = 3;
    projectiles.wx[2] = 10.0f;
    projectiles.wz[2] = 20.0f;
    projectiles.trail_x[2][19] = 11;
    projectiles.trail_z[2][0] = 21;
    projectiles.wx[4] = 10.0f;  // a free entry stays put
    effects.kind[7] = EFFECT_SPARK;
    effects.x[7] = 1.0f;
    effects.z[7] = 2.0f;
    const int32_t cell_x = player_cell_x, cell_z = player_cell_z;
    handle_room_crossing();
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
    EXPECT_EQ(current_room_x, c.new_x);
    EXPECT_EQ(current_room_z, c.new_z);
    EXPECT_EQ(pending_arrival.flag, 1);
    EXPECT_EQ(pending_arrival.facing, 0);
    EXPECT_EQ(pending_arrival.x, c.x + c.shift_x);
    EXPECT_EQ(pending_arrival.y, 300.0f);
    EXPECT_EQ(pending_arrival.z, c.z + c.shift_z);
    EXPECT_EQ(field_request, REQUEST_REBUILD_FLOOR);
    EXPECT_EQ(menu_open, 0);
    EXPECT_EQ(screen_id, 0);
    EXPECT_EQ(menu_input_cooldown, TRANSITION_COOLDOWN);
    EXPECT_EQ(field_input_cooldown, TRANSITION_COOLDOWN);
    EXPECT_EQ(projectiles.wx[2], 10.0f + c.shift_x);
    EXPECT_EQ(projectiles.wz[2], 20.0f + c.shift_z);
    // Trail entries hold whole numbers, so the shift is added to them as an integer.
    EXPECT_EQ(projectiles.trail_x[2][19], 11 + (int32_t)c.shift_x);
    EXPECT_EQ(projectiles.trail_z[2][0], 21 + (int32_t)c.shift_z);
    EXPECT_EQ(projectiles.wx[4], 10.0f);
    EXPECT_EQ(effects.x[7], 1.0f + c.shift_x);
    EXPECT_EQ(effects.z[7], 2.0f + c.shift_z);
    EXPECT_EQ(player_cell_x, cell_x) << "cells count over the whole floor";
    EXPECT_EQ(player_cell_z, cell_z);
  }
}

// At 4799 she is still inside. At 4800 nothing happens from room 3 on the + side or from room 0 on
// the - side, so no request and no arrival are written.
TEST_F(RoomCrossing, InsideTheRoomOrAtTheFloorEdgeNothingHappens) {
  struct Case {
    float x, z;
    int8_t room_x, room_z;
  } cases[] = {
      {4799.0f, -4799.0f, 1, 1},
      {0.0f, 4800.0f, 1, 3},
      {0.0f, -4800.0f, 1, 0},
      {4800.0f, 0.0f, 3, 1},
      {-4800.0f, 0.0f, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    current_room_x = c.room_x;
    current_room_z = c.room_z;
    player_position[0] = c.x;
    player_position[2] = c.z;
    handle_room_crossing();
    EXPECT_EQ(current_room_x, c.room_x);
    EXPECT_EQ(current_room_z, c.room_z);
    EXPECT_EQ(field_request, 0);
    EXPECT_EQ(pending_arrival.flag, 0);
  }
}

// Both borders are crossed in one call and both rooms step. The arrival left carries only the x
// shift, 4900 - 9000 = -4100, while the spark at the origin moves 9000 back on both axes.
TEST_F(RoomCrossing, DiagonalCrossingMovesBothRoomsAndKeepsTheLaterArrival) {
  current_room_x = 1;
  current_room_z = 1;
  player_position[0] = 4900.0f;
  player_position[2] = 5000.0f;
  effects.kind[0] = EFFECT_SPARK;
  handle_room_crossing();
  EXPECT_EQ(current_room_x, 2);
  EXPECT_EQ(current_room_z, 2);
  EXPECT_EQ(pending_arrival.x, 4900.0f - 9000.0f);
  EXPECT_EQ(pending_arrival.z, 5000.0f) << "built from the position before either shift";
  EXPECT_EQ(effects.x[0], -9000.0f);
  EXPECT_EQ(effects.z[0], -9000.0f);
}

}  // namespace
