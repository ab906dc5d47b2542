// Stands between the dialogue runner and the event codes (the story tests are
// linked with --wrap for both entry points) and records each call before
// passing it on.
#include "story/event_code_spy.h"

#include "core/lookup_result.h"
#include "story/dialogue.h"

extern "C" void __real__Z14run_event_codei(int32_t which);
extern "C" void __real__Z16run_scene_actioni(int32_t action);

std::vector<HandedCode>& handed_codes() {
  static std::vector<HandedCode> calls;
  return calls;
}

extern "C" void __wrap__Z14run_event_codei(int32_t which) {
  int32_t value = which == 21 ? scratch_cell[1] : which == 22 ? scratch_cell[2] : 0;
  handed_codes().push_back({which, value, scratch_cell[0], event_id, script_step});
  __real__Z14run_event_codei(which);
}

extern "C" void __wrap__Z16run_scene_actioni(int32_t action) {
  handed_codes().push_back({0, action, scratch_cell[0], event_id, script_step});
  __real__Z16run_scene_actioni(action);
}
