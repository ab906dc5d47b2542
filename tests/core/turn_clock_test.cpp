// The turn clock and the day clock: turn length and the hold at 19, the
// clock's messages and limits, hunger, statuses, buffs and shields, the
// automap, enemy poison and settling, encounters, turrets and hazards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "actors/turn_start.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

class TurnClock : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    item_in_use = 0;
    memset(seen_grid, 0, sizeof seen_grid);
    for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
      twait[k] = 0;
      enemy_fall_state[k] = 0;
      enemy_state[k] = -5;
      memset(enemy_flags[k], 0, sizeof enemy_flags[k]);
    }
    model_slots[MODEL_SLOT_PLAYER_BODY] = ModelSlot{};
    model_slots[MODEL_SLOT_PLAYER_BODY].position[0] = 600.0f;
    model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 300.0f;
    model_slots[MODEL_SLOT_PLAYER_BODY].position[2] = -1200.0f;
    current_area = AREA_CASTLE_GROUNDS;
    current_floor = 1;
    player_cell_x = player_cell_z = 30;
    player_previous_cell[0] = player_previous_cell[2] = 30;
    growth[GROWTH_HP] = 20;  // max HP = 30 + 34 = 64, an eighth is 8
    player_max_hp_base = 34;
    player_hp = 64;
    player_satiety = 0;
    equipment_weight = 0;
    fog_type = 1;
    lookup_result.text = nullptr;
  }

  // Ends one turn and returns the message it posted ("" for none).
  std::string end_one_turn() {
    lookup_result.text = nullptr;
    end_turn();
    return lookup_result.text ? lookup_result.text : "";
  }

  std::vector<int> effect_kinds() {
    std::vector<int> kinds;
    for (int i = 0; i < EFFECT_COUNT; ++i)
      if (effects.kind[i] > 0) kinds.push_back(effects.kind[i]);
    return kinds;
  }

  // Advances the timer from the turn start until the turn ends; the frames it took.
  int run_one_turn(int limit = 100) {
    turn_timer = TURN_START;
    int frames = 0;
    while (turn_timer > 0.0f && frames < limit) {
      advance_turn();
      ++frames;
    }
    return frames;
  }
};

TEST_F(TurnClock, TurnEndsAfterNineteenAdvancesAndCountsTheDay) {
  turn_timer = TURN_START;
  turn_started = 1;
  for (int i = 0; i < 18; ++i) {
    advance_turn();
    EXPECT_EQ(turn_running, 1);
  }
  EXPECT_EQ(turn_timer, 19.0f);
  EXPECT_EQ(day_clock, 0.0f);
  advance_turn();
  EXPECT_EQ(turn_timer, 0.0f);
  EXPECT_EQ(turn_running, 0);
  EXPECT_EQ(turn_started, 0);
  EXPECT_EQ(day_clock, 1.0f);
}

TEST_F(TurnClock, TurnIsHeldAtNineteenWhileSomethingStillMoves) {
  struct Case {
    const char* cause;
    void (*set)();
    bool holds;
  } cases[] = {
      {"enemy in its turn wait", [] { enemy_kind[2] = 5; twait[2] = 1; }, true},
      {"free slot with a turn wait", [] { twait[2] = 1; }, false},
      {"enemy falling", [] { enemy_kind[0] = 5; enemy_fall_state[0] = 255; }, true},
      {"enemy falling behind a screen",
       [] { enemy_kind[0] = 5; enemy_fall_state[0] = 1; menu_open = 1; }, false},
      {"projectile still moving", [] { projectiles.kind[29] = 15; projectiles.move_frames[29] = 3; }, true},
      {"projectile hanging still", [] { projectiles.kind[29] = 15; projectiles.move_frames[29] = 0; }, false},
      {"heroine plays animation 14", [] { model_slots[MODEL_SLOT_PLAYER_BODY].animation_id = 14; }, true},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set();
    int frames = run_one_turn(40);
    if (c.holds) {
      EXPECT_EQ(frames, 40) << c.cause;
      EXPECT_EQ(turn_timer, TURN_HOLD) << c.cause;
      EXPECT_EQ(turn_running, 1) << c.cause;
      EXPECT_EQ(day_clock, 0.0f) << c.cause;
    } else {
      EXPECT_EQ(frames, 19) << c.cause;
      EXPECT_EQ(day_clock, 1.0f) << c.cause;
    }
  }
  // Once the cause is gone the held turn ends at the next frame.
  SetUp();
  enemy_kind[1] = 3;
  twait[1] = 1;
  run_one_turn(25);
  twait[1] = 0;
  advance_turn();
  EXPECT_EQ(turn_timer, 0.0f);
  EXPECT_EQ(day_clock, 1.0f);
}

