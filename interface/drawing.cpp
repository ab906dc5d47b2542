// The 2-D drawing layer: every flat picture on the screen is cut from the
// interface images and sheets loaded here, so the screens, the heads-up
// display, the dialogue window and the pop-ups position everything by these cells.
#include "interface/drawing.h"

#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "story/dialogue.h"

// Each handle starts at -1 and stays there until load_interface_images stores what LoadGraphFile
// returns for its row in interface_images.
GraphHandle menu_item_image = -1, cursor_image = -1, gauge_image = -1, hp_gauge_image = -1;
GraphHandle digits_image = -1, message_window_image = -1, item_window_image = -1;
// Each sheet table must hold at least the count given in its sprite_sheets row, because
// LoadGraphSheet writes that many handles into it: 14, 28, 30, 20, 4 and 25 here.
GraphHandle bullet_images[14] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
GraphHandle hit_images[28] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
GraphHandle small_hit_images[30] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
GraphHandle basic_effect_images[20] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
GraphHandle orb_images[4] = {-1, -1, -1, -1};
GraphHandle item_icon_images[25] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Slot 0 and slot 1 portraits, filled only through load_portrait, which deletes the old handle
// before loading a new one.
GraphHandle portrait_images[2] = {-1, -1};
// The id last requested for each slot, or 0 when the slot is empty. As a global without an
// initialiser it starts at 0, so a first request for id 0 returns at once with nothing loaded.
int8_t portrait_loaded_ids[2];
// Held together with explain_picture: load_picture replaces this handle and records the id it was
// asked for.
GraphHandle scene_picture = -1;
// Side outputs for callers: [0] is the row height chosen by draw_skill_icon, [1] the column count
// of the last draw_window_frame.
int32_t sprite_cell_scratch[2];
TextLookupScratch text_lookup_scratch;

