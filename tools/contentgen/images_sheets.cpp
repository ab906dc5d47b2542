// Effect sheets (bullets, bursts, sparks, orbs), the item icons, the firefly
// and the heroine's drop shadows: cells of the exact sizes the billboards and
// item cells cut, each frame a little different so animations read.
#include <cmath>
#include <cstdio>

#include "actors/effect_models.h"
#include "tools/contentgen/images.h"

namespace {

// Ten colours, indexed by i % 10 in the bullet and icon sheets and directly by row in the hit
// sheets; make_small_hits reads all ten rows, so the table must keep at least ten entries.
const Rgba kElement[10] = {{220, 220, 220, 255}, {255, 90, 40, 255},  {60, 140, 255, 255},
                           {80, 230, 110, 255},  {200, 150, 60, 255}, {255, 250, 200, 255},
                           {160, 70, 220, 255},  {170, 240, 255, 255}, {255, 230, 60, 255},
                           {255, 160, 210, 255}};

// Clamps the alpha into 0..255 before narrowing, so fading values computed by callers, negative
// ones included, never wrap around.
Rgba with_alpha(Rgba k, int a) { return {k.r, k.g, k.b, (uint8_t)(a < 0 ? 0 : a > 255 ? 255 : a)}; }

// A glowing ball: soft halo, solid core, white highlight.
void glow_ball(Canvas& c, float cx, float cy, float r, Rgba k) {
  // Halo at radius r, core at 0.45 r, highlight at 0.18 r offset up-left by 0.15 r; for r = 26 the
  // core radius is 11.7 and the highlight sits 3.9 pixels up and left of centre.
  soft_disc(c, cx, cy, r, with_alpha(k, 220));
  fill_disc(c, cx, cy, r * 0.45f, k);
  fill_disc(c, cx - r * 0.15f, cy - r * 0.15f, r * 0.18f, {255, 255, 255, 230});
}

// A burst of rays growing with the frame.
void burst(Canvas& c, int x, int y, int size, Rgba k, int frame, int frames) {
  float cx = x + size / 2.0f, cy = y + size / 2.0f;
  // grow runs from 1/frames up to 1, so only the last frame reaches the full cell; with 4 frames
  // it is 0.25, 0.5, 0.75, 1.
  float grow = (frame + 1.0f) / frames;
  // Integer alpha falling with the frame; with 4 frames it is 255, 218, 180, 143, and it never
  // reaches 105 because frame stays below frames.
  int fade = 255 - 150 * frame / frames;
  soft_disc(c, cx, cy, size * 0.48f * grow, with_alpha(k, fade));
  for (int i = 0; i < 8; ++i) {
    // Eight rays 45 degrees apart, turned a further 0.3 radians each frame so that successive
    // frames differ.
    float a = i * 3.14159f / 4 + frame * 0.3f;
    float len = size * 0.46f * grow;
    // Ray width grows with the cell: about 2.67 for 32-pixel cells and 4 for 96-pixel cells.
    draw_thick_line(c, cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len, 2.0f + size / 48.0f,
                    with_alpha(k, fade));
  }
  // The white core shrinks as the burst grows: its factor 1.2 - 0.5 * grow goes from 1.075 at grow
  // 0.25 down to 0.7 at grow 1.
  fill_disc(c, cx, cy, size * 0.12f * (1.2f - grow * 0.5f), {255, 255, 255, (uint8_t)fade});
}

// The creeping hazard: a dark iron ball with glowing orange spikes, told apart
// from every shot at a glance.
void spiked_ball(Canvas& c, float cx, float cy) {
  // Spikes are drawn first so that the rim disc (radius 17) and the iron body (radius 15) cover
  // their bases, leaving a dark ring 2 pixels wide.
  const Rgba spike{255, 140, 20, 255}, iron{70, 60, 80, 255}, rim{25, 20, 30, 255};
  for (int i = 0; i < 8; ++i) {
    float a = i * 3.14159f / 4 + 0.2f;
    // (ta, tb) is the ray direction turned 90 degrees; each spike has its tip at radius 29 and its
    // base at radius 12, spanning 7 pixels to either side.
    float ca = std::cos(a), sa = std::sin(a), ta = -sa, tb = ca;
    fill_triangle(c, cx + ca * 29, cy + sa * 29, cx + ca * 12 + ta * 7, cy + sa * 12 + tb * 7,
                  cx + ca * 12 - ta * 7, cy + sa * 12 - tb * 7, spike);
  }
  fill_disc(c, cx, cy, 17, rim);
  fill_disc(c, cx, cy, 15, iron);
  fill_disc(c, cx - 5, cy - 5, 4, {150, 140, 160, 255});
}

Canvas make_bullets() {
  Canvas c = make_canvas(448, 128);
  // Fourteen 64-pixel cells in two rows of seven; cells 10..13 reuse colours 0..3, and balls in
  // the second row have radius 22 instead of 26.
  for (int i = 0; i < 14; ++i) {
    // For example, i = 9 lands in column 2 of row 1, centred at (160, 96).
    float cx = 64 * (i % 7) + 32.0f, cy = 64 * (i / 7) + 32.0f;
    // Only the cell whose index equals HAZARD_SPRITE_CODE gets the spiked ball in place of a
    // glowing one.
    if (i == HAZARD_SPRITE_CODE) spiked_ball(c, cx, cy);
    else glow_ball(c, cx, cy, 26.0f - (i / 7) * 4, kElement[i % 10]);
  }
  return c;
}

Canvas make_hits() {
  // Row r = attribute r, columns = frames 0..3.
  Canvas c = make_canvas(384, 672);
  for (int r = 0; r < 7; ++r)
    for (int f = 0; f < 4; ++f) burst(c, 96 * f, 96 * r, 96, kElement[r], f, 4);
  return c;
}

Canvas make_small_hits() {
  // 96 = 3 frames of 32 pixels and 320 = 10 rows of 32, so every colour gets a row.
  Canvas c = make_canvas(96, 320);
  for (int r = 0; r < 10; ++r)
    for (int f = 0; f < 3; ++f) burst(c, 32 * f, 32 * r, 32, kElement[r], f, 3);
  return c;
}

Canvas make_basic_effects() {
  // Rows: healing rings, magic circles, dust, sparkles; columns = frames.
  Canvas c = make_canvas(640, 512);
  const Rgba row_colour[4] = {{120, 255, 160, 255}, {150, 150, 255, 255}, {210, 190, 150, 255},
                              {255, 255, 180, 255}};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 5; ++f) {
      float cx = 128 * f + 64.0f, cy = 128 * r + 64.0f, grow = (f + 1) / 5.0f;
      Rgba k = row_colour[r];
      if (r == 0 || r == 1) {
        // The ring is drawn on its own canvas because clearing its hole to transparency directly
        // on the sheet would also erase whatever is already there.
        Canvas ring = make_canvas(128, 128);
        // Alpha fades from 200 at frame 0 to 80 at frame 4.
        fill_disc(ring, 64, 64, 20 + 40 * grow, with_alpha(k, 200 - 30 * f));
        for (int y = 0; y < 128; ++y)
          for (int x = 0; x < 128; ++x) {
            float dx = x + 0.5f - 64, dy = y + 0.5f - 64;
            // The hole radius 14 + 40 * grow stays 6 pixels inside the disc radius 20 + 40 * grow,
            // so every frame shows a ring 6 pixels wide; at frame 0 that is 28 outside and 22
            // inside.
            if (dx * dx + dy * dy < (14 + 40 * grow) * (14 + 40 * grow)) set_pixel(ring, x, y, {0, 0, 0, 0});
          }
        paste(c, ring, 128 * f, 128 * r);
        if (r == 1)
          for (int i = 0; i < 6; ++i) {
            // Six dots 60 degrees apart, orbiting at 30 * grow and turning 0.2 radians per frame.
            float a = i * 3.14159f / 3 + f * 0.2f;
            fill_disc(c, cx + std::cos(a) * 30 * grow, cy + std::sin(a) * 30 * grow, 5, k);
          }
      } else {
        for (int i = 0; i < 7; ++i) {
          // i % 3 sets each puff at one, two or three thirds of 40 * grow beyond a base distance
          // of 10, so the puffs spread at three distances.
          float a = i * 0.9f + f * 0.4f, d = 10 + 40 * grow * ((i % 3) + 1) / 3.0f;
          // Dust puffs in row 2 have radius 18 and sparkles radius 10; alpha falls from 230 to 90
          // over the five frames.
          soft_disc(c, cx + std::cos(a) * d, cy + std::sin(a) * d, r == 2 ? 18 : 10, with_alpha(k, 230 - 35 * f));
        }
      }
    }
  return c;
}

