// The skill steps of the enemy turn: charges and rests of the skill list,
// cards, chants, the tentacle, calling allies, shots, breaking spirit stones
// in the way and the grand trial's turning of the field element.
#include <cstdlib>

#include "actors/enemy_skills.h"
#include "actors/enemy_slots.h"
#include "actors/projectiles.h"
#include "actors/attack_zones.h"
#include "core/enemy_turn.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "platform/kit.h"

namespace {

// The grand trial's field element: one of five forms, 0..4.
enum { FIELD_ELEMENT_ROW = 1590, FIELD_ELEMENT_COLUMN = 15, FIELD_FORMS = 5 };
// The attribute numbers are passed on to fire_projectile and add_attack_zone as their attribute
// argument; the trial's turning shots pair fire with lightning, and the barrage uses fire alone.
enum { ZONE_ENEMY_TENTACLE = 147, ATTRIBUTE_FIRE = 1, ATTRIBUTE_WATER = 2, ATTRIBUTE_WIND = 3,
       ATTRIBUTE_EARTH = 4, ATTRIBUTE_HOLY = 5, ATTRIBUTE_DARK = 6, ATTRIBUTE_ICE = 7,
       ATTRIBUTE_LIGHTNING = 8 };

// Per slot: the shots of this turn, so that only they keep the single shot's
// rest from stepping down.
bool shot_this_turn[ENEMY_SLOT_COUNT];

// Returns a reference into enemy_skills, so callers assign skill codes in place; positions 5, 7, 8
// and 9 are the ones this file reads.
int32_t& entry(int32_t slot, int32_t position) { return enemy_skills[slot][position]; }

bool open(const EnemyDecision* d) { return d->mark == DECISION_OPEN; }

// Records the action for the actor and closes the decision. Every later step here checks open()
// first, so the first step to call this is the only one that acts this turn.
void act(int32_t slot, EnemyDecision* d, int32_t action) {
  enemy_turn_action[slot] = action;
  d->mark = DECISION_MADE;
}

// A boss choice of -1 lets every position act; any other value lets only the matching position
// through, so 0 and 15 block every skill position here.
bool choice_allows(const EnemyDecision* d, int32_t position) {
  return d->boss_choice < 0 || d->boss_choice == position;
}

// The result is also copied into the shared scratch_flag. The card steps read it: 2 starts a
// charge, other positive values count as a use, and 0 or less leaves the decision open.
int32_t use_skill(int32_t slot, int32_t key, const EnemyDecision* d) {
  int32_t result = 0;
  use_enemy_skill(enemy_kind[slot], key, enemy_cell_x[slot], enemy_cell_z[slot], enemy_y[slot],
                  d->target_x, d->target_z, slot, &result);
  scratch_flag = result;
  return result;
}

void message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// ---- shots by kind --------------------------------------------------------------------

struct ShotRow {
  int16_t kind;
  int8_t research;  // the research step it needs: -1 any, -2 up to 1, -3 two or three, 4 four
  int16_t projectile;
  // raise is added to enemy_y as the launch height; damage and attribute go unchanged to
  // fire_projectile.
  int16_t raise;
  int16_t damage;
  int8_t attribute;
  int8_t rounds;    // how often it is fired
  int8_t sound;
};

// Every row matching both the kind and the research step fires, so kind 75 fires three shots a
// turn (ice, holy, dark) and kind 100 at step 0 or 1 fires four. The sound is the one from the
// last matching row.
const ShotRow shot_rows[] = {
    {11, -1, 1, 220, 2, ATTRIBUTE_WATER, 1, SE_TAMA_W},
    {94, -1, 1, 220, 2, ATTRIBUTE_WATER, 1, SE_TAMA_W},
    {99, -1, 5, 400, 3, ATTRIBUTE_FIRE, 1, SE_TAMA_W},
    {75, -1, 5, 400, 10, ATTRIBUTE_ICE, 1, SE_TAMA_W},
    {75, -1, 8, 320, 40, ATTRIBUTE_HOLY, 1, SE_TAMA_W},
    {75, -1, 8, 320, 40, ATTRIBUTE_DARK, 1, SE_TAMA_W},
    {9, -1, 1, 220, 2, ATTRIBUTE_FIRE, 1, SE_TAMA_W},
    {24, -1, 1, 220, 7, ATTRIBUTE_FIRE, 1, SE_TAMA_W},
    {16, -1, 11, 220, 3, ATTRIBUTE_EARTH, 1, SE_TAMA_W},
    {57, -1, 12, 220, 9, ATTRIBUTE_HOLY, 1, SE_TAMA_W},
    {100, -2, 8, 320, 2, ATTRIBUTE_FIRE, 1, SE_TAMA_W},
    {100, -2, 8, 320, 5, ATTRIBUTE_FIRE, 1, SE_TAMA_W},
    {100, -2, 8, 320, 5, ATTRIBUTE_WIND, 1, SE_TAMA_W},
    {100, -2, 8, 320, 5, ATTRIBUTE_WIND, 1, SE_TAMA_W},
};

// -1 accepts any step, -2 accepts steps up to 1, and any other value accepts only its exact step.
bool research_matches(int8_t need, int32_t step) {
  if (need == -1) return true;
  if (need == -2) return step <= 1;
  return step == need;
}

void fire_from(int32_t slot, int32_t projectile, float raise, int32_t damage, int32_t attribute) {
  fire_projectile(projectile, enemy_x[slot], enemy_y[slot] + raise, enemy_z[slot], damage, 0, attribute);
}

void fire_shots(int32_t slot) {
  const int32_t kind = enemy_kind[slot];
  if (kind == 21) {
    // True when day_clock is a whole even number: 6.0 gives (int)3 × 2 = 6, a fire shot with
    // SE_GOU; 7.0 gives 6 ≠ 7, a wind shot.
    const bool even = (float)((int32_t)(day_clock / 2.0f)) * 2.0f == day_clock;
    fire_from(slot, 5, 220.0f, 5, even ? ATTRIBUTE_FIRE : ATTRIBUTE_WIND);
    sound_effect_request = even ? SE_GOU : SE_TAMA_W;
    return;
  }
  const int32_t step = map_pp[7];
  // Handled before the table, so kind 100's rows only serve research steps below 2.
  if (kind == 100 && step >= 2 && step <= 4) {
    // Seven rounds of the trial's turning shots; lightning joins the first three.
    const int32_t projectile = step == 4 ? 200 : 210;
    // Step 2 fires seven projectile-210 shots. Step 3 adds three lightning shots, for ten in all.
    // Step 4 fires the same ten as projectile 200. This branch sets no sound.
    for (int round = 0; round < 7; ++round) {
      fire_from(slot, projectile, 450.0f, 12, ATTRIBUTE_FIRE);
      if (round < 3 && step >= 3) fire_from(slot, projectile, 450.0f, 3, ATTRIBUTE_LIGHTNING);
    }
    return;
  }
  for (const ShotRow& r : shot_rows)
    if (r.kind == kind && research_matches(r.research, step)) {
      for (int k = 0; k < r.rounds; ++k) fire_from(slot, r.projectile, (float)r.raise, r.damage, r.attribute);
      sound_effect_request = r.sound;
    }
}

// ---- calling allies -------------------------------------------------------------------

bool summon_cell_ok(int32_t x, int32_t z) {
  // Never onto the heroine, never onto the floor's rim.
  if (x < 1 || x > 58 || z < 1 || z > 58) return false;
  // check_step and check_cell_occupied leave their answers in scratch_floats[0] and [1]; any
  // nonzero value refuses the cell.
  if (x == player_cell_x && z == player_cell_z) return false;
  check_step(x, z, 0);
  if (scratch_floats[0] != 0.0f) return false;
  check_cell_occupied(-2, x, z);
  return scratch_floats[1] == 0.0f;
}

void spawn_ally(int32_t kind, int32_t x, int32_t z, const char* text) {
  spawn_enemy(kind, (float)x, 0.0f, (float)z, 180.0f);
  // A negative scratch_result after spawn_enemy means nothing appeared, so no sound or message is
  // given.
  if (scratch_result >= 0) {
    sound_effect_request = SE_TAMA_W;
    message(text);
  }
}

// Tries the eight fixed cells in order and stops at the first that is neither height 5 nor
// occupied (ignoring this enemy). If none passes, x and z keep the last candidate, (4, 4), and the
// second check below refuses it.
void call_twin(int32_t slot, EnemyDecision* d) {
  static const int8_t candidates[8][2] = {{3, 7}, {4, 10}, {7, 11}, {10, 10},
                                          {11, 7}, {10, 4}, {7, 3}, {4, 4}};
  int32_t x = 4, z = 4;
  for (const auto& c : candidates) {
    x = c[0];
    z = c[1];
    if (get_cell_height(x, z) == 5) continue;
    check_cell_occupied(slot, x, z);
    if (scratch_floats[1] != 0.0f) continue;
    break;
  }
  check_cell_occupied(-1, x, z);
  // The cell is checked again with -1 as the slot to skip, and the heroine's cell is refused. A
  // twin that cannot be placed leaves the decision open, so the enemy may act otherwise.
  if (scratch_floats[1] != 0.0f || get_cell_height(x, z) == 5) return;
  if (x == player_cell_x && z == player_cell_z) return;
  spawn_ally(94, x, z, "分身を作り出した！");
  act(slot, d, ENEMY_ACT_SPECIAL_MOVE);
  // 215 is the calling rest. run_skill_attacks steps it to 115 and then back to ESKILL_CALL_ALLY
  // on turns without a special move, so the next call can come on the third turn after this one at
  // the earliest.
  entry(slot, 7) = 215;
}

void call_allies(int32_t slot, EnemyDecision* d) {
  const int32_t kind = enemy_kind[slot];
  if (kind == 95) {
    call_twin(slot, d);
    return;
  }
  if (kind != 46 && kind != 64) return;
  const int32_t spread = kind == 46 ? 1 : 5;
  // The offset is GetRandomUpTo(2 × spread) minus spread, so the cell is picked around the enemy's
  // own cell: kind 46 uses a spread of 1 and kind 64 a spread of 5 on each axis.
  const int32_t x = enemy_cell_x[slot] + GetRandomUpTo(2 * spread) - spread;
  const int32_t z = enemy_cell_z[slot] + GetRandomUpTo(2 * spread) - spread;
  // Kind 64 calls kind 4; kind 46 calls its own kind.
  if (summon_cell_ok(x, z)) spawn_ally(kind == 46 ? 46 : 4, x, z, "仲間を呼んだ");
  // The turn is spent and the rest is set even when the random cell was refused and nobody
  // appeared.
  act(slot, d, ENEMY_ACT_SPECIAL_MOVE);
  entry(slot, 7) = 215;
}

}  // namespace