namespace {

// ---- files ------------------------------------------------------------------

struct InterfaceImageRow {
  // Game path of the image, with backslash separators.
  const char* path;
  // Where load_interface_images stores the handle; interface_image_path reports rows by their
  // order in the table.
  GraphHandle* handle;
};

const InterfaceImageRow interface_images[] = {
    {".\\menu\\menuitem.png", &menu_item_image},
    {".\\menu\\myc.png", &cursor_image},
    {".\\menu\\gage.png", &gauge_image},
    {".\\menu\\hpgage.png", &hp_gauge_image},
    {".\\menu\\suuji.png", &digits_image},
    {".\\menu\\mes_window.png", &message_window_image},
    {".\\menu\\i_window.png", &item_window_image},
};

// A sheet of count cells laid out across x down, each width x height pixels, loaded into table.
struct SpriteSheetRow {
  const char* path;
  int32_t count, across, down, width, height;
  GraphHandle* table;
};

// Each row's count equals across times down, for example 4 x 7 = 28 for the second sheet, so the
// whole grid is cut.
const SpriteSheetRow sprite_sheets[] = {
    {".\\efect\\tama01.png", 14, 7, 2, 64, 64, bullet_images},
    {".\\efect\\hit01.png", 28, 4, 7, 96, 96, hit_images},
    {".\\efect\\hit02.png", 30, 3, 10, 32, 32, small_hit_images},
    {".\\efect\\kihon01.png", 20, 5, 4, 128, 128, basic_effect_images},
    {".\\efect\\tama09.png", 4, 4, 1, 128, 128, orb_images},
    {".\\menu\\itemicon.png", 25, 5, 5, 64, 64, item_icon_images},
};

// Maps a picture id to its file for load_picture and lookup_picture_file.
struct PictureRow {
  int8_t id;
  const char* path;  // nullptr: the id loads nothing
};

// Ids 3 and 82 have no file: asking for one of them still deletes a held picture, because
// load_picture frees the handle whenever explain_picture is positive.
const PictureRow picture_files[] = {
    {1, ".\\menu\\title.png"},      {2, ".\\menu\\fieldmap01.png"}, {3, nullptr},
    {80, ".\\menu\\mugensen.png"},  {81, ".\\menu\\ende.png"},      {82, nullptr},
    {101, ".\\menu\\setumei1.png"}, {102, ".\\menu\\setumei2.png"}, {103, ".\\menu\\setumei3.png"},
    {104, ".\\menu\\setumei4.png"}, {105, ".\\menu\\setumei5.png"}, {106, ".\\menu\\setumei6.png"},
};

struct PortraitRow {
  int8_t id;
  // 1: the row matches only when loading into slot 1.
  int8_t slot1_only;
  const char* path;
};

// Several ids share one file, and each load makes its own handle. Id 71 exists only for slot 1; in
// slot 0 it loads nothing, but load_portrait still records it.
const PortraitRow portrait_files[] = {
    {1, 0, ".\\menu\\p_roze04.png"},  {2, 0, ".\\menu\\rozesta.png"},
    {11, 0, ".\\menu\\p_temis02.png"}, {51, 0, ".\\menu\\kao_te1.png"},
    {31, 0, ".\\menu\\p_sia01.png"},  {39, 0, ".\\menu\\p_sia01.png"},
    {41, 0, ".\\menu\\p_sia01.png"},  {32, 0, ".\\menu\\p_sia02.png"},
    {42, 0, ".\\menu\\p_sia02.png"},  {33, 0, ".\\menu\\p_sia11.png"},
    {43, 0, ".\\menu\\p_sia11.png"},  {71, 1, ".\\menu\\rozesta.png"},
};

// ---- cells --------------------------------------------------------------------

enum SheetImage { SHEET_ITEMS, SHEET_ICONS, SHEET_PANEL, SHEET_GAUGES, SHEET_DIGITS };

// Unknown sheet values fall through to digits_image, the same as SHEET_DIGITS.
GraphHandle sheet_handle(int8_t sheet) {
  switch (sheet) {
    case SHEET_ITEMS: return menu_item_image;
    case SHEET_ICONS: return cursor_image;
    case SHEET_PANEL: return gauge_image;
    case SHEET_GAUGES: return hp_gauge_image;
    default: return digits_image;
  }
}

struct DigitRow {
  int8_t style;
  // Source cell: x = sx + step * n, y = sy, w x h pixels.
  int16_t sx, step, sy, w, h;
  int8_t indexed;  // 1: n chooses the cell (0..9); 0: n is ignored
};

// Example: DIGIT_LARGE_0 with n = 7 reads (224, 0), 32 x 48; DIGIT_SMALL with n = 5 reads (60,
// 224), 12 x 16. The two label rows always draw their one fixed cell.
const DigitRow digit_cells[] = {
    {DIGIT_LARGE_0, 0, 32, 0, 32, 48, 1},   {DIGIT_LARGE_1, 0, 32, 48, 32, 48, 1},
    {DIGIT_LARGE_2, 0, 32, 96, 32, 48, 1},  {DIGIT_LARGE_3, 0, 32, 144, 32, 48, 1},
    {DIGIT_LABEL_WIDE, 0, 0, 192, 128, 24, 0}, {DIGIT_LABEL_BIG, 160, 0, 192, 112, 48, 0},
    {DIGIT_SMALL, 0, 12, 224, 12, 16, 1},   {DIGIT_SUFFIX_A, 0, 40, 240, 40, 20, 1},
    {DIGIT_SUFFIX_B, 0, 40, 260, 40, 20, 1},
};

// Widgets that are one cell of a sheet: source (sx + step * a, sy), w x h.
struct WidgetCellRow {
  // Widget id that draw_widget looks up; the last row with the kind is used.
  int16_t kind;
  int8_t sheet;
  int16_t sx, step, sy, w, h;
  // Nonzero draws the cell flipped horizontally.
  int8_t mirrored;
};

// WIDGET_CURSOR_LEFT is the WIDGET_CURSOR_RIGHT cell mirrored. Rows with step 0 ignore a. Example:
// WIDGET_WEAPON_ICON with a = 3 reads (72, 112), 24 x 24, from cursor_image.
const WidgetCellRow widget_cells[] = {
    {WIDGET_CURSOR_RIGHT, SHEET_DIGITS, 320, 16, 16, 16, 16, 0},
    {WIDGET_CURSOR_ALT, SHEET_DIGITS, 320, 16, 32, 16, 16, 0},
    {WIDGET_MORE_ARROW, SHEET_DIGITS, 320, 16, 48, 16, 16, 0},
    {WIDGET_CURSOR_LEFT, SHEET_DIGITS, 320, 16, 16, 16, 16, 1},
    {WIDGET_HUD_LABEL, SHEET_DIGITS, 320, 0, 144, 32, 16, 0},
    {WIDGET_HUD_ICON, SHEET_ITEMS, 32, 0, 48, 32, 32, 0},
    {WIDGET_STONE_SLOT, SHEET_ITEMS, 0, 32, 144, 32, 48, 0},
    {WIDGET_STONE_SELECTED, SHEET_ITEMS, 0, 32, 96, 32, 48, 0},
    {WIDGET_HUD_PANEL, SHEET_PANEL, 400, 0, 0, 400, 200, 0},
    {WIDGET_TURN_MARK, SHEET_ITEMS, 64, 36, 60, 36, 16, 0},
    {WIDGET_TURN_MARK_ALT, SHEET_ITEMS, 64, 0, 76, 48, 20, 0},
    {WIDGET_HP_GAUGE_FRAME, SHEET_GAUGES, 0, 0, 0, 320, 32, 0},
    {WIDGET_STAT_BAR, SHEET_GAUGES, 320, 8, 96, 8, 32, 0},
    {WIDGET_MAP_ICON, SHEET_ITEMS, 64, 12, 48, 12, 12, 0},
    {WIDGET_TERRAIN_ICON, SHEET_ITEMS, 0, 32, 0, 32, 32, 0},
    {WIDGET_TERRAIN_ICON_SMALL, SHEET_ITEMS, 160, 16, 192, 16, 16, 0},
    {WIDGET_WEAPON_ICON, SHEET_ICONS, 0, 24, 112, 24, 24, 0},
    {WIDGET_ATTRIBUTE_ICON, SHEET_ICONS, 0, 24, 88, 24, 24, 0},
    {WIDGET_MEDAL, SHEET_ICONS, 0, 16, 208, 16, 16, 0},
    {WIDGET_MAP_PIN, SHEET_ICONS, 0, 32, 0, 32, 56, 0},
    {WIDGET_MAP_PIN_ALT, SHEET_ICONS, 96, 32, 0, 32, 56, 0},
    {WIDGET_MAP_BADGE, SHEET_ICONS, 144, 0, 200, 48, 48, 0},
};

// Widgets that are a filled box (x + x0, y + y0)-(x + x1, y + y1), end exclusive.
enum BoxColour { BOX_FIXED, BOX_GREY_SMALL, BOX_GREY_LEVEL, BOX_SHADE };

struct WidgetBoxRow {
  int16_t kind;
  // Offsets are int8_t, so a box reaches at most 127 pixels from (x, y) unless width_from_arg is
  // set.
  int8_t x0, y0, x1, y1;
  int8_t width_from_arg;  // 1: the box ends at x + a (notices and alerts)
  // BOX_FIXED uses r, g, b; the other rules replace them or blend, as in draw_widget_box.
  int8_t colour_rule;
  uint8_t r, g, b;
};

// Example: WIDGET_MAP_CELL at (100, 200) fills (99, 199)-(113, 213). WIDGET_NOTICE_BOX with a =
// 200 fills (x - 1, y - 1)-(x + 200, y + 39). WIDGET_ALERT_BAR covers only y + 35 to y + 39.
const WidgetBoxRow widget_boxes[] = {
    {WIDGET_MINIMAP_CELL_SMALL, -1, -1, 1, 1, 0, BOX_GREY_SMALL, 0, 0, 0},
    {WIDGET_MINIMAP_WALL_SMALL, -1, -1, 1, 1, 0, BOX_FIXED, 150, 150, 150},
    {WIDGET_MINIMAP_PLAYER_SMALL, -1, -1, 1, 1, 0, BOX_FIXED, 50, 255, 255},
    {WIDGET_MINIMAP_ENEMY_SMALL, -1, -1, 1, 1, 0, BOX_FIXED, 255, 50, 50},
    {WIDGET_MINIMAP_ITEM, -1, -1, 1, 1, 0, BOX_FIXED, 0, 255, 0},
    {WIDGET_MINIMAP_STONE, -1, -1, 1, 1, 0, BOX_FIXED, 255, 255, 255},
    {WIDGET_MINIMAP_CELL_LARGE, -1, -1, 3, 3, 0, BOX_GREY_SMALL, 0, 0, 0},
    {WIDGET_MINIMAP_WALL_LARGE, -1, -1, 3, 3, 0, BOX_FIXED, 150, 150, 150},
    {WIDGET_MINIMAP_PLAYER_LARGE, -1, -1, 3, 3, 0, BOX_FIXED, 50, 255, 255},
    {WIDGET_MINIMAP_ENEMY_LARGE, -1, -1, 3, 3, 0, BOX_FIXED, 255, 50, 50},
    {WIDGET_MAP_CELL, -1, -1, 13, 13, 0, BOX_GREY_LEVEL, 0, 0, 0},
    {WIDGET_MAP_WALL, -1, -1, 13, 13, 0, BOX_FIXED, 150, 150, 150},
    {WIDGET_MAP_UNSEEN, -1, -1, 13, 13, 0, BOX_FIXED, 0, 0, 150},
    {WIDGET_MAP_WATER, -1, -1, 13, 13, 0, BOX_FIXED, 50, 80, 80},
    {WIDGET_MAP_SHADE, -1, -1, 13, 13, 0, BOX_SHADE, 150, 0, 150},
    {WIDGET_NOTICE_BOX, -1, -1, 0, 39, 1, BOX_FIXED, 25, 25, 25},
    {WIDGET_ALERT_BAR, -1, 35, 0, 39, 1, BOX_FIXED, 255, 50, 50},
};

// Item-cell overlays by item id; the last matching row wins.
enum OverlaySource { OVERLAY_SMALL_HIT, OVERLAY_HIT, OVERLAY_ICON_CELL };

struct ItemOverlayRow {
  // Inclusive range of item ids the row covers.
  int16_t first, last;
  int8_t source;
  // For OVERLAY_ICON_CELL the strip at y 224 is 24 x 24.
  int16_t cell;  // handle index, or the source x of a cursor_image cell at y 224
  int8_t dx, dy;
};

// Example: item 245 draws hit_images[18] at (x - 16, y - 16). Item 615 draws the 24 x 24 cell at
// (72, 224) of cursor_image at (x + 12, y + 16).
const ItemOverlayRow item_overlays[] = {
    {40, 42, OVERLAY_SMALL_HIT, 3, 8, 8},     {230, 239, OVERLAY_SMALL_HIT, 3, 8, 8},
    {43, 44, OVERLAY_SMALL_HIT, 0, 8, 8},     {220, 229, OVERLAY_SMALL_HIT, 0, 8, 8},
    {240, 249, OVERLAY_HIT, 18, -16, -16},    {260, 269, OVERLAY_HIT, 18, -16, -16},
    {250, 259, OVERLAY_HIT, 9, -16, -16},     {650, 659, OVERLAY_SMALL_HIT, 24, 8, 8},
    {660, 669, OVERLAY_SMALL_HIT, 27, 8, 8},  {610, 619, OVERLAY_ICON_CELL, 72, 12, 16},
    {700, 709, OVERLAY_ICON_CELL, 48, 12, 16}, {710, 719, OVERLAY_ICON_CELL, 24, 12, 16},
    {790, 799, OVERLAY_ICON_CELL, 0, 12, 16},
};

// Equipment in the bag: a box one, three or five cells wide and its icon.
struct EquipmentBoxRow {
  // Inclusive range of draw_item_slot codes.
  int16_t first, last;
  int16_t x0, x1;  // box from (x + x0, y + 8) to (x + x1, y + 46)
  // Index into item_icon_images.
  int8_t icon;
};

// Example: code 3860 fills from x - 40 to x + 94, a box 134 wide, and draws item_icon_images[23].
// The other rows give widths of 230 and 38.
const EquipmentBoxRow equipment_boxes[] = {
    {3801, 3850, -88, 142, 22},
    {3851, 3900, -40, 94, 23},
    {3901, 4000, 8, 46, 24},
};

// Skill-icon codes: icon number = code - base, drawn h rows high with an
// overlay strip v rows high.
struct SkillCodeRow {
  // Codes first..last map to icon code - base.
  int16_t first, last, base;
  int8_t h, v;
};

// Code 120 gives icon 20 drawn 16 rows high. Code 905 gives icon 5 at full height, with a 32-row
// overlay. In the first range only codes up to 149 draw, because icons above 49 are skipped.
const SkillCodeRow skill_codes[] = {
    {101, 200, 100, 16, 0},   {201, 300, 200, 8, 0},    {301, 400, 300, 4, 0},
    {901, 1000, 900, 32, 32}, {1001, 1100, 1000, 32, 16}, {1101, 1200, 1100, 32, 8},
};

// Medals: faded while the progress byte lies in [faded_from, full_at), full from full_at.
struct MedalRow {
  // Where draw_progress_medals reads the progress value.
  int8_t source;  // index of srpg, or -1 for the trials finished
  int16_t faded_from, full_at;
};

// Example: for source 3, a value of 30 shows the faded medal and 50 or more the full one. The
// first row's faded range is empty, so that medal shows only when full.
const MedalRow medals[] = {
    {8, 50, 50}, {3, 10, 50}, {4, 10, 20}, {5, 10, 40}, {0, 80, 110}, {7, 20, 20}, {-1, 5, 5},
};

// Indexed by day - 1 for days 1..7 in lookup_weekday_name.
const char* const weekday_names[] = {"月曜日", "火曜日", "水曜日", "木曜日",
                                     "金曜日", "土曜日", "日曜日"};

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Copies the w x h rectangle at (sx, sy) of image to (x, y), flipped when mirrored is nonzero.
void draw_cell(int x, int y, int sx, int sy, int w, int h, GraphHandle image, int mirrored) {
  DrawGraphPart(x, y, sx, sy, w, h, image, 1, mirrored);
}

void fill_box(int x1, int y1, int x2, int y2, int r, int g, int b) {
  DrawScreenBox(x1, y1, x2, y2, MakeScreenColor(r, g, b), 1);
}

// Returns false when kind has no row, so draw_widget tries the box table next.
bool draw_widget_cell(int kind, int x, int y, int a) {
  const WidgetCellRow* row = nullptr;
  for (const WidgetCellRow& r : widget_cells)
    if (r.kind == kind) row = &r;
  if (!row) return false;
  draw_cell(x, y, row->sx + row->step * a, row->sy, row->w, row->h, sheet_handle(row->sheet),
            row->mirrored);
  return true;
}

// Returns false when kind has no row in widget_boxes.
bool draw_widget_box(int kind, int x, int y, int a) {
  const WidgetBoxRow* row = nullptr;
  for (const WidgetBoxRow& r : widget_boxes)
    if (r.kind == kind) row = &r;
  if (!row) return false;
  int x2 = row->width_from_arg ? x + a : x + row->x1;
  int r = row->r, g = row->g, b = row->b;
  // Example: a = 10 gives grey 100; a = 50 would give 300, which is clamped to 255.
  if (row->colour_rule == BOX_GREY_SMALL) r = g = b = clamp_int(5 * a + 50, 0, 255);
  // a is clamped to -5..9, so the grey runs from 0 to 140; a = 3 gives 80.
  if (row->colour_rule == BOX_GREY_LEVEL) r = g = b = 10 * clamp_int(a, -5, 9) + 50;
  // a is the blend amount; the mode is reset after the fill so later drawing is not blended.
  if (row->colour_rule == BOX_SHADE) SetBlendMode(1, a);
  fill_box(x + row->x0, y + row->y0, x2, y + row->y1, r, g, b);
  if (row->colour_rule == BOX_SHADE) SetBlendMode(0, 0);
  return true;
}

// Returns nullptr both for an unknown id and for a row without a file; the last matching row wins.
const char* find_picture_file(int8_t id) {
  const char* path = nullptr;
  for (const PictureRow& r : picture_files)
    if (r.id == id) path = r.path;
  return path;
}

// A slot1_only row is skipped for slot 0, so an id whose only row has that flag gives nullptr
// there.
const char* find_portrait_file(int8_t id, int slot) {
  const char* path = nullptr;
  for (const PortraitRow& r : portrait_files)
    if (r.id == id && (!r.slot1_only || slot == 1)) path = r.path;
  return path;
}

}  // namespace

