// The item bag, the shops and the equipment screens. Not built yet: each
// screen only goes back to where it was opened from on the cancel key.
#include "interface/item_screens.h"

#include "interface/screens.h"

void update_item_bag_grid(void) {}

void update_shop_screen(void) {
  if (screen_id == SCREEN_SHOP) leave_screen_on_cancel(SCREEN_CLOSED, 0);
}

void update_item_bag_keys(void) {
  if (screen_id == SCREEN_ITEMS) leave_screen_on_cancel(SCREEN_MAIN_MENU, 0);
}

void update_equipment_screens(void) {
  if (screen_id == SCREEN_EQUIPMENT) leave_screen_on_cancel(SCREEN_MAIN_MENU, 2);
  if (screen_id == SCREEN_WEAPON_SLOT || screen_id == SCREEN_EQUIPMENT_LIST)
    leave_screen_on_cancel(SCREEN_EQUIPMENT, 0);
}
