// Building a floor: keeping or placing a floor afresh, the ship's re-routes,
// the fix-up pass, the room models (orientations, scale, neighbour order,
// release), the arrival with its facing and height, the stone under the
// heroine, the ambient particles and the fog at the end of the build.
#include "floor_build_fixture.h"
#include "floors/grid_queries.h"
#include "floors/room_tables.h"
#include "actors/projectiles.h"
#include "interface/popups.h"

namespace {

const float PI = 3.14159265f;

class FloorBuild : public FloorBuildTest {
 protected:
  const float* body() { return model_slots[MODEL_SLOT_PLAYER_BODY].position; }

  // Room models of area 5 floor 1 as flat squares, so the kit can load them.
  void write_wind_tower_rooms() {
    for (const char* name : {"map5_l", "map5_soto1", "map5_ns", "map5_naka1fa", "map5_naka1fb",
                             "map5_soto2", "map5_i"})
      write_model((std::string(".\\map\\kaze\\") + name + ".mqo").c_str(), flat_mqo(3000, 0));
  }
};

TEST_F(FloorBuild, NewFloorReadsTheMapAndEmptiesThePoolsAKeptFloorKeepsAll) {
  MapLines map('-');
  map.row(7, "-0000000123w-");
  write_map(2, 0, map);
  current_area = 2;
  current_floor = 0;
  enemy_kind[1] = 7;
  enemy_shown_frames[1] = 8;
  enemy_kind[6] = 5;  // not an enemy slot: untouched
  effects.kind[3] = 12;
  projectiles.kind[29] = 4;
  build_floor();
  EXPECT_EQ(same_floor_warp, 1);
  EXPECT_EQ(height_grid[8][7], 10);
  EXPECT_EQ(height_grid[11][7], 105);
  EXPECT_EQ(height_grid[0][0], 120);
  EXPECT_EQ(enemy_kind[1], 0);
  EXPECT_EQ(enemy_shown_frames[1], 0) << "the next enemy there appears anew";
  EXPECT_EQ(enemy_kind[6], 5);
  EXPECT_EQ(effects.kind[3], 0);
  EXPECT_EQ(projectiles.kind[29], 0);
  EXPECT_EQ(floor_header.grid_area, 2);
  EXPECT_EQ(floor_header.grid_floor, 0);
  EXPECT_EQ(map_pp[6], 5);

  // Play goes on: an item is dropped, an enemy appears, the scene state moves.
  object_grid[3][7] = 1005;
  enemy_kind[0] = 9;
  enemy_shown_frames[0] = 8;
  effects.kind[0] = 100;
  projectiles.kind[0] = 4;
  map_pp[6] = 119;
  map_pp[7] = 3;
  map.row(7, "-2222222222w-");
  write_map(2, 0, map);  // the map on disk changes; a kept floor never reads it

  build_floor();  // a room crossing
  EXPECT_EQ(object_grid[3][7], 1005);
  EXPECT_EQ(height_grid[8][7], 10);
  EXPECT_EQ(enemy_kind[0], 9);
  EXPECT_EQ(enemy_shown_frames[0], 8);
  EXPECT_EQ(effects.kind[0], 100);
  EXPECT_EQ(projectiles.kind[0], 4);
  EXPECT_EQ(map_pp[6], 119) << "scene state survives room crossings";
  EXPECT_EQ(map_pp[7], 3);

  same_floor_warp = 0;  // entering anew
  build_floor();
  EXPECT_EQ(object_grid[3][7], 0);
  EXPECT_EQ(height_grid[8][7], 20);
  EXPECT_EQ(enemy_kind[0], 0);
  EXPECT_EQ(enemy_shown_frames[0], 0);
  EXPECT_EQ(effects.kind[0], 0);
  EXPECT_EQ(map_pp[6], 5);
  EXPECT_EQ(map_pp[7], 0);
  EXPECT_EQ(same_floor_warp, 1);
}

TEST_F(FloorBuild, EveryBuildResetsTheFloorParameters) {
  current_area = 8;  // an area whose floors set none of their own parameters
  same_floor_warp = 1;
  for (int i = 0; i < 20; ++i) map_pp[i] = 7;
  bgm_request = 9;
  ccp = 1;
  cs = 2;
  camera_distance = 500.0f;
  scenery_visible = 1;
  floor_variant = 4;
  neighbour_room_present[2] = 1;
  room_draw_per_mesh = 1;
  examine_event_id = 4011;
  step_direction = 6;
  home_backdrop = 1;
  build_floor();
  for (int i : {0, 1, 2, 3, 8, 10, 11, 12, 13, 15}) EXPECT_EQ(map_pp[i], 0) << i;
  EXPECT_EQ(map_pp[4], 1);
  EXPECT_EQ(map_pp[6], 7) << "kept floor";
  EXPECT_EQ(map_pp[5], 7) << "not a reset byte";
  EXPECT_EQ(bgm_request, 1);
  EXPECT_EQ(battle_counter, (int8_t)255);
  EXPECT_EQ(ccp, 0);
  EXPECT_EQ(cs, 0);
  EXPECT_EQ(camera_distance, 1500.0f);
  EXPECT_EQ(scenery_visible, 0);
  EXPECT_EQ(floor_variant, 0);
  EXPECT_EQ(neighbour_room_present[2], 0);
  EXPECT_EQ(room_draw_per_mesh, 0);
  EXPECT_EQ(examine_event_id, 0);
  EXPECT_EQ(step_direction, 0);
  EXPECT_EQ(home_backdrop, 0);
  EXPECT_EQ(locked_target_slot, -1);
  EXPECT_EQ(cell_handled, 1);
  EXPECT_EQ(cell_handled_alt, 1);
  EXPECT_EQ(decide_lock_frames, 6);
  EXPECT_EQ(camera_snap_frames, 7) << "8, less the frame of the build's own camera step";
  const int8_t sounds[5] = {30, 35, 0, 0, 22};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(floor_sounds[i], sounds[i]);

  // The home room: the home music and its backdrop, no room model.
  current_area = 0;
  KitTestClearTrace();
  build_floor();
  EXPECT_EQ(bgm_request, 4);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(KitTestCountTrace("LoadModelFile"), 0);
}

TEST_F(FloorBuild, StoryRepairsOnlyOnANewFloor) {
  struct Case {
    int8_t s5, s0;
    uint8_t warp;
    int8_t want5, want0;
  } cases[] = {
      {24, 102, 0, 21, 101}, {24, 105, 0, 21, 101}, {23, 103, 0, 23, 103}, {24, 102, 1, 24, 102},
  };
  for (const Case& c : cases) {
    srpg[5] = c.s5;
    srpg[0] = c.s0;
    same_floor_warp = c.warp;
    build_floor();
    EXPECT_EQ(srpg[5], c.want5);
    EXPECT_EQ(srpg[0], c.want0);
  }
}

TEST_F(FloorBuild, ShipsLastFloorsWaitForTheStory) {
  MapLines ruins('0');
  ruins.set(4, 7, '3');
  write_map(35, 52, ruins);
  write_map(35, 53, ruins);
  write_map(19, 9, MapLines('1'));
  struct Case {
    int floor;
    int8_t progress;
    int want_area, want_floor;
    int8_t want_progress;
  } cases[] = {
      {9, 31, 35, 52, 32}, {9, -5, 35, 52, 32}, {9, 32, 19, 9, 32},
      {10, 34, 35, 53, 35}, {10, 35, 19, 10, 35}, {11, 0, 19, 11, 0},
  };
  for (const Case& c : cases) {
    current_area = 19;
    current_floor = c.floor;
    current_room_x = 2;
    current_room_z = 3;
    player_cell_x = 40;
    player_cell_z = 50;
    player_cell_level = 4;
    srpg[10] = c.progress;
    same_floor_warp = 0;
    pending_arrival = ArrivalPoint{};
    fade_kind = 0;
    model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 1200.0f;
    build_floor();
    EXPECT_EQ(current_area, c.want_area) << c.floor << "/" << (int)c.progress;
    EXPECT_EQ(current_floor, c.want_floor);
    EXPECT_EQ(srpg[10], c.want_progress);
    if (c.want_area != 35) {
      EXPECT_EQ(player_cell_x, 40);
      EXPECT_EQ(fade_kind, 0);
      continue;
    }
    EXPECT_EQ(player_cell_x, 4);
    EXPECT_EQ(player_cell_z, 7);
    EXPECT_EQ(player_cell_level, 0);
    EXPECT_EQ(current_room_x, 0);
    EXPECT_EQ(current_room_z, 0);
    EXPECT_EQ(fade_kind, 1);
    EXPECT_EQ(fade_frames, 16);
    EXPECT_EQ(pending_arrival.flag, 0) << "consumed by the same build";
    EXPECT_EQ(pending_arrival.facing, 6);
    EXPECT_EQ(pending_arrival.x, -1800.0f);
    EXPECT_EQ(pending_arrival.y, 0.0f);
    EXPECT_EQ(pending_arrival.z, 0.0f);
    // Centred in the cell, facing +x, on the floor of level 3.
    EXPECT_EQ(body()[0], -1800.0f);
    EXPECT_EQ(body()[1], 900.0f);
    EXPECT_EQ(body()[2], 0.0f);
    EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].direction[0], 1.0f);
    EXPECT_FLOAT_EQ(orbit_camera.yaw, 0.0f);
    EXPECT_EQ(height_grid[4][7], 30) << "the ruins' map was read";
  }
}

