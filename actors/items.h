// Items, equipment, the bag and spells: the item and equipment texts, and
// putting items into the bag.
#pragma once

#include <cstdint>

// Name and description lines into lookup_result (text, line 1, line 2),
// price into its value, rank flag into its extra value.
void get_item_text(int32_t family, int32_t digit);
// Class through the pointer; name, lines, model id (value) and price into lookup_result.
void get_weapon_text(int32_t id, int32_t* equipment_class);
void get_armor_text(int32_t id, int32_t* equipment_class);
// Puts an item or armour code into the bag: scratch_flag 1 when placed, 0
// when the bag has no room (the bag is then unchanged).
void add_item(int32_t code);
// Empties the first bag cell holding the code: 1 when a cell was emptied.
int32_t remove_item(int32_t code);
// A spirit stone on the heroine's cell is taken when she can carry it.
void pick_up_spirit_stone(void);
// The holy (type 5: holy water 650..659) or dark (type 6: poisons 660..669)
// items in the bag, each counting its rank + 1.
void count_holy_dark_items(int32_t type, float* total);
// Adds a spell to the first empty entry of the learned list unless it is
// already there; with all 40 entries taken nothing happens.
void learn_spell(int32_t id);

// Sums the worn equipment into the heroine's attack and defence values.
void recompute_equipment_stats(void);