void run_tentacle_release(int32_t slot, EnemyDecision* d) {
  // 947 is the code run_skill_attacks leaves after a tentacle charge, so the strike comes on the
  // enemy's next open turn.
  if (entry(slot, 9) != 947 || !open(d)) return;
  // Putting ESKILL_TENTACLE back lets the tentacle charge again on a later turn.
  entry(slot, 9) = ESKILL_TENTACLE;
  act(slot, d, ENEMY_ACT_SKILL);
  // The zone sits on the target cell at the heroine's height and deals half the enemy's attack,
  // truncated: an attack of 25 deals 12.
  add_attack_zone(ZONE_ENEMY_TENTACLE, d->target_x, d->target_z, player_position[1], 12,
                  (int32_t)(enemy_attack[slot] * 0.5), ATTRIBUTE_EARTH, 6000.0f);
}

// Runs for kind 106 alone and never checks or closes the decision, so the enemy still takes its
// normal turn.
void run_field_change(int32_t slot, EnemyDecision*) {
  if (enemy_kind[slot] != 106) return;
  // Acts only when day_clock is a whole multiple of 15: 30.0 gives 2 × 15 = 30 and turns the
  // element, while 31.0 gives 30 and does nothing.
  if ((float)((int32_t)(day_clock / 15.0f)) * 15.0f != day_clock) return;
  lookup_result.text = "フィールドチェンジ";
  show_alert_message();
  message("辺りの空気が変わった！");
  int32_t& element = object_state_table[FIELD_ELEMENT_ROW][FIELD_ELEMENT_COLUMN];
  // 0..3 step on; 4, a 5 left by an earlier build and anything a damaged save holds start over at 0.
  element = element >= 0 && element < FIELD_FORMS - 1 ? element + 1 : 0;
  sound_effect_request = SE_TAMA_I;
}

