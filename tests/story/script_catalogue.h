// Test helpers for the event scripts: the catalogue of events read from the
// fixture copied from the story's design notes, and one-call lookups that pick
// the table by event id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ExpectedEvent {
  int32_t lines = 0;
  std::map<int32_t, int32_t> code;    // line -> first event code
  std::map<int32_t, int32_t> code2;   // line -> second event code
  std::map<int32_t, int32_t> music;   // line -> music request
  std::vector<int32_t> camera;        // camera mode per line
};

struct EventGroup {
  std::vector<int32_t> ids;  // every id of the group that has a script
  int32_t first = 0, last = 0;
  bool is_range = false;
  int32_t events = 0;
  int32_t lines = 0;
};

struct ScriptCatalogue {
  std::map<int32_t, ExpectedEvent> events;
  std::vector<EventGroup> groups;
  // The totals the notes state: all ids, all lines, then per table.
  int32_t total_ids = 0, total_lines = 0;
  int32_t early_ids = 0, early_lines = 0, late_ids = 0, late_lines = 0;
  std::string error;  // empty when the fixture was read completely
};

ScriptCatalogue read_script_catalogue();

// One script line as a lookup answers it.
struct ScriptAnswer {
  int32_t exists = 0;
  uint8_t end_flag = 0;
  int32_t music = 0, code = 0, code2 = 0;
  const char* text = nullptr;
  int32_t portrait0 = 0, portrait1 = 0;
  int8_t camera_mode = 0;
  float eye[3] = {0, 0, 0}, target[3] = {0, 0, 0};
};

ScriptAnswer look_up_line(int32_t event, int32_t step, int32_t area = 0, int32_t floor = 0, int32_t progress = 0);
