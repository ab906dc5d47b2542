// Strikes on map objects, on a small fixture floor: the heroine stands on
// (10, 10) facing +z, so her strike lands on (10, 11). Every strike ends
// (the field waits for it), and the table of what a strike does to each
// object, height and selected stone.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// One step along +z from the heroine's cell (10, 10) that reset_game_state leaves her on; cases
// that move her use literal cells instead of these.
const int TX = 10, TZ = 11;  // the struck cell
// Several cases expect this refusal: with the limit of 10 set in SetUp, "bag full" holds 10 white
// and "bag full, a web too" holds 4 + 3 + 3, so the refusal comes when the five counts together
// reach the limit.
const char* const BAG_FULL = "これ以上精霊石を持てない";

// Every test starts from a reset game with the heroine facing +z. Tests that run several cases
// call SetUp again by hand, because gtest calls it only once per test.
class StrikeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    // The stone limit that the bag-full cases count against.
    spirit_stones[STONE_LIMIT] = 10;
    spirit_stones[STONE_SELECTED] = -1;  // nothing to set unless a case says so
    ModelSlot& b = model_slots[MODEL_SLOT_PLAYER_BODY];
    // The direction (0, 0, 1) points along +z, so the strike lands on (TX, TZ).
    b.direction[0] = 0.0f, b.direction[1] = 0.0f, b.direction[2] = 1.0f;
  }

  // One strike, resolved at once; the strike state always ends at 0.
  static void strike() {
    // A swing of one frame, so this single call both counts it down and resolves it.
    player_strike_state = 1;
    player_strike_frames = 1;
    resolve_strike_on_object();
    EXPECT_EQ(player_strike_state, 0);
  }

  // Looks for a live popup whose text matches exactly. A slot with a null text is skipped, so
  // strcmp never sees a null pointer.
  static bool message_shown(const char* text) {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }

  // Any slot not free counts, whatever its kind. The cases that expect silence use this, so a
  // stray popup of any kind fails them.
  static bool any_message() {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE) return true;
    return false;
  }

  // Only enemy slot 0 is filled, with kind 10 on the given cell. The other slots stay as the reset
  // left them.
  static void enemy_on(int x, int z) {
    enemy_kind[0] = 10;
    enemy_cell_x[0] = x;
    enemy_cell_z[0] = z;
  }
};

TEST_F(StrikeTest, EveryStrikeEndsWhenItsSwingIsOver) {
  player_strike_state = 1;
  // Thirty frames, so the first 29 calls must leave the swing running and the chest shut.
  player_strike_frames = 30;
  object_grid[TX][TZ] = 4012;
  for (int frame = 1; frame < 30; ++frame) {
    resolve_strike_on_object();
    ASSERT_EQ(player_strike_state, 1) << frame;
  }
  EXPECT_EQ(object_grid[TX][TZ], 4012) << "nothing happens before the swing is over";
  resolve_strike_on_object();
  EXPECT_EQ(player_strike_state, 0);
  // The chest code 4012 becomes 1012 only on the thirtieth call, the same result as the table's
  // first case.
  EXPECT_EQ(object_grid[TX][TZ], 1012);

  // Paused or behind a screen the swing waits, then goes on where it stood.
  SetUp();
  player_strike_state = 1;
  player_strike_frames = 5;
  // Four counting calls take the five frames down to one.
  for (int frame = 0; frame < 4; ++frame) resolve_strike_on_object();
  paused = 1;
  // While paused, a hundred calls in all (with the menu ones below) must not count down; the check
  // below expects one frame still left.
  for (int frame = 0; frame < 50; ++frame) resolve_strike_on_object();
  paused = 0;
  menu_open = 1;
  for (int frame = 0; frame < 50; ++frame) resolve_strike_on_object();
  menu_open = 0;
  EXPECT_EQ(player_strike_state, 1);
  EXPECT_EQ(player_strike_frames, 1);
  // The fifth counting call ends the swing.
  resolve_strike_on_object();
  EXPECT_EQ(player_strike_state, 0);

  // Nothing on the cell, a wall, or the floor's edge ahead: the strike still ends.
  SetUp();
  // An empty cell ahead ends the strike without posting any popup.
  strike();
  EXPECT_FALSE(any_message());
  height_grid[TX][TZ] = HEIGHT_WALL;
  // A white stone is selected and held, so a wall that spent it or changed height would show in
  // the checks below.
  spirit_stones[STONE_SELECTED] = STONE_WHITE;
  spirit_stones[STONE_WHITE] = 1;
  strike();
  EXPECT_EQ(height_grid[TX][TZ], HEIGHT_WALL);
  EXPECT_EQ(spirit_stones[STONE_WHITE], 1) << "no stone spent on a wall";
  SetUp();
  // On row 59 the cell ahead lies past the floor's last row. The earth stone must stay unspent.
  player_cell_z = 59;
  spirit_stones[STONE_SELECTED] = STONE_EARTH;
  spirit_stones[STONE_EARTH] = 1;
  strike();
  EXPECT_EQ(height_grid[10][60], 0) << "nothing is written beyond the edge";
  EXPECT_EQ(spirit_stones[STONE_EARTH], 1);
}