TEST_F(FloorBuild, FixUpPassOverTheCells) {
  same_floor_warp = 1;  // a kept floor: the grids below are what the pass sees
  current_area = 1;
  current_floor = 0;
  // A warp stone off its circle becomes a wind spirit stone again; one on a
  // circle marks the other circle of a link on this floor as a return point.
  object_grid[20][20] = 31;
  object_grid[9][11] = 31;
  cell_type_grid[9][11] = CELL_MAGIC_CIRCLE;
  object_grid[47][22] = 31;  // a circle whose link leads elsewhere on the floor too
  cell_type_grid[47][22] = CELL_MAGIC_CIRCLE;
  object_grid[10][9] = 31;  // its link leads to another area: nothing is marked there
  cell_type_grid[10][9] = CELL_MAGIC_CIRCLE;
  object_grid[0][30] = 31;  // the border is not part of the pass
  object_grid[30][30] = 32;
  cell_type_grid[30][30] = CELL_FLOAT_FLOOR_SOCKET;
  object_grid[31][30] = 32;  // no socket: nothing
  object_grid[32][30] = 35;
  height_grid[32][30] = 105;
  object_grid[33][30] = 37;
  cell_type_grid[33][30] = CELL_PITFALL;
  // Exit prompts on bare floor take the level around them; the last match wins.
  const struct {
    int x;
    int left, right, up, down;
    int want;
  } exits[] = {
      {40, 20, 21, 120, 120, 10},   // the block's level is matched later
      {43, 30, 22, 120, 120, 30},   // a higher level later in the order
      {46, 120, 120, 52, 120, 30},  // a two-level block: 52 - 22
      {49, 11, 41, 120, 105, 30},   // 11 - 11, then 41 - 11; water is no level
      {52, 120, 120, 120, 120, 0},
  };
  for (const auto& e : exits) {
    cell_type_grid[e.x][40] = CELL_EXIT;
    height_grid[e.x - 1][40] = (int8_t)e.left;
    height_grid[e.x + 1][40] = (int8_t)e.right;
    height_grid[e.x][41] = (int8_t)e.up;
    height_grid[e.x][39] = (int8_t)e.down;
  }
  cell_type_grid[52][44] = CELL_EXIT;  // a raised exit keeps its height
  height_grid[52][44] = 10;
  height_grid[51][44] = 30;

  build_floor();
  EXPECT_EQ(object_grid[20][20], 23);
  EXPECT_EQ(object_grid[9][11], 31);
  EXPECT_EQ(cell_type_grid[8][49], CELL_RETURN_POINT);
  EXPECT_EQ(cell_type_grid[11][11], CELL_RETURN_POINT);
  EXPECT_EQ(object_grid[0][30], 31);
  EXPECT_EQ(height_grid[30][30], 60);
  EXPECT_EQ(height_grid[31][30], 0);
  EXPECT_EQ(height_grid[32][30], 5);
  EXPECT_EQ(cell_type_grid[33][30], CELL_PITFALL_OPEN);
  for (const auto& e : exits) EXPECT_EQ(height_grid[e.x][40], e.want) << "exit at x " << e.x;
  EXPECT_EQ(height_grid[52][44], 10);

  // A second pass changes nothing more.
  build_floor();
  EXPECT_EQ(object_grid[20][20], 23);
  for (const auto& e : exits) EXPECT_EQ(height_grid[e.x][40], e.want) << "exit at x " << e.x;
}

