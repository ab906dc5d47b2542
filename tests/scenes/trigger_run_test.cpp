// The story starting on its own in the real game loop: START from the title
// builds the new game on the hill ruins, the first morning's event starts on
// the first quiet frame, and after it the heroine walks north until the
// climbing lesson starts where the story puts it. The lesson's first line
// over the field is saved under trigger-run/ for a person to look at.

#include <cstdlib>
#include <string>

#include "scenes/scene_run.h"
#include "actors/enemy_slots.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"

namespace {

class TriggerRun : public SceneRun {
 protected:
  void shot(const char* name) { SceneRun::shot("trigger-run", name); }
};

TEST_F(TriggerRun, TheOpeningEventsStartWhereTheNewGameWalksToThem) {
  ASSERT_EQ(start_game(), 0);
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
  // The guide the floor puts in her way is passed on the right.
  for (int i = 0; i < 400 && message_active == 0; ++i) {
    const int32_t z = player_cell_z;
    step(KEY_UP);
    if (player_cell_z == z && enemy_kind[0] > 0 && enemy_cell_z[0] == z + 1)
      for (int k = 0; k < 40 && message_active == 0 && player_cell_x <= enemy_cell_x[0]; ++k)
        step(KEY_RIGHT);
  }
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
