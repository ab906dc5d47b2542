// The screens' framework. Not built yet: no screen is drawn.
#include "interface/screens.h"

uint8_t menu_open;
int8_t screen_id;
int8_t cursor_column, cursor_row, cursor_category;
int8_t main_menu_row_saved, spell_row_saved;
int32_t menu_input_cooldown;
int8_t save_slot;

void update_menu_screens(void) {}
