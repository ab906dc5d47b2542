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
