// Story triggers: the places and story points at which the story's events
// start while the field is idle, the trigger table of the quest lines, and
// the event a floor build queues.
#pragma once

#include <cstdint>

// An event the floor build asks for; started at the next idle frame when > 0.
extern int32_t queued_event_id;

// The stage of the main loop after the floor transitions: tests the story's
// rules on where the heroine stands and how far the story is, starts the
// events that match, then the queued event.
void run_story_triggers(void);

// A rule that leaves itself standing plays its event once per stay on a floor
// and day; a new game or a loaded save starts afresh.
void forget_standing_rule_event(void);

// The trigger table for one progress byte: every row matching the area,
// floor, cell, byte and the floor's scene state (`map_pp`[6]) overwrites the
// answer, so the last matching row wins. *event_out is -1 when no row
// matches; *byte_out is -1 when the byte is to be kept. The fifth and the
// seventh arguments are passed by the callers but not read.
void find_story_trigger(int32_t area, int32_t floor, int32_t cell_x, int32_t cell_z,
                        int32_t progress0, int32_t byte, int32_t zero, int32_t scene,
                        int32_t* event_out, int32_t* byte_out);

// Row i of the trigger table (false past its end): its floor and the cells it
// covers (INT32_MIN / INT32_MAX on an axis it does not test). For tools.
bool get_story_trigger_row(int32_t i, int32_t* area, int32_t* floor, int32_t* x_lo,
                           int32_t* x_hi, int32_t* z_lo, int32_t* z_hi);
