// The story's event scripts. The lines themselves live in story/data/ as one
// table row per line, in the order the lookup walks them; a row may cover a
// range of event ids that share the line.
#include "story/scripts.h"

#include <cstddef>

#include "core/lookup_result.h"

namespace {

// One row serves every event id from first_event to last_event inclusive, at a single step. So a
// range of events can share one line.
struct ScriptLine {
  int16_t first_event;
  int16_t last_event;
  int16_t step;
  uint8_t end_flag;
  int8_t music;
  int16_t code;
  int16_t code2;
  int8_t camera_mode;
  int8_t portrait0;
  int8_t portrait1;
  float eye[3];
  float target[3];
  const char* text;
};

const ScriptLine early_script_lines[] = {
#include "story/data/script_lines_early.inc"
};

const ScriptLine late_script_lines[] = {
#include "story/data/script_lines_late.inc"
};

// What a line the scripts do not hold shows: an empty window.
const char script_blank_line[] = "　　　　　　　　　　　　　　　　　　　　　ee";

struct FaceCode {
  char pair[2];
  int8_t portrait;
};

const FaceCode face_codes[] = {
    {{'r', 'r'}, PORTRAIT_PLAYER},
    {{'r', 's'}, PORTRAIT_PLAYER_STANDING},
    {{'r', 'd'}, PORTRAIT_PLAYER_HIDDEN},
    {{'t', 'r'}, PORTRAIT_MENTOR},
    {{'t', 'w'}, PORTRAIT_MENTOR_FACE},
    {{'t', 'd'}, PORTRAIT_MENTOR_HIDDEN},
    {{'i', 'i'}, PORTRAIT_NECROMANCER_1},
    {{'i', 'j'}, PORTRAIT_NECROMANCER_2},
    {{'i', 'h'}, PORTRAIT_NECROMANCER_3},
    {{'i', 'd'}, PORTRAIT_NECROMANCER_HIDDEN},
    {{'i', 'q'}, PORTRAIT_HOODED_WOMAN},
    {{'i', 'o'}, PORTRAIT_HOODED_WOMAN_HIDDEN},
    {{'j', 'i'}, PORTRAIT_ALLY_1},
    {{'j', 'j'}, PORTRAIT_ALLY_2},
    {{'j', 'h'}, PORTRAIT_ALLY_3},
    {{'j', 'd'}, PORTRAIT_ALLY_HIDDEN},
    {{'y', 'd'}, SPEAKER_FAIRY},
    {{'k', 'h'}, SPEAKER_HELP},
    {{'k', 'k'}, SPEAKER_NARRATION},
};

// Walks the whole table, with no early exit, so when several rows match the last one wins. For
// example, a row for events 10–20 at step 3 followed by a row for event 15 at step 3 gives event
// 15 the second row.
int32_t lookup_in_table(const ScriptLine* rows, size_t count, int32_t step, int32_t event, uint8_t* end_flag,
                        int32_t* music, int32_t* code, int32_t* code2) {
  // Null until a row matches; it decides between the defaults and the found row below.
  const ScriptLine* found = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const ScriptLine& row = rows[i];
    if (event >= row.first_event && event <= row.last_event && step == row.step) found = &row;
  }
  *end_flag = 0;
  *music = -1;
  *code = 0;
  *code2 = 0;
  // Every output is reset before the match is applied, so a miss leaves the blank line, music -1
  // and zeroed codes and camera rather than the previous line's values.
  lookup_result.text = script_blank_line;
  lookup_result.extra = 0;
  lookup_result.portrait1 = 0;
  lookup_result.camera_mode = 0;
  for (int k = 0; k < 3; ++k) {
    lookup_result.camera_eye[k] = 0.0f;
    lookup_result.camera_target[k] = 0.0f;
  }
  if (found == nullptr) return 0;
  *end_flag = found->end_flag;
  *music = found->music;
  *code = found->code;
  *code2 = found->code2;
  lookup_result.text = found->text;
  // The row's first portrait is stored in the result's `extra` field.
  lookup_result.extra = found->portrait0;
  lookup_result.portrait1 = found->portrait1;
  lookup_result.camera_mode = found->camera_mode;
  for (int k = 0; k < 3; ++k) {
    lookup_result.camera_eye[k] = found->eye[k];
    lookup_result.camera_target[k] = found->target[k];
  }
  return 1;
}

}  // namespace

// Area, floor and progress are accepted but not read; only step and event choose the row.
int32_t lookup_script_line(int32_t area, int32_t floor, int32_t progress, int32_t step, int32_t event,
                           uint8_t* end_flag, int32_t* music, int32_t* code, int32_t* code2) {
  return lookup_in_table(early_script_lines, sizeof early_script_lines / sizeof early_script_lines[0], step, event,
                         end_flag, music, code, code2);
}

int32_t lookup_script_line_late(int32_t area, int32_t floor, int32_t progress, int32_t step, int32_t event,
                                uint8_t* end_flag, int32_t* music, int32_t* code, int32_t* code2) {
  return lookup_in_table(late_script_lines, sizeof late_script_lines / sizeof late_script_lines[0], step, event,
                         end_flag, music, code, code2);
}

// The && chain stops at the first failing test, so text[3] is read only once text[2] is known to
// be non-zero. For example, "ff" followed by the terminator returns 0 without reading past it.
int32_t script_text_has_face_code(const char* text) {
  // The pair bytes must be there too, or the window would skip the terminator.
  return text != nullptr && text[0] == 'f' && (text[1] == 'f' || text[1] == 'g') && text[2] != '\0' &&
         text[3] != '\0';
}

// Slot and portrait are written only on a match, so on 0 they keep the caller's values. If a pair
// appears twice in face_codes, the later entry's portrait is the one returned.
int32_t lookup_face_code(const char* text, int32_t* slot, int8_t* portrait) {
  if (!script_text_has_face_code(text)) return 0;
  int32_t found = 0;
  for (const FaceCode& face : face_codes) {
    if (text[2] == face.pair[0] && text[3] == face.pair[1]) {
      *slot = text[1] == 'f' ? 0 : 1;
      *portrait = face.portrait;
      found = 1;
    }
  }
  return found;
}
