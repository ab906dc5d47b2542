// The object-state table: stores a floor's objects, blocks and automap marks
// into its slice when the floor is left, restores them when it is entered
// again, and keeps the home storage list.
#include "floors/object_state.h"

#include "actors/items.h"
#include "core/player_state.h"

// The live table that store_floor_objects writes and apply_floor_objects reads. Each floor's slice
// is a run of rows in one column, and column STORAGE_COLUMN holds the storage list that
// add_to_storage, take_cell_item and remove_stored_item fill and empty, with 0 marking a free row.
int32_t object_state_table[OBJECT_STATE_ROWS][OBJECT_STATE_COLUMNS];
// Indexed [x][z] and filled by assign_state_rows. Both storing and applying read it, so a cell
// keeps the same row between leaving a floor and entering it again.
int16_t state_row_grid[FLOOR_CELLS][FLOOR_CELLS];
// Starting at -1 makes the first ensure_state_rows for a listed floor work the grid out, instead
// of trusting its all-zero start, which would give every cell row 0.
int32_t state_rows_area = -1, state_rows_floor = -1;

namespace {

// One floor that has a slice. lookup_floor_object_slice picks a row by area and floor, and
// slice_end_of reads every row of a column to find where a slice stops.
struct FloorSliceRow {
  int8_t area, floor;
  int8_t column;
  // The rows of one column need not be listed in order. Column 3 lists 1305, 400, 1200 and 0, and
  // slice_end_of still finds the next larger start for each of them.
  int16_t first_row;
  // 0 gives rows to every cell below wall height, and 1 gives them only to object slots and magic
  // circles, as qualifies decides.
  int8_t flag;
};

// Several areas share a column. Column 8 holds area 5 floors 24 and 25, area 6 floors 1, 3, 5 and
// 6, and area 16 floor 5, starting at 1220, 900, 0, 700, 300, 500 and 1000. So area 6 floor 1 may
// use rows 0..299 before area 6 floor 5 begins.
const FloorSliceRow floor_slice_rows[] = {
    {1, 0, 0, 0, 0},
    {2, 0, 1, 0, 0}, {2, 1, 1, 500, 0}, {2, 2, 1, 1000, 0},
    {3, 0, 3, 1305, 1}, {3, 1, 3, 400, 0}, {3, 2, 3, 1200, 0}, {3, 20, 3, 0, 0},
    {4, 0, 4, 0, 0}, {4, 1, 4, 1000, 0}, {4, 2, 4, 1200, 1}, {4, 3, 4, 1320, 0},
    {4, 4, 4, 970, 1}, {4, 5, 4, 850, 0},
    {5, 1, 5, 0, 1}, {5, 2, 5, 250, 0}, {5, 3, 5, 500, 0}, {5, 4, 5, 750, 0},
    {5, 5, 5, 1000, 0}, {5, 6, 5, 1400, 1}, {5, 11, 5, 1310, 1}, {5, 12, 5, 1330, 1},
    {5, 13, 5, 1350, 1}, {5, 14, 5, 1370, 1}, {5, 15, 5, 1390, 1}, {5, 16, 5, 1500, 1},
    {5, 20, 5, 1200, 0}, {5, 23, 5, 1520, 0}, {5, 24, 8, 1220, 0}, {5, 25, 8, 900, 0},
    {6, 0, 6, 0, 0}, {6, 1, 8, 0, 1}, {6, 3, 8, 700, 0}, {6, 5, 8, 300, 0}, {6, 6, 8, 500, 0},
    {7, 0, 7, 0, 0}, {7, 1, 7, 210, 0}, {7, 2, 7, 350, 0}, {7, 3, 7, 500, 0},
    {7, 4, 7, 640, 0}, {7, 5, 7, 780, 0}, {7, 6, 7, 920, 1}, {7, 7, 7, 1020, 1},
    {7, 8, 7, 1350, 1},
    {10, 0, 10, 0, 0}, {10, 1, 10, 0, 0},
    {16, 0, 13, 0, 0}, {16, 1, 13, 150, 1}, {16, 2, 13, 500, 1}, {16, 3, 13, 850, 1},
    {16, 4, 13, 1250, 1}, {16, 5, 8, 1000, 0},
    {19, 0, 14, 0, 0}, {19, 1, 14, 360, 1}, {19, 2, 14, 200, 1}, {19, 3, 14, 300, 1},
    {19, 4, 14, 550, 1}, {19, 5, 14, 95, 1}, {19, 6, 14, 600, 1}, {19, 7, 14, 400, 1},
    {19, 8, 15, 0, 1}, {19, 9, 15, 100, 0}, {19, 10, 15, 285, 0}, {19, 11, 15, 700, 0},
};

// Flag cells that live in slice columns; a slice ends before the first of them.
struct FixedCell {
  // Row and column of a cell that no slice may reach into.
  int16_t row;
  int8_t column;
};

// Example: the last slice of column 5 starts at 1520 (area 5 floor 23) and no slice starts above
// it, so the cell at row 1590 ends that slice.
const FixedCell fixed_cells[] = {
    {1501, 10}, {1590, 5}, {1590, 15}, {1591, 14}, {1592, 14}, {1593, 14}, {1594, 14},
    {1591, 3},  {1592, 3}, {1595, 13}, {1595, 3},  {1596, 3},  {1596, 13},
};

// Storing never writes such an item. On bare floor its cell becomes a seen mark, and on a block
// the cell keeps only the block code.
const int32_t ITEM_VANISHING_FIRST = 1120;  // items 120..129 do not stay on a floor left behind
const int32_t ITEM_VANISHING_LAST = 1129;

bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
// These are block heights whose last digit is 1 (11, 21 .. 91), and below, whose last digit is 2
// (22 .. 92). apply_floor_objects lowers them by 11 and 22, so 31 becomes 20, while storing keeps
// the full height as a negative code.
bool is_marker_1(int32_t h) { return h >= 11 && h <= 91 && h % 10 == 1; }
bool is_marker_2(int32_t h) { return h >= 22 && h <= 92 && h % 10 == 2; }
// In the object grid, items are 1001..2000 and equipment is 3001..4000. Storage keeps an item as o
// - 1000 and equipment as o itself.
bool is_item_object(int32_t o) { return in_range(o, 1001, 2000); }
bool is_equipment_object(int32_t o) { return in_range(o, 3001, 4000); }
bool is_vanishing_item(int32_t o) { return in_range(o, ITEM_VANISHING_FIRST, ITEM_VANISHING_LAST); }

// Ends a slice at the smallest start above first_row among the column's other slices and fixed
// cells, or else at OBJECT_STATE_ROWS. Example: column 3 from 400 sees 1305, 1200 and the fixed
// rows 1591..1596, so it ends at 1200. A slice starting at the same row does not end it, so area
// 10 floors 0 and 1, both at row 0 of column 10, span rows 0..1500.
int32_t slice_end_of(int32_t column, int32_t first_row) {
  int32_t end = OBJECT_STATE_ROWS;
  for (const FloorSliceRow& row : floor_slice_rows)
    if (row.column == column && row.first_row > first_row && row.first_row < end)
      end = row.first_row;
  for (const FixedCell& cell : fixed_cells)
    if (cell.column == column && cell.row > first_row && cell.row < end) end = cell.row;
  return end;
}

// Decides from a raw height and cell type. This lets lookup_floor_slice_last_row apply the test to
// a map read into its own buffers, and assign_state_rows apply it to the live grids.
bool qualifies(int32_t flag, int32_t height, int32_t type) {
  if (flag == 0) return height < HEIGHT_WALL_MIN;
  return type == CELL_OBJECT_SLOT || type == CELL_MAGIC_CIRCLE;
}

bool cell_qualifies(int32_t flag, int32_t x, int32_t z) {
  return qualifies(flag, height_grid[x][z], cell_type_grid[x][z]);
}

// Rows go to qualifying cells in map-text order (z from 59 down, x from 0 up);
// cells past the slice's last row own none.
void assign_state_rows(int32_t area, int32_t floor) {
  int32_t column, first_row, flag;
  lookup_floor_object_slice(area, floor, &column, &first_row, &flag);
  // With no slice the end is 0, and every cell is skipped before the end is ever compared.
  const int32_t end = column >= 0 ? slice_end_of(column, first_row) : 0;
  int32_t row = first_row;
  for (int32_t z = FLOOR_CELLS - 1; z >= 0; --z)
    for (int32_t x = 0; x < FLOOR_CELLS; ++x) {
      // Every cell is reset first, so nothing from a previous floor survives in cells without a
      // slice or past its end.
      state_row_grid[x][z] = -1;
      if (column < 0 || !cell_qualifies(flag, x, z)) continue;
      // row keeps counting past the end, so every later cell also gets none rather than rows of
      // the next slice. Example: area 5 floor 2 starts at 250 and ends at 500; its first 250
      // qualifying cells in map-text order own rows 250..499, and any further ones own none.
      if (row < end) state_row_grid[x][z] = (int16_t)row;
      ++row;
    }
  // Remembering the floor lets ensure_state_rows skip the work, which keeps the rows fixed while
  // play moves blocks and objects.
  state_rows_area = area;
  state_rows_floor = floor;
}

// Recomputes only when the floor changes. Storing a floor entered earlier therefore writes to the
// very rows its cells were given on entry, even if blocks were pushed since.
void ensure_state_rows(int32_t area, int32_t floor) {
  if (state_rows_area != area || state_rows_floor != floor) assign_state_rows(area, floor);
}

// Encodes one cell for the slice; later tests overwrite earlier ones. Plain objects and fixtures
// are stored as themselves, equipment as o + 10000 and vanishing items as a seen mark. On a block
// the entry starts as the negated height, and only a lasting item (+1000 on one level, +11000 on
// two) or equipment (+11000, +12000) replaces it. Example: item 1005 on height 21 gives 2005, and
// equipment 3005 on height 42 gives 15005.
int32_t state_entry_of_cell(int32_t x, int32_t z) {
  const int32_t h = height_grid[x][z];
  const int32_t o = object_grid[x][z];
  int32_t entry = 0;
  if (is_equipment_object(o)) entry = o + 10000;
  if (in_range(o, 1, 2000)) entry = is_vanishing_item(o) ? OBJECT_STATE_SEEN : o;
  if (in_range(o, 4001, 6000)) entry = o;
  if (is_marker_1(h)) {
    entry = -h;
    if (is_item_object(o) && !is_vanishing_item(o)) entry = o + 1000;
    if (is_equipment_object(o)) entry = o + 11000;
  }
  if (is_marker_2(h)) {
    entry = -h;
    if (is_item_object(o) && !is_vanishing_item(o)) entry = o + 11000;
    if (is_equipment_object(o)) entry = o + 12000;
  }
  // A seen mark is stored only for a cell that has nothing else to store.
  if (entry == 0 && seen_grid[x][z] == 1) entry = OBJECT_STATE_SEEN;
  return entry;
}

// An item or equipment lying on a cell that keeps no row goes home to storage.
void send_cell_item_to_storage(int32_t (*table)[OBJECT_STATE_COLUMNS], int32_t o, bool drop_small_items) {
  // Equipment keeps its object number in storage, while an item drops its 1000, so item 1095 is
  // stored as 95. With drop_small_items, items up to 1089 are not stored at all.
  if (is_equipment_object(o)) add_to_storage(table, o);
  if (is_item_object(o) && !(drop_small_items && o <= 1089)) add_to_storage(table, o - 1000);
}

// The item (1001..2000) or equipment (3001..4000) a slice value lays on its
// cell, 0 when it lays neither.
int32_t laid_object(int32_t v) {
  // Undoes the offsets that state_entry_of_cell adds. So 1005, 2005 and 12005 all give item 1005,
  // and 13005, 14005 and 15005 give equipment 3005.
  if (in_range(v, 1001, 2000)) return v;
  if (in_range(v, 2001, 3000)) return v - 1000;
  if (in_range(v, 12001, 13000)) return v - 11000;
  if (in_range(v, 13001, 14000)) return v - 10000;
  if (in_range(v, 14001, 15000)) return v - 11000;
  if (in_range(v, 15001, 16000)) return v - 12000;
  return 0;
}

// A value read back from a slice counts only when it is one that storing
// writes, and an item or equipment in it only when the game has it: one that
// names nothing would end in the bag, and no save holding it could be loaded.
int32_t accepted_state_value(int32_t v) {
  if (v == OBJECT_STATE_SEEN) return v;
  // A negative value is a block's height code, so only -127..-1 can be one
  // (and negating anything further down could overflow).
  if (v < 0) return v >= -127 && (is_marker_1(-v) || is_marker_2(-v)) ? v : 0;
  // Raw equipment (3001..4000), 6001..12000 and anything above 16000 are never written by storing,
  // so they read back as empty.
  if (!in_range(v, 1, 3000) && !in_range(v, 4001, 6000) && !in_range(v, 12001, 16000)) return 0;
  // Plain objects and fixtures lay nothing, so laid_object gives 0 and neither existence test
  // applies to them.
  const int32_t o = laid_object(v);
  if (is_item_object(o) && !item_exists(o - OBJ_ITEM_BASE)) return 0;
  if (is_equipment_object(o) && !equipment_exists(o - OBJ_EQUIPMENT_BASE)) return 0;
  return v;
}

// Tests only the four edge neighbours. At the grid's border, get_cell_seen is called with a
// coordinate one step outside it.
bool seen_beside(int32_t x, int32_t z) {
  return get_cell_seen(x - 1, z) == 1 || get_cell_seen(x + 1, z) == 1 ||
         get_cell_seen(x, z - 1) == 1 || get_cell_seen(x, z + 1) == 1;
}

// Receives only values that accepted_state_value let through, after apply_floor_objects cleared
// objects and lowered block heights; that is why the block encodings add 11 or 22 back. Example:
// item 1005 on height 21 was stored as 2005. Entry lowers 21 to 10, and here the object becomes
// 1005 and the height 21 again.
void apply_state_value(int32_t v, int32_t flag, int32_t x, int32_t z) {
  // A block code restores the block at its full height. The block is marked seen only if an edge
  // neighbour already is, which depends on the cells applied before it in map-text order.
  if (v < 0 && v != OBJECT_STATE_SEEN) {
    height_grid[x][z] = (int8_t)-v;
    if (seen_beside(x, z)) seen_grid[x][z] = 1;
  }
  if (v > 0) {
    object_grid[x][z] = v;
    if (v == OBJ_WATER_STONE) height_grid[x][z] = HEIGHT_LOW_STEP;
    // Objects below OBJ_BLOCKING_FIRST or in 78..3000 are marked seen only next to a seen cell,
    // and only away from the low x edge and both z edges, so the neighbour probes stay within
    // those edges.
    if ((v < OBJ_BLOCKING_FIRST || in_range(v, 78, 3000)) && x >= 1 && in_range(z, 1, 58) &&
        seen_beside(x, z))
      seen_grid[x][z] = 1;
    // Values that carried a block or equipment are always marked seen, whatever lies around them.
    if (in_range(v, 2001, 3000)) {
      height_grid[x][z] = (int8_t)(height_grid[x][z] + 11);
      object_grid[x][z] = v - 1000;
      seen_grid[x][z] = 1;
    } else if (in_range(v, 12001, 13000)) {
      height_grid[x][z] = (int8_t)(height_grid[x][z] + 22);
      object_grid[x][z] = v - 11000;
      seen_grid[x][z] = 1;
    } else if (in_range(v, 13001, 14000)) {
      object_grid[x][z] = v - 10000;
      seen_grid[x][z] = 1;
    } else if (in_range(v, 14001, 15000)) {
      height_grid[x][z] = (int8_t)(height_grid[x][z] + 11);
      object_grid[x][z] = v - 11000;
      seen_grid[x][z] = 1;
    } else if (in_range(v, 15001, 16000)) {
      height_grid[x][z] = (int8_t)(height_grid[x][z] + 22);
      object_grid[x][z] = v - 12000;
      seen_grid[x][z] = 1;
    }
  }
  if (v == OBJECT_STATE_SEEN) seen_grid[x][z] = 1;
  // Slot floors keep seen marks only on their slots, so a slot lights up its surroundings.
  if (flag == 1 && v != 0 && v < 4000 && !in_range(v, 60, 77) && x >= 2 && in_range(z, 2, 57))
    for (int32_t dx = -2; dx <= 2; ++dx)
      for (int32_t dz = -2; dz <= 2; ++dz) set_cell_seen(x + dx, z + dz, 1);
}

// Runs after every entry, including floors without a slice. A cell at wall height or above becomes
// seen when any of its eight neighbours is seen and lower than 100.
void reveal_walls_beside_seen_floor(void) {
  for (int32_t z = 0; z < FLOOR_CELLS; ++z)
    for (int32_t x = 0; x < FLOOR_CELLS; ++x) {
      if (height_grid[x][z] < HEIGHT_WALL_MIN) continue;
      for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dz = -1; dz <= 1; ++dz) {
          if ((dx != 0 || dz != 0) && get_cell_seen(x + dx, z + dz) == 1 &&
              get_cell_height(x + dx, z + dz) < 100)
            seen_grid[x][z] = 1;
        }
    }
}

}  // namespace

