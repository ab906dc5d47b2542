// What each floor holds, on the generated floors with the real kit: what a
// first visit puts down (objects, enemies, gates) with the floor's music, sky,
// scenery and object set; what a floor remembers after a room crossing, after
// it is left and entered again and after a save and a load; the neighbour
// rooms loaded and drawn around the heroine; the survey of the cells the
// contents use; a map that lacks a cell.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/enemy_slots.h"
#include "core/field_scene.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/turn_clock.h"
#include "floor_build_fixture.h"
#include "floors/floor_contents.h"
#include "floors/room_tables.h"
#include "interface/screens.h"
#include "story/triggers.h"
#include "test_support.h"

namespace {

class FloorContents : public FloorBuildTest {
 protected:
  void SetUp() override {
    FloorBuildTest::SetUp();
    // The generated maps and models, with saves written into the scratch folder.
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::filesystem::path(game_dir()) / "map", dir / "map", ec);
    KitTestSetGameDir(dir.c_str());
    growth[GROWTH_MAX_LEVEL] = 1;  // a new game's highest level: a save is refused below 1
    queued_event_id = 0;
  }
  void TearDown() override {
    release_room_models();
    FloorBuildTest::TearDown();
  }

  bool content_has_maps() {
    struct stat st;
    return stat((game_dir() + "/map").c_str(), &st) == 0;
  }

  // The heroine stands on the plain floor cell nearest the middle of a room.
  bool arrive_in_room(int rx, int rz) {
    const int cx = rx * 15 + 7, cz = rz * 15 + 7;
    for (int r = 0; r <= 7; ++r)
      for (int dx = -r; dx <= r; ++dx)
        for (int dz = -r; dz <= r; ++dz) {
          if (std::abs(dx) != r && std::abs(dz) != r) continue;
          const int h = get_cell_height(cx + dx, cz + dz);
          if (h < 0 || h > 90 || h % 10 != 0 || get_cell_object(cx + dx, cz + dz) != 0) continue;
          arrive_at(cx + dx, cz + dz);
          return true;
        }
    return false;
  }

  void arrive_at(int x, int z) {
    player_cell_x = x;
    player_cell_z = z;
    current_room_x = (int8_t)(x / 15);
    current_room_z = (int8_t)(z / 15);
    pending_arrival = ArrivalPoint{1, 8, (float)(x * 600 - current_room_x * 9000 - 4200), 0.0f,
                                   (float)(z * 600 - current_room_z * 9000 - 4200)};
  }

  // A floor entered anew, the heroine in room (rx, rz): the map is read first
  // (a fresh build with her anywhere), then the floor is built afresh again
  // with her in the room, as a floor change would.
  void enter_floor(int area, int floor, int rx, int rz) {
    current_area = area;
    current_floor = floor;
    same_floor_warp = 0;
    clear_floor_grids();
    load_map_text();
    ASSERT_TRUE(arrive_in_room(rx, rz)) << area << "/" << floor << " room " << rx << "," << rz;
    same_floor_warp = 0;
    release_room_models();
    build_floor();
  }

  void leave_floor(void) { store_floor_objects(); }

  int count_objects(void) {
    int n = 0;
    for (int x = 0; x < FLOOR_CELLS; ++x)
      for (int z = 0; z < FLOOR_CELLS; ++z) n += object_grid[x][z] != 0;
    return n;
  }
  int count_type(int type) {
    int n = 0;
    for (int x = 0; x < FLOOR_CELLS; ++x)
      for (int z = 0; z < FLOOR_CELLS; ++z) n += cell_type_grid[x][z] == type;
    return n;
  }
  int count_enemies(void) {
    int n = 0;
    for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) n += enemy_kind[s] > 0;
    return n;
  }
  // Whether spawn_enemy fills slots yet (it is built elsewhere).
  bool spawns_fill_slots(void) {
    int32_t kinds[ENEMY_SLOT_COUNT];
    memcpy(kinds, enemy_kind, sizeof kinds);
    for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) enemy_kind[s] = 0;
    spawn_enemy(1, (float)player_cell_x, 0.0f, (float)player_cell_z, 0.0f);
    const bool works = scratch_result >= 0;
    memcpy(enemy_kind, kinds, sizeof kinds);
    return works;
  }
};

