// The default key configuration: written beside the game when there is none,
// with every command reachable from the letter keys, and never over a file the
// player made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content_files.h"

namespace fs = std::filesystem;

namespace {

using content_files::game_dir;

// Reads the whole file. A missing file gives an empty vector, so the size checks below fail rather
// than throw.
std::vector<unsigned char> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Runs the generator in the game directory's parent for the keyconfig family only, with all output
// discarded. The std::system status is 0 when the tool exits with 0.
int run_keyconfig_family(const fs::path& dir) {
  const fs::path tool = fs::path(game_dir()).parent_path() / "orvanta_contentgen";
  const std::string cmd = tool.string() + " --only keyconfig " + dir.string() + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

}  // namespace

TEST(KeyConfig, GeneratedFileBindsEveryCommandToALetterKey) {
  const auto bytes = read_bytes(fs::path(game_dir()) / "configdata.svd");
  ASSERT_EQ(bytes.size(), 21u);
  const std::vector<unsigned char> pad = {26, 24, 17, 1, 5, 28, 19, 3};
  const std::vector<unsigned char> keys = {26, 24, 3, 1, 17, 5, 19, 0, 0, 28, 26};
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8), pad);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 8, bytes.begin() + 19), keys);
  EXPECT_EQ(bytes[20], 0) << "windowed";
}

TEST(KeyConfig, APlayersOwnFileIsKeptAndAMissingOneIsWritten) {
  // The process id keeps parallel runs apart. Clearing the directory first means a file left by an
  // earlier run cannot pass for one the player made.
  const fs::path dir = fs::temp_directory_path() / ("orvanta-keyconfig-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(run_keyconfig_family(dir), 0);
  EXPECT_EQ(read_bytes(dir / "configdata.svd").size(), 21u);

  // Twenty-one 7s have a generated file's size but a first byte of 7, not the 26 the first test
  // expects, so any rewrite shows.
  const std::vector<unsigned char> mine(21, 7);
  {
    std::ofstream out(dir / "configdata.svd", std::ios::binary | std::ios::trunc);
    out.write((const char*)mine.data(), (std::streamsize)mine.size());
  }
  ASSERT_EQ(run_keyconfig_family(dir), 0);
  EXPECT_EQ(read_bytes(dir / "configdata.svd"), mine);
  fs::remove_all(dir);
}
