// The drawing layer as the kit's trace sees it: numbers, digit styles, skill
// icons, item cells, widgets, window frames, portraits, pictures and their
// handle lifecycles, medals, weekday names and the text helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/drawing.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"

namespace {

// Builds the exact trace line the kit records for a DrawGraphPart call: destination, source
// corner, size, handle, the fixed 1 and the mirror flag. Every expectation built here therefore
// assumes that fixed argument is 1.
std::string part(int x, int y, int sx, int sy, int w, int h, GraphHandle g, int mirrored = 0) {
  char buf[160];
  snprintf(buf, sizeof buf, "DrawGraphPart %d %d %d %d %d %d %d 1 %d", x, y, sx, sy, w, h, g, mirrored);
  return buf;
}
// Same idea for whole-picture calls such as DrawGraphAt and DrawGraphMirrored: the op name,
// position and handle, followed by the fixed 1.
std::string at(const char* op, int x, int y, GraphHandle g) {
  char buf[160];
  snprintf(buf, sizeof buf, "%s %d %d %d 1", op, x, y, g);
  return buf;
}
// The colour is passed through MakeScreenColor and printed as six hex digits, so the expectation
// matches however the kit packs colours.
std::string box(int x1, int y1, int x2, int y2, int r, int g, int b) {
  char buf[160];
  snprintf(buf, sizeof buf, "DrawScreenBox %d %d %d %d %06x 1", x1, y1, x2, y2, (unsigned)MakeScreenColor(r, g, b));
  return buf;
}

// Every test sees a fresh headless kit with the interface sheets loaded, no portrait or scene
// picture held, and an empty trace.
class DrawingTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the mode is chosen, so the headless mode is what the following image
    // loads run under.
    KitTestReset();
    KitTestSetMode(KIT_MODE_HEADLESS);
    load_interface_images();
    // These globals outlive a kit reset, so they are cleared here; otherwise a portrait or picture
    // left by one test would be freed or reused by the next.
    portrait_images[0] = portrait_images[1] = -1;
    portrait_loaded_ids[0] = portrait_loaded_ids[1] = 0;
    scene_picture = -1;
    explain_picture = (int8_t)255;
    // Clearing after load_interface_images keeps the loading calls out of each test's first look
    // at the trace.
    KitTestClearTrace();
  }
  // The reset releases whatever the test loaded.
  void TearDown() override { KitTestReset(); }
  // Every traced call since the last look, as "op args", then forgets them.
  std::vector<std::string> calls() {
    // Because the trace is emptied after each read, a case that calls this right after its draw
    // compares only its own calls.
    std::vector<std::string> out;
    for (const KitTraceEntry& e : KitTestTrace()) out.push_back(e.op + " " + e.args);
    KitTestClearTrace();
    return out;
  }
  // Each (offset, digit) pair becomes a 12x16 cut from digits_image at source x 12*digit, row 224.
  // For example, (48, 7) at (100, 50) gives part(148, 50, 84, 224, 12, 16).
  std::vector<std::string> small_digits(int x, int y, std::vector<std::pair<int, int>> at_digit) {
    std::vector<std::string> out;
    for (auto [dx, d] : at_digit) out.push_back(part(x + dx, y, 12 * d, 224, 12, 16, digits_image));
    return out;
  }
};

// Every listed sheet and icon handle must be a real, positive handle.
TEST_F(DrawingTrace, InterfaceImagesAndSheetsAreLoaded) {
  for (GraphHandle h : {menu_item_image, cursor_image, gauge_image, hp_gauge_image, digits_image,
                        message_window_image, item_window_image})
    EXPECT_GT(h, 0);
  for (GraphHandle h : item_icon_images) EXPECT_GT(h, 0);
  for (GraphHandle h : hit_images) EXPECT_GT(h, 0);
  // The twenty basic effect images must have consecutive handles, with entry 19 equal to entry 0
  // plus 19.
  EXPECT_EQ(basic_effect_images[19], basic_effect_images[0] + 19);
}

