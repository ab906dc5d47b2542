// The enemy turn. Each live enemy, in slot order, wakes or sleeps, picks its
// target, lets its skills act, attacks a neighbouring heroine, withdraws from
// an attack that cannot land, flees, teleports or steps toward its target.
// A step or teleport writes the new cell at once, so a later slot sees it as
// taken. Every neighbour is tested through the grid queries, which answer a
// cell off the floor as a wall.
#include "core/enemy_turn.h"

#include <cstdlib>

#include "actors/effects.h"
#include "actors/enemy_actor.h"
#include "actors/enemy_skills.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/grid_queries.h"
#include "interface/popups.h"
#include "platform/kit.h"

namespace {

// Ranges are in cells on each axis, so a sleeper wakes when the heroine is inside a square box
// around it; a kind above 120 never wakes by nearness.
enum { SEARCH_RANGE = 12, NOTICE_RANGE = 3, LAST_WAKING_KIND = 120 };
const int32_t FLEEING_KIND = 51;
// Written into skill position 9 when a fleeing enemy prepares; on its next open turn it vanishes.
const int32_t FLEE_READY = (int32_t)ESKILL_FLEE + (int32_t)SKILL_CHARGING;
// Written into skill position 3 after a teleport, so has_skill(…, ESKILL_WARP) fails until decide
// restores it on a later turn without a special move; no two teleports come on consecutive turns.
const int32_t WARP_RESTING = (int32_t)ESKILL_WARP + (int32_t)SKILL_INTERVAL_STEP;
enum { EFFECT_VANISH = 36 };
enum { BATTLE_FLAG_AWAKE = -1 };  // the byte 255

// Keeps a cell inside 1..58: 0 becomes 1 and 60 becomes 58.
int32_t clamp_cell(int32_t v) { return v < 1 ? 1 : v > 58 ? 58 : v; }

bool has_skill(int32_t slot, int32_t position, int32_t entry) {
  return enemy_skills[slot][position] == entry;
}

// Height level from world y at 300 units a level, truncated: y 650 gives 2.
int32_t enemy_level(int32_t slot) { return (int32_t)(enemy_y[slot] / 300.0f); }

// Strictly under 40%: with max HP 50, HP 19 qualifies and HP 20 does not.
bool below_warp_threshold(int32_t slot) {
  return (float)enemy_hp[slot] < 0.4f * (float)enemy_max_hp[slot];
}

// The query leaves its answer in scratch_floats[0], so it must be read straight after the call;
// under 2 counts as passable.
bool can_step(int32_t slot, int32_t x, int32_t z, int32_t limit) {
  check_step_limited(x, z, enemy_level(slot), limit);
  return scratch_floats[0] < 2.0f;
}

// Answer arrives in scratch_floats[1]; zero means no actor stands there.
bool is_free(int32_t slot, int32_t x, int32_t z) {
  check_cell_occupied(slot, x, z);
  return scratch_floats[1] == 0.0f;
}

// Keypad direction of a neighbouring offset.
int32_t keypad_of(int32_t dx, int32_t dz) {
  // Rows by dx, columns by dz: dx -1, dz 1 gives 7; dx 1, dz -1 gives 3. Both offsets must lie in
  // -1..1.
  static const int8_t keys[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};  // [dx + 1][dz + 1]
  return keys[dx + 1][dz + 1];
}

// Only a sleeper (state -5) is handled, and its mark becomes resting whether it wakes or not, so
// it neither attacks nor moves this turn.
void wake_if_near(int32_t slot, EnemyDecision* d) {
  if (enemy_state[slot] != -5) return;
  const bool searching = has_skill(slot, 1, ESKILL_SEARCH) || has_skill(slot, 7, ESKILL_SEARCH);
  const int32_t range = searching ? SEARCH_RANGE : NOTICE_RANGE;
  if (std::abs(player_cell_x - enemy_cell_x[slot]) <= range &&
      std::abs(player_cell_z - enemy_cell_z[slot]) <= range && enemy_kind[slot] <= LAST_WAKING_KIND) {
    enemy_turn_action[slot] = ENEMY_ACT_WAKE;
    enemy_state[slot] = 0;
    if (map_pp[12] == 1) map_pp[12] = BATTLE_FLAG_AWAKE;
  }
  d->mark = DECISION_RESTING;
}

// The default target is where the heroine stood before her move; foresight aims at her present
// cell, and a fleeing skill aims at a random clamped cell near her old one, saved for
// choose_walk_target.
void choose_target(int32_t slot, EnemyDecision* d) {
  d->target_x = player_previous_cell[0];
  d->target_z = player_previous_cell[2];
  if (has_skill(slot, 1, ESKILL_FORESIGHT)) {
    d->target_x = player_cell_x;
    d->target_z = player_cell_z;
  }
  if (has_skill(slot, 9, ESKILL_FLEE) || has_skill(slot, 9, FLEE_READY)) {
    d->target_x = clamp_cell(player_previous_cell[0] + GetRandomUpTo(4) - 2);
    d->target_z = clamp_cell(player_previous_cell[2] + GetRandomUpTo(4) - 2);
    d->random_x = d->target_x;
    d->random_z = d->target_z;
  }
}

// A melee attack on the target when it stands beside the enemy; a diagonal
// needs both cells around the corner passable.
void attack_if_adjacent(int32_t slot, EnemyDecision* d) {
  if (d->mark != DECISION_OPEN) return;
  const int32_t x = enemy_cell_x[slot], z = enemy_cell_z[slot];
  const int32_t dx = d->target_x - x, dz = d->target_z - z;
  // Only the eight neighbours qualify.
  if (std::abs(dx) > 1 || std::abs(dz) > 1 || (dx == 0 && dz == 0)) return;
  bool attack;
  if (dx == 0 || dz == 0)
    attack = can_step(slot, d->target_x, d->target_z, d->climb_limit);
  else
    attack = can_step(slot, x + dx, z, d->climb_limit) && can_step(slot, x, z + dz, d->climb_limit);
  if (!attack) return;
  enemy_step_target_x[slot] = (int8_t)d->target_x;
  enemy_step_target_z[slot] = (int8_t)d->target_z;
  // Action is 10 plus the keypad direction: a target at dx 1, dz 1 gives 19. State 1 marks a
  // committed attack, which the withdraw checks look for.
  enemy_turn_action[slot] = 10 + keypad_of(dx, dz);
  enemy_state[slot] = 1;
  d->mark = DECISION_MADE;
}

// One axis of keeping away: seven cells off the heroine, or one to the side
// when the enemy stands level with her on that axis.
int32_t keep_away(int32_t target, int32_t own) {
  // Heroine at 10, enemy at 14: the goal is 17, past the enemy on its far side.
  if (target < own) return clamp_cell(target + 7);
  if (own < target) return clamp_cell(target - 7);
  const float half = day_clock / 2.0f;
  // Level on this axis: a day_clock of 5 halves to 2.5, not whole, so the goal is one cell lower;
  // an even clock gives one higher.
  return clamp_cell(half != (float)(int32_t)half ? target - 1 : target + 1);
}

// Reopening the mark lets flee, teleport and walk choose another move for this enemy.
void withdraw(int32_t slot, EnemyDecision* d) {
  enemy_turn_action[slot] = ENEMY_ACT_NONE;
  enemy_state[slot] = 0;
  d->mark = DECISION_OPEN;
}

// A rush or body blow whose step cell now differs from the heroine's on both axes is called off,
// and the walk target becomes her previous cell.
void withdraw_unreachable_attack(int32_t slot, EnemyDecision* d) {
  const bool rushing = has_skill(slot, 0, ESKILL_BODY_BLOW) || has_skill(slot, 0, ESKILL_RUSH);
  if (rushing && enemy_state[slot] == 1 && d->mark == DECISION_MADE &&
      enemy_step_target_x[slot] != player_cell_x && enemy_step_target_z[slot] != player_cell_z) {
    withdraw(slot, d);
    d->target_x = player_previous_cell[0];
    d->target_z = player_previous_cell[2];
  }
  if (has_skill(slot, 3, ESKILL_WARP) && below_warp_threshold(slot) && enemy_state[slot] == 1)
    withdraw(slot, d);
  // Vertical reach: enemy at y 300 with reach 450 withdraws when she stands above 750 or below
  // -150.
  const float reach = has_skill(slot, 4, ESKILL_LEDGE_ATTACK) ? 750.0f : 450.0f;
  const float y = player_position[1];
  if (enemy_state[slot] == 1 && (y > enemy_y[slot] + reach || y < enemy_y[slot] - reach))
    withdraw(slot, d);
}

// Two turns for kind 51: boss choice 9 arms the flee without closing the mark, so it may still
// move; a later open turn removes the enemy, and decide stops at the zero kind.
void flee_or_prepare(int32_t slot, EnemyDecision* d) {
  if (enemy_kind[slot] != FLEEING_KIND) return;
  if (has_skill(slot, 9, FLEE_READY) && d->mark == DECISION_OPEN) {
    enemy_kind[slot] = 0;
    enemy_hp[slot] = 0;
    enemy_strike_pending[slot] = 0;
    update_battle_flag();
    add_effect(EFFECT_VANISH, enemy_x[slot], enemy_y[slot] + 250.0f, enemy_z[slot]);
    sound_effect_request = SE_WAAP;
    lookup_result.text = "逃走";
    show_alert_message();
    d->mark = DECISION_MADE;
    return;
  }
  if (d->boss_choice == 9 && has_skill(slot, 9, ESKILL_FLEE) && d->mark == DECISION_OPEN) {
    update_battle_flag();
    enemy_skills[slot][9] = FLEE_READY;
    sound_effect_request = SE_TAMA_W;
    add_effect(EFFECT_SPARK, enemy_x[slot], enemy_y[slot] + 250.0f, enemy_z[slot]);
  }
}

void teleport(int32_t slot, EnemyDecision* d) {
  if (!has_skill(slot, 3, ESKILL_WARP) || d->mark != DECISION_OPEN) return;
  // Half the time on a random draw, and always once below 40% HP.
  if (!(GetRandomUpTo(6) < 3 || below_warp_threshold(slot))) return;
  const int32_t x = clamp_cell(enemy_cell_x[slot] + GetRandomUpTo(4) - 2);
  const int32_t z = clamp_cell(enemy_cell_z[slot] + GetRandomUpTo(4) - 2);
  // An unusable cell cancels the teleport and leaves the mark open, so the enemy walks instead.
  if (!can_step(slot, x, z, d->climb_limit) || !is_free(slot, x, z)) return;
  enemy_turn_action[slot] = ENEMY_ACT_SPECIAL_MOVE;
  // Last and current cell both take the new cell.
  enemy_cell_x[slot] = enemy_last_cell_x[slot] = x;
  enemy_cell_z[slot] = enemy_last_cell_z[slot] = z;
  sound_effect_request = SE_WAAP;
  // Placed before place_actor_at_cell, so the effect shows where the enemy leaves.
  add_effect(EFFECT_VANISH, enemy_x[slot], enemy_y[slot] + 250.0f, enemy_z[slot]);
  place_actor_at_cell(3, slot, x, z);
  enemy_skills[slot][3] = WARP_RESTING;
  d->mark = DECISION_MADE;
}

// The ways of stepping toward the target, tried in order; a blocked diagonal
// falls through to the straight steps.
struct WalkRule {
  int8_t sx, sz;  // sign of target - enemy each axis must have (0: not tested)
  int8_t dx, dz;  // the step
};

// Diagonals first, then the x step, then the z step. Enemy at (5,5), target (8,9): signs 1,1 try
// (6,6), then (6,5), then (5,6).
const WalkRule walk_rules[] = {
    {-1, 1, -1, 1}, {1, 1, 1, 1}, {-1, -1, -1, -1}, {1, -1, 1, -1},
    {-1, 0, -1, 0}, {1, 0, 1, 0}, {0, -1, 0, -1},   {0, 1, 0, 1},
};

int32_t sign_of(int32_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

void walk(int32_t slot, EnemyDecision* d) {
  const int32_t x = enemy_cell_x[slot], z = enemy_cell_z[slot];
  const int32_t sx = sign_of(d->target_x - x), sz = sign_of(d->target_z - z);
  for (const WalkRule& r : walk_rules) {
    // The first accepted rule closes the mark, so one step at most is taken.
    if (d->mark != DECISION_OPEN) return;
    if ((r.sx != 0 && r.sx != sx) || (r.sz != 0 && r.sz != sz)) continue;
    const int32_t nx = x + r.dx, nz = z + r.dz;
    bool ok = can_step(slot, nx, nz, d->climb_limit);
    // Diagonals also need both corner cells passable.
    if (ok && r.dx != 0 && r.dz != 0)
      ok = can_step(slot, x + r.dx, z, d->climb_limit) && can_step(slot, x, z + r.dz, d->climb_limit);
    if (!ok || !is_free(slot, nx, nz)) continue;
    enemy_turn_action[slot] = ENEMY_ACT_STEP - 1 + keypad_of(r.dx, r.dz);
    enemy_cell_x[slot] = nx;
    enemy_cell_z[slot] = nz;
    enemy_walk_frames[slot] = 19;
    d->mark = DECISION_MADE;
  }
}

void decide(int32_t slot) {
  EnemyDecision d{};
  // Recorded before any move, so a step this turn leaves the previous cell here.
  enemy_last_cell_x[slot] = enemy_cell_x[slot];
  enemy_last_cell_z[slot] = enemy_cell_z[slot];
  d.mark = DECISION_OPEN;
  enemy_turn_action[slot] = ENEMY_ACT_NONE;
  wake_if_near(slot, &d);
  choose_target(slot, &d);
  d.boss_choice = -1;
  choose_boss_skill_slot(enemy_kind[slot], enemy_hp[slot], enemy_cell_x[slot], enemy_cell_z[slot],
                         d.target_x, d.target_z, enemy_y[slot], player_position[1], player_turn_start_y,
                         status_turns[STATUS_SLEEP], map_pp[7], &d.boss_choice);
  run_tentacle_release(slot, &d);
  run_field_change(slot, &d);
  run_stone_break(slot, &d);
  run_charges_and_cards(slot, &d);
  d.climb_limit = has_skill(slot, 2, ESKILL_LOW_JUMP) ? 1 : 2;
  attack_if_adjacent(slot, &d);
  choose_walk_target(slot, &d);
  withdraw_unreachable_attack(slot, &d);
  run_skill_attacks(slot, &d);
  // A slot freed by a skill (a summoner never frees itself) takes no further part.
  if (enemy_kind[slot] <= 0) return;
  // An immobile enemy's open decision is closed, so it neither flees, teleports nor walks.
  if (has_skill(slot, 2, ESKILL_IMMOBILE) && d.mark == DECISION_OPEN) d.mark = DECISION_MADE;
  // A sleeper that did not wake stops here.
  if (enemy_state[slot] < 0) return;
  flee_or_prepare(slot, &d);
  if (enemy_kind[slot] <= 0) return;
  teleport(slot, &d);
  if (enemy_turn_action[slot] != ENEMY_ACT_SPECIAL_MOVE && has_skill(slot, 3, WARP_RESTING))
    enemy_skills[slot][3] = ESKILL_WARP;
  walk(slot, &d);
}

}  // namespace

// Replaces choose_target's aim with her present cell; keep-away or a fleeing skill then overrides
// it.
void choose_walk_target(int32_t slot, EnemyDecision* d) {
  d->target_x = player_cell_x;
  d->target_z = player_cell_z;
  if (d->boss_choice == BOSS_CHOICE_KEEP_AWAY) {
    d->target_x = keep_away(d->target_x, enemy_cell_x[slot]);
    d->target_z = keep_away(d->target_z, enemy_cell_z[slot]);
  }
  if (has_skill(slot, 9, ESKILL_FLEE) || has_skill(slot, 9, FLEE_READY)) {
    d->target_x = d->random_x;
    d->target_z = d->random_z;
  }
}

void walk_toward_target(int32_t slot, EnemyDecision* d) { walk(slot, d); }

void run_enemy_turn(void) {
  // Enemies act only on the turn clock's start; slots act in order, with kind and HP both
  // positive.
  if (turn_timer != TURN_START) return;
  for (int32_t slot = 0; slot < ENEMY_SLOT_COUNT; ++slot)
    if (enemy_kind[slot] > 0 && enemy_hp[slot] > 0) decide(slot);
}
