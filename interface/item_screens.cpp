// The item bag, the shops and the equipment screens: using, putting down and
// examining what the heroine carries, buying from the keepers, and changing
// the weapon in hand, the carried weapons and the worn clothes, hat and earring.
#include "interface/item_screens.h"

#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/turn_start.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"

// For each entry that open_armour_list packs into item_list, this holds the bag cell it came from;
// wear_candidate checks that the cell still holds the same code.
uint8_t item_list_bag_cell[80];
// An index into the current keeper's six lines; it is drawn only while it is from 0 to 5.
int32_t shop_reply;

namespace {

// COOLDOWN_EMPTY_SWAP is the short wait after a refused swap of two empty weapon slots.
enum { COOLDOWN_STEP = 8, COOLDOWN_DECIDE = 24, COOLDOWN_RETURN = 16, COOLDOWN_EMPTY_SWAP = 2 };
// The shop grid reads item_list as row * 10 + column, so it covers entries 0 to 49.
enum { SHOP_COLUMNS = 10, SHOP_ROWS = 5 };
// is_filler counts every bag value from BAG_FILLER_LEFT upward as a filler.
enum { FILLER_FIRST = BAG_FILLER_LEFT };
// The armour list has 8 pages of 10 rows each, and row 10 is the take-off row. Entries are indexed
// page * 10 + row, so they run up to 79.
enum { LIST_PAGES = 8, LIST_ROWS = 10, LIST_TAKE_OFF_ROW = 10 };
// BOOK_STUDY_DONE is compared with srpg[10], and HOME_VISITS indexes gmikp.
enum { BOOK_STUDY_DONE = 100, HOME_VISITS = 10 };
// Indices into equipment: 0 is the held weapon and 1–2 the carried ones. Armour category c (1..3)
// lives at 4 + c, that is 5, 6 and 7.
enum { SLOT_WEAPON = 0, SLOT_SPARE_1 = 1, SLOT_SPARE_2 = 2, SLOT_CLOTHES = 5, SLOT_HAT = 6, SLOT_EARRING = 7 };
// Animation ids for the home preview: the preview loops and a gesture plays for PREVIEW_FRAMES
// frames.
enum { PREVIEW_ANIMATION = 11, GESTURE_ANIMATION = 14, PREVIEW_FRAMES = 59 };

ScreenColor rgb(int r, int g, int b) { return MakeScreenColor(r, g, b); }
ScreenColor white() { return rgb(255, 255, 255); }

bool key_free() { return menu_input_cooldown == 0; }
bool at_home() { return home_backdrop == 1; }
// Bounds are inclusive at both ends.
bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void take_key(int8_t sound, int32_t cooldown) {
  sound_effect_request = sound;
  menu_input_cooldown = cooldown;
}

void open_screen(int8_t id, int8_t column, int8_t row) {
  screen_id = id;
  cursor_column = column;
  cursor_row = row;
}

void close_menu() {
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
}

// 0 means the heroine's cell holds nothing; placing anything requires this.
int32_t cell_object() { return get_cell_object(player_cell_x, player_cell_z); }

// -1, +1 or 0 for the frame's horizontal and vertical keys.
int horizontal() { return input_x_dir == 4 ? -1 : input_x_dir == 6 ? 1 : 0; }
int vertical() { return input_z_dir == 8 ? -1 : input_z_dir == 2 ? 1 : 0; }

// Only one step out of range is folded back: -1 becomes count - 1 and count becomes 0. With 10
// columns, wrap(10, 10) is 0.
int wrap(int v, int count) { return v < 0 ? count - 1 : v >= count ? 0 : v; }

// A grid screen opened with a cursor left by another screen starts at its first cell.
void keep_cursor_within(int columns, int rows) {
  // For example, a row of 7 left by the main menu is out of range on a 5-row bag, so the cursor
  // goes to cell 0.
  if (cursor_column < 0 || cursor_column >= columns || cursor_row < 0 || cursor_row >= rows)
    cursor_column = cursor_row = 0;
}

// ---- texts ------------------------------------------------------------------

void draw_lines(int y1, int y2) {
  // Reads lookup_result, so it must follow the get_*_text call that filled it.
  draw_string_shadowed(32, y1, lookup_result.line1);
  draw_string_shadowed(32, y2, lookup_result.line2);
}

// An item's name (with its rank in front when the digit is one) and lines.
void draw_item_texts(int32_t v) {
  // v / 10 is the item and v % 10 its rank. For example, 1234 is item 123 at rank 4, drawn as "+4"
  // at x 32 with the name moved right to x 56.
  get_item_text(v / 10, v % 10);
  const int32_t digit = v % 10;
  if (digit > 0 && lookup_result.extra >= 0) {
    draw_text_shadowed(56, 500, lookup_result.text);
    DrawFormattedString(32, 508, white(), "＋%d", (int)digit);
  } else {
    draw_text_shadowed(32, 500, lookup_result.text);
  }
  draw_lines(538, 558);
}

void draw_equipment_texts(int32_t code, int name_y, int line1_y, int line2_y) {
  int32_t equipment_class = -1;
  // Equipment codes carry a 3000 offset that the text lookups do not take. Codes from 3801 upward
  // are armour, lower ones weapons.
  if (code >= 3801) get_armor_text(code - 3000, &equipment_class);
  else get_weapon_text(code - 3000, &equipment_class);
  draw_text_shadowed(32, name_y, lookup_result.text);
  draw_lines(line1_y, line2_y);
}

// ---- the bag ----------------------------------------------------------------

int bag_cell() { return cursor_row * BAG_COLUMNS + cursor_column; }

bool is_filler(int32_t v) { return v >= FILLER_FIRST; }

// Empties the fillers beside a wide item's cell, never across a row's end.
void clear_fillers(int cell) {
  // Each side is cleared only if it holds the filler code for that side. The column test keeps the
  // offsets within one row: at column 0 the cells at -1 and -2 belong to the row above and are
  // skipped.
  const int column = cell % BAG_COLUMNS;
  const struct {
    int offset;
    int32_t code;
  } sides[4] = {{-1, BAG_FILLER_LEFT}, {1, BAG_FILLER_RIGHT}, {-2, BAG_FILLER_FAR_LEFT}, {2, BAG_FILLER_FAR_RIGHT}};
  for (const auto& s : sides) {
    const int c = column + s.offset;
    if (c < 0 || c >= BAG_COLUMNS) continue;
    if (item_bag[cell + s.offset] == s.code) item_bag[cell + s.offset] = 0;
  }
}

// Items (1–2999) are drawn with their picture code and, when ranked, a small rank digit. Armour
// (3801–4000) is drawn with its own code and an empty cell with picture 200. Weapons, fillers and
// any other value draw nothing.
void draw_bag_cell(int c, int r) {
  const int x = 32 + 48 * c, y = 80 + 48 * r;
  const int32_t v = item_bag[r * BAG_COLUMNS + c];
  if (in_range(v, 1, 2999)) {
    draw_item_slot(item_picture_code(v), x, y, v);
    get_item_text(v / 10, v % 10);
    if (v % 10 > 0 && lookup_result.extra >= 0) draw_number_small(16 + 48 * c, 112 + 48 * r, v % 10, 0);
  } else if (in_range(v, 3801, 4000)) {
    draw_item_slot(v, x, y, 0);
  } else if (v == 0) {
    draw_item_slot(200, x, y, 0);
  }
}

// Sideways: one step, then over up to four fillers in the same direction.
void step_bag_column(int dir) {
  // Wraps around the row. Starting at column 3 and moving right over fillers at 4 and 5 lands on
  // column 6.
  int c = wrap(cursor_column + dir, BAG_COLUMNS);
  for (int k = 0; k < 4 && is_filler(item_bag[cursor_row * BAG_COLUMNS + c]); ++k) c = wrap(c + dir, BAG_COLUMNS);
  cursor_column = (int8_t)c;
}

// Up or down: landing on a filler moves the cursor onto its item.
void step_bag_row(int dir) {
  // A filler is moved off toward the item it belongs to. The column bounds keep the shifted column
  // inside 0..9.
  cursor_row = (int8_t)wrap(cursor_row + dir, BAG_ROWS);
  const int32_t v = item_bag[bag_cell()];
  int c = cursor_column;
  if (v == BAG_FILLER_LEFT && c < 9) c += 1;
  else if (v == BAG_FILLER_FAR_LEFT && c < 8) c += 2;
  else if (v == BAG_FILLER_RIGHT && c > 0) c -= 1;
  else if (v == BAG_FILLER_FAR_RIGHT && c > 1) c -= 2;
  cursor_column = (int8_t)c;
}

// Codes 510–599 are left out here; at home they are studied as books instead.
bool usable_in_field(int32_t v) { return in_range(v, 1, 509) || in_range(v, 610, 799); }

// The bag cell is emptied before the cursor is reset; in the other order, cell 0 would be emptied.
// The item's code travels in item_in_use with the pending request.
void use_bag_item(int32_t v) {
  close_menu();
  menu_input_cooldown = COOLDOWN_DECIDE;
  item_in_use = v;
  item_bag[bag_cell()] = 0;
  cursor_column = cursor_row = 0;
  pending_action = PENDING_REQUEST_USE_ITEM;
}

// The book stays in the bag. The study screen opens with its cursor on row 1, and item_in_use
// names the book.
void study_book(int32_t v) {
  menu_open = 1;
  open_screen(SCREEN_BOOK_STUDY, 0, 1);
  take_key(SE_DECIDE1, COOLDOWN_DECIDE);
  item_in_use = v;
}

void put_down_bag_item(int32_t v) {
  const int cell = bag_cell();
  menu_input_cooldown = COOLDOWN_DECIDE;
  // Equipment is placed under its own code and its fillers are cleared. Items are placed with 1000
  // added, so 1234 lies on the floor as 2234.
  if (v > 3000) {
    set_cell_object(player_cell_x, player_cell_z, v);
    clear_fillers(cell);
  } else {
    set_cell_object(player_cell_x, player_cell_z, v + 1000);
  }
  item_bag[cell] = 0;
  sound_effect_request = SE_SYA;
  pending_action = PENDING_REQUEST_PLACE;
  close_menu();
}

// One action per frame, in priority order: decide, place, cancel, then sideways before up and
// down. A decision on anything the current place does not allow does nothing and starts no
// cooldown.
void handle_bag_keys() {
  if (!key_free()) return;
  const int32_t v = item_bag[bag_cell()];
  if (action_code == ACTION_DECIDE) {
    if (!at_home() && usable_in_field(v)) use_bag_item(v);
    else if (at_home() && in_range(v, 510, 599) && srpg[10] < BOOK_STUDY_DONE) study_book(v);
  } else if (action_code == ACTION_PLACE) {
    if (!at_home() && in_range(v, 1, 8999) && cell_object() == 0) put_down_bag_item(v);
  } else if (action_code == ACTION_CANCEL) {
    open_screen(SCREEN_MAIN_MENU, 0, 0);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (horizontal() != 0) {
    step_bag_column(horizontal());
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  } else if (vertical() != 0) {
    step_bag_row(vertical());
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

void draw_bag_help() {
  draw_window_frame(516, 224, 8, 3);
  draw_window_frame(16, 478, 23, 3);
  DrawFormattedString(532, 240, rgb(255, 255, 0), "%s", "消費アイテムを使います");
  DrawFormattedString(532, 260, rgb(175, 175, 255), "%s", "使用:『Ｚ』『テンキーENTER』");
  if (!at_home()) {
    DrawFormattedString(532, 280, rgb(175, 175, 255), "%s", "置く:『Ｃ』『テンキーの＋』");
    if (cell_object() != 0) DrawFormattedString(532, 310, rgb(0, 255, 255), "%s", "ここには置けない");
  } else {
    DrawFormattedString(532, 310, rgb(0, 255, 255), "%s", "自宅では書物類のみ使用可能");
  }
}

// Text is shown only for items 1–999 and armour 3801–3999. Other codes show none.
void draw_selected_bag_text() {
  const int32_t v = item_bag[bag_cell()];
  if (in_range(v, 1, 999)) draw_item_texts(v);
  else if (in_range(v, 3801, 3999)) draw_equipment_texts(v, 500, 538, 558);
}

// ---- the shops --------------------------------------------------------------

bool fairy_shop() { return current_area == AREA_SOUTH_FOREST; }

// The six lines are indexed by shop_reply.
struct KeeperLines {
  int32_t area;
  const char* name;
  const char* lines[6];
};

const KeeperLines keepers[] = {
    {AREA_VILLAGE,
     "ペーターカールなんでも店",
     {"いらっしゃいませ。", "いつもありがとう。", "持ちきれないようね。", "お金が足りないみたいよ。",
      "自分で持てるかしら？", "おうちへ送っておくわ。"}},
    {AREA_SOUTH_FOREST,
     "妖精の店",
     {"ヤスクシトクよ。", "アリガト。", "モチスギ。", "ＧＥＭＵ～…", "モッテけ。", "オクットイタ。"}},
};

// The last keeper with the current area wins. Null leaves the shop without a name or reply.
const KeeperLines* find_keeper() {
  const KeeperLines* found = nullptr;
  for (const KeeperLines& k : keepers)
    if (k.area == current_area) found = &k;
  return found;
}

int shop_index() { return cursor_row * SHOP_COLUMNS + cursor_column; }

// Clamped to 0..MONEY_MAX. Every caller has already checked that the coin covers the price.
void pay(int32_t price) {
  int32_t money = records[RECORD_COIN] - price;
  if (money < 0) money = 0;
  if (money > MONEY_MAX) money = MONEY_MAX;
  records[RECORD_COIN] = money;
}

// A bought fairy-shop entry leaves storage and the stock.
void take_from_fairy_stock(int32_t s, int index) {
  // Only the fairy shop loses what it sells; other shops keep their stock.
  if (!fairy_shop()) return;
  remove_stored_item(s);
  item_list[index] = 0;
}

void sold(int32_t price, int32_t reply, int32_t s, int index) {
  sound_effect_request = SE_DECIDE1;
  pay(price);
  shop_reply = reply;
  take_from_fairy_stock(s, index);
}

// add_item reports success through scratch_flag == 1, and only then is the coin taken. A full bag
// gives the full reply and costs nothing.
void buy_into_bag(int32_t s, int index) {
  const int32_t price = shop_price(s);
  if (records[RECORD_COIN] < price) {
    shop_reply = SHOP_REPLY_NO_MONEY;
    return;
  }
  add_item(s);
  if (scratch_flag == 1) sold(price, SHOP_REPLY_THANKS, s, index);
  else shop_reply = SHOP_REPLY_FULL;
}

// After a weapon text lookup, lookup_result.value holds the model; a value of 0 or less becomes 0.
int32_t weapon_model_of(int32_t weapon) {
  int32_t equipment_class = -1;
  get_weapon_text(weapon, &equipment_class);
  return lookup_result.value > 0 ? lookup_result.value : 0;
}

// A weapon sent home waits there in a chest: the first empty home cell
// counting back from row 273 of the home's slice (or from the slice's last
// cell, where the home has fewer) gets the chest that opens into the weapon.
// A cell carrying a stone block is not empty. False when no cell is free.
enum { HOME_SEARCH_FIRST_ROW = 273, CHEST_OF_EQUIPMENT = 2000 };

bool send_weapon_home(int32_t s) {
  int32_t column, first_row, flag;
  lookup_floor_object_slice(AREA_HOME, 0, &column, &first_row, &flag);
  int32_t top = lookup_floor_slice_last_row(AREA_HOME, 0);
  if (column < 0 || top < 0) return false;
  if (top > HOME_SEARCH_FIRST_ROW) top = HOME_SEARCH_FIRST_ROW;
  // The search starts at the lower of the slice's last row and 273 and runs down to row 0 in the
  // slice's column. A weapon code of 3015 is stored as 5015.
  for (int32_t row = top; row >= 0; --row) {
    int32_t& entry = object_state_table[row][column];
    if (entry != OBJECT_STATE_NONE && entry != OBJECT_STATE_SEEN) continue;
    entry = s + CHEST_OF_EQUIPMENT;
    return true;
  }
  return false;
}

// A weapon goes into the first free weapon slot, or, with all three taken
// and the home known, home in a chest.
void buy_weapon(int32_t s, int index) {
  // The weapon is stored without its 3000 offset. Filling slot 0 also changes the weapon model.
  // The full reply stays when the home is unknown or has no free cell; only a weapon sent home
  // replaces it.
  const int32_t price = shop_price(s);
  if (records[RECORD_COIN] < price) {
    shop_reply = SHOP_REPLY_NO_MONEY;
    return;
  }
  for (int slot = SLOT_WEAPON; slot <= SLOT_SPARE_2; ++slot) {
    if (equipment[slot] != 0) continue;
    equipment[slot] = s - 3000;
    if (slot == SLOT_WEAPON) set_weapon_model(weapon_model_of(s - 3000));
    sold(price, SHOP_REPLY_WEAPON_HELD, s, index);
    recompute_equipment_stats();
    return;
  }
  shop_reply = SHOP_REPLY_FULL;
  if (gmikp[HOME_VISITS] < 1) return;
  if (!send_weapon_home(s)) return;
  sold(price, SHOP_REPLY_SENT_HOME, s, index);
}

// The cooldown starts even on an empty entry. Codes outside the three buyable ranges do nothing.
void buy_selected() {
  take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  const int index = shop_index();
  const int32_t s = item_list[index];
  if (in_range(s, 1, 2999) || in_range(s, 3801, 3999)) buy_into_bag(s, index);
  else if (in_range(s, 3001, 3800)) buy_weapon(s, index);
}

// Entries lie 72 pixels apart, with the price 32 pixels below each one. Codes 3001–3800 get the
// weapon icon and 3801–3999 the armour icon. Only the selected entry's texts are drawn at the
// foot.
void draw_shop_entry(int c, int r) {
  const int x = 32 + 72 * c, y = 200 + 48 * r;
  const int32_t s = item_list[r * SHOP_COLUMNS + c];
  const bool selected = c == cursor_column && r == cursor_row;
  if (in_range(s, 1, 2999)) {
    draw_item_slot(item_picture_code(s), x, y, s);
    draw_number_small(x, y + 32, shop_price(s), 0);
    if (selected) draw_item_texts(s);
  } else if (in_range(s, 3001, 3999)) {
    const bool weapon = s <= 3800;
    int32_t equipment_class = -1;
    if (weapon) get_weapon_text(s - 3000, &equipment_class);
    else get_armor_text(s - 3000, &equipment_class);
    if (equipment_class >= 0)
      draw_widget(weapon ? WIDGET_WEAPON_ICON : WIDGET_ATTRIBUTE_ICON, 44 + 72 * c, 212 + 48 * r, equipment_class);
    draw_number_small(x, y + 32, shop_price(s), 0);
    if (selected) draw_equipment_texts(s, 500, 538, 558);
  } else if (s == 0) {
    draw_item_slot(200, x, y, 0);
  }
}

void draw_shop() {
  draw_window_frame(32, 80, 10, 2);
  draw_window_frame(400, 104, 5, 1);
  DrawFormattedString(420, 120, rgb(255, 255, 55), "%s", "エーテルコインCOIN");
  draw_money(440, 140, records[RECORD_COIN]);
  const KeeperLines* keeper = find_keeper();
  if (keeper) {
    DrawFormattedString(48, 100, rgb(175, 175, 255), "%s", keeper->name);
    if (in_range(shop_reply, 0, 5)) DrawFormattedString(48, 120, white(), "%s", keeper->lines[shop_reply]);
  }
  draw_window_frame(16, 478, 23, 3);
  for (int r = 0; r < SHOP_ROWS; ++r)
    for (int c = 0; c < SHOP_COLUMNS; ++c) draw_shop_entry(c, r);
  draw_widget(WIDGET_ITEM_CURSOR, 32 + 72 * cursor_column, 200 + 48 * cursor_row, blink_phase);
}

// Only one key acts per frame, horizontal before vertical, and both wrap around the 10 by 5 grid.
void handle_shop_keys() {
  if (!key_free()) return;
  if (action_code == ACTION_DECIDE) {
    buy_selected();
  } else if (action_code == ACTION_CANCEL) {
    open_screen(SCREEN_MAIN_MENU, 0, 0);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (horizontal() != 0) {
    cursor_column = (int8_t)wrap(cursor_column + horizontal(), SHOP_COLUMNS);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  } else if (vertical() != 0) {
    cursor_row = (int8_t)wrap(cursor_row + vertical(), SHOP_ROWS);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

// ---- the equipment screens: what they share ---------------------------------

bool is_equipment_screen() {
  return screen_id == SCREEN_EQUIPMENT || screen_id == SCREEN_WEAPON_SLOT || screen_id == SCREEN_EQUIPMENT_LIST;
}

// This argument order — held weapon, carried 1, carried 2, clothes, hat, earring — is the one
// every preview call keeps.
void preview_current_set() {
  preview_equipment_stats(equipment[SLOT_WEAPON], equipment[SLOT_SPARE_1], equipment[SLOT_SPARE_2],
                          equipment[SLOT_CLOTHES], equipment[SLOT_HAT], equipment[SLOT_EARRING]);
}

// A change in the field during the day costs a turn; at home, or before the
// day has begun, the overview stays open.
void end_in_turn() {
  // A negative day_clock counts as before the day has begun.
  if (!at_home() && day_clock >= 0.0f) {
    pending_action = PENDING_REQUEST_EQUIP;
    close_menu();
  } else {
    menu_open = 1;
    open_screen(SCREEN_EQUIPMENT, 0, 0);
  }
}

// Each model is drawn at (80, 0, 0) with no rotation, so all parts line up with each other.
void draw_model_at_origin(ModelHandle model) {
  SetModelRotation(model, Vector3{0.0f, 0.0f, 0.0f});
  SetModelPosition(model, Vector3{80.0f, 0.0f, 0.0f});
  DrawModel(model);
}

// cursor_category 0 marks a preview that has not started yet. Starting it sets the flag to 1.
// While the gesture plays, its frames count down and the preview animation resumes at 0. Depth
// testing is off while the models are drawn.
void draw_home_model() {
  step_player_animation();
  if (cursor_category == 0) {
    switch_player_animation(PREVIEW_ANIMATION);
    player_motion_frames = PREVIEW_FRAMES;
    weapon_stance = 1;
    finish_animation_blend(-1);
    cursor_category = 1;
  }
  if (model_slots[MODEL_SLOT_PLAYER_BODY].animation_id == GESTURE_ANIMATION) {
    --player_motion_frames;
    if (player_motion_frames < 1) {
      switch_player_animation(PREVIEW_ANIMATION);
      player_motion_frames = PREVIEW_FRAMES;
    }
  }
  SetCameraEyeAndTarget(Vector3{0.0f, 275.0f, -550.0f}, Vector3{2.0f, 275.0f, 0.0f});
  EnableDepthTest3D(0);
  draw_model_at_origin(model_slots[MODEL_SLOT_PLAYER_BODY].model);
  if (weapon_model_id > 0) draw_model_at_origin(model_slots[MODEL_SLOT_WEAPON].model);
  if (headwear_model_id > 0) draw_model_at_origin(model_slots[MODEL_SLOT_HEADWEAR].model);
  EnableDepthTest3D(1);
}

// Row i lies at y 120 + 40 * i, the same rows the overview cursor uses. Armour row i reads
// equipment[4 + i].
void draw_worn_list() {
  draw_window_frame(16, 80, 12, 6);
  DrawFormattedString(48, 100, rgb(125, 125, 255), "%s", "装備品を変更します。");
  const char* const labels[4] = {"武器　：", "服　　：", "帽子　：", "耳飾り："};
  for (int i = 0; i < 4; ++i) DrawFormattedString(48, 120 + 40 * i, white(), "%s", labels[i]);
  int32_t equipment_class = -1;
  get_weapon_text(equipment[SLOT_WEAPON], &equipment_class);
  if (equipment_class >= 0) draw_widget(WIDGET_WEAPON_ICON, 128, 120, equipment_class);
  DrawFormattedString(152, 120, white(), "%s", lookup_result.text);
  for (int i = 1; i <= 3; ++i) {
    get_armor_text(equipment[4 + i], &equipment_class);
    if (equipment_class >= 0) draw_widget(WIDGET_ATTRIBUTE_ICON, 128, 120 + 40 * i, equipment_class);
    DrawFormattedString(152, 120 + 40 * i, white(), "%s", lookup_result.text);
  }
}

// Bands: 1–99 and -199 to -1 draw a label with the amount (a negative is shown negated, so -30
// shows 30), 100–199 and above 199 draw a label alone, and below -199 draws a label alone.
// Negative values bob with blink_phase. 0 draws nothing.
void draw_resistance(int x, int y, int32_t r) {
  if (in_range(r, 1, 99)) {
    draw_string_shadowed(x, y + 32, "耐性");
    draw_number_small(x - 28, y + 48, r, 0);
  } else if (in_range(r, -199, -1)) {
    draw_string_shadowed(x, y + 32 - blink_phase, "弱点");
    draw_number_small(x - 28, y + 48, -r, 0);
  } else if (in_range(r, 100, 199)) {
    draw_string_shadowed(x, y + 32, "無効");
  } else if (r > 199) {
    draw_string_shadowed(x, y + 32, "吸収");
  } else if (r < -199) {
    draw_string_shadowed(x, y + 32 - blink_phase, "特効");
  }
}

void draw_resistances() {
  draw_window_frame(16, 304, 7, 5);
  const bool preview = screen_id != SCREEN_EQUIPMENT;
  for (int j = 0; j < 9; ++j) {
    // The first five icons sit in a row at x 32–224 and y 320. The other four sit at x 32, 80, 128
    // and 176 and y 396.
    const int x = j < 5 ? 32 + 48 * j : 48 * j - 208, y = j < 5 ? 320 : 396;
    draw_widget(WIDGET_TERRAIN_ICON, x, y, j);
    // The overview shows the worn resistances; the slot and list screens show the previewed set.
    draw_resistance(x, y, preview ? equipment_compare.resistances[j] : equipment_resistances[j]);
  }
}

void draw_weapon_values(int y, int32_t attribute, int32_t attack, int32_t magic, int32_t weight) {
  draw_widget(WIDGET_TERRAIN_ICON, 640, y - 16, attribute);
  draw_string_shadowed(664, y, "物理攻撃力");
  // Each attack is the base stat plus its growth plus the weapon's value.
  draw_number_small(736, y, player_str_base + growth[GROWTH_STR] + attack, 0);
  draw_string_shadowed(664, y + 20, "魔法攻撃力");
  draw_number_small(736, y + 20, player_mag_base + growth[GROWTH_MAG] + magic, 0);
  draw_string_shadowed(664, y + 50, "重さの合計");
  draw_number_small(736, y + 50, weight, 0);
}

void draw_equipment_shared() {
  if (at_home()) draw_home_model();
  draw_worn_list();
  draw_resistances();
  // The worn values are drawn at y 400. The weapon slot screen adds the previewed values at y 300.
  draw_weapon_values(400, weapon_attribute, weapon_attack, weapon_magic, equipment_weight);
}

// ---- the overview -------------------------------------------------------------

void open_armour_list(int8_t category) {
  // item_list is the array the shop grid also reads; opening the list replaces its contents.
  // Ranges by category: 1 is 3801–3850, 2 is 3851–3900, 3 is 3901–4000. Matches are packed to the
  // front in bag order.
  open_screen(SCREEN_EQUIPMENT_LIST, 0, 0);
  cursor_category = category;
  take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  const int32_t first[4] = {0, 3801, 3851, 3901}, last[4] = {0, 3850, 3900, 4000};
  for (int i = 0; i < BAG_CELLS; ++i) {
    item_list[i] = 0;
    item_list_bag_cell[i] = 0;
  }
  int n = 0;
  for (int b = 0; b < BAG_CELLS; ++b)
    if (in_range(item_bag[b], first[category], last[category])) {
      item_list[n] = item_bag[b];
      item_list_bag_cell[n] = (uint8_t)b;
      ++n;
    }
  preview_current_set();
}

void update_overview() {
  draw_window_frame(16, 478, 23, 3);
  // Row 0 reads the held weapon and rows 1–3 read equipment[4 + row].
  if (in_range(cursor_row, 0, 3)) {
    int32_t equipment_class = -1;
    if (cursor_row == 0) get_weapon_text(equipment[SLOT_WEAPON], &equipment_class);
    else get_armor_text(equipment[4 + cursor_row], &equipment_class);
    draw_text_shadowed(32, 496, lookup_result.text);
    draw_lines(540, 560);
  }
  draw_widget(WIDGET_CURSOR_RIGHT, 28, 120 + 40 * cursor_row, blink_phase);
  preview_current_set();
  if (!key_free()) return;
  if (action_code == ACTION_CANCEL) {
    open_screen(SCREEN_MAIN_MENU, 0, 2);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_DECIDE && cursor_row == 0) {
    open_screen(SCREEN_WEAPON_SLOT, 0, 0);
    take_key(SE_CURSOR00_C, COOLDOWN_RETURN);
  } else if (action_code == ACTION_DECIDE && in_range(cursor_row, 1, 3)) {
    // The cursor row becomes the list's category, so row 1 opens clothes, row 2 hats and row 3
    // earrings.
    open_armour_list(cursor_row);
  } else if (vertical() != 0) {
    cursor_row = (int8_t)wrap(cursor_row + vertical(), 4);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

// ---- the weapon slots -----------------------------------------------------------

int32_t floor_weapon() {
  const int32_t o = cell_object();
  // A weapon on the cell, without its offset, or 0 for anything else.
  return in_range(o, 3001, 3800) ? o - 3000 : 0;
}

void preview_weapon_row() {
  const int32_t* e = equipment;
  switch (cursor_row) {
    case 1:
      // Rows 1 and 2 preview that carried weapon in hand, with the held one taking its carried
      // place. Row 3 previews the floor weapon in hand with the carried pair unchanged.
      preview_equipment_stats(e[1], e[0], e[2], e[5], e[6], e[7]);
      break;
    case 2:
      preview_equipment_stats(e[2], e[0], e[1], e[5], e[6], e[7]);
      break;
    case 3:
      preview_equipment_stats(floor_weapon(), e[1], e[2], e[5], e[6], e[7]);
      break;
    default:
      preview_current_set();
      break;
  }
}

void wear_weapon_model() { set_weapon_model(weapon_model_of(equipment[SLOT_WEAPON])); }

void draw_weapon_slots() {
  draw_window_frame(288, 160, 10, 8);
  draw_window_frame(16, 478, 23, 3);
  draw_widget(WIDGET_CURSOR_RIGHT, 28, 120, 0);
  draw_widget(WIDGET_CURSOR_RIGHT, 320, 200 + 40 * cursor_row, blink_phase);
  for (int i = 0; i < 3; ++i) {
    int32_t equipment_class = -1;
    get_weapon_text(equipment[i], &equipment_class);
    if (equipment_class >= 0) draw_widget(WIDGET_WEAPON_ICON, 368, 200 + 40 * i, equipment_class);
    DrawFormattedString(392, 200 + 40 * i, white(), "%s", lookup_result.text);
    if (i == cursor_row) {
      draw_text_shadowed(32, 496, lookup_result.text);
      draw_lines(540, 560);
    }
  }
  draw_widget(WIDGET_WEAPON_ICON, 344, 200, 7);
  preview_weapon_row();
  draw_widget(WIDGET_CURSOR_ALT, 720, 368, blink_phase);
  draw_weapon_values(300, equipment_compare.preview_attribute, equipment_compare.preview_attack,
                     equipment_compare.preview_magic, equipment_compare.preview_weight);
  // Row 3 and the floor texts appear only in the field: a weapon on the cell can be picked up, and
  // an empty cell takes one put down.
  if (at_home()) return;
  const int32_t o = cell_object();
  if (in_range(o, 3001, 3800)) {
    DrawFormattedString(368, 320, rgb(255, 255, 0), "%s", "足元にある武器");
    int32_t equipment_class = -1;
    get_weapon_text(o - 3000, &equipment_class);
    DrawFormattedString(392, 350, rgb(150, 150, 150), "%s", lookup_result.text);
    if (equipment_class >= 0) draw_widget(WIDGET_WEAPON_ICON, 368, 350, equipment_class);
    if (cursor_row == 3) draw_text_shadowed(32, 496, "足元にある武器を拾います。");
  } else if (o == 0) {
    DrawFormattedString(368, 320, rgb(255, 255, 0), "%s", "外して地面に置く");
    if (cursor_row == 3) draw_text_shadowed(32, 496, "現在装備中の武器を地面に置きます。");
    DrawFormattedString(344, 400, rgb(175, 175, 255), "%s", "置く:『Ｃ』『テンキーの＋』");
  }
}

void swap_weapon_slots() {
  // Two empty slots are refused with only a short cooldown: no sound and no turn.
  if (equipment[SLOT_WEAPON] == 0 && equipment[cursor_row] == 0) {
    menu_input_cooldown = COOLDOWN_EMPTY_SWAP;
    return;
  }
  take_key(SE_DECIDE1, COOLDOWN_DECIDE);
  const int32_t held = equipment[SLOT_WEAPON];
  equipment[SLOT_WEAPON] = equipment[cursor_row];
  equipment[cursor_row] = held;
  wear_weapon_model();
  recompute_equipment_stats();
  preview_current_set();
  end_in_turn();
}

void pick_up_floor_weapon(int32_t weapon) {
  // The weapon goes into the first empty carried slot. With both carried slots full it replaces
  // the held weapon, and the old weapon goes back onto the cell at its code (+3000). An empty slot
  // leaves the cell at 0.
  const int slot = equipment[SLOT_SPARE_1] == 0 ? SLOT_SPARE_1 : equipment[SLOT_SPARE_2] == 0 ? SLOT_SPARE_2 : SLOT_WEAPON;
  const int32_t old = equipment[slot];
  equipment[slot] = weapon;
  set_cell_object(player_cell_x, player_cell_z, old != 0 ? old + 3000 : 0);
  menu_input_cooldown = COOLDOWN_DECIDE;
  wear_weapon_model();
  recompute_equipment_stats();
  preview_current_set();
  // Only replacing the held weapon costs a turn. Filling a carried slot keeps the screen open with
  // the cursor back on row 0.
  if (slot == SLOT_WEAPON) {
    sound_effect_request = SE_DECIDE1;
    end_in_turn();
  } else {
    sound_effect_request = SE_SYA;
    cursor_row = 0;
  }
}

// Puts a weapon slot's weapon on the heroine's empty cell; takes no turn.
void put_down_weapon(int slot) {
  set_cell_object(player_cell_x, player_cell_z, equipment[slot] + 3000);
  equipment[slot] = 0;
  take_key(SE_SYA, COOLDOWN_DECIDE);
  if (slot == SLOT_WEAPON) wear_weapon_model();
  // The carried weapons count in the weight and resistances too.
  recompute_equipment_stats();
  preview_current_set();
}

void handle_weapon_slot_keys() {
  if (!key_free()) return;
  // Row 3 exists only in the field, so the cursor wraps over 3 rows at home and over 4 in the
  // field.
  const int last_row = at_home() ? 2 : 3;
  const int32_t o = cell_object();
  if (action_code == ACTION_CANCEL) {
    open_screen(SCREEN_EQUIPMENT, 0, 0);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_DECIDE && (cursor_row == 1 || cursor_row == 2)) {
    swap_weapon_slots();
  } else if (action_code == ACTION_DECIDE && cursor_row == 3 && !at_home()) {
    // The floor weapon is taken only if equipment_exists accepts it. With an empty cell, row 3
    // puts the held weapon down instead.
    if (in_range(o, 3001, 3800) && equipment_exists(o - 3000)) {
      pick_up_floor_weapon(o - 3000);
    } else if (o == 0 && equipment[SLOT_WEAPON] != 0) {
      put_down_weapon(SLOT_WEAPON);
      cursor_row = 0;
    }
  } else if (action_code == ACTION_PLACE && in_range(cursor_row, 0, 2) && !at_home()) {
    if (equipment[cursor_row] != 0 && o == 0) put_down_weapon(cursor_row);
  } else if (vertical() != 0) {
    cursor_row = (int8_t)wrap(cursor_row + vertical(), last_row + 1);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

// ---- the armour list --------------------------------------------------------------

int slot_of_category(int category) { return category == 1 ? SLOT_CLOTHES : category == 2 ? SLOT_HAT : SLOT_EARRING; }

// Page-major order: page 2, row 3 is entry 23.
int list_index() { return cursor_column * LIST_ROWS + cursor_row; }

// The value is returned as found; callers clamp it where a model of 0 or less would matter.
int32_t armor_model_of(int32_t armour) {
  int32_t equipment_class = -1;
  get_armor_text(armour, &equipment_class);
  return lookup_result.value;
}

// Category 3 (the earring) changes no model. Clothes set the costume first and then set the weapon
// and hat models again.
void wear_armour_models(int category) {
  const int32_t hat = armor_model_of(equipment[SLOT_HAT]);
  if (category == 2) {
    set_hat_model(hat > 0 ? hat : 0);
  } else if (category == 1) {
    set_costume_model(armor_model_of(equipment[SLOT_CLOTHES]));
    wear_weapon_model();
    set_hat_model(hat > 0 ? hat : 0);
  }
}

void preview_armour_row(int category) {
  int32_t set[6] = {equipment[0], equipment[1], equipment[2], equipment[5], equipment[6], equipment[7]};
  // The position of the category's slot among the six preview values. The take-off row previews
  // that slot empty, and an empty entry previews the current set.
  const int k = category == 1 ? 3 : category == 2 ? 4 : 5;
  if (cursor_row == LIST_TAKE_OFF_ROW) set[k] = 0;
  else if (in_range(list_index(), 0, BAG_CELLS - 1) && item_list[list_index()] != 0) set[k] = item_list[list_index()] - 3000;
  preview_equipment_stats(set[0], set[1], set[2], set[3], set[4], set[5]);
}

void draw_armour_list(int category) {
  draw_window_frame(288, 160, 10, 8);
  draw_window_frame(16, 478, 23, 3);
  draw_widget(WIDGET_CURSOR_RIGHT, 28, 120 + 40 * category, 0);
  // The page number is cursor_column + 1 of 8. Rows lie 20 pixels apart, below the take-off text
  // at y 400.
  DrawFormattedString(360, 180, rgb(255, 255, 0), "PAGE %d/8", cursor_column + 1);
  DrawFormattedString(344, 400, white(), "%s", "装備を外す");
  if (cursor_row == LIST_TAKE_OFF_ROW) draw_text_shadowed(32, 496, "現在の装備を外して道具袋に入れます。");
  for (int i = 0; i < LIST_ROWS; ++i) {
    const int index = cursor_column * LIST_ROWS + i;
    const int32_t entry = in_range(index, 0, BAG_CELLS - 1) ? item_list[index] : 0;
    const int y = 200 + 20 * i;
    if (entry == 0) {
      DrawFormattedString(368, y, white(), "%s", "--------");
      continue;
    }
    int32_t equipment_class = -1;
    get_armor_text(entry - 3000, &equipment_class);
    if (equipment_class >= 0) draw_widget(WIDGET_ATTRIBUTE_ICON, 344, y, equipment_class);
    DrawFormattedString(368, y, white(), "%s", lookup_result.text);
    if (i == cursor_row) {
      draw_text_shadowed(32, 496, lookup_result.text);
      draw_lines(540, 560);
    }
  }
  draw_widget(WIDGET_CURSOR_RIGHT, 320, 200 + 20 * cursor_row, blink_phase);
  preview_armour_row(category);
}

void wear_candidate(int category) {
  const int index = list_index();
  const int b = item_list_bag_cell[index];
  const int32_t c = item_bag[b];
  // The list was built from the bag; a cell that changed since is left alone.
  if (b >= BAG_CELLS || c != item_list[index] || c == 0) return;
  // The worn piece goes back into the same bag cell at its code (+3000). With nothing worn, the
  // cell empties and its fillers are cleared. The overview reopens with its cursor on the
  // category's row.
  const int slot = slot_of_category(category);
  if (equipment[slot] == 0) {
    item_bag[b] = 0;
    clear_fillers(b);
  } else {
    item_bag[b] = equipment[slot] + 3000;
  }
  equipment[slot] = c - 3000;
  wear_armour_models(category);
  open_screen(SCREEN_EQUIPMENT, 0, (int8_t)category);
  take_key(SE_DECIDE1, COOLDOWN_DECIDE);
  recompute_equipment_stats();
  end_in_turn();
}

void take_off_armour(int category) {
  const int slot = slot_of_category(category);
  if (equipment[slot] == 0) return;
  // add_item signals success with scratch_flag == 1. A full bag leaves the piece worn and only
  // starts the cooldown.
  add_item(equipment[slot] + 3000);
  menu_input_cooldown = COOLDOWN_DECIDE;
  if (scratch_flag != 1) return;
  equipment[slot] = 0;
  wear_armour_models(category);
  open_screen(SCREEN_EQUIPMENT, 0, (int8_t)category);
  take_key(SE_SYA, COOLDOWN_DECIDE);
  recompute_equipment_stats();
  end_in_turn();
}

void handle_armour_list_keys(int category) {
  if (!key_free()) return;
  if (action_code == ACTION_CANCEL) {
    open_screen(SCREEN_EQUIPMENT, 0, (int8_t)category);
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (action_code == ACTION_DECIDE && cursor_row == LIST_TAKE_OFF_ROW) {
    take_off_armour(category);
  } else if (action_code == ACTION_DECIDE && in_range(cursor_row, 0, LIST_ROWS - 1)) {
    if (item_list[list_index()] != 0) wear_candidate(category);
  } else if (horizontal() != 0 || vertical() != 0) {
    // The current set is previewed on every move. The next draw previews the row the cursor lands
    // on.
    preview_current_set();
    if (horizontal() != 0) cursor_column = (int8_t)wrap(cursor_column + horizontal(), LIST_PAGES);
    else cursor_row = (int8_t)wrap(cursor_row + vertical(), LIST_TAKE_OFF_ROW + 1);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

}  // namespace

int item_picture_code(int32_t v) {
  // f = v / 10 picks the picture, and ranges of f share one. For example, 345 gives f 34, which
  // draws 217, and 123 gives 212. An empty cell is drawn with 200.
  const int32_t f = v / 10;
  if (in_range(f, 21, 30)) return 216;
  if (in_range(f, 31, 40)) return 217;
  if (in_range(f, 41, 50)) return 218;
  if (in_range(f, 51, 60)) return 220;
  if (in_range(f, 61, 80)) return 219;
  return 200 + f;
}

int32_t shop_price(int32_t s) {
  int32_t price = 0;
  int32_t equipment_class = -1;
  if (in_range(s, 1, 2999)) {
    get_item_text(s / 10, s % 10);
    // Items take their price from lookup_result.value, equipment from lookup_result.price. A
    // negative price becomes 0. The fairy shop charges a quarter, truncated: 130 becomes 32.
    price = lookup_result.value;
  } else if (in_range(s, 3001, 3800)) {
    get_weapon_text(s - 3000, &equipment_class);
    price = lookup_result.price;
  } else if (in_range(s, 3801, 3999)) {
    get_armor_text(s - 3000, &equipment_class);
    price = lookup_result.price;
  }
  if (price < 0) price = 0;
  return fairy_shop() ? (int32_t)(price * 0.25) : price;
}

void draw_money(int x, int y, int32_t money) {
  if (money < 0) money = 0;
  if (money > MONEY_MAX) money = MONEY_MAX;
  // Below 100000 the amount is one number. Above, it is split in two, with the pad argument 1 for
  // the lower part: 250000 draws 25 at x - 64 and 0 at x.
  if (money < 100000) {
    draw_number_small(x, y, money, 0);
    return;
  }
  // The two leading digits end where the last four begin.
  draw_number_small(x - 64, y, money / 10000, 0);
  draw_number_small(x, y, money % 10000, 1);
}

// This only draws the grid and the two totals. Keys and the cursor are handled in
// update_item_bag_keys.
void update_item_bag_grid(void) {
  if (screen_id != SCREEN_ITEMS) return;
  keep_cursor_within(BAG_COLUMNS, BAG_ROWS);
  for (int r = 0; r < BAG_ROWS; ++r)
    for (int c = 0; c < BAG_COLUMNS; ++c) draw_bag_cell(c, r);
  draw_window_frame(524, 384, 5, 2);
  float holy = 0.0f, dark = 0.0f;
  count_holy_dark_items(5, &holy);
  count_holy_dark_items(6, &dark);
  DrawFormattedString(548, 412, white(), "聖アイテム合計:%d", (int)holy);
  DrawFormattedString(548, 440, white(), "闇アイテム合計:%d", (int)dark);
}

void update_shop_screen(void) {
  if (screen_id != SCREEN_SHOP) return;
  keep_cursor_within(SHOP_COLUMNS, SHOP_ROWS);
  draw_shop();
  handle_shop_keys();
}

void update_item_bag_keys(void) {
  if (screen_id == SCREEN_ITEMS) {
    draw_bag_help();
    handle_bag_keys();
    // Using or placing an item closes the menu, so the cursor and text are drawn only when the bag
    // is still open after the keys.
    if (menu_open == 1 && screen_id == SCREEN_ITEMS) {
      draw_widget(WIDGET_ITEM_CURSOR, 32 + 48 * cursor_column, 80 + 48 * cursor_row, blink_phase);
      draw_selected_bag_text();
    }
  }
}

void update_equipment_screens(void) {
  if (!is_equipment_screen()) return;
  draw_equipment_shared();
  // A screen opened by an earlier one is drawn in the same pass.
  if (screen_id == SCREEN_EQUIPMENT) update_overview();
  if (screen_id == SCREEN_WEAPON_SLOT) {
    draw_weapon_slots();
    handle_weapon_slot_keys();
  }
  if (screen_id == SCREEN_EQUIPMENT_LIST) {
    // Any cursor_category outside 1..3 is treated as 1 (clothes).
    const int category = in_range(cursor_category, 1, 3) ? cursor_category : 1;
    keep_cursor_within(LIST_PAGES, LIST_TAKE_OFF_ROW + 1);
    draw_armour_list(category);
    handle_armour_list_keys(category);
  }
}
