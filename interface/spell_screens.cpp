// The spell list: forty learned spells and weapon techniques on four pages,
// what each needs (terrain, AETHER, a fitting weapon, no weakness or seal),
// and casting the chosen one: its cost, its attack zones and the turn request.
#include "interface/spell_screens.h"

#include <cstdlib>

#include "actors/attack_zones.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/terrain.h"
#include "actors/turn_start.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"

namespace {

// Forty entries in learned_spells are shown as 4 pages of 10 rows. COOLDOWN_STEP is set after a
// page or row move, COOLDOWN_DECIDE after cancel or a cast, and DECIDE_LOCK goes into
// decide_lock_frames when a cast closes the menu.
enum { PAGES = 4, ROWS_PER_PAGE = 10, COOLDOWN_STEP = 8, COOLDOWN_DECIDE = 24, DECIDE_LOCK = 6 };
// Attribute codes handed to add_attack_zone as int8_t. Weapon techniques pass weapon_attribute
// instead, and heals use ATTRIBUTE_HEALING.
enum { ATTRIBUTE_PHYSICAL = 0, ATTRIBUTE_FIRE = 1, ATTRIBUTE_WATER = 2, ATTRIBUTE_WIND = 3, ATTRIBUTE_EARTH = 4,
       ATTRIBUTE_HOLY = 5, ATTRIBUTE_DARK = 6, ATTRIBUTE_ICE = 7, ATTRIBUTE_LIGHTNING = 8, ATTRIBUTE_PURE = 9 };
// Type arguments for count_holy_dark_items, selecting holy or dark items.
enum { ITEMS_HOLY = 5, ITEMS_DARK = 6 };

// Which weapon classes (staff, rod, hammer, sword) a rule allows.
struct WeaponRuleClasses {
  // Matched against a spell's element2. A negative element2 names one of these rules instead of a
  // terrain element, so the same field means either terrain or a weapon restriction.
  int32_t rule;
  // A fixed array of three, so a rule can allow at most three classes.
  int8_t classes[3];  // -1 ends the list
};

// For example, rule -50 allows classes 0 and 1, while -53 allows class 2 only. A spell whose
// element2 is -53 is refused with any other weapon.
const WeaponRuleClasses weapon_rules[] = {
    {-50, {0, 1, -1}}, {-51, {0, 1, 2}}, {-52, {0, 3, -1}}, {-53, {2, -1, -1}}, {-54, {3, -1, -1}},
};

// Scans the whole table. Any value not listed, including terrain elements 1..4 and 0, gives
// nullptr, which means no weapon restriction.
const WeaponRuleClasses* find_weapon_rule(int32_t rule) {
  const WeaponRuleClasses* found = nullptr;
  for (const WeaponRuleClasses& r : weapon_rules)
    if (r.rule == rule) found = &r;
  return found;
}

// The -1 padding is skipped by the c >= 0 test. Without it, weapon_class -1 (no weapon) would
// match a padded rule. With no weapon in hand, every rule therefore fails.
bool rule_allows(const WeaponRuleClasses& r, int32_t weapon_class) {
  for (int8_t c : r.classes)
    if (c >= 0 && c == weapon_class) return true;
  return false;
}

// Chanted spells go through the chant request in cast_spell and place no zones there.
bool is_chanted(int32_t id) { return id == 26 || id == 27 || (id >= 31 && id <= 37); }

// Spells with a cast branch; any other id cannot be chosen.
bool has_cast_branch(int32_t id) {
  // Ids outside this set are never usable in check_spell, and cast_spell returns for them without
  // charging anything.
  return id == 1 || id == 2 || (id >= 11 && id <= 25) || is_chanted(id) || (id >= 81 && id <= 89);
}

// terrain_affinity holds four entries for elements 1..4, indexed from element - 1. Any other
// element, such as 5 or a negative weapon rule, reads as 0.
int32_t affinity(int32_t element) { return element >= 1 && element <= 4 ? terrain_affinity[element - 1] : 0; }

ScreenColor white() { return MakeScreenColor(255, 255, 255); }

// Starts at -1, the value check_spell treats as no weapon, and is read back through the pointer
// that get_weapon_text receives.
int32_t equipped_weapon_class() {
  int32_t weapon_class = -1;
  get_weapon_text(equipment[0], &weapon_class);
  return weapon_class;
}

// ---- casting ----------------------------------------------------------------

struct Caster {
  // Grid cell, facing step (each component -1, 0 or 1 as the zone helpers use it) and the body
  // model's height, which every zone is placed at.
  int32_t x, z, dx, dz;
  float y;
};

void zone(const Caster& c, int32_t kind, int32_t x, int32_t z, int32_t timer, int32_t damage, int32_t attribute,
          float reach) {
  add_attack_zone(kind, x, z, c.y, timer, damage, (int8_t)attribute, reach);
}

// Counts n cells along the facing; n = -1 is the cell behind. Example: at (5,5) facing (1,-1) with
// n = 2, the zone goes to (7,3).
void zone_ahead(const Caster& c, int32_t n, int32_t kind, int32_t timer, int32_t damage, int32_t attribute,
                float reach) {
  zone(c, kind, c.x + n * c.dx, c.z + n * c.dz, timer, damage, attribute, reach);
}

// The cell ahead and the two beside it: across the line when facing
// straight, the two cells passed on the way when facing diagonally.
void zones_across(const Caster& c, int32_t middle_kind, int32_t side_kind, int32_t damage, int32_t attribute,
                  float reach) {
  zone_ahead(c, 1, middle_kind, 10, damage, attribute, reach);
  int32_t a[2], b[2];
  // Example at (5,5): facing (0,1) gives the middle cell (5,6) and sides (4,6) and (6,6). Facing
  // (1,1) gives the middle (6,6) and sides (5,6) and (6,5).
  if (c.dx == 0) {
    a[0] = c.x - 1, a[1] = c.z + c.dz, b[0] = c.x + 1, b[1] = c.z + c.dz;
  } else if (c.dz == 0) {
    a[0] = c.x + c.dx, a[1] = c.z - 1, b[0] = c.x + c.dx, b[1] = c.z + 1;
  } else {
    a[0] = c.x, a[1] = c.z + c.dz, b[0] = c.x + c.dx, b[1] = c.z;
  }
  zone(c, side_kind, a[0], a[1], 10, damage, attribute, reach);
  zone(c, side_kind, b[0], b[1], 10, damage, attribute, reach);
}

void zones_fan(const Caster& c, int32_t kind, int32_t damage, int32_t attribute) {
  // Timers rise with distance, so farther cells are hit later.
  const int32_t timers[3] = {10, 13, 16};
  for (int32_t n = 1; n <= 3; ++n) zone_ahead(c, n, kind, timers[n - 1], damage, attribute, 1350.0f);
  // When facing straight, the fan fills a 3-wide, 3-deep block ahead. sx and sz give the
  // perpendicular offset, e.g. facing (0,1) gives sx = 1 and sz = 0, so the flanks are x - 1 and x
  // + 1 at each depth.
  if (c.dx == 0 || c.dz == 0) {
    const int32_t sx = c.dx == 0 ? 1 : 0, sz = c.dz == 0 ? 1 : 0;
    for (int32_t side = -1; side <= 1; side += 2)
      for (int32_t n = 1; n <= 3; ++n)
        zone(c, kind, c.x + n * c.dx + side * sx, c.z + n * c.dz + side * sz, timers[n - 1], damage, attribute,
             1350.0f);
    // Returns here so the diagonal cell pattern below is not added as well.
    return;
  }
  // On a diagonal the flanks are the cells between successive diagonal steps. Facing (1,1) from
  // (0,0) covers (1,0), (0,1), (2,1), (1,2), (3,2) and (2,3) at timer 10, plus (1,1), (2,2) and
  // (3,3) at 10, 13 and 16.
  const int32_t cells[6][2] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}, {3, 2}, {2, 3}};
  for (const auto& k : cells) zone(c, kind, c.x + k[0] * c.dx, c.z + k[1] * c.dz, 10, damage, attribute, 1350.0f);
}