// Scans the whole table and keeps the last match. A floor that is not listed gets column -1, first
// row 0 and flag 0.
void lookup_floor_object_slice(int32_t area, int32_t floor, int32_t* column, int32_t* first_row,
                               int32_t* flag) {
  *column = -1;
  *first_row = 0;
  *flag = 0;
  for (const FloorSliceRow& row : floor_slice_rows)
    if (row.area == area && row.floor == floor) {
      *column = row.column;
      *first_row = row.first_row;
      *flag = row.flag;
    }
}

// Gives the same end that assign_state_rows uses, so callers can size a slice without entering the
// floor.
int32_t lookup_floor_slice_end(int32_t area, int32_t floor) {
  int32_t column, first_row, flag;
  lookup_floor_object_slice(area, floor, &column, &first_row, &flag);
  return column >= 0 ? slice_end_of(column, first_row) : 0;
}

bool get_floor_slice_row(int32_t i, int32_t* area, int32_t* floor, int32_t* column,
                         int32_t* first_row, int32_t* flag) {
  // An index below 0 or past the table leaves the outputs untouched.
  if (i < 0 || i >= (int32_t)(sizeof floor_slice_rows / sizeof floor_slice_rows[0])) return false;
  *area = floor_slice_rows[i].area;
  *floor = floor_slice_rows[i].floor;
  *column = floor_slice_rows[i].column;
  *first_row = floor_slice_rows[i].first_row;
  *flag = floor_slice_rows[i].flag;
  return true;
}

