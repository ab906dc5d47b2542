// A picture drawn opaque over the whole target hides what was drawn before it,
// yet the depth those draws left still decides what later 3-D draws show.
#include "render3d_support.h"

namespace {

const Pixel kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kGrey{90, 90, 90};

class RenderCover : public Render3DTest {};

TEST_F(RenderCover, CoveredDrawsStillHideWhatIsBehindThem) {
  struct Case {
    const char* what;
    int cover_alpha;     // blend-mode alpha of the covering box (255: opaque)
    bool full;           // the box reaches every edge
    bool draw_behind;    // a 3-D quad behind the covered one follows the cover
    Pixel centre, corner;
  };
  const Case cases[] = {
      {"opaque cover, nothing after it", 255, true, false, kGrey, kGrey},
      {"opaque cover: the far quad is hidden where the covered near one stood", 255, true, true, kGrey,
       kBlue},
      {"see-through cover: the near quad shows through", 128, true, true, Pixel{172, 45, 45}, kBlue},
      {"cover short of one edge", 255, false, true, kGrey, kBlue},
  };
  for (const Case& c : cases) {
    ClearDrawTarget(0);
    SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
    EnableDepthTest3D(1);
    EnableDepthWrite3D(1);
    quad_z(Vector3{0, 0, 0}, 100, kRed);  // near, in the middle of the screen
    if (c.cover_alpha < 255) SetBlendMode(1, c.cover_alpha);
    DrawScreenBox(0, 0, c.full ? 800 : 799, 600, screen_colour(kGrey), 1);
    SetBlendMode(0, 0);
    if (c.draw_behind) quad_z(Vector3{0, 0, 1000}, 1500, kBlue);  // far, filling the view
    Picture pic = read();
    EXPECT_TRUE(pic.close(400, 300, c.centre, 3)) << c.what;
    EXPECT_TRUE(pic.close(30, 30, c.corner, 3)) << c.what;
  }
}

TEST_F(RenderCover, CoverOverCoverAndAClearBetweenFrames) {
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  EnableDepthTest3D(1);
  EnableDepthWrite3D(1);
  // Two covered layers: the near quad's depth comes from the first, the
  // left one's from the second; both still hide the far quad.
  quad_z(Vector3{0, 0, 0}, 100, kRed);
  DrawScreenBox(0, 0, 800, 600, screen_colour(kGrey), 1);
  quad_z(Vector3{-400, 0, 0}, 100, kGreen);
  DrawScreenBox(0, 0, 800, 600, screen_colour(kGrey), 1);
  quad_z(Vector3{0, 0, 1000}, 1500, kBlue);
  Picture pic = read();
  EXPECT_TRUE(pic.close(400, 300, kGrey, 1));
  Vector3 left = WorldToScreen(Vector3{-400, 0, 0});
  EXPECT_TRUE(pic.close((int)left.x, (int)left.y, kGrey, 1));
  EXPECT_TRUE(pic.close(30, 30, kBlue, 1));
  // A clear forgets covered draws: the next frame's far quad shows everywhere.
  ClearDrawTarget(0);
  quad_z(Vector3{0, 0, 0}, 100, kRed);
  DrawScreenBox(0, 0, 800, 600, screen_colour(kGrey), 1);
  ClearDrawTarget(0);
  quad_z(Vector3{0, 0, 1000}, 1500, kBlue);
  pic = read();
  EXPECT_TRUE(pic.close(400, 300, kBlue, 1));
}

TEST_F(RenderCover, CoveredDrawKeepsTheTextureItSampledWhenItChanges) {
  // A see-through texel of a covered quad keeps its hole in the depth buffer
  // even when the image it sampled is deleted before the depth is needed.
  SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  EnableDepthTest3D(1);
  EnableDepthWrite3D(1);
  std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 0, 0};  // left texel solid, right see-through
  GraphHandle img = image(2, 1, px);
  quad_z(Vector3{0, 0, 0}, 200, kRed, 255, img);
  DrawScreenBox(0, 0, 800, 600, screen_colour(kGrey), 1);
  DeleteGraphHandle(img);
  quad_z(Vector3{0, 0, 1000}, 1500, kBlue);
  Picture pic = read();
  EXPECT_TRUE(pic.close(400 - 60, 300, kGrey, 1));  // behind the solid half
  EXPECT_TRUE(pic.close(400 + 60, 300, kBlue, 1));  // through the hole
}

}  // namespace
