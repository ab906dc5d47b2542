// Screenshots: SaveDrawScreen writes the back buffer as it is before the
// frame is presented, as a 24-bit BMP, whole or in part.
#include <cstdio>

#include "kit/image_offscreen.h"

namespace {

// Reads a 24-bit bottom-up BMP into RGB rows, top first.
bool read_bmp(const std::string& path, std::vector<uint8_t>* rgb, int* w, int* h) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t hdr[54];
  bool ok = fread(hdr, 1, 54, f) == 54 && hdr[0] == 'B' && hdr[1] == 'M' && hdr[28] == 24;
  auto get32 = [&](int at) { return (int)(hdr[at] | hdr[at + 1] << 8 | hdr[at + 2] << 16 | hdr[at + 3] << 24); };
  if (ok) {
    *w = get32(18);
    *h = get32(22);
    int stride = (*w * 3 + 3) & ~3;
    std::vector<uint8_t> row((size_t)stride);
    rgb->assign((size_t)*w * *h * 3, 0);
    for (int y = *h - 1; y >= 0 && ok; --y) {
      ok = fread(row.data(), 1, row.size(), f) == row.size();
      for (int x = 0; x < *w; ++x)
        for (int k = 0; k < 3; ++k) (*rgb)[((size_t)y * *w + x) * 3 + k] = row[x * 3 + 2 - k];
    }
  }
  fclose(f);
  return ok;
}

class Screenshot : public OffscreenTest {};

TEST_F(Screenshot, SavedPictureEqualsTheRenderedFrame) {
  std::string dir = make_temp_dir();
  KitTestSetGameDir(dir.c_str());
  for (int i = 0; i < 40; ++i)
    DrawScreenBox(i * 20, i * 15, i * 20 + 60, i * 15 + 40, MakeScreenColor(i * 6, 255 - i * 6, (i * 37) & 255), 1);
  DrawFormattedString(10, 10, MakeScreenColor(255, 255, 0), "Save_sc0 %d", 42);
  ASSERT_EQ(SaveDrawScreen(0, 0, 800, 600, "Save_sc0.bmp", 0, 80, 1, -1), 0);
  grab();
  std::vector<uint8_t> saved;
  int w = 0, h = 0;
  ASSERT_TRUE(read_bmp(dir + "/Save_sc0.bmp", &saved, &w, &h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(saved == frame_) << "the screenshot differs from the frame";

  // Presenting does not change what a later screenshot sees; a part is cut exactly.
  PresentBackBuffer();
  ASSERT_EQ(SaveDrawScreen(10, 20, 110, 70, ".\\part.bmp", 0, 80, 1, -1), 0);
  ASSERT_TRUE(read_bmp(dir + "/part.bmp", &saved, &w, &h));
  ASSERT_EQ(w, 100);
  ASSERT_EQ(h, 50);
  int mismatches = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
      for (int k = 0; k < 3; ++k)
        mismatches += saved[((size_t)y * 100 + x) * 3 + k] != frame_[((size_t)(y + 20) * 800 + x + 10) * 3 + k];
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(SaveDrawScreen(0, 0, 800, 600, "..\\escape.bmp", 0, 80, 1, -1), -1);
}

}  // namespace
