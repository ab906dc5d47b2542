// Text: Shift-JIS decoding, FreeType glyphs packed into an atlas per font, and
// the kit's default 16-pixel gothic used by DrawStringDefaultFont and
// DrawFormattedString.
#include "kit/text.h"

#include <iconv.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include FT_STROKER_H
#include FT_GLYPH_H

#include "kit/internal.h"
#include "kit/render_gl.h"

namespace {

// Process-wide FreeType library and the default font, opened lazily. default_tried makes a failed
// search for a font file happen only once until kit_text_reset clears it. The unique_ptr closes
// the font through kit_font_close, which also deletes its atlas texture.
struct TextState {
  FT_Library lib = nullptr;
  std::unique_ptr<KitFont, void (*)(KitFont*)> default_font{nullptr, kit_font_close};
  bool default_tried = false;
};

TextState& txt() {
  static TextState s;
  return s;
}

bool file_exists(const std::string& p) {
  FILE* f = fopen(p.c_str(), "rb");
  if (!f) return false;
  fclose(f);
  return true;
}

// Two-byte characters decoded once through iconv and remembered; the table
// never changes, so it is shared by every font and survives resets.
uint32_t decode_pair(unsigned char lead, unsigned char trail) {
  // Cache indexed by lead << 8 | trail, so lead 0x81 with trail 0x40 uses slot 0x8140. Zero marks
  // a pair not yet decoded.
  static std::vector<uint32_t> table(0x10000, 0);
  // Opened once. If it cannot be opened, every pair decodes to '?'.
  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  uint32_t& slot = table[(size_t)lead << 8 | trail];
  if (slot) return slot;
  uint32_t cp = '?';
  if (cd != (iconv_t)-1) {
    char in[2] = {(char)lead, (char)trail};
    char* inp = in;
    size_t inleft = 2;
    char out[8];
    char* outp = out;
    size_t outleft = sizeof out;
    // A result is taken only when exactly one 4-byte UTF-32 unit came out (8 - 4 = 4 bytes left).
    // A pair that converts to nothing or to more than one unit stays '?'.
    if (iconv(cd, &inp, &inleft, &outp, &outleft) != (size_t)-1 && outleft == 4) memcpy(&cp, out, 4);
    // Resets the converter's shift state so one pair cannot affect the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // A decoded zero is stored as '?', so a nonzero slot always means decoded. Pairs that failed are
  // cached as '?' too and are not retried.
  slot = cp ? cp : '?';
  return slot;
}

// UTF-8 by range of the code point; for example, 0x3042 becomes the three bytes E3 81 82.
void put_utf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back((char)cp);
  } else if (cp < 0x800) {
    out->push_back((char)(0xC0 | (cp >> 6)));
    out->push_back((char)(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back((char)(0xE0 | (cp >> 12)));
    out->push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back((char)(0x80 | (cp & 0x3F)));
  } else {
    out->push_back((char)(0xF0 | (cp >> 18)));
    out->push_back((char)(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back((char)(0x80 | (cp & 0x3F)));
  }
}

// Empties a font's atlas so packing starts again; what is already queued with
// the old contents is drawn first. An atlas below its largest size is
// replaced by one twice as wide instead: most text needs only a few glyphs,
// and a small atlas is quick to make.
void clear_atlas(KitFont* f) {
  // Queued quads hold texture coordinates into the current atlas contents, so they must be drawn
  // before the texture is deleted or cleared.
  kit_render_flush_all();
  if (f->atlas_size < kFontAtlasLargest) {
    kit_gl_delete_texture(f->atlas);
    f->atlas_size *= 2;
    f->atlas = kit_gl_create_clear_texture(f->atlas_size, f->atlas_size, false);
  } else {
    kit_gl_clear_texture(f->atlas);
  }
  // Every cached glyph's coordinates point into the old contents, so the cache is emptied along
  // with the shelf cursor.
  f->shelf_x = f->shelf_y = f->shelf_h = 0;
  f->glyphs.clear();
}

// Copies a glyph bitmap into the atlas as white with the coverage in alpha;
// returns false when the atlas is full.
bool pack(KitFont* f, const FT_Bitmap& bm, float* u0, float* v0, float* u1, float* v1) {
  // Shelf packing: bitmaps go left to right along a row as tall as its tallest bitmap, with a
  // one-pixel gap to the right and below each.
  int w = (int)bm.width, h = (int)bm.rows;
  *u0 = *v0 = *u1 = *v1 = 0;
  // Empty bitmaps, such as a space's, succeed with zero coordinates and take no room.
  if (w == 0 || h == 0) return true;
  // Below the largest size this returns false, so the caller grows the atlas and retries.
  if (w + 1 > f->atlas_size || h + 1 > f->atlas_size)
    return f->atlas_size >= kFontAtlasLargest;  // too large to keep: not drawn
  // Opens a new shelf under the current one. For example, in a 256 atlas with shelf_x 240, a
  // 20-wide bitmap gives 261 > 256, so it moves to shelf_y + shelf_h + 1.
  if (f->shelf_x + w + 1 > f->atlas_size) {
    f->shelf_x = 0;
    f->shelf_y += f->shelf_h + 1;
    f->shelf_h = 0;
  }
  // No room below the last shelf; the caller empties or grows the atlas and renders again.
  if (f->shelf_y + h + 1 > f->atlas_size) return false;
  int ax = f->shelf_x, ay = f->shelf_y;
  std::vector<uint8_t> rgba((size_t)w * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
      // MONO bitmaps hold one bit per pixel, most significant bit first, widened to 0 or 255.
      // Other modes hold one coverage byte per pixel.
      uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                                       : row[x];
      uint8_t* p = &rgba[((size_t)y * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = a;
    }
  kit_gl_update_texture(f->atlas, ax, ay, w, h, rgba.data());
  f->shelf_x += w + 1;
  if (h > f->shelf_h) f->shelf_h = h;
  // Coordinates are normalised by the atlas size; a bitmap at (10, 20) of 8 x 12 in a 256 atlas
  // gives u0 = 10/256 and v1 = 32/256.
  float s = (float)f->atlas_size;
  *u0 = ax / s;
  *v0 = ay / s;
  *u1 = (ax + w) / s;
  *v1 = (ay + h) / s;
  return true;
}

// Renders a glyph (and its outline for edged fonts) into the atlas.
bool render_glyph(KitFont* f, uint32_t cp, KitGlyph* g) {
  // A character that fails to load reports success with a zero-sized glyph. It is cached and draws
  // nothing.
  if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return true;
  FT_GlyphSlot slot = f->face->glyph;
  g->w = (int)slot->bitmap.width;
  g->h = (int)slot->bitmap.rows;
  g->left = slot->bitmap_left;
  g->top = slot->bitmap_top;
  // On a full atlas the whole glyph is redone by the caller, so the body and outline land in the
  // same emptied atlas.
  if (!pack(f, slot->bitmap, &g->u0, &g->v0, &g->u1, &g->v1)) return false;
  if (f->edge_size <= 0) return true;
  bool packed = true;
  FT_Stroker stroker;
  // Without a stroker the glyph keeps its body and its outline fields stay zero, so no outline is
  // drawn.
  if (FT_Stroker_New(kit_freetype(), &stroker) != 0) return true;
  // The edge size in pixels becomes 26.6 fixed point; an edge of 2 gives a radius of 128.
  FT_Stroker_Set(stroker, (FT_Fixed)f->edge_size * 64, FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph gl;
  // Reloaded without FT_LOAD_RENDER because the stroker works on the outline, not on the rendered
  // bitmap.
  if (FT_Load_Char(f->face, cp, FT_LOAD_NO_BITMAP) == 0 && FT_Get_Glyph(f->face->glyph, &gl) == 0) {
    // The outline is the glyph grown by the edge size; the body is drawn over it.
    if (FT_Glyph_Stroke(&gl, stroker, 1) == 0 &&
        FT_Glyph_To_Bitmap(&gl, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
      FT_BitmapGlyph bg = (FT_BitmapGlyph)gl;
      g->edge_w = (int)bg->bitmap.width;
      g->edge_h = (int)bg->bitmap.rows;
      g->edge_left = bg->left;
      g->edge_top = bg->top;
      packed = pack(f, bg->bitmap, &g->eu0, &g->ev0, &g->eu1, &g->ev1);
    }
    FT_Done_Glyph(gl);
  }
  FT_Stroker_Done(stroker);
  return packed;
}

// The returned pointer stays valid until a later glyph call empties the atlas and the cache.
const KitGlyph* glyph(KitFont* f, uint32_t cp) {
  auto it = f->glyphs.find(cp);
  if (it != f->glyphs.end()) return &it->second;
  KitGlyph g;
  bool emptied = false;
  while (!render_glyph(f, cp, &g)) {
    // Each clear doubles the atlas (256, 512, 1024) or empties it at the largest size. The attempt
    // stops only when an emptied largest atlas still has no room, and whatever was filled is
    // cached.
    if (emptied && f->atlas_size >= kFontAtlasLargest) break;
    clear_atlas(f);
    emptied = true;
    // Drops fields set by the failed attempt.
    g = KitGlyph();
  }
  return &(f->glyphs[cp] = g);
}

void draw_bitmap(KitFont* f, int x, int y, int w, int h, float u0, float v0, float u1, float v1,
                 const float rgba[4]) {
  // Zero-sized bitmaps (blank, unloadable or too large glyphs) are skipped.
  if (w <= 0 || h <= 0) return;
  unsigned flags = KIT_2D_BLEND;
  kit_draw2d_rect(f->atlas, x, y, (double)x + w, (double)y + h, u0, v0, u1, v1, rgba, flags);
}

// ScreenColor is read as 0xRRGGBB, so 0xFF8000 gives 1, 0.502 and 0. Alpha comes from the current
// blend mode.
void colour_of(ScreenColor c, float rgba[4]) {
  rgba[0] = ((c >> 16) & 0xFF) / 255.0f;
  rgba[1] = ((c >> 8) & 0xFF) / 255.0f;
  rgba[2] = (c & 0xFF) / 255.0f;
  rgba[3] = kit_blend_alpha();
}

// The ASCII space and U+3000 advance the pen without a glyph lookup.
bool is_blank(uint32_t cp) { return cp == ' ' || cp == 0x3000; }

}  // namespace

// If FT_Init_FreeType fails, lib stays null and the next call tries again.
FT_Library kit_freetype() {
  if (!txt().lib) FT_Init_FreeType(&txt().lib);
  return txt().lib;
}

int kit_sjis_next(const unsigned char** p, uint32_t* cp) {
  const unsigned char* s = *p;
  if (!s || !*s) return 0;
  unsigned char b = s[0];
  // A lead byte directly before the terminator falls to the one-byte path, so the terminator is
  // never stepped over.
  if (kit_is_sjis_lead(b) && s[1]) {
    *cp = decode_pair(b, s[1]);
    *p = s + 2;
    return 2;
  }
  // Bytes 0xA1..0xDF map onto U+FF61..U+FF9F: 0xA1 gives U+FF61 and 0xDF gives U+FF9F.
  if (b < 0x80) *cp = b;
  else if (b >= 0xA1 && b <= 0xDF) *cp = 0xFF61 + (b - 0xA1);  // half-width katakana
  else *cp = '?';
  *p = s + 1;
  return 1;
}

std::vector<uint32_t> kit_decode_sjis(const char* text) {
  std::vector<uint32_t> out;
  const unsigned char* p = (const unsigned char*)text;
  uint32_t cp;
  while (kit_sjis_next(&p, &cp)) out.push_back(cp);
  return out;
}

std::string kit_sjis_to_utf8(const char* text) {
  std::string out;
  const unsigned char* p = (const unsigned char*)text;
  uint32_t cp;
  while (kit_sjis_next(&p, &cp)) put_utf8(&out, cp);
  return out;
}

KitFont* kit_font_open(const std::string& host_path, int pixel_size, int edge_size) {
  FT_Face face;
  if (FT_New_Face(kit_freetype(), host_path.c_str(), 0, &face) != 0) return nullptr;
  // Clamped to 4..256, so 300 becomes 256.
  if (pixel_size < 4) pixel_size = 4;
  if (pixel_size > 256) pixel_size = 256;
  FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_size);
  KitFont* f = new KitFont;
  f->face = face;
  f->host_path = host_path;
  f->pixel_size = pixel_size;
  f->edge_size = edge_size < 0 ? 0 : edge_size;
  // The line is pixel_size tall; the baseline divides it as the face's
  // ascender and descender divide the em.
  int asc = face->ascender, desc = face->descender < 0 ? -face->descender : face->descender;
  // For example, ascender 880, descender -120 and 16 pixels give 16 * 880 / 1000 = 14.08, which
  // rounds to 14. The fallback 7/8 also gives 14 at 16 pixels.
  f->baseline = asc + desc > 0 ? (int)std::lround((double)pixel_size * asc / (asc + desc))
                               : pixel_size * 7 / 8;
  return f;
}

void kit_font_close(KitFont* f) {
  if (!f) return;
  if (f->atlas) kit_gl_delete_texture(f->atlas);
  if (f->face) FT_Done_Face(f->face);
  delete f;
}

int kit_font_measure(const KitFont* f, const char* sjis) {
  if (!f || !sjis) return 0;
  int width = 0;
  const unsigned char* p = (const unsigned char*)sjis;
  uint32_t cp;
  while (int bytes = kit_sjis_next(&p, &cp)) width += bytes == 2 ? f->pixel_size : f->pixel_size / 2;
  return width;
}

int kit_font_draw(KitFont* f, int x, int y, const char* sjis, ScreenColor colour,
                  ScreenColor edge_colour) {
  if (!f || !sjis) return 0;
  if (!f->atlas && kit_has_gl()) {
    // The atlas is made with the first drawing, once a GL context exists.
    f->atlas = kit_gl_create_clear_texture(f->atlas_size, f->atlas_size, false);
  }
  // Without GL there is no atlas, and the measured width is returned undrawn so layouts still get
  // widths.
  if (!f->atlas) return kit_font_measure(f, sjis);
  // Shifted by edge_size so an outline reaching edge_size beyond the body stays right of and below
  // (x, y).
  int base = y + f->baseline + f->edge_size;
  int half = f->pixel_size / 2;
  float rgba[4];
  // Outlines first, so no outline covers a neighbouring character's body.
  if (f->edge_size > 0) {
    colour_of(edge_colour, rgba);
    int pen = x + f->edge_size;
    const unsigned char* p = (const unsigned char*)sjis;
    uint32_t cp;
    while (int bytes = kit_sjis_next(&p, &cp)) {
      if (!is_blank(cp)) {
        // glyph may empty the atlas, but clear_atlas flushes earlier quads first.
        const KitGlyph* g = glyph(f, cp);
        draw_bitmap(f, pen + g->edge_left, base - g->edge_top, g->edge_w, g->edge_h, g->eu0, g->ev0,
                    g->eu1, g->ev1, rgba);
      }
      pen += bytes == 2 ? 2 * half : half;
    }
  }
  colour_of(colour, rgba);
  int pen = x + f->edge_size;
  const unsigned char* p = (const unsigned char*)sjis;
  uint32_t cp;
  while (int bytes = kit_sjis_next(&p, &cp)) {
    if (!is_blank(cp)) {
      const KitGlyph* g = glyph(f, cp);
      draw_bitmap(f, pen + g->left, base - g->top, g->w, g->h, g->u0, g->v0, g->u1, g->v1, rgba);
    }
    pen += bytes == 2 ? 2 * half : half;
  }
  // The edge offset is left out of the width; with edge 2, a pen ending at x + 2 + 32 gives 32.
  return pen - x - f->edge_size;
}

std::string kit_default_font_path() {
  const char* candidates[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                              "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
  std::string own;
  // The kit's own face comes first when its path resolves and kit_font_file_ok accepts it. The
  // host files are tried only after it.
  if (kit_resolve_path("font/fontdata.svd", &own) && kit_font_file_ok(own)) return own;
  for (const char* c : candidates)
    if (file_exists(c)) return c;
  // No file found: kit_default_font then stays null.
  return "";
}

KitFont* kit_default_font() {
  TextState& s = txt();
  if (!s.default_tried) {
    s.default_tried = true;
    std::string path = kit_default_font_path();
    if (!path.empty()) s.default_font.reset(kit_font_open(path, 16, 0));
  }
  return s.default_font.get();
}

// Resetting closes the default font, deleting its atlas, and lets the next kit_default_font search
// again.
void kit_text_reset() {
  txt().default_font.reset();
  txt().default_tried = false;
  extern void kit_font_handles_reset();
  kit_font_handles_reset();
}

int DrawStringDefaultFont(int x, int y, const char* text, ScreenColor colour, ScreenColor edge) {
  kit_trace("DrawStringDefaultFont", "%d %d %06x %s", x, y, colour, text ? text : "");
  if (!text) return -1;
  // A null default font is handled by kit_font_draw, which returns 0 and draws nothing.
  if (kit_has_gl()) kit_font_draw(kit_default_font(), x, y, text, colour, edge);
  return 0;
}

int DrawFormattedString(int x, int y, ScreenColor colour, const char* format, ...) {
  if (!format) return -1;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  // Output longer than 1023 characters is cut short by vsnprintf.
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  kit_trace("DrawFormattedString", "%d %d %06x %s", x, y, colour, buf);
  if (kit_has_gl()) kit_font_draw(kit_default_font(), x, y, buf, colour, 0);
  return 0;
}
