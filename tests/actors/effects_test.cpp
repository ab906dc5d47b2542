// The effect pool: first-free adding and the takeover of fireflies in a
// crowded pool, lifetimes by kind, the sparkle hand-over, and the fireflies'
// fall, fade, landing, downhill drift and respawn.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/effects.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// World x or z of a cell's centre in room 0.
float cell_centre(int cell) { return cell * 600.0f - 4200.0f; }

// Every test starts from reset_game_state() with the heroine at (1000, 300, -2000). Sparkles and
// fireflies placed near her with push_placement's outer draws of 10 land exactly on her x and z,
// which is why later checks expect 1000 and -2000.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    player_position[0] = 1000.0f;
    player_position[1] = 300.0f;
    player_position[2] = -2000.0f;
  }

  // Counts only entries whose kind is above 0, so zero and negative kinds both count as free here.
  int live() {
    int n = 0;
    for (int i = 0; i < EFFECT_COUNT; ++i) n += effects.kind[i] > 0;
    return n;
  }

  // A firefly in entry 0 over the centre of cell (cell, cell).
  void put_firefly(int cell, float y, int age, int kind = EFFECT_FIREFLY) {
    effects.kind[0] = kind;
    effects.age[0] = age;
    // x and z take the same centre; for example, cell 10 gives 10 * 600 - 4200 = 1800 for each,
    // which puts the firefly over height_grid[cell][cell].
    effects.x[0] = effects.z[0] = cell_centre(cell);
    effects.y[0] = y;
  }

  // The random draws of one firefly or sparkle placed near the heroine: all at
  // offset 0 with the given height draw.
  void push_placement(int height_draw) {
    // Three draws are used for each placement, in this order. The middle one sets the height: the
    // tests expect 300 + 4 * 50 + 25 for a sparkle with draw 4, and 300 + 2 * 50 + 1500 for a
    // firefly with draw 7.
    KitTestPushRandom(10);
    KitTestPushRandom(height_draw);
    KitTestPushRandom(10);
  }
};

TEST_F(Effects, AddTakesTheFirstFreeEntry) {
  add_effect(1, 1, 2, 3);
  add_effect(31, 4, 5, 6);
  EXPECT_EQ(effects.kind[0], 1);
  EXPECT_EQ(effects.kind[1], 31);
  EXPECT_EQ(effects.x[1], 4.0f);
  EXPECT_EQ(effects.y[1], 5.0f);
  EXPECT_EQ(effects.z[1], 6.0f);
  // Entry 0 is freed but keeps a stale age and drift, so the next add has to reuse it and zero
  // both fields.
  effects.kind[0] = 0;
  effects.age[0] = 9;
  effects.drift[0] = 6;
  add_effect(55, 0, 0, 0);
  EXPECT_EQ(effects.kind[0], 55);
  EXPECT_EQ(effects.age[0], 0);
  EXPECT_EQ(effects.drift[0], 0);
  // A kind nothing would ever age out is not taken.
  add_effect(70, 0, 0, 0);
  // A negative kind is refused as well, so only kinds 1 and 55 stay live.
  add_effect(-3, 0, 0, 0);
  EXPECT_EQ(live(), 2);
}

TEST_F(Effects, CrowdedPoolGivesFirefliesUpFirst) {
  // The two cases sit on either side of the crowding limit. With 25 live entries, add_effect
  // replaces the firefly at entry 7 instead of taking free entry 25. With 24, it takes entry 24
  // and leaves the firefly alone.
  for (int live_before : {24, 25}) {
    SetUp();
    for (int i = 0; i < live_before; ++i) {
      effects.kind[i] = 31;
      // At height 5000 the firefly at entry 7 stays in the air through age_effects, so it neither
      // lands nor respawns before the live count is taken.
      effects.y[i] = 5000.0f;
    }
    effects.kind[7] = EFFECT_FIREFLY;
    // age_effects sets effect_live_count, and add_effect's crowding choice follows that count. The
    // ASSERT checks that the count matches live_before before anything is added.
    age_effects();
    ASSERT_EQ(effect_live_count, live_before);
    add_effect(1, 0, 0, 0);
    if (live_before == 25) {
      EXPECT_EQ(effects.kind[7], 1);
      EXPECT_EQ(effects.kind[25], 0);
    } else {
      EXPECT_EQ(effects.kind[7], EFFECT_FIREFLY);
      EXPECT_EQ(effects.kind[24], 1);
    }
  }
  // A full pool without fireflies drops the new effect.
  SetUp();
  for (int i = 0; i < EFFECT_COUNT; ++i) effects.kind[i] = 31;
  age_effects();
  add_effect(1, 7, 7, 7);
  for (int i = 0; i < EFFECT_COUNT; ++i) EXPECT_EQ(effects.kind[i], 31);
}

