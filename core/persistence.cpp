// The save slots, the system settings file and the key-configuration file.
// Every file is a fixed byte image written whole through a temporary file, so
// a crash or a full disk never leaves a half-written save behind.
#include "core/persistence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "actors/items.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/dialogue.h"
#include "story/triggers.h"

uint8_t key_bindings[21];
uint8_t system_settings[16];
SaveSlotSummaries save_slot_summaries;
const char* const save_failed_text = "セーブできませんでした。";
const char* const load_refused_text = "このファイルはロードできません。";

namespace {

const char* const system_file_path = ".\\save\\systemdata.svd";
const char* const key_config_path = ".\\configdata.svd";
const char* const settings_failed_text = "設定を保存できませんでした。";

// One saved global (or array): where it lies in the header and its element size.
struct SaveField {
  int32_t offset;
  int8_t size;  // 4: int32_t elements, 1: byte elements
  int32_t count;
  void* data;
};

// The header fields that go straight between globals and the image; the
// position, facing, clock and costume are handled by hand.
const SaveField save_fields[] = {
    {0x000, 4, 1, &current_area},
    {0x004, 4, 1, &current_floor},
    {0x008, 4, 1, &player_hp},
    {0x00c, 4, 1, &player_max_hp_base},
    {0x010, 4, 1, &player_aether_exp},
    {0x014, 1, 1, &player_str_base},
    {0x015, 1, 1, &player_mag_base},
    {0x016, 1, 1, &player_level},
    {0x018, 4, 1, &progress_value},
    {0x01c, 4, 20, equipment},
    {0x07c, 4, 20, equipment_shadow},
    {0x0dc, 4, 80, item_bag},
    {0x224, 1, 20, srpg},
    {0x23c, 1, 120, object_collected},
    {0x2b4, 1, 120, defeat_counts},
    {0x32c, 1, 60, gmikp},
    {0x36c, 1, 60, learned_spells},
    {0x3ac, 4, 10, records},
    {0x3dc, 1, 10, growth},
    {0x3e8, 1, 10, spirit_stones},
    {0x401, 1, 1, &week_number},
    {0x402, 1, 1, &weekday},
    {0x408, 4, 1, &player_cell_x},
    {0x40c, 4, 1, &player_cell_z},
    {0x410, 4, 1, &player_satiety},
    {0x414, 1, 1, &player_form_saved},
};

enum {
  OFFSET_POSITION = 0x3f4,
  OFFSET_FACING = 0x400,
  OFFSET_DAY_CLOCK = 0x404,
  OFFSET_COSTUME = 0x415,
  OFFSET_LEVEL = 0x016,
  OFFSET_SRPG = 0x224,
  OFFSET_RECORDS = 0x3ac,
  OFFSET_EQUIPMENT = 0x01c,
  OFFSET_EQUIPMENT_SHADOW = 0x07c,
  OFFSET_ITEM_BAG = 0x0dc,
  OFFSET_SPIRIT_STONES = 0x3e8,
  OFFSET_WEEKDAY = 0x402,
  OFFSET_CELL_X = 0x408,
  OFFSET_CELL_Z = 0x40c,
  OFFSET_GROWTH = 0x3dc,
  OFFSET_WEEK = 0x401,
  OFFSET_STR_BASE = 0x014,
  OFFSET_MAG_BASE = 0x015,
};

// Ranges of the saved numbers that a damaged file could carry anywhere.
enum {
  SATIETY_SAVED_MIN = -10000,
  SATIETY_SAVED_MAX = 10000,
  MAX_HP_BASE_SAVED_MAX = 9999,
  // STR and MAG bases: a new game's 2, one more for each level up to 50.
  STAT_BASE_SAVED_MIN = 2,
  STAT_BASE_SAVED_MAX = 51,
  AETHER_EXP_SAVED_MAX = 99999999,
  RECORD_SAVED_MAX = 99999999,
  COSTUME_SAVED_COUNT = 2,
};

// What a load does with a saved number outside its range.
enum RangeAction : int8_t {
  RANGE_CLAMP,   // brought to the nearer end
  RANGE_REFUSE,  // the whole save is refused
};

// The range of one saved number (a byte or an int), from how the game uses it.
struct SavedRange {
  int32_t offset;
  int8_t size;  // 1: signed byte, 4: int32_t
  int32_t lo, hi;
  RangeAction action;
};

// The STR and MAG bases, every growth byte and record. The bases lie between
// a new game's and what 49 level-ups make of it (and go with the level: see
// keep_bases_with_level). Skill points are spent up to 100 a row and
// earned up to 120; the highest level reached is a level (and the slot-used
// marker). Money stays within what the game shows, trials count to 5 and the
// faint tallies count up from 0. Growth bytes 4..7 are spare: nothing reads
// them, so any value is kept; spare records are kept to the tallies' range.
const SavedRange saved_ranges[] = {
    {OFFSET_STR_BASE, 1, STAT_BASE_SAVED_MIN, STAT_BASE_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_MAG_BASE, 1, STAT_BASE_SAVED_MIN, STAT_BASE_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_GROWTH + (int32_t)GROWTH_STR, 1, 0, 100, RANGE_CLAMP},
    {OFFSET_GROWTH + (int32_t)GROWTH_MAG, 1, 0, 100, RANGE_CLAMP},
    {OFFSET_GROWTH + (int32_t)GROWTH_FAITH, 1, 0, 100, RANGE_CLAMP},
    {OFFSET_GROWTH + (int32_t)GROWTH_HP, 1, 0, 100, RANGE_CLAMP},
    {OFFSET_GROWTH + 4, 1, -128, 127, RANGE_CLAMP},
    {OFFSET_GROWTH + 5, 1, -128, 127, RANGE_CLAMP},
    {OFFSET_GROWTH + 6, 1, -128, 127, RANGE_CLAMP},
    {OFFSET_GROWTH + 7, 1, -128, 127, RANGE_CLAMP},
    {OFFSET_GROWTH + (int32_t)GROWTH_MAX_LEVEL, 1, 1, 50, RANGE_REFUSE},
    {OFFSET_GROWTH + (int32_t)GROWTH_UNSPENT, 1, 0, 120, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * RECORD_COIN, 4, 0, COIN_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * 1, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * 2, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * RECORD_TRIALS, 4, 0, 5, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * RECORD_FAINT_TIME, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * RECORD_FAINT_HUNGER, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * RECORD_FAINT_TOTAL, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * 7, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * 8, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
    {OFFSET_RECORDS + 4 * 9, 4, 0, RECORD_SAVED_MAX, RANGE_CLAMP},
};

// The image being written, the table copy it is made from, the image being
// loaded (checked whole before anything is restored) and the buffer the
// slot list reads into: never shared, so a load never sees another slot.
uint8_t save_image[SAVE_FILE_SIZE];
int32_t save_table_copy[OBJECT_STATE_ROWS][OBJECT_STATE_COLUMNS];
uint8_t load_image[SAVE_FILE_SIZE + 1];
uint8_t summary_image[SAVE_FILE_SIZE];
uint8_t system_buffer[SYSTEM_BUFFER_SIZE];
uint8_t key_config_buffer[KEY_CONFIG_SIZE];

void put_i32(uint8_t* image, int32_t offset, int32_t value) {
  const uint32_t v = (uint32_t)value;
  for (int i = 0; i < 4; ++i) image[offset + i] = (uint8_t)(v >> (8 * i));
}

int32_t get_i32(const uint8_t* image, int32_t offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= (uint32_t)image[offset + i] << (8 * i);
  return (int32_t)v;
}

void put_f32(uint8_t* image, int32_t offset, float value) {
  uint32_t bits;
  memcpy(&bits, &value, 4);
  put_i32(image, offset, (int32_t)bits);
}

float get_f32(const uint8_t* image, int32_t offset) {
  const uint32_t bits = (uint32_t)get_i32(image, offset);
  float value;
  memcpy(&value, &bits, 4);
  return value;
}

int32_t saved_value(const uint8_t* image, const SavedRange& r) {
  return r.size == 4 ? get_i32(image, r.offset) : (int32_t)(int8_t)image[r.offset];
}

int32_t table_offset(int32_t row, int32_t column) {
  return SAVE_HEADER_SIZE + (row * OBJECT_STATE_COLUMNS + column) * 4;
}

// ".\save\data01.svd" .. ".\save\data15.svd"; false for a slot outside 0..14.
bool slot_path(int32_t slot, char* out, int32_t size) {
  if (slot < 0 || slot >= SAVE_SLOT_COUNT) return false;
  snprintf(out, (size_t)size, ".\\save\\data%02d.svd", slot + 1);
  return true;
}

void post_field_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

bool full_write(int fd, const uint8_t* bytes, int32_t n) {
  int32_t done = 0;
  while (done < n) {
    const ssize_t w = write(fd, bytes + done, (size_t)(n - done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += (int32_t)w;
  }
  return true;
}

bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// An equipment id the tables know; 0 is an empty slot.
bool valid_equipment_code(int32_t v) { return v == 0 || equipment_exists(v); }

// Items by id, equipment as 3000 + id, the fillers of wide armour 9000..9003.
bool valid_bag_code(int32_t v) {
  return v == 0 || item_exists(v) || (v > 3000 && equipment_exists(v - 3000)) || in_range(v, 9000, 9003);
}

// Whether a save image may be restored: its version is no newer than ours,
// every field that indexes a table or the grids lies in its range, and its
// floor can be entered (a missing or damaged map text is refused as a floor
// change refuses it, told once on stderr; looked at last, so a file refused
// for its numbers reads no map).
bool save_image_acceptable(const uint8_t* image) {
  const int32_t version = get_i32(image, SAVE_VERSION_OFFSET);
  if (!in_range(version, 0, SAVE_FORMAT_VERSION)) return false;
  const int32_t area = get_i32(image, 0x000);
  const int32_t floor = get_i32(image, 0x004);
  if (lookup_map_file(area, floor) == nullptr) return false;
  if (!in_range(get_i32(image, OFFSET_CELL_X), 0, FLOOR_CELLS - 1)) return false;
  if (!in_range(get_i32(image, OFFSET_CELL_Z), 0, FLOOR_CELLS - 1)) return false;
  if (!in_range((int8_t)image[OFFSET_LEVEL], 1, 50)) return false;
  if (!in_range((int8_t)image[OFFSET_SPIRIT_STONES + (int)STONE_SELECTED], 0, 4)) return false;
  if (!in_range((int8_t)image[OFFSET_WEEKDAY], 1, 7)) return false;
  for (int32_t i = 0; i < 20; ++i) {
    if (!valid_equipment_code(get_i32(image, OFFSET_EQUIPMENT + 4 * i))) return false;
    if (!valid_equipment_code(get_i32(image, OFFSET_EQUIPMENT_SHADOW + 4 * i))) return false;
  }
  for (int32_t i = 0; i < 80; ++i)
    if (!valid_bag_code(get_i32(image, OFFSET_ITEM_BAG + 4 * i))) return false;
  for (const SavedRange& r : saved_ranges)
    if (r.action == RANGE_REFUSE && !in_range(saved_value(image, r), r.lo, r.hi)) return false;
  return floor_has_map(area, floor);
}

// The growth bytes and records of an accepted image brought into their
// ranges before they are restored. A negative week is one that an older
// game let wrap past 127: it is kept at 127.
void bring_saved_ranges_in(uint8_t* image) {
  for (const SavedRange& r : saved_ranges) {
    const int32_t v = clamp_to_range(saved_value(image, r), r.lo, r.hi);
    if (r.size == 4)
      put_i32(image, r.offset, v);
    else
      image[r.offset] = (uint8_t)(int8_t)v;
  }
  if ((int8_t)image[OFFSET_WEEK] < 0) image[OFFSET_WEEK] = WEEK_NUMBER_MAX;
}

void write_header(uint8_t* image) {
  for (const SaveField& f : save_fields)
    for (int32_t i = 0; i < f.count; ++i) {
      if (f.size == 4)
        put_i32(image, f.offset + 4 * i, ((const int32_t*)f.data)[i]);
      else
        image[f.offset + i] = ((const uint8_t*)f.data)[i];
    }
  for (int i = 0; i < 3; ++i) put_f32(image, OFFSET_POSITION + 4 * i, player_position[i]);
  image[OFFSET_FACING] = 0;
  put_i32(image, OFFSET_DAY_CLOCK, (int32_t)day_clock);
  image[OFFSET_COSTUME] = player_costume;
}

void read_header(const uint8_t* image) {
  for (const SaveField& f : save_fields)
    for (int32_t i = 0; i < f.count; ++i) {
      if (f.size == 4)
        ((int32_t*)f.data)[i] = get_i32(image, f.offset + 4 * i);
      else
        ((uint8_t*)f.data)[i] = image[f.offset + i];
    }
  pending_arrival.x = get_f32(image, OFFSET_POSITION);
  pending_arrival.y = get_f32(image, OFFSET_POSITION + 4);
  pending_arrival.z = get_f32(image, OFFSET_POSITION + 8);
  pending_arrival.facing = image[OFFSET_FACING];
  const int32_t clock = get_i32(image, OFFSET_DAY_CLOCK);
  day_clock = (float)(clock < DAY_CLOCK_SAVED_MIN ? DAY_CLOCK_SAVED_MIN
                      : clock > DAY_CLOCK_SAVED_MAX ? DAY_CLOCK_SAVED_MAX
                                                   : clock);
}

// A saved position outside the room (or not a number at all) becomes the
// saved cell's centre on the ground.
void clamp_saved_position(void) {
  const float limit = 4800.0f;
  float* p[3] = {&pending_arrival.x, &pending_arrival.y, &pending_arrival.z};
  const bool sound = std::isfinite(*p[0]) && std::isfinite(*p[1]) && std::isfinite(*p[2]) &&
                     std::fabs(*p[0]) <= limit && std::fabs(*p[2]) <= limit && *p[1] >= -1000.0f &&
                     *p[1] <= 6000.0f;
  if (sound) return;
  pending_arrival.x = (float)((player_cell_x - 15 * (player_cell_x / 15)) * 600 - 4200);
  pending_arrival.y = 0.0f;
  pending_arrival.z = (float)((player_cell_z - 15 * (player_cell_z / 15)) * 600 - 4200);
}

// The max-HP, STR and MAG bases go with the level: each is at least what a
// new game reaches at that level by level-ups, so the level-downs back to
// level 1 never take them below a new game's (nor max HP below 1).
void keep_bases_with_level(void) {
  player_max_hp_base =
      clamp_to_range(player_max_hp_base, new_game_max_hp_base(player_level), MAX_HP_BASE_SAVED_MAX);
  player_str_base =
      (int8_t)clamp_to_range(player_str_base, new_game_stat_base(player_level), STAT_BASE_SAVED_MAX);
  player_mag_base =
      (int8_t)clamp_to_range(player_mag_base, new_game_stat_base(player_level), STAT_BASE_SAVED_MAX);
}

// Every faint counts in the total, and those at the time limit or from
// hunger in their own tally too: the total is at least the two together.
void keep_faint_tallies_together(void) {
  int32_t& total = records[RECORD_FAINT_TOTAL];
  const int32_t hunger = records[RECORD_FAINT_HUNGER];
  int32_t& time_up = records[RECORD_FAINT_TIME];
  if (hunger + time_up > total) total = clamp_to_range(hunger + time_up, 0, RECORD_SAVED_MAX);
  if (hunger + time_up > total) time_up = total - hunger;
}

// Numbers of a damaged save that have a range are brought into it, so
// nothing read from the file can overflow where it is counted or drawn.
void clamp_loaded_values(void) {
  clamp_saved_position();
  player_satiety = clamp_to_range(player_satiety, SATIETY_SAVED_MIN, SATIETY_SAVED_MAX);
  keep_bases_with_level();
  keep_faint_tallies_together();
  player_aether_exp = clamp_to_range(player_aether_exp, 0, AETHER_EXP_SAVED_MAX);
  player_hp = clamp_to_range(player_hp, 0, max_hp());
  if (player_costume >= COSTUME_SAVED_COUNT) player_costume = 0;
  // The highest level reached is never below the level she stands at.
  if (growth[GROWTH_MAX_LEVEL] < player_level) growth[GROWTH_MAX_LEVEL] = player_level;
  // The object table's values are checked where they are read back into a
  // floor (anything outside its ranges counts as nothing there). The storage
  // list holds bag codes the fairy shop hands back: one naming nothing the
  // game has counts as nothing here too, so it never reaches the bag.
  for (int32_t row = 0; row < OBJECT_STATE_ROWS; ++row) {
    int32_t& stored = object_state_table[row][STORAGE_COLUMN];
    if (in_range(stored, 9000, 9003) || !valid_bag_code(stored)) stored = 0;
  }
}

// Saves from older versions of the game, brought up to the current layout.
void upgrade_loaded_save(void) {
  int32_t& version = object_state_table[SAVE_VERSION_ROW][SAVE_VERSION_COLUMN];
  if (version < 2) {
    // Only the slots the old layout lacked take the new game's equipment;
    // the rest keep what the file holds.
    equipment[0] = 10;
    equipment[1] = 0;
    equipment[2] = 0;
    equipment[5] = 801;
    equipment[6] = 851;
    equipment[7] = 901;
    player_str_base = (int8_t)(player_str_base - 2);
    player_mag_base = (int8_t)(player_mag_base - 1);
    keep_bases_with_level();
    gmikp[21] = 0;
    gmikp[22] = 0;
    version = 2;
  }
  if (version < 4) {
    gmikp[22] = 0;
    version = 4;
  }
  if (version < 10) version = 10;
  if (version < 15) {
    version = 15;
    for (int32_t row = 821; row <= 899; ++row) {
      object_state_table[row + 400][8] = object_state_table[row][8];
      object_state_table[row][8] = 0;
    }
  }
}

uint8_t medal_mark(int32_t value, int32_t first_lo, int32_t first_hi, int32_t second_lo) {
  if (value >= second_lo) return 2;
  if (first_lo >= 0 && in_range(value, first_lo, first_hi)) return 1;
  return 0;
}

}  // namespace

int32_t clamp_to_range(int32_t v, int32_t lo, int32_t hi) {
  const int32_t below_hi = v > hi ? hi : v;
  return below_hi < lo ? lo : below_hi;
}

int32_t read_whole_file(const char* path, void* buffer, int32_t capacity) {
  char host[4096];
  if (ResolveGamePath(path, host, sizeof host) != 0) return -1;
  const int fd = open(host, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  int32_t done = 0;
  uint8_t* bytes = (uint8_t*)buffer;
  while (done < capacity) {
    const ssize_t r = read(fd, bytes + done, (size_t)(capacity - done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += (int32_t)r;
  }
  close(fd);
  return done;
}

bool write_whole_file(const char* path, const void* buffer, int32_t n) {
  // A file-size limit must fail the write (and so the save), not end the game.
  signal(SIGXFSZ, SIG_IGN);
  char host[4096];
  if (ResolveGamePath(path, host, sizeof host) != 0) return false;
  char folder[4096];
  snprintf(folder, sizeof folder, "%s", host);
  char* slash = strrchr(folder, '/');
  if (slash && slash != folder) {
    *slash = 0;
    if (mkdir(folder, 0755) != 0 && errno != EEXIST) return false;
  }
  char temp[4200];
  if (snprintf(temp, sizeof temp, "%s.tmp", host) >= (int)sizeof temp) return false;
  const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = full_write(fd, (const uint8_t*)buffer, n);
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temp, host) == 0;
  if (!ok) {
    unlink(temp);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int folder_fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  return true;
}

bool write_save_game(void) {
  char path[64];
  if (!slot_path(save_slot, path, sizeof path)) return false;
  object_state_table[SAVE_VERSION_ROW][SAVE_VERSION_COLUMN] = SAVE_FORMAT_VERSION;
  memcpy(save_table_copy, object_state_table, sizeof save_table_copy);
  store_floor_objects_into(save_table_copy);
  memset(save_image, 0, sizeof save_image);
  write_header(save_image);
  for (int32_t row = 0; row < OBJECT_STATE_ROWS; ++row)
    for (int32_t column = 0; column < SAVED_STATE_COLUMNS; ++column)
      put_i32(save_image, table_offset(row, column), save_table_copy[row][column]);
  // A file the load would refuse is not a save: the old one stays.
  if (!save_image_acceptable(save_image)) return false;
  return write_whole_file(path, save_image, SAVE_FILE_SIZE);
}

bool save_game(void) {
  if (save_slot < 0 || save_slot >= SAVE_SLOT_COUNT) return false;  // no such file: nothing to report
  if (write_save_game()) return true;
  post_field_message(save_failed_text);
  return false;
}

bool load_game(void) {
  char path[64];
  if (!slot_path(save_slot, path, sizeof path)) return false;  // no such file: nothing to report
  if (restore_save_game()) return true;
  post_field_message(load_refused_text);
  return false;
}

bool restore_save_game(void) {
  char path[64];
  if (!slot_path(save_slot, path, sizeof path)) return false;
  memset(load_image, 0, sizeof load_image);
  // One byte more than a save, so that a longer file is seen as such.
  const int32_t n = read_whole_file(path, load_image, (int32_t)sizeof load_image);
  if (n != SAVE_FILE_SIZE || !save_image_acceptable(load_image)) return false;
  bring_saved_ranges_in(load_image);
  read_header(load_image);
  for (int32_t row = 0; row < OBJECT_STATE_ROWS; ++row)
    for (int32_t column = 0; column < SAVED_STATE_COLUMNS; ++column)
      object_state_table[row][column] = get_i32(load_image, table_offset(row, column));
  clamp_loaded_values();
  current_room_x = (int8_t)(player_cell_x / 15);
  current_room_z = (int8_t)(player_cell_z / 15);
  field_request = REQUEST_REBUILD_FLOOR;
  // The body is swapped even when the costume byte already names the saved
  // costume: the byte may be the one just read, not the model worn.
  uint8_t costume = load_image[OFFSET_COSTUME];
  if (costume >= COSTUME_SAVED_COUNT) costume = 0;
  player_costume = (uint8_t)(costume + 1);
  swap_player_body_model(costume);

  apply_player_yaw();
  fade_kind = 1;
  fade_frames = 16;
  pending_arrival.flag = 1;
  field_input_cooldown = 32;
  shield_kind = 0;
  shield_turns = 0;
  buff_kind = 0;
  buff_turns = 0;
  player_motion_frames = 0;
  item_in_use = -1;
  for (int32_t& t : talk_log) t = 0;
  forget_standing_rule_event();
  upgrade_loaded_save();

  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  body.direction[0] = 0.0f;
  body.direction[1] = 0.0f;
  body.direction[2] = 1.0f;
  set_camera_yaw(270);
  update_camera(1);
  for (int32_t& t : status_turns) t = 0;
  statue_knockdown = 0;
  return true;
}

void read_save_summaries(void) {
  SaveSlotSummaries& s = save_slot_summaries;
  for (int32_t slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
    char path[64];
    slot_path(slot, path, sizeof path);
    summary_image[OFFSET_LEVEL] = 0;
    summary_image[OFFSET_GROWTH + (int32_t)GROWTH_MAX_LEVEL] = 0;
    read_whole_file(path, summary_image, SAVE_FILE_SIZE);
    s.area[slot] = get_i32(summary_image, 0x000);
    s.floor[slot] = get_i32(summary_image, 0x004);
    s.highest_level[slot] = summary_image[OFFSET_GROWTH + (int32_t)GROWTH_MAX_LEVEL];
    s.room_x[slot] = (uint8_t)(get_i32(summary_image, OFFSET_CELL_X) / 15);
    s.room_z[slot] = (uint8_t)(get_i32(summary_image, OFFSET_CELL_Z) / 15);
    s.version[slot] = summary_image[SAVE_VERSION_OFFSET];
    const int8_t* p = (const int8_t*)summary_image + OFFSET_SRPG;
    uint8_t* m = s.medals[slot];
    m[0] = medal_mark(p[8], -1, -1, 50);
    m[1] = medal_mark(p[3], 10, 49, 50);
    m[2] = medal_mark(p[4], 10, 19, 20);
    m[3] = medal_mark(p[5], 10, 39, 40);
    m[4] = medal_mark(p[0], 80, 109, 110);
    m[5] = medal_mark(p[7], -1, -1, 20);
    m[6] = get_i32(summary_image, OFFSET_RECORDS + 4 * RECORD_TRIALS) == 5 ? 2 : 0;
  }
}

void save_system_settings(void) {
  memcpy(system_buffer, system_settings, sizeof system_settings);
  if (!write_whole_file(system_file_path, system_buffer, SYSTEM_FILE_SIZE))
    post_field_message(settings_failed_text);
}

void load_system_settings(void) {
  read_whole_file(system_file_path, system_buffer, SYSTEM_BUFFER_SIZE);
  memcpy(system_settings, system_buffer, sizeof system_settings);
  // A volume outside the screen's range is taken as its default.
  if (system_settings[1] > SETTING_MAX) system_settings[1] = 80;
  if (system_settings[2] > SETTING_MAX) system_settings[2] = MUSIC_STREAMING_SETTING;
}

void load_key_config(void) {
  read_whole_file(key_config_path, key_config_buffer, KEY_CONFIG_SIZE);
  memcpy(key_bindings, key_config_buffer, 19);
  key_bindings[20] = key_config_buffer[20];
}
