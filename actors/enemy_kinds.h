// The enemy kind tables: names, values, skills, resistances, drops and the
// random-encounter choice of each floor. Every lookup sets its defaults first,
// then walks its rows in order; a later matching row overwrites an earlier one.
#pragma once

#include <cstdint>

// An enemy's kind; 0 is no enemy (a free slot).
enum EnemyKind {
  ENEMY_NONE = 0,
  ENEMY_BANSHEE = 1,
  ENEMY_GREEN_GEL = 2,
  ENEMY_DARK_EYE = 3,
  ENEMY_GESPENST = 4,
  ENEMY_EARTH_HORSE = 5,
  ENEMY_TIME_READER = 6,
  ENEMY_STAR_CROWN = 7,
  ENEMY_GREAT_OWL = 8,
  ENEMY_STAR_BLOCK = 9,
  ENEMY_MYCONID = 10,
  ENEMY_UNDINE = 11,
  ENEMY_FLAME_LANCER = 13,
  ENEMY_GOLEM = 14,
  ENEMY_THUNDER_ELEMENT = 15,
  ENEMY_MIDDLE_MYCONID = 16,
  ENEMY_STAR_CROWN_P = 17,
  ENEMY_COMMON_BANSHEE = 18,
  ENEMY_WINE_GESPENST = 19,
  ENEMY_KELPIE = 20,
  ENEMY_WHITE_BOX = 21,
  ENEMY_GOBLIN_GESPENST = 22,
  ENEMY_G_CUBE = 24,
  ENEMY_PURPLE_DEMON_FLOWER = 25,
  ENEMY_MUSHROOM_PIXIE = 26,
  ENEMY_UNCLE_GHOST = 27,
  ENEMY_ICE_GESPENST = 28,
  ENEMY_FIRE_GESPENST = 29,
  ENEMY_SNOW_OWL = 30,
  ENEMY_FIRE_SPIRIT_ORE = 31,
  ENEMY_WATER_SPIRIT_ORE = 32,
  ENEMY_WIND_SPIRIT_ORE = 33,
  ENEMY_EARTH_SPIRIT_ORE = 34,
  ENEMY_RAINBOW_SPIRIT_ORE = 35,
  ENEMY_RAINBOW_SPIRIT_ORE_2 = 38,
  ENEMY_ICE_GEL = 39,
  ENEMY_SORCERER_GHOST = 40,
  ENEMY_WIZARD_GHOST = 41,
  ENEMY_BLOOD_GEL = 42,
  ENEMY_GOLDEN_GEL = 43,
  ENEMY_SOWETO_MEISTER = 44,
  ENEMY_RED_GHOST = 45,
  ENEMY_SKY_MYCONID = 46,
  ENEMY_RABBIT_METAL = 51,
  ENEMY_ALRAUNE = 55,
  ENEMY_ELDER_ALRAUNE = 56,
  ENEMY_MOON_FLOWER = 57,
  ENEMY_SOLINGEN = 58,
  ENEMY_NIGHTMARE = 59,
  ENEMY_ALBINO_BANSHEE = 60,
  ENEMY_GESPENST_KING = 64,
  ENEMY_C_CUBE = 65,
  ENEMY_MOON_DOPPELGANGER = 71,
  ENEMY_FIRE_DOPPELGANGER = 72,
  ENEMY_WATER_DOPPELGANGER = 73,
  ENEMY_WIND_DOPPELGANGER = 74,
  ENEMY_GOLD_DOPPELGANGER = 75,
  ENEMY_EARTH_DOPPELGANGER = 76,
  ENEMY_MENTOR = 81,
  ENEMY_MYSTERY_NECROMANCER = 85,
  ENEMY_NECROMANCER = 86,
  ENEMY_ALLY = 87,
  ENEMY_NECROMANCER_2 = 89,
  ENEMY_MOON_TRIAL = 90,
  ENEMY_FIRE_TRIAL = 92,
  ENEMY_WATER_TRIAL_1 = 94,
  ENEMY_WATER_TRIAL_2 = 95,
  ENEMY_WATER_TRIAL_3 = 96,
  ENEMY_WIND_TRIAL_1 = 97,
  ENEMY_WIND_TRIAL_2 = 98,
  ENEMY_GOLD_TRIAL_1 = 99,
  ENEMY_GOLD_TRIAL_2 = 100,
  ENEMY_EARTH_TRIAL = 101,
  ENEMY_CURSON = 105,
  ENEMY_GRAND_TRIAL = 106,
  ENEMY_MENTOR_2 = 121,
  ENEMY_NECROMANCER_3 = 200,
  ENEMY_NECROMANCER_4 = 201,
  ENEMY_BANSHEE_2 = 210,
  ENEMY_MUSHROOM_PIXIE_2 = 211,
  ENEMY_FIRE_TRIAL_2 = 212,
};

