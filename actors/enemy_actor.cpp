// The enemy actor. The main loop calls update_actor_slot for every live enemy
// and active effect model while no screen is open and the game is not
// paused; for an enemy it turns and moves the model along its step and hands
// over to update_enemy_actor, which starts the animations at the right frame
// of the turn, resolves the hits, follows the floor and carries out the defeat.
#include "actors/enemy_actor.h"

#include <cstdlib>

#include "actors/attack_zones.h"
#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_kinds.h"
#include "actors/enemy_skills.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/projectiles.h"
#include "actors/terrain.h"
#include "core/enemy_turn.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/dialogue.h"

// The model position of the slot last passed to update_actor_slot, copied there for enemies and
// effect models alike before any movement is applied.
float actor_work_position[3];
// Working position of the enemy being updated: update_enemy_actor loads it from enemy_x/y/z plus
// the frame's step, the hit, drop and floor code reads and moves it, and it is written back to the
// enemy arrays and the model at the end.
float enemy_work_position[3];
// Set when the heroine's strike is seen before its landing frame, cleared when it lands or when
// the slot's enemy is defeated.
uint8_t enemy_strike_pending[ENEMY_SLOT_COUNT];

namespace {

const float PI = 3.1415927f;
// Model frame whose local matrix update_actor_slot resets and edits before every animation step.
enum { ROOT_FRAME = 2 };
// Kinds above 120 take neither zone hits nor strikes; coins are capped at 999999 and each kind's
// defeat count stops at 100.
enum { LAST_HITTABLE_KIND = 120, COIN_LIMIT = 999999, DEFEAT_COUNT_LIMIT = 100 };
// object_state_table row and column holding the trial's form; form n looks up resistances under
// kind 1100 + n.
enum { FLAG_ROW_FIELD = 1590, FLAG_COLUMN_FIELD = 15, GRAND_TRIAL_FORMS = 1100 };
// Where the HP of kind 100 is stored after every hit, absorbed or not.
enum { FLAG_ROW_GOLD_TRIAL = 1595, FLAG_COLUMN_GOLD_TRIAL = 3 };
// Resistance values outside the -100..99 percentages: 100 takes no damage, 120 heals by the
// damage, -120 takes the whole maximum HP.
enum { RESIST_IMMUNE = 100, RESIST_ABSORB = 120, RESIST_VANISH = -120 };
// Zone kind 16 always poisons; kind 24 poisons only when GetRandomUpTo(5) returns 0.
enum { ZONE_POISON = 16, ZONE_POISON_CHANCE = 24 };
enum { EFFECT_HIT = 4, EFFECT_CHARGE_MARK = 51 };

const char* const VANISHED_TEXT = "瞬く間に消え去った！";
const char* const POISONED_TEXT = "毒を与えた！";

// Facing in degrees of a keypad code 1..9 (5 and 0 have none).
int32_t degrees_of_key(int32_t key) {
  // Indexed by keypad code: key 8 gives 0, key 6 gives 90, key 2 gives 180; 0 and 5 give -1.
  static const int16_t degrees[10] = {-1, 225, 180, 135, 270, -1, 90, 315, 0, 45};
  // Codes 11..19 read as 1..9, so key 16 also gives 90; 10 becomes 0 and 20 becomes 10, both
  // giving -1.
  if (key > 10) key -= 10;
  return key >= 1 && key <= 9 ? degrees[key] : -1;
}

struct FacingVector {
  int16_t degrees;
  int8_t x, z;
};

// One cell step per facing: 0 degrees is +z, 90 is +x, 45 is (+1, +1).
const FacingVector facing_vectors[] = {
    {0, 0, 1}, {45, 1, 1}, {90, 1, 0}, {135, 1, -1}, {180, 0, -1}, {225, -1, -1}, {270, -1, 0}, {315, -1, 1},
};

// direction[1] always ends at 0, so enemy motion stays horizontal; a facing not among the eight
// table angles keeps the (-0.1, 0, 0.1) default. th comes from integer degrees, so the exact float
// compare matches table angles.
void set_direction_from_facing(ModelSlot* m, float degrees) {
  m->direction[0] = -0.1f;
  m->direction[1] = 0.0f;
  m->direction[2] = 0.1f;
  for (const FacingVector& f : facing_vectors)
    if ((float)f.degrees == degrees) {
      m->direction[0] = f.x;
      m->direction[2] = f.z;
    }
}

ModelSlot& enemy_model(int32_t slot) { return model_slots[MODEL_SLOT_ENEMIES + slot]; }

int32_t anim_length(int32_t slot, int32_t anim) { return enemy_anim_lengths[slot][anim]; }

// Writes through the pointer to the local copy update_enemy_actor keeps, so later checks in the
// same frame see the new animation; it reaches the model slot's animation_id only at the end of
// that update.
void play(int32_t slot, int32_t* current, int32_t anim) {
  *current = anim;
  switch_actor_animation(anim, slot);
}

// A number over the enemy, when its point is in front of the camera.
void popup_over_enemy(int32_t slot, int32_t value, int32_t style) {
  // Projects a point 100 units above the enemy; a depth between 0 and 1 is treated as on screen,
  // and the number is placed 80 pixels left of that point.
  const Vector3 s = WorldToScreen(Vector3{enemy_x[slot], enemy_y[slot] + 100.0f, enemy_z[slot]});
  if (s.z > 0.0f && s.z < 1.0f) add_number_popup((int)s.x - 80, (int)s.y, value, style);
}

void show_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// Reach of a hit in height: smaller and larger bodies are easier and harder to miss.
float hit_reach(int32_t slot) {
  // Default reach 550; ESKILL_SMALL in skill 2 or 3 gives 250, and ESKILL_LARGE, checked last,
  // gives 850 even when SMALL is also present.
  float reach = 550.0f;
  if (enemy_skills[slot][3] == ESKILL_SMALL || enemy_skills[slot][2] == ESKILL_SMALL) reach = 250.0f;
  if (enemy_skills[slot][3] == ESKILL_LARGE || enemy_skills[slot][2] == ESKILL_LARGE) reach = 850.0f;
  return reach;
}

bool reaches(int32_t slot, float hit_y) {
  const float y = enemy_work_position[1];
  // The hit height must lie from y - 275 up to y + height + reach: with y 0, height 300 and reach
  // 550, heights -275 to 850 reach.
  return hit_y - hit_reach(slot) <= y + enemy_height[slot] && y - 25.0f <= hit_y + 250.0f;
}

// The enemy's resistance to an attribute; pure (9) has none, a negative
// attribute counts as physical.
int32_t resistance(int32_t slot, int32_t attribute) {
  int32_t kind = enemy_kind[slot];
  if (kind == 106) {
    // The trial's form 0..4 (a damaged save may hold anything: a form outside
    // looks up row 1105, which has no resistances, and is never added up to an overflow).
    const int32_t form = object_state_table[FLAG_ROW_FIELD][FLAG_COLUMN_FIELD];
    kind = form >= 0 && form <= 4 ? GRAND_TRIAL_FORMS + form : GRAND_TRIAL_FORMS + 5;
  }
  // Uses scratch_values as a nine-entry buffer, overwritten on every call; only the returned value
  // is kept.
  int32_t* r = scratch_values;
  get_enemy_resistances(kind, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8]);
  if (attribute < 0) attribute = 0;
  // Attributes above 8, such as pure (9), have no resistance and return 0.
  return attribute <= 8 ? r[attribute] : 0;
}