// Ignores the facing. The four orthogonal neighbours get timer 8 and the four diagonal ones timer
// 10; with far_cells, the orthogonal cells two away are added at timer 15.
void zones_ring(const Caster& c, int32_t kind, int32_t damage, int32_t attribute, bool far_cells) {
  const int32_t sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  const int32_t corners[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
  for (const auto& s : sides) zone(c, kind, c.x + s[0], c.z + s[1], 8, damage, attribute, 1350.0f);
  for (const auto& s : corners) zone(c, kind, c.x + s[0], c.z + s[1], 10, damage, attribute, 1350.0f);
  if (!far_cells) return;
  for (const auto& s : sides) zone(c, kind, c.x + 2 * s[0], c.z + 2 * s[1], 15, damage, attribute, 1350.0f);
}

// Example: growth 10 and base 50 give (int)15 + 50 = 65.
int32_t max_hp_now() { return (int32_t)(growth[GROWTH_HP] * 1.5) + player_max_hp_base; }

void pay_hp_tenth() {
  // A tenth of the base maximum only, not the grown one, truncated. Base 55 costs 5, and a base
  // below 10 costs nothing.
  player_hp -= (int32_t)(player_max_hp_base * 0.1);
  // Floored at 1, so this cost never brings HP to 0.
  if (player_hp < 1) player_hp = 1;
}

float holy_factor(int32_t type) {
  float total = 0.0f;
  count_holy_dark_items(type, &total);
  // No such items gives 0. Otherwise the factor is 1 + total / 10, e.g. a total of 5 gives 1.5.
  return total > 0.0f ? total * 0.1f + 1.0f : 0.0f;
}

// The weakest enemy within five cells on both axes (the first slot on ties),
// else the cell ahead.
void thorn_bind_cell(const Caster& c, int32_t* tx, int32_t* tz) {
  *tx = c.x + c.dx;
  *tz = c.z + c.dz;
  // The first enemy in range sets best whatever its HP. Later ones replace it only with strictly
  // lower HP.
  bool found = false;
  int32_t best = 0;
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    // Slots with kind 0 or below are empty.
    if (enemy_kind[k] <= 0) continue;
    // The range is a square box of 11 by 11 cells centred on the caster, not a distance.
    if (std::abs(enemy_cell_x[k] - c.x) > 5 || std::abs(enemy_cell_z[k] - c.z) > 5) continue;
    if (found && enemy_hp[k] >= best) continue;
    found = true;
    best = enemy_hp[k];
    *tx = enemy_cell_x[k];
    *tz = enemy_cell_z[k];
  }
}

