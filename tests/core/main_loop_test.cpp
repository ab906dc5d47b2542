// The main loop: the frame slot, frame skip, frame-rate counter, animation
// clock, mailboxes, scripted cameras, the lightning flash and start-up failure.
#include <gtest/gtest.h>

#include <string>

#include "actors/input.h"
#include "actors/models.h"
#include "core/floor_transitions.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "core/sound.h"
#include "floors/camera.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// Each test starts at tick 100000 with last_frame_tick 0, the frame-rate counters cleared, cs 0
// and no scripted camera.
class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    KitTestSetTick(100000);
    last_frame_tick = 0;
    for (int& c : fps_counter) c = 0;
    cs = 0;
    scripted_camera_mode = 0;
    // The heroine in the room's middle: no room crossing or floor transition
    // joins the frame.
    for (float& c : model_slots[MODEL_SLOT_PLAYER_BODY].position) c = 0.0f;
    player_cell_x = 7;
    player_cell_z = 7;
  }

  // Collects the argument text of every traced call with this operation name, in call order.
  std::vector<std::string> trace_of(const char* op) {
    std::vector<std::string> out;
    for (const auto& e : KitTestTrace())
      if (e.op == op) out.push_back(e.args);
    return out;
  }
};

// A frame runs when 15 ms have passed since last_frame_tick, which is then set to the current
// tick: 14 ms gives 0, one more gives 1. After a 100 ms stall one frame runs and the slot restarts
// from that tick, so the second call returns 0.
TEST_F(MainLoop, FrameSlotRunsAtOnceThenEvery15msWithoutCatchUp) {
  EXPECT_EQ(wait_for_frame_slot(), 1);  // last_frame_tick 0: the first pass runs a frame
  EXPECT_EQ(last_frame_tick, 100000u);
  KitTestAdvanceClock(14);
  EXPECT_EQ(wait_for_frame_slot(), 0);
  KitTestAdvanceClock(1);
  EXPECT_EQ(wait_for_frame_slot(), 1);
  // A late frame starts late; the missed slots are not made up.
  KitTestAdvanceClock(100);
  EXPECT_EQ(wait_for_frame_slot(), 1);
  EXPECT_EQ(wait_for_frame_slot(), 0);
}

// With the setting at -10 nothing is skipped; at -5 the second frame is always skipped; at 0, 25
// and 5 it is skipped only while the logic rate is below 55, 30 and 50.
TEST_F(MainLoop, FrameSkipFollowsTheSettingAndTheLogicRate) {
  struct Case {
    int setting, rate;
    bool skips_second_frame;
  } cases[] = {
      {-10, 0, false}, {-10, 66, false}, {-5, 66, true}, {-5, 0, true},  {0, 54, true},
      {0, 55, false},  {25, 29, true},   {25, 30, false}, {5, 49, true}, {5, 50, false},
  };
  for (const Case& c : cases) {
    srpg[PROGRESS_FPS_SETTING] = (int8_t)c.setting;
    fpssuuti = c.rate;
    frame_skip_toggle = 0;
    decide_frame_skip();  // toggle becomes 1: the frame that may be skipped
    EXPECT_EQ(skip_this_frame, c.skips_second_frame ? 1 : 0) << c.setting << " at " << c.rate;
    decide_frame_skip();  // toggle back to 0: never skipped
    EXPECT_EQ(skip_this_frame, 0);
    EXPECT_EQ(frame_skip_toggle, 0);
  }
  srpg[PROGRESS_FPS_SETTING] = 0;
}

// The first argument marks a skipped frame. Four calls are counted as logic frames and the three
// unskipped ones as drawn frames; the window opened at 100000 closes only once more than 1000 ms
// have passed, at 101001, and only then is the rate written.
TEST_F(MainLoop, FrameRateWindowClosesAfterMoreThanASecond) {
  int32_t rate = -1;
  update_fps_counter(0, &rate);  // opens the window at tick 100000
  EXPECT_EQ(fps_counter[5], 100000);
  EXPECT_EQ(rate, 0);
  update_fps_counter(1, &rate);  // skipped: logic frame only
  KitTestAdvanceClock(1000);
  update_fps_counter(0, &rate);
  EXPECT_EQ(fps_counter[0], 0) << "1000 ms does not close the window";
  EXPECT_EQ(rate, 0);
  KitTestAdvanceClock(1);
  update_fps_counter(0, &rate);
  EXPECT_EQ(fps_counter[0], 3) << "drawn frames";
  EXPECT_EQ(fps_counter[1], 4) << "logic frames";
  EXPECT_EQ(rate, 4) << "the frame skip reads the logic rate";
  EXPECT_EQ(fps_counter[2], 0);
  EXPECT_EQ(fps_counter[5], 101001);
  auto texts = trace_of("DrawFormattedString");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "0 0 ffffff FPS:3");
}