// Small numbers are right-aligned, with the last digit at x+48 and a 16-pixel step. Pad 1 fills
// the columns x to x+48 with zeros. A fifth digit lands at x-16, 123456 is drawn as 99999, and -5
// is drawn as a single 0.
TEST_F(DrawingTrace, SmallNumbersPadAndClamp) {
  struct Case {
    int value, pad;
    std::vector<std::pair<int, int>> digits;  // offset from x, digit
  };
  const Case cases[] = {
      {7, 0, {{48, 7}}},
      {7, 1, {{0, 0}, {16, 0}, {32, 0}, {48, 7}}},
      {12345, 0, {{-16, 1}, {0, 2}, {16, 3}, {32, 4}, {48, 5}}},
      {100, 0, {{16, 1}, {32, 0}, {48, 0}}},
      {10, 0, {{32, 1}, {48, 0}}},
      {123456, 0, {{-16, 9}, {0, 9}, {16, 9}, {32, 9}, {48, 9}}},  // beyond five digits
      {-5, 0, {{48, 0}}},
  };
  for (const Case& c : cases) {
    draw_number_small(100, 50, c.value, c.pad);
    EXPECT_EQ(calls(), small_digits(100, 50, c.digits)) << c.value << " pad " << c.pad;
  }
}

// Large numbers step 32 pixels, with the last digit at x+96, cut 32x48 from row 0. Mode 0 adds no
// zeros, mode 2 pads to two digits and mode 1 to four. 12345 is drawn as 9999.
TEST_F(DrawingTrace, LargeNumbersPadByMode) {
  struct Case {
    int value, mode;
    std::vector<std::pair<int, int>> digits;
  };
  const Case cases[] = {
      {5, 0, {{96, 5}}},
      {5, 2, {{64, 0}, {96, 5}}},
      {5, 1, {{0, 0}, {32, 0}, {64, 0}, {96, 5}}},
      {1234, 0, {{0, 1}, {32, 2}, {64, 3}, {96, 4}}},
      {12345, 0, {{0, 9}, {32, 9}, {64, 9}, {96, 9}}},
  };
  for (const Case& c : cases) {
    draw_number_large(10, 20, c.value, c.mode);
    std::vector<std::string> want;
    for (auto [dx, d] : c.digits) want.push_back(part(10 + dx, 20, 32 * d, 0, 32, 48, digits_image));
    EXPECT_EQ(calls(), want) << c.value << " mode " << c.mode;
  }
}

// The label and suffix styles draw one fixed cut; for example, the wide label with n 8 draws
// 128x24 from (0, 192). Style 4, n 10 and n -1 draw nothing.
TEST_F(DrawingTrace, DigitStyles) {
  struct Case {
    int n, style;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {3, DIGIT_LARGE_2, {part(0, 0, 96, 96, 32, 48, digits_image)}},
      {8, DIGIT_LABEL_WIDE, {part(0, 0, 0, 192, 128, 24, digits_image)}},
      {0, DIGIT_LABEL_BIG, {part(0, 0, 160, 192, 112, 48, digits_image)}},
      {2, DIGIT_SUFFIX_A, {part(0, 0, 80, 240, 40, 20, digits_image)}},
      {2, DIGIT_SUFFIX_B, {part(0, 0, 80, 260, 40, 20, digits_image)}},
      {9, DIGIT_SMALL, {part(0, 0, 108, 224, 12, 16, digits_image)}},
      {1, 4, {}},
      {10, DIGIT_SMALL, {}},
      {-1, DIGIT_LARGE_0, {}},
  };
  for (const Case& c : cases) {
    draw_digit(0, 0, c.n, c.style);
    EXPECT_EQ(calls(), c.want) << "style " << c.style << " n " << c.n;
  }
}

