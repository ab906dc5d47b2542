// Full-screen pictures (title, maps, the ship, the ending, six help pages),
// the speakers' portraits with transparent surroundings, and the window icon.
#include <cmath>
#include <cstdio>

#include "tools/contentgen/images.h"

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

Canvas make_title() {
  Canvas c = make_canvas(800, 600, kBlack);
  gradient_rect(c, 0, 0, 800, 600, {10, 10, 40, 255}, {70, 40, 90, 255});
  // The 60 stars are scattered by modular multiples, so the picture is the same on every run and
  // stays in the top 300 rows; example i 7 lands at (159, 197).
  for (int i = 0; i < 60; ++i) fill_disc(c, (float)((i * 137) % 800), (float)((i * 71) % 300), 1.2f, kWhite);
  // A castle on a hill.
  fill_ellipse(c, 400, 620, 520, 160, {20, 20, 30, 255});
  fill_rect(c, 300, 300, 200, 200, {25, 25, 40, 255});
  // Three towers 100 pixels apart from x 280; the middle one (t 1) and its roof are raised 60
  // pixels, while every window stays at y 280.
  for (int t = 0; t < 3; ++t) {
    int x = 280 + 100 * t;
    fill_rect(c, x, 240 - (t == 1 ? 60 : 0), 40, 260, {30, 30, 48, 255});
    fill_triangle(c, x - 6.0f, 240.0f - (t == 1 ? 60 : 0), x + 46.0f, 240.0f - (t == 1 ? 60 : 0),
                  x + 20.0f, 190.0f - (t == 1 ? 60 : 0), {60, 30, 50, 255});
    fill_rect(c, x + 15, 280, 10, 16, {255, 220, 120, 255});
  }
  draw_label_centred(c, 0, 60, 800, 100, 96, "Orvanta", {255, 230, 150, 255}, {80, 30, 20, 255}, 4);
  draw_label_centred(c, 0, 160, 800, 40, 28, "古城と月の庭の物語", kWhite, kBlack, 2);
  return c;
}

Canvas make_field_map() {
  Canvas c = make_canvas(800, 600, {40, 90, 160, 255});
  for (int y = 0; y < 600; y += 24) fill_rect(c, 0, y, 800, 1, {60, 110, 180, 255});
  // Islands and their labels use separate absolute coordinates, so moving an ellipse means moving
  // its label too.
  fill_ellipse(c, 330, 300, 260, 190, {90, 150, 70, 255});
  fill_ellipse(c, 600, 220, 130, 110, {110, 160, 80, 255});
  fill_ellipse(c, 250, 380, 90, 70, {40, 110, 50, 255});
  fill_ellipse(c, 430, 220, 70, 50, {140, 120, 90, 255});
  draw_label(c, 210, 370, 20, "南の森", kWhite, kBlack, 2);
  draw_label(c, 400, 205, 20, "古城", kWhite, kBlack, 2);
  draw_label(c, 560, 200, 20, "丘の遺跡", kWhite, kBlack, 2);
  draw_label(c, 320, 300, 20, "村", kWhite, kBlack, 2);
  draw_label(c, 24, 16, 28, "ワールドマップ", {255, 240, 180, 255}, kBlack, 2);
  return c;
}

Canvas make_dream_ship() {
  Canvas c = make_canvas(800, 600, kBlack);
  gradient_rect(c, 0, 0, 800, 400, {20, 10, 60, 255}, {120, 60, 120, 255});
  gradient_rect(c, 0, 400, 800, 200, {30, 40, 90, 255}, {10, 10, 30, 255});
  fill_disc(c, 620, 120, 60, {255, 250, 220, 255});
  // The two triangles share the diagonal (200, 420)–(540, 480) and together make the hull: 400
  // wide at the top, 280 at the bottom.
  fill_triangle(c, 200, 420, 600, 420, 540, 480, {90, 50, 30, 255});
  fill_triangle(c, 200, 420, 260, 480, 540, 480, {90, 50, 30, 255});
  fill_rect(c, 395, 180, 10, 240, {60, 40, 20, 255});
  fill_triangle(c, 405, 190, 405, 400, 560, 400, {240, 240, 230, 255});
  fill_triangle(c, 395, 200, 395, 400, 260, 400, {220, 220, 210, 255});
  draw_label_centred(c, 0, 520, 800, 60, 40, "夢の船", {255, 230, 150, 255}, kBlack, 3);
  return c;
}

