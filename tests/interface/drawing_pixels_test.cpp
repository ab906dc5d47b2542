// The drawing layer on an offscreen GL target: a test screen with every
// widget kind and digit style, item cells (one mirrored), skill icons, window
// frames, Japanese text in both fonts, a half-transparent blend and a picture
// stretched far beyond the screen, checked against the content's own pixels.
#include <cmath>

#include "core/main_loop.h"
#include "interface/drawing.h"
#include "kit/image_offscreen.h"
#include "story/dialogue.h"

namespace {

using Png = ContentImage;

Png read_content(const char* relative) { return read_content_image(relative); }

// Where a picture stretched from (x1, y1) to (x2, y2) puts its texels.
const int kStretchX1 = -99725, kStretchY1 = -74825, kStretchX2 = 100275, kStretchY2 = 75175;

class TestScreen : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    load_interface_images();
    AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
    game_font = CreateFontToHandle("あんずもじ", 32, 8, 1, -1, -1, 0, -1, -1);
    explain_picture = (int8_t)255;
    scene_picture = -1;
    load_picture(PICTURE_TITLE);
    ASSERT_GT(scene_picture, 0);
  }
  void TearDown() override {
    game_font = -1;
    scene_picture = -1;
    portrait_images[0] = portrait_images[1] = -1;
    portrait_loaded_ids[0] = portrait_loaded_ids[1] = 0;
    OffscreenTest::TearDown();
  }

  // Compares a cell drawn at (x, y) from (sx, sy) of a content image with the
  // background `under`, at nine points inside it.
  void expect_cell(int x, int y, int w, int h, const Png& png, int sx, int sy, bool mirrored = false,
                   float alpha = 1.0f, const std::vector<uint8_t>* background = nullptr) {
    const std::vector<uint8_t>& bg_frame = background ? *background : under_;
    for (float fy : {0.17f, 0.5f, 0.83f})
      for (float fx : {0.17f, 0.5f, 0.83f}) {
        int dx = (int)(w * fx), dy = (int)(h * fy);
        int tx = mirrored ? sx + w - 1 - dx : sx + dx;
        const uint8_t* t = png.at(tx, sy + dy);
        float a = t[3] / 255.0f * alpha;
        const uint8_t* b = &bg_frame[((size_t)(y + dy) * 800 + x + dx) * 3];
        Pixel bg{b[0], b[1], b[2]};
        Pixel want{(int)std::lround(t[0] * a + bg.r * (1 - a)), (int)std::lround(t[1] * a + bg.g * (1 - a)),
                   (int)std::lround(t[2] * a + bg.b * (1 - a))};
        EXPECT_TRUE(near(x + dx, y + dy, want, 4)) << "cell at (" << x << ", " << y << ") from (" << sx << ", " << sy << ")";
      }
  }
  Pixel under_at(int x, int y) const {
    const uint8_t* p = &under_[((size_t)y * 800 + x) * 3];
    return Pixel{p[0], p[1], p[2]};
  }
  std::vector<uint8_t> under_;
};

