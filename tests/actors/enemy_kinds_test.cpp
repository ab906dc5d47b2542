// The enemy kind tables: values at the table's edges and its defaults, skills,
// resistances, drops, and the encounter table at its clock, place and counter
// edges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actors/enemy_kinds.h"
#include "core/lookup_result.h"

namespace {

// Each row gives a kind's hp, experience, coin, attack, scale, family and name. Kind 210 repeats
// kind 1's row, and 121 shares 81's name and experience but not its hp. Kinds without a row,
// including 0, negatives and 1100, fall back to 1 hp, zeros, FAMILY_FAIRY and a full-width space
// as the name.
TEST(EnemyKinds, KindTableAtItsEdgesAndDefaults) {
  struct Case {
    int32_t kind, hp, exp, coin, attack, scale, family;
    const char* name;
  } cases[] = {
      {1, 12, 4, 2, 2, 0, FAMILY_FAIRY, "バンシー"},
      {64, 800, 4500, 2000, 30, 8, FAMILY_GHOST, "ゲシュペンストの王"},
      {106, 7200, 0, 0, 50, 1, FAMILY_TRIAL, "大試練"},
      {81, 720, 1000, 0, 15, 0, FAMILY_DRAGONKIN, "ティルフィリス"},
      {121, 240, 1000, 0, 15, 0, FAMILY_DRAGONKIN, "ティルフィリス"},
      {212, 620, 1000, 15, 8, 0, FAMILY_TRIAL, "火の試練"},
      {210, 12, 4, 2, 2, 0, FAMILY_FAIRY, "バンシー"},
      {17, 27, 15, 4, 6, 1, FAMILY_CONSTRUCT, "スタークラウン　ぺー型"},
      {51, 6, 1000, 100, 2, 0, FAMILY_PHANTOM, "うさめたる"},
      {97, 600, 400, 255, 10, 8, FAMILY_TRIAL_LESSER, "風の試練"},
      // Kinds without a row.
      {0, 1, 0, 0, 0, 0, FAMILY_FAIRY, "　"},
      {12, 1, 0, 0, 0, 0, FAMILY_FAIRY, "　"},
      {213, 1, 0, 0, 0, 0, FAMILY_FAIRY, "　"},
      {1100, 1, 0, 0, 0, 0, FAMILY_FAIRY, "　"},
      {-1, 1, 0, 0, 0, 0, FAMILY_FAIRY, "　"},
  };
  for (const Case& c : cases) {
    // Every output starts at -9, so any field the call leaves unwritten shows up as a failure, for
    // a missing kind as well.
    int32_t hp = -9, exp = -9, coin = -9, attack = -9, scale = -9, family = -9;
    // Both lines are nulled first so that the ASSERTs prove each call sets them, defaults
    // included.
    lookup_result.line1 = lookup_result.line2 = nullptr;
    get_enemy_kind_data(c.kind, &hp, &exp, &coin, &attack, &scale, &family);
    EXPECT_EQ(hp, c.hp) << c.kind;
    EXPECT_EQ(exp, c.exp) << c.kind;
    EXPECT_EQ(coin, c.coin) << c.kind;
    EXPECT_EQ(attack, c.attack) << c.kind;
    EXPECT_EQ(scale, c.scale) << c.kind;
    EXPECT_EQ(family, c.family) << c.kind;
    EXPECT_STREQ(lookup_result.text, c.name) << c.kind;
    // The name also goes into enemy_lookup_text[0], as the same string as lookup_result.text.
    EXPECT_STREQ(enemy_lookup_text[0], c.name) << c.kind;
    ASSERT_NE(lookup_result.line1, nullptr);
    ASSERT_NE(lookup_result.line2, nullptr);
    EXPECT_LE(strlen(lookup_result.line1), 60u) << c.kind;
    EXPECT_LE(strlen(lookup_result.line2), 60u) << c.kind;
  }
  // The names are Shift-JIS: "バンシー".
  int32_t v;
  get_enemy_kind_data(1, &v, &v, &v, &v, &v, &v);
  EXPECT_EQ(std::string(lookup_result.text), "\x83\x6f\x83\x93\x83\x56\x81\x5b");
}

TEST(EnemyKinds, EveryRowIsAKindOfItsOwn) {
  // Starting previous at 0 also requires every kind to be positive.
  int32_t kind = 0, count = 0, previous = 0;
  // get_enemy_kind_row returns false past the last row, which ends the loop with count equal to
  // the number of rows, 80.
  while (get_enemy_kind_row(count, &kind)) {
    EXPECT_GT(kind, previous) << "rows run in kind order, each kind once";
    previous = kind;
    ++count;
  }
  EXPECT_EQ(count, 80);
}

TEST(EnemyKinds, SkillSets) {
  struct Case {
    int32_t kind;
    int32_t skills[10];
  } cases[] = {
      {1, {2, 0, 0, 0, 25, 0, 0, 0, 0, 0}},
      {58, {2, 0, 0, 0, 25, 0, 0, 0, 0, 0}},
      {201, {2, 0, 0, 0, 0, 16, 0, 0, 0, 0}},
      {25, {1, 0, 20, 0, 0, 0, 0, 0, 0, 47}},
      {86, {2, 0, 0, 0, 0, 16, 0, 49, 49, 49}},
      {106, {2, 10, 0, 23, 25, 16, 17, 31, 32, 32}},
      {121, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // no row of its own
      {0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Kind 121 has a kind row but no skill row, so, like kind 0, it gets the default set: 2 first
  // and nine zeros.
  for (const Case& c : cases) {
    int32_t s[10];
    // The -7 fill shows whether all ten outputs are written, including for kinds with no skill
    // row.
    for (int32_t& x : s) x = -7;
    get_enemy_skill_set(c.kind, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8],
                        &s[9]);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s[i], c.skills[i]) << "kind " << c.kind << " entry " << i;
  }
}

TEST(EnemyKinds, ResistancesAndTheGrandTrialForms) {
  struct Case {
    int32_t key;
    int32_t r[9];
  } cases[] = {
      {2, {0, 0, 100, 0, 0, 0, 25, -100, -120}},
      {18, {0, 0, 0, 50, 0, 25, 0, 0, 0}},
      {96, {0, -50, 0, -50, -50, -25, 0, 0, -100}},
      {106, {50, -50, -50, -50, -50, 0, 0, -100, -100}},
      {1100, {50, -50, -50, -50, -50, 0, 0, -100, -100}},
      {1104, {100, 0, 0, -100, 120, -50, 50, 0, 100}},
      {121, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1105, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Keys above the kind range have rows too. 1100 repeats kind 106's values, 1104 has its own, and
  // 1105 reads all zeros, like 121, which has no resistance row.
  for (const Case& c : cases) {
    int32_t r[9];
    for (int32_t& x : r) x = -7;
    // Indices are attributes 0 to 8. Kind 2's row matches the kind 2 cases in the enemy actor
    // test: 100 for attribute 2 (water immunity), 25 for 6 (a quarter off dark), -100 for 7
    // (doubled ice) and -120 for 8 (ending it at once).
    get_enemy_resistances(c.key, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8]);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r[i], c.r[i]) << "key " << c.key << " attribute " << i;
  }
}

TEST(EnemyKinds, Drops) {
  struct Case {
    int32_t kind, d0, d1, d2;
  } cases[] = {
      {1, 10, 110, 210}, {11, -2, 245, 3270}, {24, 3861, 3861, 3861},
      {101, 574, 0, 0},  {121, 0, 0, 0},      {210, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The -7 fill shows that the call writes all three codes, with 0 where a kind has none. For
    // example, 101 has only a first code, and 121 and 210 have none.
    int32_t d[3] = {-7, -7, -7};
    get_enemy_drops(c.kind, &d[0], &d[1], &d[2]);
    EXPECT_EQ(d[0], c.d0) << c.kind;
    EXPECT_EQ(d[1], c.d1) << c.kind;
    EXPECT_EQ(d[2], c.d2) << c.kind;
  }
}

// Each case probes one edge. Clock edges include 600 against 601, 1199 against 1200, 199 against
// 200 and 449 against 450. Position bands use x, z or px, pz. On area 3 floor 41, roll 9 gives
// kind 26 at counter 7 but nothing at 6, and roll 3 gives kind 25 at 27 but nothing at 28.
TEST(EnemyKinds, EncounterTableAtItsEdges) {
  struct Case {
    const char* what;
    int32_t roll, area, floor, x, z, px, pz, clock;
    int8_t counter;
    int32_t kind;
  } cases[] = {
      {"castle grounds, noon edge", 12, 1, 0, 30, 30, 30, 40, 600, 0, 7},
      {"castle grounds, afternoon", 12, 1, 0, 30, 30, 30, 40, 601, 0, 9},
      {"castle grounds, evening", 15, 1, 0, 30, 30, 30, 40, 1100, 0, 3},
      {"castle grounds, night", 12, 1, 0, 30, 30, 30, 40, 1200, 0, 8},
      {"castle grounds, before the day", 0, 1, 0, 30, 30, 30, 40, -1, 0, 1},
      {"castle grounds, the gate corner", 0, 1, 0, 13, 30, 13, 30, 0, 0, 0},
      {"castle grounds, target inside the corner", 0, 1, 0, 12, 30, 13, 30, 0, 0, 1},
      {"castle grounds, other floor", 0, 1, 1, 30, 30, 30, 30, 0, 0, 0},
      {"old castle 0 night, far end", 0, 2, 0, 30, 30, 30, 45, 1200, 0, 24},
      {"old castle 0 day, far end", 0, 2, 0, 30, 30, 30, 45, 1199, 0, 9},
      {"old castle 1 night", 5, 2, 1, 30, 30, 30, 45, 1200, 0, 4},
      {"old castle 2 inside", 11, 2, 2, 30, 30, 15, 30, 0, 0, 25},
      {"old castle 2 outside", 11, 2, 2, 30, 30, 16, 30, 0, 0, 0},
      {"water hall 1", 5, 4, 1, 30, 30, 30, 30, 0, 0, 6},
      {"water hall 0", 5, 4, 0, 30, 30, 30, 30, 0, 0, 9},
      {"water hall 4 band", 6, 4, 4, 30, 30, 43, 30, 0, 0, 11},
      {"water hall 4 beyond", 6, 4, 4, 30, 30, 44, 30, 0, 0, 0},
      {"water hall 4 before", 6, 4, 4, 30, 30, 15, 30, 0, 0, 0},
      {"cave 0 far end", 8, 6, 0, 30, 30, 30, 45, 0, 0, 13},
      {"cave 3 band", 9, 6, 3, 42, 35, 30, 30, 0, 0, 9},
      {"cave 3 off band", 9, 6, 3, 42, 36, 30, 30, 0, 0, 0},
      {"cave 3 off band x", 9, 6, 3, 43, 31, 30, 30, 0, 0, 0},
      {"cave 5 night", 10, 6, 5, 30, 30, 30, 30, 1200, 0, 11},
      {"wind tower 5", 10, 5, 5, 30, 30, 30, 30, 0, 0, 26},
      {"wind tower 3", 10, 5, 3, 30, 30, 30, 30, 0, 0, 39},
      {"fire sanctuary 20 night east", 0, 3, 20, 30, 30, 45, 30, 1200, 0, 51},
      {"labyrinth 7 morning", 4, 7, 7, 30, 30, 30, 30, 449, 0, 26},
      {"labyrinth 7 from 450", 4, 7, 7, 30, 30, 30, 30, 450, 0, 44},
      {"labyrinth 7 roll 0", 0, 7, 7, 30, 30, 30, 30, 0, 0, 51},
      {"labyrinth 7 roll 0 night", 0, 7, 7, 30, 30, 30, 30, 1200, 0, 65},
      {"labyrinth 6 roll 0", 0, 7, 6, 30, 30, 30, 30, 0, 0, 26},
      {"fire sanctuary 1 by day", 12, 3, 1, 30, 30, 30, 44, 0, 0, 29},
      {"fire sanctuary 1 at night", 12, 3, 1, 30, 30, 30, 44, 1200, 0, 13},
      {"fire sanctuary 1 far end", 12, 3, 1, 30, 30, 30, 45, 1200, 0, 0},
      {"countdown, counter 6", 9, 3, 41, 30, 30, 30, 30, 0, 6, 0},
      {"countdown, counter 7", 9, 3, 41, 30, 30, 30, 30, 0, 7, 26},
      {"countdown, counter 27", 3, 3, 41, 30, 30, 30, 30, 0, 27, 25},
      {"countdown, counter 28", 3, 3, 41, 30, 30, 30, 30, 0, 28, 0},
      {"countdown, other roll", 5, 3, 41, 30, 30, 30, 30, 0, 20, 0},
      {"countdown, counter 26", 5, 3, 41, 30, 30, 30, 30, 0, 26, 26},
      {"moon garden 1", 4, 16, 1, 30, 30, 30, 30, 0, 0, 4},
      {"moon garden 3 west", 6, 16, 3, 30, 30, 44, 30, 0, 0, 58},
      {"moon garden 3 east", 6, 16, 3, 30, 30, 45, 30, 0, 0, 0},
      {"ship 0 at 199", 15, 19, 0, 30, 30, 30, 30, 199, 0, 46},
      {"ship 0 at 200", 15, 19, 0, 30, 30, 30, 30, 200, 0, 60},
      {"ship 7 night roll 0", 0, 19, 7, 30, 30, 30, 30, 1250, 0, 65},
      {"ship 6", 0, 19, 6, 30, 30, 30, 30, 0, 0, 51},
      {"ship 10", 11, 19, 10, 30, 30, 30, 30, 0, 0, 71},
      {"ship 8", 11, 19, 8, 30, 30, 30, 30, 0, 0, 75},
      {"south forest, any floor, night", 13, 30, 9, 30, 30, 30, 30, 1200, 0, 11},
      {"graveyard, plain floor", 3, 40, 17, 30, 30, 30, 30, 0, 0, 7},
      {"graveyard 2, low roll", 7, 40, 2, 30, 30, 30, 30, 0, 0, 7},
      {"graveyard 2, high roll", 8, 40, 2, 30, 30, 30, 30, 0, 0, 9},
      {"graveyard 21", 8, 40, 21, 30, 30, 30, 30, 0, 0, 4},
      {"graveyard 43", 8, 40, 43, 30, 30, 30, 30, 0, 0, 0},
      {"graveyard 25", 8, 40, 25, 30, 30, 30, 30, 0, 0, 0},
      {"graveyard 34, no night list", 15, 40, 34, 30, 30, 30, 30, 1500, 0, 39},
      {"home", 0, 10, 0, 30, 30, 30, 30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows the call writes 0 when no enemy is picked, as for home area 10.
    int32_t kind = -1;
    pick_encounter_enemy(c.roll, c.area, c.floor, c.x, c.z, c.px, c.pz, c.clock, c.counter, &kind);
    EXPECT_EQ(kind, c.kind) << c.what;
  }
}

}  // namespace
