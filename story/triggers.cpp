// Story triggers. Not built yet: the stage does nothing.
#include "story/triggers.h"

int32_t queued_event_id;

void run_story_triggers(void) {}
