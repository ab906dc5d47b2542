// The "set" command of scripted runs: a checkpoint's progress bytes, flags,
// stones and scene values go in place, and a wrong name, index or value is
// refused without writing anywhere.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
  enemy_max_hp[1] = 3200;

  run_script_command("set", "clock 0 520");
  EXPECT_EQ(day_clock, 520.0f);
  run_script_command("set", "clock 0 -2");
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
  enemy_max_hp[1] = 0;
}

// Each number "set" writes stays within what the game and a save keep: the
// clock as a save keeps it (-1, not yet started, up to 9999), the money up to
// the game's cap, an enemy's HP up to its maximum (where its own healing
// stops), the weekday 1..7, the weeks up to where their count stops, her HP
// 1..her maximum. The ends are taken, one past them refused with a message.
TEST(ScriptSet, NumbersStayWithinTheGamesRanges) {
  memset(enemy_kind, 0, sizeof enemy_kind);
  enemy_kind[3] = 100;
  enemy_max_hp[3] = 3200;
  growth[3] = 10;
  player_max_hp_base = 20;
  ASSERT_EQ(max_hp(), 35);
  using Read = int (*)();
  const Read clock = [] { return (int)day_clock; };
  const Read coin = [] { return (int)records[RECORD_COIN]; };
  const Read enemy = [] { return (int)enemy_hp[3]; };
  const Read day = [] { return (int)weekday; };
  const Read week = [] { return (int)week_number; };
  const Read hp = [] { return (int)player_hp; };
  struct Case {
    const char* args;
    Read read;
    int after;  // what the value reads afterwards: the set value or, refused, the one before
  };
  const Case cases[] = {
      {"clock 0 -1", clock, -1},        {"clock 0 9999", clock, 9999},   {"clock 0 -2", clock, 77},
      {"clock 0 10000", clock, 77},     {"clock 0 100000", clock, 77},   {"clock 1 5", clock, 77},
      {"coin 0 0", coin, 0},            {"coin 0 999999", coin, 999999}, {"coin 0 -1", coin, 77},
      {"coin 0 1000000", coin, 77},     {"coin 0 9999999", coin, 77},    {"coin 1 5", coin, 77},
      {"enemy_hp 3 1", enemy, 1},       {"enemy_hp 3 3200", enemy, 3200}, {"enemy_hp 3 0", enemy, 77},
      {"enemy_hp 3 3201", enemy, 77},   {"enemy_hp 2 1", enemy, 77},     {"enemy_hp 5 1", enemy, 77},
      {"weekday 0 1", day, 1},          {"weekday 0 7", day, 7},         {"weekday 0 0", day, 3},
      {"weekday 0 8", day, 3},          {"week 0 0", week, 0},           {"week 0 127", week, 127},
      {"week 0 -1", week, 3},           {"week 0 128", week, 3},         {"hp 0 1", hp, 1},
      {"hp 0 35", hp, 35},              {"hp 0 0", hp, 7},               {"hp 0 36", hp, 7},
  };
  const Read all[] = {clock, coin, enemy, day, week, hp};
  for (const Case& c : cases) {
    day_clock = 77.0f;
    records[RECORD_COIN] = 77;
    memset(enemy_hp, 0, sizeof enemy_hp);
    enemy_hp[3] = 77;
    weekday = 3;
    week_number = 3;
    player_hp = 7;
    int before[6];
    for (int i = 0; i < 6; ++i) before[i] = all[i]();
    const bool refused = c.after == c.read();
    testing::internal::CaptureStderr();
    run_script_command("set", c.args);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.read(), c.after) << c.args;
    for (int i = 0; i < 6; ++i)
      if (all[i] != c.read) {
        EXPECT_EQ(all[i](), before[i]) << c.args << ": another value changed";
      }
    EXPECT_EQ(told, refused ? std::string("script: set ") + c.args + " refused\n" : "") << c.args;
  }
  enemy_kind[3] = 0;
  enemy_max_hp[3] = 0;
  enemy_hp[3] = 0;
}

}  // namespace