// Returns the pending action of the spell's branch.
int32_t place_spell_zones(int32_t id, const Caster& c) {
  // Magic and strength sums with the weapon's bonuses, read once per cast. wa is the weapon's
  // attribute, which the weapon techniques hit with.
  const int32_t mags = player_mag_base + growth[GROWTH_MAG] + weapon_magic;
  const int32_t strs = player_str_base + growth[GROWTH_STR] + weapon_attack;
  const int32_t wa = weapon_attribute;
  switch (id) {
    case SPELL_MEDIKAMENT:
      // Heals the caster's own cell. Example: mags 20 with water affinity 3 and wind affinity 1
      // gives 40 + 3 + 1 + 10 = 54.
      zone(c, 151, c.x, c.z, 10, 2 * mags + affinity(2) + affinity(3) + 10, ATTRIBUTE_HEALING, 750.0f);
      return PENDING_REQUEST_SPELL;
    case SPELL_HOLY_HEALING: {
      float holy = 0.0f;
      count_holy_dark_items(ITEMS_HOLY, &holy);
      // Heals by the truncated holy item total, so with no holy items the amount is 0.
      zone(c, 151, c.x, c.z, 10, (int32_t)holy, ATTRIBUTE_HEALING, 750.0f);
      return PENDING_REQUEST_SPELL;
    }
    case SPELL_FIRE_KNIFE:
    case SPELL_WIND_KNIFE: {
      const bool fire = id == SPELL_FIRE_KNIFE;
      // Example: mags 20 with fire affinity 2 gives 28 for the fire knife; with wind affinity 2
      // the wind knife gives 29.
      const int32_t damage = fire ? mags + affinity(1) + 6 : mags + affinity(3) + 7;
      const float reach = fire ? 750.0f : 450.0f;
      zone_ahead(c, 1, id, 10, damage, fire ? ATTRIBUTE_FIRE : ATTRIBUTE_WIND, reach);
      // The second cell ahead gets a later timer, so the two hits do not land together.
      zone_ahead(c, 2, id, 15, damage, fire ? ATTRIBUTE_FIRE : ATTRIBUTE_WIND, reach);
      return PENDING_REQUEST_SPELL;
    }
    case SPELL_WATER_WALL:
      zones_across(c, 12, 12, mags + affinity(2) + 7, ATTRIBUTE_WATER, 750.0f);
      return PENDING_REQUEST_SPELL;
    case SPELL_EARTH_STAFF:
      // Half of strength plus magic, truncated, plus earth affinity. Example: strs 30 and mags 21
      // give 25 + affinity.
      zone_ahead(c, 1, 14, 10, (int32_t)((strs + mags) * 0.5) + affinity(4), ATTRIBUTE_EARTH, 450.0f);
      // The branches return either a spell or a technique request, which becomes cast_spell's
      // pending_action.
      return PENDING_REQUEST_TECHNIQUE;
    case SPELL_LIGHT_SWORD:
      zone_ahead(c, 1, 15, 10, (int32_t)(strs * holy_factor(ITEMS_HOLY)), ATTRIBUTE_HOLY, 450.0f);
      return PENDING_REQUEST_TECHNIQUE;
    case SPELL_POISON_MIST:
      // Example: a dark total of 5 gives 1.5 * 10 = 15; with no dark items the damage is 0.
      zone_ahead(c, 1, 16, 10, (int32_t)(holy_factor(ITEMS_DARK) * 10), ATTRIBUTE_DARK, 450.0f);
      return PENDING_REQUEST_SPELL;
    case SPELL_GLITTER:
      zone_ahead(c, 1, 17, 10, 2 * mags, ATTRIBUTE_PURE, 750.0f);
      return PENDING_REQUEST_SPELL;
    case SPELL_ICE_SABER:
      zone_ahead(c, 1, 18, 10, mags + affinity(2) + 25, ATTRIBUTE_ICE, 750.0f);
      // The HP cost is paid after the zone is placed, so damage figures read before it are
      // unaffected.
      pay_hp_tenth();
      return PENDING_REQUEST_SPELL;
    case SPELL_SHOCK_WAVE:
      zone_ahead(c, 1, 19, 10, mags + affinity(3) + 25, ATTRIBUTE_LIGHTNING, 750.0f);
      pay_hp_tenth();
      return PENDING_REQUEST_SPELL;
    case SPELL_THORN_BIND: {
      int32_t tx, tz;
      thorn_bind_cell(c, &tx, &tz);
      // Aims at the cell chosen by thorn_bind_cell, with a much longer reach than the other
      // spells.
      zone(c, 20, tx, tz, 10, affinity(4) + 15, ATTRIBUTE_EARTH, 6000.0f);
      pay_hp_tenth();
      return PENDING_REQUEST_SPELL;
    }
    case SPELL_FLAME_VORTEX:
      // mags * 1.2 is truncated before the affinity is added, e.g. mags 21 gives 25 + affinity +
      // 10.
      zones_fan(c, 21, (int32_t)(mags * 1.2) + affinity(1) + 10, ATTRIBUTE_FIRE);
      return PENDING_REQUEST_SPELL;
    case SPELL_WATER_TORRENT:
      zones_ring(c, 22, (int32_t)(mags * 1.2) + affinity(2) + 5, ATTRIBUTE_WATER, true);
      return PENDING_REQUEST_SPELL;
    case SPELL_STORM_BLADES:
      zones_ring(c, 23, (int32_t)(mags * 1.2) + affinity(3) + 5, ATTRIBUTE_WIND, true);
      return PENDING_REQUEST_SPELL;
    case SPELL_EARTH_SHOCK:
      // Unlike the two rings above, the affinity is added before truncation and the outer cells
      // are left out.
      zones_ring(c, 24, (int32_t)(mags * 1.2 + affinity(4)), ATTRIBUTE_EARTH, false);
      return PENDING_REQUEST_SPELL;
    case SPELL_WHITE_WINGS: {
      const float holy = holy_factor(ITEMS_HOLY);
      // The middle cell uses 1.2 times the holy factor when there are holy items, e.g. factor 1.5
      // and strs 40 give 72. Without holy items it uses plain strength.
      zone_ahead(c, 1, 15, 10, holy > 0.0f ? (int32_t)(holy * 1.2f * strs) : strs, ATTRIBUTE_HOLY, 450.0f);
      const bool straight = c.dx == 0 || c.dz == 0;
      const int32_t corners[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
      const int32_t sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
      // Straight facing adds the four diagonal neighbours; diagonal facing adds the four
      // orthogonal ones.
      for (const auto& s : straight ? corners : sides)
        zone(c, 15, c.x + s[0], c.z + s[1], 10, (int32_t)(strs * holy), ATTRIBUTE_HOLY, 450.0f);
      player_satiety -= 500;
      // Only this branch clamps satiety at 0; the other techniques subtract without a floor.
      if (player_satiety < 0) player_satiety = 0;
      return PENDING_REQUEST_TECHNIQUE;
    }
    case SPELL_BUTT_STRIKE:
      // Hits ahead with 60% of strength in the weapon's attribute, and behind (n = -1) with 40% as
      // physical.
      zone_ahead(c, 1, 81, 10, (int32_t)(strs * 0.6), wa, 450.0f);
      zone_ahead(c, -1, 81, 10, (int32_t)(strs * 0.4), ATTRIBUTE_PHYSICAL, 450.0f);
      return PENDING_REQUEST_TECHNIQUE;
    case SPELL_HEAVY_BLOW:
    case SPELL_FULL_FORCE: {
      const bool heavy = id == SPELL_HEAVY_BLOW;
      // Heavy blow deals 130% and costs 400 satiety; full force deals 150% and costs 100.
      zone_ahead(c, 1, 85, 10, (int32_t)(strs * (heavy ? 1.3 : 1.5)), wa, 450.0f);
      player_satiety -= heavy ? 400 : 100;
      return PENDING_REQUEST_TECHNIQUE;
    }
    case SPELL_DRAGON_SLASH: {
      // Guards the division below against zero or negative HP.
      const int32_t hp = player_hp > 0 ? player_hp : 1;
      // Damage grows as HP falls. Strength 30 with max 100 gives 60 at 100 HP and 240 at 25 HP.
      // The product is formed before the integer division.
      zone_ahead(c, 1, 81, 10, strs * 2 * max_hp_now() / hp, wa, 450.0f);
      player_satiety -= 700;
      return PENDING_REQUEST_TECHNIQUE;
    }
    case SPELL_FLASH_CUT:
      // The middle cell uses kind 85 and the two side cells kind 81, both at 80% strength.
      zones_across(c, 85, 81, (int32_t)(strs * 0.8), wa, 450.0f);
      player_satiety -= 100;
      return PENDING_REQUEST_TECHNIQUE;
    case SPELL_SPIN_ATTACK:
      // A 3 by 3 block that includes the caster's own cell.
      for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dz = -1; dz <= 1; ++dz) zone(c, 85, c.x + dx, c.z + dz, 10, (int32_t)(strs * 0.5), wa, 450.0f);
      player_satiety -= 700;
      return PENDING_REQUEST_TECHNIQUE;
    case SPELL_DOUBLE_HIT:
    case SPELL_TRIPLE_HIT:
    case SPELL_QUADRUPLE_HIT: {
      const double factor = id == SPELL_DOUBLE_HIT ? 0.6 : id == SPELL_TRIPLE_HIT ? 0.4 : 0.3;
      // Relies on the three ids being consecutive, giving 2, 3 or 4 hits. timers holds four
      // entries for the largest case.
      const int32_t hits = id - SPELL_DOUBLE_HIT + 2;
      const int32_t timers[4] = {10, 14, 18, 22};
      // All hits land on the same cell ahead, spaced four timer steps apart.
      for (int32_t h = 0; h < hits; ++h) zone_ahead(c, 1, 81, timers[h], (int32_t)(strs * factor), wa, 450.0f);
      player_satiety -= id == SPELL_QUADRUPLE_HIT ? 100 : 50;
      return PENDING_REQUEST_TECHNIQUE;
    }
    default:
      // Chanted ids and ids without a case reach here. cast_spell sends chanted ids elsewhere, so
      // they never do.
      return PENDING_NONE;
  }
}

