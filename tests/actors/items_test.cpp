// The item, weapon, armour and spell tables at their edges and defaults, the
// equipment and resistance sums, the bag with its wide clothes and hats at the
// grid edges and when full, the learned-spell list and spirit stones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/enemy_kinds.h"
#include "actors/input.h"
#include "actors/items.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/floor_contents.h"
#include "floors/floor_listing.h"
#include "floors/map_text.h"
#include "game_reset.h"

namespace {

// Writes each byte of a NUL-terminated string as two lower-case hex digits, high half first.
// Byte-exact text checks then do not depend on how this source file is encoded; a byte 0x5c, for
// example, becomes "5c".
std::string hex(const char* s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const unsigned char* p = (const unsigned char*)s; *p; ++p) {
    out += digits[*p >> 4];
    out += digits[*p & 15];
  }
  return out;
}

// scratch_flag starts at -7 so a test can see whether add_item wrote it, and equipment_compare
// starts zeroed. TearDown empties the bag, the worn equipment and the learned spells after every
// test.
class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    memset(&equipment_compare, 0, sizeof equipment_compare);
    scratch_flag = -7;
  }
  void TearDown() override {
    memset(item_bag, 0, sizeof item_bag);
    memset(equipment, 0, sizeof equipment);
    memset(learned_spells, 0, sizeof learned_spells);
  }
  // The bag before a call, to see that a refusal changes nothing.
  void expect_bag_unchanged(const int32_t (&before)[80]) {
    // The comparison goes cell by cell over 80 cells, eight rows of ten, so a failure names the
    // cell that changed.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(item_bag[i], before[i]) << "cell " << i;
  }
};

// An id is family × 10 + digit. One row may cover a whole family, as 10 to 19 all give the same
// herb, or cover single digits. An id no row covers reads "EMPTY" at price 150 with full-width
// spaces on both lines. Such an id's flag is 0 or -1: 126, 802 and 820 give -1, while 47, 53, 130
// and 721 give 0.
TEST_F(Items, ItemTextAtTheTableEdgesAndIdsWithoutARow) {
  const struct {
    int32_t family, digit;
    const char* name;
    int32_t price, rank_flag;
  } cases[] = {
      {1, 0, "ヒールハーブ", 20, 0},
      {1, 9, "ヒールハーブ", 20, 0},
      {4, 6, "凝縮用クリスタル", 250, -1},
      {4, 7, "EMPTY", 150, 0},
      {5, 7, "万能薬", 80, -1},
      {5, 3, "EMPTY", 150, 0},
      {7, 2, "辛い薬", 16, -1},
      {12, 5, "ミックスサンド", 13, -1},
      {12, 6, "EMPTY", 150, -1},  // sandwich ids without a row keep the variant flag
      {12, 9, "腐ったサンドイッチ", 4, -1},
      {13, 0, "EMPTY", 150, 0},
      {41, 3, "フルヒーリング（使用済み）", 10, -1},
      {65, 3, "聖水", 120, 0},
      {72, 0, "財宝の袋", 2000, 0},  // the bags count as ranked
      {72, 5, "プレゼントの袋", 10, 0},
      {72, 1, "EMPTY", 150, 0},
      {79, 0, "怪しい薬", 10, -1},
      {79, 9, "怪しい薬", 10, -1},
      {80, 2, "EMPTY", 150, -1},
      {81, 9, "凄く軽い石", 150, -1},
      {82, 0, "EMPTY", 150, -1},
      {0, 0, "EMPTY", 150, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.family * 10 + c.digit);
    // Clearing lookup_result first stops a value left by the previous row from passing as this
    // row's.
    lookup_result = LookupResult{};
    get_item_text(c.family, c.digit);
    EXPECT_STREQ(lookup_result.text, c.name);
    EXPECT_EQ(lookup_result.value, c.price);
    EXPECT_EQ(lookup_result.extra, c.rank_flag);
    const bool empty = std::string(c.name) == "EMPTY";
    EXPECT_EQ(std::string(lookup_result.line1) == "　", empty);
    EXPECT_EQ(std::string(lookup_result.line2) == "　", empty);
  }
}

