// 2-D images: PNG loading, sheets, and the screen-space draws.
// Not built yet: loads fail with -1 and draws do nothing.
#include "kit/internal.h"
#include "kit/render_gl.h"

void kit_image_reset() {}

float kit_blend_alpha() { return 1.0f; }

GraphHandle LoadGraphFile(const char* path, int) {
  kit_trace("LoadGraphFile", "%s", path ? path : "");
  return -1;
}
int LoadGraphSheet(const char* path, int count, int across, int down, int width, int height,
                   GraphHandle* table) {
  kit_trace("LoadGraphSheet", "%s %d %d %d %d %d", path ? path : "", count, across, down, width, height);
  for (int i = 0; table && i < count; ++i) table[i] = -1;
  return -1;
}
int DeleteGraphHandle(GraphHandle image) {
  kit_trace("DeleteGraphHandle", "%d", image);
  return -1;
}
int GetGraphSize(GraphHandle, int* w, int* h) {
  if (w) *w = 0;
  if (h) *h = 0;
  return -1;
}
int DrawGraphAt(int x, int y, GraphHandle image, int transparent) {
  kit_trace("DrawGraphAt", "%d %d %d %d", x, y, image, transparent);
  return 0;
}
int DrawGraphPart(int x, int y, int sx, int sy, int w, int h, GraphHandle image, int transparent,
                  int mirrored) {
  kit_trace("DrawGraphPart", "%d %d %d %d %d %d %d %d %d", x, y, sx, sy, w, h, image, transparent, mirrored);
  return 0;
}
int DrawGraphStretched(int x1, int y1, int x2, int y2, GraphHandle image, int transparent) {
  kit_trace("DrawGraphStretched", "%d %d %d %d %d %d", x1, y1, x2, y2, image, transparent);
  return 0;
}
int DrawGraphMirrored(int x, int y, GraphHandle image, int transparent) {
  kit_trace("DrawGraphMirrored", "%d %d %d %d", x, y, image, transparent);
  return 0;
}
int DrawScreenBox(int x1, int y1, int x2, int y2, ScreenColor colour, int filled) {
  kit_trace("DrawScreenBox", "%d %d %d %d %06x %d", x1, y1, x2, y2, colour, filled);
  return 0;
}
int DrawScreenLine(int x1, int y1, int x2, int y2, ScreenColor colour, int thickness) {
  kit_trace("DrawScreenLine", "%d %d %d %d %06x %d", x1, y1, x2, y2, colour, thickness);
  return 0;
}
int SetBlendMode(int mode, int parameter) {
  kit_trace("SetBlendMode", "%d %d", mode, parameter);
  return 0;
}
ScreenColor MakeScreenColor(int r, int g, int b) {
  return ((ScreenColor)(r & 0xFF) << 16) | ((ScreenColor)(g & 0xFF) << 8) | (ScreenColor)(b & 0xFF);
}