TEST_F(TurnClock, TurnEndResetsTheTurnState) {
  step_direction = 6;
  item_in_use = 123;
  pending_action = 30;
  turn_started = 1;
  turn_running = 1;
  return_home_state = RETURN_HOME_ITEM_USED;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 900.0f;
  map_pp[6] = 125;
  battle_counter = 3;
  end_turn();
  EXPECT_EQ(step_direction, 0);
  EXPECT_EQ(item_in_use, -1);
  EXPECT_EQ(pending_action, 0);
  EXPECT_EQ(turn_started, 0);
  EXPECT_EQ(turn_running, 0);
  EXPECT_EQ(return_home_state, RETURN_HOME_NEXT_CHANCE);
  EXPECT_EQ(player_turn_start_y, 900.0f);
  EXPECT_EQ(battle_counter, 2);
}

TEST_F(TurnClock, ClockMessagesFireOnceAtTheirTurn) {
  struct Case {
    int area;
    float clock_before;
    const char* message;
  } cases[] = {
      {1, 449, "正午になった"},
      {1, 450, ""},
      {1, 448, ""},
      {1, 1199, "日が沈み始めた"},
      {1, 1249, "夜になった"},
      {19, 1629, "午後１０時まであと１００ターン"},
      {1, 1629, ""},
      {19, 1699, "午後１０時まであと３０ターン"},
      {2, 1699, ""},
      {1, 1799, "夜中の０時まであと２００ターン"},
      {19, 1899, "夜中の０時まであと１００ターン"},
      {16, 1949, "夜中の０時まであと５０ターン"},
      {1, 1999, ""},
      {16, 3099, "なんだか眠くなってきた"},
      {16, 3149, "とても眠たくなってきた"},
      {16, -1, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    day_clock = c.clock_before;
    EXPECT_EQ(end_one_turn(), c.message) << "area " << c.area << " clock " << c.clock_before;
  }
}

TEST_F(TurnClock, ClockWaitsUntilTheDayHasStarted) {
  day_clock = CLOCK_NOT_STARTED;
  player_satiety = 500;
  equipment_weight = 5;
  for (int& s : status_turns) s = 3;
  buff_kind = BUFF_REGEN;
  buff_turns = 4;
  shield_kind = SHIELD_PHYSICAL;
  shield_turns = 4;
  player_hp = 10;
  end_turn();
  EXPECT_EQ(day_clock, -1.0f);
  EXPECT_EQ(player_satiety, 500);
  for (int s : status_turns) EXPECT_EQ(s, 3);
  EXPECT_EQ(buff_turns, 4);
  EXPECT_EQ(shield_turns, 4);
  EXPECT_EQ(player_hp, 10);
  EXPECT_TRUE(effect_kinds().empty());
}

TEST_F(TurnClock, ClockIsHeldAt1999OnHoldingFloors) {
  struct Case {
    int8_t floor_mode, interval;
    bool held;
  } cases[] = {{5, 0, true}, {6, 0, true}, {0, 125, true}, {4, 0, false}, {0, 120, false}};
  for (const Case& c : cases) {
    SetUp();
    map_pp[11] = c.floor_mode;
    map_pp[6] = c.interval;
    day_clock = 1998;
    end_turn();
    end_turn();
    end_turn();
    if (c.held) {
      EXPECT_EQ(day_clock, 1999.0f) << int(c.floor_mode) << "/" << int(c.interval);
      EXPECT_EQ(player_hp, 64) << "a held clock never reaches midnight";
    } else {
      EXPECT_EQ(day_clock, 2001.0f);
      EXPECT_EQ(player_hp, 0);
    }
  }
}

TEST_F(TurnClock, HeroineCollapsesAtTheAreasTimeLimit) {
  struct Case {
    int area;
    float clock_before;
    bool collapses;
  } cases[] = {
      {1, 1998, false}, {1, 1999, true},  {1, 2500, true},  {40, 1999, true},
      {19, 1728, false}, {19, 1729, true}, {19, 1800, true},
      {16, 1999, false},  // midnight in the moon garden starts her over instead
      {16, 3198, false}, {16, 3199, true},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    day_clock = c.clock_before;
    end_turn();
    EXPECT_EQ(player_hp == 0, c.collapses) << "area " << c.area << " clock " << c.clock_before;
  }
  // Not while a dialogue runs.
  SetUp();
  day_clock = 2500;
  message_active = 1;
  end_turn();
  EXPECT_EQ(player_hp, 64);
}

TEST_F(TurnClock, MoonGardenMidnightStartsTheHeroineOver) {
  // A new week begins; after 127 weeks the week count stays at 127.
  struct Case {
    int week_before, week_after;
  } cases[] = {{2, 3}, {127, 127}};
  for (const Case& c : cases) {
    SetUp();
    current_area = AREA_MOON_GARDEN;
    day_clock = 1999;
    player_level = 12;
    player_aether_exp = 400;
    player_max_hp_base = 80;
    player_hp = 5;
    player_str_base = 9;
    player_mag_base = 7;
    weekday = 7;
    week_number = c.week_before;
    SCOPED_TRACE(c.week_before);
    EXPECT_EQ(end_one_turn(), "夜中の０時を迎えた");
    EXPECT_EQ(day_clock, 2000.0f);
    EXPECT_EQ(player_level, 1);
    EXPECT_EQ(player_aether_exp, 0);
    EXPECT_EQ(player_max_hp_base, 16);
    EXPECT_EQ(player_hp, 30 + 16);
    EXPECT_EQ(player_str_base, 2);
    EXPECT_EQ(player_mag_base, 2);
    EXPECT_EQ(weekday, 1);
    EXPECT_EQ(week_number, c.week_after);
    EXPECT_EQ(screen_shake_kind, 1);
    EXPECT_EQ(screen_shake_frames, 32);
    EXPECT_EQ(sound_effect_request, 26);
  }

  // Elsewhere midnight only brings the collapse.
  SetUp();
  weekday = 3;
  day_clock = 1999;
  EXPECT_EQ(end_one_turn(), "");
  EXPECT_EQ(weekday, 3);
}

TEST_F(TurnClock, EveningFogIsRetintedFrom1180To1250) {
  struct Case {
    float clock_before;
    bool retints;
  } cases[] = {{1178, false}, {1179, true}, {1220, true}, {1249, true}, {1250, false}};
  for (const Case& c : cases) {
    SetUp();
    day_clock = c.clock_before;
    KitTestClearTrace();
    end_turn();
    EXPECT_EQ(KitTestCountTrace("SetFogRgb") > 0, c.retints) << c.clock_before;
  }
}

TEST_F(TurnClock, HungerCostsTenPlusTheWeightWhileFed) {
  struct Case {
    int32_t satiety, weight, after;
  } cases[] = {{100, 0, 90}, {100, -9, 99}, {100, 12, 78}, {5, 0, -5}, {0, 0, 0}, {-3, 4, -3}};
  for (const Case& c : cases) {
    SetUp();
    player_satiety = c.satiety;
    equipment_weight = c.weight;
    end_turn();
    EXPECT_EQ(player_satiety, c.after) << c.satiety << " weight " << c.weight;
  }
}

TEST_F(TurnClock, StatusesCountDownWithTheirMarkers) {
  enum { P = STATUS_POISON, W = STATUS_WEAKNESS, SE = STATUS_SEAL, CH = STATUS_CHILL,
         CO = STATUS_CONFUSION, SL = STATUS_SLEEP, PA = STATUS_PARALYSIS };
  struct Case {
    std::vector<std::pair<int, int>> statuses;
    std::vector<int> markers;
    int hp_after;
  } cases[] = {
      {{{P, 2}}, {43}, 56},
      {{{W, 3}}, {40}, 64},
      {{{P, 1}, {W, 3}}, {43, 40}, 56},  // poison ran out before weakness looks at it
      {{{P, 2}, {W, 3}}, {43}, 56},
      {{{W, 2}, {SE, 1}}, {41}, 64},     // seal is still on when weakness looks
      {{{SE, 1}, {CH, 2}}, {41}, 64},
      {{{CH, 1}, {SL, 1}}, {42}, 64},
      {{{SL, 2}, {P, 3}}, {43}, 56},
      {{{CO, 1}, {PA, 1}}, {}, 64},
  };
  for (const Case& c : cases) {
    SetUp();
    int before[STATUS_COUNT] = {};
    for (auto [s, turns] : c.statuses) before[s] = status_turns[s] = turns;
    end_turn();
    for (int s = 0; s < STATUS_COUNT; ++s)
      EXPECT_EQ(status_turns[s], before[s] > 0 ? before[s] - 1 : 0) << "status " << s;
    EXPECT_EQ(effect_kinds(), c.markers);
    EXPECT_EQ(player_hp, c.hp_after);
  }
  // The poison marker rises from the heroine.
  SetUp();
  status_turns[STATUS_POISON] = 1;
  end_turn();
  EXPECT_EQ(effects.x[0], 600.0f);
  EXPECT_EQ(effects.y[0], 900.0f);
  EXPECT_EQ(effects.z[0], -1200.0f);
  // Poison may take HP below 0 here; the field frame clamps it.
  SetUp();
  status_turns[STATUS_POISON] = 1;
  player_hp = 3;
  end_turn();
  EXPECT_EQ(player_hp, -5);
}

TEST_F(TurnClock, StatusesWaitWhileTheReturnHomeIsUnderWay) {
  for (int8_t state : {RETURN_HOME_ITEM_USED, RETURN_HOME_NEXT_CHANCE}) {
    SetUp();
    return_home_state = state;
    status_turns[STATUS_POISON] = 2;
    status_turns[STATUS_SLEEP] = 2;
    end_turn();
    EXPECT_EQ(status_turns[STATUS_POISON], 2);
    EXPECT_EQ(status_turns[STATUS_SLEEP], 2);
    EXPECT_EQ(player_hp, 64);
  }
}

TEST_F(TurnClock, BuffsAndShieldsRunOut) {
  struct Case {
    int8_t kind, turns;
    int32_t hp;
    int8_t kind_after, turns_after;
    int32_t hp_after;
  } cases[] = {
      {BUFF_REGEN, 3, 40, BUFF_REGEN, 2, 48},
      {BUFF_REGEN, 1, 60, BUFF_NONE, 0, 64},  // healing stops at max HP
      {BUFF_PHYSICAL_ATTACK, 1, 40, BUFF_NONE, 0, 40},
      {BUFF_MAGIC_ATTACK, 0, 40, BUFF_MAGIC_ATTACK, -1, 40},  // the turns are an unsigned byte: 0 wraps to 255
  };
  for (const Case& c : cases) {
    SetUp();
    buff_kind = c.kind;
    buff_turns = c.turns;
    player_hp = c.hp;
    end_turn();
    EXPECT_EQ(buff_kind, c.kind_after) << int(c.kind) << "/" << int(c.turns);
    EXPECT_EQ(buff_turns, c.turns_after) << int(c.kind) << "/" << int(c.turns);
    EXPECT_EQ(player_hp, c.hp_after) << int(c.kind) << "/" << int(c.turns);
  }

  SetUp();
  shield_kind = SHIELD_MAGIC;
  shield_turns = 2;
  end_turn();
  EXPECT_EQ(shield_kind, SHIELD_MAGIC);
  EXPECT_EQ(shield_turns, 1);
  end_turn();
  EXPECT_EQ(shield_kind, SHIELD_NONE);
  EXPECT_EQ(shield_turns, 0);
}

TEST_F(TurnClock, AutomapMarksNineByNineCellsCutAtTheEdges) {
  player_cell_x = 2;
  player_cell_z = 57;
  seen_grid[60][57] = 7;  // the margin stays as it was
  end_turn();
  int seen = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      if (seen_grid[x][z] == 1) ++seen;
  EXPECT_EQ(seen, 7 * 7);  // x 0..6, z 53..59
  EXPECT_EQ(seen_grid[0][53], 1);
  EXPECT_EQ(seen_grid[6][59], 1);
  EXPECT_EQ(seen_grid[7][57], 0);
  EXPECT_EQ(seen_grid[2][52], 0);
  EXPECT_EQ(seen_grid[60][57], 7);
}

TEST_F(TurnClock, PoisonTakesAnEighthFromLiveEnemiesOnTheThirdFrame) {
  for (int k = 0; k < 4; ++k) {
    enemy_max_hp[k] = 80;
    enemy_hp[k] = 80;
    enemy_flags[k][1] = 2;
    enemy_x[k] = 100.0f * k;
    enemy_y[k] = 300.0f;
    enemy_z[k] = 0.0f;
  }
  enemy_kind[0] = 5;
  enemy_kind[1] = 0;   // a free slot keeps whatever it held
  enemy_kind[2] = 7;
  enemy_hp[2] = 10;    // at its last eighth: left for its own controller
  enemy_kind[3] = 9;
  enemy_flags[3][1] = 0;
  turn_timer = TURN_START;
  advance_turn();
  EXPECT_EQ(enemy_hp[0], 80);
  advance_turn();  // the timer reaches 3
  EXPECT_EQ(enemy_hp[0], 70);
  EXPECT_EQ(enemy_flags[0][1], 1);
  EXPECT_EQ(enemy_hp[1], 80);
  EXPECT_EQ(enemy_flags[1][1], 2);
  EXPECT_EQ(enemy_hp[2], 10);
  EXPECT_EQ(enemy_flags[2][1], 2);
  EXPECT_EQ(enemy_hp[3], 80);
  ASSERT_EQ(effect_kinds(), std::vector<int>{EFFECT_POISON_MARK});
  EXPECT_EQ(effects.y[0], 900.0f);
  advance_turn();
  EXPECT_EQ(enemy_hp[0], 70) << "only once a turn";
}

TEST_F(TurnClock, EnemiesSettleOnTheirCellsAndFarOnesAreDropped) {
  struct Slot {
    int kind, cell_x, cell_z;
    int8_t state;
    int kind_after;
    int8_t state_after;
  } slots[ENEMY_SLOT_COUNT] = {
      {5, 31, 30, 1, 5, 0},
      {5, 54, 30, 2, 0, 0},     // 24 cells away along x
      {100, 6, 30, 0, 100, 0},  // a boss is never dropped
      {79, 30, 6, -5, 0, -5},   // 24 cells away along z
      {80, 53, 53, 1, 80, 0},
  };
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    enemy_kind[k] = slots[k].kind;
    enemy_cell_x[k] = slots[k].cell_x;
    enemy_cell_z[k] = slots[k].cell_z;
    enemy_state[k] = slots[k].state;
    enemy_step_target_x[k] = 3;
    enemy_step_target_z[k] = 4;
  }
  end_turn();
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    EXPECT_EQ(enemy_kind[k], slots[k].kind_after) << "slot " << k;
    EXPECT_EQ(enemy_state[k], slots[k].state_after) << "slot " << k;
    EXPECT_EQ(enemy_step_target_x[k], -1);
    EXPECT_EQ(enemy_step_target_z[k], -1);
  }
}

