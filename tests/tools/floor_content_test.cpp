// The floor checker of the content generator catches broken floors: each case
// copies the generated floor content, breaks one thing a map or model could get
// wrong, and runs the checker on the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "content_files.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"

namespace fs = std::filesystem;

namespace {

using namespace content_files;

// Offset of cell (x, z) in a map text of 60 lines ending in CR LF.
size_t cell_offset(int x, int z) { return (size_t)(59 - z) * 62 + (size_t)x; }

struct CheckRun {
  int status;
  std::string output;
};

CheckRun run_checker(const fs::path& dir) {
  const std::string cmd =
      "'" + contentgen_path() + "' --check --only floors '" + dir.string() + "' 2>&1";
  CheckRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

class FloorCheckerTest : public ::testing::Test {
 protected:
  fs::path copy;

  void SetUp() override {
    ASSERT_TRUE(fs::exists(contentgen_path())) << contentgen_path();
    ASSERT_TRUE(fs::exists(fs::path(game_dir()) / "map" / "rozesiro" / "map1_1.txt"));
    const char* out = getenv("ORVANTA_TEST_OUTPUT");
    fs::path base = out ? fs::path(out) : fs::temp_directory_path();
    fs::create_directories(base);
    copy = base / ("floor-check-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(fs::path(game_dir()) / "map", copy / "map", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(copy); }
};

fs::path map_file(const fs::path& dir, const char* folder, const char* name) {
  return dir / "map" / folder / name;
}

void set_cell(const fs::path& map, int x, int z, char c) {
  std::string text = read_text(map);
  text[cell_offset(x, z)] = c;
  write_text(map, text);
}

// A walkable cell of level 0 beside the exit cell (x, z) that is no special cell.
bool plain_floor_beside(const fs::path& map, int x, int z, int* fx, int* fz) {
  const std::string text = read_text(map);
  const int around[4][2] = {{x - 1, z}, {x + 1, z}, {x, z + 1}, {x, z - 1}};
  for (const auto& c : around)
    if (text[cell_offset(c[0], c[1])] == '0') {
      *fx = c[0];
      *fz = c[1];
      return true;
    }
  return false;
}

// Every breakage lands in a different map or model, so one run of the checker
// must report each of them.
TEST_F(FloorCheckerTest, PassesTheGeneratedSetAndCatchesEachBreakage) {
  const CheckRun intact = run_checker(copy);
  ASSERT_EQ(intact.status, 0) << intact.output;

  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakage;
    const char* expected;
  };
  const Case cases[] = {
      // (22, 29) of the castle grounds is an exit to the old castle.
      {"an exit the table names is missing",
       [](const fs::path& d) { set_cell(map_file(d, "rozesiro", "map1_1.txt"), 22, 29, '0'); },
       "1/0 (22, 29): cell type 0 where the tables put 'v'"},
      {"an exit where the tables put none",
       [](const fs::path& d) {
         int x, z;
         const fs::path map = map_file(d, "rozesiro", "map2_0.txt");  // exit (22, 30)
         ASSERT_TRUE(plain_floor_beside(map, 22, 30, &x, &z));
         set_cell(map, x, z, 'v');
       },
       "cell type 90 where the tables put 'no special cell'"},
      {"a map cell raised above its room model's floor",
       [](const fs::path& d) {
         int x, z;
         const fs::path map = map_file(d, "fire", "fire3_0.txt");  // exit (14, 33)
         ASSERT_TRUE(plain_floor_beside(map, 14, 33, &x, &z));
         set_cell(map, x, z, '1');
       },
       "the map has floor at 300"},
      {"a floor edge left open",
       [](const fs::path& d) { set_cell(map_file(d, "rozesiro", "map1_1.txt"), 0, 3, '0'); },
       "1/0 (0, 3): the floor edge is not walled"},
      {"a map cut short",
       [](const fs::path& d) {
         const fs::path map = map_file(d, "kaze", "kaze_1f.txt");
         write_text(map, read_text(map).substr(0, 59 * 62));
       },
       "kaze_1f.txt has 59 lines"},
      {"a room model missing",
       [](const fs::path& d) { fs::remove(map_file(d, "rozesiro", "map1_c2.mqo")); },
       "map1_c2.mqo does not load"},
      {"a room model swapped for another",
       [](const fs::path& d) {
         fs::copy_file(map_file(d, "mizu", "mapm01.mqo"), map_file(d, "mizu", "mapm00.mqo"),
                       fs::copy_options::overwrite_existing);
       },
       "mapm00.mqo: "},
      // The wind tower's fifth floor starts an event on the line x 21 from z 41 up.
      {"a story trigger's line walled off",
       [](const fs::path& d) { set_cell(map_file(d, "kaze", "kaze_5f.txt"), 21, 41, '-'); },
       "5/5 (21, 41) is not walkable"},
      {"an object model with too few meshes",
       [](const fs::path& d) {
         fs::copy_file(map_file(d, "obj", "fil2.mqo"), map_file(d, "obj", "itembox01.mqo"),
                       fs::copy_options::overwrite_existing);
       },
       "itembox01.mqo: too few meshes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakage(copy);
  }
  const CheckRun broken = run_checker(copy);
  EXPECT_NE(broken.status, 0);
  for (const Case& c : cases)
    EXPECT_NE(broken.output.find(c.expected), std::string::npos)
        << "not reported: " << c.what << "\n" << broken.output;
}

// Where the events put her: a warp of the event codes onto a floor whose map
// is shared with another floor, a floor an event steps onto whose trigger
// lies beyond a door, and a one-cell trigger walled in on all four sides.
TEST_F(FloorCheckerTest, CatchesEventWarpsIntoWallsAndTriggersCutOffFromTheArrival) {
  // The moon garden's tenth floor reads the gate's map; its warp lands on (33, 6).
  set_cell(map_file(copy, "tuki", "tuki_00.txt"), 33, 6, '-');
  // The gate's trigger on (22, 9) stays walkable but nothing leads onto it.
  for (const auto& c : {std::pair{21, 9}, std::pair{23, 9}, std::pair{22, 8}, std::pair{22, 10}})
    set_cell(map_file(copy, "tuki", "tuki_00.txt"), c.first, c.second, '-');
  // The water hall's sixth floor: she arrives at (7, 5), the trial waits from z 17 on.
  set_cell(map_file(copy, "mizu", "mizu_06.txt"), 7, 14, '-');
  const CheckRun broken = run_checker(copy);
  EXPECT_NE(broken.status, 0);
  EXPECT_NE(broken.output.find("event warp to 16/10 (33, 6) lands on no walkable cell"), std::string::npos)
      << broken.output;
  bool cut_off = false;
  std::istringstream lines(broken.output);
  for (std::string line; std::getline(lines, line);)
    cut_off = cut_off || (line.find(" 4/6 (") != std::string::npos &&
                          line.find("not reached from the floor's arrival cells") != std::string::npos);
  EXPECT_TRUE(cut_off) << broken.output;
  EXPECT_NE(broken.output.find(" on 16/0: no cell of it is reached from the floor's arrival cells"),
            std::string::npos)
      << broken.output;
}

// The rules the generator reads cover exactly the cells the exit lookup answers for.
TEST(FloorExitRulesTest, RulesCoverEveryExitCell) {
  int32_t area, flo, fhi, xlo, xhi, zlo, zhi, skip;
  int32_t rules = 0;
  while (get_floor_exit_rule(rules, &area, &flo, &fhi, &xlo, &xhi, &zlo, &zhi, &skip)) ++rules;
  ASSERT_GT(rules, 100);
  EXPECT_FALSE(get_floor_exit_rule(rules, &area, &flo, &fhi, &xlo, &xhi, &zlo, &zhi, &skip));
  EXPECT_FALSE(get_floor_exit_rule(-1, &area, &flo, &fhi, &xlo, &xhi, &zlo, &zhi, &skip));
  const int32_t floors[][2] = {{1, 0}, {3, 1}, {5, 2}, {7, 7}, {16, 2}, {19, 3}};
  for (const auto& f : floors)
    for (int32_t x = 0; x < FLOOR_CELLS; ++x)
      for (int32_t z = 0; z < FLOOR_CELLS; ++z) {
        int32_t da, df, dx, dz, facing;
        if (!lookup_floor_exit(f[0], f[1], x, z, &da, &df, &dx, &dz, &facing)) continue;
        bool covered = false;
        for (int32_t i = 0; i < rules && !covered; ++i) {
          get_floor_exit_rule(i, &area, &flo, &fhi, &xlo, &xhi, &zlo, &zhi, &skip);
          covered = area == f[0] && f[1] >= flo && f[1] <= fhi && x >= xlo && x <= xhi &&
                    z >= zlo && z <= zhi && z != skip;
        }
        EXPECT_TRUE(covered) << f[0] << "/" << f[1] << " (" << x << ", " << z << ")";
      }
}

}  // namespace
