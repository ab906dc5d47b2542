// The map reader: every character with its per-area meaning, the axes, the
// file table, damaged files, the floor classifier and the bounded cell access.
#include <climits>
#include <set>

#include "floor_fixture.h"

namespace {

// One map character under test, with its expected height, cell type and object after reading.
struct CharCase {
  int area, floor;
  char ch;
  char left;  // the character at x - 1, or 0 to put ch in the first column
  int height, type, object;
};

// The same character can read differently by area and floor. '#' in 7/0 gets height 50 but 0
// elsewhere. '<' takes its height from its left neighbour: 70 after '7', 0 after a wall or water,
// 21 after 'a'. In 5/23 it reads 30 after either '7' or '-'.
TEST_F(FloorTest, DecodesEveryCharacterWithItsAreaExceptions) {
  const CharCase cases[] = {
      {2, 0, '0', '5', 0, 0, 0},
      {2, 0, '1', '0', 10, 0, 0},
      {2, 0, '9', '0', 90, 0, 0},
      {2, 0, '-', '0', 120, 0, 0},
      {2, 0, '?', '0', 120, 115, 0},
      {2, 0, 'x', '0', 120, 121, 0},
      {2, 0, 's', '0', 112, 0, 0},
      {2, 0, 'n', '0', 119, 0, 0},
      {2, 0, 'q', '0', 110, 77, 0},
      {2, 0, 'k', '0', 120, 53, 0},
      {2, 0, 'l', '0', 120, 54, 0},
      {2, 0, 'm', '0', 120, 55, 0},
      {2, 0, 'o', '0', 120, 56, 0},
      {2, 0, 'w', '0', 105, 0, 0},
      {2, 0, '#', '0', 0, 93, 0},
      {7, 0, '#', '0', 50, 93, 0},
      {7, 1, '#', '0', 0, 93, 0},
      {2, 0, 'v', '0', 0, 90, 0},
      {2, 0, 'p', '0', 0, 92, 0},
      {16, 1, 'p', '0', 0, 97, 0},
      {2, 0, 'r', '5', 0, 99, 0},
      {2, 0, '<', '7', 70, 4, 0},
      {2, 0, '<', '-', 0, 4, 0},
      {2, 0, '<', 'w', 0, 4, 0},
      {2, 0, '<', 'a', 21, 4, 0},
      {2, 0, '<', 0, 0, 4, 0},
      {5, 23, '<', '7', 30, 4, 0},
      {5, 23, '<', '-', 30, 4, 0},
      {5, 23, '<', 0, 0, 4, 0},
      {5, 20, '<', '7', 70, 4, 0},
      {2, 0, '(', '-', 120, 52, 0},
      {2, 0, '(', '3', 30, 52, 0},
      {2, 0, '(', 0, 0, 52, 0},
      {16, 0, '(', '-', 0, 32, 0},
      {19, 4, '(', '-', 0, 32, 0},
      {1, 0, '(', '-', 0, 62, 0},
      {1, 55, '(', '-', 0, 62, 0},
      {35, 70, '(', '-', 120, 52, 0},  // same file as area 1 floor 50
      {2, 0, ')', '0', 0, 51, 0},
      {4, 3, ')', '0', 0, 78, 0},
      {19, 0, ')', '0', 0, 78, 0},
      {2, 0, '*', '0', 0, 0, 29},
      {2, 0, 'i', '0', 11, 0, 0},
      {10, 0, 'i', '0', 10, 59, 0},
      {11, 4, 'i', '0', 10, 59, 0},
      {2, 0, 'a', '0', 21, 0, 0},
      {19, 2, 'a', '0', 10, 99, 0},
      {2, 0, 'b', '0', 31, 0, 0},
      {19, 2, 'b', '0', 20, 99, 0},
      {2, 0, 'c', '0', 41, 0, 0},
      {10, 1, 'c', '0', 10, 53, 0},
      {7, 3, 'c', '0', 40, 99, 0},
      {19, 2, 'c', '0', 30, 99, 0},
      {2, 0, 'd', '0', 51, 0, 0},
      {11, 0, 'd', '0', 10, 54, 0},
      {5, 3, 'd', '0', 50, 99, 0},
      {19, 2, 'd', '0', 40, 99, 0},
      {2, 0, 'e', '0', 61, 0, 0},
      {11, 0, 'e', '0', 120, 55, 0},
      {5, 3, 'e', '0', 60, 99, 0},
      {19, 2, 'e', '0', 61, 0, 0},
      {2, 0, 'f', '0', 71, 0, 0},
      {10, 0, 'f', '0', 10, 56, 0},
      {19, 2, 'f', '0', 60, 99, 0},
      {2, 0, 'g', '0', 81, 0, 0},
      {10, 0, 'g', '0', 120, 57, 0},
      {2, 0, 'h', '0', 91, 0, 0},
      {11, 0, 'h', '0', 10, 58, 0},
      {2, 0, 'Z', '0', 0, 0, 0},
      {2, 0, ' ', '0', 0, 0, 0},
  };
  for (const CharCase& c : cases) {
    MapLines map;
    // With a left neighbour the character sits in column 5 and the neighbour in column 4. Without
    // one it goes in column 0, where nothing lies to its left. Both sit on row z = 30.
    const int x = c.left ? 5 : 0;
    if (c.left) map.set(x - 1, 30, c.left);
    map.set(x, 30, c.ch);
    // Every case writes its own file at the table's path, and read_floor clears the grids first,
    // so no case sees the cells of the one before.
    write_map(c.area, c.floor, map);
    read_floor(c.area, c.floor);
    SCOPED_TRACE(testing::Message() << "area " << c.area << " floor " << c.floor << " '" << c.ch
                                    << "' after '" << (c.left ? c.left : '|') << "'");
    EXPECT_EQ(height_grid[x][30], c.height);
    EXPECT_EQ(cell_type_grid[x][30], c.type);
    EXPECT_EQ(object_grid[x][30], c.object);
  }
}

TEST_F(FloorTest, FirstLineIsTheFarEdgeAndFirstCharacterColumnZero) {
  MapLines map;
  map.lines[0][0] = '1';
  map.lines[0][59] = '2';
  map.lines[59][0] = '3';
  map.lines[59][59] = '4';
  map.lines[10][20] = '5';
  write_map(2, 0, map);
  read_floor(2, 0);
  EXPECT_EQ(height_grid[0][59], 10);
  EXPECT_EQ(height_grid[59][59], 20);
  EXPECT_EQ(height_grid[0][0], 30);
  EXPECT_EQ(height_grid[59][0], 40);
  EXPECT_EQ(height_grid[20][49], 50);
  // The margin around the floor is never written.
  for (int i = 0; i < GRID_SIZE; ++i) {
    EXPECT_EQ(height_grid[60][i], 0);
    EXPECT_EQ(height_grid[i][60], 0);
  }
}

// Ranges of floors share one file, such as 40/30 and 40/39. Areas 0 and 11 give a file for any
// floor, even 77 or -3, while the listed gaps and unknown areas give nullptr.
TEST_F(FloorTest, FileTablePicksOneFilePerFloor) {
  struct FileCase {
    int area, floor;
    const char* path;
  };
  const FileCase cases[] = {
      {40, 30, ".\\map\\battle\\batt_2.txt"},   {40, 39, ".\\map\\battle\\batt_2.txt"},
      {40, 25, ".\\map\\battle\\batt_3.txt"},   {40, 49, ".\\map\\battle\\batt_4.txt"},
      {35, 70, ".\\map\\rozesiro\\map1_ev.txt"}, {35, 60, ".\\map\\battle\\batt_2.txt"},
      {4, 7, ".\\map\\mizu\\mizu_06.txt"},      {4, 6, ".\\map\\mizu\\mizu_06.txt"},
      {5, 7, ".\\map\\kaze\\kaze_6f.txt"},      {5, 13, ".\\map\\kaze\\kaze_e3f.txt"},
      {19, 12, ".\\map\\niti\\map19_11.txt"},   {19, 10, ".\\map\\niti\\map19_10.txt"},
      {7, 8, ".\\map\\gaia\\gaia7_8.txt"},      {16, 11, ".\\map\\tuki\\tuki_00.txt"},
      {0, 0, ".\\map\\rozesiro\\map1_1.txt"},   {0, 77, ".\\map\\rozesiro\\map1_1.txt"},
      {0, -3, ".\\map\\rozesiro\\map1_1.txt"},  {11, 0, ".\\map\\home\\homeevent.txt"},
      {11, 37, ".\\map\\home\\homeevent.txt"},  {1, 59, ".\\map\\rozesiro\\map1_ev.txt"},
      {8, 0, nullptr},  {5, 0, nullptr},  {5, 8, nullptr},  {1, 1, nullptr},
      {40, 50, nullptr}, {6, 2, nullptr}, {35, 3, nullptr}, {-1, 0, nullptr},
  };
  for (const FileCase& c : cases) {
    const char* path = lookup_map_file(c.area, c.floor);
    SCOPED_TRACE(testing::Message() << c.area << "/" << c.floor);
    if (!c.path)
      EXPECT_EQ(path, nullptr);
    else
      EXPECT_STREQ(path, c.path);
  }
  // The table rows are walked until get_map_file_row returns false. Rows that share a path are
  // counted once in the set, leaving 75 distinct files.
  std::set<std::string> files;
  int32_t area, lo, hi;
  const char* path;
  for (int32_t i = 0; get_map_file_row(i, &area, &lo, &hi, &path); ++i) files.insert(path);
  EXPECT_EQ(files.size(), 75u);
}

// A single open and a single close, and the file read is the one the table names for 40/25.
TEST_F(FloorTest, ReaderOpensTheTableFileAndNothingForAFloorWithoutMap) {
  write_map(40, 25, MapLines('2'));
  KitTestClearTrace();
  read_floor(40, 25);
  ASSERT_EQ(KitTestCountTrace("OpenFileForRead"), 1);
  EXPECT_NE(KitTestTraceText().find("batt_3.txt"), std::string::npos);
  EXPECT_EQ(KitTestCountTrace("CloseFileForRead"), 1);
  EXPECT_EQ(height_grid[30][30], 20);

  // load_map_text is called directly so nothing is cleared beforehand. Area 8 has no map, so no
  // file is opened and the planted 42 survives.
  KitTestClearTrace();
  current_area = 8;
  current_floor = 0;
  height_grid[3][3] = 42;
  load_map_text();
  EXPECT_EQ(KitTestCountTrace("OpenFileForRead"), 0);
  EXPECT_EQ(height_grid[3][3], 42);
}

// The first read leaves a line of '5's behind. The checks below show that this stale line never
// shows through a short or missing line.
TEST_F(FloorTest, MissingLinesAreWallsAndShortLinesEndInNothing) {
  // A full map read first leaves its last line in the reader's buffer.
  write_map(2, 0, MapLines('5'));
  read_floor(2, 0);
  ASSERT_EQ(height_grid[10][0], 50);

  // Ten lines, the fourth only twenty characters long.
  std::vector<std::string> lines(10, std::string(60, '1'));
  lines[3] = std::string(20, '3');
  write_file(lookup_map_file(2, 1), lines);
  read_floor(2, 1);
  EXPECT_EQ(height_grid[0][59], 10);
  EXPECT_EQ(height_grid[19][56], 30);
  EXPECT_EQ(height_grid[20][56], 0);
  EXPECT_EQ(height_grid[59][56], 0);
  EXPECT_EQ(height_grid[59][50], 10);
  for (int z = 0; z < 50; ++z)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(height_grid[x][z], 120) << x << "," << z;

  // No file at all: a floor of walls, never the previous floor's lines.
  read_floor(2, 2);
  for (int z = 0; z < 60; ++z)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(height_grid[x][z], 120) << x << "," << z;
}

TEST_F(FloorTest, OnlySixtyLinesOfSixtyCharactersCount) {
  std::vector<std::string> lines(70, std::string(80, '2'));
  lines[0] = std::string(60, '1') + std::string(20, '9');
  write_file(lookup_map_file(2, 0), lines);
  read_floor(2, 0);
  EXPECT_EQ(height_grid[59][59], 10);
  EXPECT_EQ(height_grid[60][59], 0);
  EXPECT_EQ(height_grid[59][0], 20);
}

// Plain heights, the multiples of 10 up to 90 plus 5, return 0 and reset scratch_values[5] from -1
// to 0. Water (105) returns 5 and stores 5 there. Any other code returns 1.
TEST_F(FloorTest, ClassifiesFloorCodes) {
  const int plain[] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  for (int code : plain) {
    scratch_values[5] = -1;
    EXPECT_EQ(classify_floor_code(code), 0) << code;
    EXPECT_EQ(scratch_values[5], 0) << code;
  }
  EXPECT_EQ(classify_floor_code(105), 5);
  EXPECT_EQ(scratch_values[5], 5);
  const int other[] = {1, 11, 15, 21, 22, 91, 92, 100, 110, 120, -10};
  for (int code : other) EXPECT_EQ(classify_floor_code(code), 1) << code;
}

// Off-floor cells, including INT_MIN and INT_MAX, read as a wall of height 120 with zero object,
// type and seen mark. The setters write nothing there, and the full scan over the margin confirms
// that every grid stays zero.
TEST_F(FloorTest, CellsOutsideTheFloorReadAsWallsAndAreNeverWritten) {
  const int outside[][2] = {{-1, 0}, {60, 0}, {0, -1}, {0, 60}, {59, 60}, {81, 81},
                            {82, 5}, {-82, 0}, {INT_MIN, 0}, {0, INT_MAX}};
  for (const auto& c : outside) {
    EXPECT_FALSE(is_floor_cell(c[0], c[1]));
    EXPECT_EQ(get_cell_height(c[0], c[1]), 120);
    EXPECT_EQ(get_cell_object(c[0], c[1]), 0);
    EXPECT_EQ(get_cell_type(c[0], c[1]), 0);
    EXPECT_EQ(get_cell_seen(c[0], c[1]), 0);
    set_cell_height(c[0], c[1], 33);
    set_cell_object(c[0], c[1], 1050);
    set_cell_type(c[0], c[1], 99);
    set_cell_seen(c[0], c[1], 1);
  }
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) {
      ASSERT_EQ(height_grid[x][z], 0);
      ASSERT_EQ(object_grid[x][z], 0);
      ASSERT_EQ(cell_type_grid[x][z], 0);
      ASSERT_EQ(seen_grid[x][z], 0);
    }
  // The far corners (59, 0) and (0, 59) are still on the floor, so they can be written and read
  // back.
  set_cell_height(59, 0, 21);
  set_cell_object(0, 59, 1050);
  EXPECT_EQ(get_cell_height(59, 0), 21);
  EXPECT_EQ(get_cell_object(0, 59), 1050);
}

}  // namespace
