// Fonts inside the kit: FreeType faces with a glyph atlas per font, and the
// Shift-JIS decoding of the game's text.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/kit.h"

struct KitGlyph {
  int w = 0, h = 0;          // bitmap size (with the edge, for edged fonts)
  int left = 0, top = 0;     // bitmap offset from the pen position / baseline
  int advance = 0;           // pixels
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int edge_w = 0, edge_h = 0, edge_left = 0, edge_top = 0;
  float eu0 = 0, ev0 = 0, eu1 = 0, ev1 = 0;  // the outline's bitmap, edged fonts only
};

struct KitFont {
  FT_Face face = nullptr;
  int pixel_size = 16;
  int edge_size = 0;          // 0: plain
  int ascender = 0;           // pixels above the baseline
  unsigned atlas = 0;         // GL texture (0 in headless mode)
  std::vector<uint8_t> atlas_pixels;  // RGBA
  int atlas_size = 1024;
  int shelf_x = 0, shelf_y = 0, shelf_h = 0;
  std::map<uint32_t, KitGlyph> glyphs;
};

// Decodes Shift-JIS (CP932) to code points; invalid bytes become '?'.
std::vector<uint32_t> kit_decode_sjis(const char* text);
// Opens a face from a host font file at a pixel size; nullptr on failure.
KitFont* kit_font_open(const std::string& host_path, int pixel_size, int edge_size);
void kit_font_close(KitFont* font);
// Draws text with its top-left at (x, y); returns the width in pixels.
int kit_font_draw(KitFont* font, int x, int y, const char* sjis, ScreenColor colour,
                  ScreenColor edge_colour);
// The kit's 16-pixel gothic (nullptr when no font file can be found).
KitFont* kit_default_font();
// The host path of the kit's own gothic face.
std::string kit_default_font_path();
FT_Library kit_freetype();
