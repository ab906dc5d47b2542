// Benchmark of building floors from the generated content with the headless
// kit: every floor entered anew, then every room of it reached by a room
// crossing, as the main loop does it (release the room models, build). Prints
// the median and the slowest build of each kind and of all together.
//
//   orvanta_bench_floor_build [game dir] [passes] [neighbours]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "actors/models.h"
#include "core/player_state.h"
#include "floors/floor_build.h"
#include "floors/floor_listing.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

struct Timing {
  double ms;
  std::string what;
};

// With `neighbours`, every existing neighbour room is loaded as well (the room
// models are loaded once more on top of the build: an upper bound for floors
// whose contents name all their neighbours).
double build_once(bool neighbours) {
  const auto start = std::chrono::steady_clock::now();
  release_room_models();
  build_floor();
  if (neighbours) {
    const int offsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
      int32_t orientation = -1;
      lookup_room_model(current_area, current_floor, current_room_x + offsets[i][0],
                        current_room_z + offsets[i][1], &orientation);
      neighbour_room_present[i] = orientation >= 0 ? 1 : 0;
    }
    load_room_models();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// The plain floor cell of a room nearest its centre.
bool pick_cell(int room_x, int room_z, int* cell_x, int* cell_z) {
  for (int r = 0; r <= 7; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dz = -r; dz <= r; ++dz) {
        const int x = room_x * 15 + 7 + dx, z = room_z * 15 + 7 + dz;
        const int h = get_cell_height(x, z);
        if (h < 0 || h > 90 || h % 10 != 0) continue;
        *cell_x = x;
        *cell_z = z;
        return true;
      }
  return false;
}

void report(const char* label, std::vector<Timing> t) {
  if (t.empty()) return;
  std::sort(t.begin(), t.end(), [](const Timing& a, const Timing& b) { return a.ms < b.ms; });
  const Timing& slowest = t.back();
  printf("%-16s %5zu builds  median %7.3f ms  slowest %7.3f ms (%s)\n", label, t.size(),
         t[t.size() / 2].ms, slowest.ms, slowest.what.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const char* dir = argc > 1 ? argv[1] : getenv("ORVANTA_GAME_DIR");
  const int passes = argc > 2 ? atoi(argv[2]) : 2;
  const bool neighbours = argc > 3 && std::string(argv[3]) == "neighbours";
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  if (dir) KitTestSetGameDir(dir);
  KitTestEnableTrace(false);
  for (ModelSlot& s : model_slots) s.model = -1;

  // Pass 0 meets every file for the first time; later passes repeat the same builds.
  std::vector<Timing> entries[2], crossings[2];
  for (int pass = 0; pass < passes; ++pass) {
    int32_t area = 0, floor = 0;
    for (int i = 0; get_mapped_floor(i, &area, &floor); ++i) {
      char name[64];
      snprintf(name, sizeof name, "area %d floor %d", area, floor);
      current_area = area;
      current_floor = floor;
      current_room_x = 0;
      current_room_z = 0;
      player_cell_x = 7;
      player_cell_z = 7;
      srpg[10] = 40;
      same_floor_warp = 0;
      const double entry = build_once(neighbours);
      entries[pass > 0].push_back({entry, name});
      for (int rx = 0; rx < 4; ++rx)
        for (int rz = 0; rz < 4; ++rz) {
          int32_t orientation = -1;
          lookup_room_model(area, floor, rx, rz, &orientation);
          int cx = 0, cz = 0;
          if (orientation < 0 || !pick_cell(rx, rz, &cx, &cz)) continue;
          player_cell_x = cx;
          player_cell_z = cz;
          current_room_x = (int8_t)rx;
          current_room_z = (int8_t)rz;
          pending_arrival = ArrivalPoint{1, 8, (float)(cx * 600 - rx * 9000 - 4200), 0.0f,
                                         (float)(cz * 600 - rz * 9000 - 4200)};
          const double crossing = build_once(neighbours);
          char room[96];
          snprintf(room, sizeof room, "%s room %d,%d", name, rx, rz);
          crossings[pass > 0].push_back({crossing, room});
        }
    }
  }
  for (int k = 0; k < 2; ++k) {
    if (entries[k].empty()) continue;
    printf("%s\n", k == 0 ? "first pass:" : "later passes:");
    report("  floor entries", entries[k]);
    report("  room crossings", crossings[k]);
    std::vector<Timing> all = entries[k];
    all.insert(all.end(), crossings[k].begin(), crossings[k].end());
    report("  all builds", all);
    if (k == 1) {
      // Each build at its best over the later passes: what the build costs
      // without the stalls a busy machine adds to single runs.
      std::map<std::string, double> best;
      for (const Timing& t : all) {
        auto it = best.find(t.what);
        if (it == best.end() || t.ms < it->second) best[t.what] = t.ms;
      }
      std::vector<Timing> bests;
      for (const auto& [what, ms] : best) bests.push_back({ms, what});
      report("  best of passes", bests);
    }
  }
  release_room_models();
  return 0;
}