// ---- drawing ----------------------------------------------------------------

void draw_weapon_rule(int32_t rule, int y) {
  // Terrain elements have no table entry and draw nothing.
  const WeaponRuleClasses* r = find_weapon_rule(rule);
  if (!r) return;
  // Icons go in fixed slots by position in the rule, so a rule's second class always appears at x
  // 512.
  const int xs[3] = {488, 512, 536};
  for (int k = 0; k < 3; ++k)
    if (r->classes[k] >= 0) draw_widget(WIDGET_WEAPON_ICON, xs[k], y, r->classes[k]);
}

void draw_failed_conditions(const SpellCheck& s) {
  // A usable spell shows one message; otherwise each failed condition gets its own line.
  if (s.usable) {
    draw_text_shadowed(576, 200, "使用可能");
    return;
  }
  if (s.short_element1) draw_string_shadowed(576, 200, "地相が足りない");
  if (s.short_element2) draw_string_shadowed(576, 220, "地相が足りない");
  if (s.short_aether) draw_string_shadowed(576, 240, "エーテルが足りない");
  if (s.wrong_weapon) draw_string_shadowed(576, 260, "武器が不適合");
  // Weakened and sealed share y 280. check_spell sets weakened only for TECHNIQUE_PHYSICAL and
  // sealed only for TECHNIQUE_MAGIC, so at most one is set.
  if (s.weakened) draw_string_shadowed(576, 280, "脱力状態");
  if (s.sealed) draw_string_shadowed(576, 280, "封印状態");
}

