// The object-state table: storing a floor and applying it again on slice
// floors of both kinds and on floors without a slice, slice bounds, row
// stability, values read back, and the storage list.
#include <algorithm>
#include <map>

#include "floor_fixture.h"

namespace {

int storage_count() {
  int n = 0;
  for (int row = 0; row < OBJECT_STATE_ROWS; ++row)
    if (object_state_table[row][STORAGE_COLUMN] != 0) ++n;
  return n;
}

bool storage_holds(int value) {
  for (int row = 0; row < OBJECT_STATE_ROWS; ++row)
    if (object_state_table[row][STORAGE_COLUMN] == value) return true;
  return false;
}

// Area 2 floor 0 (column 1 from row 0, every open cell owns a row): walls with
// one open strip. Rows go z 50 x 10..16, then z 49 x 10..12.
MapLines strip_floor() {
  MapLines map('-');
  map.row(50, std::string(10, '-') + "00a0010");
  map.row(49, std::string(10, '-') + "000");
  return map;
}

TEST_F(FloorTest, FlagZeroFloorStoresAndRestoresItemsBlocksEquipmentAndSeenMarks) {
  write_map(2, 0, strip_floor());
  enter_floor(2, 0);
  // Play: items, equipment and blocks, some cells seen.
  object_grid[11][50] = 3010;  // equipment on plain floor
  seen_grid[11][50] = 1;
  object_grid[12][50] = 1050;  // item on a one-level block ('a' is height 21)
  seen_grid[13][50] = 1;       // seen and empty
  height_grid[14][50] = 22;    // a two-level block with an item
  object_grid[14][50] = 1060;
  object_grid[15][50] = 3030;  // equipment on a one-level block ('1' raised to 21)
  height_grid[15][50] = 21;
  object_grid[16][50] = 1125;  // an item that vanishes when the floor is left
  object_grid[10][49] = 4005;  // a fixture
  height_grid[11][49] = 22;    // a two-level block with equipment
  object_grid[11][49] = 3020;
  object_grid[12][49] = 23;    // a wind stone

  store_floor_objects();
  const int expected[] = {0, 13010, 2050, -8000, 12060, 14030, -8000, 4005, 15020, 23};
  for (int row = 0; row < 10; ++row) EXPECT_EQ(object_state_table[row][1], expected[row]) << row;
  EXPECT_EQ(object_state_table[10][1], 0);
  EXPECT_EQ(storage_count(), 0);

  // Enter again: fresh map, then the slice.
  read_floor(2, 0);
  apply_floor_objects();
  EXPECT_EQ(seen_grid[10][50], 255);  // unseen empty cell stays unseen
  EXPECT_EQ(object_grid[11][50], 3010);
  EXPECT_EQ(seen_grid[11][50], 1);
  EXPECT_EQ(object_grid[12][50], 1050);
  EXPECT_EQ(height_grid[12][50], 21);
  EXPECT_EQ(seen_grid[12][50], 1);
  EXPECT_EQ(seen_grid[13][50], 1);
  EXPECT_EQ(object_grid[14][50], 1060);
  EXPECT_EQ(height_grid[14][50], 22);
  EXPECT_EQ(object_grid[15][50], 3030);
  EXPECT_EQ(height_grid[15][50], 21);
  EXPECT_EQ(object_grid[16][50], 0);
  EXPECT_EQ(seen_grid[16][50], 1);
  EXPECT_EQ(height_grid[16][50], 0);
  EXPECT_EQ(object_grid[10][49], 4005);
  EXPECT_EQ(object_grid[11][49], 3020);
  EXPECT_EQ(height_grid[11][49], 22);
  EXPECT_EQ(object_grid[12][49], 23);
  // Walls beside seen floor are shown; walls far from it are not.
  EXPECT_EQ(seen_grid[12][51], 1);
  EXPECT_EQ(seen_grid[9][48], 255);
  EXPECT_EQ(seen_grid[30][30], 255);
}

TEST_F(FloorTest, BlockTakenAwayInPlayStaysGoneAndAVanishingItemKeepsOnlyItsBlock) {
  write_map(2, 0, strip_floor());
  enter_floor(2, 0);
  height_grid[12][50] = 10;    // the 'a' block was struck away
  height_grid[13][50] = 21;    // a block placed in play, carrying item 1125
  object_grid[13][50] = 1125;
  store_floor_objects();
  EXPECT_EQ(object_state_table[2][1], 0);
  EXPECT_EQ(object_state_table[3][1], -21);
  read_floor(2, 0);
  apply_floor_objects();
  EXPECT_EQ(height_grid[12][50], 10);
  EXPECT_EQ(height_grid[13][50], 21);
  EXPECT_EQ(object_grid[13][50], 0);
}

// Area 4 floor 2 (column 4 from row 1200, only slots and circles own rows).
MapLines slot_floor() {
  MapLines map('-');
  map.row(40, std::string(9, '-') + "0<000");
  map.row(30, std::string(19, '-') + "0r0");
  map.set(30, 20, 'r');
  return map;
}

TEST_F(FloorTest, FlagOneFloorKeepsSlotsAndSendsOtherItemsHome) {
  write_map(4, 2, slot_floor());
  enter_floor(4, 2);
  object_grid[10][40] = 31;    // a warp stone in the circle
  object_grid[20][30] = 1050;  // an item on a slot
  object_grid[11][40] = 1077;  // items and equipment off the slots
  object_grid[21][30] = 3012;
  store_floor_objects();
  EXPECT_EQ(object_state_table[1200][4], 31);
  EXPECT_EQ(object_state_table[1201][4], 1050);
  EXPECT_EQ(object_state_table[1202][4], 0);
  EXPECT_TRUE(storage_holds(77));
  EXPECT_TRUE(storage_holds(3012));
  EXPECT_EQ(storage_count(), 2);

  read_floor(4, 2);
  apply_floor_objects();
  EXPECT_EQ(object_grid[10][40], 31);
  EXPECT_EQ(object_grid[20][30], 1050);
  EXPECT_EQ(object_grid[11][40], 0);
  EXPECT_EQ(object_grid[21][30], 0);
  // A filled slot lights the 5 x 5 cells around it; an empty one nothing.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dz = -2; dz <= 2; ++dz) EXPECT_EQ(seen_grid[20 + dx][30 + dz], 1);
  EXPECT_EQ(seen_grid[23][30], 255);
  EXPECT_EQ(seen_grid[30][20], 255);
}

TEST_F(FloorTest, SlotRowsStayPutWhenACellTypeChangesInPlay) {
  write_map(4, 2, slot_floor());
  enter_floor(4, 2);
  object_grid[20][30] = 1050;
  object_grid[30][20] = 3010;
  cell_type_grid[10][40] = CELL_RETURN_POINT;  // the circle became a return point
  store_floor_objects();
  EXPECT_EQ(object_state_table[1201][4], 1050);
  EXPECT_EQ(object_state_table[1202][4], 13010);
  read_floor(4, 2);
  apply_floor_objects();
  EXPECT_EQ(object_grid[20][30], 1050);
  EXPECT_EQ(object_grid[30][20], 3010);
  EXPECT_EQ(object_grid[10][40], 0);
}

TEST_F(FloorTest, FloorsWithoutSliceSendItemsHomeAndTheSouthForestDropsSmallOnes) {
  write_map(9, 0, MapLines('0'));
  enter_floor(9, 0);
  object_grid[5][5] = 1050;
  object_grid[6][5] = 3010;
  object_grid[7][5] = 21;
  store_floor_objects();
  EXPECT_TRUE(storage_holds(50));
  EXPECT_TRUE(storage_holds(3010));
  EXPECT_EQ(storage_count(), 2);

  memset(object_state_table, 0, sizeof object_state_table);
  write_map(30, 0, MapLines('0'));
  enter_floor(30, 0);
  object_grid[5][5] = 1050;
  object_grid[6][5] = 1095;
  object_grid[7][5] = 3010;
  object_grid[8][5] = 1089;
  object_grid[9][5] = 1090;
  store_floor_objects();
  EXPECT_FALSE(storage_holds(50));
  EXPECT_FALSE(storage_holds(89));
  EXPECT_TRUE(storage_holds(95));
  EXPECT_TRUE(storage_holds(90));
  EXPECT_TRUE(storage_holds(3010));
  EXPECT_EQ(storage_count(), 3);

  // Entering a floor without a slice only shows walls beside seen floor.
  object_grid[1][1] = 1050;
  apply_floor_objects();
  EXPECT_EQ(object_grid[1][1], 1050);
}

TEST_F(FloorTest, AFullSliceNeverWritesPastItsEndAndSendsSurplusItemsHome) {
  // Area 5 floor 23: column 5 from row 1520, ended by the fixed cell at 1590.
  write_map(5, 23, MapLines('0'));
  enter_floor(5, 23);
  for (int n = 0; n < 100; ++n) object_grid[n % 60][59 - n / 60] = 1001 + n;
  object_state_table[1519][5] = 777;  // the end of the slice before it
  object_state_table[1590][5] = 1;    // the fixed flag cell
  store_floor_objects();
  EXPECT_EQ(object_state_table[1519][5], 777);
  EXPECT_EQ(object_state_table[1590][5], 1);
  EXPECT_EQ(object_state_table[1520][5], 1001);
  EXPECT_EQ(object_state_table[1589][5], 1070);
  EXPECT_EQ(storage_count(), 30);
  for (int n = 70; n < 100; ++n) EXPECT_TRUE(storage_holds(n + 1)) << n;
  for (int row = 1591; row < OBJECT_STATE_ROWS; ++row) ASSERT_EQ(object_state_table[row][5], 0);

  read_floor(5, 23);
  apply_floor_objects();
  EXPECT_EQ(object_grid[9][58], 1070);
  EXPECT_EQ(object_grid[10][58], 0);  // the 71st cell reads nothing, not the flag cell
  EXPECT_EQ(object_grid[59][0], 0);
}

TEST_F(FloorTest, SliceEndsStopAtTheNextSliceOrAFixedCell) {
  struct EndCase {
    int area, floor, end;
  };
  const EndCase cases[] = {
      {5, 23, 1590}, {5, 16, 1520}, {5, 15, 1400}, {10, 0, 1501}, {10, 1, 1501}, {19, 11, 1590},
      {19, 6, 1591}, {16, 4, 1595}, {3, 0, 1591},  {1, 0, 1600},  {4, 3, 1600},  {6, 1, 300},
      {9, 0, 0},     {30, 0, 0},
  };
  for (const EndCase& c : cases) EXPECT_EQ(lookup_floor_slice_end(c.area, c.floor), c.end) << c.area << "/" << c.floor;

  // Different floors never share rows (the two home floors share one slice),
  // and no slice covers a fixed flag cell.
  int32_t a, f, column, first, flag;
  std::map<std::pair<int, int>, std::pair<int, int>> seen;
  for (int32_t i = 0; get_floor_slice_row(i, &a, &f, &column, &first, &flag); ++i) {
    const int end = lookup_floor_slice_end(a, f);
    ASSERT_GT(end, first);
    for (int32_t j = 0; j < i; ++j) {
      int32_t a2, f2, c2, first2, flag2;
      get_floor_slice_row(j, &a2, &f2, &c2, &first2, &flag2);
      if (c2 != column || (a2 == 10 && a == 10)) continue;
      const int end2 = lookup_floor_slice_end(a2, f2);
      EXPECT_TRUE(end <= first2 || end2 <= first) << a << "/" << f << " and " << a2 << "/" << f2;
    }
    int limit = OBJECT_STATE_ROWS;
    if (column == 10) limit = 1501;
    if (column == 3 || column == 14) limit = 1591;
    if (column == 5 || column == 15) limit = 1590;
    if (column == 13) limit = 1595;
    EXPECT_LE(end, limit) << a << "/" << f;
  }
}

TEST_F(FloorTest, ValuesReadBackOutsideTheirRangesCountAsNothing) {
  write_map(2, 0, strip_floor());
  read_floor(2, 0);
  const int bad[] = {7000, -50, 3500, 20000, -9000, 11000, -8001};
  for (int i = 0; i < 7; ++i) object_state_table[i][1] = bad[i];
  object_state_table[7][1] = 29;
  object_state_table[8][1] = -31;
  object_state_table[9][1] = 35;
  apply_floor_objects();
  for (int x = 10; x <= 16; ++x) {
    EXPECT_EQ(object_grid[x][50], 0) << x;
    EXPECT_EQ(seen_grid[x][50], 255) << x;
  }
  EXPECT_EQ(height_grid[11][50], 0);
  EXPECT_EQ(height_grid[12][50], 10);  // the 'a' block is gone until a slice brings it back
  EXPECT_EQ(object_grid[10][49], 29);
  EXPECT_EQ(height_grid[11][49], 31);
  EXPECT_EQ(object_grid[12][49], 35);
  EXPECT_EQ(height_grid[12][49], 5);
}

// An item or equipment read back counts only when the game has it: one that
// names no row would be picked up into a bag that no save could load again.
TEST_F(FloorTest, ItemsAndEquipmentNamingNothingReadBackAsNothing) {
  write_map(2, 0, strip_floor());
  struct Case {
    int value;
    int object;  // what lies on the cell (x 10, z 50, height 0) after applying
    int height;
  };
  const Case cases[] = {
      {1001, 0, 0},        // item 1
      {1009, 0, 0},        // item 9, just below the first family
      {1010, 1010, 0},     // item 10, the first herb
      {1130, 0, 0},        // item 130, a gap between families
      {1129, 1129, 0},     // item 129, the spoilt sandwich
      {1819, 1819, 0},     // item 819, the last material
      {1820, 0, 0},        // item 820
      {2000, 0, 0},        // item 1000
      {2001, 0, 0},        // item 1 on a one-level block
      {2010, 1010, 11},    // item 10 on a one-level block
      {12001, 0, 0},       // item 1 on a two-level block
      {12819, 1819, 22},   // item 819 on a two-level block
      {13945, 0, 0},       // equipment 945
      {13944, 3944, 0},    // equipment 944, the last earring
      {13810, 0, 0},       // equipment 810, between two armour rows
      {13549, 3549, 0},    // equipment 549, one of the last sword's ten ids
      {13550, 0, 0},       // equipment 550
      {14005, 0, 0},       // equipment 5 on a one-level block
      {14010, 3010, 11},   // equipment 10 on a one-level block
      {15001, 0, 0},       // equipment 1 on a two-level block
      {15801, 3801, 22},   // equipment 801 on a two-level block
      {4926, 4926, 0},     // a chest keeps whatever it holds
      {75, 75, 0},         // objects below the items are not items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    read_floor(2, 0);
    object_state_table[0][1] = c.value;
    apply_floor_objects();
    EXPECT_EQ(object_grid[10][50], c.object);
    EXPECT_EQ(height_grid[10][50], c.height);
  }
}

// Negative values are checked against the height codes before they are
// negated: the lowest int and its neighbours count as nothing.
TEST_F(FloorTest, TheLowestValuesReadBackCountAsNothing) {
  write_map(2, 0, strip_floor());
  read_floor(2, 0);
  // Rows 0, 1, 3 and 4 are the open cells x 10, 11, 13 and 14 of z 50.
  object_state_table[0][1] = INT32_MIN;
  object_state_table[1][1] = INT32_MIN + 1;
  object_state_table[3][1] = -128;
  object_state_table[4][1] = -31;  // a block of height 31 still comes back
  apply_floor_objects();
  for (int x : {10, 11, 13}) {
    EXPECT_EQ(object_grid[x][50], 0) << x;
    EXPECT_EQ(height_grid[x][50], 0) << x;
  }
  EXPECT_EQ(height_grid[14][50], 31);
}

TEST_F(FloorTest, StoringIntoASaveImageLeavesTheLiveTableAlone) {
  write_map(2, 0, strip_floor());
  enter_floor(2, 0);
  object_grid[11][50] = 1050;
  object_grid[30][30] = 1040;  // on a wall cell: goes to storage
  static int32_t image[OBJECT_STATE_ROWS][OBJECT_STATE_COLUMNS];
  memcpy(image, object_state_table, sizeof image);
  store_floor_objects_into(image);
  EXPECT_EQ(image[1][1], 1050);
  EXPECT_EQ(image[0][STORAGE_COLUMN], 40);
  EXPECT_EQ(object_state_table[1][1], 0);
  EXPECT_EQ(storage_count(), 0);
  EXPECT_EQ(object_grid[30][30], 1040);
}

TEST_F(FloorTest, TakingACellItemSendsItHomeUnlessStorageIsFull) {
  struct TakeCase {
    int object, mode;
    int stored;
    int object_after, height_after;
  };
  const TakeCase cases[] = {
      {1050, 0, 50, 0, 0},     {1050, 1, 50, 0, 21},   {1050, 2, 50, 1050, 21},
      {3010, 0, 3010, 0, 0},   {21, 0, 0, 0, 0},       {21, 1, 0, 0, 21},
      {4005, 2, 0, 4005, 21},
  };
  for (const TakeCase& c : cases) {
    memset(object_state_table, 0, sizeof object_state_table);
    object_grid[7][7] = c.object;
    height_grid[7][7] = 21;
    take_cell_item(7, 7, c.mode);
    SCOPED_TRACE(testing::Message() << c.object << " mode " << c.mode);
    EXPECT_EQ(object_state_table[0][STORAGE_COLUMN], c.stored);
    EXPECT_EQ(object_grid[7][7], c.object_after);
    EXPECT_EQ(height_grid[7][7], c.height_after);
  }

  // Full storage: an item stays where it lies; other objects are still cleared.
  for (int row = 0; row < OBJECT_STATE_ROWS; ++row) object_state_table[row][STORAGE_COLUMN] = 5;
  object_grid[7][7] = 1050;
  height_grid[7][7] = 21;
  take_cell_item(7, 7, 0);
  EXPECT_EQ(object_grid[7][7], 1050);
  EXPECT_EQ(height_grid[7][7], 21);
  object_grid[7][7] = 3010;
  take_cell_item(7, 7, 1);
  EXPECT_EQ(object_grid[7][7], 3010);
  object_grid[7][7] = 22;
  take_cell_item(7, 7, 1);
  EXPECT_EQ(object_grid[7][7], 0);

  // A computed cell off the floor takes nothing.
  take_cell_item(-1, 7, 0);
  take_cell_item(60, 7, 0);
}

TEST_F(FloorTest, RemovingAStoredItemClearsItsLastEntry) {
  object_state_table[3][STORAGE_COLUMN] = 95;
  object_state_table[40][STORAGE_COLUMN] = 95;
  remove_stored_item(95);
  EXPECT_EQ(object_state_table[3][STORAGE_COLUMN], 95);
  EXPECT_EQ(object_state_table[40][STORAGE_COLUMN], 0);
  remove_stored_item(95);
  EXPECT_EQ(object_state_table[3][STORAGE_COLUMN], 0);
  remove_stored_item(0);  // free rows are not entries
  EXPECT_EQ(storage_count(), 0);
}

}  // namespace
