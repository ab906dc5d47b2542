// Textures of the room models: stone tiles, planks, grass, earth, bricks and
// water drawn by the tool in one colour theme per area, written next to the
// models that use them; and the small PNG encoder the floor family shares.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/floors.h"

namespace {

// Pattern values index the cases of draw_texture; each Theme stores one of them per room material,
// in a uint8_t.
enum Pattern { PATTERN_TILES, PATTERN_PLANKS, PATTERN_GRASS, PATTERN_EARTH, PATTERN_BRICKS, PATTERN_WATER };

// One colour theme per area: for each of the ROOM_MATERIAL_COUNT materials (floor, wall top, wall
// side, water, in that index order) a pattern and a base RGB that the pattern's shade multiplies.
struct Theme {
  int32_t area;
  const char* name;
  // floor, wall top, wall side, water: pattern and base colour
  uint8_t pattern[ROOM_MATERIAL_COUNT];
  uint8_t rgb[ROOM_MATERIAL_COUNT][3];
};

// Areas 10 and 11 share the name "home", so in a shared folder they map to the same file names and
// write_room_textures writes that file once.
const Theme themes[] = {
    {1, "grounds", {PATTERN_TILES, PATTERN_GRASS, PATTERN_BRICKS, PATTERN_WATER},
     {{150, 146, 132}, {92, 128, 70}, {120, 118, 112}, {60, 100, 170}}},
    {2, "castle", {PATTERN_TILES, PATTERN_TILES, PATTERN_BRICKS, PATTERN_WATER},
     {{176, 150, 116}, {96, 92, 104}, {128, 122, 136}, {60, 100, 170}}},
    {3, "fire", {PATTERN_TILES, PATTERN_EARTH, PATTERN_BRICKS, PATTERN_WATER},
     {{150, 84, 64}, {84, 48, 40}, {118, 64, 50}, {230, 110, 30}}},
    {4, "water", {PATTERN_TILES, PATTERN_TILES, PATTERN_BRICKS, PATTERN_WATER},
     {{112, 136, 150}, {60, 96, 104}, {80, 120, 128}, {50, 110, 190}}},
    {5, "wind", {PATTERN_TILES, PATTERN_TILES, PATTERN_BRICKS, PATTERN_WATER},
     {{196, 200, 188}, {130, 160, 130}, {170, 186, 168}, {90, 140, 200}}},
    {6, "cave", {PATTERN_EARTH, PATTERN_EARTH, PATTERN_EARTH, PATTERN_WATER},
     {{132, 106, 80}, {70, 56, 44}, {96, 78, 60}, {50, 90, 140}}},
    {7, "deep", {PATTERN_EARTH, PATTERN_TILES, PATTERN_BRICKS, PATTERN_WATER},
     {{170, 140, 90}, {96, 76, 48}, {130, 104, 66}, {50, 90, 140}}},
    {9, "village", {PATTERN_TILES, PATTERN_PLANKS, PATTERN_BRICKS, PATTERN_WATER},
     {{160, 150, 136}, {130, 90, 60}, {200, 186, 160}, {60, 100, 170}}},
    {10, "home", {PATTERN_PLANKS, PATTERN_PLANKS, PATTERN_BRICKS, PATTERN_WATER},
     {{170, 120, 76}, {110, 74, 48}, {222, 206, 176}, {60, 100, 170}}},
    {11, "home", {PATTERN_PLANKS, PATTERN_PLANKS, PATTERN_BRICKS, PATTERN_WATER},
     {{170, 120, 76}, {110, 74, 48}, {222, 206, 176}, {60, 100, 170}}},
    {16, "moon", {PATTERN_GRASS, PATTERN_GRASS, PATTERN_BRICKS, PATTERN_WATER},
     {{150, 186, 120}, {34, 70, 44}, {150, 150, 170}, {70, 110, 200}}},
    {19, "ship", {PATTERN_PLANKS, PATTERN_PLANKS, PATTERN_PLANKS, PATTERN_WATER},
     {{168, 130, 88}, {96, 66, 44}, {120, 86, 56}, {50, 100, 170}}},
    {30, "forest", {PATTERN_GRASS, PATTERN_GRASS, PATTERN_EARTH, PATTERN_WATER},
     {{140, 176, 92}, {30, 66, 34}, {84, 70, 50}, {60, 110, 170}}},
    {35, "ruins", {PATTERN_GRASS, PATTERN_TILES, PATTERN_BRICKS, PATTERN_WATER},
     {{130, 160, 96}, {110, 110, 100}, {150, 146, 130}, {60, 110, 170}}},
    {40, "field", {PATTERN_GRASS, PATTERN_TILES, PATTERN_BRICKS, PATTERN_WATER},
     {{116, 140, 92}, {70, 70, 78}, {112, 112, 118}, {60, 90, 140}}},
};

// Linear search by area number; an area missing from the table falls back to themes[1], the
// "castle" theme.
const Theme& theme_of(int32_t area) {
  for (const Theme& t : themes)
    if (t.area == area) return t;
  return themes[1];
}

// Indexed by material, in the same order as Theme's arrays; forms the suffix of texture file
// names, e.g. "cave_wall.png".
const char* material_names[ROOM_MATERIAL_COUNT] = {"floor", "top", "wall", "water"};

// A repeatable hash noise in 0..1.
float noise(int x, int y, int seed) {
  // Mixes x, y and seed by multiply-and-add in 32-bit unsigned arithmetic, where overflow wraps,
  // so equal inputs always give the same value; the final 16 bits are scaled into 0..1.
  uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (float)((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

const int SIZE = 64;

void draw_texture(int pattern, const uint8_t base[3], int seed, std::vector<uint8_t>* rgba) {
  // Fills every byte with 255; only the colour bytes are overwritten below, so alpha stays 255
  // (opaque).
  rgba->assign(SIZE * SIZE * 4, 255);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      float shade = 1.0f;
      const float n = noise(x, y, seed);
      switch (pattern) {
        case PATTERN_TILES: {
          // Four stone tiles with dark joints and a lighter upper-left rim.
          const int tx = x % 32, ty = y % 32;
          shade = 0.9f + 0.2f * n;
          if (tx < 2 || ty < 2) shade = 0.55f;
          else if (tx < 4 || ty < 4) shade += 0.12f;
          // x/32 and y/32 are constant within a tile, so each tile gets one extra factor in
          // 0.92..1.08.
          shade *= 0.92f + 0.16f * noise(x / 32, y / 32, seed + 7);
          break;
        }
        case PATTERN_PLANKS: {
          const int row = y / 16;
          // Each 16-pixel row of planks puts its seam at a different x: row 1 at x = 41 (41 + 23 =
          // 64), row 2 at x = 18 (18 + 46 = 64).
          const int seam = (x + row * 23) % 64;
          shade = 0.85f + 0.1f * std::sin((float)(x + row * 17) * 0.35f) + 0.1f * n;
          if (y % 16 == 0 || seam == 0) shade = 0.5f;
          break;
        }
        case PATTERN_GRASS:
          shade = 0.8f + 0.35f * n * noise(x / 2, y / 2, seed + 3);
          // Pixels whose second noise exceeds 0.93 become bright specks at 1.2.
          if (noise(x, y, seed + 11) > 0.93f) shade = 1.2f;
          break;
        case PATTERN_EARTH:
          shade = 0.8f + 0.25f * noise(x / 4, y / 4, seed + 5) + 0.1f * n;
          break;
        case PATTERN_BRICKS: {
          const int row = y / 16;
          // Odd rows shift by 16 pixels, half a 32-pixel brick, giving a running bond; the first
          // two pixels of each row and of each brick are mortar.
          const int bx = (x + (row % 2) * 16) % 32;
          shade = 0.88f + 0.16f * n;
          if (y % 16 < 2 || bx < 2) shade = 0.6f;
          break;
        }
        case PATTERN_WATER:
          shade = 0.85f + 0.15f * std::sin((float)x * 0.3f + std::sin((float)y * 0.2f) * 2.0f) +
                  0.05f * n;
          break;
      }
      uint8_t* px = &(*rgba)[(y * SIZE + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const float v = base[c] * shade;
        // Shade can exceed 1, so values are clamped: a base of 230 at shade 1.2 gives 276, written
        // as 255.
        px[c] = (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
}

}  // namespace

void theme_colour(int32_t area, int material, uint8_t rgb[3]) {
  const Theme& t = theme_of(area);
  for (int c = 0; c < 3; ++c) rgb[c] = t.rgb[material][c];
}

std::string theme_texture_name(int32_t area, int material) {
  return std::string(theme_of(area).name) + "_" + material_names[material] + ".png";
}

bool encode_png_rgba(int width, int height, const std::vector<uint8_t>& rgba,
                     std::vector<uint8_t>* png) {
  // Uses libpng's simplified API: size the encoded image first, then encode into a buffer of that
  // size; zero row stride means tightly packed RGBA rows.
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = (png_uint_32)width;
  img.height = (png_uint_32)height;
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(img, size, 0, rgba.data(), 0, nullptr)) return false;
  png->resize(size);
  if (!png_image_write_to_memory(&img, png->data(), &size, 0, rgba.data(), 0, nullptr)) return false;
  // Shrinks the buffer to the byte count the encoder reports having written.
  png->resize(size);
  return true;
}

bool write_room_textures(const std::string& game_dir, const FloorWorld& world) {
  std::set<std::string> written;
  for (const RoomModel& m : world.models) {
    const std::string path = content_path(m.game_path.c_str());
    // Keeps the directory including its final '/'; with no '/', rfind gives npos and npos + 1
    // wraps to 0, so folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const Theme& t = theme_of(m.theme_area);
    for (int k = 0; k < ROOM_MATERIAL_COUNT; ++k) {
      const std::string relative = folder + theme_texture_name(m.theme_area, k);
      // A texture set is drawn once per folder and theme name, however many models share it; any
      // failed encode or write aborts with false.
      if (!written.insert(relative).second) continue;
      std::vector<uint8_t> rgba, png;
      // The seed depends only on area and material, so output repeats exactly: area 3's wall (k =
      // 2) uses seed 3 * 8 + 2 = 26.
      draw_texture(t.pattern[k], t.rgb[k], (int)t.area * 8 + k, &rgba);
      if (!encode_png_rgba(SIZE, SIZE, rgba, &png) || !write_content_file(game_dir, relative, png))
        return false;
    }
  }
  return true;
}
