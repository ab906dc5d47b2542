// A scripted day of the real game on a generated cave floor: turns of 20
// frames, the day clock crossing noon, sunset and nightfall with their
// messages, hunger and statuses counting down turn by turn, items used from
// the item screen's request with their effects, a wall that stops her, a hop
// onto a ledge and a fall from it with its landing. The clock is set just
// short of each mark; real turns carry it over. Pictures go to
// $ORVANTA_TEST_OUTPUT/scripted-day/.
#include "scripted_field.h"

namespace scripted {
namespace {

class ScriptedDay : public ScriptedField {
 protected:
  // The item screen leaves its request; the next field frame takes it.
  void use_item(int32_t id) {
    item_in_use = id;
    pending_action = PENDING_REQUEST_USE_ITEM;
    frame();
    EXPECT_EQ(turn_started, 1) << "item " << id << " takes the turn";
    EXPECT_EQ(body().animation_id, PLAYER_ANIM_USE_ITEM) << id;
  }
};

TEST_F(ScriptedDay, ADayOfTurnsOnAGeneratedFloor) {
  run_name = "scripted-day";
  go_to_floor(AREA_CAVE, 5, 26, 7, 8);
  ASSERT_GT(scene_models[SCENE_MODEL_CURRENT_ROOM].model, 0);
  day_clock = 448.0f;
  player_satiety = 3000;
  status_turns[STATUS_POISON] = 3;
  status_turns[STATUS_WEAKNESS] = 5;
  frames(3);
  shot("morning");

  // A step is one turn: the timer counts 1 to 20. The step's frame sets 1
  // (the enemies decide at it) and counts it on to 2; the turn ends in the
  // frame that reaches 20, and the next step can start 20 frames after this one.
  hold({KEY_UP});
  ASSERT_TRUE(frames_until([] { return turn_timer > 0.0f; }, 30));
  const int turn_began = frame_number;
  EXPECT_EQ(turn_timer, 2.0f);
  hold({});
  ASSERT_TRUE(frames_until([] { return turn_timer == 0.0f; }, 40));
  EXPECT_EQ(frame_number - turn_began, 18) << "the timer's 2 .. 20";
  EXPECT_EQ(day_clock, 449.0f);
  EXPECT_EQ(player_satiety, 2990) << "a turn costs 10";
  EXPECT_EQ(status_turns[STATUS_POISON], 2);
  EXPECT_EQ(player_hp, 14) << "poison takes an eighth of max HP";
  settle();

  // The next turn crosses noon.
  walk({KEY_UP}, 0, 1);
  EXPECT_EQ(day_clock, 450.0f);
  EXPECT_TRUE(message_shown("正午になった"));
  EXPECT_EQ(player_satiety, 2980);
  EXPECT_EQ(player_hp, 12);
  shot("noon");

  // A heal herb from the bag: HP back to full, then the last poison turn.
  use_item(12);
  EXPECT_EQ(player_hp, 16) << "12 + 22, capped at max HP";
  frames(10);
  shot("healing-herb");
  settle();
  EXPECT_EQ(status_turns[STATUS_POISON], 0);
  EXPECT_EQ(player_hp, 14);
  EXPECT_EQ(status_turns[STATUS_WEAKNESS], 2);

  // Cheese fills her up; a potion doubles her strength for its turns.
  use_item(113);
  EXPECT_EQ(player_satiety, 2970 + 3300);
  settle();
  EXPECT_EQ(player_satiety, 6260);
  use_item(223);
  EXPECT_EQ(buff_kind, 2);
  EXPECT_EQ(buff_turns, 14);
  EXPECT_TRUE(message_shown("物理攻撃力が２倍になった"));
  frames(8);
  shot("potion");
  settle();
  EXPECT_EQ(buff_turns, 13);
  EXPECT_EQ(status_turns[STATUS_WEAKNESS], 0);
  EXPECT_EQ(day_clock, 453.0f);

  // A wall (or the chest the floor puts before it) stops her: the step is
  // refused, no turn passes, she faces it.
  ASSERT_EQ(player_cell_z, 9);
  ASSERT_TRUE(get_cell_height(26, 10) >= HEIGHT_WALL_MIN ||
              get_cell_object(26, 10) >= OBJ_FIXTURE_FIRST);
  const float clock = day_clock;
  hold({KEY_UP});
  frames(30);
  hold({});
  EXPECT_EQ(player_cell_z, 9);
  EXPECT_EQ(turn_timer, 0.0f);
  EXPECT_EQ(day_clock, clock);
  EXPECT_EQ(body().direction[2], 1.0f);
  expect_on_cell_centre();
  shot("stopped-by-a-wall");

  // Late afternoon: two turns carry the clock to sunset.
  day_clock = 1198.0f;
  walk({KEY_DOWN}, 0, -1);
  walk({KEY_DOWN}, 0, -1);
  EXPECT_EQ(day_clock, 1200.0f);
  EXPECT_TRUE(message_shown("日が沈み始めた"));
  shot("sunset");

  // And on to nightfall.
  day_clock = 1248.0f;
  walk({KEY_DOWN, KEY_LEFT}, -1, -1);
  walk({KEY_UP}, 0, 1);
  EXPECT_EQ(day_clock, 1250.0f);
  EXPECT_TRUE(message_shown("夜になった"));
  shot("night");
  ASSERT_EQ(player_cell_x, 25);
  ASSERT_EQ(player_cell_z, 7);

  // A hop up onto the ledge to the west.
  hold({KEY_LEFT});
  bool hop_shot = false;
  frames_until(
      [&] {
        if (!hop_shot && body().animation_id == PLAYER_ANIM_HOP && body().position[1] > 400.0f) {
          shot("hop");
          hop_shot = true;
        }
        return player_cell_x == 24;
      },
      120);
  hold({});
  EXPECT_TRUE(hop_shot);
  EXPECT_TRUE(settle());
  EXPECT_FLOAT_EQ(body().position[1], 300.0f);
  frames(20);

  // Off the ledge again: she walks over the edge, falls and lands.
  const int satiety_before = player_satiety;
  hold({KEY_RIGHT});
  frames_until([] { return player_cell_x == 25; }, 30);
  hold({});
  bool fell = false, landed = false;
  float lowest_in_air = 1e9f;
  frames_until(
      [&] {
        const int anim = body().animation_id;
        if (!fell && (anim == PLAYER_ANIM_HOP || anim == PLAYER_ANIM_FALL)) {
          fell = true;
        }
        if (fell && !landed && anim == PLAYER_ANIM_FALL && body().position[1] < 200.0f &&
            lowest_in_air > 200.0f) {
          lowest_in_air = body().position[1];
          shot("falling-from-the-ledge");
        }
        if (fell && anim == PLAYER_ANIM_KNOCKED && !landed) {
          landed = true;
          shot("landed");
        }
        return landed;
      },
      60);
  EXPECT_TRUE(fell) << "walking off the edge starts a fall";
  EXPECT_TRUE(landed) << "a fall of a level lands hard";
  EXPECT_FLOAT_EQ(body().position[1], 0.0f);
  EXPECT_TRUE(settle());
  frames(20);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY) << "up again after the knock";
  expect_on_cell_centre();
  EXPECT_EQ(player_satiety, satiety_before - 10);
  shot("after-the-fall");
  EXPECT_EQ(day_clock, 1252.0f);
  EXPECT_EQ(buff_turns, 13 - 6) << "a turn for every step since the potion";

  double median = 0, p99 = 0;
  frame_time(&median, &p99);
  printf("scripted day run: %d frames, run_frame wall time median %.2f ms, 99th percentile %.2f ms\n",
         frame_number, median, p99);
}

}  // namespace
}  // namespace scripted
