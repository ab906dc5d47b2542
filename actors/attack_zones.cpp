// Attack zones, the enemies' melee strikes landing on the heroine, zone hits
// on her and the final damage she takes, and the zones' ageing with the
// sparks, sounds and effect models each kind shows while it lives.
#include "actors/attack_zones.h"

#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/projectiles.h"
#include "actors/terrain.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "platform/kit.h"

AttackZonePool attack_zones;
int32_t pending_damage;

namespace {

// Position 6 of an enemy's skill list holds its passive trait.
enum { SKILL_POSITION_TRAIT = 6, TRAIT_ADDED_EFFECT = 17, TRAIT_HP_DRAIN = 18 };
// Effect kinds shown here.
enum { EFFECT_HEAL_SPARK = 3, EFFECT_STRIKE_BURST = 10 };
// The cell of the object-state table that keeps the grand trial's form.
enum { FORM_ROW = 1590, FORM_COLUMN = 15, GRAND_TRIAL_KIND = 106 };
enum { OBJ_SPIDER_WEB = OBJ_MARKER_29 };

// Returns a pointer into the player body's model slot rather than a copy, so every read sees the
// live position, including what place_player_models last wrote.
const float* heroine(void) { return model_slots[MODEL_SLOT_PLAYER_BODY].position; }

// True only when equipment slot 7 holds the given id; no other slot is checked, so one worn item
// can ward at most the statuses whose rows list its id.
bool wears_earring(int32_t id) { return equipment[7] == id; }

void show_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// Screen position of a world point, when it is in view.
bool on_screen(float x, float y, float z, Vector3* screen) {
  *screen = WorldToScreen(Vector3{x, y, z});
  // A depth outside the open range 0..1 counts as out of view, and callers then skip their number
  // popup while the effect itself is still added.
  return screen->z > 0.0f && screen->z < 1.0f;
}

// Turns a map cell into a world coordinate inside the current room, 600 units per cell with the
// room's 15 cells offset by 4200; for example cell 17 in room 1 gives (17 - 15) * 600 - 4200 =
// -3000.
float cell_centre(int32_t cell, int32_t room) { return (float)((cell - room * 15) * 600 - 4200); }

// ---- final damage ----------------------------------------------------------------------------

// Multiplies and truncates toward zero.
int32_t scale(int32_t amount, double factor) { return (int32_t)(amount * factor); }

// Resistances 1..99 cut the hit by that percent and -1..-199 raise it, with integer division (r 33
// on 10 damage: 330 / 100 = 3, leaving 7). Resistance 100..199 blocks the hit. Resistance -200 or
// less replaces it with the base maximum HP. Resistance 200 and up keeps the amount but marks it
// as healing through scratch_flag. Resistance 0 leaves it unchanged.
void apply_resistance(int32_t attribute) {
  const int32_t r = equipment_resistances[attribute];
  int32_t& d = pending_damage;
  if (r >= 1 && r <= 99) {
    d -= r * d / 100;
  } else if (r >= -199 && r <= -1) {
    d += -r * d / 100;
  } else if (r <= -200) {
    d = player_max_hp_base;
    show_message("弱点を突かれた！");
  } else if (r >= 100 && r <= 199) {
    d = 0;
    sound_effect_request = SE_KAN;
  } else if (r >= 200) {
    sound_effect_request = SE_KYUSHU;
    scratch_flag = DAMAGE_HEALS;
  }
}

// Only the first matching branch acts. A shield of the hit's own element 1..6 blocks it, a
// matching 7 or 8 halves it, the physical shield halves attribute 0 and the magic shield halves
// any 1..8 not caught before; any branch that acts plays the same sound.
void apply_shield(int32_t attribute) {
  int32_t& d = pending_damage;
  bool acted = true;
  if (attribute >= 1 && attribute <= 6 && attribute == shield_kind) d = 0;
  else if ((attribute == 7 || attribute == 8) && attribute == shield_kind) d = scale(d, 0.5);
  else if (attribute == 0 && shield_kind == SHIELD_PHYSICAL) d = scale(d, 0.5);
  else if (attribute >= 1 && attribute <= 8 && shield_kind == SHIELD_MAGIC) d = scale(d, 0.5);
  else acted = false;
  if (acted) sound_effect_request = SE_KAN;
}

// At most one of the two cuts applies because they need different attributes; the ultimate buff
// counts as both guards, quartering physical hits and halving elements 1..4.
void apply_potion(int32_t attribute) {
  int32_t& d = pending_damage;
  if (attribute == 0 && (buff_kind == BUFF_PHYSICAL_GUARD || buff_kind == BUFF_ULTIMATE)) d = scale(d, 0.25);
  if (attribute >= 1 && attribute <= 4 && (buff_kind == BUFF_ELEMENT_GUARD || buff_kind == BUFF_ULTIMATE))
    d = scale(d, 0.5);
}

// The elements around her cell: her own element's stones strengthen the hit,
// the opposite element's weaken it, more so with more FAITH.
void apply_terrain(int32_t attribute) {
  // Attributes 0, 5, 6 and 9 leave the terrain out of the damage.
  if (!((attribute >= 1 && attribute <= 4) || attribute == 7 || attribute == 8)) return;
  // Fills terrain_affinity for her current cell, which the four reads below take at once.
  compute_terrain_affinity(player_cell_x, player_cell_z);
  const double fire = terrain_affinity[0], water = terrain_affinity[1];
  const double wind = terrain_affinity[2], earth = terrain_affinity[3];
  const double faith = growth[GROWTH_FAITH];
  // For each element: its opponent weakens, itself strengthens.
  double against = 0.0, with = 0.0;
  bool cancel = false;
  switch (attribute) {
    // cancel is set when the element's pair sums to zero, and then only the weakening part is
    // applied, at twice the rate and truncated.
    case 1: against = water, with = fire, cancel = fire + water == 0.0; break;
    case 2: against = fire, with = water, cancel = fire + water == 0.0; break;
    case 3: against = earth, with = wind, cancel = wind + earth == 0.0; break;
    case 4: against = wind, with = earth, cancel = wind + earth == 0.0; break;
    default: break;
  }
  float f = (float)pending_damage;
  // For elements 1..4 the damage is worked in float. For example with fire 1, fire stones 4, water
  // stones 2, faith 10 and 100 damage: 100 - 100 * 0.005 * 2 * 10 = 90, then 90 + 90 * 0.005 * 4 *
  // 10 = 108.
  if (attribute <= 4) {
    if (cancel) {
      f = (float)(f - (int32_t)(f * 0.01 * against * faith));
    } else {
      f = (float)(f - f * 0.005 * against * faith);
      f = (float)(f + f * 0.005 * with * faith);
    }
  }
  int32_t& d = pending_damage;
  // Truncates the float result; for attributes 7 and 8 the value passes through unchanged and is
  // adjusted in integers below.
  d = (int32_t)f;
  // Each integer step truncates on its own and the second works on the already adjusted amount, so
  // the order of the two lines changes the result by a point at times.
  if (attribute == 7) {
    d -= (int32_t)(d * 0.005 * fire * faith);
    d += (int32_t)(d * 0.005 * water * faith);
  } else if (attribute == 8) {
    d += (int32_t)(d * 0.005 * wind * faith);
    d -= (int32_t)(d * 0.005 * earth * faith);
  }
}

// ---- enemy melee strikes ---------------------------------------------------------------------

// A status an enemy's added effect gives, by kind and the animation clock
// (which makes the chance). Form -1: any; the map_pp[7] bounds gate kind 100.
struct AddedEffect {
  // The enemy kind this row serves.
  int32_t kind;
  // The grand trial's form read from the object-state cell; only rows with a form of 0 or more
  // compare it.
  int8_t form;
  // The animation clock must be strictly above this for the row to apply.
  int8_t clock_above;
  // Inclusive bounds on map_pp[7]; -128..127 lets every value through.
  int8_t pp7_lo, pp7_hi;
  int8_t status;
  int8_t turns;
  int8_t marker;  // effect over her head, 0 none
  // Earring ids that block the status; ward_b 0 means no second ward.
  int16_t ward_a, ward_b;
};

// Every matching row applies, in order. Kind 100 shares the clock gate of 49 and splits on
// map_pp[7]: a value of 9 gives sleep, 10 and above give paralysis, anything else gives nothing.
const AddedEffect added_effects[] = {
    {10, -1, 29, -128, 127, STATUS_POISON, 10, 43, 921, 0},
    {16, -1, 29, -128, 127, STATUS_POISON, 10, 43, 921, 0},
    {106, 4, 29, -128, 127, STATUS_POISON, 10, 43, 921, 0},
    {19, -1, 29, -128, 127, STATUS_WEAKNESS, 30, 40, 922, 0},
    {101, -1, 29, -128, 127, STATUS_WEAKNESS, 30, 40, 922, 0},
    {76, -1, 29, -128, 127, STATUS_WEAKNESS, 30, 40, 922, 0},
    {46, -1, 29, -128, 127, STATUS_WEAKNESS, 30, 40, 922, 0},
    {106, 1, 29, -128, 127, STATUS_WEAKNESS, 30, 40, 922, 0},
    {27, -1, 29, -128, 127, STATUS_SEAL, 30, 41, 923, 0},
    {41, -1, 29, -128, 127, STATUS_SEAL, 30, 41, 923, 0},
    {28, -1, 29, -128, 127, STATUS_CHILL, 30, 0, 924, 928},
    {39, -1, 29, -128, 127, STATUS_CHILL, 30, 0, 924, 928},
    {106, 2, 29, -128, 127, STATUS_CHILL, 30, 0, 924, 928},
    {90, -1, 29, -128, 127, STATUS_CONFUSION, 10, 0, 925, 928},
    {71, -1, 29, -128, 127, STATUS_CONFUSION, 10, 0, 925, 928},
    {59, -1, 39, -128, 127, STATUS_SLEEP, 10, 0, 926, 0},
    {60, -1, 39, -128, 127, STATUS_SLEEP, 10, 0, 926, 0},
    {106, 3, 29, -128, 127, STATUS_SLEEP, 10, 0, 926, 0},
    {100, -1, 49, 9, 9, STATUS_SLEEP, 10, 0, 926, 0},
    {75, -1, 49, -128, 127, STATUS_PARALYSIS, 2, 0, 927, 0},
    {65, -1, 49, -128, 127, STATUS_PARALYSIS, 2, 0, 927, 0},
    {100, -1, 49, 10, 127, STATUS_PARALYSIS, 2, 0, 927, 0},
};

// A matching row puts its marker over her head before the ward test, so the marker still shows
// when an earring blocks the status; a status that lands overwrites any turns left.
void give_added_effect(int32_t slot) {
  const int32_t kind = enemy_kind[slot];
  const int32_t form = object_state_table[FORM_ROW][FORM_COLUMN];
  const float* p = heroine();
  for (const AddedEffect& e : added_effects) {
    if (e.kind != kind || (e.form >= 0 && e.form != form)) continue;
    if (!(anim_clock > e.clock_above) || map_pp[7] < e.pp7_lo || map_pp[7] > e.pp7_hi) continue;
    // The marker sits 600 above her position.
    if (e.marker > 0) add_effect(e.marker, p[0], p[1] + 600.0f, p[2]);
    if (wears_earring(e.ward_a) || (e.ward_b != 0 && wears_earring(e.ward_b))) continue;
    status_turns[e.status] = e.turns;
  }
}

// A strike passes -1, which apply_player_damage treats as physical. The height gap then scales the
// result after all other factors. For example, when she stands 300 above the enemy the hit drops
// to 0.75, and when she stands 600 below it rises to 1.5. A gap of 250 or less either way changes
// nothing, and the scaling also applies to an absorbed amount.
void land_strike(int32_t slot) {
  const float* p = heroine();
  // The stagger is only set while she is not mid-strike herself.
  if (player_strike_state == 0) player_stagger_frames = 80;
  sound_effect_request = SE_BAGA;
  apply_player_damage(enemy_attack[slot], -1);
  const float d = p[1] - enemy_y[slot];
  if (d > 250.0f && d <= 550.0f) pending_damage = scale(pending_damage, 0.75);
  else if (d > 550.0f) pending_damage = scale(pending_damage, 0.5);
  else if (d >= -550.0f && d < -250.0f) pending_damage = scale(pending_damage, 1.25);
  else if (d < -550.0f) pending_damage = scale(pending_damage, 1.5);
  apply_damage_result();
  // Read after the height scaling, so the popup and the drain use the final amount.
  const int32_t amount = pending_damage;

  // Where the blow lands: toward the enemy, a little less far on a diagonal.
  const int32_t dx = (enemy_cell_x[slot] > player_cell_x) - (enemy_cell_x[slot] < player_cell_x);
  const int32_t dz = (enemy_cell_z[slot] > player_cell_z) - (enemy_cell_z[slot] < player_cell_z);
  // On a diagonal both axes move 80, about the same distance as 102 along one axis; for an enemy
  // to her north-east the blow lands at +80 on x and z.
  const float reach = dx != 0 && dz != 0 ? 80.0f : 102.0f;
  const float hx = p[0] + reach * dx, hy = p[1] + 100.0f, hz = p[2] + reach * dz;
  // The burst rises 150 above the hit point, 250 above her.
  add_effect(EFFECT_STRIKE_BURST, hx, hy + 150.0f, hz);
  Vector3 s;
  // The popup style comes from scratch_flag, so an absorbed strike shows as healing.
  if (on_screen(hx, hy, hz, &s)) add_number_popup((int)s.x - 80, (int)s.y, amount, scratch_flag);

  const int32_t trait = enemy_skills[slot][SKILL_POSITION_TRAIT];
  if (trait == TRAIT_ADDED_EFFECT) give_added_effect(slot);
  if (trait == TRAIT_HP_DRAIN) {
    // The enemy regains half the final amount, truncated and capped at its maximum; 25 damage
    // restores 12.
    enemy_hp[slot] += (int32_t)(amount * 0.5);
    if (enemy_hp[slot] > enemy_max_hp[slot]) enemy_hp[slot] = enemy_max_hp[slot];
    if (on_screen(enemy_x[slot], enemy_y[slot], enemy_z[slot], &s))
      add_number_popup((int)s.x - 80, (int)s.y, (int32_t)(amount * 0.5), 3);
  }
  // apply_damage_result may leave HP below zero; a strike clamps it here.
  if (player_hp < 0) player_hp = 0;
  // (int8_t)255 is -1, which land_enemy_strikes rejects, so this enemy cannot strike again until
  // it picks a new step target.
  enemy_step_target_x[slot] = (int8_t)255;
  enemy_step_target_z[slot] = (int8_t)255;
}

// ---- zone ageing and visuals -----------------------------------------------------------------

enum VisualOp : uint8_t {
  SHOW_SOUND,          // sound a
  SHOW_EFFECT,         // effect a at the zone's floor + y
  SHOW_SCATTER,        // effect a at a scatter point
  SHOW_TALL_SCATTER,   // effect a at a tall scatter point
  SHOW_KIND_SCATTER,   // effect (zone kind - a) at a tall scatter point
  SHOW_MODEL_A_HER,    // model A kind a at the heroine, y raised by y, if idle
  SHOW_MODEL_A_CELL,   // model A kind a at the cell's floor + y
  SHOW_MODEL_B_CELL,   // model B kind a at the cell's floor + y, if idle
  SHOW_SHAKE,          // the screen shakes for 16 frames
  SHOW_STONE_SPIRIT,   // a spirit stone on the cell wakes as its spirit; effect a at +200 then
  SHOW_CELL_SPIRIT,    // rand(8) < 2: an empty cell gets object a (0: zone kind - 110)
  SHOW_PROJECTILE,     // the zone kind's shot from the cell's floor + y (zone_shots)
};

// The shots some zones fire while they run out: heading step x (timer - 1).
struct ZoneShot {
  int16_t kind;
  int16_t projectile;
  int16_t damage;
  int16_t heading_step;
  int8_t attribute;
};

// heading_step * timer - heading_step is heading_step times (timer - 1); kind 133 at timer 5 fires
// at heading 288, kind 134 at timer 1 at heading 0.
const ZoneShot zone_shots[] = {
    {133, 33, 4, 72, 3},
    {134, 33, 1, 60, 1},
};

// One visual: for zone kinds lo..hi on the frames whose timer lies in
// t_lo..t_hi. `started` rows run only when this zone's effect model started
// this frame.
struct ZoneVisual {
  // Inclusive range of zone kinds.
  int16_t lo, hi;
  // Inclusive range of the timer, already decremented for this frame.
  int8_t t_lo, t_hi;
  VisualOp op;
  int16_t a;
  float y;
  // 1 requires an earlier row of the same frame to have started an effect model.
  uint8_t started;
};

// As timer bounds these let a row run on every frame of the zone's life.
enum : int8_t { ANY_LO = -128, ANY_HI = 127 };

// Rows run top to bottom each frame, so order matters. For kind 131 at timer 9 the model B row
// comes first, and the next row's sound plays only if model B was idle and started. Ageing
// decrements before showing, so a zone placed with timer 10 meets its timer-9 rows on its first
// aged frame.
const ZoneVisual zone_visuals[] = {
    {11, 11, 9, 9, SHOW_MODEL_A_HER, 2, 2.5f, 0},
    {21, 21, 9, 9, SHOW_MODEL_A_HER, 2, 2.5f, 0},
    {11, 11, 9, 9, SHOW_SOUND, 3, 0, 0},
    {21, 21, 9, 9, SHOW_SOUND, 3, 0, 0},
    {11, 11, 9, 9, SHOW_EFFECT, 31, 200, 0},
    {21, 21, 9, 9, SHOW_EFFECT, 31, 200, 0},
    {21, 21, 3, 3, SHOW_SCATTER, 40, 0, 0},
    {12, 12, 9, 9, SHOW_MODEL_A_HER, 5, 0, 0},
    {12, 12, 9, 9, SHOW_SOUND, 37, 0, 0},
    {12, 12, 9, 9, SHOW_EFFECT, 22, 200, 0},
    {12, 12, 5, 5, SHOW_EFFECT, 22, 400, 0},
    {12, 12, 2, 2, SHOW_EFFECT, 12, 550, 0},
    {13, 13, 9, 9, SHOW_MODEL_A_HER, 4, 0, 0},
    {13, 13, 9, 9, SHOW_SOUND, 38, 0, 0},
    {13, 13, 9, 9, SHOW_EFFECT, 33, 200, 0},
    {14, 14, 9, 9, SHOW_SOUND, 21, 0, 0},
    {14, 14, ANY_LO, ANY_HI, SHOW_SCATTER, 24, 0, 0},
    {15, 15, 9, 9, SHOW_SOUND, 37, 0, 0},
    {15, 15, 9, 9, SHOW_EFFECT, 25, 200, 0},
    {16, 16, ANY_LO, ANY_HI, SHOW_SCATTER, 43, 0, 0},
    {17, 17, 6, 6, SHOW_SOUND, 38, 0, 0},
    {17, 17, 6, 6, SHOW_EFFECT, 36, 200, 0},
    {17, 17, 2, 2, SHOW_SOUND, 38, 0, 0},
    {17, 17, 2, 2, SHOW_EFFECT, 36, 200, 0},
    {17, 17, 8, 8, SHOW_SOUND, 37, 0, 0},
    {17, 17, 8, 8, SHOW_EFFECT, 35, 200, 0},
    {17, 17, 4, 4, SHOW_SOUND, 37, 0, 0},
    {17, 17, 4, 4, SHOW_EFFECT, 35, 200, 0},
    {18, 18, 9, 9, SHOW_MODEL_A_CELL, 8, 2.5f, 0},
    {18, 18, 9, 9, SHOW_SOUND, 27, 0, 0},
    {19, 19, 9, 9, SHOW_MODEL_A_CELL, 9, 2.5f, 0},
    {19, 19, 9, 9, SHOW_SOUND, 8, 0, 0},
    {20, 20, 9, 9, SHOW_MODEL_A_CELL, 3, 2.5f, 0},
    {20, 20, 9, 9, SHOW_SOUND, 38, 0, 0},
    {31, 31, 9, 9, SHOW_MODEL_A_CELL, 11, 2.5f, 0},
    {31, 31, 9, 9, SHOW_SOUND, 4, 0, 0},
    {37, 37, 9, 9, SHOW_MODEL_A_CELL, 13, 2.5f, 0},
    {37, 37, 9, 9, SHOW_SOUND, 3, 0, 0},
    {37, 37, 9, 9, SHOW_SHAKE, 0, 0, 0},
    {22, 22, 9, 9, SHOW_SOUND, 38, 0, 0},
    {22, 22, 9, 9, SHOW_EFFECT, 32, 800, 0},
    {22, 22, ANY_LO, 7, SHOW_TALL_SCATTER, 42, 0, 0},
    {23, 23, 9, 9, SHOW_MODEL_A_HER, 6, 7.5f, 0},
    {23, 23, 9, 9, SHOW_SOUND, 38, 0, 0},
    {23, 23, 9, 9, SHOW_EFFECT, 33, 200, 0},
    {24, 24, 6, 6, SHOW_SOUND, 38, 0, 0},
    {24, 24, 6, 6, SHOW_EFFECT, 34, 200, 0},
    {25, 25, 9, 9, SHOW_EFFECT, 35, 200, 0},
    {25, 25, 6, 6, SHOW_TALL_SCATTER, 25, 0, 0},
    {25, 25, 2, 2, SHOW_TALL_SCATTER, 25, 0, 0},
    {26, 26, 6, 6, SHOW_SOUND, 38, 0, 0},
    {26, 26, 6, 6, SHOW_EFFECT, 36, 200, 0},
    {26, 26, 2, 2, SHOW_SOUND, 38, 0, 0},
    {26, 26, 2, 2, SHOW_EFFECT, 36, 200, 0},
    {81, 81, 9, 9, SHOW_SOUND, 21, 0, 0},
    {81, 81, 9, 9, SHOW_EFFECT, 30, 200, 0},
    {85, 85, 9, 9, SHOW_SOUND, 21, 0, 0},
    {85, 85, 9, 9, SHOW_EFFECT, 30, 200, 0},
    {85, 85, 9, 9, SHOW_STONE_SPIRIT, 0, 0, 0},
    {111, 111, 9, 9, SHOW_SOUND, 3, 0, 0},
    {121, 121, 9, 9, SHOW_SOUND, 3, 0, 0},
    {111, 111, 9, 9, SHOW_EFFECT, 31, 200, 0},
    {121, 121, 9, 9, SHOW_EFFECT, 31, 200, 0},
    {121, 121, ANY_LO, ANY_HI, SHOW_CELL_SPIRIT, 11, 0, 0},
    {112, 116, 9, 9, SHOW_KIND_SCATTER, 80, 0, 0},
    {112, 116, 3, 3, SHOW_KIND_SCATTER, 80, 0, 0},
    {122, 124, 9, 9, SHOW_KIND_SCATTER, 90, 0, 0},
    {122, 124, 3, 3, SHOW_KIND_SCATTER, 90, 0, 0},
    {112, 113, 9, 9, SHOW_SOUND, 38, 0, 0},
    {112, 113, 3, 3, SHOW_SOUND, 38, 0, 0},
    {114, 114, 9, 9, SHOW_SOUND, 21, 0, 0},
    {114, 114, 3, 3, SHOW_SOUND, 21, 0, 0},
    {115, 116, 9, 9, SHOW_SOUND, 38, 0, 0},
    {115, 116, 3, 3, SHOW_SOUND, 38, 0, 0},
    {122, 124, 9, 9, SHOW_SOUND, 38, 0, 0},
    {122, 124, 3, 3, SHOW_SOUND, 38, 0, 0},
    {122, 124, 9, 9, SHOW_CELL_SPIRIT, 0, 0, 0},
    {122, 124, 3, 3, SHOW_CELL_SPIRIT, 0, 0, 0},
    {131, 131, 9, 9, SHOW_MODEL_B_CELL, 11, 2.5f, 0},
    {131, 131, 9, 9, SHOW_SOUND, 4, 0, 1},
    {131, 131, 6, 6, SHOW_SOUND, 4, 0, 0},
    {131, 131, 3, 3, SHOW_SOUND, 4, 0, 0},
    {132, 132, 9, 9, SHOW_MODEL_B_CELL, 12, 2.5f, 0},
    {132, 132, 9, 9, SHOW_SOUND, 38, 0, 1},
    {133, 133, 9, 9, SHOW_MODEL_B_CELL, 6, 7.5f, 0},
    {133, 133, 9, 9, SHOW_SOUND, 38, 0, 1},
    {133, 133, 1, 5, SHOW_PROJECTILE, 0, 50, 0},
    {134, 134, 9, 9, SHOW_MODEL_B_CELL, 1, 2.5f, 0},
    {134, 134, 9, 9, SHOW_SHAKE, 0, 0, 1},
    {134, 134, 9, 9, SHOW_SOUND, 3, 0, 1},
    {134, 134, 5, 5, SHOW_SOUND, 3, 0, 0},
    {134, 134, 1, 6, SHOW_PROJECTILE, 0, 150, 0},
    {147, 147, 9, 9, SHOW_MODEL_B_CELL, 3, 2.5f, 0},
    {147, 147, 9, 9, SHOW_SOUND, 38, 0, 1},
    {148, 148, 9, 9, SHOW_MODEL_B_CELL, 8, 2.5f, 0},
    {148, 148, 9, 9, SHOW_SOUND, 37, 0, 1},
    {149, 149, 9, 9, SHOW_MODEL_B_CELL, 9, 2.5f, 0},
    {149, 149, 9, 9, SHOW_SOUND, 8, 0, 1},
    {151, 151, 9, 9, SHOW_MODEL_A_HER, 7, 0, 0},
    {151, 151, 9, 9, SHOW_SOUND, 37, 0, 1},
    {151, 151, 9, 9, SHOW_SOUND, 38, 0, 0},
    {151, 151, 9, 9, SHOW_EFFECT, 25, 250, 0},
    {151, 151, ANY_LO, ANY_HI, SHOW_SCATTER, 48, 0, 0},
    {181, 181, 5, 5, SHOW_EFFECT, 34, 200, 0},
    {180, 181, 9, 9, SHOW_SOUND, 21, 0, 0},
    {180, 181, 9, 9, SHOW_STONE_SPIRIT, 30, 0, 0},
};

// x and z are the cell's world centre; h comes from add_attack_zone and g is read again each
// frame, so they differ once the cell's floor changes.
struct ZonePlace {
  float x, z;
  float h;  // the floor the zone was placed on
  float g;  // the cell's floor now
};

// A random multiple of 10 added to centre - 200, spreading effects across the cell.
float scatter(float centre) { return centre - 200.0f + GetRandomUpTo(40) * 10.0f; }

void add_scattered_effect(int32_t kind, const ZonePlace& at, bool tall) {
  const float x = scatter(at.x);
  // Both forms rise from 50 above the zone's floor; the tall form steps by 20 instead of 10 and so
  // climbs higher.
  const float y = at.h + 50.0f + (tall ? GetRandomUpTo(30) * 20.0f : GetRandomUpTo(40) * 10.0f);
  const float z = scatter(at.z);
  add_effect(kind, x, y, z);
}

// A spirit stone (21..24) lying on the cell wakes as the spirit (11..14) of its element.
bool wake_spirit_stone(int32_t x, int32_t z) {
  const int32_t o = get_cell_object(x, z);
  // Anything else on the cell is left alone and no sound plays.
  if (o < OBJ_SPIRIT_STONE || o > OBJ_SPIRIT_STONE + 3) return false;
  set_cell_object(x, z, o - 10);
  sound_effect_request = SE_BAJYOGON2;
  return true;
}

// started is set by the model ops, so later rows of the same frame can test it.
void run_zone_visual(const ZoneVisual& v, int32_t i, const ZonePlace& at, bool* started) {
  const int32_t kind = attack_zones.kind[i], timer = attack_zones.timer[i];
  const int32_t cx = attack_zones.cell_x[i], cz = attack_zones.cell_z[i];
  const float* p = heroine();
  switch (v.op) {
    // sound_effect_request is a single variable, so a later row's sound replaces an earlier one's;
    // for kind 151 at timer 9 the request ends as 38.
    case SHOW_SOUND: sound_effect_request = (int8_t)v.a; break;
    case SHOW_EFFECT: add_effect(v.a, at.x, at.h + v.y, at.z); break;
    case SHOW_SCATTER: add_scattered_effect(v.a, at, false); break;
    case SHOW_TALL_SCATTER: add_scattered_effect(v.a, at, true); break;
    case SHOW_KIND_SCATTER: add_scattered_effect(kind - v.a, at, true); break;
    case SHOW_MODEL_A_HER:
      if (effect_model_a.kind == 0) {
        start_effect_model_a(v.a, p[0], p[1] + v.y, p[2]);
        *started = true;
      }
      break;
    case SHOW_MODEL_A_CELL:
      // This one starts model A whether or not it is busy, replacing whatever it was running.
      start_effect_model_a(v.a, at.x, at.g + v.y, at.z);
      *started = true;
      break;
    case SHOW_MODEL_B_CELL:
      if (effect_model_b.kind == 0) {
        start_effect_model_b(v.a, at.x, at.g + v.y, at.z);
        *started = true;
      }
      break;
    case SHOW_SHAKE:
      screen_shake_kind = 1;
      screen_shake_frames = 16;
      break;
    case SHOW_STONE_SPIRIT:
      // The effect only follows a stone that woke and a row with a non-zero a; kind 85's row has
      // none, while kinds 180 and 181 show effect 30.
      if (wake_spirit_stone(cx, cz) && v.a > 0) add_effect(v.a, at.x, at.h + 200.0f, at.z);
      break;
    case SHOW_CELL_SPIRIT:
      // Only a cell of height 0 with no object gets the spirit; with a = 0 the object is the zone
      // kind - 110, so kind 123 places object 13 and kind 121 places 11.
      if (GetRandomUpTo(8) < 2 && get_cell_height(cx, cz) == 0 && get_cell_object(cx, cz) == OBJ_NONE)
        set_cell_object(cx, cz, v.a > 0 ? v.a : kind - 110);
      break;
    case SHOW_PROJECTILE:
      for (const ZoneShot& shot : zone_shots)
        if (shot.kind == kind)
          fire_projectile(shot.projectile, at.x, at.g + v.y, at.z, shot.damage,
                          shot.heading_step * timer - shot.heading_step, shot.attribute);
      break;
  }
}

void show_zone_visuals(int32_t i) {
  const int32_t kind = attack_zones.kind[i], timer = attack_zones.timer[i];
  const int32_t cx = attack_zones.cell_x[i], cz = attack_zones.cell_z[i];
  // Both centres use the room the player is in now.
  const ZonePlace at{cell_centre(cx, current_room_x), cell_centre(cz, current_room_z),
                     attack_zones.floor_height[i], get_cell_floor_height(cx, cz)};
  bool started = false;
  for (const ZoneVisual& v : zone_visuals) {
    if (kind < v.lo || kind > v.hi || timer < v.t_lo || timer > v.t_hi) continue;
    // A row marked started is skipped until an earlier row of this frame has started a model.
    if (v.started && !started) continue;
    run_zone_visual(v, i, at, &started);
  }
}

// A zone of the heroine's blows the spider web off its cell and off the two
// cells on either side along z.
void clear_spider_web(int32_t i) {
  const int32_t x = attack_zones.cell_x[i], z = attack_zones.cell_z[i];
  // Neighbouring webs go only when the zone's own cell holds one.
  if (get_cell_object(x, z) != OBJ_SPIDER_WEB) return;
  set_cell_object(x, z, OBJ_NONE);
  // The same x, one and two cells away on each side along z.
  const int32_t around[4] = {z - 1, z + 1, z - 2, z + 2};
  for (int32_t zz : around)
    if (get_cell_object(x, zz) == OBJ_SPIDER_WEB) set_cell_object(x, zz, OBJ_NONE);
  show_message("蜘蛛の巣を吹き飛ばした");
}

}  // namespace

