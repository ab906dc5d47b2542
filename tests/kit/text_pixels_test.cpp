// Pixel tests of text: the 8/16 and 16/32 pixel advances as drawn, the edge
// colour of the edged game font, blended text and Japanese in both fonts.
#include "kit/image_offscreen.h"
#include "kit/text.h"

#include <string>
#include <vector>

namespace {

const char kGameFace[] = "\x82\xa0\x82\xf1\x82\xb8\x82\xe0\x82\xb6";  // "あんずもじ"
const char kFullWidthI[] = "\x82\x68\x82\x68";                        // "ＩＩ"
const char kBlackSquare[] = "\x81\xa1";                               // "■"

class TextPixels : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
    game_font_ = CreateFontToHandle(kGameFace, 32, 8, 1, -1, -1, 0, -1, -1);
    ASSERT_GT(game_font_, 0);
  }
  // Left edges of the runs of lit columns in the band y0..y1 from x0 on.
  std::vector<int> column_runs(int x0, int x1, int y0, int y1) {
    std::vector<int> starts;
    bool was_lit = false;
    for (int x = x0; x < x1; ++x) {
      bool lit = false;
      for (int y = y0; y < y1; ++y) lit = lit || at(x, y).r > 60;
      if (lit && !was_lit) starts.push_back(x);
      was_lit = lit;
    }
    return starts;
  }
  FontHandle game_font_ = -1;
};

TEST_F(TextPixels, AdvancesOfBothFonts) {
  ScreenColor white = MakeScreenColor(255, 255, 255);
  DrawStringDefaultFont(100, 100, "II", white);
  DrawStringDefaultFont(100, 140, kFullWidthI, white);
  DrawStringWithFont(100, 200, "II", white, game_font_, 0);
  DrawStringWithFont(100, 260, kFullWidthI, white, game_font_, 0);
  grab();
  struct Case {
    int y, advance;
  };
  for (Case c : {Case{100, 8}, Case{140, 16}, Case{200, 16}, Case{260, 32}}) {
    std::vector<int> runs = column_runs(90, 200, c.y, c.y + 36);
    ASSERT_EQ(runs.size(), 2u) << "line at " << c.y;
    EXPECT_EQ(runs[1] - runs[0], c.advance) << "line at " << c.y;
  }
}

TEST_F(TextPixels, EdgedFontDrawsItsOutlineInTheEdgeColour) {
  DrawStringWithFont(200, 200, kBlackSquare, MakeScreenColor(255, 0, 0), game_font_,
                     MakeScreenColor(0, 0, 255));
  grab();
  // Find the square's left rim on its middle row.
  int mid = 200 + 2 + 16, first = -1;
  for (int x = 195; x < 250 && first < 0; ++x)
    if (at(x, mid).r > 40 || at(x, mid).b > 40) first = x;
  ASSERT_GE(first, 0);
  EXPECT_GT(at(first, mid).b, 100) << "outer rim is the edge colour";
  EXPECT_LT(at(first, mid).r, 60);
  EXPECT_TRUE(near(218, mid, Pixel{255, 0, 0}));
}

TEST_F(TextPixels, BlendedTextAndBadFontsDrawAsExpected) {
  SetBlendMode(1, 128);
  DrawStringDefaultFont(300, 300, kBlackSquare, MakeScreenColor(255, 255, 255));
  SetBlendMode(0, 0);
  DrawStringWithFont(400, 300, kBlackSquare, MakeScreenColor(255, 255, 255), 999, 0);
  grab();
  EXPECT_TRUE(near(308, 307, Pixel{128, 128, 128}, 4));
  EXPECT_TRUE(near(416, 316, Pixel{0, 0, 0}));
}

// More glyphs than the first, small atlas holds: it grows (emptied each time)
// while the lines are drawn, and they come out as they do once every glyph is
// in place, outline colours and all.
TEST_F(TextPixels, TextThatOutgrowsTheAtlasDrawsAsWhenItFits) {
  std::string lines[4];
  for (int i = 0; i < 83; ++i) {
    lines[i / 21] += '\x82';
    lines[i / 21] += (char)(0x9f + i);  // the hiragana
  }
  auto draw = [&] {
    for (int l = 0; l < 4; ++l)
      DrawStringWithFont(16, 40 + 60 * l, lines[l].c_str(), MakeScreenColor(255, 255, 0), game_font_,
                         MakeScreenColor(0, 0, 255));
  };
  draw();
  grab();
  std::vector<uint8_t> growing = frame_;
  ClearDrawTarget(0);
  draw();
  grab();
  EXPECT_TRUE(frame_ == growing);
  int lit = 0;
  for (int y = 40; y < 280; ++y)
    for (int x = 16; x < 800; ++x) lit += at(x, y).r > 200 && at(x, y).b < 60;
  EXPECT_GT(lit, 5000);  // the lines are there
}

}  // namespace
