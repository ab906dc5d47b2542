// Days through the real game loop: from the title the first morning's event
// plays; the last practice battle's event ends by going up a floor, whose
// event ends by sending her home to the next morning (day one). She goes out
// to the castle grounds, plays the day to its last turn, faints, sees the
// report and wakes at home on the next day with the home screen open. A
// second run starves instead, and a third earns a level on the field.
// Pictures and state dumps go under test-output/day-run/.
#include <cstdlib>
#include <cstring>
#include <string>

#include "scenes/scene_run.h"
#include "actors/models.h"
#include "actors/turn_start.h"
#include "actors/input.h"
#include "core/day_cycle.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/state_dump.h"
#include "core/turn_clock.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/home_screens.h"
#include "interface/screens.h"

namespace {

class DayRun : public SceneRun {
 protected:
  void shot(const char* name) {
    SceneRun::shot("day-run", name);
    if (const char* out = getenv("ORVANTA_TEST_OUTPUT"))
      script_dump_state((std::string(out) + "/day-run/" + name + ".json").c_str());
  }

  // START on the title, the first morning's event played through.
  void new_game() {
    ASSERT_EQ(start_game(), 0);
    srpg[PROGRESS_FPS_SETTING] = -10;
    for (int i = 0; i < 20; ++i) step();
    press(KEY_UP);
    press(KEY_RETURN);
    ASSERT_EQ(menu_open, 0) << "START leaves the title";
    srpg[PROGRESS_FPS_SETTING] = -10;
    ASSERT_EQ(event_id, 2);
    play_through();
    ASSERT_EQ(message_active, 0);
  }

  // Enter at the end of each line until this event is over (the next one
  // may start at once; it is left running).
  void play_event(int32_t id) {
    for (int guard = 0; message_active && event_id == id && guard < 120; ++guard) {
      for (int i = 0; i < 16 && message_active && event_id == id; ++i) step();
      if (!(message_active && event_id == id)) break;
      step(KEY_RETURN);
      step();
    }
  }

  // A warp the way a floor change does it, built at the end of the frame.
  void go_to(int area, int floor, int x, int z) {
    ASSERT_TRUE(script_warp(area, floor, x, z));
    for (int i = 0; i < 40; ++i) step();
    ASSERT_EQ(current_area, area);
    ASSERT_EQ(current_floor, floor);
  }

  // Walks one step along a free row: up, else down.
  void walk_a_step() {
    const int32_t x = player_cell_x, z = player_cell_z;
    const int key = get_cell_height(x, z + 1) < 100 ? KEY_UP : KEY_DOWN;
    for (int i = 0; i < 30 && player_cell_x == x && player_cell_z == z; ++i) step(key);
    for (int i = 0; i < 30 && turn_timer != 0.0f; ++i) step();
    step();
  }

  // After her HP reached 0: the collapse, the report, decide, the way home.
  void faint_and_wake_at_home(const char* cause) {
    for (int i = 0; i < 200 && !(menu_open == 1 && screen_id == SCREEN_FAINTED); ++i) step();
    ASSERT_EQ(screen_id, SCREEN_FAINTED) << "the fainting report opens";
    ASSERT_EQ(collapse_frames, -1);
    for (int i = 0; i < 20; ++i) step();
    shot((std::string(cause) + "-report").c_str());
    EXPECT_GT(lit(16, 504, 720, 580), 10) << "the report's window and text are drawn";
    press(KEY_RETURN, 0);
    EXPECT_EQ(menu_open, 0) << "the report closes";
    EXPECT_GT(collapse_frames, 0) << "and the way home begins";
    for (int i = 0; i < 60; ++i) step();
    shot((std::string(cause) + "-collapse").c_str());
    for (int i = 0; i < 100 && collapse_frames > 0; ++i) step();
    EXPECT_EQ(collapse_frames, 0);
    for (int i = 0; i < 30; ++i) step();
    shot((std::string(cause) + "-home").c_str());
  }
};

TEST_F(DayRun, TheOpeningHandsOverToDayOneAndTheDayEndsAtHome) {
  new_game();
  shot("01-first-morning-over");
  EXPECT_EQ(weekday, 7) << "the opening's day";

  // The practice battles are another run's (they need the enemies); the last
  // one's event plays where the story puts it and its end goes up a floor.
  srpg[PROGRESS_MAIN] = 13;
  go_to(35, 1, 7, 7);
  battle_counter = 0;  // the battle itself is won
  for (int i = 0; i < 5 && message_active == 0; ++i) step();
  ASSERT_EQ(message_active, 1) << "p " << (int)srpg[0] << " bc " << (int)battle_counter << " menu " << (int)menu_open
                               << " arr " << (int)pending_arrival.flag << " req " << (int)field_request << " ev "
                               << event_id << " turn " << turn_timer;
  ASSERT_EQ(event_id, 14);
  play_event(14);
  for (int i = 0; i < 60 && !(current_floor == 2 && message_active == 1); ++i) step();
  ASSERT_EQ(current_floor, 2) << "event 14 ends by going up a floor";
  ASSERT_EQ(message_active, 1) << "p " << (int)srpg[0] << " menu " << (int)menu_open << " screen " << (int)screen_id
                               << " arr " << (int)pending_arrival.flag << " req " << (int)field_request << " ev "
                               << event_id << " turn " << turn_timer << " talk " << talk_log[0];
  ASSERT_EQ(event_id, 15);
  for (int i = 0; i < 40; ++i) step();
  shot("02-last-opening-event");
  play_through();
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_HOME) << "event 15 ends by going home";
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(weekday, 1) << "day one";
  EXPECT_EQ(day_clock, -1.0f);
  shot("03-home-day-one");

