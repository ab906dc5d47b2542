// Shared helpers of the pixel tests: an offscreen GL kit per test, pixel
// reads of the back buffer, RGBA fixture images written as PNG, and a PNG of
// the frame under $ORVANTA_TEST_OUTPUT when a test fails.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_support.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

struct Pixel {
  int r, g, b;
};

inline std::string make_temp_dir() { return make_temp_dir("pixels"); }

// Writes a w x h RGBA image (rows top first) as a PNG.
inline bool write_rgba_png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = (png_uint_32)w;
  img.height = (png_uint_32)h;
  img.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// An image of the generated content as RGBA rows, top row first (empty when
// the file cannot be read).
struct ContentImage {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
};

inline ContentImage read_content_image(const char* relative) {
  ContentImage p;
  std::string path = std::string(getenv("ORVANTA_GAME_DIR") ? getenv("ORVANTA_GAME_DIR") : ".") + "/" + relative;
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return p;
  img.format = PNG_FORMAT_RGBA;
  p.w = (int)img.width;
  p.h = (int)img.height;
  p.rgba.resize(PNG_IMAGE_SIZE(img));
  png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr);
  return p;
}

// A window-mode kit on SDL's offscreen driver, cleared to black.
class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    KitTestReset();
    KitTestSetMode(KIT_MODE_WINDOW);
    saved_dir_ = KitTestGetGameDir();
    ASSERT_EQ(InitializeLibrary(), 0) << "no offscreen GL context";
    SetDrawTarget(-2);
    ClearDrawTarget(0);
  }
  void TearDown() override {
    if (HasFailure()) save_frame();
    ShutdownLibrary();
    KitTestSetMode(KIT_MODE_HEADLESS);
    KitTestReset();
    KitTestSetGameDir(saved_dir_.c_str());
  }

  // Reads the frame as drawn so far (pending batches are flushed).
  void grab() {
    int w = 0, h = 0;
    ASSERT_TRUE(KitTestReadBackBuffer(&frame_, &w, &h));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
  }
  Pixel at(int x, int y) const {
    const uint8_t* p = &frame_[((size_t)y * 800 + x) * 3];
    return Pixel{p[0], p[1], p[2]};
  }
  // The pixel, within a tolerance per channel.
  ::testing::AssertionResult near(int x, int y, Pixel want, int tolerance = 3) const {
    Pixel got = at(x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", "
                                         << got.g << ", " << got.b << "), wanted (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
  }
  void save_frame() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    save_frame_as(std::string(info->test_suite_name()) + "." + info->name());
  }
  // Writes the frame as $ORVANTA_TEST_OUTPUT/<name>.png (for a person to look at).
  void save_frame_as(const std::string& name) {
    const char* out = getenv("ORVANTA_TEST_OUTPUT");
    if (!out) return;
    mkdir(out, 0755);
    KitTestSavePng((std::string(out) + "/" + name + ".png").c_str());
  }

  std::vector<uint8_t> frame_;
  std::string saved_dir_;
};