// ---- placing a zone ----------------------------------------------------------------------------

void add_attack_zone(int32_t kind, int32_t cell_x, int32_t cell_z, float attacker_height,
                     int32_t timer, int32_t damage, int8_t attribute, float reach) {
  // Off-floor cells take no zone.
  if (!is_floor_cell(cell_x, cell_z)) return;
  const int32_t code = get_cell_height(cell_x, cell_z);
  // The height code is scaled down by 10 and truncated, then 300 units per step; code 25 gives 2 *
  // 300 = 600, code 9 gives 0, and water counts as floor 0.
  const float h = code == HEIGHT_WATER ? 0.0f : (float)((int32_t)(code * 0.1) * 300);
  // The window is inclusive: an attacker at 600 with reach 300 accepts floors from 300 to 900.
  if (reach >= 0.0f && (attacker_height - reach > h || h > attacker_height + reach)) return;
  // The first free entry is taken; with all 20 in use the zone is dropped without notice.
  for (int i = 0; i < ATTACK_ZONE_COUNT; ++i) {
    if (attack_zones.kind[i] != ZONE_FREE) continue;
    attack_zones.kind[i] = kind;
    attack_zones.cell_x[i] = cell_x;
    attack_zones.cell_z[i] = cell_z;
    attack_zones.floor_height[i] = h;
    attack_zones.timer[i] = timer;
    attack_zones.damage[i] = damage;
    attack_zones.attribute[i] = attribute;
    return;
  }
}