TEST_F(TestScreen, EveryWidgetDigitTextAndPictureKind) {
  Png title = read_content("menu/title.png"), digits = read_content("menu/suuji.png"),
      items = read_content("menu/menuitem.png"), icons = read_content("menu/myc.png"),
      gauges = read_content("menu/hpgage.png"), panel = read_content("menu/gage.png"),
      item_icons = read_content("menu/itemicon.png");
  ASSERT_EQ(title.w, 800);

  // The title picture magnified 250 times, its corners far beyond the screen.
  DrawGraphStretched(kStretchX1, kStretchY1, kStretchX2, kStretchY2, scene_picture, 0);
  grab();
  for (int sy : {5, 300, 595})
    for (int sx : {5, 400, 795}) {
      // Each screen pixel samples the texel (sx - x1 + 0.5) / 250 - 0.5 between its neighbours.
      float tx = (sx + 0.5f - kStretchX1) / 250.0f - 0.5f, ty = (sy + 0.5f - kStretchY1) / 250.0f - 0.5f;
      int ix = (int)std::floor(tx), iy = (int)std::floor(ty);
      float fx = tx - ix, fy = ty - iy;
      float want[3];
      for (int k = 0; k < 3; ++k)
        want[k] = title.at(ix, iy)[k] * (1 - fx) * (1 - fy) + title.at(ix + 1, iy)[k] * fx * (1 - fy) +
                  title.at(ix, iy + 1)[k] * (1 - fx) * fy + title.at(ix + 1, iy + 1)[k] * fx * fy;
      EXPECT_TRUE(near(sx, sy, Pixel{(int)std::lround(want[0]), (int)std::lround(want[1]), (int)std::lround(want[2])}, 3));
    }
  DrawScreenBox(0, 0, 400, 600, MakeScreenColor(40, 44, 60), 1);
  grab();
  std::vector<uint8_t> before_panel = frame_;

  // The backgrounds of what follows: the panel, the item cells' boxes and a white box.
  draw_widget(WIDGET_HUD_PANEL, 400, 0, 0);
  for (int x : {24, 84, 144}) draw_item_slot(200, x, 340, 0);
  DrawScreenBox(440, 440, 640, 580, MakeScreenColor(255, 255, 255), 1);
  grab();
  under_ = frame_;
  draw_widget(WIDGET_HP_GAUGE_FILL, 16, 8, 200);
  draw_widget(WIDGET_HP_GAUGE_FRAME, 16, 8, 0);
  draw_widget(WIDGET_EP_GAUGE_FILL, 16, 44, 120);
  struct Cell {
    int kind, x, y, arg;
  };
  const Cell cells[] = {
      {WIDGET_CURSOR_RIGHT, 16, 72, 0}, {WIDGET_CURSOR_ALT, 36, 72, 1},  {WIDGET_MORE_ARROW, 56, 72, 2},
      {WIDGET_CURSOR_LEFT, 76, 72, 0},  {WIDGET_ITEM_CURSOR, 96, 64, 1}, {WIDGET_HUD_LABEL, 150, 72, 0},
      {WIDGET_HUD_ICON, 190, 64, 0},    {WIDGET_STONE_SLOT, 230, 64, 2}, {WIDGET_STONE_SELECTED, 266, 64, 3},
      {WIDGET_TURN_MARK, 302, 64, 1},   {WIDGET_TURN_MARK_ALT, 342, 64, 0}, {WIDGET_STAT_BAR, 16, 120, 6},
      {WIDGET_MAP_ICON, 30, 120, 4},    {WIDGET_TERRAIN_ICON, 46, 120, 1}, {WIDGET_TERRAIN_ICON_SMALL, 82, 120, 2},
      {WIDGET_TRAIT_ICON, 102, 120, 3}, {WIDGET_TRAIT_ICON, 130, 120, 12}, {WIDGET_WEAPON_ICON, 158, 120, 1},
      {WIDGET_ATTRIBUTE_ICON, 186, 120, 2}, {WIDGET_MEDAL, 214, 120, 0}, {WIDGET_MEDAL_FADED, 234, 120, 2},
      {WIDGET_MAP_PIN, 254, 110, 0},    {WIDGET_MAP_PIN_ALT, 290, 110, 2}, {WIDGET_MAP_BADGE, 326, 110, 0},
  };
  for (const Cell& c : cells) draw_widget(c.kind, c.x, c.y, c.arg);
  // Boxes.
  const Cell box_cells[] = {
      {WIDGET_MINIMAP_CELL_SMALL, 20, 190, 9}, {WIDGET_MINIMAP_WALL_SMALL, 26, 190, 0},
      {WIDGET_MINIMAP_PLAYER_SMALL, 32, 190, 0}, {WIDGET_MINIMAP_ENEMY_SMALL, 38, 190, 0},
      {WIDGET_MINIMAP_ITEM, 44, 190, 0}, {WIDGET_MINIMAP_STONE, 50, 190, 0},
      {WIDGET_MINIMAP_CELL_LARGE, 60, 190, 5}, {WIDGET_MINIMAP_WALL_LARGE, 68, 190, 0},
      {WIDGET_MINIMAP_PLAYER_LARGE, 76, 190, 0}, {WIDGET_MINIMAP_ENEMY_LARGE, 84, 190, 0},
      {WIDGET_MAP_CELL, 100, 184, 12}, {WIDGET_MAP_WALL, 116, 184, 0}, {WIDGET_MAP_UNSEEN, 132, 184, 0},
      {WIDGET_MAP_WATER, 148, 184, 0}, {WIDGET_MAP_SHADE, 164, 184, 128},
      {WIDGET_NOTICE_BOX, 190, 176, 60}, {WIDGET_ALERT_BAR, 260, 176, 60},
  };
  for (const Cell& c : box_cells) draw_widget(c.kind, c.x, c.y, c.arg);
  // Every digit style.
  draw_number_large(16, 220, 1234, 0);
  for (int style = 1; style <= 3; ++style) draw_digit(150 + 36 * style, 220, 5 + style, style);
  draw_digit(16, 272, 0, DIGIT_LABEL_WIDE);
  draw_digit(150, 272, 0, DIGIT_LABEL_BIG);
  draw_number_small(280, 272, 98765, 0);
  draw_digit(340, 272, 2, DIGIT_SUFFIX_A);
  draw_digit(340, 296, 2, DIGIT_SUFFIX_B);
  // Item cells, the first mirrored, skill icons and a window frame.
  draw_item_slot(204, 24, 340, 0);
  draw_item_slot(204, 84, 340, 46);
  draw_item_slot(203, 144, 340, 255);
  draw_item_slot(3851, 250, 340, 0);
  draw_skill_icon(1132, 24, 400, 0);
  draw_skill_icon(949, 64, 400, 1);
  draw_skill_icon(137, 104, 400, 0);
  draw_window_frame(440, 220, 9, 3);
  // Text in both fonts.
  draw_text_shadowed(456, 236, "日本語のテキスト");
  draw_text_shadowed_yellow(456, 276, "■説明");
  draw_string_shadowed(456, 320, "既定のフォント ABC 123");
  draw_string_greyed(456, 340, "選べない項目", 1);
  draw_text_shadowed(456, 380, "■");
  // Half-transparent pictures over the white box.
  SetBlendMode(1, 128);
  draw_widget(WIDGET_MAP_BADGE, 460, 460, 0);
  DrawGraphAt(540, 460, item_icon_images[7], 1);
  SetBlendMode(0, 0);
  draw_widget(WIDGET_MAP_BADGE, 580, 520, 0);
  grab();
  save_frame_as("test_screen");

  // The cells against the content's own pixels.
  expect_cell(16, 8, 200, 32, gauges, 0, 64);
  expect_cell(16, 44, 120, 16, gauges, 0, 32);
  expect_cell(36, 72, 16, 16, digits, 336, 32);
  expect_cell(76, 72, 16, 16, digits, 320, 16, true);
  expect_cell(96, 64, 48, 48, digits, 384, 144);
  expect_cell(230, 64, 32, 48, items, 64, 144);
  expect_cell(266, 64, 32, 48, items, 96, 96);
  expect_cell(16, 120, 8, 32, gauges, 368, 96);
  expect_cell(46, 120, 32, 32, items, 32, 0);
  expect_cell(130, 120, 24, 24, icons, 96, 160);
  expect_cell(214, 120, 16, 16, icons, 0, 208);
  expect_cell(234, 128, 16, 8, icons, 32, 216, false, 125 / 255.0f);
  expect_cell(290, 110, 32, 56, icons, 160, 0);
  expect_cell(16, 220, 32, 48, digits, 32, 0);
  expect_cell(112, 220, 32, 48, digits, 128, 0);
  expect_cell(222, 220, 32, 48, digits, 224, 96);
  expect_cell(258, 220, 32, 48, digits, 256, 144);
  expect_cell(16, 272, 128, 24, digits, 0, 192);
  expect_cell(150, 272, 112, 48, digits, 160, 192);
  expect_cell(264, 272, 12, 16, digits, 108, 224);
  expect_cell(340, 296, 40, 20, digits, 80, 260);
  expect_cell(24, 400, 32, 24, items, 64, 384);  // above its overlay strip
  expect_cell(728, 220, 32, 32, gauges, 384, 0);
  expect_cell(728, 252, 32, 32, gauges, 384, 32);
  expect_cell(400, 0, 400, 200, panel, 400, 0, false, 1.0f, &before_panel);
  // The mirrored icon is the plain one turned left for right.
  expect_cell(16, 332, 64, 64, item_icons, 192, 0);
  expect_cell(76, 332, 64, 64, item_icons, 192, 0, true);
  // Boxes and greys.
  EXPECT_TRUE(near(20, 190, Pixel{95, 95, 95}, 1));
  EXPECT_TRUE(near(32, 190, Pixel{50, 255, 255}, 1));
  EXPECT_TRUE(near(100, 190, Pixel{140, 140, 140}, 1));
  EXPECT_TRUE(near(148, 190, Pixel{50, 80, 80}, 1));
  Pixel shade_under = under_at(170, 190);
  EXPECT_TRUE(near(170, 190, Pixel{(int)std::lround(150 * 128 / 255.0 + shade_under.r * (1 - 128 / 255.0)),
                                   (int)std::lround(shade_under.g * (1 - 128 / 255.0)),
                                   (int)std::lround(150 * 128 / 255.0 + shade_under.b * (1 - 128 / 255.0))}, 2));
  EXPECT_TRUE(near(200, 190, Pixel{25, 25, 25}, 1));
  EXPECT_TRUE(near(280, 213, Pixel{255, 50, 50}, 1));
  // Text: the white body of the heading square, its dark edge, its grey shadow to the lower right.
  EXPECT_TRUE(near(474, 397, Pixel{255, 255, 255}, 2));
  EXPECT_TRUE(near(486, 395, Pixel{80, 80, 80}, 6));
  EXPECT_TRUE(near(489, 404, Pixel{125, 125, 125}, 6));
  // Half-transparent pictures over white, and the same picture drawn solid.
  expect_cell(460, 460, 48, 48, icons, 144, 200, false, 128 / 255.0f);
  expect_cell(540, 460, 64, 64, item_icons, 128, 64, false, 128 / 255.0f);
  expect_cell(580, 520, 48, 48, icons, 144, 200);
}

}  // namespace