Canvas make_orbs() {
  Canvas c = make_canvas(512, 128);
  // The orbs take colours 1..4; entry 0 is never used here.
  for (int i = 0; i < 4; ++i) glow_ball(c, 128 * i + 64.0f, 64.0f, 56.0f, kElement[i + 1]);
  return c;
}

// Item icons 1..25 (cell k - 1): a shape per kind, a colour per icon, the number.
Canvas make_item_icons() {
  Canvas c = make_canvas(320, 320);
  for (int i = 0; i < 25; ++i) {
    // Icon i sits at column i % 5 and row i / 5 of a 5 x 5 grid of 64-pixel cells.
    int x = 64 * (i % 5), y = 64 * (i / 5);
    // Shape comes from i % 5 and colour from i % 10, so icons i and i + 10 look the same apart
    // from their number.
    Rgba k = kElement[i % 10];
    // The outline colour keeps a third of each channel.
    Rgba dark{(uint8_t)(k.r / 3), (uint8_t)(k.g / 3), (uint8_t)(k.b / 3), 255};
    switch (i % 5) {
      case 0:  // a flask
        fill_disc(c, x + 32.0f, y + 38.0f, 18, dark);
        fill_disc(c, x + 32.0f, y + 38.0f, 16, k);
        fill_rect(c, x + 27, y + 10, 10, 14, dark);
        fill_rect(c, x + 29, y + 12, 6, 12, k);
        break;
      case 1:  // a book
        fill_rect(c, x + 14, y + 12, 36, 42, dark);
        fill_rect(c, x + 16, y + 14, 32, 38, k);
        fill_rect(c, x + 20, y + 14, 3, 38, dark);
        break;
      case 2:  // a gem
        fill_triangle(c, x + 32.0f, y + 8.0f, x + 54.0f, y + 28.0f, x + 10.0f, y + 28.0f, k);
        fill_triangle(c, x + 10.0f, y + 28.0f, x + 54.0f, y + 28.0f, x + 32.0f, y + 56.0f, dark);
        break;
      case 3:  // a blade
        draw_thick_line(c, x + 14.0f, y + 50.0f, x + 50.0f, y + 14.0f, 7, k);
        draw_thick_line(c, x + 10.0f, y + 40.0f, x + 24.0f, y + 54.0f, 5, dark);
        break;
      default:  // a round loaf or fruit
        fill_ellipse(c, x + 32.0f, y + 34.0f, 22, 16, dark);
        fill_ellipse(c, x + 32.0f, y + 32.0f, 20, 14, k);
        break;
    }
    // Four bytes hold "25" and its terminator; snprintf truncates anything longer.
    char s[4];
    snprintf(s, sizeof s, "%d", i + 1);
    draw_label(c, x + 3, y + 46, 14, s, {255, 255, 255, 255}, {0, 0, 0, 255}, 1);
  }
  return c;
}

