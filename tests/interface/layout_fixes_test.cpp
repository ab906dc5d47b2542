// Things that covered one another on the screen: the settings' left arrows
// and the first digit of their values, the heads-up clock's hour mark and its
// digits, and a portrait's name label and the bottom of the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "actors/input.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "kit/image_offscreen.h"
#include "platform/kit_test.h"

namespace {

// Width in the 16-pixel default font: 16 for a two-byte character, 8 otherwise.
int default_font_width(const char* sjis) {
  int w = 0;
  for (const unsigned char* p = (const unsigned char*)sjis; *p;) {
    const bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
    w += lead && p[1] ? 16 : 8;
    p += lead && p[1] ? 2 : 1;
  }
  return w;
}

TEST(LayoutFixes, SettingsArrowsLeaveTheValuesDigitsFree) {
  KitTestReset();
  KitTestSetMode(KIT_MODE_HEADLESS);
  load_interface_images();
  menu_open = 1;
  screen_id = SCREEN_CONFIG;
  cursor_row = 15;  // the row cursor stays off the rows looked at
  menu_input_cooldown = 5;
  home_backdrop = 0;
  camera_zoom = 0.0f;
  system_settings[1] = 88;
  system_settings[2] = 88;
  KitTestClearTrace();
  update_menu_screens();
  const struct {
    int y;
    const char* prefix;  // the text before the value
    int digits;
  } rows[] = {
      {160, "カメラの距離　　", 1},
      {340, "効果音音量(0～124)　", 2},
      {360, "ＢＧＭ音量(0～124)　", 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.y);
    const int value_x = 80 + default_font_width(r.prefix);
    const int value_end = value_x + 8 * r.digits;
    int arrows = 0;
    for (const KitTraceEntry& e : KitTestTrace()) {
      if (e.op != "DrawGraphPart") continue;
      int x, y, sx, sy, w, h;
      if (sscanf(e.args.c_str(), "%d %d %d %d %d %d", &x, &y, &sx, &sy, &w, &h) != 6 || y != r.y) continue;
      if (sy != 16 || h != 16) continue;  // the arrow cells of the digit sheet
      ++arrows;
      EXPECT_TRUE(x + w <= value_x || x >= value_end) << "an arrow at " << x << " over the value at " << value_x;
    }
    EXPECT_EQ(arrows, 2);
  }
  menu_open = 0;
  KitTestReset();
}

TEST(LayoutFixes, TheClocksHourMarkLiesClearOfItsDigits) {
  ContentImage panel = read_content_image("menu/gage.png");
  ASSERT_EQ(panel.w, 800);
  // The panel is drawn at (400, 0) from its own x 400: image x is screen x.
  auto mark = [&](int x, int y) {
    const uint8_t* p = panel.at(x, y);
    return p[3] > 128 && p[0] >= 180 && p[1] >= 180 && p[2] >= 230;
  };
  int marked = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 400; x < 800; ++x) marked += mark(x, y);
  EXPECT_GT(marked, 10) << "the panel has its hour mark";
  // Small hundreds at 632 + 48 and two digits to the left (16 apart, 12 wide,
  // 16 high at y 72); large last two digits at 692 and 724 (32 x 48 at y 44).
  for (int y = 44; y < 92; ++y)
    for (int x = 616; x < 756; ++x) {
      const bool small = x < 692 && y >= 72 && y < 88;
      const bool large = x >= 692;
      if (small || large) {
        ASSERT_FALSE(mark(x, y)) << "the mark at " << x << "," << y;
      }
    }
  // Left of the clock the panel is clear, so the screens' windows below stay readable.
  int covered = 0;
  for (int y = 60; y < 200; ++y)
    for (int x = 400; x < 580; ++x) covered += panel.at(x, y)[3] > 0;
  EXPECT_EQ(covered, 0);
}

TEST(LayoutFixes, APortraitsNameLabelIsOnTheScreenAboveTheMessageWindow) {
  // Portraits are drawn from y 40; the message window begins at 456.
  for (const char* file : {"menu/p_roze04.png", "menu/rozesta.png", "menu/p_sia01.png"}) {
    SCOPED_TRACE(file);
    ContentImage p = read_content_image(file);
    ASSERT_GT(p.h, 0);
    int label_top = -1, label_bottom = -1;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const uint8_t* q = p.at(x, y);
        if (q[0] >= 250 && q[1] >= 250 && q[2] >= 250 && q[3] > 200) {
          if (label_top < 0) label_top = y;
          label_bottom = y;
        }
      }
    ASSERT_GE(label_top, 0) << "the label's white letters";
    EXPECT_LT(40 + label_bottom, 456);
  }
}

}  // namespace
