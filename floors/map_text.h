// The floor grids and the map text they are read from: one 60 x 60 floor of
// heights, objects, special cell types and automap marks, decoded from a map
// file of 60 lines of 60 characters chosen by area and floor.
#pragma once

#include <cstdint>

enum { FLOOR_CELLS = 60, GRID_SIZE = 82 };

// Areas, with the floors that have maps (see the file table).
enum AreaId {
  AREA_HOME_ROOM = 0,
  AREA_CASTLE_GROUNDS = 1,
  AREA_OLD_CASTLE = 2,
  AREA_FIRE_SANCTUARY = 3,
  AREA_WATER_HALL = 4,
  AREA_WIND_TOWER = 5,
  AREA_CAVE = 6,
  AREA_LABYRINTH = 7,
  AREA_VILLAGE = 9,
  AREA_HOME = 10,
  AREA_HOME_EVENT = 11,
  AREA_MOON_GARDEN = 16,
  AREA_SHIP = 19,
  AREA_SOUTH_FOREST = 30,
  AREA_HILL_RUINS = 35,
  AREA_GRAVEYARD = 40,
};

// Heights are in tens per level; every code from 110 up is a wall.
enum HeightCode {
  HEIGHT_FLOOR_0 = 0,
  HEIGHT_LOW_STEP = 5,     // water made walkable by a water stone; plain floor at level 0
  HEIGHT_MARKER_1 = 11,    // +10 per level: floor carrying a one-level block
  HEIGHT_MARKER_2 = 22,    // +10 per level: floor carrying a two-level block
  HEIGHT_WATER = 105,
  HEIGHT_BARRIER = 110,
  HEIGHT_WALL_MIN = 110,
  HEIGHT_WALL_112 = 112,
  HEIGHT_WALL_119 = 119,
  HEIGHT_WALL = 120,
};

enum CellType {
  CELL_PLAIN = 0,
  CELL_MAGIC_CIRCLE = 4,
  CELL_RETURN_POINT = 5,
  CELL_FLOAT_FLOOR_SOCKET = 32,
  CELL_STAIR_B = 51,
  CELL_STAIR_A = 52,
  CELL_MARK_53 = 53,
  CELL_MARK_54 = 54,
  CELL_MARK_55 = 55,
  CELL_MARK_56 = 56,
  CELL_MARK_57 = 57,
  CELL_MARK_58 = 58,
  CELL_MARK_59 = 59,
  CELL_STAIR_TOP = 62,
  CELL_BARRIER = 77,
  CELL_STAIR_B_ALT = 78,
  CELL_EXIT = 90,
  CELL_SHOP = 92,
  CELL_PITFALL = 93,
  CELL_PITFALL_OPEN = 94,
  CELL_REST_SPOT = 97,
  CELL_OBJECT_SLOT = 99,
  CELL_EVENT_WALL = 115,
  CELL_HIGH_WALL = 121,
};

enum ObjectCode {
  OBJ_NONE = 0,
  OBJ_GATHERED_SPIRIT = 10,  // + element 1..4
  OBJ_SPIRIT_STONE = 21,     // + element - 1: fire, water, wind, earth
  OBJ_MARKER_29 = 29,
  OBJ_WARP_STONE = 31,
  OBJ_WATER_STONE = 35,
  OBJ_PIT_MARKER = 37,
  OBJ_BLOCKING_FIRST = 60,
  OBJ_ITEM_BASE = 1000,       // + item id 1..1000
  OBJ_EQUIPMENT_BASE = 3000,  // + equipment id 1..1000
  OBJ_FIXTURE_FIRST = 4001,   // .. 6000
  OBJ_FIXTURE_LAST = 6000,    // the highest object code
};