TEST_F(TurnClock, GoldTrialIsNotAnnouncedWithoutItsBoss) {
  // Every slot is taken, so the boss cannot be placed: nothing is announced
  // and the trial waits for the next turn end.
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) enemy_kind[k] = 5 + k;
  srpg[PROGRESS_MAIN] = 101;
  weekday = 1;
  current_area = AREA_CASTLE_GROUNDS;
  current_floor = 0;
  player_cell_x = player_cell_z = 36;
  EXPECT_EQ(end_one_turn(), "");
  EXPECT_EQ(srpg[PROGRESS_MAIN], 101);
  EXPECT_EQ(bgm_request, 0);
  EXPECT_EQ(screen_shake_kind, 0);
}

TEST_F(TurnClock, EncounterSearchStopsAtTheFirstFreeCell) {
  // Interval 3 at clock 5 -> 6: due. The first cell lies ten cells toward -z.
  map_pp[6] = 3;
  day_clock = 5;
  anim_clock = 10;
  scratch_floats[1] = 0.0f;
  KitTestPushRandom(2);   // x + 0
  KitTestPushRandom(2);   // z + 0 -> (30, 20), free level ground
  KitTestPushRandom(9);   // the roll
  KitTestPushRandom(17);  // not drawn by the encounter
  end_turn();
  EXPECT_EQ(GetRandomUpTo(20), 17);
  EXPECT_EQ(scratch_floats[0], 0.0f) << "this floor has no encounter list";

  // Walls all around the first cells: the search goes on for all seven tries.
  SetUp();
  map_pp[6] = 3;
  day_clock = 5;
  anim_clock = 10;
  scratch_floats[1] = 0.0f;
  for (int x = 0; x < 60; ++x)
    for (int z = 0; z < 60; ++z) height_grid[x][z] = 120;
  for (int i = 0; i < 15; ++i) KitTestPushRandom(2);
  KitTestPushRandom(17);
  end_turn();
  EXPECT_EQ(GetRandomUpTo(20), 17);

  // Interval 0 never rolls; neither does a turn off the interval.
  for (int8_t interval : {0, 4}) {
    SetUp();
    map_pp[6] = interval;
    day_clock = 5;
    KitTestPushRandom(17);
    end_turn();
    EXPECT_EQ(GetRandomUpTo(20), 17) << int(interval);
  }
}

