// Grid queries: the step answers by height, block tops, water and blocking
// objects, the climb limit, cells off the floor, occupancy by enemies and the
// heroine, the cell outline and the spirit scatter.
#include "floor_build_fixture.h"
#include "floors/grid_queries.h"

namespace {

class GridQueries : public FloorBuildTest {
 protected:
  void SetUp() override {
    FloorBuildTest::SetUp();
    player_cell_x = 10;
    player_cell_z = 10;
    scratch_flag = 0;
  }
};

float step(int x, int z, int level) {
  check_step(x, z, level);
  return scratch_floats[0];
}

float step_limited(int x, int z, int level, int limit) {
  check_step_limited(x, z, level, limit);
  return scratch_floats[0];
}

TEST_F(GridQueries, StepAnswersByHeightBlockTopAndWater) {
  struct Case {
    int level, height, object;
    float answer;
  } cases[] = {
      {0, 0, 0, 0.0f},   {0, 5, 0, 0.0f},    {0, 10, 0, 1.0f},   {0, 20, 0, 1.0f},
      {0, 30, 0, 2.0f},  {0, 105, 0, 2.0f},  {0, 110, 0, 2.0f},  {0, 120, 0, 2.0f},
      {2, 21, 0, 0.0f},  {2, 31, 0, 1.0f},   {2, 22, 0, 0.0f},   {3, 32, 0, 0.0f},
      {2, 11, 0, 0.0f},  {0, 12, 0, 1.0f},   {5, 5, 0, 0.0f},    {9, 90, 0, 0.0f},
      // Blocking objects whatever the height; items and equipment do not block.
      {0, 0, 22, 2.0f},  {0, 0, 20, 2.0f},   {0, 0, 29, 2.0f},   {0, 0, 60, 2.0f},
      {0, 0, 79, 2.0f},  {0, 0, 4001, 2.0f}, {0, 0, 6000, 2.0f}, {0, 0, 1001, 0.0f},
      {0, 0, 2000, 0.0f}, {0, 0, 3010, 0.0f}, {0, 0, 6001, 0.0f}, {0, 0, 31, 0.0f},
      {0, 0, 19, 0.0f},  {0, 0, 80, 0.0f},
  };
  for (const Case& c : cases) {
    height_grid[20][20] = (int8_t)c.height;
    object_grid[20][20] = c.object;
    EXPECT_EQ(step(20, 20, c.level), c.answer)
        << "level " << c.level << " height " << c.height << " object " << c.object;
  }
}

TEST_F(GridQueries, LimitedStepClimbsAtLeastOneLevelAndAtMostTheLimit) {
  struct Case {
    int level, limit, height;
    float answer;
  } cases[] = {
      {0, 3, 30, 1.0f}, {0, 3, 40, 2.0f}, {0, 0, 10, 1.0f}, {0, 0, 20, 2.0f},
      {0, 1, 10, 1.0f}, {0, 1, 20, 2.0f}, {0, 2, 20, 1.0f}, {1, 2, 30, 1.0f},
      {1, 2, 40, 2.0f}, {0, 3, 0, 0.0f},  {0, 9, 105, 2.0f}, {0, -4, 10, 1.0f},
  };
  for (const Case& c : cases) {
    height_grid[30][30] = (int8_t)c.height;
    EXPECT_EQ(step_limited(30, 30, c.level, c.limit), c.answer)
        << "level " << c.level << " limit " << c.limit << " height " << c.height;
  }
}

TEST_F(GridQueries, StepsOffTheFloorAreBlocked) {
  // Cells just off the floor: the margin of the grid holds zeros that would
  // read as open floor if the queries looked at it.
  const int off[][2] = {{-1, 5}, {60, 5}, {5, -1}, {5, 60}, {81, 81}, {-100, 3}, {2000, 2000}};
  for (const auto& c : off) {
    EXPECT_EQ(step(c[0], c[1], 9), 2.0f) << c[0] << "," << c[1];
    EXPECT_EQ(step_limited(c[0], c[1], 9, 9), 2.0f) << c[0] << "," << c[1];
  }
  EXPECT_EQ(step(0, 0, 0), 0.0f);
  EXPECT_EQ(step(59, 59, 0), 0.0f);
}

TEST_F(GridQueries, OccupancyByEnemiesAndTheHeroine) {
  enemy_kind[2] = 7;
  enemy_cell_x[2] = 12;
  enemy_cell_z[2] = 14;
  enemy_kind[4] = 0;  // a free slot still holding a cell
  enemy_cell_x[4] = 13;
  enemy_cell_z[4] = 14;
  enemy_kind[1] = 3;  // an enemy standing on the heroine's cell
  enemy_cell_x[1] = 10;
  enemy_cell_z[1] = 10;
  struct Case {
    int self, x, z;
    float answer;
  } cases[] = {
      {-1, 10, 10, 2.0f},  // the heroine asking about her own cell sees the enemy there
      {1, 10, 10, 3.0f},   // the heroine wins over an enemy on the same cell
      {2, 10, 10, 3.0f},   {-2, 10, 10, 3.0f}, {-5, 10, 10, 3.0f},
      {2, 12, 14, 0.0f},   // an enemy does not block itself
      {0, 12, 14, 2.0f},   {-1, 12, 14, 2.0f}, {-2, 12, 14, 2.0f},
      {0, 13, 14, 0.0f},   // free slots do not count
      {0, 11, 11, 0.0f},
  };
  for (const Case& c : cases) {
    check_cell_occupied(c.self, c.x, c.z);
    EXPECT_EQ(scratch_floats[1], c.answer) << "self " << c.self << " at " << c.x << "," << c.z;
  }
  enemy_kind[1] = 0;
  check_cell_occupied(-1, 10, 10);
  EXPECT_EQ(scratch_floats[1], 0.0f) << "the heroine's own cell is free to her";
}

TEST_F(GridQueries, OutlineIsASquare50InsideTheCell2AboveItsFloor) {
  current_room_x = 1;
  current_room_z = 2;
  height_grid[20][33] = 21;
  KitTestClearTrace();
  draw_cell_outline(20, 33);
  // x = 20 * 600 - 4200 - 9000 = -1200; z = 33 * 600 - 4200 - 18000 = -2400; y = 600 + 2.
  std::vector<std::string> lines;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == "DrawWorldLine") lines.push_back(e.args);
  const std::vector<std::string> expected = {
      "-1450.0 602.0 -2650.0 -950.0 602.0 -2650.0 9b9bff",
      "-950.0 602.0 -2650.0 -950.0 602.0 -2150.0 9b9bff",
      "-950.0 602.0 -2150.0 -1450.0 602.0 -2150.0 9b9bff",
      "-1450.0 602.0 -2150.0 -1450.0 602.0 -2650.0 9b9bff",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(GridQueries, OutlineHeightsAndCellsThatDrawNothing) {
  struct Case {
    int x, z, height;
    int lines;
    float y;
  } cases[] = {
      {5, 5, 0, 4, 2.0f},     {5, 5, 5, 4, 2.0f},     {5, 5, 90, 4, 2702.0f},
      {5, 5, 105, 4, 2.0f},   // water: its floor is at 0
      {5, 5, 32, 4, 902.0f},  {5, 5, 110, 0, 0.0f},   {5, 5, 120, 0, 0.0f},
      {-1, 5, 0, 0, 0.0f},    {60, 5, 0, 0, 0.0f},    {5, 60, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    if (is_floor_cell(c.x, c.z)) height_grid[c.x][c.z] = (int8_t)c.height;
    KitTestClearTrace();
    draw_cell_outline(c.x, c.z);
    ASSERT_EQ(KitTestCountTrace("DrawWorldLine"), c.lines) << c.x << "," << c.z << " h " << c.height;
    if (c.lines == 0) continue;
    float ax, ay, az;
    ASSERT_EQ(sscanf(KitTestTrace()[0].args.c_str(), "%f %f %f", &ax, &ay, &az), 3);
    EXPECT_EQ(ay, c.y) << "height " << c.height;
  }
}

TEST_F(GridQueries, ScatterDropsSpiritsOnFreeLevelFloorNearTheHeroine) {
  // Three tries: (dx, dz) = draws - 2.
  height_grid[8][12] = 0;                    // try 1: (-2, +2) free floor
  height_grid[11][10] = 21;                  // try 2: (+1, 0) a block: refused
  object_grid[10][9] = 1005;                 // try 3: (0, -1) an item: refused
  for (int v : {0, 4, 3, 2, 2, 1}) KitTestPushRandom(v);
  scatter_spirits_near_player(3);
  EXPECT_EQ(object_grid[8][12], 13);
  EXPECT_EQ(object_grid[11][10], 0);
  EXPECT_EQ(object_grid[10][9], 1005);
  EXPECT_EQ(scratch_flag, 1);

  // Water, walls, the heroine's own cell and a repeated cell.
  scratch_flag = 0;
  height_grid[9][10] = 105;
  height_grid[10][11] = 120;
  for (int v : {1, 2, 2, 3, 2, 2}) KitTestPushRandom(v);
  scatter_spirits_near_player(1);
  EXPECT_EQ(object_grid[9][10], 0);
  EXPECT_EQ(object_grid[10][11], 0);
  EXPECT_EQ(object_grid[10][10], 11) << "the heroine's own cell may be picked";
  EXPECT_EQ(scratch_flag, 1);

  // Nothing placed leaves the caller's flag alone.
  scratch_flag = 0;
  for (int v : {1, 2, 2, 3, 2, 2}) KitTestPushRandom(v);
  scatter_spirits_near_player(2);
  EXPECT_EQ(object_grid[10][10], 11);
  EXPECT_EQ(scratch_flag, 0);
}

TEST_F(GridQueries, ScatterBesideTheFloorEdgePlacesNothingOutside) {
  player_cell_x = 0;
  player_cell_z = 59;
  // (-2, +2), (-1, +1), (0, +1): all off the floor.
  for (int v : {0, 4, 1, 3, 2, 3}) KitTestPushRandom(v);
  scatter_spirits_near_player(4);
  EXPECT_EQ(scratch_flag, 0);
  // The grid margin next to the floor stays untouched.
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      ASSERT_EQ(object_grid[x][z], 0) << x << "," << z;
}

}  // namespace
