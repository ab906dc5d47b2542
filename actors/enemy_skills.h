// Enemy skills: the skill ids of an enemy's skill list, their state offsets,
// and which active entry a special enemy prefers this turn.
#pragma once

#include <cstdint>

enum EnemySkill {
  ESKILL_SLOW_STRIKE = 1,
  ESKILL_STRIKE = 2,
  ESKILL_BODY_BLOW = 5,
  ESKILL_RUSH = 6,
  ESKILL_FORESIGHT = 10,
  ESKILL_SEARCH = 12,
  ESKILL_FLEE = 13,
  ESKILL_WARP = 14,
  ESKILL_LOW_JUMP = 20,
  ESKILL_SMALL = 22,
  ESKILL_LARGE = 23,
  ESKILL_IMMOBILE = 24,
  ESKILL_LEDGE_ATTACK = 25,
};

// An entry is the skill id plus a state offset.
enum { SKILL_INTERVAL_STEP = 100, SKILL_CHARGING = 900 };

// The entry a special enemy prefers this turn into *choice: 7, 8 or 9, 0 none
// this turn, 15 keep a distance, or -1 (left as it is) for no preference.
void choose_boss_skill_slot(int32_t kind, int32_t hp, int32_t cell_x, int32_t cell_z,
                            int32_t target_x, int32_t target_z, float height, float player_y,
                            float player_start_y, int32_t sleep_turns, int32_t research_step,
                            int32_t* choice);