// Code 32 draws the full 32x32 icon from (64, 384). Codes 132, 232 and 332 draw only its lower 16,
// 8 and 4 rows, shifted down to match. The 1000s add a second overlay part, 949 adds a second
// icon, and 50, 150, -3 and 1250 draw nothing.
TEST_F(DrawingTrace, SkillIconsWithVariantsAndWithoutIcon) {
  struct Case {
    int code, variant;
    std::vector<std::string> want;
  };
  GraphHandle m = menu_item_image;
  const Case cases[] = {
      {32, 0, {part(50, 60, 64, 384, 32, 32, m)}},
      {132, 0, {part(50, 76, 64, 400, 32, 16, m)}},
      {232, 0, {part(50, 84, 64, 408, 32, 8, m)}},
      {332, 0, {part(50, 88, 64, 412, 32, 4, m)}},
      {1132, 0, {part(50, 60, 64, 384, 32, 32, m), part(50, 84, 160, 280, 32, 8, m)}},
      {1032, 3, {part(50, 60, 64, 384, 32, 32, m), part(50, 76, 160, 272, 32, 16, m)}},
      {949, 2, {part(50, 60, 288, 416, 32, 32, m), part(50, 60, 256, 256, 32, 32, m)}},
      {0, 0, {part(50, 60, 0, 288, 32, 32, m)}},
      {50, 0, {}},
      {150, 0, {}},
      {-3, 0, {}},
      {1250, 0, {}},
  };
  for (const Case& c : cases) {
    draw_skill_icon(c.code, 50, 60, c.variant);
    EXPECT_EQ(calls(), c.want) << c.code;
  }
}

// Codes 200 to 220 draw a grey box inset 8 pixels, then item_icon_images[code - 201] at (x-8,
// y-8); so 205 uses [4] and 200 draws only the box. Item 44 mirrors the icon and item 255 adds a
// hit image. The 3800s use a purple box whose width depends on the code. Codes 150, 221 and 4001
// draw nothing.
TEST_F(DrawingTrace, ItemSlots) {
  struct Case {
    int code, item;
    std::vector<std::string> want;
  };
  const int x = 100, y = 200;
  const Case cases[] = {
      {200, 0, {box(x + 8, y + 8, x + 46, y + 46, 50, 50, 50)}},
      {205, 44,
       {box(x + 8, y + 8, x + 46, y + 46, 50, 50, 50), at("DrawGraphMirrored", x - 8, y - 8, item_icon_images[4]),
        at("DrawGraphAt", x + 8, y + 8, small_hit_images[0])}},
      {203, 255,
       {box(x + 8, y + 8, x + 46, y + 46, 50, 50, 50), at("DrawGraphAt", x - 8, y - 8, item_icon_images[2]),
        at("DrawGraphAt", x - 16, y - 16, hit_images[9])}},
      {210, 615,
       {box(x + 8, y + 8, x + 46, y + 46, 50, 50, 50), at("DrawGraphAt", x - 8, y - 8, item_icon_images[9]),
        part(x + 12, y + 16, 72, 224, 24, 24, cursor_image)}},
      {220, 1, {box(x + 8, y + 8, x + 46, y + 46, 50, 50, 50), at("DrawGraphAt", x - 8, y - 8, item_icon_images[19])}},
      {3801, 0, {box(x - 88, y + 8, x + 142, y + 46, 150, 50, 150), at("DrawGraphAt", x - 8, y - 8, item_icon_images[22])}},
      {3851, 0, {box(x - 40, y + 8, x + 94, y + 46, 150, 50, 150), at("DrawGraphAt", x - 8, y - 8, item_icon_images[23])}},
      {3950, 0, {box(x + 8, y + 8, x + 46, y + 46, 150, 50, 150), at("DrawGraphAt", x - 8, y - 8, item_icon_images[24])}},
      {3, 0, {part(x, y, 96, 0, 32, 48, menu_item_image)}},
      {-1, 0, {part(x, y, 96, 208, 32, 48, menu_item_image)}},
      {150, 0, {}},
      {221, 0, {}},
      {4001, 0, {}},
  };
  for (const Case& c : cases) {
    draw_item_slot(c.code, x, y, c.item);
    EXPECT_EQ(calls(), c.want) << c.code << " item " << c.item;
  }
}

