// The ways onto and off floors that live in the transition, new-game and menu
// code rather than in a floor table: the fixed exits of the exit prompt, the
// pit rows, the cells menus, the new game and book study arrive on; and the places this
// content gives to the cells the tables leave open (which cell of a row-wide
// fixed exit, where the pits, shops and rest spots lie).
#pragma once

#include <cstddef>
#include <cstdint>

// Row i of a table of cells, copied to *row; false past either end.
template <typename Row, size_t Count>
bool copy_table_row(const Row (&rows)[Count], int32_t i, Row* row) {
  if (i < 0 || i >= (int32_t)Count) return false;
  *row = rows[i];
  return true;
}

// The two groups of fixed exits: one before the exit table, one after it.
enum FixedExitGroup { FIXED_EXITS_BEFORE_TABLE = 0, FIXED_EXITS_AFTER_TABLE = 1 };

// Where a fixed exit of the group takes (area, floor, x, z); false when none applies.
bool fixed_exit_destination(int group, int32_t area, int32_t floor, int32_t x, int32_t z,
                            int32_t* dest_area, int32_t* dest_floor, int32_t* dest_x,
                            int32_t* dest_z);

// Where confirming the exit prompt on (area, floor, x, z) leads, as the
// transition step does it: the first fixed exits, the exit table on what they
// left, then the second fixed exits. False when nothing leads anywhere.
bool exit_destination(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                      int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z);

// The cell chosen for each fixed exit (false past the end).
struct FixedExitCell {
  int32_t area, floor, x, z;
};
bool get_fixed_exit_cell(int32_t i, FixedExitCell* cell);

// Where falling through a pit on (area, floor, x, z) lands; false when the
// landing floor has no map or the cell leaves the floor.
bool pit_destination(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                     int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z);

struct PitCell {
  int32_t area, floor, x, z;
};
bool get_pit_cell(int32_t i, PitCell* cell);

// Shops, and on the moon garden rest spots.
struct ShopCell {
  int32_t area, floor, x, z;
};
bool get_shop_cell(int32_t i, ShopCell* cell);

// Cells the new game, the destination, home and world-map menus, the ship's
// re-route, the fainting report and book study put the heroine on.
struct FixedArrival {
  int32_t area, floor, x, z;
  const char* why;
};
bool get_fixed_arrival(int32_t i, FixedArrival* arrival);

// The level the map reader gives a magic circle: -1 where it copies its left
// neighbour, 3 on the relay floor where every circle is raised. And a pit's.
int circle_level(int32_t area, int32_t floor);
int pit_level(int32_t area, int32_t floor);

// An event whose last line steps a floor up (onto cell (7, 5) of the next
// floor): the event and the floor it plays on.
struct FloorStepEvent {
  int32_t event, area, floor;
};
bool get_floor_step_event(int32_t i, FloorStepEvent* step);

// Cells an event or a floor's own build uses on a floor: where it puts the
// heroine (an arrival when she is free to walk from there), where it spawns
// foes, and the cells that join a floor's rooms where a shared room model
// closes its door.
struct EventCell {
  int32_t area, floor, x, z;
  int32_t level;  // -1 any
  bool arrival;
  const char* why;
};
bool get_event_cell(int32_t i, EventCell* cell);