// Sixty calls take anim_clock from 0 through 59 and back to 0, and move blink_phase from 0 to 2.
TEST_F(MainLoop, AnimationClockCyclesAndSwitchesTheObjectMeshes) {
  scene_models[SCENE_MODEL_OBJECTS_A].model = 77;
  anim_clock = 0.0f;
  blink_subcounter = 0;
  blink_phase = 0;
  KitTestClearTrace();
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 60; ++frame) {
    advance_animation_clock();
    for (const auto& e : KitTestTrace())
      if (e.op == "SetModelMeshVisible") seen.push_back(std::to_string((int)anim_clock) + ":" + e.args);
    KitTestClearTrace();
  }
  EXPECT_EQ(anim_clock, 0.0f) << "59 wraps to 0";
  EXPECT_EQ(blink_phase, 2) << "60 frames are ten blink steps";
  std::vector<std::string> want;
  // At clocks 5, 15, ... 55, model 77's three meshes are set, with only mesh (t / 10) % 3 visible:
  // at 25 that is mesh 2, at 35 mesh 0.
  const int at[6] = {5, 15, 25, 35, 45, 55};
  for (int t : at) {
    int shown = (t / 10) % 3;
    for (int mesh = 0; mesh < 3; ++mesh)
      want.push_back(std::to_string(t) + ":77 " + std::to_string(mesh) + " " + (mesh == shown ? "1" : "0"));
  }
  EXPECT_EQ(seen, want);
  // Paused: the clock and the meshes stand still.
  paused = 1;
  anim_clock = 4.0f;
  advance_animation_clock();
  EXPECT_EQ(anim_clock, 4.0f);
  EXPECT_EQ(KitTestCountTrace("SetModelMeshVisible"), 0);
  paused = 0;
  scene_models[SCENE_MODEL_OBJECTS_A].model = -1;
}

// One frame serves the world-map request: the request is cleared, the menu opens on the world map
// with a 24-frame input cooldown and music request 4, and sound effect 15 is still pending when
// the frame ends.
TEST_F(MainLoop, WorldMapRequestOpensTheScreenAndItsSoundWaitsAFrame) {
  field_request = REQUEST_WORLD_MAP;
  progress_value = 70;
  sound_effect_request = 0;
  run_frame();
  EXPECT_EQ(field_request, 0);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_WORLD_MAP);
  EXPECT_EQ(menu_input_cooldown, 24);
  EXPECT_EQ(bgm_request, 4);
  // The sound stage of this frame had already run: the request stands for the next.
  EXPECT_EQ(sound_effect_request, 15);
  // The next frame serves the mailboxes in order: sound effect, music, then the field request.
  load_sound_effects();
  field_request = REQUEST_REBUILD_FLOOR;
  KitTestClearTrace();
  run_frame();
  EXPECT_EQ(sound_effect_request, 0);
  std::vector<std::string> order;
  for (const auto& e : KitTestTrace())
    if (e.op == "PresentBackBuffer" || e.op == "PlaySoundHandle" || e.op == "PlayMusicFile" ||
        e.op == "LoadSoundFile")
      order.push_back(e.op);
  // The trace must show the present, then the pending effect, then the music or the sound loading
  // caused by the rebuild request.
  ASSERT_GE(order.size(), 3u) << KitTestTraceText();
  EXPECT_EQ(order[0], "PresentBackBuffer");
  EXPECT_EQ(order[1], "PlaySoundHandle");
  EXPECT_TRUE(order[2] == "PlayMusicFile" || order[2] == "LoadSoundFile") << order[2];
  EXPECT_EQ(field_request, 0) << "the rebuild request was served after the music";
  menu_open = 0;
  progress_value = 0;
}

TEST_F(MainLoop, UnknownFieldRequestsAreClearedAndQuitStands) {
  // Values with no handler are set back to 0 by handle_field_request.
  for (int v : {3, 4, 6, 20, 22, -1}) {
    field_request = (int8_t)v;
    handle_field_request();
    EXPECT_EQ(field_request, 0) << v;
  }
  // A quit request lets the frame finish (it is still presented) and ends the loop.
  field_request = REQUEST_QUIT;
  skip_this_frame = 0;
  // A setting of -10 never skips a frame, so the quitting frame is drawn and presented.
  srpg[PROGRESS_FPS_SETTING] = -10;
  KitTestClearTrace();
  run_frame();
  EXPECT_EQ(KitTestCountTrace("PresentBackBuffer"), 1);
  EXPECT_EQ(field_request, REQUEST_QUIT);
  // The quit request is left in place, and main_loop_continues reads it and returns 0.
  EXPECT_EQ(main_loop_continues(), 0);
  field_request = 0;
  srpg[PROGRESS_FPS_SETTING] = 0;
}

