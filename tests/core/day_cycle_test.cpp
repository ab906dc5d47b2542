// The turn of the days: the level following the aether experience at its
// edges, the next morning's steps (sandwich, cheese, story bytes), what a
// faint costs on the way home, and the return home a return item asks for.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/terrain.h"
#include "core/day_cycle.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

class DayCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    floor_header.grid_area = current_area = AREA_CASTLE_GROUNDS;
    current_room_x = current_room_z = 2;
    player_cell_x = player_cell_z = 30;
    player_position[0] = player_position[1] = player_position[2] = 0.0f;
    day_clock = 500.0f;
  }

  bool message_shown(const char* text) const {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }

  int count_bag(int32_t code) const {
    int n = 0;
    for (int32_t v : item_bag) n += v == code;
    return n;
  }
};

// ---- level change ---------------------------------------------------------------

TEST_F(DayCycle, TheLevelFollowsTheExperienceAtItsEdges) {
  struct Case {
    int8_t level;
    int32_t exp, hp;
    int8_t highest, unspent;
    int8_t want_level;
    int32_t want_base;  // from a base of 100
    int8_t want_highest, want_unspent;
    const char* message;
  } cases[] = {
      // 1 x 1 x 12 - 5 = 7: one short stays, the edge climbs and grows.
      {1, 6, 10, 1, 0, 1, 100, 1, 0, nullptr},
      {1, 7, 10, 1, 0, 2, 100 + 2 + 2, 2, 1, "スキルポイントを１獲得"},
      // A level reached before gives no point.
      {4, 187, 10, 9, 3, 5, 100 + 6 + 2, 9, 3, "レベルアップ！"},
      // A new highest level with 120 points waiting still says so, adds none.
      {9, 967, 10, 9, 120, 10, 100 + 12 + 2, 10, 120, "スキルポイントを１獲得"},
      // Level 50 is the top.
      {50, 99999, 10, 50, 0, 50, 100, 50, 0, nullptr},
      // Down: below (ELV - 1)^2 x 12 - 5 = 43 for ELV 3; 43 itself stays.
      {3, 43, 10, 3, 0, 3, 100, 3, 0, nullptr},
      {3, 42, 10, 3, 0, 2, 100 - 3 - 2, 3, 0, "レベルが下がってしまった"},
      // Not while she lies at 0 HP.
      {3, 0, 0, 3, 0, 3, 100, 3, 0, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    player_level = c.level;
    player_aether_exp = c.exp;
    player_hp = c.hp;
    player_max_hp_base = 100;
    player_str_base = player_mag_base = 10;
    growth[GROWTH_MAX_LEVEL] = c.highest;
    growth[GROWTH_UNSPENT] = c.unspent;
    check_level_change();
    const int step = c.want_level - c.level;
    EXPECT_EQ(player_level, c.want_level) << (int)c.level << " / " << c.exp;
    EXPECT_EQ(player_max_hp_base, c.want_base) << (int)c.level << " / " << c.exp;
    EXPECT_EQ(player_str_base, 10 + step);
    EXPECT_EQ(player_mag_base, 10 + step);
    EXPECT_EQ(growth[GROWTH_MAX_LEVEL], c.want_highest);
    EXPECT_EQ(growth[GROWTH_UNSPENT], c.want_unspent);
    if (c.message) {
      EXPECT_TRUE(message_shown(c.message)) << c.message;
    }
    if (step > 0) {
      EXPECT_EQ(sound_effect_request, 13);
    }
  }
}

TEST_F(DayCycle, ALargeGainClimbsOneLevelEveryFifthFrame) {
  player_aether_exp = 10795;  // enough for level 30
  anim_clock = 3.0f;
  check_level_change();
  EXPECT_EQ(player_level, 1) << "only on frames 0, 5 .. 55 of the clock";
  for (int frame = 0; frame < 20; ++frame) {
    anim_clock = (float)(frame % 60);
    check_level_change();
  }
  EXPECT_EQ(player_level, 5) << "frames 0, 5, 10 and 15";
}

TEST_F(DayCycle, ALevelDownCapsHp) {
  player_level = 2;
  player_aether_exp = 0;
  player_max_hp_base = 20;
  player_hp = 20;
  check_level_change();
  EXPECT_EQ(player_level, 1);
  EXPECT_EQ(player_max_hp_base, 20 - 4);
  EXPECT_EQ(player_hp, 16);
}

// A level-down whose loss would take the max-HP base below 1 (a base that
// never went with the level) still takes the level, STR and MAG down, but
// leaves the base at 1 or more and max HP at 1 or more, HP capped to it.
TEST_F(DayCycle, ALevelDownNeverTakesMaxHpBelowOne) {
  struct Case {
    int8_t level;
    int32_t base;
    int8_t hp_points;
    int32_t want_base;
  };
  const Case cases[] = {
      {2, 20, 0, 16},          // enough base: the usual loss of 4
      {2, 5, 0, 1},            // 5 - 4 = 1 is the least
      {8, 16, 0, 5},           // 16 - 11
      {8, 5, 0, 1},            // 5 - 11 would be -6
      {50, 16, 0, 1},          // 16 - 62
      {7, 16, 10, 6},          // 16 - 10 = 6 with 15 from the points
      {7, 3, 10, 1},           // 3 - 10 would leave max HP 8: the base stays 1
      {3, 0, 0, 1},            // a base already below 1
      {3, -2147483647, 0, 1},  // and far below it
      {7, 5, -40, 61},         // points below 0: max HP kept at 1
  };
  for (const Case& c : cases) {
    SetUp();
    player_level = c.level;
    player_aether_exp = 0;
    player_max_hp_base = c.base;
    growth[GROWTH_HP] = c.hp_points;
    player_str_base = player_mag_base = 10;
    player_hp = 1000;
    anim_clock = 0.0f;
    check_level_change();
    SCOPED_TRACE(testing::Message() << "level " << (int)c.level << " base " << c.base);
    EXPECT_EQ(player_level, c.level - 1);
    EXPECT_EQ(player_str_base, 9);
    EXPECT_EQ(player_mag_base, 9);
    EXPECT_EQ(player_max_hp_base, c.want_base);
    EXPECT_GE(max_hp(), 1);
    EXPECT_EQ(player_hp, max_hp());
  }
}

// ---- the next day --------------------------------------------------------------

TEST_F(DayCycle, TheNextMorningResetsHerAndFeedsHer) {
  player_level = 7;
  player_aether_exp = 500;
  player_max_hp_base = 60;
  growth[GROWTH_HP] = 10;
  status_turns[STATUS_POISON] = 4;
  buff_kind = 2;
  item_bag[3] = 120;
  item_bag[9] = 125;
  item_bag[10] = 12;
  start_next_day();
  EXPECT_EQ(player_level, 1);
  EXPECT_EQ(player_aether_exp, 0);
  EXPECT_EQ(player_max_hp_base, 16);
  EXPECT_EQ(player_hp, 15 + 16);
  EXPECT_EQ(player_satiety, 10000);
  EXPECT_EQ(day_clock, -1.0f);
  EXPECT_EQ(status_turns[STATUS_POISON], 0);
  EXPECT_EQ(buff_kind, 0);
  EXPECT_EQ(weekday, 4);
  EXPECT_EQ(count_bag(129), 2) << "yesterday's sandwiches spoil";
  EXPECT_EQ(count_bag(120), 1) << "today's sandwich";
  EXPECT_EQ(item_bag[10], 12);
}

TEST_F(DayCycle, TheWeekBringsCheeseAndFridayABetterSandwich) {
  struct Case {
    int8_t weekday;
    int32_t grid_area;
    int8_t want_weekday, want_week;
    int cheese, sandwich, friday;
  } cases[] = {
      {4, AREA_CASTLE_GROUNDS, 5, 0, 0, 0, 1},
      {7, AREA_CASTLE_GROUNDS, 1, 1, 1, 1, 0},
      {7, AREA_MOON_GARDEN, 1, 1, 0, 0, 0},  // nothing arrives in the moon garden
      {2, AREA_MOON_GARDEN, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    weekday = c.weekday;
    floor_header.grid_area = c.grid_area;
    start_next_day();
    EXPECT_EQ(weekday, c.want_weekday);
    EXPECT_EQ(week_number, c.want_week);
    EXPECT_EQ(count_bag(110), c.cheese) << (int)c.weekday << " " << c.grid_area;
    EXPECT_EQ(count_bag(120), c.sandwich) << (int)c.weekday << " " << c.grid_area;
    EXPECT_EQ(count_bag(121), c.friday) << (int)c.weekday << " " << c.grid_area;
  }
}

// The week count is a signed byte: past 127 weeks it stays at 127 (the
// week header and the shops' weekly stock need a count of 0 or more).
TEST_F(DayCycle, TheWeekCountStopsAt127) {
  struct Case {
    int8_t week, weekday, want_week, want_weekday;
  } cases[] = {
      {126, 7, 127, 1},
      {127, 7, 127, 1},
      {127, 3, 127, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    week_number = c.week;
    weekday = c.weekday;
    start_next_day();
    EXPECT_EQ(week_number, c.want_week) << (int)c.week << " " << (int)c.weekday;
    EXPECT_EQ(weekday, c.want_weekday) << (int)c.week << " " << (int)c.weekday;
  }
  // Many weeks on, still 127.
  SetUp();
  week_number = 120;
  for (int day = 0; day < 7 * 20; ++day) start_next_day();
  EXPECT_EQ(week_number, 127);
}

TEST_F(DayCycle, StoryBytesStepWithTheNight) {
  struct Case {
    int index;
    int8_t before, after;
  } cases[] = {
      {0, 65, 64}, {0, 66, 66}, {4, 10, 9},  {4, 19, 9},  {4, 20, 20},  {5, 10, 11},  {5, 24, 21},
      {3, 10, 11}, {3, 40, 46}, {3, 45, 46}, {3, 46, 46}, {7, 10, 11},  {8, 20, 21},  {8, 40, 41},
      {0, 101, 100}, {0, 102, 100}, {0, 105, 100}, {0, 103, 103}, {10, 20, 21}, {10, 40, 41},
      {5, 11, 11},  // one step per night: 10 became 11 and stays
  };
  for (const Case& c : cases) {
    SetUp();
    srpg[c.index] = c.before;
    start_next_day();
    EXPECT_EQ(srpg[c.index], c.after) << "srpg[" << c.index << "] " << (int)c.before;
  }
}

// ---- the collapse sequence ----------------------------------------------------

class Collapse : public DayCycle {
 protected:
  void run_sequence() {
    collapse_frames = 1;
    for (int i = 0; i < 130 && collapse_frames > 0; ++i) run_collapse_sequence();
  }
  int floor_objects(int32_t lo, int32_t hi) const {
    int n = 0;
    for (int x = 0; x < 60; ++x)
      for (int z = 0; z < 60; ++z) n += object_grid[x][z] >= lo && object_grid[x][z] <= hi;
    return n;
  }
  int storage_entries(int32_t value) const {
    int n = 0;
    for (int row = 0; row < OBJECT_STATE_ROWS; ++row) n += object_state_table[row][STORAGE_COLUMN] == value;
    return n;
  }
};

TEST_F(Collapse, ThreeCellsInFourAreLostAndTheClockChoosesTheKeptOnes) {
  for (int i = 0; i < 40; ++i) item_bag[i] = 12;
  equipment[1] = 20;
  equipment[2] = 30;
  day_clock = 2001.0f;  // modulo 4: 1, the cells 1, 5, 9 ... keep theirs
  run_sequence();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(item_bag[i] == 12, i % 4 == 1) << "bag cell " << i;
  EXPECT_EQ(equipment[1], 0);
  EXPECT_EQ(equipment[2], 0);
  EXPECT_EQ(floor_objects(3020, 3020) + floor_objects(3030, 3030), 2) << "the spare weapons lie around her";
  EXPECT_EQ(floor_objects(1012, 1012), 30);
  EXPECT_EQ(object_grid[30][30], 3020) << "the first weapon on the nearest ring cell, her own";
}

TEST_F(Collapse, EmptyCellsMoveTheChoiceOn) {
  // Clock 2000: the choice starts at 0. The empty cell 0 moves it to 1, so
  // cell 1 keeps its item; cell 2 loses; the empty cell 3 moves it to 2,
  // so cells 4 and 5 lose theirs and cell 6 keeps.
  const int32_t bag[7] = {0, 12, 13, 0, 14, 15, 16};
  for (int i = 0; i < 7; ++i) item_bag[i] = bag[i];
  day_clock = 2000.0f;
  run_sequence();
  // The next morning's sandwich then takes the first empty cell.
  const int32_t want[7] = {120, 12, 0, 0, 0, 0, 16};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(item_bag[i], want[i]) << "bag cell " << i;
}

TEST_F(Collapse, AFullRingSendsItemsToStorageAndAFullStorageKeepsThem) {
  for (int x = 0; x < 60; ++x)
    for (int z = 0; z < 60; ++z) object_grid[x][z] = 500;  // nothing free anywhere
  item_bag[1] = 3801;  // a wide armour with its fillers
  item_bag[0] = 9000;
  item_bag[2] = 9001;
  item_bag[4] = 13;
  day_clock = 2003.0f;  // the filler of cell 0 moves the choice from 3 to 0: the armour goes
  run_sequence();
  EXPECT_EQ(storage_entries(3801), 1);
  EXPECT_EQ(item_bag[1], 0);
  EXPECT_NE(item_bag[0], 9000) << "the fillers go with the armour";
  EXPECT_NE(item_bag[2], 9001);
  EXPECT_EQ(storage_entries(13), 1);

  SetUp();
  for (int x = 0; x < 60; ++x)
    for (int z = 0; z < 60; ++z) object_grid[x][z] = 500;
  for (int row = 0; row < OBJECT_STATE_ROWS; ++row) object_state_table[row][STORAGE_COLUMN] = 90;
  for (int i = 0; i < 8; ++i) item_bag[i] = 12;
  day_clock = 2000.0f;
  run_sequence();
  EXPECT_EQ(count_bag(12), 8) << "nowhere to go: everything stays in the bag";
}

TEST_F(Collapse, NothingIsLostInTheGraveyardOrTheVillage) {
  for (int32_t area : {AREA_GRAVEYARD, AREA_VILLAGE}) {
    SetUp();
    current_area = area;
    for (int i = 0; i < 20; ++i) item_bag[i] = 12;
    equipment[1] = 20;
    run_sequence();
    EXPECT_EQ(count_bag(12), 20) << area;
    EXPECT_EQ(equipment[1], 20) << area;
    EXPECT_EQ(floor_objects(1, 100000), 0) << area;
  }
}

TEST_F(Collapse, TheSequenceEndsAtHomeOnTheNextDayWithTheCauseCounted) {
  struct Case {
    int32_t area;
    float clock;
    int32_t satiety;
    int time, hunger;
  } cases[] = {
      {AREA_CASTLE_GROUNDS, 2000.0f, 500, 1, 0},
      {AREA_CASTLE_GROUNDS, 1500.0f, 0, 0, 1},
      {AREA_CASTLE_GROUNDS, 1500.0f, 500, 0, 0},  // beaten
      {AREA_SHIP, 1730.0f, 500, 1, 0},
      {AREA_MOON_GARDEN, 2500.0f, 500, 0, 0},
      {AREA_MOON_GARDEN, 3200.0f, -40, 1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    day_clock = c.clock;
    player_satiety = c.satiety;
    player_hp = 0;
    enemy_kind[2] = 5;
    collapse_frames = 1;
    int frames = 0;
    while (collapse_frames > 0 && frames < 200) {
      run_collapse_sequence();
      ++frames;
    }
    EXPECT_EQ(frames, 119) << "frames 1 .. 119";
    EXPECT_EQ(records[RECORD_FAINT_TOTAL], 1);
    EXPECT_EQ(records[RECORD_FAINT_TIME], c.time) << c.area << " " << c.clock;
    EXPECT_EQ(records[RECORD_FAINT_HUNGER], c.hunger) << c.area << " " << c.clock;
    EXPECT_EQ(menu_open, 1);
    EXPECT_EQ(screen_id, SCREEN_HOME);
    EXPECT_EQ(home_backdrop, 1);
    EXPECT_EQ(bgm_request, 4);
    EXPECT_EQ(weekday, 4) << "a new day";
    EXPECT_EQ(day_clock, -1.0f);
    EXPECT_EQ(player_hp, 16);
    EXPECT_EQ(player_satiety, 10000);
    EXPECT_EQ(enemy_kind[2], 0) << "the field's actors are gone";
  }
}

// ---- the return home ---------------------------------------------------------

TEST_F(DayCycle, TheReturnItemTakesHerHomeWhenTheFieldIsQuiet) {
  return_home_state = RETURN_HOME_NEXT_CHANCE;
  turn_started = 1;
  run_return_home();
  EXPECT_EQ(menu_open, 0) << "not while her turn runs";
  turn_started = 0;
  message_active = 1;
  run_return_home();
  EXPECT_EQ(menu_open, 0) << "not while a dialogue runs";
  message_active = 0;
  enemy_kind[0] = 7;
  run_return_home();
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(return_home_state, RETURN_HOME_NONE);
  EXPECT_EQ(enemy_kind[0], 0);
  EXPECT_EQ(day_clock, 500.0f) << "the day goes on";
  EXPECT_EQ(weekday, 3);
  EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].animation_id, 11);
}

TEST_F(DayCycle, ReturningFromTheMoonGardenAfterMidnightBeginsTheNextDay) {
  current_area = AREA_MOON_GARDEN;
  floor_header.grid_area = AREA_MOON_GARDEN;
  day_clock = 2100.0f;
  return_home_state = RETURN_HOME_NEXT_CHANCE;
  run_return_home();
  EXPECT_EQ(weekday, 4);
  EXPECT_EQ(day_clock, -1.0f);
}

TEST_F(DayCycle, AtHomeAlreadyTheReturnOnlyLowersTheBackdrop) {
  home_backdrop = 1;
  return_home_state = RETURN_HOME_NEXT_CHANCE;
  run_return_home();
  EXPECT_EQ(home_backdrop, 0);
  EXPECT_EQ(return_home_state, RETURN_HOME_NONE);
  EXPECT_EQ(menu_open, 0);
}

}  // namespace
