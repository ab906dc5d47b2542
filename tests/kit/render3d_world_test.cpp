// Pictures of the 3-D world draws: which way the camera looks, where points
// land on the screen, fog, depth state, billboards, decals on floors, texture
// addressing, and 2-D and 3-D draws keeping their call order.
#include <gtest/gtest.h>

#include <cmath>

#include "render3d_support.h"

namespace {

const Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Pixels per world unit at distance d: the 600-pixel height spans 60 degrees.
double pixels_per_unit(double d) { return 300.0 / std::tan(3.14159265358979 / 6.0) / d; }

TEST(Render3DMaths, WorldToScreenDepthIsInsideExactlyForVisiblePoints) {
  reset_headless_kit();
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  struct Case {
    Vector3 p;
    bool visible;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 0}, true, "straight ahead"},
      {{0, 0, 48000}, true, "just before the far plane"},
      {{0, 0, 60000}, false, "beyond the far plane"},
      {{0, 0, -995}, false, "nearer than the near plane"},
      {{0, 0, -2000}, false, "behind the eye"},
      {{300, 500, -1000}, false, "beside the eye"},
      {{700, 0, 0}, true, "near the right edge"},
      {{900, 0, 0}, false, "beyond the right edge"},
      {{0, -600, 0}, false, "below the bottom edge"},
  };
  for (const Case& c : cases) {
    Vector3 s = WorldToScreen(c.p);
    bool inside = s.z > 0.0f && s.z < 1.0f;
    EXPECT_EQ(inside, c.visible) << c.what << ": depth " << s.z;
  }
  // The centre of the view is the centre of the 800 x 600 target.
  Vector3 centre = WorldToScreen(Vector3{0, 0, 0});
  EXPECT_NEAR(centre.x, 400.0f, 0.01f);
  EXPECT_NEAR(centre.y, 300.0f, 0.01f);
  // Nearer points get smaller depths.
  EXPECT_LT(WorldToScreen(Vector3{0, 0, 0}).z, WorldToScreen(Vector3{0, 0, 5000}).z);
  // Selecting the back buffer keeps the default projection.
  SetDrawTarget(-2);
  Vector3 again = WorldToScreen(Vector3{100, 50, 0});
  EXPECT_NEAR(again.x, 400.0f + 100 * pixels_per_unit(1000), 0.05f);
  EXPECT_NEAR(again.y, 300.0f - 50 * pixels_per_unit(1000), 0.05f);
}

TEST(Render3DMaths, EyeStraightAboveTheTargetStillSeesTheWorld) {
  reset_headless_kit();
  SetCameraEyeAndTarget(Vector3{0, 2000, 0}, Vector3{0, 0, 0});
  Vector3 east = WorldToScreen(Vector3{300, 0, 0});
  Vector3 north = WorldToScreen(Vector3{0, 0, 300});
  for (Vector3 s : {east, north}) {
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_TRUE(s.z > 0.0f && s.z < 1.0f);
  }
  EXPECT_GT(east.x, 400.0f);   // +x still to the right
  EXPECT_LT(north.y, 300.0f);  // +z to the top of the screen
  // Looking straight up keeps +x on the right as well.
  SetCameraEyeAndTarget(Vector3{0, -2000, 0}, Vector3{0, 0, 0});
  EXPECT_GT(WorldToScreen(Vector3{300, 0, 0}).x, 400.0f);
}

using Render3DWorld = Render3DTest;

TEST_F(Render3DWorld, PlusXIsRightAndPlusYIsUp) {
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  DrawWorldSphere(Vector3{300, 0, 0}, 40, 12, screen_colour(kRed), 0, 1);
  DrawWorldSphere(Vector3{0, 300, 0}, 40, 12, screen_colour(kGreen), 0, 1);
  DrawWorldSphere(Vector3{0, 0, 300}, 40, 12, screen_colour(kBlue), 0, 1);
  Picture pic = read();
  Picture::Blob east = pic.find(kRed, 8), up = pic.find(kGreen, 8), far = pic.find(kBlue, 8);
  ASSERT_GT(east.count, 100);
  ASSERT_GT(up.count, 100);
  ASSERT_GT(far.count, 50);
  EXPECT_GT(east.cx, 500.0);
  EXPECT_NEAR(east.cy, 300.0, 2.0);
  EXPECT_LT(up.cy, 200.0);
  EXPECT_NEAR(up.cx, 400.0, 2.0);
  // Farther along +z (the way the camera looks) is smaller.
  EXPECT_LT(far.count, east.count);
}

