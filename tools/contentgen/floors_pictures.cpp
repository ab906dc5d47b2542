// Top-down pictures of floors, drawn in software from the triangles of the
// room models as the kit loaded them, with the map cells laid over them:
// levels, exits, warp circles, pits, shops and arrival cells, and a legend.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/contentgen/floors.h"

namespace {

// Each map cell is 16 pixels, and to_screen puts 600 world units in a cell.
const int CELL_PX = 16;
// The map part is square; the legend adds LEGEND_PX rows below it.
const int MAP_PX = MAP_CELLS * CELL_PX;
const int LEGEND_PX = 40;

// An RGBA canvas with a depth per pixel. Depth holds the height of the highest upward face drawn
// there, and starts at -1e9 where nothing is drawn.
struct Image {
  int w, h;
  std::vector<uint8_t> rgba;
  std::vector<float> depth;  // highest surface drawn so far, world y
  // Blends c over the pixel by a, where 1 replaces it. Points outside the canvas are ignored, so
  // shapes may run off the edges, and alpha is left as is.
  void put(int x, int y, const uint8_t c[3], float a = 1.0f) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &rgba[(y * w + x) * 4];
    for (int k = 0; k < 3; ++k) p[k] = (uint8_t)(p[k] * (1 - a) + c[k] * a);
  }
};

// A 3 x 5 font for the legend and the level digits.
const char* glyph(char c) {
  // Each glyph is 15 characters: 5 rows of 3, read left to right and top to bottom, with '1' for a
  // lit pixel.
  static const struct {
    char c;
    const char* rows;
  } font[] = {
      {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
      {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
      {'6', "111100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"},
      {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
      {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
      {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'K', "101110100110101"}, {'L', "100100100100111"},
      {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
      {'P', "110101110100100"}, {'R', "110101110101101"}, {'S', "011100010001110"},
      {'T', "111010010010010"}, {'U', "101101101101111"}, {'V', "101101101101010"},
      {'W', "101101111111101"}, {'X', "101101010101101"}, {'Y', "101101010010010"},
      {'/', "001001010100100"}, {'-', "000000111000000"}, {' ', "000000000000000"},
  };
  for (const auto& g : font)
    if (g.c == c) return g.rows;
  // Any character not in the table, lower case included, is drawn blank.
  return "000000000000000";
}

// Draws twice: first a black copy one pixel down and right, then the text in c over it. Each
// character advances 4 * scale pixels, so at scale 2 a letter is 6 by 10 with a 2-pixel gap.
void text(Image& img, int x, int y, const char* s, const uint8_t c[3], int scale) {
  static const uint8_t shadow[3] = {0, 0, 0};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; s[i]; ++i) {
      const char* g = glyph(s[i]);
      for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 3; ++col) {
          if (g[r * 3 + col] != '1') continue;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = x + (i * 4 + col) * scale + dx + (pass == 0 ? 1 : 0);
              const int py = y + r * scale + dy + (pass == 0 ? 1 : 0);
              img.put(px, py, pass == 0 ? shadow : c);
            }
        }
    }
}

// Screen position of a floor point (world units from the floor's corner).
void to_screen(float fx, float fz, float* sx, float* sy) {
  *sx = fx / 600.0f * CELL_PX;
  *sy = (float)MAP_PX - fz / 600.0f * CELL_PX;
}

// Fills the map pixels whose centres lie in the triangle, where y is at least the stored depth.
// Higher surfaces win, and an equal height overwrites.
void fill_triangle(Image& img, const float sx[3], const float sy[3], float y, const uint8_t c[3]) {
  const int x0 = std::max(0, (int)std::floor(std::min({sx[0], sx[1], sx[2]})));
  // Clamped to the map square, so triangles never spill into the legend rows.
  const int x1 = std::min(MAP_PX - 1, (int)std::ceil(std::max({sx[0], sx[1], sx[2]})));
  const int y0 = std::max(0, (int)std::floor(std::min({sy[0], sy[1], sy[2]})));
  const int y1 = std::min(MAP_PX - 1, (int)std::ceil(std::max({sy[0], sy[1], sy[2]})));
  const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
  // Skips triangles with near-zero area, which would blow up the division below.
  if (std::fabs(area) < 1e-6f) return;
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      const float cx = px + 0.5f, cy = py + 0.5f;
      float w[3];
      for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        // Barycentric weights divided by the signed area, so either winding gives non-negative
        // weights inside.
        w[k] = ((sx[b] - sx[a]) * (cy - sy[a]) - (sy[b] - sy[a]) * (cx - sx[a])) / area;
      }
      // The small negative tolerance keeps pixels on a shared edge from falling between two
      // triangles.
      if (w[0] < -1e-4f || w[1] < -1e-4f || w[2] < -1e-4f) continue;
      float& d = img.depth[py * img.w + px];
      if (y < d) continue;
      d = y;
      img.put(px, py, c);
    }
}

}  // namespace