TEST_F(TurnClock, EncounterSpawnsTheRolledKind) {
  // Castle grounds by day, roll 9: a myconid on the first free cell (30, 20).
  current_floor = 0;
  map_pp[6] = 3;
  day_clock = 5;
  anim_clock = 10;
  scratch_floats[1] = 0.0f;
  height_grid[30][20] = 10;
  KitTestPushRandom(2);
  KitTestPushRandom(2);
  KitTestPushRandom(9);
  end_turn();
  EXPECT_EQ(scratch_floats[0], 10.0f);
  EXPECT_EQ(enemy_kind[0], 10);
  EXPECT_EQ(enemy_cell_x[0], 30);
  EXPECT_EQ(enemy_cell_z[0], 20);
  EXPECT_FLOAT_EQ(enemy_y[0], 300.0f);
  EXPECT_FLOAT_EQ(th[0], 180.0f);
  EXPECT_EQ(enemy_state[0], -5);
  EXPECT_EQ(sound_effect_request, SE_HOUKOU);
  EXPECT_EQ(effect_kinds(), std::vector<int>{EFFECT_LARGE_BURST});

  // Five enemies already: the roll is drawn, nothing appears, nothing sounds.
  SetUp();
  current_floor = 0;
  map_pp[6] = 3;
  day_clock = 5;
  anim_clock = 10;
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    enemy_kind[k] = 2;
    enemy_cell_x[k] = enemy_cell_z[k] = 30;
  }
  KitTestPushRandom(2);
  KitTestPushRandom(2);
  KitTestPushRandom(9);
  end_turn();
  EXPECT_EQ(scratch_floats[0], 10.0f);
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) EXPECT_EQ(enemy_kind[k], 2);
  EXPECT_EQ(sound_effect_request, 0);
  EXPECT_TRUE(effect_kinds().empty());
}

