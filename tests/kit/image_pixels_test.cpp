// Pixel tests of the kit's 2-D draws on an offscreen GL target: alpha and the
// transparent flag, mirroring, clipped cells, far-out stretches, the blend
// mode, end-exclusive boxes, thick lines and draw order across batches.
#include "kit/image_offscreen.h"

namespace {

const Pixel kGrey{100, 100, 100}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255}, kBlack{0, 0, 0};

class ImagePixels : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    dir_ = make_temp_dir();
    // sprite: left half red; right half blue, half transparent on top, clear below.
    std::vector<uint8_t> sprite(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint8_t* p = &sprite[(y * 16 + x) * 4];
        if (x < 8) p[0] = 255, p[3] = 255;
        else p[2] = 255, p[3] = y < 8 ? 128 : 0;
      }
    ASSERT_TRUE(write_rgba_png(dir_ + "/sprite.png", 16, 16, sprite));
    // quad: red, green / blue, white quadrants of 32 x 32.
    std::vector<uint8_t> quad(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint8_t* p = &quad[(y * 64 + x) * 4];
        bool right = x >= 32, bottom = y >= 32;
        p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
        p[1] = right ? 255 : 0;
        p[2] = bottom ? 255 : 0;
        p[3] = 255;
      }
    ASSERT_TRUE(write_rgba_png(dir_ + "/quad.png", 64, 64, quad));
    KitTestSetGameDir(dir_.c_str());
    sprite_ = LoadGraphFile("sprite.png", 0);
    quad_ = LoadGraphFile(".\\QUAD.PNG", 0);
    ASSERT_GT(sprite_, 0);
    ASSERT_GT(quad_, 0);
    DrawScreenBox(0, 0, 800, 600, MakeScreenColor(100, 100, 100), 1);
  }
  std::string dir_;
  GraphHandle sprite_ = -1, quad_ = -1;
};

TEST_F(ImagePixels, TransparentFlagHonoursAlphaAndOpaqueCopiesTexels) {
  DrawGraphAt(100, 100, sprite_, 1);
  DrawGraphAt(200, 100, sprite_, 0);
  grab();
  EXPECT_TRUE(near(102, 102, kRed));
  EXPECT_TRUE(near(110, 102, Pixel{50, 50, 178}));  // blue at alpha 128 over grey
  EXPECT_TRUE(near(110, 110, kGrey));               // alpha 0 leaves the background
  EXPECT_TRUE(near(116, 102, kGrey));               // the image is 16 wide
  EXPECT_TRUE(near(210, 102, kBlue));
  EXPECT_TRUE(near(210, 110, kBlue));
}

TEST_F(ImagePixels, MirroredAndClippedCells) {
  DrawGraphMirrored(300, 100, sprite_, 1);
  DrawGraphPart(400, 100, 4, 0, 8, 8, sprite_, 0, 1);    // columns 4..11, mirrored
  DrawGraphPart(500, 100, -4, 0, 8, 8, sprite_, 0, 0);   // source starts left of the image
  DrawGraphPart(600, 100, 12, 8, 16, 16, sprite_, 0, 0); // source runs past the corner
  EXPECT_EQ(DrawGraphPart(700, 100, 0, 0, 0, 8, sprite_, 0, 0), -1);
  grab();
  EXPECT_TRUE(near(312, 102, kRed));
  EXPECT_TRUE(near(302, 110, kGrey));
  EXPECT_TRUE(near(302, 102, Pixel{50, 50, 178}));
  EXPECT_TRUE(near(401, 101, kBlue));
  EXPECT_TRUE(near(406, 101, kRed));
  EXPECT_TRUE(near(408, 101, kGrey));
  EXPECT_TRUE(near(501, 101, kGrey));
  EXPECT_TRUE(near(505, 101, kRed));
  EXPECT_TRUE(near(601, 101, kBlue));  // 4 x 8 texels at (600, 100)
  EXPECT_TRUE(near(605, 101, kGrey));
  EXPECT_TRUE(near(601, 109, kGrey));
}

TEST_F(ImagePixels, StretchedPicturesFarOutsideTheScreen) {
  DrawGraphStretched(-800, -600, 1600, 1200, quad_, 0);
  grab();
  EXPECT_TRUE(near(380, 280, kRed));
  EXPECT_TRUE(near(420, 280, kGreen));
  EXPECT_TRUE(near(380, 320, kBlue));
  EXPECT_TRUE(near(420, 320, kWhite));
  // Corners hundreds of millions of pixels out: the screen shows one texel of red.
  DrawGraphStretched(-250000000, -250000000, 1750000000, 1750000000, quad_, 0);
  grab();
  EXPECT_TRUE(near(0, 0, kRed));
  EXPECT_TRUE(near(400, 300, kRed));
  EXPECT_TRUE(near(799, 599, kRed));
  // Reversed corners mirror; a picture wholly off the screen draws nothing.
  DrawGraphStretched(1600, -600, -800, 1200, quad_, 0);
  DrawGraphStretched(2000000000, 0, 2100000000, 600, quad_, 0);
  DrawGraphStretched(-2100000000, -2100000000, -2000000000, -2000000000, quad_, 0);
  grab();
  EXPECT_TRUE(near(380, 280, kGreen));
  EXPECT_TRUE(near(420, 320, kBlue));
}

