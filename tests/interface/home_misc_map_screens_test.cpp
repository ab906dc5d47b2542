// The home menu and its rows (with the floor-transition step that carries out
// some of them in the same frame), the destination, rest and exit prompts,
// the fainting report, book study, skill points, the talk log, the bestiary
// list, the floor map and the world map.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/map_screens.h"
#include "interface/misc_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "screen_fixture.h"
#include "story/dialogue.h"

namespace {

class HomeScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    // The globals first: opening the screen resets the kit and loads the pictures.
    reset_game_globals();
    open_screen(SCREEN_HOME);
    home_backdrop = 1;
    memset(defeat_counts, 0, sizeof defeat_counts);
    memset(talk_log, 0, sizeof talk_log);
    memset(&pending_arrival, 0, sizeof pending_arrival);
    current_area = 10;
    player_cell_x = player_cell_z = 7;
    player_max_hp_base = 20;
    player_hp = 5;
    player_level = 4;
    day_clock = 100.0f;
    weekday = 2;
    KitTestClearTrace();
  }
  // The floor-transition step runs after the screens, as in the main loop.
  void after_screens() override { handle_floor_transitions(); }
  void learn(int32_t spell) { learned_spells[0] = (uint8_t)spell; }
};

// ---- home ---------------------------------------------------------------------------

TEST_F(HomeScreens, HomeRowsOpenTheirScreensOrLeaveForTheField) {
  struct Case {
    int8_t row, story;
    int8_t screen, menu, row_after;
    int32_t area;
  } cases[] = {
      {0, 0, SCREEN_MAIN_MENU, 1, 0, 0},       // the menu over the home: she is at home
      {1, 0, SCREEN_DESTINATION, 1, 0, 10},
      {2, 0, SCREEN_MAIN_MENU, 0, 2, 10},      // the home map, by the floor-transition step
      {3, 0, SCREEN_HOME, 1, 3, 10},           // dashes before the town opens
      {4, 0, SCREEN_REST_CONFIRM, 1, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (int)c.row);
    SetUp();
    current_area = 5;
    screen_id = SCREEN_HOME;
    cursor_row = c.row;
    srpg[0] = c.story;
    key(ACTION_DECIDE);
    EXPECT_EQ(screen_id, c.screen);
    EXPECT_EQ(menu_open, c.menu);
    if (c.row == 0 || c.row == 2) { EXPECT_EQ(current_area, c.row == 0 ? 0 : 10); }
    if (c.row == 2) { EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR); }
    if (c.row == 1 || c.row == 4) { EXPECT_EQ(cursor_row, c.row_after); }
    if (c.row == 3) { EXPECT_EQ(day_clock, 100.0f); }
  }
}

TEST_F(HomeScreens, WaitingForNightAndTheEndedTrials) {
  srpg[0] = 40;
  cursor_row = 3;
  key(ACTION_DECIDE);
  EXPECT_EQ(day_clock, 1200.0f);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  EXPECT_EQ(fade_kind, 1);
  // Once every trial is over rows 2..4 show dashes and do nothing.
  day_clock = 100.0f;
  srpg[10] = 100;
  for (int8_t row : {2, 3, 4}) {
    cursor_row = row;
    field_request = 0;
    key(ACTION_DECIDE);
    EXPECT_EQ(screen_id, SCREEN_HOME);
    EXPECT_EQ(field_request, 0);
  }
  EXPECT_EQ(day_clock, 100.0f);
  EXPECT_EQ(records[RECORD_TRIALS], 5);
  EXPECT_TRUE(drew("エンディングへ直行"));
  // The rows wrap.
  cursor_row = 4;
  key(0, 0, 2);
  EXPECT_EQ(cursor_row, 0);
}

