// The floors the events step onto and the cells the events and floor builds
// use, where no table of the game names them.
#include "tools/contentgen/floors_transitions.h"

namespace {

const FloorStepEvent floor_step_events[] = {
    {14, 35, 1}, {515, 6, 6}, {521, 6, 7}, {610, 4, 5}, {616, 4, 6}, {860, 16, 5},
};

const EventCell event_cells[] = {
    // The water hall's sixth floor: the build puts her south, the trial's
    // event draws her north and wakes the trial and two of its kin there.
    {4, 6, 7, 5, -1, true, "the floor build puts her here"},
    {4, 6, 7, 17, -1, false, "the trial's event starts from here north"},
    {4, 6, 7, 22, -1, false, "the trial's event puts her here"},
    {4, 6, 7, 27, -1, false, "the trial's event spawns the trial"},
    {4, 6, 5, 25, -1, false, "the trial's event spawns a foe"},
    {4, 6, 9, 25, -1, false, "the trial's event spawns a foe"},
    // The south room's model meets the floor edge on the fifth floor, so its
    // door to the north room is kept open here by hand.
    {4, 6, 7, 14, 0, false, "the door between the two rooms"},
    {4, 6, 7, 15, 0, false, "the door between the two rooms"},
    {4, 7, 7, 22, -1, true, "the floor build puts her here"},
    // The moon garden's last floor: the event puts her before the altar.
    {16, 11, 20, 8, -1, false, "the last event puts her here"},
};

}  // namespace

bool get_floor_step_event(int32_t i, FloorStepEvent* step) {
  return copy_table_row(floor_step_events, i, step);
}

bool get_event_cell(int32_t i, EventCell* cell) {
  return copy_table_row(event_cells, i, cell);
}
