// The heroine's and the story's globals, all zero at program load.
#include "core/player_state.h"

// Each of these globals starts at zero until a load or a new game fills it.
int32_t current_area;
int32_t current_floor;
int32_t player_cell_x, player_cell_z;
int32_t player_cell_level;
int8_t current_room_x, current_room_z;
float player_position[3];
int32_t player_facing_degrees, player_facing_key;
uint8_t player_form_saved;
uint8_t player_costume;

int32_t player_hp;
int32_t player_max_hp_base;
int32_t player_aether_exp;
int8_t player_level;
int8_t player_str_base, player_mag_base;
int32_t player_satiety;
int32_t status_turns[STATUS_COUNT];
int8_t buff_kind, buff_turns;
int8_t shield_kind, shield_turns;

int8_t growth[10];
int8_t spirit_stones[10];
int32_t records[10];

int32_t equipment[20];
int32_t equipment_shadow[20];
int32_t item_bag[80];
uint8_t learned_spells[60];
uint8_t object_collected[120];
int8_t defeat_counts[120];
int32_t item_in_use;
int32_t equipment_weight;
int32_t weapon_attack, weapon_magic, weapon_attribute;
int32_t equipment_resistances[20];
EquipmentCompare equipment_compare;

int8_t weekday;
int8_t week_number;
// A save keeps this clock only as a truncated integer, and a load brings it into -1..9999.
float day_clock;

int8_t srpg[20];
int8_t gmikp[60];
int8_t map_pp[20];
int32_t progress_value;

// The growth HP byte times 1.5, truncated, plus the base: a byte of 7 gives 10, so a base of 40
// makes 50.
int32_t max_hp(void) { return (int32_t)(growth[GROWTH_HP] * 1.5) + player_max_hp_base; }

// The experience for the next level: at level 3 it is 3*3*12-5 = 103.
int32_t next_exp(void) { return (int32_t)player_level * player_level * 12 - 5; }
