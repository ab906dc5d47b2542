// The canvas behind the placeholder images: simple antialiased shapes and text
// rendered with FreeType from the same IPA Gothic face the game uses.
#include "tools/contentgen/images_canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include FT_GLYPH_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/contentgen/contentgen.h"

namespace {

// Opens the font once per run: `tried` is set before the first attempt, so a failed library init
// or missing font files are not retried and later calls keep returning nullptr. The paths are
// tried in order and the first face that loads is kept, with nothing here releasing it.
FT_Face label_face() {
  static FT_Library lib = nullptr;
  static FT_Face face = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const char* paths[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                           "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
    if (FT_Init_FreeType(&lib) == 0)
      for (const char* p : paths)
        if (FT_New_Face(lib, p, 0, &face) == 0) break;
  }
  return face;
}

// The library comes from the loaded face's glyph slot, so the stroker in draw_label is created on
// the same library that owns the face; nullptr when no font loaded.
FT_Library label_library() {
  FT_Face f = label_face();
  return f ? f->glyph->library : nullptr;
}

// The lead byte sets how many continuation bytes follow and which of its low bits are kept; each
// continuation byte adds six more bits. Example: E3 81 82 gives (3 << 12) | (1 << 6) | 2 = 0x3042.
// Bytes below 0xC0 are taken as they are.
std::vector<uint32_t> decode_utf8(const char* s) {
  std::vector<uint32_t> out;
  const unsigned char* p = (const unsigned char*)s;
  while (*p) {
    uint32_t c = *p;
    int extra = 0;
    if (c >= 0xF0) { c &= 0x07; extra = 3; }
    else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
    else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
    ++p;
    // The `*p` test stops at the terminator, so a sequence cut short ends the string instead of
    // reading past it.
    for (int i = 0; i < extra && *p; ++i, ++p) c = (c << 6) | (*p & 0x3F);
    out.push_back(c);
  }
  return out;
}

// Each byte of the 8-bit coverage bitmap becomes the coverage for blend_pixel at (left + x, top +
// y); pitch is the row stride, and zero bytes are skipped.
void blit_bitmap(Canvas& c, const FT_Bitmap& bm, int left, int top, Rgba colour) {
  for (int y = 0; y < (int)bm.rows; ++y)
    for (int x = 0; x < (int)bm.width; ++x) {
      uint8_t a = bm.buffer[y * bm.pitch + x];
      if (a) blend_pixel(c, left + x, top + y, colour, a / 255.0f);
    }
}

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

Canvas make_canvas(int w, int h, Rgba fill) {
  Canvas c;
  c.w = w;
  c.h = h;
  // The size is computed in size_t before the multiply by 4, and every pixel starts as `fill`.
  c.px.resize((size_t)w * h * 4);
  for (size_t i = 0; i < c.px.size(); i += 4) {
    c.px[i] = fill.r;
    c.px[i + 1] = fill.g;
    c.px[i + 2] = fill.b;
    c.px[i + 3] = fill.a;
  }
  return c;
}

void set_pixel(Canvas& c, int x, int y, Rgba k) {
  // Writes outside the canvas are dropped, which lets every shape routine draw partly off the edge
  // without its own clipping.
  if (x < 0 || y < 0 || x >= c.w || y >= c.h) return;
  uint8_t* p = &c.px[((size_t)y * c.w + x) * 4];
  p[0] = k.r;
  p[1] = k.g;
  p[2] = k.b;
  p[3] = k.a;
}

Rgba get_pixel(const Canvas& c, int x, int y) {
  // Reads outside give transparent black, which paste then skips.
  if (x < 0 || y < 0 || x >= c.w || y >= c.h) return {0, 0, 0, 0};
  const uint8_t* p = &c.px[((size_t)y * c.w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void blend_pixel(Canvas& c, int x, int y, Rgba k, float coverage) {
  if (x < 0 || y < 0 || x >= c.w || y >= c.h) return;
  // Straight-alpha source-over: sa is the colour's alpha times coverage, oa = sa + da(1 − sa), and
  // each channel is the alpha-weighted mix divided by oa. Example: white at sa 0.5 over opaque
  // black gives oa 1 and channels lround(127.5) = 128.
  float sa = clamp01(k.a / 255.0f * coverage);
  // Returning here on zero alpha also keeps oa at least sa, so the division in mix never sees
  // zero.
  if (sa <= 0) return;
  uint8_t* p = &c.px[((size_t)y * c.w + x) * 4];
  float da = p[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  auto mix = [&](uint8_t s, uint8_t d) {
    return (uint8_t)std::lround((s * sa + d * da * (1 - sa)) / oa);
  };
  p[0] = mix(k.r, p[0]);
  p[1] = mix(k.g, p[1]);
  p[2] = mix(k.b, p[2]);
  p[3] = (uint8_t)std::lround(oa * 255);
}

// Blends rather than replaces, so translucent colours layer over what is already there; a
// non-positive w or h draws nothing.
void fill_rect(Canvas& c, int x, int y, int w, int h, Rgba k) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) blend_pixel(c, i, j, k);
}

void clear_rect(Canvas& c, int x, int y, int w, int h, Rgba k) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set_pixel(c, i, j, k);
}

void frame_rect(Canvas& c, int x, int y, int w, int h, Rgba k, int t) {
  fill_rect(c, x, y, w, t, k);
  fill_rect(c, x, y + h - t, w, t, k);
  // The side strips are shortened by 2t so the corners are blended once only, which matters for
  // translucent colours. Example: h 10, t 2 gives sides of 6 rows starting at y + 2.
  fill_rect(c, x, y + t, t, h - 2 * t, k);
  fill_rect(c, x + w - t, y + t, t, h - 2 * t, k);
}

void gradient_rect(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom) {
  for (int j = 0; j < h; ++j) {
    // f runs from 0 on the first row to 1 on the last, so both end colours appear exactly; example
    // h 3 gives 0, 0.5, 1. A single row uses `top`.
    float f = h > 1 ? (float)j / (h - 1) : 0;
    Rgba k{(uint8_t)std::lround(top.r + (bottom.r - top.r) * f),
           (uint8_t)std::lround(top.g + (bottom.g - top.g) * f),
           (uint8_t)std::lround(top.b + (bottom.b - top.b) * f),
           (uint8_t)std::lround(top.a + (bottom.a - top.a) * f)};
    fill_rect(c, x, y + j, w, 1, k);
  }
}

void fill_ellipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba k) {
  // The box is padded by one pixel on each side so rim pixels whose samples fall inside are not
  // missed.
  int x0 = (int)std::floor(cx - rx - 1), x1 = (int)std::ceil(cx + rx + 1);
  int y0 = (int)std::floor(cy - ry - 1), y1 = (int)std::ceil(cy + ry + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Four samples per pixel smooth the rim.
      int inside = 0;
      for (int s = 0; s < 4; ++s) {
        // s & 1 picks the sample column and s >> 1 the row: the four points sit at the quarter
        // positions (0.25 or 0.75) of the pixel, tested against the normalised ellipse equation.
        float px = x + 0.25f + 0.5f * (s & 1) - cx, py = y + 0.25f + 0.5f * (s >> 1) - cy;
        if ((px * px) / (rx * rx) + (py * py) / (ry * ry) <= 1.0f) ++inside;
      }
      if (inside) blend_pixel(c, x, y, k, inside / 4.0f);
    }
}

void fill_disc(Canvas& c, float cx, float cy, float r, Rgba k) { fill_ellipse(c, cx, cy, r, r, k); }

void soft_disc(Canvas& c, float cx, float cy, float r, Rgba k) {
  int x0 = (int)std::floor(cx - r), x1 = (int)std::ceil(cx + r);
  int y0 = (int)std::floor(cy - r), y1 = (int)std::ceil(cy + r);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // One sample at the pixel centre; d is the distance as a fraction of the radius and coverage
      // is (1 − d)², so d 0.5 gives 0.25.
      float d = std::sqrt(dx * dx + dy * dy) / r;
      if (d < 1) blend_pixel(c, x, y, k, (1 - d) * (1 - d));
    }
}