// Each row gives a kind at the edge of its band, how many age_effects calls it survives, and how
// far it moves per call. For example, kind 50 sinks 2 a call, reaches y 954 after 23 calls, and is
// freed on the 24th without moving.
TEST_F(Effects, LifetimesByKind) {
  struct Case {
    int kind, frames;
    float y_step;
  } cases[] = {{1, 15, 0}, {9, 15, 0}, {10, 12, 0}, {31, 12, 0}, {49, 12, 0}, {50, 24, -2}, {59, 24, -2}};
  for (const Case& c : cases) {
    SetUp();
    add_effect(c.kind, 0, 1000, 0);
    for (int frame = 1; frame < c.frames; ++frame) {
      age_effects();
      ASSERT_EQ(effects.kind[0], c.kind) << "kind " << c.kind << " frame " << frame;
      EXPECT_EQ(effects.age[0], frame);
      EXPECT_EQ(effects.y[0], 1000 + c.y_step * frame);
    }
    age_effects();
    EXPECT_EQ(effects.kind[0], 0) << "kind " << c.kind;
    EXPECT_EQ(effects.y[0], 1000 + c.y_step * (c.frames - 1)) << "a freed marker sinks no more";
  }
}

TEST_F(Effects, SparkleHandsOverAndFadesOut) {
  effects.kind[3] = EFFECT_SPARKLE;
  effects.age[3] = 298;
  effects.y[3] = 700;
  // At age 298, one call moves it to 299 and raises it by one unit. The next call, at 299,
  // triggers the hand-over.
  age_effects();
  EXPECT_EQ(effects.kind[3], EFFECT_SPARKLE);
  EXPECT_EQ(effects.age[3], 299);
  EXPECT_EQ(effects.y[3], 701.0f);
  // The hand-over places a new sparkle, so its three placement draws have to be queued first.
  push_placement(4);
  age_effects();
  EXPECT_EQ(effects.kind[3], EFFECT_SPARKLE_FADING);
  EXPECT_EQ(effects.age[3], 300);
  // The new one starts in the first free entry, around the heroine.
  EXPECT_EQ(effects.kind[0], EFFECT_SPARKLE);
  EXPECT_EQ(effects.x[0], 1000.0f);
  EXPECT_EQ(effects.y[0], 300.0f + 4 * 50 + 25);
  EXPECT_EQ(effects.z[0], -2000.0f);
  EXPECT_EQ(effects.age[0], 0);
  // The fading one rises for 300 more frames and is gone.
  for (int frame = 1; frame < 300; ++frame) age_effects();
  EXPECT_EQ(effects.kind[3], EFFECT_SPARKLE_FADING);
  // The fading sparkle's age counts down by one a call from 300 and reaches 1 after 299 calls. It
  // rises one unit each call, so y goes from 702 to 1001.
  EXPECT_EQ(effects.age[3], 1);
  EXPECT_EQ(effects.y[3], 702.0f + 299);
  age_effects();
  EXPECT_EQ(effects.kind[3], 0);
  EXPECT_EQ(effects.age[3], 0);
}

TEST_F(Effects, FireflyFadesInWhileFalling) {
  effects.kind[0] = EFFECT_FIREFLY;
  effects.y[0] = 3000;
  // Over 130 calls the firefly falls one unit a call. Its age rises as it fades in but stops at
  // 120.
  for (int frame = 1; frame <= 130; ++frame) age_effects();
  EXPECT_EQ(effects.age[0], 120);
  EXPECT_EQ(effects.y[0], 2870.0f);
  EXPECT_EQ(effects.kind[0], EFFECT_FIREFLY);
  EXPECT_EQ(effects.drift[0], 0);
}