  // Leaving home comes with the home screens; a warp takes her out as the
  // destination choice will.
  go_to(AREA_CASTLE_GROUNDS, 0, 7, 7);
  EXPECT_EQ(home_backdrop, 0);
  // The castle grounds start the day's clock as the floor is built (that
  // clamp comes with the floor contents).
  if (day_clock < 0.0f) day_clock = 0.0f;
  play_through();  // the castle grounds' first event
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(message_active, 0);
  shot("04-day-one-field");
  int32_t bag_before = 0;
  for (int32_t v : item_bag) bag_before += v != 0;
  EXPECT_GE(bag_before, 3) << "the new game's items and day one's sandwich";

  // The day to its last turns: the clock is set short of midnight, real
  // turns carry it over.
  day_clock = 1998.0f;
  walk_a_step();
  EXPECT_EQ(day_clock, 1999.0f);
  EXPECT_GT(player_hp, 0);
  walk_a_step();
  EXPECT_EQ(day_clock, 2000.0f);
  EXPECT_EQ(player_hp, 0) << "midnight: she collapses at the turn end";
  faint_and_wake_at_home("midnight");
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(weekday, 2) << "the next day";
  EXPECT_EQ(day_clock, -1.0f);
  EXPECT_EQ(player_hp, max_hp());
  EXPECT_EQ(records[RECORD_FAINT_TOTAL], 1);
  EXPECT_EQ(records[RECORD_FAINT_TIME], 1);
  int32_t bag_after = 0;
  for (int32_t v : item_bag) bag_after += v != 0;
  EXPECT_LT(bag_after, bag_before + 1) << "the faint cost items (the new sandwich came after)";
  // Home is where the next issue's screens begin: here the cancel key only
  // closes the home screen over the home backdrop.
  press(KEY_DECIMAL);
  shot("05-home-closed");
}

TEST_F(DayRun, StarvingEndsTheDayAtHomeToo) {
  new_game();
  srpg[PROGRESS_MAIN] = 40;  // past the castle grounds' events
  go_to(AREA_CASTLE_GROUNDS, 0, 7, 7);
  for (int i = 0; i < 30; ++i) step();
  ASSERT_EQ(message_active, 0);
  day_clock = 700.0f;
  player_satiety = 15;
  walk_a_step();
  EXPECT_EQ(player_satiety, 5);
  walk_a_step();
  EXPECT_LE(player_satiety, 0);
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(player_hp, 0) << "an empty stomach: she cannot go on";
  const int8_t day = weekday;
  faint_and_wake_at_home("starving");
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(weekday, day % 7 + 1);
  EXPECT_EQ(records[RECORD_FAINT_HUNGER], 1);
  EXPECT_EQ(records[RECORD_FAINT_TIME], 0);
  EXPECT_EQ(player_satiety, 10000);
}

TEST_F(DayRun, TheReturnItemTakesHerHomeAndTheDayGoesOn) {
  new_game();
  srpg[PROGRESS_MAIN] = 40;
  go_to(AREA_CASTLE_GROUNDS, 0, 7, 7);
  for (int i = 0; i < 30; ++i) step();
  ASSERT_EQ(message_active, 0);
  day_clock = 640.0f;
  const int8_t day = weekday;
  // The bag's request, as the item screen leaves it: the fairy's way home.
  item_in_use = 90;
  pending_action = PENDING_REQUEST_USE_ITEM;
  step();
  EXPECT_EQ(return_home_state, RETURN_HOME_ITEM_USED);
  for (int i = 0; i < 80 && !(menu_open == 1 && screen_id == SCREEN_HOME); ++i) step();
  EXPECT_EQ(screen_id, SCREEN_HOME) << "home once the turn has ended";
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(return_home_state, RETURN_HOME_NONE);
  EXPECT_EQ(weekday, day) << "the day goes on";
  EXPECT_GE(day_clock, 641.0f);
  for (int i = 0; i < 20; ++i) step();
  shot("return-item-home");
}

TEST_F(DayRun, EnoughExperienceRaisesHerLevelOnTheField) {
  new_game();
  srpg[PROGRESS_MAIN] = 40;
  go_to(AREA_CASTLE_GROUNDS, 0, 7, 7);
  for (int i = 0; i < 30; ++i) step();
  ASSERT_EQ(player_level, 1);
  const int32_t base = player_max_hp_base;
  player_aether_exp = next_exp();  // as the experience of a defeat would arrive
  for (int i = 0; i < 8; ++i) step();
  EXPECT_EQ(player_level, 2);
  EXPECT_EQ(player_max_hp_base, base + 4);
  EXPECT_EQ(growth[GROWTH_UNSPENT], 1) << "a new highest level brings a skill point";
  shot("level-up");
}

}  // namespace
