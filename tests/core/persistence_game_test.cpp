// A save and a load in the running game on the generated content: the floor is
// rebuilt from the save and the heroine stands where she was saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "actors/models.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/screens.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// A game folder whose content is the generated one but whose save folder is
// the test's own, so no test writes saves into the build's game folder.
std::string game_dir_with_own_saves() {
  const std::string dir = make_temp_dir("persistence-game");
  const char* folders[] = {"efect", "font", "map", "menu", "music", "orvanta", "rose", "wave"};
  for (const char* f : folders) {
    const std::string from = game_dir() + "/" + f;
    struct stat st;
    if (stat(from.c_str(), &st) == 0) symlink(from.c_str(), (dir + "/" + f).c_str());
  }
  return dir;
}

TEST(PersistenceGame, ALoadedSaveRebuildsTheFloorAndPlacesTheHeroine) {
  reset_game_state();
  KitTestSetGameDir(game_dir_with_own_saves().c_str());
  ASSERT_EQ(initialise_game(), 0);
  const int32_t area = current_area, floor = current_floor;
  const int32_t cell_x = player_cell_x, cell_z = player_cell_z;
  float saved[3];
  for (int i = 0; i < 3; ++i) saved[i] = model_slots[MODEL_SLOT_PLAYER_BODY].position[i];
  for (int i = 0; i < 3; ++i) player_position[i] = saved[i];
  save_slot = 4;
  ASSERT_TRUE(save_game());

  // Somewhere else, then back by loading.
  player_hp = 1;
  for (int i = 0; i < 3; ++i) model_slots[MODEL_SLOT_PLAYER_BODY].position[i] = 0.0f;
  ASSERT_TRUE(load_game());
  EXPECT_EQ(field_request, REQUEST_REBUILD_FLOOR);
  handle_field_request();
  EXPECT_EQ(field_request, 0);
  EXPECT_EQ(floor_header.grid_area, area);
  EXPECT_EQ(floor_header.grid_floor, floor);
  EXPECT_EQ(player_cell_x, cell_x);
  EXPECT_EQ(player_cell_z, cell_z);
  EXPECT_NE(player_hp, 1);
  const float* body = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(body[i], saved[i]) << i;
  shut_down_game();
}

}  // namespace