// Damage after a resistance of 1..99 (less) or -100..-1 (more).
int32_t resisted(int32_t d, int32_t r) {
  // Integer arithmetic: d 100 with r 25 gives 75, with r -50 gives 150; any other r leaves d
  // unchanged.
  if (r >= 1 && r <= 99) d -= d * r / 100;
  if (r >= -100 && r <= -1) d += d * (-r) / 100;
  return d;
}

// 100 (immune) and 120 (absorb) take no damage; values outside every listed range do nothing at
// all in the hit code.
bool takes_damage(int32_t r) { return (r >= -100 && r <= 99) || r == RESIST_VANISH; }

// Sets the pending animation frames so update_enemy_actor counts the damage animation down and
// then returns to idle B or goes down; action frames 0 keeps end_animations from also timing it.
void start_damage_animation(int32_t slot, int32_t* current) {
  enemy_anim_frames[slot] = anim_length(slot, ENEMY_ANIM_DAMAGE);
  play(slot, current, ENEMY_ANIM_DAMAGE);
  enemy_action_frames[slot] = 0;
}

// A hit on an aware enemy cancels its pending strike; it acts again as soon
// as the damage animation is over. Slow strikers and body blows simply stop.
void interrupt_attack(int32_t slot) {
  // An unaware enemy (state 0) keeps its turn wait untouched.
  if (enemy_state[slot] < 1) return;
  const int32_t basic = enemy_skills[slot][0];
  const bool stops = basic == ESKILL_SLOW_STRIKE || basic == ESKILL_BODY_BLOW;
  // TWAIT_HIT turns into TWAIT_ACT_NOW once idle B plays, which makes acts_this_frame true at
  // once; TWAIT_FREE waits for the next turn.
  twait[slot] = stops ? TWAIT_FREE : TWAIT_HIT;
  enemy_state[slot] = stops ? 0 : 1;
  enemy_strike_countdown[slot] = 0;
}

void remember_gold_trial_hp(int32_t slot) {
  if (enemy_kind[slot] == 100)
    object_state_table[FLAG_ROW_GOLD_TRIAL][FLAG_COLUMN_GOLD_TRIAL] = enemy_hp[slot];
}

// Heals by the damage, with popup style 3, and never above the maximum HP.
void absorb(int32_t slot, int32_t d) {
  sound_effect_request = SE_KYUSHU;
  popup_over_enemy(slot, d, 3);
  enemy_hp[slot] += d;
  if (enemy_hp[slot] > enemy_max_hp[slot]) enemy_hp[slot] = enemy_max_hp[slot];
}

