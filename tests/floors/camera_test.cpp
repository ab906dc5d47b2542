// The orbit camera (keys, goal, walls, easing, snap, push-outs, lifts, shake),
// the yaw presets, the fog table with its day tint, and the call sequences of
// the scenery and field-object loaders.
#include "floor_build_fixture.h"
#include "floors/room_tables.h"

namespace {

const float PI = 3.14159265f;

class Camera : public FloorBuildTest {
 protected:
  void place_heroine(float x, float y, float z) {
    model_slots[MODEL_SLOT_PLAYER_BODY].position[0] = x;
    model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = y;
    model_slots[MODEL_SLOT_PLAYER_BODY].position[2] = z;
  }
  void set_eye(float x, float y, float z) {
    camera_eye[0] = x;
    camera_eye[1] = y;
    camera_eye[2] = z;
  }
};

TEST_F(Camera, KeysTurnAndTiltOnlyWithTheCameraModifier) {
  struct Case {
    float yaw, pitch;
    int action, x_dir, z_dir;
    float want_yaw, want_pitch;
  } cases[] = {
      {3.1f, 0.0f, 28, 6, 0, 3.15f - 2 * PI, 0.0f},
      {-3.1f, 0.0f, 28, 4, 0, -3.15f + 2 * PI, 0.0f},
      {1.0f, 0.0f, 28, 4, 0, 0.95f, 0.0f},
      {1.0f, 0.0f, 28, 6, 0, 1.05f, 0.0f},
      {0.0f, 0.0f, 28, 0, 2, 0.0f, -0.029203653f},   // clamped just above level
      {0.0f, -0.5f, 28, 0, 2, 0.0f, -0.45f},
      {0.0f, -0.5f, 28, 0, 8, 0.0f, -0.55f},
      {0.0f, -0.95f, 28, 0, 8, 0.0f, -0.97079635f},  // clamped looking down
      {0.5f, -0.5f, 28, 6, 8, 0.55f, -0.55f},
      {1.0f, -0.5f, 0, 6, 8, 1.0f, -0.5f},           // no modifier: no turn
      {1.0f, -0.5f, 26, 4, 2, 1.0f, -0.5f},
  };
  for (const Case& c : cases) {
    orbit_camera.yaw = c.yaw;
    orbit_camera.pitch = c.pitch;
    action_code = (int8_t)c.action;
    input_x_dir = (int8_t)c.x_dir;
    input_z_dir = (int8_t)c.z_dir;
    update_camera(1);
    EXPECT_NEAR(orbit_camera.yaw, c.want_yaw, 1e-5) << c.yaw << " dir " << c.x_dir;
    EXPECT_NEAR(orbit_camera.pitch, c.want_pitch, 1e-6) << c.pitch << " dir " << c.z_dir;
  }
  // Held for many frames, the pitch stays inside its range.
  orbit_camera.pitch = 0.0f;
  action_code = 28;
  input_x_dir = 0;
  input_z_dir = 8;
  for (int i = 0; i < 40; ++i) update_camera(1);
  EXPECT_FLOAT_EQ(orbit_camera.pitch, -0.97079635f);
}

TEST_F(Camera, GoalTrailsTheHeroineAtDistancePlusZoom) {
  place_heroine(300.0f, 600.0f, -900.0f);
  camera_distance = 1500.0f;
  camera_zoom = 250.0f;
  const float d = 1750.0f;
  const float angles[][2] = {{-PI / 2, 0.0f}, {0.0f, 0.0f}, {1.0f, -0.5f}, {-2.5f, -0.9f}, {PI, -0.2f}};
  for (const auto& a : angles) {
    orbit_camera.yaw = a[0];
    orbit_camera.pitch = a[1];
    update_camera(1);
    const float tx = 300.0f, ty = 800.0f, tz = -900.0f;
    EXPECT_NEAR(orbit_camera.target[1], ty, 1e-3);
    EXPECT_NEAR(orbit_camera.goal[0], tx - d * std::cos(a[1]) * std::cos(a[0]), 0.05) << a[0];
    EXPECT_NEAR(orbit_camera.goal[1], ty - d * std::sin(a[1]), 0.05) << a[1];
    EXPECT_NEAR(orbit_camera.goal[2], tz + d * std::cos(a[1]) * std::sin(a[0]), 0.05) << a[0];
    for (int j = 0; j < 3; ++j) EXPECT_EQ(camera_eye[j], orbit_camera.goal[j]) << "snap";
  }
  // At the reset angles the eye stands on the -z side of the heroine.
  reset_camera_angles();
  orbit_camera.pitch = -0.5f;
  update_camera(1);
  EXPECT_LT(camera_eye[2], -900.0f - 1000.0f);
  EXPECT_GT(camera_eye[1], 800.0f);
  const std::vector<std::string> calls = trace_args("SetCameraEyeAndTarget");
  ASSERT_FALSE(calls.empty());
  char want[128];
  snprintf(want, sizeof want, "%.1f %.1f %.1f 300.0 800.0 -900.0", camera_eye[0], camera_eye[1],
           camera_eye[2]);
  EXPECT_EQ(calls.back(), want);
}

TEST_F(Camera, EyeApproachesBy20ThenClosesThreeQuartersOfTheGap) {
  place_heroine(0.0f, 0.0f, 0.0f);
  set_camera_yaw(0);  // goal (-1500, 200, 0)
  set_eye(-900.0f, 200.0f, 0.0f);
  for (int frame = 1; frame <= 20; ++frame) {
    update_camera(0);
    ASSERT_FLOAT_EQ(camera_eye[0], -900.0f - 20.0f * frame) << "frame " << frame;
    ASSERT_FLOAT_EQ(camera_eye[1], 200.0f);
  }
  update_camera(0);
  EXPECT_FLOAT_EQ(camera_eye[0], -1450.0f);
  update_camera(0);
  EXPECT_FLOAT_EQ(camera_eye[0], -1487.5f);

  // Far away on x, the height moves by 20 only while she is not in the air.
  set_eye(-900.0f, 700.0f, 0.0f);
  model_slots[MODEL_SLOT_PLAYER_BODY].jump = 5.0f;
  update_camera(0);
  EXPECT_FLOAT_EQ(camera_eye[0], -920.0f);
  EXPECT_FLOAT_EQ(camera_eye[1], 700.0f);
  model_slots[MODEL_SLOT_PLAYER_BODY].jump = 0.0f;
  update_camera(0);
  EXPECT_FLOAT_EQ(camera_eye[1], 680.0f);
}

TEST_F(Camera, SnapFramesJumpToTheGoalAndCountDown) {
  place_heroine(0.0f, 0.0f, 0.0f);
  set_camera_yaw(0);
  set_eye(0.0f, 5000.0f, 3000.0f);
  camera_snap_frames = 2;
  update_camera(0);
  EXPECT_EQ(camera_snap_frames, 1);
  EXPECT_FLOAT_EQ(camera_eye[0], -1500.0f);
  EXPECT_FLOAT_EQ(camera_eye[2], 0.0f);
  update_camera(0);
  update_camera(0);
  EXPECT_EQ(camera_snap_frames, 0);
}

TEST_F(Camera, EyeIsPushedOutOfTheHeroine) {
  place_heroine(1000.0f, 300.0f, 2000.0f);
  // Ending 100 from her on x and z: moved out to 150 on both, the goal with it.
  camera_distance = 100.0f * std::sqrt(2.0f);
  orbit_camera.yaw = -PI / 4;
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[0], 850.0f);
  EXPECT_FLOAT_EQ(camera_eye[2], 1850.0f);
  EXPECT_FLOAT_EQ(orbit_camera.goal[0], 850.0f);
  EXPECT_FLOAT_EQ(orbit_camera.goal[2], 1850.0f);