Canvas make_ending() {
  Canvas c = make_canvas(800, 600, kBlack);
  gradient_rect(c, 0, 0, 800, 600, {250, 200, 150, 255}, {120, 60, 90, 255});
  fill_disc(c, 400, 420, 160, {255, 240, 200, 200});
  draw_label_centred(c, 0, 200, 800, 100, 80, "おわり", kWhite, {90, 40, 40, 255}, 4);
  draw_label_centred(c, 0, 320, 800, 40, 28, "Thank you for playing", kWhite, {90, 40, 40, 255}, 2);
  return c;
}

// Page numbers run 1 to 6 and index the table as page − 1, so callers must stay in that range.
Canvas make_help_page(int page) {
  static const char* const lines[6][3] = {
      {"方向キーで一マス進みます。", "一歩ごとに一ターンが過ぎます。", "敵も同じだけ動きます。"},
      {"決定キーで攻撃します。", "足元の物を調べるのも決定キーです。", "敵の向きに気をつけましょう。"},
      {"精霊石を選んで魔法を唱えます。", "石は四つの属性に分かれています。", "本を読むと魔法を覚えます。"},
      {"一日の終わりに家へ帰ります。", "レベルは毎朝１に戻ります。", "スキルポイントは残ります。"},
      {"地図は右下に出ます。", "見たことのある場所が記されます。", "階段は地図の印で探しましょう。"},
      {"満腹度がなくなると倒れます。", "食べ物はこまめに食べましょう。", "倉庫に道具を預けられます。"}};
  Canvas c = make_canvas(800, 600, {30, 30, 60, 255});
  fill_rect(c, 40, 40, 720, 520, {245, 240, 225, 255});
  frame_rect(c, 40, 40, 720, 520, {120, 90, 40, 255}, 6);
  char title[64];
  snprintf(title, sizeof title, "操作説明 %d", page);
  draw_label(c, 80, 80, 48, title, {60, 40, 20, 255});
  for (int i = 0; i < 3; ++i) draw_label(c, 100, 200 + 80 * i, 32, lines[page - 1][i], {30, 30, 30, 255});
  return c;
}

// mood picks the brows and mouth; a null name leaves out the name plate.
struct PortraitLook {
  Rgba hair, dress;
  int mood;  // 0 calm, 1 smiling, 2 cross
  const char* name;
};

// A bust or standing figure on a transparent ground with the speaker's name.
Canvas make_portrait(int w, int h, const PortraitLook& look, bool standing) {
  Canvas c = make_canvas(w, h);
  const Rgba skin{250, 220, 195, 255};
  // Sizes follow the canvas: head radius 0.14 w standing or 0.2 w as a bust, head centre 0.18 h or
  // 0.3 h. Example: a 480 × 560 bust has a radius of 96 at y 168.
  float cx = w / 2.0f, head_r = w * (standing ? 0.14f : 0.2f), head_y = h * (standing ? 0.18f : 0.3f);
  // Body.
  if (standing) {
    fill_triangle(c, cx, head_y + head_r, cx - w * 0.32f, h * 0.9f, cx + w * 0.32f, h * 0.9f, look.dress);
    fill_rect(c, (int)(cx - w * 0.08f), (int)(h * 0.9f), (int)(w * 0.05f), (int)(h * 0.08f), skin);
    fill_rect(c, (int)(cx + w * 0.03f), (int)(h * 0.9f), (int)(w * 0.05f), (int)(h * 0.08f), skin);
  } else {
    // The bust ellipse reaches 1.15 h and is clipped at the bottom edge.
    fill_ellipse(c, cx, h * 0.85f, w * 0.42f, h * 0.3f, look.dress);
  }
  // Drawing order is the layering: neck, then hair behind, face and fringe, so each covers the one
  // before.
  fill_rect(c, (int)(cx - head_r * 0.3f), (int)(head_y + head_r * 0.8f), (int)(head_r * 0.6f),
            (int)(head_r * 0.5f), skin);
  // Hair behind, face, fringe.
  fill_ellipse(c, cx, head_y + head_r * 0.4f, head_r * 1.25f, head_r * 1.5f, look.hair);
  fill_ellipse(c, cx, head_y, head_r, head_r * 1.1f, skin);
  fill_ellipse(c, cx, head_y - head_r * 0.65f, head_r * 1.05f, head_r * 0.5f, look.hair);
  // Eyes, brows and mouth by mood.
  float ex = head_r * 0.4f, ey = head_y + head_r * 0.05f;
  // s of −1 and +1 mirrors each eye and brow about cx.
  for (int s = -1; s <= 1; s += 2) {
    fill_ellipse(c, cx + s * ex, ey, head_r * 0.12f, head_r * 0.18f, {40, 40, 80, 255});
    float by = ey - head_r * 0.3f;
    // For mood 2 the inner brow end drops and the outer one rises by the same amount, slanting the
    // brows toward the nose.
    float tilt = look.mood == 2 ? head_r * 0.12f : 0;
    draw_thick_line(c, cx + s * (ex - head_r * 0.18f), by + tilt, cx + s * (ex + head_r * 0.18f),
                    by - tilt, head_r * 0.06f, {80, 50, 30, 255});
  }
  float my = head_y + head_r * 0.55f;
  // A skin strip is painted over the upper part of the red ellipse, leaving its lower curve as a
  // smile.
  if (look.mood == 1) {
    fill_ellipse(c, cx, my, head_r * 0.25f, head_r * 0.14f, {200, 60, 70, 255});
    fill_rect(c, (int)(cx - head_r * 0.3f), (int)(my - head_r * 0.16f), (int)(head_r * 0.6f),
              (int)(head_r * 0.14f), skin);
  } else {
    draw_thick_line(c, cx - head_r * 0.2f, my, cx + head_r * 0.2f, my, head_r * 0.06f,
                    {160, 60, 60, 255});
  }
  if (look.name) {
    // At the top: a portrait is drawn from y 40 (or lower) and its bottom runs
    // under the message window and off the screen.
    int size = w >= 300 ? 28 : 16;
    int tw = label_width(size, look.name);
    fill_rect(c, (int)cx - tw / 2 - 8, 4, tw + 16, size + 10, {0, 0, 0, 160});
    draw_label(c, (int)cx - tw / 2, 9, size, look.name, kWhite);
  }
  return c;
}

