// Test helper: a record of every event code and scene action the dialogue
// runner hands over, with the line's values at that moment.
#pragma once

#include <cstdint>
#include <vector>

struct HandedCode {
  int32_t which;      // 21 or 22 for a line's codes, 0 for a scene action
  int32_t value;      // the scene action, or the code selected by `which`
  int32_t music;      // scratch_cell[0] at the call
  int32_t event;      // event_id at the call
  int32_t step;       // script_step at the call
};

std::vector<HandedCode>& handed_codes();
