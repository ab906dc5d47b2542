// The heroine's turn start: at most one turn a frame, by a pass while asleep
// or paralysed, a chant turn (the last releases its spell), a menu's request
// or a melee strike; the controller then plays the action.
#include "actors/turn_start.h"

#include <cstdlib>

#include "actors/attack_zones.h"
#include "actors/effects.h"
#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/terrain.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/map_text.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit.h"

int32_t pending_action;
int8_t chant_state, chant_action;
int32_t locked_target_slot = -1;

namespace {

enum { ATTRIBUTE_FIRE = 1, ATTRIBUTE_WATER = 2, ATTRIBUTE_WIND = 3, ATTRIBUTE_HOLY = 5,
       ATTRIBUTE_DARK = 6, ATTRIBUTE_PURE = 9 };
enum { ITEMS_HOLY = 5, ITEMS_DARK = 6 };
enum { NO_ELEMENT = -1, ELEMENT_FIRE = 0, ELEMENT_WATER = 1, ELEMENT_WIND = 2, ELEMENT_EARTH = 3 };

const float NIGHT_FROM = 1200.0f;

// A released spell's damage: (mag x MAG + str x STR + element x that
// affinity) + add + the holy or dark bonus, then the night or noon factor.
struct ReleaseDamage {
  int8_t spell;
  int8_t mag, str;
  int8_t element, element_weight;
  int8_t add;
  int8_t bonus_items;   // 0 none, ITEMS_HOLY or ITEMS_DARK
  float night_factor;   // 1 leaves it as it is
  float noon_factor;    // for clocks 400..499
};

const ReleaseDamage release_damage[] = {
    {SPELL_JET_BLACK, 1, 0, NO_ELEMENT, 0, 0, ITEMS_DARK, 1.5f, 1.0f},
    {SPELL_SUNSHINE, 2, 0, NO_ELEMENT, 0, 10, 0, 0.0f, 2.5f},
    {SPELL_VOLCANO, 4, 0, ELEMENT_FIRE, 4, 24, 0, 1.0f, 1.0f},
    {SPELL_DOWNPOUR, 2, 0, ELEMENT_WATER, 2, 0, 0, 1.0f, 1.0f},
    {SPELL_LIFE_WIND, 2, 0, ELEMENT_WIND, 2, 10, 0, 1.0f, 1.0f},
    {SPELL_IRON_STRIKE, 2, 2, ELEMENT_EARTH, 6, 0, 0, 1.0f, 1.0f},
    {SPELL_SHINING_HORIZON, 0, 2, NO_ELEMENT, 0, 0, ITEMS_HOLY, 0.5f, 1.0f},
    {SPELL_BLACK_CLAW, 1, 0, NO_ELEMENT, 0, 20, ITEMS_DARK, 1.5f, 1.0f},
    {SPELL_EXPLOSION, 2, 0, NO_ELEMENT, 0, 20, 0, 1.0f, 1.0f},
};

const ReleaseDamage* find_release_damage(int32_t spell) {
  const ReleaseDamage* found = nullptr;
  for (const ReleaseDamage& row : release_damage)
    if (row.spell == spell) found = &row;
  return found;
}

const char* const TEXT_ASLEEP = "眠くて動けない…";
const char* const TEXT_PARALYSED = "体が痺れて動けない…";
const char* const TEXT_CHANTING = "呪文詠唱中…";
const char* const TEXT_CHANT_DONE = "詠唱完了！";
const char* const TEXT_EQUIPMENT_CHANGED = "装備を変更した";
const char* const TEXT_ITEM_PLACED = "アイテムを置いた";
const char* const TEXT_SENT_HOME = "魔物は森へ帰っていった";

void show_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

void start_turn(void) {
  turn_timer = TURN_START;
  turn_started = 1;
}

void shake_camera(void) {
  screen_shake_kind = 1;
  screen_shake_frames = 12;
}

float heroine_y(void) { return model_slots[MODEL_SLOT_PLAYER_BODY].position[1]; }

bool live_enemy(int k) { return enemy_kind[k] > 0 && enemy_hp[k] > 0; }

// The frame's spell: where the heroine stands and the cell she faces.
struct Caster {
  int32_t x, z;    // her cell
  int32_t dx, dz;  // her facing step
  float y;         // her feet
  int32_t damage;
};

void zone(const Caster& c, int32_t kind, int32_t x, int32_t z, int32_t timer, int8_t attribute,
          float reach) {
  add_attack_zone(kind, x, z, c.y, timer, c.damage, attribute, reach);
}

void zone_ahead(const Caster& c, int32_t k, int32_t kind, int32_t timer, int8_t attribute, float reach) {
  zone(c, kind, c.x + k * c.dx, c.z + k * c.dz, timer, attribute, reach);
}

int32_t compute_release_damage(int32_t spell) {
  const ReleaseDamage* row = find_release_damage(spell);
  if (!row) return 0;
  const int32_t mag = player_mag_base + growth[GROWTH_MAG] + weapon_magic;
  const int32_t str = player_str_base + growth[GROWTH_STR] + weapon_attack;
  int32_t base = row->mag * mag + row->str * str + row->add;
  if (row->element != NO_ELEMENT) base += row->element_weight * terrain_affinity[row->element];
  float bonus = 0.0f;
  if (row->bonus_items != 0) {
    float count = 0.0f;
    count_holy_dark_items(row->bonus_items, &count);
    if (count != 0.0f) bonus = 1.0f + 0.1f * count;
  }
  float damage = (float)base + bonus;
  if (row->noon_factor != 1.0f && day_clock >= 400.0f && day_clock <= 499.0f)
    damage = (float)(int32_t)(damage * row->noon_factor);
  if (row->night_factor != 1.0f && day_clock >= NIGHT_FROM)
    damage = (float)(int32_t)(damage * row->night_factor);
  return (int32_t)damage;
}

// The big spells sweep the 15 x 15 cells around the heroine cell by cell (x
// outer) and take every live enemy of their kinds on each.
bool swept_enemy(const Caster& c, int k, int32_t lo, int32_t hi, int32_t dx, int32_t dz) {
  return enemy_kind[k] >= lo && enemy_kind[k] <= hi && enemy_hp[k] > 0 && enemy_cell_x[k] == c.x + dx &&
         enemy_cell_z[k] == c.z + dz;
}

void release_sunshine(const Caster& c) {
  for (int32_t dx = -7; dx <= 7; ++dx)
    for (int32_t dz = -7; dz <= 7; ++dz)
      for (int k = 0; k < ENEMY_SLOT_COUNT; ++k)
        if (swept_enemy(c, k, 1, 119, dx, dz))
          zone(c, 25, enemy_cell_x[k], enemy_cell_z[k], 10, ATTRIBUTE_HOLY, 6000.0f);
}

// Rain on a 7 x 7 square, one cell in seven; it calls a water spirit onto
// bare ground and puts out a fire spirit.
void release_downpour(const Caster& c) {
  for (int32_t dx = -3; dx <= 3; ++dx)
    for (int32_t dz = -3; dz <= 3; ++dz) {
      if (GetRandomUpTo(6) != 0) continue;
      const int32_t x = c.x + dx, z = c.z + dz;
      zone(c, 22, x, z, 10, ATTRIBUTE_WATER, 6000.0f);
      const int32_t o = get_cell_object(x, z);
      if (o == 0) set_cell_object(x, z, 12);
      else if (o == 11) set_cell_object(x, z, 0);
    }
}

// On a battle floor counting down its enemies, one that leaves counts when
// the floor counts every kind or counts this one.
void count_enemy_sent_away(int32_t kind) {
  if (battle_counter <= 0 || map_pp[6] >= 100) return;
  if (map_pp[13] == 0 || kind == map_pp[13]) battle_counter -= 1;
}

// Plants, fairies, animals and spirits go home; the rest feel the wind.
void release_life_wind(const Caster& c) {
  zone(c, ZONE_LIFE_WIND, c.x, c.z, 10, ATTRIBUTE_HEALING, 750.0f);
  for (int32_t dx = -7; dx <= 7; ++dx)
    for (int32_t dz = -7; dz <= 7; ++dz)
      for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
        if (!swept_enemy(c, k, 1, 79, dx, dz)) continue;
        const int32_t family = enemy_icon[k];
        if (family != 2 && family != 3 && family != 4 && family != 8) {
          zone(c, 23, enemy_cell_x[k], enemy_cell_z[k], 10, ATTRIBUTE_WIND, 1350.0f);
          continue;
        }
        count_enemy_sent_away(enemy_kind[k]);
        sound_effect_request = SE_TAMA_W;
        enemy_kind[k] = 0;
        enemy_hp[k] = 0;
        add_effect(EFFECT_SPARK, enemy_x[k], enemy_y[k] + 150.0f, enemy_z[k]);
        show_message(TEXT_SENT_HOME);
      }
}