void hit_by_zone(int32_t slot, int32_t zone, int32_t* current) {
  // Negative damage and attributes are clamped to 0 first, so a negative attribute counts as
  // physical.
  int32_t d = attack_zones.damage[zone];
  if (d < 0) d = 0;
  int32_t attribute = attack_zones.attribute[zone];
  if (attribute < 0) attribute = 0;
  const int32_t r = resistance(slot, attribute);
  // Magic attributes are 1..4 and 7..9; the buff doubling comes before resistance, and since one
  // attribute is never both magic and physical, the ultimate buff doubles at most once.
  const bool magic_attribute = (attribute >= 1 && attribute <= 4) || (attribute >= 7 && attribute <= 9);
  if ((buff_kind == BUFF_MAGIC_ATTACK || buff_kind == BUFF_ULTIMATE) && magic_attribute) d *= 2;
  if ((buff_kind == BUFF_PHYSICAL_ATTACK || buff_kind == BUFF_ULTIMATE) && attribute == 0) d *= 2;
  if (takes_damage(r)) {
    d = resisted(d, r);
    if (r == RESIST_VANISH) {
      d = enemy_max_hp[slot];
      show_message(VANISHED_TEXT);
    }
    sound_effect_request = SE_ZUBESI;
    start_damage_animation(slot, current);
    add_effect(EFFECT_HIT, player_strike_point[0], player_strike_point[1], player_strike_point[2]);
    popup_over_enemy(slot, d, 0);
    interrupt_attack(slot);
    enemy_hp[slot] -= d;
    const int32_t kind = attack_zones.kind[zone];
    // Poison is only tried on the damaging path, only for icons in the animal..dragonkin families,
    // kinds below 120, and an enemy not already poisoned; the flag's value 10 marks it poisoned.
    const bool poisons = kind == ZONE_POISON || (kind == ZONE_POISON_CHANCE && GetRandomUpTo(5) == 0);
    if (poisons && enemy_icon[slot] >= FAMILY_ANIMAL && enemy_icon[slot] <= FAMILY_DRAGONKIN &&
        enemy_kind[slot] < LAST_HITTABLE_KIND && enemy_flags[slot][1] == 0) {
      enemy_flags[slot][1] = 10;
      show_message(POISONED_TEXT);
    }
  } else if (r == RESIST_IMMUNE) {
    sound_effect_request = SE_KAN;
    popup_over_enemy(slot, 0, 0);
  } else if (r == RESIST_ABSORB) {
    absorb(slot, d);
  }
  remember_gold_trial_hp(slot);
}

// The heroine's zones standing on the enemy's cell at their hitting frame.
void take_zone_hits(int32_t slot, int32_t* current) {
  for (int32_t z = 0; z < ATTACK_ZONE_COUNT; ++z) {
    const int32_t kind = attack_zones.kind[z];
    // A zone hits only on its timer value 2 and only for kinds 1..99, and it must stand on the
    // enemy's cell.
    if (kind < 1 || kind > 99 || attack_zones.timer[z] != 2) continue;
    if (attack_zones.cell_x[z] != enemy_cell_x[slot] || attack_zones.cell_z[z] != enemy_cell_z[slot]) continue;
    // An enemy already going down takes no further hit (it would go down twice).
    if (enemy_kind[slot] <= 0 || enemy_kind[slot] > LAST_HITTABLE_KIND || twait[slot] == TWAIT_DOWN) continue;
    // Height is tested against the zone's floor height, not the heroine's.
    if (!reaches(slot, attack_zones.floor_height[z])) continue;
    hit_by_zone(slot, z, current);
  }
}

// Example: base 10, growth 5, weapon 15 give 30; weakness halves to 15; standing over 550 above
// makes 22; a physical buff doubles to 44. Each step truncates, and heights within 250 either way
// leave the damage unchanged.
int32_t strike_damage(float height_above) {
  int32_t d = player_str_base + growth[GROWTH_STR] + weapon_attack;
  if (status_turns[STATUS_WEAKNESS] > 0) d = (int32_t)(d * 0.5f);
  const float h = height_above;
  if (h > 250.0f && h <= 550.0f) d = (int32_t)(d * 1.25f);
  if (h > 550.0f) d = (int32_t)(d * 1.5f);
  if (h >= -550.0f && h < -250.0f) d = (int32_t)(d * 0.75f);
  if (h < -550.0f) d = (int32_t)(d * 0.5f);
  if (buff_kind == BUFF_PHYSICAL_ATTACK || buff_kind == BUFF_ULTIMATE) d *= 2;
  return d;
}

void land_strike(int32_t slot, int32_t* current) {
  // Positive when the heroine stands above the enemy.
  const float above = player_position[1] - enemy_work_position[1];
  int32_t d = strike_damage(above);
  sound_effect_request = SE_ZUBESI;
  // The damage animation and interrupt start before resistance is known, so an immune or absorbing
  // enemy still flinches and loses its pending strike.
  start_damage_animation(slot, current);
  float y = player_strike_point[1];
  // The hit effect rises 250 when the enemy stands more than 250 above the heroine and falls 250
  // when she stands more than 550 above it.
  if (-above > 250.0f) y += 250.0f;
  if (above > 550.0f) y -= 250.0f;
  const int32_t attribute = weapon_attribute;
  int32_t effect = -1;
  // Physical or attribute 8 show the hit spark, 1..6 show kinds 31..36, 7 shows kind 32 with its
  // own sound, and 9 shows none.
  if (attribute <= 0 || attribute == 8) effect = EFFECT_HIT;
  if (attribute >= 1 && attribute <= 6) effect = EFFECT_LARGE_BURST + attribute;
  if (attribute == 7) {
    effect = 32;
    sound_effect_request = SE_TAMA_I;
  }
  if (effect > 0) add_effect(effect, player_strike_point[0], y, player_strike_point[2]);
  interrupt_attack(slot);
  const int32_t r = resistance(slot, attribute);
  if (r >= 1 && r <= 99) {
    d = resisted(d, r);
    // A resisted strike truncated below 1 plays the blocked sound but still pops a 0.
    if (d < 1) sound_effect_request = SE_KAN;
  }
  if (r >= -100 && r <= -1) d = resisted(d, r);
  if (r == RESIST_VANISH) {
    d = enemy_max_hp[slot];
    show_message(VANISHED_TEXT);
  }
  if (r == RESIST_IMMUNE) {
    sound_effect_request = SE_KAN;
    popup_over_enemy(slot, 0, 0);
  }
  if (r == RESIST_ABSORB) absorb(slot, d);
  if (takes_damage(r)) {
    popup_over_enemy(slot, d, 0);
    enemy_hp[slot] -= d;
  }
  remember_gold_trial_hp(slot);
}

