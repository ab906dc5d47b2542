// The heads-up display stages drawn over the field: the enemy icon row, the
// enemy panel and boss banner, the HUD (clock, stones, maps, gauges, level,
// buffs, statuses), the transition fade and the screenshot key.
#include "core/hud.h"

#include <cmath>
#include <cstdio>

#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/terrain.h"
#include "actors/turn_start.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/lookup_result.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/dialogue.h"

// Written by set_fade; 0 means no fade is running.
int8_t fade_kind;
int8_t fade_frames;
// Wraps from 9 to 0, so screenshots overwrite Save_sc0.bmp to Save_sc9.bmp in turn.
int8_t screenshot_index;
const char* target_enemy_name = "";
const char* boss_banner_text = "";
// Counted down once per draw_enemy_panels call while above 0.
int32_t boss_banner_frames;

namespace {

bool hud_hidden(void) { return map_pp[11] == 20; }
bool screen_open(void) { return menu_open != 0; }

// An enemy counts as live when its slot has a kind above 0 and hp above 0.
bool live_enemy_on(int x, int z) {
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s)
    if (enemy_kind[s] > 0 && enemy_hp[s] > 0 && enemy_cell_x[s] == x && enemy_cell_z[s] == z)
      return true;
  return false;
}

// Counts slots with hp 0 too, unlike the map markers; icons are 24 px apart from x 56, with no
// cap.
void draw_enemy_row(void) {
  int n = 0;
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    if (enemy_kind[s] <= 0) continue;
    draw_widget(WIDGET_TRAIT_ICON, 56 + 24 * n, 4, enemy_icon[s]);
    n += 1;
  }
}

// On a boss floor the panel follows the boss without the player choosing it.
void lock_boss_target(void) {
  // Writes every live slot in turn, so the last live slot is the one kept; the caller runs this
  // only while no target is locked.
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    if (enemy_kind[s] <= 0 || enemy_hp[s] <= 0) continue;
    locked_target_slot = s;
    int32_t hp, exp, coin, attack, scale, family;
    get_enemy_kind_data(enemy_kind[s], &hp, &exp, &coin, &attack, &scale, &family);
    // The name is read from lookup_result.text after get_enemy_kind_data.
    target_enemy_name = lookup_result.text;
  }
}

void draw_enemy_panel(int slot) {
  // The first ten places of the skill list, empty places closing up; each
  // icon's fill shows how far its skill is from firing.
  int n = 0;
  for (int i = 0; i < 10; ++i) {
    int32_t skill = enemy_skills[slot][i];
    if (skill <= 0) continue;
    draw_skill_icon(skill, 32 + 32 * n, 96, blink_phase);
    n += 1;
  }
  draw_widget(WIDGET_TRAIT_ICON, 4, 32, enemy_icon[slot]);
  draw_string_shadowed(28, 40, target_enemy_name ? target_enemy_name : "");
  int32_t hp = enemy_hp[slot];
  // Worked: hp 12345 draws 1 at x 44 and 2345 at x 108.
  if (hp >= 10000) {
    // Five digits do not fit the small row: ten-thousands and the rest apart.
    draw_number_small(44, 64, hp / 10000, 0);
    draw_number_small(108, 64, hp % 10000, 1);
  } else {
    draw_number_small(44, 64, hp, 0);
  }
  draw_widget(WIDGET_HUD_LABEL, 12, 64, 0);
}

void draw_clock(void) {
  if (day_clock >= 0.0f) {
    // The clock reads as hours and minutes: 1345 gives h = 13 and last = 45.
    int h = (int)(day_clock * 0.01f);
    int last = (int)day_clock - 100 * h;
    draw_number_large(628, 44, last, day_clock >= 10.0f ? 2 : 0);
    if (h >= 1) draw_number_small(632, 72, h, 0);
  } else {
    draw_text_shadowed(702, 48, "朝");
  }
}