TEST_F(Render3DWorld, WorldToScreenAgreesWithTheRenderedPixel) {
  const struct {
    Vector3 eye, target;
  } cameras[] = {
      {{0, 0, -1000}, {0, 0, 0}},
      {{-1200, 1500, -2000}, {200, 100, 300}},
      {{3000, 800, 2500}, {0, 0, 0}},
      {{0, 3000, 0}, {0, 0, 0}},
  };
  const Vector3 points[] = {{0, 0, 0}, {350, 120, -80}, {-420, -60, 260}, {150, 300, 400}};
  for (const auto& cam : cameras) {
    for (const Vector3& p : points) {
      ClearDrawTarget(0);
      SetCameraEyeAndTarget(cam.eye, cam.target);
      // About three pixels across wherever it lies.
      float radius = VectorLength(Vector3{p.x - cam.eye.x, p.y - cam.eye.y, p.z - cam.eye.z}) * 0.006f;
      DrawWorldSphere(p, radius, 8, screen_colour(kWhite), 0, 1);
      Vector3 s = WorldToScreen(p);
      Picture pic = read();
      Picture::Blob b = pic.find(kWhite, 60);
      ASSERT_GT(b.count, 0) << "point " << p.x << "," << p.y << "," << p.z;
      EXPECT_NEAR(b.cx, s.x, 1.0) << "point " << p.x << "," << p.y << "," << p.z;
      EXPECT_NEAR(b.cy, s.y, 1.0) << "point " << p.x << "," << p.y << "," << p.z;
    }
  }
}

TEST_F(Render3DWorld, FogReachesItsColourAtTheFarRangeAndSpares2D) {
  SetCameraEyeAndTarget(Vector3{0, 0, 0}, Vector3{0, 0, 1});
  EnableFog(1);
  SetFogRgb(40, 90, 300);  // blue clamps to 255
  SetFogRange(1000, 3000);
  quad_z(Vector3{-1000, 0, 4000}, 600, kWhite);   // beyond the end: all fog
  quad_z(Vector3{0, -150, 500}, 100, kWhite);     // before the start: no fog
  quad_z(Vector3{800, 0, 1833}, 200, kWhite);     // halfway
  // A 2-D box over the middle of the screen is never fogged.
  DrawScreenBox(380, 100, 420, 140, screen_colour(kWhite), 1);
  Picture pic = read();
  Vector3 far = WorldToScreen(Vector3{-1000, 0, 4000});
  Vector3 near = WorldToScreen(Vector3{0, -150, 500});
  Vector3 mid = WorldToScreen(Vector3{800, 0, 1833});
  EXPECT_TRUE(pic.close((int)far.x, (int)far.y, Pixel{40, 90, 255}, 1));
  EXPECT_TRUE(pic.close((int)near.x, (int)near.y, kWhite, 1));
  // Halfway through the range the colour is halfway between the quad's and
  // the fog's.
  Pixel m = pic.at((int)mid.x, (int)mid.y);
  EXPECT_NEAR(m.r, (255 + 40) / 2, 3);
  EXPECT_NEAR(m.g, (255 + 90) / 2, 3);
  EXPECT_NEAR(m.b, 255, 1);
  EXPECT_TRUE(pic.close(400, 120, kWhite, 0));
  // Fog switched off again leaves later draws untouched.
  EnableFog(0);
  ClearDrawTarget(0);
  quad_z(Vector3{-1000, 0, 4000}, 600, kWhite);
  pic = read();
  EXPECT_TRUE(pic.close((int)far.x, (int)far.y, kWhite, 1));
}

