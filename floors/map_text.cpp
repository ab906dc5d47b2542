// The floor grids and the map text reader: picks the map file of the current
// floor, decodes its characters into heights, cell types and the '*' marker,
// and offers the bounded cell access every other floor module uses.
#include "floors/map_text.h"

#include <climits>
#include <cstdio>

#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/object_state.h"
#include "platform/kit.h"

int8_t height_grid[GRID_SIZE][GRID_SIZE];
int32_t object_grid[GRID_SIZE][GRID_SIZE];
int8_t cell_type_grid[GRID_SIZE][GRID_SIZE];
uint8_t seen_grid[GRID_SIZE][GRID_SIZE];
FloorHeader floor_header;

int32_t map_text_file;
char map_text_line[256];
int8_t map_text_char;

namespace {

const int32_t EVERY_FLOOR_LO = INT32_MIN;
const int32_t EVERY_FLOOR_HI = INT32_MAX;

struct MapFileRow {
  int32_t area;
  int32_t floor_lo, floor_hi;
  const char* path;
};

// Several floors share a file; they then differ only by what is placed on them.
const MapFileRow map_file_rows[] = {
    {0, EVERY_FLOOR_LO, EVERY_FLOOR_HI, ".\\map\\rozesiro\\map1_1.txt"},
    {1, 0, 0, ".\\map\\rozesiro\\map1_1.txt"},
    {1, 50, 59, ".\\map\\rozesiro\\map1_ev.txt"},
    {2, 0, 0, ".\\map\\rozesiro\\map2_0.txt"},
    {2, 1, 1, ".\\map\\rozesiro\\map2_1.txt"},
    {2, 2, 2, ".\\map\\rozesiro\\map2_2.txt"},
    {2, 3, 3, ".\\map\\rozesiro\\map2_3.txt"},
    {3, 0, 0, ".\\map\\fire\\fire3_0.txt"},
    {3, 1, 1, ".\\map\\fire\\fire3_1.txt"},
    {3, 2, 2, ".\\map\\fire\\fire3_2.txt"},
    {3, 20, 20, ".\\map\\kouen\\fire3_20.txt"},
    {3, 40, 40, ".\\map\\kouen\\map3_40.txt"},
    {3, 41, 41, ".\\map\\kouen\\map3_41.txt"},
    {4, 0, 0, ".\\map\\mizu\\mizu_00.txt"},
    {4, 1, 1, ".\\map\\mizu\\mizu_01.txt"},
    {4, 2, 2, ".\\map\\mizu\\mizu_02.txt"},
    {4, 3, 3, ".\\map\\mizu\\mizu_03.txt"},
    {4, 4, 4, ".\\map\\mizu\\mizu_04.txt"},
    {4, 5, 5, ".\\map\\mizu\\mizu_05.txt"},
    {4, 6, 6, ".\\map\\mizu\\mizu_06.txt"},
    {4, 7, 7, ".\\map\\mizu\\mizu_06.txt"},
    {5, 1, 1, ".\\map\\kaze\\kaze_1f.txt"},
    {5, 2, 2, ".\\map\\kaze\\kaze_2f.txt"},
    {5, 3, 3, ".\\map\\kaze\\kaze_3f.txt"},
    {5, 4, 4, ".\\map\\kaze\\kaze_4f.txt"},
    {5, 5, 5, ".\\map\\kaze\\kaze_5f.txt"},
    {5, 6, 7, ".\\map\\kaze\\kaze_6f.txt"},
    {5, 11, 11, ".\\map\\kaze\\kaze_e1f.txt"},
    {5, 12, 12, ".\\map\\kaze\\kaze_e2f.txt"},
    {5, 13, 13, ".\\map\\kaze\\kaze_e3f.txt"},
    {5, 14, 14, ".\\map\\kaze\\kaze_e4f.txt"},
    {5, 15, 15, ".\\map\\kaze\\kaze_e5f.txt"},
    {5, 16, 16, ".\\map\\kaze\\kaze_chukei.txt"},
    {5, 20, 20, ".\\map\\battle\\chukei20.txt"},
    {5, 23, 23, ".\\map\\battle\\chukei23.txt"},
    {5, 24, 24, ".\\map\\battle\\chukei24.txt"},
    {5, 25, 25, ".\\map\\battle\\chukei25.txt"},
    {6, 0, 0, ".\\map\\tuti\\tuti_00.txt"},
    {6, 1, 1, ".\\map\\tuti\\meiro.txt"},
    {6, 3, 3, ".\\map\\tuti\\tuti_03.txt"},
    {6, 5, 5, ".\\map\\battle\\kusa_00.txt"},
    {6, 6, 9, ".\\map\\battle\\kusa_01.txt"},
    {7, 0, 0, ".\\map\\gaia\\gaia7_0.txt"},
    {7, 1, 1, ".\\map\\gaia\\gaia7_1.txt"},
    {7, 2, 2, ".\\map\\gaia\\gaia7_2.txt"},
    {7, 3, 3, ".\\map\\gaia\\gaia7_3.txt"},
    {7, 4, 4, ".\\map\\gaia\\gaia7_4.txt"},
    {7, 5, 5, ".\\map\\gaia\\gaia7_5.txt"},
    {7, 6, 6, ".\\map\\gaia\\gaia7_6.txt"},
    {7, 7, 7, ".\\map\\gaia\\gaia7_7.txt"},
    {7, 8, 8, ".\\map\\gaia\\gaia7_8.txt"},
    {9, 0, 0, ".\\map\\rozesiro\\town.txt"},
    {10, 0, 1, ".\\map\\home\\home.txt"},
    {11, EVERY_FLOOR_LO, EVERY_FLOOR_HI, ".\\map\\home\\homeevent.txt"},
    {16, 0, 0, ".\\map\\tuki\\tuki_00.txt"},
    {16, 1, 1, ".\\map\\tuki\\tuki_01.txt"},
    {16, 2, 2, ".\\map\\tuki\\tuki_02.txt"},
    {16, 3, 3, ".\\map\\tuki\\tuki_03.txt"},
    {16, 4, 4, ".\\map\\tuki\\tuki_04.txt"},
    {16, 5, 6, ".\\map\\tuki\\tuki_05.txt"},
    {16, 10, 11, ".\\map\\tuki\\tuki_00.txt"},
    {19, 0, 0, ".\\map\\niti\\map19_0.txt"},
    {19, 1, 1, ".\\map\\niti\\map19_1.txt"},
    {19, 2, 2, ".\\map\\niti\\map19_2.txt"},
    {19, 3, 3, ".\\map\\niti\\map19_3.txt"},
    {19, 4, 4, ".\\map\\niti\\map19_4.txt"},
    {19, 5, 5, ".\\map\\niti\\map19_5.txt"},
    {19, 6, 6, ".\\map\\niti\\map19_6.txt"},
    {19, 7, 7, ".\\map\\niti\\map19_7.txt"},
    {19, 8, 8, ".\\map\\niti\\map19_8.txt"},
    {19, 9, 9, ".\\map\\niti\\map19_9.txt"},
    {19, 10, 10, ".\\map\\niti\\map19_10.txt"},
    {19, 11, 12, ".\\map\\niti\\map19_11.txt"},
    {30, 0, 0, ".\\map\\battle\\mori_00.txt"},
    {35, 0, 0, ".\\map\\battle\\chute_00.txt"},
    {35, 1, 2, ".\\map\\battle\\batt_2.txt"},
    {35, 50, 69, ".\\map\\battle\\batt_2.txt"},
    {35, 70, 70, ".\\map\\rozesiro\\map1_ev.txt"},
    {35, 71, 71, ".\\map\\battle\\batt_4.txt"},
    {40, 0, 19, ".\\map\\battle\\batt_2.txt"},
    {40, 30, 39, ".\\map\\battle\\batt_2.txt"},
    {40, 20, 29, ".\\map\\battle\\batt_3.txt"},
    {40, 40, 49, ".\\map\\battle\\batt_4.txt"},
};

// What a rule does to a cell's height besides writing a plain value.
enum {
  H_KEEP = -1,        // height untouched
  H_LEFT = -2,        // the left cell's height, walls included
  H_LEFT_FLOOR = -3,  // the left cell's height, 0 when that is above 100
};
const int16_t T_KEEP = -1;
const int32_t O_KEEP = -1;
const int8_t ANY_AREA = -1;

// One character rule. A rule applies when its character matches, the area is
// area_a or area_b (ANY_AREA in area_a: every area) and the floor lies in
// floor_lo..floor_hi. Every matching rule is applied in table order, so an
// area's exception overwrites what the plain rule just wrote. Heights taken
// from the left cell, and heights marked left_only, are written only from the
// second column on: the first column keeps the cleared height.
struct MapCharRule {
  int8_t ch;
  int8_t area_a, area_b;
  int32_t floor_lo, floor_hi;
  int16_t height;
  bool left_only;
  int16_t type;
  int32_t object;
};

const int32_t LO = EVERY_FLOOR_LO;
const int32_t HI = EVERY_FLOOR_HI;

// '0' and every byte without a rule write nothing: the cell keeps its cleared values.
const MapCharRule map_char_rules[] = {
    {MAP_CHAR_FLOOR_1, ANY_AREA, -1, LO, HI, 10, false, T_KEEP, O_KEEP},
    {'2', ANY_AREA, -1, LO, HI, 20, false, T_KEEP, O_KEEP},
    {'3', ANY_AREA, -1, LO, HI, 30, false, T_KEEP, O_KEEP},
    {'4', ANY_AREA, -1, LO, HI, 40, false, T_KEEP, O_KEEP},
    {'5', ANY_AREA, -1, LO, HI, 50, false, T_KEEP, O_KEEP},
    {'6', ANY_AREA, -1, LO, HI, 60, false, T_KEEP, O_KEEP},
    {'7', ANY_AREA, -1, LO, HI, 70, false, T_KEEP, O_KEEP},
    {'8', ANY_AREA, -1, LO, HI, 80, false, T_KEEP, O_KEEP},
    {MAP_CHAR_FLOOR_9, ANY_AREA, -1, LO, HI, 90, false, T_KEEP, O_KEEP},
    {MAP_CHAR_WALL, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, T_KEEP, O_KEEP},
    {MAP_CHAR_EVENT_WALL, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, CELL_EVENT_WALL, O_KEEP},
    {MAP_CHAR_HIGH_WALL, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, CELL_HIGH_WALL, O_KEEP},
    {MAP_CHAR_WALL_112, ANY_AREA, -1, LO, HI, HEIGHT_WALL_112, false, T_KEEP, O_KEEP},
    {MAP_CHAR_WALL_119, ANY_AREA, -1, LO, HI, HEIGHT_WALL_119, false, T_KEEP, O_KEEP},
    {MAP_CHAR_BARRIER, ANY_AREA, -1, LO, HI, HEIGHT_BARRIER, false, CELL_BARRIER, O_KEEP},
    {MAP_CHAR_WALL_53, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, CELL_MARK_53, O_KEEP},
    {MAP_CHAR_WALL_54, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, CELL_MARK_54, O_KEEP},
    {MAP_CHAR_WALL_55, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, CELL_MARK_55, O_KEEP},
    {MAP_CHAR_WALL_56, ANY_AREA, -1, LO, HI, HEIGHT_WALL, false, CELL_MARK_56, O_KEEP},
    {MAP_CHAR_WATER, ANY_AREA, -1, LO, HI, HEIGHT_WATER, false, T_KEEP, O_KEEP},
    {MAP_CHAR_PITFALL, ANY_AREA, -1, LO, HI, 0, false, CELL_PITFALL, O_KEEP},
    {MAP_CHAR_PITFALL, AREA_LABYRINTH, -1, 0, 0, 50, false, T_KEEP, O_KEEP},
    {MAP_CHAR_EXIT, ANY_AREA, -1, LO, HI, 0, false, CELL_EXIT, O_KEEP},
    {MAP_CHAR_SHOP, ANY_AREA, -1, LO, HI, 0, false, CELL_SHOP, O_KEEP},
    {MAP_CHAR_SHOP, AREA_MOON_GARDEN, -1, LO, HI, H_KEEP, false, CELL_REST_SPOT, O_KEEP},
    {MAP_CHAR_OBJECT_SLOT, ANY_AREA, -1, LO, HI, H_KEEP, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MAGIC_CIRCLE, ANY_AREA, -1, LO, HI, H_LEFT_FLOOR, true, CELL_MAGIC_CIRCLE, O_KEEP},
    {MAP_CHAR_MAGIC_CIRCLE, AREA_WIND_TOWER, -1, 23, 23, 30, true, T_KEEP, O_KEEP},
    {MAP_CHAR_STAIR_A, ANY_AREA, -1, LO, HI, H_LEFT, true, CELL_STAIR_A, O_KEEP},
    {MAP_CHAR_STAIR_A, AREA_MOON_GARDEN, AREA_SHIP, LO, HI, 0, false, CELL_FLOAT_FLOOR_SOCKET, O_KEEP},
    {MAP_CHAR_STAIR_A, AREA_CASTLE_GROUNDS, -1, 0, 0, 0, false, CELL_STAIR_TOP, O_KEEP},
    {MAP_CHAR_STAIR_A, AREA_CASTLE_GROUNDS, -1, 50, HI, 0, false, CELL_STAIR_TOP, O_KEEP},
    {MAP_CHAR_STAIR_B, ANY_AREA, -1, LO, HI, 0, false, CELL_STAIR_B, O_KEEP},
    {MAP_CHAR_STAIR_B, AREA_WATER_HALL, AREA_SHIP, LO, HI, H_KEEP, false, CELL_STAIR_B_ALT, O_KEEP},
    {MAP_CHAR_MARKER_29, ANY_AREA, -1, LO, HI, 0, false, T_KEEP, OBJ_MARKER_29},
    {MAP_CHAR_MARKER_I, ANY_AREA, -1, LO, HI, 11, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_I, AREA_HOME, AREA_HOME_EVENT, LO, HI, 10, false, CELL_MARK_59, O_KEEP},
    {MAP_CHAR_MARKER_A, ANY_AREA, -1, LO, HI, 21, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_A, AREA_SHIP, -1, LO, HI, 10, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_B, ANY_AREA, -1, LO, HI, 31, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_B, AREA_SHIP, -1, LO, HI, 20, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_C, ANY_AREA, -1, LO, HI, 41, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_C, AREA_HOME, AREA_HOME_EVENT, LO, HI, 10, false, CELL_MARK_53, O_KEEP},
    {MAP_CHAR_MARKER_C, AREA_LABYRINTH, -1, LO, HI, 40, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_C, AREA_SHIP, -1, LO, HI, 30, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_D, ANY_AREA, -1, LO, HI, 51, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_D, AREA_HOME, AREA_HOME_EVENT, LO, HI, 10, false, CELL_MARK_54, O_KEEP},
    {MAP_CHAR_MARKER_D, AREA_WIND_TOWER, -1, LO, HI, 50, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_D, AREA_SHIP, -1, LO, HI, 40, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_E, ANY_AREA, -1, LO, HI, 61, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_E, AREA_HOME, AREA_HOME_EVENT, LO, HI, HEIGHT_WALL, false, CELL_MARK_55, O_KEEP},
    {MAP_CHAR_MARKER_E, AREA_WIND_TOWER, -1, LO, HI, 60, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_F, ANY_AREA, -1, LO, HI, 71, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_F, AREA_HOME, AREA_HOME_EVENT, LO, HI, 10, false, CELL_MARK_56, O_KEEP},
    {MAP_CHAR_MARKER_F, AREA_SHIP, -1, LO, HI, 60, false, CELL_OBJECT_SLOT, O_KEEP},
    {MAP_CHAR_MARKER_G, ANY_AREA, -1, LO, HI, 81, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_G, AREA_HOME, AREA_HOME_EVENT, LO, HI, HEIGHT_WALL, false, CELL_MARK_57, O_KEEP},
    {MAP_CHAR_MARKER_H, ANY_AREA, -1, LO, HI, 91, false, T_KEEP, O_KEEP},
    {MAP_CHAR_MARKER_H, AREA_HOME, AREA_HOME_EVENT, LO, HI, 10, false, CELL_MARK_58, O_KEEP},
};

bool rule_matches(const MapCharRule& rule, int8_t ch, int32_t area, int32_t floor) {
  if (rule.ch != ch) return false;
  if (rule.area_a != ANY_AREA && area != rule.area_a && area != rule.area_b) return false;
  return floor >= rule.floor_lo && floor <= rule.floor_hi;
}

// Applies every matching rule to one cell's values; left_height is the height
// of the cell to its left (already decoded).
void decode_cell(int32_t area, int32_t floor, int32_t x, int8_t ch, int32_t left_height,
                 int8_t* height, int8_t* type, int32_t* object) {
  for (const MapCharRule& rule : map_char_rules) {
    if (!rule_matches(rule, ch, area, floor)) continue;
    if (rule.height != H_KEEP && !(rule.left_only && x < 1)) {
      int32_t h = rule.height;
      if (rule.height == H_LEFT || rule.height == H_LEFT_FLOOR) {
        h = left_height;
        if (rule.height == H_LEFT_FLOOR && h > 100) h = 0;
      }
      *height = (int8_t)h;
    }
    if (rule.type != T_KEEP) *type = (int8_t)rule.type;
    if (rule.object != O_KEEP) *object = rule.object;
  }
}

void decode_map_char(int32_t area, int32_t floor, int32_t x, int32_t z, int8_t ch) {
  const int32_t left = x >= 1 ? height_grid[x - 1][z] : 0;
  decode_cell(area, floor, x, ch, left, &height_grid[x][z], &cell_type_grid[x][z], &object_grid[x][z]);
}

}  // namespace