TEST_F(FloorBuild, CurrentRoomModelIsScaledAndTurnedByItsOrientation) {
  write_wind_tower_rooms();
  const bool models = kit_reads_models();
  current_area = 5;
  current_floor = 1;
  struct Case {
    int room_x, room_z;
    const char* file;
    const char* turn;  // nullptr: not turned
  } cases[] = {
      {1, 2, "map5_naka1fa", nullptr}, {2, 1, "map5_naka1fb", "3.1416"},
      {1, 1, "map5_naka1fa", "4.7124"}, {2, 2, "map5_naka1fa", "1.5708"},
  };
  for (const Case& c : cases) {
    current_room_x = (int8_t)c.room_x;
    current_room_z = (int8_t)c.room_z;
    same_floor_warp = 1;
    release_room_models();
    KitTestClearTrace();
    build_floor();
    // The floor's own models (scenery, object set) come first, then the current
    // room, then its neighbours.
    std::vector<std::string> loads;
    for (const std::string& path : trace_args("LoadModelFile"))
      if (path.find("map5_") != std::string::npos) loads.push_back(path);
    ASSERT_GE(loads.size(), 1u);
    EXPECT_EQ(loads[0], std::string(".\\map\\kaze\\") + c.file + ".mqo");
    if (!models) continue;
    const std::string h = std::to_string(scene_models[SCENE_MODEL_CURRENT_ROOM].model);
    std::vector<std::string> want = {"SetModelScale " + h + " 3.000 3.000 3.000"};
    if (c.turn) want.push_back("SetModelRotation " + h + " 0.0000 " + c.turn + " 0.0000");
    std::vector<std::string> got;
    for (const std::string& call : trace_calls({"SetModelScale", "SetModelRotation"}))
      if (call.find(" " + h + " ") != std::string::npos) got.push_back(call);
    EXPECT_EQ(got, want) << c.file;
    EXPECT_EQ(trace_args("BuildModelCollision"), std::vector<std::string>{h + " -1 32 8 32"});
  }
  // A room key without a room loads nothing and leaves the slot empty.
  current_area = 35;
  current_floor = 2;  // a single-room floor: room (0, 0) only
  current_room_x = 1;
  current_room_z = 0;
  release_room_models();
  KitTestClearTrace();
  build_floor();
  for (const std::string& path : trace_args("LoadModelFile"))
    EXPECT_NE(path.find("ennkei"), std::string::npos) << "only the floor's scenery: " << path;
  EXPECT_EQ(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1);
  EXPECT_STREQ(room_name_text, "　");

  // The name is the build's own copy: later lookups of other rooms leave it.
  current_area = 5;
  current_floor = 1;
  current_room_x = 3;
  current_room_z = 3;
  build_floor();
  int32_t orientation = 0;
  lookup_room_model(5, 1, 3, 3, &orientation);
  const std::string name = lookup_result.line1;
  EXPECT_STREQ(room_name_text, name.c_str());
  lookup_room_model(1, 0, 0, 0, &orientation);
  ASSERT_STRNE(lookup_result.line1, name.c_str());
  EXPECT_STREQ(room_name_text, name.c_str());
}

