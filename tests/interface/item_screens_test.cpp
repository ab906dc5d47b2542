// The item bag, the shops and the equipment screens: the bag cursor over wide
// items at the grid's edges, using and putting things down, buying with too
// little money, a full bag or full weapon slots, the equipment comparison and
// the armour list, and where each screen draws its parts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/turn_start.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/item_screens.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "screen_fixture.h"

namespace {

class ItemScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    // The globals first: opening the screen resets the kit and loads the pictures.
    reset_game_globals();
    open_screen(SCREEN_ITEMS);
    current_area = 35;
    day_clock = 100.0f;
    memset(item_list, 0, sizeof item_list);
    memset(&equipment_compare, 0, sizeof equipment_compare);
    shop_reply = 0;
    clear_floor_grids();
    set_cell_object(10, 10, 0);
    growth[GROWTH_STR] = 1;
    equipment_weight = 0;
    KitTestClearTrace();
  }
  void TearDown() override {
    set_cell_object(10, 10, 0);
    ScreenFixture::TearDown();
  }
  static constexpr int HOME_COLUMN = 10;
  // The last row of the home's slice that a home cell owns, from the game's
  // own reading of the home map.
  static int32_t home_last_row() {
    const int32_t area = current_area, floor = current_floor;
    current_area = AREA_HOME;
    current_floor = 0;
    clear_floor_grids();
    load_map_text();
    int32_t last = -1;
    for (int x = 0; x < FLOOR_CELLS; ++x)
      for (int z = 0; z < FLOOR_CELLS; ++z)
        if (state_row_grid[x][z] > last) last = state_row_grid[x][z];
    current_area = area;
    current_floor = floor;
    clear_floor_grids();
    state_rows_area = state_rows_floor = -1;
    return last;
  }
  void put_row(int row, const int32_t (&codes)[10]) {
    for (int c = 0; c < 10; ++c) item_bag[row * 10 + c] = codes[c];
  }
};

TEST_F(ItemScreens, BagCursorSkipsFillersAndLandsOnWideItemsAtTheGridEdges) {
  put_row(0, {9002, 9000, 3831, 9001, 9003, 0, 0, 0, 0, 0});   // a dress at the left edge
  put_row(1, {0, 0, 0, 0, 0, 0, 0, 9000, 3851, 9001});          // a hat at the right edge
  put_row(2, {0, 0, 0, 0, 0, 9002, 9000, 3832, 9001, 9003});   // a dress at the right edge
  put_row(4, {0, 0, 0, 0, 0, 0, 0, 9002, 9000, 3833});         // fillers cut off by the edge
  struct Case {
    int8_t row, column, x, z, want_row, want_column;
  } cases[] = {
      {0, 9, 6, 0, 0, 2},  // wraps onto the dress's fillers and lands on the dress
      {0, 2, 6, 0, 0, 5},  // over the two fillers on its right
      {0, 2, 4, 0, 0, 9},  // over the two on its left, wrapping
      {1, 0, 4, 0, 1, 8},  // wraps onto the hat's right filler
      {1, 6, 6, 0, 1, 8},
      {3, 9, 0, 8, 2, 7},  // up onto 9003
      {3, 5, 0, 8, 2, 7},  // up onto 9002
      {3, 6, 0, 8, 2, 7},  // up onto 9000
      {5, 7, 0, 8, 4, 9},  // up onto a 9002 in column 7: two to the right
      {7, 0, 0, 2, 0, 2},  // down wraps to row 0 onto 9002
      {0, 9, 0, 2, 1, 8},  // down onto 9001
      {0, 7, 0, 2, 1, 8},  // down onto 9000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << (int)c.row << "," << (int)c.column);
    cursor_row = c.row;
    cursor_column = c.column;
    sound_effect_request = 0;
    key(0, c.x, c.z);
    EXPECT_EQ(cursor_row, c.want_row);
    EXPECT_EQ(cursor_column, c.want_column);
    EXPECT_EQ(menu_input_cooldown, 8);
    EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
  }
}