// ---- loading ---------------------------------------------------------------------

void load_interface_images(void) {
  // Nothing here checks the results: a file that fails to load leaves whatever LoadGraphFile or
  // LoadGraphSheet returned in the handle.
  for (const InterfaceImageRow& r : interface_images) *r.handle = LoadGraphFile(r.path, 0);
  for (const SpriteSheetRow& r : sprite_sheets)
    LoadGraphSheet(r.path, r.count, r.across, r.down, r.width, r.height, r.table);
}

void load_portrait(int id, int slot) {
  // Slots other than 0 and 1 are ignored, matching the size of portrait_images.
  if (slot < 0 || slot > 1) return;
  // The dialogue, the talk log and the skill-point screen share the two slots;
  // keeping the record of what a slot holds here, where every load passes,
  // means none of them can be misled by another's load.
  if (id == portrait_loaded_ids[slot]) return;
  // The old handle is freed before anything else, so a failed load leaves the slot at -1 and never
  // points at a deleted handle.
  if (portrait_images[slot] != -1) DeleteGraphHandle(portrait_images[slot]);
  portrait_images[slot] = -1;
  portrait_loaded_ids[slot] = 0;
  // Ids outside int8_t leave the slot empty with 0 recorded, so a later request for id 0 returns
  // early.
  if (id < -128 || id > 127) return;
  const char* path = find_portrait_file((int8_t)id, slot);
  if (path) portrait_images[slot] = LoadGraphFile(path, 0);
  // The id is recorded even when there is no file or the load fails, so asking again for the same
  // id does not retry the load.
  portrait_loaded_ids[slot] = (int8_t)id;
}