// Counts the floor's qualifying cells in the map as read from its file, then clips first_row +
// count - 1 to the slice end. Example: a slice at 250 that ends at 500, with 300 qualifying cells,
// gives 549, clipped to 499.
int32_t lookup_floor_slice_last_row(int32_t area, int32_t floor) {
  int32_t column, first_row, flag;
  lookup_floor_object_slice(area, floor, &column, &first_row, &flag);
  if (column < 0) return -1;
  // Static storage keeps two whole grids off the stack; each call overwrites them.
  static int8_t heights[FLOOR_CELLS][FLOOR_CELLS];
  static int8_t types[FLOOR_CELLS][FLOOR_CELLS];
  if (!read_map_cells(area, floor, heights, types)) return -1;
  int32_t cells = 0;
  for (int32_t x = 0; x < FLOOR_CELLS; ++x)
    for (int32_t z = 0; z < FLOOR_CELLS; ++z) cells += qualifies(flag, heights[x][z], types[x][z]);
  if (cells == 0) return -1;
  const int32_t end = slice_end_of(column, first_row);
  const int32_t last = first_row + cells - 1;
  return last < end ? last : end - 1;
}

// Recomputes unconditionally, replacing rows that ensure_state_rows would otherwise reuse.
void compute_floor_state_rows(void) { assign_state_rows(current_area, current_floor); }

