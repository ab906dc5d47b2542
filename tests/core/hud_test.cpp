// The transition fade and the screenshot key at the end of the field frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "actors/input.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// Each test starts from reset_game_state with skip_this_frame and screenshot_index cleared, so
// screenshot names start at index 0 and no frame counts as skipped.
class Hud : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    skip_this_frame = 0;
    screenshot_index = 0;
  }
};

TEST_F(Hud, LoadWipeCoversThenOpensInBarsAndEnds) {
  // Kind 1 with 16 frames: each call counts one frame down, so the first call leaves 15 and draws
  // a single full-screen black box, and the second leaves 14 and draws twenty bars and one line of
  // text.
  fade_kind = 1;
  fade_frames = 16;
  KitTestClearTrace();
  draw_transition_fade();  // 15 left: still the full cover
  EXPECT_EQ(KitTestCountTrace("DrawScreenBox"), 1);
  EXPECT_EQ(KitTestTrace()[0].args, "0 0 800 600 000000 1");
  KitTestClearTrace();
  draw_transition_fade();  // 14 left: twenty bars 28 px wide
  EXPECT_EQ(KitTestCountTrace("DrawScreenBox"), 20);
  // The second traced entry is a bar from x 40 to x 68, 28 pixels wide and the full 600 high.
  EXPECT_EQ(KitTestTrace()[1].args, "40 0 68 600 000000 1");
  EXPECT_EQ(KitTestCountTrace("DrawFormattedString"), 1);
  // Thirteen more calls take the count from 14 to 1 while the kind stays 1; the next call reaches
  // 0 and clears the kind as well.
  for (int i = 0; i < 13; ++i) draw_transition_fade();
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 1);
  draw_transition_fade();
  EXPECT_EQ(fade_kind, 0);
  EXPECT_EQ(fade_frames, 0);
}

// Kind 3 draws nothing: two calls take 2 frames to 0 and clear the kind.
TEST_F(Hud, OtherFadeKindsOnlyCountDown) {
  fade_kind = 3;
  fade_frames = 2;
  KitTestClearTrace();
  draw_transition_fade();
  draw_transition_fade();
  EXPECT_EQ(fade_kind, 0);
  EXPECT_EQ(KitTestCountTrace("DrawScreenBox"), 0);
  EXPECT_EQ(KitTestCountTrace("DrawFormattedString"), 0);
}

TEST_F(Hud, ScreenshotKeyNeedsThePauseAndTheEleventhOverwritesTheFirst) {
  std::string dir = make_temp_dir("shots");
  KitTestSetGameDir(dir.c_str());
  // F4 stays held for the whole test until KitTestReleaseInput below.
  KitTestSetKey(KEY_F4, true);
  save_screenshot();  // not paused: nothing
  EXPECT_EQ(KitTestCountTrace("SaveDrawScreen"), 0);
  // Each shot needs the pause, ends it and requests sound effect 15; the file index wraps after 9,
  // so the eleventh shot writes Save_sc0.bmp again.
  for (int shot = 0; shot < 11; ++shot) {
    paused = 1;
    save_screenshot();
    EXPECT_EQ(paused, 0) << "a picture ends the pause";
    EXPECT_EQ(sound_effect_request, 15);
  }
  std::vector<std::string> files;
  for (const auto& e : KitTestTrace())
    if (e.op == "SaveDrawScreen") files.push_back(e.args);
  ASSERT_EQ(files.size(), 11u);
  EXPECT_EQ(files[0], "0 0 800 600 Save_sc0.bmp");
  EXPECT_EQ(files[9], "0 0 800 600 Save_sc9.bmp");
  EXPECT_EQ(files[10], "0 0 800 600 Save_sc0.bmp");
  struct stat st;
  EXPECT_EQ(stat((dir + "/Save_sc0.bmp").c_str(), &st), 0);
  // A 54-byte header plus 800 × 600 pixels of 3 bytes each: 54 + 1,440,000 = 1,440,054 bytes.
  EXPECT_EQ(st.st_size, 54 + 800 * 600 * 3);
  // A skipped frame takes no picture.
  paused = 1;
  skip_this_frame = 1;
  KitTestClearTrace();
  save_screenshot();
  EXPECT_EQ(KitTestCountTrace("SaveDrawScreen"), 0);
  // Input and the globals this test touched are put back for the tests that follow.
  KitTestReleaseInput();
  paused = 0;
  skip_this_frame = 0;
  sound_effect_request = 0;
}

}  // namespace