// Walks every id given here to each lookup: items 10 to 819, weapons and armour 0 to 999, and
// spells 0 to 255. Both description lines must stay within 90 bytes. strlen counts bytes, so each
// two-byte character counts twice.
TEST_F(Items, EveryRowHasTwoDescriptionLinesThatFitTheWindow) {
  int32_t cls = 0;
  auto check = [](int id) {
    SCOPED_TRACE(testing::Message() << "id " << id);
    EXPECT_LE(strlen(lookup_result.line1), 90u);
    EXPECT_LE(strlen(lookup_result.line2), 90u);
  };
  for (int id = 10; id <= 819; ++id) {
    get_item_text(id / 10, id % 10);
    check(id);
  }
  for (int id = 0; id <= 999; ++id) {
    get_weapon_text(id, &cls);
    check(id);
    get_armor_text(id, &cls);
    check(id);
  }
  for (int id = 0; id <= 255; ++id) {
    get_spell_text(id);
    check(id);
  }
}

// cls starts at 99 so each lookup must write it. A missing id reads the name of id 0 with price 10
// and class -1, but its model varies: -1 for weapon 0 and the missing armour ids, 0 for weapons
// 15, 550 and 801. Weapon 15 has no text, though the stats test shows its row's stats answer for
// it.
TEST_F(Items, WeaponAndArmourTextClassModelAndPrice) {
  const struct {
    bool weapon;
    int32_t id;
    const char* name;
    int32_t cls, price, model;
  } cases[] = {
      {true, 0, "装備なし", -1, 10, -1},
      {true, 10, "銅の杖", WEAPON_STAFF, 10, 0},
      {true, 15, "装備なし", -1, 10, 0},  // stats answer for 15, the text does not
      {true, 190, "ヤドリギの杖", WEAPON_ROD, 1000, 21},
      {true, 300, "アイアンハンマー", WEAPON_HAMMER, 450, 31},
      {true, 540, "アースソード", WEAPON_SWORD, 200, 64},
      {true, 550, "装備なし", -1, 10, 0},
      {true, 801, "装備なし", -1, 10, 0},
      {false, 0, "装備なし", -1, 10, -1},
      {false, 801, "ローゼのマント", ARMOR_CLOAK, 10, 0},
      {false, 812, "赤い服", ARMOR_CLOTHES, 10, -1},
      {false, 834, "メイドドレス", ARMOR_DRESS, 3000, 44},
      {false, 863, "卵姫の帽子", ARMOR_ROUND_HAT, 500, 33},
      {false, 873, "輝く王冠", ARMOR_HEAD_ORNAMENT, 500, 42},
      {false, 944, "アースイヤリング", ARMOR_ACCESSORY, 10, -1},
      {false, 800, "装備なし", -1, 10, -1},
      {false, 945, "装備なし", -1, 10, -1},
      {false, 10, "装備なし", -1, 10, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.weapon ? "weapon " : "armour ") << c.id);
    int32_t cls = 99;
    lookup_result = LookupResult{};
    if (c.weapon)
      get_weapon_text(c.id, &cls);
    else
      get_armor_text(c.id, &cls);
    EXPECT_STREQ(lookup_result.text, c.name);
    EXPECT_EQ(cls, c.cls);
    EXPECT_EQ(lookup_result.price, c.price);
    EXPECT_EQ(lookup_result.value, c.model);
  }
}

// Stats answer for all ten ids of a row, so 10 and 19 match. They give zeros at 550 and 801, which
// no row covers, and at 210 and 219. Each output starts at 9, so each must be written.
TEST_F(Items, WeaponStatsAnswerForTheWholeRangeOfTen) {
  const struct {
    int32_t id, attack, magic, attribute, weight;
  } cases[] = {
      {0, 0, 0, 0, 0},    {10, 2, 1, 0, 0},   {19, 2, 1, 0, 0},  {20, 4, 0, 0, 1},
      {210, 0, 0, 0, 0},  {219, 0, 0, 0, 0},  {290, 10, 1, 4, 12}, {360, 4, 3, 6, 1},
      {549, 5, 0, 4, 2},  {550, 0, 0, 0, 0},  {801, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id);
    int32_t a = 9, m = 9, t = 9, w = 9;
    get_weapon_stats(c.id, &a, &m, &t, &w);
    EXPECT_EQ(a, c.attack);
    EXPECT_EQ(m, c.magic);
    EXPECT_EQ(t, c.attribute);
    EXPECT_EQ(w, c.weight);
  }
}