TEST_F(TurnClock, GoldTrialAppearsWithItsStoredHp) {
  struct Case {
    int32_t stored, hp;
  } cases[] = {{1234, 1234}, {0, 3200}, {50000, 3200}};
  for (const Case& c : cases) {
    SetUp();
    srpg[PROGRESS_MAIN] = 101;
    weekday = 1;
    current_area = AREA_CASTLE_GROUNDS;
    current_floor = 0;
    player_cell_x = player_cell_z = 36;
    object_state_table[1595][3] = c.stored;
    EXPECT_EQ(end_one_turn(), "金の試練が現れた！");
    EXPECT_EQ(enemy_kind[0], 100);
    EXPECT_EQ(enemy_cell_x[0], 37);
    EXPECT_EQ(enemy_cell_z[0], 37);
    EXPECT_EQ(enemy_hp[0], c.hp) << c.stored;
    EXPECT_EQ(object_state_table[1595][3], c.hp);
    EXPECT_EQ(srpg[PROGRESS_MAIN], 102);
    EXPECT_EQ(bgm_request, 11);
    EXPECT_EQ(sound_effect_request, 3);
  }
  object_state_table[1595][3] = 0;
}

TEST_F(TurnClock, TurretsFireInRotationUnlessAStoneIsSet) {
  struct Case {
    float clock;
    int8_t room_x;
    int blocked_x, blocked_z;
    int sound;
  } cases[] = {
      {3, 0, -1, -1, 38},  // c / 3 whole: the turret at (3, 8)
      {3, 0, 3, 8, 0},     // a stone set in it
      {3, 0, 3, 6, 38},    // a stone in another turret changes nothing
      {5, 0, 3, 6, 0},     // (c + 1) / 3 whole: the turret at (3, 6), stoned
      {4, 0, 3, 6, 38},    // (c + 2) / 3 whole: the turret at (3, 4)
      {3, 1, -1, -1, 0},   // only in room (0, 0)
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = AREA_CASTLE_GROUNDS;
    current_floor = 0;
    srpg[5] = 21;
    current_room_x = c.room_x;
    day_clock = c.clock;
    if (c.blocked_x >= 0) height_grid[c.blocked_x][c.blocked_z] = 22;
    turn_timer = TURN_START;
    advance_turn();
    EXPECT_EQ(sound_effect_request, c.sound) << c.clock << " " << c.blocked_x << "," << c.blocked_z;
  }
}

