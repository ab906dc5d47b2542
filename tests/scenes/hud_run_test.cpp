// A run from the title into the field with the heads-up display: START, a few
// steps, then the field with its gauges, stones and maps is saved as
// hud-run/field-hud.png for a person to look at and checked at a few points.

#include <cstdlib>
#include <string>

#include "scenes/scene_run.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"

namespace {

class HudRun : public SceneRun {
 protected:
  // Lit pixels in a box, sampled every 4 pixels.
  int lit(int x0, int y0, int x1, int y1) { return SceneRun::lit(x0, y0, x1, y1, 4); }
};

TEST_F(HudRun, TheFieldShowsGaugesStonesAndMaps) {
  ASSERT_EQ(start_game(), 0);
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