TEST_F(Effects, FireflyLandsAndDriftsDownhill) {
  struct Case {
    const char* what;
    int h_here, h_left, h_right, h_down, h_up;
    int drift;
  } cases[] = {
      {"flat", 20, 20, 20, 20, 20, 0},
      {"lower to -x", 20, 10, 20, 20, 20, 4},
      {"lower to +x", 20, 20, 0, 20, 20, 6},
      {"lower to -z", 20, 20, 20, 10, 20, 2},
      {"lower to +z", 20, 20, 20, 20, 0, 8},
      {"z wins over x", 20, 10, 20, 20, 0, 8},
      {"-x before +x", 20, 0, 0, 20, 20, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    // height_grid is indexed [x][z], so [9][10] is the -x neighbour and [10][9] the -z one. The
    // drift codes 4, 6, 2 and 8 move the firefly along -x, +x, -z and +z, as the drift test below
    // shows.
    height_grid[10][10] = (int8_t)c.h_here;
    height_grid[9][10] = (int8_t)c.h_left;
    height_grid[11][10] = (int8_t)c.h_right;
    height_grid[10][9] = (int8_t)c.h_down;
    height_grid[10][11] = (int8_t)c.h_up;
    put_firefly(10, 1050, 120);  // falls to 1049: level (1049 - 150) / 300 = 2 meets the floor at 20
    age_effects();
    // Landing at full age switches it to the fading kind and keeps age 120, from which the fade
    // then counts down.
    EXPECT_EQ(effects.kind[0], EFFECT_FIREFLY_FADING) << c.what;
    EXPECT_EQ(effects.age[0], 120) << c.what;
    EXPECT_EQ(effects.drift[0], c.drift) << c.what;
  }
  // One frame higher up it is still in the air.
  SetUp();
  height_grid[10][10] = 20;
  height_grid[9][10] = 0;
  // This firefly falls only to 1050, which is level (1050 - 150) / 300 = 3, above the floor's
  // level 2. It therefore neither lands nor drifts toward the lower -x side.
  put_firefly(10, 1051, 120);
  age_effects();
  EXPECT_EQ(effects.kind[0], EFFECT_FIREFLY);
  EXPECT_EQ(effects.drift[0], 0);
}

TEST_F(Effects, FireflyLandingCountsWaterAndStones) {
  struct Case {
    const char* what;
    int height, object;
    float y;
    bool lands;
  } cases[] = {
      {"wall lands at any height", 110, 0, 9000, true},
      {"water counts as ground level", 105, 0, 449, true},
      {"water, above the ground level", 105, 0, 451, false},
      {"a spirit stone is two levels high", 0, 22, 1049, true},
      {"above the stone", 0, 22, 1051, false},
      {"a spirit counts nothing", 0, 12, 1049, false},
      {"a stone on a high floor reaches 100", 80, 21, 9000, true},
  };
  for (const Case& c : cases) {
    SetUp();
    height_grid[20][20] = (int8_t)c.height;
    object_grid[20][20] = c.object;
    // Placed one unit above c.y so that one call's fall brings it to c.y. For the water cell, 449
    // becomes 448, level (448 - 150) / 300 = 0, while 451 becomes 450, level 1.
    put_firefly(20, c.y + 1, 120);
    age_effects();
    EXPECT_EQ(effects.kind[0] == EFFECT_FIREFLY_FADING, c.lands) << c.what;
  }
}

TEST_F(Effects, FireflyNotYetBrightKeepsGlowingWhenItLands) {
  height_grid[20][20] = 20;
  height_grid[20][19] = 0;
  // Age 50 is below the 120 where fade-in stops. It falls to 499, level 1, which is under the
  // floor's level 2, so it lands. It keeps its kind and its rising age, and still takes drift 2
  // toward the lower -z cell.
  put_firefly(20, 500, 50);
  age_effects();
  EXPECT_EQ(effects.kind[0], EFFECT_FIREFLY);
  EXPECT_EQ(effects.age[0], 51);
  EXPECT_EQ(effects.drift[0], 2);
}

TEST_F(Effects, FireflyDriftsUntilTheClockStopsIt) {
  struct Case {
    int drift;
    float dx, dz;
  } cases[] = {{4, -4, 0}, {6, 4, 0}, {8, 0, 4}, {2, 0, -4}, {0, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    // Height 5000 keeps it in the air, so only the drift moves it, 4 units a call.
    put_firefly(30, 5000, 0);
    effects.drift[0] = c.drift;
    age_effects();
    EXPECT_EQ(effects.x[0], cell_centre(30) + c.dx);
    EXPECT_EQ(effects.z[0], cell_centre(30) + c.dz);
    EXPECT_EQ(effects.drift[0], c.drift);
  }
  for (int draw : {2, 3}) {
    SetUp();
    // With anim_clock at 20, one random draw is taken for the drifting firefly. A draw of 2 clears
    // the drift and a draw of 3 keeps it.
    anim_clock = 20;
    effects.kind[0] = EFFECT_FIREFLY;
    effects.drift[0] = 6;
    effects.y[0] = 5000;
    KitTestPushRandom(draw);
    age_effects();
    EXPECT_EQ(effects.drift[0], draw < 3 ? 0 : 6);
  }
}

TEST_F(Effects, FireflyComesBackNearTheHeroine) {
  struct Case {
    const char* what;
    int kind, age;
    float y;
  } cases[] = {
      {"faded out", EFFECT_FIREFLY_FADING, 1, 5000},
      {"fell to the ground", EFFECT_FIREFLY, 120, 1},
      {"fading one fell to the ground", EFFECT_FIREFLY_FADING, 60, 0.5f},
  };
  for (const Case& c : cases) {
    SetUp();
    // Each case ends a firefly's life in a different way: a fading one at age 1, or a firefly of
    // either kind dropping to ground level 0 from y 1 or 0.5.
    effects.kind[0] = c.kind;
    effects.age[0] = c.age;
    effects.y[0] = c.y;
    effects.drift[0] = 6;
    push_placement(7);
    age_effects();
    // The replacement takes the freed entry and is not aged in the same pass.
    EXPECT_EQ(effects.kind[0], EFFECT_FIREFLY) << c.what;
    EXPECT_EQ(effects.age[0], 0) << c.what;
    EXPECT_EQ(effects.drift[0], 0) << c.what;
    EXPECT_EQ(effects.x[0], 1000.0f) << c.what;
    // The height draw of 7 gives 300 + 2 * 50 + 1500 = 1900.
    EXPECT_EQ(effects.y[0], 300.0f + 2 * 50 + 1500) << c.what;
    EXPECT_EQ(effects.z[0], -2000.0f) << c.what;
    EXPECT_EQ(live(), 1) << c.what;
  }
}

TEST_F(Effects, FirefliesOffTheFloorLandAndPickNoDrift) {
  // Over the floor's edge cells and beyond the floor the grid reads as wall.
  struct Case {
    int cell_x, cell_z;
  } cases[] = {{0, 30}, {59, 30}, {30, 0}, {-3, 30}, {30, 75}, {200, -200}};
  for (const Case& c : cases) {
    SetUp();
    // With every in-range cell at 120, no neighbour is lower. Drift must therefore stay 0 whether
    // the cell lookups fall inside the grid or outside it, such as at cell -3 or 200.
    for (int x = 0; x < 60; ++x)
      for (int z = 0; z < 60; ++z) height_grid[x][z] = 120;
    effects.kind[0] = EFFECT_FIREFLY;
    effects.age[0] = 120;
    effects.x[0] = cell_centre(c.cell_x);
    effects.z[0] = cell_centre(c.cell_z);
    effects.y[0] = 9000;
    age_effects();
    EXPECT_EQ(effects.kind[0], EFFECT_FIREFLY_FADING) << c.cell_x << "," << c.cell_z;
    EXPECT_EQ(effects.drift[0], 0) << c.cell_x << "," << c.cell_z;
  }
}

}  // namespace
