// The "object" and "spawn" commands of scripted runs refuse values outside
// their ranges, as "warp" does: an object code outside 0..6000 and an enemy
// kind without a row in the kind table change nothing (a negative kind would
// hold an enemy slot for good).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "core/floor_transitions.h"
#include "core/main_loop.h"
#include "core/player_state.h"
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

// What the commands can change: where she is, the enemies, one cell's object,
// the progress bytes, flags, money and clock.
struct CommandState {
  int32_t area, floor, cell_x, cell_z;
  int8_t request;
  int32_t kinds[ENEMY_SLOT_COUNT], hps[ENEMY_SLOT_COUNT];
  int32_t object, coin;
  float clock;
  int8_t story[20], flags[60];

  static CommandState now() {
    CommandState s;
    s.area = current_area, s.floor = current_floor, s.cell_x = player_cell_x, s.cell_z = player_cell_z;
    s.request = field_request;
    memcpy(s.kinds, enemy_kind, sizeof s.kinds);
    memcpy(s.hps, enemy_hp, sizeof s.hps);
    s.object = object_grid[10][10], s.coin = records[RECORD_COIN], s.clock = day_clock;
    memcpy(s.story, srpg, sizeof s.story);
    memcpy(s.flags, gmikp, sizeof s.flags);
    return s;
  }
  bool operator==(const CommandState& o) const {
    return area == o.area && floor == o.floor && cell_x == o.cell_x && cell_z == o.cell_z &&
           request == o.request && !memcmp(kinds, o.kinds, sizeof kinds) &&
           !memcmp(hps, o.hps, sizeof hps) && object == o.object && coin == o.coin &&
           clock == o.clock && !memcmp(story, o.story, sizeof story) &&
           !memcmp(flags, o.flags, sizeof flags);
  }
};

// A command's numbers are whole decimal words within 32 bits. A word that
// overflows (and would wrap to a number in range: 4294967297 is 1 wrapped),
// is not a number or carries junk, or a word too few or too many, refuses the
// whole line with a message and changes nothing; so does an unknown command
// or "set" name and a dump without a file.
TEST(ScriptNumbers, LinesWithWordsThatAreNotNumbersOfTheirRangeAreRefused) {
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  const std::string not_a_number = " is not a whole number within 32 bits)\n";
  struct Case {
    const char* command;
    const char* args;
    std::string told;
  };
  const Case cases[] = {
      {"warp", "4294967297 0 51 9", "script: warp 4294967297 0 51 9 refused (4294967297" + not_a_number},
      {"warp", "1 0 51 4294967305", "script: warp 1 0 51 4294967305 refused (4294967305" + not_a_number},
      {"warp", "1 0 2147483648 9", "script: warp 1 0 2147483648 9 refused (2147483648" + not_a_number},
      {"warp", "1 0 51 9x", "script: warp 1 0 51 9x refused (9x" + not_a_number},
      {"warp", "1 0 0x33 9", "script: warp 1 0 0x33 9 refused (0x33" + not_a_number},
      {"warp", "1 0 51", "script: warp needs AREA FLOOR X Z\n"},
      {"warp", "1 0 51 9 9", "script: warp needs AREA FLOOR X Z\n"},
      {"spawn", "4294967298 10 10", "script: spawn 4294967298 10 10 refused (4294967298" + not_a_number},
      {"spawn", "2 10 -2147483649", "script: spawn 2 10 -2147483649 refused (-2147483649" + not_a_number},
      {"spawn", "2.5 10 10", "script: spawn 2.5 10 10 refused (2.5" + not_a_number},
      {"spawn", "+2 10 10", "script: spawn +2 10 10 refused (+2" + not_a_number},
      {"spawn", "2147483647 10 10", "script: spawn 2147483647 at 10 10 refused (no such enemy kind)\n"},
      {"object", "10 10 4294968301", "script: object 10 10 4294968301 refused (4294968301" + not_a_number},
      {"object", "10 10 1005abc", "script: object 10 10 1005abc refused (1005abc" + not_a_number},
      {"object", "10 10 -", "script: object 10 10 - refused (-" + not_a_number},
      {"object", "10 10", "script: object needs X Z CODE\n"},
      {"object", "10 10 -2147483648", "script: object -2147483648 at 10 10 refused (no such object code)\n"},
      {"finish", "4294967391", "script: finish 4294967391 refused (4294967391" + not_a_number},
      {"finish", "95 95", "script: finish needs KIND\n"},
      {"finish", "", "script: finish needs KIND\n"},
      {"set", "coin 0 4294967297", "script: set coin 0 4294967297 refused (4294967297" + not_a_number},
      {"set", "story 4294967296 5", "script: set story 4294967296 5 refused (4294967296" + not_a_number},
      {"set", "flag 21 1x", "script: set flag 21 1x refused (1x" + not_a_number},
      {"set", "clock 0 1e3", "script: set clock 0 1e3 refused (1e3" + not_a_number},
      {"set", "coin 0 5 5", "script: set needs story|flag|stone|scene|clock|weekday|week|coin|hp|enemy_hp INDEX VALUE\n"},
      {"set", "level 0 1", "script: set level 0 1 refused (no such value to set)\n"},
      {"dump", "", "script: dump needs FILE\n"},
      {"wrap", "1 0 51 9", "script: unknown command wrap\n"},
  };
  for (const Case& c : cases) {
    memset(enemy_kind, 0, sizeof enemy_kind);
    memset(enemy_hp, 0, sizeof enemy_hp);
    enemy_kind[2] = 95;
    enemy_hp[2] = 500;
    object_grid[10][10] = 77;
    records[RECORD_COIN] = 300;
    day_clock = 40.0f;
    memset(srpg, 0, sizeof srpg);
    memset(gmikp, 0, sizeof gmikp);
    const CommandState before = CommandState::now();
    testing::internal::CaptureStderr();
    run_script_command(c.command, c.args);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told) << c.command << " " << c.args;
    EXPECT_TRUE(CommandState::now() == before) << c.command << " " << c.args;
  }
  memset(enemy_kind, 0, sizeof enemy_kind);
  memset(enemy_hp, 0, sizeof enemy_hp);

  // Numbers at the ends of 32 bits and words apart by tabs and spaces are read.
  object_grid[10][10] = 0;
  testing::internal::CaptureStderr();
  run_script_command("object", "10\t 10  1005 ");
  run_script_command("set", "coin\t0 -0");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(object_grid[10][10], 1005);
  EXPECT_EQ(records[RECORD_COIN], 0);
  object_grid[10][10] = 0;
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