// Hazards on a fixture grid, after one turn end at a clock that releases no new ones.
TEST_F(TurnClock, HazardsCreepAlongZAndVanishWhereTheyCannotGo) {
  struct Cell {
    int x, z, object;
  };
  object_grid[5][5] = 102;                            // moves to (5, 4)
  object_grid[6][0] = 102;                            // at the floor's edge: gone
  object_grid[7][5] = 102; height_grid[7][4] = 10;    // a step in the way: gone
  object_grid[8][5] = 108;                            // moves to (8, 6)
  object_grid[9][59] = 108;                           // at the far edge: gone
  object_grid[10][5] = 102; object_grid[10][4] = 1005;  // runs over an item
  object_grid[11][5] = 102; object_grid[11][6] = 102;   // a line moves as one
  // Toward higher z the rear one moves first and lands on the front one,
  // which is then taken as already moved: the line shrinks to one.
  object_grid[12][5] = 108; object_grid[12][6] = 108;
  day_clock = 1;  // becomes 2
  end_turn();
  Cell expected[] = {
      {5, 5, 0},    {5, 4, 102},  {6, 0, 0},    {7, 5, 0},    {7, 4, 0},
      {8, 5, 0},    {8, 6, 108},  {9, 59, 0},   {10, 4, 102}, {10, 5, 0},
      {11, 4, 102}, {11, 5, 102}, {11, 6, 0},   {12, 5, 0},   {12, 6, 108},
      {12, 7, 0},
  };
  for (const Cell& c : expected)
    EXPECT_EQ(object_grid[c.x][c.z], c.object) << c.x << "," << c.z;
  EXPECT_EQ(object_grid[9][60], 0) << "nothing written past the floor";
  EXPECT_EQ(player_hp, 64);
}

