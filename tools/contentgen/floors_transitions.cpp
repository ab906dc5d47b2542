// The ways onto and off floors that the transition, new-game and menu code
// carries out from its own rows (the fixed exits and pits come from the
// transition code itself), and the cells this content chooses where a row
// leaves the cell open.
#include "tools/contentgen/floors_transitions.h"

#include "core/floor_transitions.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"

namespace {

// Where the fixed exits of the prompt leave the cell open, the exit stands
// across from the cell it is reached from: the return cell of the way back,
// or a room's middle.
const FixedExitCell fixed_exit_cells[] = {
    {10, 0, 7, 10}, {10, 1, 7, 15}, {1, 0, 52, 58}, {6, 0, 7, 1},   {6, 0, 22, 39},
    {6, 1, 37, 1},  {6, 1, 7, 58},  {6, 5, 22, 1},  {6, 5, 20, 28}, {6, 6, 5, 1},
    {35, 0, 7, 12}, {4, 0, 41, 44}, {4, 1, 2, 1},   {4, 1, 14, 3},  {4, 2, 1, 3},
};

// The pits of the rows that name a cell, one pit on each labyrinth floor that
// leads a floor deeper, and one in the tower's relay room.
const PitCell pit_cells[] = {
    {2, 1, 39, 22}, {2, 1, 1, 30}, {2, 0, 39, 8}, {5, 16, 20, 22},
    {7, 1, 22, 26}, {7, 2, 22, 26}, {7, 3, 22, 26}, {7, 4, 22, 26}, {7, 5, 22, 26},
};

// The village shop, the forest's fairy shop and the moon garden's lodging.
const ShopCell shop_cells[] = {
    {9, 0, 10, 22},
    {30, 0, 7, 10},
    {16, 0, 37, 9},
};

const FixedArrival fixed_arrivals[] = {
    {35, 0, 3, 3, "new game"},
    {1, 0, 7, 7, "destination menu: castle grounds"},
    {9, 0, 3, 22, "destination menu: village"},
    {19, 0, 22, 7, "destination menu: ship"},
    {10, 0, 7, 7, "home menu: back to the house"},
    {35, 65, 7, 7, "home menu: the last trial"},
    {35, 60, 5, 7, "home menu: the last trial"},
    {35, 52, 4, 7, "ship re-route"},
    {35, 53, 4, 7, "ship re-route"},
    {1, 0, 7, 2, "world map: castle main gate"},
    {1, 0, 52, 2, "world map: castle east gate"},
    {3, 20, 22, 16, "world map: chapel entrance"},
    {3, 40, 7, 2, "world map: riverside forest"},
    {30, 0, 21, 2, "world map: south forest"},
    {9, 0, 2, 22, "world map: village east gate"},
    {4, 4, 7, 16, "fainting report: put out"},
    {4, 4, 52, 28, "fainting report: put out"},
    {7, 7, 51, 17, "fainting report: put out"},
    {7, 7, 22, 47, "fainting report: put out"},
};

// Book study sends the heroine to cell (7, 7) of one of these floors of area 40.
const int8_t book_study_floors[] = {0,  1,  2,  3,  5,  6,  11, 12, 13, 14, 15, 16, 18,
                                    21, 23, 24, 25, 31, 32, 33, 34, 35, 36, 41, 42, 43};

}  // namespace

bool fixed_exit_destination(int group, int32_t area, int32_t floor, int32_t x, int32_t z,
                            int32_t* dest_area, int32_t* dest_floor, int32_t* dest_x,
                            int32_t* dest_z) {
  int32_t facing = 8;
  if (!apply_fixed_exit(group, &area, &floor, &x, &z, &facing)) return false;
  *dest_area = area;
  *dest_floor = floor;
  *dest_x = x;
  *dest_z = z;
  return true;
}

bool exit_destination(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                      int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z) {
  bool moved = false;
  int32_t a = area, f = floor, cx = x, cz = z;
  if (fixed_exit_destination(FIXED_EXITS_BEFORE_TABLE, a, f, cx, cz, &a, &f, &cx, &cz))
    moved = true;
  int32_t ta, tf, tx, tz, facing;
  if (lookup_floor_exit(a, f, cx, cz, &ta, &tf, &tx, &tz, &facing)) {
    a = ta;
    f = tf;
    cx = tx;
    cz = tz;
    moved = true;
  }
  if (fixed_exit_destination(FIXED_EXITS_AFTER_TABLE, a, f, cx, cz, &a, &f, &cx, &cz))
    moved = true;
  *dest_area = a;
  *dest_floor = f;
  *dest_x = cx;
  *dest_z = cz;
  return moved;
}

bool get_fixed_exit_cell(int32_t i, FixedExitCell* cell) {
  return copy_table_row(fixed_exit_cells, i, cell);
}

bool pit_destination(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                     int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z) {
  return pit_landing(area, floor, x, z, dest_area, dest_floor, dest_x, dest_z) == 1;
}

bool get_pit_cell(int32_t i, PitCell* cell) {
  return copy_table_row(pit_cells, i, cell);
}

bool get_shop_cell(int32_t i, ShopCell* cell) {
  return copy_table_row(shop_cells, i, cell);
}

bool get_fixed_arrival(int32_t i, FixedArrival* arrival) {
  const int32_t fixed = (int32_t)(sizeof fixed_arrivals / sizeof fixed_arrivals[0]);
  const int32_t books = (int32_t)sizeof book_study_floors;
  if (i < 0 || i >= fixed + books) return false;
  if (i < fixed) {
    *arrival = fixed_arrivals[i];
  } else {
    *arrival = FixedArrival{AREA_GRAVEYARD, book_study_floors[i - fixed], 7, 7, "book study"};
  }
  return true;
}

int circle_level(int32_t area, int32_t floor) {
  return area == AREA_WIND_TOWER && floor == 23 ? 3 : -1;
}

int pit_level(int32_t area, int32_t floor) {
  return area == AREA_LABYRINTH && floor == 0 ? 5 : 0;
}