const char* lookup_map_file(int32_t area, int32_t floor) {
  const char* path = nullptr;
  for (const MapFileRow& row : map_file_rows)
    if (row.area == area && floor >= row.floor_lo && floor <= row.floor_hi) path = row.path;
  return path;
}

bool get_map_file_row(int32_t i, int32_t* area, int32_t* floor_lo, int32_t* floor_hi,
                      const char** path) {
  if (i < 0 || i >= (int32_t)(sizeof map_file_rows / sizeof map_file_rows[0])) return false;
  *area = map_file_rows[i].area;
  *floor_lo = map_file_rows[i].floor_lo;
  *floor_hi = map_file_rows[i].floor_hi;
  *path = map_file_rows[i].path;
  return true;
}

void clear_floor_grids(void) {
  for (int x = 0; x < FLOOR_CELLS; ++x)
    for (int z = 0; z < FLOOR_CELLS; ++z) {
      height_grid[x][z] = 0;
      object_grid[x][z] = 0;
      cell_type_grid[x][z] = 0;
      seen_grid[x][z] = 255;
    }
}

namespace {

// The maps looked at since the last floor build, with their answers: a floor
// whose map is damaged is told once and its file read once while she stays.
struct CheckedMap {
  const char* path;
  bool whole;
};
CheckedMap checked_maps[16];
int32_t checked_map_count;

// What is wrong with a map whose line n (from 0) read `length` bytes (-1: the
// file had no such line), written into `why`; false when the line is whole.
bool map_line_fault(int32_t n, int length, char* why, int32_t size) {
  if (length < 0 && n == 0)
    snprintf(why, (size_t)size, "empty file");
  else if (length < 0)
    snprintf(why, (size_t)size, "only %d line%s; a map has 60 lines of 60 characters", n, n == 1 ? "" : "s");
  else if (length < FLOOR_CELLS)
    snprintf(why, (size_t)size, "line %d has %d characters; a map has 60 lines of 60 characters", n + 1,
             length);
  else
    return false;
  return true;
}

// Tells a damaged map on stderr, by the path the player sees, and remembers
// the answer for the ways out of this floor.
void remember_map(const char* path, bool whole, const char* why) {
  if (!whole && why[0] != '\0') {
    char shown[128];
    int32_t n = 0;
    for (const char* p = path; *p != '\0' && n + 1 < (int32_t)sizeof shown; ++p) {
      if (n == 0 && p[0] == '.' && (p[1] == '\\' || p[1] == '/')) {
        ++p;
        continue;
      }
      shown[n++] = *p == '\\' ? '/' : *p;
    }
    shown[n] = '\0';
    fprintf(stderr, "orvanta: cannot load map text %s: %s\n", shown, why);
  }
  if (checked_map_count < (int32_t)(sizeof checked_maps / sizeof checked_maps[0]))
    checked_maps[checked_map_count++] = CheckedMap{path, whole};
}

}  // namespace