// Codes below every object code are no marks of a moved hazard: the turn
// end clears them instead of negating them (-2147483648 has no negation).
TEST_F(TurnClock, ObjectCodesBelowTheRangeAreClearedNotNegated) {
  object_grid[5][5] = INT32_MIN;
  object_grid[6][5] = -7000;
  object_grid[7][5] = -1005;  // a code that negates to an item stays as the turn end has it
  object_grid[8][5] = 102;    // a hazard still moves and is restored
  day_clock = 1;
  end_turn();
  EXPECT_EQ(object_grid[5][5], 0);
  EXPECT_EQ(object_grid[6][5], 0);
  EXPECT_EQ(object_grid[7][5], 1005);
  EXPECT_EQ(object_grid[8][4], 102);
  EXPECT_EQ(object_grid[8][5], 0);
}

TEST_F(TurnClock, WallsReleaseHazardsEveryFourthTurn) {
  height_grid[20][10] = 112;                              // free ground in front
  height_grid[21][10] = 112; object_grid[21][9] = 1005;   // an item in front
  height_grid[22][10] = 112; height_grid[22][9] = 10;     // a step in front
  height_grid[23][0] = 112;                               // at the edge
  day_clock = 2;  // becomes 3
  end_turn();
  EXPECT_EQ(object_grid[20][9], 0);
  day_clock = 3;  // becomes 4
  end_turn();
  EXPECT_EQ(object_grid[20][9], 102);
  EXPECT_EQ(object_grid[21][9], 1005);
  EXPECT_EQ(object_grid[22][9], 0);
  // The next turn end moves it on.
  end_turn();
  EXPECT_EQ(object_grid[20][9], 0);
  EXPECT_EQ(object_grid[20][8], 102);
}