  // Exactly on her: beside and above her, 300 behind her own position.
  camera_distance = 500.0f;
  camera_zoom = -500.0f;
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[0], 1050.0f);
  EXPECT_FLOAT_EQ(camera_eye[1], 650.0f);
  EXPECT_FLOAT_EQ(camera_eye[2], 1700.0f);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(orbit_camera.goal[j], camera_eye[j]);

  // Only one axis on her: the other is pushed, this one stays.
  camera_zoom = -400.0f;  // 100 along -x at yaw 0
  set_camera_yaw(0);
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[0], 850.0f);
  EXPECT_FLOAT_EQ(camera_eye[2], 2000.0f);
}

TEST_F(Camera, HighWallsAndFloorsLiftTheEye) {
  place_heroine(100.0f, 0.0f, 100.0f);
  set_camera_yaw(0);  // eye at (-1400, 200, 100)
  int cx = 0, cz = 0;
  world_to_cell(-1400.0f, 100.0f, 0, 0, &cx, &cz);
  cell_type_grid[cx][cz] = CELL_HIGH_WALL;
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[1], 900.0f);
  cell_type_grid[cx][cz] = 0;

  // A floor of level 6 under the eye: lifted to 100 above it while she stands high enough.
  height_grid[cx][cz] = 60;
  place_heroine(100.0f, 800.0f, 100.0f);
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[1], 1900.0f);
  place_heroine(100.0f, 700.0f, 100.0f);
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[1], 900.0f) << "she stands too low: the eye stays";
  height_grid[cx][cz] = 105;  // water lifts nothing
  place_heroine(100.0f, 800.0f, 100.0f);
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[1], 1000.0f);

  // An eye off the floor looks at the nearest edge cell.
  height_grid[cx][cz] = 0;
  place_heroine(-4000.0f, 0.0f, -4000.0f);  // eye at x -5500: cell x below 0
  world_to_cell(-5500.0f, -4000.0f, 0, 0, &cx, &cz);
  ASSERT_LT(cx, 0);
  cell_type_grid[0][cz] = CELL_HIGH_WALL;
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[1], 900.0f);
}

