// The per-floor listing that the content tools read.
#include <set>
#include <string>
#include <vector>

#include "floor_fixture.h"
#include "floors/floor_listing.h"

namespace {

// Formats the listing into a 64 KiB buffer. The returned length must be below the buffer size, or
// the text was cut. The string is read up to the first NUL the formatter writes.
std::string listing(int area, int floor) {
  std::vector<char> buf(65536);
  const int32_t n = format_floor_listing(area, floor, buf.data(), (int32_t)buf.size());
  EXPECT_LT(n, (int32_t)buf.size());
  return std::string(buf.data());
}

// Each expected line is searched for as a whole line, newline included, so a line with extra
// fields would not match. Floor 5/23 lists its map, slice, room and two warps, but no exit line at
// all.
TEST(FloorListing, ListsMapSliceRoomsExitsAndWarps) {
  const std::string wind = listing(5, 23);
  const char* wind_lines[] = {
      "floor 5 23\n", "map .\\map\\battle\\chukei23.txt\n", "slice 5 1520 1590 70 0\n",
      "room 1 1 4 .\\map\\battle\\chukei20.mqo\n", "warp 25 22 5 16 24 27 47\n",
      "warp 20 22 5 24 11 11 48\n"};
  for (const char* line : wind_lines) EXPECT_NE(wind.find(line), std::string::npos) << line << wind;
  EXPECT_EQ(wind.find("exit "), std::string::npos);

  // Only some exit cells of 7/7 are listed. The searches for "exit 22 10 " and "exit 57 57 " end
  // in a space so that they match any destination after those two cells.
  const std::string maze = listing(7, 7);
  EXPECT_NE(maze.find("exit 17 58 7 7 36 2 8\n"), std::string::npos);
  EXPECT_NE(maze.find("exit 2 44 7 8 7 2 8\n"), std::string::npos);
  EXPECT_EQ(maze.find("exit 22 10 "), std::string::npos);
  EXPECT_EQ(maze.find("exit 57 57 "), std::string::npos);
  EXPECT_NE(maze.find("slice 7 1020 1350 330 1\n"), std::string::npos);

  const std::string town = listing(9, 0);
  EXPECT_NE(town.find("slice none\n"), std::string::npos);
  EXPECT_NE(town.find("room 0 1 1 .\\map\\rozesiro\\town9_01.mqo\n"), std::string::npos);
  EXPECT_NE(listing(8, 0).find("map none\n"), std::string::npos);
}

// A 16-byte buffer receives 15 characters and a terminator, yet the return value is still the full
// listing length. With a null buffer and size 0 the same length comes back, so a caller can size
// its buffer first.
TEST(FloorListing, ASmallBufferIsCutButTheLengthIsWhole) {
  char small[16];
  const int32_t n = format_floor_listing(5, 23, small, sizeof small);
  EXPECT_EQ(n, (int32_t)listing(5, 23).size());
  EXPECT_EQ(strlen(small), sizeof small - 1);
  EXPECT_EQ(format_floor_listing(5, 23, nullptr, 0), n);
}

// get_mapped_floor is walked by index until it returns false. Each floor it yields must have a map
// file, and the set insert fails on any floor yielded twice.
TEST(FloorListing, EnumeratesEveryFloorWithAMapOnce) {
  std::set<std::pair<int, int>> floors;
  int32_t area, floor;
  for (int32_t i = 0; get_mapped_floor(i, &area, &floor); ++i) {
    EXPECT_NE(lookup_map_file(area, floor), nullptr);
    EXPECT_TRUE(floors.insert({area, floor}).second) << area << "/" << floor;
  }
  EXPECT_TRUE(floors.count({0, 0}));
  EXPECT_TRUE(floors.count({11, 0}));
  EXPECT_TRUE(floors.count({1, 55}));
  EXPECT_TRUE(floors.count({40, 49}));
  EXPECT_TRUE(floors.count({35, 71}));
  EXPECT_FALSE(floors.count({5, 0}));
  // Per area: 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 16, 19, 30, 35, 40.
  EXPECT_EQ(floors.size(), 1u + 11 + 4 + 6 + 8 + 17 + 8 + 9 + 1 + 2 + 1 + 9 + 13 + 1 + 25 + 50);
}

}  // namespace