// ---- final damage ------------------------------------------------------------------------------

void apply_player_damage(int32_t amount, int32_t attribute) {
  // Starts from a plain hurt; only apply_resistance can switch it to healing.
  pending_damage = amount;
  scratch_flag = DAMAGE_HURTS;
  // An enemy's melee strike (-1) is handled as physical.
  if (attribute < 0) attribute = 0;
  // Chill makes physical hits 25% harder.
  if (attribute == 0 && status_turns[STATUS_CHILL] > 0) pending_damage = scale(pending_damage, 1.25);
  // A fire hit ends chill.
  if (attribute == 1 && status_turns[STATUS_CHILL] > 0) {
    status_turns[STATUS_CHILL] = 0;
    show_message("体が暖まった！");
  }
  // Every attribute except 5 and 6 wakes her.
  if (attribute != 5 && attribute != 6 && status_turns[STATUS_SLEEP] > 0) {
    status_turns[STATUS_SLEEP] = 0;
    show_message("目が覚めた！");
  }
  // Attribute 7 chills her for 10 turns unless earring 924 or 928 is worn.
  if (attribute == 7 && !wears_earring(924) && !wears_earring(928)) {
    status_turns[STATUS_CHILL] = 10;
    show_message("体が凍えた！");
  }
  // Attribute 8 paralyses her for 2 turns only while the animation clock is under 20, unless
  // earring 927 is worn.
  if (attribute == 8 && anim_clock < 20.0f && !wears_earring(927)) {
    status_turns[STATUS_PARALYSIS] = 2;
    show_message("体が痺れた！");
  }
  // Attribute 9 skips the resistances.
  if (attribute >= 0 && attribute <= 8) apply_resistance(attribute);
  // The trip home zeroes the damage, but the later steps still run and the shield step may request
  // its sound again.
  if (return_home_state > 0) {
    pending_damage = 0;
    sound_effect_request = SE_KAN;
  }
  apply_shield(attribute);
  apply_potion(attribute);
  apply_terrain(attribute);
  // Removes any negative value the factors above could leave.
  if (pending_damage < 0) pending_damage = 0;
}

