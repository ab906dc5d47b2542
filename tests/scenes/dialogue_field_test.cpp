// Whole scenes of the real game loop, each test in a game state of its own
// making (this folder is its own program, so no other test sees its globals).
//
// An event played by the real game loop over the real field: start-up builds
// the title floor, the event runs frame by frame with Enter pressed to advance,
// and the picture shows the window, the portrait, the plate and the text over
// the floor. Written for a person to look at, and checked at a few points.
#include <cstdlib>
#include <string>

#include "scenes/scene_run.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"
#include "story/scripts.h"

namespace {

class EventOverField : public SceneRun {};

TEST_F(EventOverField, TheWindowPortraitAndPlateStandOverTheTitleFloor) {
  ASSERT_EQ(start_game(), 0);
  menu_open = 0;  // as the title's START leaves it
  event_id = 60;
  message_counter = 0;
  message_active = 1;
  auto step = [](bool enter) {
    KitTestSetKey(KEY_RETURN, enter);
    KitTestAdvanceClock(15);
    run_frame();
    // Skip the transition fade the event starts, so Enter is taken at once.
    fade_kind = 0;
  };
  for (int guard = 0; script_step < 3 && message_active && guard < 40; ++guard) {
    for (int i = 0; i < 16; ++i) step(false);
    step(true);
    step(false);
  }
  ASSERT_EQ(script_step, 3);
  srpg[PROGRESS_FPS_SETTING] = -10;  // never skip: every frame below is presented
  for (int i = 0; i < 60; ++i) step(false);
  grab();
  save_frame_as("dialogue_over_title_floor");
  // The window's frame crosses the lower part of the screen; above it the
  // field is drawn (not the black of an empty target).
  int lit = 0;
  for (int x = 0; x < 300; x += 10)
    if (at(x, 200).r + at(x, 200).g + at(x, 200).b > 60) ++lit;
  EXPECT_GT(lit, 20) << "the field behind the event is drawn";
  message_active = 0;
}

}  // namespace