void draw_spell_row(int i, int32_t id, int32_t weapon_class) {
  // Rows are 32 pixels apart from 132, the same y that draw_spell_list uses for the cursor widget.
  const int y = 132 + 32 * i;
  // Entry 0 is an empty slot, shown as dashes and never checked.
  if (id == 0) {
    DrawFormattedString(80, y, white(), "%s", "--------");
    return;
  }
  const SpellCheck s = check_spell(id, weapon_class);
  // get_spell_text fills the shared lookup_result that the name and the description below are read
  // from.
  get_spell_text(id);
  if (s.usable) draw_string_shadowed(112, y + 8, lookup_result.text);
  else draw_string_greyed(112, y + 8, lookup_result.text, 1);
  // A negative icon means none.
  if (s.icon >= 0) draw_widget(WIDGET_TERRAIN_ICON, 80, y, s.icon);
  if (s.element1 > 0) {
    draw_widget(WIDGET_TERRAIN_ICON, 264, y, s.element1);
    draw_number_small(256, y + 8, s.minimum1, 0);
  }
  // Only element2 values 1..4 are drawn as terrain. Negative values are weapon rules, drawn by
  // draw_weapon_rule on the next line.
  if (s.element2 >= 1 && s.element2 <= 4) {
    draw_widget(WIDGET_TERRAIN_ICON, 320, y, s.element2);
    draw_number_small(312, y + 8, s.minimum2, 0);
  }
  draw_weapon_rule(s.element2, y);
  draw_number_small(416, y + 8, s.cost, 0);
  // Only the cursor row fills the description box and the condition box.
  if (i != cursor_row) return;
  get_spell_text(id);
  draw_text_shadowed(32, 500, lookup_result.text);
  draw_string_shadowed(32, 540, lookup_result.line1);
  draw_string_shadowed(32, 560, lookup_result.line2);
  draw_failed_conditions(s);
}