// The number drawn in small digits whose last digit lies at (x + 48, y), or
// -1 when no digit is drawn there.
int small_number_at(int x, int y) {
  int value = -1;
  for (int dx : {-16, 0, 16, 32, 48})
    for (const KitTraceEntry& e : KitTestTrace()) {
      int ex, ey, sx, sy, w, h;
      if (e.op != "DrawGraphPart" || sscanf(e.args.c_str(), "%d %d %d %d %d %d", &ex, &ey, &sx, &sy, &w, &h) != 6)
        continue;
      if (ex == x + dx && ey == y && sy == 224 && w == 12 && h == 16) {
        value = (value < 0 ? 0 : value * 10) + sx / 12;
        break;
      }
    }
  return value;
}

// After the trials the home shows the faint tallies: the faints that were
// neither at the time limit nor from hunger are the total less the two, and
// none when the tallies do not add up (however far apart they lie).
TEST_F(HomeScreens, TheEndedTrialsTalliesShowNoNegativeCount) {
  struct Case {
    int32_t time_up, hunger, total;
    int want_other;
  };
  const Case cases[] = {
      {2, 3, 10, 5},
      {0, 0, 0, 0},
      {3, 5, 8, 0},
      {3, 5, 2, 0},
      {5, INT32_MAX, 0, 0},
      {INT32_MAX, INT32_MAX, INT32_MAX, 0},
      {1, 0, INT32_MIN, 0},
      {-5, -7, 20, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time_up << " + " << c.hunger << " of " << c.total);
    SetUp();
    srpg[10] = 100;
    records[RECORD_FAINT_TIME] = c.time_up;
    records[RECORD_FAINT_HUNGER] = c.hunger;
    records[RECORD_FAINT_TOTAL] = c.total;
    frame();
    ASSERT_TRUE(drew("おしおきされちゃった回数"));
    EXPECT_EQ(small_number_at(700, 200), c.want_other);
  }
}

TEST_F(HomeScreens, RestingAtHomeBeginsTheNextDay) {
  cursor_row = 4;
  key(ACTION_DECIDE);
  ASSERT_EQ(screen_id, SCREEN_REST_CONFIRM);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(cursor_row, 4);
  key(ACTION_DECIDE);
  cursor_row = 0;
  const int8_t day = weekday;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(bgm_request, 4);
  EXPECT_NE(weekday, day) << "the next day begins";
}

TEST_F(HomeScreens, DestinationRows) {
  screen_id = SCREEN_DESTINATION;
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(cursor_row, 1);
  // Out to the field map.
  screen_id = SCREEN_DESTINATION;
  cursor_row = 2;
  key(ACTION_DECIDE);
  EXPECT_EQ(field_request, REQUEST_WORLD_MAP);
  EXPECT_EQ(home_backdrop, 0);
  // The town is closed before the story opens it; the castle always works.
  SetUp();
  screen_id = SCREEN_DESTINATION;
  cursor_row = 1;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(field_request, 0);
  cursor_row = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(current_area, 1);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
}

TEST_F(HomeScreens, WeekHeaderHidesTheFirstWeekButNotTheDay) {
  screen_id = SCREEN_DESTINATION;
  frame();
  EXPECT_FALSE(drew("第　　週"));
  lookup_weekday_name(weekday);
  EXPECT_TRUE(drew(text_lookup_scratch.name));
  week_number = 2;
  KitTestClearTrace();
  frame();
  EXPECT_TRUE(drew("第　　週"));
}

// ---- exit prompts and rest spots ------------------------------------------------------

