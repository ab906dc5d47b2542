// A running event rendered offscreen: the message window over the field with
// the speaker's portrait, her name plate and the edged Japanese text, checked
// at chosen pixels and written as a picture for a person to look at.
#include <cstring>
#include <string>

#include "actors/input.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/drawing.h"
#include "interface/screens.h"
#include "kit/image_offscreen.h"
#include "story/dialogue.h"
#include "story/event_code_spy.h"
#include "story/scripts.h"
#include "game_reset.h"

namespace {


class DialogueOnScreen : public OffscreenTest {
 protected:
  void SetUp() override {
    // The globals first: the kit is reset here in a window with the pictures loaded.
    reset_game_globals();
    OffscreenTest::SetUp();
    load_interface_images();
    AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
    game_font = CreateFontToHandle("あんずもじ", 32, 8, 1, -1, -1, 0, -1, -1);
    portrait_images[0] = portrait_images[1] = -1;
    portrait_loaded_ids[0] = portrait_loaded_ids[1] = 0;
    scene_picture = -1;
    review_state = REVIEW_OFF;
    handed_codes().clear();
    // Shared scripts choose their lines by place and progress: area 0 (the
    // reset leaves floor 0 at the first progress).
    current_area = 0;
  }
  void TearDown() override {
    message_active = 0;
    game_font = -1;
    portrait_images[0] = portrait_images[1] = -1;
    portrait_loaded_ids[0] = portrait_loaded_ids[1] = 0;
    scene_picture = -1;
    explain_picture = (int8_t)255;
    OffscreenTest::TearDown();
  }

  // The field is not drawn by this module; a plain sky, hills and meadow stand
  // in for it so that the window is seen over a scene.
  void draw_field() {
    for (int band = 0; band < 10; ++band)
      DrawScreenBox(0, band * 30, 800, band * 30 + 30, MakeScreenColor(90 + band * 8, 140 + band * 6, 220), 1);
    DrawScreenBox(0, 300, 800, 600, MakeScreenColor(70, 130, 60), 1);
    for (int i = 0; i < 6; ++i) DrawScreenBox(40 + i * 130, 250, 110 + i * 130, 300, MakeScreenColor(50, 100, 45), 1);
  }
  void frame(int action = 0) {
    ClearDrawTarget(0);
    draw_field();
    action_code = (int8_t)action;
    run_dialogue();
    action_code = 0;
  }
};

TEST_F(DialogueOnScreen, AVillagerSpeaksOverTheField) {
  event_id = 60;  // the village: the ally introduces herself on line 3
  message_counter = 0;
  message_active = 1;
  while (script_step < 3 && message_active) {
    for (int i = 0; i < 16; ++i) frame();
    frame(DIALOGUE_ACTION_DECIDE);
  }
  ASSERT_EQ(script_step, 3);
  ASSERT_EQ(portrait_ids[0], PORTRAIT_ALLY_1);
  for (int i = 0; i < 45; ++i) frame();
  grab();
  save_frame_as("dialogue_event_60_line_3");

  // The portrait stands at (320, 40) on the right, drawn from its picture.
  ContentImage sia = read_content_image("menu/p_sia01.png");
  ASSERT_EQ(sia.w, 480);
  for (auto [sx, sy] : {std::pair{240, 220}, {240, 100}, {240, 330}}) {
    const uint8_t* c = sia.at(sx, sy);
    ASSERT_EQ(c[3], 255);
    EXPECT_TRUE(near(320 + sx, 40 + sy, Pixel{c[0], c[1], c[2]}, 6));
  }
  // The field shows where nothing covers it.
  EXPECT_TRUE(near(100, 20, Pixel{90, 140, 220}, 6));
  // The window's inside tile from the gauge sheet, laid over the meadow.
  ContentImage gauges = read_content_image("menu/hpgage.png");
  const uint8_t* inside = gauges.at(352 + 16, 32 + 16);
  auto over_meadow = [&](int c, int meadow) { return (inside[c] * inside[3] + meadow * (255 - inside[3])) / 255; };
  EXPECT_TRUE(near(16 + 32 * 5 + 16, 452 + 32 * 2 + 16, Pixel{over_meadow(0, 70), over_meadow(1, 130), over_meadow(2, 60)}, 8));
  // The name plate on the right with "シア" in white.
  int white_in_plate = 0;
  for (int y = 404; y < 428; ++y)
    for (int x = 580; x < 640; ++x) {
      Pixel p = at(x, y);
      white_in_plate += p.r > 240 && p.g > 240 && p.b > 240;
    }
  EXPECT_GT(white_in_plate, 20);
  // The typed text: white strokes with their grey edge on the upper row.
  int white = 0, edge = 0;
  for (int y = 468; y < 512; ++y)
    for (int x = 60; x < 60 + 32 * 12; ++x) {
      Pixel p = at(x, y);
      white += p.r > 240 && p.g > 240 && p.b > 240;
      edge += std::abs(p.r - 80) < 12 && std::abs(p.g - 80) < 12 && std::abs(p.b - 80) < 12;
    }
  EXPECT_GT(white, 200);
  EXPECT_GT(edge, 100);
}

}  // namespace