// Out-of-range arguments either fall back or draw nothing. Item cursor 7 and -1 both use row 144,
// HP fill 900 stops at width 320, and trait 16 and -1, EP fill -5, and kinds 999 and 0 draw
// nothing. The shade and faded-medal kinds wrap their one draw in a blend and reset it to 0 0
// afterwards.
TEST_F(DrawingTrace, WidgetsGreysBlendsAndOutOfRangeArguments) {
  struct Case {
    int kind, arg;
    std::vector<std::string> want;
  };
  const int x = 300, y = 400;
  const Case cases[] = {
      {WIDGET_CURSOR_RIGHT, 2, {part(x, y, 352, 16, 16, 16, digits_image)}},
      {WIDGET_CURSOR_LEFT, 1, {part(x, y, 336, 16, 16, 16, digits_image, 1)}},
      {WIDGET_ITEM_CURSOR, 2, {part(x, y, 384, 192, 48, 48, digits_image)}},
      {WIDGET_ITEM_CURSOR, 7, {part(x, y, 384, 144, 48, 48, digits_image)}},
      {WIDGET_ITEM_CURSOR, -1, {part(x, y, 384, 144, 48, 48, digits_image)}},
      {WIDGET_MAP_CELL, 12, {box(x - 1, y - 1, x + 13, y + 13, 140, 140, 140)}},
      {WIDGET_MAP_CELL, -7, {box(x - 1, y - 1, x + 13, y + 13, 0, 0, 0)}},
      {WIDGET_MAP_CELL, 3, {box(x - 1, y - 1, x + 13, y + 13, 80, 80, 80)}},
      {WIDGET_MINIMAP_CELL_SMALL, 3, {box(x - 1, y - 1, x + 1, y + 1, 65, 65, 65)}},
      {WIDGET_MINIMAP_CELL_SMALL, -20, {box(x - 1, y - 1, x + 1, y + 1, 0, 0, 0)}},
      {WIDGET_MINIMAP_CELL_LARGE, 60, {box(x - 1, y - 1, x + 3, y + 3, 255, 255, 255)}},
      {WIDGET_MINIMAP_PLAYER_LARGE, 0, {box(x - 1, y - 1, x + 3, y + 3, 50, 255, 255)}},
      {WIDGET_MAP_UNSEEN, 0, {box(x - 1, y - 1, x + 13, y + 13, 0, 0, 150)}},
      {WIDGET_MAP_SHADE, 40,
       {"SetBlendMode 1 40", box(x - 1, y - 1, x + 13, y + 13, 150, 0, 150), "SetBlendMode 0 0"}},
      {WIDGET_MEDAL_FADED, 3,
       {"SetBlendMode 1 125", part(x, y + 8, 48, 216, 16, 8, cursor_image), "SetBlendMode 0 0"}},
      {WIDGET_NOTICE_BOX, 190, {box(x - 1, y - 1, x + 190, y + 39, 25, 25, 25)}},
      {WIDGET_ALERT_BAR, 190, {box(x - 1, y + 35, x + 190, y + 39, 255, 50, 50)}},
      {WIDGET_TRAIT_ICON, 7, {part(x, y, 168, 136, 24, 24, cursor_image)}},
      {WIDGET_TRAIT_ICON, 9, {part(x, y, 24, 160, 24, 24, cursor_image)}},
      {WIDGET_TRAIT_ICON, 16, {}},
      {WIDGET_TRAIT_ICON, -1, {}},
      {WIDGET_HP_GAUGE_FILL, 160, {part(x, y, 0, 64, 160, 32, hp_gauge_image)}},
      {WIDGET_HP_GAUGE_FILL, 900, {part(x, y, 0, 64, 320, 32, hp_gauge_image)}},
      {WIDGET_EP_GAUGE_FILL, -5, {}},
      {WIDGET_HUD_PANEL, 0, {part(x, y, 400, 0, 400, 200, gauge_image)}},
      {WIDGET_STONE_SELECTED, 4, {part(x, y, 128, 96, 32, 48, menu_item_image)}},
      {WIDGET_MAP_PIN_ALT, 1, {part(x, y, 128, 0, 32, 56, cursor_image)}},
      {WIDGET_PORTRAIT_SLOT1, 0, {at("DrawGraphAt", x - 40, 40, -1)}},
      {999, 0, {}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    draw_widget(c.kind, x, y, c.arg);
    EXPECT_EQ(calls(), c.want) << "kind " << c.kind << " arg " << c.arg;
  }
}

// A 3x2 frame is 12 tiles of 32 pixels each. Source columns 320, 352 and 384 give the left, middle
// and right tiles, and rows 0, 32 and 64 give the top, middle and bottom. Ten of the tiles are
// checked by presence, so draw order is not fixed.
TEST_F(DrawingTrace, WindowFrameTilesEveryCell) {
  draw_window_frame(16, 504, 3, 2);
  std::vector<std::string> got = calls();
  ASSERT_EQ(got.size(), 12u);  // (cols + 1) x (rows + 1)
  const GraphHandle g = hp_gauge_image;
  for (const std::string& want :
       {part(16, 504, 320, 0, 32, 32, g), part(112, 504, 384, 0, 32, 32, g), part(16, 568, 320, 64, 32, 32, g),
        part(112, 568, 384, 64, 32, 32, g), part(48, 536, 352, 32, 32, 32, g), part(80, 536, 352, 32, 32, 32, g),
        part(16, 536, 320, 32, 32, 32, g), part(112, 536, 384, 32, 32, 32, g), part(48, 504, 352, 0, 32, 32, g),
        part(80, 568, 352, 64, 32, 32, g)})
    EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << want;
}

// Kind 0 draws one 640x160 window and kind 1 draws two 400x80 halves of the item window. Kind 2
// adds no call, since only three are expected.
TEST_F(DrawingTrace, MessageWindows) {
  draw_message_window(0, 440);
  draw_message_window(1, 520);
  draw_message_window(2, 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{part(0, 440, 0, 0, 640, 160, message_window_image),
                                               part(0, 520, 0, 0, 400, 80, item_window_image),
                                               part(400, 520, 240, 0, 400, 80, item_window_image)}));
}