void draw_battle_counter(void) {
  if (battle_counter < 1 || screen_open() || message_active > 0 || fade_kind != 0) return;
  char line[64];
  // map_pp[6] of 125 fails the first test, so the two lines never share the spot.
  if (map_pp[6] < 100 && map_pp[13] == 0) {
    snprintf(line, sizeof line, "あと%d体", (int)battle_counter);
    draw_text_shadowed(64, 160, line);
  }
  if (map_pp[6] == 125) {
    snprintf(line, sizeof line, "あと%dターン", (int)battle_counter);
    draw_text_shadowed(64, 160, line);
  }
}

void draw_spirit_stones(void) {
  ScreenColor grey = MakeScreenColor(25, 25, 25);
  int total = 0;
  // kind = 4 - k places kind n at x 592 + 32n, the same formula the selection marker uses; total
  // sums the same five kinds.
  for (int k = 0; k < 5; ++k) {
    int kind = 4 - k;
    int count = spirit_stones[kind];
    draw_widget(WIDGET_STONE_SLOT, 720 - 32 * k, 128, kind);
    DrawFormattedString((count >= 10 ? 728 : 732) - 32 * k, 144, grey, "%d", count);
    total += spirit_stones[k];
  }
  draw_widget(WIDGET_STONE_SLOT, 760, 128, 5);
  draw_number_small(730, 130, total, 0);
  draw_number_small(730, 154, spirit_stones[STONE_LIMIT], 0);
  draw_widget(WIDGET_STONE_SELECTED, 592 + 32 * spirit_stones[STONE_SELECTED], 128,
              screen_open() ? 0 : blink_phase);
}

// The point of cell offset (i, j) on the local map, turned with the camera in
// quarter steps so that "up" on the map is roughly "ahead" on the screen.
void local_map_point(int i, int j, float yaw, int* x, int* y) {
  // r is the yaw in half-turns; cases not covered below, such as r from -0.75 to -0.25, keep the
  // unturned layout. Worked: yaw 0 gives x = 712 - 12j and y = 512 - 12i.
  float r = yaw / 3.14159265f;
  *x = 712 + 12 * i;
  *y = 512 - 12 * j;
  if (r >= 0.25f && r <= 0.75f) {
    *x = 712 - 12 * i;
    *y = 512 + 12 * j;
  }
  if (r > -0.25f && r < 0.25f) {
    *x = 712 - 12 * j;
    *y = 512 - 12 * i;
  }
  if ((r > 0.75f && r < 1.25f) || r < -0.75f) {
    *x = 712 + 12 * j;
    *y = 512 + 12 * i;
  }
}

void draw_local_cell_icons(int cx, int cz, int x, int y) {
  int type = get_cell_type(cx, cz);
  int32_t object = get_cell_object(cx, cz);
  // Icons draw in this order, so later ones cover earlier: an enemy marker goes over the
  // heroine's.
  if (type == 94) draw_widget(WIDGET_MAP_ICON, x, y, 8);
  if (type == 115) draw_widget(WIDGET_MAP_ICON, x, y, 9);
  if (type != 99 && map_pp[10] == 1) {
    // The shade value swings from 20 to 80 as cos turns once every 60 units of anim_clock.
    float pulse = cosf(anim_clock * 6.0f * 3.14159265f / 180.0f);
    draw_widget(WIDGET_MAP_SHADE, x, y, (int)(pulse * 30.0f) + 50);
  }
  if (type >= 90 && type <= 92) draw_widget(WIDGET_MAP_ICON, x, y, 4);
  if (object >= 4001 && object <= 6000) draw_widget(WIDGET_MAP_ICON, x, y, 6);
  if (object >= 11 && object <= 14) draw_widget(WIDGET_MAP_ICON, x, y, 5);
  if (object == 29 || (object >= 60 && object <= 79)) draw_widget(WIDGET_MAP_ICON, x, y, 7);
  if ((object >= 20 && object <= 24) || object == 31) draw_widget(WIDGET_MAP_ICON, x, y, 3);
  if (object >= 1001 && object <= 4000) draw_widget(WIDGET_MAP_ICON, x, y, 2);
  if (cx == player_cell_x && cz == player_cell_z) draw_widget(WIDGET_MAP_ICON, x, y, 0);
  if (live_enemy_on(cx, cz)) draw_widget(WIDGET_MAP_ICON, x, y, 1);
}