void load_picture(int picture) {
  // The value is truncated to int8_t, so picture 257 becomes id 1. lookup_picture_file rejects
  // such values instead.
  int8_t id = (int8_t)picture;
  if (id == explain_picture) return;
  const char* path = find_picture_file(id);
  // A new picture always replaces a held one, so no handle is ever dropped
  // while still loaded.
  if (explain_picture > 0 || path) {
    if (scene_picture != -1) DeleteGraphHandle(scene_picture);
    scene_picture = -1;
  }
  if (path) scene_picture = LoadGraphFile(path, 0);
  // Recorded even without a file, so a repeated request returns at the check above.
  explain_picture = id;
}

// ---- digits and numbers ------------------------------------------------------------

void draw_digit(int x, int y, int n, int style) {
  // The last row with the style is used; unknown styles draw nothing.
  const DigitRow* row = nullptr;
  for (const DigitRow& r : digit_cells)
    if (r.style == style) row = &r;
  if (!row) return;
  // Indexed styles draw nothing for n outside 0..9, which keeps the source x inside the cell row.
  if (row->indexed && (n < 0 || n > 9)) return;
  int cell = row->indexed ? n : 0;
  draw_cell(x, y, row->sx + row->step * cell, row->sy, row->w, row->h, digits_image, 0);
}