// The load calls are discarded by the first calls(), so each case sees only its draw. Where the
// portrait lands depends on its id: id 1 asked at (50, 200) goes to (0, 40), while id 51 at (320,
// 40) goes to (24, 304). Id 100 and slot 2 draw nothing.
TEST_F(DrawingTrace, PortraitPlacement) {
  load_portrait(1, 0);
  load_portrait(11, 1);
  GraphHandle p0 = portrait_images[0], p1 = portrait_images[1];
  ASSERT_GT(p0, 0);
  ASSERT_GT(p1, 0);
  calls();
  struct Case {
    int slot, id, x, y;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {0, 1, 50, 200, {at("DrawGraphAt", 0, 40, p0)}},
      {0, 2, 320, 200, {at("DrawGraphAt", 320, 40, p0)}},
      {1, 11, 32, 40, {at("DrawGraphAt", 64, 60, p1)}},
      {0, 33, 320, 40, {at("DrawGraphAt", 320, 0, p0)}},
      {0, 51, 320, 40, {at("DrawGraphAt", 24, 304, p0)}},
      {0, -50, 320, 40, {at("DrawGraphAt", 320, 40, p0)}},
      {0, 100, 320, 40, {}},
      {2, 1, 320, 40, {}},
  };
  for (const Case& c : cases) {
    draw_portrait(c.slot, c.id, c.x, c.y);
    EXPECT_EQ(calls(), c.want) << "slot " << c.slot << " id " << c.id;
  }
}

