// Where the heads-up display and the enemy panel draw: hidden states, the
// local map turning with the camera, the two floor-map sizes, the enemy HP
// from 10000 on, the gauges against a broken maximum, the boss lock.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/turn_start.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/map_text.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

class HudLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    clear_floor_grids();
    locked_target_slot = -1;
    boss_banner_frames = 0;
    orbit_camera.yaw = 0.0f;
    player_cell_x = 30;
    player_cell_z = 30;
    player_hp = 100;
    player_max_hp_base = 200;
    day_clock = 830.0f;
    KitTestClearTrace();
  }
  // Points (x, y) of every traced draw of this operation.
  static std::set<std::pair<int, int>> points(const char* op) {
    std::set<std::pair<int, int>> out;
    for (const auto& e : KitTestTrace()) {
      int x, y;
      if (e.op == op && sscanf(e.args.c_str(), "%d %d", &x, &y) == 2) out.insert({x, y});
    }
    return out;
  }
  static bool drawn_at(int x, int y) {
    // Box widgets start a pixel up and left of their point.
    return points("DrawGraphPart").count({x, y}) || points("DrawScreenBox").count({x - 1, y - 1});
  }
};

TEST_F(HudLayout, NothingIsDrawnWhileHiddenOrBehindTheBigScreens) {
  struct Case {
    int8_t hide;
    int8_t screen;
  } cases[] = {{20, 0}, {0, 50}, {0, 60}, {0, 90}};
  enemy_kind[0] = 5;
  enemy_hp[0] = 10;
  locked_target_slot = 0;
  for (const Case& c : cases) {
    map_pp[11] = c.hide;
    screen_id = c.screen;
    KitTestClearTrace();
    draw_hud();
    if (c.hide == 20) draw_enemy_panels();
    EXPECT_TRUE(KitTestTrace().empty()) << int(c.hide) << " " << int(c.screen) << "\n"
                                        << KitTestTraceText();
  }
  map_pp[11] = 0;
  screen_id = 0;
  KitTestClearTrace();
  draw_hud();
  EXPECT_FALSE(KitTestTrace().empty());
}

TEST_F(HudLayout, LocalMapTurnsInQuarterStepsWithTheCamera) {
  // West of the player is off the floor: those 55 cells draw the unseen box,
  // and where they land tells which way the map is turned.
  player_cell_x = 0;
  const float pi = 3.14159265f;
  struct Case {
    float yaw;
    char side;  // where the unseen half lies: left, right, below, above
  } cases[] = {{-0.5f * pi, 'L'}, {0.5f * pi, 'R'}, {0.1f * pi, 'B'}, {pi, 'A'}, {-pi, 'A'}};
  for (const Case& c : cases) {
    orbit_camera.yaw = c.yaw;
    KitTestClearTrace();
    draw_hud();
    int unseen = 0;
    for (const auto& e : KitTestTrace()) {
      int x1, y1, x2, y2;
      unsigned colour;
      if (e.op != "DrawScreenBox") continue;
      if (sscanf(e.args.c_str(), "%d %d %d %d %x", &x1, &y1, &x2, &y2, &colour) != 5) continue;
      if (colour != 0x000096) continue;  // the unseen box's dark blue
      x1 += 1;                           // the box has a pixel of border
      y1 += 1;
      bool on_side = (c.side == 'L' && x1 < 712) || (c.side == 'R' && x1 > 712) ||
                     (c.side == 'B' && y1 > 512) || (c.side == 'A' && y1 < 512);
      EXPECT_TRUE(on_side) << c.yaw << ": " << e.args;
      ++unseen;
    }
    EXPECT_EQ(unseen, 55) << c.yaw << "\n" << KitTestTraceText();
  }
}