int32_t entry_at(int page, int row) {
  const int index = page * ROWS_PER_PAGE + row;
  // Indices outside 0..39 read as 0 and so show as empty slots.
  return index >= 0 && index < PAGES * ROWS_PER_PAGE ? learned_spells[index] : 0;
}

void draw_spell_list() {
  // check_spell reads terrain_affinity, so it is refreshed for the player's cell before the rows
  // are checked. update_spell_screen draws before handling keys, so the decide check uses these
  // same values.
  compute_terrain_affinity(player_cell_x, player_cell_z);
  // The class is read from the weapon in hand every frame: the list may be
  // opened by the field spell key as well as by the main menu.
  const int32_t weapon_class = equipped_weapon_class();
  draw_window_frame(32, 92, 16, 11);
  draw_window_frame(16, 478, 23, 3);
  draw_window_frame(560, 184, 5, 3);
  DrawFormattedString(264, 112, white(), "%s", "必要な地相　　消費AETHER　　その他");
  // cursor_column is the page number, shown counting from 1.
  DrawFormattedString(88, 112, MakeScreenColor(255, 255, 0), "PAGE %d/4", cursor_column + 1);
  for (int i = 0; i < ROWS_PER_PAGE; ++i) draw_spell_row(i, entry_at(cursor_column, i), weapon_class);
  draw_widget(WIDGET_CURSOR_RIGHT, 64, 132 + 32 * cursor_row, blink_phase);
  if (screen_id == SCREEN_SPELLS_SHOWN_WITH_MONEY) {
    DrawFormattedString(576, 304, MakeScreenColor(255, 255, 55), "%s", "エーテルコインCOIN");
    // Only the last five digits of the coin record are shown.
    draw_number_small(600, 324, records[RECORD_COIN] % 100000, 0);
  }
}

