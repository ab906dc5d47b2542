// Test fixture for the floor modules: a temporary game directory holding the
// small map files a test writes, and a clean set of grids, tables and flags.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_reset.h"
#include "test_support.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "platform/kit_test.h"

// A floor of 60 lines of 60 characters, all `fill`; `set` puts one character
// at (x, z) in map coordinates (line 59 - z, column x).
struct MapLines {
  std::vector<std::string> lines;
  explicit MapLines(char fill = '0') : lines(60, std::string(60, fill)) {}
  MapLines& set(int x, int z, char c) {
    lines[59 - z][x] = c;
    return *this;
  }
  MapLines& row(int z, const std::string& text) {
    lines[59 - z].replace(0, text.size(), text);
    return *this;
  }
};

class FloorTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    reset_game_state();
    dir = make_temp_dir("floors");
    KitTestSetGameDir(dir.c_str());
    memset(seen_grid, 0, sizeof seen_grid);
    floor_header = FloorHeader{};
    state_rows_area = state_rows_floor = -1;
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const char* game_dir = getenv("ORVANTA_GAME_DIR");
    KitTestSetGameDir(game_dir ? game_dir : ".");
  }

  // Writes a map file under its game path (".\map\x\y.txt") with CR LF lines.
  void write_file(const char* game_path, const std::vector<std::string>& lines) {
    std::string rel(game_path + 2);
    for (char& c : rel)
      if (c == '\\') c = '/';
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    for (const std::string& line : lines) f << line << "\r\n";
  }

  // Writes the map of (area, floor) as the file table names it.
  void write_map(int area, int floor, const MapLines& map) {
    const char* path = lookup_map_file(area, floor);
    ASSERT_NE(path, nullptr) << area << "/" << floor;
    write_file(path, map.lines);
  }

  // What the floor build does before the placement: clear, then read.
  void read_floor(int area, int floor) {
    current_area = area;
    current_floor = floor;
    clear_floor_grids();
    load_map_text();
  }

  // Reads the floor and marks it as the one the grids hold.
  void enter_floor(int area, int floor) {
    read_floor(area, floor);
    floor_header.grid_area = area;
    floor_header.grid_floor = floor;
  }
};