Canvas make_icon() {
  Canvas c = make_canvas(32, 32);
  fill_disc(c, 16, 16, 15, {80, 40, 90, 255});
  draw_label_centred(c, 0, 0, 32, 32, 24, "O", {255, 230, 150, 255});
  return c;
}

}  // namespace

// The && chain stops at the first failed write, and the page loop also stops once ok is false, so
// later files are not written after a failure.
bool generate_picture_images(const std::string& dir) {
  bool ok = write_png(dir, "menu/title.png", make_title()) &&
            write_png(dir, "menu/fieldmap01.png", make_field_map()) &&
            write_png(dir, "menu/mugensen.png", make_dream_ship()) &&
            write_png(dir, "menu/ende.png", make_ending());
  for (int page = 1; page <= 6 && ok; ++page) {
    char path[64];
    snprintf(path, sizeof path, "menu/setumei%d.png", page);
    ok = write_png(dir, path, make_help_page(page));
  }
  const Rgba rose_hair{230, 120, 150, 255}, rose_dress{200, 60, 90, 255};
  const Rgba mentor_hair{220, 220, 235, 255}, mentor_dress{50, 70, 150, 255};
  const Rgba sia_hair{240, 200, 80, 255}, sia_dress{60, 150, 110, 255};
  // The fourth argument picks standing or bust, and the third the mood: rozesta is the only
  // standing figure.
  return ok && write_png(dir, "menu/p_roze04.png", make_portrait(480, 560, {rose_hair, rose_dress, 1, "ヒロイン"}, false)) &&
         write_png(dir, "menu/rozesta.png", make_portrait(480, 560, {rose_hair, rose_dress, 0, "ヒロイン"}, true)) &&
         write_png(dir, "menu/p_temis02.png", make_portrait(480, 560, {mentor_hair, mentor_dress, 0, "師"}, false)) &&
         write_png(dir, "menu/kao_te1.png", make_portrait(128, 140, {mentor_hair, mentor_dress, 1, "師"}, false)) &&
         write_png(dir, "menu/p_sia01.png", make_portrait(480, 560, {sia_hair, sia_dress, 0, "旅の少女"}, false)) &&
         write_png(dir, "menu/p_sia02.png", make_portrait(480, 560, {sia_hair, sia_dress, 1, "旅の少女"}, false)) &&
         write_png(dir, "menu/p_sia11.png", make_portrait(480, 560, {sia_hair, sia_dress, 2, "旅の少女"}, false)) &&
         write_png(dir, "icon.png", make_icon());
}
