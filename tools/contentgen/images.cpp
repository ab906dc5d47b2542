// The image family: writes every interface, effect, picture and portrait
// image, and checks that each path in the drawing layer's tables exists with
// the cell geometry the game cuts from it.
#include <cstdio>
#include <string>

#include "actors/effect_models.h"
#include "interface/drawing.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/images.h"

namespace {

// min_w and min_h are lower bounds, or the exact size when exact is 1.
struct ImageSize {
  const char* path;
  int min_w, min_h;
  int exact;  // 1: the size must match exactly
};

// Sizes the cells and layouts rely on.
const ImageSize image_sizes[] = {
    {"menu/menuitem.png", 320, 448, 0},  {"menu/myc.png", 256, 256, 0},
    {"menu/gage.png", 800, 200, 0},      {"menu/hpgage.png", 416, 128, 0},
    {"menu/suuji.png", 432, 280, 0},     {"menu/mes_window.png", 640, 160, 1},
    {"menu/i_window.png", 640, 80, 0},   {"efect/tama01.png", 448, 128, 1},
    {"efect/hit01.png", 384, 672, 1},    {"efect/hit02.png", 96, 320, 1},
    {"efect/kihon01.png", 640, 512, 1},  {"efect/tama09.png", 512, 128, 1},
    {"menu/itemicon.png", 320, 320, 1},  {"efect/hotalu2.png", 8, 8, 0},
    {"menu/title.png", 800, 600, 1},     {"menu/fieldmap01.png", 800, 600, 1},
    {"menu/mugensen.png", 800, 600, 1},  {"menu/ende.png", 800, 600, 1},
    {"menu/setumei1.png", 800, 600, 1},  {"menu/setumei2.png", 800, 600, 1},
    {"menu/setumei3.png", 800, 600, 1},  {"menu/setumei4.png", 800, 600, 1},
    {"menu/setumei5.png", 800, 600, 1},  {"menu/setumei6.png", 800, 600, 1},
    {"menu/p_roze04.png", 400, 500, 0},  {"menu/rozesta.png", 400, 500, 0},
    {"menu/p_temis02.png", 400, 500, 0}, {"menu/p_sia01.png", 400, 500, 0},
    {"menu/p_sia02.png", 400, 500, 0},   {"menu/p_sia11.png", 400, 500, 0},
    {"menu/kao_te1.png", 16, 16, 0},     {"rose/shadow.png", 16, 16, 0},
    {"rose/shadow2.png", 16, 16, 0},
};

// Maps the game path through content_path first. The image_sizes paths, by contrast, are used as
// written.
bool check_exists(const std::string& dir, const char* game_path, const char* table) {
  int w, h;
  if (read_png_size(dir + "/" + content_path(game_path), &w, &h)) return true;
  fprintf(stderr, "contentgen: %s (%s) is missing or unreadable\n", game_path, table);
  return false;
}

bool generate_images(const std::string& dir) {
  // && stops at the first generator that fails, so later families are not written.
  return generate_menu_images(dir) && generate_effect_images(dir) && generate_picture_images(dir);
}

bool check_images(const std::string& dir) {
  // Checks keep running after a failure so that every problem gets reported; ok only gathers the
  // results.
  bool ok = true;
  for (const ImageSize& s : image_sizes) {
    int w = 0, h = 0;
    if (!read_png_size(dir + "/" + s.path, &w, &h)) {
      fprintf(stderr, "contentgen: %s is missing\n", s.path);
      ok = false;
    } else if (w < s.min_w || h < s.min_h || (s.exact && (w != s.min_w || h != s.min_h))) {
      fprintf(stderr, "contentgen: %s is %dx%d, wants %s%dx%d\n", s.path, w, h,
              s.exact ? "" : "at least ", s.min_w, s.min_h);
      ok = false;
    }
  }
  // Every file the drawing layer's tables name, and every sheet whole.
  for (int i = 0; interface_image_path(i); ++i) ok = check_exists(dir, interface_image_path(i), "interface") && ok;
  int count, across, down, cw, ch;
  // sprite_sheet_path returns null past the last sheet and otherwise fills in that sheet's cell
  // count and geometry.
  for (int i = 0; const char* path = sprite_sheet_path(i, &count, &across, &down, &cw, &ch); ++i) {
    int w = 0, h = 0;
    if (!read_png_size(dir + "/" + content_path(path), &w, &h) || w < across * cw || h < down * ch) {
      fprintf(stderr, "contentgen: sheet %s must hold %dx%d cells of %dx%d\n", path, across, down, cw, ch);
      ok = false;
      continue;
    }
    // Every cell the game cuts shows something: a blank cell is a sprite that
    // never appears (the creeping hazards' cell of the bullet sheet among them).
    Canvas sheet;
    // The size already passed, so a read failure here only skips the blank-cell scan.
    if (!read_png(dir + "/" + content_path(path), &sheet)) continue;
    for (int cell = 0; cell < count; ++cell) {
      // Cells run row by row. With 4 across, cell 5 is column 1, row 1.
      const int x0 = cw * (cell % across), y0 = ch * (cell / across);
      int seen = 0;
      for (int y = y0; y < y0 + ch; ++y)
        for (int x = x0; x < x0 + cw; ++x) seen += get_pixel(sheet, x, y).a > 0 ? 1 : 0;
      // At least a twentieth of the cell must have nonzero alpha. A 32×32 cell needs 51 pixels,
      // after integer division.
      if (seen < cw * ch / 20) {
        fprintf(stderr, "contentgen: sheet %s cell %d is (almost) blank\n", path, cell);
        ok = false;
      }
    }
  }
  // Sheet 0's cell count must exceed HAZARD_SPRITE_CODE, or that cell index lies outside the
  // sheet.
  if (sprite_sheet_path(0, &count, nullptr, nullptr, nullptr, nullptr) && HAZARD_SPRITE_CODE >= count) {
    fprintf(stderr, "contentgen: the creeping hazards' bullet cell %d lies past the sheet\n", HAZARD_SPRITE_CODE);
    ok = false;
  }
  // Covers every id from −128 to 127, with two portrait slots each.
  for (int id = -128; id <= 127; ++id) {
    if (const char* p = lookup_picture_file(id)) ok = check_exists(dir, p, "pictures") && ok;
    for (int slot = 0; slot < 2; ++slot)
      if (const char* p = lookup_portrait_file(id, slot)) ok = check_exists(dir, p, "portraits") && ok;
  }
  return ok;
}

}  // namespace

CONTENT_FAMILY(images, generate_images, check_images);
