// Event codes and scene actions. Not built yet: the dialogue runner hands the
// codes over, but nothing in the field changes and no music is requested.
#include "story/event_codes.h"

void run_event_code(int32_t which) {}

void run_scene_action(int32_t action) {}
