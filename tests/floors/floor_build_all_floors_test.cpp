// Every floor of every area, built from the generated content with the real
// kit: each floor entered anew, then each of its rooms reached as a room
// crossing, with the heroine arriving on a plain floor cell of that room. She
// must stand at her cell's floor height, and the room model must have its
// floor right under her feet.
#include <sys/stat.h>

#include <cmath>
#include <string>

#include "floor_build_fixture.h"
#include "floors/floor_listing.h"
#include "floors/grid_queries.h"
#include "floors/room_tables.h"
#include "test_support.h"

namespace {

class AllFloors : public FloorBuildTest {
 protected:
  void SetUp() override {
    FloorBuildTest::SetUp();
    KitTestSetGameDir(game_dir().c_str());
  }
  void TearDown() override {
    release_room_models();
    FloorBuildTest::TearDown();
  }
};

bool content_has_maps() {
  struct stat st;
  return stat((game_dir() + "/map").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_plain_floor(int x, int z) {
  const int h = get_cell_height(x, z);
  return h >= 0 && h <= 90 && h % 10 == 0;
}

// The plain floor cell of a room nearest its centre, or false.
bool pick_arrival_cell(int room_x, int room_z, int* cell_x, int* cell_z) {
  const int cx = room_x * 15 + 7, cz = room_z * 15 + 7;
  for (int r = 0; r <= 7; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dz = -r; dz <= r; ++dz) {
        if (std::abs(dx) != r && std::abs(dz) != r) continue;
        if (!is_plain_floor(cx + dx, cz + dz)) continue;
        *cell_x = cx + dx;
        *cell_z = cz + dz;
        return true;
      }
  return false;
}

void arrive_at(int cell_x, int cell_z) {
  player_cell_x = cell_x;
  player_cell_z = cell_z;
  current_room_x = (int8_t)(cell_x / 15);
  current_room_z = (int8_t)(cell_z / 15);
  pending_arrival.flag = 1;
  pending_arrival.facing = 8;
  pending_arrival.x = (float)(cell_x * 600 - current_room_x * 9000 - 4200);
  pending_arrival.y = 0.0f;
  pending_arrival.z = (float)(cell_z * 600 - current_room_z * 9000 - 4200);
}

TEST_F(AllFloors, EveryFloorBuildsAndTheHeroineStandsOnHerArrivalCellsFloor) {
  if (!content_has_maps()) GTEST_SKIP() << "the generated content has no floors yet";
  int32_t orientation = -1;
  lookup_room_model(AREA_CASTLE_GROUNDS, 0, 0, 0, &orientation);
  const ModelHandle probe = LoadModelFile(lookup_result.text);
  ASSERT_GT(probe, 0) << "the kit reads the generated models";
  DeleteModelHandle(probe);
  int floors = 0, rooms = 0;
  int32_t area = 0, floor = 0;
  for (int i = 0; get_mapped_floor(i, &area, &floor); ++i) {
    SCOPED_TRACE("area " + std::to_string(area) + " floor " + std::to_string(floor));
    current_area = area;
    current_floor = floor;
    current_room_x = 0;
    current_room_z = 0;
    srpg[10] = 40;  // the ship's last floors are open
    same_floor_warp = 0;
    release_room_models();
    build_floor();
    ++floors;
    ASSERT_EQ(current_area, area) << "no floor with a map is re-routed away at this progress";
    ASSERT_EQ(floor_header.grid_area, area);
    EXPECT_GT(scene_models[SCENE_MODEL_OBJECTS_A].model, 0) << "field-object set 1 loaded";
    EXPECT_GT(scene_models[SCENE_MODEL_OBJECTS_D].model, 0);

    for (int rx = 0; rx < 4; ++rx)
      for (int rz = 0; rz < 4; ++rz) {
        int32_t orientation = -1;
        lookup_room_model(area, floor, rx, rz, &orientation);
        if (area == AREA_HOME_ROOM) orientation = rx == 0 && rz == 0 ? 1 : -1;
        if (orientation < 0) continue;
        SCOPED_TRACE("room " + std::to_string(rx) + "," + std::to_string(rz));
        int cx = 0, cz = 0;
        ASSERT_TRUE(pick_arrival_cell(rx, rz, &cx, &cz)) << "a room without plain floor";
        arrive_at(cx, cz);
        release_room_models();
        build_floor();  // a room crossing: the floor is kept
        ++rooms;
        const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
        const float floor_y = get_cell_floor_height(cx, cz);
        EXPECT_EQ(p[1], floor_y) << "cell " << cx << "," << cz;
        EXPECT_EQ(player_position[1], floor_y);
        if (area == AREA_HOME_ROOM) continue;  // the home backdrop, no room model
        const ModelHandle room = scene_models[SCENE_MODEL_CURRENT_ROOM].model;
        ASSERT_GT(room, 0) << "room model " << lookup_result.text;
        const HitPolygon hit = CollideModelSegment(room, -1, Vector3{p[0], floor_y + 150.0f, p[2]},
                                                   Vector3{p[0], floor_y - 150.0f, p[2]});
        ASSERT_TRUE(hit.hit) << "no floor under cell " << cx << "," << cz;
        EXPECT_NEAR(hit.position.y, floor_y, 1.0f) << "cell " << cx << "," << cz;
      }
  }
  EXPECT_GE(floors, 160);
  EXPECT_GE(rooms, 176);
  printf("built %d floors and %d room crossings\n", floors, rooms);
}

}  // namespace