TEST_F(HomeScreens, ExitPromptVariantsByPlace) {
  struct Case {
    int32_t area, floor, x, z;
    const char* heading;
  } cases[] = {
      {1, 0, 30, 1, "ここから古城の外に出られそうだ"}, {3, 20, 9, 15, "ここから古城の外に出られそうだ"},
      {2, 2, 1, 17, "ここから古城の外に出られそうだ"}, {9, 0, 3, 3, "外へ通じる道だ"},
      {3, 41, 5, 5, "外へ通じる道だ"},                 {2, 0, 25, 10, "この本棚は動きそうだ"},
      {19, 0, 19, 30, "ここならティルフィリスを呼べそうだ"}, {10, 0, 14, 3, "そろそろ出発しようか？"},
      {2, 1, 5, 5, "別のフロアへ移動します"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    SetUp();
    home_backdrop = 0;
    current_area = c.area;
    current_floor = c.floor;
    player_cell_x = c.x;
    player_cell_z = c.z;
    screen_id = SCREEN_EXIT_PROMPT;
    frame();
    EXPECT_TRUE(drew(c.heading));
    EXPECT_EQ(menu_open, 1);
  }
}

TEST_F(HomeScreens, ExitPromptRows) {
  home_backdrop = 0;
  current_area = 1;
  player_cell_x = 30;
  player_cell_z = 1;
  screen_id = SCREEN_EXIT_PROMPT;
  // Three rows: up from row 0 wraps to row 2.
  key(0, 0, 8);
  EXPECT_EQ(cursor_row, 2);
  key(ACTION_DECIDE);
  EXPECT_EQ(field_request, REQUEST_WORLD_MAP);
  // Row 0 declines with the short fade.
  field_request = 0;
  cursor_row = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(fade_kind, 3);
  EXPECT_EQ(fade_frames, 30);
  // Row 1 of the castle exit: home, and the next day.
  menu_open = 1;
  screen_id = SCREEN_EXIT_PROMPT;
  cursor_row = 1;
  const int8_t day = weekday;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_NE(weekday, day);
  // The dashes of the road's row 1 do nothing.
  home_backdrop = 0;
  current_area = 9;
  screen_id = SCREEN_EXIT_PROMPT;
  cursor_row = 1;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_EXIT_PROMPT);
  EXPECT_EQ(menu_open, 1);
  // Two rows: row 1 declines, cancel closes too; the cursor wraps over two.
  current_area = 2;
  current_floor = 1;
  cursor_row = 1;
  key(0, 0, 2);
  EXPECT_EQ(cursor_row, 0);
  cursor_row = 1;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  menu_open = 1;
  screen_id = SCREEN_EXIT_PROMPT;
  key(ACTION_CANCEL);
  EXPECT_EQ(menu_open, 0);
}

TEST_F(HomeScreens, RestSpotByTheClock) {
  struct Case {
    float clock;
    int8_t row;
    int32_t want_hp, want_level;
    float want_clock;
    bool closes;
  } cases[] = {
      {1100.0f, 0, 20, 4, 1200.0f, true},  // restores fully
      {1150.0f, 0, 5, 4, 1200.0f, true},   // night without the rest
      {1250.0f, 0, 5, 4, 1250.0f, false},  // already night: refused
      {2100.0f, 1, 20, 4, 0.0f, true},     // past midnight keeps the level
      {500.0f, 1, -1, 1, 0.0f, true},      // the next day resets it (and the maximum)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.clock << " row " << (int)c.row);
    SetUp();
    home_backdrop = 0;
    current_area = 16;
    screen_id = SCREEN_REST_SPOT;
    day_clock = c.clock;
    cursor_row = c.row;
    key(ACTION_DECIDE);
    EXPECT_EQ(menu_open, c.closes ? 0 : 1);
    EXPECT_EQ(day_clock, c.want_clock);
    EXPECT_EQ(player_hp, c.want_hp >= 0 ? c.want_hp : (int32_t)(growth[GROWTH_HP] * 1.5) + player_max_hp_base);
    EXPECT_EQ(player_level, c.want_level);
    EXPECT_EQ(current_area, 16) << "she stays where she is";
  }
}

TEST_F(HomeScreens, SendingToAFloorWithoutAMapIsRefused) {
  home_backdrop = 0;
  current_area = 1;
  EXPECT_FALSE(send_heroine_to_cell(99, 0, 7, 7, 8));
  EXPECT_FALSE(send_heroine_to_cell(1, 0, 70, 7, 8));
  EXPECT_EQ(current_area, 1);
  EXPECT_EQ(field_request, 0);
  EXPECT_EQ(menu_open, 1);
  EXPECT_TRUE(send_heroine_to_cell(40, 2, 7, 7, 8));
  EXPECT_EQ(current_area, 40);
  EXPECT_EQ(current_floor, 2);
  EXPECT_EQ(pending_arrival.flag, 1);
  EXPECT_EQ(pending_arrival.facing, 8);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(menu_input_cooldown, 32);
}

