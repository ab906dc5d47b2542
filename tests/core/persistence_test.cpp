// Save slots, the system settings file and the key-configuration file: a full
// round trip, the byte layout, refused files, writes that fail without harming
// the old save, the slot list, and the two small settings files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write((const char*)b.data(), (std::streamsize)b.size());
}

int32_t i32_at(const Bytes& b, size_t off) {
  return (int32_t)((uint32_t)b[off] | (uint32_t)b[off + 1] << 8 | (uint32_t)b[off + 2] << 16 |
                   (uint32_t)b[off + 3] << 24);
}

void put_i32_at(Bytes& b, size_t off, int32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = (uint8_t)((uint32_t)v >> (8 * i));
}

size_t table_at(int row, int column) { return 0x418 + (size_t)(row * 17 + column) * 4; }

bool field_message_posted() {
  for (int i = 0; i < FIELD_MESSAGE_SLOTS; ++i)
    if (popup_kind[i] == POPUP_MESSAGE && popup_timer[i] > 0) return true;
  return false;
}

// A game in play with a distinct, valid value in every saved field.
void fill_saved_fields() {
  current_area = 2;
  current_floor = 1;
  player_hp = 123;
  player_max_hp_base = 140;
  player_aether_exp = 98765;
  player_str_base = 17;
  player_mag_base = 11;
  player_level = 9;  // the bases above lie at or above a new game's at level 9
  progress_value = 75;
  for (int i = 0; i < 20; ++i) equipment[i] = 0, equipment_shadow[i] = 0;
  equipment[0] = 150, equipment[1] = 30, equipment[5] = 809, equipment[6] = 856, equipment[7] = 902;
  equipment_shadow[0] = 10, equipment_shadow[19] = 944;
  for (int i = 0; i < 80; ++i) item_bag[i] = 0;
  item_bag[0] = 15, item_bag[1] = 3150, item_bag[2] = 9000, item_bag[3] = 3809, item_bag[79] = 819;
  for (int i = 0; i < 20; ++i) srpg[i] = (int8_t)(i * 3);
  for (int i = 0; i < 120; ++i) {
    object_collected[i] = (uint8_t)(i * 2 + 1);
    defeat_counts[i] = (int8_t)(i % 90);
  }
  for (int i = 0; i < 60; ++i) gmikp[i] = (int8_t)(i % 7), learned_spells[i] = (uint8_t)(i % 3);
  for (int i = 0; i < 10; ++i) {
    records[i] = 1000 * i + 7;
    growth[i] = (int8_t)(i + 2);
    spirit_stones[i] = (int8_t)(i * 5);
  }
  growth[GROWTH_MAX_LEVEL] = 31;
  records[RECORD_TRIALS] = 4;  // trials count to 5
  records[RECORD_FAINT_TOTAL] = 12007;  // at least the time-limit and hunger faints
  spirit_stones[STONE_SELECTED] = 3;
  player_position[0] = 1234.5f, player_position[1] = 600.0f, player_position[2] = -4200.25f;
  week_number = 4;
  weekday = 6;
  day_clock = 1234.75f;
  player_cell_x = 37;
  player_cell_z = 52;
  player_satiety = 4321;
  player_form_saved = 9;
  player_costume = 1;
  for (int r = 0; r < OBJECT_STATE_ROWS; ++r)
    for (int c = 0; c < OBJECT_STATE_COLUMNS; ++c) object_state_table[r][c] = (r * 31 + c) % 4001;
  // The storage list holds bag codes of things the game has.
  const int32_t stored[] = {0, 15, 57, 819, 3010, 3926};
  for (int r = 0; r < OBJECT_STATE_ROWS; ++r) object_state_table[r][STORAGE_COLUMN] = stored[r % 6];
}

// Overwrites every saved field so a load has to bring each one back.
void scramble_saved_fields() {
  current_area = 7, current_floor = 3, player_hp = 1, player_max_hp_base = 1, player_aether_exp = 1;
  player_str_base = 1, player_mag_base = 1, player_level = 1, progress_value = 1;
  for (int32_t& v : equipment) v = 540;
  for (int32_t& v : equipment_shadow) v = 540;
  for (int32_t& v : item_bag) v = 11;
  for (int8_t& v : srpg) v = 1;
  for (uint8_t& v : object_collected) v = 0;
  for (int8_t& v : defeat_counts) v = 0;
  for (int8_t& v : gmikp) v = 99;
  for (uint8_t& v : learned_spells) v = 9;
  for (int32_t& v : records) v = -1;
  for (int8_t& v : growth) v = 0;
  for (int8_t& v : spirit_stones) v = 0;
  week_number = 0, weekday = 1, day_clock = 0.0f, player_cell_x = 1, player_cell_z = 1;
  player_satiety = 0, player_form_saved = 0;
  for (auto& row : object_state_table)
    for (int32_t& v : row) v = -5;
}

// A map text of `count` lines of 60 characters, and `rest` characters more.
std::string map_lines(int count, int rest = 0) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(60, '0') + "\r\n";
  return s + std::string((size_t)rest, '0');
}