// Scans from row 0 and takes the first 0, so a row freed by remove_stored_item is filled again
// before any later row. A value of 0 cannot be kept, since it marks a free row.
bool add_to_storage(int32_t (*table)[OBJECT_STATE_COLUMNS], int32_t value) {
  for (int32_t row = 0; row < OBJECT_STATE_ROWS; ++row)
    if (table[row][STORAGE_COLUMN] == 0) {
      table[row][STORAGE_COLUMN] = value;
      return true;
    }
  return false;
}

// Rewrites every owned row of the slice; rows past the last owned one keep what they held. Cells
// that own no row, and every cell of a floor without a slice, send their item or equipment to
// storage.
void store_floor_objects_into(int32_t (*table)[OBJECT_STATE_COLUMNS]) {
  const int32_t area = floor_header.grid_area;
  const int32_t floor = floor_header.grid_floor;
  int32_t column, first_row, flag;
  lookup_floor_object_slice(area, floor, &column, &first_row, &flag);
  floor_header.first_state_row = first_row;
  ensure_state_rows(area, floor);
  // Only a floor of AREA_SOUTH_FOREST that has no slice drops items up to 1089 instead of storing
  // them.
  const bool drop_small_items = column < 0 && area == AREA_SOUTH_FOREST;
  for (int32_t z = FLOOR_CELLS - 1; z >= 0; --z)
    for (int32_t x = 0; x < FLOOR_CELLS; ++x) {
      const int32_t row = column >= 0 ? state_row_grid[x][z] : -1;
      if (row >= 0)
        table[row][column] = state_entry_of_cell(x, z);
      else
        send_cell_item_to_storage(table, object_grid[x][z], drop_small_items);
    }
}