void run_stone_break(int32_t slot, EnemyDecision* d) {
  if (entry(slot, 5) != ESKILL_STONE_BREAK || !open(d)) return;
  const int32_t x = enemy_cell_x[slot], z = enemy_cell_z[slot];
  const int32_t tx = d->target_x, tz = d->target_z;
  int32_t nx = x, nz = z;
  // Picks the cell one step toward the target on the eight-way grid: from (10, 10) toward (12, 8)
  // the checked cell is (11, 9). A target on the enemy's own cell ends the step.
  if (tx == x && tz < z) nz = z - 1;
  else if (tx == x && tz > z) nz = z + 1;
  else if (tz == z && tx < x) nx = x - 1;
  else if (tz == z && tx > x) nx = x + 1;
  else if (tx < x && tz > z) nx = x - 1, nz = z + 1;
  else if (tx > x && tz > z) nx = x + 1, nz = z + 1;
  else if (tx < x && tz < z) nx = x - 1, nz = z - 1;
  else if (tx > x && tz < z) nx = x + 1, nz = z - 1;
  else return;
  const int32_t o = get_cell_object(nx, nz);
  // Objects 21 to 24 are the spirit stones this step breaks; any other object leaves the decision
  // open.
  if (o < 21 || o > 24) return;
  // The decision is marked made while the skill runs and reopened when the skill reports 0. A
  // failed break therefore costs the enemy nothing, and only a success records an action.
  d->mark = DECISION_MADE;
  int32_t result = 0;
  use_enemy_skill(STONE_BREAK_KIND, STONE_BREAK_KEY, x, z, enemy_y[slot], tx, tz, slot, &result);
  if (result == 0) d->mark = DECISION_OPEN;
  else act(slot, d, ENEMY_ACT_SKILL);
}