// Right-aligned in five places 16 apart, from x - 16 to x + 48. Example: 345 with pad 0 draws 3, 4
// and 5 at x + 16, x + 32 and x + 48; pad 1 adds zeros at x and x + 16.
void draw_number_small(int x, int y, int value, int pad) {
  value = clamp_int(value, 0, 99999);
  // The ten-thousands digit appears only for values above 9999, even with pad 1.
  if (value > 9999) draw_digit(x - 16, y, value / 10000 % 10, DIGIT_SMALL);
  if (value >= 1000 || pad == 1) draw_digit(x, y, value / 1000 % 10, DIGIT_SMALL);
  if (value >= 100 || pad == 1) draw_digit(x + 16, y, value / 100 % 10, DIGIT_SMALL);
  if (value > 9 || pad == 1) draw_digit(x + 32, y, value / 10 % 10, DIGIT_SMALL);
  draw_digit(x + 48, y, value % 10, DIGIT_SMALL);
}

// Four places 32 apart, from x to x + 96, with values clamped to 0..9999. Mode 1 pads to four
// digits; mode 2 forces only the tens digit, so 7 shows as 07.
void draw_number_large(int x, int y, int value, int mode) {
  value = clamp_int(value, 0, 9999);
  if (value >= 1000 || mode == 1) draw_digit(x, y, value / 1000 % 10, DIGIT_LARGE_0);
  if (value >= 100 || mode == 1) draw_digit(x + 32, y, value / 100 % 10, DIGIT_LARGE_0);
  if (value > 9 || mode == 1 || mode == 2) draw_digit(x + 64, y, value / 10 % 10, DIGIT_LARGE_0);
  draw_digit(x + 96, y, value % 10, DIGIT_LARGE_0);
}