// The cell a targeted spell strikes: the one ahead, unless an enemy within
// `range` cells is chosen (the weakest or the strongest, the first on ties).
void choose_target(const Caster& c, int32_t range, bool strongest, int32_t* tx, int32_t* tz) {
  *tx = c.x + c.dx;
  *tz = c.z + c.dz;
  int32_t best = strongest ? 0 : 9999;
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    if (enemy_kind[k] <= 0) continue;
    if (std::abs(enemy_cell_x[k] - c.x) > range || std::abs(enemy_cell_z[k] - c.z) > range) continue;
    const bool better = strongest ? enemy_hp[k] > best : enemy_hp[k] < best;
    if (!better) continue;
    best = enemy_hp[k];
    *tx = enemy_cell_x[k];
    *tz = enemy_cell_z[k];
  }
}

// Five cells across the line from the heroine to the target.
void release_shining_horizon(const Caster& c) {
  player_satiety -= 500;
  if (player_satiety < 0) player_satiety = 0;
  shake_camera();
  sound_effect_request = SE_TAMA_W;
  int32_t tx, tz;
  choose_target(c, 4, true, &tx, &tz);
  // The bar's direction: across a straight line, or along the other diagonal.
  int32_t sx, sz;
  if (c.z == tz) sx = 0, sz = 1;
  else if (c.x == tx) sx = 1, sz = 0;
  else if ((tx - c.x > 0) == (tz - c.z > 0)) sx = -1, sz = 1;
  else sx = 1, sz = 1;
  for (int32_t k = -2; k <= 2; ++k) zone(c, 25, tx + k * sx, tz + k * sz, 10, ATTRIBUTE_HOLY, 150.0f);
}

