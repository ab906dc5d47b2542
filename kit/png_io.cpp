// PNG and BMP files: decoding images to RGBA, writing screenshots.
#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/internal.h"
#include "kit/render_gl.h"

// The largest picture the game can need: larger files are refused before
// their pixels are decoded (a small file can claim a huge image).
const int kMaxImageSide = 4096;

namespace {

// Why a PNG file cannot be decoded, told once on stderr; false always.
bool refuse_png(const char* host_path, const std::string& reason) {
  kit_report_load_failure("image", kit_display_host_path(host_path), reason);
  return false;
}

}  // namespace

// Decodes a PNG (grey, RGB, RGBA, palette) to 8-bit RGBA rows, top row first.
// A file that cannot be decoded is told on stderr with the reason.
bool kit_decode_png(const char* host_path, std::vector<uint8_t>* rgba, int* w, int* h) {
  FILE* f = fopen(host_path, "rb");
  if (!f) return refuse_png(host_path, std::string("cannot read (") + strerror(errno) + ")");
  uint8_t signature[8] = {};
  size_t got = fread(signature, 1, sizeof signature, f);
  fclose(f);
  if (got == 0) return refuse_png(host_path, "empty file");
  if (got < sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0)
    return refuse_png(host_path, "not a PNG file (bad header)");
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, host_path)) {
    std::string why = std::string("damaged PNG data (") + img.message + ")";
    png_image_free(&img);
    return refuse_png(host_path, why);
  }
  img.format = PNG_FORMAT_RGBA;
  if (img.width == 0 || img.height == 0 || img.width > (png_uint_32)kMaxImageSide ||
      img.height > (png_uint_32)kMaxImageSide) {
    char why[128];
    snprintf(why, sizeof why, "image too large (%u x %u pixels; at most %d x %d)", (unsigned)img.width,
             (unsigned)img.height, kMaxImageSide, kMaxImageSide);
    png_image_free(&img);
    return refuse_png(host_path, why);
  }
  rgba->resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgba->data(), 0, nullptr)) {
    std::string why = std::string("damaged PNG data (") + img.message + ")";
    png_image_free(&img);
    std::vector<uint8_t>().swap(*rgba);
    return refuse_png(host_path, why);
  }
  *w = (int)img.width;
  *h = (int)img.height;
  return true;
}

// The window icon as a surface that owns its pixels: freeing the surface
// once the window has taken its copy frees everything.
SDL_Surface* kit_load_png_surface(const char* host_path) {
  std::vector<uint8_t> pixels;
  int w, h;
  if (!kit_decode_png(host_path, &pixels, &w, &h)) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < h; ++y)
    memcpy((uint8_t*)surface->pixels + (size_t)y * surface->pitch, pixels.data() + (size_t)y * w * 4,
           (size_t)w * 4);
  return surface;
}

bool kit_save_png(const char* host_path, const std::vector<uint8_t>& rgb, int w, int h) {
  if ((int)rgb.size() < w * h * 3) return false;
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = (png_uint_32)w;
  img.height = (png_uint_32)h;
  img.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&img, host_path, 0, rgb.data(), 0, nullptr) != 0;
}

// A 24-bit bottom-up BMP; rows padded to four bytes.
bool kit_save_bmp(const char* host_path, const std::vector<uint8_t>& rgb, int w, int h) {
  if (w <= 0 || h <= 0 || (int)rgb.size() < w * h * 3) return false;
  int stride = (w * 3 + 3) & ~3;
  uint32_t image_size = (uint32_t)stride * h, file_size = 54 + image_size;
  uint8_t hdr[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) hdr[at + i] = (uint8_t)(v >> (8 * i));
  };
  put32(2, file_size);
  put32(10, 54);
  put32(14, 40);
  put32(18, (uint32_t)w);
  put32(22, (uint32_t)h);
  hdr[26] = 1;
  hdr[28] = 24;
  put32(34, image_size);
  put32(38, 2835);
  put32(42, 2835);
  std::string tmp = std::string(host_path) + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(hdr, 1, 54, f) == 54;
  std::vector<uint8_t> row((size_t)stride, 0);
  for (int y = h - 1; y >= 0 && ok; --y) {
    const uint8_t* src = rgb.data() + (size_t)y * w * 3;
    for (int x = 0; x < w; ++x) {
      row[x * 3 + 0] = src[x * 3 + 2];
      row[x * 3 + 1] = src[x * 3 + 1];
      row[x * 3 + 2] = src[x * 3 + 0];
    }
    ok = fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  ok = (fclose(f) == 0) && ok;
  if (!ok || rename(tmp.c_str(), host_path) != 0) {
    remove(tmp.c_str());
    return false;
  }
  return true;
}

int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path, int type, int quality,
                   int flag, int unused) {
  kit_trace("SaveDrawScreen", "%d %d %d %d %s", x1, y1, x2, y2, path ? path : "");
  std::string host;
  if (!kit_resolve_path(path, &host, false)) return -1;
  int sw = kit_core().screen_width, sh = kit_core().screen_height;
  std::vector<uint8_t> full;
  if (kit_has_gl()) {
    if (!kit_render_read_pixels(&full)) return -1;
  } else {
    full.assign((size_t)sw * sh * 3, 0);  // headless: no picture, but the file is real
  }
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > sw) x2 = sw;
  if (y2 > sh) y2 = sh;
  if (x2 <= x1 || y2 <= y1) return -1;
  int w = x2 - x1, h = y2 - y1;
  std::vector<uint8_t> part((size_t)w * h * 3);
  for (int y = 0; y < h; ++y)
    memcpy(part.data() + (size_t)y * w * 3, full.data() + ((size_t)(y1 + y) * sw + x1) * 3, (size_t)w * 3);
  return kit_save_bmp(host.c_str(), part, w, h) ? 0 : -1;
}