bool floor_has_map(int32_t area, int32_t floor) {
  const char* path = lookup_map_file(area, floor);
  if (path == nullptr) return false;
  for (int32_t i = 0; i < checked_map_count; ++i)
    if (checked_maps[i].path == path) return checked_maps[i].whole;
  // A file that does not open is told by the file layer.
  char why[96] = "";
  const int32_t file = OpenFileForRead(path, 0);
  if (file != 0) {
    char line[256];
    for (int32_t n = 0; n < FLOOR_CELLS; ++n)
      if (map_line_fault(n, ReadFileLine(line, 256, file), why, sizeof why)) break;
    CloseFileForRead(file);
  }
  const bool whole = file != 0 && why[0] == '\0';
  remember_map(path, whole, why);
  return whole;
}

// A floor without a map reads nothing. A line the file does not have is a
// line of walls, and the bytes past the end of a short line are nothing, so
// a damaged file never shows the lines of the floor read before it.
void load_map_text(void) {
  const int32_t area = current_area;
  const int32_t floor = current_floor;
  const char* path = lookup_map_file(area, floor);
  // A new floor: the maps of its ways out are looked at afresh. A damaged map
  // of the floor being built is told, and read as far as it goes.
  checked_map_count = 0;
  if (path) {
    map_text_file = OpenFileForRead(path, 0);
    const bool opened = map_text_file != 0;
    char why[96] = "";
    for (int n = 0; n < FLOOR_CELLS; ++n) {
      const int32_t z = FLOOR_CELLS - 1 - n;
      const int length = map_text_file ? ReadFileLine(map_text_line, 256, map_text_file) : -1;
      if (opened && why[0] == '\0') map_line_fault(n, length, why, sizeof why);
      if (length < 0) {
        for (int x = 0; x < FLOOR_CELLS; ++x) height_grid[x][z] = HEIGHT_WALL;
        continue;
      }
      for (int m = 0; m < FLOOR_CELLS && m < length; ++m) {
        map_text_char = (int8_t)map_text_line[m];
        decode_map_char(area, floor, m, z, map_text_char);
      }
    }
    if (map_text_file) CloseFileForRead(map_text_file);
    map_text_file = 0;
    remember_map(path, opened && why[0] == '\0', why);
  }
  compute_floor_state_rows();
}