TEST_F(HudLayout, FloorMapFollowsTheMapSizeSetting) {
  set_cell_seen(10, 10, 1);
  struct Case {
    int8_t size;
    int cell_x, cell_y, player_x, player_y;
  } cases[] = {{0, 48, 520, 128, 440}, {1, 28, 540, 68, 500}, {2, -1, -1, -1, -1}};
  for (const Case& c : cases) {
    srpg[PROGRESS_MAP_SIZE] = c.size;
    KitTestClearTrace();
    draw_hud();
    if (c.cell_x < 0) {
      EXPECT_FALSE(drawn_at(48, 520) || drawn_at(28, 540) || drawn_at(128, 440) ||
                   drawn_at(68, 500));
      continue;
    }
    EXPECT_TRUE(drawn_at(c.cell_x, c.cell_y)) << int(c.size) << "\n" << KitTestTraceText();
    EXPECT_TRUE(drawn_at(c.player_x, c.player_y)) << int(c.size);
  }
  // A line of dialogue takes the floor map away.
  srpg[PROGRESS_MAP_SIZE] = 0;
  message_active = 1;
  KitTestClearTrace();
  draw_hud();
  EXPECT_FALSE(drawn_at(48, 520));
}

TEST_F(HudLayout, EnemyPanelSplitsHpFromTenThousandOn) {
  enemy_kind[2] = 7;
  locked_target_slot = 2;
  struct Case {
    int32_t hp;
    std::set<int> digit_x;
  } cases[] = {
      {9999, {44, 60, 76, 92}},
      {10000, {92, 108, 124, 140, 156}},
      {12345, {92, 108, 124, 140, 156}},
      {10007, {92, 108, 124, 140, 156}},
      {7, {92}},
  };
  for (const Case& c : cases) {
    enemy_hp[2] = c.hp;
    KitTestClearTrace();
    draw_enemy_panels();
    std::set<int> xs;
    for (const auto& [x, y] : points("DrawGraphPart"))
      if (y == 64 && x >= 44) xs.insert(x);
    EXPECT_EQ(xs, c.digit_x) << c.hp << "\n" << KitTestTraceText();
  }
  // Behind a screen, or hidden, the panel goes away.
  menu_open = 1;
  KitTestClearTrace();
  draw_enemy_panels();
  EXPECT_FALSE(drawn_at(4, 32));
}

TEST_F(HudLayout, EnemyPanelShowsTheFirstTenSkillsClosingUpTheGaps) {
  enemy_kind[1] = 7;
  enemy_hp[1] = 50;
  locked_target_slot = 1;
  // A plain skill, a charging skill, an empty place, one waiting two turns;
  // the eleventh and twelfth places are never drawn.
  const int32_t list[SKILL_LIST_LENGTH] = {0, 13, -5, 949, 0, 215, 0, 0, 0, 0, 7, 8};
  for (int i = 0; i < SKILL_LIST_LENGTH; ++i) enemy_skills[1][i] = list[i];
  blink_phase = 1;
  draw_enemy_panels();
  std::set<std::pair<int, int>> icons;
  std::string overlay;
  for (const auto& e : KitTestTrace()) {
    int x, y, sx, sy, w, h;
    if (e.op != "DrawGraphPart" ||
        sscanf(e.args.c_str(), "%d %d %d %d %d %d", &x, &y, &sx, &sy, &w, &h) != 6)
      continue;
    if (y >= 96 && y < 128 && w == 32) icons.insert({x, y});
    if (x == 64 && sy == 256) overlay = e.args;
  }
  // 13 whole at 32; 949 whole at 64 with its charge strip; 215 shows its
  // lowest 8 rows at 96; nothing at 128.
  std::set<std::pair<int, int>> want = {{32, 96}, {64, 96}, {96, 120}};
  EXPECT_EQ(icons, want) << KitTestTraceText();
  EXPECT_EQ(overlay.rfind("64 96 224 256 32 32", 0), 0u) << KitTestTraceText();
  for (int i = 0; i < SKILL_LIST_LENGTH; ++i) enemy_skills[1][i] = 0;
  KitTestClearTrace();
  draw_enemy_panels();
  EXPECT_TRUE(points("DrawGraphPart").count({4, 32}) || drawn_at(4, 32));
  for (const auto& [x, y] : points("DrawGraphPart")) EXPECT_NE(y, 96) << x;
  enemy_skills[1][0] = 13;
  menu_open = 1;
  KitTestClearTrace();
  draw_enemy_panels();
  EXPECT_FALSE(points("DrawGraphPart").count({32, 96}));
  enemy_skills[1][0] = 0;
}