class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    dir = make_temp_dir("persistence");
    KitTestSetGameDir(dir.c_str());
    // The floor the saves are made on has a whole map (a load refuses a floor
    // it could not enter), and a floor read here forgets the maps looked at
    // by the tests before.
    write_map(2, 1, map_lines(60));
    read_floor(2, 1);
    // No floor in the grids: nothing loose to store.
    memset(object_grid, 0, sizeof object_grid);
    floor_header.grid_area = 0;
    floor_header.grid_floor = 0;
    save_slot = 0;
  }
  // The map text of (area, floor) in the test's folder, by the path the game
  // shows; the bytes written as they are.
  std::string map_path(int32_t area, int32_t floor) const {
    std::string rel(lookup_map_file(area, floor) + 2);
    for (char& c : rel)
      if (c == '\\') c = '/';
    return rel;
  }
  void write_map(int32_t area, int32_t floor, const std::string& bytes) const {
    write_file(dir, map_path(area, floor), bytes);
  }
  // What a floor build does with the map: the grids read from it.
  static void read_floor(int32_t area, int32_t floor) {
    current_area = area;
    current_floor = floor;
    clear_floor_grids();
    load_map_text();
  }
  std::string slot_file(int slot) const {
    char name[32];
    snprintf(name, sizeof name, "/save/data%02d.svd", slot + 1);
    return dir + name;
  }
  std::string dir;
};

TEST_F(PersistenceTest, SaveWritesTheExactLayoutAndLoadRestoresEveryField) {
  fill_saved_fields();
  save_slot = 3;
  ASSERT_TRUE(save_game());
  EXPECT_EQ(object_state_table[1501][10], 15);

  const Bytes b = read_bytes(slot_file(3));
  ASSERT_EQ(b.size(), 109848u);
  EXPECT_EQ(i32_at(b, 0x000), 2);
  EXPECT_EQ(i32_at(b, 0x004), 1);
  EXPECT_EQ(i32_at(b, 0x008), 123);
  EXPECT_EQ(i32_at(b, 0x00c), 140);
  EXPECT_EQ(i32_at(b, 0x010), 98765);
  EXPECT_EQ(b[0x014], 17);
  EXPECT_EQ(b[0x015], 11);
  EXPECT_EQ(b[0x016], 9);
  EXPECT_EQ(i32_at(b, 0x018), 75);
  EXPECT_EQ(i32_at(b, 0x01c), 150);
  EXPECT_EQ(i32_at(b, 0x01c + 4 * 7), 902);
  EXPECT_EQ(i32_at(b, 0x07c + 4 * 19), 944);
  EXPECT_EQ(i32_at(b, 0x0dc + 4 * 1), 3150);
  EXPECT_EQ(i32_at(b, 0x0dc + 4 * 79), 819);
  EXPECT_EQ(b[0x224 + 5], 15);
  EXPECT_EQ(b[0x23c + 119], 239);
  EXPECT_EQ(b[0x2b4 + 100], 10);
  EXPECT_EQ(b[0x32c + 59], 3);
  EXPECT_EQ(b[0x36c + 58], 1);
  EXPECT_EQ(i32_at(b, 0x3ac + 4 * 9), 9007);
  EXPECT_EQ(b[0x3e4], 31);  // highest level
  EXPECT_EQ(b[0x3e8 + 8], 3);
  float x;
  memcpy(&x, &b[0x3f4], 4);
  EXPECT_EQ(x, 1234.5f);
  memcpy(&x, &b[0x3fc], 4);
  EXPECT_EQ(x, -4200.25f);
  EXPECT_EQ(b[0x400], 0);  // facing
  EXPECT_EQ(b[0x401], 4);
  EXPECT_EQ(b[0x402], 6);
  EXPECT_EQ(i32_at(b, 0x404), 1234);  // clock truncated
  EXPECT_EQ(i32_at(b, 0x408), 37);
  EXPECT_EQ(i32_at(b, 0x40c), 52);
  EXPECT_EQ(i32_at(b, 0x410), 4321);
  EXPECT_EQ(b[0x414], 9);
  EXPECT_EQ(b[0x415], 1);
  EXPECT_EQ(i32_at(b, table_at(0, 0)), 0);
  EXPECT_EQ(i32_at(b, table_at(700, 15)), (700 * 31 + 15) % 4001);
  EXPECT_EQ(i32_at(b, table_at(700, 16)), 0) << "column 16 is not saved";
  EXPECT_EQ(i32_at(b, 0x192f4), 15);

  // Load into a scrambled game; column 16 is not part of the save.
  scramble_saved_fields();
  object_state_table[5][16] = 4444;
  model_slots[MODEL_SLOT_PLAYER_BODY].animation_id = 3;
  for (int32_t& t : status_turns) t = 4;
  for (int32_t& t : talk_log) t = 8;
  buff_kind = 2, buff_turns = 5, shield_kind = 11, shield_turns = 3, item_in_use = 4;
  player_motion_frames = 9;
  statue_knockdown = 2;
  field_request = 0;
  pending_arrival = ArrivalPoint{};
  ASSERT_TRUE(load_game());
  EXPECT_EQ(object_state_table[700][15], (700 * 31 + 15) % 4001);
  EXPECT_EQ(object_state_table[5][16], 4444) << "column 16 is left as it was";
  EXPECT_EQ(item_bag[1], 3150);
  EXPECT_EQ(growth[GROWTH_MAX_LEVEL], 31);
  EXPECT_EQ(weekday, 6);
  EXPECT_EQ(current_area, 2);
  EXPECT_EQ(current_floor, 1);
  EXPECT_EQ(player_hp, 123);
  EXPECT_EQ(player_max_hp_base, 140);
  EXPECT_EQ(player_aether_exp, 98765);
  EXPECT_EQ(player_level, 9);
  EXPECT_EQ(progress_value, 75);
  EXPECT_EQ(current_room_x, 2);
  EXPECT_EQ(current_room_z, 3);
  EXPECT_EQ(field_request, REQUEST_REBUILD_FLOOR);
  EXPECT_EQ(pending_arrival.flag, 1);
  EXPECT_EQ(pending_arrival.facing, 0);
  EXPECT_EQ(pending_arrival.x, 1234.5f);
  EXPECT_EQ(pending_arrival.y, 600.0f);
  EXPECT_EQ(pending_arrival.z, -4200.25f);
  EXPECT_EQ(day_clock, 1234.0f);
  EXPECT_EQ(player_costume, 1);
  EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].animation_id, 11)
      << "the body is swapped even though the costume byte already held 1";
  for (int32_t t : status_turns) EXPECT_EQ(t, 0);
  for (int32_t t : talk_log) EXPECT_EQ(t, 0);
  EXPECT_EQ(buff_kind, 0);
  EXPECT_EQ(shield_kind, 0);
  EXPECT_EQ(item_in_use, -1);
  EXPECT_EQ(player_motion_frames, 0);
  EXPECT_EQ(statue_knockdown, 0);
  EXPECT_EQ(field_input_cooldown, 32);
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 16);
}

