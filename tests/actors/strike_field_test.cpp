// A scripted run of the real game on a generated cave floor: the heroine
// swings her melee strike (Enter) at empty ground and at a chest, again and
// again, and after every swing she walks on. Pictures go to
// $ORVANTA_TEST_OUTPUT/strike-field/.
#include "scripted_field.h"

#include "core/object_strikes.h"

namespace scripted {
namespace {

class StrikeField : public ScriptedField {
 protected:
  // Presses Enter (the melee key), lets go, and waits for the swing to be over and the turn
  // to end; false when the strike never resolves.
  bool swing() {
    // After an arrival Enter counts only once it has been up for a few frames.
    hold({});
    EXPECT_TRUE(frames_until([] { return decide_lock_frames == 0; }, 20));
    hold({KEY_RETURN});
    const bool started = frames_until([] { return player_strike_state != 0; }, 20);
    EXPECT_TRUE(started) << "Enter starts a strike";
    hold({});
    const bool resolved = frames_until([] { return player_strike_state == 0; }, 60);
    EXPECT_TRUE(settle());
    return started && resolved;
  }
};

TEST_F(StrikeField, SheWalksOnAfterEveryStrikeWithOrWithoutAChestAhead) {
  run_name = "strike-field";
  go_to_floor(AREA_CAVE, 5, 26, 6, 8);
  frames(3);
  for (int z = 6; z <= 9; ++z) ASSERT_EQ(get_cell_height(26, z), 0) << "level ground ahead, z " << z;
  for (int z = 7; z <= 9; ++z) set_cell_object(26, z, OBJ_NONE);

  // Nothing ahead: the swing ends and she steps on.
  ASSERT_TRUE(swing());
  walk({KEY_UP}, 0, 1);

  // A chest ahead opens into the item it holds, which she then walks onto.
  set_cell_object(26, 8, OBJ_ITEM_BASE + 3000 + 11);  // a chest of item 11
  const int32_t chest = get_cell_object(26, 8);
  ASSERT_GE(chest, OBJ_FIXTURE_FIRST);
  frames(2);
  shot("chest-ahead");
  ASSERT_TRUE(swing());
  shot("chest-opened");
  EXPECT_EQ(get_cell_object(26, 8), chest - 3000);
  EXPECT_TRUE(message_shown("宝箱を開けた"));
  walk({KEY_UP}, 0, 1);
  EXPECT_EQ(get_cell_object(26, 8), 0) << "the item was picked up";

  // Swings one after another, each followed by a step.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(swing()) << round;
    walk({KEY_DOWN}, 0, -1);
    ASSERT_TRUE(swing()) << round;
    walk({KEY_UP}, 0, 1);
  }
  EXPECT_EQ(player_cell_x, 26);
  EXPECT_EQ(player_cell_z, 8);
  shot("walked-on");
}

}  // namespace
}  // namespace scripted