TEST_F(StrikeTest, WhatAStrikeDoesToTheCellAhead) {
  // One strike per row. o, h and t are the struck cell's object, height and cell type. The five
  // counts are the stones held before. selected is the stone to set, or -1. enemy puts enemy slot
  // 0 on the cell. The _after fields and stones_after are the expected results. A null message
  // means no popup at all, and a sound of 0 means no request.
  struct Case {
    const char* what;
    int32_t o, h, t;
    int8_t white, fire, water, wind, earth;
    int8_t selected;
    bool enemy;
    int32_t o_after, h_after;
    // The same order as the before-counts, white, fire, water, wind, earth, read against
    // spirit_stones indices 0..4.
    int8_t stones_after[5];
    const char* message;
    int8_t sound;
  } cases[] = {
      // Chests open into what they hold.
      {"chest of an item", 4012, 0, 0, 0, 0, 0, 0, 0, -1, false, 1012, 0, {0, 0, 0, 0, 0}, "宝箱を開けた", SE_KAN2},
      {"chest of equipment", 5150, 0, 0, 0, 0, 0, 0, 0, -1, false, 3150, 0, {0, 0, 0, 0, 0}, "宝箱を開けた", SE_KAN2},
      {"last item chest", 5000, 0, 0, 0, 0, 0, 0, 0, -1, false, 2000, 0, {0, 0, 0, 0, 0}, "宝箱を開けた", SE_KAN2},
      {"chest under an enemy stays shut", 4012, 0, 0, 0, 0, 0, 0, 0, -1, true, 4012, 0, {0, 0, 0, 0, 0}, nullptr, 0},
      // Spirit stones lying on the floor are taken.
      {"fire stone", 21, 0, 0, 0, 0, 0, 0, 0, -1, false, 0, 0, {0, 1, 0, 0, 0}, nullptr, SE_HOKAKU},
      {"earth stone", 24, 30, 0, 0, 0, 0, 0, 2, -1, false, 0, 30, {0, 0, 0, 0, 3}, nullptr, SE_HOKAKU},
      {"bag full", 22, 0, 0, 10, 0, 0, 0, 0, -1, false, 22, 0, {10, 0, 0, 0, 0}, BAG_FULL, 0},
      {"bag full, a web too", 29, 0, 0, 4, 3, 3, 0, 0, -1, false, 29, 0, {4, 3, 3, 0, 0}, BAG_FULL, 0},
      {"stone under an enemy stays", 23, 0, 0, 0, 0, 0, 0, 0, -1, true, 23, 0, {0, 0, 0, 0, 0}, nullptr, 0},
      // Frozen waterways and floating floors give their stones back.
      {"frozen waterway thaws", 35, 5, 0, 0, 0, 0, 0, 0, -1, false, 0, 105, {0, 0, 1, 0, 0}, "水の精霊石を回収",
       SE_HOKAKU},
      {"floating floor comes down", 32, 60, 32, 0, 0, 0, 0, 0, -1, false, 0, 0, {0, 1, 0, 0, 0},
       "魔法陣から精霊石を取り外した", SE_HOKAKU},
      // Spirits are caught with a white stone, even under an enemy or with a full bag.
      {"wind spirit", 13, 0, 0, 1, 0, 0, 0, 0, -1, false, 0, 0, {0, 0, 0, 1, 0}, "風の精霊を捕獲した", SE_HOKAKU},
      {"fire spirit under an enemy", 11, 0, 0, 2, 0, 0, 0, 0, -1, true, 0, 0, {1, 1, 0, 0, 0}, "火の精霊を捕獲した",
       SE_HOKAKU},
      {"earth spirit, full bag", 14, 0, 0, 10, 0, 0, 0, 0, -1, false, 0, 0, {9, 0, 0, 0, 1}, "土の精霊を捕獲した",
       SE_HOKAKU},
      {"no white stone", 12, 0, 0, 0, 0, 0, 0, 0, -1, false, 12, 0, {0, 0, 0, 0, 0},
       "捕獲失敗　白色精霊石が足りない", 0},
      // Stone blocks give up their stones.
      {"white block sinks", 21 - 21, 21, 0, 0, 0, 0, 0, 0, -1, false, 0, 10, {1, 0, 0, 0, 0}, nullptr, SE_MAGIC3},
      {"white block, full bag", 0, 31, 0, 10, 0, 0, 0, 0, -1, false, 0, 31, {10, 0, 0, 0, 0}, BAG_FULL, 0},
      {"white block under an item", 1012, 11, 0, 0, 0, 0, 0, 0, -1, false, 1012, 0, {1, 0, 0, 0, 0}, nullptr,
       SE_MAGIC3},
      {"earth block under an item", 1012, 32, 0, 0, 0, 0, 0, 0, -1, false, 1012, 10, {0, 0, 0, 0, 1}, nullptr,
       SE_HOKAKU},
      {"bare earth block falls back into a stone", 0, 42, 0, 0, 0, 0, 0, 0, -1, false, 24, 20, {0, 0, 0, 0, 0},
       nullptr, SE_KAN2},
      {"block under an enemy stays", 0, 21, 0, 0, 0, 0, 0, 0, -1, true, 0, 21, {0, 0, 0, 0, 0}, nullptr, 0},
      // Setting the selected stone spends one.
      {"white raises a level", 0, 10, 0, 1, 0, 0, 0, 0, STONE_WHITE, false, 0, 21, {0, 0, 0, 0, 0}, nullptr,
       SE_MAGIC3},
      {"white on top level 80", 0, 80, 0, 1, 0, 0, 0, 0, STONE_WHITE, false, 0, 91, {0, 0, 0, 0, 0}, nullptr,
       SE_MAGIC3},
      {"white on a block: nothing", 0, 12, 0, 1, 0, 0, 0, 0, STONE_WHITE, false, 0, 12, {1, 0, 0, 0, 0}, nullptr,
       0},
      {"white without a stone", 0, 10, 0, 0, 0, 0, 0, 0, STONE_WHITE, false, 0, 10, {0, 0, 0, 0, 0}, nullptr, 0},
      {"fire on plain floor", 0, 20, 0, 0, 2, 0, 0, 0, STONE_FIRE, false, 21, 20, {0, 1, 0, 0, 0}, nullptr, SE_GOU},
      {"fire on a socket", 0, 0, 32, 0, 1, 0, 0, 0, STONE_FIRE, false, 32, 60, {0, 0, 0, 0, 0},
       "火の空中床が作動した", SE_GOU},
      {"fire on water: nothing", 0, 105, 0, 0, 1, 0, 0, 0, STONE_FIRE, false, 0, 105, {0, 1, 0, 0, 0}, nullptr, 0},
      {"water on plain floor", 0, 0, 0, 0, 0, 1, 0, 0, STONE_WATER, false, 22, 0, {0, 0, 0, 0, 0}, nullptr,
       SE_TAMA_I},
      {"water freezes a waterway", 0, 105, 0, 0, 0, 1, 0, 0, STONE_WATER, false, 35, 5, {0, 0, 0, 0, 0},
       "水の精霊石で水路を凍らせた", SE_TAMA_I},
      {"wind on plain floor", 0, 0, 0, 0, 0, 0, 1, 0, STONE_WIND, false, 23, 0, {0, 0, 0, 0, 0}, nullptr, SE_TAMA_W},
      {"wind on a return point: nothing", 0, 0, 5, 0, 0, 0, 1, 0, STONE_WIND, false, 0, 0, {0, 0, 0, 1, 0}, nullptr,
       0},
      {"earth raises two levels", 0, 70, 0, 0, 0, 0, 0, 1, STONE_EARTH, false, 0, 92, {0, 0, 0, 0, 0}, nullptr,
       SE_MAGIC3},
      {"earth on level 80 lies as a stone", 0, 80, 0, 0, 0, 0, 0, 1, STONE_EARTH, false, 24, 80, {0, 0, 0, 0, 0},
       nullptr, SE_HOKAKU},
      {"earth under an enemy: nothing", 0, 0, 0, 0, 0, 0, 0, 1, STONE_EARTH, true, 0, 0, {0, 0, 0, 0, 1}, nullptr,
       0},
      {"nothing on an item", 1012, 0, 0, 0, 0, 0, 0, 1, STONE_EARTH, false, 1012, 0, {0, 0, 0, 0, 1}, nullptr, 0},
  };
  // Each case runs from a fresh SetUp, so nothing carries over. For example, "earth stone" puts
  // object 24 on height 30 with 2 earth stones; the strike must clear the object, leave the height
  // at 30, give 3 earth stones, post no popup and request SE_HOKAKU.
  for (const Case& c : cases) {
    SetUp();
    object_grid[TX][TZ] = c.o;
    // The grids hold signed bytes, so the heights used here (up to 105) are narrowed; every value
    // in the table fits.
    height_grid[TX][TZ] = (int8_t)c.h;
    cell_type_grid[TX][TZ] = (int8_t)c.t;
    const int8_t before[5] = {c.white, c.fire, c.water, c.wind, c.earth};
    // Copies the five counts by index, which only works because the order above matches the first
    // five spirit_stones slots.
    for (int k = 0; k < 5; ++k) spirit_stones[k] = before[k];
    spirit_stones[STONE_SELECTED] = c.selected;
    // Only the struck cell gets an enemy. Cases with enemy false leave every slot as reset.
    if (c.enemy) enemy_on(TX, TZ);
    strike();
    EXPECT_EQ(object_grid[TX][TZ], c.o_after) << c.what;
    EXPECT_EQ(height_grid[TX][TZ], c.h_after) << c.what;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(spirit_stones[k], c.stones_after[k]) << c.what << " stone " << k;
    // With no message expected, any popup fails the case, not only a wrong one.
    if (c.message) {
      EXPECT_TRUE(message_shown(c.message)) << c.what;
    } else {
      EXPECT_FALSE(any_message()) << c.what;
    }
    // Only the last request is compared, so a case that asks for two sounds is checked by its
    // final one.
    EXPECT_EQ(sound_effect_request, c.sound) << c.what;
  }
}