void draw_local_map(void) {
  // Cell heights are drawn relative to her level: height 30 shows as 3 on level 0 and 2 on level
  // 1.
  int player_level = (int)(player_position[1] / 300.0f);
  for (int i = -5; i <= 5; ++i) {
    for (int j = -5; j <= 5; ++j) {
      int cx = player_cell_x + i, cz = player_cell_z + j;
      int x, y;
      local_map_point(i, j, orbit_camera.yaw, &x, &y);
      if (cx < 0 || cx >= FLOOR_CELLS || cz < 0 || cz >= FLOOR_CELLS) {
        draw_widget(WIDGET_MAP_UNSEEN, x, y, 0);
        continue;
      }
      int height = get_cell_height(cx, cz);
      if (height == HEIGHT_WATER) {
        draw_widget(WIDGET_MAP_WATER, x, y, 0);
      } else if (height > 99) {
        draw_widget(WIDGET_MAP_WALL, x, y, 0);
      } else {
        draw_widget(WIDGET_MAP_CELL, x, y, (int)(height * 0.1f) - player_level);
      }
      draw_local_cell_icons(cx, cz, x, y);
    }
  }
}

void draw_cell_cursor_arrows(void) {
  // The arrows show while action_code_alt is 5 or the cell cursor is held, and never during a
  // message.
  if (!(action_code_alt == 5 || cell_cursor_held == 1) || message_active > 0) return;
  draw_widget(WIDGET_CURSOR_ALT, 696, 496, blink_phase);
  draw_widget(WIDGET_CURSOR_RIGHT, 724, 496, blink_phase);
  draw_widget(WIDGET_MORE_ARROW, 724, 524, blink_phase);
  draw_widget(WIDGET_CURSOR_LEFT, 696, 524, blink_phase);
}

void draw_floor_map(void) {
  // Size 0 draws 4 px per cell, size 1 draws 2 px, and any other value hides the map.
  int size = srpg[PROGRESS_MAP_SIZE];
  if (message_active > 0 || (size != 0 && size != 1)) return;
  bool large = size == 0;
  int step = large ? 4 : 2;
  for (int i = 0; i < FLOOR_CELLS; ++i) {
    for (int j = 0; j < FLOOR_CELLS; ++j) {
      // Only seen cells draw, but enemy and heroine markers below draw regardless, with z growing
      // up the screen.
      if (get_cell_seen(i, j) != 1) continue;
      int x = 8 + step * i, y = 560 - step * j;
      int height = get_cell_height(i, j);
      if (height > 99) {
        draw_widget(large ? WIDGET_MINIMAP_WALL_LARGE : WIDGET_MINIMAP_WALL_SMALL, x, y, 0);
      } else {
        draw_widget(large ? WIDGET_MINIMAP_CELL_LARGE : WIDGET_MINIMAP_CELL_SMALL, x, y,
                    (int)(height * 0.1f));
      }
      int32_t object = get_cell_object(i, j);
      int mx = large ? x + 1 : x, my = large ? y + 1 : y;
      if (object >= 21 && object <= 31) draw_widget(WIDGET_MINIMAP_STONE, mx, my, 0);
      if (object >= 1001 && object <= 6000) draw_widget(WIDGET_MINIMAP_ITEM, mx, my, 0);
    }
  }
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    if (enemy_kind[s] <= 0 || enemy_hp[s] <= 0) continue;
    draw_widget(large ? WIDGET_MINIMAP_ENEMY_LARGE : WIDGET_MINIMAP_ENEMY_SMALL,
                8 + step * enemy_cell_x[s], 560 - step * enemy_cell_z[s], 0);
  }
  draw_widget(large ? WIDGET_MINIMAP_PLAYER_LARGE : WIDGET_MINIMAP_PLAYER_SMALL,
              8 + step * player_cell_x, 560 - step * player_cell_z, 0);
}

// A gauge fill for value out of full, never wider than the gauge; a save can
// carry a zero or negative maximum.
int gauge_width(int32_t value, int32_t full) {
  if (full <= 0 || value <= 0) return 0;
  // Widened to 64 bits so value * 320 cannot overflow; value 50 of 200 gives 80 px.
  int64_t w = (int64_t)value * 320 / full;
  return w > 320 ? 320 : (int)w;
}

