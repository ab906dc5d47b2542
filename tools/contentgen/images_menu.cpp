// The interface sheets under menu/: digits, cursors, gauges, window tiles,
// icons, medals and pins, laid out cell for cell where the drawing layer cuts
// them, with plain drawings a player can read.
#include <cstdio>
#include <string>

#include "tools/contentgen/images.h"

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};
const Rgba kGold{230, 190, 80, 255};
const Rgba kPanel{20, 24, 48, 220};

// The element colours, in attribute order (physical .. pure).
const Rgba kAttribute[10] = {{170, 170, 170, 255}, {230, 70, 40, 255},  {50, 110, 230, 255},
                             {60, 190, 90, 255},   {170, 120, 50, 255}, {250, 240, 170, 255},
                             {120, 60, 160, 255},  {150, 230, 250, 255}, {250, 220, 40, 255},
                             {250, 150, 200, 255}};
const char* const kAttributeLetter[10] = {"物", "火", "水", "風", "土", "聖", "闇", "氷", "雷", "無"};

// A rounded tile with a letter: icons that differ by colour and by sign.
void icon_tile(Canvas& c, int x, int y, int size, Rgba colour, const char* letter, int text_size) {
  fill_rect(c, x + 2, y + 2, size - 4, size - 4, colour);
  frame_rect(c, x + 1, y + 1, size - 2, size - 2, kBlack, 1);
  draw_label_centred(c, x, y, size, size, text_size, letter, kWhite, kBlack, 1);
}

// Right-pointing cursor shifted by the blink phase.
void cursor_right(Canvas& c, int x, int y, int phase, Rgba colour) {
  float dx = (float)(phase % 2 == 1 ? 1 : phase == 2 ? 2 : 0);
  fill_triangle(c, x + 2 + dx, y + 2, x + 14 + dx, y + 8, x + 2 + dx, y + 14, kBlack);
  fill_triangle(c, x + 3 + dx, y + 4, x + 12 + dx, y + 8, x + 3 + dx, y + 12, colour);
}

Canvas make_digits() {
  Canvas c = make_canvas(432, 288);
  // Large digits in four colours: damage dealt, damage taken, healing, energy.
  const Rgba large[4] = {{255, 255, 255, 255}, {255, 90, 70, 255}, {110, 255, 120, 255},
                         {255, 230, 90, 255}};
  for (int style = 0; style < 4; ++style)
    for (int n = 0; n < 10; ++n) {
      char s[2] = {(char)('0' + n), 0};
      draw_label_centred(c, 32 * n, 48 * style, 32, 48, 44, s, large[style], kBlack, 2);
    }
  // Cursors and arrows, four blink phases each.
  for (int a = 0; a < 4; ++a) {
    cursor_right(c, 320 + 16 * a, 16, a, {255, 240, 120, 255});
    // Alternative cursor: a diamond that pulses.
    float r = 5.0f + (a % 2);
    float cx = 320 + 16 * a + 8.0f, cy = 32 + 8.0f;
    fill_triangle(c, cx - r - 1, cy, cx, cy - r - 1, cx + r + 1, cy, kBlack);
    fill_triangle(c, cx - r - 1, cy, cx, cy + r + 1, cx + r + 1, cy, kBlack);
    fill_triangle(c, cx - r, cy, cx, cy - r, cx + r, cy, {120, 220, 255, 255});
    fill_triangle(c, cx - r, cy, cx, cy + r, cx + r, cy, {120, 220, 255, 255});
    // "More" arrow pointing down, bobbing.
    float by = 48 + 2.0f + (a == 1 || a == 3 ? 1 : a == 2 ? 2 : 0);
    fill_triangle(c, 320 + 16 * a + 2.0f, by, 320 + 16 * a + 14.0f, by, 320 + 16 * a + 8.0f, by + 11,
                  kBlack);
    fill_triangle(c, 320 + 16 * a + 4.0f, by + 1, 320 + 16 * a + 12.0f, by + 1,
                  320 + 16 * a + 8.0f, by + 9, kWhite);
  }
  // HUD label.
  fill_rect(c, 320, 144, 32, 16, {150, 30, 30, 255});
  draw_label_centred(c, 320, 144, 32, 16, 14, "HP", kWhite);
  // Item cursor, three looks.
  const Rgba cursor[3] = {{255, 240, 120, 255}, {120, 220, 255, 255}, {255, 120, 120, 255}};
  for (int b = 0; b < 3; ++b) {
    frame_rect(c, 384, 96 + 48 * b, 48, 48, kBlack, 4);
    frame_rect(c, 385, 97 + 48 * b, 46, 46, cursor[b], 2);
  }
  // Labels.
  draw_label_centred(c, 0, 192, 128, 24, 22, "LEVEL UP!", {255, 240, 120, 255}, kBlack, 2);
  draw_label_centred(c, 160, 192, 112, 48, 30, "BONUS", {255, 160, 60, 255}, kBlack, 2);
  // Small digits.
  for (int n = 0; n < 10; ++n) {
    char s[2] = {(char)('0' + n), 0};
    draw_label_centred(c, 12 * n, 224, 12, 16, 16, s, kWhite, kBlack, 1);
  }
  // Suffix cells: cell 2 names what a healing pop-up restored.
  const char* const suffix_a[10] = {"+", "-", "HP", "MP", "EXP", "G", "LV", "x", "%", "!"};
  const char* const suffix_b[10] = {"+", "-", "EP", "MP", "EXP", "G", "LV", "x", "%", "!"};
  for (int n = 0; n < 10; ++n) {
    draw_label_centred(c, 40 * n, 240, 40, 20, 18, suffix_a[n], {110, 255, 120, 255}, kBlack, 1);
    draw_label_centred(c, 40 * n, 260, 40, 20, 18, suffix_b[n], {255, 230, 90, 255}, kBlack, 1);
  }
  return c;
}

