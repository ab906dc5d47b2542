// The modal screens' framework: one pass per frame over every screen in a fixed
// order, each drawing itself over the field and taking its keys; and the screens
// at the top of the menu tree (title, main menu, settings, save and load).
#include "interface/screens.h"

#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "core/day_cycle.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/item_screens.h"
#include "interface/map_screens.h"
#include "interface/misc_screens.h"
#include "interface/popups.h"
#include "interface/spell_screens.h"
#include "story/dialogue.h"

// Nonzero while the menu screens are up. It is cleared when the main menu is cancelled away from
// home and when a load or a new game succeeds, and draw_number_popups draws nothing while it is
// set.
uint8_t menu_open;
// Each update function returns at once unless this matches its screen. A screen opened by an
// earlier update can therefore run later in the same pass, and the cooldown its key set keeps that
// key from acting twice.
int8_t screen_id;
// Shared by every screen. open_screen resets column and row but leaves the category to the screen
// that uses it.
int8_t cursor_column, cursor_row, cursor_category;
// spell_row_saved encodes page times ten plus row when it is 0..39.
int8_t main_menu_row_saved, spell_row_saved;
// Every key test waits for this to be zero, and take_key sets it after a key acts.
int32_t menu_input_cooldown;
// The last file used. The save and load lists open with the cursor on it, and a failed save or
// load puts it back.
int8_t save_slot;
// Frames left to show the failure heading instead of the plain one. It is set to
// FIELD_MESSAGE_FRAMES and counted down once per draw.
int32_t save_failed_frames;
int32_t load_refused_frames;