// Reloading the same id must not hit the file again. Id 255 frees the picture and sets both
// scene_picture and explain_picture to -1.
TEST_F(DrawingTrace, PictureLifecycle) {
  load_picture(PICTURE_TITLE);
  GraphHandle title = scene_picture;
  ASSERT_GT(title, 0);
  EXPECT_EQ(explain_picture, PICTURE_TITLE);
  load_picture(PICTURE_TITLE);  // the same id again loads nothing
  EXPECT_EQ(KitTestCountTrace("LoadGraphFile"), 1);
  load_picture(255);  // none: frees the picture
  EXPECT_EQ(scene_picture, -1);
  EXPECT_EQ(explain_picture, -1);
  EXPECT_EQ(KitTestCountTrace("DeleteGraphHandle"), 1);
  KitTestClearTrace();
  // Drawing the freed -1 handle is done only after the trace is cleared, so it cannot count toward
  // the deletes checked below.
  DrawGraphAt(0, 0, scene_picture, 0);

  // 2 -> 3 -> 2: every handle is deleted once at most.
  load_picture(2);
  // Id 3 leaves no picture held. Reloading 2 must give a newer handle, larger than the one freed.
  GraphHandle map = scene_picture;
  load_picture(3);
  EXPECT_EQ(scene_picture, -1);
  load_picture(2);
  EXPECT_GT(scene_picture, map);
  load_picture(101);
  load_picture(82);
  load_picture(81);
  std::vector<int> deleted;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == "DeleteGraphHandle") deleted.push_back(std::stoi(e.args));
  // Each freed handle is positive and freed once only, so no handle is deleted twice across the
  // chain of switches.
  for (size_t i = 0; i < deleted.size(); ++i) {
    EXPECT_GT(deleted[i], 0);
    for (size_t j = i + 1; j < deleted.size(); ++j) EXPECT_NE(deleted[i], deleted[j]);
  }
  EXPECT_EQ(deleted.size(), 3u);  // the map twice and the help page
  EXPECT_EQ(explain_picture, 81);
}

// Loading an id already held keeps the same handle. Id 71 in slot 0 frees the slot, while id 0 and
// slot 5 free nothing.
TEST_F(DrawingTrace, PortraitLifecycle) {
  load_portrait(1, 0);
  GraphHandle first = portrait_images[0];
  load_portrait(1, 0);  // already held: neither freed nor loaded again
  EXPECT_EQ(portrait_images[0], first);
  EXPECT_EQ(portrait_loaded_ids[0], 1);
  load_portrait(71, 0);  // the standing heroine only goes to slot 1
  EXPECT_EQ(portrait_images[0], -1);
  load_portrait(0, 0);
  load_portrait(71, 1);
  EXPECT_GT(portrait_images[1], 0);
  load_portrait(100, 1);
  EXPECT_EQ(portrait_images[1], -1);
  load_portrait(1, 5);
  std::vector<int> deleted;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == "DeleteGraphHandle") deleted.push_back(std::stoi(e.args));
  // Exactly two deletes are expected: the first slot-0 handle, freed by id 71, and the next handle
  // issued, which was taken by id 71 in slot 1 and freed by id 100.
  EXPECT_EQ(deleted, (std::vector<int>{first, first + 1}));
}