void apply_damage_result(void) {
  // Relies on scratch_flag still holding what the last apply_player_damage set, so nothing may
  // change it in between.
  if (scratch_flag == DAMAGE_HEALS) {
    player_hp += pending_damage;
    if (player_hp > max_hp()) player_hp = max_hp();
  } else {
    // No lower clamp here; land_strike clamps afterwards.
    player_hp -= pending_damage;
  }
}

// ---- the combat stages ---------------------------------------------------------------------------

void land_enemy_strikes(void) {
  for (int32_t s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    // A free or defeated slot has no strike to land; a stale countdown would
    // otherwise strike for whatever comes to stand in the slot next.
    if (enemy_kind[s] <= 0 || enemy_hp[s] <= 0) {
      enemy_strike_countdown[s] = 0;
      continue;
    }
    // Zero means no strike is pending.
    if (enemy_strike_countdown[s] <= 0) continue;
    enemy_strike_countdown[s] -= 1;
    // A strike lands on the frame the countdown reaches 0; a countdown of 3 lands on the third
    // call.
    if (enemy_strike_countdown[s] != 0) continue;
    // The enemy's step target must still be her cell at that frame, so leaving the cell dodges the
    // blow.
    if (enemy_step_target_x[s] < 0 || enemy_step_target_x[s] != player_cell_x ||
        enemy_step_target_z[s] != player_cell_z)
      continue;
    land_strike(s);
  }
}