namespace {

// Cooldowns after a key is taken: long enough that a held key does not act
// twice, and that the key which changed the screen is not taken by the next one.
enum {
  COOLDOWN_STEP = 8,
  // A long cooldown stops the deciding key from also acting on the screen it opens.
  COOLDOWN_DECIDE = 24,
  COOLDOWN_RETURN = 16,
  COOLDOWN_HEAVY = 32,
  // Short, so a held left or right keeps stepping the camera distance.
  COOLDOWN_HELD = 2,
  COOLDOWN_VOLUME = 6,
  COOLDOWN_FPS = 12,
};

// Volumes run 0..124 in steps of 4 and are handed to the sound calls doubled, so 80 plays at 160.
enum { VOLUME_MAX = 124, VOLUME_STEP = 4, DEFAULT_EFFECT_VOLUME = 80, VOLUME_LEFT_ARROW_X = 224 };
// The camera distance is clamped to -500..500 and changes by 20 per step.
constexpr float CAMERA_ZOOM_LIMIT = 500.0f;
enum { CAMERA_ZOOM_STEP = 20 };
// The FPS setting steps by 5 and wraps. Going right from 25 gives 30, which is over the top, so it
// becomes -10; going left from -10 gives -15, so it becomes 25.
enum { FPS_SETTING_LOW = -10, FPS_SETTING_HIGH = 25, FPS_SETTING_STEP = 5 };
// The save point is marked by map_pp[12] being 1; area 10 is the one whose home menu can be
// opened.
enum { SAVE_POINT_FLAG = 12, HOME_AREA = 10 };

// Values are row positions, and setting_y places row r at 140 + 20r. Rows 5..9, 13 and 14 are
// blank space, and the cursor skips them.
enum SettingsRow {
  SETTING_CAMERA_RESET = 0,
  SETTING_CAMERA_ZOOM = 1,
  SETTING_MAP_SIZE = 2,
  SETTING_NUMPAD = 3,
  SETTING_FPS = 4,
  SETTING_EFFECT_VOLUME = 10,
  SETTING_MUSIC = 11,
  SETTING_VOLUME_DEFAULTS = 12,
  SETTING_TO_TITLE = 15,
};

// Rows are drawn 40 pixels apart from y 412.
enum TitleRow { TITLE_START = 0, TITLE_LOAD = 1, TITLE_QUIT = 2 };

ScreenColor rgb(int r, int g, int b) { return MakeScreenColor(r, g, b); }
ScreenColor white() { return rgb(255, 255, 255); }

bool key_free() { return menu_input_cooldown == 0; }
// Both are false during a cooldown, so the key that opened a screen is not read again by it.
bool decided() { return key_free() && action_code == ACTION_DECIDE; }
bool cancelled() { return key_free() && action_code == ACTION_CANCEL; }

// Requests the sound and blocks all keys for the given number of frames.
void take_key(int8_t sound, int32_t cooldown) {
  sound_effect_request = sound;
  menu_input_cooldown = cooldown;
}

// Leaves menu_open and cursor_category unchanged.
void open_screen(int8_t id, int8_t column, int8_t row) {
  screen_id = id;
  cursor_column = column;
  cursor_row = row;
}

// Up and down over rows 0..last, wrapping at both ends; a step takes the key.
void step_row_with_wrap(int8_t last) {
  // input_z_dir uses keypad digits: 8 is up and 2 is down. With last 2, up from row 0 goes to 2
  // and down from 2 goes to 0.
  if (!key_free() || input_z_dir == 0) return;
  if (input_z_dir == 8) cursor_row = (int8_t)(cursor_row <= 0 ? last : cursor_row - 1);
  else if (input_z_dir == 2) cursor_row = (int8_t)(cursor_row >= last ? 0 : cursor_row + 1);
  else return;
  take_key(SE_CURSOR00_C, COOLDOWN_STEP);
}

// blink_phase is passed as the widget's last argument, which makes the cursor blink.
void draw_cursor(int x, int y) { draw_widget(WIDGET_CURSOR_RIGHT, x, y, blink_phase); }

// home_backdrop 1 means the home screens are showing on the dark box that update_menu_screens
// draws.
bool at_home() { return home_backdrop == 1; }

// ---- main menu --------------------------------------------------------------

struct MainMenuRow {
  const char* text;
  const char* help;
};

// Indexed by cursor row, matching the cases in decide_main_menu_row. The help text shows in the
// bottom window for the row under the cursor.
const MainMenuRow kMainMenuRows[MAIN_MENU_ROWS] = {
    {"道具", "道具の使用や配置を行います。"},
    {"魔術", "魔術を使用します。"},
    {"装備", "装備を変更します。"},
    {"図鑑", "簡易図鑑を参照します。ターンは消費しません。"},
    {"地図", "出現中の敵の状態を確認します。ターンは消費しません。"},
    {"能力開放", "スキルポイントを能力値に振り分けます。ターンは消費しません。"},
    {"コンフィグ", "各種設定を変更します。"},
    {"セーブ", "現在の状態をセーブします。特定の場所でのみ可能です。"},
    {"ロード", "セーブした状態まで戻ります。"},
    {"会話確認", "少し前の会話の内容を確認します。"},
    {"自宅メニュー", "自宅メニューを開きます。自宅マップにいる時しか選択できません。"},
};

bool can_save() { return map_pp[SAVE_POINT_FLAG] == 1 || at_home(); }
// Only in area 10 and only while the home screens are not already showing.
bool can_go_home() { return current_area == HOME_AREA && !at_home(); }

// The text of a row that cannot be chosen now, or nullptr.
const char* unavailable_text(int row) {
  // These three conditions are the same ones that make decide_main_menu_row ignore rows 4, 7 and
  // 10. Their red text is drawn 4 pixels further left than normal rows.
  if (row == 4 && at_home()) return "Ｘ地図";
  if (row == 7 && !can_save()) return "Ｘセーブ";
  if (row == 10 && !can_go_home()) return "Ｘ自宅メニュー";
  return nullptr;
}

// Most rows add a base value, growth and equipment. Max HP truncates growth times 1.5, so growth
// 10 with base 50 shows 65. Satiety shows in hundredths. NEXT is elv*elv*12-5, so level 3 shows
// 103 and the following row shows 187.
void draw_status_panel() {
  draw_window_frame(464, 152, 9, 11);
  DrawFormattedString(480, 168, white(), "%s", "verire");
  draw_progress_medals(480, 200);
  const int32_t elv = player_level;
  const struct {
    int y;
    const char* label;
    int32_t value;
  } rows[] = {
      {230, "満腹度　EP", player_satiety / 100},
      {260, "体力　　MAXHP", (int32_t)(growth[GROWTH_HP] * 1.5) + player_max_hp_base},
      {280, "攻撃力　STR", player_str_base + growth[GROWTH_STR] + weapon_attack},
      {300, "魔力　　MAG", player_mag_base + growth[GROWTH_MAG] + weapon_magic},
      {320, "信仰　　FAITH", growth[GROWTH_FAITH]},
      {360, "精霊レベル　　 ELV", elv},
      {380, "最高到達レベル MAX-ELV", growth[GROWTH_MAX_LEVEL]},
      {400, "エーテル経験 A-EXP", player_aether_exp},
      {420, "次回レベル　 NEXT", elv * elv * 12 - 5},
      {440, "次々回レベル", (elv + 1) * (elv + 1) * 12 - 5},
  };
  for (const auto& r : rows) {
    draw_string_shadowed(480, r.y, r.label);
    draw_number_small(680, r.y, r.value, 0);
  }
  DrawFormattedString(480, 480, rgb(255, 255, 55), "%s", "エーテルコイン COIN");
  draw_money(680, 480, records[RECORD_COIN]);
}

// Entries 0..4 of spirit_stones are the five stone counts, and STONE_LIMIT holds the most that can
// be carried.
void draw_stone_panel() {
  static const char* const kStoneLines[5] = {"白色精霊石 %d", "火の精霊石 %d", "水の精霊石 %d",
                                             "風の精霊石 %d", "土の精霊石 %d"};
  draw_window_frame(80, 324, 6, 4);
  DrawFormattedString(100, 340, rgb(215, 215, 255), "精霊石最大所持数 %d", spirit_stones[STONE_LIMIT]);
  for (int i = 0; i < 5; ++i) DrawFormattedString(120, 360 + 20 * i, white(), kStoneLines[i], spirit_stones[i]);
}

void draw_main_menu() {
  draw_window_frame(48, 64, 4, 7);
  for (int row = 0; row < MAIN_MENU_ROWS; ++row) {
    const char* x_text = unavailable_text(row);
    if (x_text) DrawFormattedString(76, 80 + 20 * row, rgb(255, 125, 125), "%s", x_text);
    else DrawFormattedString(80, 80 + 20 * row, white(), "%s", kMainMenuRows[row].text);
  }
  draw_status_panel();
  draw_window_frame(16, 504, 22, 2);
  // The help line is only drawn for a row that is in range.
  if (cursor_row >= 0 && cursor_row < MAIN_MENU_ROWS) draw_string_shadowed(32, 520, kMainMenuRows[cursor_row].help);
  draw_stone_panel();
  draw_cursor(64, 80 + 20 * cursor_row);
}

// Records row_saved in main_menu_row_saved, starts the new screen at column 0 and row 0, and takes
// the key.
void open_from_main_menu(int8_t id, int8_t row_saved) {
  open_screen(id, 0, 0);
  main_menu_row_saved = row_saved;
  take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
}

void decide_main_menu_row() {
  switch (cursor_row) {
    case 0:
      open_from_main_menu(SCREEN_ITEMS, 0);
      break;
    case 1: {
      // Any value from 0 to 39 picks page v/10 and row v%10, so 23 opens page 2 on row 3. Outside
      // that range the value becomes the row on page 0.
      const int8_t v = spell_row_saved;
      const bool paged = v >= 0 && v <= 39;
      open_from_main_menu(SCREEN_SPELLS, 1);
      cursor_column = (int8_t)(paged ? v / 10 : 0);
      cursor_row = (int8_t)(paged ? v % 10 : v);
      // The weapon class written by get_weapon_text for the equipped weapon is stored in
      // item_list[0] before the spell screen's first frame.
      int32_t weapon_class = 0;
      get_weapon_text(equipment[0], &weapon_class);
      item_list[0] = weapon_class;
      break;
    }
    case 2:
      open_from_main_menu(SCREEN_EQUIPMENT, 2);
      cursor_category = 0;
      snapshot_equipment_stats();
      break;
    case 3:
      open_from_main_menu(SCREEN_BESTIARY, 3);
      cursor_category = 0;
      open_bestiary_list();
      break;
    case 4:
      // The floor map is refused at home, matching its red X text.
      if (at_home()) return;
      open_from_main_menu(SCREEN_FLOOR_MAP, 4);
      // The map cursor starts on the player's cell.
      cursor_column = (int8_t)player_cell_x;
      cursor_row = (int8_t)player_cell_z;
      break;
    case 5:
      open_from_main_menu(SCREEN_SKILL_POINTS, 5);
      // The skill screen reopens on the row kept in progress data.
      cursor_row = srpg[PROGRESS_SKILL_ROW];
      load_portrait(71, 1);
      break;
    case 6:
      open_from_main_menu(SCREEN_CONFIG, 6);
      break;
    case 7:
      // Saving is refused away from a save point or home.
      if (!can_save()) return;
      open_from_main_menu(SCREEN_SAVE, 0);
      cursor_row = save_slot;
      save_failed_frames = 0;
      // The summaries must be read before the first draw, since draw_save_row reads them for every
      // row.
      read_save_summaries();
      break;
    case 8:
      open_from_main_menu(SCREEN_LOAD, 0);
      cursor_row = save_slot;
      load_refused_frames = 0;
      read_save_summaries();
      break;
    case 9:
      // The talk log cannot open during an active message. It does not go through
      // open_from_main_menu, so main_menu_row_saved keeps its value.
      if (message_active != 0) return;
      open_screen(SCREEN_TALK_LOG, 0, 0);
      take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
      break;
    case 10:
      if (!can_go_home()) return;
      // The menu stays open while the home screens start over the dark backdrop, with a 16-frame
      // fade.
      open_screen(SCREEN_HOME, 0, 0);
      menu_open = 1;
      take_key(SE_DECIDE1, COOLDOWN_DECIDE);
      home_backdrop = 1;
      fade_kind = 1;
      fade_frames = 16;
      break;
    default:
      break;
  }
}

// ---- settings ---------------------------------------------------------------

const char* const kMapSizeTexts[3] = {"全体地図サイズ　大", "全体地図サイズ　小", "全体地図サイズ　非表示"};
const char* const kNumpadTexts[3] = {"テンキー操作　全て使用", "テンキー操作　１～９キーのみ使用",
                                     "テンキー操作　使用しない"};

// An arrow is drawn only when a step that way is possible.
void draw_side_arrows(int left_x, bool left, int right_x, bool right, int y) {
  if (left) draw_widget(WIDGET_CURSOR_LEFT, left_x, y, blink_phase);
  if (right) draw_widget(WIDGET_CURSOR_RIGHT, right_x, y, blink_phase);
}

int setting_y(int row) { return 140 + 20 * row; }

void draw_settings() {
  const ScreenColor note = rgb(255, 255, 0);
  draw_window_frame(48, 100, 17, 13);
  DrawFormattedString(64, 120, note, "%s", "＊ここでの設定はセーブファイルごとの個別設定となります。");
  DrawFormattedString(64, 320, note, "%s", "＊ここでの設定は全てのセーブファイルで共有されます。");
  DrawFormattedString(64, 480, note, "%s", "＊決定キーまたは左右キーで設定を変更します。");
  DrawFormattedString(64, 500, note, "%s", "＊フルスクリーンモードとキー配置は");
  DrawFormattedString(64, 520, note, "%s", "　ゲーム起動前に、config.exe から設定してください。");

  // The zoom is shown truncated to an integer.
  const int zoom = (int)camera_zoom;
  DrawFormattedString(80, setting_y(0), white(), "%s", "カメラを初期位置に戻す");
  DrawFormattedString(80, setting_y(1), white(), "カメラの距離　　%d", zoom);
  draw_side_arrows(192, zoom > -CAMERA_ZOOM_LIMIT, 256, zoom < CAMERA_ZOOM_LIMIT, setting_y(1));
  const int8_t map_size = srpg[PROGRESS_MAP_SIZE], numpad = srpg[PROGRESS_NUMPAD_MODE];
  // A value outside 0..2 draws no text for its row.
  if (map_size >= 0 && map_size < 3) DrawFormattedString(80, setting_y(2), white(), "%s", kMapSizeTexts[map_size]);
  if (numpad >= 0 && numpad < 3) DrawFormattedString(80, setting_y(3), white(), "%s", kNumpadTexts[numpad]);

  const int8_t fps = srpg[PROGRESS_FPS_SETTING];
  // Values 0..29 show the adjustment FRAME_SKIP_BASE_RATE minus the setting. -5 and -10 are the
  // two settings without adjustment.
  if (fps >= 0 && fps <= 29) {
    DrawFormattedString(80, setting_y(4), white(), "FPS設定　60　自動調節%d　　（数値が大きいほど判定強）",
                        FRAME_SKIP_BASE_RATE - fps);
  } else if (fps == -5) {
    DrawFormattedString(80, setting_y(4), white(), "%s", "FPS設定");
    DrawFormattedString(80, setting_y(4), rgb(255, 155, 155), "%s", "　　　　 30　自動調節なし");
  } else if (fps == -10) {
    DrawFormattedString(80, setting_y(4), white(), "%s", "FPS設定　60　自動調節なし");
  }
  if (cursor_row == SETTING_FPS) draw_side_arrows(136, true, 304, true, setting_y(4));

  // system_settings[1] is the sound effect volume and [2] is the music volume.
  const int effects = system_settings[1], music = system_settings[2];
  // The value starts at x 240: the left arrow ends there rather than covering its first digit.
  DrawFormattedString(80, setting_y(10), white(), "効果音音量(0～124)　%d", effects);
  draw_side_arrows(VOLUME_LEFT_ARROW_X, effects > 0, 284, effects < VOLUME_MAX, setting_y(10));
  DrawFormattedString(80, setting_y(11), white(), "ＢＧＭ音量(0～124)　%d", music);
  // Below 124 the music is loaded whole; at 124 it streams at a fixed volume.
  if (music < VOLUME_MAX)
    DrawFormattedString(312, setting_y(11), rgb(255, 155, 155), "%s", "一括（ＢＧＭ切り替え時に一括ロード）");
  else
    DrawFormattedString(312, setting_y(11), rgb(155, 255, 255), "%s", "通常（音量は124に固定）");
  draw_side_arrows(VOLUME_LEFT_ARROW_X, music > 0, 284, music < VOLUME_MAX, setting_y(11));
  DrawFormattedString(80, setting_y(12), white(), "%s", "効果音とＢＧＭ音量を初期設定に戻す");
  DrawFormattedString(80, setting_y(15), white(), "%s", "タイトルへ戻る");
  draw_cursor(64, setting_y(cursor_row));
}

// The cursor skips the rows that do not exist (5..9, 13, 14).
void step_settings_row() {
  // Up from 10 lands on 9 and jumps to 4, up from 15 lands on 14 and jumps to 12, down from 4
  // jumps to 10 and down from 12 jumps to 15. The ends wrap between 0 and 15.
  if (!key_free()) return;
  int row = cursor_row;
  if (input_z_dir == 8) {
    --row;
    if (row < 0) row = SETTING_TO_TITLE;
    if (row == 9) row = SETTING_FPS;
    if (row == 14) row = SETTING_VOLUME_DEFAULTS;
  } else if (input_z_dir == 2) {
    ++row;
    if (row > SETTING_TO_TITLE) row = 0;
    if (row == 5) row = SETTING_EFFECT_VOLUME;
    if (row == 13) row = SETTING_TO_TITLE;
  } else {
    return;
  }
  cursor_row = (int8_t)row;
  take_key(SE_CURSOR00_C, COOLDOWN_STEP);
}

// -1 for left, +1 for right, 0 for neither.
int horizontal() { return input_x_dir == 4 ? -1 : input_x_dir == 6 ? 1 : 0; }

// A change of the music setting: a whole-loaded track follows the volume at
// once; crossing the 124 line switches between streaming and loading whole,
// which the music player does when it sees the request negated.
void change_music_setting(int delta) {
  const int before = system_settings[2];
  // Callers refuse a step past 0 or 124, so the uint8 store cannot wrap.
  const int after = before + delta;
  system_settings[2] = (uint8_t)after;
  if (bgm_loaded_whole == MUSIC_LOADED_WHOLE) SetSoundVolume(2 * after, bgm_sound_handle);
  // Going down from 124 while streaming switches to loading whole. Reaching 124 while loaded whole
  // switches to streaming. For example, 120 plus 4 with a whole-loaded track negates the request.
  const bool to_whole = before == VOLUME_MAX && bgm_loaded_whole == MUSIC_STREAMED;
  const bool to_stream = after == VOLUME_MAX && bgm_loaded_whole == MUSIC_LOADED_WHOLE;
  if (to_whole || to_stream) bgm_request = (int8_t)-bgm_request;
}

void change_setting_value() {
  const int dir = horizontal();
  // Left and right only act on the four rows handled below.
  if (!key_free() || dir == 0) return;
  switch (cursor_row) {
    case SETTING_CAMERA_ZOOM: {
      float zoom = camera_zoom + (float)(dir * CAMERA_ZOOM_STEP);
      if (zoom < -CAMERA_ZOOM_LIMIT) zoom = -CAMERA_ZOOM_LIMIT;
      if (zoom > CAMERA_ZOOM_LIMIT) zoom = CAMERA_ZOOM_LIMIT;
      camera_zoom = zoom;
      // The held cooldown lets a held key sweep the zoom 20 per step until it reaches the ±500
      // clamp.
      take_key(SE_CURSOR00_C, COOLDOWN_HELD);
      break;
    }
    case SETTING_FPS: {
      int v = srpg[PROGRESS_FPS_SETTING] + dir * FPS_SETTING_STEP;
      if (v < FPS_SETTING_LOW) v = FPS_SETTING_HIGH;
      if (v > FPS_SETTING_HIGH) v = FPS_SETTING_LOW;
      srpg[PROGRESS_FPS_SETTING] = (int8_t)v;
      take_key(SE_CURSOR00_C, COOLDOWN_FPS);
      break;
    }
    case SETTING_EFFECT_VOLUME: {
      const int v = system_settings[1];
      // Left is refused at 3 or below, so a step of 4 never goes under 0; 4 goes to 0 and then
      // stops. Right is refused at 124 or more.
      if (dir < 0 ? v <= 3 : v >= VOLUME_MAX) return;
      system_settings[1] = (uint8_t)(v + dir * VOLUME_STEP);
      // A volume change takes effect at once, passed doubled.
      set_sound_effect_volume(2 * system_settings[1]);
      take_key(SE_CURSOR00_C, COOLDOWN_VOLUME);
      break;
    }
    case SETTING_MUSIC: {
      const int v = system_settings[2];
      if (dir < 0 ? v <= 3 : v >= VOLUME_MAX) return;
      change_music_setting(dir * VOLUME_STEP);
      take_key(SE_CURSOR00_C, COOLDOWN_VOLUME);
      break;
    }
    default:
      break;
  }
}

// Loads the title picture and keeps the menu open, so the field stays hidden behind the title.
void open_title(int8_t row) {
  load_picture(PICTURE_TITLE);
  menu_open = 1;
  open_screen(SCREEN_TITLE, 0, row);
}

void decide_setting() {
  // Each decided row takes the key, so the same press cannot also move a value or the cursor this
  // frame.
  if (!decided()) return;
  switch (cursor_row) {
    case SETTING_CAMERA_RESET:
      camera_zoom = 0.0f;
      take_key(SE_DECIDE1, COOLDOWN_DECIDE);
      break;
    case SETTING_MAP_SIZE:
    case SETTING_NUMPAD: {
      int8_t& v = srpg[cursor_row == SETTING_MAP_SIZE ? PROGRESS_MAP_SIZE : PROGRESS_NUMPAD_MODE];
      // Map size and keypad mode cycle 0, 1, 2 and back to 0.
      v = (int8_t)(v >= 2 ? 0 : v + 1);
      take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
      break;
    }
    case SETTING_VOLUME_DEFAULTS:
      // Effects go to 80, played at 160. A whole-loaded track is switched back to streaming by
      // negating the music request.
      system_settings[1] = DEFAULT_EFFECT_VOLUME;
      system_settings[2] = MUSIC_STREAMING_SETTING;
      set_sound_effect_volume(2 * DEFAULT_EFFECT_VOLUME);
      if (bgm_loaded_whole == MUSIC_LOADED_WHOLE) bgm_request = (int8_t)-bgm_request;
      take_key(SE_CURSOR00_C, COOLDOWN_HEAVY);
      break;
    case SETTING_TO_TITLE:
      // The system settings are written before the title opens on its LOAD row. Music request 3 is
      // set and start_next_day is called.
      save_system_settings();
      open_title(TITLE_LOAD);
      take_key(SE_DECIDE1, COOLDOWN_DECIDE);
      bgm_request = 3;
      start_next_day();
      break;
    default:
      break;
  }
}

// ---- save and load ----------------------------------------------------------

bool is_save_load(int8_t id) { return id == SCREEN_SAVE || id == SCREEN_LOAD || id == SCREEN_TITLE_LOAD; }

// The row of the last used file bobs by blink_phase except on the title's load list. An empty
// file, with highest level 0, shows only its number.
void draw_save_row(int i) {
  const int y = 200 + 20 * i + (screen_id != SCREEN_TITLE_LOAD && i == save_slot ? blink_phase : 0);
  DrawFormattedString(40, y, rgb(125, 125, 255), "FILE:%d", i + 1);
  if (save_slot_summaries.highest_level[i] == 0) return;
  DrawFormattedString(120, y, white(), "最高レベル:%d", save_slot_summaries.highest_level[i]);
  // Stays -1 when lookup_room_model finds no room for the saved key.
  int32_t orientation = -1;
  lookup_room_model(save_slot_summaries.area[i], save_slot_summaries.floor[i], save_slot_summaries.room_x[i],
                    save_slot_summaries.room_z[i], &orientation);
  // A key without a room leaves the previous lookup behind: show no name then.
  if (orientation != -1 && lookup_result.line1) draw_string_shadowed(248, y, lookup_result.line1);
  // Values above 9 show as 1.0 and the value minus 10, so 12 gives 1.02. Lower values show as 0.
  // and the value plus 10, so 5 gives 0.15.
  const int version = save_slot_summaries.version[i];
  if (version > 9) DrawFormattedString(580, y, rgb(175, 175, 175), "ver.1.0%d", version - 10);
  else DrawFormattedString(580, y, rgb(175, 175, 175), "ver.0.%d", version + 10);
  // Seven medals are drawn 20 pixels apart: mark 1 shows faded, mark 2 shows full and any other
  // value shows nothing.
  for (int j = 0; j < 7; ++j) {
    const uint8_t mark = save_slot_summaries.medals[i][j];
    if (mark == 1) draw_widget(WIDGET_MEDAL_FADED, 420 + 20 * j, y, j);
    if (mark == 2) draw_widget(WIDGET_MEDAL, 420 + 20 * j, y, j);
  }
}

// Both load lists use the refused counter, since only SCREEN_SAVE reads the failed one. The
// heading is chosen the same way: only SCREEN_SAVE shows the save heading.
void draw_save_load() {
  DrawScreenBox(16, 152, 679, 521, rgb(50, 50, 50), 1);
  if (screen_id == SCREEN_SAVE && save_failed_frames > 0) {
    // As long as a field message would show; the list below stays readable.
    DrawFormattedString(240, 168, rgb(255, 125, 125), "%s", save_failed_text);
    --save_failed_frames;
  } else if (screen_id != SCREEN_SAVE && load_refused_frames > 0) {
    DrawFormattedString(240, 168, rgb(255, 125, 125), "%s", load_refused_text);
    --load_refused_frames;
  } else {
    DrawFormattedString(240, 168, rgb(125, 125, 255), "%s", screen_id == SCREEN_SAVE ? "セーブします" : "ロードします");
  }
  for (int i = 0; i < SAVE_SLOT_ROWS; ++i) draw_save_row(i);
  draw_cursor(24, 200 + 20 * cursor_row);
}

void load_chosen_slot() {
  // An empty or out-of-range file is ignored without a sound or a cooldown.
  if (cursor_row < 0 || cursor_row >= SAVE_SLOT_ROWS || save_slot_summaries.highest_level[cursor_row] == 0) return;
  // save_slot is set before restore_save_game runs and put back if the load is refused.
  const int8_t previous_slot = save_slot;
  save_slot = cursor_row;
  // A refused file changes nothing: the list stays, and the heading says so
  // (a rising field message would pass over the rows). The load itself puts
  // the saved costume on the body.
  if (!restore_save_game()) {
    save_slot = previous_slot;
    load_refused_frames = FIELD_MESSAGE_FRAMES;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
    return;
  }
  load_refused_frames = 0;
  // The menu closes onto a floor rebuild. The main menu is left on row 8 for its next opening.
  screen_id = SCREEN_MAIN_MENU;
  menu_open = 0;
  take_key(SE_DECIDE1, COOLDOWN_DECIDE);
  cursor_row = 8;
  field_request = REQUEST_REBUILD_FLOOR;
  same_floor_warp = 0;
  // After loading a save whose area is 0, the home screens open instead of the field.
  if (current_area != 0) {
    home_backdrop = 0;
  } else {
    open_screen(SCREEN_HOME, 0, 0);
    menu_open = 1;
    home_backdrop = 1;
  }
}

// The save stores the current floor into its own copy of the table; storing
// into the live table here as well would leave every loose item twice. A save
// that cannot be written is not shown as made: the list stays with the last
// used file where it was, the cancel sound plays and the heading says so.
void save_chosen_slot() {
  // save_slot is set before the write and restored if it fails. A successful save returns to the
  // main menu on row 7.
  const int8_t previous_slot = save_slot;
  save_slot = cursor_row;
  if (write_save_game()) {
    save_failed_frames = 0;
    open_screen(SCREEN_MAIN_MENU, 0, 7);
    take_key(SE_DECIDE1, COOLDOWN_DECIDE);
    return;
  }
  save_slot = previous_slot;
  save_failed_frames = FIELD_MESSAGE_FRAMES;
  take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
}

// Cancelling the title's load list goes back to the title on its LOAD row. From the main menu's
// lists it goes back to row 0.
void handle_save_load_keys() {
  if (cancelled()) {
    if (screen_id == SCREEN_TITLE_LOAD) open_screen(SCREEN_TITLE, 0, TITLE_LOAD);
    else open_screen(SCREEN_MAIN_MENU, 0, 0);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (decided() && screen_id == SCREEN_SAVE) {
    save_chosen_slot();
  } else if (decided()) {
    load_chosen_slot();
  } else {
    // Without a decide or cancel, up and down move over all SAVE_SLOT_ROWS rows with wrapping.
    step_row_with_wrap(SAVE_SLOT_ROWS - 1);
  }
}

// ---- title ------------------------------------------------------------------

void draw_title() {
  draw_text_shadowed(320, 412, "ＳＴＡＲＴ");
  draw_text_shadowed(320, 452, "ＬＯＡＤ");
  draw_text_shadowed(320, 492, "ＱＵＩＴ");
  draw_string_shadowed(32, 553, "ver.1.09");
  // The cursor sits 5 pixels below each title row.
  draw_cursor(288, 417 + 40 * cursor_row);
}

// A first field whose map text cannot be read would leave her on a floor of
// walls with the opening waiting there: the title stays, with the cancel
// sound (stderr names the map), and nothing of the game in hand is reset.
void start_new_game() {
  // The map is checked before reset_new_game, so a refusal leaves all state untouched.
  if (!floor_has_map(NEW_GAME_AREA, NEW_GAME_FLOOR)) {
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
    return;
  }
  reset_new_game();
  swap_player_body_model(0);
  field_request = REQUEST_NONE;
  cs = 0;
  // Room models are released before build_floor builds the first floor.
  release_room_models();
  build_floor();
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
  take_key(SE_DECIDE1, COOLDOWN_DECIDE);
  fade_kind = 1;
  fade_frames = 16;
  // The new game fades in over 16 frames with music request 4.
  bgm_request = 4;
}

}  // namespace

// Used by child screens. SCREEN_CLOSED as the parent closes the menu and leaves screen_id on the
// main menu, so the next opening starts there.
void leave_screen_on_cancel(int8_t parent, int8_t parent_row) {
  if (!cancelled()) return;
  if (parent == SCREEN_CLOSED) {
    menu_open = 0;
    open_screen(SCREEN_MAIN_MENU, 0, 0);
  } else {
    open_screen(parent, 0, parent_row);
  }
  take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
}

// Drawing comes before key handling, so the frame that changes screens still shows this one.
void update_main_menu(void) {
  if (screen_id != SCREEN_MAIN_MENU) return;
  draw_main_menu();
  if (cancelled()) {
    // At home, cancel returns to the home screens; elsewhere it closes the menu.
    if (at_home()) {
      open_screen(SCREEN_HOME, 0, 0);
    } else {
      menu_open = 0;
      screen_id = SCREEN_MAIN_MENU;
    }
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (decided()) {
    decide_main_menu_row();
  } else {
    step_row_with_wrap(MAIN_MENU_ROWS - 1);
  }
}

// Cancel writes the system settings and returns to the main menu on row 6.
void update_settings_screen(void) {
  if (screen_id != SCREEN_CONFIG) return;
  draw_settings();
  if (cancelled()) {
    save_system_settings();
    open_screen(SCREEN_MAIN_MENU, 0, 6);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
    return;
  }
  // Each step that acts takes the key, and the later steps check key_free, so at most one of the
  // three acts in a frame.
  decide_setting();
  change_setting_value();
  step_settings_row();
}

void update_save_load_screens(void) {
  if (!is_save_load(screen_id)) return;
  draw_save_load();
  handle_save_load_keys();
}

void update_title_screen(void) {
  if (screen_id != SCREEN_TITLE) return;
  // Keypad mode is forced to 0 every frame while the title shows.
  srpg[PROGRESS_NUMPAD_MODE] = 0;  // the keypad always works on the title
  draw_title();
  if (!decided()) {
    step_row_with_wrap(TITLE_QUIT);
    return;
  }
  if (cursor_row == TITLE_START) {
    start_new_game();
  } else if (cursor_row == TITLE_LOAD) {
    open_screen(SCREEN_TITLE_LOAD, 0, 0);
    take_key(SE_DECIDE1, COOLDOWN_DECIDE);
    load_refused_frames = 0;
    read_save_summaries();
  } else if (cursor_row == TITLE_QUIT) {
    // Quit sets a cooldown but requests no sound.
    field_request = REQUEST_QUIT;
    menu_input_cooldown = COOLDOWN_DECIDE;
  }
}

// The order of calls is the drawing order, so later screens draw over earlier ones.
void update_menu_screens(void) {
  if (home_backdrop == 1) {
    // The home backdrop covers the whole field. Screens from SCREEN_HOME to SCREEN_REST_CONFIRM
    // also get the bottom help window.
    DrawScreenBox(-1, -1, 800, 600, MakeScreenColor(25, 25, 25), 1);
    if (screen_id >= SCREEN_HOME && screen_id <= SCREEN_REST_CONFIRM) draw_window_frame(16, 504, 22, 2);
  }
  update_main_menu();
  update_item_bag_grid();
  update_shop_screen();
  update_item_bag_keys();
  update_spell_screen();
  update_equipment_screens();
  update_talk_log_screens();
  update_settings_screen();
  update_bestiary_screens();
  update_skill_point_screen();
  // For screens numbered above SCREEN_REST_CONFIRM, the scene picture is drawn here, under
  // save/load, the title and the screens after them.
  if (screen_id > SCREEN_REST_CONFIRM) DrawGraphAt(0, 0, scene_picture, 0);
  update_save_load_screens();
  update_title_screen();
  update_book_study_screen();
  update_floor_map_screen();
  update_fainted_screen();
  update_home_screens();
  // The week header shows over the open main menu and over the screens from SCREEN_WORLD_MAP to
  // SCREEN_REST_CONFIRM.
  if ((screen_id == SCREEN_MAIN_MENU && menu_open) || (screen_id >= SCREEN_WORLD_MAP && screen_id <= SCREEN_REST_CONFIRM))
    draw_week_header();
  update_world_map_screen();
}
