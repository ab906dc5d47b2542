// The "finish" command of scripted runs: the last blow of a long fight. The
// water hall's fifth floor holds its trial; finished, it goes down and is
// defeated through its own animation, and the floor's story goes on from the
// won fight (its event starts and the quest byte moves on).

#include "scenes/scene_run.h"
#include "actors/enemy_slots.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/player_state.h"
#include "core/state_dump.h"
#include "interface/screens.h"

namespace {

class ScriptFinish : public SceneRun {};

int slot_of(int kind) {
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s)
    if (enemy_kind[s] == kind) return s;
  return -1;
}

TEST_F(ScriptFinish, TheFinishedTrialIsDefeatedAndTheStoryGoesOn) {
  ASSERT_EQ(start_game(), 0);
  srpg[PROGRESS_FPS_SETTING] = -10;
  for (int i = 0; i < 20; ++i) step();
  step(KEY_UP);
  for (int i = 0; i < 30; ++i) step();
  step(KEY_RETURN);
  for (int i = 0; i < 30; ++i) step();
  play_through();
  fade_kind = 0;
  srpg[PROGRESS_MAIN] = 40;
  srpg[4] = 9;
  gmikp[21] = 1;
  EXPECT_EQ(script_finish_enemies(95), 0) << "nothing to finish on the hill ruins";

  ASSERT_TRUE(script_warp(4, 5, 7, 12));
  for (int i = 0; i < 60; ++i) step();
  ASSERT_EQ(current_area, 4);
  ASSERT_EQ(current_floor, 5);
  const int slot = slot_of(95);
  ASSERT_GE(slot, 0) << "the floor's trial stands";
  EXPECT_EQ(map_pp[6], 120);
  EXPECT_EQ(script_finish_enemies(0), 0) << "kind 0 is no enemy";

  EXPECT_EQ(script_finish_enemies(95), 1);
  for (int i = 0; i < 200 && message_active == 0; ++i) step();
  EXPECT_EQ(enemy_kind[slot], 0) << "defeated, the slot is free";
  EXPECT_EQ(message_active, 1) << "the won fight's event starts";
  EXPECT_EQ(event_id, 610);
  EXPECT_EQ(srpg[4], 10);
}

}  // namespace