void run_charges_and_cards(int32_t slot, EnemyDecision* d) {
  // Cleared here and set in run_skill_attacks. The single shot's rest check there sees only this
  // turn's shot as long as this step runs first for the enemy.
  shot_this_turn[slot] = false;
  // Charges advance, one per turn.
  for (int32_t p = 7; p <= 9; ++p) {
    // Positions are scanned 7, 8, 9 and the scan stops at the first action, so the lowest position
    // holding a charge wins.
    if (!open(d)) break;
    int32_t& e = entry(slot, p);
    // A finished charge lets the skill off at once with key p; the other charge and chant codes
    // are stepped down by fixed amounts each turn.
    if (e == 931 || e == 932) {
      e -= SKILL_CHARGING;
      act(slot, d, ENEMY_ACT_SKILL);
      use_skill(slot, p, d);
    } else if (e == 1031 || e == 1032) {
      e -= SKILL_CHARGING_LONG - SKILL_CHARGING;
      act(slot, d, ENEMY_ACT_CHARGE);
    } else if (e == 1132) {
      // A great magic started at 1132 takes this extra turn before it joins the 1032 path of a
      // chant.
      e = 1032;
      act(slot, d, ENEMY_ACT_CHARGE);
    }
  }
  // A charged card is released.
  for (int32_t p = 7; p <= 9; ++p)
    if (entry(slot, p) == (int32_t)ESKILL_CARD + SKILL_CHARGING && open(d)) {
      // The card is released with key p + 10 (17 to 19) and then given a rest of two interval
      // steps; position 8, for example, records action 63.
      use_skill(slot, p + 10, d);
      entry(slot, p) = (int32_t)ESKILL_CARD + 2 * SKILL_INTERVAL_STEP;
      act(slot, d, ENEMY_ACT_CARD + p - 7);
    }
  // A card is used, or begins to charge.
  for (int32_t p = 7; p <= 9; ++p)
    if (entry(slot, p) == ESKILL_CARD && open(d) && choice_allows(d, p)) {
      // A result of 2 begins a charge, which the loop above releases on a later turn; any other
      // positive result counts as the use and starts the rest.
      const int32_t result = use_skill(slot, p, d);
      if (result > 0) {
        entry(slot, p) = result == 2 ? (int32_t)ESKILL_CARD + SKILL_CHARGING : (int32_t)ESKILL_CARD + 2 * SKILL_INTERVAL_STEP;
        act(slot, d, ENEMY_ACT_CARD + p - 7);
      }
    }
  // Card rests step down, except for the card used just now.
  for (int32_t p = 7; p <= 9; ++p) {
    // enemy_turn_action holds the card action just recorded, which keeps a fresh rest from losing
    // a step on the turn it is set.
    if (enemy_turn_action[slot] == ENEMY_ACT_CARD + p - 7) continue;
    int32_t& e = entry(slot, p);
    // Each turn a rest code drops one step: 249 becomes 149, and 149 goes back to the ready card.
    if (e == 149) e = ESKILL_CARD;
    else if (e == 249) e = 149;
  }
  // A chant begins.
  for (int32_t p = 7; p <= 9; ++p) {
    if (!open(d) || !choice_allows(d, p)) continue;
    int32_t& e = entry(slot, p);
    if (e == ESKILL_CHANT_MAGIC) {
      // A chant starts at 1031 and a great magic at 1132, one step further from release.
      e = 1031;
      act(slot, d, ENEMY_ACT_CHARGE);
    } else if (e == ESKILL_GREAT_MAGIC) {
      e = 1132;
      act(slot, d, ENEMY_ACT_CHARGE);
    }
  }
}

