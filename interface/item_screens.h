// The item bag, the shops and the equipment screens: using, putting down and
// examining what the heroine carries, buying from the keepers, and changing
// the weapon in hand, the carried weapons and the worn clothes, hat and earring.
#pragma once

#include <cstdint>

// The bag cell of each armour candidate the armour list shows.
extern uint8_t item_list_bag_cell[80];
// The keeper's last line, 0..5.
extern int32_t shop_reply;

enum ShopReply {
  SHOP_REPLY_WELCOME = 0,
  SHOP_REPLY_THANKS = 1,
  SHOP_REPLY_FULL = 2,
  SHOP_REPLY_NO_MONEY = 3,
  SHOP_REPLY_WEAPON_HELD = 4,
  SHOP_REPLY_SENT_HOME = 5,
};

enum { MONEY_MAX = 999999 };

// The picture of an item code in a bag or shop cell.
int item_picture_code(int32_t v);
// What a shop asks for stock entry s: the table's price, a quarter in the
// fairy shop; 0 for an empty or unknown entry.
int32_t shop_price(int32_t s);
// Money with all six digits: draw_number_small shows at most five.
void draw_money(int x, int y, int32_t money);

void update_item_bag_grid(void);
void update_shop_screen(void);
void update_item_bag_keys(void);
void update_equipment_screens(void);
