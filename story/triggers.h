// Story triggers: the fixed rules, the trigger table and the queued event.
#pragma once

#include <cstdint>

extern int32_t queued_event_id;

void run_story_triggers(void);