TEST_F(FloorBuild, NeighbourRoomsLoadInFlagOrderIntoTheirSlots) {
  write_wind_tower_rooms();
  const bool models = kit_reads_models();
  current_area = 5;
  current_floor = 1;
  current_room_x = 2;
  current_room_z = 1;
  for (uint8_t& present : neighbour_room_present) present = 1;
  KitTestClearTrace();
  load_room_models();
  const std::vector<std::string> want = {
      ".\\map\\kaze\\map5_naka1fb.mqo",  // current (2, 1)
      ".\\map\\kaze\\map5_naka1fa.mqo",  // z+1 (2, 2)
      ".\\map\\kaze\\map5_soto1.mqo",    // z-1 (2, 0)
      ".\\map\\kaze\\map5_ns.mqo",       // x+1 (3, 1)
      ".\\map\\kaze\\map5_naka1fa.mqo",  // x-1 (1, 1)
  };
  EXPECT_EQ(trace_args("LoadModelFile"), want);
  if (models) {
    // Slots: z+1 in 1, z-1 in 2, x+1 in 4, x-1 in 3, loaded in that order.
    const ModelHandle current = scene_models[0].model;
    EXPECT_EQ(scene_models[1].model, current + 1);
    EXPECT_EQ(scene_models[2].model, current + 2);
    EXPECT_EQ(scene_models[4].model, current + 3);
    EXPECT_EQ(scene_models[3].model, current + 4);
    const std::vector<std::string> turns = {
        "SetModelRotation " + std::to_string(current) + " 0.0000 3.1416 0.0000",
        "SetModelRotation -1 0.0000 0.0000 0.0000",  // the item box (none loaded here)
        "SetModelRotation " + std::to_string(current + 1) + " 0.0000 1.5708 0.0000",
        "SetModelRotation " + std::to_string(current + 2) + " 0.0000 3.1416 0.0000",
        "SetModelRotation " + std::to_string(current + 3) + " 0.0000 1.5708 0.0000",
        "SetModelRotation " + std::to_string(current + 4) + " 0.0000 4.7124 0.0000",
    };
    EXPECT_EQ(trace_calls({"SetModelRotation"}), turns);
    EXPECT_EQ(KitTestCountTrace("SetModelScale"), 5);
  }

  // Release: slots 0..4 in order, each left empty.
  const ModelHandle held[5] = {scene_models[0].model, scene_models[1].model, scene_models[2].model,
                               scene_models[3].model, scene_models[4].model};
  KitTestClearTrace();
  release_room_models();
  std::vector<std::string> deleted;
  for (ModelHandle h : held) deleted.push_back(std::to_string(h));
  EXPECT_EQ(trace_args("DeleteModelHandle"), deleted);
  for (int slot = 0; slot <= 4; ++slot) EXPECT_EQ(scene_models[slot].model, -1) << slot;

  // Only the flagged neighbours, and none beyond the room grid.
  current_room_x = 3;
  current_room_z = 3;
  for (uint8_t& present : neighbour_room_present) present = 0;
  neighbour_room_present[0] = 1;  // z+1 would be room (3, 4): no such room
  neighbour_room_present[3] = 1;  // x-1: room (2, 3)
  KitTestClearTrace();
  load_room_models();
  EXPECT_EQ(trace_args("LoadModelFile"),
            (std::vector<std::string>{".\\map\\kaze\\map5_i.mqo", ".\\map\\kaze\\map5_ns.mqo"}));
  EXPECT_EQ(scene_models[SCENE_MODEL_ROOM_Z_PLUS].model, -1);
}

