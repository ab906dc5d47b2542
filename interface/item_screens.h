// The item bag, the shops and the equipment screens. Not built yet: each
// screen only goes back to where it was opened from on the cancel key.
#pragma once

void update_item_bag_grid(void);
void update_shop_screen(void);
void update_item_bag_keys(void);
void update_equipment_screens(void);
