// The save slots, the system settings file and the key-configuration file.
#pragma once

#include <cstdint>

// Action codes of pad buttons 0..7 and of the keys Z X C A S D Q W E,
// Left Shift and Space, then the screen-mode byte [20].
extern uint8_t key_bindings[21];
// [0] initialised, [1] sound-effect volume, [2] music setting, [3..15] spare.
extern uint8_t system_settings[16];

void load_key_config(void);
void load_system_settings(void);
void save_system_settings(void);

// What the save and load screens list per slot (0..14 used).
struct SaveSlotSummaries {
  uint8_t highest_level[18];  // 0: an empty slot
  int32_t area[18], floor[18];
  uint8_t room_x[18], room_z[18];
  uint8_t version[18];
  uint8_t medals[18][7];  // 0 none, 1 first mark, 2 second mark
};
extern SaveSlotSummaries save_summaries;

void save_game(void);
void load_game(void);
void read_save_summaries(void);