Canvas make_menu_items() {
  Canvas c = make_canvas(320, 448);
  // Item-slot cells 0..9: the attribute icon over a small name plate.
  for (int a = 0; a < 10; ++a) {
    icon_tile(c, 32 * a, 0, 32, kAttribute[a], kAttributeLetter[a], 18);
    fill_rect(c, 32 * a + 2, 34, 28, 12, {40, 40, 60, 255});
    char s[4];
    snprintf(s, sizeof s, "%d", a);
    draw_label_centred(c, 32 * a, 32, 32, 16, 12, s, kWhite);
  }
  // HUD icon (a satchel) at (32, 48).
  fill_rect(c, 36, 58, 24, 18, {150, 100, 50, 255});
  frame_rect(c, 36, 58, 24, 18, kBlack);
  fill_rect(c, 42, 52, 12, 6, {120, 80, 40, 255});
  // Map icons 0..9 (12 x 12) at (64 + 12a, 48).
  const Rgba map_icon[10] = {{50, 255, 255, 255}, {255, 50, 50, 255},  {0, 255, 0, 255},
                             {255, 255, 255, 255}, {255, 160, 0, 255}, {255, 255, 0, 255},
                             {200, 120, 255, 255}, {255, 120, 200, 255}, {40, 40, 40, 255},
                             {160, 80, 20, 255}};
  for (int a = 0; a < 10; ++a) {
    fill_disc(c, 64 + 12 * a + 6.0f, 54.0f, 5.5f, kBlack);
    fill_disc(c, 64 + 12 * a + 6.0f, 54.0f, 4.5f, map_icon[a]);
  }
  // Turn marks: waiting (blue) and awake (red), and the withdrawal mark.
  fill_rect(c, 64, 60, 36, 16, {40, 80, 200, 255});
  draw_label_centred(c, 64, 60, 36, 16, 12, "WAIT", kWhite);
  fill_rect(c, 100, 60, 36, 16, {200, 40, 40, 255});
  draw_label_centred(c, 100, 60, 36, 16, 12, "ALERT", kWhite);
  fill_rect(c, 64, 76, 48, 20, {200, 150, 20, 255});
  draw_label_centred(c, 64, 76, 48, 20, 14, "SHIP", kBlack);
  // Spirit stones: selected row (y 96) and slot row (y 144), kinds 0..4 and the total (5).
  const Rgba stone[6] = {{240, 240, 240, 255}, {230, 70, 40, 255}, {50, 110, 230, 255},
                         {60, 190, 90, 255},   {170, 120, 50, 255}, {180, 180, 220, 255}};
  for (int row = 0; row < 2; ++row)
    for (int a = 0; a < 6; ++a) {
      int x = 32 * a, y = row == 0 ? 96 : 144;
      if (row == 0) fill_rect(c, x, y, 32, 48, {255, 240, 120, 120});
      frame_rect(c, x, y, 32, 48, row == 0 ? Rgba{255, 240, 120, 255} : Rgba{60, 60, 90, 255});
      if (a < 5) {
        fill_triangle(c, x + 16.0f, y + 4.0f, x + 27.0f, y + 16.0f, x + 5.0f, y + 16.0f, stone[a]);
        fill_triangle(c, x + 5.0f, y + 16.0f, x + 27.0f, y + 16.0f, x + 16.0f, y + 30.0f, stone[a]);
      } else {
        draw_label_centred(c, x, y + 2, 32, 28, 12, "計", kWhite, kBlack, 1);
      }
    }
  // World-map markers: four styles, five animation frames each.
  const Rgba marker[5] = {{255, 80, 80, 255}, {80, 160, 255, 255}, {255, 220, 60, 255},
                          {120, 255, 120, 255}, {230, 130, 255, 255}};
  for (int style = 0; style < 5; ++style)
    for (int f = 0; f < 5; ++f) {
      float r = 4.0f + (f == 0 ? 0 : f == 1 || f == 4 ? 1.5f : 3.0f);
      fill_disc(c, 16 * f + 8.0f, 192 + 16 * style + 8.0f, r + 1, kBlack);
      fill_disc(c, 16 * f + 8.0f, 192 + 16 * style + 8.0f, r, marker[style]);
    }
  // Small terrain icons for the affinity totals (fire, water, wind, earth).
  for (int a = 0; a < 4; ++a) icon_tile(c, 160 + 16 * a, 192, 16, kAttribute[a + 1], kAttributeLetter[a + 1], 10);
  // The cell of item code -1: a crossed-out slot.
  frame_rect(c, 96, 208, 32, 48, {120, 120, 120, 255}, 2);
  draw_thick_line(c, 100, 212, 124, 252, 3, {200, 60, 60, 255});
  draw_thick_line(c, 124, 212, 100, 252, 3, {200, 60, 60, 255});
  // Overlay strips above the skill icons: the general one (x 160) and four
  // blink phases of the special one (x 192 + 32 variant).
  for (int v = 0; v < 5; ++v) {
    int x = 160 + 32 * v;
    Rgba k = v == 0 ? Rgba{80, 200, 255, 150} : Rgba{255, 220, 60, (uint8_t)(90 + 40 * v)};
    fill_rect(c, x, 256, 32, 32, k);
    for (int j = 0; j < 32; j += 4) fill_rect(c, x, 256 + j, 32, 1, {255, 255, 255, 120});
  }
  // Skill icons 0..49.
  for (int i = 0; i < 50; ++i) {
    int x = 32 * (i % 10), y = 288 + 32 * (i / 10);
    Rgba k = kAttribute[i % 10];
    gradient_rect(c, x + 1, y + 1, 30, 30, k, {(uint8_t)(k.r / 3), (uint8_t)(k.g / 3), (uint8_t)(k.b / 3), 255});
    frame_rect(c, x, y, 32, 32, kBlack);
    char s[4];
    snprintf(s, sizeof s, "%d", i);
    draw_label_centred(c, x, y, 32, 32, 16, s, kWhite, kBlack, 1);
  }
  return c;
}

