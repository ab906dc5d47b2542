// Helpers of the 3-D pixel tests: an offscreen window per test, the back
// buffer as pixels, coloured quads and markers, and PNGs of failed pictures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "test_support.h"

struct Rgb {
  int r, g, b;
};

// The back buffer read once; pixel (x, y) with y down from the top row.
struct Picture {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  Rgb at(int x, int y) const {
    const uint8_t* p = rgb.data() + ((size_t)y * w + x) * 3;
    return Rgb{p[0], p[1], p[2]};
  }
  // Pixels that differ from black by more than `tolerance` on some channel
  // and are close to `want`.
  bool close(int x, int y, Rgb want, int tol) const {
    Rgb c = at(x, y);
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol &&
           std::abs(c.b - want.b) <= tol;
  }
  // Centroid and bounding box of the pixels near `want`; count 0 when none.
  struct Blob {
    int count = 0;
    double cx = 0, cy = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  Blob find(Rgb want, int tol) const {
    return find_if([&](int x, int y) { return close(x, y, want, tol); });
  }
  // Everything drawn over the black of a cleared target.
  Blob not_black() const {
    return find_if([&](int x, int y) {
      Rgb c = at(x, y);
      return c.r + c.g + c.b > 24;
    });
  }
  template <typename Pred>
  Blob find_if(Pred pred) const {
    Blob b;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (pred(x, y)) {
          ++b.count;
          b.cx += x + 0.5;
          b.cy += y + 0.5;
          if (x < b.x0) b.x0 = x;
          if (y < b.y0) b.y0 = y;
          if (x > b.x1) b.x1 = x;
          if (y > b.y1) b.y1 = y;
        }
    if (b.count) {
      b.cx /= b.count;
      b.cy /= b.count;
    }
    return b;
  }
};

// A fixture with a real GL context through SDL's offscreen driver. Failed
// tests leave their picture under $ORVANTA_TEST_OUTPUT (all tests do when
// ORVANTA_TEST_KEEP_PNG is set, for looking at them).
class Render3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    KitTestSetMode(KIT_MODE_WINDOW);
    KitTestReset();
    KitTestSetGameDir(game_dir().c_str());
    ASSERT_EQ(InitializeLibrary(), 0);
    SetDrawTarget(-2);
    ClearDrawTarget(0);
    EnableLighting(0);
  }
  void TearDown() override {
    const char* keep = getenv("ORVANTA_TEST_KEEP_PNG");
    if (HasFailure() || (keep && *keep)) save_png();
    ShutdownLibrary();
    const char* mode = getenv("ORVANTA_KIT_MODE");
    KitTestSetMode(mode && strcmp(mode, "headless") == 0 ? KIT_MODE_HEADLESS : KIT_MODE_WINDOW);
    KitTestReset();
  }
  void save_png() {
    const char* out = getenv("ORVANTA_TEST_OUTPUT");
    std::string dir = (out && *out) ? out : "/tmp";
    mkdir(dir.c_str(), 0755);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    KitTestSavePng((dir + "/" + name + ".png").c_str());
  }
  Picture read() {
    Picture p;
    EXPECT_TRUE(KitTestReadBackBuffer(&p.rgb, &p.w, &p.h));
    return p;
  }
  // A 1 x 1 white image, so world triangles show their vertex colours.
  GraphHandle white_image() {
    if (white_ <= 0) {
      const uint8_t px[4] = {255, 255, 255, 255};
      white_ = KitTestMakeImage(1, 1, px);
    }
    return white_;
  }
  // A square facing -z (towards a camera on the -z side), centred at c.
  void quad_z(Vector3 c, float half, Rgb col, int alpha = 255, GraphHandle image = -1) {
    PolyVertex v[6];
    const float dx[6] = {-1, 1, 1, -1, 1, -1}, dy[6] = {1, 1, -1, 1, -1, -1};
    for (int i = 0; i < 6; ++i) {
      v[i] = PolyVertex{};
      v[i].position = Vector3{c.x + dx[i] * half, c.y + dy[i] * half, c.z};
      v[i].diffuse = MakeVertexColor(col.r, col.g, col.b, alpha);
      v[i].u = (dx[i] + 1) * 0.5f;
      v[i].v = (1 - dy[i]) * 0.5f;
    }
    DrawWorldTriangles(v, 2, image > 0 ? image : white_image(), 1);
  }
  // A horizontal square at height y (a floor), with UVs over 0..uv_span.
  void quad_y(Vector3 c, float half, Rgb col, GraphHandle image = -1, float uv_span = 1.0f) {
    PolyVertex v[6];
    const float dx[6] = {-1, 1, 1, -1, 1, -1}, dz[6] = {1, 1, -1, 1, -1, -1};
    for (int i = 0; i < 6; ++i) {
      v[i] = PolyVertex{};
      v[i].position = Vector3{c.x + dx[i] * half, c.y, c.z + dz[i] * half};
      v[i].diffuse = MakeVertexColor(col.r, col.g, col.b, 255);
      v[i].u = (dx[i] + 1) * 0.5f * uv_span;
      v[i].v = (1 - dz[i]) * 0.5f * uv_span;
    }
    DrawWorldTriangles(v, 2, image > 0 ? image : white_image(), 1);
  }
  GraphHandle white_ = -1;
};

inline ScreenColor screen_colour(Rgb c) { return MakeScreenColor(c.r, c.g, c.b); }