// ---- fainting report ----------------------------------------------------------------------

TEST_F(HomeScreens, FaintingReportCausesAndOutcomes) {
  struct Case {
    int32_t area;
    float clock;
    int32_t satiety, doll;
    int8_t floor_mode;
    int32_t dialogue;
    const char* cause;
    int32_t want_hp, want_area, want_floor;
    int8_t want_collapse;
  } cases[] = {
      // Substitute dolls are items 100..109 in the bag, the digit their rank.
      {1, 100.0f, 500, 103, 0, 0, "身代わり人形が燃え出した。", 8, 1, 0, 0},  // (3 + 1) x 20 x 0.1
      {1, 100.0f, 500, 100, 0, 0, "身代わり人形が燃え出した。", 2, 1, 0, 0},  // (0 + 1) x 20 x 0.1
      {1, 100.0f, 500, 109, 0, 0, "身代わり人形が燃え出した。", 20, 1, 0, 0},  // (9 + 1) x 20 x 0.1
      {1, 2500.0f, 500, 103, 0, 0, "一日中走って力尽きてしまった。", 0, 1, 0, 1},
      {16, 2500.0f, 500, 103, 0, 0, "身代わり人形が燃え出した。", 8, 16, 0, 0},
      {1, 100.0f, 0, 103, 0, 0, "おなかが空きすぎて　もう動けない。", 0, 1, 0, 1},
      // Neighbouring items are no dolls: a fairy shortcut and a cheese.
      {1, 100.0f, 500, 99, 0, 0, "力尽きて倒れてしまった。", 0, 1, 0, 1},
      {1, 100.0f, 500, 110, 0, 0, "力尽きて倒れてしまった。", 0, 1, 0, 1},
      {19, 1800.0f, 500, 0, 0, 0, "強制帰還の術が発動してしまった。", 0, 19, 0, 1},
      {4, 100.0f, 500, 0, 2, 0, "力尽きて倒れてしまった。", 5, 4, 1, 0},
      {35, 100.0f, 500, 0, 0, 0, "力尽きて倒れてしまった。", 20, 35, 0, 0},
      {1, 100.0f, 500, 0, 0, 1, "力尽きて倒れてしまった。", 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cause << " area " << c.area);
    SetUp();
    home_backdrop = 0;
    player_hp = 0;
    current_area = c.area;
    current_floor = 0;
    day_clock = c.clock;
    player_satiety = c.satiety;
    item_bag[5] = c.doll;
    map_pp[11] = c.floor_mode;
    message_active = c.dialogue;
    status_turns[2] = 4;
    collapse_frames = -1;
    screen_id = SCREEN_FAINTED;
    frame();
    EXPECT_TRUE(drew(c.cause));
    key(ACTION_DECIDE);
    EXPECT_EQ(menu_open, 0);
    EXPECT_EQ(status_turns[2], 0);
    EXPECT_EQ(player_hp, c.want_hp);
    EXPECT_EQ(current_area, c.want_area);
    EXPECT_EQ(current_floor, c.want_floor);
    EXPECT_EQ(collapse_frames, c.want_collapse);
    if (c.doll && strcmp(c.cause, "身代わり人形が燃え出した。") == 0) { EXPECT_EQ(item_bag[5], 0) << "the doll burns"; }
    if (c.doll && c.want_collapse == 1) { EXPECT_EQ(item_bag[5], c.doll) << "the doll stays"; }
  }
}

// ---- book study -------------------------------------------------------------------------

TEST_F(HomeScreens, BookStudyChecksItsSpellAndSendsHerToTheStudyFloor) {
  screen_id = SCREEN_BOOK_STUDY;
  cursor_row = 0;
  item_in_use = 515;  // needs spell 11
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_BOOK_STUDY);
  EXPECT_EQ(current_area, 10);
  EXPECT_EQ(item_in_use, 515);
  EXPECT_EQ(menu_input_cooldown, 32);
  learn(11);
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(current_area, 40);
  EXPECT_EQ(current_floor, 11);
  EXPECT_EQ(player_cell_x, 7);
  EXPECT_EQ(player_cell_z, 7);
  EXPECT_EQ(item_in_use, -1);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
}