TEST_F(Camera, ShakeMovesOnlyTheEyeHandedToTheKit) {
  place_heroine(0.0f, 0.0f, 0.0f);
  set_camera_yaw(0);
  screen_shake_kind = 1;
  for (int v : {0, 32, 10}) KitTestPushRandom(v);  // z, y, x
  KitTestClearTrace();
  update_camera(1);
  EXPECT_FLOAT_EQ(camera_eye[0], -1500.0f);
  EXPECT_FLOAT_EQ(camera_eye[1], 200.0f);
  EXPECT_FLOAT_EQ(camera_eye[2], 0.0f);
  const std::vector<std::string> calls = trace_args("SetCameraEyeAndTarget");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "-1506.0 216.0 -16.0 0.0 200.0 0.0");
}

// The eye stops 80 units in front of a wall, never on its plane (from where it
// would look through it); held close to her it rises to look down on her, not
// at her legs; and the walls of the loaded neighbour rooms stop it too.
TEST_F(Camera, AWallBetweenHeroineAndEyeStopsTheGoalInFrontOfIt) {
  if (!kit_reads_models()) GTEST_SKIP() << "the kit does not read models yet";
  struct Case {
    float wall_x;      // in the current room, or in the x-1 neighbour's own frame
    bool neighbour;
    float heroine_x;
    float want_x, want_y;
  } cases[] = {
      {-800.0f, false, 0.0f, -720.0f, 200.0f},             // far enough: level
      {-300.0f, false, 0.0f, -220.0f, 200.0f + 558.2114f},   // a corridor: raised to 600 away
      {4000.0f, true, -4000.0f, -4920.0f, 200.0f},          // the x-1 room's wall at -5000
  };
  for (const Case& c : cases) {
    for (int slot = SCENE_MODEL_CURRENT_ROOM; slot <= SCENE_MODEL_ROOM_X_PLUS; ++slot) {
      if (scene_models[slot].model != -1) DeleteModelHandle(scene_models[slot].model);
      scene_models[slot].model = -1;
    }
    for (uint8_t& present : neighbour_room_present) present = 0;
    write_model(".\\map\\test\\wall.mqo", flat_mqo(9000, 0, c.wall_x));
    write_model(".\\map\\test\\open.mqo", flat_mqo(9000, 0));
    scene_models[SCENE_MODEL_CURRENT_ROOM].model =
        LoadModelFile(c.neighbour ? ".\\map\\test\\open.mqo" : ".\\map\\test\\wall.mqo");
    if (c.neighbour) {
      scene_models[SCENE_MODEL_ROOM_X_MINUS].model = LoadModelFile(".\\map\\test\\wall.mqo");
      neighbour_room_present[3] = 1;
    }
    place_heroine(c.heroine_x, 0.0f, 0.0f);
    set_camera_yaw(0);
    update_camera(1);
    EXPECT_NEAR(camera_eye[0], c.want_x, 0.5) << c.wall_x;
    EXPECT_NEAR(camera_eye[1], c.want_y, 0.5) << c.wall_x;
  }
  // Turned away from the wall, the eye goes its full distance.
  set_camera_yaw(180);
  update_camera(1);
  EXPECT_NEAR(camera_eye[0], -4000.0f + 1500.0f, 0.5);
}

TEST_F(Camera, YawPresetsAndReset) {
  struct Case {
    int degrees;
    float yaw;
  } cases[] = {{0, 0.0f}, {90, PI / 2}, {180, PI}, {270, -PI / 2}, {45, 0.7f}, {-90, 0.7f}};
  for (const Case& c : cases) {
    orbit_camera.yaw = 0.7f;
    orbit_camera.pitch = -0.4f;
    set_camera_yaw(c.degrees);
    EXPECT_FLOAT_EQ(orbit_camera.yaw, c.yaw) << c.degrees;
    EXPECT_EQ(orbit_camera.pitch, 0.0f) << c.degrees;
  }
  orbit_camera.pitch = -0.4f;
  reset_camera_angles();
  EXPECT_FLOAT_EQ(orbit_camera.yaw, -PI / 2);
  EXPECT_EQ(orbit_camera.pitch, 0.0f);
}

