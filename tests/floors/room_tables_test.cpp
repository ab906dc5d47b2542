// The room, warp and exit tables, world-to-cell conversion and room flags.
#include <set>
#include <string>

#include "floor_fixture.h"
#include "floors/floor_listing.h"
#include "floors/room_tables.h"

namespace {

// Cells appear to be 600 units wide and centred on multiples of 600, with each room index shifting
// the centre cell by 15. In room 0, 0 maps to cell 7, ±299 stay in 7, and ±300 land on 8 and 6. In
// room 1 the centre cell is 22, so 899 maps to 23 and 900 maps to 24.
TEST(WorldToCell, CellBordersBelongToTheCellFartherFromTheRoomCentre) {
  struct Case {
    float w;
    int room;
    int cell;
  };
  const Case cases[] = {
      {0, 0, 7},       {299, 0, 7},     {300, 0, 8},      {-299, 0, 7},    {-300, 0, 6},
      {899, 1, 23},    {900, 1, 24},    {-900, 1, 20},    {-901, 1, 20},   {-899, 1, 21},
      {4199, 0, 14},   {4500, 0, 15},   {-4500, 0, -1},   {-4200, 0, 0},   {-4499, 0, 0},
      {4500, 3, 60},   {4499, 3, 59},   {-4500, 3, 44},   {9000, 3, 67},   {1.0e9f, 0, 1674},
  };
  for (const Case& c : cases) {
    int32_t x, z;
    // z gets the negated value in the same room, but only x is checked, so the x and z conversions
    // are assumed to follow the same rule.
    world_to_cell(c.w, -c.w, c.room, c.room, &x, &z);
    EXPECT_EQ(x, c.cell) << c.w << " in room " << c.room;
  }
  int32_t x, z;
  // The first room index drives x and the second drives z: room 1 gives 7 + 15 = 22 and room 2
  // gives 7 + 30 = 37.
  world_to_cell(0, 0, 1, 2, &x, &z);
  EXPECT_EQ(x, 22);
  EXPECT_EQ(z, 37);
  // Far off the floor, a cell outside it reads as a wall.
  world_to_cell(-4500, 4500, 0, 3, &x, &z);
  // Per the table above, -4500 in room 0 gives x -1 and 4500 in room 3 gives z 60, both outside
  // 0..59. get_cell_height must answer 120 for such a cell rather than read past the grid.
  EXPECT_EQ(get_cell_height(x, z), 120);
}

// Holds a source cell on a floor and the destination area, floor, cell and facing expected from
// lookup_floor_exit.
struct ExitCase {
  int area, floor, x, z;
  int dest_area, dest_floor, dest_x, dest_z, facing;
};

// lookup_floor_exit returns 1 and fills all five outputs on a match. Where several rules cover a
// cell, the one listed last in its table wins.
TEST(FloorExits, AnswerTheLastMatchingRuleAndRefuseDestinationsWithoutFloor) {
  const ExitCase cases[] = {
      {1, 0, 22, 29, 2, 0, 22, 31, 8},
      {2, 0, 25, 10, 1, 0, 23, 10, 4},
      {3, 1, 40, 29, 3, 2, 40, 31, 8},   // any x on a row keeps x
      {3, 1, 14, 33, 3, 2, 16, 33, 6},
      {3, 2, 0, 30, 3, 1, 0, 28, 2},
      {7, 7, 17, 58, 7, 7, 36, 2, 8},    // northward gate wrapping round
      {7, 7, 17, 40, 7, 7, 36, 43, 8},
      {7, 7, 2, 44, 7, 8, 7, 2, 8},      // the single entry in a gate column
      {7, 7, 2, 43, 7, 7, 21, 46, 8},
      {7, 7, 7, 1, 7, 7, 12, 57, 2},     // southward gate wrapping round
      {7, 7, 7, 30, 7, 7, 12, 27, 2},
      {7, 7, 52, 13, 7, 7, 22, 2, 8},    // gates of column 52 start at z 15
      {7, 7, 52, 20, 7, 7, 57, 17, 2},
      {7, 7, 22, 1, 7, 7, 52, 12, 2},
      {7, 7, 52, 2, 7, 6, 37, 57, 2},
      {7, 6, 21, 12, 7, 5, 26, 12, 6},
      {7, 1, 25, 12, 7, 2, 20, 12, 4},
      {7, 6, 37, 58, 7, 7, 52, 3, 8},
      {16, 2, 1, 1, 16, 1, 1, 57, 2},    // the row rule listed later wins
      {16, 2, 1, 30, 16, 3, 57, 30, 4},
      {16, 3, 58, 1, 16, 4, 58, 57, 2},
      {16, 3, 58, 30, 16, 2, 2, 30, 6},
      {19, 3, 20, 30, 19, 3, 8, 26, 4},
      {19, 3, 9, 30, 19, 3, 21, 34, 6},
      {5, 4, 26, 42, 5, 5, 31, 42, 6},   // floors 0..4 only
      {5, 5, 26, 42, 5, 6, 24, 28, 2},   // the single entry of floor 5
      {5, 6, 17, 26, 5, 7, 17, 31, 8},
      {5, 12, 29, 21, 5, 11, 31, 21, 6},
      {5, 4, 24, 19, 5, 13, 24, 21, 8},
  };
  for (const ExitCase& c : cases) {
    int32_t a, f, x, z, facing;
    SCOPED_TRACE(testing::Message() << c.area << "/" << c.floor << " (" << c.x << ", " << c.z << ")");
    EXPECT_EQ(lookup_floor_exit(c.area, c.floor, c.x, c.z, &a, &f, &x, &z, &facing), 1);
    EXPECT_EQ(a, c.dest_area);
    EXPECT_EQ(f, c.dest_floor);
    EXPECT_EQ(x, c.dest_x);
    EXPECT_EQ(z, c.dest_z);
    EXPECT_EQ(facing, c.facing);
  }

  // Each of these cells must return 0, whether because no rule covers it or because the
  // destination floor or cell does not exist.
  const int none[][4] = {
      {7, 7, 22, 10},   // gates of column 22 start at z 15
      {5, 0, 17, 30},   // down from the lowest floor: floor -1
      {5, 7, 17, 26},   // up to floor 8, which has no map
      {5, 1, 29, 17},   // down to floor 0, which has no map
      {7, 7, 57, 57},   // a gate that would land on z 60
      {7, 7, 6, 2},     // a gate that would land on z -1
      {19, 3, 20, 2},   // a shift that would land on z -2
      {9, 0, 5, 5},     {40, 3, 7, 7},   {2, 0, 0, 0},   {8, 0, 22, 29},
  };
  for (const auto& c : none) {
    // Seeding the outputs with 5 proves that a miss writes the fixed answer area -1, floor 0, cell
    // (1, 1), facing 8 rather than leaving them untouched.
    int32_t a = 5, f = 5, x = 5, z = 5, facing = 5;
    SCOPED_TRACE(testing::Message() << c[0] << "/" << c[1] << " (" << c[2] << ", " << c[3] << ")");
    EXPECT_EQ(lookup_floor_exit(c[0], c[1], c[2], c[3], &a, &f, &x, &z, &facing), 0);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(facing, 8);
  }
}

TEST(FloorExits, EveryExitLeadsOntoAFloorWithAMap) {
  int32_t area, floor;
  // get_mapped_floor returns 0 past the last mapped floor, which ends the loop. Every cell of the
  // 60 x 60 grid on each floor is then probed.
  for (int32_t i = 0; get_mapped_floor(i, &area, &floor); ++i)
    for (int x = 0; x < 60; ++x)
      for (int z = 0; z < 60; ++z) {
        int32_t a, f, dx, dz, facing;
        // Cells without an exit are skipped, so only real exits are checked for a loadable map, an
        // open landing cell and one of the four facings.
        if (!lookup_floor_exit(area, floor, x, z, &a, &f, &dx, &dz, &facing)) continue;
        ASSERT_NE(lookup_map_file(a, f), nullptr) << area << "/" << floor << " " << x << "," << z;
        ASSERT_TRUE(is_floor_cell(dx, dz));
        ASSERT_TRUE(facing == 2 || facing == 4 || facing == 6 || facing == 8);
      }
}

// get_warp_link_row yields both circles of each link as {area, floor, x, z}. Each link is tested
// in both directions, and both must report the same index.
TEST(WarpLinks, EachCircleAnswersTheOtherWithTheSameIndex) {
  int32_t index, one[4], other[4];
  std::set<int> indices;
  int links = 0;
  for (int32_t i = 0; get_warp_link_row(i, &index, one, other); ++i, ++links) {
    indices.insert(index);
    // The two orderings let one loop body check one-to-other and other-to-one.
    const int32_t* circles[2][2] = {{one, other}, {other, one}};
    for (auto& pair : circles) {
      const int32_t* from = pair[0];
      const int32_t* to = pair[1];
      int32_t a, f, x, z, k;
      SCOPED_TRACE(testing::Message() << "link " << index << " from " << from[0] << "/" << from[1]
                                      << " (" << from[2] << ", " << from[3] << ")");
      EXPECT_EQ(lookup_warp_link(from[0], from[1], from[2], from[3], &a, &f, &x, &z, &k), 1);
      EXPECT_EQ(a, to[0]);
      EXPECT_EQ(f, to[1]);
      EXPECT_EQ(x, to[2]);
      EXPECT_EQ(z, to[3]);
      EXPECT_EQ(k, index);
      EXPECT_NE(lookup_map_file(from[0], from[1]), nullptr);
      EXPECT_TRUE(is_floor_cell(from[2], from[3]));
    }
  }
  // There are 26 links with 26 distinct indices bounded by 30 and 55. Since 55 - 30 + 1 = 26,
  // every index in that range is used exactly once.
  EXPECT_EQ(links, 26);
  EXPECT_EQ(indices.size(), 26u);
  EXPECT_EQ(*indices.begin(), 30);
  EXPECT_EQ(*indices.rbegin(), 55);

  int32_t a, f, x, z, k;
  // These two different circles both report index 35, so they are the two ends of the same link.
  lookup_warp_link(1, 0, 10, 7, &a, &f, &x, &z, &k);
  EXPECT_EQ(k, 35);
  lookup_warp_link(6, 3, 40, 34, &a, &f, &x, &z, &k);
  EXPECT_EQ(k, 35);
  // A circle without a link: no destination and no flag byte.
  EXPECT_EQ(lookup_warp_link(1, 0, 7, 7, &a, &f, &x, &z, &k), 0);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(k, -1);
}

// Holds a room within a floor and the orientation, model path and name expected for it. A null
// path marks a case where the path is not checked.
struct RoomCase {
  int area, floor, room_x, room_z;
  int orientation;
  const char* path;
  const char* name;
};

// lookup_room_model returns the orientation through its pointer, where -1 means no model. It
// leaves the path in lookup_result.text and the name in lookup_result.line1.
TEST(RoomModels, AnswerModelOrientationAndName) {
  const RoomCase cases[] = {
      {0, 0, 0, 0, -1, nullptr, "ローゼ亭　自室"},
      {0, 5, 1, 1, -1, nullptr, "ローゼ亭　自室"},
      {11, 37, 0, 0, 1, ".\\map\\home\\map10_00.mqo", "ローゼ亭リビング"},
      {10, 0, 0, 0, 1, ".\\map\\home\\map10_00.mqo", "ローゼ亭リビング"},
      {1, 0, 0, 0, 1, ".\\map\\rozesiro\\map1_1.mqo", "古城正門広場"},
      {1, 0, 1, 1, 1, ".\\map\\rozesiro\\map1_c4.mqo", "古城通路"},
      {1, 57, 2, 3, 1, ".\\map\\rozesiro\\mapkaidan.mqo", "古城通路階段"},
      {35, 70, 3, 3, 1, ".\\map\\rozesiro\\map1_14.mqo", "洞窟入り口前"},
      {2, 0, 2, 2, 2, ".\\map\\rozesiro\\map2_1.mqo", "古城１階"},
      {2, 1, 1, 3, 1, ".\\map\\rozesiro\\map2_ousitu.mqo", "古城２階　王族の間"},
      {16, 0, 1, 1, 1, ".\\map\\tuki\\map16_c.mqo", "　"},
      {16, 10, 2, 0, 1, ".\\map\\home\\map16_20.mqo", "月の大庭園　宿泊所"},
      {16, 11, 1, 0, 1, ".\\map\\tuki\\map16_00.mqo", "月の大庭園　入り口"},
      {5, 20, 1, 1, 1, ".\\map\\battle\\chukei20.mqo", "中継地点Ａ"},
      {5, 20, 2, 2, 6, ".\\map\\battle\\chukei20.mqo", "中継地点Ｂ"},
      {5, 20, 0, 3, 1, ".\\map\\battle\\chukei21.mqo", "中継地点Ｃ"},
      {5, 23, 1, 1, 4, ".\\map\\battle\\chukei20.mqo", "中継地点Ｄ"},
      {19, 1, 1, 2, 2, ".\\map\\fire\\map3_11.mqo", "火の船倉"},
      {40, 3, 0, 0, 1, ".\\map\\battle\\mapsou2.mqo", "静かな丘"},
      {40, 4, 0, 0, 1, ".\\map\\battle\\mapsou2.mqo", "近くの草原"},
      {35, 60, 0, 0, 1, ".\\map\\battle\\mapsou2.mqo", "　"},
      {4, 7, 0, 1, 1, ".\\map\\mizu\\mapm60.mqo", "水の知識の間"},
      {7, 7, 3, 0, 1, ".\\map\\gaia\\gaia_70.mqo", "地底迷宮　地下８階"},
  };
  for (const RoomCase& c : cases) {
    int32_t orientation = 0;
    lookup_room_model(c.area, c.floor, c.room_x, c.room_z, &orientation);
    SCOPED_TRACE(testing::Message() << c.area << "/" << c.floor << " room " << c.room_x << ","
                                    << c.room_z);
    EXPECT_EQ(orientation, c.orientation);
    // Cases that miss leave the path to the previous lookup, so it is not compared.
    if (c.path) {
      EXPECT_STREQ(lookup_result.text, c.path);
    }
    EXPECT_STREQ(lookup_result.line1, c.name);
  }
}

// After text is overwritten by hand, a miss sets it back to the path of the last successful
// lookup, map2_1, and sets the name to a full-width space. A second miss keeps that same path.
TEST(RoomModels, AMissKeepsThePreviousPath) {
  int32_t orientation;
  lookup_room_model(2, 0, 2, 2, &orientation);
  ASSERT_EQ(orientation, 2);
  lookup_result.text = "something else";
  lookup_room_model(2, 0, 3, 0, &orientation);
  EXPECT_EQ(orientation, -1);
  EXPECT_STREQ(lookup_result.text, ".\\map\\rozesiro\\map2_1.mqo");
  EXPECT_STREQ(lookup_result.line1, "　");
  lookup_room_model(0, 0, 0, 0, &orientation);
  EXPECT_STREQ(lookup_result.text, ".\\map\\rozesiro\\map2_1.mqo");
}

TEST(RoomModels, NamesAreShiftJisAndTheTableHoldsEveryModel) {
  int32_t orientation;
  lookup_room_model(1, 0, 0, 2, &orientation);
  // 正門通路十字路: the trail byte of 十 is a backslash.
  const unsigned char expected[] = {0x90, 0xB3, 0x96, 0xE5, 0x92, 0xCA, 0x98, 0x48,
                                    0x8F, 0x5C, 0x8E, 0x9A, 0x98, 0x48, 0};
  // EXPECT_STREQ compares raw bytes, so the name must come back exactly as stored, including the
  // backslash trail byte.
  EXPECT_STREQ(lookup_result.line1, (const char*)expected);

  std::set<std::string> paths;
  // Sweeps areas 1..40, floors 0..72 and a 4 x 4 room grid, which covers every room the table is
  // expected to answer.
  for (int area = 1; area <= 40; ++area)
    for (int floor = 0; floor <= 72; ++floor)
      for (int rx = 0; rx < 4; ++rx)
        for (int rz = 0; rz < 4; ++rz) {
          lookup_room_model(area, floor, rx, rz, &orientation);
          if (orientation < 0) continue;
          // Every hit must use one of the four orientations seen in the table and belong to a
          // floor that has a map file.
          EXPECT_TRUE(orientation == 1 || orientation == 2 || orientation == 4 || orientation == 6);
          EXPECT_NE(lookup_map_file(area, floor), nullptr) << area << "/" << floor;
          std::string path = lookup_result.text;
          // Paths are lowercased before counting, so spellings that differ only in case count as
          // one model out of the 176.
          for (char& ch : path) ch = (char)tolower((unsigned char)ch);
          paths.insert(path);
        }
  EXPECT_EQ(paths.size(), 176u);
}

// set_room_flag(byte, bit) ORs one bit into gmikp[byte], and get_room_flag reports that bit in
// scratch_flag. For example, 0b101 with bit 3 set becomes 0b1101, bit 1 reads 0 and bit 2 reads 1.
TEST_F(FloorTest, RoomFlagsSetOneBitAndKeepTheOthers) {
  gmikp[3] = 0b0000101;
  set_room_flag(3, 3);
  EXPECT_EQ(gmikp[3], 0b0001101);
  get_room_flag(3, 1);
  EXPECT_EQ(scratch_flag, 0);
  get_room_flag(3, 2);
  EXPECT_EQ(scratch_flag, 1);

  // A byte with its top bit set keeps it.
  gmikp[5] = (int8_t)0x85;
  // gmikp holds signed bytes; 0x85 | 0x08 gives 0x8D without losing the sign bit, and bit 7 still
  // reads 1.
  set_room_flag(5, 3);
  EXPECT_EQ((uint8_t)gmikp[5], 0x8D);
  get_room_flag(5, 7);
  EXPECT_EQ(scratch_flag, 1);
  gmikp[6] = (int8_t)0xFF;
  set_room_flag(6, 0);
  EXPECT_EQ((uint8_t)gmikp[6], 0xFF);

  // Flags outside the array or the byte change nothing.
  set_room_flag(60, 0);
  set_room_flag(-1, 0);
  set_room_flag(3, 9);
  EXPECT_EQ(gmikp[3], 0b0001101);
  get_room_flag(60, 0);
  EXPECT_EQ(scratch_flag, 0);

  // Only the first and last arguments contribute the two set bits of 0x101; the 2 in the eighth
  // argument adds nothing.
  pack_flag_bits(1, 0, 0, 0, 0, 0, 0, 2, 1);
  EXPECT_EQ(scratch_flag, 0x101);
  // unpack_flag_bits puts bit i into scratch_values[i]. For example, 0x1A5 has bits 0, 2, 5, 7 and
  // 8 set, which matches the expected array.
  unpack_flag_bits(0x1A5);
  const int bits[9] = {1, 0, 1, 0, 0, 1, 0, 1, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(scratch_values[i], bits[i]) << i;
}

}  // namespace