TEST_F(ItemScreens, UsingAnItemClosesTheMenuAndHandsItToTheTurn) {
  item_bag[13] = 210;
  cursor_row = 1;
  cursor_column = 3;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(pending_action, PENDING_REQUEST_USE_ITEM);
  EXPECT_EQ(item_in_use, 210);
  EXPECT_EQ(item_bag[13], 0) << "the cell is empty before the turn starts";
  EXPECT_EQ(cursor_row, 0);
  EXPECT_EQ(cursor_column, 0);
  EXPECT_EQ(sound_effect_request, 0);
  EXPECT_EQ(menu_input_cooldown, 24);
}

TEST_F(ItemScreens, AtHomeOnlyBooksAreUsedAndNothingIsPutDown) {
  home_backdrop = 1;
  item_bag[0] = 210;
  item_bag[1] = 515;
  key(ACTION_DECIDE);
  key(ACTION_PLACE);
  EXPECT_EQ(screen_id, SCREEN_ITEMS);
  EXPECT_EQ(item_bag[0], 210);
  EXPECT_TRUE(text_at(532, 310, "自宅では書物類のみ使用可能"));
  cursor_column = 1;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_BOOK_STUDY);
  EXPECT_EQ(item_in_use, 515);
  EXPECT_EQ(item_bag[1], 515) << "the book stays in the bag";
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
}

TEST_F(ItemScreens, PuttingDownAWideItemClearsItsFillersAndAnOccupiedCellRefuses) {
  put_row(7, {0, 0, 0, 0, 0, 9002, 9000, 3831, 9001, 9003});
  item_bag[0] = 9002;  // a filler of another row is never touched
  cursor_row = 7;
  cursor_column = 7;
  set_cell_object(10, 10, 1012);
  key(ACTION_PLACE);
  EXPECT_EQ(item_bag[77], 3831) << "refused: something lies there";
  EXPECT_TRUE(text_at(532, 310, "ここには置けない"));
  set_cell_object(10, 10, 0);
  key(ACTION_PLACE);
  EXPECT_EQ(get_cell_object(10, 10), 3831);
  for (int c = 5; c < 10; ++c) EXPECT_EQ(item_bag[70 + c], 0) << c;
  EXPECT_EQ(item_bag[0], 9002);
  EXPECT_EQ(pending_action, PENDING_REQUEST_PLACE);
  EXPECT_EQ(sound_effect_request, SE_SYA);
  EXPECT_EQ(menu_open, 0);
  // An item lies as its id + 1000.
  menu_open = 1;
  screen_id = SCREEN_ITEMS;
  set_cell_object(10, 10, 0);
  item_bag[0] = 215;
  cursor_row = cursor_column = 0;
  key(ACTION_PLACE);
  EXPECT_EQ(get_cell_object(10, 10), 1215);
}

