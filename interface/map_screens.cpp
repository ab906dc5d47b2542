// The bestiary, the floor map and the world map.
#include "interface/map_screens.h"

#include <cmath>

#include "actors/enemy_kinds.h"
#include "actors/enemy_skills.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"

// Pin position in screen pixels. move_pin moves it 8 at a time and clamps it to 0..768 across and
// 0..548 down.
int32_t world_map_cursor_x, world_map_cursor_y;
// Indexed by landmark id. Kind 0 means no marker; otherwise it holds the landmark's style + 1.
// update_world_map_markers rebuilds these arrays every world-map frame.
int8_t world_map_marker_kind[WORLD_MAP_MARKERS];
int32_t world_map_marker_x[WORLD_MAP_MARKERS], world_map_marker_y[WORLD_MAP_MARKERS];
// The three text lines for the landmark under the pin, filled by lookup_landmark_text and read
// straight after it by update_world_map_screen.
const char* text_results[3];

namespace {

// Frame counts stored in menu_input_cooldown. Held moves use 2 so holding repeats quickly, single
// cursor steps use 8, and leaving a screen uses 16 or 24.
enum { COOLDOWN_SCROLL = 1, COOLDOWN_HELD = 2, COOLDOWN_STEP = 8, COOLDOWN_RETURN = 16, COOLDOWN_DECIDE = 24 };

ScreenColor white() { return MakeScreenColor(255, 255, 255); }

// Keys count only while menu_input_cooldown is zero. Every accepted key sets it again, through
// take_key or directly.
bool key_free() { return menu_input_cooldown == 0; }
bool decided() { return key_free() && action_code == ACTION_DECIDE; }

// Requests the sound and starts the cooldown together, so each accepted key is heard once and
// blocks the same key for the next frames.
void take_key(int8_t sound, int32_t cooldown) {
  sound_effect_request = sound;
  menu_input_cooldown = cooldown;
}

// The bestiary's 3D viewer and model loading happen only when home_backdrop is 1.
bool at_home() { return home_backdrop == 1; }

// ---- bestiary -----------------------------------------------------------------------

enum { BESTIARY_PAGES = 7, BESTIARY_ROWS = 10, BESTIARY_ENTRIES = 80, LOAD_DELAY = 24 };
// The viewer borrows enemy slot 1; its model sits in model_slots at that slot plus
// MODEL_SLOT_ENEMIES.
enum { VIEWER_SLOT = 1, VIEWER_MODEL_SLOT = VIEWER_SLOT + MODEL_SLOT_ENEMIES };

// The viewer's values live in the first words of equipment_compare while the
// bestiary is open at home.
int32_t& viewer_yaw() { return equipment_compare.snapshot_attack; }
int32_t& viewer_pitch() { return equipment_compare.snapshot_magic; }
int32_t& viewer_mode() { return equipment_compare.snapshot_attribute; }
int32_t& viewer_height() { return equipment_compare.snapshot_weight; }
// handle_viewer_keys keeps these in range: pitch -88..88, zoom -25..450, height -275..550, and yaw
// wrapping within -180..180.
int32_t& viewer_zoom() { return equipment_compare.spare0; }

// Page cursor_column (0..6) and row cursor_row (0..9) give index 10*column + row + 1, so slot 0 is
// never read. For example, page 2 row 3 gives 24, and the last cell gives 70. A result of 0 means
// an empty row.
int32_t selected_entry() {
  const int index = 10 * cursor_column + cursor_row + 1;
  return index >= 1 && index < BESTIARY_ENTRIES ? item_list[index] : 0;
}

// During the spawn, slot 0 reads as occupied and the viewer slot as empty. Both kinds are then set
// back to 0, so neither counts as a live enemy in loops that test enemy_kind > 0, such as the
// floor map's.
void load_viewer_model(int32_t kind) {
  enemy_kind[0] = 1;
  enemy_kind[VIEWER_SLOT] = 0;
  spawn_enemy(kind, 1.0f, 0.0f, 1.0f, 180.0f);
  enemy_kind[0] = 0;
  enemy_kind[VIEWER_SLOT] = 0;
}

// The flag passed on is inverted: shown sends 0 and hidden sends 1.
void show_mesh(int32_t mesh, bool shown) { set_actor_mesh_visible(VIEWER_SLOT, shown ? 0 : 1, mesh); }

// Keeps a few models right while they animate.
void apply_viewer_meshes(bool chosen) {
  const int32_t kind = enemy_model_kind[VIEWER_SLOT];
  // In the viewer, cursor_category is the chosen animation row. In the list it is the load-delay
  // frame counter.
  const int32_t anim = cursor_category;
  // For these kinds, mesh 9 shows only in animations 0 and 1 and mesh 10 shows in all others.
  // run_viewer_clock swaps them back at frame 90 of animation 1.
  if (kind == 86 || kind == 87 || kind == 200) {
    const bool idle = anim == 0 || anim == 1;
    show_mesh(10, !idle);
    show_mesh(9, idle);
  }
  // Meshes 7 and 8 start hidden; run_viewer_clock reveals them part way through animation 5.
  if (kind == 105) {
    show_mesh(7, false);
    show_mesh(8, false);
  }
  // Applied only when an animation is freshly chosen, not when the clock loops it.
  if (chosen && (kind == 92 || kind == 72)) show_mesh(2, anim == 5);
}

// Values 1..99 and -100..-1 get a word plus a number drawn by the caller. Exactly 120, 100 and
// -120 get their own words. Zero and every other value return nullptr, and nothing is drawn for
// them.
const char* resistance_word(int32_t r) {
  if (r >= 1 && r <= 99) return "耐性";
  if (r >= -100 && r <= -1) return "弱点";
  if (r == 120) return "吸収";
  if (r == 100) return "無効";
  if (r == -120) return "特効";
  return nullptr;
}

// Shared by the list and detail screens. The list adds the hints, the description and the exp/coin
// lines; the detail screen draws the selected skill's text in that space instead.
void draw_bestiary() {
  const bool list = screen_id == SCREEN_BESTIARY;
  draw_window_frame(48, 100, 7, 7);
  draw_window_frame(48, 352, 20, 3);
  draw_window_frame(16, 478, 23, 3);
  draw_window_frame(328, 176, 11, 3);
  if (list && at_home())
    DrawFormattedString(64, 80, MakeScreenColor(0, 255, 255), "%s", "『Ｃ』『テンキーの＋』で鑑賞モード");
  if (list && selected_entry() > 0)
    DrawFormattedString(360, 208, MakeScreenColor(255, 255, 0), "%s", "決定キーで能力詳細確認");
  DrawFormattedString(160, 120, MakeScreenColor(255, 255, 0), "PAGE %d/7", cursor_column + 1);
  int32_t hp, exp, coin, attack, scale, family;
  for (int k = 1; k <= BESTIARY_ROWS; ++k) {
    // Row k uses the same index that selected_entry gives for cursor_row k-1, so the cursor lines
    // up with the names.
    const int32_t e = item_list[10 * cursor_column + k];
    if (e <= 0) continue;
    // The name comes back through lookup_result, so it is read right after this call.
    get_enemy_kind_data(e, &hp, &exp, &coin, &attack, &scale, &family);
    if (lookup_result.text) draw_string_shadowed(104, 120 + 20 * k, lookup_result.text);
    draw_widget(WIDGET_TRAIT_ICON, 80, 120 + 20 * k, family);
  }
  const int32_t e = selected_entry();
  if (e > 0) {
    get_enemy_kind_data(e, &hp, &exp, &coin, &attack, &scale, &family);
    // Copied because lookup_result is shared, and get_enemy_skill_text refills it further down.
    const LookupResult text = lookup_result;
    DrawFormattedString(80, 390, white(), "最大HP    :%d", hp);
    DrawFormattedString(80, 410, white(), "物理攻撃力:%d", attack);
    DrawFormattedString(80, 370, MakeScreenColor(255, 155, 155), "おしおきした回数:%d",
                        e < 120 ? defeat_counts[e] : 0);
    if (list) {
      if (text.text) draw_text_shadowed(64, 496, text.text);
      draw_widget(WIDGET_TRAIT_ICON, 32, 496, family);
      if (text.line1) draw_string_shadowed(32, 540, text.line1);
      if (text.line2) draw_string_shadowed(32, 560, text.line2);
      DrawFormattedString(440, 496, MakeScreenColor(160, 255, 200), "AETHER-EXP:%d", exp);
      DrawFormattedString(440, 516, MakeScreenColor(160, 255, 200), "COIN      :%d", coin);
    }
    int32_t r[9];
    get_enemy_resistances(e, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8]);
    for (int j = 0; j < 9; ++j) {
      const int x = 232 + 48 * j;
      draw_widget(WIDGET_TERRAIN_ICON, x, 392, j);
      const char* word = resistance_word(r[j]);
      if (!word) continue;
      const bool weak = r[j] < 0;
      // Weakness words bob up by blink_phase pixels; other words stay still.
      DrawFormattedString(x, 424 - (weak ? blink_phase : 0), white(), "%s", word);
      if (r[j] >= 1 && r[j] <= 99) draw_number_small(204 + 48 * j, 448, r[j], 0);
      // Weaknesses show their size as a positive number, so -30 draws 30. The exact values 120,
      // 100 and -120 draw no number.
      if (r[j] >= -100 && r[j] <= -1) draw_number_small(204 + 48 * j, 448, -r[j], 0);
    }
    int32_t s[10];
    get_enemy_skill_set(e, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9]);
    for (int j = 0; j < 10; ++j) draw_skill_icon(s[j], 360 + 32 * j, 240, 0);
    // Only on the detail screen, and only when the skill slot under the cursor holds a skill (>
    // 0).
    if (!list && cursor_category >= 0 && cursor_category < 10 && s[cursor_category] > 0) {
      draw_skill_icon(s[cursor_category], 32, 496, 0);
      get_enemy_skill_text(s[cursor_category]);
      const LookupResult skill = lookup_result;
      draw_text_shadowed(64, 496, skill.text);
      draw_string_shadowed(32, 540, skill.line1);
      draw_string_shadowed(32, 560, skill.line2);
    }
  }
  // On the list the row cursor blinks. On the detail screen it is frozen and the skill cursor
  // blinks instead.
  if (list) {
    draw_widget(WIDGET_CURSOR_RIGHT, 64, 140 + 20 * cursor_row, blink_phase);
  } else {
    draw_widget(WIDGET_CURSOR_RIGHT, 64, 140 + 20 * cursor_row, 0);
    draw_widget(WIDGET_CURSOR_ALT, 368 + 32 * cursor_category, 272, blink_phase);
  }
}