// What a first visit puts down on the generated floors (every active warp
// link gated), with the floor's music, sky, scenery and object set.
TEST_F(FloorContents, FirstVisitPlacesTheFloorsObjectsEnemiesAndGates) {
  if (!content_has_maps()) GTEST_SKIP() << "no generated floors";
  struct Case {
    int area, floor, rx, rz;
    int srpg_index, srpg_value;  // story set up first (-1 none)
    int objects, enemies, gates;
    int music, sky, scenery, set;
  } cases[] = {
      {1, 0, 0, 3, 5, 17, 25, 1, 10, 23, 1, 2, 1},
      {2, 0, 2, 3, -1, 0, 23, 0, 1, 1, 1, 0, 2},
      {3, 1, 1, 3, -1, 0, 23, 0, 0, 14, 1, 0, 3},
      {4, 3, 0, 0, -1, 0, 13, 0, 0, 6, 3, 22, 4},
      {5, 1, 0, 0, -1, 0, 8, 0, 0, 8, 1, 23, 5},
      {5, 20, 2, 2, 0, 113, 5, 1, 3, 1, 1, 6, 1},
      {6, 8, 0, 0, -1, 0, 0, 2, 0, 11, 1, 10, 1},
      {16, 2, 1, 1, -1, 0, 13, 0, 0, 16, 1, 16, 16},
      {19, 5, 1, 1, -1, 0, 18, 0, 0, 23, 1, 0, 19},  // its (21, 8) lies in no room
      {35, 60, 0, 0, -1, 0, 0, 3, 0, 16, 1, 6, 1},
      {40, 14, 0, 0, -1, 0, 0, 5, 0, 23, 1, 6, 1},
      {40, 41, 0, 0, -1, 0, 0, 5, 0, 23, 4, 28, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.floor));
    memset(srpg, 0, sizeof srpg);
    memset(gmikp, 0, sizeof gmikp);
    for (int link = 32; link <= 55; ++link) gmikp[link] = 1;
    if (c.srpg_index >= 0) srpg[c.srpg_index] = (int8_t)c.srpg_value;
    fog_type = 255;
    enter_floor(c.area, c.floor, c.rx, c.rz);
    EXPECT_EQ(count_objects(), c.objects);
    EXPECT_EQ(count_type(CELL_RETURN_POINT), c.gates);
    const int enemies = count_enemies();
    EXPECT_EQ(enemies, spawns_fill_slots() ? c.enemies : 0);
    EXPECT_EQ(bgm_request, c.music);
    EXPECT_EQ(map_pp[4], c.sky);
    EXPECT_EQ(scenery_visible ? scenery_id : 0, c.scenery);
    EXPECT_EQ(field_object_set, c.set);
  }
}

// An item left on a floor, a chest struck open and a stone taken are as they
// were after a room crossing, after leaving and entering again, and after a
// save and a load; the first-visit objects are not put down a second time.
TEST_F(FloorContents, AFloorRemembersWhatHappenedOnItAcrossCrossingsVisitsAndSaves) {
  if (!content_has_maps()) GTEST_SKIP() << "no generated floors";
  enter_floor(1, 0, 0, 0);
  ASSERT_EQ(object_grid[5][5], 4100) << "a chest of the first visit";
  ASSERT_EQ(object_grid[1][58], 13) << "a spirit of the first visit";
  object_grid[5][5] = 1100;  // struck open: the item inside lies there
  object_grid[1][58] = 0;    // taken
  int ix = -1, iz = -1;
  for (int x = 1; x < 59 && ix < 0; ++x)
    for (int z = 1; z < 59 && ix < 0; ++z)
      if (height_grid[x][z] == 0 && object_grid[x][z] == 0 && !(x == player_cell_x && z == player_cell_z))
        ix = x, iz = z;
  ASSERT_GE(ix, 0);
  object_grid[ix][iz] = 1050;  // an item left behind
  auto expect_kept = [&](const char* when) {
    EXPECT_EQ(object_grid[5][5], 1100) << when;
    EXPECT_EQ(object_grid[1][58], 0) << when;
    EXPECT_EQ(object_grid[ix][iz], 1050) << when;
    EXPECT_EQ(object_grid[5][4], 4020) << when << ": an untouched object";
    EXPECT_EQ(count_objects(), 25) << when;
  };

  // A room crossing keeps the floor as it is.
  ASSERT_TRUE(arrive_in_room(0, 1));
  release_room_models();
  build_floor();
  expect_kept("after a room crossing");

  // Left for another floor and entered again: restored from the table.
  leave_floor();
  enter_floor(2, 0, 2, 3);
  leave_floor();
  enter_floor(1, 0, 0, 0);
  expect_kept("after leaving and coming back");

  // Saved, changed, loaded: as it was saved.
  save_slot = 0;
  player_level = 1;  // a save that passes the load's range checks
  weekday = 1;
  ASSERT_TRUE(save_game());
  object_grid[5][5] = 0;
  object_grid[ix][iz] = 0;
  leave_floor();
  ASSERT_TRUE(load_game());
  same_floor_warp = 0;
  release_room_models();
  build_floor();
  expect_kept("after a save and a load");
}