bool draw_floor_picture(const FloorPicture& pic, int* width, int* height, std::vector<uint8_t>* rgba) {
  // The height is the map plus 40 legend rows.
  Image img{MAP_PX, MAP_PX + LEGEND_PX, {}, {}};
  img.rgba.assign((size_t)img.w * img.h * 4, 255);
  img.depth.assign((size_t)img.w * img.h, -1e9f);
  // Background colour for every pixel, legend included. Alpha stays 255 from the assign above.
  for (int i = 0; i < img.w * img.h; ++i) {
    img.rgba[i * 4 + 0] = 18;
    img.rgba[i * 4 + 1] = 20;
    img.rgba[i * 4 + 2] = 32;
  }
  // The rooms' upward faces, coloured by material and lit by height.
  for (int rx = 0; rx < ROOM_GRID; ++rx)
    for (int rz = 0; rz < ROOM_GRID; ++rz) {
      const std::vector<PictureTriangle>* faces = pic.room_faces[rx][rz];
      // Rooms without faces are left as background.
      if (!faces) continue;
      // Rooms are 9000 units (15 cells) apart, and their corners are measured from the room's
      // middle, so adding 4500 shifts them to the floor's corner. For example, room (1, 0) has its
      // middle at x 13500, which is cell 22.5.
      const float ox = rx * 9000.0f + 4500.0f, oz = rz * 9000.0f + 4500.0f;
      for (const PictureTriangle& t : *faces) {
        // Only faces whose normal is within about 8 degrees of straight up are drawn.
        if (t.normal_y < 0.99f) continue;
        float sx[3], sy[3];
        for (int k = 0; k < 3; ++k) to_screen(ox + t.corner[k][0], oz + t.corner[k][2], &sx[k], &sy[k]);
        // The first corner's height stands for the whole face, which holds for level faces.
        const float y = t.corner[0][1];
        uint8_t c[3];
        theme_colour(pic.theme_area[rx][rz], t.material, c);
        // Floors brighten a step per level; wall tops stay a little dark.
        const float light = t.material == ROOM_MATERIAL_WALL_TOP
                                ? 0.8f
                                : std::clamp(0.9f + 0.14f * y / 300.0f, 0.6f, 1.5f);
        // Channels are capped at 255 after lighting.
        for (uint8_t& v : c) v = (uint8_t)std::min(255.0f, v * light);
        fill_triangle(img, sx, sy, y, c);
      }
    }
  // Dark edges where the surface steps, so walls and ledges read at a glance.
  for (int py = 0; py < MAP_PX; ++py)
    for (int px = 0; px < MAP_PX; ++px) {
      const float d = img.depth[py * img.w + px];
      float lower = 0;
      // lower is how far this pixel stands above the lowest of its four neighbours; neighbours
      // past the map edge are not compared.
      if (px + 1 < MAP_PX) lower = std::max(lower, d - img.depth[py * img.w + px + 1]);
      if (py + 1 < MAP_PX) lower = std::max(lower, d - img.depth[(py + 1) * img.w + px]);
      if (px > 0) lower = std::max(lower, d - img.depth[py * img.w + px - 1]);
      if (py > 0) lower = std::max(lower, d - img.depth[(py - 1) * img.w + px]);
      // A step of more than 100 units darkens the higher side. Pixels never drawn are skipped, but
      // a drawn pixel beside one is always darkened, which outlines the rooms.
      if (lower > 100.0f && d > -1e8f) {
        static const uint8_t edge[3] = {20, 18, 16};
        img.put(px, py, edge, 0.7f);
      }
    }
  // The map cells over it: a faint grid, each walkable cell's level, the
  // special cells and where the heroine arrives.
  static const uint8_t grid[3] = {0, 0, 0}, white[3] = {255, 255, 255}, yellow[3] = {255, 220, 40},
                       cyan[3] = {60, 240, 255}, red[3] = {255, 50, 40}, magenta[3] = {255, 80, 220},
                       orange[3] = {255, 150, 40};
  for (int x = 0; x < MAP_CELLS; ++x)
    for (int z = 0; z < MAP_CELLS; ++z) {
      // Rows are flipped as in to_screen, so z grows upward.
      const int left = x * CELL_PX, top = (MAP_CELLS - 1 - z) * CELL_PX;
      for (int k = 0; k < CELL_PX; ++k) {
        // Only the top and left lines of each cell are drawn; the neighbouring cells' lines close
        // it.
        img.put(left + k, top, grid, 0.18f);
        img.put(left, top + k, grid, 0.18f);
      }
      const int h = pic.height[x][z], t = pic.type[x][z];
      // Heights from 10 to 99 show their tens digit, so 35 shows 3. Below 10, nothing is drawn.
      if (h < 100 && h >= 10) {
        char digit[2] = {(char)('0' + (h / 10) % 10), 0};
        static const uint8_t soft[3] = {235, 235, 235};
        text(img, left + 2, top + 2, digit, soft, 1);
      }
      // A square outline two pixels thick, inset from the cell edge.
      auto frame = [&](const uint8_t c[3], int inset) {
        for (int k = inset; k < CELL_PX - inset; ++k)
          for (int w = 0; w < 2; ++w) {
            img.put(left + k, top + inset + w, c);
            img.put(left + k, top + CELL_PX - 1 - inset - w, c);
            img.put(left + inset + w, top + k, c);
            img.put(left + CELL_PX - 1 - inset - w, top + k, c);
          }
      };
      // Type 90 gets the yellow frame that the legend calls EXIT.
      if (t == 90) frame(yellow, 1);
      if (t == 4) {
        // For type 4, 48 points on a circle of radius about 6 pixels, each doubled to the right,
        // in the legend's WARP colour.
        for (int a = 0; a < 48; ++a) {
          const float r = CELL_PX * 0.38f, ang = a * 6.2831853f / 48;
          const int px = left + CELL_PX / 2 + (int)std::lround(r * std::cos(ang));
          const int py = top + CELL_PX / 2 + (int)std::lround(r * std::sin(ang));
          img.put(px, py, cyan);
          img.put(px + 1, py, cyan);
        }
      }
      // For type 93, two diagonals, each two pixels wide, in the PIT colour.
      if (t == 93) {
        for (int k = 2; k < CELL_PX - 2; ++k) {
          img.put(left + k, top + k, red);
          img.put(left + k + 1, top + k, red);
          img.put(left + CELL_PX - 1 - k, top + k, red);
          img.put(left + CELL_PX - 2 - k, top + k, red);
        }
      }
      // Types 92 and 97 both get the SHOP frame, inset further so it sits inside an exit frame.
      if (t == 92 || t == 97) frame(magenta, 3);
    }
  for (const auto& a : pic.arrivals) {
    // Arrivals are (x, z) cells. The dot is a disc of 21 pixels with radius sqrt(5), set 3 pixels
    // down and right of the cell centre.
    const int cx = a.first * CELL_PX + CELL_PX / 2, cy = (MAP_CELLS - 1 - a.second) * CELL_PX + CELL_PX / 2;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (dx * dx + dy * dy <= 5) img.put(cx + dx + 3, cy + dy + 3, orange);
  }
  // Legend.
  char title[64];
  // Area and floor are printed as ints on the title row.
  snprintf(title, sizeof title, "AREA %d FLOOR %d", (int)pic.area, (int)pic.floor);
  // Scale-2 text is 10 pixels tall, so the title row at 6 and the key row at 24 both fit in the 40
  // legend rows.
  text(img, 8, MAP_PX + 6, title, white, 2);
  text(img, 8, MAP_PX + 24, "EXIT", yellow, 2);
  text(img, 60, MAP_PX + 24, "WARP", cyan, 2);
  text(img, 112, MAP_PX + 24, "PIT", red, 2);
  text(img, 152, MAP_PX + 24, "SHOP", magenta, 2);
  text(img, 204, MAP_PX + 24, "ARRIVAL", orange, 2);
  text(img, 292, MAP_PX + 24, "DIGIT LEVEL ABOVE 0", white, 2);
  *width = img.w;
  *height = img.h;
  *rgba = std::move(img.rgba);
  // Always true; the pixels are moved out of the image into rgba.
  return true;
}
