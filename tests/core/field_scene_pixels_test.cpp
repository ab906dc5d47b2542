// The field as a player sees it, rendered offscreen: after start-up the
// heroine stands on the title floor in front of the camera, and hiding her
// (the floor parameter that does) takes her off the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "test_support.h"

namespace {

// Pixels of her rose dress: clearly red over green and blue, unlike the
// grey stone and the green floor around her.
int dress_pixels(const std::vector<uint8_t>& rgb) {
  int n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
    if (r > 110 && r > g + 50 && r > b + 20) ++n;
  }
  return n;
}

void save_on_failure(const char* name) {
  const char* out = getenv("ORVANTA_TEST_OUTPUT");
  std::string path = std::string(out ? out : "/tmp") + "/" + name;
  KitTestSavePng(path.c_str());
  ADD_FAILURE() << "picture written to " << path;
}

TEST(FieldScenePixels, TheHeroineStandsOnTheTitleFloor) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  KitTestSetMode(KIT_MODE_WINDOW);
  KitTestReset();
  KitTestSetMode(KIT_MODE_WINDOW);
  KitTestSetGameDir(game_dir().c_str());
  KitTestUseVirtualClock(true);
  ASSERT_EQ(initialise_game(), 0);
  menu_open = 0;                          // the field without the title screen over it
  srpg[PROGRESS_FPS_SETTING] = -10;       // every frame drawn
  srpg[PROGRESS_MAIN] = 7;                // past the opening's events: none takes the camera
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  for (int f = 0; f < 3; ++f) run_frame();
  ASSERT_TRUE(KitTestReadBackBuffer(&rgb, &w, &h));
  const int shown = dress_pixels(rgb);
  if (shown < 300) save_on_failure("field-heroine-shown.png");
  map_pp[8] = 1;  // a floor that hides her
  run_frame();
  ASSERT_TRUE(KitTestReadBackBuffer(&rgb, &w, &h));
  const int hidden = dress_pixels(rgb);
  if (hidden > shown / 10) save_on_failure("field-heroine-hidden.png");
  map_pp[8] = 0;
  shut_down_game();
  EXPECT_GE(shown, 300);
  EXPECT_LE(hidden, shown / 10);
}

}  // namespace
