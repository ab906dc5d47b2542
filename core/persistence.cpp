// The save slots, the system settings file and the key-configuration file.
// Not built yet: nothing is read or written, so the defaults stand.
#include "core/persistence.h"

uint8_t key_bindings[21];
uint8_t system_settings[16];

void load_key_config(void) {}
void load_system_settings(void) {}
void save_system_settings(void) {}

// Not built yet: no slot is written or read, so every slot lists as empty.
SaveSlotSummaries save_summaries;
void save_game(void) {}
void load_game(void) {}
void read_save_summaries(void) {}