TEST_F(FloorBuild, ItemBoxTurnsByTheFloorVariant) {
  if (!kit_reads_models()) GTEST_SKIP() << "the kit does not read models yet";
  write_model(".\\map\\obj\\itembox01.mqo", flat_mqo(100, 0));
  scene_models[SCENE_MODEL_OBJECTS_B].model = LoadModelFile(".\\map\\obj\\itembox01.mqo");
  const std::string box = std::to_string(scene_models[SCENE_MODEL_OBJECTS_B].model);
  current_area = 0;  // no rooms: only the box turns
  const struct {
    int8_t variant;
    const char* angle;
  } cases[] = {{0, "0.0000"}, {4, "4.7124"}, {6, "1.5708"}, {2, "3.1416"}, {3, nullptr}};
  for (const auto& c : cases) {
    floor_variant = c.variant;
    KitTestClearTrace();
    load_room_models();
    const std::vector<std::string> turns = trace_args("SetModelRotation");
    if (!c.angle) {
      EXPECT_TRUE(turns.empty());
      continue;
    }
    EXPECT_EQ(turns, std::vector<std::string>{box + " 0.0000 " + c.angle + " 0.0000"});
  }
}

TEST_F(FloorBuild, ArrivalFacingPositionAndHeight) {
  same_floor_warp = 1;
  current_area = 0;
  player_cell_x = 12;
  player_cell_z = 20;
  current_room_z = 1;
  const struct {
    uint8_t flag, facing;
    float dir[3];
    float yaw;
  } cases[] = {
      {1, 8, {0, 0, 1}, -PI / 2}, {1, 2, {0, 0, -1}, PI / 2}, {1, 4, {-1, 0, 0}, PI},
      {1, 6, {1, 0, 0}, 0.0f},    {2, 4, {-1, 0, 0}, PI},     {1, 0, {0.5f, 0, 0.5f}, 0.3f},
  };
  for (const auto& c : cases) {
    ModelSlot& b = model_slots[MODEL_SLOT_PLAYER_BODY];
    b.position[0] = 111.0f;
    b.position[2] = 222.0f;
    b.direction[0] = 0.5f;
    b.direction[1] = 0.0f;
    b.direction[2] = 0.5f;
    orbit_camera.yaw = 0.3f;
    orbit_camera.pitch = -0.4f;
    pending_arrival = ArrivalPoint{c.flag, c.facing, 3000.0f, 77.0f, -600.0f};
    build_floor();
    EXPECT_EQ(pending_arrival.flag, 0);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(b.direction[j], c.dir[j]) << (int)c.facing;
    EXPECT_FLOAT_EQ(orbit_camera.yaw, c.yaw) << (int)c.facing;
    if (c.facing) {
      EXPECT_EQ(orbit_camera.pitch, 0.0f);
    }
    EXPECT_EQ(b.position[0], c.flag == 1 ? 3000.0f : 111.0f);
    EXPECT_EQ(b.position[2], c.flag == 1 ? -600.0f : 222.0f);
  }
  // No arrival pending: she stays, facing and camera untouched.
  pending_arrival = ArrivalPoint{0, 8, 1.0f, 2.0f, 3.0f};
  model_slots[MODEL_SLOT_PLAYER_BODY].position[0] = 50.0f;
  orbit_camera.yaw = 0.3f;
  build_floor();
  EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].position[0], 50.0f);
  EXPECT_FLOAT_EQ(orbit_camera.yaw, 0.3f);
}