TEST_F(Render3DWorld, DepthTestAndDepthWriteDecideWhatCovers) {
  SetCameraEyeAndTarget(Vector3{0, 0, 0}, Vector3{0, 0, 1});
  struct Case {
    bool test_far, write_near;
    Pixel expect;
    const char* what;
  };
  const Case cases[] = {
      {true, true, kRed, "tested: the nearer quad stays in front"},
      {false, true, kBlue, "test off: the farther quad is drawn over the nearer"},
      {true, false, kBlue, "the nearer quad wrote no depth: the farther one shows"},
  };
  for (const Case& c : cases) {
    ClearDrawTarget(0);
    EnableDepthTest3D(1);
    EnableDepthWrite3D(c.write_near ? 1 : 0);
    quad_z(Vector3{0, 0, 500}, 100, kRed);
    EnableDepthWrite3D(1);
    EnableDepthTest3D(c.test_far ? 1 : 0);
    quad_z(Vector3{0, 0, 1500}, 300, kBlue);
    Picture pic = read();
    EXPECT_TRUE(pic.close(400, 300, c.expect, 2)) << c.what;
  }
  EnableDepthTest3D(1);
}

TEST_F(Render3DWorld, BillboardWidthMatchesItsSizeAndFacesTheCamera) {
  // An opaque 32 x 16 image: the billboard is half as high as wide.
  GraphHandle img = image(32, 16, std::vector<uint8_t>(32 * 16 * 4, 255));
  ASSERT_GT(img, 0);
  const struct {
    Vector3 eye, target;
    float size;
  } cases[] = {
      {{0, 0, -1000}, {0, 0, 0}, 200},
      {{600, 800, -600}, {0, 0, 0}, 300},  // looking down at an angle
      {{0, 2000, 0}, {0, 0, 0}, 400},      // straight down
  };
  for (const auto& c : cases) {
    ClearDrawTarget(0);
    SetCameraEyeAndTarget(c.eye, c.target);
    DrawGraphBillboard(0, 0, 0, 0.5f, 0.5f, c.size, 0, img, 1, 0);
    Picture pic = read();
    Picture::Blob b = pic.find(kWhite, 100);
    double d = VectorLength(c.eye);
    double want_w = c.size * pixels_per_unit(d);
    ASSERT_GT(b.count, 0);
    EXPECT_NEAR(b.x1 - b.x0 + 1, want_w, 1.5) << "size " << c.size;
    EXPECT_NEAR(b.y1 - b.y0 + 1, want_w / 2, 1.5) << "size " << c.size;
    EXPECT_NEAR(b.cx, 400.0, 1.0);
    EXPECT_NEAR(b.cy, 300.0, 1.0);
  }
}

TEST_F(Render3DWorld, BillboardHonoursAlphaFogAndDepth) {
  // Left half see-through, right half opaque white.
  std::vector<uint8_t> px(16 * 16 * 4, 255);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) px[(y * 16 + x) * 4 + 3] = 0;
  GraphHandle img = image(16, 16, px);
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  quad_z(Vector3{0, 0, 500}, 2000, kBlue);  // a wall behind
  EnableDepthWrite3D(0);
  DrawGraphBillboard(0, 0, 0, 0.5f, 0.5f, 400, 0, img, 1, 0);
  // Behind the wall: hidden by the depth test even without depth writes.
  DrawGraphBillboard(0, 0, 1000, 0.5f, 0.5f, 4000, 0, img, 1, 0);
  EnableDepthWrite3D(1);
  // Fogged billboard to the right.
  EnableFog(1);
  SetFogRgb(0, 255, 0);
  SetFogRange(0, 100);
  DrawGraphBillboard(300, 0, 0, 0.5f, 0.5f, 100, 0, img, 1, 0);
  EnableFog(0);
  Picture pic = read();
  double k = pixels_per_unit(1000);
  EXPECT_TRUE(pic.close(400 - (int)(100 * k), 300, kBlue, 1)) << "see-through half shows the wall";
  EXPECT_TRUE(pic.close(400 + (int)(100 * k), 300, kWhite, 1)) << "opaque half";
  EXPECT_TRUE(pic.close(400 + (int)(300 * k) + 10, 300, kGreen, 1)) << "fog applies";
  EXPECT_TRUE(pic.close(780, 20, kBlue, 1)) << "billboard behind the wall stays hidden";
}