TEST_F(ImagePixels, BlendModeScalesLaterDrawsUntilSwitchedOff) {
  DrawScreenBox(0, 0, 800, 600, 0, 1);
  SetBlendMode(1, 128);
  DrawScreenBox(10, 10, 30, 30, MakeScreenColor(255, 255, 255), 1);
  DrawGraphAt(40, 10, sprite_, 1);  // alpha 128 texels at half strength
  DrawGraphAt(60, 10, sprite_, 0);  // opaque copy at half strength
  SetBlendMode(0, 0);
  DrawScreenBox(100, 10, 120, 30, MakeScreenColor(255, 255, 255), 1);
  grab();
  EXPECT_TRUE(near(20, 20, Pixel{128, 128, 128}));
  EXPECT_TRUE(near(42, 12, Pixel{128, 0, 0}));
  EXPECT_TRUE(near(50, 12, Pixel{0, 0, 64}));
  EXPECT_TRUE(near(50, 20, kBlack));
  EXPECT_TRUE(near(70, 20, Pixel{0, 0, 128}));
  EXPECT_TRUE(near(110, 20, kWhite));
}

TEST_F(ImagePixels, BoxesAreEndExclusiveAndLinesHaveThickness) {
  DrawScreenBox(0, 0, 800, 600, 0, 1);
  ScreenColor white = MakeScreenColor(255, 255, 255);
  DrawScreenBox(10, 10, 20, 20, white, 1);
  DrawScreenBox(30, 10, 40, 20, white, 0);
  DrawScreenBox(60, 10, 50, 20, white, 1);       // corners given in reverse
  DrawScreenBox(-100, 590, 5000, 700, white, 1);  // clipped to the screen
  DrawScreenLine(10, 50, 20, 50, white);
  DrawScreenLine(10, 60, 20, 60, white, 3);
  DrawScreenLine(100, 50, 100, 60, white, 1);
  DrawScreenLine(200, 50, 240, 90, white, 1);
  grab();
  EXPECT_TRUE(near(10, 10, kWhite));
  EXPECT_TRUE(near(19, 19, kWhite));
  EXPECT_TRUE(near(20, 19, kBlack));
  EXPECT_TRUE(near(19, 20, kBlack));
  EXPECT_TRUE(near(30, 15, kWhite));
  EXPECT_TRUE(near(39, 15, kWhite));
  EXPECT_TRUE(near(35, 15, kBlack));
  EXPECT_TRUE(near(35, 10, kWhite));
  EXPECT_TRUE(near(35, 19, kWhite));
  EXPECT_TRUE(near(40, 15, kBlack));
  EXPECT_TRUE(near(55, 15, kWhite));
  EXPECT_TRUE(near(0, 599, kWhite));
  EXPECT_TRUE(near(10, 50, kWhite));
  EXPECT_TRUE(near(19, 50, kWhite));
  EXPECT_TRUE(near(20, 50, kBlack));
  EXPECT_TRUE(near(10, 51, kBlack));
  EXPECT_TRUE(near(15, 59, kWhite));
  EXPECT_TRUE(near(15, 61, kWhite));
  EXPECT_TRUE(near(15, 62, kBlack));
  EXPECT_TRUE(near(15, 58, kBlack));
  EXPECT_TRUE(near(100, 59, kWhite));
  EXPECT_TRUE(near(100, 60, kBlack));
  EXPECT_GT(at(220, 70).r, 100);  // the slanted line passes its middle
  EXPECT_TRUE(near(230, 70, kBlack));
}

TEST_F(ImagePixels, DrawOrderHoldsAcrossTexturesAndBoxes) {
  DrawScreenBox(600, 400, 700, 500, MakeScreenColor(0, 255, 0), 1);
  DrawGraphAt(640, 440, sprite_, 0);
  DrawScreenBox(650, 450, 660, 460, MakeScreenColor(255, 255, 255), 1);
  DrawGraphAt(656, 456, quad_, 1);
  grab();
  EXPECT_TRUE(near(620, 420, kGreen));
  EXPECT_TRUE(near(641, 441, kRed));
  EXPECT_TRUE(near(652, 452, kWhite));
  EXPECT_TRUE(near(657, 457, kRed));
}

TEST_F(ImagePixels, BadHandlesDrawNothing) {
  EXPECT_EQ(DrawGraphAt(0, 0, -1, 1), -1);
  EXPECT_EQ(DrawGraphAt(0, 0, 0, 1), -1);
  DeleteGraphHandle(sprite_);
  EXPECT_EQ(DrawGraphAt(0, 0, sprite_, 1), -1);
  EXPECT_EQ(DrawGraphStretched(0, 0, 800, 600, 12345, 0), -1);
  grab();
  EXPECT_TRUE(near(5, 5, kGrey));
}

}  // namespace