TEST_F(MainLoop, CraneCameraMovesUntilItsStopAndPresetsNeverLookStraightDown) {
  scripted_camera_mode = CAMERA_CRANE;
  scripted_camera_eye[0] = 10;
  scripted_camera_eye[1] = 100;
  scripted_camera_eye[2] = -2996;
  scripted_camera_target[0] = 0;
  scripted_camera_target[1] = 50;
  scripted_camera_target[2] = 0;
  // Each call first hands the current eye and target to SetCameraEyeAndTarget and then moves them:
  // eye z goes -2996 to -2998 to -3000 and stops there, eye y goes 100 to 104 and target y 50 to
  // 48, over the four calls.
  for (int i = 0; i < 4; ++i) update_cutscene_camera();
  // Two steps of (-2 z, +2 y, -1 target y) reach -3000; then it stands.
  EXPECT_EQ(scripted_camera_eye[2], -3000.0f);
  EXPECT_EQ(scripted_camera_eye[1], 104.0f);
  EXPECT_EQ(scripted_camera_target[1], 48.0f);
  auto cams = trace_of("SetCameraEyeAndTarget");
  ASSERT_EQ(cams.size(), 4u);
  EXPECT_EQ(cams[0], "10.0 100.0 -2996.0 0.0 50.0 0.0") << "each frame hands over the eye before moving it";
  scripted_camera_mode = 0;

  // Preset 2 puts the eye directly above its target (same x and z), so eye z is pulled back 2 to
  // 298 and the camera does not look straight down.
  ccp = 1;
  cs = 2;
  ccx[2] = 100, ccy[2] = 900, ccz[2] = 300;
  crx[2] = 100, cry[2] = 0, crz[2] = 300;
  KitTestClearTrace();
  update_cutscene_camera();
  cams = trace_of("SetCameraEyeAndTarget");
  ASSERT_EQ(cams.size(), 1u);
  EXPECT_EQ(cams[0], "100.0 900.0 298.0 100.0 0.0 300.0");
  crz[2] = 0;  // not straight above: taken as it is
  KitTestClearTrace();
  update_cutscene_camera();
  EXPECT_EQ(trace_of("SetCameraEyeAndTarget")[0], "100.0 900.0 300.0 100.0 0.0 0.0");
  ccp = 0;
}

// At clocks 5 and 25, with the random value 4 queued, eye and target y jump to 20 and sound effect
// 19 is requested; at 6 and 45 the camera stays at the origin and no sound is requested.
TEST_F(MainLoop, JitterBurstJoltsOnlyAtItsTwoClockValues) {
  scripted_camera_mode = CAMERA_FIXED_JITTER_BURST;
  for (float& v : scripted_camera_eye) v = 0;
  for (float& v : scripted_camera_target) v = 0;
  struct Case {
    float clock;
    bool jolts;
  } cases[] = {{5.0f, true}, {25.0f, true}, {6.0f, false}, {45.0f, false}};
  for (const Case& c : cases) {
    anim_clock = c.clock;
    sound_effect_request = 0;
    KitTestClearTrace();
    KitTestPushRandom(4);
    update_cutscene_camera();
    EXPECT_EQ(sound_effect_request, c.jolts ? 19 : 0) << c.clock;
    EXPECT_EQ(trace_of("SetCameraEyeAndTarget")[0],
              c.jolts ? "0.0 20.0 0.0 0.0 20.0 0.0" : "0.0 0.0 0.0 0.0 0.0 0.0");
  }
  scripted_camera_mode = 0;
}

// Kind 10 lasts 3 frames, and the fog colour steps down each frame (97 100 100, then 96 98 98,
// then 95 96 96). When the count ends, the shake kind is cleared, fog_type is 4 again and the fog
// colour is set once more.
TEST_F(MainLoop, LightningFlashFadesAndGivesTheFloorItsFogBack) {
  fog_type = 4;  // the floor's own fog
  screen_shake_kind = 10;
  screen_shake_frames = 3;
  KitTestClearTrace();
  for (int i = 0; i < 3; ++i) update_lightning_flash();
  auto fogs = trace_of("SetFogRgb");
  ASSERT_GE(fogs.size(), 3u);
  EXPECT_EQ(fogs[0], "97 100 100");
  EXPECT_EQ(fogs[1], "96 98 98");
  EXPECT_EQ(fogs[2], "95 96 96");
  EXPECT_EQ(screen_shake_kind, 0);
  EXPECT_EQ(fog_type, 4) << "the floor's fog type is back, not the forced 255";
  EXPECT_GE(fogs.size(), 4u) << "and its colour was set again";
  // A camera shake (kind 1) only counts down.
  screen_shake_kind = 1;
  screen_shake_frames = 2;
  KitTestClearTrace();
  update_lightning_flash();
  update_lightning_flash();
  EXPECT_EQ(screen_shake_kind, 0);
  EXPECT_EQ(KitTestCountTrace("SetFogRgb"), 0);
}

// WinMain returns -1 when the library fails to start. The trace begins with the screen mode setup
// and ends at InitializeLibrary, so nothing runs after the failure.
TEST_F(MainLoop, KitStartFailureEndsAtOnceWithMinusOne) {
  KitTestFailInitialize(true);
  KitTestClearTrace();
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), -1);
  KitTestFailInitialize(false);
  const auto& t = KitTestTrace();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back().op, "InitializeLibrary") << KitTestTraceText();
  EXPECT_EQ(t.front().op, "ConfigureScreenMode");
}

}  // namespace
