// The title floor that start-up builds, rendered offscreen through the orbit
// camera the build placed: the room model must fill the view with more than
// one colour (floor, walls, fog), not a black or single-colour screen.
#include <sys/stat.h>

#include <set>

#include "floor_build_fixture.h"
#include "test_support.h"

namespace {

class StartUpPicture : public ::testing::Test {
 protected:
  void TearDown() override {
    shut_down_game();
    KitTestSetMode(KIT_MODE_HEADLESS);
    KitTestReset();
  }
};

TEST_F(StartUpPicture, TheTitleFloorIsSeenThroughTheOrbitCamera) {
  struct stat st;
  if (stat((game_dir() + "/map").c_str(), &st) != 0) GTEST_SKIP() << "no floors generated yet";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  KitTestSetMode(KIT_MODE_WINDOW);
  KitTestReset();
  KitTestSetGameDir(game_dir().c_str());
  for (SceneModel& s : scene_models) s.model = -1;
  scenery_id = 0;
  field_object_set = 0;
  ASSERT_EQ(initialise_game(), 0);
  ASSERT_GT(scene_models[SCENE_MODEL_CURRENT_ROOM].model, 0);

  // What the field drawing does with the room models of this build.
  ClearDrawTarget(0);
  const float offsets[5][3] = {{0, 0, 0}, {0, 0, 9000}, {0, 0, -9000}, {-9000, 0, 0}, {9000, 0, 0}};
  for (int slot = 0; slot <= SCENE_MODEL_ROOM_X_PLUS; ++slot) {
    const ModelHandle room = scene_models[slot].model;
    if (room <= 0) continue;
    SetModelPosition(room, Vector3{offsets[slot][0], offsets[slot][1], offsets[slot][2]});
    DrawModel(room);
  }
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(KitTestReadBackBuffer(&rgb, &w, &h));
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  int lit = 0;
  std::set<int> colours;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    if (rgb[i] + rgb[i + 1] + rgb[i + 2] > 24) ++lit;
    colours.insert((rgb[i] >> 5) << 6 | (rgb[i + 1] >> 5) << 3 | (rgb[i + 2] >> 5));
  }
  const bool ok = lit > w * h / 2 && colours.size() >= 4;
  const char* out = getenv("ORVANTA_TEST_OUTPUT");
  if (!ok || getenv("ORVANTA_KEEP_PICTURES")) {
    std::string dir = out ? out : "/tmp";
    mkdir(dir.c_str(), 0755);
    KitTestSavePng((dir + "/title_floor.png").c_str());
  }
  EXPECT_GT(lit, w * h / 2) << "the room fills most of the view";
  EXPECT_GE(colours.size(), 4u) << "floor, walls and fog differ";
}

}  // namespace