void hit_player_with_zones(void) {
  // Each damaging hit in a frame moves the next popup 24 right and 24 up from (320, 240), so
  // several hits do not overlap.
  int32_t k = 0;
  const float* p = heroine();
  for (int32_t i = 0; i < ATTACK_ZONE_COUNT; ++i) {
    const int32_t kind = attack_zones.kind[i];
    // The heroine's zones clear webs on every frame they exist, whatever their timer.
    if (kind >= ZONE_PLAYER && kind <= ZONE_PLAYER_LAST) clear_spider_web(i);
    if (kind < ZONE_ENEMY || kind > ZONE_ENEMY_LAST) continue;
    if (attack_zones.cell_x[i] != player_cell_x || attack_zones.cell_z[i] != player_cell_z) continue;
    // A zone therefore hits once, on the one frame its timer reads 2 before ageing.
    if (attack_zones.timer[i] != ATTACK_ZONE_HIT_TIMER) continue;
    const float h = attack_zones.floor_height[i];
    // Only hits when she is within 250 of the zone's floor; a floor of 600 covers 350 to 850.
    if (!(h - 250.0f <= p[1] && p[1] <= h + 250.0f)) continue;
    const int32_t attribute = attack_zones.attribute[i];
    // Attributes 0..9 hurt and 51 heals; any other attribute has no effect on her.
    if (attribute >= 0 && attribute <= 9) {
      sound_effect_request = SE_BAGA;
      apply_player_damage(attack_zones.damage[i], attribute);
      apply_damage_result();
      add_number_popup(320 + k, 240 - k, pending_damage, scratch_flag);
      k += 24;
      // The sound and message play even when earring 926 then blocks the sleep.
      if (kind == ZONE_ENEMY_NIGHTMARE && status_turns[STATUS_SLEEP] == 0) {
        sound_effect_request = SE_TAMA_W;
        show_message("眠りに落ちた");
        if (!wears_earring(926)) status_turns[STATUS_SLEEP] = 10;
      }
    } else if (attribute == ATTRIBUTE_HEALING) {
      // Healing bypasses apply_player_damage, so no resistance, shield or terrain changes it.
      player_hp += attack_zones.damage[i];
      if (player_hp > max_hp()) player_hp = max_hp();
      Vector3 s;
      if (on_screen(p[0], p[1], p[2], &s)) add_number_popup((int)s.x - 80, (int)s.y, attack_zones.damage[i], 2);
      add_effect(EFFECT_HEAL_SPARK, p[0], p[1] + 300.0f, p[2]);
    }
  }
}