// Every saved global after a load equals what was saved (compared field by
// field by saving again and comparing the two files byte for byte).
TEST_F(PersistenceTest, ALoadedGameSavesTheSameFileAgain) {
  fill_saved_fields();
  save_slot = 0;
  ASSERT_TRUE(save_game());
  scramble_saved_fields();
  ASSERT_TRUE(load_game());
  save_slot = 1;
  ASSERT_TRUE(save_game());
  EXPECT_TRUE(read_bytes(slot_file(0)) == read_bytes(slot_file(1)));
  EXPECT_FALSE(field_message_posted());
}

TEST_F(PersistenceTest, BrokenOrForeignFilesAreRefusedAndChangeNothing) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"short", [](Bytes& b) { b.pop_back(); }},
      {"long", [](Bytes& b) { b.push_back(0); }},
      {"empty", [](Bytes& b) { b.clear(); }},
      {"newer version", [](Bytes& b) { put_i32_at(b, 0x192f4, 16); }},
      {"negative version", [](Bytes& b) { put_i32_at(b, 0x192f4, -1); }},
      {"area without a map", [](Bytes& b) { put_i32_at(b, 0x000, 8); }},
      {"floor without a map", [](Bytes& b) { put_i32_at(b, 0x004, 9); }},
      {"cell x 60", [](Bytes& b) { put_i32_at(b, 0x408, 60); }},
      {"cell z -1", [](Bytes& b) { put_i32_at(b, 0x40c, -1); }},
      {"level 0", [](Bytes& b) { b[0x016] = 0; }},
      {"level 51", [](Bytes& b) { b[0x016] = 51; }},
      {"selected stone 5", [](Bytes& b) { b[0x3e8 + 8] = 5; }},
      {"weekday 0", [](Bytes& b) { b[0x402] = 0; }},
      {"weekday 8", [](Bytes& b) { b[0x402] = 8; }},
      {"bag code", [](Bytes& b) { put_i32_at(b, 0x0dc + 4 * 40, 5000); }},
      {"bag filler", [](Bytes& b) { put_i32_at(b, 0x0dc, 9004); }},
      {"equipment code", [](Bytes& b) { put_i32_at(b, 0x01c + 4 * 5, 600); }},
      {"spare equipment code", [](Bytes& b) { put_i32_at(b, 0x07c + 4 * 3, -10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    c.spoil(b);
    write_bytes(slot_file(0), b);
    scramble_saved_fields();
    memset(popup_kind, 0, sizeof popup_kind);
    field_request = 0;
    player_costume = 0;
    EXPECT_FALSE(load_game());
    EXPECT_TRUE(field_message_posted());
    EXPECT_EQ(current_area, 7);
    EXPECT_EQ(player_hp, 1);
    EXPECT_EQ(object_state_table[100][3], -5);
    EXPECT_EQ(field_request, 0);
    EXPECT_EQ(player_costume, 0);
  }
  // A missing file too.
  unlink(slot_file(0).c_str());
  memset(popup_kind, 0, sizeof popup_kind);
  EXPECT_FALSE(load_game());
  EXPECT_TRUE(field_message_posted());
  EXPECT_EQ(current_area, 7);
}

// A save whose floor's map text is missing, empty or cut is refused as a
// floor change onto it is: the file stays as it was, nothing is restored and
// stderr names the map once, however often the load is tried. Mended, the
// same file loads.
TEST_F(PersistenceTest, ASaveOnAFloorWhoseMapCannotBeReadIsRefused) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  const std::string shown = map_path(2, 1);
  const struct {
    const char* name;
    const char* bytes;  // nullptr: no file
    int lines, rest;
    std::string told;
  } cases[] = {
      {"missing", nullptr, 0, 0, "orvanta: cannot load text file " + shown + ": no such file\n"},
      {"empty", "", 0, 0, "orvanta: cannot load map text " + shown + ": empty file\n"},
      {"cut at a line's end", "", 59, 0,
       "orvanta: cannot load map text " + shown + ": only 59 lines; a map has 60 lines of 60 characters\n"},
      {"cut in a line", "", 40, 12,
       "orvanta: cannot load map text " + shown + ": line 41 has 12 characters; a map has 60 lines of 60 characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unlink((dir + "/" + shown).c_str());
    if (c.bytes) write_map(2, 1, map_lines(c.lines, c.rest));
    write_map(2, 0, map_lines(60));
    read_floor(2, 0);  // she stands on another floor
    scramble_saved_fields();
    memset(popup_kind, 0, sizeof popup_kind);
    field_request = 0;
    player_costume = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load_game());
    EXPECT_FALSE(load_game());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told);
    EXPECT_TRUE(field_message_posted());
    EXPECT_TRUE(read_bytes(slot_file(0)) == good) << "the file is untouched";
    EXPECT_EQ(current_area, 7);
    EXPECT_EQ(current_floor, 3);
    EXPECT_EQ(player_hp, 1);
    EXPECT_EQ(player_cell_x, 1);
    EXPECT_EQ(object_state_table[100][3], -5);
    EXPECT_EQ(field_request, 0);
    EXPECT_EQ(player_costume, 0);
  }
  write_map(2, 1, map_lines(60));
  read_floor(2, 0);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(load_game());
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("map text"), std::string::npos);
  EXPECT_EQ(current_area, 2);
  EXPECT_EQ(current_floor, 1);
  EXPECT_EQ(field_request, REQUEST_REBUILD_FLOOR);
}