// A map pin 32 x 56: a head on a needle; the phase lifts it.
void map_pin(Canvas& c, int x, int phase, Rgba colour) {
  float lift = (float)(phase == 1 ? 2 : phase == 2 ? 4 : 0);
  draw_thick_line(c, x + 16.0f, 20 - lift, x + 16.0f, 54.0f, 3, kBlack);
  fill_disc(c, x + 16.0f, 14 - lift, 11.0f, kBlack);
  fill_disc(c, x + 16.0f, 14 - lift, 9.5f, colour);
  fill_disc(c, x + 13.0f, 11 - lift, 3.0f, {255, 255, 255, 180});
}

Canvas make_cursor_icons() {
  Canvas c = make_canvas(256, 256);
  for (int a = 0; a < 3; ++a) {
    map_pin(c, 32 * a, a, {230, 60, 60, 255});
    map_pin(c, 96 + 32 * a, a, {60, 140, 240, 255});
  }
  // Attribute (armour class), weapon-class and trait icons, 24 x 24.
  const char* const armour[8] = {"布", "革", "鎧", "盾", "冠", "帽", "耳", "靴"};
  const char* const weapon[8] = {"杖", "剣", "槍", "斧", "弓", "本", "鎚", "爪"};
  const char* const trait[16] = {"獣", "鳥", "霊", "騎", "粘", "虫", "竜", "魚",
                                 "木", "石", "機", "魔", "人", "花", "影", "王"};
  for (int a = 0; a < 8; ++a) {
    icon_tile(c, 24 * a, 88, 24, {90, 90, 140, 255}, armour[a], 16);
    icon_tile(c, 24 * a, 112, 24, {140, 100, 60, 255}, weapon[a], 16);
  }
  for (int a = 0; a < 16; ++a)
    icon_tile(c, 24 * (a % 8), a < 8 ? 136 : 160, 24, kAttribute[a % 10], trait[a], 16);
  // Medals 0..6; the faded marks are their lower halves.
  const Rgba medal[7] = {{250, 220, 60, 255}, {230, 70, 40, 255},  {50, 110, 230, 255},
                         {60, 190, 90, 255},  {170, 120, 50, 255}, {200, 120, 255, 255},
                         {250, 250, 250, 255}};
  for (int a = 0; a < 7; ++a) {
    fill_disc(c, 16 * a + 8.0f, 216.0f, 7.5f, kBlack);
    fill_disc(c, 16 * a + 8.0f, 216.0f, 6.0f, medal[a]);
    fill_disc(c, 16 * a + 6.0f, 213.0f, 2.0f, {255, 255, 255, 200});
  }
  // Badge 48 x 48.
  fill_disc(c, 168.0f, 224.0f, 23.0f, kBlack);
  fill_disc(c, 168.0f, 224.0f, 21.0f, kGold);
  draw_label_centred(c, 144, 200, 48, 48, 24, "家", kBlack);
  // Item overlays 24 x 24 at x 0, 24, 48, 72.
  const char* const overlay[4] = {"水", "聖", "闇", "呪"};
  const Rgba overlay_colour[4] = {{80, 160, 255, 200}, {255, 240, 150, 200}, {150, 60, 200, 200},
                                  {200, 50, 50, 200}};
  for (int a = 0; a < 4; ++a) {
    fill_disc(c, 24 * a + 12.0f, 236.0f, 10.0f, overlay_colour[a]);
    draw_label_centred(c, 24 * a, 224, 24, 24, 14, overlay[a], kWhite, kBlack, 1);
  }
  return c;
}