void take_key(int8_t sound, int32_t cooldown) {
  sound_effect_request = sound;
  menu_input_cooldown = cooldown;
}

void handle_spell_keys() {
  // Any remaining cooldown blocks every key.
  if (menu_input_cooldown != 0) return;
  if (action_code == ACTION_DECIDE) {
    // Decide does nothing while home_backdrop is nonzero.
    if (home_backdrop != 0) return;
    // Stored as a flat index 0..39, even when the spell turns out not to be usable.
    spell_row_saved = (int8_t)(cursor_column * ROWS_PER_PAGE + cursor_row);
    const int32_t id = entry_at(cursor_column, cursor_row);
    // Checked again here so that a spell made unusable since the list was drawn is not cast.
    if (id != 0 && check_spell(id, equipped_weapon_class()).usable) cast_spell(id);
  } else if (action_code == ACTION_CANCEL) {
    screen_id = SCREEN_MAIN_MENU;
    cursor_column = 0;
    // Going back leaves the main menu's cursor on row 1.
    cursor_row = 1;
    take_key(SE_CURSOR00_C, COOLDOWN_DECIDE);
  } else if (input_x_dir == 4 || input_x_dir == 6) {
    const int page = cursor_column + (input_x_dir == 4 ? -1 : 1);
    // Pages wrap: 4 moves left and 6 moves right, so left from page 0 goes to page 3.
    cursor_column = (int8_t)(page < 0 ? PAGES - 1 : page >= PAGES ? 0 : page);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  } else if (input_z_dir == 8 || input_z_dir == 2) {
    const int row = cursor_row + (input_z_dir == 8 ? -1 : 1);
    // Rows wrap the same way: 8 moves up and 2 moves down, so up from row 0 goes to row 9.
    cursor_row = (int8_t)(row < 0 ? ROWS_PER_PAGE - 1 : row >= ROWS_PER_PAGE ? 0 : row);
    take_key(SE_CURSOR00_C, COOLDOWN_STEP);
  }
}

}  // namespace

