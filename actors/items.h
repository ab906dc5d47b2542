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
// The holy (type 5: holy water 650..659) or dark (type 6: poisons 660..669)
// items in the bag, each counting its rank + 1.
void count_holy_dark_items(int32_t type, float* total);
// Adds a spell to the first empty entry of the learned list unless it is
// already there; with all 40 entries taken nothing happens.
void learn_spell(int32_t id);

// Sums the worn equipment into the heroine's attack and defence values.
void recompute_equipment_stats(void);

// The learned spells and weapon techniques by id (the chanted ones are named
// with the turn start).
enum SpellId {
  SPELL_NONE = 0,
  SPELL_MEDIKAMENT = 1,
  SPELL_HOLY_HEALING = 2,
  SPELL_CURE_POISON = 5,
  SPELL_WARM_UP = 6,
  SPELL_FIRE_KNIFE = 11,
  SPELL_WATER_WALL = 12,
  SPELL_WIND_KNIFE = 13,
  SPELL_EARTH_STAFF = 14,
  SPELL_LIGHT_SWORD = 15,
  SPELL_POISON_MIST = 16,
  SPELL_GLITTER = 17,
  SPELL_ICE_SABER = 18,
  SPELL_SHOCK_WAVE = 19,
  SPELL_THORN_BIND = 20,
  SPELL_FLAME_VORTEX = 21,
  SPELL_WATER_TORRENT = 22,
  SPELL_STORM_BLADES = 23,
  SPELL_EARTH_SHOCK = 24,
  SPELL_WHITE_WINGS = 25,
  SPELL_BUTT_STRIKE = 81,
  SPELL_HEAVY_BLOW = 82,
  SPELL_FULL_FORCE = 83,
  SPELL_DRAGON_SLASH = 84,
  SPELL_FLASH_CUT = 85,
  SPELL_SPIN_ATTACK = 86,
  SPELL_DOUBLE_HIT = 87,
  SPELL_TRIPLE_HIT = 88,
  SPELL_QUADRUPLE_HIT = 89,
};

// The equipment screens' comparison: the weapon values when the screens
// opened, and those of a candidate set with its nine resistance sums.
struct EquipmentCompare {
  int32_t snapshot_attack, snapshot_magic, snapshot_attribute, snapshot_weight;
  int32_t snapshot_spare;
  int32_t preview_attack, preview_magic, preview_attribute, preview_weight;
  int32_t preview_spare;
  int32_t resistances[9];
};

extern EquipmentCompare equipment_compare;
// The worn equipment's resistance sums by attribute (entries 0..8 used).
extern int32_t equipment_resistances[20];

void get_weapon_stats(int32_t id, int32_t* attack, int32_t* magic, int32_t* attribute, int32_t* weight);
void preview_equipment_stats(int32_t weapon, int32_t spare1, int32_t spare2, int32_t clothes, int32_t hat,
                             int32_t earring);
void snapshot_equipment_stats(void);
// Name and two description lines into lookup_result.
void get_spell_text(int32_t id);
void get_spell_params(int32_t id, int32_t* cost, int32_t* element1, int32_t* element2_or_rule, int32_t* icon,
                      int32_t* minimum1, int32_t* minimum2, int32_t* type);