// A plate of the heads-up panel: filled, with a gold rim.
void hud_plate(Canvas& c, int x, int y, int w, int h) {
  fill_rect(c, x + 2, y + 2, w - 4, h - 4, kPanel);
  frame_rect(c, x, y, w, h, kGold, 2);
  frame_rect(c, x + 3, y + 3, w - 6, h - 6, {90, 80, 40, 255}, 1);
}

Canvas make_hud_panel() {
  Canvas c = make_canvas(800, 200);
  // The heads-up panel lives in the right half, drawn at (400, 0) over every
  // screen: only the clock and the spirit stones get a plate, so the screens'
  // windows below stay readable. The clock's hundreds sit in small digits at
  // 616..692 (y 72..88) and its last two in large ones at 692..756 (y 44..92);
  // the hour mark goes right of them, clear of both.
  hud_plate(c, 596, 36, 200, 64);
  draw_label(c, 764, 72, 16, "時", {200, 200, 255, 255});
  hud_plate(c, 588, 122, 208, 60);
  return c;
}

Canvas make_gauges() {
  Canvas c = make_canvas(416, 128);
  // HP frame 320 x 32 with a clear window, EP fill 320 x 16 and HP fill 320 x 32.
  frame_rect(c, 0, 0, 320, 32, kBlack, 3);
  frame_rect(c, 1, 1, 318, 30, kGold, 1);
  for (int x = 32; x < 320; x += 32) fill_rect(c, x, 3, 1, 4, kGold);
  gradient_rect(c, 0, 32, 320, 16, {255, 230, 90, 255}, {180, 130, 20, 255});
  gradient_rect(c, 0, 64, 320, 32, {120, 255, 120, 255}, {20, 130, 40, 255});
  // Stat bars 8 x 32 at (320 + 8a, 96), growing brighter.
  for (int a = 0; a < 12; ++a) {
    uint8_t v = (uint8_t)(100 + 13 * a);
    fill_rect(c, 320 + 8 * a + 1, 97, 6, 30, {v, (uint8_t)(v / 2), 40, 255});
  }
  // Window-frame tiles: corners, edges and a tiling inside, 32 x 32 each.
  const Rgba inside{16, 20, 56, 230};
  fill_rect(c, 320, 0, 96, 96, inside);
  for (int x : {320, 352, 384})
    for (int y : {0, 32, 64}) {
      if (x == 320) fill_rect(c, x + 4, y, 3, 32, kGold);
      if (x == 384) fill_rect(c, x + 25, y, 3, 32, kGold);
      if (y == 0) fill_rect(c, x, y + 4, 32, 3, kGold);
      if (y == 64) fill_rect(c, x, y + 25, 32, 3, kGold);
    }
  // Cut the corners outside the gold line so the frame reads rounded.
  clear_rect(c, 320, 0, 4, 96, {0, 0, 0, 0});
  clear_rect(c, 412, 0, 4, 96, {0, 0, 0, 0});
  clear_rect(c, 320, 0, 96, 4, {0, 0, 0, 0});
  clear_rect(c, 320, 92, 96, 4, {0, 0, 0, 0});
  fill_rect(c, 324, 4, 3, 3, kGold);
  fill_rect(c, 409, 4, 3, 3, kGold);
  fill_rect(c, 324, 89, 3, 3, kGold);
  fill_rect(c, 409, 89, 3, 3, kGold);
  return c;
}

