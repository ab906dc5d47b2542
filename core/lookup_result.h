// The one answer record of every compiled text or data table and of the event
// scripts: a lookup fills it and the caller reads it at once (field messages
// take their text from it).
#pragma once

#include <cstdint>

struct LookupResult {
  int32_t value;           // price, model id or group value, by table
  const char* text;        // name, model path or script line (Shift-JIS)
  const char* line1;       // description lines; the room name
  const char* line2;
  int32_t extra_value;     // item rank flag, or the slot-0 portrait id in its low byte
  int32_t slot1_portrait;  // low byte a portrait id
  int32_t price;
  int8_t camera_mode;
  float camera_eye[3];
  float camera_target[3];
};

extern LookupResult lookup_result;