SpellCheck check_spell(int32_t id, int32_t weapon_class) {
  // Zero-initialised, so every flag starts false until it is set below.
  SpellCheck s{};
  get_spell_params(id, &s.cost, &s.element1, &s.element2, &s.icon, &s.minimum1, &s.minimum2, &s.type);
  // Only positive elements are checked. A negative element2 is a weapon rule, which is handled
  // further down.
  s.short_element1 = s.element1 > 0 && affinity(s.element1) < s.minimum1;
  s.short_element2 = s.element2 > 0 && affinity(s.element2) < s.minimum2;
  // A cost of 0 never fails this check.
  s.short_aether = s.cost > 0 && player_aether_exp < s.cost;
  // Weakness blocks only physical techniques, and seal blocks only magic ones.
  s.weakened = s.type == TECHNIQUE_PHYSICAL && status_turns[STATUS_WEAKNESS] > 0;
  s.sealed = s.type == TECHNIQUE_MAGIC && status_turns[STATUS_SEAL] > 0;
  const WeaponRuleClasses* rule = find_weapon_rule(s.element2);
  // Set only when element2 names a rule that does not allow this class.
  s.wrong_weapon = rule && !rule_allows(*rule, weapon_class);
  // A spell with no cast branch stays unusable even when every condition passes.
  s.usable = has_cast_branch(id) && !s.short_element1 && !s.short_element2 && !s.short_aether && !s.weakened &&
             !s.sealed && !s.wrong_weapon;
  return s;
}

void cast_spell(int32_t id) {
  // Returns before any cost is taken.
  if (!has_cast_branch(id)) return;
  int32_t cost, e1, e2, icon, m1, m2, type;
  get_spell_params(id, &cost, &e1, &e2, &icon, &m1, &m2, &type);
  // The cost is taken without a check. handle_spell_keys calls this only after check_spell reports
  // the spell usable.
  player_aether_exp -= cost;
  if (is_chanted(id)) {
    chant_action = (int8_t)id;
    // Spell 33 gets chant state 4; spells 26, 27, 34 and 35 get 2; spells 31, 32, 36 and 37 get 3.
    chant_state = (int8_t)(id == 33 ? 4 : (id == 26 || id == 27 || id == 34 || id == 35) ? 2 : 3);
    pending_action = PENDING_REQUEST_CHANT;
  } else {
    // The two heals only place a zone on the caster's own cell, so they skip
    // compute_player_grid_step.
    if (id != SPELL_MEDIKAMENT && id != SPELL_HOLY_HEALING) compute_player_grid_step();
    // Built after that call, so the other branches read the facing step it leaves.
    const Caster c{player_cell_x, player_cell_z, player_facing_step[0], player_facing_step[1],
                   model_slots[MODEL_SLOT_PLAYER_BODY].position[1]};
    pending_action = place_spell_zones(id, c);
  }
  // Every cast closes the menu and leaves it on the main menu screen, with both input locks set.
  menu_open = 0;
  screen_id = SCREEN_MAIN_MENU;
  menu_input_cooldown = COOLDOWN_DECIDE;
  decide_lock_frames = DECIDE_LOCK;
}

void update_spell_screen(void) {
  if (menu_open == 0) return;
  // Screens 21 and 22 only show the list; keys are handled only on SCREEN_SPELLS.
  if (screen_id != SCREEN_SPELLS && screen_id != SCREEN_SPELLS_SHOWN && screen_id != SCREEN_SPELLS_SHOWN_WITH_MONEY)
    return;
  draw_spell_list();
  if (screen_id == SCREEN_SPELLS) handle_spell_keys();
}