TEST_F(Camera, FogColoursBySkyType) {
  struct Case {
    int type;
    const char* call;  // "" for none
  } cases[] = {
      {1, "SetFogRgb 255 255 255"}, {1, ""},  // the same sky again calls nothing
      {2, "SetFogRgb 125 125 125"}, {3, "SetFogRgb 255 255 255"}, {4, "SetFogRgb 125 125 255"},
      {4, ""},                      {6, "SetFogRgb 225 25 225"},  {5, ""},
      {0, "EnableFog 0"},           {7, ""},
  };
  for (const Case& c : cases) {
    KitTestClearTrace();
    set_fog_colour(c.type);
    const std::vector<std::string> calls = trace_calls({"SetFogRgb", "EnableFog"});
    EXPECT_EQ(calls.empty() ? std::string() : calls[0], c.call) << "type " << c.type;
    EXPECT_LE(calls.size(), 1u);
    EXPECT_EQ(fog_type, c.type);
  }
}

TEST_F(Camera, DayTintOfTheOpenSky) {
  struct Case {
    float clock;
    const char* call;
  } cases[] = {
      {0.0f, "255 255 255"},    {1079.0f, "255 255 255"}, {1079.5f, ""},
      {1080.0f, "255 244 244"}, {1150.0f, "255 174 174"}, {1199.0f, "255 125 125"},
      {1199.5f, ""},            {1200.0f, "221 123 123"}, {1225.0f, "121 73 73"},
      {1249.0f, "25 25 25"},    {1250.0f, "25 25 25"},    {1300.0f, "25 25 25"},
  };
  for (const Case& c : cases) {
    fog_type = 1;
    day_clock = c.clock;
    KitTestClearTrace();
    set_fog_colour(25);
    const std::vector<std::string> calls = trace_args("SetFogRgb");
    EXPECT_EQ(calls.empty() ? std::string() : calls[0], c.call) << "clock " << c.clock;
    EXPECT_EQ(fog_type, 1);
  }
  // Other skies keep their colour all day.
  for (int sky : {0, 2, 3, 4, 6}) {
    fog_type = (uint8_t)sky;
    day_clock = 1300.0f;
    KitTestClearTrace();
    set_fog_colour(25);
    EXPECT_EQ(KitTestCountTrace("SetFogRgb"), 0) << sky;
    EXPECT_EQ(fog_type, sky);
  }
}

TEST_F(Camera, SceneryLoadsOnChangeAndIsShownOnlyWhenLoaded) {
  write_model(".\\map\\ennkei\\yama_e.mqo", flat_mqo(100, 0));
  write_model(".\\map\\ennkei\\moyamap.mqo", flat_mqo(100, 0));
  const bool models = kit_reads_models();
  KitTestClearTrace();
  load_scenery_model(2);
  const ModelHandle first = scene_models[SCENE_MODEL_SCENERY].model;
  load_scenery_model(2);  // same id: nothing reloaded
  load_scenery_model(29);
  const ModelHandle second = scene_models[SCENE_MODEL_SCENERY].model;
  std::vector<std::string> want = {
      "LoadModelFile .\\map\\ennkei\\yama_e.mqo",
      "LoadModelFile .\\map\\ennkei\\moyamap.mqo",
  };
  EXPECT_EQ(trace_calls({"LoadModelFile"}), want);
  EXPECT_EQ(scenery_id, 29);
  if (!models) GTEST_SKIP() << "the kit does not read models yet";
  want = {"LoadModelFile .\\map\\ennkei\\yama_e.mqo",
          "SetModelScale " + std::to_string(first) + " 10.000 10.000 10.000",
          "DeleteModelHandle " + std::to_string(first),
          "LoadModelFile .\\map\\ennkei\\moyamap.mqo",
          "SetModelScale " + std::to_string(second) + " 3.250 3.250 3.250"};
  EXPECT_EQ(trace_calls({"LoadModelFile", "SetModelScale", "DeleteModelHandle"}), want);
  EXPECT_EQ(scenery_visible, 1);

  // An id without scenery and a file that is missing: the old model goes, nothing is shown.
  KitTestClearTrace();
  load_scenery_model(12);
  EXPECT_EQ(trace_calls({"LoadModelFile", "DeleteModelHandle"}),
            std::vector<std::string>{"DeleteModelHandle " + std::to_string(second)});
  EXPECT_EQ(scene_models[SCENE_MODEL_SCENERY].model, -1);
  EXPECT_EQ(scenery_visible, 0);
  EXPECT_EQ(scenery_id, 12);
  load_scenery_model(4);  // its file was not written
  EXPECT_EQ(scene_models[SCENE_MODEL_SCENERY].model, -1);
  EXPECT_EQ(scenery_visible, 0);
  KitTestClearTrace();
  load_scenery_model(0);
  EXPECT_EQ(KitTestCountTrace("DeleteModelHandle"), 0) << "nothing left to delete";
  EXPECT_EQ(scenery_visible, 0);
}

