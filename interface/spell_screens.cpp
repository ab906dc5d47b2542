// The spell lists and casting. Not built yet: the list only goes back to
// where it was opened from on the cancel key.
#include "interface/spell_screens.h"

#include "interface/screens.h"

// The spell key opens the list from the field, the main menu from row 1; both
// come back to the main menu's row, as the menu key restores it anyway.
void update_spell_screen(void) {
  if (screen_id == SCREEN_SPELLS) leave_screen_on_cancel(SCREEN_MAIN_MENU, 1);
}
