// The 800 x 600 picture is fitted into the window's real size: as large as it
// goes without changing shape, centred, black bars on the two other sides.
#include <gtest/gtest.h>

#include "kit/render_gl.h"

namespace {

TEST(WindowLetterbox, FitsThePictureIntoWindowsOfEveryShape) {
  struct Case {
    const char* name;
    int window_w, window_h;
    KitViewRect want;  // x, y from the bottom-left corner, w, h
  } cases[] = {
      {"the picture's own size", 800, 600, {0, 0, 800, 600}},
      {"larger, 4:3", 1024, 768, {0, 0, 1024, 768}},
      {"smaller, 4:3", 400, 300, {0, 0, 400, 300}},
      {"wider: bars left and right", 1920, 1080, {240, 0, 1440, 1080}},
      {"wider and smaller", 900, 500, {117, 0, 666, 500}},
      {"taller: bars above and below", 1280, 1024, {0, 32, 1280, 960}},
      {"taller and smaller", 600, 680, {0, 115, 600, 450}},
      {"a tall narrow strip", 100, 1000, {0, 462, 100, 75}},
      {"a wide flat strip", 1000, 30, {480, 0, 40, 30}},
      {"huge", 32000, 24000, {0, 0, 32000, 24000}},
      {"no size (minimised)", 0, 0, {0, 0, 0, 0}},
      {"nonsense", -5, 600, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitViewRect r = kit_letterbox(800, 600, c.window_w, c.window_h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
    if (c.window_w > 0 && c.window_h > 0) {
      // Inside the window, centred (to the pixel), touching two opposite sides.
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.w, c.window_w);
      EXPECT_LE(r.y + r.h, c.window_h);
      EXPECT_LE(c.window_w - r.w - 2 * r.x, 1);
      EXPECT_LE(c.window_h - r.h - 2 * r.y, 1);
      EXPECT_TRUE(r.w == c.window_w || r.h == c.window_h);
    }
  }
}

}  // namespace
