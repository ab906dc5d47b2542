// A floor whose map text is missing or damaged (empty, cut short, a short
// line, binary junk) is refused like a floor without a map: the scripted warp
// with the same message, and the real ways in (stairs, an exit of the exit
// table) do not move her, and a new game does not start on it. The damaged
// file is told once on stderr, naming it and the reason; a whole map is
// entered without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "actors/input.h"
#include "actors/models.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/main_loop.h"
#include "core/sound.h"
#include "core/state_dump.h"
#include "floors/floor_build.h"
#include "floors/floor_fixture.h"
#include "floors/floor_listing.h"
#include "floors/room_tables.h"
#include "interface/screens.h"
#include "story/event_codes.h"

namespace {

class DamagedMap : public FloorTest {
 protected:
  // What the ways in change, put back for the tests that follow.
  int32_t area_ = 0, floor_ = 0, x_ = 0, z_ = 0, level_ = 0;
  int8_t request_ = 0, screen_ = 0, row_ = 0, action_ = 0, room_x_ = 0, room_z_ = 0;
  uint8_t open_ = 0;
  int32_t cooldown_ = 0, field_cooldown_ = 0;
  float position_[3] = {}, body_[3] = {};
  ArrivalPoint arrival_ = {};

  void SetUp() override {
    FloorTest::SetUp();
    area_ = current_area, floor_ = current_floor, x_ = player_cell_x, z_ = player_cell_z;
    level_ = player_cell_level, request_ = field_request, screen_ = screen_id, row_ = cursor_row;
    action_ = action_code, room_x_ = current_room_x, room_z_ = current_room_z, open_ = menu_open;
    cooldown_ = menu_input_cooldown, field_cooldown_ = field_input_cooldown, arrival_ = pending_arrival;
    memcpy(position_, player_position, sizeof position_);
    memcpy(body_, model_slots[MODEL_SLOT_PLAYER_BODY].position, sizeof body_);
  }
  void TearDown() override {
    current_area = area_, current_floor = floor_, player_cell_x = x_, player_cell_z = z_;
    player_cell_level = level_, field_request = request_, screen_id = screen_, cursor_row = row_;
    action_code = action_, current_room_x = room_x_, current_room_z = room_z_, menu_open = open_;
    menu_input_cooldown = cooldown_, field_input_cooldown = field_cooldown_, pending_arrival = arrival_;
    memcpy(player_position, position_, sizeof position_);
    memcpy(model_slots[MODEL_SLOT_PLAYER_BODY].position, body_, sizeof body_);
    FloorTest::TearDown();
  }

  // She stands on (x, z) of a freshly built (area, floor), the field idle.
  void stand_on(int32_t area, int32_t floor, int32_t x, int32_t z) {
    write_map(area, floor, MapLines('0'));
    enter_floor(area, floor);
    player_cell_x = x;
    player_cell_z = z;
    player_cell_level = 0;
    field_request = 0;
    pending_arrival.flag = 0;
    menu_open = 0;
    screen_id = 0;
  }

  void write_raw(const char* game_path, const std::string& bytes) {
    std::string rel(game_path + 2);
    for (char& c : rel)
      if (c == '\\') c = '/';
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  // She has not moved and no floor change waits.
  void expect_stayed(int32_t area, int32_t floor, const std::string& how) {
    EXPECT_EQ(current_area, area) << how;
    EXPECT_EQ(current_floor, floor) << how;
    EXPECT_EQ(field_request, 0) << how;
    EXPECT_EQ(pending_arrival.flag, 0) << how;
  }
};

// Damaged map texts, with what stderr says of them.
struct Damage {
  const char* name;
  std::string bytes;  // "missing" writes no file
  const char* told;   // after "orvanta: cannot load map text <file>: "
};

std::string lines(int count, int length) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string((size_t)length, '0') + "\r\n";
  return s;
}

const Damage* damages() {
  static const Damage list[] = {
      {"empty", "", "empty file"},
      {"cut at a line's end", lines(31, 60), "only 31 lines; a map has 60 lines of 60 characters"},
      {"cut in a line", lines(30, 60) + std::string(25, '0'),
       "line 31 has 25 characters; a map has 60 lines of 60 characters"},
      {"a short line", lines(11, 60) + lines(1, 20) + lines(48, 60),
       "line 12 has 20 characters; a map has 60 lines of 60 characters"},
      {"binary junk", std::string(3000, '\x01'), "only 1 line; a map has 60 lines of 60 characters"},
      {"missing", "", nullptr},
      {nullptr, "", nullptr},
  };
  return list;
}

TEST_F(DamagedMap, TheScriptedWarpAndTheStairsRefuseItLikeAFloorWithoutAMap) {
  // Area 2 has maps for floors 0..3: floor 4 has none. The stairs up from
  // floor 0 lead to floor 1, whose map is damaged.
  const char* floor1 = lookup_map_file(2, 1);
  ASSERT_NE(floor1, nullptr);
  ASSERT_EQ(lookup_map_file(2, 4), nullptr);
  std::string shown = std::string(floor1 + 2);
  for (char& c : shown)
    if (c == '\\') c = '/';

  // Without a map: what a refusal says.
  stand_on(2, 3, 7, 7);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(script_warp(2, 4, 7, 7));
  run_scene_action(71);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "script: warp 2 4 7 7 refused (no such floor or cell)\n"
            "orvanta: a floor change to area 2 floor 4 cell (7, 7) refused: no such floor or cell\n");
  expect_stayed(2, 3, "no map");