TEST_F(StrikeTest, StatuesDoorsAndWalls) {
  // Each row sets the area, floor, day clock and one progress byte, strikes the fixture o, and
  // expects its object and cell type afterwards.
  struct Case {
    const char* what;
    int32_t area, floor;
    float clock;
    int8_t progress_index, progress;
    int32_t o;
    int32_t o_after, t_after;
    const char* message;
  } cases[] = {
      {"moon statue", AREA_OLD_CASTLE, 0, 0, 0, 0, 61, 61, 0, "月の像は静かにたたずんでいる"},
      {"moon door by day", AREA_MOON_GARDEN, 0, 1199, 0, 0, 62, 62, 0, "扉は夜にしか開かないようだ"},
      {"moon door at night", AREA_MOON_GARDEN, 0, 1200, 0, 0, 62, 0, 60, "扉は静かに開いた"},
      {"moon door on another floor", AREA_MOON_GARDEN, 1, 1500, 0, 0, 62, 62, 0, nullptr},
      {"stone barrier", AREA_OLD_CASTLE, 0, 0, 0, 0, 63, 63, 0, "精霊石のようなものが道をふさいでいる"},
      {"fire wall holds", AREA_OLD_CASTLE, 0, 0, 3, 49, 71, 71, 0, "火の魔力壁が道を塞いでいる"},
      {"fire wall breaks", AREA_OLD_CASTLE, 0, 0, 3, 50, 71, 0, 0, "火の魔力壁を吹き飛ばした"},
      {"water wall holds", AREA_OLD_CASTLE, 0, 0, 4, 19, 72, 72, 0, "水の魔力壁が道を塞いでいる"},
      {"water wall breaks", AREA_OLD_CASTLE, 0, 0, 4, 20, 72, 0, 0, "水の魔力壁を吹き飛ばした"},
      {"wind wall holds", AREA_OLD_CASTLE, 0, 0, 5, 39, 73, 73, 0, "風の魔力壁が道を塞いでいる"},
      {"wind wall breaks", AREA_OLD_CASTLE, 0, 0, 5, 40, 73, 0, 0, "風の魔力壁を吹き飛ばした"},
      {"earth wall holds", AREA_OLD_CASTLE, 0, 0, 7, 19, 74, 74, 0, "土の魔力壁が道を塞いでいる"},
      {"earth wall breaks", AREA_OLD_CASTLE, 0, 0, 7, 20, 74, 0, 0, "土の魔力壁を吹き飛ばした"},
      {"gold wall holds", AREA_OLD_CASTLE, 0, 0, 0, 79, 75, 75, 0, "金の魔力壁が道を塞いでいる"},
      {"gold wall breaks", AREA_OLD_CASTLE, 0, 0, 0, 80, 75, 0, 0, "金の魔力壁を吹き飛ばした"},
      {"a fixture without an action", AREA_OLD_CASTLE, 0, 0, 0, 0, 68, 68, 0, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    // The moon door cases sit on either side of 1200: 1199 refuses and 1200 opens, and another
    // floor at 1500 does nothing and shows nothing.
    day_clock = c.clock;
    // Each wall reads its own progress index. Fire at index 3 holds at 49 and breaks at 50, and
    // gold at index 0 breaks at 80. Rows with index 0 and value 0 leave that byte as reset.
    srpg[c.progress_index] = c.progress;
    object_grid[TX][TZ] = c.o;
    // An earth stone is selected and held in every row, so the check below shows that striking a
    // fixture never sets a stone on it.
    spirit_stones[STONE_SELECTED] = STONE_EARTH;
    spirit_stones[STONE_EARTH] = 1;
    strike();
    EXPECT_EQ(object_grid[TX][TZ], c.o_after) << c.what;
    EXPECT_EQ(cell_type_grid[TX][TZ], c.t_after) << c.what;
    EXPECT_EQ(spirit_stones[STONE_EARTH], 1) << c.what << ": nothing set behind a fixture";
    if (c.message) {
      EXPECT_TRUE(message_shown(c.message)) << c.what;
    } else {
      EXPECT_FALSE(any_message()) << c.what;
    }
  }
  SetUp();
  // Object 77 is collected: the cell is cleared, the aether experience must read 50 afterwards,
  // and a popup is posted.
  object_grid[TX][TZ] = 77;
  strike();
  EXPECT_EQ(object_grid[TX][TZ], 0);
  EXPECT_EQ(player_aether_exp, 50);
  EXPECT_TRUE(message_shown("エーテルの壁を回収した"));
}

TEST_F(StrikeTest, BrokenStonesAreRememberedInTheObjectStateTable) {
  // The ship's fifth floor: a source stone in room (0, 3) wakes a fire spirit beyond it.
  current_area = AREA_SHIP;
  current_floor = 5;
  current_room_x = 0, current_room_z = 3;
  // From (10, 50) the strike lands on the stone at (10, 51). The spirit must appear one cell
  // further, at (10, 52), and row 1591, column 14 records the break.
  player_cell_z = 50;
  object_grid[10][51] = 64;
  strike();
  EXPECT_EQ(object_grid[10][51], 0);
  EXPECT_EQ(object_grid[10][52], 11);
  EXPECT_EQ(object_state_table[1591][14], 1);
  // The break shakes the screen for 12 frames.
  EXPECT_EQ(screen_shake_frames, 12);
  EXPECT_TRUE(message_shown("源の石を破壊した！"));
  // Room (2, 1): an earth spirit on the near side.
  SetUp();
  current_area = AREA_SHIP;
  current_floor = 5;
  current_room_x = 2, current_room_z = 1;
  // From (35, 20) the strike lands on (35, 21). Here the earth spirit appears on the heroine's own
  // cell, toward -z, and row 1594 records it.
  player_cell_x = 35, player_cell_z = 20;
  object_grid[35][21] = 64;
  strike();
  EXPECT_EQ(object_grid[35][20], 14) << "beside the stone, toward -z";
  EXPECT_EQ(object_state_table[1594][14], 1);
  // Elsewhere the stone just breaks.
  SetUp();
  object_grid[TX][TZ] = 64;
  strike();
  EXPECT_EQ(object_grid[TX][TZ], 0);
  EXPECT_EQ(object_grid[TX][TZ + 1], 0);
  // Outside these two rooms of that floor, none of rows 1591..1594 is marked and nothing appears
  // beyond the stone.
  for (int row = 1591; row <= 1594; ++row) EXPECT_EQ(object_state_table[row][14], 0);

  // A stone pushed onto the wind tower's exit, struck away.
  SetUp();
  current_area = AREA_WIND_TOWER;
  object_grid[TX][TZ] = 66;
  strike();
  EXPECT_EQ(object_grid[TX][TZ], 0);
  // Object 66 is the form the pushable stone lands as on an exit, in the case table below. Struck
  // away in the wind tower, it sets row 1590, column 5.
  EXPECT_EQ(object_state_table[1590][5], 1);
  SetUp();
  object_grid[TX][TZ] = 66;
  strike();
  EXPECT_EQ(object_grid[TX][TZ], 0);
  EXPECT_EQ(object_state_table[1590][5], 0) << "only in the wind tower";
}

TEST_F(StrikeTest, ThePushableStoneMovesOnlyOntoFreeEmptyLevelGround) {
  // The pushable stone 65 lies on the struck cell, and each row describes the cell one step beyond
  // it along +z. lands_as is the object expected there when it moves.
  struct Case {
    const char* what;
    int32_t beyond_h, beyond_o, beyond_t;
    bool enemy_beyond;
    bool moves;
    int32_t lands_as;
  } cases[] = {
      {"free ground", 0, 0, 0, false, true, 65},
      {"onto an exit", 0, 0, CELL_EXIT, false, true, 66},
      {"a wall", HEIGHT_WALL, 0, 0, false, false, 0},
      {"water", HEIGHT_WATER, 0, 0, false, false, 0},
      {"a step up", 10, 0, 0, false, false, 0},
      {"another stone", 0, 65, 0, false, false, 0},
      {"a chest", 0, 4012, 0, false, false, 0},
      {"an item is never buried", 0, 1012, 0, false, false, 0},
      {"a spirit is never buried", 0, 12, 0, false, false, 0},
      {"an enemy", 0, 0, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    object_grid[TX][TZ] = 65;
    height_grid[TX][TZ + 1] = (int8_t)c.beyond_h;
    object_grid[TX][TZ + 1] = c.beyond_o;
    cell_type_grid[TX][TZ + 1] = (int8_t)c.beyond_t;
    if (c.enemy_beyond) enemy_on(TX, TZ + 1);
    strike();
    if (c.moves) {
      EXPECT_EQ(object_grid[TX][TZ], 0) << c.what;
      // On free ground it lands as 65, and on an exit as 66.
      EXPECT_EQ(object_grid[TX][TZ + 1], c.lands_as) << c.what;
      EXPECT_TRUE(message_shown("石を動かした")) << c.what;
      // A move shakes the screen for 12 frames, like a broken source stone.
      EXPECT_EQ(screen_shake_frames, 12) << c.what;
    } else {
      // A blocked push leaves both cells as they were and posts nothing.
      EXPECT_EQ(object_grid[TX][TZ], 65) << c.what;
      EXPECT_EQ(object_grid[TX][TZ + 1], c.beyond_o) << c.what;
      EXPECT_FALSE(any_message()) << c.what;
    }
  }
  // At the floor's edge the stone stays.
  SetUp();
  // From (10, 58) the stone sits on the last row, so there is no cell beyond to push it onto.
  player_cell_z = 58;
  object_grid[10][59] = 65;
  strike();
  EXPECT_EQ(object_grid[10][59], 65);
}

TEST_F(StrikeTest, MoonStatuesSlideWhenAnEarthBlockFallsBackIntoAStone) {
  // Statues two cells off on +x and -x; the -z side is the heroine's own cell.
  height_grid[TX][TZ] = 22;
  object_grid[TX + 2][TZ] = 61;
  object_grid[TX - 2][TZ] = 61;
  object_grid[TX - 1][TZ] = 1012;  // something lies between on -x
  object_grid[TX][TZ - 2] = 61;    // behind her
  object_grid[TX][TZ + 2] = 61;
  // This enemy stands on (TX, TZ + 1), between the struck cell and the statue two cells along +z.
  enemy_on(TX, TZ + 1);            // an enemy stands between on +z
  strike();
  EXPECT_EQ(object_grid[TX][TZ], 24) << "the block is a stone again";
  EXPECT_EQ(height_grid[TX][TZ], 0);
  // The unblocked +x statue moves one cell in, from TX + 2 to TX + 1.
  EXPECT_EQ(object_grid[TX + 1][TZ], 61) << "slid from +x";
  EXPECT_EQ(object_grid[TX + 2][TZ], 0);
  EXPECT_EQ(object_grid[TX - 2][TZ], 61) << "an object between holds it";
  EXPECT_EQ(object_grid[TX][TZ + 2], 61) << "an enemy between holds it";
  // The heroine's cell (10, 10) lies between the block and the -z statue, so the statue stays put
  // and statue_knockdown is set to 1.
  EXPECT_EQ(object_grid[TX][TZ - 2], 61) << "she stands between: it knocks her down";
  EXPECT_EQ(object_grid[TX][TZ - 1], 0);
  EXPECT_EQ(statue_knockdown, 1);

  // Near the floor's edge nothing two cells out is looked at.
  SetUp();
  // From (2, 1) the strike lands on (2, 2). The statues sit on column 0 and on row 0, and both
  // must stay, with no knockdown.
  player_cell_x = 2, player_cell_z = 1;  // strikes (2, 2)
  height_grid[2][2] = 22;
  object_grid[0][2] = 61;
  object_grid[2][0] = 61;
  strike();
  EXPECT_EQ(object_grid[2][2], 24);
  EXPECT_EQ(object_grid[0][2], 61);
  EXPECT_EQ(object_grid[1][2], 0);
  EXPECT_EQ(statue_knockdown, 0);
}

TEST_F(StrikeTest, TheWindStoneOfAFlightCircle) {
  int32_t index, a[4], b[4];
  // Row 0 of the warp links gives an index into gmikp and two endpoints, each read here as area,
  // floor, cell x and cell z.
  ASSERT_TRUE(get_warp_link_row(0, &index, a, b));
  ASSERT_EQ(a[0], b[0]);
  ASSERT_EQ(a[1], b[1]) << "both circles on one floor";
  current_area = a[0];
  current_floor = a[1];
  // Rooms are 15 cells wide: for example, cell 37 gives room 2 and cell 52 gives room 3.
  current_room_x = (int8_t)(a[2] / 15), current_room_z = (int8_t)(a[3] / 15);
  player_cell_x = a[2];
  // One cell toward -z of the circle, so facing +z strikes it.
  player_cell_z = a[3] - 1;
  cell_type_grid[a[2]][a[3]] = CELL_MAGIC_CIRCLE;
  spirit_stones[STONE_SELECTED] = STONE_WIND;
  spirit_stones[STONE_WIND] = 1;
  // Setting the wind stone places object 31 on the circle, marks the link in gmikp, turns the far
  // end into a return point and spends the stone.
  strike();
  EXPECT_EQ(object_grid[a[2]][a[3]], 31);
  EXPECT_EQ(gmikp[index], 1);
  EXPECT_EQ(cell_type_grid[b[2]][b[3]], CELL_RETURN_POINT);
  EXPECT_EQ(spirit_stones[STONE_WIND], 0);
  EXPECT_TRUE(message_shown("風の飛翔法陣が動き出した"));
  // Struck again, the stone comes out and the circle stops.
  strike();
  EXPECT_EQ(object_grid[a[2]][a[3]], 0);
  EXPECT_EQ(gmikp[index], 0);
  EXPECT_EQ(cell_type_grid[b[2]][b[3]], CELL_PLAIN);
  EXPECT_EQ(spirit_stones[STONE_WIND], 1);
  EXPECT_TRUE(message_shown("魔法陣から精霊石を取り外した"));
  // A circle without a link takes no stone and changes nothing.
  SetUp();
  // After the reset, the cell (10, 11) is a circle that no warp link names, so the stone is
  // neither taken nor any link marked.
  cell_type_grid[TX][TZ] = CELL_MAGIC_CIRCLE;
  spirit_stones[STONE_SELECTED] = STONE_WIND;
  spirit_stones[STONE_WIND] = 1;
  strike();
  EXPECT_EQ(object_grid[TX][TZ], 0);
  EXPECT_EQ(spirit_stones[STONE_WIND], 1);
  for (int8_t g : gmikp) EXPECT_EQ(g, 0);
}

}  // namespace