// Prices: weapon 110 and armour 850 have no row and cost 10.
TEST_F(ItemScreens, BuyingWithTooLittleMoneyAFullBagOrFullWeaponSlots) {
  struct Case {
    const char* name;
    int32_t area, stock, money;
    bool bag_full, slots_full, storage_full;
    int8_t home_known;
    int32_t want_reply, want_money;
  } cases[] = {
      {"weapon, too little money", 9, 3110, 9, false, false, false, 0, SHOP_REPLY_NO_MONEY, 9},
      {"armour, too little money", 9, 3850, 9, false, false, false, 0, SHOP_REPLY_NO_MONEY, 9},
      {"armour, bag full", 9, 3850, 100, true, false, false, 0, SHOP_REPLY_FULL, 100},
      {"item, bag full", 9, 15, 100000, true, false, false, 0, SHOP_REPLY_FULL, 100000},
      {"weapon into a free slot", 9, 3110, 100, false, false, false, 0, SHOP_REPLY_WEAPON_HELD, 90},
      {"armour into the bag", 9, 3850, 10, false, false, false, 0, SHOP_REPLY_THANKS, 0},
      {"weapon sent home", 9, 3110, 100, false, true, false, 1, SHOP_REPLY_SENT_HOME, 90},
      {"weapon, no free cell at home", 9, 3110, 100, false, true, true, 1, SHOP_REPLY_FULL, 100},
      {"weapon, home not known", 9, 3110, 100, false, true, false, 0, SHOP_REPLY_FULL, 100},
      {"fairy shop at a quarter", 30, 3850, 100, false, false, false, 0, SHOP_REPLY_THANKS, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    screen_id = SCREEN_SHOP;
    current_area = c.area;
    item_list[0] = c.stock;
    records[RECORD_COIN] = c.money;
    if (c.bag_full)
      for (int32_t& v : item_bag) v = 15;
    if (c.slots_full) equipment[0] = equipment[1] = equipment[2] = 400;
    for (int row = 0; row < 1500 && c.storage_full; ++row) object_state_table[row][HOME_COLUMN] = 1061;
    if (c.area == 30) object_state_table[5][STORAGE_COLUMN] = c.stock;
    gmikp[10] = c.home_known;
    int32_t bag_before[80];
    memcpy(bag_before, item_bag, sizeof bag_before);
    key(ACTION_DECIDE);
    EXPECT_EQ(shop_reply, c.want_reply);
    EXPECT_EQ(records[RECORD_COIN], c.want_money);
    EXPECT_EQ(menu_input_cooldown, 24);
    const bool paid = c.want_money != c.money;
    EXPECT_EQ(sound_effect_request, paid ? SE_DECIDE1 : SE_CURSOR00_C);
    if (!paid) {
      EXPECT_EQ(memcmp(bag_before, item_bag, sizeof bag_before), 0) << "nothing is lost or added";
      EXPECT_EQ(item_list[0], c.stock);
    }
    if (c.want_reply == SHOP_REPLY_WEAPON_HELD) {
      EXPECT_EQ(equipment[0], 110);
    }
    if (c.want_reply == SHOP_REPLY_SENT_HOME) {
      const int32_t last = home_last_row();
      ASSERT_GE(last, 0) << "the home map is read";
      EXPECT_EQ(object_state_table[last][HOME_COLUMN], 5110) << "a chest at home";
      EXPECT_EQ(object_state_table[0][STORAGE_COLUMN], 0) << "not the storage list";
    }
    if (c.area == 30) {
      EXPECT_EQ(item_list[0], 0) << "a bought fairy-shop entry leaves the stock";
      EXPECT_EQ(object_state_table[5][STORAGE_COLUMN], 0) << "and storage";
    }
  }
}

// With all three weapon slots full a bought weapon goes home as a chest
// (weapon code + 2000) into the first empty home cell counting back from the
// home slice's last cell; the fairy shop also takes the entry out of storage.
TEST_F(ItemScreens, AWeaponBoughtWithFullSlotsWaitsAtHomeInAChest) {
  const int32_t last = home_last_row();
  ASSERT_GT(last, 10) << "the home map owns rows";
  ASSERT_LE(last, 273);
  struct Case {
    const char* name;
    int32_t area;
    int32_t top_entry, next_entry;  // the home's last two rows
    int32_t want_row, want_money;
  } cases[] = {
      {"village, an unseen empty cell", 9, 0, 0, last, 100 - 10},
      {"village, a seen empty cell", 9, -8000, 0, last, 100 - 10},
      {"village, the last cell holds an item", 9, 1050, -8000, last - 1, 100 - 10},
      {"village, the last cell carries a block", 9, -21, 0, last - 1, 100 - 10},
      {"village, the last cell holds a chest", 9, 5110, 13020, last - 2, 100 - 10},
      {"fairy shop", 30, 0, 0, last, 100 - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    screen_id = SCREEN_SHOP;
    current_area = c.area;
    gmikp[10] = 1;
    equipment[0] = equipment[1] = equipment[2] = 400;
    records[RECORD_COIN] = 100;
    item_list[0] = 3110;
    if (c.area == 30) object_state_table[7][STORAGE_COLUMN] = 3110;
    object_state_table[last][HOME_COLUMN] = c.top_entry;
    object_state_table[last - 1][HOME_COLUMN] = c.next_entry;
    object_state_table[last + 1][HOME_COLUMN] = 0;  // past the home's cells: never used
    key(ACTION_DECIDE);
    EXPECT_EQ(shop_reply, SHOP_REPLY_SENT_HOME);
    EXPECT_EQ(records[RECORD_COIN], c.want_money);
    EXPECT_EQ(object_state_table[c.want_row][HOME_COLUMN], 5110);
    EXPECT_EQ(object_state_table[last + 1][HOME_COLUMN], 0);
    if (c.want_row != last) {
      EXPECT_EQ(object_state_table[last][HOME_COLUMN], c.top_entry) << "kept";
    }
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(equipment[slot], 400) << "slot " << slot;
    if (c.area == 30) {
      EXPECT_EQ(object_state_table[7][STORAGE_COLUMN], 0) << "bought back out of storage";
      EXPECT_EQ(item_list[0], 0);
    }
    for (int row = 0; row < OBJECT_STATE_ROWS; ++row) {
      if (row != 7 || c.area != 30) {
        EXPECT_EQ(object_state_table[row][STORAGE_COLUMN], 0) << row;
      }
    }
  }

  // No empty home cell: nothing is paid and the fairy shop keeps its entry.
  for (int32_t area : {9, 30}) {
    SCOPED_TRACE(area);
    SetUp();
    screen_id = SCREEN_SHOP;
    current_area = area;
    gmikp[10] = 3;
    equipment[0] = equipment[1] = equipment[2] = 400;
    records[RECORD_COIN] = 100;
    item_list[0] = 3110;
    object_state_table[7][STORAGE_COLUMN] = 3110;
    for (int row = 0; row <= last; ++row) object_state_table[row][HOME_COLUMN] = row % 2 ? -11 : 1061;
    key(ACTION_DECIDE);
    EXPECT_EQ(shop_reply, SHOP_REPLY_FULL);
    EXPECT_EQ(records[RECORD_COIN], 100);
    EXPECT_EQ(item_list[0], 3110);
    EXPECT_EQ(object_state_table[7][STORAGE_COLUMN], 3110);
    for (int row = 0; row <= last + 1; ++row)
      EXPECT_EQ(object_state_table[row][HOME_COLUMN], row > last ? 0 : (row % 2 ? -11 : 1061)) << row;
  }
}

TEST_F(ItemScreens, MoneyShowsAllSixDigitsAndAPurchaseNeverTakesItBelowZero) {
  screen_id = SCREEN_SHOP;
  current_area = 9;
  records[RECORD_COIN] = 123456;
  frame();
  // Small digits are 16 pixels apart; the last one lies at 440 + 48.
  for (int x : {408, 424, 440, 456, 472, 488}) EXPECT_TRUE(part_at(x, 140)) << x;
  EXPECT_FALSE(part_at(392, 140));
  item_list[0] = 3110;
  records[RECORD_COIN] = 10;
  key(ACTION_DECIDE);
  EXPECT_EQ(records[RECORD_COIN], 0);
  EXPECT_EQ(shop_reply, SHOP_REPLY_WEAPON_HELD);
}

TEST_F(ItemScreens, WeaponSlotsCompareTheCandidateWithTheWeaponInHand) {
  // A beginner's sword in hand, an iron sword and an iron staff carried.
  equipment[0] = 400;
  equipment[1] = 420;
  equipment[2] = 20;
  screen_id = SCREEN_WEAPON_SLOT;
  struct Case {
    int8_t row;
    int32_t attack, magic, weight, lightning;
  } cases[] = {
      {0, 3, 0, 4, -90},
      {1, 6, 0, 4, -90},
      {2, 4, 0, 4, -90},
      {3, 0, 0, 4, -90},  // nothing lies under her: no weapon in hand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (int)c.row);
    cursor_row = c.row;
    menu_input_cooldown = 5;
    frame();  // the shared panel shows the preview the screen set the frame before
    KitTestClearTrace();
    frame();
    EXPECT_EQ(equipment_compare.preview_attack, c.attack);
    EXPECT_EQ(equipment_compare.preview_magic, c.magic);
    EXPECT_EQ(equipment_compare.preview_weight, c.weight);
    EXPECT_EQ(equipment_compare.resistances[8], c.lightning);
    // STR 2 + 1 point + the candidate's attack, with its ones digit at 736 + 48.
    const int32_t strength = 3 + c.attack;
    EXPECT_TRUE(part_at(736 + 48, 300)) << strength;
    EXPECT_TRUE(text_at(664, 300, "物理攻撃力"));
    EXPECT_TRUE(text_at(664, 320, "魔法攻撃力"));
    EXPECT_TRUE(text_at(664, 350, "重さの合計"));
    // Lightning is attribute 8: a weakness shown at (176, 396).
    EXPECT_TRUE(text_at(176, 396 + 32 - blink_phase, "弱点"));
  }
}

TEST_F(ItemScreens, SwappingWeaponsCostsATurnInTheFieldButNotAtHome) {
  equipment[0] = 400;
  equipment[1] = 420;
  screen_id = SCREEN_WEAPON_SLOT;
  cursor_row = 1;
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[0], 420);
  EXPECT_EQ(equipment[1], 400);
  EXPECT_EQ(pending_action, PENDING_REQUEST_EQUIP);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);

  menu_open = 1;
  screen_id = SCREEN_WEAPON_SLOT;
  pending_action = 0;
  day_clock = -1.0f;  // before the day's first turn
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[0], 400);
  EXPECT_EQ(pending_action, 0);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_EQUIPMENT);

  // Both slots empty: nothing but a short cooldown.
  equipment[0] = equipment[2] = 0;
  screen_id = SCREEN_WEAPON_SLOT;
  cursor_row = 2;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_input_cooldown, 2);
}

