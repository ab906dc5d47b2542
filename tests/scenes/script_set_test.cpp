// The "set" command of scripted runs: a checkpoint's progress bytes, flags,
// stones and scene values go in place, and a wrong name, index or value is
// refused without writing anywhere.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/enemy_slots.h"
#include "core/player_state.h"
#include "core/state_dump.h"

namespace {

struct SetCase {
  const char* args;
  int8_t* target;  // the byte the command must write, or null when refused
  int8_t value;
};

TEST(ScriptSet, WritesTheNamedByteOrRefuses) {
  const SetCase cases[] = {
      {"story 0 40", &srpg[0], 40},       {"story 19 -3", &srpg[19], -3},
      {"flag 21 1", &gmikp[21], 1},        {"flag 59 7", &gmikp[59], 7},
      {"stone 1 2", &spirit_stones[1], 2}, {"scene 6 121", &map_pp[6], 121},
      {"story 20 1", nullptr, 0},          {"story -1 1", nullptr, 0},
      {"flag 60 1", nullptr, 0},           {"stone 10 1", nullptr, 0},
      {"story 0 128", nullptr, 0},         {"story 0 -129", nullptr, 0},
      {"level 0 1", nullptr, 0},           {"story 0", nullptr, 0},
      // The selected stone indexes the stone counts: white to earth only.
      {"stone 8 4", &spirit_stones[8], 4}, {"stone 8 5", nullptr, 0},
      {"stone 8 -1", nullptr, 0},          {"stone 8 -128", nullptr, 0},
  };
  for (const SetCase& c : cases) {
    memset(srpg, 0, sizeof srpg);
    memset(gmikp, 0, sizeof gmikp);
    memset(map_pp, 0, sizeof map_pp);
    memset(spirit_stones, 0, sizeof spirit_stones);
    run_script_command("set", c.args);
    int written = 0;
    for (int8_t* block : {srpg, gmikp, map_pp, spirit_stones}) {
      const int n = block == gmikp ? 60 : block == spirit_stones ? 10 : 20;
      for (int i = 0; i < n; ++i) written += block[i] != 0;
    }
    if (c.target) {
      EXPECT_EQ(*c.target, c.value) << c.args;
      EXPECT_EQ(written, 1) << c.args;
    } else {
      EXPECT_EQ(written, 0) << c.args;
    }
  }
}

// The clock, the weekday, the money and a standing enemy's HP: each in its
// range, an enemy only where a slot holds one.
TEST(ScriptSet, ClockWeekdayCoinAndEnemyHp) {
  day_clock = 0.0f;
  weekday = 7;
  records[RECORD_COIN] = 0;
  memset(enemy_kind, 0, sizeof enemy_kind);
  memset(enemy_hp, 0, sizeof enemy_hp);
  enemy_kind[1] = 100;
  enemy_hp[1] = 3200;

  run_script_command("set", "clock 0 520");
  EXPECT_EQ(day_clock, 520.0f);
  run_script_command("set", "clock 0 -1");
  EXPECT_EQ(day_clock, 520.0f);
  run_script_command("set", "weekday 0 5");
  EXPECT_EQ(weekday, 5);
  run_script_command("set", "weekday 0 8");
  EXPECT_EQ(weekday, 5);
  run_script_command("set", "coin 0 1500");
  EXPECT_EQ(records[RECORD_COIN], 1500);
  run_script_command("set", "coin 0 -5");
  EXPECT_EQ(records[RECORD_COIN], 1500);
  run_script_command("set", "enemy_hp 1 1");
  EXPECT_EQ(enemy_hp[1], 1);
  run_script_command("set", "enemy_hp 0 1");  // an empty slot stays empty
  EXPECT_EQ(enemy_hp[0], 0);
  run_script_command("set", "enemy_hp 1 0");  // never down to a defeat
  run_script_command("set", "enemy_hp 5 1");
  EXPECT_EQ(enemy_hp[1], 1);
  enemy_kind[1] = 0;
  enemy_hp[1] = 0;
}

}  // namespace
