// Temporary stand-ins until the owning module lands.
// The equipment sums and the spell tables the item and spell screens read.
#include "actors/items.h"
#include "core/lookup_result.h"
#include "core/player_state.h"

// Both preview_equipment_stats and snapshot_equipment_stats write its resistances array, so that
// array holds whichever of them ran last.
EquipmentCompare equipment_compare;
// snapshot_equipment_stats copies only the first nine entries.
int32_t equipment_resistances[20];

namespace {

// A row covers the ten ids id to id + 9, so 263 uses the 260 row.
struct WeaponRow {
  int32_t id, attack, magic, attribute, weight;
  int32_t resist[9];
};

const WeaponRow weapon_rows[] = {
    {10, 2, 1, 0, 0, {0}},
    {20, 4, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, -40}},
    {150, 3, 1, 0, 0, {0}},
    {200, 4, 1, 0, 1, {0}},
    {260, 9, 2, 1, 5, {0, 10, -10, 0, 0, 0, 0, 0, 0}},
    {400, 3, 0, 0, 0, {0}},
    {420, 6, 0, 0, 3, {0, 0, 0, 0, 0, 0, 0, 0, -50}},
    {510, 5, 0, 1, 1, {0, 15, -15, 0, 0, 0, 0, 0, 0}},
};

struct ArmorRow {
  int32_t id;
  int32_t resist[9];
};

const ArmorRow armor_rows[] = {
    {809, {0, 0, 0, 0, 0, 0, 100, 0, 0}},
    {821, {0, 0, 0, 0, 0, 0, 0, 0, 15}},
    {832, {0, -5, 0, -5, 0, 0, 0, 10, 0}},
    {861, {0, 10, 0, 0, 0, 0, 0, 0, 10}},
    {873, {0, -150, 0, 200, 0, 50, 0, 0, 0}},
    {936, {200, -190, -190, -190, -190, 0, 0, 200, -200}},
};

// Ids from 801 up are matched only against armor rows, by exact id; lower ids are matched by a
// weapon row's ten-id range. An unmatched id gets an all-zero array, so it adds nothing to a sum.
// The returned pointer refers to static data.
const int32_t* resistances_of(int32_t id) {
  static const int32_t none[9] = {0};
  if (id >= 801) {
    for (const ArmorRow& r : armor_rows)
      if (r.id == id) return r.resist;
    return none;
  }
  for (const WeaponRow& r : weapon_rows)
    if (id >= r.id && id <= r.id + 9) return r.resist;
  return none;
}

struct SpellRow {
  int32_t id;
  const char* name;
  int32_t cost, element1, minimum1, element2, minimum2, icon, type;
};

const SpellRow spell_rows[] = {
    {1, "メディカメント", 10, 2, 2, 3, 2, -1, 2},
    {2, "ホーリーヒーリング", 0, 0, 0, 0, 0, -1, 2},
    {5, "キュアポイズン", 4, 2, 2, 0, 0, -1, 2},
    {6, "シンメルン", 4, 1, 1, 0, 0, -1, 2},
    {11, "フォイア・メッサー", 2, 1, 1, 0, 0, 1, 2},
    {12, "ワッサァ・ワント", 3, 2, 1, 0, 0, 2, 2},
    {13, "ウィント・メッサー", 2, 3, 1, 0, 0, 3, 2},
    {14, "エーアデ・ストック", 3, 4, 1, 0, 0, 4, 2},
    {15, "リヒト・シュヴェート", 0, 0, 0, -52, 0, 5, 1},
    {16, "毒霧", 0, 0, 0, 0, 0, 6, 0},
    {17, "グリッツェルン", 10, 0, 0, 0, 0, 9, 0},
    {18, "アイスセイバー", 10, 2, 2, 0, 0, 7, 2},
    {19, "ショックウエーブ", 10, 3, 2, 0, 0, 8, 2},
    {20, "ソーンバインド", 8, 4, 4, 0, 0, 4, 2},
    {21, "アルト・フランメ", 10, 1, 3, 0, 0, 1, 2},
    {22, "ライン・シュテーク", 10, 2, 3, 0, 0, 2, 2},
    {23, "シュトゥルム・メッサー", 10, 3, 3, 0, 0, 3, 2},
    {24, "ルード・エアード", 10, 4, 3, 0, 0, 4, 2},
    {25, "ヴァイス　フリューゲル", 0, 0, 0, -52, 0, 5, 1},
    {26, "漆黒", 0, 0, 0, 0, 0, 6, 2},
    {27, "ゾンネンシャイネン", 20, 2, 5, 3, 5, 9, 2},
    {31, "ヴルカーン", 16, 1, 3, 0, 0, 1, 2},
    {32, "ローレライ・ライム", 16, 2, 2, 0, 0, 2, 2},
    {33, "レーベン・ハオホ", 20, 3, 5, 0, 0, 3, 2},
    {34, "アイゼルン・シュテーク", 16, 4, 1, 0, 0, 4, 2},
    {35, "シャイネン・ホリツォント", 0, 0, 0, -52, 0, 5, 1},
    {36, "絶黒爪", 0, 0, 0, 0, 0, 6, 2},
    {37, "エクスプロディーレン", 36, 0, 0, -50, 0, 9, 2},
    {81, "石突", 0, 0, 0, -50, 0, 0, 1},
    {82, "強打", 0, 0, 0, -51, 0, 0, 1},
    {83, "渾身撃", 0, 0, 0, -53, 0, 0, 1},
    {84, "回生竜咆斬", 0, 0, 0, -54, 0, 0, 1},
    {85, "一閃", 0, 0, 0, -54, 0, 0, 1},
    {86, "回転撃", 0, 0, 0, -53, 0, 0, 1},
    {87, "２連撃", 0, 0, 0, -52, 0, 0, 1},
    {88, "３連撃", 0, 0, 0, -52, 0, 0, 1},
    {89, "４連撃", 0, 0, 0, -54, 0, 0, 1},
};

