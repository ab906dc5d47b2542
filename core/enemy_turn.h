// The enemy turn: in the first frame of a turn every live enemy decides what
// it does (wakes, attacks, steps, keeps its distance, teleports or uses a
// skill) and claims its destination cell at once; the enemy actor plays the
// decision out over the following frames.
#pragma once

#include <cstdint>

// What an enemy left for its actor this turn (enemy_turn_action).
enum EnemyTurnAction {
  ENEMY_ACT_NONE = 0,
  ENEMY_ACT_STEP = 1,           // 1..9: a step toward that keypad direction; the cell is claimed
  ENEMY_ACT_WAKE = 10,          // has just noticed the heroine
  ENEMY_ACT_MELEE = 11,         // 11..19: 10 + keypad direction of the attacked cell
  ENEMY_ACT_SPECIAL_MOVE = 50,  // summoned allies, or teleported
  ENEMY_ACT_SKILL = 60,
  ENEMY_ACT_CHARGE = 61,
  ENEMY_ACT_CARD = 62,          // 62, 63, 64: the card of list position 7, 8, 9
};

// Decision marks of one enemy's turn.
enum { DECISION_OPEN = 0, DECISION_MADE = 1, DECISION_RESTING = 5 };

// The working values of one enemy's decision, shared with the skill steps.
struct EnemyDecision {
  int32_t mark;                  // DECISION_OPEN, _MADE or _RESTING (asleep or just woken)
  int32_t target_x, target_z;    // the cell it aims at
  int32_t random_x, random_z;    // the wandering target of a fleeing kind
  int32_t climb_limit;           // levels it may climb in one step
  int32_t boss_choice;           // -1 none, 0 no skill, 7/8/9 that entry only, 15 keep away
};

// Boss choice asking the enemy to keep seven cells from the heroine.
enum { BOSS_CHOICE_KEEP_AWAY = 15 };

// The stage of the field frame; does nothing unless turn_timer is exactly 1.0.
void run_enemy_turn(void);

// Two steps of an enemy's decision that the skill steps may also use: the
// cell it walks toward (the heroine, seven cells off her for a boss keeping
// away, or a fleeing kind's wandering target), and one step toward it while
// the decision is open (a diagonal needs both cells around the corner, the
// cell must be free; the new cell is claimed at once).
void choose_walk_target(int32_t slot, EnemyDecision* decision);
void walk_toward_target(int32_t slot, EnemyDecision* decision);

// The skill steps of the enemy turn, run for each live enemy at their places
// in its decision (each acts only while the decision allows it):
// the tentacle strike of a charged tentacle,
void run_tentacle_release(int32_t slot, EnemyDecision* decision);
// the grand trial's turning of the field element,
void run_field_change(int32_t slot, EnemyDecision* decision);
// breaking a spirit stone in the way,
void run_stone_break(int32_t slot, EnemyDecision* decision);
// charges, card release, card use, card rest and chant start,
void run_charges_and_cards(int32_t slot, EnemyDecision* decision);
// and the tentacle charge, calling allies, shots with their rests and the barrage.
void run_skill_attacks(int32_t slot, EnemyDecision* decision);