// The heroine's strike lands on the strike frame. The enemy's frames stop
// while the game is paused or a screen is open, but the strike keeps counting
// down; a strike seen before its landing frame therefore lands at the first
// frame this enemy runs again, so a pause never swallows it.
void take_player_strike(int32_t slot, int32_t* current) {
  // Example: seen at a frame above the landing frame, the pending flag is set; at the landing
  // frame, or at the first run after it while the flag is set, the strike is due and the flag is
  // cleared.
  bool due = false;
  if (player_strike_state > 0 && player_strike_frames > STRIKE_LANDING_FRAME) {
    enemy_strike_pending[slot] = 1;
  } else if ((player_strike_state > 0 && player_strike_frames == STRIKE_LANDING_FRAME) ||
             enemy_strike_pending[slot] != 0) {
    due = true;
    enemy_strike_pending[slot] = 0;
  }
  if (!due) return;
  const int32_t kind = enemy_kind[slot];
  if (kind < 1 || kind > LAST_HITTABLE_KIND || enemy_hp[slot] <= 0) return;
  // Cell and height are checked only when the strike is due, so the enemy must be on the strike
  // cell at that moment.
  if (enemy_cell_x[slot] != player_strike_cell[0] || enemy_cell_z[slot] != player_strike_cell[1]) return;
  if (!reaches(slot, player_strike_point[1])) return;
  land_strike(slot, current);
}

// The item a defeated enemy leaves: the first drop code the roll allows.
int32_t choose_drop(int32_t kind) {
  int32_t d[3] = {0, 0, 0};
  get_enemy_drops(kind, &d[0], &d[1], &d[2]);
  const int32_t roll = GetRandomUpTo(100);
  int32_t drop = 0;
  // A negative first code is taken on any roll; later lines override earlier ones, so a roll of 8
  // gives d[1] even when d[1] is 0.
  if (roll <= 25 || d[0] < 0) drop = d[0];
  if (roll <= 10) drop = d[1];
  if (roll <= 2) drop = d[2];
  // Kinds 81 and above always leave their first code.
  if (kind >= 81) drop = d[0];
  return drop;
}

// Puts the drop on the nearest free floor cell around (x, z).
void place_drop(int32_t drop, int32_t x, int32_t z) {
  // Ring codes are tried in order; the first floor cell that is empty, lower than height 100 and
  // not a low step takes the drop, and with none the drop is lost.
  for (int32_t code = 0; code < RING_CODE_COUNT; ++code) {
    int32_t dx = 0, dz = 0;
    get_ring_cell_offset(code, &dx, &dz);
    const int32_t cx = x + dx, cz = z + dz;
    if (!is_floor_cell(cx, cz) || get_cell_object(cx, cz) != OBJ_NONE) continue;
    const int32_t h = get_cell_height(cx, cz);
    if (h >= 100 || h == HEIGHT_LOW_STEP) continue;
    // Codes 1..1000 are items placed as OBJ_ITEM_BASE + code, 3001..4000 are placed as they are,
    // and -1..-4 become OBJ_GATHERED_SPIRIT + 1..4; any other code stops at the first usable cell
    // without placing.
    if (drop >= 1 && drop <= 1000) set_cell_object(cx, cz, OBJ_ITEM_BASE + drop);
    if (drop >= 3001 && drop <= 4000) set_cell_object(cx, cz, drop);
    if (drop >= -4 && drop <= -1) set_cell_object(cx, cz, OBJ_GATHERED_SPIRIT - drop);
    return;
  }
}

// The earth trial's floor opens its treasure when it falls.
void open_earth_trial_hoard(void) {
  // Cells x 6..8 on row 21 lose their item and object and get the marker height.
  for (int32_t x = 6; x <= 8; ++x) {
    take_cell_item(x, 21, 1);
    set_cell_height(x, 21, HEIGHT_MARKER_1);
    set_cell_object(x, 21, OBJ_NONE);
  }
  struct Treasure {
    int8_t x, z;
    int16_t object;
  };
  static const Treasure treasures[] = {{6, 22, 3914}, {8, 22, 1266}, {6, 23, 1044}, {7, 23, 1410}, {8, 23, 1109}};
  for (const Treasure& t : treasures) set_cell_object(t.x, t.z, t.object);
}