  for (const Damage* d = damages(); d->name; ++d) {
    if (strcmp(d->name, "missing") != 0) write_raw(floor1, d->bytes);
    stand_on(2, 0, 7, 7);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script_warp(2, 1, 7, 7)) << d->name;
    run_scene_action(71);  // the stairs up
    EXPECT_FALSE(floor_has_map(2, 1));
    std::string file_line = d->told ? "orvanta: cannot load map text " + shown + ": " + d->told + "\n"
                                    : "orvanta: cannot load text file " + shown + ": no such file\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              file_line + "script: warp 2 1 7 7 refused (no such floor or cell)\n"
                          "orvanta: a floor change to area 2 floor 1 cell (7, 7) refused: no such floor or cell\n")
        << d->name;
    expect_stayed(2, 0, d->name);
    std::filesystem::remove(dir / shown);
  }

  // Mended, the same ways in lead up, silently.
  write_map(2, 1, MapLines('0'));
  stand_on(2, 0, 7, 7);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(script_warp(2, 1, 7, 7));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(current_floor, 1);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
  stand_on(2, 0, 7, 7);
  run_scene_action(71);
  EXPECT_EQ(current_floor, 1);
  EXPECT_EQ(pending_arrival.flag, 1);
}

TEST_F(DamagedMap, AnExitOfTheExitTableDoesNotLeadOntoIt) {
  // The first exit of the table that leads to a floor with a map file of its own.
  int32_t area = -1, floor = 0, x = 0, z = 0, to_area = 0, to_floor = 0;
  for (int32_t i = 0; area < 0 && get_mapped_floor(i, &area, &floor); ++i) {
    bool found = false;
    for (int32_t cx = 0; cx < 60 && !found; ++cx)
      for (int32_t cz = 0; cz < 60 && !found; ++cz) {
        int32_t a, f, dx, dz, facing;
        if (!lookup_floor_exit(area, floor, cx, cz, &a, &f, &dx, &dz, &facing)) continue;
        if (strcmp(lookup_map_file(a, f), lookup_map_file(area, floor)) == 0) continue;
        x = cx, z = cz, to_area = a, to_floor = f, found = true;
      }
    if (!found) area = -1;
  }
  ASSERT_GE(area, 0) << "no exit between two map files";
  SCOPED_TRACE(testing::Message() << "exit at area " << area << " floor " << floor << " (" << x << ", " << z
                                  << ") to area " << to_area << " floor " << to_floor);

  auto take_exit = [&](bool arrive) {
    if (arrive) stand_on(area, floor, x, z);
    menu_open = 1;
    screen_id = SCREEN_EXIT_PROMPT;
    cursor_row = 0;
    menu_input_cooldown = 0;
    action_code = ACTION_DECIDE;
    check_exit_prompt();
  };
  const char* to_path = lookup_map_file(to_area, to_floor);
  for (const Damage* d = damages(); d->name; ++d) {
    std::string rel(to_path + 2);
    for (char& c : rel)
      if (c == '\\') c = '/';
    std::filesystem::remove(dir / rel);
    if (strcmp(d->name, "missing") != 0) write_raw(to_path, d->bytes);
    testing::internal::CaptureStderr();
    take_exit(true);
    take_exit(false);  // told once however often she tries
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << d->name << ": " << told;
    EXPECT_NE(told.find("orvanta: cannot load "), std::string::npos) << d->name << ": " << told;
    EXPECT_EQ(current_area, area) << d->name;
    EXPECT_EQ(current_floor, floor) << d->name;
    EXPECT_EQ(field_request, 0) << d->name;
  }
  write_map(to_area, to_floor, MapLines('0'));
  take_exit(true);
  EXPECT_EQ(current_area, to_area);
  EXPECT_EQ(current_floor, to_floor);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
}