// The characters of a map text.
enum MapChar {
  MAP_CHAR_FLOOR_0 = '0',
  MAP_CHAR_FLOOR_1 = '1',
  MAP_CHAR_FLOOR_9 = '9',
  MAP_CHAR_WALL = '-',
  MAP_CHAR_EVENT_WALL = '?',
  MAP_CHAR_HIGH_WALL = 'x',
  MAP_CHAR_WALL_112 = 's',
  MAP_CHAR_WALL_119 = 'n',
  MAP_CHAR_BARRIER = 'q',
  MAP_CHAR_WALL_53 = 'k',
  MAP_CHAR_WALL_54 = 'l',
  MAP_CHAR_WALL_55 = 'm',
  MAP_CHAR_WALL_56 = 'o',
  MAP_CHAR_WATER = 'w',
  MAP_CHAR_PITFALL = '#',
  MAP_CHAR_EXIT = 'v',
  MAP_CHAR_SHOP = 'p',
  MAP_CHAR_OBJECT_SLOT = 'r',
  MAP_CHAR_MAGIC_CIRCLE = '<',
  MAP_CHAR_STAIR_A = '(',
  MAP_CHAR_STAIR_B = ')',
  MAP_CHAR_MARKER_29 = '*',
  MAP_CHAR_MARKER_I = 'i',
  MAP_CHAR_MARKER_A = 'a',
  MAP_CHAR_MARKER_B = 'b',
  MAP_CHAR_MARKER_C = 'c',
  MAP_CHAR_MARKER_D = 'd',
  MAP_CHAR_MARKER_E = 'e',
  MAP_CHAR_MARKER_F = 'f',
  MAP_CHAR_MARKER_G = 'g',
  MAP_CHAR_MARKER_H = 'h',
};

struct FloorHeader {
  int32_t first_state_row;  // first row of the floor's object-state slice, 0 without one
  int32_t grid_area;        // the floor whose cells the grids hold
  int32_t grid_floor;
};

// Indexed [x][z]; 0..59 is the floor, the rest a margin that stays as it started.
extern int8_t height_grid[GRID_SIZE][GRID_SIZE];     // HeightCode
extern int32_t object_grid[GRID_SIZE][GRID_SIZE];    // ObjectCode
extern int8_t cell_type_grid[GRID_SIZE][GRID_SIZE];  // CellType
extern uint8_t seen_grid[GRID_SIZE][GRID_SIZE];      // 1 seen, 255 not seen
extern FloorHeader floor_header;

// The reader's state, kept between reads.
extern int32_t map_text_file;
extern char map_text_line[256];
extern int8_t map_text_char;

// Reads the map of current_area / current_floor into the cleared grids.
void load_map_text(void);
// Decodes the heights and cell types of a floor's map text into the given
// [x][z] arrays without touching the grids (a floor other than the current
// one); false, with nothing written, when the floor has no map or its file
// cannot be read.
bool read_map_cells(int32_t area, int32_t floor, int8_t (*heights)[FLOOR_CELLS],
                    int8_t (*types)[FLOOR_CELLS]);
// Clears the 60 x 60 floor: height 0, object 0, plain type, unseen.
void clear_floor_grids(void);
// 0 plain floor (0, 5, 10..90), 5 water, 1 anything else; also in scratch_values[5].
int32_t classify_floor_code(int32_t code);

// The map file of a floor, or nullptr when the floor has no map.
const char* lookup_map_file(int32_t area, int32_t floor);
// Whether a floor can be entered: it has a map, and its map text opens and
// holds 60 lines of 60 characters. A damaged map is told on stderr (once
// until the next floor build); a floor without a map is refused silently.
bool floor_has_map(int32_t area, int32_t floor);
// Row i of the file table (false past its end); every-floor rows give
// INT32_MIN..INT32_MAX as their floors.
bool get_map_file_row(int32_t i, int32_t* area, int32_t* floor_lo, int32_t* floor_hi,
                      const char** path);

// Cells reached by computation go through these: outside 0..59 a cell reads as
// a wall (height 120, object 0, plain, unseen) and is never written.
bool is_floor_cell(int32_t x, int32_t z);
int8_t get_cell_height(int32_t x, int32_t z);
int32_t get_cell_object(int32_t x, int32_t z);
int8_t get_cell_type(int32_t x, int32_t z);
uint8_t get_cell_seen(int32_t x, int32_t z);
void set_cell_height(int32_t x, int32_t z, int32_t height);
void set_cell_object(int32_t x, int32_t z, int32_t object);
void set_cell_type(int32_t x, int32_t z, int32_t type);
void set_cell_seen(int32_t x, int32_t z, int32_t seen);
