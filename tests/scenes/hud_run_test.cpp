// A run from the title into the field with the heads-up display: START, a few
// steps, then the field with its gauges, stones and maps is saved as
// hud-run/field-hud.png for a person to look at and checked at a few points.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"
#include "kit/image_offscreen.h"
#include "story/dialogue.h"
#include "story/triggers.h"

namespace {

class HudRun : public OffscreenTest {
 protected:
  void step(int key = -1) {
    for (int k : {KEY_UP, KEY_DOWN, KEY_RETURN}) KitTestSetKey(k, k == key);
    KitTestAdvanceClock(15);
    run_frame();
  }
  void press(int key) {
    step(key);
    for (int i = 0; i < 30; ++i) step();
  }
  // Lit pixels in a box, sampled every 4 pixels.
  int lit(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 4)
      for (int x = x0; x < x1; x += 4)
        if (at(x, y).r + at(x, y).g + at(x, y).b > 60) ++n;
    return n;
  }
};

TEST_F(HudRun, TheFieldShowsGaugesStonesAndMaps) {
  // A scene starts with no event left running by the scene before it.
  message_active = 0;
  event_id = 0;
  message_counter = 0;
  queued_event_id = 0;
  ASSERT_EQ(initialise_game(), 0);
  srpg[PROGRESS_FPS_SETTING] = -10;  // never skip: every frame is presented
  for (int i = 0; i < 20; ++i) step();
  press(KEY_UP);  // START is the row above LOAD
  press(KEY_RETURN);
  ASSERT_EQ(menu_open, 0) << "START leaves the title";
  srpg[PROGRESS_FPS_SETTING] = -10;
  for (int i = 0; i < 60; ++i) step(KEY_UP);
  for (int i = 0; i < 40; ++i) step();
  grab();
  if (const char* out = getenv("ORVANTA_TEST_OUTPUT")) {
    mkdir(out, 0755);
    mkdir((std::string(out) + "/hud-run").c_str(), 0755);
  }
  save_frame_as("hud-run/field-hud");
  EXPECT_GT(lit(176, 8, 496, 40), 20) << "the HP gauge";
  EXPECT_GT(lit(652, 452, 772, 572), 20) << "the local map";
  EXPECT_GT(lit(592, 128, 792, 176), 20) << "the spirit stones";
}

}  // namespace