void draw_map_marker(int style, int x, int y, int frame) {
  // Frames 48, 51, 54 and 57 step the column by 16. Example: frame 50 reads x 16, and any frame
  // below 48 reads x 0.
  int sx = 0;
  if (frame >= 48) sx = 16;
  if (frame >= 51) sx = 32;
  if (frame >= 54) sx = 48;
  if (frame >= 57) sx = 64;
  // style picks a 16-pixel row starting at y 192.
  draw_cell(x, y, sx, 192 + 16 * style, 16, 16, menu_item_image, 0);
}

// ---- cells ---------------------------------------------------------------------------

void draw_item_slot(int code, int x, int y, int item) {
  // Codes 0..9 are 32 x 48 cells along the top of menu_item_image.
  if (code >= 0 && code <= 9) {
    draw_cell(x, y, 32 * code, 0, 32, 48, menu_item_image, 0);
    return;
  }
  if (code == -1) {
    draw_cell(x, y, 96, 208, 32, 48, menu_item_image, 0);
    return;
  }
  // Codes 201..220 use item_icon_images[0..19]; 200 is the empty dark box.
  if (code >= 200 && code <= 220) {
    fill_box(x + 8, y + 8, x + 46, y + 46, 50, 50, 50);
    if (code == 200) return;
    GraphHandle icon = item_icon_images[code - 201];
    // These three items draw their icon flipped.
    if (item == 43 || item == 44 || item == 46) DrawGraphMirrored(x - 8, y - 8, icon, 1);
    else DrawGraphAt(x - 8, y - 8, icon, 1);
    const ItemOverlayRow* overlay = nullptr;
    // Overlay chosen by item id, independent of code.
    for (const ItemOverlayRow& r : item_overlays)
      if (item >= r.first && item <= r.last) overlay = &r;
    if (!overlay) return;
    if (overlay->source == OVERLAY_SMALL_HIT)
      DrawGraphAt(x + overlay->dx, y + overlay->dy, small_hit_images[overlay->cell], 1);
    else if (overlay->source == OVERLAY_HIT)
      DrawGraphAt(x + overlay->dx, y + overlay->dy, hit_images[overlay->cell], 1);
    else
      draw_cell(x + overlay->dx, y + overlay->dy, overlay->cell, 224, 24, 24, cursor_image, 0);
    return;
  }
  // Any remaining code outside the equipment ranges draws nothing.
  const EquipmentBoxRow* box = nullptr;
  for (const EquipmentBoxRow& r : equipment_boxes)
    if (code >= r.first && code <= r.last) box = &r;
  if (!box) return;
  fill_box(x + box->x0, y + 8, x + box->x1, y + 46, 150, 50, 150);
  DrawGraphAt(x - 8, y - 8, item_icon_images[box->icon], 1);
}

void draw_widget(int kind, int x, int y, int arg) {
  // Table widgets come first, cells before boxes; the switch handles only kinds found in neither
  // table.
  if (draw_widget_cell(kind, x, y, arg) || draw_widget_box(kind, x, y, arg)) return;
  switch (kind) {
    case WIDGET_ITEM_CURSOR: {
      // arg outside 0..2 falls back to 1, so the source y is 96, 144 or 192.
      int b = (arg > 2 || arg < 0) ? 1 : arg;
      draw_cell(x, y, 384, 96 + 48 * b, 48, 48, digits_image, 0);
      break;
    }
    case WIDGET_HP_GAUGE_FILL:
      // A width beyond the gauge would cut into the cells beside it.
      if (arg > 0) draw_cell(x, y, 0, 64, clamp_int(arg, 0, 320), 32, hp_gauge_image, 0);
      break;
    // The EP fill is 16 rows high from y 32, between the frame at y 0 and the HP fill at y 64.
    case WIDGET_EP_GAUGE_FILL:
      if (arg > 0) draw_cell(x, y, 0, 32, clamp_int(arg, 0, 320), 16, hp_gauge_image, 0);
      break;
    case WIDGET_TRAIT_ICON:
      // Icons 8..15 are a second row: 24 * arg - 192 restarts at x 0, one row down at y 160.
      if (arg >= 0 && arg <= 7) draw_cell(x, y, 24 * arg, 136, 24, 24, cursor_image, 0);
      else if (arg >= 8 && arg <= 15) draw_cell(x, y, 24 * arg - 192, 160, 24, 24, cursor_image, 0);
      break;
    case WIDGET_MEDAL_FADED:
      SetBlendMode(1, 125);
      // Draws the lower 8 rows of the WIDGET_MEDAL cell (which starts at y 208) in the same place,
      // at half blend.
      draw_cell(x, y + 8, 16 * arg, 216, 16, 8, cursor_image, 0);
      SetBlendMode(0, 0);
      break;
    case WIDGET_PORTRAIT_SLOT1:
      // The y argument is unused; the portrait's top is always at 40.
      DrawGraphAt(x - 40, 40, portrait_images[1], 1);
      break;
    default:
      break;
  }
}

