// Every script line checked as the message window will read it: a known face
// code, two-byte characters only, at most 42 of them, "ee", then NUL; speakers
// and cameras that make sense; the blank line and the shared scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "story/script_catalogue.h"
#include "story/scripts.h"

namespace {

struct LineRef {
  int32_t event, step;
};

// Filled on the first call and kept for the whole run: each id from 0 to 9999 with its lines up to
// the first missing step; negative ids are not scanned.
const std::vector<LineRef>& all_lines() {
  static std::vector<LineRef> lines;
  if (lines.empty())
    for (int32_t id = 0; id < 10000; ++id)
      for (int32_t s = 0; look_up_line(id, s).exists; ++s) lines.push_back({id, s});
  return lines;
}

// The byte ranges Shift-JIS allows for the first and second byte of a double-byte character; the
// second byte excludes 0x7F.
bool is_lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail_byte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Empty when the text is well formed, else what is wrong with it.
std::string check_text(const char* text) {
  if (text == nullptr) return "no text";
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  // A text that opens with a face code has its four code bytes skipped before the count; if the
  // code is not in the table, the text fails.
  if (script_text_has_face_code(text)) {
    int32_t slot = -1;
    int8_t portrait = 0;
    if (!lookup_face_code(text, &slot, &portrait)) return "unknown face code";
    p += 4;
  } else if (p[0] == 'f') {
    return "broken face code";
  }
  int count = 0;
  // Steps two bytes at a time, so "ee" must start on an even offset after the face code; an odd
  // start fails the lead-byte test, since 'e' is not a lead byte.
  while (!(p[0] == 'e' && p[1] == 'e')) {
    if (p[0] == 0) return "NUL before \"ee\"";
    if (!is_lead_byte(p[0]) || !is_trail_byte(p[1])) return "not a two-byte character at " + std::to_string(count);
    p += 2;
    ++count;
  }
  // Every character can be valid and the line still fail: 43 pairs before "ee" is one too many.
  if (count > 42) return "more than 42 characters: " + std::to_string(count);
  // p[2] is the byte right after "ee", and it must be the terminating NUL.
  if (p[2] != 0) return "bytes after \"ee\"";
  return "";
}

// A linear search over the accepted portrait ids; 0 is in the list, so an empty slot passes.
bool is_known_portrait(int32_t id) {
  static const int32_t known[] = {0,   1,   2,   -1,  -2,  11,  51,  -11, -51, 31,  32,  33,  -31, 39,  -39, 41,
                                  42,  43,  -41, -19, -20, -21, -22, -23, -24, -45, -46, -47, -48, -50, -60};
  for (int32_t k : known)
    if (k == id) return true;
  return false;
}

TEST(ScriptLines, EveryLineIsWellFormed) {
  // 2465 is the same line total the fidelity test checks against the notes.
  ASSERT_EQ(all_lines().size(), 2465u);
  for (const LineRef& l : all_lines()) {
    ScriptAnswer a = look_up_line(l.event, l.step);
    EXPECT_EQ(check_text(a.text), "") << "event " << l.event << " line " << l.step;
  }
}

TEST(ScriptLines, EveryLineNamesOneSpeaker) {
  for (const LineRef& l : all_lines()) {
    SCOPED_TRACE("event " + std::to_string(l.event) + " line " + std::to_string(l.step));
    ScriptAnswer a = look_up_line(l.event, l.step);
    // At most one slot may hold a portrait; both may be 0 when the face code names the speaker.
    EXPECT_TRUE(a.portrait0 == 0 || a.portrait1 == 0) << "both portrait slots set";
    EXPECT_TRUE(is_known_portrait(a.portrait0));
    EXPECT_TRUE(is_known_portrait(a.portrait1));
    int32_t slot = -1;
    int8_t face = 0;
    bool has_face = lookup_face_code(a.text, &slot, &face);
    EXPECT_TRUE(has_face || a.portrait0 != 0 || a.portrait1 != 0) << "nobody speaks";
    // Help and narration are drawn from the left slot only.
    if (has_face && (face == SPEAKER_HELP || face == SPEAKER_NARRATION)) {
      EXPECT_EQ(slot, 1);
    }
    // Speakers without a face code of their own come from the table.
    if (!has_face) {
      EXPECT_NE(a.portrait0 + a.portrait1, 0);
    }
  }
}

TEST(ScriptLines, FixedCamerasLookAtTheRoom) {
  for (const LineRef& l : all_lines()) {
    ScriptAnswer a = look_up_line(l.event, l.step);
    if (a.camera_mode == 0) continue;
    SCOPED_TRACE("event " + std::to_string(l.event) + " line " + std::to_string(l.step));
    float d = 0;
    // The squared distance between eye and target over all three axes; its square root is compared
    // below.
    for (int k = 0; k < 3; ++k) d += (a.eye[k] - a.target[k]) * (a.eye[k] - a.target[k]);
    EXPECT_GT(std::sqrt(d), 300.0f) << "eye on top of its target";
    // Both points must lie within 4200 of the origin on x and z, with a height from 0 to 3000.
    for (const float* p : {a.eye, a.target}) {
      EXPECT_LE(std::fabs(p[0]), 4200.0f);
      EXPECT_LE(std::fabs(p[2]), 4200.0f);
      EXPECT_GE(p[1], 0.0f);
      EXPECT_LE(p[1], 3000.0f);
    }
  }
}

// Each case gives an inclusive range of steps that share one camera; floats are compared for exact
// equality, so the stored values must match to the bit.
TEST(ScriptLines, CameraExamplesOfTheNotes) {
  struct Case {
    int32_t event, first, last;
    float eye[3], target[3];
  } cases[] = {
      {2, 0, 13, {-1502, 800, -3500}, {-2000, 220, -1500}},
      {11, 1, 7, {2, 200, 2500}, {0, 220, 3500}},
      {670, 10, 10, {5, 720, -1000}, {2, 720, 2500}},
  };
  for (const Case& c : cases)
    for (int32_t s = c.first; s <= c.last; ++s) {
      ScriptAnswer a = look_up_line(c.event, s);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a.eye[k], c.eye[k]) << c.event << " line " << s;
        EXPECT_EQ(a.target[k], c.target[k]) << c.event << " line " << s;
      }
    }
}