bool read_map_cells(int32_t area, int32_t floor, int8_t (*heights)[FLOOR_CELLS],
                    int8_t (*types)[FLOOR_CELLS]) {
  const char* path = lookup_map_file(area, floor);
  if (!path) return false;
  const int file = OpenFileForRead(path, 0);
  if (!file) return false;
  char line[256];
  for (int n = 0; n < FLOOR_CELLS; ++n) {
    const int32_t z = FLOOR_CELLS - 1 - n;
    const int length = ReadFileLine(line, sizeof line, file);
    for (int x = 0; x < FLOOR_CELLS; ++x) {
      heights[x][z] = length < 0 ? (int8_t)HEIGHT_WALL : (int8_t)HEIGHT_FLOOR_0;
      types[x][z] = CELL_PLAIN;
    }
    for (int m = 0; m < FLOOR_CELLS && m < length; ++m) {
      int32_t object = 0;
      decode_cell(area, floor, m, (int8_t)line[m], m >= 1 ? heights[m - 1][z] : 0, &heights[m][z],
                  &types[m][z], &object);
    }
  }
  CloseFileForRead(file);
  return true;
}

int32_t classify_floor_code(int32_t code) {
  int32_t floor_class = 1;
  if (code == 0 || code == HEIGHT_LOW_STEP || (code >= 10 && code <= 90 && code % 10 == 0))
    floor_class = 0;
  else if (code == HEIGHT_WATER)
    floor_class = 5;
  scratch_values[5] = floor_class;
  return floor_class;
}