void draw_skill_icon(int code, int x, int y, int variant) {
  int icon = code, h = 32, v = 0;
  for (const SkillCodeRow& r : skill_codes)
    if (code >= r.first && code <= r.last) {
      icon = code - r.base;
      h = r.h;
      v = r.v;
    }
  // Stored before the range check, so an icon that is skipped still reports its height.
  sprite_cell_scratch[0] = h;
  if (icon < 0 || icon > 49) return;
  // Ten icons a row and five rows, from y 320 of menu_item_image.
  int row = icon / 10, col = icon % 10;
  // Takes the bottom h rows of the 32-pixel cell and aligns them to the cell's bottom at y + 32.
  // Example: icon 20 with h 16 reads (0, 368) and draws at y + 16.
  draw_cell(x, y + 32 - h, 32 * col, 320 + 32 * row - h, 32, h, menu_item_image, 0);
  if (v > 0) {
    // Only icon 49 picks its overlay column by variant; every other icon uses x 160.
    int sx = icon == 49 ? 192 + 32 * variant : 160;
    draw_cell(x, y + 32 - v, sx, 288 - v, 32, v, menu_item_image, 0);
  }
}

// Nine 32 x 32 tiles at x 320..384, y 0..64 of hp_gauge_image: corners, edges and the middle fill.
// The frame spans (cols + 1) x (rows + 1) tiles. Example: 22 columns from x 16 put the right
// corner at 720, ending at 752.
void draw_window_frame(int x, int y, int cols, int rows) {
  GraphHandle g = hp_gauge_image;
  draw_cell(x, y, 320, 0, 32, 32, g, 0);
  draw_cell(x + 32 * cols, y, 384, 0, 32, 32, g, 0);
  draw_cell(x, y + 32 * rows, 320, 64, 32, 32, g, 0);
  draw_cell(x + 32 * cols, y + 32 * rows, 384, 64, 32, 32, g, 0);
  // With cols or rows of 1 there are no inner tiles, only corners and edges; with 0 the corners
  // overlap.
  for (int i = 1; i < cols; ++i)
    for (int j = 1; j < rows; ++j) draw_cell(x + 32 * i, y + 32 * j, 352, 32, 32, 32, g, 0);
  for (int j = 1; j < rows; ++j) {
    draw_cell(x, y + 32 * j, 320, 32, 32, 32, g, 0);
    draw_cell(x + 32 * cols, y + 32 * j, 384, 32, 32, 32, g, 0);
  }
  for (int i = 1; i < cols; ++i) {
    draw_cell(x + 32 * i, y, 352, 0, 32, 32, g, 0);
    draw_cell(x + 32 * i, y + 32 * rows, 352, 64, 32, 32, g, 0);
  }
  sprite_cell_scratch[1] = cols;
}

void draw_message_window(int style, int y) {
  if (style == 0) {
    draw_cell(0, y, 0, 0, 640, 160, message_window_image, 0);
  } else if (style == 1) {
    // Style 1 joins two 400-wide halves taken from x 0 and x 240 of the image, so the source
    // columns 240..399 appear in both halves.
    draw_cell(0, y, 0, 0, 400, 80, item_window_image, 0);
    draw_cell(400, y, 240, 0, 400, 80, item_window_image, 0);
  }
}

void draw_portrait(int slot, int id, int x, int y) {
  // Slots outside 0..1 and ids of 100 or more draw nothing.
  if (slot < 0 || slot > 1 || id >= 100) return;
  int px = id == 11 ? x + 32 : x, py = y;
  // Ids 1 and 2 sit at y 40, and an x left of 80 snaps to the screen edge.
  if (id == 1 || id == 2) {
    py = 40;
    if (px < 80) px = 0;
  }
  if (id == 11) py = 60;
  if (id >= 31 && id <= 39) py = 0;
  // Id 51 ignores x and y entirely.
  if (id == 51) {
    px = 24;
    py = 304;
  }
  DrawGraphAt(px, py, portrait_images[slot], 1);
}

// ---- text --------------------------------------------------------------------------------

void draw_text_shadowed(int x, int y, const char* text) {
  // The shadow is drawn first, 4 pixels down and right, so the white text covers it; the last
  // argument of each call is the second colour.
  ScreenColor shadow = MakeScreenColor(125, 125, 125);
  DrawStringWithFont(x + 4, y + 4, text, shadow, game_font, shadow);
  DrawStringWithFont(x, y, text, MakeScreenColor(255, 255, 255), game_font, MakeScreenColor(80, 80, 80));
}

