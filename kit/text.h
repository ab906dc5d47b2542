// Fonts inside the kit: FreeType faces with a glyph atlas per font, and the
// Shift-JIS decoding of the game's text.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit.h"

struct KitGlyph {
  int w = 0, h = 0;          // bitmap size
  int left = 0, top = 0;     // bitmap offset from the pen position / baseline
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int edge_w = 0, edge_h = 0, edge_left = 0, edge_top = 0;
  float eu0 = 0, ev0 = 0, eu1 = 0, ev1 = 0;  // the outline's bitmap, edged fonts only
};

constexpr int kFontAtlasLargest = 1024;

struct KitFont {
  FT_Face face = nullptr;
  std::string host_path;
  int pixel_size = 16;
  int edge_size = 0;          // 0: plain
  int baseline = 0;           // pixels from the top of a line to the baseline
  unsigned atlas = 0;         // GL texture (0 without a GL context)
  int atlas_size = 256;        // doubles when full, up to kFontAtlasLargest
  int shelf_x = 0, shelf_y = 0, shelf_h = 0;
  std::unordered_map<uint32_t, KitGlyph> glyphs;
};

// Decodes one character of Shift-JIS (CP932) text at *p and moves *p past it.
// Returns the number of bytes taken (1 or 2; 0 at the terminating NUL).
// Bytes that are not a character of the code page become '?'.
int kit_sjis_next(const unsigned char** p, uint32_t* code_point);
// The whole text decoded to code points.
std::vector<uint32_t> kit_decode_sjis(const char* text);
// Shift-JIS text as UTF-8 (face names, messages).
std::string kit_sjis_to_utf8(const char* text);

// Opens a face from a host font file at a pixel size; nullptr on failure.
KitFont* kit_font_open(const std::string& host_path, int pixel_size, int edge_size);
void kit_font_close(KitFont* font);
// Draws text with its top-left at (x, y) in the current blend mode; returns
// the width in pixels. Half-width characters (one byte) advance half the pixel
// size and full-width characters (two bytes) the whole size, as the game's
// layouts count them.
int kit_font_draw(KitFont* font, int x, int y, const char* sjis, ScreenColor colour,
                  ScreenColor edge_colour);
// The width kit_font_draw would give, without drawing.
int kit_font_measure(const KitFont* font, const char* sjis);
// The kit's 16-pixel gothic (nullptr when no font file can be found).
KitFont* kit_default_font();
// Why a font file cannot be used (empty, cut short, not a font), or nullptr.
const char* kit_font_file_problem(const std::string& host_path);
// The same, told on stderr when the file cannot be used; true when it can.
bool kit_font_file_ok(const std::string& host_path);
// The host path of the kit's own gothic face.
std::string kit_default_font_path();
FT_Library kit_freetype();

// Font handles as tests see them: the face file chosen and the sizes; false
// or nullptr for a bad handle.
const char* kit_font_host_path(FontHandle font);
bool kit_font_metrics(FontHandle font, int* size, int* edge);
