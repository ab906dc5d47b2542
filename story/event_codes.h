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

// The cells the event codes' warps put her on, one per call: the rows of both
// warp tables, then the fixed warps; false past the last.
bool get_event_warp_destination(int32_t i, int32_t* area, int32_t* floor, int32_t* x, int32_t* z);
