// The heroine's controller: once a frame her step's motion, hops, fainting,
// the turn's action (items, melee, spells), her walk and one-shot animations,
// then her collision and combat stages.
#include "actors/player_controller.h"

#include <cmath>

#include "actors/attack_zones.h"
#include "actors/effects.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/player_collision.h"
#include "actors/projectiles.h"
#include "actors/terrain.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/floor_build.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/dialogue.h"

// Counts down the running one-shot animation: count_down_one_shot lowers it by one each frame and,
// on reaching 0, returns knocked, draw, strike, cast, item and collapse animations to an idle.
// walk reuses it as the step timer.
int32_t player_motion_frames;
// 1 makes idle_for_stance pick the ready idle. Strikes, casts, item use and walking set it to 1,
// and toggle_stance flips it.
uint8_t weapon_stance;
// Her feet height when the crouch before a hop begins; start_hop is the only place here that sets
// it.
float player_jump_start_y;
// The forward basis kept from the last frame without a running step; move_player_by_camera reuses
// it while cutscene_step_frames counts down, so a step keeps the direction it began with.
float keyx[3];
// Set to 2 by each pushed direction in build_step_motion and lowered by one in
// move_player_by_camera; forced to 0 when action_code_alt is positive.
int8_t cutscene_step_frames;
// strike_cell_ahead sets this to 1 together with 30 strike frames.
uint8_t player_strike_state;
int32_t player_strike_frames;
// 400 ahead along her facing and 200 above her feet; snapped to her 300-unit level while she
// staggers.
float player_strike_point[3];
// The grid cell one facing step from her own, taken after compute_player_grid_step.
int32_t player_strike_cell[2];
// Lowered once a frame except during strikes or a cast. update_player_fall clamps anything above
// 78 to 78 and starts the stagger. A statue knock-back writes 80; the next frame lowers it to 79,
// and 79 > 78 starts the stagger.
int8_t player_stagger_frames;