void draw_vitals(void) {
  draw_number_small(player_hp > 999 ? 496 : 480, 24, player_hp, 0);
  draw_widget(WIDGET_HUD_LABEL, 512, 8, 0);
  draw_widget(WIDGET_HP_GAUGE_FILL, 176, 8, gauge_width(player_hp, max_hp()));
  draw_widget(WIDGET_HP_GAUGE_FRAME, 176, 8, 0);
  draw_widget(WIDGET_EP_GAUGE_FILL, 176, 48, gauge_width(player_satiety, 10000));
  draw_widget(WIDGET_HUD_ICON, 512, 40, 0);
  char line[96];
  snprintf(line, sizeof line, "ELV:%d AETHER-EXP:%d NEXT:%d", (int)player_level,
           (int)player_aether_exp, (int)next_exp());
  draw_string_shadowed(176, 64, line);
}

void draw_marks(void) {
  bool backdrop = home_backdrop != 0;
  // home_backdrop of exactly 1 forces the blinking mark, while any nonzero backdrop suppresses the
  // other marks.
  if (map_pp[12] == 1 || home_backdrop == 1)
    draw_widget(WIDGET_TURN_MARK, 560, 16 + blink_phase, 0);
  if (map_pp[12] == -1 && !backdrop) draw_widget(WIDGET_TURN_MARK, 560, 16, 1);
  if (map_pp[11] == 7 && !backdrop) draw_widget(WIDGET_TURN_MARK_ALT, 560, 16 + blink_phase, 0);
  if (map_pp[11] == 6 && !backdrop && !screen_open() && message_active <= 0) {
    draw_text_shadowed(64, 124, "撤収準備だ！");
    draw_widget(WIDGET_MAP_PIN_ALT, 16, 112, blink_phase == 3 ? 1 : blink_phase);
  }
}

void draw_terrain(void) {
  // Shown with no screen open or with screen 1 only.
  if (screen_open() && screen_id != 1) return;
  compute_terrain_affinity(player_cell_x, player_cell_z);
  ScreenColor white = MakeScreenColor(255, 255, 255);
  for (int k = 0; k < 4; ++k) {
    draw_widget(WIDGET_TERRAIN_ICON_SMALL, 732, 360 + 20 * k, k);
    DrawFormattedString(748, 360 + 20 * k, white, "%d", (int)terrain_affinity[k]);
  }
}

struct KindLabel {
  int8_t kind;
  const char* label;
};

const KindLabel kBuffLabels[] = {
    {1, "自動回復"}, {2, "物理UP"},     {3, "魔力UP"},
    {4, "物理防御"}, {5, "４属性防御"}, {6, "アルティメット"},
};
const KindLabel kShieldLabels[] = {
    {11, "物理半減"}, {12, "魔法半減"}, {1, "属性無効"}, {2, "属性無効"}, {3, "属性無効"},
    {4, "属性無効"},  {5, "属性無効"},  {6, "属性無効"}, {7, "属性半減"}, {8, "属性半減"},
};

// The last matching row wins, and nullptr is returned when none matches, so no label is drawn.
const char* lookup_kind_label(const KindLabel* rows, int count, int kind) {
  const char* found = nullptr;
  for (int i = 0; i < count; ++i)
    if (rows[i].kind == kind) found = rows[i].label;
  return found;
}

const char* const kStatusNames[STATUS_COUNT] = {"毒", "脱力", "封印", "凍え", "混乱", "睡眠", "麻痺"};