// Weapon resistances answer for all ten ids of a row, so 20 and 29 match. Armour answers for its
// own id alone, so 809 has a value and 810 has none. Each output starts at 77, so it must be
// written even when the answer is zero.
TEST_F(Items, ResistancesOfWeaponRangesAndSingleArmourIds) {
  const struct {
    int32_t id;
    int32_t r[9];
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {20, {0, 0, 0, 0, 0, 0, 0, 0, -40}},
      {29, {0, 0, 0, 0, 0, 0, 0, 0, -40}},
      {50, {-20, 10, 10, 10, 10, 0, 0, 0, 0}},
      {505, {10, -50, 0, -25, 25, 25, 0, 0, -50}},
      {809, {0, 0, 0, 0, 0, 0, 100, 0, 0}},
      {810, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  // armour answers for its own id only
      {936, {200, -190, -190, -190, -190, 0, 0, 200, -200}},
      {944, {0, 0, 0, 0, 50, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id);
    int32_t* s = scratch_values;
    for (int i = 0; i < 9; ++i) s[i] = 77;
    get_equipment_resistances(c.id, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8]);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s[i], c.r[i]) << "attribute " << i;
  }
}

// Entry 0 is the weapon in hand and alone sets attack, magic and attribute. Entries 1 and 2 add
// weight and resistances, entries 3 and 4 count for nothing, and entries 5 to 7 are worn armour.
// The resistances start at 5, so all twenty entries must be rewritten, entries 9 to 19 with 0.
TEST_F(Items, EquipmentSumsTakeAllWornSlotsAndTheWeaponInHand) {
  const struct {
    const char* what;
    int32_t slots[8];
    int32_t attack, magic, attribute, weight;
    int32_t r[9];
  } cases[] = {
      {"a full set", {260, 20, 0, 0, 0, 832, 873, 936}, 9, 2, 1, 6,
       {200, -335, -200, 5, -190, 50, 0, 210, -240}},
      {"the white hammer", {210, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Carried weapons add weight and modifiers; only the hand sets attack.
      {"two carried weapons", {0, 290, 300, 0, 0, 0, 0, 0}, 0, 0, 0, 22,
       {0, 0, 0, -10, 10, 0, 0, 0, -50}},
      // Entries 3 and 4 hold nothing.
      {"the spare entries", {0, 0, 0, 20, 936, 0, 0, 0}, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 8; ++i) equipment[i] = c.slots[i];
    for (int32_t& r : equipment_resistances) r = 5;
    recompute_equipment_stats();
    EXPECT_EQ(weapon_attack, c.attack);
    EXPECT_EQ(weapon_magic, c.magic);
    EXPECT_EQ(weapon_attribute, c.attribute);
    EXPECT_EQ(equipment_weight, c.weight);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(equipment_resistances[i], c.r[i]) << "attribute " << i;
    for (int i = 9; i < 20; ++i) EXPECT_EQ(equipment_resistances[i], 0) << "entry " << i;

    // The preview of the same set answers the same, into the compare record.
    memset(&equipment_compare, 0x55, sizeof equipment_compare);
    // The compare record was filled with 0x55 bytes first, so a field the preview leaves unwritten
    // cannot match. The preview is not passed entries 3 and 4.
    preview_equipment_stats(c.slots[0], c.slots[1], c.slots[2], c.slots[5], c.slots[6], c.slots[7]);
    EXPECT_EQ(equipment_compare.preview_attack, c.attack);
    EXPECT_EQ(equipment_compare.preview_magic, c.magic);
    EXPECT_EQ(equipment_compare.preview_attribute, c.attribute);
    EXPECT_EQ(equipment_compare.preview_weight, c.weight);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(equipment_compare.resistances[i], c.r[i]) << "attribute " << i;
  }
}

// The preview of a lone weapon 10 writes the compare record first. The snapshot then puts the sums
// of the worn 350 and 924 in its own fields, and the expected resistances are those of the worn
// pair, not the preview's.
TEST_F(Items, SnapshotCopiesTheWornSums) {
  equipment[0] = 350;
  equipment[7] = 924;
  recompute_equipment_stats();
  preview_equipment_stats(10, 0, 0, 0, 0, 0);
  snapshot_equipment_stats();
  EXPECT_EQ(equipment_compare.snapshot_attack, 2);
  EXPECT_EQ(equipment_compare.snapshot_magic, 8);
  EXPECT_EQ(equipment_compare.snapshot_attribute, 5);
  EXPECT_EQ(equipment_compare.snapshot_weight, 1);
  const int32_t want[9] = {-10, 0, 0, 0, 0, 50, 0, 50, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(equipment_compare.resistances[i], want[i]) << "attribute " << i;
}

// Codes up to 3850 take five cells (LL L code R RR), and 3851 to 3900 take three (L code R), all
// within one row of ten. With six cells of row 0 taken, the four cells left are too few, so the
// dress starts at cell 10. A hat fits at 7 to 9 but not with only two cells left.
TEST_F(Items, WideItemsTakeTheFirstRowWithRoomAndReachTheRightEdge) {
  // D is a five-cell code and H a three-cell one; L, R, LL and RR are the filler codes written
  // beside them.
  const int32_t D = 3831, H = 3861, L = 9000, R = 9001, LL = 9002, RR = 9003;
  const struct {
    const char* what;
    int taken_in_row0;  // cells 0..n-1 of row 0 hold an item first
    int32_t code;
    int first_cell;
    int32_t want[5];
  } cases[] = {
      {"a dress in an empty bag", 0, D, 0, {LL, L, D, R, RR}},
      {"a dress at the right edge", 5, D, 5, {LL, L, D, R, RR}},
      {"a dress with four cells left", 6, D, 10, {LL, L, D, R, RR}},
      {"a hat at the right edge", 7, H, 7, {L, H, R, 0, 0}},
      {"a hat with two cells left", 8, H, 10, {L, H, R, 0, 0}},
      {"the last clothes code", 0, 3850, 0, {LL, L, 3850, R, RR}},
      {"the first hat code", 0, 3851, 0, {L, 3851, R, 0, 0}},
      {"the last hat code", 0, 3900, 0, {L, 3900, R, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    memset(item_bag, 0, sizeof item_bag);
    // Code 10 marks cells already in use, and the count below skips it.
    for (int i = 0; i < c.taken_in_row0; ++i) item_bag[i] = 10;
    add_item(c.code);
    EXPECT_EQ(scratch_flag, 1);
    const int width = c.code <= 3850 ? 5 : 3;
    for (int k = 0; k < width; ++k) EXPECT_EQ(item_bag[c.first_cell + k], c.want[k]) << "cell " << c.first_cell + k;
    int used = 0;
    // Counting every non-zero cell except 10 shows that the item and its fillers were written
    // once, with no stray filler elsewhere.
    for (int32_t v : item_bag) used += v != 0 && v != 10;
    EXPECT_EQ(used, width);
  }
}

// Two dresses fill row 0 exactly, cells 0 to 9, so the third starts row 1. One-cell codes then
// take the first free cells, 15, 16 and 17.
TEST_F(Items, DressesFillARowBeforeTheNextAndOneCellItemsFillGaps) {
  add_item(3831);
  add_item(3832);  // the rest of row 0 holds a second dress
  add_item(3833);
  const int32_t want[15] = {9002, 9000, 3831, 9001, 9003, 9002, 9000, 3832, 9001, 9003,
                            9002, 9000, 3833, 9001, 9003};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(item_bag[i], want[i]) << "cell " << i;
  add_item(3001);  // a weapon takes one cell, the first free one
  EXPECT_EQ(item_bag[15], 3001);
  add_item(3901);  // accessories too
  EXPECT_EQ(item_bag[16], 3901);
  add_item(3799);
  EXPECT_EQ(item_bag[17], 3799);
}

// With 79 cells filled only cell 79 is free, so the dress and the hat are refused with
// scratch_flag 0, while 650 fits there. With all 80 filled, 20 is refused too. The last case
// leaves columns 1–2, 4–5 and 7–8 of every row free, 48 cells in all, but never three side by
// side.
TEST_F(Items, AFullBagRefusesAndLosesNothing) {
  // Full but for one cell at the very end: one-cell items still fit there.
  for (int i = 0; i < 79; ++i) item_bag[i] = 10 + i % 10;
  int32_t before[80];
  memcpy(before, item_bag, sizeof before);
  add_item(3831);
  EXPECT_EQ(scratch_flag, 0);
  expect_bag_unchanged(before);
  add_item(3861);
  EXPECT_EQ(scratch_flag, 0);
  expect_bag_unchanged(before);
  add_item(650);
  EXPECT_EQ(scratch_flag, 1);
  EXPECT_EQ(item_bag[79], 650);

  memcpy(before, item_bag, sizeof before);
  add_item(20);
  EXPECT_EQ(scratch_flag, 0);
  expect_bag_unchanged(before);

  // Two free cells in every row, never three side by side: no room for a hat.
  memset(item_bag, 0, sizeof item_bag);
  for (int i = 0; i < 80; ++i)
    if (i % 10 % 3 == 0) item_bag[i] = 10;
  memcpy(before, item_bag, sizeof before);
  add_item(3861);
  EXPECT_EQ(scratch_flag, 0);
  expect_bag_unchanged(before);
}

// Removing a dress clears only its own cell and leaves the four fillers. Removing a one-cell code
// clears its first copy, cell 5 before cell 6. A code not in the bag, and 0, return 0 and change
// nothing.
TEST_F(Items, RemovingLeavesTheFillersToTheCaller) {
  add_item(3831);
  add_item(650);
  add_item(650);
  EXPECT_EQ(remove_item(3831), 1);
  const int32_t want[7] = {9002, 9000, 0, 9001, 9003, 650, 650};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(item_bag[i], want[i]) << "cell " << i;
  EXPECT_EQ(remove_item(650), 1);
  EXPECT_EQ(item_bag[5], 0);
  EXPECT_EQ(item_bag[6], 650);
  EXPECT_EQ(remove_item(651), 0);
  EXPECT_EQ(remove_item(0), 0);  // an empty cell is not an item
  EXPECT_EQ(item_bag[6], 650);
}

// The search returns the first bag cell holding the given code's family, with that cell's last
// digit. For 650 it returns 653 in cell 17, digit 3, passing 10 in cell 3 and ahead of 659 in cell
// 40; 660 gives cell 41, digit 0. With none of the family in the bag the cell is -1. The counts
// are checked only as totals: 14, 11 and 0.
TEST_F(Items, FamilySearchAndHolyAndDarkCounts) {
  int32_t cell = 5, digit = 5;
  find_item_family(650, &cell, &digit);
  EXPECT_EQ(cell, -1);
  item_bag[3] = 10;
  item_bag[17] = 653;
  item_bag[40] = 659;
  item_bag[41] = 660;
  item_bag[79] = 669;
  find_item_family(650, &cell, &digit);
  EXPECT_EQ(cell, 17);
  EXPECT_EQ(digit, 3);
  find_item_family(660, &cell, &digit);
  EXPECT_EQ(cell, 41);
  EXPECT_EQ(digit, 0);
  float total = -1.0f;
  count_holy_dark_items(5, &total);
  EXPECT_FLOAT_EQ(total, 4.0f + 10.0f);
  count_holy_dark_items(6, &total);
  EXPECT_FLOAT_EQ(total, 1.0f + 10.0f);
  count_holy_dark_items(4, &total);
  EXPECT_FLOAT_EQ(total, 0.0f);
}

// The list is entries 0 to 39. learn_spell skips a spell already listed; otherwise it writes the
// first zero entry. With entries 0 and 2 taken, ice saber goes to 1, and learning it again leaves
// 3 empty. When all forty are taken, nothing is added. Entry 45 lies outside the list, so DOWNPOUR
// reads as not learned, while 139 at entry 39 is found.
TEST_F(Items, LearnedSpellListKeepsOneOfEachInTheFirstForty) {
  int32_t flag = -1;
  is_spell_learned(SPELL_ICE_SABER, &flag);
  EXPECT_EQ(flag, 0);
  learned_spells[0] = SPELL_FIRE_KNIFE;
  learned_spells[2] = SPELL_WIND_KNIFE;
  learn_spell(SPELL_WIND_KNIFE);
  learn_spell(SPELL_ICE_SABER);
  EXPECT_EQ(learned_spells[1], SPELL_ICE_SABER);
  learn_spell(SPELL_ICE_SABER);
  EXPECT_EQ(learned_spells[3], 0);
  is_spell_learned(SPELL_ICE_SABER, &flag);
  EXPECT_EQ(flag, 1);
  learn_spell(300);  // does not fit a byte: no spell 44 appears
  learn_spell(0);
  EXPECT_EQ(learned_spells[3], 0);

  // With the forty taken nothing is learned; entries from 40 on are not the list.
  for (int i = 0; i < 40; ++i) learned_spells[i] = (uint8_t)(100 + i);
  learned_spells[45] = SPELL_DOWNPOUR;
  learn_spell(SPELL_VOLCANO);
  for (int i = 40; i < 60; ++i) EXPECT_EQ(learned_spells[i], i == 45 ? SPELL_DOWNPOUR : 0) << "entry " << i;
  is_spell_learned(SPELL_DOWNPOUR, &flag);
  EXPECT_EQ(flag, 0);
  is_spell_learned(139, &flag);
  EXPECT_EQ(flag, 1);
}

// get_spell_params writes cost, e1, e2, icon, m1, m2 and type in that order, which differs from
// the table's columns. Ids without a row (0, 3, 90) read "EMPTY" with zero parameters, icon -1 and
// TECHNIQUE_MAGIC.
TEST_F(Items, SpellTextAndParameters) {
  const struct {
    int32_t id;
    const char* name;
    int32_t cost, e1, m1, e2, m2, icon, type;
  } cases[] = {
      {SPELL_MEDIKAMENT, "メディカメント", 10, 2, 2, 3, 2, -1, TECHNIQUE_MAGIC},
      {SPELL_LIGHT_SWORD, "リヒト・シュヴェート", 0, 0, 0, -52, 0, 5, TECHNIQUE_PHYSICAL},
      {SPELL_POISON_MIST, "毒霧", 0, 0, 0, 0, 0, 6, TECHNIQUE_UNRESTRICTED},
      {SPELL_THORN_BIND, "ソーンバインド", 8, 4, 4, 0, 0, 4, TECHNIQUE_MAGIC},
      {SPELL_WHITE_WINGS, "ヴァイス　フリューゲル", 0, 0, 0, -52, 0, 5, TECHNIQUE_PHYSICAL},
      {SPELL_SUNSHINE, "ゾンネンシャイネン", 20, 2, 5, 3, 5, 9, TECHNIQUE_MAGIC},
      {SPELL_EXPLOSION, "エクスプロディーレン", 36, 0, 0, -50, 0, 9, TECHNIQUE_MAGIC},
      {SPELL_HEAVY_BLOW, "強打", 0, 0, 0, -51, 0, 0, TECHNIQUE_PHYSICAL},
      {SPELL_QUADRUPLE_HIT, "４連撃", 0, 0, 0, -54, 0, 0, TECHNIQUE_PHYSICAL},
      {0, "EMPTY", 0, 0, 0, 0, 0, -1, TECHNIQUE_MAGIC},
      {3, "EMPTY", 0, 0, 0, 0, 0, -1, TECHNIQUE_MAGIC},
      {90, "EMPTY", 0, 0, 0, 0, 0, -1, TECHNIQUE_MAGIC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "spell " << c.id);
    get_spell_text(c.id);
    EXPECT_STREQ(lookup_result.text, c.name);
    if (std::string(c.name) == "EMPTY") {
      EXPECT_STREQ(lookup_result.line1, "　");
      EXPECT_STREQ(lookup_result.line2, "　");
    }
    // Each output starts at 9, so it must be written, also for an id without a row.
    int32_t v[7] = {9, 9, 9, 9, 9, 9, 9};
    get_spell_params(c.id, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    EXPECT_EQ(v[0], c.cost);
    EXPECT_EQ(v[1], c.e1);
    EXPECT_EQ(v[2], c.e2);
    EXPECT_EQ(v[3], c.icon);
    EXPECT_EQ(v[4], c.m1);
    EXPECT_EQ(v[5], c.m2);
    EXPECT_EQ(v[6], c.type);
  }
}

// Texts are compared through hex, so the expected bytes do not depend on this file's encoding. The
// expected string split at the item line is one byte sequence, joined by the compiler.
TEST_F(Items, TextsAreShiftJisBytes) {
  int32_t cls = 0;
  get_weapon_text(0, &cls);
  EXPECT_EQ(hex(lookup_result.text), "919594f582c882b5");  // 装備なし
  EXPECT_EQ(hex(lookup_result.line1), "8140");               // the full-width space
  get_spell_text(SPELL_THORN_BIND);                          // a trail byte 0x5c
  EXPECT_EQ(hex(lookup_result.text), "835c815b8393836f834383938368");
  get_item_text(41, 3);
  EXPECT_EQ(hex(lookup_result.text), "8374838b8371815b838a8393834f81698e679770" "8dcf82dd816a");
  get_spell_text(SPELL_DOUBLE_HIT);
  EXPECT_EQ(hex(lookup_result.text), "825198418c82");
}

// Ten white and five earth are carried against a limit of 16, so one more stone fits: object 22
// raises water to 1 and clears (59, 0), the grid's last column. With 16 carried, object 21 is not
// taken and becomes object 11, which a later pick-up leaves alone.
TEST_F(Items, ElementStonesAreTakenUntilTheCarryLimit) {
  player_cell_x = 59;
  player_cell_z = 0;
  spirit_stones[STONE_LIMIT] = 16;
  spirit_stones[STONE_WHITE] = 10;
  spirit_stones[STONE_EARTH] = 5;
  set_cell_object(59, 0, 22);
  pick_up_spirit_stone();
  EXPECT_EQ(spirit_stones[STONE_WATER], 1);
  EXPECT_EQ(get_cell_object(59, 0), 0);

  set_cell_object(59, 0, 21);  // sixteen carried: the stone becomes a fire spirit
  pick_up_spirit_stone();
  EXPECT_EQ(spirit_stones[STONE_FIRE], 0);
  EXPECT_EQ(get_cell_object(59, 0), 11);
  pick_up_spirit_stone();  // a spirit is not a stone
  EXPECT_EQ(get_cell_object(59, 0), 11);

  player_cell_x = 60;  // outside the floor nothing is read or written
  pick_up_spirit_stone();
  EXPECT_EQ(spirit_stones[STONE_WATER], 1);
}

// An id exists when a row of its table covers it: any id of an item row's
// range, any of a weapon's ten ids, an armour's own id.
TEST_F(Items, WhichIdsExist) {
  // An item id exists anywhere in its row's range, a weapon id in its row's ten, and an armour id
  // only on its own. So 53 and 409 are equipment only, 100 and 410 are items only, and 945, 1000,
  // 3010 and -10 are neither.
  struct Case {
    int32_t id;
    bool item, equipment;
  };
  const Case cases[] = {
      {0, false, false},     {1, false, false},    {9, false, false},     {10, true, true},
      {19, true, true},      {53, false, true},    {57, true, true},      {99, true, true},
      {100, true, false},    {120, true, false},   {126, false, false},   {129, true, false},
      {130, false, false},   {150, false, true},   {170, false, false},   {209, false, true},
      {219, true, true},     {369, true, true},    {370, true, false},    {399, true, false},
      {409, false, true},    {410, true, false},   {549, false, true},    {550, false, false},
      {799, true, false},    {800, true, false},   {801, true, true},     {802, false, false},
      {819, true, false},    {820, false, false},  {944, false, true},    {945, false, false},
      {1000, false, false},  {3010, false, false}, {-10, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(item_exists(c.id), c.item) << c.id;
    EXPECT_EQ(equipment_exists(c.id), c.equipment) << c.id;
  }
}

// Every item and equipment code the game hands out names a row, so nothing
// it gives can make a save that does not load again: enemy drops, what the
// floors lay out and their chests hold, the village shop in every week and
// on every weekday, and the codes play hands out directly.
TEST_F(Items, EveryCodeTheGameGivesHasARow) {
  // Missing codes are gathered and compared once at the end, so a failing run names every gap
  // rather than only the first.
  std::vector<std::string> missing;
  auto check_object = [&](int32_t o, const std::string& where) {
    // Codes outside the four bands are not checked and stay ok.
    bool ok = true;
    if (o >= 1001 && o <= 2000) ok = item_exists(o - 1000);
    if (o >= 3001 && o <= 4000) ok = equipment_exists(o - 3000);
    if (o >= 4001 && o <= 5000) ok = item_exists(o - 4000);       // a chest of an item
    if (o >= 5001 && o <= 6000) ok = equipment_exists(o - 5000);  // a chest of equipment
    if (!ok) missing.push_back(where + " object " + std::to_string(o));
  };
  // Bag codes: items by id, equipment as 3000 + id.
  auto check_code = [&](int32_t code, const std::string& where) {
    // A bag code above 3000 is already an equipment object code; lower codes are item ids and get
    // 1000 added. So 650 checks item_exists(650), and 3914 checks equipment_exists(914).
    check_object(code > 3000 ? code : code + 1000, where);
  };

  // All 256 kinds are asked, and a drop of 0 or less is skipped as none.
  for (int32_t kind = 0; kind < 256; ++kind) {
    int32_t d[3];
    get_enemy_drops(kind, &d[0], &d[1], &d[2]);
    for (int32_t drop : d)
      if (drop > 0) check_code(drop, "drop of kind " + std::to_string(kind));
  }

  // static keeps the 4096 cells off the stack. n is capped again in the loop, since a survey could
  // report more cells than the buffer holds. The walk ends at the first index get_mapped_floor
  // rejects.
  static FloorContentCell cells[4096];
  int32_t area, floor;
  for (int32_t i = 0; get_mapped_floor(i, &area, &floor); ++i) {
    const int32_t n = survey_floor_contents(area, floor, cells, 4096);
    for (int32_t k = 0; k < n && k < 4096; ++k)
      if (cells[k].use == CONTENT_OBJECT || cells[k].use == CONTENT_PLACE)
        check_object(cells[k].code, "floor " + std::to_string(area) + "/" + std::to_string(floor) + " cell " +
                                        std::to_string(cells[k].x) + "," + std::to_string(cells[k].z));
  }

  // fill_shop_stock reads the area and the calendar, so both are saved here and put back after the
  // loop.
  const int32_t saved_area = current_area;
  const int8_t saved_week = week_number, saved_weekday = weekday;
  current_area = AREA_VILLAGE;
  // Every week from 1 to 5 is paired with every weekday from 1 to 7.
  for (int8_t week = 1; week <= 5; ++week)
    for (int8_t day = 1; day <= 7; ++day) {
      week_number = week;
      weekday = day;
      fill_shop_stock();
      for (int32_t v : item_list)
        if (v > 0) check_code(v, "village shop");
    }
  current_area = saved_area;
  week_number = saved_week;
  weekday = saved_weekday;

  // Handed out by play: crystals made or given back, the fairy shortcut kept,
  // shields made from the pure one, the stone items kept, the day's food and
  // cheese, what the graveyard's books leave, the south forest's scattered
  // herbs, antidotes, crystals and drops, and the earth trial's hoard.
  const int32_t given[] = {40,  41,  42,  43,  44,  45,  46,  85,  90,  110, 120, 121, 129, 331, 339,
                           341, 349, 351, 359, 361, 369, 398, 542, 650, 660, 710, 711, 44,  109, 266,
                           410, 3914};
  for (int32_t code : given) check_code(code, "given in play");
  for (int32_t id = 10; id <= 29; ++id) check_code(id, "scattered");
  for (int32_t id = 60; id <= 69; ++id) check_code(id, "scattered");

  // Comparing with an empty vector prints every missing entry on failure.
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