void release_black_claw(const Caster& c) {
  for (int32_t k = 1; k <= 3; ++k) zone_ahead(c, k, 26, 10, ATTRIBUTE_DARK, 450.0f);
  player_hp -= (int32_t)(player_max_hp_base * 0.1);
  if (player_hp < 1) player_hp = 1;
  shake_camera();
  sound_effect_request = SE_BAJYOGON2;
}

// Three blasts ahead, and flames on both flanks of the line.
void release_explosion(const Caster& c) {
  sound_effect_request = SE_BAJYOGON2;
  const int32_t timers[3] = {10, 13, 16};
  zone_ahead(c, 1, 17, 10, ATTRIBUTE_PURE, 1350.0f);
  zone_ahead(c, 2, 37, 13, ATTRIBUTE_PURE, 1350.0f);
  zone_ahead(c, 3, 17, 16, ATTRIBUTE_PURE, 1350.0f);
  const int32_t x = c.x, z = c.z, dx = c.dx, dz = c.dz;
  if (dx == 0 && dz != 0) {
    for (int32_t k = 1; k <= 3; ++k) {
      zone(c, 17, x - 1, z + k * dz, timers[k - 1], ATTRIBUTE_PURE, 1350.0f);
      zone(c, 17, x + 1, z + k * dz, timers[k - 1], ATTRIBUTE_PURE, 1350.0f);
    }
  } else if (dz == 0 && dx != 0) {
    for (int32_t k = 1; k <= 3; ++k) {
      zone(c, 17, x + k * dx, z - 1, timers[k - 1], ATTRIBUTE_PURE, 1350.0f);
      zone(c, 17, x + k * dx, z + 1, timers[k - 1], ATTRIBUTE_PURE, 1350.0f);
    }
  } else if (dx != 0 && dz != 0) {
    const int32_t flank[6][2] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}, {3, 2}, {2, 3}};
    for (const auto& f : flank) zone(c, 17, x + f[0] * dx, z + f[1] * dz, 10, ATTRIBUTE_PURE, 1350.0f);
  }
}

void lock_enemy_in_front(void) {
  locked_target_slot = -1;
  compute_player_grid_step();
  const int32_t ax = player_cell_x + player_facing_step[0];
  const int32_t az = player_cell_z + player_facing_step[1];
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    if (!live_enemy(k) || enemy_cell_x[k] != ax || enemy_cell_z[k] != az) continue;
    locked_target_slot = k;
    int32_t hp, exp, coin, attack, scale, family;
    get_enemy_kind_data(enemy_kind[k], &hp, &exp, &coin, &attack, &scale, &family);
    target_enemy_name = lookup_result.text;
  }
}