Canvas make_firefly() {
  Canvas c = make_canvas(32, 32);
  soft_disc(c, 16, 16, 16, {200, 255, 120, 255});
  fill_disc(c, 16, 16, 3, {255, 255, 220, 255});
  return c;
}

// A soft dark blob, fully transparent at the border.
Canvas make_shadow(int size, int darkness) {
  Canvas c = make_canvas(size, size);
  // The radius is one pixel short of half the size, so every border pixel has d >= 1 and stays
  // fully transparent.
  float r = size / 2.0f - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      float d = std::sqrt(dx * dx + dy * dy) / r;
      // Alpha falls off as 1 - d squared; with darkness 170 and d = 0.5 it is lround(127.5) = 128.
      if (d < 1) set_pixel(c, x, y, {0, 0, 0, (uint8_t)std::lround(darkness * (1 - d * d))});
    }
  return c;
}

}  // namespace

bool generate_effect_images(const std::string& dir) {
  // && stops at the first failed write, skipping the rest, and the whole call then returns false.
  return write_png(dir, "efect/tama01.png", make_bullets()) &&
         write_png(dir, "efect/hit01.png", make_hits()) &&
         write_png(dir, "efect/hit02.png", make_small_hits()) &&
         write_png(dir, "efect/kihon01.png", make_basic_effects()) &&
         write_png(dir, "efect/tama09.png", make_orbs()) &&
         write_png(dir, "menu/itemicon.png", make_item_icons()) &&
         write_png(dir, "efect/hotalu2.png", make_firefly()) &&
         write_png(dir, "rose/shadow.png", make_shadow(64, 170)) &&
         write_png(dir, "rose/shadow2.png", make_shadow(128, 120));
}
