// Scripted runs of the real game on a generated floor, rendered offscreen:
// start-up as the program does it, the title closed as its START would,
// then frames of the main loop driven with held keys on the kit's virtual
// clock (15 ms a frame), with screenshots and frame times along the way.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/turn_start.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace scripted {

class ScriptedField : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat st;
    if (stat((game_dir() + "/map").c_str(), &st) != 0) GTEST_SKIP() << "no floors generated yet";
    // The globals first: the game's own start-up on a window-mode kit follows.
    reset_game_globals();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    KitTestSetMode(KIT_MODE_WINDOW);
    KitTestReset();
    KitTestSetGameDir(game_dir().c_str());
    KitTestUseVirtualClock(true);
    KitTestSeedRandom(20240611);
    scenery_id = 0;
    field_object_set = 0;
    ASSERT_EQ(initialise_game(), 0);
    started = true;
    // The title's START: the new game's field, without the title over it.
    menu_open = 0;
    screen_id = 0;
    // The new game's fade-in is counted down by the transition fade, which
    // is not built yet; the run starts with it over.
    fade_kind = 0;
    fade_frames = 0;
    player_hp = player_max_hp_base = 16;
    player_str_base = player_mag_base = 2;
    player_satiety = 10000;
    player_level = 1;
    item_in_use = -1;
    day_clock = 0.0f;
    memset(growth, 0, sizeof growth);
    memset(status_turns, 0, sizeof status_turns);
    memset(item_bag, 0, sizeof item_bag);
    buff_kind = buff_turns = shield_kind = shield_turns = 0;
    equipment_weight = 0;
    return_home_state = 0;
    pending_action = 0;
    srpg[PROGRESS_FPS_SETTING] = -10;  // every frame drawn, so every screenshot is a real frame
    srpg[2] = 2;  // the cave's first story event is behind her, so none stops the run
  }

  void TearDown() override {
    KitTestReleaseInput();
    if (started) shut_down_game();
    KitTestSetMode(KIT_MODE_HEADLESS);
    KitTestReset();
  }

  // Sends the heroine to a cell of another floor the way a floor change
  // does: the destination, the arrival point, and the rebuild at the end of
  // the next frame.
  void go_to_floor(int32_t area, int32_t floor, int32_t x, int32_t z, uint8_t facing) {
    current_area = area;
    current_floor = floor;
    player_cell_x = x;
    player_cell_z = z;
    player_cell_level = 0;
    current_room_x = (int8_t)(x / 15);
    current_room_z = (int8_t)(z / 15);
    same_floor_warp = 0;
    pending_arrival.flag = 1;
    pending_arrival.facing = facing;
    pending_arrival.x = cell_centre(x, current_room_x);
    pending_arrival.y = 0.0f;
    pending_arrival.z = cell_centre(z, current_room_z);
    field_request = REQUEST_REBUILD_FLOOR;
    handle_field_request();
  }

  // Wall time (the game's clock is virtual here).
  static double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
  }

  static float cell_centre(int32_t cell, int32_t room) { return cell * 600.0f - room * 9000.0f - 4200.0f; }

  // Holds exactly these keys from the next frame on.
  void hold(std::initializer_list<int> keys) {
    KitTestReleaseInput();
    for (int k : keys) KitTestSetKey(k, true);
  }

  // One frame of the main loop as the program runs it, timed.
  void frame() {
    KitTestAdvanceClock(15);
    main_loop_continues();  // the window pump takes the keys held now
    const double t0 = now_ms();
    run_frame();
    frame_ms.push_back(now_ms() - t0);
    ++frame_number;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // Runs frames until `done` holds (or `limit` frames went by); false on the limit.
  template <typename Done>
  bool frames_until(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // Frames until the turn in progress (if any) has ended and she stands still.
  bool settle(int limit = 200) {
    hold({});
    return frames_until(
        [] {
          return turn_timer == 0.0f && step_frames_x == 0 && step_frames_z == 0 &&
                 model_slots[MODEL_SLOT_PLAYER_BODY].jump == 0.0f;
        },
        limit);
  }

  // Writes the back buffer under $ORVANTA_TEST_OUTPUT/<run>/<name>.png.
  void shot(const char* name) {
    const char* out = getenv("ORVANTA_TEST_OUTPUT");
    std::string dir = std::string(out && *out ? out : "/tmp");
    mkdir(dir.c_str(), 0755);
    dir += "/" + run_name;
    mkdir(dir.c_str(), 0755);
    char file[64];
    snprintf(file, sizeof file, "/%02d-%s.png", ++shot_number, name);
    EXPECT_TRUE(KitTestSavePng((dir + file).c_str())) << name;
  }

  // Median and 99th percentile of the timed frames, in ms.
  void frame_time(double* median, double* p99) const {
    std::vector<double> t = frame_ms;
    std::sort(t.begin(), t.end());
    *median = t.empty() ? 0.0 : t[t.size() / 2];
    *p99 = t.empty() ? 0.0 : t[std::min(t.size() - 1, (size_t)(t.size() * 0.99))];
  }

  // Holds the keys until a step (or a climb's step) leaves her cell, lets go,
  // optionally takes a picture `shot_after` frames into the step, and lets
  // the turn end. She must then stand on the cell (dx, dz) away, on its centre.
  void walk(std::initializer_list<int> keys, int dx, int dz, const char* picture = nullptr,
            int shot_after = 8) {
    const int32_t x0 = player_cell_x, z0 = player_cell_z;
    hold(keys);
    const bool left = frames_until([&] { return player_cell_x != x0 || player_cell_z != z0; }, 120);
    EXPECT_TRUE(left) << "no step from (" << x0 << ", " << z0 << ")";
    hold({});
    bool walking = body().animation_id == PLAYER_ANIM_WALK;
    if (picture) {
      frames(shot_after);
      walking = walking || body().animation_id == PLAYER_ANIM_WALK;
      shot(picture);
    }
    EXPECT_TRUE(walking) << "she walks the step";
    EXPECT_TRUE(settle());
    EXPECT_EQ(player_cell_x, x0 + dx);
    EXPECT_EQ(player_cell_z, z0 + dz);
    expect_on_cell_centre();
  }

  void expect_on_cell_centre() {
    EXPECT_FLOAT_EQ(body().position[0], cell_centre(player_cell_x, current_room_x));
    EXPECT_FLOAT_EQ(body().position[2], cell_centre(player_cell_z, current_room_z));
    EXPECT_FLOAT_EQ(body().position[1], get_cell_height(player_cell_x, player_cell_z) / 10 * 300.0f);
  }

  // The heroine's drop shadow is laid this frame: triangles drawn with the
  // shadow image.
  bool shadow_drawn_in_a_frame() {
    KitTestEnableTrace(true);
    KitTestClearTrace();
    frame();
    char image[16];
    snprintf(image, sizeof image, " %d ", shadow_image);
    int laid = 0;
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.op == "DrawWorldTriangles" && (" " + e.args + " ").find(image) != std::string::npos) ++laid;
    KitTestClearTrace();
    KitTestEnableTrace(false);
    return laid > 0;
  }

  bool message_shown(const char* text) const {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }

  ModelSlot& body() { return model_slots[MODEL_SLOT_PLAYER_BODY]; }

  bool started = false;
  std::string run_name = "scripted";
  int shot_number = 0;
  int frame_number = 0;
  std::vector<double> frame_ms;
};

}  // namespace scripted