// Runs once, when the down animation's frames reach 0; rewards, counters, progress and the drop
// are taken from the slot before enemy_kind is cleared to free it.
void defeat(int32_t slot, int32_t* current) {
  const int32_t kind = enemy_kind[slot];
  const float x = enemy_work_position[0], y = enemy_work_position[1], z = enemy_work_position[2];
  player_aether_exp += enemy_exp_reward[slot];
  // Kinds 90 and above shake the screen for 32 frames.
  if (kind >= 90) {
    screen_shake_kind = 1;
    screen_shake_frames = 32;
  }
  if (kind >= 1 && kind <= 119 && defeat_counts[kind] < DEFEAT_COUNT_LIMIT) defeat_counts[kind] += 1;
  if (kind <= 86) add_effect(EFFECT_SPARK, x, y + 150.0f, z);
  // map_pp[6] moves from 120 to 121 for kinds 85 and up, except 94 and 100.
  if (map_pp[6] == 120 && kind >= 85 && kind != 94 && kind != 100) map_pp[6] = 121;
  if (kind == 100 && current_area != AREA_CAVE) srpg[PROGRESS_MAIN] = 107;
  if (kind == 101) open_earth_trial_hoard();
  const int32_t drop = choose_drop(kind);
  if (drop != 0) place_drop(drop, enemy_cell_x[slot], enemy_cell_z[slot]);
  enemy_kind[slot] = 0;
  twait[slot] = TWAIT_FREE;
  enemy_strike_pending[slot] = 0;  // a later enemy in this slot was never struck
  update_battle_flag();
  records[RECORD_COIN] += enemy_coin_reward[slot];
  if (records[RECORD_COIN] > COIN_LIMIT) records[RECORD_COIN] = COIN_LIMIT;
  // The freed slot's model is left on idle A.
  play(slot, current, ENEMY_ANIM_IDLE_A);
}

void go_down(int32_t slot, int32_t* current) {
  const int32_t kind = enemy_kind[slot];
  // Never zero frames: the defeat is what ends the down.
  enemy_anim_frames[slot] = anim_length(slot, ENEMY_ANIM_DOWN) > 0 ? anim_length(slot, ENEMY_ANIM_DOWN) : 1;
  // The down sound is skipped while a message or menu is open.
  if (message_active == 0 && menu_open == 0) sound_effect_request = SE_GEKIHA1;
  play(slot, current, ENEMY_ANIM_DOWN);
  // TWAIT_DOWN makes take_zone_hits skip this enemy from now on.
  twait[slot] = TWAIT_DOWN;
  finish_animation_blend(slot);
  if (kind == 92 || kind == 72) set_actor_mesh_visible(slot, 0, 2);
  // battle_counter drops only while map_pp[13] is 0 or names this kind, and map_pp[6] is below
  // 100.
  if ((map_pp[13] == 0 || map_pp[13] == kind) && battle_counter > 0 && map_pp[6] < 100) battle_counter -= 1;
}

// One frame of the down animation's show, then the defeat when it runs out.
void play_down(int32_t slot, int32_t* current) {
  enemy_anim_frames[slot] -= 1;
  const int32_t kind = enemy_kind[slot];
  const float x = enemy_work_position[0], y = enemy_work_position[1], z = enemy_work_position[2];
  // While map_pp[6] is 120 or more, a falling kind 81 or above (not 94) turns every live
  // projectile into a spark and clears it, each frame of the down.
  if (map_pp[6] >= 120 && kind >= 81 && kind != 94)
    for (int32_t p = 0; p < PROJECTILE_COUNT; ++p)
      if (projectiles.kind[p] > 0) {
        add_effect(EFFECT_SPARK, projectiles.wx[p], projectiles.wy[p], projectiles.wz[p]);
        projectiles.kind[p] = 0;
      }
  // Every eighth value of anim_clock, kinds 87 and up burst at a random point within 200 units
  // sideways and 250..600 above the enemy.
  if ((int32_t)anim_clock % 8 == 0 && kind >= 87) {
    sound_effect_request = SE_BAJYOGON2;
    const float ex = x - 200.0f + 50.0f * GetRandomUpTo(8);
    const float ey = y + 250.0f + 50.0f * GetRandomUpTo(8);
    const float ez = z - 200.0f + 50.0f * GetRandomUpTo(8);
    int32_t effect = 0;
    if (kind == 92 || kind == 106) effect = 31;
    if ((kind >= 87 && kind <= 89) || (kind >= 97 && kind <= 104)) effect = EFFECT_LARGE_BURST;
    if ((kind >= 94 && kind <= 96) || kind == 90 || kind == 105) {
      sound_effect_request = SE_TAMA_W;
      effect = 32;
    }
    if (effect > 0) add_effect(effect, ex, ey, ez);
  }
  // Kind 105 changes mesh visibility with 90 and with 60 frames of the down left.
  if (kind == 105 && (enemy_anim_frames[slot] == 90 || enemy_anim_frames[slot] == 60)) {
    set_actor_mesh_visible(slot, 0, enemy_anim_frames[slot] == 90 ? 7 : 8);
    sound_effect_request = SE_TAMA_W;
  }
  if (enemy_anim_frames[slot] == 0) defeat(slot, current);
}

bool acts_this_frame(int32_t slot) {
  // TWAIT_ACT_NOW acts at any turn_timer; a free enemy acts only while turn_timer is exactly 2.
  return (turn_timer == 2.0f && twait[slot] == TWAIT_FREE) || twait[slot] == TWAIT_ACT_NOW;
}

bool heavy_steps(int32_t kind) { return kind == 5 || kind == 20 || kind == 59; }

