// The fainting report, book study, skill points and the talk log.
#include "interface/misc_screens.h"

#include <cstdio>

#include "actors/effects.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"
#include "story/scripts.h"

namespace {

// Frame counts written to menu_input_cooldown; while it is nonzero the key helpers below ignore
// input, so a larger value holds the screen still for longer.
enum { COOLDOWN_STEP = 8, COOLDOWN_RETURN = 16, COOLDOWN_DECIDE = 24, COOLDOWN_ARRIVAL = 32 };

ScreenColor white() { return MakeScreenColor(255, 255, 255); }

// Every key handler in this file checks the cooldown first, so a key that was just handled cannot
// act again until the count runs back to zero.
bool key_free() { return menu_input_cooldown == 0; }
bool decided() { return key_free() && action_code == ACTION_DECIDE; }
bool cancelled() { return key_free() && action_code == ACTION_CANCEL; }

void take_key(int8_t sound, int32_t cooldown) {
  sound_effect_request = sound;
  menu_input_cooldown = cooldown;
}

// Moves cursor_row within 0..last, where 8 is up and 2 is down. At an edge without wrap, or with
// no vertical input, it returns before take_key, so no sound plays and no cooldown starts. For
// example, with last 3 and wrap on, pressing down on row 3 goes to row 0.
void step_rows(int8_t last, bool wrap) {
  if (!key_free()) return;
  if (input_z_dir == 8) {
    if (cursor_row > 0) --cursor_row;
    else if (wrap) cursor_row = last;
    else return;
  } else if (input_z_dir == 2) {
    if (cursor_row < last) ++cursor_row;
    else if (wrap) cursor_row = 0;
    else return;
  } else {
    return;
  }
  take_key(SE_CURSOR00_C, COOLDOWN_STEP);
}

void draw_cursor(int x, int y) { draw_widget(WIDGET_CURSOR_RIGHT, x, y, blink_phase); }

// Posts the text through the shared lookup_result, so anything read from lookup_result earlier in
// the frame is replaced.
void post_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// Growth points add half again to max HP, truncated. For example, 5 HP points with base 120 gives
// 7 + 120 = 127.
int32_t max_hp() { return (int32_t)(growth[GROWTH_HP] * 1.5) + player_max_hp_base; }

// ---- fainting report ------------------------------------------------------------

// Substitute dolls are items 100..109, the digit their rank.
enum { DOLL_FIRST_ID = 100, AREA_MOON_GARDEN = 16, AREA_LAST_SHIP = 19, AREA_RUINS = 35 };

// Fills cell and digit from the bag. A doll counts only if one was found (cell not negative), she
// is not starving, and the day has not passed this area's fainting time limit.
bool doll_counts(int32_t* cell, int32_t* digit) {
  find_item_family(DOLL_FIRST_ID, cell, digit);
  return *cell >= 0 && player_satiety > 0 && day_clock < fainting_time_limit(current_area);
}

// The checks run in the same order as apply_fainting_outcome, so the message matches what happens:
// doll first, then collapse within the time limit (hungry or not), then running out of time, which
// has its own text in two areas.
const char* fainting_cause() {
  int32_t cell = -1, digit = 0;
  if (doll_counts(&cell, &digit)) return "身代わり人形が燃え出した。";
  if (day_clock < fainting_time_limit(current_area))
    return player_satiety > 0 ? "力尽きて倒れてしまった。" : "おなかが空きすぎて　もう動けない。";
  if (current_area == AREA_MOON_GARDEN) return "夜通し走って力尽きてしまった。";
  if (current_area == AREA_LAST_SHIP) return "強制帰還の術が発動してしまった。";
  return "一日中走って力尽きてしまった。";
}

// Sets the same animation on the controller and on the body model slot so the two agree, and
// clears the collapse count.
void stand_up(int32_t anim) {
  switch_player_animation(anim);
  model_slots[MODEL_SLOT_PLAYER_BODY].animation_id = anim;
  player_motion_frames = 59;
  collapse_frames = 0;
}

// The doll is used up and restores a tenth of base HP per rank step, with a minimum of 1. For
// example, base 200 with digit 2 gives 3 × 200 × 0.1 = 60. Base 3 with digit 0 gives 0.3, which
// truncates to 0 and is raised to 1.
void burn_doll(int32_t cell, int32_t digit) {
  item_bag[cell] = 0;
  int32_t hp = (int32_t)((float)((digit + 1) * player_max_hp_base) * 0.1f);
  if (hp < 1) hp = 1;
  player_hp = hp;
  add_number_popup(280, 240, hp, 2);
  sound_effect_request = SE_TAMA_W;
  stand_up(11);
  fade_kind = 2;
  fade_frames = 45;
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  add_effect(3, p[0], p[1] + 450.0f, p[2]);
  add_effect(13, p[0] - 150.0f, p[1] + 300.0f, p[2] + 150.0f);
  add_effect(13, p[0] + 150.0f, p[1] + 200.0f, p[2] + 50.0f);
  add_effect(13, p[0] + 50.0f, p[1] + 250.0f, p[2] - 150.0f);
}

// Where the keepers of floor mode 7 put her down, by place.
void put_out(int32_t* x, int32_t* z, int32_t* facing) {
  *x = player_cell_x;
  *z = player_cell_z;
  *facing = 8;
  // Each rule matches one area, floor and room. When none match she stays on her own cell facing
  // 8, and a later match overrides an earlier one.
  if (current_area == 4 && current_floor == 4 && current_room_x == 0) *x = 7, *z = 16;
  if (current_area == 4 && current_floor == 4 && current_room_x == 3) *x = 52, *z = 28, *facing = 2;
  if (current_area == 7 && current_floor == 7 && current_room_x == 3) *x = 51, *z = 17;
  if (current_area == 7 && current_floor == 7 && current_room_x == 1) *x = 22, *z = 47;
}

// Leaves the fainted screen. The main menu is closed and status turns are cleared before the
// outcome is picked by the floor mode in map_pp[11].
void apply_fainting_outcome() {
  for (int i = 0; i < STATUS_COUNT; ++i) status_turns[i] = 0;
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
  menu_input_cooldown = COOLDOWN_RETURN;
  int32_t cell = -1, digit = 0;
  const int8_t mode = map_pp[11];
  // The branches are tried in order: a doll, then floor modes 2 and 7, then the ruins or modes 5
  // and 6, then a fallback.
  if (doll_counts(&cell, &digit)) {
    burn_doll(cell, digit);
  } else if (mode == 2 || mode == 7) {
    // This uses a quarter of base HP, without growth. For example, base 120 gives 30.
    player_hp = (int32_t)((float)player_max_hp_base * 0.25f);
    if (player_satiety <= 0) player_satiety = 1000;
    stand_up(0);
    if (mode == 2) {
      // Mode 2 sends her to cell (7, 5) on the next floor instead of leaving her where she fell.
      send_heroine_to_cell(current_area, current_floor + 1, 7, 5, 8);
    } else {
      int32_t x, z, facing;
      put_out(&x, &z, &facing);
      send_heroine_to_cell(current_area, current_floor, x, z, facing);
      post_message("つまみ出されてしまった");
    }
    // This overrides the shorter return cooldown set above, so the move can settle before the menu
    // takes keys.
    menu_input_cooldown = COOLDOWN_ARRIVAL;
  } else if (current_area == AREA_RUINS || mode == 5 || mode == 6) {
    // In these places she is healed to full HP, growth included.
    player_hp = max_hp();
    add_number_popup(280, 240, player_hp, 2);
    sound_effect_request = SE_TAMA_W;
    if (player_satiety <= 0) player_satiety = 1000;
    stand_up(0);
    fade_kind = 2;
    fade_frames = 45;
    post_message("ティルフィリスに治してもらった");
  } else if (message_active < 1) {
    collapse_frames = 1;
    sound_effect_request = SE_CURSOR00_C;
  } else {
    post_message("しかしなんとか立ち上がった！");
    player_hp = 1;
    add_number_popup(280, 240, 1, 2);
    sound_effect_request = SE_TAMA_W;
    if (player_satiety <= 0) player_satiety = 100;
    stand_up(0);
  }
}

// ---- book study -------------------------------------------------------------------

struct BookRow {
  // The book's item id, the floor to study on in STUDY_AREA, and the spell that must be known
  // first (0 means none).
  int16_t book;
  int8_t floor, spell;
};

// No book id appears twice, so lookup_book_study matches at most one row.
const BookRow kBooks[] = {
    {510, 0, 0},   {511, 1, 0},   {515, 11, 11}, {516, 12, 12}, {517, 13, 13}, {518, 14, 14},
    {540, 2, 0},   {530, 6, 0},   {531, 16, 16}, {532, 36, 26}, {535, 3, 0},   {536, 5, 0},
    {537, 15, 15}, {538, 35, 25}, {541, 21, 0},  {542, 18, 85}, {543, 23, 82}, {544, 24, 82},
    {545, 25, 87}, {571, 31, 21}, {572, 32, 22}, {573, 33, 23}, {574, 34, 24}, {520, 41, 0},
    {521, 42, 17}, {522, 43, 17},
};

enum { STUDY_AREA = 40 };
// Study can start only while day_clock is below this value. From then on row 0 shows dashes and
// deciding it does nothing.
constexpr float STUDY_TOO_LATE = 150.0f;

void draw_book_study() {
  const int32_t b = item_in_use;
  draw_window_frame(32, 128, 10, 5);
  draw_window_frame(16, 478, 23, 3);
  if (b >= 510 && b <= 599) {
    // The id splits into item family and level. For example, 532 is family 53 with digit 2, and
    // the level is drawn as "＋2" when it is above 0 and extra is not negative.
    get_item_text(b / 10, b % 10);
    // The fields are copied out before drawing so the calls below cannot change what is shown.
    const LookupResult r = lookup_result;
    if (r.text) draw_text_shadowed(32, 500, r.text);
    if (b % 10 > 0 && r.extra >= 0) DrawFormattedString(240, 508, white(), "＋%d", b % 10);
    // The description lies 20 pixels apart under the name: the small font, as
    // the bag draws the same lines.
    if (r.line1) draw_string_shadowed(32, 538, r.line1);
    if (r.line2) draw_string_shadowed(32, 558, r.line2);
  }
  draw_string_shadowed(80, 160, "１日かけて技を習得します");
  if (day_clock < STUDY_TOO_LATE) {
    draw_text_shadowed(80, 200, "やってみる");
  } else {
    draw_text_shadowed(80, 200, "----------");
    draw_string_shadowed(80, 180, "今から始めるには　もう遅い時間だ");
  }
  draw_text_shadowed(80, 240, "今はやめておく");
  // Rows 0 and 1 are drawn at y 200 and 240, so the cursor steps by 40.
  draw_cursor(64, 200 + 40 * cursor_row);
}

void study_book() {
  // Both cooldowns are set before any check, so even a refused attempt blocks input for the full
  // arrival time.
  menu_input_cooldown = COOLDOWN_ARRIVAL;
  field_input_cooldown = COOLDOWN_ARRIVAL;
  int32_t floor = 0, spell = 0;
  if (!lookup_book_study(item_in_use, &floor, &spell)) return;
  if (spell > 0) {
    int32_t learned = 0;
    is_spell_learned(spell, &learned);
    // A required spell must report learned as exactly 1. Otherwise the book is refused with a
    // message and kept in use.
    if (learned != 1) {
      post_message("この本はまだ難しい…");
      return;
    }
  }
  const int32_t book = item_in_use;
  // item_in_use is cleared before the move and given back if send_heroine_to_cell fails, so a
  // failed move keeps the book selected.
  item_in_use = -1;
  if (!send_heroine_to_cell(STUDY_AREA, floor, 7, 7, 8)) item_in_use = book;
}

// ---- skill points -------------------------------------------------------------------

enum { SKILL_ROW_LIMIT = 100 };

// Maps cursor rows 0..3 to the growth entries they spend into, in the order the rows are drawn.
const int kSkillGrowth[4] = {GROWTH_STR, GROWTH_MAG, GROWTH_FAITH, GROWTH_HP};

// Draws 30 segments 8 pixels apart: style 2 for the base, style 1 for spent points, and 0 for the
// rest. For example, base 10 with 5 points gives 0..9 as 2, 10..14 as 1, and 15..29 as 0. Anything
// past 30 segments is not drawn.
void draw_stat_bar(int y, int base, int points) {
  for (int k = 0; k < 30; ++k) {
    int style = 0;
    if (k < base) style = 2;
    else if (k < base + points) style = 1;
    draw_widget(WIDGET_STAT_BAR, 200 + 8 * k, y, style);
  }
}

void draw_skill_points() {
  draw_widget(WIDGET_PORTRAIT_SLOT1, 340, 0, 0);
  draw_window_frame(48, 80, 13, 8);
  draw_window_frame(32, 400, 22, 2);
  const ScreenColor note = MakeScreenColor(225, 225, 255);
  DrawFormattedString(64, 420, note, "%s", "スキルポイントを振り分け能力値を変化させます。この変化は恒久的に残り、翌日に");
  DrawFormattedString(64, 440, note, "%s", "持ち越す事ができます。一度振り分けてしまうと取り消せません。");
  DrawFormattedString(64, 460, note, "%s", "スキルポイントはELVが現在の最高レベルに到達した時に入手できます。");
  draw_string_shadowed(72, 328, "残りスキルポイント：");
  draw_number_small(204, 328, growth[GROWTH_UNSPENT], 0);
  DrawFormattedString(80, 100, white(), "STR　%d + %d", player_str_base, growth[GROWTH_STR]);
  DrawFormattedString(80, 160, white(), "MAG　%d + %d", player_mag_base, growth[GROWTH_MAG]);
  DrawFormattedString(80, 220, white(), "FAITH　%d", growth[GROWTH_FAITH]);
  DrawFormattedString(80, 280, white(), "HP 　%d", growth[GROWTH_HP]);
  // Shows the base next to the truncated 1.5× bonus that max_hp adds.
  DrawFormattedString(80, 300, white(), "　　(%d + %d)", player_max_hp_base, (int)(growth[GROWTH_HP] * 1.5));
  draw_stat_bar(100, player_str_base, growth[GROWTH_STR]);
  draw_stat_bar(160, player_mag_base, growth[GROWTH_MAG]);
  draw_stat_bar(220, 0, growth[GROWTH_FAITH]);
  draw_stat_bar(280, 0, growth[GROWTH_HP]);
  switch (cursor_row) {
    case 0:
      draw_text_shadowed(32, 520, "武器による攻撃力に影響します。");
      break;
    case 1:
      draw_text_shadowed(32, 520, "魔法攻撃力に影響します。");
      break;
    case 2:
      draw_text_shadowed(32, 520, "自然に対する信仰心です。属性防御に影響します");
      draw_string_shadowed(32, 560, "受けた攻撃の属性の反属性の地相が10なら　FAITH 1Pにつき被ダメージ量が0.1％減少する");
      break;
    case 3:
      draw_text_shadowed(32, 520, "最大ＨＰが上昇します。");
      draw_text_shadowed(32, 552, "振り込んだポイントの1.5倍がプラス補正されます");
      break;
    default:
      break;
  }
  // The stat rows lie 60 pixels apart starting at 100, matching the four bars above.
  draw_cursor(64, 100 + 60 * cursor_row);
}

void spend_skill_point() {
  if (cursor_row < 0 || cursor_row > 3) return;
  int8_t& points = growth[kSkillGrowth[cursor_row]];
  // Spending stops at 100 points in the row, at zero unspent points, or when srpg[10] reaches the
  // same limit. The sound and cooldown follow only on success.
  if (points >= SKILL_ROW_LIMIT || growth[GROWTH_UNSPENT] <= 0 || srpg[10] >= SKILL_ROW_LIMIT) return;
  ++points;
  --growth[GROWTH_UNSPENT];
  take_key(SE_DECIDE1, COOLDOWN_DECIDE);
}

// ---- talk log -------------------------------------------------------------------------

enum { TALK_LOG_ROWS = 4, LINE_CHARS = 42, ROW_CHARS = 21 };

// Labels for talk_log rows 0..3, the conversations one to four back.
const char* const kTalkRows[TALK_LOG_ROWS] = {"１つ前", "２つ前", "３つ前", "４つ前"};

// Returns 0 for an empty entry or a row outside the log, and callers treat anything not positive
// as nothing to show.
int32_t selected_conversation() {
  return cursor_row >= 0 && cursor_row < TALK_LOG_ROWS ? talk_log[cursor_row] : 0;
}

// Fetches line `line` of the event; a line the scripts lack shows the blank
// line and counts as the last, so paging stops there.
void fetch_talk_line(int32_t event, int32_t line) {
  uint8_t end_flag = 0;
  int32_t music = -1, code = 0, code2 = 0;
  const int32_t found =
      event >= SCRIPT_LATE_TABLE_FIRST_ID
          ? lookup_script_line_late(current_area, current_floor, srpg[0], line, event, &end_flag, &music, &code, &code2)
          : lookup_script_line(current_area, current_floor, srpg[0], line, event, &end_flag, &music, &code, &code2);
  // A missing line gets the end flag, so the right arrow and paging stop there.
  line_end_flag = found ? end_flag : 1;
  message_text = lookup_result.text ? lookup_result.text : "";
  // Only the low byte of each field is kept as a signed portrait id.
  portrait_ids[0] = (int8_t)(lookup_result.extra & 0xff);
  portrait_ids[1] = (int8_t)(lookup_result.portrait1 & 0xff);
}

void draw_talk_text() {
  const char* text = message_text ? message_text : "";
  // A text that starts with "ff" or "fg" loses its first four bytes, but only when all four are
  // present, so a short string is never read past its end.
  if (text[0] == 'f' && (text[1] == 'f' || text[1] == 'g') && text[2] != 0 && text[3] != 0) text += 4;
  const bool yellow = portrait_ids[0] == -50 || portrait_ids[0] == -60 || portrait_ids[1] == -50 ||
                      portrait_ids[1] == -60;
  char buffer[3];
  // Text is read in 2-byte units, up to 42 of them, and stops at a zero byte or a unit starting
  // with 'e'. The 3-byte buffer holds one unit plus its terminator.
  for (int i = 0; i < LINE_CHARS; ++i) {
    const char c0 = text[2 * i];
    if (c0 == 0 || c0 == 'e') break;
    const char c1 = text[2 * i + 1];
    snprintf(buffer, sizeof buffer, "%c%c", c0, c1);
    // Units 0..20 fill the first row from x 64. Later units wrap to the second row: unit 21 gives
    // 32 × 21 − 608 = 64.
    const int x = i < ROW_CHARS ? 64 + 32 * i : 32 * i - 608;
    const int y = i < ROW_CHARS ? 472 : 512;
    if (yellow) draw_text_shadowed_yellow(x, y, buffer);
    else draw_text_shadowed(x, y, buffer);
    if (c1 == 0) break;
  }
}

void show_talk_line() {
  const int32_t event = selected_conversation();
  if (event <= 0) return;
  fetch_talk_line(event, screen_id == SCREEN_TALK_LOG_DETAIL ? cursor_column : 0);
  apply_face_code();
  for (int slot = 0; slot < 2; ++slot) {
    const int8_t id = portrait_ids[slot];
    // A portrait is loaded only when its id changes from what the slot already holds, so staying
    // on a line does not reload it every frame.
    if (id > 0 && id != portrait_loaded_ids[slot]) {
      load_portrait(id, slot);
      portrait_loaded_ids[slot] = id;
    }
  }
  if (portrait_ids[0] > 0) draw_portrait(0, portrait_ids[0], 320, 40);
  if (portrait_ids[1] > 0) draw_portrait(1, portrait_ids[1], 32, 40);
  draw_speaker_plate();
  draw_window_frame(16, 452, 23, 3);
  draw_talk_text();
}

void update_talk_log_list() {
  draw_window_frame(48, 80, 7, 3);
  draw_string_shadowed(64, 100, "会話の内容を確認します。");
  for (int row = 0; row < TALK_LOG_ROWS; ++row) {
    if (talk_log[row] > 0) draw_string_shadowed(80, 120 + 20 * row, kTalkRows[row]);
    else draw_string_greyed(80, 120 + 20 * row, kTalkRows[row], 1);
  }
  draw_cursor(64, 120 + 20 * cursor_row);
  draw_window_frame(16, 452, 23, 3);
  // Cancel returns to the main menu with its cursor on row 9.
  if (cancelled()) {
    screen_id = SCREEN_MAIN_MENU;
    cursor_column = 0;
    cursor_row = 9;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (decided()) {
    // Deciding on an empty entry does nothing and plays no sound.
    if (selected_conversation() <= 0) return;
    screen_id = SCREEN_TALK_LOG_DETAIL;
    cursor_column = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else {
    step_rows(TALK_LOG_ROWS - 1, true);
  }
}

void update_talk_log_detail() {
  draw_window_frame(16, 280, 3, 1);
  if (cursor_column > 0) draw_widget(WIDGET_CURSOR_LEFT, 40, 304, blink_phase);
  // line_end_flag was set by show_talk_line earlier in the same frame, so the right arrow reflects
  // the line on screen.
  if (line_end_flag == 0) draw_widget(WIDGET_CURSOR_RIGHT, 104, 304, blink_phase);
  draw_number_small(36, 304, cursor_column, 0);
  if (!key_free()) return;
  if (action_code == ACTION_CANCEL) {
    screen_id = SCREEN_TALK_LOG;
    cursor_column = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (input_x_dir == 4 && cursor_column > 0) {
    --cursor_column;
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  } else if (input_x_dir == 6 && line_end_flag == 0 && cursor_column < 127) {
    ++cursor_column;
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

}  // namespace

float fainting_time_limit(int32_t area) {
  if (area == AREA_MOON_GARDEN) return 3200.0f;
  if (area == AREA_LAST_SHIP) return 1730.0f;
  return 2000.0f;
}

// Returns whether the book is in kBooks. On a miss, floor and spell are left unchanged.
bool lookup_book_study(int32_t book, int32_t* floor, int32_t* spell) {
  bool found = false;
  for (const BookRow& r : kBooks) {
    if (r.book != book) continue;
    *floor = r.floor;
    *spell = r.spell;
    found = true;
  }
  return found;
}

void update_talk_log_screens(void) {
  // The list runs before show_talk_line and the detail handler. When the list opens the detail
  // screen, the detail handler runs in the same frame, but the cooldown the list just set keeps it
  // from acting on the same key.
  if (screen_id == SCREEN_TALK_LOG) update_talk_log_list();
  if (screen_id == SCREEN_TALK_LOG || screen_id == SCREEN_TALK_LOG_DETAIL) show_talk_line();
  if (screen_id == SCREEN_TALK_LOG_DETAIL) update_talk_log_detail();
}

void update_skill_point_screen(void) {
  if (screen_id != SCREEN_SKILL_POINTS) return;
  draw_skill_points();
  if (cancelled()) {
    screen_id = SCREEN_MAIN_MENU;
    cursor_column = 0;
    // Cancel puts the main menu cursor on row 5.
    cursor_row = 5;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (decided()) {
    spend_skill_point();
  } else {
    step_rows(3, true);
  }
}

void update_fainted_screen(void) {
  if (screen_id != SCREEN_FAINTED) return;
  draw_window_frame(16, 504, 22, 2);
  draw_text_shadowed(32, 520, fainting_cause());
  draw_widget(WIDGET_MORE_ARROW, 392, 584, blink_phase);
  // Either key applies the outcome, and the outcome sets the screen back to the main menu.
  if (decided() || cancelled()) apply_fainting_outcome();
}

void update_book_study_screen(void) {
  if (screen_id != SCREEN_BOOK_STUDY) return;
  draw_book_study();
  // Cancel, or deciding on row 1, reopens the menu and drops the book in use.
  if (cancelled() || (decided() && cursor_row == 1)) {
    screen_id = SCREEN_MAIN_MENU;
    menu_open = 1;
    cursor_column = cursor_row = 0;
    item_in_use = -1;
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (decided() && cursor_row == 0) {
    // Row 0 is ignored once the day is too late, matching the dashes drawn in its place.
    if (day_clock < STUDY_TOO_LATE) study_book();
  } else {
    step_rows(1, true);
  }
}