// Keeps the last matching row, and returns nullptr when no row has the id.
const SpellRow* find_spell(int32_t id) {
  const SpellRow* found = nullptr;
  for (const SpellRow& r : spell_rows)
    if (r.id == id) found = &r;
  return found;
}

// Sums one set into the given values.
void sum_set(const int32_t ids[6], int32_t* attack, int32_t* magic, int32_t* attribute, int32_t* weight,
             int32_t resist[9]) {
  // Resistances are zeroed first, then all six slots add theirs, armor and weapons alike.
  for (int k = 0; k < 9; ++k) resist[k] = 0;
  for (int s = 0; s < 6; ++s) {
    const int32_t* r = resistances_of(ids[s]);
    for (int k = 0; k < 9; ++k) resist[k] += r[k];
  }
  *attack = *magic = *attribute = *weight = 0;
  // get_weapon_stats overwrites attack, magic and attribute on each call, so after this loop they
  // hold the values of ids[0], the weapon, and are zero if it matches no row. Only the weight is
  // summed over the first three slots.
  for (int s = 2; s >= 0; --s) {
    int32_t w = 0;
    get_weapon_stats(ids[s], attack, magic, attribute, &w);
    *weight += w;
  }
  // Floors the summed weight at -9.
  if (*weight < -9) *weight = -9;
}

}  // namespace

// The outputs are zeroed first, so an unmatched id yields all zeros. If two ranges overlap, the
// later row wins. For example, 515 falls in the 510 row and gives attack 5, magic 0, attribute 1
// and weight 1.
void get_weapon_stats(int32_t id, int32_t* attack, int32_t* magic, int32_t* attribute, int32_t* weight) {
  *attack = *magic = *attribute = *weight = 0;
  for (const WeaponRow& r : weapon_rows)
    if (id >= r.id && id <= r.id + 9) {
      *attack = r.attack;
      *magic = r.magic;
      *attribute = r.attribute;
      *weight = r.weight;
    }
}

void preview_equipment_stats(int32_t weapon, int32_t spare1, int32_t spare2, int32_t clothes, int32_t hat,
                             int32_t earring) {
  // The order matters: sum_set reads the first three slots as weapons, and all six for
  // resistances.
  const int32_t ids[6] = {weapon, spare1, spare2, clothes, hat, earring};
  sum_set(ids, &equipment_compare.preview_attack, &equipment_compare.preview_magic,
          &equipment_compare.preview_attribute, &equipment_compare.preview_weight, equipment_compare.resistances);
}

// Copies the current global weapon values and the equipment resistances, with no table lookup.
void snapshot_equipment_stats(void) {
  equipment_compare.snapshot_attack = weapon_attack;
  equipment_compare.snapshot_magic = weapon_magic;
  equipment_compare.snapshot_attribute = weapon_attribute;
  equipment_compare.snapshot_weight = equipment_weight;
  for (int k = 0; k < 9; ++k) equipment_compare.resistances[k] = equipment_resistances[k];
}

// An unknown id gives the text "EMPTY". Both detail lines get the same fixed one-character text.
void get_spell_text(int32_t id) {
  const SpellRow* row = find_spell(id);
  lookup_result.text = row ? row->name : "EMPTY";
  lookup_result.line1 = "　";
  lookup_result.line2 = "　";
}

// For an unknown id, every output is 0 except icon, which is -1, and type, which is 2.
// element2_or_rule receives the row's element2 field.
void get_spell_params(int32_t id, int32_t* cost, int32_t* element1, int32_t* element2_or_rule, int32_t* icon,
                      int32_t* minimum1, int32_t* minimum2, int32_t* type) {
  const SpellRow* row = find_spell(id);
  *cost = row ? row->cost : 0;
  *element1 = row ? row->element1 : 0;
  *minimum1 = row ? row->minimum1 : 0;
  *element2_or_rule = row ? row->element2 : 0;
  *minimum2 = row ? row->minimum2 : 0;
  *icon = row ? row->icon : -1;
  *type = row ? row->type : 2;
}