TEST_F(Camera, FieldObjectModelsLoadOnceAndPerSet) {
  if (!kit_reads_models()) GTEST_SKIP() << "the kit does not read models yet";
  for (const char* path : {".\\map\\obj\\efcyuka.mqo", ".\\map\\obj\\itembox01.mqo",
                           ".\\map\\obj\\fil2.mqo", ".\\map\\obj\\aakabe.mqo",
                           ".\\map\\mizu\\obj04.mqo"})
    write_model(path, flat_mqo(100, 0));
  KitTestClearTrace();
  load_field_object_models(1);
  const std::string effect_floor = std::to_string(scene_models[SCENE_MODEL_OBJECTS_C].model);
  const std::string box = std::to_string(scene_models[SCENE_MODEL_OBJECTS_B].model);
  const std::string floor1 = std::to_string(scene_models[SCENE_MODEL_OBJECTS_A].model);
  const std::string objects1 = std::to_string(scene_models[SCENE_MODEL_OBJECTS_D].model);
  std::vector<std::string> want = {"LoadModelFile .\\map\\obj\\efcyuka.mqo"};
  for (int m = 0; m <= 3; ++m) want.push_back("SetModelMeshVisible " + effect_floor + " " + std::to_string(m) + " 0");
  want.push_back("LoadModelFile .\\map\\obj\\itembox01.mqo");
  want.push_back("SetModelScale " + box + " 0.500 0.500 0.500");
  for (int m = 0; m <= 10; ++m) want.push_back("SetModelMeshVisible " + box + " " + std::to_string(m) + " 0");
  want.push_back("LoadModelFile .\\map\\obj\\fil2.mqo");
  want.push_back("SetModelMeshVisible " + floor1 + " 1 0");
  want.push_back("SetModelMeshVisible " + floor1 + " 2 0");
  want.push_back("LoadModelFile .\\map\\obj\\aakabe.mqo");  // set 1 keeps its own scale
  const std::vector<std::string> ops = {"LoadModelFile", "DeleteModelHandle", "SetModelScale",
                                        "SetModelMeshVisible"};
  EXPECT_EQ(trace_calls(ops), want);
  EXPECT_EQ(field_object_set, 1);

  KitTestClearTrace();
  load_field_object_models(1);
  EXPECT_TRUE(trace_calls(ops).empty()) << "the same set loads nothing";

  load_field_object_models(4);
  const std::string floor4 = std::to_string(scene_models[SCENE_MODEL_OBJECTS_A].model);
  const std::string objects4 = std::to_string(scene_models[SCENE_MODEL_OBJECTS_D].model);
  want = {"DeleteModelHandle " + floor1,           "DeleteModelHandle " + objects1,
          "LoadModelFile .\\map\\obj\\fil2.mqo",    "SetModelMeshVisible " + floor4 + " 1 0",
          "SetModelMeshVisible " + floor4 + " 2 0", "LoadModelFile .\\map\\mizu\\obj04.mqo",
          "SetModelScale " + objects4 + " 1.000 1.000 1.000"};
  EXPECT_EQ(trace_calls(ops), want);

  KitTestClearTrace();
  load_field_object_models(8);  // no such set: both set models go, none comes
  want = {"DeleteModelHandle " + floor4, "DeleteModelHandle " + objects4};
  EXPECT_EQ(trace_calls(ops), want);
  EXPECT_EQ(scene_models[SCENE_MODEL_OBJECTS_A].model, -1);
  EXPECT_EQ(scene_models[SCENE_MODEL_OBJECTS_D].model, -1);
  EXPECT_EQ(field_object_set, 8);
  EXPECT_EQ(std::to_string(scene_models[SCENE_MODEL_OBJECTS_B].model), box) << "the box stays";
}

}  // namespace