TEST_F(HomeScreens, BookStudyTooLateUnknownBookAndCancel) {
  struct Case {
    int32_t book;
    float clock;
    bool leaves;
  } cases[] = {{510, 149.0f, true}, {510, 150.0f, false}, {599, 10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "book " << c.book << " clock " << c.clock);
    SetUp();
    screen_id = SCREEN_BOOK_STUDY;
    item_in_use = c.book;
    day_clock = c.clock;
    key(ACTION_DECIDE);
    EXPECT_EQ(menu_open, c.leaves ? 0 : 1);
    EXPECT_EQ(current_area, c.leaves ? 40 : 10);
  }
  SetUp();
  screen_id = SCREEN_BOOK_STUDY;
  item_in_use = 510;
  cursor_row = 1;
  key(0, 0, 2);
  EXPECT_EQ(cursor_row, 0);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(item_in_use, -1);
}

// ---- skill points --------------------------------------------------------------------------

TEST_F(HomeScreens, SkillPointsStopAtTheirLimits) {
  struct Case {
    int8_t row, points, unspent, trials;
    bool spends;
  } cases[] = {
      {0, 0, 1, 0, true}, {3, 99, 2, 0, true}, {2, 100, 2, 0, false}, {1, 5, 0, 0, false}, {1, 5, 3, 100, false},
  };
  const int index[4] = {GROWTH_STR, GROWTH_MAG, GROWTH_FAITH, GROWTH_HP};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (int)c.row << " points " << (int)c.points);
    SetUp();
    screen_id = SCREEN_SKILL_POINTS;
    cursor_row = c.row;
    growth[index[c.row]] = c.points;
    growth[GROWTH_UNSPENT] = c.unspent;
    srpg[10] = c.trials;
    key(ACTION_DECIDE);
    EXPECT_EQ(growth[index[c.row]], c.points + (c.spends ? 1 : 0));
    EXPECT_EQ(growth[GROWTH_UNSPENT], c.unspent - (c.spends ? 1 : 0));
    EXPECT_EQ(sound_effect_request, c.spends ? SE_DECIDE1 : 0);
  }
  screen_id = SCREEN_SKILL_POINTS;
  cursor_row = 3;
  key(0, 0, 2);
  EXPECT_EQ(cursor_row, 0);
  key(0, 0, 8);
  EXPECT_EQ(cursor_row, 3);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 5);
}

// ---- talk log ----------------------------------------------------------------------------------

TEST_F(HomeScreens, TalkLogOpensOnlyLoggedConversationsAndPagesToTheLastLine) {
  screen_id = SCREEN_TALK_LOG;
  talk_log[0] = 2;
  cursor_row = 1;  // empty
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_TALK_LOG);
  cursor_row = 0;
  key(ACTION_DECIDE);
  ASSERT_EQ(screen_id, SCREEN_TALK_LOG_DETAIL);
  int pages = 0;
  while (line_end_flag == 0 && pages < 100) {
    key(0, 6);
    ++pages;
  }
  EXPECT_LT(pages, 100) << "paging ends at the conversation's last line";
  const int8_t last = cursor_column;
  key(0, 6);
  EXPECT_EQ(cursor_column, last);
  key(0, 4);
  EXPECT_EQ(cursor_column, last - 1);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_TALK_LOG);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 9);
}

TEST_F(HomeScreens, TalkLogOfAnEventWithoutLinesShowsTheBlankLineAndEnds) {
  screen_id = SCREEN_TALK_LOG_DETAIL;
  talk_log[0] = 1999;  // no such event
  frame();
  EXPECT_EQ(line_end_flag, 1);
  key(0, 6);
  EXPECT_EQ(cursor_column, 0);
}

// ---- bestiary ------------------------------------------------------------------------------------

