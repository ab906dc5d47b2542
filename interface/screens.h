// The modal screens' framework: control bytes, screen ids and the frame routine,
// with the screens at the top of the menu tree (title, main menu, settings,
// save and load).
#pragma once

#include <cstdint>

enum ScreenId {
  SCREEN_CLOSED = -1,  // only as a parent: going back closes the menu
  SCREEN_MAIN_MENU = 0,
  SCREEN_SPELLS = 1,
  SCREEN_EQUIPMENT = 2,
  SCREEN_BESTIARY = 3,
  SCREEN_FLOOR_MAP = 4,
  SCREEN_SKILL_POINTS = 5,
  SCREEN_CONFIG = 6,
  SCREEN_SAVE = 7,
  SCREEN_LOAD = 8,
  SCREEN_ITEMS = 20,
  SCREEN_SHOP = 25,
  SCREEN_BOOK_STUDY = 27,
  SCREEN_WEAPON_SLOT = 31,
  SCREEN_EQUIPMENT_LIST = 32,
  SCREEN_BESTIARY_DETAIL = 33,
  SCREEN_BESTIARY_VIEWER = 34,
  SCREEN_TALK_LOG = 37,
  SCREEN_TALK_LOG_DETAIL = 38,
  SCREEN_FAINTED = 44,
  SCREEN_EXIT_PROMPT = 45,
  SCREEN_REST_SPOT = 47,
  SCREEN_WORLD_MAP = 50,
  SCREEN_HOME = 55,
  SCREEN_DESTINATION = 56,
  SCREEN_REST_CONFIRM = 59,
  SCREEN_TITLE = 60,
  SCREEN_TITLE_LOAD = 68,
};

extern uint8_t menu_open;
extern int8_t screen_id;
extern int8_t cursor_column, cursor_row, cursor_category;
extern int8_t main_menu_row_saved, spell_row_saved;
extern int32_t menu_input_cooldown;
extern int8_t save_slot;
// Frames for which the save screen still says that the last save failed (in
// place of its heading, where it covers no other text); 0 when it does not.
extern int32_t save_failed_frames;
// The same for the load screens: frames for which the last file chosen is
// still said to be refused, in place of the heading.
extern int32_t load_refused_frames;

// The main menu's row count and the save slots listed.
enum { MAIN_MENU_ROWS = 11, SAVE_SLOT_ROWS = 15 };

void update_menu_screens(void);
// The cancel key of a screen that has nothing else to do: back to the parent
// (SCREEN_CLOSED closes the menu) with its cursor on parent_row.
void leave_screen_on_cancel(int8_t parent, int8_t parent_row);
void update_main_menu(void);
void update_settings_screen(void);
void update_save_load_screens(void);
void update_title_screen(void);