TEST_F(HudLayout, GaugesStayInsideTheirFrameWhateverTheSaveHolds) {
  struct Case {
    int32_t hp, max_base, satiety;
    int hp_width, ep_width;  // 0: no fill drawn
  } cases[] = {
      {100, 200, 5000, 160, 160},
      {500, 200, 20000, 320, 320},  // above the maximum
      {100, 0, 0, 0, 0},            // a maximum of 0 must not divide
      {100, -5, -3, 0, 0},
  };
  for (const Case& c : cases) {
    player_hp = c.hp;
    player_max_hp_base = c.max_base;
    player_satiety = c.satiety;
    KitTestClearTrace();
    draw_hud();
    int hp_width = 0, ep_width = 0;
    for (const auto& e : KitTestTrace()) {
      int x, y, sx, sy, w;
      if (e.op != "DrawGraphPart") continue;
      if (sscanf(e.args.c_str(), "%d %d %d %d %d", &x, &y, &sx, &sy, &w) != 5 || x != 176) continue;
      if (y == 8 && sy == 64) hp_width = w;  // the fill; the frame is the row above
      if (y == 48) ep_width = w;
    }
    EXPECT_EQ(hp_width, c.hp_width) << c.hp << "/" << c.max_base;
    EXPECT_EQ(ep_width, c.ep_width) << c.satiety << "\n" << KitTestTraceText();
  }
}

TEST_F(HudLayout, ClockShowsHourAndTwoDigitsOrMorning) {
  struct Case {
    float clock;
    std::set<int> large_x;  // large digits on row 44
    bool hour;              // the hour in small digits at (632, 72)
  } cases[] = {
      {5.0f, {724}, false},
      {830.0f, {692, 724}, true},
      {1005.0f, {692, 724}, true},  // "05": padded once the clock is 10 or more
      {-1.0f, {}, false},
  };
  for (const Case& c : cases) {
    day_clock = c.clock;
    KitTestClearTrace();
    draw_hud();
    std::set<int> xs;
    bool hour = false;
    for (const auto& [x, y] : points("DrawGraphPart")) {
      if (y == 44 && x >= 628 && x < 760) xs.insert(x);
      if (y == 72 && x >= 632 && x < 700) hour = true;
    }
    EXPECT_EQ(xs, c.large_x) << c.clock;
    EXPECT_EQ(hour, c.hour) << c.clock;
    EXPECT_EQ(KitTestTraceText().find("朝") != std::string::npos, c.clock < 0) << c.clock;
  }
}

TEST_F(HudLayout, BattleCounterNamesEnemiesOrTurns) {
  struct Case {
    int8_t floor_kind, hide_line, fade;
    const char* shown;  // nullptr: no counter line
  } cases[] = {
      {0, 0, 0, "あと3体"},
      {0, 1, 0, nullptr},
      {125, 0, 0, "あと3ターン"},
      {0, 0, 2, nullptr},  // a transition timer runs
  };
  battle_counter = 3;
  for (const Case& c : cases) {
    map_pp[6] = c.floor_kind;
    map_pp[13] = c.hide_line;
    fade_kind = c.fade;
    KitTestClearTrace();
    draw_hud();
    std::string text = KitTestTraceText();
    if (c.shown) {
      EXPECT_NE(text.find(c.shown), std::string::npos) << int(c.floor_kind) << "\n" << text;
    } else {
      EXPECT_EQ(text.find("あと"), std::string::npos) << int(c.floor_kind);
    }
  }
  battle_counter = 0;
}

TEST_F(HudLayout, BossFloorLocksTheLastLiveEnemyAndTheBannerRunsOut) {
  map_pp[6] = 120;
  enemy_kind[1] = 3;
  enemy_hp[1] = 50;
  enemy_kind[3] = 4;
  enemy_hp[3] = 80;
  enemy_kind[4] = 4;  // dead
  draw_enemy_panels();
  EXPECT_EQ(locked_target_slot, 3);
  ASSERT_NE(target_enemy_name, nullptr);
  boss_banner_text = "x";
  boss_banner_frames = 2;
  draw_enemy_panels();
  draw_enemy_panels();
  draw_enemy_panels();
  EXPECT_EQ(boss_banner_frames, 0);
}

}  // namespace