// Bag and equipment codes: a save is made exactly when its file would load
// again. A code naming nothing the game has is refused by both: the save
// fails the way an unwritable one does and leaves the old file, and the same
// code patched into a file is refused by the load.
TEST_F(PersistenceTest, SavingAndLoadingAcceptTheSameBagAndEquipmentCodes) {
  struct Case {
    int32_t offset;  // a bag cell or an equipment slot
    int32_t code;
    bool accepted;
  };
  const int32_t bag = 0x0dc + 4 * 40, clothes = 0x01c + 4 * 5, spare = 0x07c + 4 * 3;
  const Case cases[] = {
      {bag, 1, false},       // item 1, as picked up from object 1001
      {bag, 9, false},       {bag, 10, true},      {bag, 57, true},     {bag, 58, false},
      {bag, 130, false},     {bag, 819, true},     {bag, 820, false},   {bag, 1000, false},
      {bag, 3005, false},    {bag, 3010, true},    {bag, 3019, true},   {bag, 3549, true},
      {bag, 3550, false},    {bag, 3801, true},    {bag, 3810, false},  {bag, 3944, true},
      {bag, 3945, false},    {bag, 9000, true},    {bag, 9003, true},   {bag, 9004, false},
      {bag, -10, false},     {clothes, 0, true},   {clothes, 5, false}, {clothes, 19, true},
      {clothes, 100, false}, {clothes, 549, true}, {clothes, 550, false}, {clothes, 805, false},
      {clothes, 809, true},  {clothes, 944, true}, {clothes, 945, false}, {spare, 13945, false},
      {spare, 540, true},
  };
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " code " << c.code);
    // Saving a game that holds the code.
    write_bytes(slot_file(0), good);
    ASSERT_TRUE(load_game());
    int32_t* field = c.offset == bag ? &item_bag[40] : c.offset == clothes ? &equipment[5] : &equipment_shadow[3];
    *field = c.code;
    memset(popup_kind, 0, sizeof popup_kind);
    EXPECT_EQ(save_game(), c.accepted);
    EXPECT_EQ(field_message_posted(), !c.accepted);
    const Bytes after = read_bytes(slot_file(0));
    if (c.accepted) {
      EXPECT_EQ(i32_at(after, (size_t)c.offset), c.code);
      EXPECT_TRUE(load_game()) << "a save that was made loads";
    } else {
      EXPECT_TRUE(after == good) << "the old save stays";
    }
    // Loading a file that holds it.
    Bytes patched = good;
    put_i32_at(patched, (size_t)c.offset, c.code);
    write_bytes(slot_file(0), patched);
    EXPECT_EQ(load_game(), c.accepted);
  }
}

// The storage list holds bag codes that the fairy shop hands back to the bag:
// a loaded entry naming nothing the game has counts as nothing, so buying it
// can never make the next save one that does not load.
TEST_F(PersistenceTest, StoredCodesNamingNothingLoadAsNothing) {
  const struct {
    int32_t code;
    bool kept;
  } cases[] = {{15, true},     {819, true},    {3010, true},  {3926, true},  {1, false},
               {820, false},   {3945, false},  {3005, false}, {9000, false}, {9003, false},
               {-5, false},    {13945, false}, {INT32_MIN, false}};
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  Bytes patched = read_bytes(slot_file(0));
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    put_i32_at(patched, table_at((int)(100 + i), STORAGE_COLUMN), cases[i].code);
  write_bytes(slot_file(0), patched);
  ASSERT_TRUE(load_game());
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(object_state_table[100 + i][STORAGE_COLUMN], cases[i].kept ? cases[i].code : 0)
        << "code " << cases[i].code;
  // What is left saves and loads again.
  EXPECT_TRUE(save_game());
  EXPECT_TRUE(load_game());
}

TEST_F(PersistenceTest, AFailedLoadDoesNotUseTheSlotListsBuffer) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  read_save_summaries();  // the list has just read a good slot 0
  write_bytes(slot_file(1), Bytes(100, 0));
  scramble_saved_fields();
  save_slot = 1;
  EXPECT_FALSE(load_game());
  EXPECT_EQ(current_area, 7);
}