TEST_F(FloorBuild, SheStandsOnHerCellsFloor) {
  same_floor_warp = 1;
  const struct {
    int code;
    float y;
  } cases[] = {{0, 0.0f},   {5, 0.0f},    {10, 300.0f}, {21, 600.0f},
               {32, 900.0f}, {90, 2700.0f}, {105, 0.0f}};
  for (const auto& c : cases) {
    height_grid[7][7] = (int8_t)c.code;
    pending_arrival = ArrivalPoint{1, 8, 0.0f, 5000.0f, 0.0f};
    player_turn_start_y = -1.0f;
    build_floor();
    EXPECT_EQ(body()[1], c.y) << "height code " << c.code;
    EXPECT_EQ(player_position[1], c.y);
    EXPECT_EQ(player_turn_start_y, c.y);
    EXPECT_EQ(scratch_position[1], 5000.0f) << "the position before the height was set";
    EXPECT_EQ(player_position[0], 0.0f);
  }
  // A cell off the floor has no floor to read: her height stays.
  player_cell_x = -3;
  player_cell_z = 70;
  height_grid[0][0] = 90;
  object_grid[0][0] = 22;
  pending_arrival = ArrivalPoint{1, 8, 10.0f, 450.0f, 20.0f};
  spirit_stones[STONE_LIMIT] = 16;
  build_floor();
  EXPECT_EQ(body()[1], 450.0f);
  EXPECT_EQ(spirit_stones[STONE_WATER], 0);
  EXPECT_EQ(object_grid[0][0], 22);
}