TEST_F(TurnClock, HazardHurtsTheHeroineWhoStepsIntoIt) {
  // She stepped from (30, 29) into (30, 30) where a hazard was about to leave.
  player_previous_cell[0] = 30;
  player_previous_cell[2] = 29;
  object_grid[30][30] = 102;
  day_clock = 1;
  end_turn();
  EXPECT_EQ(object_grid[30][30], 0);
  EXPECT_EQ(object_grid[30][29], 0);
  EXPECT_EQ(player_hp, 62);
  EXPECT_EQ(sound_effect_request, 20);

  // One moving onto her cell hurts too, and HP stays at 0 or above.
  SetUp();
  object_grid[30][31] = 102;
  player_hp = 1;
  day_clock = 1;
  end_turn();
  EXPECT_EQ(object_grid[30][30], 0);
  EXPECT_EQ(player_hp, 0);
}

// A whole day, turn by turn: the clock's messages come at their turns, the
// heroine gets hungry, her statuses run out and she collapses at midnight.
TEST_F(TurnClock, ADayOfTurns) {
  player_satiety = 30000;
  status_turns[STATUS_SLEEP] = 5;
  status_turns[STATUS_CHILL] = 12;
  std::vector<std::pair<int, std::string>> messages;
  int frames = 0;
  while (player_hp > 0 && day_clock < 2100) {
    turn_timer = TURN_START;
    lookup_result.text = nullptr;
    while (turn_timer > 0.0f) {
      advance_turn();
      ++frames;
    }
    if (lookup_result.text) messages.emplace_back((int)day_clock, lookup_result.text);
    if (day_clock == 5) {
      EXPECT_EQ(status_turns[STATUS_SLEEP], 0);
      EXPECT_EQ(status_turns[STATUS_CHILL], 7);
    }
  }
  std::vector<std::pair<int, std::string>> expected = {
      {450, "正午になった"},
      {1200, "日が沈み始めた"},
      {1250, "夜になった"},
      {1800, "夜中の０時まであと２００ターン"},
      {1900, "夜中の０時まであと１００ターン"},
      {1950, "夜中の０時まであと５０ターン"},
  };
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(day_clock, 2000.0f);
  EXPECT_EQ(player_hp, 0);
  EXPECT_EQ(frames, 2000 * 19);
  EXPECT_EQ(player_satiety, 30000 - 2000 * 10);
  EXPECT_EQ(status_turns[STATUS_CHILL], 0);
}

}  // namespace