TEST(ScriptLines, TextIsShiftJis) {
  // "fgkk" then 丘 (0x8B 0x75) and の (0x82 0xCC): the program carries Shift-JIS bytes.
  ScriptAnswer a = look_up_line(2, 0);
  const uint8_t expected[] = {'f', 'g', 'k', 'k', 0x8B, 0x75, 0x82, 0xCC};
  // The length is checked first so memcmp never reads past the end of a shorter text.
  ASSERT_GE(std::strlen(a.text), sizeof expected);
  EXPECT_EQ(std::memcmp(a.text, expected, sizeof expected), 0);
}

TEST(ScriptLines, MissingLinesAnswerTheBlankLine) {
  struct Case {
    int32_t event, step;
  } cases[] = {{1, 0}, {2, 15}, {2000, 0}, {1999, 0}, {4103, 0}, {3950, 0}, {2, -1}, {-5, 0}, {2210, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE("event " + std::to_string(c.event) + " line " + std::to_string(c.step));
    look_up_line(865, 4);  // leave values behind that the blank line must replace
    ScriptAnswer a = look_up_line(c.event, c.step);
    EXPECT_EQ(a.exists, 0);
    EXPECT_EQ(a.end_flag, 0);
    // A missing line asks for music -1, the same value the fidelity test expects for a line
    // without a request.
    EXPECT_EQ(a.music, -1);
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.code2, 0);
    EXPECT_EQ(a.portrait0, 0);
    EXPECT_EQ(a.portrait1, 0);
    EXPECT_EQ(a.camera_mode, 0);
    EXPECT_EQ(check_text(a.text), "");
    // Only full-width spaces (0x81 0x40) before the end marker.
    const char* p = a.text;
    // check_text has already found "ee" at a pair boundary, so this walk over pairs stops there.
    while (p[0] != 'e') {
      EXPECT_EQ(static_cast<uint8_t>(p[0]), 0x81);
      EXPECT_EQ(static_cast<uint8_t>(p[1]), 0x40);
      p += 2;
    }
  }
}

