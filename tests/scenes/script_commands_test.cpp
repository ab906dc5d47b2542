// The "object" and "spawn" commands of scripted runs refuse values outside
// their ranges, as "warp" does: an object code outside 0..6000 and an enemy
// kind without a row in the kind table change nothing (a negative kind would
// hold an enemy slot for good).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "core/state_dump.h"
#include "floors/map_text.h"
#include "platform/kit_test.h"
#include "story/event_codes.h"

namespace {

TEST(ScriptObject, LaysCodesOfTheObjectRangesAndRefusesOthers) {
  struct Case {
    int code;
    bool accepted;
  };
  const Case cases[] = {
      {0, true},       {29, true},       {1005, true},    {6000, true},
      {-1, false},     {6001, false},    {INT32_MIN, false}, {INT32_MAX, false},
  };
  for (const Case& c : cases) {
    object_grid[10][10] = 77;
    EXPECT_EQ(script_place_object(10, 10, c.code), c.accepted) << c.code;
    EXPECT_EQ(object_grid[10][10], c.accepted ? c.code : 77) << c.code;
  }
  // Through the script reader's command too.
  object_grid[10][10] = 0;
  run_script_command("object", "10 10 -2147483648");
  EXPECT_EQ(object_grid[10][10], 0);
  // A cell outside 1..58 stays refused.
  EXPECT_FALSE(script_place_object(0, 10, 29));
}

TEST(ScriptSpawn, KindsWithoutARowAreRefusedAndHoldNoSlot) {
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  memset(enemy_kind, 0, sizeof enemy_kind);
  for (int kind : {-3, 0, 12, 107, 300, INT32_MIN, INT32_MAX}) {
    EXPECT_FALSE(script_spawn(kind, 10, 10)) << kind;
    for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) EXPECT_EQ(enemy_kind[s], 0) << kind << " slot " << s;
  }
  run_script_command("spawn", "-5 10 10");
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) EXPECT_EQ(enemy_kind[s], 0) << "slot " << s;
}

// The check is no stricter than the game: every kind that the story's spawn
// lists put down has a row.
TEST(ScriptSpawn, EveryKindTheStorySpawnsIsAccepted) {
  static EventSpawnCell cells[1024];
  const int32_t n = survey_event_spawns(cells, 1024);
  ASSERT_GT(n, 0);
  for (int32_t i = 0; i < n && i < 1024; ++i)
    EXPECT_TRUE(is_enemy_kind(cells[i].kind)) << "event " << cells[i].code << " kind " << cells[i].kind;
  int32_t kind = 0;
  for (int32_t i = 0; get_enemy_kind_row(i, &kind); ++i) EXPECT_TRUE(is_enemy_kind(kind)) << kind;
}

}  // namespace