// An enemy is ready only with no pending animation frames, a live kind and HP above 0.
void start_actions(int32_t slot, int32_t* current) {
  const int32_t kind = enemy_kind[slot];
  const bool ready = enemy_anim_frames[slot] == 0 && kind > 0 && enemy_hp[slot] > 0;
  const int32_t action = enemy_turn_action[slot];
  // Skill, charge and card actions play the special animation when the kind has one, else the
  // attack, and the action is consumed.
  if (ready && action >= ENEMY_ACT_SKILL && action <= ENEMY_ACT_CARD + 2 && acts_this_frame(slot)) {
    if (action == ENEMY_ACT_CHARGE) {
      const float x = enemy_work_position[0], y = enemy_work_position[1] + 50.0f, z = enemy_work_position[2];
      // Four charge marks, 200 units out on each axis and 50 up.
      add_effect(EFFECT_CHARGE_MARK, x - 200.0f, y, z);
      add_effect(EFFECT_CHARGE_MARK, x + 200.0f, y, z);
      add_effect(EFFECT_CHARGE_MARK, x, y, z - 200.0f);
      add_effect(EFFECT_CHARGE_MARK, x, y, z + 200.0f);
      sound_effect_request = SE_TAMA_W;
    }
    enemy_turn_action[slot] = ENEMY_ACT_NONE;
    const int32_t anim = anim_length(slot, ENEMY_ANIM_SPECIAL) > 0 ? ENEMY_ANIM_SPECIAL : ENEMY_ANIM_ATTACK;
    play(slot, current, anim);
    enemy_action_frames[slot] = anim_length(slot, anim);
  }
  // An aware enemy waiting to strike (state 1) starts its strike: state 2, countdown 10,
  // TWAIT_ATTACKING until idle B frees it.
  if (ready && enemy_state[slot] == 1 && acts_this_frame(slot)) {
    twait[slot] = TWAIT_FREE;
    enemy_state[slot] = 2;
    enemy_strike_countdown[slot] = 10;
    twait[slot] = TWAIT_ATTACKING;
    int32_t anim = ENEMY_ANIM_ATTACK;
    const float above = player_position[1] - enemy_work_position[1];
    // Upper and lower attacks are used only by kinds that have them, when the heroine is more than
    // 450 above or below.
    if (anim_length(slot, ENEMY_ANIM_UPPER_ATTACK) > 0 && above > 450.0f) anim = ENEMY_ANIM_UPPER_ATTACK;
    else if (anim_length(slot, ENEMY_ANIM_LOWER_ATTACK) > 0 && above < -450.0f) anim = ENEMY_ANIM_LOWER_ATTACK;
    play(slot, current, anim);
    enemy_action_frames[slot] = anim_length(slot, anim);
    sound_effect_request = heavy_steps(kind) ? SE_UMAASI : SE_ATK01;
  }
  // The wake action does not need readiness: it plays the notice animation even over pending
  // frames.
  if (kind > 0 && enemy_hp[slot] > 0 && enemy_turn_action[slot] == ENEMY_ACT_WAKE) {
    play(slot, current, ENEMY_ANIM_NOTICE);
    enemy_action_frames[slot] = anim_length(slot, ENEMY_ANIM_NOTICE);
    sound_effect_request = SE_REONN2;
    enemy_turn_action[slot] = ENEMY_ACT_NONE;
  }
}

void end_animations(int32_t slot, int32_t* current) {
  // Action frames time the notice, attack, move and damage animations; at 1 or 0 left the
  // animation ends, so a length of 20 switches after 19 frames.
  if (enemy_action_frames[slot] <= 0) return;
  enemy_action_frames[slot] -= 1;
  if (enemy_action_frames[slot] > 1) return;
  const int32_t a = *current;
  if (a == ENEMY_ANIM_DAMAGE) {
    play(slot, current, ENEMY_ANIM_IDLE_B);
    enemy_action_frames[slot] = anim_length(slot, ENEMY_ANIM_IDLE_B);
  } else if (a == ENEMY_ANIM_MOVE) {
    if (enemy_walk_frames[slot] > 0 || turn_timer == 0.0f) {
      play(slot, current, ENEMY_ANIM_IDLE_B);
      enemy_action_frames[slot] = anim_length(slot, ENEMY_ANIM_IDLE_B);
    } else {
      enemy_action_frames[slot] = anim_length(slot, ENEMY_ANIM_MOVE);
    }
  } else if (a == ENEMY_ANIM_NOTICE || a == ENEMY_ANIM_ATTACK || a == ENEMY_ANIM_SPECIAL ||
             a == ENEMY_ANIM_UPPER_ATTACK || a == ENEMY_ANIM_LOWER_ATTACK) {
    // Ending in idle B is what lets update_enemy_actor release TWAIT_HIT and TWAIT_ATTACKING.
    play(slot, current, ENEMY_ANIM_IDLE_B);
    enemy_action_frames[slot] = anim_length(slot, ENEMY_ANIM_IDLE_B);
    finish_animation_blend(slot);
  }
}

void follow_floor(int32_t slot) {
  float& y = enemy_work_position[1];
  const float floor = get_cell_floor_height(enemy_cell_x[slot], enemy_cell_z[slot]);
  // Below the floor by more than 5, the enemy climbs 75 a frame while six or more walk frames
  // remain (fall state 1, slow step), else 25 (fall state 2, fast step); floor 300 from y 0 at 75
  // takes 4 frames, clamped at the floor.
  if (y < floor - 5.0f) {
    if (enemy_walk_frames[slot] >= 6) {
      y += 75.0f;
      enemy_fall_state[slot] = 1;
    } else {
      y += 25.0f;
      enemy_fall_state[slot] = 2;
    }
    if (y > floor) y = floor;
  } else if (y - 5.0f > get_cell_floor_height(enemy_last_cell_x[slot], enemy_last_cell_z[slot])) {
    y -= 25.0f;
    enemy_fall_state[slot] = 255;
  } else {
    enemy_fall_state[slot] = 0;
  }
}

}  // namespace

