// Helpers of the 3-D pixel tests: the back buffer as a picture with blob
// finding, image files made on the fly, and coloured world quads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "image_offscreen.h"
#include "test_support.h"

// The back buffer read once; pixel (x, y) with y down from the top row.
struct Picture {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  Pixel at(int x, int y) const {
    const uint8_t* p = rgb.data() + ((size_t)y * w + x) * 3;
    return Pixel{p[0], p[1], p[2]};
  }
  // The pixel is within `tol` of `want` on every channel.
  bool close(int x, int y, Pixel want, int tol) const {
    Pixel c = at(x, y);
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol &&
           std::abs(c.b - want.b) <= tol;
  }
  // Centroid and bounding box of the pixels near `want`; count 0 when none.
  struct Blob {
    int count = 0;
    double cx = 0, cy = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  Blob find(Pixel want, int tol) const {
    return find_if([&](int x, int y) { return close(x, y, want, tol); });
  }
  // Everything drawn over the black of a cleared target.
  Blob not_black() const {
    return find_if([&](int x, int y) {
      Pixel c = at(x, y);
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

// The offscreen fixture with a scratch game directory for image and model
// files and lighting off (so colours come out as drawn). With
// ORVANTA_TEST_KEEP_PNG set every test leaves its picture, for looking at.
class Render3DTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    dir_ = make_temp_dir("render3d");
    KitTestSetGameDir(dir_.c_str());
    EnableLighting(0);
  }
  void TearDown() override {
    const char* keep = getenv("ORVANTA_TEST_KEEP_PNG");
    if (keep && *keep && !HasFailure()) save_frame();
    OffscreenTest::TearDown();
  }
  Picture read() {
    Picture p;
    EXPECT_TRUE(KitTestReadBackBuffer(&p.rgb, &p.w, &p.h));
    return p;
  }
  // An image handle of RGBA pixels (top row first), through a PNG file.
  GraphHandle image(int w, int h, const std::vector<uint8_t>& rgba) {
    std::string name = "image" + std::to_string(++images_) + ".png";
    EXPECT_TRUE(write_rgba_png(dir_ + "/" + name, w, h, rgba));
    GraphHandle g = LoadGraphFile(name.c_str(), 0);
    EXPECT_GT(g, 0);
    return g;
  }
  // A 1 x 1 white image, so world triangles show their vertex colours.
  GraphHandle white_image() {
    if (white_ <= 0) white_ = image(1, 1, {255, 255, 255, 255});
    return white_;
  }
  // A square facing -z (towards a camera on the -z side), centred at c.
  void quad_z(Vector3 c, float half, Pixel col, int alpha = 255, GraphHandle image = -1) {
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
  void quad_y(Vector3 c, float half, Pixel col, GraphHandle image = -1, float uv_span = 1.0f) {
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
  std::string dir_;
  GraphHandle white_ = -1;
  int images_ = 0;
};

inline ScreenColor screen_colour(Pixel c) { return MakeScreenColor(c.r, c.g, c.b); }
