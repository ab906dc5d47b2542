// Terrain affinity: proximity weights, the ring of offsets, stones and
// spirits around a cell, the cell itself, the grid's edges and the leanings
// of areas and floors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "actors/terrain.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"
#include "game_reset.h"

namespace {

// Checks how the terrain code scores fire, water, wind and earth around a grid cell: the weight a
// cell gets from its distance, the order in which ring codes visit offsets, and the totals that
// stones, spirits, the cell's own height and object, the area and floor, a trial form and the home
// backdrop add up to. The fixture resets the game state, and `at` runs compute_terrain_affinity
// and reads the four globals back into a Totals, so whole results can be compared with ==.
// Table-driven tests call SetUp again for each case, because the grids and area are globals that
// would otherwise carry over.
struct Totals {
  int fire, water, wind, earth;
  bool operator==(const Totals&) const = default;
};

// Lets gtest print a failing Totals as its four numbers in field order.
std::ostream& operator<<(std::ostream& os, const Totals& t) {
  return os << "{" << t.fire << ", " << t.water << ", " << t.wind << ", " << t.earth << "}";
}

class Terrain : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    current_area = AREA_CASTLE_GROUNDS;
  }

  // terrain_affinity indices 0 to 3 map to fire, water, wind and earth, the order of Totals'
  // fields.
  Totals at(int x, int z) {
    compute_terrain_affinity(x, z);
    return {terrain_affinity[0], terrain_affinity[1], terrain_affinity[2], terrain_affinity[3]};
  }
};

// The weight depends only on the two distances: 6 on the cell, 5 one step straight, 4 one
// diagonal, down to 0 once a cell is too far, e.g. (3, 2) or (4, 0).
TEST_F(Terrain, ProximityWeightsFallOffAndAreSymmetric) {
  struct Case {
    int dx, dz, weight;
  } cases[] = {{0, 0, 6},  {1, 0, 5},  {0, -1, 5}, {1, 1, 4},  {2, 0, 3},  {-2, 1, 2},
               {3, 0, 1},  {0, -3, 1}, {3, 1, 1},  {-1, 3, 1}, {2, 2, 1},  {3, 2, 0},
               {3, 3, 0},  {4, 0, 0},  {0, -4, 0}, {-9, 9, 0}};
  for (const Case& c : cases) {
    int32_t w = -1;
    get_proximity_weight(c.dx, c.dz, &w);
    EXPECT_EQ(w, c.weight) << c.dx << "," << c.dz;
  }
  // Mirroring x and swapping the axes covers every symmetry of the square, including mirroring z.
  for (int dx = -3; dx <= 3; ++dx)
    for (int dz = -3; dz <= 3; ++dz) {
      int32_t a, b, d;
      get_proximity_weight(dx, dz, &a);
      get_proximity_weight(-dx, dz, &b);
      get_proximity_weight(dz, dx, &d);
      EXPECT_EQ(a, b);
      EXPECT_EQ(a, d);
    }
}

TEST_F(Terrain, RingOffsetsGoOutwardRingByRingWithoutRepeats) {
  std::set<std::pair<int, int>> seen;
  int last_distance = 0;
  // Codes must never move inward by Manhattan distance and must never repeat an offset.
  for (int code = 0; code < RING_CODE_COUNT; ++code) {
    int32_t dx = 99, dz = 99;
    get_ring_cell_offset(code, &dx, &dz);
    int distance = std::abs(dx) + std::abs(dz);
    EXPECT_GE(distance, last_distance) << "code " << code;
    EXPECT_TRUE(seen.insert({dx, dz}).second) << "code " << code;
    last_distance = distance;
  }
  struct Case {
    int code, dx, dz;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {4, -1, 0}, {7, -1, -1}, {13, 1, 2},
               {20, -1, 2}, {26, 2, 2}, {36, -1, 3}, {40, -4, 0}};
  for (const Case& c : cases) {
    int32_t dx, dz;
    get_ring_cell_offset(c.code, &dx, &dz);
    EXPECT_EQ(dx, c.dx) << "code " << c.code;
    EXPECT_EQ(dz, c.dz) << "code " << c.code;
  }
  // Out-of-range codes must leave both outputs untouched, so they start as 7 and 8.
  for (int code : {-1, 41, 1000}) {
    int32_t dx = 7, dz = 8;
    get_ring_cell_offset(code, &dx, &dz);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dz, 8);
  }
}