TEST_F(Render3DWorld, BillboardShowsItsSheetCellScaledByTheBlendMode) {
  // A sheet of two 8 x 8 cells: red, then green.
  std::vector<uint8_t> px(16 * 8 * 4, 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      px[(y * 16 + x) * 4 + 0] = x < 8 ? 255 : 0;
      px[(y * 16 + x) * 4 + 1] = x < 8 ? 0 : 255;
      px[(y * 16 + x) * 4 + 2] = 0;
    }
  ASSERT_TRUE(write_rgba_png(dir_ + "/sheet.png", 16, 8, px));
  GraphHandle cells[2];
  ASSERT_EQ(LoadGraphSheet("sheet.png", 2, 2, 1, 8, 8, cells), 0);
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  DrawGraphBillboard(-200, 0, 0, 0.5f, 0.5f, 200, 0, cells[1], 1, 0);
  SetBlendMode(1, 128);
  DrawGraphBillboard(200, 0, 0, 0.5f, 0.5f, 200, 0, cells[0], 1, 0);
  quad_z(Vector3{0, 200, 0}, 40, kWhite);  // world triangles ignore the blend mode
  SetBlendMode(0, 0);
  Picture pic = read();
  Picture::Blob green = pic.find(kGreen, 2);
  EXPECT_NEAR(green.x1 - green.x0 + 1, 200 * pixels_per_unit(1000), 1.5) << "the whole cell, square";
  EXPECT_NEAR(green.y1 - green.y0 + 1, 200 * pixels_per_unit(1000), 1.5);
  EXPECT_EQ(pic.find(kRed, 60).count, 0) << "no red from the neighbouring cell or at full strength";
  EXPECT_TRUE(pic.close(400 + (int)(200 * pixels_per_unit(1000)), 300, Pixel{128, 0, 0}, 2));
  EXPECT_TRUE(pic.close(400, 300 - (int)(200 * pixels_per_unit(1000)), kWhite, 1));
}

TEST_F(Render3DWorld, TrianglesHalfAUnitAboveAFloorShow) {
  for (float dist : {1500.0f, 4000.0f, 8000.0f}) {
    ClearDrawTarget(0);
    SetCameraEyeAndTarget(Vector3{0, dist * 0.6f, -dist * 0.8f}, Vector3{0, 0, 0});
    quad_y(Vector3{0, 0, 0}, 3000, Pixel{128, 128, 128});
    quad_y(Vector3{0, 0.5f, 0}, 150, kRed);
    Picture pic = read();
    Picture::Blob b = pic.find(kRed, 2);
    double side = 300 * pixels_per_unit(dist);
    // Nearly all of the decal shows (foreshortened by the 37-degree tilt).
    EXPECT_GT(b.count, side * side * 0.6 * 0.85) << "distance " << dist;
  }
}