bool is_floor_cell(int32_t x, int32_t z) {
  return x >= 0 && x < FLOOR_CELLS && z >= 0 && z < FLOOR_CELLS;
}

int8_t get_cell_height(int32_t x, int32_t z) {
  return is_floor_cell(x, z) ? height_grid[x][z] : (int8_t)HEIGHT_WALL;
}

int32_t get_cell_object(int32_t x, int32_t z) {
  return is_floor_cell(x, z) ? object_grid[x][z] : OBJ_NONE;
}

int8_t get_cell_type(int32_t x, int32_t z) {
  return is_floor_cell(x, z) ? cell_type_grid[x][z] : (int8_t)CELL_PLAIN;
}

uint8_t get_cell_seen(int32_t x, int32_t z) { return is_floor_cell(x, z) ? seen_grid[x][z] : 0; }

void set_cell_height(int32_t x, int32_t z, int32_t height) {
  if (is_floor_cell(x, z)) height_grid[x][z] = (int8_t)height;
}

void set_cell_object(int32_t x, int32_t z, int32_t object) {
  if (is_floor_cell(x, z)) object_grid[x][z] = object;
}

void set_cell_type(int32_t x, int32_t z, int32_t type) {
  if (is_floor_cell(x, z)) cell_type_grid[x][z] = (int8_t)type;
}

void set_cell_seen(int32_t x, int32_t z, int32_t seen) {
  if (is_floor_cell(x, z)) seen_grid[x][z] = (uint8_t)seen;
}
