// The save slots, the system settings file and the key-configuration file:
// fixed little-endian byte images read and written whole, and the slot
// summaries the save and load screens list.
#pragma once

#include <cstdint>

enum {
  SAVE_SLOT_COUNT = 15,
  SAVE_SUMMARY_ROWS = 18,
  SAVE_HEADER_SIZE = 1048,
  SAVE_FILE_SIZE = 109848,
  SAVE_FORMAT_VERSION = 15,
  SAVE_VERSION_ROW = 1501,
  SAVE_VERSION_COLUMN = 10,
  SAVE_VERSION_OFFSET = 0x192f4,
  SAVED_STATE_COLUMNS = 16,
  SYSTEM_FILE_SIZE = 19,
  SYSTEM_BUFFER_SIZE = 20,
  KEY_CONFIG_SIZE = 21,
  SETTING_MAX = 124,
  MEDAL_COUNT = 7,
};

// What a save keeps of the day clock and the money: a load brings a saved
// clock or purse outside these into them.
enum {
  DAY_CLOCK_SAVED_MIN = -1,
  DAY_CLOCK_SAVED_MAX = 9999,
  COIN_SAVED_MAX = 999999,
};

// Action codes of pad buttons 0..7 and of the keys Z X C A S D Q W E,
// Left Shift and Space, then the screen-mode byte [20].
extern uint8_t key_bindings[21];
// [0] initialised, [1] sound-effect volume, [2] music setting, [3..15] spare.
extern uint8_t system_settings[16];

// What the save and load screens show of each slot (rows 0..14 used).
struct SaveSlotSummaries {
  uint8_t highest_level[SAVE_SUMMARY_ROWS];  // 0: an empty slot
  int32_t area[SAVE_SUMMARY_ROWS];
  int32_t floor[SAVE_SUMMARY_ROWS];
  uint8_t room_x[SAVE_SUMMARY_ROWS];
  uint8_t room_z[SAVE_SUMMARY_ROWS];
  uint8_t version[SAVE_SUMMARY_ROWS];
  uint8_t medals[SAVE_SUMMARY_ROWS][MEDAL_COUNT];  // 0 none, 1 first mark, 2 second mark
};
extern SaveSlotSummaries save_slot_summaries;

// v brought into lo..hi; when hi lies below lo the answer is lo, never hi
// (a maximum computed from damaged numbers never lowers a minimum).
int32_t clamp_to_range(int32_t v, int32_t lo, int32_t hi);

// Reads a game file (".\save\data01.svd") whole into buffer, at most
// capacity bytes: the number of bytes read, or -1 when it cannot be opened.
int32_t read_whole_file(const char* path, void* buffer, int32_t capacity);
// Writes n bytes as the whole file: a temporary file in the same folder,
// flushed and renamed over the old one, so a failed write leaves the old
// file as it was. Creates the folder when missing. False on any failure.
bool write_whole_file(const char* path, const void* buffer, int32_t n);

// Writes the slot named by save_slot (0..14). The current floor is stored
// into a copy of the object-state table for the image; the live table and
// the grids are left alone, so callers must not store the floor themselves.
// A failure posts a field message and returns false; the old save survives.
// An image that load_game would refuse (a bag or equipment code naming
// nothing, say) counts as a failure and is not written.
bool save_game(void);
// save_game without the field message, for a caller that shows the failure
// itself (the save screen, whose list a rising message would cover).
bool write_save_game(void);
// The text save_game posts when the save cannot be written.
extern const char* const save_failed_text;
// Loads the slot named by save_slot and restores the game, the costume
// included, and requests a floor rebuild. A file of the wrong size, a newer
// version, out-of-range fields or a floor whose map text is missing or
// damaged (told on stderr, as a floor change does) is refused with a field
// message, returning false with nothing changed and the file untouched.
bool load_game(void);
// load_game without the field message, for a caller that shows the refusal
// itself (the load screens, whose list a rising message would cover).
bool restore_save_game(void);
// The text load_game posts when the file is refused.
extern const char* const load_refused_text;
void read_save_summaries(void);

void load_key_config(void);
void load_system_settings(void);
void save_system_settings(void);
