// The story's event scripts: every line of every event with its text, its
// speakers, its camera and the codes and music it hands over, answered one
// line at a time for an (event, line) pair.
#pragma once

#include <cstdint>

// Who speaks a line. A positive id has a portrait picture; a negative id names
// a speaker without one; 0 is nobody.
enum PortraitId {
  PORTRAIT_NONE = 0,
  PORTRAIT_PLAYER = 1,
  PORTRAIT_PLAYER_STANDING = 2,
  PORTRAIT_PLAYER_HIDDEN = -1,
  PORTRAIT_PLAYER_STANDING_HIDDEN = -2,
  PORTRAIT_MENTOR = 11,
  PORTRAIT_MENTOR_FACE = 51,
  PORTRAIT_MENTOR_HIDDEN = -11,
  PORTRAIT_MENTOR_FACE_HIDDEN = -51,
  PORTRAIT_NECROMANCER_1 = 31,
  PORTRAIT_NECROMANCER_2 = 32,
  PORTRAIT_NECROMANCER_3 = 33,
  PORTRAIT_NECROMANCER_HIDDEN = -31,
  PORTRAIT_HOODED_WOMAN = 39,
  PORTRAIT_HOODED_WOMAN_HIDDEN = -39,
  PORTRAIT_ALLY_1 = 41,
  PORTRAIT_ALLY_2 = 42,
  PORTRAIT_ALLY_3 = 43,
  PORTRAIT_ALLY_HIDDEN = -41,
  PORTRAIT_PLAYER_SLOT1_STANDING = 71,
  SPEAKER_MONSTER_SPIRIT = -19,
  SPEAKER_FAIRY = -20,
  SPEAKER_GOLD_TRIAL = -21,
  SPEAKER_WATER_TRIAL = -22,
  SPEAKER_FIRE_TRIAL = -23,
  SPEAKER_MONSTER = -24,
  SPEAKER_STONE_TABLET = -45,
  SPEAKER_SIGNPOST = -46,
  SPEAKER_BOOK = -47,
  SPEAKER_SIGNBOARD = -48,
  SPEAKER_HELP = -50,
  SPEAKER_NARRATION = -60,
};

// The two tables: ids below this go to lookup_script_line, the others to
// lookup_script_line_late.
enum { SCRIPT_LATE_TABLE_FIRST_ID = 2000 };

// One line of an event. Text, portraits, camera mode, eye and target go into
// lookup_result; the end flag, the music request (-1 keeps the music) and the
// two event codes into the out-parameters. Area, floor and progress do not
// change the answer. A line the scripts do not hold answers the blank line
// with every value at its default; the result is 1 when the line exists and 0
// when it does not, so a caller can tell the end of a script from a line.
int32_t lookup_script_line(int32_t area, int32_t floor, int32_t progress, int32_t step, int32_t event,
                           uint8_t* end_flag, int32_t* music, int32_t* code, int32_t* code2);
int32_t lookup_script_line_late(int32_t area, int32_t floor, int32_t progress, int32_t step, int32_t event,
                                uint8_t* end_flag, int32_t* music, int32_t* code, int32_t* code2);

// Face codes: four ASCII bytes at the start of a line, 'f', then 'f' (the
// speaker takes slot 0) or 'g' (slot 1), then a two-letter speaker pair.
// script_text_has_face_code tells whether the window skips four bytes;
// lookup_face_code also needs a known pair and gives the slot and portrait.
int32_t script_text_has_face_code(const char* text);
int32_t lookup_face_code(const char* text, int32_t* slot, int8_t* portrait);