TEST_F(FloorBuild, CarriedStoneUnderTheHeroine) {
  same_floor_warp = 1;
  current_area = 0;  // no room lookup after the stone: the message text is still at hand
  const struct {
    int object;
    int8_t carried[5];
    int want_object;
    int stone;
    int8_t want_count;
    const char* message;
  } cases[] = {
      {22, {0, 1, 2, 3, 4}, 0, STONE_WATER, 3, "通路上の精霊石を回収した"},
      {21, {5, 0, 0, 0, 0}, 0, STONE_FIRE, 1, "通路上の精霊石を回収した"},
      {24, {1, 3, 3, 3, 6}, 14, STONE_EARTH, 6, "通路上の精霊石が壊れてしまった"},
      {21, {16, 0, 0, 0, 0}, 11, STONE_FIRE, 0, "通路上の精霊石が壊れてしまった"},
      {25, {0, 0, 0, 0, 0}, 25, STONE_FIRE, 0, nullptr},
      {13, {0, 0, 0, 0, 0}, 13, STONE_FIRE, 0, nullptr},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 5; ++i) spirit_stones[i] = c.carried[i];
    spirit_stones[STONE_LIMIT] = 16;
    object_grid[7][7] = c.object;
    lookup_result.text = nullptr;
    build_floor();
    EXPECT_EQ(object_grid[7][7], c.want_object) << c.object;
    EXPECT_EQ(spirit_stones[c.stone], c.want_count) << c.object;
    if (c.message) {
      ASSERT_NE(lookup_result.text, nullptr);
      EXPECT_STREQ(lookup_result.text, c.message);
      bool shown = false;
      for (int i = 0; i < FIELD_MESSAGE_SLOTS; ++i)
        shown |= popup_timer[i] > 0 && popup_text[i] && strcmp(popup_text[i], c.message) == 0;
      EXPECT_TRUE(shown) << c.message;
    }
    for (int i = 0; i < FIELD_MESSAGE_SLOTS; ++i) popup_timer[i] = 0;
  }
}

TEST_F(FloorBuild, AmbientParticlesRefreshAroundTheHeroine) {
  effects.kind[0] = 100;
  effects.x[0] = -9500.0f;  // left in another room
  effects.z[0] = 0.0f;
  effects.kind[1] = 100;
  effects.x[1] = 9000.0f;  // on the edge: stays
  effects.z[1] = -9000.0f;
  effects.kind[2] = 100;
  effects.x[2] = 0.0f;
  effects.z[2] = 9001.0f;
  effects.kind[3] = 94;  // another kind is left alone
  effects.x[3] = 20000.0f;
  map_pp[1] = 1;
  for (int v : {0, 20, 10}) KitTestPushRandom(v);  // z, y, x of the first
  seed_ambient_particles();
  EXPECT_EQ(effects.kind[0], 101) << "left behind: fades out";
  EXPECT_EQ(effects.kind[1], 100);
  EXPECT_EQ(effects.kind[2], 101);
  EXPECT_EQ(effects.kind[3], 94);
  int live = 0;
  for (int i = 0; i < EFFECT_COUNT; ++i) live += effects.kind[i] == 100 ? 1 : 0;
  EXPECT_EQ(live, 1 + 10);
  // The first new firefly went to the first free entry, 4.
  EXPECT_EQ(effects.x[4], 0.0f);
  EXPECT_EQ(effects.y[4], 1250.0f);
  EXPECT_EQ(effects.z[4], -2000.0f);

  // Motes: kinds 94 and 95, y from 25 up.
  for (int i = 0; i < EFFECT_COUNT; ++i) effects.kind[i] = 0;
  effects.kind[0] = 94;
  effects.x[0] = 0.0f;
  effects.z[0] = -9100.0f;
  map_pp[1] = 4;
  for (int v : {20, 0, 0}) KitTestPushRandom(v);
  seed_ambient_particles();
  EXPECT_EQ(effects.kind[0], 95);
  EXPECT_EQ(effects.kind[1], 94);
  EXPECT_EQ(effects.x[1], -5000.0f);
  EXPECT_EQ(effects.y[1], 25.0f);
  EXPECT_EQ(effects.z[1], 2000.0f);

  // Other floors add nothing.
  for (int i = 0; i < EFFECT_COUNT; ++i) effects.kind[i] = 0;
  map_pp[1] = 0;
  seed_ambient_particles();
  for (int i = 0; i < EFFECT_COUNT; ++i) EXPECT_EQ(effects.kind[i], 0);
}

TEST_F(FloorBuild, FogIsReappliedWithTheDayTintAtTheEnd) {
  same_floor_warp = 1;
  fog_type = 4;
  day_clock = 1150.0f;
  KitTestClearTrace();
  build_floor();
  // Sky 1 at the start, the floor's sky (1) again, then the evening tint.
  EXPECT_EQ(trace_args("SetFogRgb"), (std::vector<std::string>{"255 255 255", "255 174 174"}));
  EXPECT_EQ(fog_type, 1);
}

}  // namespace