void handle_bestiary_list_keys() {
  // Counts frames since the last cursor move. Every move resets it to 0, so a model loads only
  // after the cursor has rested on a row for 24 frames, not for every row passed while scrolling.
  // The count runs even during a cooldown.
  if (cursor_category < LOAD_DELAY) {
    ++cursor_category;
    if (cursor_category == LOAD_DELAY && at_home() && selected_entry() > 0) load_viewer_model(selected_entry());
  }
  if (!key_free()) return;
  if (action_code == ACTION_CANCEL) {
    screen_id = SCREEN_MAIN_MENU;
    cursor_column = 0;
    cursor_row = 3;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_DECIDE) {
    if (selected_entry() <= 0) return;
    screen_id = SCREEN_BESTIARY_DETAIL;
    cursor_category = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_PLACE) {
    if (!at_home() || selected_entry() <= 0) return;
    // If the delay has not finished, the model loads now, so the viewer never opens on the
    // previous entry's model.
    if (cursor_category < LOAD_DELAY) load_viewer_model(selected_entry());
    screen_id = SCREEN_BESTIARY_VIEWER;
    cursor_category = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (input_z_dir == 8 || input_z_dir == 2) {
    // Rows wrap within 0..9 and pages within 0..6. Up from row 0 goes to 9; right from page 6 goes
    // to 0. A move also restarts the load delay.
    cursor_row = (int8_t)(input_z_dir == 8 ? (cursor_row <= 0 ? BESTIARY_ROWS - 1 : cursor_row - 1)
                                           : (cursor_row >= BESTIARY_ROWS - 1 ? 0 : cursor_row + 1));
    cursor_category = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  } else if (input_x_dir == 4 || input_x_dir == 6) {
    cursor_column = (int8_t)(input_x_dir == 4 ? (cursor_column <= 0 ? BESTIARY_PAGES - 1 : cursor_column - 1)
                                              : (cursor_column >= BESTIARY_PAGES - 1 ? 0 : cursor_column + 1));
    cursor_category = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

void handle_bestiary_detail_keys() {
  if (!key_free()) return;
  if (action_code == ACTION_CANCEL) {
    screen_id = SCREEN_BESTIARY;
    cursor_category = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (input_x_dir == 4 || input_x_dir == 6) {
    // Moves the skill cursor through the ten skill slots, wrapping at both ends.
    cursor_category = (int8_t)(input_x_dir == 4 ? (cursor_category <= 0 ? 9 : cursor_category - 1)
                                                : (cursor_category >= 9 ? 0 : cursor_category + 1));
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

// Row names indexed by animation number. draw_viewer shows dashes for any animation whose length
// is 0.
const char* const kAnimNames[ENEMY_ANIM_KINDS] = {"待機Ａ", "気づき",   "通常攻撃", "待機Ｂ", "ダメージ",
                                                  "ダウン", "移動",     "特殊",     "上攻撃", "下攻撃"};

int32_t viewer_anim_length(int32_t anim) {
  // Out-of-range rows give 0, which every caller treats as having no such animation.
  return anim >= 0 && anim < ENEMY_ANIM_KINDS ? enemy_anim_lengths[VIEWER_SLOT][anim] : 0;
}

void draw_viewer() {
  draw_window_frame(48, 80, 5, 7);
  for (int i = 0; i < ENEMY_ANIM_KINDS; ++i)
    DrawFormattedString(80, 100 + 20 * i, white(), "%s", viewer_anim_length(i) > 0 ? kAnimNames[i] : "------");
  draw_widget(WIDGET_CURSOR_RIGHT, 64, 100 + 20 * cursor_category, blink_phase);
  const ScreenColor help = MakeScreenColor(0, 255, 255);
  DrawFormattedString(32, 540, help, "%s",
                      viewer_mode() == 0 ? "SHIFT＋上下：縦回転　　SHIFT＋左右：横回転"
                                         : "SHIFT＋上下：ズーム　　SHIFT＋左右：高さ調節");
  DrawFormattedString(32, 560, help, "%s", "『Ａ』：モード切り替え");
  DrawFormattedString(32, 520, white(), "%s", viewer_mode() == 0 ? "回転モード" : "ズームモード");
}

// Counts the viewer's action frames down on each unpaused frame. At frame 90 of animation 1 it
// swaps meshes for kinds 86/87/200. For kind 105 in animation 5 it reveals mesh 7 at frame 90 and
// mesh 8 at frame 60.
void run_viewer_clock() {
  if (paused) return;
  const int32_t kind = enemy_model_kind[VIEWER_SLOT];
  --enemy_action_frames[VIEWER_SLOT];
  const int32_t f = enemy_action_frames[VIEWER_SLOT];
  if ((kind == 86 || kind == 87 || kind == 200) && f == 90 && model_slots[VIEWER_MODEL_SLOT].animation_id == 1) {
    show_mesh(10, true);
    show_mesh(9, false);
  }
  if (kind == 105 && model_slots[VIEWER_MODEL_SLOT].animation_id == 5) {
    if (f == 90) show_mesh(7, true);
    if (f == 60) show_mesh(8, true);
  }
  // When the count runs out, it restarts from the length of the row now under the cursor and
  // reapplies the meshes, so the animation loops.
  if (f < 1) {
    enemy_action_frames[VIEWER_SLOT] = viewer_anim_length(cursor_category);
    apply_viewer_meshes(false);
  }
}

// Inclusive at both ends.
int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void handle_viewer_keys() {
  if (!key_free()) return;
  if (action_code == ACTION_CANCEL || action_code == ACTION_PLACE) {
    screen_id = SCREEN_BESTIARY;
    // Set to LOAD_DELAY so the list's counter is already finished and the model is not loaded
    // again on return.
    cursor_category = LOAD_DELAY;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_DECIDE) {
    const int32_t anim = cursor_category;
    // Rows with no frames are ignored. Otherwise the animation is switched, and animation_id is
    // recorded for run_viewer_clock to test. The frame count and state are reset and the blend is
    // finished, so the new pose starts at once.
    if (viewer_anim_length(anim) <= 0) return;
    switch_actor_animation(anim, VIEWER_SLOT);
    model_slots[VIEWER_MODEL_SLOT].animation_id = anim;
    enemy_action_frames[VIEWER_SLOT] = viewer_anim_length(anim);
    enemy_state[VIEWER_SLOT] = 0;
    finish_animation_blend(VIEWER_SLOT);
    apply_viewer_meshes(true);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_SPELLS) {
    // Mode 0 rotates the model; mode 1 changes zoom and height.
    viewer_mode() = viewer_mode() == 0 ? 1 : 0;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_CAMERA) {
    // Up is -1 and down is +1 on dz; left is -1 and right is +1 on dx.
    const int dz = input_z_dir == 8 ? -1 : input_z_dir == 2 ? 1 : 0;
    const int dx = input_x_dir == 4 ? -1 : input_x_dir == 6 ? 1 : 0;
    if (dz == 0 && dx == 0) return;
    if (viewer_mode() == 1) {
      viewer_zoom() = clamp(viewer_zoom() + dz, -25, 450);
      // Height moves 5 per step and zoom 1 per step. draw_bestiary_model scales them to 0..825 and
      // a distance of 300..5050.
      viewer_height() = clamp(viewer_height() + 5 * dx, -275, 550);
    } else {
      viewer_pitch() = clamp(viewer_pitch() + 2 * dz, -88, 88);
      int32_t yaw = viewer_yaw() + dx;
      // Yaw wraps past the ends: 181 becomes -179, and -181 becomes 179.
      if (yaw < -180) yaw = 179;
      if (yaw > 180) yaw = -179;
      viewer_yaw() = yaw;
    }
    // No sound, and only a 2-frame cooldown, so holding the keys turns or zooms smoothly.
    menu_input_cooldown = COOLDOWN_HELD;
  } else if (input_z_dir == 8 || input_z_dir == 2) {
    cursor_category = (int8_t)(input_z_dir == 8 ? (cursor_category <= 0 ? 9 : cursor_category - 1)
                                                : (cursor_category >= 9 ? 0 : cursor_category + 1));
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

// ---- floor map ---------------------------------------------------------------------------

void map_point(float r, int i, int j, int* x, int* y) {
  // r is the camera yaw in half turns, so the map turns with the camera in quarter-turn steps.
  // Offsets i and j are 12 px apart around (240,320). With r = 0, i = 1, j = 0 gives (240,308).
  // The last branch takes -0.75..-0.25 and anything from 1.25 up.
  if (r >= 0.25f && r <= 0.75f) {
    *x = 240 - 12 * i;
    *y = 320 + 12 * j;
  } else if (r > -0.25f && r < 0.25f) {
    *x = 240 - 12 * j;
    *y = 320 - 12 * i;
  } else if ((r > 0.75f && r < 1.25f) || r < -0.75f) {
    *x = 240 + 12 * j;
    *y = 320 + 12 * i;
  } else {
    *x = 240 + 12 * i;
    *y = 320 - 12 * j;
  }
}

// The ranges do not overlap, so each type maps to at most one icon; -1 means no icon.
int map_icon(int32_t type) {
  int icon = -1;
  if (type == 94) icon = 8;
  if (type == 115) icon = 9;
  if (type >= 90 && type <= 92) icon = 4;
  return icon;
}

void draw_map_cell(int cx, int cz, int x, int y, bool has_point[5], int px[5], int py[5]) {
  // Cells off the 60×60 grid or not yet seen draw as unseen, but enemies are still drawn on them.
  const bool inside = cx >= 0 && cx <= 59 && cz >= 0 && cz <= 59;
  if (!inside || get_cell_seen(cx, cz) != 1) {
    draw_widget(WIDGET_MAP_UNSEEN, x, y, 0);
  } else {
    const int32_t hc = get_cell_height(cx, cz);
    // Height 105 draws as water and anything over 99 as a wall. Other heights pick a shade by
    // tens, so 47 uses shade 4.
    if (hc == 105) draw_widget(WIDGET_MAP_WATER, x, y, 0);
    else if (hc > 99) draw_widget(WIDGET_MAP_WALL, x, y, 0);
    else draw_widget(WIDGET_MAP_CELL, x, y, hc / 10);
    const int32_t type = get_cell_type(cx, cz);
    const int32_t object = get_cell_object(cx, cz);
    const int icon = map_icon(type);
    if (icon >= 0) draw_widget(WIDGET_MAP_ICON, x, y, icon);
    if (map_pp[10] == 1 && type != 99) {
      // Alpha swings between 50 and 110. The cosine advances 6 degrees per unit of anim_clock, so
      // one cycle takes 60 units.
      const int alpha = (int)(std::cos(anim_clock * 6.0f * 3.14159f / 180.0f) * 30.0f) + 80;
      draw_widget(WIDGET_MAP_SHADE, x, y, alpha);
    }
    // Icons are drawn in this order, so later ones cover earlier ones; the heroine's marker is
    // drawn last, on top.
    if (object >= 4001 && object <= 6000) draw_widget(WIDGET_MAP_ICON, x, y, 6);
    if (object >= 11 && object <= 14) draw_widget(WIDGET_MAP_ICON, x, y, 5);
    if (object == 29 || (object >= 60 && object <= 79)) draw_widget(WIDGET_MAP_ICON, x, y, 7);
    if ((object >= 20 && object <= 24) || object == 31) draw_widget(WIDGET_MAP_ICON, x, y, 3);
    if (object >= 1001 && object <= 4000) draw_widget(WIDGET_MAP_ICON, x, y, 2);
    if (cx == player_cell_x && cz == player_cell_z) draw_widget(WIDGET_MAP_ICON, x, y, 0);
  }
  // Enemies show wherever they stand, seen or not.
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    if (enemy_kind[s] <= 0 || enemy_cell_x[s] != cx || enemy_cell_z[s] != cz) continue;
    draw_widget(WIDGET_MAP_ICON, x, y, 1);
    // The marker's point, offset by (12,6), is kept so draw_floor_map can draw a line from it to
    // the enemy's roster row.
    has_point[s] = true;
    px[s] = x + 12;
    py[s] = y + 6;
  }
}

void draw_floor_map() {
  // Draws 37×37 cells centred on cell (cursor_column, cursor_row), which serve as the map centre
  // on this screen.
  const float r = orbit_camera.yaw / 3.14159f;
  bool has_point[5] = {false, false, false, false, false};
  int px[5] = {0}, py[5] = {0};
  for (int i = -18; i <= 18; ++i) {
    for (int j = -18; j <= 18; ++j) {
      int x, y;
      map_point(r, i, j, &x, &y);
      draw_map_cell(cursor_column + i, cursor_row + j, x, y, has_point, px, py);
    }
  }
  draw_window_frame(16, 504, 22, 2);
  draw_window_frame(544, 224, 6, 7);
  draw_string_shadowed(32, 520, "現在いるフロアのマップと出現中の敵の状態です。");
  draw_string_shadowed(32, 540, "◆方向キーで地図移動");
  // Each live enemy gets a 40 px roster row. The line to its marker appears only if the enemy fell
  // inside the drawn window.
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    if (enemy_kind[s] <= 0) continue;
    if (enemy_slot_names[s]) draw_string_shadowed(576, 240 + 40 * s, enemy_slot_names[s]);
    DrawFormattedString(600, 260 + 40 * s, white(), "HP:%d/%d", enemy_hp[s], enemy_max_hp[s]);
    draw_widget(WIDGET_MAP_ICON, 560, 242 + 40 * s, 1);
    draw_widget(WIDGET_TRAIT_ICON, 564, 256 + 40 * s, enemy_icon[s]);
    if (has_point[s]) DrawScreenLine(px[s], py[s], 562, 248 + 40 * s, MakeScreenColor(255, 155, 155), 1);
  }
  draw_widget(WIDGET_MORE_ARROW, 392, 584, blink_phase);
}

void handle_floor_map_keys() {
  if (!key_free()) return;
  // Both keys return to the main menu with row 4 selected.
  if (action_code == ACTION_DECIDE || action_code == ACTION_CANCEL) {
    screen_id = SCREEN_MAIN_MENU;
    menu_open = 1;
    cursor_column = 0;
    cursor_row = 4;
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
    return;
  }
  // Only one direction is taken per frame, and the centre stays within 0..59. Up raises
  // cursor_row. With no direction pressed, the function returns without sound or cooldown.
  if (input_x_dir == 6 && cursor_column < 59) ++cursor_column;
  else if (input_x_dir == 4 && cursor_column > 0) --cursor_column;
  else if (input_z_dir == 8 && cursor_row < 59) ++cursor_row;
  else if (input_z_dir == 2 && cursor_row > 0) --cursor_row;
  else return;
  take_key(SE_CURSOR00_C, COOLDOWN_SCROLL);
}

// ---- world map -----------------------------------------------------------------------------

struct Landmark {
  int8_t id;
  // id is also the marker index. x and y are the marker's screen position, and area, floor, cell
  // and facing are passed to send_heroine_to_cell.
  int8_t style;  // marker style, -1 none
  int16_t x, y;
  const char* name;
  const char* line1;
  const char* line2;
  int8_t area, floor, cell_x, cell_z, facing;  // area -1: no travel
};

// Entries with area -1 cannot be reached through travel_to. The home entry is handled separately,
// and style -1 is never drawn.
const Landmark kLandmarks[] = {
    {LANDMARK_CASTLE_MAIN_GATE, 1, 288, 64, "古城正門", "丘の上にそびえる古い城の正面の門。", "試練の多くはこの城の中にある。",
     1, 0, 7, 2, 8},
    {LANDMARK_CASTLE_EAST_GATE, 1, 344, 56, "古城東門", "城の東側にある小さな門。", "", 1, 0, 52, 2, 8},
    {LANDMARK_CHAPEL_ENTRANCE, 1, 240, 48, "聖堂前入り口", "城の裏手、聖堂へ続く入り口。", "炎の気配が漂っている。", 3, 20, 22, 16, 8},
    {LANDMARK_RIVERSIDE_FOREST, 1, 368, 320, "川沿いの森", "川に沿って広がる静かな森。", "水辺には妖精が住むという。", 3, 40, 7, 2, 8},
    {LANDMARK_EARTH_CAVE, -1, 0, 0, "土の洞窟", "", "", -1, 0, 0, 0, 0},
    {LANDMARK_SOUTH_FOREST, 1, 320, 496, "南の森", "南に広がる深い森。", "奥には古い遺跡が眠っている。", 30, 0, 21, 2, 8},
    {LANDMARK_EVERNIGHT_FOREST, 2, 120, 520, "常夜の森", "日の光が届かない暗い森。", "今はまだ近づかない方がよさそうだ。", -1, 0, 0, 0, 0},
    {LANDMARK_VILLAGE_EAST_GATE, 0, 560, 248, "村の東口", "街道の先にある小さな村。", "店で買い物ができる。", 9, 0, 2, 22, 6},
    {LANDMARK_HOME, 0, 240, 324, "ローゼ邸", "わたしの家。", "休んだり準備をしたりできる。", -1, 0, 0, 0, 0},
};

// Linear search in which the last match wins; nullptr if no entry has the id.
const Landmark* find_landmark(int32_t id) {
  const Landmark* found = nullptr;
  for (const Landmark& l : kLandmarks)
    if (l.id == id) found = &l;
  return found;
}

// Three landmarks always show. The others depend on progress values and stored object state, and
// any id not listed stays hidden.
bool landmark_shown(int32_t id) {
  switch (id) {
    case LANDMARK_CASTLE_MAIN_GATE:
    case LANDMARK_EVERNIGHT_FOREST:
    case LANDMARK_HOME:
      return true;
    case LANDMARK_CASTLE_EAST_GATE:
      return gmikp[20] == 1;
    case LANDMARK_CHAPEL_ENTRANCE:
      return (int8_t)object_state_table[1591][3] == 1;
    case LANDMARK_RIVERSIDE_FOREST:
      return (int8_t)object_state_table[1592][3] == 1;
    case LANDMARK_SOUTH_FOREST:
    case LANDMARK_VILLAGE_EAST_GATE:
      return srpg[PROGRESS_MAIN] >= 40;
    default:
      return false;
  }
}

bool transition_running() { return fade_kind != 0 && fade_frames != 0; }

void move_pin() {
  // Each axis moves independently, so diagonals move 8 px on both axes at once. No sound is
  // played, and the short cooldown repeats while keys are held.
  const bool held = input_x_dir != 0 || input_z_dir != 0;
  if (!key_free() || !held) return;
  if (input_z_dir == 8) world_map_cursor_y -= 8;
  if (input_z_dir == 2) world_map_cursor_y += 8;
  if (input_x_dir == 4) world_map_cursor_x -= 8;
  if (input_x_dir == 6) world_map_cursor_x += 8;
  world_map_cursor_x = clamp(world_map_cursor_x, 0, 768);
  world_map_cursor_y = clamp(world_map_cursor_y, 0, 548);
  menu_input_cooldown = COOLDOWN_HELD;
}

void travel_to(int32_t id) {
  // Home opens the home menu instead of travelling.
  if (id == LANDMARK_HOME) {
    open_home_menu();
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
    return;
  }
  // The south forest's progress requirement is checked again here, matching the one that shows its
  // marker.
  if (id == LANDMARK_SOUTH_FOREST && srpg[PROGRESS_MAIN] < 40) return;
  const Landmark* l = find_landmark(id);
  if (!l || l->area < 0) return;
  // The sound plays only when send_heroine_to_cell reports success.
  if (send_heroine_to_cell(l->area, l->floor, l->cell_x, l->cell_z, l->facing)) sound_effect_request = SE_DECIDE1;
}

void draw_world_map() {
  const int f = fade_frames;
  // During a fade the picture grows 80×60 px per fade frame and shifts by (40,30) per frame, so it
  // stays centred. With f = 2 it is drawn at (-80,-60) at 960×720.
  if (transition_running())
    DrawGraphStretched(-40 * f, -30 * f, 800 + 80 * f, 600 + 60 * f, scene_picture, 0);
  else
    DrawGraphAt(0, 0, scene_picture, 0);
}

}  // namespace

// The hit box is ±16 px around the marker, edges included. scratch_floats[0] becomes 1.0 on a hit
// and 0.0 on a miss. On a miss, or for an unknown id, the text stays as a full-width space and two
// empty lines.
void lookup_landmark_text(int32_t x, int32_t y, int32_t id) {
  scratch_floats[0] = 0.0f;
  text_results[0] = "　";
  text_results[1] = "";
  text_results[2] = "";
  if (world_map_cursor_x < x - 16 || world_map_cursor_x > x + 16) return;
  if (world_map_cursor_y < y - 16 || world_map_cursor_y > y + 16) return;
  scratch_floats[0] = 1.0f;
  const Landmark* l = find_landmark(id);
  if (!l) return;
  text_results[0] = l->name;
  text_results[1] = l->line1;
  text_results[2] = l->line2;
}

void update_world_map_markers(void) {
  // All markers are cleared and then refilled from the table, so a landmark that stops qualifying
  // disappears on the next frame. Ids index the arrays directly.
  for (int i = 0; i < WORLD_MAP_MARKERS; ++i) {
    world_map_marker_kind[i] = 0;
    world_map_marker_x[i] = world_map_marker_y[i] = 0;
  }
  for (const Landmark& l : kLandmarks) {
    if (l.style < 0 || !landmark_shown(l.id)) continue;
    world_map_marker_kind[l.id] = (int8_t)(l.style + 1);
    world_map_marker_x[l.id] = l.x;
    world_map_marker_y[l.id] = l.y;
  }
}

void open_bestiary_list(void) {
  // Entries start at slot 1 in defeat order for kinds 1..109, skipping kinds never defeated. At
  // home, kind 89 is placed just before kind 90. The list stops at 79 entries.
  for (int i = 0; i < BESTIARY_ENTRIES; ++i) item_list[i] = 0;
  int n = 1;
  for (int k = 1; k <= 109 && n < BESTIARY_ENTRIES; ++k) {
    if (defeat_counts[k] <= 0) continue;
    if (at_home() && k == 90) item_list[n++] = 89;
    if (n < BESTIARY_ENTRIES) item_list[n++] = k;
  }
  if (at_home()) {
    // Clears the viewer slot and its camera values, so nothing shows until the load delay spawns a
    // model.
    enemy_model_kind[VIEWER_SLOT] = 0;
    enemy_kind[VIEWER_SLOT] = 0;
    viewer_yaw() = viewer_pitch() = viewer_mode() = viewer_height() = viewer_zoom() = 0;
  }
}

void draw_bestiary_model(void) {
  if (home_backdrop != 1 || enemy_model_kind[VIEWER_SLOT] <= 0) return;
  // With every value at 0, the eye sits at (0,275,-550) looking at (2,275,0). The constant
  // converts pitch degrees to radians.
  const float h = (float)(viewer_height() + 275);
  const float d = (float)(viewer_zoom() * 10 + 550);
  const float pitch = (float)viewer_pitch() * 0.017453277777777776f;
  SetCameraEyeAndTarget(Vector3{0.0f, std::sin(pitch) * d + h, -std::cos(pitch) * d}, Vector3{2.0f, h, 0.0f});
  // Depth testing is off while the grid and model are drawn and is turned back on at the end.
  EnableDepthTest3D(0);
  if (!paused) step_actor_animation(VIEWER_SLOT);
  const ModelHandle model = model_slots[VIEWER_MODEL_SLOT].model;
  // The model turns by viewer_yaw × 0.1π radians, so a yaw of 5 is a quarter turn.
  SetModelRotation(model, Vector3{0.0f, (float)viewer_yaw() * 0.1f * 3.1415927f, 0.0f});
  SetModelPosition(model, Vector3{0.0f, 0.0f, 0.0f});
  const ScreenColor line = MakeScreenColor(155, 155, 255);
  // A 600×600 square outline on the floor plane under the model.
  DrawWorldLine(Vector3{-300.0f, 0.0f, -300.0f}, Vector3{300.0f, 0.0f, -300.0f}, line);
  DrawWorldLine(Vector3{300.0f, 0.0f, -300.0f}, Vector3{300.0f, 0.0f, 300.0f}, line);
  DrawWorldLine(Vector3{300.0f, 0.0f, 300.0f}, Vector3{-300.0f, 0.0f, 300.0f}, line);
  DrawWorldLine(Vector3{-300.0f, 0.0f, 300.0f}, Vector3{-300.0f, 0.0f, -300.0f}, line);
  DrawModel(model);
  EnableDepthTest3D(1);
}

void update_bestiary_screens(void) {
  const bool bestiary = screen_id == SCREEN_BESTIARY || screen_id == SCREEN_BESTIARY_DETAIL ||
                        screen_id == SCREEN_BESTIARY_VIEWER;
  if (!bestiary) return;
  // The model is drawn before any 2D windows, so the windows sit over it.
  draw_bestiary_model();
  if (screen_id == SCREEN_BESTIARY_VIEWER) {
    draw_viewer();
    run_viewer_clock();
    handle_viewer_keys();
  }
  // If the viewer keys switched back to the list, the list draws in the same frame.
  if (screen_id == SCREEN_BESTIARY || screen_id == SCREEN_BESTIARY_DETAIL) {
    draw_bestiary();
    if (screen_id == SCREEN_BESTIARY) handle_bestiary_list_keys();
    else handle_bestiary_detail_keys();
  }
}

void update_floor_map_screen(void) {
  if (screen_id != SCREEN_FLOOR_MAP) return;
  draw_floor_map();
  handle_floor_map_keys();
}

void update_world_map_screen(void) {
  if (screen_id != SCREEN_WORLD_MAP) return;
  draw_world_map();
  move_pin();
  update_world_map_markers();
  // While a fade runs, no markers, text or pin are drawn.
  if (transition_running()) return;
  bool travelled = false;
  for (int i = 0; i < WORLD_MAP_MARKERS; ++i) {
    if (world_map_marker_kind[i] <= 0) continue;
    const int x = world_map_marker_x[i], y = world_map_marker_y[i];
    draw_map_marker(world_map_marker_kind[i] - 1, x, y, (int)anim_clock);
    lookup_landmark_text(x, y, i);
    if (scratch_floats[0] != 1.0f) continue;
    // The message window goes to the top for markers lower than y 400 and to the bottom otherwise,
    // keeping the text off the marker.
    const int wy = y > 400 ? 64 : 520;
    draw_message_window(1, wy);
    for (int t = 0; t < 3; ++t) DrawFormattedString(32, wy + 8 + 24 * t, white(), "%s", text_results[t]);
    // At most one travel per frame. It needs a decide press, no pending arrival, and the screen
    // still being the world map.
    if (!travelled && decided() && pending_arrival.flag == 0 && screen_id == SCREEN_WORLD_MAP) {
      travelled = true;
      travel_to(i);
    }
  }
  // Pins draw blink phase 3 as frame 1.
  const int b = blink_phase == 3 ? 1 : blink_phase;
  draw_widget(WIDGET_MAP_PIN, world_map_cursor_x - 4, world_map_cursor_y - 48, b);
  draw_widget(WIDGET_MAP_PIN_ALT, world_map_cursor_x + 28, world_map_cursor_y - 56, b);
  draw_widget(WIDGET_MORE_ARROW, world_map_cursor_x, world_map_cursor_y, blink_phase);
}