namespace {

// The frame whose local z translation would carry her forward with the walk.
const int ROOT_FRAME = 2;
// walk multiplies each snapped direction component (−1, 0 or 1) by this, so a diagonal step moves
// 30 on both x and z.
const float STEP_SPEED = 30.0f;  // a cell of 600 in the 20 frames of a step
// apply_item_effect clamps satiety to this only after all matching rows have added theirs.
const int32_t SATIETY_FULL = 10000;

// The body slot holds the animation id and jump speed that every helper below reads.
ModelSlot& body(void) { return model_slots[MODEL_SLOT_PLAYER_BODY]; }

// Reads the id stored by play_player_animation, not the animation attached to the model.
bool plays(int32_t anim) { return body().animation_id == anim; }

// Accepts any of the four codes on either input byte, whatever axis that byte belongs to.
bool is_motion_code(int8_t v) {
  return v == MOTION_X_MINUS || v == MOTION_X_PLUS || v == MOTION_Z_PLUS || v == MOTION_Z_MINUS;
}

int32_t idle_for_stance(void) { return weapon_stance == 1 ? PLAYER_ANIM_IDLE_READY : PLAYER_ANIM_IDLE; }

void show_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// A height code's tens digit is its level, e.g. 42 gives 4; callers test HEIGHT_WATER on the raw
// code.
int32_t height_level(int32_t code) { return code / 10; }

// ---- items ---------------------------------------------------------------------

enum ItemRule {
  ITEM_FOOD,             // only the row's common values
  ITEM_HERB,             // HP + digit + amount, shown as a heal
  ITEM_AETHER_VIAL,      // AETHER-EXP + 10 digit + 20
  ITEM_ELIXIR,           // full HP up to id 52, every status cured from id 51
  ITEM_ANTIDOTE,         // HP + digit; the message says whether poison was cured
  ITEM_SPICY,            // the message says what was cured
  ITEM_THROAT_DROP,      // the message says whether the seal was broken
  ITEM_RETURNED,         // goes back into the bag with its message
  ITEM_THROWN,           // three zones ahead: kind amount, attribute amount2
  ITEM_EXP_CRYSTAL,      // AETHER-EXP + amount; the empty crystal comes back
  ITEM_LEVEL_CRYSTAL,    // AETHER-EXP for the level (+ amount); the rainbow crystal comes back
  ITEM_EMPTY_CRYSTAL,    // stores AETHER-EXP into a crystal
  ITEM_RAINBOW_CRYSTAL,  // five levels into a crystal of level experience
  ITEM_SHORTCUT,         // the fairy's way home, where it is allowed
  ITEM_CHEESE,           // satiety + 100 digit + 3000
  ITEM_POTION,           // buff family - 20 for 2 digit + 8 turns
  ITEM_SHIELD,           // shield amount for digit + amount2 turns
  ITEM_SHIELD_CRYSTAL,   // the shield of the strongest element here
  ITEM_SPIRIT_CALL,      // spirits of element id - 700 around her
  ITEM_WHITE_STONE,      // a white spirit stone, below the carry limit
  ITEM_STONE_LIMIT,      // the carry limit + 1, up to 99
};

// One bit per status, e.g. status 3 gives 0x08; apply_item_row zeroes status_turns for each set
// bit below STATUS_COUNT.
constexpr uint8_t cure(StatusEffect s) { return (uint8_t)(1u << s); }
const uint8_t CURES_ALL = 0x7f;

struct ItemRow {
  // Inclusive bounds, so a row with first == last covers a single item.
  int16_t first, last;  // item ids
  ItemRule rule;
  // Their meaning depends on the rule: the herb's heal base, the thrown zone's kind and attribute,
  // the crystal's experience or level offset, the shield's kind and base turns.
  int16_t amount, amount2;
  int16_t satiety;      // added
  int16_t hp;           // added, shown as a heal
  uint8_t cures;        // status bits set to 0
  int8_t status;        // status set, -1 none
  int8_t status_turns;
  // Applied only when buff is positive, and it overwrites any buff already running.
  int8_t buff, buff_turns;
  int8_t spell;         // learned, 0 none
  int8_t sound;
  const char* message;  // nullptr: the rule's own or none
};

// Shared by the food rows and returned by the antidote, spicy and throat-drop rules when they
// cured nothing.
const char* const TEXT_FED = "少しおなかがふくれた";

// Tested in this order; every row that matches applies.
const ItemRow item_rows[] = {
    {10, 19, ITEM_HERB, 20, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {20, 29, ITEM_HERB, 50, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {30, 39, ITEM_AETHER_VIAL, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {50, 59, ITEM_ELIXIR, 0, 0, 200, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {60, 67, ITEM_ANTIDOTE, 0, 0, 250, 0, cure(STATUS_POISON), -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {68, 68, ITEM_ANTIDOTE, 0, 0, 250, 0, cure(STATUS_POISON), -1, 0, BUFF_REGEN, 10, 0, SE_EAT1, nullptr},
    {69, 69, ITEM_ANTIDOTE, 0, 0, 250, 0, cure(STATUS_POISON), -1, 0, BUFF_REGEN, 20, 0, SE_EAT1, nullptr},
    {410, 410, ITEM_RETURNED, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, "何も起こらないようだ"},
    {650, 659, ITEM_THROWN, 15, 5, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, "聖水を投げつけた"},
    {660, 669, ITEM_THROWN, 16, 6, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, "毒薬を投げつけた"},
    {70, 70, ITEM_SPICY, 0, 0, 200, 0, (uint8_t)(cure(STATUS_WEAKNESS) | cure(STATUS_CHILL)), -1, 0, 0, 0, 0,
     SE_EAT1, nullptr},
    {71, 71, ITEM_SPICY, 0, 0, 200, 0, (uint8_t)(cure(STATUS_WEAKNESS) | cure(STATUS_CHILL)), -1, 0,
     BUFF_PHYSICAL_ATTACK, 10, 0, SE_EAT1, nullptr},
    {72, 72, ITEM_SPICY, 0, 0, 200, 0, (uint8_t)(cure(STATUS_WEAKNESS) | cure(STATUS_CHILL)), -1, 0,
     BUFF_PHYSICAL_ATTACK, 20, 0, SE_EAT1, nullptr},
    {80, 89, ITEM_THROAT_DROP, 0, 0, 200, 0, cure(STATUS_SEAL), -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {100, 109, ITEM_RETURNED, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, "何も起こらなかった"},
    {40, 40, ITEM_EXP_CRYSTAL, 50, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, nullptr},
    {41, 41, ITEM_EXP_CRYSTAL, 200, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, nullptr},
    {42, 42, ITEM_EXP_CRYSTAL, 1000, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, nullptr},
    {43, 43, ITEM_LEVEL_CRYSTAL, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, nullptr},
    {44, 44, ITEM_LEVEL_CRYSTAL, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_RENGEKI, nullptr},
    {45, 45, ITEM_EMPTY_CRYSTAL, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, nullptr},
    {46, 46, ITEM_RAINBOW_CRYSTAL, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, nullptr},
    {90, 99, ITEM_SHORTCUT, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, nullptr},
    {110, 119, ITEM_CHEESE, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, TEXT_FED},
    {120, 120, ITEM_FOOD, 0, 0, 3000, 0, cure(STATUS_CONFUSION), -1, 0, 0, 0, 0, SE_EAT1, TEXT_FED},
    {121, 121, ITEM_FOOD, 0, 0, 4000, 0, (uint8_t)(cure(STATUS_WEAKNESS) | cure(STATUS_CONFUSION)), -1, 0, 0,
     0, 0, SE_EAT1, TEXT_FED},
    {122, 122, ITEM_FOOD, 0, 0, 2500, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, TEXT_FED},
    {123, 123, ITEM_FOOD, 0, 0, 3000, 0, cure(STATUS_WEAKNESS), -1, 0, 0, 0, 0, SE_EAT1, TEXT_FED},
    {124, 124, ITEM_FOOD, 0, 0, 3000, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, TEXT_FED},
    {125, 125, ITEM_FOOD, 0, 0, 3500, 0, 0, -1, 0, BUFF_SANDWICH, 15, 0, SE_EAT1, TEXT_FED},
    {126, 128, ITEM_FOOD, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, TEXT_FED},
    {129, 129, ITEM_FOOD, 0, 0, 1000, 0, 0, STATUS_POISON, 25, 0, 0, 0, SE_EAT1, "腐っていた！"},
    {210, 219, ITEM_POTION, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {220, 229, ITEM_POTION, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, "物理攻撃力が２倍になった"},
    {230, 239, ITEM_POTION, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, "魔法攻撃力が２倍になった"},
    {240, 249, ITEM_POTION, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, "物理ダメージ半減"},
    {250, 259, ITEM_POTION, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, "火、水、風、土属性を半減"},
    {260, 269, ITEM_POTION, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, nullptr},
    {310, 319, ITEM_SHIELD, SHIELD_PHYSICAL, 5, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "物理攻撃に強くなった"},
    {320, 329, ITEM_SHIELD, SHIELD_MAGIC, 5, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "魔法攻撃に強くなった"},
    {330, 339, ITEM_SHIELD, 1, 3, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "火属性攻撃を無効化"},
    {340, 349, ITEM_SHIELD, 2, 3, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "水属性攻撃を無効化"},
    {350, 359, ITEM_SHIELD, 3, 3, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "風属性攻撃を無効化"},
    {360, 369, ITEM_SHIELD, 4, 3, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "土属性攻撃を無効化"},
    {370, 379, ITEM_SHIELD, SHIELD_ICE_HALF, 5, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "氷結属性攻撃を半減"},
    {380, 389, ITEM_SHIELD, SHIELD_LIGHTNING_HALF, 5, 0, 0, 0, -1, 0, 0, 0, 0, SE_MAGIC3, "電撃属性攻撃を半減"},
    {398, 398, ITEM_SHIELD_CRYSTAL, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, nullptr},
    {610, 610, ITEM_FOOD, 0, 0, 1000, 0, 0, -1, 0, 0, 0, 18, SE_EAT1, "アイスセイバーを習得"},
    {611, 611, ITEM_FOOD, 0, 0, 1000, 0, 0, -1, 0, 0, 0, 19, SE_EAT1, "ショックウエーブを習得"},
    {612, 612, ITEM_FOOD, 0, 0, 1000, 0, 0, -1, 0, 0, 0, 20, SE_EAT1, "ソーンバインドを習得"},
    {701, 704, ITEM_SPIRIT_CALL, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_TAMA_W, nullptr},
    {710, 710, ITEM_WHITE_STONE, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, nullptr},
    {711, 711, ITEM_STONE_LIMIT, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, SE_NONE, nullptr},
    {791, 791, ITEM_FOOD, 0, 0, 300, 0, 0, STATUS_POISON, 50, 0, 0, 0, SE_EAT1, "腐った飲み物だった"},
    {792, 792, ITEM_FOOD, 0, 0, 300, 0, 0, STATUS_WEAKNESS, 50, 0, 0, 0, SE_EAT1, "急に力が抜けてきた"},
    {793, 793, ITEM_FOOD, 0, 0, 300, 0, 0, STATUS_SEAL, 50, 0, 0, 0, SE_EAT1, "魔力封じの薬だった"},
    {794, 794, ITEM_FOOD, 0, 0, 300, 0, 0, STATUS_CHILL, 50, 0, 0, 0, SE_EAT1, "なんだか寒くなってきた"},
    {795, 795, ITEM_FOOD, 0, 0, 300, 0, 0, STATUS_CONFUSION, 10, 0, 0, 0, SE_EAT1, "方向感覚がおかしくなった"},
    {796, 796, ITEM_FOOD, 0, 0, 300, 0, 0, STATUS_SLEEP, 10, 0, 0, 0, SE_EAT1, "急に眠たくなった"},
    {797, 797, ITEM_FOOD, 0, 0, 1000, 0, 0, STATUS_PARALYSIS, 10, 0, 0, 0, SE_EAT1, "体が痺れた"},
    {790, 790, ITEM_FOOD, 0, 0, 100, 1, 0, -1, 0, 0, 0, 0, SE_EAT1, "ただの水だった"},
    {798, 798, ITEM_FOOD, 0, 0, 300, 50, 0, -1, 0, 0, 0, 0, SE_EAT1, "回復薬だった"},
    {799, 799, ITEM_FOOD, 0, 0, 3000, 0, 0, -1, 0, 0, 0, 0, SE_EAT1, "栄養ドリンクだった"},
};

// Places where the fairy cannot take her home.
struct ShortcutRefusal {
  int32_t area;
  // Inclusive floor bounds; INT32_MIN to INT32_MAX refuses every floor of the area.
  int32_t floor_lo, floor_hi;
};

// For example, the water hall refuses floors 6 and 7 only, and the cave refuses floor 6 and every
// floor above it.
const ShortcutRefusal shortcut_refusals[] = {
    {AREA_HOME, INT32_MIN, INT32_MAX},        {AREA_HOME_EVENT, INT32_MIN, INT32_MAX},
    {AREA_HILL_RUINS, INT32_MIN, INT32_MAX},  {AREA_GRAVEYARD, INT32_MIN, INT32_MAX},
    {AREA_CASTLE_GROUNDS, 50, INT32_MAX},     {AREA_CAVE, 6, INT32_MAX},
    {AREA_MOON_GARDEN, 6, INT32_MAX},         {AREA_WATER_HALL, 6, 7},
};

// Scans every row; any single match refuses.
bool shortcut_refused_here(void) {
  bool refused = false;
  for (const ShortcutRefusal& r : shortcut_refusals)
    if (r.area == current_area && current_floor >= r.floor_lo && current_floor <= r.floor_hi) refused = true;
  return refused;
}

// The shields the crystal can make, by element: item id base and message.
struct ElementShield {
  // The item made is base + strength, with strength capped at 9, so a fire affinity of 12 gives
  // 339, which falls in the 330–339 shield row.
  int32_t item_base;
  const char* message;
};

// Indexed by the element 0..3 chosen from terrain_affinity in the shield crystal rule.
const ElementShield element_shields[4] = {
    {330, "ファイアシールドを作成"},
    {340, "アクアシールドを作成"},
    {350, "ウインドシールドを作成"},
    {360, "アースシールドを作成"},
};

// What one use of an item needs besides its row.
struct ItemUse {
  // family is the id divided by ten and digit its last decimal digit, e.g. 257 gives family 25 and
  // digit 7.
  int32_t id, family, digit;
  // A z strictly between 0 and 1 means the point is on screen; add_popup shows nothing otherwise.
  Vector3 screen;  // the heroine's point on screen, for pop-ups
};

// Drawn 80 pixels left of her screen point; style 2 is used for heals and 3 for aether experience.
void add_popup(const ItemUse& use, int32_t value, int32_t style) {
  if (use.screen.z > 0.0f && use.screen.z < 1.0f)
    add_number_popup((int)use.screen.x - 80, (int)use.screen.y, value, style);
}

// For example, level 6 needs 36·12−5 = 427; level 0 gives −5, which the rainbow crystal clamps to
// 0.
int32_t level_experience(int32_t level) { return level * level * 12 - 5; }

void add_aether(const ItemUse& use, int32_t amount) {
  player_aether_exp += amount;
  add_popup(use, amount, 3);
}

// Applies the rule of a row; returns the message to show (nullptr: the row's).
const char* apply_item_rule(const ItemRow& row, const ItemUse& use) {
  const int32_t d = use.digit;
  switch (row.rule) {
    case ITEM_FOOD:
      return nullptr;
    // For example, item 15 heals 5+20 = 25; apply_item_effect clamps HP to the maximum afterwards.
    case ITEM_HERB:
      player_hp += d + row.amount;
      add_popup(use, d + row.amount, 2);
      return nullptr;
    // For example, item 34 gives 10·4+20 = 60 aether experience.
    case ITEM_AETHER_VIAL:
      add_aether(use, 10 * d + 20);
      return nullptr;
    // Ids 50–52 refill HP and ids 51–59 clear every status, so 50 only heals and 53–59 only cure;
    // the full-heal message follows the HP branch.
    case ITEM_ELIXIR:
      if (use.id <= 52) player_hp = max_hp();
      if (use.id >= 51)
        for (int32_t& t : status_turns) t = 0;
      return use.id <= 52 ? "最大回復！" : nullptr;
    // This runs before apply_item_row clears the row's cures, so poison is still counted here when
    // the message is chosen; the spicy and throat-drop rules rely on the same order.
    case ITEM_ANTIDOTE:
      player_hp += d;
      if (d > 0) add_popup(use, d, 2);
      return status_turns[STATUS_POISON] > 0 ? "体中の毒が抜けた" : TEXT_FED;
    // Chill is checked before weakness, so with both active only the chill message shows.
    case ITEM_SPICY:
      if (status_turns[STATUS_CHILL] > 0) return "体が暖まった";
      if (status_turns[STATUS_WEAKNESS] > 0) return "元気が出てきた";
      return TEXT_FED;
    case ITEM_THROAT_DROP:
      return status_turns[STATUS_SEAL] > 0 ? "術が使えるようになった" : TEXT_FED;
    case ITEM_RETURNED:
      add_item(use.id);
      return nullptr;
    // For example, item 653 deals 20·3+20 = 80 in zones one, two and three cells ahead, with
    // timers 10, 12 and 14. compute_player_grid_step must run first so the facing step is current.
    case ITEM_THROWN: {
      const int32_t damage = 20 * d + 20;
      const int32_t timers[3] = {10, 12, 14};
      compute_player_grid_step();
      const float y = body().position[1];
      for (int32_t k = 1; k <= 3; ++k)
        add_attack_zone(row.amount, player_cell_x + k * player_facing_step[0],
                        player_cell_z + k * player_facing_step[1], y, timers[k - 1], damage,
                        (int8_t)row.amount2, 450.0f);
      return nullptr;
    }
    case ITEM_EXP_CRYSTAL:
      add_aether(use, row.amount);
      add_item(45);
      return nullptr;
    // Sets rather than adds: item 43 jumps to her own level's total and item 44 to the next
    // level's; the rainbow crystal, id 46, is given back.
    case ITEM_LEVEL_CRYSTAL:
      player_aether_exp = level_experience(player_level + row.amount);
      add_item(46);
      return nullptr;
    // The costliest price is tried first: with 450 stored she pays 400 for crystal 41 and keeps
    // 50; below 100 the empty crystal 45 comes back.
    case ITEM_EMPTY_CRYSTAL: {
      // The largest crystal the stored experience pays for.
      const int32_t prices[3][2] = {{2000, 42}, {400, 41}, {100, 40}};
      for (const auto& p : prices)
        if (player_aether_exp >= p[0]) {
          player_aether_exp -= p[0];
          add_item(p[1]);
          sound_effect_request = SE_MAGIC3;
          return "エーテル経験値をクリスタルへ注入した";
        }
      add_item(45);
      return "失敗　エーテル経験値が足りない";
    }
    // Under level 6 the crystal comes back. Otherwise experience is set to the total of level−6,
    // step_level_down runs five times, and a negative result is raised to 0 before crystal 43 is
    // given.
    case ITEM_RAINBOW_CRYSTAL:
      if (player_level < 6) {
        add_item(46);
        return "失敗　レベルが足りない";
      }
      player_aether_exp = level_experience(player_level - 6);
      for (int i = 0; i < 5; ++i) step_level_down();
      if (player_aether_exp < 0) player_aether_exp = 0;
      add_item(43);
      sound_effect_request = SE_MAGIC3;
      return "レベル-5　虹のクリスタルを作成";
    // When refused, the item comes back and return_home_state is cleared; otherwise the state is
    // marked for the home return.
    case ITEM_SHORTCUT:
      if (shortcut_refused_here()) {
        add_item(90);
        return_home_state = RETURN_HOME_NONE;
        sound_effect_request = SE_RENGEKI;
        return "今は使う事ができない";
      }
      return_home_state = RETURN_HOME_ITEM_USED;
      sound_effect_request = SE_MAGIC3;
      return nullptr;
    // For example, item 115 adds 100·5+3000 = 3500 satiety, capped at SATIETY_FULL.
    case ITEM_CHEESE:
      player_satiety += 100 * d + 3000;
      return nullptr;
    // For example, item 234 sets buff kind 23−20 = 3 for 2·4+8 = 16 turns; families 21–26 give
    // kinds 1–6.
    case ITEM_POTION:
      buff_kind = (int8_t)(use.family - 20);
      buff_turns = (int8_t)(2 * d + 8);
      return nullptr;
    // For example, item 335 sets shield kind 3 for 5+3 = 8 turns.
    case ITEM_SHIELD:
      shield_kind = (int8_t)row.amount;
      shield_turns = (int8_t)(d + row.amount2);
      return nullptr;
    // The element with the strictly largest positive affinity wins, and ties keep the lower index:
    // {3,3,0,0} picks element 0. With nothing positive, crystal 398 comes back.
    case ITEM_SHIELD_CRYSTAL: {
      compute_terrain_affinity(player_cell_x, player_cell_z);
      const int32_t* a = terrain_affinity;
      int element = -1;
      if (a[0] > 0) element = 0;
      if (a[1] > 0 && a[1] > a[0]) element = 1;
      if (a[2] > 0 && a[2] > a[0] && a[2] > a[1]) element = 2;
      if (a[3] > 0 && a[3] > a[0] && a[3] > a[1] && a[3] > a[2]) element = 3;
      if (element < 0) {
        add_item(398);
        sound_effect_request = SE_RENGEKI;
        return "何も出来なかった";
      }
      const int32_t strength = a[element] > 9 ? 9 : a[element];
      add_item(element_shields[element].item_base + strength);
      sound_effect_request = SE_MAGIC3;
      return element_shields[element].message;
    }
    // scratch_flag is cleared first, so only a 1 written during scatter_spirits_near_player picks
    // the success message. Items 701–704 pass elements 1–4.
    case ITEM_SPIRIT_CALL:
      scratch_flag = 0;
      scatter_spirits_near_player(use.id - 700);
      return scratch_flag == 1 ? "精霊が集まってきた" : "ここでは狭過ぎる様だ";
    // The white-through-earth stones together are compared with the count kept in the STONE_LIMIT
    // slot.
    case ITEM_WHITE_STONE: {
      int32_t carried = 0;
      for (int i = STONE_WHITE; i <= STONE_EARTH; ++i) carried += spirit_stones[i];
      if (carried < spirit_stones[STONE_LIMIT]) {
        spirit_stones[STONE_WHITE] += 1;
        return "白色精霊石を１つ入手";
      }
      add_item(710);
      return "これ以上精霊石を持てない";
    }
    // Refused above 98, so the limit stops at 99.
    case ITEM_STONE_LIMIT:
      if (spirit_stones[STONE_LIMIT] > 98) {
        add_item(711);
        return "これ以上強化できない";
      }
      spirit_stones[STONE_LIMIT] += 1;
      return "精霊石最大所持数が増えた！";
  }
  return nullptr;
}

// What every row carries: food, heals, cures, statuses, buffs, spells, sound.
void apply_item_row(const ItemRow& row, const ItemUse& use) {
  // The rule runs before the row's cures and status, so its checks see the state from before the
  // item; a message it returns wins over row.message.
  const char* message = apply_item_rule(row, use);
  player_satiety += row.satiety;
  if (row.hp > 0) {
    player_hp += row.hp;
    add_popup(use, row.hp, 2);
  }
  for (int s = 0; s < STATUS_COUNT; ++s)
    if (row.cures & (1u << s)) status_turns[s] = 0;
  // Set after the cures, so a row could both clear a status and set it again.
  if (row.status >= 0) status_turns[row.status] = row.status_turns;
  if (row.buff > 0) {
    buff_kind = row.buff;
    buff_turns = row.buff_turns;
  }
  if (row.spell > 0) learn_spell(row.spell);
  // Overrides any sound the rule chose; rows with SE_NONE keep the rule's own, such as SE_MAGIC3
  // from a made shield.
  if (row.sound != SE_NONE) sound_effect_request = row.sound;
  if (!message) message = row.message;
  if (message) show_message(message);
}

// ---- turn actions -----------------------------------------------------------------

// The strike swings up at a higher cell and down at one two levels lower;
// water counts as level ground.
int32_t strike_animation(int32_t own_code, int32_t target_code) {
  // For example, standing on 31 (level 3): target 42 swings up, 12 swings down (3−2 ≥ 1), and 22
  // or water gets the plain strike.
  const int32_t own = height_level(own_code), target = height_level(target_code);
  if (target > own && target_code != HEIGHT_WATER) return PLAYER_ANIM_STRIKE_UP;
  if (own - 2 >= target && target_code != HEIGHT_WATER) return PLAYER_ANIM_STRIKE_DOWN;
  return PLAYER_ANIM_STRIKE;
}

void strike_cell_ahead(void) {
  // Cleared first, so the turn is used even when an examine wall takes it over.
  pending_action = PENDING_NONE;
  weapon_stance = 1;
  const ModelSlot& b = body();
  player_strike_point[0] = b.position[0] + 400.0f * b.direction[0];
  player_strike_point[1] = b.position[1] + 200.0f;
  player_strike_point[2] = b.position[2] + 400.0f * b.direction[2];
  // While she staggers the height drops to her 300-unit level plus 200, e.g. feet at 750 give
  // 2·300+200 = 800.
  if (plays(PLAYER_ANIM_STAGGER)) player_strike_point[1] = (float)((int32_t)(b.position[1] / 300.0f) * 300 + 200);
  compute_player_grid_step();
  player_strike_cell[0] = player_cell_x + player_facing_step[0];
  player_strike_cell[1] = player_cell_z + player_facing_step[1];
  const int32_t tx = player_strike_cell[0], tz = player_strike_cell[1];
  // An examine wall in front starts the floor's event instead of a strike.
  if (get_cell_type(tx, tz) == CELL_EVENT_WALL && message_active == 0 && examine_event_id >= 1) {
    message_active = 1;
    message_counter = 0;
    event_id = examine_event_id;
    return;
  }
  play_player_animation(strike_animation(get_cell_height(player_cell_x, player_cell_z), get_cell_height(tx, tz)));
  // 29 frames of strike animation against 30 strike frames for the hit.
  player_motion_frames = 29;
  player_strike_state = 1;
  player_strike_frames = 30;
  sound_effect_request = SE_SWORD3;
}

void swing_technique(void) {
  pending_action = PENDING_NONE;
  // Her collapse keeps the body and its countdown: no swing over it.
  if (plays(PLAYER_ANIM_COLLAPSE)) return;
  player_motion_frames = 29;
  weapon_stance = 1;
  compute_player_grid_step();
  const int32_t own = get_cell_height(player_cell_x, player_cell_z);
  const int32_t ahead = get_cell_height(player_cell_x + player_facing_step[0], player_cell_z + player_facing_step[1]);
  // Unlike strike_animation there is no downward swing: a lower cell gets the plain strike.
  const bool level_or_lower = height_level(own) >= height_level(ahead) || ahead == HEIGHT_WATER;
  play_player_animation(level_or_lower ? PLAYER_ANIM_STRIKE : PLAYER_ANIM_STRIKE_UP);
}

void cast_spell(void) {
  pending_action = PENDING_NONE;
  // A chant turn that begins as she collapses plays no cast over the collapse.
  if (plays(PLAYER_ANIM_COLLAPSE)) return;
  play_player_animation(PLAYER_ANIM_CAST);
  player_motion_frames = 59;
  weapon_stance = 1;
}

void toggle_stance(void) {
  // Only from the plain idle, on a decide action, with the cooldown at 0; the 32 frames are
  // counted down in update_player_controller.
  if (field_input_cooldown != 0 || action_code != ACTION_DECIDE || !plays(PLAYER_ANIM_IDLE)) return;
  weapon_stance = weapon_stance == 1 ? 0 : 1;
  field_input_cooldown = 32;
  sound_effect_request = SE_THUNDER2;
  if (weapon_stance == 1) {
    play_player_animation(PLAYER_ANIM_DRAW);
    player_motion_frames = 9;
  } else {
    play_player_animation(PLAYER_ANIM_IDLE);
    player_motion_frames = 29;
  }
}

// ---- the frame's steps ----------------------------------------------------------------

// Adds the frame's step to the motion; true when a step moves her.
bool build_step_motion(const float forward[3], const float side[3], float motion[3]) {
  // No step under camera control or while the body has no animation (a negative id).
  if (action_code == ACTION_CAMERA || body().animation_id < 0) return false;
  struct Push {
    const int8_t* byte;
    int8_t code;
    const float* basis;
    float sign;
  };
  // x codes push along side and z codes along forward; MOTION_X_MINUS adds +side because side is
  // forward turned toward −x.
  const Push pushes[4] = {{&input_x_dir, MOTION_X_MINUS, side, 1.0f},
                          {&input_x_dir, MOTION_X_PLUS, side, -1.0f},
                          {&input_z_dir, MOTION_Z_PLUS, forward, 1.0f},
                          {&input_z_dir, MOTION_Z_MINUS, forward, -1.0f}};
  bool moving = false;
  for (const Push& p : pushes) {
    if (*p.byte != p.code) continue;
    // Adds into motion, so pushes on both bytes sum to a diagonal that walk normalizes.
    for (int i = 0; i < 3; ++i) motion[i] += p.sign * p.basis[i];
    cutscene_step_frames = 2;
    moving = true;
  }
  return moving;
}

void start_hop(void) {
  // Jump input while walking starts the hop at once with an upward speed of 80.
  if (action_code == ACTION_CAMERA || body().animation_id < 0 || action_code != ACTION_JUMP) return;
  if (plays(PLAYER_ANIM_WALK)) {
    play_player_animation(PLAYER_ANIM_HOP);
    body().jump = 80.0f;
    player_motion_frames = 30;
    sound_effect_request = SE_SYA;
  }
  // Any animation whose id is below PLAYER_ANIM_HOP_CROUCH, or the ready idle, first crouches for
  // 30 frames; update_player_controller turns the crouch into the hop.
  if (body().animation_id < PLAYER_ANIM_HOP_CROUCH || plays(PLAYER_ANIM_IDLE_READY)) {
    player_jump_start_y = body().position[1];
    play_player_animation(PLAYER_ANIM_HOP_CROUCH);
    player_motion_frames = 30;
  }
}

void faint_at_no_hp(void) {
  // Fires only at HP below 1, from either idle, with no menu and collapse_frames at 0, so it
  // starts once per collapse.
  if (player_hp >= 1 || plays(PLAYER_ANIM_COLLAPSE) || menu_open != 0 || collapse_frames != 0) return;
  if (!plays(PLAYER_ANIM_IDLE) && !plays(PLAYER_ANIM_IDLE_READY)) return;
  play_player_animation(PLAYER_ANIM_COLLAPSE);
  player_motion_frames = 119;
  chant_state = 0;
  chant_action = 0;
  // Every live projectile is removed, each leaving a spark where it was.
  for (int p = 0; p < PROJECTILE_COUNT; ++p) {
    if (projectiles.kind[p] <= 0) continue;
    projectiles.kind[p] = 0;
    add_effect(EFFECT_SPARK, projectiles.wx[p], projectiles.wy[p], projectiles.wz[p]);
  }
}

void walk(bool moving, float motion[3]) {
  ModelSlot& b = body();
  if (moving) {
    const Vector3 n = NormalizeVector(Vector3{motion[0], motion[1], motion[2]});
    const float unit[3] = {n.x, 0.0f, n.z};
    // Each axis snaps with a 0.2 dead zone: normalized (0.6, 0, 0.8) becomes (1, 0, 1).
    for (int i = 0; i < 3; i += 2) b.direction[i] = unit[i] < -0.2f ? -1.0f : unit[i] > 0.2f ? 1.0f : 0.0f;
    b.direction[1] = 0.0f;
    // With a motion code on an input byte, the summed motion is replaced by STEP_SPEED along the
    // snapped direction.
    if (is_motion_code(input_x_dir) || is_motion_code(input_z_dir))
      for (int i = 0; i < 3; ++i) motion[i] = STEP_SPEED * b.direction[i];
    if (plays(PLAYER_ANIM_IDLE) || plays(PLAYER_ANIM_DRAW) || plays(PLAYER_ANIM_IDLE_READY)) {
      play_player_animation(PLAYER_ANIM_WALK);
      player_motion_frames = 20;
      weapon_stance = 1;
    }
    // Reset to 20 once it falls below 10. With the one-per-frame countdown that is a step every 11
    // frames, and it sounds only when nothing else has asked for a sound this frame.
    if (plays(PLAYER_ANIM_WALK) && player_motion_frames < 10) {
      player_motion_frames = 20;
      if (sound_effect_request == SE_NONE) {
        sound_effect_request = floor_sounds[0];
        choose_step_sound(0, get_cell_height(player_cell_x, player_cell_z),
                          get_cell_object(player_cell_x, player_cell_z));
      }
    }
  } else if ((plays(PLAYER_ANIM_WALK) || plays(PLAYER_ANIM_DRAW)) && player_motion_frames == 0) {
    play_player_animation(idle_for_stance());
  }
}

void count_down_one_shot(void) {
  if (player_motion_frames <= 0) return;
  player_motion_frames -= 1;
  // Near the end of the collapse the fainted screen opens; collapse_frames = −1 keeps it from
  // reopening and stops step_player_animation.
  if (player_motion_frames < 10 && plays(PLAYER_ANIM_COLLAPSE) && collapse_frames == 0) {
    menu_open = 1;
    screen_id = SCREEN_FAINTED;
    sound_effect_request = SE_PORIN;
    menu_input_cooldown = 16;
    cursor_column = 0;
    cursor_row = 0;
    collapse_frames = -1;
  }
  if (player_motion_frames != 0) return;
  switch (body().animation_id) {
    case PLAYER_ANIM_KNOCKED:
      play_player_animation(idle_for_stance());
      break;
    case PLAYER_ANIM_DRAW:
    case PLAYER_ANIM_STRIKE:
    case PLAYER_ANIM_STRIKE_UP:
    case PLAYER_ANIM_STRIKE_DOWN:
    case PLAYER_ANIM_CAST:
    case PLAYER_ANIM_USE_ITEM:
      play_player_animation(PLAYER_ANIM_IDLE_READY);
      break;
    case PLAYER_ANIM_COLLAPSE:
      play_player_animation(PLAYER_ANIM_IDLE_READY);
      finish_animation_blend(-1);
      break;
    default:
      break;
  }
}

// Hops and falls carry her up and down; every other state stays on the ground.
float vertical_motion(void) {
  ModelSlot& b = body();
  const bool airborne = plays(PLAYER_ANIM_HOP) || plays(PLAYER_ANIM_FALL) || plays(PLAYER_ANIM_STAGGER);
  if (!airborne) return 0.0f;
  b.jump -= plays(PLAYER_ANIM_STAGGER) ? 1.0f : 4.0f;
  // Switches to the fall only while the hop is still the attached animation.
  if (b.jump < 0.0f && GetAttachedAnimationIndex(b.model, b.current_attach) == PLAYER_ANIM_HOP)
    play_player_animation(PLAYER_ANIM_FALL);
  return b.jump;
}

}  // namespace

void play_player_animation(int32_t anim) {
  // Both switching the model and storing the id are needed, because plays() reads only the stored
  // id.
  switch_player_animation(anim);
  body().animation_id = anim;
}

// Resets the root frame and zeroes its local z translation, so the animation never carries her
// forward; walk's motion moves her instead.
void lock_root_frame(void) {
  const ModelHandle m = body().model;
  ResetModelFrameLocalMatrix(m, ROOT_FRAME);
  Matrix4 local = GetModelFrameLocalMatrix(m, ROOT_FRAME);
  local.m[3][2] = 0.0f;
  SetModelFrameLocalMatrix(m, ROOT_FRAME, local);
}

void move_player_by_camera(float forward[3], float side[3]) {
  float f[3] = {0.0f, 0.0f, 1.0f};
  // Forward defaults to +z, or the cutscene's walk direction when ccp is 1 or 2.
  if (ccp == 1 || ccp == 2)
    for (int i = 0; i < 3; ++i) f[i] = cutscene_walk_direction[i];
  if (action_code_alt > 0) cutscene_step_frames = 0;
  // While a step runs she keeps the basis it began with.
  if (cutscene_step_frames > 0) {
    cutscene_step_frames -= 1;
    for (int i = 0; i < 3; ++i) f[i] = keyx[i];
  } else {
    for (int i = 0; i < 3; ++i) keyx[i] = f[i];
  }
  const Vector3 fw = NormalizeVector(Vector3{f[0], 0.0f, f[2]});
  // side is forward turned a quarter on y, (x, z) → (−z, x): forward (0, 0, 1) gives side (−1, 0,
  // 0).
  const Vector3 sd = NormalizeVector(Vector3{-f[2], 0.0f, f[0]});
  forward[0] = fw.x, forward[1] = fw.y, forward[2] = fw.z;
  side[0] = sd.x, side[1] = sd.y, side[2] = sd.z;
}

void apply_item_effect(void) {
  play_player_animation(PLAYER_ANIM_USE_ITEM);
  player_motion_frames = 49;
  weapon_stance = 1;
  ItemUse use;
  use.id = item_in_use;
  // Truncating 257·0.1 = 25.7 gives family 25, leaving digit 7.
  use.family = (int32_t)(item_in_use * 0.1);
  use.digit = item_in_use - 10 * use.family;
  const float* p = body().position;
  use.screen = WorldToScreen(Vector3{p[0], p[1] + 100.0f, p[2]});
  // Every row whose range holds the id applies, in table order.
  for (const ItemRow& row : item_rows)
    if (use.id >= row.first && use.id <= row.last) apply_item_row(row, use);
  // HP and satiety are clamped once, after all rows have added theirs.
  if (player_hp > max_hp()) player_hp = max_hp();
  if (player_satiety > SATIETY_FULL) player_satiety = SATIETY_FULL;
  item_in_use = -1;
  pending_action = PENDING_NONE;
}

void run_player_turn_action(void) {
  switch (pending_action) {
    case PENDING_ATTACK: strike_cell_ahead(); break;
    case PENDING_SPELL: cast_spell(); break;
    case PENDING_TECHNIQUE: swing_technique(); break;
    case PENDING_PASS: pending_action = PENDING_NONE; break;
    default: break;
  }
  // Runs every frame, whatever the pending action was.
  toggle_stance();
}

void update_player_controller(void) {
  ModelSlot& b = body();
  // Runs before any animation step this frame, so the root frame never carries her along.
  lock_root_frame();
  float forward[3], side[3];
  move_player_by_camera(forward, side);
  float motion[3] = {0.0f, 0.0f, 0.0f};
  const bool stepping = build_step_motion(forward, side, motion);
  start_hop();
  faint_at_no_hp();
  // A pending item waits through a collapse, since the action is left pending.
  if (pending_action == PENDING_USE_ITEM && !plays(PLAYER_ANIM_COLLAPSE)) apply_item_effect();
  run_player_turn_action();
  if (field_input_cooldown > 0) field_input_cooldown -= 1;
  // Checked before count_down_one_shot runs this frame, so a 30-frame crouch turns into the hop as
  // its counter reaches 1.
  if (plays(PLAYER_ANIM_HOP_CROUCH) && player_motion_frames <= 1) {
    play_player_animation(PLAYER_ANIM_HOP);
    b.jump = 80.0f;
    sound_effect_request = SE_SYA;
  }
  const bool moving = stepping || is_motion_code(input_x_dir) || is_motion_code(input_z_dir);
  walk(moving, motion);
  count_down_one_shot();
  const float dy = vertical_motion();
  // The stagger countdown pauses during strikes and casts.
  if (player_stagger_frames > 0 && !plays(PLAYER_ANIM_STRIKE) && !plays(PLAYER_ANIM_STRIKE_UP) &&
      !plays(PLAYER_ANIM_STRIKE_DOWN) && !plays(PLAYER_ANIM_CAST))
    player_stagger_frames -= 1;
  if (!moving) snap_player_position(3);
  update_player_facing();
  // Only x and z come from the walk; y is the hop or fall speed from vertical_motion.
  update_player_motion(motion[0], dy, motion[2]);
  // The body animation freezes once collapse_frames is nonzero, e.g. −1 after the fainted screen
  // opens.
  if (collapse_frames == 0) step_player_animation();
}