TEST(ScriptLines, AnswerDoesNotDependOnAreaFloorOrProgress) {
  // Each probe is read with area, floor and progress all 0, then with 16, 5 and 110; the two texts
  // are compared by content, not by pointer.
  const LineRef probes[] = {{2, 3}, {29, 2}, {850, 37}, {1050, 0}, {2006, 38}, {3954, 2}, {4056, 6}};
  for (const LineRef& p : probes) {
    ScriptAnswer base = look_up_line(p.event, p.step);
    ScriptAnswer other = look_up_line(p.event, p.step, 16, 5, 110);
    EXPECT_STREQ(base.text, other.text);
    EXPECT_EQ(base.code, other.code);
    EXPECT_EQ(base.music, other.music);
    EXPECT_EQ(base.camera_mode, other.camera_mode);
  }
}

// Two events that share a script answer the same for every line but the listed ones,
// where only the text (and, if said, the music) may differ.
void expect_shared(int32_t a_id, int32_t b_id, std::vector<int32_t> text_differs, bool music_may_differ = false) {
  SCOPED_TRACE(std::to_string(a_id) + " and " + std::to_string(b_id));
  // Walks a's lines only: b must have at least as many, but any lines b has beyond them are not
  // checked here.
  for (int32_t s = 0; look_up_line(a_id, s).exists; ++s) {
    ScriptAnswer a = look_up_line(a_id, s);
    ScriptAnswer b = look_up_line(b_id, s);
    ASSERT_EQ(b.exists, 1);
    bool differs = false;
    for (int32_t d : text_differs) differs |= d == s;
    if (differs)
      EXPECT_STRNE(a.text, b.text) << "line " << s;
    else
      EXPECT_STREQ(a.text, b.text) << "line " << s;
    EXPECT_EQ(a.end_flag, b.end_flag);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.code2, b.code2);
    // Music is compared on every line, except listed lines when music_may_differ is set.
    if (!(differs && music_may_differ)) {
      EXPECT_EQ(a.music, b.music) << "line " << s;
    }
    EXPECT_EQ(a.camera_mode, b.camera_mode);
    EXPECT_EQ(a.portrait0, b.portrait0);
    EXPECT_EQ(a.portrait1, b.portrait1);
  }
}

TEST(ScriptLines, SharedScripts) {
  // 1012 to 1014 must match 1011 on every line, with no line listed.
  for (int32_t id = 1012; id <= 1014; ++id) expect_shared(1011, id, {});
  for (int32_t id = 1032; id <= 1034; ++id) expect_shared(1031, id, {});
  for (int32_t id = 3952; id <= 3957; ++id) expect_shared(3951, id, {2});
  expect_shared(865, 866, {4, 5, 6, 7});
  expect_shared(1005, 1015, {3}, true);
  EXPECT_EQ(look_up_line(1005, 3).music, 12);
  EXPECT_EQ(look_up_line(1015, 3).music, 11);
  expect_shared(1024, 1025, {0});
  expect_shared(2040, 2041, {0});
  // The weekday line names a different place every day.
  for (int32_t a = 3951; a <= 3957; ++a)
    for (int32_t b = a + 1; b <= 3957; ++b) EXPECT_STRNE(look_up_line(a, 2).text, look_up_line(b, 2).text);
}

TEST(ScriptLines, FaceCodes) {
  struct Case {
    const char* text;
    // slot -1 and portrait 0 are also the values set before each call, so a code that is not found
    // must leave both outputs unchanged.
    int32_t found, slot, portrait;
  } cases[] = {
      {"fftw", 1, 0, 51},    {"fgrr", 1, 1, 1},   {"fgkk", 1, 1, -60}, {"ffid", 1, 0, -31},
      {"ffzz", 0, -1, 0},    {"fhrr", 0, -1, 0},  {"ff", 0, -1, 0},    {"ffr", 0, -1, 0},
      {"gfrr", 0, -1, 0},    {"", 0, -1, 0},
  };
  for (const Case& c : cases) {
    int32_t slot = -1;
    int8_t portrait = 0;
    EXPECT_EQ(lookup_face_code(c.text, &slot, &portrait), c.found) << c.text;
    EXPECT_EQ(slot, c.slot) << c.text;
    EXPECT_EQ(portrait, c.portrait) << c.text;
  }
  // The window skips the four bytes whenever the pair is there, known or not.
  EXPECT_EQ(script_text_has_face_code("ffzz"), 1);
  EXPECT_EQ(script_text_has_face_code("ffz"), 0);
  EXPECT_EQ(script_text_has_face_code(nullptr), 0);
}

}  // namespace