Canvas make_message_window() {
  Canvas c = make_canvas(640, 160);
  fill_rect(c, 2, 2, 636, 156, {10, 14, 40, 220});
  frame_rect(c, 0, 0, 640, 160, kGold, 2);
  frame_rect(c, 4, 4, 632, 152, {90, 80, 40, 255}, 1);
  return c;
}

Canvas make_info_window() {
  // Its left 400 and its right part from x 240 make an 800-wide strip.
  Canvas c = make_canvas(640, 80);
  fill_rect(c, 0, 2, 640, 76, {10, 14, 40, 220});
  fill_rect(c, 0, 0, 640, 2, kGold);
  fill_rect(c, 0, 78, 640, 2, kGold);
  fill_rect(c, 0, 0, 2, 80, kGold);
  fill_rect(c, 638, 0, 2, 80, kGold);
  return c;
}

}  // namespace

bool generate_menu_images(const std::string& dir) {
  return write_png(dir, "menu/suuji.png", make_digits()) &&
         write_png(dir, "menu/menuitem.png", make_menu_items()) &&
         write_png(dir, "menu/myc.png", make_cursor_icons()) &&
         write_png(dir, "menu/gage.png", make_hud_panel()) &&
         write_png(dir, "menu/hpgage.png", make_gauges()) &&
         write_png(dir, "menu/mes_window.png", make_message_window()) &&
         write_png(dir, "menu/i_window.png", make_info_window());
}