TEST_F(ItemScreens, PickingUpAndPuttingDownWeaponsOnTheHeroinesCell) {
  equipment[0] = 400;
  screen_id = SCREEN_WEAPON_SLOT;
  cursor_row = 3;
  set_cell_object(10, 10, 3420);
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[1], 420) << "into the first free carried slot";
  EXPECT_EQ(get_cell_object(10, 10), 0);
  EXPECT_EQ(screen_id, SCREEN_WEAPON_SLOT);
  EXPECT_EQ(cursor_row, 0);
  EXPECT_EQ(sound_effect_request, SE_SYA);
  // Put the weapon in hand down: the cell takes it, no turn.
  cursor_row = 3;
  key(ACTION_DECIDE);
  EXPECT_EQ(get_cell_object(10, 10), 3400);
  EXPECT_EQ(equipment[0], 0);
  EXPECT_EQ(pending_action, 0);
  // Place a carried weapon from its row: refused on an occupied cell.
  cursor_row = 1;
  key(ACTION_PLACE);
  EXPECT_EQ(equipment[1], 420);
  set_cell_object(10, 10, 0);
  key(ACTION_PLACE);
  EXPECT_EQ(equipment[1], 0);
  EXPECT_EQ(get_cell_object(10, 10), 3420);
}

TEST_F(ItemScreens, ArmourListWearsFromTheBagSwapsAndTakesOff) {
  put_row(0, {9002, 9000, 3832, 9001, 9003, 0, 0, 0, 0, 0});
  put_row(3, {9002, 9000, 3821, 9001, 9003, 0, 0, 0, 0, 0});
  screen_id = SCREEN_EQUIPMENT;
  cursor_row = 1;
  key(ACTION_DECIDE);
  ASSERT_EQ(screen_id, SCREEN_EQUIPMENT_LIST);
  EXPECT_EQ(cursor_category, 1);
  EXPECT_EQ(item_list[0], 3832);
  EXPECT_EQ(item_list_bag_cell[0], 2);
  EXPECT_EQ(item_list[1], 3821);
  EXPECT_EQ(item_list_bag_cell[1], 32);
  // The preview takes the selected dress.
  menu_input_cooldown = 5;
  frame();
  EXPECT_EQ(equipment_compare.resistances[7], 10);
  home_backdrop = 0;
  day_clock = -1.0f;
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[5], 832);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(item_bag[c], 0) << c;
  EXPECT_EQ(screen_id, SCREEN_EQUIPMENT);
  // Wearing the coat over the dress puts the dress back where the coat lay.
  key(ACTION_DECIDE);  // overview row 0 after the change: open clothes again
  screen_id = SCREEN_EQUIPMENT;
  cursor_row = 1;
  key(ACTION_DECIDE);
  ASSERT_EQ(item_list[0], 3821);
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[5], 821);
  EXPECT_EQ(item_bag[32], 3832);
  EXPECT_EQ(item_bag[31], 9000);
  EXPECT_EQ(item_bag[34], 9003);
  // Taking it off with a full bag changes nothing.
  for (int32_t& v : item_bag) v = 15;
  screen_id = SCREEN_EQUIPMENT_LIST;
  cursor_category = 1;
  cursor_row = 10;
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[5], 821);
  EXPECT_EQ(menu_input_cooldown, 24);
  memset(item_bag, 0, sizeof item_bag);
  key(ACTION_DECIDE);
  EXPECT_EQ(equipment[5], 0);
  EXPECT_EQ(item_bag[2], 3821);
  EXPECT_EQ(sound_effect_request, SE_SYA);
}

