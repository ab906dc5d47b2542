// Image handles in headless mode: loading, sheets cut row by row, deleting,
// numbers never reused, failures that leave every handle at -1, and the
// trace that the game's tests read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/image_offscreen.h"
#include "kit/render_gl.h"

namespace {

class ImageHandles : public ::testing::Test {
 protected:
  // Writes two fixtures into a fresh temp directory and then points the kit's game directory
  // there, so that relative loads resolve against it. saved_ keeps the previous directory for
  // TearDown to restore.
  void SetUp() override {
    KitTestReset();
    KitTestSetMode(KIT_MODE_HEADLESS);
    saved_ = KitTestGetGameDir();
    dir_ = make_temp_dir();
    // 64 x 32 RGBA with every byte 255 is an opaque white sheet.
    std::vector<uint8_t> rgba(64 * 32 * 4, 255);
    ASSERT_TRUE(write_rgba_png(dir_ + "/sheet.png", 64, 32, rgba));
    // The file holds text, not PNG data, so loading it must fail.
    FILE* f = fopen((dir_ + "/broken.png").c_str(), "wb");
    fputs("not a picture", f);
    fclose(f);
    KitTestSetGameDir(dir_.c_str());
  }
  void TearDown() override {
    KitTestReset();
    KitTestSetGameDir(saved_.c_str());
  }
  std::string dir_, saved_;
};

TEST_F(ImageHandles, LoadDeleteAndNumbersNeverReused) {
  // A missing file, an undecodable file and a path climbing out of the game directory each return
  // -1.
  EXPECT_EQ(LoadGraphFile(".\\missing.png", 0), -1);
  EXPECT_EQ(LoadGraphFile("broken.png", 0), -1);
  EXPECT_EQ(LoadGraphFile("..\\sheet.png", 0), -1);
  // Expects the ".\\" prefix and a different letter case still to find sheet.png.
  GraphHandle a = LoadGraphFile(".\\SHEET.png", 0);
  ASSERT_GT(a, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(a, &w, &h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(DeleteGraphHandle(a), 0);
  EXPECT_EQ(DeleteGraphHandle(a), -1);
  EXPECT_EQ(GetGraphSize(a, &w, &h), -1);
  GraphHandle b = LoadGraphFile("sheet.png", 0);
  // Expects a handle number not to be reused after its delete: b must be greater than a.
  EXPECT_GT(b, a);
}

TEST_F(ImageHandles, SheetsAreCutRowByRowIntoIndependentHandles) {
  GraphHandle cells[8];
  // The 64 x 32 sheet holds 4 x 2 cells of 16 x 16, numbered row by row.
  ASSERT_EQ(LoadGraphSheet("sheet.png", 8, 4, 2, 16, 16, cells), 0);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(cells[i], cells[i - 1] + 1);
  KitImageRef ref;
  // Cell 5 is row 5/4 = 1, column 5%4 = 1, so u runs 16/64..32/64 = 0.25..0.5 and v runs
  // 16/32..32/32 = 0.5..1.
  ASSERT_TRUE(kit_image_ref(cells[5], &ref));
  EXPECT_EQ(ref.w, 16);
  EXPECT_FLOAT_EQ(ref.u0, 0.25f);
  EXPECT_FLOAT_EQ(ref.v0, 0.5f);
  EXPECT_FLOAT_EQ(ref.u1, 0.5f);
  EXPECT_FLOAT_EQ(ref.v1, 1.0f);
  // Deleting one cell must leave the others usable.
  DeleteGraphHandle(cells[0]);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(cells[7], &w, &h), 0);
  EXPECT_EQ(w, 16);

  struct Case {
    const char* path;
    int count, across, down, w, h;
  };
  const Case failures[] = {
      {"missing.png", 4, 2, 2, 16, 16},
      {"sheet.png", 8, 4, 2, 32, 16},   // cells run past the picture
      {"sheet.png", 9, 4, 2, 16, 16},   // more cells than the grid has
      {"sheet.png", 4, 0, 2, 16, 16},
  };
  for (const Case& c : failures) {
    // Prefilled with 7 so the test sees each of the count entries overwritten with -1 on failure.
    GraphHandle table[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(LoadGraphSheet(c.path, c.count, c.across, c.down, c.w, c.h, table), -1) << c.path;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(table[i], -1) << c.path << " cell " << i;
  }
}

TEST_F(ImageHandles, DrawsAreTracedWithTheirArguments) {
  GraphHandle a = LoadGraphFile("sheet.png", 0);
  // Cleared so the trace holds only the three calls below.
  KitTestClearTrace();
  DrawGraphPart(1, 2, 3, 4, 5, 6, a, 1, 0);
  DrawScreenBox(1, 2, 3, 4, MakeScreenColor(255, 128, 0), 1);
  SetBlendMode(1, 300);
  ASSERT_EQ(KitTestTrace().size(), 3u);
  EXPECT_EQ(KitTestTrace()[0].op, "DrawGraphPart");
  EXPECT_EQ(KitTestTrace()[0].args, "1 2 3 4 5 6 " + std::to_string(a) + " 1 0");
  // MakeScreenColor(255, 128, 0) is traced as hex ff8000.
  EXPECT_EQ(KitTestTrace()[1].args, "1 2 3 4 ff8000 1");
  EXPECT_EQ(KitTestTrace()[2].args, "1 300");
  EXPECT_FLOAT_EQ(kit_blend_alpha(), 1.0f);  // clamped to 255
  SetBlendMode(0, 0);
}

TEST(ScreenColour, KeepsTheLowEightBitsOfEachComponent) {
  EXPECT_EQ(MakeScreenColor(255, 255, 255), 0xFFFFFFu & 0xFFFFFF);
  // Each component keeps its low byte: 257 gives 01, -1 gives ff, 0x1FF gives ff; at 104, 300
  // gives 0x2C.
  EXPECT_EQ(MakeScreenColor(257, -1, 0x1FF), 0x01FFFFu);
  EXPECT_EQ(MakeScreenColor(300, 0, 0), 0x2C0000u);
}

}  // namespace
