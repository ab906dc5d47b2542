// The grid step on small fixture floors: straight and diagonal steps in all
// eight directions with their counters and motion codes, walls, water and
// enemies, diagonals beside walls and enemies, climbs, the floor's edge,
// turning in place toward enemies, picking up on arrival, special cells,
// the field screens and starving.
#include "input_fixture.h"

namespace input_test {
namespace {

// One step row gives the key held, the expected cell change, the step counters after the first
// frame, the motion codes and the facing. The x counter takes the sign of dx and the z counter the
// opposite sign of dz, so up gives -19. A diagonal faces along x only.
struct StepCase {
  int key;
  int dx, dz;
  int counter_x, counter_z;  // after the first frame (already counted once)
  int motion_x, motion_z;
  float face_x, face_z;
};

TEST_F(InputTest, StepsInAllEightDirections) {
  const StepCase cases[] = {
      {KEY_NUMPAD4, -1, 0, -19, 0, MOTION_X_MINUS, 0, -1, 0},
      {KEY_NUMPAD6, 1, 0, 19, 0, MOTION_X_PLUS, 0, 1, 0},
      {KEY_NUMPAD8, 0, 1, 0, -19, 0, MOTION_Z_PLUS, 0, 1},
      {KEY_NUMPAD2, 0, -1, 0, 19, 0, MOTION_Z_MINUS, 0, -1},
      {KEY_NUMPAD7, -1, 1, -19, -19, MOTION_X_MINUS, MOTION_Z_PLUS, -1, 0},
      {KEY_NUMPAD9, 1, 1, 19, -19, MOTION_X_PLUS, MOTION_Z_PLUS, 1, 0},
      {KEY_NUMPAD1, -1, -1, -19, 19, MOTION_X_MINUS, MOTION_Z_MINUS, -1, 0},
      {KEY_NUMPAD3, 1, -1, 19, 19, MOTION_X_PLUS, MOTION_Z_MINUS, 1, 0},
  };
  // SetUp puts her back on cell (10, 10) with the fixture's facing before each row.
  for (const StepCase& c : cases) {
    SetUp();
    hold({c.key});
    frame();
    EXPECT_EQ(player_cell_x, 10 + c.dx) << c.key;
    EXPECT_EQ(player_cell_z, 10 + c.dz) << c.key;
    EXPECT_EQ(step_frames_x, c.counter_x) << c.key;
    EXPECT_EQ(step_frames_z, c.counter_z) << c.key;
    EXPECT_EQ(input_x_dir, c.motion_x) << c.key;
    EXPECT_EQ(input_z_dir, c.motion_z) << c.key;
    EXPECT_EQ(body().direction[0], c.face_x) << c.key;
    EXPECT_EQ(body().direction[2], c.face_z) << c.key;
    EXPECT_EQ(turn_timer, 1.0f);
    EXPECT_EQ(turn_started, 1);
    EXPECT_EQ(cell_handled, 0) << "the new cell may fire again";
    // The motion codes run for 20 frames in all, whatever is held.
    int moving = 1;
    // moving starts at 1 for the first frame. The key stays held and frame clears the bytes each
    // time, so the motion codes must be written afresh every frame. The loop ends once both
    // counters are 0, and the cap of 25 stops a step that never ends.
    for (int f = 0; f < 25; ++f) {
      frame();
      if (input_x_dir == c.motion_x && input_z_dir == c.motion_z && (c.motion_x || c.motion_z)) ++moving;
      if (step_frames_x == 0 && step_frames_z == 0) break;
    }
    EXPECT_EQ(moving, 20) << c.key;
    EXPECT_EQ(player_cell_x, 10 + c.dx) << "one cell per step";
  }
}

// A block row changes one cell from plain floor by its height, its object code and an enemy in
// slot 0. It also gives the key held and whether she should leave (10, 10).
struct BlockCase {
  const char* what;
  int x, z;         // the cell changed from plain floor
  int height, object, enemy;
  int key;
  bool steps;
};

// A wall, water, height 30, chest 4500 or stone 22 ahead refuses the step, while item 1015 does
// not. On a diagonal the side cell matters: a wall or a height-20 ledge beside the path refuses,
// an enemy beside it does not, and an enemy on the target does. Every row, moved or not, ends
// facing +x.
TEST_F(InputTest, RefusedStepsOnlyTurnTheHeroine) {
  const BlockCase cases[] = {
      {"wall", 11, 10, HEIGHT_WALL, 0, 0, KEY_NUMPAD6, false},
      {"water", 11, 10, HEIGHT_WATER, 0, 0, KEY_NUMPAD6, false},
      {"two levels up", 11, 10, 30, 0, 0, KEY_NUMPAD6, false},
      {"a chest", 11, 10, 0, 4500, 0, KEY_NUMPAD6, false},
      {"a spirit stone", 11, 10, 0, 22, 0, KEY_NUMPAD6, false},
      {"an item lies there", 11, 10, 0, 1015, 0, KEY_NUMPAD6, true},
      {"an enemy", 11, 10, 0, 0, 1, KEY_NUMPAD6, false},
      {"diagonal beside a wall corner", 11, 10, HEIGHT_WALL, 0, 0, KEY_NUMPAD9, false},
      {"diagonal beside a ledge to climb", 10, 11, 20, 0, 0, KEY_NUMPAD9, false},
      {"diagonal beside an enemy", 11, 10, 0, 0, 1, KEY_NUMPAD9, true},
      {"diagonal onto an enemy", 11, 11, 0, 0, 1, KEY_NUMPAD9, false},
      {"a step down", 11, 10, 0, 0, 0, KEY_NUMPAD6, true},
  };
  for (const BlockCase& c : cases) {
    SetUp();
    height_grid[c.x][c.z] = (int8_t)c.height;
    object_grid[c.x][c.z] = c.object;
    // A kind of 0 leaves the slot empty, as the look test relies on, so any non-zero kind places
    // the enemy.
    if (c.enemy) {
      enemy_kind[0] = 5;
      enemy_cell_x[0] = c.x;
      enemy_cell_z[0] = c.z;
    }
    if (std::string(c.what) == "a step down") {
      // Standing two levels up, stepping down onto plain floor.
      height_grid[10][10] = 20;
      player_position[1] = 600.0f;
    }
    hold({c.key});
    frame();
    // Either coordinate leaving 10 counts as a move, which covers the diagonal rows.
    EXPECT_EQ(player_cell_x != 10 || player_cell_z != 10, c.steps) << c.what;
    EXPECT_EQ(turn_started, c.steps ? 1 : 0) << c.what;
    EXPECT_EQ(body().direction[0], 1.0f) << c.what << ": she faces the way she was sent";
  }
}

// From each edge cell and two corners, a key pointing off the 0 to 59 grid neither moves her nor
// starts a turn.
TEST_F(InputTest, TheFloorsEdgeIsNeverSteppedOver) {
  const struct {
    int x, z, key;
  } cases[] = {{0, 10, KEY_NUMPAD4}, {59, 10, KEY_NUMPAD6}, {10, 0, KEY_NUMPAD2}, {10, 59, KEY_NUMPAD8},
               {0, 0, KEY_NUMPAD1}, {59, 59, KEY_NUMPAD9}};
  for (const auto& c : cases) {
    SetUp();
    player_cell_x = c.x;
    player_cell_z = c.z;
    hold({c.key});
    frame();
    EXPECT_EQ(player_cell_x, c.x);
    EXPECT_EQ(player_cell_z, c.z);
    EXPECT_EQ(turn_started, 0);
  }
}

// A height of 20 ahead is climbed, not refused. The first frame turns the step into ACTION_JUMP
// with step_direction 6 and she stays put. Later frames retry with no key held, and she takes the
// cell only once player_position[1] reaches 600, because 300 is not enough. The counter then
// starts at 19, as for a plain step.
TEST_F(InputTest, AClimbWaitsForTheHopToReachTheUpperLevel) {
  height_grid[11][10] = 20;
  hold({KEY_NUMPAD6});
  frame();
  EXPECT_EQ(action_code, ACTION_JUMP) << "the controller starts the hop";
  EXPECT_EQ(step_direction, 6);
  EXPECT_EQ(player_cell_x, 10);
  EXPECT_EQ(turn_started, 0);
  KitTestReleaseInput();  // airborne: the retry needs no key
  player_position[1] = 300.0f;
  frame();
  EXPECT_EQ(player_cell_x, 10) << "one level up is not yet high enough";
  EXPECT_EQ(action_code, ACTION_JUMP);
  player_position[1] = 600.0f;
  frame();
  EXPECT_EQ(player_cell_x, 11);
  EXPECT_EQ(step_frames_x, 19);
  EXPECT_EQ(turn_started, 1);
}

// Two enemies are one cell away, east at (11, 10) and south at (10, 9). The first frame turns her
// east with a sound and no step. With Z held she turns to the next enemy after an eight-frame
// delay, south first and then east again. With every kind cleared she keeps facing east.
TEST_F(InputTest, LookingTurnsToTheNextEnemyClockwise) {
  key_bindings[8] = ACTION_LOOK;  // Z
  enemy_kind[0] = enemy_kind[1] = 3;
  enemy_cell_x[0] = 11, enemy_cell_z[0] = 10;  // east
  enemy_cell_x[1] = 10, enemy_cell_z[1] = 9;   // south
  hold({KEY_Z});
  frame();
  EXPECT_EQ(body().direction[0], 1.0f);
  EXPECT_EQ(body().direction[2], 0.0f);
  EXPECT_EQ(sound_effect_request, SE_ON09);
  EXPECT_EQ(player_cell_x, 10) << "turning is no step";
  EXPECT_EQ(turn_started, 0);
  int frames = 0;
  // The cap of 20 frames makes a search that never turns south fail instead of looping forever.
  do {
    frame();
    ++frames;
  } while (body().direction[2] != -1.0f && frames < 20);
  EXPECT_EQ(frames, 8) << "the search repeats when the delay has run out";
  EXPECT_EQ(body().direction[0], 0.0f);
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(body().direction[0], 1.0f) << "and comes round to the first again";
  // Alone with nobody: she keeps facing where she faced.
  enemy_kind[0] = enemy_kind[1] = 0;
  for (int i = 0; i < 9; ++i) frame();
  EXPECT_EQ(body().direction[0], 1.0f);
}

TEST_F(InputTest, HoldingTheModifierTurnsWithoutStepping) {
  key_bindings[8] = ACTION_ALT_5;
  hold({KEY_Z, KEY_LEFT});
  frame();
  EXPECT_EQ(player_cell_x, 10);
  EXPECT_EQ(body().direction[0], -1.0f) << "left becomes the diagonal left-down";
  EXPECT_EQ(body().direction[2], -1.0f);
}

// Stepping onto object 1015 puts item 15 in the first bag cell and clears the grid cell. It also
// raises a spark at the world x of cell 11: 11 × 600 − 4200 = 2400.
TEST_F(InputTest, PickingUpOnArrival) {
  object_grid[11][10] = 1015;
  hold({KEY_NUMPAD6});
  frame();
  EXPECT_EQ(item_bag[0], 15);
  EXPECT_EQ(object_grid[11][10], 0);
  EXPECT_EQ(sound_effect_request, SE_TORU2);
  EXPECT_TRUE(message_shown("アイテムを拾った"));
  EXPECT_TRUE(message_shown("ヒールハーブ")) << "the notice names what was taken";
  EXPECT_EQ(effects.kind[0], 1) << "a spark where it lay";
  EXPECT_EQ(effects.x[0], 11 * 600.0f - 4200.0f);
  EXPECT_EQ(cell_handled_alt, 1);
}

// An item or equipment code that names nothing the game has is not taken
// (no save holding it could be loaded again) and says nothing.
TEST_F(InputTest, WhatCannotBeTakenStaysWhereItLies) {
  // One arrival row gives the object code placed under her, whether the bag is filled first, the
  // expected message (or none), and what must stay on the cell. A code is 1000 plus an item id, or
  // 3000 plus an equipment id.
  struct Case {
    int object;
    bool full_bag;
    const char* message;  // nullptr: no message at all
    int left;
  };
  const Case cases[] = {
      {1015, true, "これ以上持てない", 1015},
      {3051, false, "武器が落ちている", 3051},
      {3861, false, "装備を拾った", 0},
      {3812, true, "これ以上持てない", 3812},
      {1001, false, nullptr, 1001},  // item 1: below the first family
      {1820, false, nullptr, 1820},  // item 820: past the last family
      {1130, false, nullptr, 1130},  // item 130: a gap between families
      {3945, false, nullptr, 3945},  // armour 945: past the last accessory
      {3810, false, nullptr, 3810},  // armour 810: between two rows
      {3005, false, nullptr, 3005},  // weapon 5: below the first staff
      {3550, false, nullptr, 3550},  // weapon 550: past the last sword's ten ids
  };
  for (const Case& c : cases) {
    SetUp();
    // Every cell holds a value, so nothing, one-cell or wide, can be added.
    if (c.full_bag)
      for (int32_t& v : item_bag) v = 70;
    object_grid[10][10] = c.object;
    // The object lies on her own cell and cell_handled_alt is cleared, so the arrival check runs
    // in a frame with no key held and no step taken.
    cell_handled_alt = 0;
    frame();
    if (c.message) {
      EXPECT_TRUE(message_shown(c.message)) << c.object;
    } else {
      for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s) EXPECT_EQ(popup_kind[s], POPUP_FREE) << c.object;
      for (int32_t v : item_bag) EXPECT_EQ(v, 0) << c.object;
    }
    EXPECT_EQ(object_grid[10][10], c.left) << c.object;
    EXPECT_EQ(cell_handled_alt, 1);
    // A taken hat occupies cells 0 to 2 as filler 9000, the hat and filler 9001.
    if (c.object == 3861) {
      // Wide armour takes three cells of a row.
      EXPECT_TRUE(message_shown("赤い丸い帽子"));
      EXPECT_EQ(item_bag[0], 9000);
      EXPECT_EQ(item_bag[1], 3861);
      EXPECT_EQ(item_bag[2], 9001);
    }
  }
}

// The type goes on her own cell and cell_handled is cleared, so the next frame handles it as an
// arrival. Each screen opens at column 0 with a sound and a cooldown of 15, the rest spot at row
// 2, and the cell is marked handled.
TEST_F(InputTest, SpecialCellsOpenTheirScreens) {
  struct Case {
    int type, screen, row;
  };
  const Case cases[] = {{CELL_EXIT, SCREEN_EXIT_PROMPT, 0}, {CELL_REST_SPOT, SCREEN_REST_SPOT, 2},
                        {CELL_SHOP, SCREEN_SHOP, 0}};
  for (const Case& c : cases) {
    SetUp();
    cell_type_grid[10][10] = (int8_t)c.type;
    cell_handled = 0;
    frame();
    EXPECT_EQ(menu_open, 1);
    EXPECT_EQ(screen_id, c.screen);
    EXPECT_EQ(cursor_row, c.row);
    EXPECT_EQ(cursor_column, 0);
    EXPECT_EQ(sound_effect_request, SE_PORIN);
    EXPECT_EQ(menu_input_cooldown, 15);
    EXPECT_EQ(cell_handled, 1);
  }
  SetUp();
  cell_type_grid[10][10] = CELL_EXIT;
  cell_handled = 0;
  turn_timer = 5.0f;
  frame();
  EXPECT_EQ(menu_open, 0) << "not while a turn runs";
}

// Week 1 on weekday 7 and week 4 on weekday 2 give different stocks. In the first, every entry
// from 10 to 49 except 19, 30 and 40 is empty. The south forest shop reads STORAGE_COLUMN from the
// last row of object_state_table downward, so row 1599's 120 comes before row 3's 90, and the list
// ends with 0.
TEST_F(InputTest, TheVillageShopsStockByWeekAndWeekday) {
  current_area = AREA_VILLAGE;
  week_number = 1;
  weekday = 7;
  fill_shop_stock();
  EXPECT_EQ(item_list[9], 109) << "Sunday's potion replaces the usual one";
  EXPECT_EQ(item_list[19], 398);
  EXPECT_EQ(item_list[0], 10);
  for (int i = 10; i < 50; ++i)
    if (i != 19 && i != 30 && i != 40) { EXPECT_EQ(item_list[i], 0) << i; }
  week_number = 4;
  weekday = 2;
  fill_shop_stock();
  EXPECT_EQ(item_list[9], 100);
  EXPECT_EQ(item_list[2], 122);
  EXPECT_EQ(item_list[19], 701);
  EXPECT_EQ(item_list[44], 538);
  EXPECT_EQ(item_list[49], 3902);
  // The fairy shop lists storage from its last row down.
  memset(object_state_table, 0, sizeof object_state_table);
  current_area = AREA_SOUTH_FOREST;
  object_state_table[3][STORAGE_COLUMN] = 90;
  object_state_table[1599][STORAGE_COLUMN] = 120;
  fill_shop_stock();
  EXPECT_EQ(item_list[0], 120);
  EXPECT_EQ(item_list[1], 90);
  EXPECT_EQ(item_list[2], 0);
  current_area = AREA_CAVE;
  fill_shop_stock();
  EXPECT_EQ(item_list[0], 0) << "other areas sell nothing";
}

// The cursor is placed from the saved row. A saved spell row of 23 gives column 2, row 3, while 7
// and 45 keep column 0 with the whole value as the row. The main menu takes its saved 4 as the
// row. The bindings are set again after each SetUp because it clears them.
TEST_F(InputTest, FieldScreensOpenFromTheirKeys) {
  key_bindings[8] = ACTION_SPELLS;
  key_bindings[9] = ACTION_MENU;
  const struct {
    int key;
    int8_t saved;
    int screen, column, row;
  } cases[] = {{KEY_Z, 23, SCREEN_SPELLS, 2, 3},
               {KEY_Z, 7, SCREEN_SPELLS, 0, 7},
               {KEY_Z, 45, SCREEN_SPELLS, 0, 45},
               {KEY_X, 4, SCREEN_MAIN_MENU, 0, 4}};
  for (const auto& c : cases) {
    SetUp();
    key_bindings[8] = ACTION_SPELLS;
    key_bindings[9] = ACTION_MENU;
    spell_row_saved = c.saved;
    main_menu_row_saved = c.saved;
    hold({c.key});
    frame();
    EXPECT_EQ(menu_open, 1);
    EXPECT_EQ(screen_id, c.screen);
    EXPECT_EQ(cursor_column, c.column);
    EXPECT_EQ(cursor_row, c.row);
    EXPECT_EQ(sound_effect_request, SE_PORIN);
  }
}

// With satiety 0, one frame takes hp to 0 and shows the message. A later frame with hp 0 and
// collapse_frames 5 lowers player_aether_exp from 3 to 2.
TEST_F(InputTest, AnEmptyStomachFaintsTheHeroine) {
  player_satiety = 0;
  frame();
  EXPECT_EQ(player_hp, 0);
  EXPECT_TRUE(message_shown("空腹が限界を越えた"));
  player_hp = 0;
  collapse_frames = 5;
  player_aether_exp = 3;
  frame();
  EXPECT_EQ(player_aether_exp, 2) << "fainting drains the aether";
}

}  // namespace
}  // namespace input_test
