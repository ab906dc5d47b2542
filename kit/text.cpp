// Text: Shift-JIS decoding, FreeType glyphs packed into an atlas per font, and
// the kit's default 16-pixel gothic used by DrawFormattedString.
#include "kit/text.h"

#include <iconv.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kit/internal.h"
#include "kit/render_gl.h"

namespace {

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

// Copies a glyph bitmap into the atlas; returns false when the atlas is full.
bool pack(KitFont* f, const FT_Bitmap& bm, float* u0, float* v0, float* u1, float* v1) {
  int w = (int)bm.width, h = (int)bm.rows;
  if (w == 0 || h == 0) {
    *u0 = *v0 = *u1 = *v1 = 0;
    return true;
  }
  if (f->shelf_x + w + 1 > f->atlas_size) {
    f->shelf_x = 0;
    f->shelf_y += f->shelf_h + 1;
    f->shelf_h = 0;
  }
  if (f->shelf_y + h + 1 > f->atlas_size || w + 1 > f->atlas_size) return false;
  int ax = f->shelf_x, ay = f->shelf_y;
  if (!f->atlas_pixels.empty()) {
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t a = bm.buffer[y * bm.pitch + x];
        uint8_t* p = &rgba[((size_t)y * w + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = a;
      }
    if (f->atlas) kit_gl_update_texture(f->atlas, ax, ay, w, h, rgba.data());
  }
  f->shelf_x += w + 1;
  if (h > f->shelf_h) f->shelf_h = h;
  float s = (float)f->atlas_size;
  *u0 = ax / s;
  *v0 = ay / s;
  *u1 = (ax + w) / s;
  *v1 = (ay + h) / s;
  return true;
}

#include FT_STROKER_H
#include FT_GLYPH_H

const KitGlyph* glyph(KitFont* f, uint32_t cp) {
  auto it = f->glyphs.find(cp);
  if (it != f->glyphs.end()) return &it->second;
  KitGlyph g;
  if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = f->face->glyph;
    g.w = (int)slot->bitmap.width;
    g.h = (int)slot->bitmap.rows;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = (int)(slot->advance.x >> 6);
    if (f->atlas && !pack(f, slot->bitmap, &g.u0, &g.v0, &g.u1, &g.v1)) g.w = g.h = 0;
    if (f->edge_size > 0 && f->atlas) {
      // The outline: the glyph stroked by the edge size, drawn under the glyph.
      FT_Stroker stroker;
      if (FT_Stroker_New(kit_freetype(), &stroker) == 0) {
        FT_Stroker_Set(stroker, (FT_Fixed)f->edge_size * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        if (FT_Load_Char(f->face, cp, FT_LOAD_NO_BITMAP) == 0) {
          FT_Glyph gl;
          if (FT_Get_Glyph(f->face->glyph, &gl) == 0) {
            if (FT_Glyph_StrokeBorder(&gl, stroker, 0, 1) == 0 &&
                FT_Glyph_To_Bitmap(&gl, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
              FT_BitmapGlyph bg = (FT_BitmapGlyph)gl;
              g.edge_w = (int)bg->bitmap.width;
              g.edge_h = (int)bg->bitmap.rows;
              g.edge_left = bg->left;
              g.edge_top = bg->top;
              if (!pack(f, bg->bitmap, &g.eu0, &g.ev0, &g.eu1, &g.ev1)) g.edge_w = g.edge_h = 0;
            }
            FT_Done_Glyph(gl);
          }
        }
        FT_Stroker_Done(stroker);
      }
    }
  } else {
    g.advance = f->pixel_size / 2;
  }
  return &(f->glyphs[cp] = g);
}

void draw_bitmap(KitFont* f, float x, float y, int w, int h, float u0, float v0, float u1,
                 float v1, ScreenColor c) {
  float a = kit_blend_alpha();
  float r = ((c >> 16) & 0xFF) / 255.0f, g = ((c >> 8) & 0xFF) / 255.0f, b = (c & 0xFF) / 255.0f;
  Kit2DVertex q[4] = {{x, y, u0, v0, r, g, b, a},
                      {x + w, y, u1, v0, r, g, b, a},
                      {x + w, y + h, u1, v1, r, g, b, a},
                      {x, y + h, u0, v1, r, g, b, a}};
  kit_draw2d_quad(f->atlas, q, true);
}

}  // namespace

FT_Library kit_freetype() {
  if (!txt().lib) FT_Init_FreeType(&txt().lib);
  return txt().lib;
}

std::vector<uint32_t> kit_decode_sjis(const char* text) {
  std::vector<uint32_t> out;
  if (!text) return out;
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  const unsigned char* p = (const unsigned char*)text;
  while (*p) {
    bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
    size_t len = (lead && p[1]) ? 2 : 1;
    uint32_t cp = '?';
    if (cd != (iconv_t)-1) {
      char in[2] = {(char)p[0], (char)(len == 2 ? p[1] : 0)};
      char* inp = in;
      size_t inleft = len;
      char outbuf[8];
      char* outp = outbuf;
      size_t outleft = sizeof outbuf;
      if (iconv(cd, &inp, &inleft, &outp, &outleft) != (size_t)-1 && outleft <= 4)
        memcpy(&cp, outbuf, 4);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    } else if (len == 1 && *p < 0x80) {
      cp = *p;
    }
    out.push_back(cp);
    p += len;
  }
  if (cd != (iconv_t)-1) iconv_close(cd);
  return out;
}

KitFont* kit_font_open(const std::string& host_path, int pixel_size, int edge_size) {
  FT_Face face;
  if (FT_New_Face(kit_freetype(), host_path.c_str(), 0, &face) != 0) return nullptr;
  if (pixel_size < 4) pixel_size = 4;
  if (pixel_size > 256) pixel_size = 256;
  FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_size);
  KitFont* f = new KitFont;
  f->face = face;
  f->pixel_size = pixel_size;
  f->edge_size = edge_size < 0 ? 0 : edge_size;
  f->ascender = (int)(face->size->metrics.ascender >> 6);
  if (kit_has_gl()) {
    f->atlas_pixels.assign((size_t)f->atlas_size * f->atlas_size * 4, 0);
    f->atlas = kit_gl_create_texture(f->atlas_size, f->atlas_size, f->atlas_pixels.data(), false);
  }
  return f;
}

void kit_font_close(KitFont* f) {
  if (!f) return;
  if (f->atlas) kit_gl_delete_texture(f->atlas);
  if (f->face) FT_Done_Face(f->face);
  delete f;
}

int kit_font_draw(KitFont* f, int x, int y, const char* sjis, ScreenColor colour,
                  ScreenColor edge_colour) {
  if (!f || !sjis) return 0;
  std::vector<uint32_t> cps = kit_decode_sjis(sjis);
  int base = y + f->ascender + f->edge_size;
  // Edges first, so no outline covers a neighbouring glyph's body.
  if (f->edge_size > 0 && f->atlas) {
    int pen = x + f->edge_size;
    for (uint32_t cp : cps) {
      const KitGlyph* g = glyph(f, cp);
      if (g->edge_w > 0)
        draw_bitmap(f, (float)(pen + g->edge_left), (float)(base - g->edge_top), g->edge_w,
                    g->edge_h, g->eu0, g->ev0, g->eu1, g->ev1, edge_colour);
      pen += g->advance;
    }
  }
  int pen = x + f->edge_size;
  for (uint32_t cp : cps) {
    const KitGlyph* g = glyph(f, cp);
    if (f->atlas && g->w > 0 && cp != ' ')
      draw_bitmap(f, (float)(pen + g->left), (float)(base - g->top), g->w, g->h, g->u0, g->v0,
                  g->u1, g->v1, colour);
    pen += g->advance;
  }
  return pen - x;
}

std::string kit_default_font_path() {
  const char* candidates[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                              "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
  std::string own;
  if (kit_resolve_path("font/fontdata.svd", &own)) return own;
  for (const char* c : candidates)
    if (file_exists(c)) return c;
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

void kit_text_reset() {
  txt().default_font.reset();
  txt().default_tried = false;
  extern void kit_font_handles_reset();
  kit_font_handles_reset();
}

int DrawStringDefaultFont(int x, int y, const char* text, ScreenColor colour, ScreenColor edge) {
  kit_trace("DrawStringDefaultFont", "%d %d %06x %s", x, y, colour, text ? text : "");
  if (!text) return -1;
  kit_font_draw(kit_default_font(), x, y, text, colour, edge);
  return 0;
}

int DrawFormattedString(int x, int y, ScreenColor colour, const char* format, ...) {
  if (!format) return -1;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  kit_trace("DrawFormattedString", "%d %d %06x %s", x, y, colour, buf);
  kit_font_draw(kit_default_font(), x, y, buf, colour, 0);
  return 0;
}
