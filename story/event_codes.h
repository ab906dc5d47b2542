// Event codes and scene actions: what a script line changes in the field when
// it is shown, and what an event's last line does once the event has ended.
#pragma once

#include <cstdint>

// Which code of the line on show to carry out (the line's music request is
// served first): its first or its second event code in scratch_cell.
enum { EVENT_CODE_FIRST = 21, EVENT_CODE_SECOND = 22 };

void run_event_code(int32_t which);
// An event's last line, read once more after the event ended.
void run_scene_action(int32_t action);

// ---- a survey of the cells the spawn lists use (tools and tests) ----------------

struct EventSpawnCell {
  int32_t code;         // the spawn list's event code
  int32_t area, floor;  // the floor the list puts the enemy on
  int32_t kind;
  int32_t x, z;
  int32_t level;        // the level the enemy stands at (y / 300)
};

// Every enemy the floor-bound spawn lists put down, whatever the progress.
// Returns how many there are (at most `max` are stored).
int32_t survey_event_spawns(EventSpawnCell* out, int32_t max);

// The cells the event codes' warps put her on, one per call: the rows of both
// warp tables, then the fixed warps; false past the last.
bool get_event_warp_destination(int32_t i, int32_t* area, int32_t* floor, int32_t* x, int32_t* z);
