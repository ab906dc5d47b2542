// The heroine and the story: where she is, her vitals, levels, statistics,
// stones, equipment, bag, spells, statuses, the calendar and the progress
// bytes. Plain globals, read and written directly by the game's parts.
#pragma once

#include <cstdint>

// Indices of `growth`.
enum GrowthIndex {
  GROWTH_STR = 0,
  GROWTH_MAG = 1,
  GROWTH_FAITH = 2,
  GROWTH_HP = 3,
  GROWTH_MAX_LEVEL = 8,
  GROWTH_UNSPENT = 9,
};

// Indices of `spirit_stones`.
enum StoneIndex {
  STONE_WHITE = 0,
  STONE_FIRE = 1,
  STONE_WATER = 2,
  STONE_WIND = 3,
  STONE_EARTH = 4,
  STONE_SELECTED = 8,
  STONE_LIMIT = 9,
};

// Indices of `records`.
enum RecordIndex {
  RECORD_COIN = 0,
  RECORD_TRIALS = 3,
  RECORD_FAINT_TIME = 4,
  RECORD_FAINT_HUNGER = 5,
  RECORD_FAINT_TOTAL = 6,
};

// Indices of `srpg`.
enum ProgressIndex {
  PROGRESS_MAIN = 0,
  PROGRESS_FPS_SETTING = 15,
  PROGRESS_MAP_SIZE = 16,
  PROGRESS_NUMPAD_MODE = 17,
  PROGRESS_CAMERA_LOCK = 18,
  PROGRESS_SKILL_ROW = 19,
};

enum StatusEffect {
  STATUS_POISON = 0,
  STATUS_WEAKNESS = 1,
  STATUS_SEAL = 2,
  STATUS_CHILL = 3,
  STATUS_CONFUSION = 4,
  STATUS_SLEEP = 5,
  STATUS_PARALYSIS = 6,
  STATUS_COUNT = 7,
};

enum BuffKind {
  BUFF_NONE = 0,
  BUFF_REGEN = 1,
  BUFF_PHYSICAL_ATTACK = 2,
  BUFF_MAGIC_ATTACK = 3,
  BUFF_PHYSICAL_GUARD = 4,
  BUFF_ELEMENT_GUARD = 5,
  BUFF_ULTIMATE = 6,
  BUFF_SANDWICH = 21,
};

enum ShieldKind {
  SHIELD_NONE = 0,
  SHIELD_ICE_HALF = 7,
  SHIELD_LIGHTNING_HALF = 8,
  SHIELD_PHYSICAL = 11,
  SHIELD_MAGIC = 12,
};

// Location.
extern int32_t current_area;
extern int32_t current_floor;
extern int32_t player_cell_x, player_cell_z;
extern int32_t player_cell_level;
extern int8_t current_room_x, current_room_z;
extern float player_position[3];
extern int32_t player_facing_degrees, player_facing_key;
extern uint8_t player_form_saved;
extern uint8_t player_costume;

// Vitals, level and statistics.
extern int32_t player_hp;
extern int32_t player_max_hp_base;
extern int32_t player_aether_exp;
extern int8_t player_level;
extern int8_t player_str_base, player_mag_base;
extern int32_t player_satiety;
extern int32_t status_turns[STATUS_COUNT];
extern int8_t buff_kind, buff_turns;
extern int8_t shield_kind, shield_turns;

// Growth, stones, money.
extern int8_t growth[10];
extern int8_t spirit_stones[10];
extern int32_t records[10];

// Equipment and inventory.
extern int32_t equipment[20];
extern int32_t equipment_shadow[20];
extern int32_t item_bag[80];
extern uint8_t learned_spells[60];
extern uint8_t object_collected[120];
extern int8_t defeat_counts[120];
extern int32_t item_in_use;
// Sum of the weights of the three weapon slots, never below -9.
extern int32_t equipment_weight;
// The worn weapon's attack, magic and attribute (the equipment sums).
extern int32_t weapon_attack, weapon_magic, weapon_attribute;
// Resistance modifiers of the worn equipment summed, attributes 0..8 (of 20).
extern int32_t equipment_resistances[20];

// The equipment screens' comparison: a snapshot of the worn weapon values,
// the preview of a candidate set, and nine resistance sums (the snapshot's
// or the preview's, whichever was computed last).
struct EquipmentCompare {
  int32_t snapshot_attack, snapshot_magic, snapshot_attribute, snapshot_weight;
  int32_t spare0;
  int32_t preview_attack, preview_magic, preview_attribute, preview_weight;
  int32_t spare1;
  int32_t resistances[9];
};
extern EquipmentCompare equipment_compare;

// Calendar.
extern int8_t weekday;
// Weeks passed. A signed byte: the count stops at WEEK_NUMBER_MAX rather than
// wrap to a negative week (which would hide the week and the shops' weekly stock).
extern int8_t week_number;
enum { WEEK_NUMBER_MAX = 127 };
extern float day_clock;

// Progress and flags.
extern int8_t srpg[20];
extern int8_t gmikp[60];
extern int8_t map_pp[20];
extern int32_t progress_value;

// Max HP: (int)(HP points x 1.5) + the base.
int32_t max_hp(void);
// Experience needed for the next level: ELV x ELV x 12 - 5.
int32_t next_exp(void);