void store_floor_objects(void) { store_floor_objects_into(object_state_table); }

// Order matters here. Objects are cleared, every cell is marked unseen (255) and block heights are
// lowered before any slice value is applied, because the block encodings add 11 or 22 to the
// lowered height and seen marks spread from neighbours already applied. A floor without a slice
// keeps its grids as read and only has walls revealed.
void apply_floor_objects(void) {
  const int32_t area = current_area;
  const int32_t floor = current_floor;
  int32_t column, first_row, flag;
  lookup_floor_object_slice(area, floor, &column, &first_row, &flag);
  floor_header.first_state_row = first_row;
  if (column >= 0) {
    ensure_state_rows(area, floor);
    for (int32_t x = 0; x < FLOOR_CELLS; ++x)
      for (int32_t z = 0; z < FLOOR_CELLS; ++z) {
        object_grid[x][z] = 0;
        seen_grid[x][z] = 255;
        if (is_marker_1(height_grid[x][z])) height_grid[x][z] = (int8_t)(height_grid[x][z] - 11);
        if (is_marker_2(height_grid[x][z])) height_grid[x][z] = (int8_t)(height_grid[x][z] - 22);
      }
    for (int32_t z = FLOOR_CELLS - 1; z >= 0; --z)
      for (int32_t x = 0; x < FLOOR_CELLS; ++x) {
        const int32_t row = state_row_grid[x][z];
        if (row < 0) continue;
        // A value that storing could not have written, or an item or equipment the game lacks,
        // comes back as 0 and leaves the cleared cell empty.
        apply_state_value(accepted_state_value(object_state_table[row][column]), flag, x, z);
      }
  }
  reveal_walls_beside_seen_floor();
}

// The value goes into storage before the cell is cleared, so when storage is full the function
// returns and the object stays. An object that is neither an item nor equipment is still cleared
// by the mode, without being stored.
void take_cell_item(int32_t x, int32_t z, int32_t mode) {
  if (!is_floor_cell(x, z)) return;
  const int32_t o = object_grid[x][z];
  if (is_equipment_object(o) && !add_to_storage(object_state_table, o)) return;
  if (is_item_object(o) && !add_to_storage(object_state_table, o - 1000)) return;
  if (mode == 0) {
    height_grid[x][z] = 0;
    object_grid[x][z] = 0;
  } else if (mode == 1) {
    object_grid[x][z] = 0;
  }
}

// Searches from the last row upward and clears only the first match. An id of 0 or below is
// ignored, since 0 would match every free row.
void remove_stored_item(int32_t id) {
  if (id <= 0) return;
  for (int32_t row = OBJECT_STATE_ROWS - 1; row >= 0; --row)
    if (object_state_table[row][STORAGE_COLUMN] == id) {
      object_state_table[row][STORAGE_COLUMN] = 0;
      return;
    }
}
