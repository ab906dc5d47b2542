// Enemy skills: the skill ids of an enemy's skill list, their state offsets,
// what each special enemy does when one of its active skills fires, and which
// active entry a special enemy prefers this turn.
#pragma once

#include <cstdint>

enum EnemySkill {
  ESKILL_SLOW_STRIKE = 1,
  ESKILL_STRIKE = 2,
  ESKILL_PREEMPTIVE_STRIKE = 3,
  ESKILL_DOUBLE_STRIKE = 4,
  ESKILL_BODY_BLOW = 5,
  ESKILL_RUSH = 6,
  ESKILL_CANCEL_OUT = 7,
  ESKILL_FORESIGHT = 10,
  ESKILL_SEARCH = 12,
  ESKILL_FLEE = 13,
  ESKILL_WARP = 14,
  ESKILL_CALL_ALLY = 15,
  ESKILL_STONE_BREAK = 16,
  ESKILL_ADDED_EFFECT = 17,
  ESKILL_HP_DRAIN = 18,
  ESKILL_CRITICAL = 19,
  ESKILL_LOW_JUMP = 20,
  ESKILL_HIGH_JUMP = 21,
  ESKILL_SMALL = 22,
  ESKILL_LARGE = 23,
  ESKILL_IMMOBILE = 24,
  ESKILL_LEDGE_ATTACK = 25,
  ESKILL_SPEAR = 26,
  ESKILL_GUARD = 29,
  ESKILL_MAGIC = 30,
  ESKILL_CHANT_MAGIC = 31,
  ESKILL_GREAT_MAGIC = 32,
  ESKILL_BREATH = 33,
  ESKILL_TERRAIN_HEAL_FIRE = 35,
  ESKILL_TERRAIN_HEAL_WATER = 36,
  ESKILL_TERRAIN_HEAL_WIND = 37,
  ESKILL_TERRAIN_HEAL_EARTH = 38,
  ESKILL_FUSION = 39,
  ESKILL_SINGLE_SHOT = 40,
  ESKILL_RAPID_FIRE = 41,
  ESKILL_BARRAGE_BREATH = 42,
  ESKILL_RALLY = 46,
  ESKILL_TENTACLE = 47,
  ESKILL_CARD = 49,
};

// An entry is the skill id plus a state offset: 100 per rest turn left, or one
// of the charge offsets while it charges.
enum {
  SKILL_INTERVAL_STEP = 100,
  SKILL_CHARGING = 900,
  SKILL_CHARGING_LONG = 1000,
  SKILL_CHARGING_LONGER = 1100,
};

// The key with which the stone-breaking attack is used (kind code 900).
enum { STONE_BREAK_KIND = 900, STONE_BREAK_KEY = 5 };
// A boss choice asking the enemy to keep its distance.
enum { BOSS_KEEP_AWAY = 15 };

// Uses the active skill of list position `key` (7, 8, 9), releases the card
// charged there (17, 18, 19), or, with kind 900 and key 5, breaks a stone.
// *result: 0 nothing happened, 1 used, 2 used and a card began to charge.
void use_enemy_skill(int32_t kind, int32_t key, int32_t cell_x, int32_t cell_z, float height,
                     int32_t target_x, int32_t target_z, int32_t slot, int32_t* result);

// The entry a special enemy prefers this turn into *choice: 7, 8 or 9, 0 none
// this turn, 15 keep a distance, or -1 (left as it is) for no preference.
void choose_boss_skill_slot(int32_t kind, int32_t hp, int32_t cell_x, int32_t cell_z,
                            int32_t target_x, int32_t target_z, float height, float player_y,
                            float player_start_y, int32_t sleep_turns, int32_t research_step,
                            int32_t* choice);

// A skill's name and two description lines into lookup_result (text, line1,
// line2); state values answer with their base skill.
void get_enemy_skill_text(int32_t id);
