// The 2-D drawing layer: the interface images and sprite sheets, the portraits
// and full-screen pictures, and the helpers every screen draws with (digits,
// numbers, widgets, item cells, skill icons, window frames, shadowed text).
#pragma once

#include <cstdint>

#include "platform/kit.h"

enum DigitStyle {
  DIGIT_LARGE_0 = 0,
  DIGIT_LARGE_1 = 1,
  DIGIT_LARGE_2 = 2,
  DIGIT_LARGE_3 = 3,
  DIGIT_LABEL_WIDE = 5,
  DIGIT_LABEL_BIG = 6,
  DIGIT_SMALL = 10,
  DIGIT_SUFFIX_A = 15,
  DIGIT_SUFFIX_B = 16,
};

enum PictureId {
  PICTURE_TITLE = 1,
  PICTURE_FIELD_MAP = 2,
  PICTURE_NONE_WORLD_MAP = 3,
  PICTURE_DREAM_SHIP = 80,
  PICTURE_ENDING = 81,
  PICTURE_ENDING_WINDOW = 82,
  PICTURE_HELP_1 = 101,
  PICTURE_HELP_6 = 106,
  PICTURE_NONE = 255,
};

enum WidgetKind {
  WIDGET_CURSOR_RIGHT = 1,
  WIDGET_CURSOR_ALT = 2,
  WIDGET_MORE_ARROW = 3,
  WIDGET_CURSOR_LEFT = 4,
  WIDGET_ITEM_CURSOR = 5,
  WIDGET_HUD_LABEL = 12,
  WIDGET_HUD_ICON = 13,
  WIDGET_MINIMAP_CELL_SMALL = 20,
  WIDGET_MINIMAP_WALL_SMALL = 21,
  WIDGET_MINIMAP_PLAYER_SMALL = 22,
  WIDGET_MINIMAP_ENEMY_SMALL = 23,
  WIDGET_MINIMAP_ITEM = 24,
  WIDGET_MINIMAP_STONE = 25,
  WIDGET_STONE_SLOT = 30,
  WIDGET_STONE_SELECTED = 31,
  WIDGET_HUD_PANEL = 32,
  WIDGET_TURN_MARK = 35,
  WIDGET_TURN_MARK_ALT = 36,
  WIDGET_HP_GAUGE_FRAME = 40,
  WIDGET_HP_GAUGE_FILL = 41,
  WIDGET_EP_GAUGE_FILL = 42,
  WIDGET_STAT_BAR = 48,
  WIDGET_MAP_CELL = 50,
  WIDGET_MAP_WALL = 51,
  WIDGET_MAP_UNSEEN = 52,
  WIDGET_MAP_WATER = 53,
  WIDGET_MAP_ICON = 55,
  WIDGET_MAP_SHADE = 56,
  WIDGET_TERRAIN_ICON = 60,
  WIDGET_TERRAIN_ICON_SMALL = 61,
  WIDGET_TRAIT_ICON = 63,
  WIDGET_WEAPON_ICON = 65,
  WIDGET_ATTRIBUTE_ICON = 66,
  WIDGET_MEDAL_FADED = 68,
  WIDGET_MEDAL = 69,
  WIDGET_MINIMAP_CELL_LARGE = 120,
  WIDGET_MINIMAP_WALL_LARGE = 121,
  WIDGET_MINIMAP_PLAYER_LARGE = 122,
  WIDGET_MINIMAP_ENEMY_LARGE = 123,
  WIDGET_PORTRAIT_SLOT1 = 170,
  WIDGET_NOTICE_BOX = 180,
  WIDGET_ALERT_BAR = 181,
  WIDGET_MAP_PIN = 190,
  WIDGET_MAP_PIN_ALT = 191,
  WIDGET_MAP_BADGE = 192,
};

// The weekday table's working pair: the name found and its value (always 0).
struct TextLookupScratch {
  const char* name;
  int32_t value;
};

// Interface images (one handle each) and sprite sheets (one handle per cell).
extern GraphHandle menu_item_image, cursor_image, gauge_image, hp_gauge_image, digits_image;
extern GraphHandle message_window_image, item_window_image;
extern GraphHandle bullet_images[14], hit_images[28], small_hit_images[30];
extern GraphHandle basic_effect_images[20], orb_images[4], item_icon_images[25];
// Pictures loaded on demand; -1 while nothing is loaded.
extern GraphHandle portrait_images[2];
// The portrait id each slot holds (0 when empty); load_portrait keeps it.
extern int8_t portrait_loaded_ids[2];
extern GraphHandle scene_picture;
extern int32_t sprite_cell_scratch[2];
extern TextLookupScratch text_lookup_scratch;

// Loading.
void load_interface_images(void);
void load_portrait(int id, int slot);
void load_picture(int picture);

// Drawing.
void draw_digit(int x, int y, int n, int style);
void draw_number_small(int x, int y, int value, int pad);
void draw_number_large(int x, int y, int value, int mode);
void draw_map_marker(int style, int x, int y, int frame);
void draw_item_slot(int code, int x, int y, int item);
void draw_widget(int kind, int x, int y, int arg);
void draw_skill_icon(int code, int x, int y, int variant);
void draw_window_frame(int x, int y, int cols, int rows);
void draw_message_window(int style, int y);
void draw_portrait(int slot, int id, int x, int y);
void draw_text_shadowed(int x, int y, const char* text);
void draw_text_shadowed_yellow(int x, int y, const char* text);
void draw_string_shadowed(int x, int y, const char* text);
// Width of a line in the 32-pixel game font: full-width glyphs 32, half-width 16.
int game_font_text_width(const char* text);
// The two help lines of the 22-column help frame at the foot of the home screens, at (32, 520)
// and (32, 552) in the game font; a pair whose longer line would run past the frame's border is
// drawn in the 16-pixel default font instead, both lines alike. Either line may be null.
void draw_help_lines(const char* line1, const char* line2);
void draw_string_greyed(int x, int y, const char* text, int flag);
void draw_progress_medals(int x, int y);
void lookup_weekday_name(int day);

// The files behind the tables (the content generator checks that they exist):
// nullptr past the last row, or for an id without a file.
const char* interface_image_path(int index);
const char* sprite_sheet_path(int index, int* count, int* across, int* down, int* width,
                              int* height);
const char* lookup_picture_file(int id);
const char* lookup_portrait_file(int id, int slot);
