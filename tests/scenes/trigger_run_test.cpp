// The story starting on its own in the real game loop: START from the title
// builds the new game on the hill ruins, the first morning's event starts on
// the first quiet frame, and after it the heroine walks north until the
// climbing lesson starts where the story puts it. The lesson's first line
// over the field is saved under trigger-run/ for a person to look at.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"
#include "kit/image_offscreen.h"
#include "story/triggers.h"
#include "story/dialogue.h"

namespace {

class TriggerRun : public OffscreenTest {
 protected:
  void step(int key = -1) {
    for (int k : {KEY_UP, KEY_DOWN, KEY_RETURN})
      KitTestSetKey(k, k == key);
    KitTestAdvanceClock(15);
    run_frame();
  }
  // Enter at the end of each line until the event is over.
  void play_through(void) {
    for (int guard = 0; message_active && guard < 120; ++guard) {
      for (int i = 0; i < 16 && message_active; ++i) step();
      step(KEY_RETURN);
      step();
    }
  }
  void shot(const char* name) {
    grab();
    if (const char* out = getenv("ORVANTA_TEST_OUTPUT")) {
      mkdir(out, 0755);
      mkdir((std::string(out) + "/trigger-run").c_str(), 0755);
    }
    save_frame_as(std::string("trigger-run/") + name);
  }
};

TEST_F(TriggerRun, TheOpeningEventsStartWhereTheNewGameWalksToThem) {
  // A scene starts with no event left running by the scene before it.
  message_active = 0;
  event_id = 0;
  message_counter = 0;
  queued_event_id = 0;
  ASSERT_EQ(initialise_game(), 0);
  srpg[PROGRESS_FPS_SETTING] = -10;
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(message_active, 0) << "no event over the title";
  step(KEY_UP);  // the title starts on LOAD; START is the row above
  for (int i = 0; i < 30; ++i) step();
  step(KEY_RETURN);
  for (int i = 0; i < 30; ++i) step();
  ASSERT_EQ(menu_open, 0) << "START leaves the title";
  ASSERT_EQ(current_area, 35);
  ASSERT_EQ(current_floor, 0);
  srpg[PROGRESS_FPS_SETTING] = -10;
  EXPECT_EQ(message_active, 1) << "the first morning starts on its own";
  EXPECT_EQ(event_id, 2);
  EXPECT_EQ(srpg[PROGRESS_MAIN], 1);
  play_through();
  ASSERT_EQ(message_active, 0);
  fade_kind = 0;  // skip the rest of the event's opening fade

  // North from the start cell until the lesson starts (row z 8 and up).
  const int32_t start_z = player_cell_z;
  for (int i = 0; i < 400 && message_active == 0; ++i) step(KEY_UP);
  EXPECT_GT(player_cell_z, start_z) << "she walked";
  ASSERT_EQ(message_active, 1) << "stopped at z " << player_cell_z;
  EXPECT_EQ(event_id, 3);
  EXPECT_GE(player_cell_z, 8);
  EXPECT_EQ(srpg[PROGRESS_MAIN], 2);
  for (int i = 0; i < 60; ++i) step();
  shot("climbing-lesson");
  int lit = 0;
  for (int x = 0; x < 800; x += 10)
    if (at(x, 200).r + at(x, 200).g + at(x, 200).b > 60) ++lit;
  EXPECT_GT(lit, 20) << "the field behind the event is drawn";
  play_through();
  EXPECT_EQ(message_active, 0);
  for (int i = 0; i < 30; ++i) step();
  EXPECT_FALSE(message_active && event_id == 3) << "the lesson is not started twice";
}

}  // namespace
