// Items, equipment, the bag and spells: the item, weapon, armour and spell
// tables with their texts, prices and stats, the equipment sums, the bag of
// 8 x 10 cells with its wide clothes and hats, the learned-spell list and the
// pick-up of spirit stones.
#pragma once

#include <cstdint>

// An item id is family x 10 + digit. In a rank family the digit is the
// item's rank; in a variant family each digit is its own item.
enum ItemFamily {
  ITEM_FAMILY_HEAL_HERB = 1,
  ITEM_FAMILY_HEART_HERB = 2,
  ITEM_FAMILY_AETHER_VIAL = 3,
  ITEM_FAMILY_CRYSTAL = 4,
  ITEM_FAMILY_ELIXIR = 5,
  ITEM_FAMILY_ANTIDOTE = 6,
  ITEM_FAMILY_SPICY_MEDICINE = 7,
  ITEM_FAMILY_THROAT_DROP = 8,
  ITEM_FAMILY_FAIRY_SHORTCUT = 9,
  ITEM_FAMILY_SUBSTITUTE_DOLL = 10,
  ITEM_FAMILY_CHEESE = 11,
  ITEM_FAMILY_SANDWICH = 12,
  ITEM_FAMILY_HEALING_POTION = 21,
  ITEM_FAMILY_POWER_POTION = 22,
  ITEM_FAMILY_MAGIC_POTION = 23,
  ITEM_FAMILY_GUARD_POTION = 24,
  ITEM_FAMILY_BARRIER_POTION = 25,
  ITEM_FAMILY_ULTIMATE_POTION = 26,
  ITEM_FAMILY_PHYSICAL_SHIELD = 31,
  ITEM_FAMILY_MAGIC_SHIELD = 32,
  ITEM_FAMILY_FIRE_SHIELD = 33,
  ITEM_FAMILY_AQUA_SHIELD = 34,
  ITEM_FAMILY_WIND_SHIELD = 35,
  ITEM_FAMILY_EARTH_SHIELD = 36,
  ITEM_FAMILY_ICE_SHIELD = 37,
  ITEM_FAMILY_THUNDER_SHIELD = 38,
  ITEM_FAMILY_PURE_SHIELD = 39,
  ITEM_FAMILY_RECOVERY_CARD = 41,
  ITEM_FAMILY_SUPPORT_CARD = 42,
  ITEM_FAMILY_ATTACK_CARD = 43,
  ITEM_FAMILY_HIGH_ATTACK_CARD = 44,
  ITEM_FAMILY_SPIRIT_MAGIC_BOOK = 51,
  ITEM_FAMILY_STAR_MAGIC_BOOK = 52,
  ITEM_FAMILY_BLACK_AND_HOLY_BOOK = 53,
  ITEM_FAMILY_WEAPON_ART_BOOK = 54,
  ITEM_FAMILY_ADVANCED_SPIRIT_BOOK = 57,
  ITEM_FAMILY_BEAST_MAGIC_FOOD = 61,
  ITEM_FAMILY_HOLY_WATER = 65,
  ITEM_FAMILY_POISON = 66,
  ITEM_FAMILY_SPIRIT_CALL = 70,
  ITEM_FAMILY_STONE_ITEM = 71,
  ITEM_FAMILY_BAG = 72,
  ITEM_FAMILY_SUSPICIOUS_DRINK = 79,
  ITEM_FAMILY_JUNK = 80,
  ITEM_FAMILY_MATERIAL = 81,
};

enum WeaponClass {
  WEAPON_NONE = -1,
  WEAPON_STAFF = 0,
  WEAPON_ROD = 1,
  WEAPON_HAMMER = 2,
  WEAPON_SWORD = 3,
};

enum ArmorClass {
  ARMOR_NONE = -1,
  ARMOR_CLOAK = 0,
  ARMOR_DRESS = 1,
  ARMOR_CLOTHES = 2,
  ARMOR_WITCH_HAT = 3,
  ARMOR_ROUND_HAT = 4,
  ARMOR_HEAD_ORNAMENT = 5,  // crown or ribbon
  ARMOR_ACCESSORY = 6,      // earring, tablet or ring
};

// Index into `equipment`; a slot holds the equipment id (not 3000 + id), 0 none.
enum EquipSlot {
  EQUIP_WEAPON = 0,
  EQUIP_SPARE_WEAPON_1 = 1,
  EQUIP_SPARE_WEAPON_2 = 2,
  EQUIP_CLOTHES = 5,
  EQUIP_HAT = 6,
  EQUIP_EARRING = 7,
  EQUIP_SLOT_COUNT = 20,
};