// At a room border the rooms beyond it are loaded and drawn with the current one.
TEST_F(FloorContents, NeighbourRoomsAreLoadedAndDrawnAroundTheHeroine) {
  if (!content_has_maps()) GTEST_SKIP() << "no generated floors";
  struct Case {
    int rx, rz;
    uint8_t want[4];  // z+, z-, x+, x-
  } cases[] = {
      {0, 0, {1, 0, 1, 0}},  // a corner: z+ and x+
      {1, 0, {0, 0, 1, 1}},  // along the edge: x+ and x-
      {0, 1, {1, 1, 0, 0}},
  };
  const int slots[4] = {SCENE_MODEL_ROOM_Z_PLUS, SCENE_MODEL_ROOM_Z_MINUS, SCENE_MODEL_ROOM_X_PLUS,
                        SCENE_MODEL_ROOM_X_MINUS};
  enter_floor(5, 1, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.rx) + "," + std::to_string(c.rz));
    ASSERT_TRUE(arrive_in_room(c.rx, c.rz));
    release_room_models();
    build_floor();  // crossing into the room
    KitTestClearTrace();
    draw_world_models();
    const std::vector<std::string> drawn = trace_args("DrawModel");
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(neighbour_room_present[i], c.want[i]) << "flag " << i;
      const ModelHandle h = scene_models[slots[i]].model;
      const bool is_drawn =
          std::find(drawn.begin(), drawn.end(), std::to_string(h)) != drawn.end();
      if (c.want[i]) {
        EXPECT_GT(h, 0) << "flag " << i << " loads its room";
        EXPECT_TRUE(is_drawn) << "flag " << i << " draws its room";
      } else {
        EXPECT_FALSE(h > 0 && is_drawn) << "flag " << i;
      }
    }
  }
}

// The survey lists what the blocks would write, and leaves the game alone.
TEST_F(FloorContents, TheSurveyListsTheCellsOfAFloorAndChangesNothing) {
  srpg[5] = 15;
  gmikp[42] = 0;
  FloorContentCell cells[256];
  const int n = survey_floor_contents(40, 14, cells, 256);
  int spawns = 0;
  for (int i = 0; i < n; ++i) spawns += cells[i].use == CONTENT_SPAWN;
  EXPECT_EQ(spawns, 5);
  const int m = survey_floor_contents(5, 6, cells, 256);
  bool stone = false;
  for (int i = 0; i < m; ++i)
    stone |= cells[i].use == CONTENT_PLACE && cells[i].x == 20 && cells[i].z == 16 &&
             cells[i].code == OBJ_WARP_STONE;
  EXPECT_TRUE(stone) << "the warp stone of the tower's sixth floor";
  EXPECT_EQ(srpg[5], 15) << "the story is left as it was";
  EXPECT_EQ(gmikp[42], 0);
  EXPECT_EQ(current_area, 1);
  EXPECT_EQ(object_grid[20][16], 0);
}

// A map that walls in a cell the contents use: nothing goes there, one line on stderr.
TEST_F(FloorContents, AMapWithoutTheCellGetsNothingThereAndOneMessage) {
  std::filesystem::remove(dir / "map");  // the generated maps stay as they are
  write_file(".\\map\\rozesiro\\map1_1.txt", MapLines('-').lines);
  current_area = 1;
  current_floor = 0;
  same_floor_warp = 0;
  testing::internal::CaptureStderr();
  build_floor();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_objects(), 0);
  // Counted without the models this folder lacks, which the file layer tells.
  size_t lines = 0;
  for (size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
    if (err.compare(at, 21, "orvanta: cannot load ") != 0) ++lines;
    if (err.find('\n', at) == std::string::npos) break;
  }
  EXPECT_EQ(lines, 1u) << err;
  EXPECT_NE(err.find("floor 1/0"), std::string::npos) << err;
}

}  // namespace
