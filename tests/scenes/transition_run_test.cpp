// A run through the real game loop onto another floor: a new game starts,
// the heroine is put next to an exit of the generated floor, walks onto it,
// confirms the prompt and arrives on the floor the exit leads to. The field
// before and after is saved under transition-run/ for a person to look at.

#include <cstdlib>
#include <string>

#include "scenes/scene_run.h"
#include "core/floor_transitions.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"
#include "interface/screens.h"

namespace {

class TransitionRun : public SceneRun {
 protected:
  void press(int key) { SceneRun::press(key, 40); }
  void shot(const char* name) { SceneRun::shot("transition-run", name); }
  // Puts the heroine on (x, z) of this floor the way a room crossing does:
  // the floor is rebuilt around her and keeps its contents.
  void put_heroine(int32_t x, int32_t z) {
    player_cell_x = x;
    player_cell_z = z;
    current_room_x = (int8_t)(x / 15);
    current_room_z = (int8_t)(z / 15);
    const int32_t h = get_cell_height(x, z);
    pending_arrival = ArrivalPoint{1, 0, (x % 15) * 600.0f - 4200.0f,
                                   h == 105 ? 0.0f : (h / 10) * 300.0f, (z % 15) * 600.0f - 4200.0f};
    field_request = REQUEST_REBUILD_FLOOR;
    for (int i = 0; i < 40; ++i) step();
  }
};

TEST_F(TransitionRun, TheHeroineTakesAnExitToTheFloorItLeadsTo) {
  ASSERT_EQ(start_game(), 0);
  srpg[PROGRESS_FPS_SETTING] = -10;
  for (int i = 0; i < 20; ++i) step();
  press(KEY_UP);  // START
  press(KEY_RETURN);
  ASSERT_EQ(menu_open, 0) << "START leaves the title";
  srpg[PROGRESS_FPS_SETTING] = -10;
  // The new game opens with the first morning's event; Enter plays it through.
  play_through();
  ASSERT_EQ(message_active, 0);
  srpg[PROGRESS_MAIN] = 7;  // the rest of the opening's events are another run's
  const int32_t start_area = current_area, start_floor = current_floor;

  // The exit cells of the floor she starts on.
  int32_t exits[64][2];
  int n = 0;
  for (int32_t x = 1; x < 59 && n < 64; ++x)
    for (int32_t z = 1; z < 59 && n < 64; ++z)
      if (get_cell_type(x, z) == CELL_EXIT) {
        exits[n][0] = x;
        exits[n][1] = z;
        ++n;
      }
  ASSERT_GT(n, 0) << "the generated floor has an exit";

  // Which way each arrow key walks, measured where she stands.
  const int keys[4] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
  int32_t dx[4] = {}, dz[4] = {};
  const int32_t home_x = player_cell_x, home_z = player_cell_z;
  for (int k = 0; k < 4; ++k) {
    put_heroine(home_x, home_z);
    press(keys[k]);
    dx[k] = player_cell_x - home_x;
    dz[k] = player_cell_z - home_z;
  }

  // Walk onto an exit from a neighbouring floor cell.
  bool on_exit = false;
  for (int e = 0; e < n && !on_exit; ++e) {
    for (int k = 0; k < 4 && !on_exit; ++k) {
      if (dx[k] == 0 && dz[k] == 0) continue;
      const int32_t from_x = exits[e][0] - dx[k], from_z = exits[e][1] - dz[k];
      const int8_t type = get_cell_type(from_x, from_z);
      if (!is_floor_cell(from_x, from_z) || type == CELL_EXIT || get_cell_height(from_x, from_z) >= 100)
        continue;
      put_heroine(from_x, from_z);
      if (menu_open) continue;
      shot("before");
      step(keys[k]);
      for (int i = 0; i < 40; ++i) step();
      on_exit = player_cell_x == exits[e][0] && player_cell_z == exits[e][1];
    }
  }
  ASSERT_TRUE(on_exit) << "she reached an exit cell";
  ASSERT_EQ(menu_open, 1) << "the exit opens its prompt";
  ASSERT_EQ(screen_id, SCREEN_EXIT_PROMPT);
  ASSERT_EQ(cursor_row, 0);
  shot("prompt");

  // Where the prompt's first row leads, worked out as the step does it.
  int32_t area = current_area, floor = current_floor, x = player_cell_x, z = player_cell_z;
  int32_t facing = 8;
  apply_fixed_exit(0, &area, &floor, &x, &z, &facing);
  int32_t ta, tf, tx, tz, tfacing;
  if (lookup_floor_exit(area, floor, x, z, &ta, &tf, &tx, &tz, &tfacing)) {
    area = ta;
    floor = tf;
    x = tx;
    z = tz;
  }
  apply_fixed_exit(1, &area, &floor, &x, &z, &facing);
  ASSERT_TRUE(area != start_area || floor != start_floor) << "the exit leads elsewhere";

  press(KEY_RETURN);
  EXPECT_EQ(menu_open, 0) << "the transition closes the prompt";
  EXPECT_EQ(current_area, area);
  EXPECT_EQ(current_floor, floor);
  EXPECT_EQ(player_cell_x, x);
  EXPECT_EQ(player_cell_z, z);
  EXPECT_EQ(pending_arrival.flag, 0) << "the floor was built and she was placed";
  for (int i = 0; i < 40; ++i) step();
  EXPECT_EQ(player_cell_x, x) << "she stays on her arrival cell";
  EXPECT_EQ(player_cell_z, z);
  shot("arrived");
  EXPECT_GT(lit(0, 0, 800, 400), 100) << "the new floor is drawn";
}

}  // namespace