TEST_F(PersistenceTest, OlderSavesAreUpgradedOnce) {
  fill_saved_fields();
  object_state_table[821][8] = 77;
  object_state_table[899][8] = 78;
  object_state_table[1221][8] = 5;
  ASSERT_TRUE(save_game());
  Bytes b = read_bytes(slot_file(0));
  put_i32_at(b, 0x192f4, 14);
  write_bytes(slot_file(0), b);
  ASSERT_TRUE(load_game());
  EXPECT_EQ(object_state_table[1501][10], 15);
  EXPECT_EQ(object_state_table[1221][8], 77);
  EXPECT_EQ(object_state_table[1299][8], 78);
  EXPECT_EQ(object_state_table[821][8], 0);
  EXPECT_EQ(object_state_table[899][8], 0);
  EXPECT_EQ(equipment[0], 150) << "no equipment upgrade past version 2";

  // A current save moves nothing.
  object_state_table[821][8] = 66;
  ASSERT_TRUE(save_game());
  ASSERT_TRUE(load_game());
  EXPECT_EQ(object_state_table[821][8], 66);
  EXPECT_EQ(object_state_table[1221][8], 77);

  // Version 1: the new-game equipment and the lower base statistics.
  b = read_bytes(slot_file(0));
  put_i32_at(b, 0x192f4, 1);
  write_bytes(slot_file(0), b);
  ASSERT_TRUE(load_game());
  EXPECT_EQ(equipment[0], 10);
  EXPECT_EQ(equipment[1], 0);
  EXPECT_EQ(equipment[5], 801);
  EXPECT_EQ(equipment[6], 851);
  EXPECT_EQ(equipment[7], 901);
  EXPECT_EQ(player_str_base, 15);
  EXPECT_EQ(player_mag_base, 10);
  EXPECT_EQ(gmikp[21], 0);
  EXPECT_EQ(gmikp[22], 0);
  EXPECT_EQ(object_state_table[1501][10], 15);
}

TEST_F(PersistenceTest, ASaveThatCannotBeWrittenKeepsTheOldSave) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes old = read_bytes(slot_file(0));
  // The temporary file cannot be created (a folder stands in its way).
  ASSERT_EQ(mkdir((slot_file(0) + ".tmp").c_str(), 0755), 0);
  player_hp = 5;
  EXPECT_FALSE(save_game());
  EXPECT_TRUE(field_message_posted());
  EXPECT_TRUE(read_bytes(slot_file(0)) == old);

  // Slots outside 0..14 write nothing.
  save_slot = 15;
  EXPECT_FALSE(save_game());
  save_slot = -1;
  EXPECT_FALSE(save_game());
  struct stat st;
  EXPECT_NE(stat((dir + "/save/data16.svd").c_str(), &st), 0);
}

TEST_F(PersistenceTest, TheSaveFolderIsCreatedAndNoTemporaryFileIsLeft) {
  struct stat st;
  ASSERT_NE(stat((dir + "/save").c_str(), &st), 0);
  fill_saved_fields();
  save_slot = 14;
  ASSERT_TRUE(save_game());
  EXPECT_EQ(read_bytes(slot_file(14)).size(), 109848u);
  EXPECT_NE(stat((slot_file(14) + ".tmp").c_str(), &st), 0);
}

// Loose items of the current floor go into the save's storage list, not the
// live one, so saving twice does not duplicate them in play.
TEST_F(PersistenceTest, SavingLeavesTheLiveTableAndGridAlone) {
  fill_saved_fields();
  for (auto& row : object_state_table) row[STORAGE_COLUMN] = 0;
  floor_header.grid_area = 0;
  floor_header.grid_floor = 0;
  object_grid[10][10] = 1000 + 15;  // an item lying loose at home
  static int32_t before[OBJECT_STATE_ROWS][OBJECT_STATE_COLUMNS];
  memcpy(before, object_state_table, sizeof before);
  before[1501][10] = 15;
  ASSERT_TRUE(save_game());
  ASSERT_TRUE(save_game());
  EXPECT_EQ(memcmp(before, object_state_table, sizeof before), 0);
  EXPECT_EQ(object_grid[10][10], 1015);
  const Bytes b = read_bytes(slot_file(0));
  int stored = 0;
  for (int r = 0; r < OBJECT_STATE_ROWS; ++r)
    if (i32_at(b, table_at(r, STORAGE_COLUMN)) == 15) ++stored;
  EXPECT_EQ(stored, 1);
}

TEST_F(PersistenceTest, TheSlotListShowsEachSlotsSummary) {
  fill_saved_fields();
  srpg[8] = 50, srpg[3] = 12, srpg[4] = 20, srpg[5] = 9, srpg[0] = 80, srpg[7] = 19;
  records[RECORD_TRIALS] = 5;
  save_slot = 0;
  ASSERT_TRUE(save_game());
  growth[GROWTH_MAX_LEVEL] = 44;
  current_area = 10, current_floor = 1, player_cell_x = 14, player_cell_z = 15;
  write_map(10, 1, map_lines(60));  // a save is made only of a floor that loads
  records[RECORD_TRIALS] = 4;
  save_slot = 2;
  ASSERT_TRUE(save_game());
  read_save_summaries();
  const SaveSlotSummaries& s = save_slot_summaries;
  EXPECT_EQ(s.highest_level[0], 31);
  EXPECT_EQ(s.area[0], 2);
  EXPECT_EQ(s.floor[0], 1);
  EXPECT_EQ(s.room_x[0], 2);
  EXPECT_EQ(s.room_z[0], 3);
  EXPECT_EQ(s.version[0], 15);
  const uint8_t medals[7] = {2, 1, 2, 0, 1, 0, 2};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(s.medals[0][j], medals[j]) << "medal " << j;
  EXPECT_EQ(s.highest_level[1], 0) << "a missing file is an empty slot";
  EXPECT_EQ(s.highest_level[2], 44);
  EXPECT_EQ(s.area[2], 10);
  EXPECT_EQ(s.room_x[2], 0);
  EXPECT_EQ(s.room_z[2], 1);
  EXPECT_EQ(s.medals[2][6], 0);
  for (int slot = 3; slot < 15; ++slot) EXPECT_EQ(s.highest_level[slot], 0);
}