// Asleep or paralysed, she loses every turn until the status ends.
void pass_while_unable(void) {
  if (turn_started != 0 || pending_action != PENDING_NONE || day_clock < 0.0f) return;
  if (status_turns[STATUS_SLEEP] > 0) {
    show_message(TEXT_ASLEEP);
    start_turn();
  } else if (status_turns[STATUS_PARALYSIS] > 0) {
    show_message(TEXT_PARALYSED);
    start_turn();
  }
}

void run_chant_turn(void) {
  if (turn_started != 0) return;
  const bool chanting = chant_action > 0 && pending_action == PENDING_NONE;
  if (!chanting && pending_action != PENDING_REQUEST_CHANT) return;
  chant_state -= 1;
  pending_action = PENDING_SPELL;
  start_turn();
  const char* text = TEXT_CHANTING;
  if (chant_state <= 0) {
    release_chanted_spell();
    chant_state = 0;
    chant_action = 0;
    text = TEXT_CHANT_DONE;
  }
  show_message(text);
}

// A menu's request becomes the turn's action.
struct MenuRequest {
  int32_t request;
  int32_t action;
  const char* message;  // nullptr: none
};

const MenuRequest menu_requests[] = {
    {PENDING_REQUEST_SPELL, PENDING_SPELL, nullptr},
    {PENDING_REQUEST_TECHNIQUE, PENDING_TECHNIQUE, nullptr},
    {PENDING_REQUEST_EQUIP, PENDING_PASS, TEXT_EQUIPMENT_CHANGED},
    {PENDING_REQUEST_PLACE, PENDING_PASS, TEXT_ITEM_PLACED},
    {PENDING_REQUEST_USE_ITEM, PENDING_USE_ITEM, nullptr},
};

void take_menu_request(void) {
  if (turn_started != 0) return;
  const MenuRequest* found = nullptr;
  for (const MenuRequest& r : menu_requests)
    if (r.request == pending_action) found = &r;
  if (!found) return;
  pending_action = found->action;
  if (found->message) show_message(found->message);
  if (found->action == PENDING_USE_ITEM && item_in_use < 0) item_in_use = 0;
  start_turn();
}

void start_melee(void) {
  if (action_code != ACTION_DECIDE || turn_started != 0) return;
  if (model_slots[MODEL_SLOT_PLAYER_BODY].animation_id == 6) return;  // staggered
  pending_action = PENDING_ATTACK;
  start_turn();
}

}  // namespace

void start_player_turn(void) {
  lock_enemy_in_front();
  pass_while_unable();
  run_chant_turn();
  take_menu_request();
  start_melee();
}

void release_chanted_spell(void) {
  compute_terrain_affinity(player_cell_x, player_cell_z);
  compute_player_grid_step();
  Caster c{player_cell_x, player_cell_z, player_facing_step[0], player_facing_step[1], heroine_y(),
           compute_release_damage(chant_action)};
  int32_t tx, tz;
  switch (chant_action) {
    case SPELL_JET_BLACK: {
      menu_open = 0;
      screen_id = 0;
      menu_input_cooldown = 24;
      const int32_t sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
      const int32_t corners[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
      for (const auto& s : sides) zone(c, 26, c.x + s[0], c.z + s[1], 8, ATTRIBUTE_DARK, 750.0f);
      for (const auto& s : corners) zone(c, 26, c.x + s[0], c.z + s[1], 10, ATTRIBUTE_DARK, 750.0f);
      break;
    }
    case SPELL_SUNSHINE:
      release_sunshine(c);
      break;
    case SPELL_VOLCANO:
      choose_target(c, 2, false, &tx, &tz);
      zone(c, 31, tx, tz, 10, ATTRIBUTE_FIRE, 6000.0f);
      break;
    case SPELL_DOWNPOUR:
      release_downpour(c);
      break;
    case SPELL_LIFE_WIND:
      release_life_wind(c);
      break;
    case SPELL_IRON_STRIKE:
      zone_ahead(c, 1, 85, 10, (int8_t)weapon_attribute, 750.0f);
      shake_camera();
      break;
    case SPELL_SHINING_HORIZON:
      release_shining_horizon(c);
      break;
    case SPELL_BLACK_CLAW:
      release_black_claw(c);
      break;
    case SPELL_EXPLOSION:
      release_explosion(c);
      break;
    default:
      break;
  }
}
