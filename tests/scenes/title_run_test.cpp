// A run through the real game loop from the title: the cursor goes up to START,
// the new game is built on the field, its first event is played through, the
// heroine walks a few steps, and the main menu opens over the field. The title,
// the field and the menu are saved as pictures under title-run/ for a person to
// look at, and checked at a few points.
#include <cstdlib>
#include <string>

#include "scenes/scene_run.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"

namespace {

class TitleRun : public SceneRun {
 protected:
  void cancel() { press(KEY_DECIMAL); }  // the keypad's decimal point
  void shot(const char* name) { SceneRun::shot("title-run", name); }
};

TEST_F(TitleRun, StartLeavesTheTitleForTheFieldAndTheMenuOpensOverIt) {
  ASSERT_EQ(start_game(), 0);
  ASSERT_EQ(menu_open, 1);
  ASSERT_EQ(screen_id, SCREEN_TITLE);
  srpg[PROGRESS_FPS_SETTING] = -10;  // never skip: every frame is presented
  for (int i = 0; i < 20; ++i) step();
  shot("title");

  press(KEY_UP);  // the title starts on LOAD; START is the row above
  ASSERT_EQ(cursor_row, 0);
  press(KEY_RETURN);
  ASSERT_EQ(menu_open, 0) << "START leaves the title";
  srpg[PROGRESS_FPS_SETTING] = -10;  // the new game's settings came with it
  // The new game opens with the first morning's event; Enter plays it through.
  play_through();
  ASSERT_EQ(message_active, 0);
  fade_kind = 0;            // skip the rest of the event's opening fade
  srpg[PROGRESS_MAIN] = 7;  // the rest of the opening's events are another run's
  const int32_t start_x = player_cell_x, start_z = player_cell_z;
  for (int i = 0; i < 120; ++i) step(KEY_UP);
  for (int i = 0; i < 40; ++i) step();
  EXPECT_TRUE(player_cell_x != start_x || player_cell_z != start_z) << "the heroine walked";
  EXPECT_EQ(menu_open, 0);
  shot("field");
  EXPECT_GT(lit(0, 0, 800, 400), 100) << "the field is drawn";

  press(KEY_SUBTRACT);
  ASSERT_EQ(menu_open, 1) << "the menu key opens the main menu";
  ASSERT_EQ(screen_id, SCREEN_MAIN_MENU);
  shot("main-menu");
  EXPECT_GT(lit(480, 160, 700, 480), 20) << "the status panel is drawn";

  press(KEY_RETURN);  // row 0 opens the bag, which is not in the game yet
  EXPECT_EQ(screen_id, SCREEN_ITEMS);
  cancel();
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU) << "the unbuilt bag goes back to the menu";
  EXPECT_EQ(menu_open, 1);

  // Settings (row 6) and the load list (row 8), reached with the cursor keys.
  cursor_row = 6;
  press(KEY_RETURN);
  ASSERT_EQ(screen_id, SCREEN_CONFIG);
  shot("settings");
  cancel();
  ASSERT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 6);
  press(KEY_DOWN);
  press(KEY_DOWN);
  ASSERT_EQ(cursor_row, 8);
  press(KEY_RETURN);
  ASSERT_EQ(screen_id, SCREEN_LOAD);
  shot("load");
  cancel();
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
}

}  // namespace