void update_enemy_actor(float dx, float dy, float dz, int32_t slot) {
  if (slot < 0 || slot >= ENEMY_SLOT_COUNT) return;
  ModelSlot& m = enemy_model(slot);
  // Local copy of the animation; helpers change it through `current`, and it is stored back only
  // at the end.
  int32_t a = m.animation_id;
  int32_t* current = &a;

  enemy_cycle_frames[slot] += 1;
  // 120 frames per cycle phase, phases 0..4, so the phases repeat every 600 frames.
  if (enemy_cycle_frames[slot] > 119) {
    enemy_cycle_frames[slot] = 0;
    enemy_cycle_phase[slot] += 1;
    if (enemy_cycle_phase[slot] > 4) enemy_cycle_phase[slot] = 0;
  }

  enemy_work_position[0] = enemy_x[slot];
  enemy_work_position[1] = enemy_y[slot];
  enemy_work_position[2] = enemy_z[slot];
  // The step is added only while no animation frames are pending, so damage and down animations
  // stop movement.
  if (enemy_anim_frames[slot] == 0) {
    enemy_work_position[0] += dx;
    enemy_work_position[1] += dy;
    enemy_work_position[2] += dz;
  }

  // Poison finishes an enemy it has worn down to an eighth.
  const int32_t eighth = enemy_max_hp[slot] / 8;
  // Max HP below 8 makes the eighth 0, so poison never finishes such an enemy. Frames set to 2
  // fall to 1 in the countdown below, so go_down runs in this same frame.
  if (enemy_flags[slot][1] > 0 && enemy_hp[slot] > 0 && enemy_hp[slot] <= eighth && map_pp[6] != 119 &&
      turn_timer == 2.0f) {
    popup_over_enemy(slot, eighth, 0);
    enemy_hp[slot] = 0;
    enemy_anim_frames[slot] = 2;
    enemy_flags[slot][1] = 0;
    enemy_turn_action[slot] = ENEMY_ACT_NONE;
    enemy_state[slot] = 0;
  }

  // A killing hit first plays its damage animation; go_down follows when its frames reach 1.
  if (enemy_anim_frames[slot] > 0 && a != ENEMY_ANIM_DOWN) {
    enemy_anim_frames[slot] -= 1;
    if (enemy_anim_frames[slot] <= 1) {
      if (enemy_hp[slot] > 0) {
        if (a != ENEMY_ANIM_IDLE_B) play(slot, current, ENEMY_ANIM_IDLE_B);
      } else {
        go_down(slot, current);
      }
    }
  }

  // Runs in the frame go_down starts it, because `a` is already the down animation.
  if (enemy_anim_frames[slot] > 0 && a == ENEMY_ANIM_DOWN) play_down(slot, current);

  const int32_t kind = enemy_kind[slot];
  // The move animation starts on walking; heavy-step kinds sound only within 3 cells of the
  // heroine on both axes.
  if (enemy_walk_frames[slot] > 0 && anim_length(slot, ENEMY_ANIM_MOVE) > 0 && a != ENEMY_ANIM_MOVE) {
    enemy_action_frames[slot] = anim_length(slot, ENEMY_ANIM_MOVE);
    play(slot, current, ENEMY_ANIM_MOVE);
    finish_animation_blend(slot);
    if (heavy_steps(kind) && std::abs(enemy_cell_x[slot] - player_cell_x) <= 3 &&
        std::abs(enemy_cell_z[slot] - player_cell_z) <= 3)
      sound_effect_request = SE_UMAASI;
  }
  if (kind == 51 && a == ENEMY_ANIM_MOVE && enemy_walk_frames[slot] > 0 && enemy_action_frames[slot] == 4)
    sound_effect_request = SE_HOKOU_G;

  // Kinds 86, 87 and 200 change meshes when 90 frames of the notice remain.
  if (a == ENEMY_ANIM_NOTICE && (kind == 86 || kind == 87 || kind == 200) && enemy_action_frames[slot] == 90) {
    set_actor_mesh_visible(slot, 0, 10);
    set_actor_mesh_visible(slot, 1, 9);
    sound_effect_request = SE_SYA;
  }

  end_animations(slot, current);

  if (a == ENEMY_ANIM_IDLE_B) {
    if (twait[slot] == TWAIT_HIT) twait[slot] = TWAIT_ACT_NOW;
    else if (twait[slot] == TWAIT_ATTACKING) twait[slot] = TWAIT_FREE;
  }

  // Actions, zone hits and strikes wait while a message or fade is running.
  if (message_active == 0 && fade_kind == 0) {
    start_actions(slot, current);
    take_zone_hits(slot, current);
    take_player_strike(slot, current);
  }

  // A slot freed by its defeat this frame keeps what the defeat left.
  if (enemy_kind[slot] > 0 && enemy_hp[slot] < 1) {
    enemy_hp[slot] = 0;
    twait[slot] = TWAIT_DOWN;
  }

  // Runs after the hits, so a stepping enemy keeps following the floor that frame.
  follow_floor(slot);

  if (enemy_cooldown[slot] > 0) enemy_cooldown[slot] -= 1;
  enemy_x[slot] = enemy_work_position[0];
  enemy_y[slot] = enemy_work_position[1];
  enemy_z[slot] = enemy_work_position[2];
  for (int i = 0; i < 3; ++i) m.position[i] = enemy_work_position[i];
  // The model is moved to the final working position, so the model and the enemy arrays agree at
  // the end of the frame.
  SetModelPosition(m.model, Vector3{m.position[0], m.position[1], m.position[2]});
  m.animation_id = a;
}