TEST_F(HomeScreens, BestiaryListAtHomeAndInTheField) {
  defeat_counts[3] = 1;
  defeat_counts[90] = 2;
  home_backdrop = 1;
  open_bestiary_list();
  EXPECT_EQ(item_list[0], 0);
  EXPECT_EQ(item_list[1], 3);
  EXPECT_EQ(item_list[2], 89) << "at home the viewer's form comes before kind 90";
  EXPECT_EQ(item_list[3], 90);
  home_backdrop = 0;
  open_bestiary_list();
  EXPECT_EQ(item_list[2], 90);
  // More than 79 kinds: the list ends with entry 79.
  for (int k = 1; k <= 109; ++k) defeat_counts[k] = 1;
  open_bestiary_list();
  EXPECT_EQ(item_list[79], 79);
  // Paging wraps over seven pages; an empty entry ignores decide.
  screen_id = SCREEN_BESTIARY;
  cursor_column = 0;
  key(0, 4);
  EXPECT_EQ(cursor_column, 6);
  memset(defeat_counts, 0, sizeof defeat_counts);
  open_bestiary_list();
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_BESTIARY);
}

// ---- floor map -------------------------------------------------------------------------------------

TEST_F(HomeScreens, FloorMapDrawsOnlySeenCells) {
  home_backdrop = 0;
  clear_floor_grids();
  set_cell_seen(7, 7, 1);
  set_cell_seen(8, 7, 1);
  set_cell_height(8, 7, 120);
  orbit_camera.yaw = -3.14159f / 2.0f;
  screen_id = SCREEN_FLOOR_MAP;
  cursor_column = 7;
  cursor_row = 7;
  KitTestEnableTrace(true);
  KitTestClearTrace();
  frame();
  // 37 x 37 cells: all but two dark; one floor cell and one wall.
  int unseen = 0, wall = 0;
  for (const KitTraceEntry& e : KitTestTrace()) {
    if (e.op != "DrawScreenBox") continue;
    if (e.args.find(" 000096 ") != std::string::npos) ++unseen;
    if (e.args.find(" 969696 ") != std::string::npos) ++wall;
  }
  EXPECT_EQ(unseen, 37 * 37 - 2) << KitTestTraceText().substr(0, 400);
  EXPECT_EQ(wall, 1);
  // Scrolling is clamped to the floor.
  cursor_column = 59;
  key(0, 6);
  EXPECT_EQ(cursor_column, 59);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 4);
}

// ---- world map ---------------------------------------------------------------------------------------

TEST_F(HomeScreens, WorldMapLandmarksTravelAndHome) {
  home_backdrop = 0;
  current_area = 1;
  screen_id = SCREEN_WORLD_MAP;
  world_map_cursor_x = 300;
  world_map_cursor_y = 64;
  frame();
  EXPECT_EQ(world_map_marker_kind[LANDMARK_CASTLE_MAIN_GATE], 2);
  EXPECT_EQ(world_map_marker_kind[LANDMARK_VILLAGE_EAST_GATE], 0);
  EXPECT_EQ(world_map_marker_kind[LANDMARK_EVERNIGHT_FOREST], 3);
  lookup_landmark_text(288, 64, LANDMARK_CASTLE_MAIN_GATE);
  EXPECT_EQ(scratch_floats[0], 1.0f);
  EXPECT_STREQ(text_results[0], "古城正門");
  lookup_landmark_text(288, 100, LANDMARK_CASTLE_MAIN_GATE);
  EXPECT_EQ(scratch_floats[0], 0.0f);
  // There is no cancel; decide travels.
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_WORLD_MAP);
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(current_area, 1);
  EXPECT_EQ(player_cell_x, 7);
  EXPECT_EQ(player_cell_z, 2);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  // While an arrival is pending decide is ignored; the home opens the home menu.
  menu_open = 1;
  screen_id = SCREEN_WORLD_MAP;
  world_map_cursor_x = 240;
  world_map_cursor_y = 324;
  fade_kind = fade_frames = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_WORLD_MAP);
  pending_arrival.flag = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(home_backdrop, 1);
  // The pin stays on the picture.
  screen_id = SCREEN_WORLD_MAP;
  world_map_cursor_x = 4;
  key(0, 4);
  EXPECT_EQ(world_map_cursor_x, 0);
}

}  // namespace