void fill_triangle(Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2, Rgba k) {
  int minx = (int)std::floor(std::min({x0, x1, x2})), maxx = (int)std::ceil(std::max({x0, x1, x2}));
  int miny = (int)std::floor(std::min({y0, y1, y2})), maxy = (int)std::ceil(std::max({y0, y1, y2}));
  auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  // Dividing each edge value by the signed area makes all three weights non-negative inside
  // whichever way the corners wind; collinear corners give zero area and nothing is drawn.
  float area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0) return;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      int inside = 0;
      for (int s = 0; s < 4; ++s) {
        float px = x + 0.25f + 0.5f * (s & 1), py = y + 0.25f + 0.5f * (s >> 1);
        float a = edge(x1, y1, x2, y2, px, py) / area, b = edge(x2, y2, x0, y0, px, py) / area,
              d = edge(x0, y0, x1, y1, px, py) / area;
        if (a >= 0 && b >= 0 && d >= 0) ++inside;
      }
      if (inside) blend_pixel(c, x, y, k, inside / 4.0f);
    }
}

void draw_thick_line(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba k) {
  float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  // (nx, ny) is the unit normal scaled to half the width, and the two triangles cover the quad
  // between the offset endpoints, with square ends. Example: (0, 0) to (10, 0) at width 4 gives a
  // normal of (0, 2).
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  fill_triangle(c, x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, k);
  fill_triangle(c, x0 + nx, y0 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, k);
}

