// The enemy turn on a small flat floor: waking, melee, walking toward the
// heroine, keeping away, teleports, the floor's edges and two enemies heading
// for the same cell. Random numbers are scripted.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "core/enemy_turn.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/map_text.h"
#include "interface/popups.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// Runs run_enemy_turn on a flat floor that reset_game_state leaves with the heroine on cell (10,
// 10), as the cases below assume.
class EnemyTurn : public ::testing::Test {
 protected:
  // turn_timer is set to TURN_START because the turn only decides on its first frame. At 2.0
  // nothing happens, as DecidesOnlyInTheTurnsFirstFrame shows.
  void SetUp() override {
    reset_game_state();
    turn_timer = TURN_START;
  }

  // World position is cell*600-4200, so cell 10 sits at 1800. The last cell equals the cell, so
  // the enemy starts standing rather than walking. Step targets of -1 mean no target yet.
  static void put_enemy(int slot, int x, int z, int8_t state = 0, int kind = 2) {
    enemy_kind[slot] = kind;
    enemy_hp[slot] = enemy_max_hp[slot] = 10;
    enemy_cell_x[slot] = enemy_last_cell_x[slot] = x;
    enemy_cell_z[slot] = enemy_last_cell_z[slot] = z;
    enemy_x[slot] = x * 600.0f - 4200.0f;
    enemy_z[slot] = z * 600.0f - 4200.0f;
    enemy_y[slot] = 0.0f;
    enemy_state[slot] = state;
    enemy_turn_action[slot] = 0;
    enemy_walk_frames[slot] = 0;
    enemy_step_target_x[slot] = enemy_step_target_z[slot] = -1;
    enemy_skills[slot][0] = 2;
  }

  // A wall is a cell whose height is HEIGHT_WALL.
  static void wall(int x, int z) { height_grid[x][z] = HEIGHT_WALL; }
};