void draw_text_shadowed_yellow(int x, int y, const char* text) {
  ScreenColor shadow = MakeScreenColor(125, 125, 0);
  DrawStringWithFont(x + 4, y + 4, text, shadow, game_font, shadow);
  DrawStringWithFont(x, y, text, MakeScreenColor(255, 255, 50), game_font, MakeScreenColor(80, 80, 0));
}

void draw_string_shadowed(int x, int y, const char* text) {
  // The default-font version uses a 2-pixel shadow and no second colour.
  DrawStringDefaultFont(x + 2, y + 2, text, MakeScreenColor(125, 125, 125));
  DrawStringDefaultFont(x, y, text, MakeScreenColor(255, 255, 255));
}

int game_font_text_width(const char* text) {
  int width = 0;
  // A null text gives width 0.
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); p && *p; ++p) {
    // Lead bytes of a two-byte character count 32 pixels and consume the next byte; every other
    // byte counts 16. Example: "AB" followed by one two-byte character gives 64.
    const bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
    // A lead byte at the very end of the string counts as one 16-pixel byte.
    if (lead && p[1] != 0) {
      width += 32;
      ++p;
    } else {
      width += 16;
    }
  }
  return width;
}

void draw_help_lines(const char* line1, const char* line2) {
  // The frame (16, 504) of 22 columns ends at 752 and its border begins a few pixels earlier;
  // a line and its 4-pixel shadow stay inside x 744.
  constexpr int kLeft = 32, kRight = 744, kShadow = 4;
  const char* lines[2] = {line1, line2};
  // One decision covers both lines, so they are always drawn in the same font.
  bool fits = true;
  for (const char* line : lines)
    if (line && kLeft + game_font_text_width(line) + kShadow > kRight) fits = false;
  for (int i = 0; i < 2; ++i) {
    if (!lines[i]) continue;
    // Example: 42 one-byte characters need 32 + 672 + 4 = 708 and fit; 23 two-byte characters need
    // 772 and switch to the default font.
    if (fits)
      draw_text_shadowed(kLeft, 520 + 32 * i, lines[i]);
    else
      draw_string_shadowed(kLeft, 520 + 32 * i, lines[i]);
  }
}

void draw_string_greyed(int x, int y, const char* text, int flag) {
  // Draws only when flag is exactly 1.
  if (flag != 1) return;
  DrawStringDefaultFont(x + 4, y + 4, text, MakeScreenColor(55, 55, 55));
  DrawStringDefaultFont(x, y, text, MakeScreenColor(125, 125, 125));
}

void draw_progress_medals(int x, int y) {
  // Seven medals 20 pixels apart, from x + 20.
  for (int k = 0; k < 7; ++k) {
    const MedalRow& m = medals[k];
    int value = m.source < 0 ? records[RECORD_TRIALS] : srpg[m.source];
    int mx = x + 20 + 20 * k;
    // The trials medal is full only when the value equals full_at exactly; the others are full
    // from full_at up.
    if (m.source < 0 ? value == m.full_at : value >= m.full_at)
      draw_widget(WIDGET_MEDAL, mx, y, k);
    else if (value >= m.faded_from && value < m.full_at)
      draw_widget(WIDGET_MEDAL_FADED, mx, y, k);
  }
}

void lookup_weekday_name(int day) {
  // Days outside 1..7 give "？？？".
  text_lookup_scratch.name = day >= 1 && day <= 7 ? weekday_names[day - 1] : "？？？";
  text_lookup_scratch.value = 0;
  // The result goes out both through text_lookup_scratch and through lookup_result.text, which
  // point at the same string.
  lookup_result.text = text_lookup_scratch.name;
}

// ---- the tables' files ------------------------------------------------------------------

const char* interface_image_path(int index) {
  // Index 0 is the first row of interface_images.
  const int n = (int)(sizeof interface_images / sizeof interface_images[0]);
  return index >= 0 && index < n ? interface_images[index].path : nullptr;
}

// Each output pointer may be null and is then skipped; an index out of range returns nullptr and
// writes nothing.
const char* sprite_sheet_path(int index, int* count, int* across, int* down, int* width,
                              int* height) {
  const int n = (int)(sizeof sprite_sheets / sizeof sprite_sheets[0]);
  if (index < 0 || index >= n) return nullptr;
  const SpriteSheetRow& r = sprite_sheets[index];
  if (count) *count = r.count;
  if (across) *across = r.across;
  if (down) *down = r.down;
  if (width) *width = r.width;
  if (height) *height = r.height;
  return r.path;
}

const char* lookup_picture_file(int id) {
  // Unlike load_picture, ids outside int8_t are rejected here rather than truncated.
  if (id < -128 || id > 127) return nullptr;
  return find_picture_file((int8_t)id);
}

const char* lookup_portrait_file(int id, int slot) {
  // Slot limits are the same as in load_portrait.
  if (id < -128 || id > 127 || slot < 0 || slot > 1) return nullptr;
  return find_portrait_file((int8_t)id, slot);
}