TEST_F(PersistenceTest, SystemSettingsAreWrittenAsNineteenBytesAndReadBack) {
  system_settings[0] = 1, system_settings[1] = 40, system_settings[2] = 120;
  system_settings[15] = 3;
  save_system_settings();
  const Bytes b = read_bytes(dir + "/save/systemdata.svd");
  ASSERT_EQ(b.size(), 19u);
  EXPECT_EQ(b[1], 40);
  EXPECT_EQ(b[2], 120);
  EXPECT_EQ(b[15], 3);
  for (uint8_t& v : system_settings) v = 0;
  load_system_settings();
  EXPECT_EQ(system_settings[0], 1);
  EXPECT_EQ(system_settings[1], 40);
  EXPECT_EQ(system_settings[2], 120);
  EXPECT_EQ(system_settings[15], 3);

  // Volumes beyond the screen's range are read as the defaults.
  Bytes odd(19, 0);
  odd[0] = 1, odd[1] = 200, odd[2] = 125;
  write_bytes(dir + "/save/systemdata.svd", odd);
  load_system_settings();
  EXPECT_EQ(system_settings[1], 80);
  EXPECT_EQ(system_settings[2], 124);

  // A longer file is read up to 20 bytes; bytes 16..18 go out again with the next write.
  Bytes longer(24, 7);
  longer[1] = 40, longer[2] = 40;
  write_bytes(dir + "/save/systemdata.svd", longer);
  load_system_settings();
  save_system_settings();
  const Bytes again = read_bytes(dir + "/save/systemdata.svd");
  ASSERT_EQ(again.size(), 19u);
  EXPECT_EQ(again[16], 7);
  EXPECT_EQ(again[18], 7);

  // A write that fails is reported and leaves the file as it was.
  ASSERT_EQ(mkdir((dir + "/save/systemdata.svd.tmp").c_str(), 0755), 0);
  system_settings[1] = 4;
  save_system_settings();
  EXPECT_TRUE(field_message_posted());
  EXPECT_TRUE(read_bytes(dir + "/save/systemdata.svd") == again);
}

TEST_F(PersistenceTest, KeyConfigurationCopiesTheBindingsAndTheScreenMode) {
  Bytes b(21);
  for (int i = 0; i < 21; ++i) b[i] = (uint8_t)(i + 1);
  b[8] = 200;  // a code the game does not know
  write_bytes(dir + "/configdata.svd", b);
  for (uint8_t& v : key_bindings) v = 0;
  load_key_config();
  for (int i = 0; i < 19; ++i) EXPECT_EQ(key_bindings[i], b[i]) << i;
  EXPECT_EQ(key_bindings[19], 0) << "the spare byte is not copied";
  EXPECT_EQ(key_bindings[20], 21);
  EXPECT_EQ(bound_action(8), 0) << "unknown codes act as nothing";
}

}  // namespace

namespace {

// Numbers with a range that a damaged file carries are brought into it, so
// the clock, the gauges and the placement never see them.
TEST_F(PersistenceTest, DamagedNumbersAreBroughtIntoRange) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  const float nan = std::nanf("");
  int32_t nan_bits;
  memcpy(&nan_bits, &nan, 4);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"day clock 2147483647", [](Bytes& b) { put_i32_at(b, 0x404, 2147483647); },
       [] { EXPECT_LE(day_clock, 9999.0f); }},
      {"day clock -50", [](Bytes& b) { put_i32_at(b, 0x404, -50); }, [] { EXPECT_EQ(day_clock, -1.0f); }},
      {"position not a number", [nan_bits](Bytes& b) { put_i32_at(b, 0x3f4, nan_bits); },
       [] {
         // Cell (37, 52) in room (2, 3): the cell's centre on the ground.
         EXPECT_FLOAT_EQ(pending_arrival.x, (37 - 30) * 600.0f - 4200.0f);
         EXPECT_FLOAT_EQ(pending_arrival.y, 0.0f);
         EXPECT_FLOAT_EQ(pending_arrival.z, (52 - 45) * 600.0f - 4200.0f);
       }},
      {"position far outside the room", [](Bytes& b) { put_i32_at(b, 0x3fc, 0x4f000000); },
       [] { EXPECT_LE(std::fabs(pending_arrival.z), 4800.0f); }},
      {"satiety 2147483647", [](Bytes& b) { put_i32_at(b, 0x410, 2147483647); },
       [] { EXPECT_EQ(player_satiety, 10000); }},
      {"satiety -2147483648", [](Bytes& b) { put_i32_at(b, 0x410, INT32_MIN); },
       [] { EXPECT_EQ(player_satiety, -10000); }},
      {"HP above the maximum", [](Bytes& b) { put_i32_at(b, 0x008, 999999); },
       [] { EXPECT_EQ(player_hp, max_hp()); }},
      {"HP below 0", [](Bytes& b) { put_i32_at(b, 0x008, -7); }, [] { EXPECT_EQ(player_hp, 0); }},
      {"max HP base 0", [](Bytes& b) { put_i32_at(b, 0x00c, 0); }, [] { EXPECT_GE(player_max_hp_base, 1); }},
      {"costume 200", [](Bytes& b) { b[0x415] = 200; }, [] { EXPECT_LT(player_costume, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    c.spoil(b);
    write_bytes(slot_file(0), b);
    scramble_saved_fields();
    EXPECT_TRUE(load_game());
    c.check();
    EXPECT_EQ(current_area, 2) << "the rest loads as saved";
  }
}

// An upgrade of a version-1 save names six equipment slots; the others keep
// what the file holds.
TEST_F(PersistenceTest, AnOldSaveKeepsTheEquipmentTheUpgradeDoesNotName) {
  fill_saved_fields();
  equipment[3] = 812;
  equipment[4] = 861;
  equipment[8] = 921;
  equipment[19] = 944;
  ASSERT_TRUE(save_game());
  Bytes b = read_bytes(slot_file(0));
  put_i32_at(b, 0x192f4, 1);
  write_bytes(slot_file(0), b);
  scramble_saved_fields();
  ASSERT_TRUE(load_game());
  const int32_t want[20] = {10, 0, 0, 812, 861, 801, 851, 901, 921, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 944};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(equipment[i], want[i]) << "slot " << i;
}

// A file-size limit makes the write fail: the save reports it, the old save
// stays and no temporary file is left (the game is not killed by the signal).
TEST_F(PersistenceTest, AFileSizeLimitFailsTheSaveCleanly) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes old = read_bytes(slot_file(0));
  rlimit saved_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
  rlimit small = saved_limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  player_hp = 5;
  const bool saved = save_game();
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(field_message_posted());
  EXPECT_TRUE(read_bytes(slot_file(0)) == old);
  struct stat st;
  EXPECT_NE(stat((slot_file(0) + ".tmp").c_str(), &st), 0) << "the temporary file is removed";
}