enum SpellId {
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
  SPELL_JET_BLACK = 26,
  SPELL_SUNSHINE = 27,
  SPELL_VOLCANO = 31,
  SPELL_DOWNPOUR = 32,
  SPELL_LIFE_WIND = 33,
  SPELL_IRON_STRIKE = 34,
  SPELL_SHINING_HORIZON = 35,
  SPELL_BLACK_CLAW = 36,
  SPELL_EXPLOSION = 37,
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

// What may block a spell: weakness blocks physical techniques, a seal magic.
enum TechniqueType {
  TECHNIQUE_UNRESTRICTED = 0,
  TECHNIQUE_PHYSICAL = 1,
  TECHNIQUE_MAGIC = 2,
};

// The weapon a technique needs, by the class of the weapon in hand: the
// second requirement of a spell holds one of these instead of an element.
enum WeaponRule {
  WEAPON_RULE_STAFF_OR_ROD = -50,
  WEAPON_RULE_NOT_SWORD = -51,  // staff, rod or hammer
  WEAPON_RULE_STAFF_OR_SWORD = -52,
  WEAPON_RULE_HAMMER = -53,
  WEAPON_RULE_SWORD = -54,
};

enum {
  BAG_CELLS = 80,
  BAG_ROWS = 8,
  BAG_COLUMNS = 10,
  LEARNED_SPELL_ENTRIES = 40,  // the part of `learned_spells` the lists use
};

// The cells of a wide item around its code: 9002 9000 code 9001 9003.
enum BagFiller {
  BAG_FILLER_LEFT = 9000,
  BAG_FILLER_RIGHT = 9001,
  BAG_FILLER_FAR_LEFT = 9002,
  BAG_FILLER_FAR_RIGHT = 9003,
};

// Name and description lines into lookup_result (text, line 1, line 2),
// price into its value, rank flag into its extra value.
void get_item_text(int32_t family, int32_t digit);
// Class through the pointer; name, lines, model id (value) and price into lookup_result.
void get_weapon_text(int32_t id, int32_t* equipment_class);
void get_armor_text(int32_t id, int32_t* equipment_class);
// A weapon's values, for every id of its ten (id..id + 9); 0 without a row.
void get_weapon_stats(int32_t id, int32_t* attack, int32_t* magic, int32_t* attribute, int32_t* weight);
// Resistance modifiers in percent, attributes 0..8: a weapon's for its ten
// ids, an armour's for its own id; 0 without a row.
void get_equipment_resistances(int32_t id, int32_t* r0, int32_t* r1, int32_t* r2, int32_t* r3, int32_t* r4,
                               int32_t* r5, int32_t* r6, int32_t* r7, int32_t* r8);

// Sums the worn equipment into the heroine's attack and resistance values.
void recompute_equipment_stats(void);
// The same sums for a candidate set, into the preview of `equipment_compare`.
void preview_equipment_stats(int32_t weapon, int32_t spare1, int32_t spare2, int32_t clothes, int32_t hat,
                             int32_t earring);
// Copies the worn sums into the snapshot of `equipment_compare`.
void snapshot_equipment_stats(void);

// Whether an id names something the game has: an item when a row of the item
// table covers it; equipment when it is one of a weapon's ten ids (the ids
// its stats answer for) or an armour's own id. Saves, floors and pick-ups
// keep only codes that name one.
bool item_exists(int32_t id);
bool equipment_exists(int32_t id);

// Puts an item or equipment code into the bag: scratch_flag 1 when placed,
// 0 when the bag has no room (the bag is then unchanged).
void add_item(int32_t code);
// Empties the first cell holding the code; a wide item's fillers stay for
// the caller to clear. 1 when a cell was emptied.
int32_t remove_item(int32_t code);
// The first cell holding an id in first..first + 9 (-1 none) and that id's digit.
void find_item_family(int32_t first, int32_t* cell, int32_t* digit);
// The holy (type 5: holy water 650..659) or dark (type 6: poisons 660..669)
// items in the bag, each counting its rank + 1.
void count_holy_dark_items(int32_t type, float* total);

// 1 when the spell is among the first 40 entries of the learned list.
void is_spell_learned(int32_t id, int32_t* flag);
// Adds a spell to the first empty entry of the learned list unless it is
// already there; with all 40 entries taken nothing happens.
void learn_spell(int32_t id);
// Name and two description lines into lookup_result.
void get_spell_text(int32_t id);
// Cost in AETHER; first element (1..4) with its minimum; second element with
// its minimum, or a WeaponRule; attribute icon (-1 none); TechniqueType.
void get_spell_params(int32_t id, int32_t* cost, int32_t* element1, int32_t* element2_or_rule, int32_t* icon,
                      int32_t* minimum1, int32_t* minimum2, int32_t* type);

// An element stone under the heroine is taken while she can carry more;
// otherwise it turns into the spirit of its element and stays.
void pick_up_spirit_stone(void);
