// The object-state table: what lies on every floor between visits (one slice
// of one column per floor, one row per object-carrying cell), the home storage
// list in column 12, and a few fixed flag cells.
#pragma once

#include <cstdint>

#include "floors/map_text.h"

enum {
  OBJECT_STATE_ROWS = 1600,
  OBJECT_STATE_COLUMNS = 17,
  STORAGE_COLUMN = 12,
};

// One slice entry, as stored when a floor is left and applied when it is entered.
enum ObjectStateValue {
  OBJECT_STATE_NONE = 0,
  OBJECT_STATE_SEEN = -8000,
  OBJECT_STATE_MARKER_HEIGHT = -1,              // -7999..-1: a stone block of height -value
  OBJECT_STATE_OBJECT = 1,                      // 1..2000: the object code itself
  OBJECT_STATE_ITEM_ON_MARKER_1 = 2001,         // ..3000: item (value - 1000) on a one-level block
  OBJECT_STATE_FIXTURE = 4001,                  // ..6000
  OBJECT_STATE_ITEM_ON_MARKER_2 = 12001,        // ..13000: item (value - 11000) on a two-level block
  OBJECT_STATE_EQUIPMENT = 13001,               // ..14000: equipment (value - 10000)
  OBJECT_STATE_EQUIPMENT_ON_MARKER_1 = 14001,   // ..15000: equipment (value - 11000), one-level block
  OBJECT_STATE_EQUIPMENT_ON_MARKER_2 = 15001,   // ..16000: equipment (value - 12000), two-level block
};

// [row][column]; zero at start, replaced whole by loading a save.
extern int32_t object_state_table[OBJECT_STATE_ROWS][OBJECT_STATE_COLUMNS];

// The row each cell of the current floor owns in its slice (-1 none), worked
// out once from the freshly read map so that play cannot shift it, and the
// floor it was worked out for.
extern int16_t state_row_grid[FLOOR_CELLS][FLOOR_CELLS];
extern int32_t state_rows_area, state_rows_floor;

// The slice of a floor: column (-1 without one), first row and flag (0: every
// cell below height 110 owns a row; 1: only object slots and magic circles).
void lookup_floor_object_slice(int32_t area, int32_t floor, int32_t* column, int32_t* first_row,
                               int32_t* flag);
// One past the last row a floor's slice may use: the next slice of its column
// or the first fixed cell below it; 0 for a floor without a slice.
int32_t lookup_floor_slice_end(int32_t area, int32_t floor);
// The last row of a floor's slice that one of its cells owns, worked out from
// the floor's map text (the floor need not be the current one); -1 for a floor
// without a slice, a map it can read or a cell that owns a row.
int32_t lookup_floor_slice_last_row(int32_t area, int32_t floor);
// Row i of the slice table (false past its end).
bool get_floor_slice_row(int32_t i, int32_t* area, int32_t* floor, int32_t* column,
                         int32_t* first_row, int32_t* flag);

// Works out state_row_grid for current_area / current_floor from the grids as
// they are now; the map reader calls it right after decoding.
void compute_floor_state_rows(void);

// Stores the floor the grids hold (grid_area / grid_floor) into the live table.
void store_floor_objects(void);
// The same into another table (a save image), leaving the live table alone.
void store_floor_objects_into(int32_t (*table)[OBJECT_STATE_COLUMNS]);
// Restores the slice of current_area / current_floor onto the freshly read grids.
void apply_floor_objects(void);
// Sends an item or equipment on (x, z) to storage, then mode 0 clears the
// object and the height, mode 1 the object, any other mode nothing. When
// storage is full the item stays where it lies and nothing is cleared.
void take_cell_item(int32_t x, int32_t z, int32_t mode);
// Clears the last storage entry equal to id.
void remove_stored_item(int32_t id);
// Puts a value into the first free storage row of a table; false when full.
bool add_to_storage(int32_t (*table)[OBJECT_STATE_COLUMNS], int32_t value);
