// Home, destinations, rest spots and exit prompts. A few rows of these screens
// are carried out by the floor-transition step after the screens in the same
// frame (the home map, the ending, the castle, the town, the ship, the stairs
// and the moving bookshelf): their handlers here leave the screen, cursor and
// cooldown untouched so that the step sees the same decision.
#include "interface/home_screens.h"

#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/popups.h"
#include "interface/screens.h"

#include <cstdint>
#include <cstdio>

// Set to 1 by open_home_menu and by choosing row 0 of the home menu, and back to 0 when the
// destination screen asks for the world map; the item screens read 1 as "at home" and change which
// keys and rows they allow.
uint8_t home_backdrop;

namespace {

// Values written to menu_input_cooldown: every key is ignored until it is back at 0. A cursor step
// waits the least, a screen change longer, and an arrival the longest, which is set on the field
// cooldown too.
enum {
  COOLDOWN_STEP = 8,
  COOLDOWN_RETURN = 16,
  COOLDOWN_ARRIVAL = 32,
};

// TRIALS_ENDED is compared with srpg[10], TOWN_OPEN and SHIP_OPEN with srpg[PROGRESS_MAIN], and
// GOLD_TRIAL_HP_ROW is the object_state_table row whose column 3 the home hints read.
enum { TRIALS_ENDED = 100, TOWN_OPEN = 40, SHIP_OPEN = 120, GOLD_TRIAL_HP_ROW = 1595 };
// Values of day_clock: waiting for night sets it to NIGHT, resting until night refills HP and
// satiety only at or below FULL_REST_LIMIT, and resting until morning from MIDNIGHT on skips
// start_next_day.
constexpr float NIGHT = 1200.0f, FULL_REST_LIMIT = 1100.0f, MIDNIGHT = 2000.0f;


// A decision or cancel counts only once the cooldown has run out, so a key that just changed the
// screen cannot act again on the screen it opened.
bool key_free() { return menu_input_cooldown == 0; }
bool decided() { return key_free() && action_code == ACTION_DECIDE; }
bool cancelled() { return key_free() && action_code == ACTION_CANCEL; }

// Every handled key goes through here: the sound request and the cooldown together stop the same
// key press from being read on the following frames.
void take_key(int8_t sound, int32_t cooldown) {
  sound_effect_request = sound;
  menu_input_cooldown = cooldown;
}

void set_fade(int8_t kind, int8_t frames) {
  fade_kind = kind;
  fade_frames = frames;
}

// Wraps at both ends over rows 0..last. With last 4, up from row 0 gives 4 and down from row 4
// gives 0. Any other direction leaves the cursor alone, with no sound and no cooldown.
void step_rows(int8_t last) {
  if (!key_free()) return;
  if (input_z_dir == 8) cursor_row = (int8_t)(cursor_row <= 0 ? last : cursor_row - 1);
  else if (input_z_dir == 2) cursor_row = (int8_t)(cursor_row >= last ? 0 : cursor_row + 1);
  else return;
  take_key(SE_CURSOR00_C, COOLDOWN_STEP);
}

void draw_cursor(int x, int y) { draw_widget(WIDGET_CURSOR_RIGHT, x, y, blink_phase); }

// The text is handed over through lookup_result.text, and show_field_message is called right after
// it is set.
void post_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

bool trials_ended() { return srpg[10] >= TRIALS_ENDED; }
// Growth is scaled by 1.5 and truncated before the base is added: a growth of 7 gives 10, so the
// result is 10 plus player_max_hp_base.
int32_t max_hp() { return (int32_t)(growth[GROWTH_HP] * 1.5) + player_max_hp_base; }

// A prompt on the field closes with a short fade and leaves her on her cell.
void close_prompt() {
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
  set_fade(3, 30);
  take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
}

// ---- home menu ----------------------------------------------------------------

const char* const kDashes = "--------";

// Row 3 of the home menu is allowed only before night, once the town is open, and while the trials
// have not ended.
bool can_wait_for_night() { return day_clock < NIGHT && srpg[PROGRESS_MAIN] >= TOWN_OPEN && !trials_ended(); }

// Expects a row from 0 to 4. Once the trials end, only rows 0 and 1 have text. Otherwise row 3 is
// dashed under the same clock and progress test as can_wait_for_night, so a dashed row is exactly
// one that decide_home_row refuses.
const char* home_row_text(int row) {
  if (trials_ended()) {
    if (row == 0) return "メニューを開く";
    if (row == 1) return "エンディングへ直行";
    return kDashes;
  }
  static const char* const rows[5] = {"メニューを開く", "出かける", "自宅マップ", "夜を待つ", "休息"};
  if (row == 3 && (day_clock >= NIGHT || srpg[PROGRESS_MAIN] < TOWN_OPEN)) return kDashes;
  return rows[row];
}

// Rows with nothing to say leave both lines null. Row 1 changes its line once the trials have
// ended.
void draw_home_help() {
  const char* line1 = nullptr;
  const char* line2 = nullptr;
  const bool ended = trials_ended();
  switch (cursor_row) {
    case 0:
      line1 = "通常メニューを開きます。ターンは消費しません。";
      line2 = "セーブなどもここから行います。";
      break;
    case 1:
      line1 = ended ? "エンディングを見ます。" : "探索や買い物を行います。";
      break;
    case 2:
      if (!ended) {
        line1 = "自宅マップ内で準備をします。";
        line2 = "倉庫に道具を置いておく事ができます。";
      }
      break;
    case 3:
      if (can_wait_for_night()) line1 = "1200ターン経過します。";
      break;
    case 4:
      if (!ended) {
        line1 = "休息して１日が経過します。HPと満腹度が回復。";
        line2 = "AETHER-EXPは開放されレベル１に戻ります。";
      }
      break;
    default:
      break;
  }
  draw_help_lines(line1, line2);
}

// Three bands of story progress: the tutorial before the town opens, the gold-trial hint at 100 or
// 101, and the ship message from SHIP_OPEN on. Between these bands no hint is drawn.
void draw_home_hints() {
  const int8_t story = srpg[PROGRESS_MAIN];
  if (story < TOWN_OPEN) {
    draw_string_shadowed(300, 280, "チュートリアル");
    draw_string_shadowed(300, 320, "このゲームではオートセーブはされません。");
    draw_string_shadowed(300, 340, "メニューからセーブコマンドを選択してください。");
    draw_string_shadowed(300, 360, "また、画面上に『SAVE』の文字が出ている");
    draw_string_shadowed(300, 380, "場所でもセーブできます。");
  } else if (story >= 100 && story <= 101) {
    draw_widget(WIDGET_MAP_PIN_ALT, 300, 256, blink_phase);
    draw_string_shadowed(300, 320, "金の試練は日によって出現場所や時間が");
    draw_string_shadowed(300, 340, "異なるようだ。見つけたらすぐに知らせよう。");
    const int32_t kept = object_state_table[GOLD_TRIAL_HP_ROW][3];
    // The two extra lines appear only while column 3 of that row holds a value from 1 to 3099.
    if (kept >= 1 && kept <= 3099) {
      draw_string_shadowed(300, 380, "どうやら金の試練には自己修復能力が無いようだ。");
      draw_string_shadowed(300, 400, "今までに与えたダメージも蓄積されているはずだ。");
    }
  } else if (story >= SHIP_OPEN) {
    draw_widget(WIDGET_MAP_PIN_ALT, 300, 256, blink_phase);
    draw_string_shadowed(300, 320, "わらわはいつでも出発できる。");
    draw_string_shadowed(300, 340, "だがあせらずともよい。じっくり準備するのだぞ。");
  }
}

// Besides drawing, each frame this runs also writes 5 into records[RECORD_TRIALS].
void draw_trials_ended() {
  draw_widget(WIDGET_MAP_PIN_ALT, 360, 256, blink_phase);
  records[RECORD_TRIALS] = 5;
  draw_string_shadowed(300, 320, "よくがんばったな。これで全ての試練が終了だ。");
  draw_string_shadowed(300, 340, "一緒に探索できて　わらわも楽しかったぞ。");
  draw_widget(WIDGET_MAP_BADGE, 220, 400, blink_phase);
  draw_string_shadowed(280, 400, "ちなみにここでセーブしても一度エンディングを見れば");
  draw_string_shadowed(280, 420, "ラスボス撃破前に戻れるでしあっ！");
  draw_widget(WIDGET_MAP_PIN, 436, 208, blink_phase);
  const int32_t time_up = records[RECORD_FAINT_TIME], hunger = records[RECORD_FAINT_HUNGER];
  const int32_t total = records[RECORD_FAINT_TOTAL];
  // The faints neither at the time limit nor from hunger: none when the
  // tallies do not add up.
  const int64_t other = (int64_t)total - hunger - time_up;
  draw_string_shadowed(480, 200, "おしおきされちゃった回数");
  draw_number_small(700, 200, other < 0 ? 0 : other > INT32_MAX ? INT32_MAX : (int32_t)other, 0);
  draw_string_shadowed(480, 220, "お腹が空きすぎて倒れた回数");
  draw_number_small(700, 220, hunger, 0);
  draw_string_shadowed(480, 240, "時間切れで倒れちゃった回数");
  draw_number_small(700, 240, time_up, 0);
  draw_string_shadowed(480, 260, "合計倒れちゃった回数");
  draw_number_small(700, 260, total, 0);
}

void draw_home() {
  if (!trials_ended()) draw_string_shadowed(80, 160, "今日は何をしようか？");
  for (int row = 0; row < 5; ++row) draw_text_shadowed(80, 200 + 40 * row, home_row_text(row));
  // The room name is replaced by a single full-width space while the home menu is shown.
  snprintf(room_name_text, sizeof room_name_text, "%s", "　");
  draw_progress_medals(16, 480);
  // The cursor sits 8 pixels below the row text, which is drawn at 200 + 40 * row.
  draw_cursor(64, 208 + 40 * cursor_row);
  draw_home_help();
  if (trials_ended()) draw_trials_ended();
  else draw_home_hints();
}

// A refused row returns without sound or cooldown. This covers row 3 when waiting is not allowed,
// and rows 1 and 4 after the trials have ended. Row 3 only moves the clock to NIGHT and fades, and
// the home screen stays open.
void decide_home_row() {
  const bool ended = trials_ended();
  switch (cursor_row) {
    case 0:
      screen_id = SCREEN_MAIN_MENU;
      cursor_column = cursor_row = 0;
      home_backdrop = 1;
      current_area = AREA_HOME_ROOM;
      current_floor = 0;
      take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
      break;
    case 1:
      if (ended) break;  // the ending: the floor-transition step
      screen_id = SCREEN_DESTINATION;
      cursor_row = 0;
      take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
      break;
    case 3:
      if (!can_wait_for_night()) break;
      day_clock = NIGHT;
      take_key(SE_DECIDE1, COOLDOWN_RETURN);
      set_fade(1, 16);
      break;
    case 4:
      if (ended) break;
      screen_id = SCREEN_REST_CONFIRM;
      cursor_row = 1;
      take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
      break;
    default:  // row 2, the home map: the floor-transition step
      break;
  }
}

// The dashed rows can still be reached with the cursor: step_rows covers all five.
void update_home() {
  if (screen_id != SCREEN_HOME) return;
  draw_home();
  if (decided()) decide_home_row();
  else step_rows(4);
}

// ---- rest confirmation ---------------------------------------------------------

void update_rest_confirm() {
  // Opened with the cursor on row 1, so an accidental decision declines. Resting reopens the home
  // menu (cursor 0) before start_next_day runs. Declining puts the cursor back on the Rest row,
  // row 4.
  if (screen_id != SCREEN_REST_CONFIRM) return;
  draw_string_shadowed(80, 160, "本当に休みますか？");
  draw_text_shadowed(80, 200, "休む");
  draw_text_shadowed(80, 240, "休まない");
  draw_cursor(64, 208 + 40 * cursor_row);
  if (decided() && cursor_row == 0) {
    open_home_menu();
    start_next_day();
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (cancelled() || (decided() && cursor_row == 1)) {
    screen_id = SCREEN_HOME;
    cursor_row = 4;
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else {
    step_rows(1);
  }
}

// ---- destination ----------------------------------------------------------------

void update_destination() {
  // Rows 0, 1 and 3 do nothing here when decided. The else-if on the last branch also stops a
  // decision on those rows from moving the cursor. Dashed rows 1 and 3 stay selectable.
  if (screen_id != SCREEN_DESTINATION) return;
  const int8_t story = srpg[PROGRESS_MAIN];
  draw_string_shadowed(80, 160, "どこへ行こう");
  draw_text_shadowed(80, 200, "古城へ直行");
  draw_text_shadowed(80, 240, story >= TOWN_OPEN ? "街へ直行" : kDashes);
  draw_text_shadowed(80, 280, "とりあえず外へ出る");
  draw_text_shadowed(80, 320, story >= SHIP_OPEN ? "夢幻船へ向かう" : kDashes);
  draw_cursor(64, 208 + 40 * cursor_row);
  const char* line1 = nullptr;
  const char* line2 = nullptr;
  if (cursor_row == 0) line1 = "古城へ直行し、丸一日探索に費やします。";
  if (cursor_row == 1 && story >= TOWN_OPEN) {
    line1 = "街へ移動します。";
    line2 = "後から他の場所へ行く事もできます。";
  }
  if (cursor_row == 2) line1 = "フィールドマップ上から行き先を選択します。";
  if (cursor_row == 3 && story >= SHIP_OPEN) {
    line1 = "最後の試練へと向かいます。";
    line2 = "途中で出ることも出来ます。";
  }
  draw_help_lines(line1, line2);

  if (cancelled()) {
    screen_id = SCREEN_HOME;
    cursor_row = 1;
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (decided() && cursor_row == 2) {
    // The world-map request clears the home backdrop but leaves screen_id as it is.
    field_request = REQUEST_WORLD_MAP;
    home_backdrop = 0;
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (!decided()) {
    step_rows(3);
  }
}

// ---- exit prompts -----------------------------------------------------------------

enum ExitVariant {
  EXIT_CASTLE = 0,    // go home for the day, or elsewhere
  EXIT_ROAD = 1,      // out to the field map
  EXIT_BOOKSHELF = 2, // the moving bookshelf
  EXIT_SHIP = 3,      // the call point of the ship
  EXIT_HOME = 4,      // the door of the house
  EXIT_STAIRS = 5,    // any other exit cell
};

// Areas, floors and cells are matched exactly; floor_lo and floor_hi bound the floor inclusively.
// A negative floor_lo skips the floor test entirely, so floor_hi is then ignored.
struct ExitPlace {
  int8_t area, floor_lo, floor_hi, x, z;  // -1: not tested
  int8_t variant;
};

// Later rows are tested after earlier ones and replace them.
const ExitPlace kExitPlaces[] = {
    {1, 0, 0, -1, 1, EXIT_CASTLE},        {3, 20, 20, -1, 15, EXIT_CASTLE}, {2, 2, 2, 1, 17, EXIT_CASTLE},
    {9, -1, -1, -1, -1, EXIT_ROAD},       {30, -1, -1, -1, -1, EXIT_ROAD},  {3, 40, 41, -1, -1, EXIT_ROAD},
    {2, 0, 0, 25, 10, EXIT_BOOKSHELF},    {1, 0, 0, 23, 10, EXIT_BOOKSHELF}, {19, 0, 0, 19, -1, EXIT_SHIP},
    {10, 0, 0, 14, -1, EXIT_HOME},
};

struct ExitTexts {
  const char* heading;
  const char* rows[3];
};

// Indexed by ExitVariant. A null third row makes a two-row prompt.
const ExitTexts kExitTexts[6] = {
    {"ここから古城の外に出られそうだ", {"まだ帰らない", "今日はもう帰ろう（一日経過）", "他の場所へ行く"}},
    {"外へ通じる道だ", {"まだ帰らない", "------------", "他の場所へ行く"}},
    {"この本棚は動きそうだ", {"向こう側へ行く", "このままにしておく", nullptr}},
    {"ここならティルフィリスを呼べそうだ", {"まだ帰らない", "------------", "一旦退却する"}},
    {"そろそろ出発しようか？", {"まだ準備中", "------------", "外へ出る"}},
    {"別のフロアへ移動します", {"移動する", "移動しない", nullptr}},
};

// The last matching row wins, and no match gives the stairs. For example, area 3 on floor 20 at z
// 15 gives the castle prompt, area 3 on floor 41 gives the road, and area 3 on floor 5 gives the
// stairs.
int exit_variant() {
  int variant = EXIT_STAIRS;
  for (const ExitPlace& p : kExitPlaces) {
    if (current_area != p.area) continue;
    if (p.floor_lo >= 0 && (current_floor < p.floor_lo || current_floor > p.floor_hi)) continue;
    if (p.x >= 0 && player_cell_x != p.x) continue;
    if (p.z >= 0 && player_cell_z != p.z) continue;
    variant = p.variant;
  }
  return variant;
}

// Which row declines depends on the row count: row 0 on a three-row prompt, row 1 on a two-row
// one. Row 1 of a three-row prompt acts only for the castle; for the road, ship and home it is the
// dashed row and does nothing. Row 2 of any three-row prompt asks for the world map.
void update_exit_prompt() {
  if (screen_id != SCREEN_EXIT_PROMPT) return;
  const int variant = exit_variant();
  const ExitTexts& t = kExitTexts[variant];
  const int rows = t.rows[2] ? 3 : 2;
  draw_window_frame(48, 144, 14, 6);
  draw_string_shadowed(80, 160, t.heading);
  for (int row = 0; row < rows; ++row) draw_text_shadowed(80, 200 + 40 * row, t.rows[row]);
  draw_cursor(64, 200 + 40 * cursor_row);

  if (cancelled()) {
    close_prompt();
    return;
  }
  if (!decided()) {
    step_rows((int8_t)(rows - 1));
    return;
  }
  const bool declines = rows == 3 ? cursor_row == 0 : cursor_row == 1;
  if (declines) {
    close_prompt();
  } else if (rows == 3 && cursor_row == 1 && variant == EXIT_CASTLE) {
    open_home_menu();
    start_next_day();
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (rows == 3 && cursor_row == 2) {
    field_request = REQUEST_WORLD_MAP;
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  }
  // Row 0 of a two-row prompt (the stairs, the bookshelf): the floor-transition step.
}

// ---- rest spot ----------------------------------------------------------------------

void rest_until(float clock) {
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
  set_fade(1, 16);
  take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  day_clock = clock;
}

// Row 0 is dashed at night. Deciding it at night returns before any cooldown is set.
void update_rest_spot() {
  if (screen_id != SCREEN_REST_SPOT) return;
  const bool day = day_clock < NIGHT;
  draw_window_frame(48, 144, 14, 6);
  draw_window_frame(16, 478, 23, 3);
  draw_string_shadowed(80, 160, "ここなら安心して休めそうだ");
  draw_text_shadowed(80, 200, day ? "夜を待つ" : "------------");
  draw_text_shadowed(80, 240, "翌日朝まで休む");
  draw_text_shadowed(80, 280, "なにもしない");
  draw_cursor(64, 200 + 40 * cursor_row);
  // The help lines lie 20 pixels apart: they are set in the small font, as the
  // lines under a list are, so that they neither overlap nor leave the window.
  if (cursor_row == 0 && day) {
    draw_string_shadowed(32, 520, "１２００ターンになるまで休みます。");
    draw_string_shadowed(32, 540, "現在１１００ターン以下なら満腹度とＨＰ最大回復。");
  } else if (cursor_row == 1) {
    draw_string_shadowed(32, 520, "翌日朝まで休みます。満腹度とＨＰ最大回復。レベルリセット。");
    draw_string_shadowed(32, 540, "現在２０００ターンを過ぎている場合はレベルリセットされません。");
  }

  if (cancelled() || (decided() && cursor_row == 2)) {
    close_prompt();
  } else if (decided() && cursor_row == 0) {
    if (!day) return;  // refuses silently once it is night
    // At 1100 or earlier both HP and satiety are refilled. At 1150 the clock still jumps to night,
    // but nothing is refilled.
    if (day_clock <= FULL_REST_LIMIT) {
      player_hp = max_hp();
      player_satiety = 10000;
    }
    rest_until(NIGHT);
    post_message("夜になった");
  } else if (decided() && cursor_row == 1) {
    // Taken before the clock is reset. For example, resting at 2100 skips start_next_day and keeps
    // the level, while resting at 1500 runs it. HP and satiety are refilled either way.
    const bool keeps_level = day_clock >= MIDNIGHT;
    rest_until(0.0f);
    if (!keeps_level) start_next_day();
    day_clock = 0.0f;
    player_hp = max_hp();
    player_satiety = 10000;
    post_message("朝までぐっすり休んだ");
  } else {
    step_rows(2);
  }
}

}  // namespace

// Called by the rest confirmation and the castle exit right before start_next_day, so the new day
// begins with the actors cleared.
void open_home_menu(void) {
  menu_open = 1;
  cursor_column = cursor_row = 0;
  screen_id = SCREEN_HOME;
  bgm_request = 4;
  clear_actors_and_pools();
  home_backdrop = 1;
  set_fade(1, 16);
}

// Both checks run before any state changes, so a refusal leaves everything untouched. The room is
// the cell divided by 15: x 37 lies in room 2.
bool send_heroine_to_cell(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t facing) {
  if (!is_floor_cell(x, z) || !floor_has_map(area, floor)) return false;
  current_area = area;
  current_floor = floor;
  player_cell_x = x;
  player_cell_z = z;
  player_cell_level = 0;
  player_position[1] = 0.0f;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 0.0f;
  current_room_x = (int8_t)(x / 15);
  current_room_z = (int8_t)(z / 15);
  same_floor_warp = 0;
  // pending_arrival copies the body model's x and z, so it must follow this snap.
  snap_player_position(3);
  pending_arrival.flag = 1;
  pending_arrival.facing = (uint8_t)facing;
  pending_arrival.x = model_slots[MODEL_SLOT_PLAYER_BODY].position[0];
  pending_arrival.y = 0.0f;
  pending_arrival.z = model_slots[MODEL_SLOT_PLAYER_BODY].position[2];
  field_request = REQUEST_LEAVE_FLOOR;
  set_fade(1, 16);
  menu_input_cooldown = COOLDOWN_ARRIVAL;
  field_input_cooldown = COOLDOWN_ARRIVAL;
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
  return true;
}

// Each handler returns unless screen_id is its own. A screen opened by an earlier handler is
// therefore run in the same frame, as when the home menu's row 4 opens the rest confirmation. The
// cooldown set by take_key keeps the key that opened it from deciding there too.
void update_home_screens(void) {
  update_exit_prompt();
  update_rest_spot();
  update_home();
  update_rest_confirm();
  update_destination();
}

// The week number is drawn only above 0. lookup_weekday_name fills text_lookup_scratch.name, which
// is drawn next.
void draw_week_header(void) {
  if (week_number > 0) {
    draw_number_small(56, 16, week_number, 0);
    draw_string_shadowed(80, 16, "第　　週");
  }
  lookup_weekday_name(weekday);
  draw_text_shadowed(64, 40, text_lookup_scratch.name);
}