TEST_F(Terrain, StonesAndSpiritsAroundTheCell) {
  struct Stone {
    int dx, dz, object;
  };
  struct Case {
    const char* what;
    std::vector<Stone> stones;
    Totals expected;
  } cases[] = {
      {"nothing", {}, {0, 0, 0, 0}},
      {"fire stone on the cell", {{0, 0, 21}}, {6, -6, 0, 0}},
      {"fire stone two away, water spirit beside", {{0, 2, 21}, {1, 0, 12}}, {1, -1, 0, 0}},
      {"wind stone at (3, 3)", {{3, 3, 23}}, {0, 0, 0, 0}},
      {"earth stone at (-3, 1)", {{-3, 1, 24}}, {0, 0, -1, 1}},
      {"water stone and wind spirit", {{-1, -1, 22}, {0, 1, 13}}, {-4, 4, 2, -2}},
      {"magic circle stone beside", {{1, 0, 31}}, {0, 0, 2, -2}},
      {"earth spirit at weight 1 halves to 0", {{3, 0, 14}}, {0, 0, 0, 0}},
      {"fire and water stones cancel", {{0, 1, 21}, {0, -1, 22}}, {0, 0, 0, 0}},
      {"other objects count nothing", {{0, 0, 1021}, {1, 0, 35}, {0, 1, 4001}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Offsets are taken from cell (20, 20), far from the edges. A spirit counts half its weight,
    // rounded down: in the third case the fire stone at weight 3 and the water spirit at 5 / 2 = 2
    // leave fire 1.
    for (const Stone& s : c.stones) object_grid[20 + s.dx][20 + s.dz] = s.object;
    EXPECT_EQ(at(20, 20), c.expected) << c.what;
  }
}

// Heights 22 and 92 lean to earth and height 5 leans to water, each by 8. Object 32 adds fire 8,
// which on height 5 cancels the water.
TEST_F(Terrain, TheCellItself) {
  struct Case {
    int height, object;
    Totals expected;
  } cases[] = {
      {22, 0, {0, 0, -8, 8}}, {92, 0, {0, 0, -8, 8}}, {21, 0, {0, 0, 0, 0}},
      {12, 0, {0, 0, 0, 0}},  {5, 0, {-8, 8, 0, 0}},  {105, 0, {0, 0, 0, 0}},
      {0, 32, {8, -8, 0, 0}}, {5, 32, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    height_grid[20][20] = (int8_t)c.height;
    object_grid[20][20] = c.object;
    EXPECT_EQ(at(20, 20), c.expected) << c.height << "/" << c.object;
  }
  // A double-marker floor next door counts nothing.
  SetUp();
  height_grid[21][20] = 22;
  EXPECT_EQ(at(20, 20), (Totals{0, 0, 0, 0}));
}

// A water stone on (0, 0) counts 6 from itself and 4 from the diagonal (1, 1). The wind stone at
// (-1, -2) from (59, 59) counts 2.
TEST_F(Terrain, OnlyCellsOnTheFloorCount) {
  // Objects in the grid's margin (past cell 59) and wrapped neighbours are not
  // part of the floor.
  object_grid[60][59] = 21;
  object_grid[59][60] = 21;
  object_grid[61][61] = 21;
  EXPECT_EQ(at(59, 59), (Totals{0, 0, 0, 0}));
  object_grid[0][0] = 22;
  EXPECT_EQ(at(1, 1), (Totals{-4, 4, 0, 0}));
  EXPECT_EQ(at(0, 0), (Totals{-6, 6, 0, 0}));
  object_grid[58][57] = 23;
  EXPECT_EQ(at(59, 59), (Totals{0, 0, 2, -2}));
}

TEST_F(Terrain, AreasAndFloorsLeanTowardAnElement) {
  struct Case {
    int area, floor;
    Totals expected;
  } cases[] = {
      {1, 0, {0, 0, 0, 0}},   {4, 0, {0, 1, 0, 0}},   {4, 7, {0, 1, 0, 0}},
      {6, 3, {0, 0, 0, 1}},   {6, 2, {0, 0, 0, 0}},   {3, 0, {4, 0, 0, 0}},
      {3, 1, {2, 0, 0, 0}},   {3, 2, {2, 0, 0, 0}},   {3, 20, {0, 0, 0, 0}},
      {5, 1, {0, 0, 2, 0}},   {5, 5, {0, 0, 2, 0}},   {5, 6, {0, 0, 0, 0}},
      {5, 11, {0, 0, 1, 0}},  {5, 16, {0, 0, 1, 0}},  {7, 0, {0, 0, 0, 1}},
      {7, 4, {0, 0, 0, 5}},   {19, 0, {0, 0, 3, 0}},  {19, 7, {0, 0, 3, 0}},
      {19, 9, {0, 0, 3, 0}},  {19, 1, {4, 0, 0, 0}},  {19, 2, {0, 4, 0, 0}},
      {19, 3, {0, 0, 4, 0}},  {19, 4, {0, 0, 0, 4}},  {19, 5, {0, 0, 0, 0}},
      {19, 11, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    EXPECT_EQ(at(30, 30), c.expected) << "area " << c.area << " floor " << c.floor;
  }
  // The bonus comes after the cancelling: water hall with a fire stone on the cell.
  SetUp();
  current_area = AREA_WATER_HALL;
  object_grid[30][30] = 21;
  // The fire stone alone gives {6, -6}. The hall's +1 water is added afterwards, making -5 rather
  // than being cancelled against fire.
  EXPECT_EQ(at(30, 30), (Totals{6, -5, 0, 0}));
}

TEST_F(Terrain, GrandTrialFormSetsTheFieldElement) {
  struct Case {
    int form;
    Totals expected;
  } cases[] = {
      {0, {0, 0, 2, -2}},  {1, {10, -10, 2, -2}}, {2, {-10, 10, 2, -2}},
      {3, {0, 0, 10, -10}}, {4, {0, 0, -10, 10}}, {5, {0, 0, 2, -2}},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = AREA_SHIP;
    current_floor = 11;
    object_grid[31][30] = 31;  // wind 2 from a magic circle's stone
    // Form 3 gives wind 10, not 12, so a form sets its pair outright instead of adding to the
    // stone's 2. Forms 0 and 5 leave the stone's result as it is.
    object_state_table[1590][15] = c.form;
    EXPECT_EQ(at(30, 30), c.expected) << "form " << c.form;
  }
}

TEST_F(Terrain, NothingWhileTheHomeBackdropIsShown) {
  current_area = AREA_LABYRINTH;
  current_floor = 4;
  object_grid[30][30] = 21;
  home_backdrop = 1;
  // Seeding a stale value shows that the result is zeroed, not just left as it was.
  terrain_affinity[2] = 99;
  EXPECT_EQ(at(30, 30), (Totals{0, 0, 0, 0}));
}

}  // namespace