TEST_F(DamagedMap, BuildingAFloorWithADamagedMapTellsIt) {
  // A floor already current when its map turns out damaged (the first floor
  // of a run) is still built as far as the file goes, and the file is told.
  const char* path = lookup_map_file(2, 1);
  write_raw(path, "");
  testing::internal::CaptureStderr();
  read_floor(2, 1);
  read_floor(2, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "orvanta: cannot load map text map/rozesiro/map2_1.txt: empty file\n"
            "orvanta: cannot load map text map/rozesiro/map2_1.txt: empty file\n");
  write_map(2, 1, MapLines('0'));
  testing::internal::CaptureStderr();
  read_floor(2, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(floor_has_map(2, 1));
}

// START on the title with the first field's map damaged: she is not put on a
// floor of walls with the opening waiting there. The title stays, with the
// cancel sound; the game in hand is not reset; stderr names the map once
// however often START is pressed.
TEST_F(DamagedMap, ANewGameDoesNotStartOnADamagedFirstField) {
  const char* first = lookup_map_file(NEW_GAME_AREA, NEW_GAME_FLOOR);
  ASSERT_NE(first, nullptr);
  std::string shown = std::string(first + 2);
  for (char& c : shown)
    if (c == '\\') c = '/';
  const int8_t level = player_level, highest = growth[GROWTH_MAX_LEVEL], slot = save_slot;
  for (const Damage* d = damages(); d->name; ++d) {
    std::filesystem::remove(dir / shown);
    if (strcmp(d->name, "missing") != 0) write_raw(first, d->bytes);
    stand_on(2, 0, 7, 7);
    player_level = 9;
    growth[GROWTH_MAX_LEVEL] = 30;
    save_slot = 4;
    menu_open = 1;
    screen_id = SCREEN_TITLE;
    cursor_row = 0;
    testing::internal::CaptureStderr();
    for (int press = 0; press < 2; ++press) {
      menu_input_cooldown = 0;
      action_code = ACTION_DECIDE;
      sound_effect_request = 0;
      update_title_screen();
    }
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << d->name << ": " << told;
    EXPECT_EQ(told.rfind("orvanta: cannot load ", 0), 0u) << d->name << ": " << told;
    EXPECT_NE(told.find(shown), std::string::npos) << d->name << ": " << told;
    EXPECT_EQ(screen_id, SCREEN_TITLE) << d->name;
    EXPECT_EQ(menu_open, 1) << d->name;
    EXPECT_EQ(cursor_row, 0) << d->name;
    EXPECT_EQ(sound_effect_request, SE_CURSOR00_C) << d->name;
    EXPECT_EQ(menu_input_cooldown, 24) << d->name;
    EXPECT_EQ(player_level, 9) << d->name << ": the game in hand is kept";
    EXPECT_EQ(growth[GROWTH_MAX_LEVEL], 30) << d->name;
    EXPECT_EQ(save_slot, 4) << d->name;
    EXPECT_EQ(floor_header.grid_area, 2) << d->name << ": no floor is built";
    expect_stayed(2, 0, d->name);
  }
  // Mended, the first field can be entered again.
  write_map(NEW_GAME_AREA, NEW_GAME_FLOOR, MapLines('0'));
  stand_on(2, 0, 7, 7);
  EXPECT_TRUE(floor_has_map(NEW_GAME_AREA, NEW_GAME_FLOOR));
  player_level = level, growth[GROWTH_MAX_LEVEL] = highest, save_slot = slot;
  sound_effect_request = 0;
}

}  // namespace