void run_skill_attacks(int32_t slot, EnemyDecision* d) {
  // Tentacle charge.
  if (entry(slot, 9) == ESKILL_TENTACLE && open(d)) {
    // Near means within three cells on both axes: from (10, 10), a target at (13, 7) is near,
    // while one at (14, 10) is not.
    const bool near = std::abs(d->target_x - enemy_cell_x[slot]) <= 3 &&
                      std::abs(d->target_z - enemy_cell_z[slot]) <= 3;
    // A boss choice of 9 forces the charge whatever the distance; any other choice except -1
    // prevents it.
    if (d->boss_choice == 9 || (d->boss_choice == -1 && near)) {
      entry(slot, 9) = 947;
      act(slot, d, ENEMY_ACT_CHARGE);
    }
  }
  // Calling allies, and its rest.
  if (entry(slot, 7) == ESKILL_CALL_ALLY && open(d) && choice_allows(d, 7)) call_allies(slot, d);
  // Any special move this turn, teleports included, holds the calling rest where it is.
  if (enemy_turn_action[slot] != ENEMY_ACT_SPECIAL_MOVE) {
    if (entry(slot, 7) == 115) entry(slot, 7) = ESKILL_CALL_ALLY;
    else if (entry(slot, 7) == 215) entry(slot, 7) = 115;
  }
  // Shots, and the single shot's rest (kept only by this turn's shots).
  const int32_t e8 = entry(slot, 8);
  if ((e8 == ESKILL_SINGLE_SHOT || e8 == ESKILL_RAPID_FIRE) && open(d) && choice_allows(d, 8)) {
    fire_shots(slot);
    act(slot, d, ENEMY_ACT_SKILL);
    // Rapid fire sets no rest, so it may fire every turn it is reached.
    if (e8 == ESKILL_SINGLE_SHOT) entry(slot, 8) = (int32_t)ESKILL_SINGLE_SHOT + SKILL_INTERVAL_STEP;
    shot_this_turn[slot] = true;
  }
  // Without the flag, the rest set just above would be undone at once. With it, a single shot
  // fires at most every other turn: it shoots and rests, the next turn the rest returns to ready,
  // and the turn after that it shoots again.
  if (!shot_this_turn[slot] && entry(slot, 8) == (int32_t)ESKILL_SINGLE_SHOT + SKILL_INTERVAL_STEP)
    entry(slot, 8) = ESKILL_SINGLE_SHOT;
  // Barrage breath: every turn it is reached, whatever the boss prefers.
  if (entry(slot, 8) == ESKILL_BARRAGE_BREATH && open(d)) {
    sound_effect_request = SE_TAMA_W;
    static const int16_t heights[3] = {250, 220, 280};
    for (int16_t h : heights) fire_from(slot, 1, (float)h, 2, ATTRIBUTE_FIRE);
    act(slot, d, ENEMY_ACT_SKILL);
  }
}
