// A small RGBA canvas for the placeholder interface images: boxes, frames,
// discs, triangles, gradients and text drawn with the game's own font face,
// written out as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  uint8_t r, g, b, a;
};

struct Canvas {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA rows, top first
};

Canvas make_canvas(int w, int h, Rgba fill = {0, 0, 0, 0});
// Source-over blending of one pixel; coverage scales the colour's alpha.
void blend_pixel(Canvas& c, int x, int y, Rgba colour, float coverage = 1.0f);
void set_pixel(Canvas& c, int x, int y, Rgba colour);  // replaces, alpha included
Rgba get_pixel(const Canvas& c, int x, int y);

void fill_rect(Canvas& c, int x, int y, int w, int h, Rgba colour);
void clear_rect(Canvas& c, int x, int y, int w, int h, Rgba colour);  // replaces
void frame_rect(Canvas& c, int x, int y, int w, int h, Rgba colour, int thickness = 1);
void gradient_rect(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom);
void fill_disc(Canvas& c, float cx, float cy, float radius, Rgba colour);
// A disc whose alpha falls off from the centre to nothing at the radius.
void soft_disc(Canvas& c, float cx, float cy, float radius, Rgba colour);
void fill_ellipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour);
void fill_triangle(Canvas& c, float x0, float y0, float x1, float y1, float x2, float y2,
                   Rgba colour);
void draw_thick_line(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba colour);

// Text in UTF-8 at a pixel size with its line's top-left at (x, y); an outline
// of `outline` pixels in `edge` when outline > 0. Returns the advance width.
int draw_label(Canvas& c, int x, int y, int size, const char* utf8, Rgba colour,
               Rgba edge = {0, 0, 0, 255}, int outline = 0);
int label_width(int size, const char* utf8);
// Text centred in the box (x, y, w, h).
void draw_label_centred(Canvas& c, int x, int y, int w, int h, int size, const char* utf8,
                        Rgba colour, Rgba edge = {0, 0, 0, 255}, int outline = 0);

// Copies a canvas (or its part) onto another at (x, y), blended.
void paste(Canvas& dst, const Canvas& src, int x, int y);

bool write_png(const std::string& game_dir, const std::string& relative, const Canvas& c);
// Reads a PNG's size; false when it is missing or unreadable.
bool read_png_size(const std::string& host_path, int* w, int* h);
// Decodes a PNG to RGBA; false when it is missing or unreadable.
bool read_png(const std::string& host_path, Canvas* out);
