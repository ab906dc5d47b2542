// Start-up builds the title floor (the new game's place) behind the title
// screen: its room model, the field objects, the fog and the camera.
#include <sys/stat.h>

#include <algorithm>

#include "floor_build_fixture.h"
#include "test_support.h"

namespace {

bool content_has_maps() {
  struct stat st;
  return stat((game_dir() + "/map").c_str(), &st) == 0;
}

TEST(StartUp, BuildsTheTitleFloorWithFogAndCamera) {
  reset_headless_kit();
  for (SceneModel& s : scene_models) s.model = -1;
  scenery_id = 0;
  field_object_set = 0;
  ASSERT_EQ(initialise_game(), 0);
  EXPECT_EQ(current_area, 35);
  EXPECT_EQ(current_floor, 0);
  EXPECT_EQ(floor_header.grid_area, 35);
  EXPECT_EQ(same_floor_warp, 1);
  const std::vector<std::string> loads = trace_args("LoadModelFile");
  EXPECT_NE(std::find(loads.begin(), loads.end(), ".\\map\\battle\\mapchute.mqo"), loads.end())
      << KitTestTraceText();
  EXPECT_NE(std::find(loads.begin(), loads.end(), ".\\map\\obj\\aakabe.mqo"), loads.end());
  // Fog on over 2500..20000 in the open sky's white, the camera on the heroine.
  const std::vector<std::string> fog = trace_calls({"EnableFog", "SetFogRange", "SetFogRgb"});
  const std::vector<std::string> last_fog(fog.end() - std::min<size_t>(fog.size(), 3), fog.end());
  EXPECT_EQ(last_fog, (std::vector<std::string>{"EnableFog 1", "SetFogRange 2500.0 20000.0",
                                                "SetFogRgb 255 255 255"}));
  const std::vector<std::string> eyes = trace_args("SetCameraEyeAndTarget");
  ASSERT_FALSE(eyes.empty());
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  EXPECT_FLOAT_EQ(orbit_camera.target[1], p[1] + 200.0f);
  EXPECT_EQ(camera_distance, 1500.0f);
  if (content_has_maps()) {
    EXPECT_GT(scene_models[SCENE_MODEL_CURRENT_ROOM].model, 0);
    EXPECT_GT(scene_models[SCENE_MODEL_OBJECTS_D].model, 0);
  }
  shut_down_game();
  for (int slot = 0; slot <= SCENE_MODEL_ROOM_X_PLUS; ++slot)
    EXPECT_EQ(scene_models[slot].model, -1) << slot;
}

}  // namespace
