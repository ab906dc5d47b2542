// Texts in the bottom windows of the rest spot and the book study, drawn on an
// offscreen GL target: each text (with its shadow) is drawn again alone, and
// its lit pixels must lie inside the window's border and clear of every other
// text's pixels. Pictures of the screens go to the test output folder for a
// person to look at.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "game_reset.h"
#include "kit/image_offscreen.h"

namespace {

// One text draw as the kit's trace records it.
struct TextDraw {
  bool game_font = false;  // DrawStringWithFont, else the default font
  int x = 0, y = 0;
  unsigned colour = 0, edge = 0;
  std::string text;
};

// The text after the first `fields` space-separated fields of a trace entry.
std::string tail(const std::string& args, int fields) {
  size_t at = 0;
  for (int i = 0; i < fields && at != std::string::npos; ++i) {
    at = args.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? "" : args.substr(at);
}

std::vector<TextDraw> text_draws() {
  std::vector<TextDraw> out;
  for (const KitTraceEntry& e : KitTestTrace()) {
    TextDraw d;
    int font = 0;
    if (e.op == "DrawStringWithFont" &&
        sscanf(e.args.c_str(), "%d %d %x %d %x", &d.x, &d.y, &d.colour, &font, &d.edge) == 5) {
      d.game_font = true;
      d.text = tail(e.args, 5);
    } else if ((e.op == "DrawStringDefaultFont" || e.op == "DrawFormattedString") &&
               sscanf(e.args.c_str(), "%d %d %x", &d.x, &d.y, &d.colour) == 3) {
      d.text = tail(e.args, 3);
    } else {
      continue;
    }
    out.push_back(d);
  }
  return out;
}

// A window drawn by draw_window_frame: its outer corners.
struct Window {
  int x, y, cols, rows;
  int right() const { return x + 32 * cols + 32; }
  int bottom() const { return y + 32 * rows + 32; }
};

class WindowText : public OffscreenTest {
 protected:
  void SetUp() override {
    // The globals first: the offscreen window resets the kit and the pictures are loaded on it.
    reset_game_globals();
    OffscreenTest::SetUp();
    KitTestEnableTrace(true);
    load_interface_images();
    AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
    game_font = CreateFontToHandle("あんずもじ", 32, 8, 1, -1, -1, 0, -1, -1);
    ASSERT_GT(game_font, 0);
    menu_open = 1;
    home_backdrop = 1;
    cursor_column = cursor_row = cursor_category = 0;
    menu_input_cooldown = 100;  // no key is taken: the screens are only drawn
    day_clock = 100.0f;
  }
  void TearDown() override {
    game_font = -1;
    menu_open = 0;
    home_backdrop = 0;
    item_in_use = -1;
    OffscreenTest::TearDown();
  }

  // Draws the screen as it stands, keeps a picture of it under `name`, and
  // checks the texts inside `window`: each within the window's border and,
  // when `apart`, none touching another.
  void check_window_texts(const char* name, Window window, bool apart = true) {
    ClearDrawTarget(0);
    KitTestClearTrace();
    update_menu_screens();
    grab();
    save_frame_as(std::string("window_text.") + name);
    std::vector<TextDraw> draws;
    for (const TextDraw& d : text_draws())
      if (d.y >= window.y && d.y < window.bottom()) draws.push_back(d);
    ASSERT_FALSE(draws.empty());
    // A shadow comes just before its text, the same text 2 or 4 pixels down and
    // to the right; the two are one text here.
    std::vector<std::vector<TextDraw>> texts;
    for (size_t i = 0; i < draws.size(); ++i) {
      const TextDraw& d = draws[i];
      if (i + 1 < draws.size()) {
        const TextDraw& next = draws[i + 1];
        const int dx = d.x - next.x, dy = d.y - next.y;
        if (next.text == d.text && dx == dy && (dx == 2 || dx == 4)) {
          texts.push_back({d, next});
          ++i;
          continue;
        }
      }
      texts.push_back({d});
    }
    const int left = window.x + 8, right = window.right() - 8;
    std::vector<std::vector<bool>> masks;
    for (const auto& group : texts) {
      ClearDrawTarget(0);
      for (const TextDraw& d : group) {
        if (d.game_font) DrawStringWithFont(d.x, d.y, d.text.c_str(), d.colour, game_font, d.edge);
        else DrawStringDefaultFont(d.x, d.y, d.text.c_str(), d.colour);
      }
      grab();
      std::vector<bool> lit(800 * 600);
      int first_x = 800, last_x = -1, last_y = -1;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
          // Faint edge smoothing does not count: a pixel is the text's when
          // one of its channels is above 48.
          const Pixel p = at(x, y);
          if (p.r <= 48 && p.g <= 48 && p.b <= 48) continue;
          lit[(size_t)y * 800 + x] = true;
          if (x < first_x) first_x = x;
          if (x > last_x) last_x = x;
          last_y = y;
        }
      SCOPED_TRACE(testing::Message() << name << ": the text at (" << group.back().x << ", " << group.back().y << ")");
      EXPECT_GE(last_x, 0) << "the text is drawn";
      EXPECT_GE(first_x, left);
      EXPECT_LT(last_x, right) << "the text runs past the window's right border";
      EXPECT_LT(last_y, window.bottom() - 8 < 600 ? window.bottom() - 8 : 600);
      for (size_t other = 0; apart && other < masks.size(); ++other) {
        int shared = 0;
        for (size_t i = 0; i < lit.size(); ++i) shared += lit[i] && masks[other][i];
        EXPECT_EQ(shared, 0) << "it covers the text at (" << texts[other].back().x << ", "
                             << texts[other].back().y << ")";
      }
      masks.push_back(std::move(lit));
    }
  }
};

TEST_F(WindowText, RestSpotHelpLinesFitTheirWindowWithoutOverlapping) {
  screen_id = SCREEN_REST_SPOT;
  home_backdrop = 0;
  for (int row : {0, 1}) {
    cursor_row = (int8_t)row;
    day_clock = 100.0f;
    check_window_texts(row == 0 ? "rest_spot_wait" : "rest_spot_morning", Window{16, 478, 23, 3});
  }
}

TEST_F(WindowText, BookStudyNameAndDescriptionFitTheirWindowWithoutOverlapping) {
  screen_id = SCREEN_BOOK_STUDY;
  cursor_row = 1;
  // Books with a rank digit show "＋n" beside the name as well.
  for (int32_t book : {510, 515, 532, 538, 545, 574}) {
    item_in_use = book;
    check_window_texts(("book_study_" + std::to_string(book)).c_str(), Window{16, 478, 23, 3});
  }
}

}  // namespace

namespace {

// The help frame at the foot of the home and destination screens: every row's
// help, with the town and the ship open so that every line is shown. The
// first row's first line is 23 full-width glyphs, one more than the frame's
// 22 columns hold in the game font. Lines 32 pixels apart in the game font
// touch by design (the upper line's shadow meets the lower line).
TEST_F(WindowText, HomeAndDestinationHelpLinesFitTheirFrame) {
  srpg[PROGRESS_MAIN] = 120;
  for (int screen : {SCREEN_HOME, SCREEN_DESTINATION}) {
    for (int row = 0; row < (screen == SCREEN_HOME ? 5 : 4); ++row) {
      screen_id = (int8_t)screen;
      cursor_row = (int8_t)row;
      day_clock = 100.0f;
      check_window_texts(((screen == SCREEN_HOME ? "home_help_" : "destination_help_") + std::to_string(row)).c_str(),
                         Window{16, 504, 22, 2}, false);
    }
  }
}

}  // namespace