void age_attack_zones(void) {
  for (int32_t i = 0; i < ATTACK_ZONE_COUNT; ++i) {
    // Kinds 100 and 200 and up also age here, though no stage makes them hurt anyone.
    if (attack_zones.kind[i] <= 0) continue;
    // The timer drops before the visuals, so a zone placed with timer t shows t - 1 down to 0 and
    // is freed on its t-th call.
    attack_zones.timer[i] -= 1;
    draw_cell_outline(attack_zones.cell_x[i], attack_zones.cell_z[i]);
    show_zone_visuals(i);
    if (attack_zones.timer[i] < 1) attack_zones.kind[i] = ZONE_FREE;
  }
}

// ---- final placement -------------------------------------------------------------------------------

void place_player_models(const float position[3]) {
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  // All three coordinates are copied first, so only the height is adjusted below.
  for (int i = 0; i < 3; ++i) body.position[i] = position[i];
  const float floor = get_cell_floor_height(player_cell_x, player_cell_z);
  // Lifts her to the floor when she would sink into it; a higher position stays.
  if (floor >= body.position[1]) body.position[1] = floor;
  const Vector3 p{body.position[0], body.position[1], body.position[2]};
  SetModelPosition(body.model, p);
  // The worn models and the scenery take her exact position, with no offset.
  if (headwear_model_id >= 1) SetModelPosition(model_slots[MODEL_SLOT_HEADWEAR].model, p);
  if (weapon_model_id >= 1) SetModelPosition(model_slots[MODEL_SLOT_WEAPON].model, p);
  if (scenery_visible == 1) SetModelPosition(scene_models[SCENE_MODEL_SCENERY].model, p);
}