// The family of a kind, also drawn as its icon cell; 1 and 5 are unused.
enum EnemyFamily {
  FAMILY_GEL = 0,
  FAMILY_PLANT = 2,
  FAMILY_FAIRY = 3,  // the default
  FAMILY_ANIMAL = 4,
  FAMILY_HUMAN = 6,
  FAMILY_DRAGONKIN = 7,
  FAMILY_SPIRIT = 8,
  FAMILY_FROST = 9,
  FAMILY_GHOST = 10,
  FAMILY_PHANTOM = 11,
  FAMILY_NAMED_DEMON = 12,
  FAMILY_CONSTRUCT = 13,
  FAMILY_TRIAL_LESSER = 14,
  FAMILY_TRIAL = 15,
};

enum {
  ENEMY_SKILL_SET_LENGTH = 10,
  ENEMY_RESISTANCE_COUNT = 9,  // Attribute 0..8
  ENEMY_DROP_COUNT = 3,
  // The grand trial's forms 0..4 are looked up in the resistance table as
  // this base + form.
  GRAND_TRIAL_FORM_BASE = 1100,
};

// Name, line 1 and line 2 of the last kind looked up.
extern const char* enemy_lookup_text[3];

// The kind's values through the pointers; name, line 1 and line 2 into
// lookup_result (text, line1, line2) and enemy_lookup_text. A kind without a
// row answers HP 1, no rewards, attack 0, scale code 0, family 3 and "　".
void get_enemy_kind_data(int32_t kind, int32_t* hp, int32_t* exp, int32_t* coin, int32_t* attack,
                         int32_t* scale_code, int32_t* family);
// The ten skill ids of the kind's skill list; without a row: 2, then nine 0.
void get_enemy_skill_set(int32_t kind, int32_t* s0, int32_t* s1, int32_t* s2, int32_t* s3,
                         int32_t* s4, int32_t* s5, int32_t* s6, int32_t* s7, int32_t* s8,
                         int32_t* s9);
// The nine resistances in Attribute order, in percent; without a row all 0.
void get_enemy_resistances(int32_t kind, int32_t* r0, int32_t* r1, int32_t* r2, int32_t* r3,
                           int32_t* r4, int32_t* r5, int32_t* r6, int32_t* r7, int32_t* r8);
// The three drop codes tried at defeat; without a row all 0.
void get_enemy_drops(int32_t kind, int32_t* d0, int32_t* d1, int32_t* d2);
// The kind of a random encounter on target cell (x, z) of the given floor,
// with the heroine on (player_x, player_z), the day clock and battle_counter;
// 0 for none.
void pick_encounter_enemy(int32_t roll, int32_t area, int32_t floor, int32_t x, int32_t z,
                          int32_t player_x, int32_t player_z, int32_t clock, int8_t counter,
                          int32_t* kind);

// Whether the kind has a row in the kind table (0 and unknown kinds have none).
bool is_enemy_kind(int32_t kind);
// Rows of the kind table for the content tools (false past the end).
bool get_enemy_kind_row(int32_t i, int32_t* kind);