// Every growth byte and record of a damaged save loads within the range the
// game uses it in: skill points 0..100 a row and 0..120 unspent, the highest
// level reached 1..50 (else the save is refused) and never below the level,
// money 0..999999, trials 0..5, tallies from 0; the spare growth bytes keep
// any value. A negative week is one that wrapped past 127.
TEST_F(PersistenceTest, GrowthBytesAndRecordsLoadWithinTheirRanges) {
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  struct Case {
    const char* name;
    size_t offset;
    int size;       // 1: signed byte, 4: int
    int32_t saved;  // the value put in the file
    bool refused;
    int32_t loaded;  // the value the game holds after the load
  };
  const size_t g = 0x3dc, r = 0x3ac;
  const Case cases[] = {
      {"STR points -1", g + 0, 1, -1, false, 0},
      {"MAG points 101", g + 1, 1, 101, false, 100},
      {"FAITH -128", g + 2, 1, -128, false, 0},
      {"HP points -128", g + 3, 1, -128, false, 0},
      {"HP points 127", g + 3, 1, 127, false, 100},
      {"HP points 100", g + 3, 1, 100, false, 100},
      {"spare growth 4 -128", g + 4, 1, -128, false, -128},
      {"spare growth 7 127", g + 7, 1, 127, false, 127},
      {"highest level 0", g + 8, 1, 0, true, 0},
      {"highest level 51", g + 8, 1, 51, true, 0},
      {"highest level -128", g + 8, 1, -128, true, 0},
      {"highest level below the level", g + 8, 1, 5, false, 9},
      {"highest level 50", g + 8, 1, 50, false, 50},
      {"unspent points -3", g + 9, 1, -3, false, 0},
      {"unspent points 125", g + 9, 1, 125, false, 120},
      {"unspent points 120", g + 9, 1, 120, false, 120},
      {"coin -1", r + 0, 4, -1, false, 0},
      {"coin 1000000", r + 0, 4, 1000000, false, 999999},
      {"coin 999999", r + 0, 4, 999999, false, 999999},
      {"spare record 1 -5", r + 4, 4, -5, false, 0},
      {"spare record 2 2147483647", r + 8, 4, INT32_MAX, false, 99999999},
      {"trials 6", r + 12, 4, 6, false, 5},
      {"trials -2147483648", r + 12, 4, INT32_MIN, false, 0},
      {"trials 5", r + 12, 4, 5, false, 5},
      {"faints at the time limit -1", r + 16, 4, -1, false, 0},
      {"faints from hunger 2147483647", r + 20, 4, INT32_MAX, false, 99999999},
      // The total holds the 4007 time-limit and 5007 hunger faints at least.
      {"faints in total -2147483648", r + 24, 4, INT32_MIN, false, 9014},
      {"spare record 9 -7", r + 36, 4, -7, false, 0},
      {"week -128", 0x401, 1, -128, false, 127},
      {"week -1", 0x401, 1, -1, false, 127},
      {"week 127", 0x401, 1, 127, false, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    if (c.size == 1)
      b[c.offset] = (uint8_t)(int8_t)c.saved;
    else
      put_i32_at(b, c.offset, c.saved);
    write_bytes(slot_file(0), b);
    scramble_saved_fields();
    memset(popup_kind, 0, sizeof popup_kind);
    const bool loaded = load_game();
    EXPECT_EQ(loaded, !c.refused);
    EXPECT_EQ(field_message_posted(), c.refused);
    if (c.refused) {
      EXPECT_EQ(current_area, 7) << "nothing changes";
      continue;
    }
    int32_t value;
    if (c.offset == 0x401)
      value = week_number;
    else if (c.offset >= r && c.offset < r + 40)
      value = records[(c.offset - r) / 4];
    else
      value = growth[c.offset - g];
    EXPECT_EQ(value, c.loaded);
    EXPECT_GE(max_hp(), 1);
    EXPECT_EQ(player_hp, 123) << "the saved HP lies within the maximum";
    EXPECT_EQ(current_area, 2) << "the rest loads as saved";
  }
}

// The max-HP base a new game reaches at `level`: 16, and (int)(ELV x 1.2) + 2
// for each level-up.
int32_t hp_base_by_level_ups(int32_t level) {
  int32_t base = 16;
  for (int32_t l = 2; l <= level; ++l) base += (int32_t)(l * 1.2) + 2;
  return base;
}

// A save's level and its max-HP, STR and MAG bases go together: each base
// loads at least at what a new game reaches at that level by level-ups (the
// STR and MAG bytes within 2..51, also after an old save's upgrade takes 2
// and 1 from them). Then with no experience the level walks down to 1, and at
// every step max HP stays at 1 or more and the bases at a new game's or more.
TEST_F(PersistenceTest, TheBasesLoadWithTheirLevelAndSurviveTheLevelDowns) {
  struct Case {
    const char* name;
    int32_t version;
    int8_t level;
    int32_t hp_base;
    int8_t str, mag;
    int32_t want_hp_base;
    int8_t want_str, want_mag;
  };
  const int32_t at50 = hp_base_by_level_ups(50), at23 = hp_base_by_level_ups(23);
  const Case cases[] = {
      {"level 50 with a new game's bases", 15, 50, 16, 2, 2, at50, 51, 51},
      {"level 7 with a new game's bases", 15, 7, 16, 2, 2, hp_base_by_level_ups(7), 8, 8},
      {"a game that went together keeps its bases", 15, 23, at23 + 40, 30, 27, at23 + 40, 30, 27},
      {"bases at their new-game least", 15, 23, at23, 24, 24, at23, 24, 24},
      {"STR -128 and MAG 127 at level 1", 15, 1, 16, -128, 127, 16, 2, 51},
      {"STR 0 and MAG 52 at level 3", 15, 3, 16, 0, 52, hp_base_by_level_ups(3), 4, 51},
      {"old save: the upgrade takes 2 and 1 from 0 and 0", 1, 1, 16, 0, 0, 16, 2, 2},
      {"old save: the upgrade would wrap -127 and -128", 1, 1, 16, -127, -128, 16, 2, 2},
      {"old save at level 1 with its 4 and 3", 1, 1, 16, 4, 3, 16, 2, 2},
      {"old save at level 50 with its 53 and 52", 1, 50, at50, 53, 52, at50, 51, 51},
      {"old save at level 20 with its 23 and 22", 1, 20, 500, 23, 22, 500, 21, 21},
  };
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    put_i32_at(b, 0x192f4, c.version);
    b[0x016] = (uint8_t)c.level;
    b[0x3e4] = 50;  // the highest level reached
    put_i32_at(b, 0x00c, c.hp_base);
    put_i32_at(b, 0x010, 0);  // no experience
    b[0x014] = (uint8_t)c.str;
    b[0x015] = (uint8_t)c.mag;
    write_bytes(slot_file(0), b);
    scramble_saved_fields();
    ASSERT_TRUE(load_game());
    EXPECT_EQ(player_max_hp_base, c.want_hp_base);
    EXPECT_EQ(player_str_base, c.want_str);
    EXPECT_EQ(player_mag_base, c.want_mag);
    player_hp = max_hp();
    for (int step = 0; step < 60 && player_level > 1; ++step) {
      const int8_t before = player_level;
      anim_clock = 0.0f;
      check_level_change();
      ASSERT_EQ(player_level, before - 1);
      EXPECT_GE(max_hp(), 1) << "at level " << (int)player_level;
      EXPECT_GE(player_max_hp_base, 16) << "at level " << (int)player_level;
      EXPECT_GE(player_str_base, 2) << "at level " << (int)player_level;
      EXPECT_GE(player_mag_base, 2) << "at level " << (int)player_level;
    }
    EXPECT_EQ(player_level, 1);
  }
}

