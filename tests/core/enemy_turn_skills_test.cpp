// The skill steps of the enemy turn: charge and rest cycles over whole turns,
// cards, the tentacle, shots and their rest, the barrage, calling allies and
// where a summon may not land, breaking a stone in the way, the field change.
#include "actors/input.h"
#include "actors/skills_fixture.h"
#include "core/enemy_turn.h"

namespace {

class TurnSkills : public SkillField {
 protected:
  // One enemy turn; the pools of the last turn are emptied first.
  static void turn() {
    memset(&projectiles, 0, sizeof projectiles);
    memset(&attack_zones, 0, sizeof attack_zones);
    turn_timer = TURN_START;
    run_enemy_turn();
    day_clock += 1.0f;
  }
};

TEST_F(TurnSkills, ChargeAndRestCyclesTurnByTurn) {
  struct Case {
    const char* what;
    int kind, position, first;
    int entries[5];   // the entry after each of five turns
    int actions[5];
  };
  const Case cases[] = {
      {"chant magic", 59, 7, 31, {1031, 931, 31, 1031, 931}, {61, 61, 60, 61, 61}},
      {"great magic", 59, 7, 32, {1132, 1032, 932, 32, 1132}, {61, 61, 61, 60, 61}},
      {"single shot rests a turn", 11, 8, 40, {140, 40, 140, 40, 140}, {60, 1, 60, 1, 60}},
      {"rapid fire every turn", 11, 8, 41, {41, 41, 41, 41, 41}, {60, 60, 60, 60, 60}},
      {"a card charges, is released and rests", 90, 7, 49, {949, 249, 149, 49, 949}, {62, 62, 0, 0, 62}},
  };
  for (const Case& c : cases) {
    SetUp();
    put_heroine(10, 10, 0.0f);
    put_enemy(0, c.kind, 10, 14, 5000);
    enemy_skills[0][2] = ESKILL_IMMOBILE;  // stays put so the target stays the same
    enemy_skills[0][c.position] = c.first;
    for (int t = 0; t < 5; ++t) {
      turn();
      EXPECT_EQ(enemy_skills[0][c.position], c.entries[t]) << c.what << " turn " << t;
      if (c.actions[t] != 1) {
        EXPECT_EQ(enemy_turn_action[0], c.actions[t]) << c.what << " turn " << t;
      }
    }
  }
}

TEST_F(TurnSkills, ShotsAndTheBarrageFireFromTheEnemy) {
  struct Case {
    const char* what;
    int kind, entry, research;
    float clock;
    int shots, sound;
  };
  const Case cases[] = {
      {"undine", 11, 40, 0, 0, 1, SE_TAMA_W},
      {"doppelganger", 75, 41, 0, 0, 3, SE_TAMA_W},
      {"white box on an even clock", 21, 41, 0, 4, 1, SE_GOU},
      {"white box on an odd clock", 21, 41, 0, 5, 1, SE_TAMA_W},
      {"gold trial at research 0", 100, 41, 0, 0, 4, SE_TAMA_W},
      {"gold trial at research 3", 100, 41, 3, 0, 10, 0},
      {"a kind without shots fires nothing", 2, 41, 0, 0, 0, 0},
      {"barrage", 2, 42, 0, 0, 3, SE_TAMA_W},
  };
  for (const Case& c : cases) {
    SetUp();
    put_heroine(10, 10, 0.0f);
    put_enemy(0, c.kind, 10, 14, 9000);
    enemy_skills[0][8] = c.entry;
    map_pp[7] = (int8_t)c.research;
    day_clock = c.clock;
    turn_timer = TURN_START;
    run_enemy_turn();
    EXPECT_EQ(live_projectiles(), c.shots) << c.what;
    EXPECT_EQ(enemy_turn_action[0], ENEMY_ACT_SKILL) << c.what;
    EXPECT_EQ(sound_effect_request, c.sound) << c.what;
  }
}

TEST_F(TurnSkills, TheTentacleChargesThenStrikesHerCell) {
  put_heroine(10, 10, 0.0f);
  put_enemy(0, 2, 10, 13, 100, 20);
  enemy_skills[0][2] = ESKILL_IMMOBILE;
  enemy_skills[0][9] = ESKILL_TENTACLE;
  turn();
  EXPECT_EQ(enemy_skills[0][9], 947);
  EXPECT_EQ(enemy_turn_action[0], ENEMY_ACT_CHARGE);
  turn();
  EXPECT_EQ(enemy_skills[0][9], ESKILL_TENTACLE);
  EXPECT_TRUE(zone_on(147, 10, 10));
  EXPECT_EQ(attack_zones.damage[0], 10);
}

TEST_F(TurnSkills, SummonsLandOnlyOnFreeFloorCellsAwayFromHer) {
  struct Case {
    const char* what;
    int kind, ex, ez;
    int rx, rz;      // the random draws
    int wall_x, wall_z;  // a wall cell, -1 none
    bool spawned;
  };
  const Case cases[] = {
      {"a free cell beside the caller", 46, 11, 11, 2, 1, -1, -1, true},
      {"never onto the heroine", 46, 11, 11, 0, 0, -1, -1, false},
      {"never into a wall", 46, 11, 11, 2, 2, 12, 12, false},
      {"never onto the caller", 46, 11, 11, 1, 1, -1, -1, false},
      {"the king's call off the floor's rim", 64, 2, 2, 0, 5, -1, -1, false},
      {"the king's call within reach", 64, 20, 20, 8, 5, -1, -1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    put_heroine(10, 10, 1200.0f);  // out of melee reach, so the call is what it does
    put_enemy(0, c.kind, c.ex, c.ez, 100);
    enemy_skills[0][2] = ESKILL_IMMOBILE;
    enemy_skills[0][7] = ESKILL_CALL_ALLY;
    if (c.wall_x >= 0) height_grid[c.wall_x][c.wall_z] = 110;
    KitTestPushRandom(c.rx);
    KitTestPushRandom(c.rz);
    turn_timer = TURN_START;
    run_enemy_turn();
    EXPECT_EQ(enemy_kind[1] > 0, c.spawned) << c.what;
    if (c.spawned) {
      EXPECT_TRUE(message_shown("仲間を呼んだ")) << c.what;
      EXPECT_NE(enemy_cell_x[1] * 100 + enemy_cell_z[1], player_cell_x * 100 + player_cell_z) << c.what;
    }
    EXPECT_EQ(enemy_turn_action[0], ENEMY_ACT_SPECIAL_MOVE) << c.what << ": the call costs the turn";
    EXPECT_EQ(enemy_skills[0][7], 215) << c.what;
  }
}

TEST_F(TurnSkills, TheWaterTrialMakesATwinOnlyWhereOneFits) {
  put_heroine(4, 4, 0.0f);
  put_enemy(0, 95, 7, 7, 900);
  enemy_skills[0][2] = ESKILL_IMMOBILE;
  enemy_skills[0][7] = ESKILL_CALL_ALLY;
  for (auto& c : {std::pair{3, 7}, {4, 10}, {7, 11}, {10, 10}, {11, 7}, {10, 4}, {7, 3}})
    height_grid[c.first][c.second] = 5;
  turn_timer = TURN_START;
  run_enemy_turn();
  EXPECT_EQ(enemy_kind[1], 0) << "the last candidate is the heroine's cell";
  EXPECT_EQ(enemy_skills[0][7], ESKILL_CALL_ALLY);

  height_grid[10][10] = 0;
  turn_timer = TURN_START;
  run_enemy_turn();
  EXPECT_EQ(enemy_kind[1], 94);
  EXPECT_EQ(enemy_cell_x[1], 10);
  EXPECT_EQ(enemy_cell_z[1], 10);
  EXPECT_TRUE(message_shown("分身を作り出した！"));
}

TEST_F(TurnSkills, AStoneInTheWayIsBroken) {
  put_heroine(10, 10, 0.0f);
  put_enemy(0, 2, 10, 13, 100, 12);
  enemy_skills[0][2] = ESKILL_IMMOBILE;
  enemy_skills[0][5] = ESKILL_STONE_BREAK;
  object_grid[10][12] = OBJ_SPIRIT_STONE;
  turn();
  EXPECT_EQ(enemy_turn_action[0], ENEMY_ACT_SKILL);
  EXPECT_TRUE(message_shown("精霊石破壊"));
}

TEST_F(TurnSkills, TheGrandTrialTurnsTheFieldOnMultiplesOfFifteen) {
  put_heroine(10, 10, 0.0f);
  put_enemy(0, 106, 30, 30, 9000);
  // Five forms, 0..4: each change moves one on, and the fifth comes back to 0.
  object_state_table[1590][15] = 0;
  for (int change = 1; change <= 10; ++change) {
    SCOPED_TRACE(testing::Message() << "change " << change);
    day_clock = 15.0f * (float)change;
    turn_timer = TURN_START;
    run_enemy_turn();
    EXPECT_EQ(object_state_table[1590][15], change % 5);
    EXPECT_TRUE(message_shown("辺りの空気が変わった！"));
  }
  object_state_table[1590][15] = 3;
  day_clock = 31.0f;
  turn_timer = TURN_START;
  run_enemy_turn();
  EXPECT_EQ(object_state_table[1590][15], 3) << "no change between multiples of fifteen";
  // A form 5 left in a save by an earlier build turns back to the first form.
  object_state_table[1590][15] = 5;
  day_clock = 45.0f;
  turn_timer = TURN_START;
  run_enemy_turn();
  EXPECT_EQ(object_state_table[1590][15], 0);
}

// The field element comes from the save: whatever a damaged one holds, the
// turn steps 0..4 on and starts anything else over at 0, never overflowing.
TEST_F(TurnSkills, AFieldElementOutsideItsFormsStartsOverAt0) {
  struct Case {
    int32_t saved, turned;
  } cases[] = {{0, 1}, {3, 4}, {4, 0}, {5, 0}, {INT32_MAX, 0}, {INT32_MIN, 0}, {-1, 0}, {6, 0}};
  for (const Case& c : cases) {
    SetUp();
    put_heroine(10, 10, 0.0f);
    put_enemy(0, 106, 30, 30, 9000);
    object_state_table[1590][15] = c.saved;
    day_clock = 30.0f;
    turn_timer = TURN_START;
    run_enemy_turn();
    EXPECT_EQ(object_state_table[1590][15], c.turned) << c.saved;
  }
}

}  // namespace