// Waking reaches three cells on both axes but not four. A search trait of 12, in entry 1 or entry
// 7, reaches twelve cells but not thirteen. Kinds above 120 never wake by distance.
TEST_F(EnemyTurn, WakingByDistanceAndNothingElseThatTurn) {
  struct Case {
    const char* what;
    int x, z;
    int search_position;  // where the search trait sits, -1 none
    int kind;
    bool wakes;
  } cases[] = {
      {"beside her", 11, 10, -1, 2, true},
      {"three cells on both axes", 13, 13, -1, 2, true},
      {"four cells away", 14, 10, -1, 2, false},
      {"searching, twelve cells", 22, 22, 1, 2, true},
      {"searching in entry 7", 22, 0, 7, 2, true},
      {"searching, thirteen cells", 23, 10, 1, 2, false},
      {"a kind above 120 never wakes by distance", 11, 10, -1, 121, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // map_pp[12] starts at 1 so that waking visibly sets it to -1.
    map_pp[12] = 1;
    // State -5 is the sleeping state these cases expect to stay or clear to 0.
    put_enemy(0, c.x, c.z, -5, c.kind);
    if (c.search_position >= 0) enemy_skills[0][c.search_position] = 12;
    run_enemy_turn();
    EXPECT_EQ(enemy_turn_action[0], c.wakes ? ENEMY_ACT_WAKE : ENEMY_ACT_NONE) << c.what;
    EXPECT_EQ(enemy_state[0], c.wakes ? 0 : -5) << c.what;
    EXPECT_EQ(map_pp[12], c.wakes ? -1 : 1) << c.what;
    // Beside her or not, a sleeper neither attacks nor steps in this turn.
    EXPECT_EQ(enemy_cell_x[0], c.x) << c.what;
    EXPECT_EQ(enemy_cell_z[0], c.z) << c.what;
  }
}

TEST_F(EnemyTurn, DecidesOnlyInTheTurnsFirstFrame) {
  put_enemy(0, 14, 10);
  turn_timer = 2.0f;
  run_enemy_turn();
  EXPECT_EQ(enemy_cell_x[0], 14);
  EXPECT_EQ(enemy_turn_action[0], 0);
}

// Each neighbour side gets its own melee action, from 12 to 18. A diagonal with even one corner
// walled gives no attack. A height gap of 451 also blocks the attack, unless entry 4 holds 25,
// which still reaches her at 700.
TEST_F(EnemyTurn, MeleeOnEveryNeighbourUnlessACornerOrTheHeightBlocksIt) {
  struct Case {
    const char* what;
    int x, z;             // the enemy, the heroine stands on (10, 10)
    int wall1x, wall1z;   // -1: none
    int wall2x, wall2z;
    float heroine_y;
    int skill4;
    int action;           // expected
  } cases[] = {
      {"at -z of her", 10, 11, -1, -1, -1, -1, 0.0f, 0, 12},
      {"at +z of her", 10, 9, -1, -1, -1, -1, 0.0f, 0, 18},
      {"at -x of her", 11, 10, -1, -1, -1, -1, 0.0f, 0, 14},
      {"at +x of her", 9, 10, -1, -1, -1, -1, 0.0f, 0, 16},
      {"diagonal -x +z", 11, 9, -1, -1, -1, -1, 0.0f, 0, 17},
      {"diagonal +x -z", 9, 11, -1, -1, -1, -1, 0.0f, 0, 13},
      {"one corner walled", 11, 9, 10, 9, -1, -1, 0.0f, 0, 0},
      {"both corners walled", 11, 9, 10, 9, 11, 10, 0.0f, 0, 0},
      {"she stands 451 above", 11, 10, -1, -1, -1, -1, 451.0f, 0, 0},
      {"ledge attack reaches 750", 11, 10, -1, -1, -1, -1, 700.0f, 25, 14},
  };
  for (const Case& c : cases) {
    SetUp();
    // player_position[1] is the heroine's height above the floor.
    player_position[1] = c.heroine_y;
    put_enemy(0, c.x, c.z);
    enemy_skills[0][4] = c.skill4;
    if (c.wall1x >= 0) wall(c.wall1x, c.wall1z);
    if (c.wall2x >= 0) wall(c.wall2x, c.wall2z);
    run_enemy_turn();
    // A melee sets state 1 and aims the step target at her cell, (10, 10).
    if (c.action >= ENEMY_ACT_MELEE) {
      EXPECT_EQ(enemy_turn_action[0], c.action) << c.what;
      EXPECT_EQ(enemy_state[0], 1) << c.what;
      EXPECT_EQ(enemy_step_target_x[0], 10) << c.what;
      EXPECT_EQ(enemy_step_target_z[0], 10) << c.what;
    } else {
      EXPECT_LT(enemy_turn_action[0], ENEMY_ACT_MELEE) << c.what;
      EXPECT_EQ(enemy_state[0], 0) << c.what;
    }
  }
  // Behind two wall corners the diagonal cell is not entered either.
  SetUp();
  put_enemy(0, 11, 11);
  wall(10, 11);
  wall(11, 10);
  run_enemy_turn();
  EXPECT_EQ(enemy_turn_action[0], 0);
  EXPECT_EQ(enemy_cell_x[0], 11);
  EXPECT_EQ(enemy_cell_z[0], 11);
}

// The new cell is claimed in the same call, while the last cell keeps the start cell and walk
// frames become 19. Worked case: from (14, 10) the enemy takes action 4 to (13, 10). If the
// diagonal (12, 12) is walled it steps on x first, to (12, 13); if that is walled too it steps on
// z, to (13, 12).
TEST_F(EnemyTurn, WalksTowardHerAndClaimsTheCellAtOnce) {
  struct Case {
    const char* what;
    int x, z;
    int wall_x, wall_z;  // -1: none
    int action, nx, nz;
  } cases[] = {
      {"straight -x", 14, 10, -1, -1, 4, 13, 10},
      {"straight +z", 10, 5, -1, -1, 8, 10, 6},
      {"diagonal -x -z", 13, 13, -1, -1, 1, 12, 12},
      {"diagonal +x +z", 6, 7, -1, -1, 9, 7, 8},
      {"blocked diagonal tries x first", 13, 13, 12, 12, 4, 12, 13},
      {"then z", 13, 13, 12, 13, 2, 13, 12},
      {"walled in", 13, 10, 12, 10, 0, 13, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    put_enemy(0, c.x, c.z);
    if (c.wall_x >= 0) wall(c.wall_x, c.wall_z);
    run_enemy_turn();
    EXPECT_EQ(enemy_turn_action[0], c.action) << c.what;
    EXPECT_EQ(enemy_cell_x[0], c.nx) << c.what;
    EXPECT_EQ(enemy_cell_z[0], c.nz) << c.what;
    EXPECT_EQ(enemy_last_cell_x[0], c.x) << c.what;
    EXPECT_EQ(enemy_walk_frames[0], c.action > 0 ? 19 : 0) << c.what;
  }
}

// A height of 20 on the next cell is climbed by slot 0. Slot 1, with 20 in entry 2, cannot climb
// it and takes only its z step, to (14, 19).
TEST_F(EnemyTurn, ClimbsTwoLevelsOrOneWithALowJump) {
  height_grid[13][10] = 20;  // two levels up
  put_enemy(0, 14, 10);
  put_enemy(1, 14, 20);
  height_grid[13][20] = 20;
  enemy_skills[1][2] = 20;
  player_cell_z = 15;  // both walk toward -x on their rows
  player_cell_x = 5;
  // The previous cell is set along with the current one, so both point at her new cell.
  player_previous_cell[0] = 5;
  player_previous_cell[2] = 15;
  run_enemy_turn();
  EXPECT_EQ(enemy_cell_x[0], 13) << "climbs two levels";
  EXPECT_EQ(enemy_cell_z[0], 10 + 1) << "diagonal toward her";
  EXPECT_EQ(enemy_cell_x[1], 14) << "low jump: only its z step";
  EXPECT_EQ(enemy_cell_z[1], 19);
}

// Slot 0 decides first and claims (11, 10). Slot 1 then falls through to straight action 4 and
// takes (11, 9).
TEST_F(EnemyTurn, TwoEnemiesNeverClaimTheSameCell) {
  put_enemy(0, 12, 11);  // -x -z takes (11, 10)
  put_enemy(1, 12, 9);   // -x +z would take (11, 10) too
  run_enemy_turn();
  EXPECT_EQ(enemy_cell_x[0], 11);
  EXPECT_EQ(enemy_cell_z[0], 10);
  EXPECT_EQ(enemy_turn_action[1], 4) << "the higher slot falls through to its straight step";
  EXPECT_EQ(enemy_cell_x[1], 11);
  EXPECT_EQ(enemy_cell_z[1], 9);
}

TEST_F(EnemyTurn, TheFloorsEdgesAreWalls) {
  // A heroine reported off the floor (a cell outside 0..59) is never attacked
  // or walked to: the margin of the grids is no floor.
  struct Case {
    int enemy_x, target_x;
  } cases[] = {{59, 60}, {0, -1}};
  for (const Case& c : cases) {
    SetUp();
    put_enemy(0, c.enemy_x, 30);
    player_cell_x = player_previous_cell[0] = c.target_x;
    player_cell_z = player_previous_cell[2] = 30;
    run_enemy_turn();
    EXPECT_EQ(enemy_turn_action[0], 0) << c.enemy_x;
    EXPECT_EQ(enemy_cell_x[0], c.enemy_x) << c.enemy_x;
    EXPECT_EQ(enemy_state[0], 0) << c.enemy_x;
  }
  // Diagonals at the edge fall through to the straight step along it.
  SetUp();
  put_enemy(0, 59, 40);
  player_cell_x = player_previous_cell[0] = 60;
  player_cell_z = player_previous_cell[2] = 30;
  run_enemy_turn();
  EXPECT_EQ(enemy_turn_action[0], 2);
  EXPECT_EQ(enemy_cell_x[0], 59);
  EXPECT_EQ(enemy_cell_z[0], 39);
}

// The target lies seven cells past her on each axis, away from the enemy. With her on (10, 10), an
// enemy at (15, 12) aims at (17, 17) and one at (4, 4) aims at (3, 3). When the enemy is level
// with her on x, clock parity picks 11 or 9. Targets clamp into 1..58: 55+7 becomes 58 and 5-7
// becomes 1.
TEST_F(EnemyTurn, KeepingAwayAimsSevenCellsOffHer) {
  struct Case {
    const char* what;
    int px, pz;  // the heroine
    int x, z;    // the enemy
    float clock;
    int tx, tz;
  } cases[] = {
      {"she is at -x -z", 10, 10, 15, 12, 0.0f, 17, 17},
      {"she is at +x +z", 10, 10, 4, 4, 0.0f, 3, 3},
      {"level on x, even clock", 10, 10, 10, 14, 2.0f, 11, 17},
      {"level on x, odd clock", 10, 10, 10, 14, 3.0f, 9, 17},
      {"clamped into 1..58", 55, 5, 57, 3, 0.0f, 58, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    day_clock = c.clock;
    player_cell_x = c.px;
    player_cell_z = c.pz;
    put_enemy(0, c.x, c.z);
    // The decision is zero-initialised, and only the keep-away choice and a climb limit of 2 are
    // filled in by hand.
    EnemyDecision d{};
    d.boss_choice = BOSS_CHOICE_KEEP_AWAY;
    d.climb_limit = 2;
    choose_walk_target(0, &d);
    EXPECT_EQ(d.target_x, c.tx) << c.what;
    EXPECT_EQ(d.target_z, c.tz) << c.what;
  }
  // It then steps away from her: from (12, 11) with her on (10, 10) toward (17, 17).
  SetUp();
  put_enemy(0, 12, 11);
  EnemyDecision d{};
  d.boss_choice = BOSS_CHOICE_KEEP_AWAY;
  d.climb_limit = 2;
  choose_walk_target(0, &d);
  walk_toward_target(0, &d);
  EXPECT_EQ(enemy_turn_action[0], 9);
  EXPECT_EQ(enemy_cell_x[0], 13);
  EXPECT_EQ(enemy_cell_z[0], 12);
}

// The scripted roll of 2 teleports the enemy. The next draws, 4 and 0, become +2 and -2, landing
// it on (22, 18). Its last cell moves too, so it does not walk there. Entry 3 goes from 14 to 114
// for the resting turn, and sound 41 is requested.
TEST_F(EnemyTurn, TeleportsOnAFreeCellThenRestsATurn) {
  put_enemy(0, 20, 20);
  enemy_skills[0][3] = 14;
  KitTestPushRandom(2);  // below 3: it teleports
  KitTestPushRandom(4);  // +2 on x
  KitTestPushRandom(0);  // -2 on z
  run_enemy_turn();
  EXPECT_EQ(enemy_turn_action[0], ENEMY_ACT_SPECIAL_MOVE);
  EXPECT_EQ(enemy_cell_x[0], 22);
  EXPECT_EQ(enemy_cell_z[0], 18);
  EXPECT_EQ(enemy_last_cell_x[0], 22);
  EXPECT_EQ(enemy_last_cell_z[0], 18);
  EXPECT_EQ(enemy_x[0], 22 * 600.0f - 4200.0f);
  EXPECT_EQ(enemy_skills[0][3], 114);
  EXPECT_EQ(sound_effect_request, 41);

  // The next turn it rests (walks instead) and is ready again.
  run_enemy_turn();
  EXPECT_EQ(enemy_turn_action[0], 1);
  EXPECT_EQ(enemy_skills[0][3], 14);

  // A roll of 3 or more keeps it walking, unless its HP is below 40 percent;
  // a walled destination leaves it walking too.
  struct Case {
    const char* what;
    int hp, roll, rx, rz;
    bool walled;
    int action;
  } cases[] = {
      {"high roll", 10, 3, 2, 2, false, 1},
      {"low HP", 3, 6, 4, 4, false, ENEMY_ACT_SPECIAL_MOVE},
      {"walled destination", 10, 0, 4, 4, true, 1},
  };
  // A roll of 3 walks. HP of 3 out of 10 teleports even on a roll of 6. A wall on the destination
  // (22, 22) leaves it walking.
  for (const Case& c : cases) {
    SetUp();
    put_enemy(0, 20, 20);
    enemy_hp[0] = c.hp;
    enemy_skills[0][3] = 14;
    if (c.walled) wall(22, 22);
    KitTestPushRandom(c.roll);
    KitTestPushRandom(c.rx);
    KitTestPushRandom(c.rz);
    run_enemy_turn();
    EXPECT_EQ(enemy_turn_action[0], c.action) << c.what;
  }
}

// With 24 in entry 2, slot 0 beside her strikes (action 14), while slot 1 four cells away stays
// put.
TEST_F(EnemyTurn, ImmobileEnemiesStrikeButNeverWalk) {
  put_enemy(0, 11, 10);
  put_enemy(1, 14, 10);
  enemy_skills[0][2] = enemy_skills[1][2] = 24;
  run_enemy_turn();
  EXPECT_EQ(enemy_turn_action[0], 14);
  EXPECT_EQ(enemy_turn_action[1], 0);
  EXPECT_EQ(enemy_cell_x[1], 14);
}

// Slot 2 of kind 51 with 913 in entry 9 leaves the floor: its kind and HP drop to 0 and sound 41
// is requested.
TEST_F(EnemyTurn, AFleeingKindLeavesWhenReady) {
  put_enemy(2, 30, 30, 0, 51);
  enemy_skills[2][9] = 913;
  KitTestPushRandom(2);
  KitTestPushRandom(2);
  run_enemy_turn();
  EXPECT_EQ(enemy_kind[2], 0);
  EXPECT_EQ(enemy_hp[2], 0);
  EXPECT_EQ(sound_effect_request, 41);
  bool alert = false;
  // Scans every message slot for an alert popup with exactly this text.
  for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
    alert = alert || (popup_kind[s] == POPUP_ALERT && popup_text[s] && strcmp(popup_text[s], "逃走") == 0);
  EXPECT_TRUE(alert);
}

}  // namespace