// Each medal position is decided by the srpg entries and the trials record. Medals are spaced 20
// pixels from x+20; earned ones are 16x16 at y, and faded ones are 16x8 at y+8 inside a 125 blend.
TEST_F(DrawingTrace, ProgressMedals) {
  for (int8_t& b : srpg) b = 0;
  srpg[8] = 50;
  srpg[3] = 10;
  srpg[4] = 19;
  srpg[5] = 40;
  srpg[0] = 79;
  srpg[7] = 19;
  records[RECORD_TRIALS] = 5;
  draw_progress_medals(480, 200);
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         part(500, 200, 0, 208, 16, 16, cursor_image), "SetBlendMode 1 125",
                         part(520, 208, 16, 216, 16, 8, cursor_image), "SetBlendMode 0 0",
                         "SetBlendMode 1 125", part(540, 208, 32, 216, 16, 8, cursor_image),
                         "SetBlendMode 0 0", part(560, 200, 48, 208, 16, 16, cursor_image),
                         part(620, 200, 96, 208, 16, 16, cursor_image)}));
  // Raising trials to 6 and srpg[0] to 110 must bring in the medal from (64, 208) at x+100 and
  // drop the one from (96, 208) at x+140.
  records[RECORD_TRIALS] = 6;
  srpg[0] = 110;
  draw_progress_medals(0, 0);
  std::vector<std::string> got = calls();
  EXPECT_NE(std::find(got.begin(), got.end(), part(100, 0, 64, 208, 16, 16, cursor_image)), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), part(140, 0, 96, 208, 16, 16, cursor_image)), got.end());
}

TEST_F(DrawingTrace, WeekdayNames) {
  struct Case {
    int day;
    const char* name;
  };
  // Days 1 to 7 have names, and 0, 8 and -1 all fall back to the same placeholder.
  const Case cases[] = {{1, "月曜日"}, {3, "水曜日"}, {7, "日曜日"}, {0, "？？？"}, {8, "？？？"}, {-1, "？？？"}};
  for (const Case& c : cases) {
    lookup_weekday_name(c.day);
    EXPECT_STREQ(lookup_result.text, c.name) << c.day;
    // The lookup also leaves its scratch pointing at the same text, with value 0.
    EXPECT_EQ(text_lookup_scratch.name, lookup_result.text);
    EXPECT_EQ(text_lookup_scratch.value, 0);
  }
}

TEST_F(DrawingTrace, ShadowedText) {
  // A known font handle makes the font argument visible in the trace; it is set back to -1
  // afterwards.
  game_font = 7;
  draw_text_shadowed(10, 20, "テキスト");
  draw_text_shadowed_yellow(10, 20, "A");
  draw_string_shadowed(30, 40, "B");
  draw_string_greyed(50, 60, "C", 0);
  draw_string_greyed(50, 60, "C", 1);
  game_font = -1;
  // Every helper draws its shadow first and then the body. The shadow is offset by 4 pixels with
  // the game font and by 2 with the default font. The two greyed calls together yield only one
  // pair, 373737 under 7d7d7d.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "DrawStringWithFont 14 24 7d7d7d 7 7d7d7d テキスト",
                         "DrawStringWithFont 10 20 ffffff 7 505050 テキスト",
                         "DrawStringWithFont 14 24 7d7d00 7 7d7d00 A",
                         "DrawStringWithFont 10 20 ffff32 7 505000 A",
                         "DrawStringDefaultFont 32 42 7d7d7d B",
                         "DrawStringDefaultFont 30 40 ffffff B",
                         "DrawStringDefaultFont 54 64 373737 C",
                         "DrawStringDefaultFont 50 60 7d7d7d C"}));
}

TEST_F(DrawingTrace, MapMarkerFrames) {
  struct Case {
    int frame, sx;
  };
  // Frames 0 to 47 all use source x 0. From 48 the source x steps by 16 at the listed frames (48,
  // 51, 56 and 59), always taking a 16x16 cut from row 224 of the menu item sheet.
  for (Case c : {Case{0, 0}, Case{47, 0}, Case{48, 16}, Case{51, 32}, Case{56, 48}, Case{59, 64}}) {
    draw_map_marker(2, 5, 6, c.frame);
    EXPECT_EQ(calls(), std::vector<std::string>{part(5, 6, c.sx, 224, 16, 16, menu_item_image)}) << c.frame;
  }
}

}  // namespace