TEST_F(Render3DWorld, TextureAddressingAppliesToTheDrawsThatFollowIt) {
  // Left texel red, right texel green: beyond u = 1 wrapping shows red again,
  // clamping keeps green.
  GraphHandle img = image(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
  SetCameraEyeAndTarget(Vector3{0, 2000, 0}, Vector3{0, 0, 0});
  SetTextureAddressing(TEXADDRESS_CLAMP);
  quad_y(Vector3{-400, 0, 0}, 300, kWhite, img, 2.0f);
  SetTextureAddressing(TEXADDRESS_WRAP);
  quad_y(Vector3{400, 0, 0}, 300, kWhite, img, 2.0f);
  Picture pic = read();
  // u = 1.75 lies at 3/4 of each quad's width.
  Vector3 clamped = WorldToScreen(Vector3{-400 + 150, 0, 0});
  Vector3 wrapped = WorldToScreen(Vector3{400 + 150, 0, 0});
  EXPECT_TRUE(pic.close((int)clamped.x, (int)clamped.y, kGreen, 2));
  Pixel w = pic.at((int)wrapped.x, (int)wrapped.y);
  EXPECT_GT(w.r, 100) << "wrapped back to the red texel";
}

TEST_F(Render3DWorld, EveryDrawKeepsTheStateOfItsCall) {
  // Camera, fog colour and depth state change between draws of one batch.
  EnableFog(1);
  SetFogRange(0, 1);
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  SetFogRgb(255, 0, 0);
  quad_z(Vector3{-300, 0, 0}, 50, kWhite);
  SetFogRgb(0, 0, 255);
  SetCameraEyeAndTarget(Vector3{0, 0, -2000}, Vector3{0, 0, 0});
  quad_z(Vector3{300, 0, 0}, 50, kWhite);
  EnableFog(0);
  Picture pic = read();
  EXPECT_TRUE(pic.close(400 - (int)(300 * pixels_per_unit(1000)), 300, kRed, 1));
  EXPECT_TRUE(pic.close(400 + (int)(300 * pixels_per_unit(2000)), 300, kBlue, 1));
}

TEST_F(Render3DWorld, TwoDAndThreeDLandInCallOrder) {
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  DrawScreenBox(0, 0, 800, 600, screen_colour(kBlue), 1);     // 2-D backdrop
  quad_z(Vector3{0, 0, 0}, 200, kRed);                          // 3-D over it
  DrawScreenBox(390, 290, 410, 310, screen_colour(kGreen), 1);  // 2-D over the 3-D
  Picture pic = read();
  EXPECT_TRUE(pic.close(20, 20, kBlue, 1));
  EXPECT_TRUE(pic.close(400 + 60, 300, kRed, 1));
  EXPECT_TRUE(pic.close(400, 300, kGreen, 1));
}

TEST_F(Render3DWorld, WorldLinesFollowTheirProjectionAndTheDepthTest) {
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  quad_z(Vector3{0, -200, 0}, 100, kBlue);
  Vector3 a{-300, 150, 200}, b{300, 100, -100};
  DrawWorldLine(a, b, screen_colour(kGreen));
  // Passes behind the quad: hidden where the quad covers it.
  DrawWorldLine(Vector3{-300, -200, 300}, Vector3{300, -200, 300}, screen_colour(kRed));
  Picture pic = read();
  for (float t : {0.1f, 0.5f, 0.9f}) {
    Vector3 p = WorldToScreen(Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
    bool hit = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) hit |= pic.close((int)p.x + dx, (int)p.y + dy, kGreen, 1);
    EXPECT_TRUE(hit) << "t " << t;
  }
  Vector3 hidden = WorldToScreen(Vector3{0, -200, 300});
  EXPECT_TRUE(pic.close((int)hidden.x, (int)hidden.y, kBlue, 1));
  EXPECT_GT(pic.find(kRed, 1).count, 20);  // visible beyond the quad's sides
}

TEST_F(Render3DWorld, ClearingDropsDrawsNotYetShown) {
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  quad_z(Vector3{0, 0, 0}, 200, kRed);
  ClearDrawTarget(0);
  Picture pic = read();
  EXPECT_TRUE(pic.close(400, 300, Pixel{0, 0, 0}, 0));
}

TEST_F(Render3DWorld, BadImagesAndEmptyDrawsDrawNothing) {
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  PolyVertex v[3] = {};
  for (int h : {-1, 0, 987654}) {
    EXPECT_EQ(DrawGraphBillboard(0, 0, 0, 0.5f, 0.5f, 100, 0, h, 1, 0), -1);
    EXPECT_EQ(DrawWorldTriangles(v, 1, h, 1), -1);
  }
  EXPECT_EQ(DrawWorldTriangles(nullptr, 4, white_image(), 1), 0);
  EXPECT_EQ(DrawWorldTriangles(v, 0, white_image(), 1), 0);
  DrawWorldSphere(Vector3{0, 0, 0}, -5, 8, 0xFFFFFF, 0, 1);
  Picture pic = read();
  EXPECT_EQ(pic.find(kWhite, 250).count, 0);
}

}  // namespace