void draw_effects(void) {
  if (screen_open() || home_backdrop != 0 || message_active > 0) return;
  // The bar is 4 px per turn plus 1: 5 turns spans x 352 to 373, and 0 turns leaves a 1 px sliver.
  DrawScreenBox(352, 360, 353 + 4 * buff_turns, 367, MakeScreenColor(0, 127, 255), 1);
  const char* buff = lookup_kind_label(kBuffLabels, 6, buff_kind);
  if (buff) draw_string_shadowed(352, 368, buff);
  DrawScreenBox(352, 392, 353 + 4 * shield_turns, 399, MakeScreenColor(255, 255, 0), 1);
  const char* shield = lookup_kind_label(kShieldLabels, 10, shield_kind);
  if (shield) draw_string_shadowed(352, 400, shield);
  for (int s = 0; s < STATUS_COUNT; ++s)
    if (status_turns[s] > 0) draw_string_shadowed(280, 320 + 20 * s, kStatusNames[s]);
}

}  // namespace

void draw_enemy_panels(void) {
  if (!screen_open() && !hud_hidden()) draw_enemy_row();
  // On a map_pp[6] of 120 floor, the target is picked automatically only while none is locked.
  if (map_pp[6] == 120 && locked_target_slot < 0 && message_active <= 0 && !hud_hidden())
    lock_boss_target();
  int slot = locked_target_slot;
  // locked_target_slot can be negative, so the range is checked before indexing; a locked slot
  // with hp 0 still shows.
  if (slot >= 0 && slot < ENEMY_SLOT_COUNT && enemy_kind[slot] > 0 && !screen_open() &&
      !hud_hidden())
    draw_enemy_panel(slot);
  // The banner ignores screens and the hidden HUD, and runs out whether or not anything else
  // draws.
  if (boss_banner_frames > 0) {
    draw_text_shadowed(176, 96, boss_banner_text ? boss_banner_text : "");
    boss_banner_frames -= 1;
  }
}

void draw_hud(void) {
  if (screen_id == 50 || screen_id >= 60 || hud_hidden()) return;
  draw_widget(WIDGET_HUD_PANEL, 400, 0, 0);
  draw_clock();
  draw_battle_counter();
  draw_spirit_stones();
  if (!screen_open() && home_backdrop == 0) {
    draw_local_map();
    draw_cell_cursor_arrows();
    draw_floor_map();
  }
  draw_vitals();
  draw_marks();
  // The notice hides while F4 is held, which is when save_screenshot captures, so it stays out of
  // the file.
  if (paused == 1 && !IsKeyDown(KEY_F4)) draw_string_shadowed(320, 578, "PAUSE：F2キーで解除");
  draw_terrain();
  if (screen_id < 50) {
    // Drawn twice, grey 1 px down-right under white, as a drop shadow.
    DrawStringDefaultFont(561, 1, room_name_text, MakeScreenColor(200, 200, 200), 0);
    DrawStringDefaultFont(560, 0, room_name_text, MakeScreenColor(255, 255, 255), 0);
  }
  draw_effects();
}

void draw_transition_fade(void) {
  if (fade_kind <= 0) return;
  // Counted before the kind test, so every kind times out. Worked: set_fade(1, 16) draws full
  // black at 15, then 20 bars of width 2 * frames shrinking from 28 px to 2 px, and clears at 0.
  fade_frames -= 1;
  if (fade_frames < 1) {
    fade_kind = 0;
    fade_frames = 0;
  }
  if (fade_kind != 1) return;  // other kinds are timers that others read
  ScreenColor black = MakeScreenColor(0, 0, 0);
  if (fade_frames >= 15) {
    DrawScreenBox(0, 0, 800, 600, black, 1);
  } else {
    // The wipe opens as the count runs out.
    for (int i = 0; i < 20; ++i) DrawScreenBox(40 * i, 0, 40 * i + 2 * fade_frames, 600, black, 1);
  }
  DrawFormattedString(32, 560, MakeScreenColor(255, 255, 255), "NOW LOADING");
}

void save_screenshot(void) {
  // A capture needs F4 down while paused; unpausing limits it to one shot per pause.
  if (!IsKeyDown(KEY_F4) || paused != 1 || skip_this_frame != 0) return;
  paused = 0;
  sound_effect_request = 15;
  char file[32];
  snprintf(file, sizeof file, "Save_sc%d.bmp", (int)screenshot_index);
  SaveDrawScreen(0, 0, 800, 600, file, 0, 80, 1, -1);
  screenshot_index += 1;
  if (screenshot_index > 9) screenshot_index = 0;
}
