// The one answer record that every compiled table and script lookup fills,
// and the small result words through which table functions and helpers hand
// back extra values. A caller reads them right after the call that set them.
#pragma once

#include <cstdint>

struct LookupResult {
  int32_t value;          // price, model id or group value, by table
  const char* text;       // name, model path or script line (NUL-terminated Shift-JIS)
  const char* line1;      // first description line; the room name
  const char* line2;      // second description line
  int32_t extra;          // item rank flag, or the slot-0 portrait in the low byte
  int32_t portrait1;      // slot-1 portrait in the low byte
  int32_t price;
  int8_t camera_mode;     // a CameraMode
  float camera_eye[3];
  float camera_target[3];
};

extern LookupResult lookup_result;

// [0..8] unpacked flag bits, resistances, the warp and exit answers
// (area, floor, cell x, cell z, facing); [5] the floor class.
extern int32_t scratch_values[16];
// [0] step answer, [1] occupancy answer of the grid queries.
extern float scratch_floats[4];
// Packed flag byte and found flags.
extern int32_t scratch_flag;
// A found flag, or the slot a first-free search chose.
extern int32_t scratch_result;
// Music request, first and second event code of the script line on show.
extern int32_t scratch_cell[3];