// The faint total counts every faint, those at the time limit and from
// hunger among them: a save whose total is below the two loads with the
// total raised to them (and a total at its top with the time-limit tally cut).
TEST_F(PersistenceTest, TheFaintTotalLoadsAtLeastTheFaintsItCounts) {
  struct Case {
    int32_t time_up, hunger, total;
    int32_t want_time_up, want_hunger, want_total;
  };
  const Case cases[] = {
      {3, 5, 2, 3, 5, 8},
      {3, 5, 0, 3, 5, 8},
      {3, 5, 8, 3, 5, 8},
      {3, 5, 20, 3, 5, 20},
      {0, 7, 6, 0, 7, 7},
      {9, 0, -4, 9, 0, 9},
      {99999999, 99999999, 5, 0, 99999999, 99999999},
      {60000000, 50000000, 1, 49999999, 50000000, 99999999},
  };
  fill_saved_fields();
  ASSERT_TRUE(save_game());
  const Bytes good = read_bytes(slot_file(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time_up << " + " << c.hunger << " of " << c.total);
    Bytes b = good;
    put_i32_at(b, 0x3ac + 4 * 4, c.time_up);
    put_i32_at(b, 0x3ac + 4 * 5, c.hunger);
    put_i32_at(b, 0x3ac + 4 * 6, c.total);
    write_bytes(slot_file(0), b);
    scramble_saved_fields();
    ASSERT_TRUE(load_game());
    EXPECT_EQ(records[RECORD_FAINT_TIME], c.want_time_up);
    EXPECT_EQ(records[RECORD_FAINT_HUNGER], c.want_hunger);
    EXPECT_EQ(records[RECORD_FAINT_TOTAL], c.want_total);
  }
}

// A clamp whose upper bound lies below its lower bound answers the lower.
TEST(ClampToRange, AnUpperBoundBelowTheLowerAnswersTheLower) {
  struct Case {
    int32_t v, lo, hi, want;
  };
  const Case cases[] = {
      {5, 0, 10, 5},       {-3, 0, 10, 0},           {12, 0, 10, 10},
      {123, 0, -176, 0},   {-300, 0, -176, 0},       {-176, 0, -176, 0},
      {0, 0, 0, 0},        {INT32_MIN, 0, INT32_MAX, 0}, {INT32_MAX, INT32_MIN, 7, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clamp_to_range(c.v, c.lo, c.hi), c.want) << c.v << " in " << c.lo << ".." << c.hi;
}

}  // namespace
