// A scripted run of the real game on a generated cave floor: the heroine
// walks cell by cell in all eight directions with her walk and her shadow,
// picks up an item, turns in place, the camera turns and the controls turn
// with it, she climbs one level, and the camera follows her all the while.
// Pictures go to $ORVANTA_TEST_OUTPUT/scripted-field/; the frame times of
// the run are printed.
#include <cmath>

#include "scripted_field.h"

namespace scripted {
namespace {

const float PI = 3.14159265f;

// Pixels of her rose dress: clearly red over green and blue, unlike the
// brown stone around her.
int dress_pixels() {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (!KitTestReadBackBuffer(&rgb, &w, &h)) return 0;
  int n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
    if (r > 110 && r > g + 50 && r > b + 20) ++n;
  }
  return n;
}

TEST_F(ScriptedField, TheHeroineWalksClimbsTurnsAndPicksUpOnAGeneratedFloor) {
  run_name = "scripted-field";
  // Cave floor 5: level ground east of a platform one level up (cells 20..24).
  go_to_floor(AREA_CAVE, 5, 26, 6, 8);
  ASSERT_GT(scene_models[SCENE_MODEL_CURRENT_ROOM].model, 0);
  ASSERT_EQ(get_cell_height(24, 6), 10) << "the platform's edge";
  frames(3);
  shot("start");
  EXPECT_GT(dress_pixels(), 300) << "she is in view";
  EXPECT_TRUE(shadow_drawn_in_a_frame()) << "her shadow lies on the floor";
  const float eye_before[3] = {camera_eye[0], camera_eye[1], camera_eye[2]};

  // An item lies where her third step goes.
  set_cell_object(27, 6, OBJ_ITEM_BASE + 12);

  // All eight directions, each one cell, back and forth around (26, 6).
  int walk_frames = 0;
  walk({KEY_UP}, 0, 1, "walk-up");
  walk_frames = frame_number;
  EXPECT_EQ(body().animation_id == PLAYER_ANIM_WALK || body().animation_id == PLAYER_ANIM_IDLE_READY, true);
  walk({KEY_DOWN}, 0, -1);
  walk({KEY_RIGHT}, 1, 0, "walk-right-onto-the-item", 4);
  EXPECT_EQ(get_cell_object(27, 6), 0) << "picked up";
  EXPECT_EQ(item_bag[0], 12);
  EXPECT_TRUE(message_shown("アイテムを拾った"));
  walk({KEY_LEFT}, -1, 0);
  walk({KEY_UP, KEY_RIGHT}, 1, 1, "walk-up-right");
  walk({KEY_DOWN, KEY_LEFT}, -1, -1);
  walk({KEY_UP, KEY_LEFT}, -1, 1);
  walk({KEY_DOWN, KEY_RIGHT}, 1, -1, "walk-down-right");
  EXPECT_EQ(player_cell_x, 26);
  EXPECT_EQ(player_cell_z, 6);
  EXPECT_GT(frame_number, walk_frames);

  // Turning in place: look (numeric .) with down turns her toward -z.
  hold({KEY_DECIMAL, KEY_DOWN});
  frames(2);
  hold({});
  frames(10);
  EXPECT_EQ(player_cell_z, 6) << "no step";
  EXPECT_EQ(body().direction[2], -1.0f);
  EXPECT_EQ(player_facing_degrees, 0);
  EXPECT_EQ(turn_timer, 0.0f) << "turning takes no turn";
  shot("turned-in-place");

  // The camera turns a quarter to yaw 0 (camera key with right); up then
  // steps toward x + 1.
  hold({KEY_NUMPAD0, KEY_RIGHT});
  frames(32);
  EXPECT_NEAR(orbit_camera.yaw, 0.0f, 0.06f);
  EXPECT_EQ(player_cell_x, 26) << "the camera key takes no step";
  hold({});
  frames(10);
  shot("camera-turned");
  walk({KEY_UP}, 1, 0, "up-after-the-camera-turned");
  // And back: left is -x again.
  hold({KEY_NUMPAD0, KEY_LEFT});
  frames(32);
  EXPECT_NEAR(orbit_camera.yaw, -PI / 2, 0.06f);
  hold({});
  walk({KEY_LEFT}, -1, 0);

  // Climbing one level: up-left to the platform's foot, then west onto it.
  walk({KEY_UP, KEY_LEFT}, -1, 1);
  ASSERT_EQ(player_cell_x, 25);
  ASSERT_EQ(player_cell_z, 7);
  hold({KEY_LEFT});
  float top = 0.0f;
  bool hopped = false;
  for (int f = 0; f < 120 && !(player_cell_x == 24 && body().jump == 0.0f && step_frames_x == 0); ++f) {
    frame();
    top = std::max(top, body().position[1]);
    if (!hopped && body().animation_id == PLAYER_ANIM_HOP && body().position[1] > 300.0f) {
      hopped = true;
      shot("climbing-hop");
    }
  }
  hold({});
  EXPECT_TRUE(hopped);
  EXPECT_GT(top, 600.0f);
  EXPECT_TRUE(settle());
  EXPECT_EQ(player_cell_x, 24);
  EXPECT_FLOAT_EQ(body().position[1], 300.0f) << "on the upper level";
  expect_on_cell_centre();
  frames(25);
  shot("on-the-platform");
  EXPECT_GT(dress_pixels(), 300) << "the camera followed her up";
  EXPECT_TRUE(shadow_drawn_in_a_frame()) << "and her shadow with her";

  // The camera followed: it aims at her and has moved with her.
  EXPECT_FLOAT_EQ(orbit_camera.target[0], body().position[0]);
  EXPECT_FLOAT_EQ(orbit_camera.target[2], body().position[2]);
  const float moved = std::fabs(camera_eye[0] - eye_before[0]) + std::fabs(camera_eye[2] - eye_before[2]);
  EXPECT_GT(moved, 300.0f);

  double median = 0, p99 = 0;
  frame_time(&median, &p99);
  printf("scripted field run: %d frames, run_frame wall time median %.2f ms, 99th percentile %.2f ms\n",
         frame_number, median, p99);
  RecordProperty("frames", frame_number);
  RecordProperty("median_ms_x100", (int)(median * 100));
  RecordProperty("p99_ms_x100", (int)(p99 * 100));
}

}  // namespace
}  // namespace scripted