int label_width(int size, const char* utf8) {
  int w = 0;
  // Half the size for ASCII and U+FF61..U+FF9F, the full size otherwise, without consulting the
  // font; draw_label advances its pen by the same rule, so the two agree. Example: size 20, "HP計"
  // is 10 + 10 + 20 = 40.
  for (uint32_t cp : decode_utf8(utf8)) w += cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? size / 2 : size;
  return w;
}

int draw_label(Canvas& c, int x, int y, int size, const char* utf8, Rgba colour, Rgba edge,
               int outline) {
  FT_Face face = label_face();
  if (!face) return 0;
  FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size);
  // The baseline sits 1802/2048 of the size below y: size 32 gives 28 pixels.
  int base = y + (int)std::lround(size * 1802.0 / 2048.0);
  int pen = x;
  // Pass 0 strokes every glyph in `edge`, then pass 1 fills them in `colour` on top, so the fill
  // covers the inner half of the stroke; with no outline, pass 0 is skipped.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    pen = x;
    for (uint32_t cp : decode_utf8(utf8)) {
      int advance = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? size / 2 : size;
      if (pass == 0) {
        FT_Stroker stroker;
        FT_Glyph glyph;
        // The outline is loaded without a bitmap so it can be stroked; the stroker radius is in
        // 26.6 fixed point, so outline * 64 is `outline` pixels.
        if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP) == 0 && FT_Get_Glyph(face->glyph, &glyph) == 0) {
          if (FT_Stroker_New(label_library(), &stroker) == 0) {
            FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // inside = 0 keeps the outer border, and destroy = 1 makes both calls replace `glyph`,
            // so the single FT_Done_Glyph below releases whatever glyph resulted.
            if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
                FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
              FT_BitmapGlyph bg = (FT_BitmapGlyph)glyph;
              // A bitmap's top is measured upward from the baseline, hence base − top.
              blit_bitmap(c, bg->bitmap, pen + bg->left, base - bg->top, edge);
            }
            FT_Stroker_Done(stroker);
          }
          FT_Done_Glyph(glyph);
        }
      } else if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot g = face->glyph;
        blit_bitmap(c, g->bitmap, pen + g->bitmap_left, base - g->bitmap_top, colour);
      }
      pen += advance;
    }
  }
  // The total pen advance, equal to label_width; 0 when no font loaded.
  return pen - x;
}

void draw_label_centred(Canvas& c, int x, int y, int w, int h, int size, const char* utf8,
                        Rgba colour, Rgba edge, int outline) {
  int tw = label_width(size, utf8);
  // The text height is taken as the pixel size, not the glyph box; with integer division, text
  // wider than the box starts left of x.
  draw_label(c, x + (w - tw) / 2, y + (h - size) / 2, size, utf8, colour, edge, outline);
}

void paste(Canvas& dst, const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) {
      Rgba k = get_pixel(src, i, j);
      // Fully transparent source pixels are skipped and the rest are blended, with parts off the
      // destination clipped by blend_pixel.
      if (k.a) blend_pixel(dst, x + i, y + j, k);
    }
}

bool write_png(const std::string& game_dir, const std::string& relative, const Canvas& c) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = (png_uint_32)c.w;
  img.height = (png_uint_32)c.h;
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call only measures the encoded size and fails without a message; a row stride of 0
  // means packed rows of w * 4 bytes, the canvas layout.
  if (!png_image_write_get_memory_size(img, size, 0, c.px.data(), 0, nullptr)) return false;
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, c.px.data(), 0, nullptr)) {
    fprintf(stderr, "contentgen: cannot encode %s\n", relative.c_str());
    return false;
  }
  // The buffer is trimmed to the length actually written before it goes to write_content_file.
  bytes.resize(size);
  return write_content_file(game_dir, relative, bytes);
}

bool read_png(const std::string& host_path, Canvas* out) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, host_path.c_str())) return false;
  // Setting RGBA after the header read makes libpng convert any colour type to the canvas layout;
  // `*out` is replaced before decoding, so on failure it holds a blank canvas of the header's
  // size.
  img.format = PNG_FORMAT_RGBA;
  *out = make_canvas((int)img.width, (int)img.height);
  bool ok = png_image_finish_read(&img, nullptr, out->px.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

bool read_png_size(const std::string& host_path, int* w, int* h) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  // Only the header is read; png_image_free then releases the opened file without decoding pixels.
  if (!png_image_begin_read_from_file(&img, host_path.c_str())) return false;
  *w = (int)img.width;
  *h = (int)img.height;
  png_image_free(&img);
  return true;
}
