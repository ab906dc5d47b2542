// The floor checker holds the maps to what the story's events need of them:
// every enemy the events' spawn lists put down stands on walkable floor at its
// level, and the opening's white-stone block lies on the hill ruins' plaza; a
// map that walls such an enemy in or loses the block fails the check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "story/event_codes.h"

namespace fs = std::filesystem;

namespace {

std::string game_dir() {
  const char* d = getenv("ORVANTA_GAME_DIR");
  return d ? d : "game";
}

std::string checker_output(const fs::path& dir, int* status) {
  const fs::path gen = fs::path(game_dir()).parent_path() / "orvanta_contentgen";
  FILE* p = popen(("'" + gen.string() + "' --check --only floors '" + dir.string() + "' 2>&1").c_str(), "r");
  std::string out;
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *status = pclose(p);
  return out;
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EventSpawnCheckTest, SpawnListCellsAndTheOpeningStoneHoldAndBreakagesFail) {
  EventSpawnCell cells[128];
  const int32_t n = survey_event_spawns(cells, 128);
  ASSERT_GT(n, 0);
  ASSERT_LE(n, 128);
  // The practice ground's fast enemy stands at the floor's west end, which
  // its map must hold open.
  bool practice = false;
  for (int32_t i = 0; i < n; ++i)
    practice |= cells[i].area == 35 && cells[i].floor == 1 && cells[i].x == 1 && cells[i].z == 7;
  EXPECT_TRUE(practice);

  const char* out = getenv("ORVANTA_TEST_OUTPUT");
  const fs::path copy = (out ? fs::path(out) : fs::temp_directory_path()) /
                        ("event-spawn-check-" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(fs::path(game_dir()) / "map", copy / "map", fs::copy_options::recursive);
  int status = -1;
  std::string intact = checker_output(copy, &status);
  EXPECT_EQ(status, 0) << intact;

  // Wall in that cell on the map the practice ground reads (z 7 is the
  // file's 53rd line, each of 60 cells and CR LF).
  const fs::path map = copy / "map" / "battle" / "batt_2.txt";
  std::string text = read_text(map);
  ASSERT_GT(text.size(), (size_t)(52 * 62 + 1));
  text[52 * 62 + 1] = '-';
  std::ofstream(map, std::ios::binary | std::ios::trunc) << text;
  // The white-stone block (11, 9) of the opening's floor made plain floor.
  const fs::path opening = copy / "map" / "battle" / "chute_00.txt";
  std::string plaza = read_text(opening);
  ASSERT_EQ(plaza[(59 - 9) * 62 + 11], 'i');
  plaza[(59 - 9) * 62 + 11] = '0';
  std::ofstream(opening, std::ios::binary | std::ios::trunc) << plaza;
  std::string broken = checker_output(copy, &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(broken.find("event code 35 puts enemy 1 on 35/1 (1, 7), which is not walkable"), std::string::npos)
      << broken;
  EXPECT_NE(broken.find("35/0 (11, 9): cell type 0 where the tables put 'i'"), std::string::npos) << broken;
  fs::remove_all(copy);
}

}  // namespace