TEST_F(ItemScreens, ArmourListPagesAndRowsWrap) {
  screen_id = SCREEN_EQUIPMENT_LIST;
  cursor_category = 3;
  struct Case {
    int8_t column, row, x, z, want_column, want_row;
  } cases[] = {
      {0, 0, 0, 8, 0, 10}, {0, 10, 0, 2, 0, 0}, {0, 3, 4, 0, 7, 3}, {7, 3, 6, 0, 0, 3},
  };
  for (const Case& c : cases) {
    cursor_column = c.column;
    cursor_row = c.row;
    key(0, c.x, c.z);
    EXPECT_EQ(cursor_column, c.want_column);
    EXPECT_EQ(cursor_row, c.want_row);
  }
  cursor_column = 7;
  cursor_row = 0;
  KitTestClearTrace();
  frame();
  EXPECT_TRUE(text_at(360, 180, "PAGE 8/8"));
}

struct Placement {
  int x, y;
  const char* text;
};

TEST_F(ItemScreens, EachScreenDrawsItsPartsWhereTheLayoutPutsThem) {
  struct Screen {
    int8_t id;
    int32_t area;
    std::vector<Placement> texts;
    std::vector<std::pair<int, int>> cells;
  } screens[] = {
      {SCREEN_ITEMS,
       35,
       {{532, 240, "消費アイテムを使います"},
        {532, 260, "使用:『Ｚ』『テンキーENTER』"},
        {532, 280, "置く:『Ｃ』『テンキーの＋』"},
        {548, 412, "聖アイテム合計:0"},
        {548, 440, "闇アイテム合計:0"}},
       {{32, 80}}},
      {SCREEN_SHOP,
       9,
       {{420, 120, "エーテルコインCOIN"}, {48, 100, "ペーターカールなんでも店"}, {48, 120, "いらっしゃいませ。"}},
       {{32, 200}}},
      {SCREEN_SHOP, 30, {{48, 100, "妖精の店"}, {48, 120, "ヤスクシトクよ。"}}, {}},
      {SCREEN_EQUIPMENT,
       35,
       {{48, 100, "装備品を変更します。"},
        {48, 120, "武器　："},
        {48, 160, "服　　："},
        {48, 200, "帽子　："},
        {48, 240, "耳飾り："},
        {152, 120, "装備なし"},
        {664, 400, "物理攻撃力"},
        {664, 420, "魔法攻撃力"},
        {664, 450, "重さの合計"}},
       {{28, 120}, {32, 320}, {48 * 8 - 208, 396}}},
      {SCREEN_WEAPON_SLOT,
       35,
       {{392, 200, "装備なし"},
        {368, 320, "外して地面に置く"},
        {344, 400, "置く:『Ｃ』『テンキーの＋』"},
        {664, 300, "物理攻撃力"}},
       {{320, 200}, {344, 200}, {720, 368}}},
      {SCREEN_EQUIPMENT_LIST,
       35,
       {{360, 180, "PAGE 1/8"}, {344, 400, "装備を外す"}, {368, 200, "--------"}, {368, 380, "--------"}},
       {{320, 200}, {28, 160}}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(testing::Message() << "screen " << (int)s.id << " area " << s.area);
    screen_id = s.id;
    current_area = s.area;
    cursor_column = cursor_row = 0;
    cursor_category = 1;
    menu_input_cooldown = 5;
    KitTestClearTrace();
    frame();
    for (const Placement& p : s.texts) EXPECT_TRUE(text_at(p.x, p.y, p.text)) << p.text << "\n" << KitTestTraceText();
    for (auto [x, y] : s.cells) EXPECT_TRUE(part_at(x, y)) << x << "," << y;
  }
}

}  // namespace