void update_actor_slot(int32_t slot) {
  // Enemy slots run the full update; the two effect-model actors only get their root frame reset,
  // position copy, yaw and animation step.
  const bool enemy = slot >= 0 && slot < ENEMY_SLOT_COUNT;
  if (!enemy && slot != ACTOR_EFFECT_MODEL_A && slot != ACTOR_EFFECT_MODEL_B) return;
  ModelSlot& m = enemy ? enemy_model(slot)
                       : model_slots[slot == ACTOR_EFFECT_MODEL_A ? MODEL_SLOT_EFFECT_A : MODEL_SLOT_EFFECT_B];

  // The animation never carries the model forward: the root frame stays put.
  ResetModelFrameLocalMatrix(m.model, ROOT_FRAME);
  Matrix4 local = GetModelFrameLocalMatrix(m.model, ROOT_FRAME);
  local.m[3][2] = 0.0f;
  SetModelFrameLocalMatrix(m.model, ROOT_FRAME, local);

  for (int i = 0; i < 3; ++i) actor_work_position[i] = m.position[i];
  // enemy_y and enemy_z are written for effect-model slots too; enemy_x only for enemies.
  enemy_y[slot] = m.position[1];
  enemy_z[slot] = m.position[2];
  if (enemy) enemy_x[slot] = m.position[0];
  EffectModelState* effect = slot == ACTOR_EFFECT_MODEL_A ? &effect_model_a
                             : slot == ACTOR_EFFECT_MODEL_B ? &effect_model_b
                                                            : nullptr;
  if (effect) {
    effect->x = m.position[0];
    effect->y = m.position[1];
    effect->z = m.position[2];
  }

  if (enemy) {
    // The action's key is applied first and the facing key second, so the facing key wins; codes
    // above 10 turn the enemy once and are then reset.
    const int32_t from_action = degrees_of_key(enemy_turn_action[slot]);
    if (from_action >= 0) th[slot] = (float)from_action;
    const int32_t from_key = degrees_of_key(enemy_facing_key[slot]);
    if (from_key >= 0) th[slot] = (float)from_key;
    if (enemy_facing_key[slot] > 10) enemy_facing_key[slot] = 0;
    // Example: key 6 gives 90 degrees, yaw PI/2 and direction (1, 0, 0).
    m.yaw = th[slot] * PI / 180.0f;
    set_direction_from_facing(&m, th[slot]);
  } else {
    m.direction[0] = 0.0f;
    m.direction[1] = 0.0f;
    m.direction[2] = 1.0f;
    m.yaw = 2.0f * PI;
  }

  float speed = 12.0f;
  if (enemy) {
    if (enemy_walk_frames[slot] > 0) {
      enemy_walk_frames[slot] -= 1;
      // Once five or fewer walk frames remain the current cell becomes the last cell that
      // follow_floor's descent test uses.
      if (enemy_walk_frames[slot] <= 5) {
        enemy_last_cell_x[slot] = enemy_cell_x[slot];
        enemy_last_cell_z[slot] = enemy_cell_z[slot];
      }
    }
    if (enemy_fall_state[slot] == 1) speed = 2.0f;
    if (enemy_fall_state[slot] == 2) speed = 24.0f;
    // Movement happens only while turn_timer is above 2 and walk frames remain; effect models
    // never move.
    if (turn_timer <= 2.0f || enemy_walk_frames[slot] == 0) speed = 0.0f;
  } else {
    speed = 0.0f;
  }
  // Example: facing 0 degrees at speed 12 moves (0, 0, 30) a frame.
  const float motion[3] = {m.direction[0] * speed * 2.5f, m.direction[1] * speed * 2.5f,
                           m.direction[2] * speed * 2.5f};

  if (enemy && enemy_kind[slot] > 0) {
    float tilt = 0.0f;
    static const int32_t tilting_kinds[] = {3, 6, 8, 13, 17, 30, 58, 72, 92};
    bool tilts = false;
    for (int32_t k : tilting_kinds) tilts = tilts || enemy_kind[slot] == k;
    // Listed kinds tilt during the attack animation: 0.25 beyond 50 units of height difference,
    // 0.6 beyond 450, negative when the heroine is below.
    if (m.animation_id == ENEMY_ANIM_ATTACK && tilts) {
      const float py = player_position[1], ey = enemy_y[slot];
      if (py > ey + 50.0f) tilt = 0.25f;
      if (py > ey + 450.0f) tilt = 0.6f;
      if (ey - 50.0f > py) tilt = -0.25f;
      if (ey - 450.0f > py) tilt = -0.6f;
    }
    // m.animation_id still holds last frame's animation here, since update_enemy_actor writes it
    // afterwards.
    if (m.animation_id != ENEMY_ANIM_IDLE_A) apply_actor_yaw(slot, tilt);
    else face_actor_quarter(slot, (int32_t)th[slot]);
    update_enemy_actor(motion[0], motion[1], motion[2], slot);
    step_actor_animation(slot);
  }
  // An effect model animates only while its kind is above 0, with no tilt.
  if ((slot == ACTOR_EFFECT_MODEL_A && effect_model_a.kind > 0) ||
      (slot == ACTOR_EFFECT_MODEL_B && effect_model_b.kind > 0)) {
    apply_actor_yaw(slot, 0.0f);
    step_actor_animation(slot);
  }
}
