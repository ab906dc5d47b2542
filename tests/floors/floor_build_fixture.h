// Shared helpers of the floor-build and camera tests: a clean camera, heroine
// and scene-model state, small Metasequoia models written into the test's
// game folder, and readers of the kit's call trace.
#pragma once

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "actors/models.h"
#include "core/main_loop.h"
#include "floor_fixture.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "actors/items.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "core/hud.h"
#include "core/turn_clock.h"
#include "interface/home_screens.h"

// The arguments of every traced call of `op`, in order.
inline std::vector<std::string> trace_args(const char* op) {
  std::vector<std::string> out;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == op) out.push_back(e.args);
  return out;
}

// The calls of the listed operations, as "op args", in order.
inline std::vector<std::string> trace_calls(const std::vector<std::string>& ops) {
  std::vector<std::string> out;
  for (const KitTraceEntry& e : KitTestTrace())
    for (const std::string& op : ops)
      if (e.op == op) out.push_back(e.op + " " + e.args);
  return out;
}

// A flat square of side `size` at height y, centred on the origin, plus, when
// `wall_x` is not 0, a wall across z at x = wall_x from y to y + 3000.
inline std::string flat_mqo(float size, float y, float wall_x = 0.0f) {
  std::ostringstream o;
  o.precision(9);
  const float h = size / 2;
  o << "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 1 {\n"
    << "\t\"m\" col(1.000 1.000 1.000 1.000) dif(1.000)\n}\n";
  o << "Object \"floor\" {\n\tdepth 0\n\tvertex 4 {\n";
  o << "\t\t" << -h << " " << y << " " << -h << "\n\t\t" << -h << " " << y << " " << h << "\n";
  o << "\t\t" << h << " " << y << " " << h << "\n\t\t" << h << " " << y << " " << -h << "\n\t}\n";
  o << "\tface 2 {\n\t\t3 V(0 1 2) M(0)\n\t\t3 V(0 2 3) M(0)\n\t}\n}\n";
  if (wall_x != 0.0f) {
    o << "Object \"wall\" {\n\tdepth 0\n\tvertex 4 {\n";
    o << "\t\t" << wall_x << " " << y << " " << -h << "\n\t\t" << wall_x << " " << y + 3000 << " "
      << -h << "\n";
    o << "\t\t" << wall_x << " " << y + 3000 << " " << h << "\n\t\t" << wall_x << " " << y << " "
      << h << "\n\t}\n";
    o << "\tface 2 {\n\t\t3 V(0 1 2) M(0)\n\t\t3 V(0 2 3) M(0)\n\t}\n}\n";
  }
  o << "Eof\n";
  return o.str();
}

class FloorBuildTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    KitTestUseVirtualClock(true);
    for (ModelSlot& s : model_slots) {
      s = ModelSlot{};
      s.model = -1;
      s.current_attach = -1;
      s.previous_attach = -1;
    }
    orbit_camera = OrbitCamera{};
    reset_camera_angles();
    memset(camera_eye, 0, sizeof camera_eye);
    camera_distance = 1500.0f;
    camera_snap_frames = 0;
    fog_type = 255;
    scenery_id = 0;
    field_object_set = 0;
    action_code = 0;
    input_x_dir = 0;
    input_z_dir = 0;
    pending_arrival = ArrivalPoint{};
    same_floor_warp = 0;
    current_area = 1;
    player_cell_x = 7;
    player_cell_z = 7;
    memset(enemy_cell_x, 0, sizeof enemy_cell_x);
    memset(enemy_cell_z, 0, sizeof enemy_cell_z);
    lookup_result = LookupResult{};
    for (uint8_t& present : neighbour_room_present) present = 0;
    floor_variant = 0;
  }

  // Writes a model file under its game path (".\map\x\y.mqo").
  void write_model(const char* game_path, const std::string& text) {
    std::string rel(game_path + 2);
    for (char& c : rel)
      if (c == '\\') c = '/';
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << text;
  }

  // True when the kit reads models (the model family is built).
  bool kit_reads_models() {
    write_model(".\\probe\\probe.mqo", flat_mqo(100, 0));
    const ModelHandle h = LoadModelFile(".\\probe\\probe.mqo");
    DeleteModelHandle(h);
    return h > 0;
  }
};
