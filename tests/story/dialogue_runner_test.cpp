// The dialogue runner frame by frame on the headless kit: the timing of a
// line, the typewriter, the line review, the end of an event, name plates,
// portraits, pictures and the camera hand-off, read from the draw trace and
// from what the runner hands to the event codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "interface/drawing.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "story/event_code_spy.h"
#include "story/script_catalogue.h"
#include "story/scripts.h"
#include "game_reset.h"

namespace {

// One traced DrawStringWithFont call read back: where the cell was drawn, its colour and edge
// colour, and the characters it drew.
struct TextDraw {
  int x = 0, y = 0;
  unsigned colour = 0, edge = 0;
  std::string text;
};

// Each test drives run_dialogue one frame at a time on the headless kit, then reads the draw trace
// and handed_codes() to see what the runner drew and which event codes it handed on.
class DialogueRunner : public ::testing::Test {
 protected:
  // The typewriter test calls SetUp again for each case, so every value set here must fully
  // replace what the case before it left behind.
  void SetUp() override {
    // The globals first: the kit is reset here with the pictures loaded.
    reset_game_globals();
    KitTestReset();
    KitTestSetMode(KIT_MODE_HEADLESS);
    load_interface_images();
    // A handle of -1 and a loaded id of 0 mean no portrait is loaded yet, so the first frame of an
    // event loads it afresh; the load counts in PortraitsLoadOnceAndDrawInTheirSlots depend on
    // this.
    portrait_images[0] = portrait_images[1] = -1;
    portrait_loaded_ids[0] = portrait_loaded_ids[1] = 0;
    scene_picture = -1;
    message_counter = 0;
    script_step = 0;
    review_state = REVIEW_OFF;
    review_max_step = 0;
    line_end_flag = 0;
    message_text = nullptr;
    portrait_ids[0] = portrait_ids[1] = 0;
    // The log is cleared so a test can read talk_log[0] as the event that just ended.
    for (int32_t& e : talk_log) e = 0;
    action_code = 0;
    scripted_camera_mode = 0;
    for (int k = 0; k < 3; ++k) scripted_camera_eye[k] = scripted_camera_target[k] = 0.0f;
    // The camera tests take the eye and target from actor slot 0, so every slot starts at the
    // origin.
    for (int s = 0; s < ACTOR_SLOT_COUNT; ++s) enemy_x[s] = enemy_y[s] = enemy_z[s] = 0.0f;
    handed_codes().clear();
    // The trace is cleared last, so the loads and draws made by load_interface_images above are
    // never counted by a test.
    KitTestClearTrace();
  }
  // Leaves no event running and no portrait or picture handle behind for the next test.
  void TearDown() override {
    message_active = 0;
    portrait_images[0] = portrait_images[1] = -1;
    portrait_loaded_ids[0] = portrait_loaded_ids[1] = 0;
    scene_picture = -1;
    explain_picture = (int8_t)255;
    KitTestReset();
  }

  void start(int32_t event) {
    event_id = event;
    message_counter = 0;
    message_active = 1;
  }
  // The action lasts for this single call and is then cleared, so the next frame sees no key
  // unless one is passed.
  void frame(int action = 0) {
    action_code = (int8_t)action;
    run_dialogue();
    action_code = 0;
  }
  // Runs frames until the next one is frame `k` of the line on show.
  void wait_for_line_frame(int32_t k) {
    // The guard stops the wait after 200 frames. The counter never passes 80, so any k above 80
    // would loop forever without it; the assert then reports where the counter stopped.
    for (int guard = 0; message_counter != k && guard < 200; ++guard) frame();
    ASSERT_EQ(message_counter, k);
  }
  // Decides on the 16th frame of each line until `step` is on show.
  void advance_to(int32_t step) {
    // Decide is taken from the 16th frame of a line, so the loop waits for that frame first. It
    // also stops if the event ends early, and the assert then shows the step it reached.
    while (script_step < step && message_active) {
      if (message_counter < 16) wait_for_line_frame(16);
      frame(DIALOGUE_ACTION_DECIDE);
    }
    ASSERT_EQ(script_step, step);
  }
  std::vector<std::string> traced(const char* op) {
    std::vector<std::string> out;
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.op == op) out.push_back(e.args);
    return out;
  }
  std::vector<TextDraw> text_draws() {
    std::vector<TextDraw> out;
    for (const std::string& args : traced("DrawStringWithFont")) {
      TextDraw t;
      int font = 0, used = 0;
      // %n stores how many characters the five numbers used, so the rest of the string is the
      // text; for example "64 472 ffffff 3 505050 あ" leaves "あ". The font handle is read and
      // dropped. If the scan stops early, used stays 0 and the whole string becomes the text.
      sscanf(args.c_str(), "%d %d %x %d %x %n", &t.x, &t.y, &t.colour, &font, &t.edge, &used);
      t.text = args.substr(used);
      out.push_back(t);
    }
    return out;
  }
  // The main (second) draw of each typed cell.
  std::vector<TextDraw> typed_cells() {
    std::vector<TextDraw> all = text_draws(), out;
    // Each typed cell is drawn twice, its shadow first, so the odd indices hold the main draws:
    // four draws 0..3 give the cells at 1 and 3.
    for (size_t i = 1; i < all.size(); i += 2) out.push_back(all[i]);
    return out;
  }
};

// message_text is compared with this string by content, not by pointer.
std::string line_text(int32_t event, int32_t step) { return look_up_line(event, step).text; }

// ---- timing ------------------------------------------------------------------------

TEST_F(DialogueRunner, FirstFrameStartsTheEventAndHandsOverLineZero) {
  start(2);
  frame();
  ASSERT_EQ(handed_codes().size(), 2u);
  EXPECT_EQ(handed_codes()[0].which, 21);
  EXPECT_EQ(handed_codes()[0].value, 102);
  EXPECT_EQ(handed_codes()[0].step, 0);
  EXPECT_EQ(handed_codes()[1].which, 22);
  EXPECT_EQ(handed_codes()[1].value, 0);
  // -7 leaves seven more frames before any text, which is the timing TextBeginsOnTheEighthFrame
  // checks.
  EXPECT_EQ(message_counter, -7);
  EXPECT_EQ(script_step, 0);
  EXPECT_EQ(sound_effect_request, 16);
  EXPECT_EQ(fade_kind, 3);
  EXPECT_EQ(fade_frames, 60);
  EXPECT_EQ(message_text, line_text(2, 0));
  EXPECT_EQ(portrait_ids[1], SPEAKER_NARRATION);  // "fgkk"
  EXPECT_TRUE(text_draws().empty());
}

// A fade already under way (kind 1, 16 frames) is kept instead of being replaced by the 3/60 fade
// that a fresh event sets.
TEST_F(DialogueRunner, AFadeAlreadyRunningIsKept) {
  fade_kind = 1;
  fade_frames = 16;
  start(3);
  frame();
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 16);
}

// Frames 1 to 7 count -7 up to -1 and draw nothing; the eighth frame draws the first two cells and
// leaves the counter at 2.
TEST_F(DialogueRunner, TextBeginsOnTheEighthFrame) {
  start(3);
  for (int f = 1; f <= 7; ++f) {
    frame();
    EXPECT_EQ(message_counter, f - 8) << "frame " << f;
  }
  EXPECT_TRUE(text_draws().empty());
  frame();
  EXPECT_EQ(typed_cells().size(), 2u) << "two cells on the line's first frame";
  EXPECT_EQ(message_counter, 2);
}

TEST_F(DialogueRunner, DecideIsTakenFromTheSixteenthFrameOfALine) {
  start(12);
  wait_for_line_frame(15);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(script_step, 0) << "frame 15 ignores decide";
  size_t before = handed_codes().size();
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(script_step, 1) << "frame 16 takes it";
  EXPECT_EQ(message_counter, 1);
  ASSERT_EQ(handed_codes().size(), before + 2);
  EXPECT_EQ(handed_codes()[before].value, 20);  // event 12 places the heroine on line 1
  EXPECT_EQ(message_text, line_text(12, 1));
  // The counter of a line stops at 80.
  for (int i = 0; i < 100; ++i) frame();
  // Even after 100 more frames the counter of a line stays at its cap of 80.
  EXPECT_EQ(message_counter, 80);
}

// Once line_end_flag is 1, decide needs 70 frames instead of 16, and on frame 70 it ends the event
// instead of advancing.
TEST_F(DialogueRunner, TheLastLineWaitsSeventyFrames) {
  start(3);
  advance_to(3);
  ASSERT_EQ(line_end_flag, 1);
  wait_for_line_frame(69);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 1) << "frame 69 ignores decide";
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 0) << "frame 70 ends the event";
}

TEST_F(DialogueRunner, AOneLineEventShowsItsLineThenEnds) {
  start(4012);
  wait_for_line_frame(69);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 1);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 0);
  EXPECT_EQ(talk_log[0], 4012);
}

// While a screen is open, a frame neither counts nor draws. With no event running, it also draws
// nothing.
TEST_F(DialogueRunner, NothingRunsWhileAScreenIsOpenOrNoEventRuns) {
  start(3);
  menu_open = 1;
  frame();
  EXPECT_EQ(message_counter, 0);
  EXPECT_TRUE(KitTestTrace().empty());
  menu_open = 0;
  message_active = 0;
  frame();
  EXPECT_TRUE(KitTestTrace().empty());
}

// ---- typewriter --------------------------------------------------------------------

// 42 different full-width characters: the 21 of the upper row, then the lower.
const char kUpper[] = "あいうえおかきくけこさしすせそたちつてとな";
// Each character here takes two bytes and fills one typed cell, which the cases' two-byte checks
// rely on.
const char kLower[] = "にぬねのはひふへほまみむめもやゆよらりるれ";

// A counter of c shows c + 1 cells, up to 42. A leading four-character code is skipped whether it
// is known or not, and "ee" or the NUL ends the text. The yellow colours come from -60 in slot 1
// or -50 in slot 0.
TEST_F(DialogueRunner, TypewriterCellsRowsAndColours) {
  std::string full = std::string(kUpper) + kLower;
  std::string yellow_text = std::string("fgkk") + kUpper + "ee";
  struct Case {
    std::string text;
    int32_t counter;
    int8_t p0, p1;
    size_t cells;
    std::string first;  // the first cell's two bytes
    bool yellow;
  } cases[] = {
      {full + "ee", 1, 0, 0, 2, "あ", false},
      {full + "ee", 5, 0, 0, 6, "あ", false},
      {full + "ee", 41, 0, 0, 42, "あ", false},
      {full + "あee", 80, 0, 0, 42, "あ", false},   // a 43rd cell is never looked at
      {"fgrr" + full + "ee", 41, 0, 0, 42, "あ", false},
      {"ffzz" + std::string(kUpper) + "ee", 41, 0, 0, 21, "あ", false},  // unknown pair, still skipped
      {std::string("かきくee"), 41, 0, 0, 3, "か", false},
      {std::string("かきく"), 41, 0, 0, 3, "か", false},                // no end marker: NUL ends it
      {std::string("ee"), 41, 0, 0, 0, "", false},
      {yellow_text, 41, 0, -60, 21, "あ", true},
      {std::string(kUpper) + "ee", 41, -50, 0, 21, "あ", true},           // help in slot 0 is yellow too
  };
  // SetUp runs for each case to clear the trace and the state. message_text points into c.text,
  // which outlives the frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.counter));
    SetUp();
    message_active = 1;
    event_id = 3;
    message_counter = c.counter;
    message_text = c.text.c_str();
    portrait_ids[0] = c.p0;
    portrait_ids[1] = c.p1;
    frame();
    std::vector<TextDraw> all = text_draws();
    ASSERT_EQ(all.size(), 2 * c.cells);
    for (size_t i = 0; i < c.cells; ++i) {
      const TextDraw& shadow = all[2 * i];
      const TextDraw& main = all[2 * i + 1];
      // The lower row starts at the same left edge: cell 21 gives 32 * 21 - 608 = 64, the x of
      // cell 0.
      int x = i < 21 ? 64 + 32 * (int)i : 32 * (int)i - 608;
      int y = i < 21 ? 472 : 512;
      EXPECT_EQ(main.x, x) << "cell " << i;
      EXPECT_EQ(main.y, y) << "cell " << i;
      EXPECT_EQ(shadow.x, x + 4);
      EXPECT_EQ(shadow.y, y + 4);
      EXPECT_EQ(main.text.size(), 2u);
      EXPECT_EQ(main.text, shadow.text);
      EXPECT_EQ(main.colour, c.yellow ? 0xffff32u : 0xffffffu);
      EXPECT_EQ(main.edge, c.yellow ? 0x505000u : 0x505050u);
      EXPECT_EQ(shadow.colour, c.yellow ? 0x7d7d00u : 0x7d7d7du);
    }
    if (c.cells > 0) { EXPECT_EQ(all[1].text, c.first); }
    // Cell 21 starts the lower row at the left edge again.
    if (c.cells == 42) { EXPECT_EQ(all[2 * 21 + 1].text, "に"); }
  }
}

// ---- review ------------------------------------------------------------------------

TEST_F(DialogueRunner, ReviewBrowsesBackAndForthWithoutReplayingCodes) {
  start(12);
  advance_to(3);
  size_t handed = handed_codes().size();
  scripted_camera_mode = 1;
  wait_for_line_frame(25);
  frame(DIALOGUE_ACTION_CAMERA);
  EXPECT_EQ(review_state, REVIEW_BROWSING);
  EXPECT_EQ(review_max_step, 3);
  EXPECT_EQ(script_step, 3);
  EXPECT_EQ(message_counter, 1);
  EXPECT_EQ(sound_effect_request, 16);
  struct Step {
    int key;
    int32_t want_step;
  } steps[] = {
      {DIALOGUE_ACTION_LEFT, 2},   {DIALOGUE_ACTION_LEFT, 1},   {DIALOGUE_ACTION_LEFT, 0},
      {DIALOGUE_ACTION_LEFT, 0},   // stops at line 0
      {DIALOGUE_ACTION_DECIDE, 0}, // decide does nothing while reviewing
      {DIALOGUE_ACTION_RIGHT, 1},  {DIALOGUE_ACTION_RIGHT, 2},  {DIALOGUE_ACTION_RIGHT, 3},
      {DIALOGUE_ACTION_RIGHT, 3},  // stops at the newest line
      {DIALOGUE_ACTION_LEFT, 2},
  };
  for (const Step& s : steps) {
    // Each move while browsing needs the counter to reach 10 first.
    if (message_counter < 10) wait_for_line_frame(10);
    frame(s.key);
    EXPECT_EQ(script_step, s.want_step) << "key " << s.key;
    EXPECT_EQ(review_state, REVIEW_BROWSING);
    EXPECT_EQ(message_text, line_text(12, s.want_step));
    EXPECT_EQ(scripted_camera_mode, 1) << "the camera keeps its mode";
  }
  // Browsing waits ten frames between moves.
  wait_for_line_frame(9);
  // On frame 9 the move is ignored, so the line stays at 2.
  frame(DIALOGUE_ACTION_LEFT);
  EXPECT_EQ(script_step, 2);
  // Leaving returns to the newest line; its codes are not run again.
  wait_for_line_frame(25);
  // Cancel on frame 25 returns to the newest line and brings back its end flag, without handing
  // its codes over again.
  frame(DIALOGUE_ACTION_CANCEL);
  EXPECT_EQ(review_state, REVIEW_OFF);
  EXPECT_EQ(script_step, 3);
  EXPECT_EQ(message_text, line_text(12, 3));
  EXPECT_EQ(line_end_flag, 1);
  EXPECT_EQ(handed_codes().size(), handed) << "no code was handed over while reviewing";
}

TEST_F(DialogueRunner, ReviewMarksShowWhereTheBrowsingCanGo) {
  start(12);
  advance_to(2);
  wait_for_line_frame(25);
  frame(DIALOGUE_ACTION_LEFT);  // left also opens the review
  ASSERT_EQ(review_state, REVIEW_BROWSING);
  // The trace is cleared so that only the draws of the next frame are checked.
  KitTestClearTrace();
  frame();
  std::vector<std::string> parts = traced("DrawGraphPart");
  auto drawn_at = [&](int x, int y) {
    for (const std::string& p : parts)
      if (p.rfind(std::to_string(x) + " " + std::to_string(y) + " ", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(drawn_at(16, 280)) << "the review box";
  EXPECT_TRUE(drawn_at(40, 304)) << "left arrow above line 0";
  EXPECT_FALSE(drawn_at(104, 304)) << "no right arrow on the newest line";
  EXPECT_TRUE(drawn_at(84, 304)) << "the step number's ones digit";
}

TEST_F(DialogueRunner, ReviewCannotStartOnLineZeroNorOverTheEndingPicture) {
  start(12);
  wait_for_line_frame(30);
  frame(DIALOGUE_ACTION_CAMERA);
  EXPECT_EQ(review_state, REVIEW_OFF);
  advance_to(1);
  load_picture(PICTURE_ENDING);
  wait_for_line_frame(30);
  frame(DIALOGUE_ACTION_CAMERA);
  EXPECT_EQ(review_state, REVIEW_OFF);
  // Before the counter passes 24 the key is ignored as well.
  load_picture(PICTURE_FIELD_MAP);
  advance_to(2);
  wait_for_line_frame(24);
  frame(DIALOGUE_ACTION_CAMERA);
  EXPECT_EQ(review_state, REVIEW_OFF);
  frame(DIALOGUE_ACTION_CAMERA);
  EXPECT_EQ(review_state, REVIEW_BROWSING);
}

TEST_F(DialogueRunner, LeavingTheReviewOnTheLastLineStillEndsAfterSeventyFrames) {
  start(515);
  advance_to(1);
  ASSERT_EQ(line_end_flag, 1);
  wait_for_line_frame(25);
  frame(DIALOGUE_ACTION_CAMERA);
  wait_for_line_frame(10);
  frame(DIALOGUE_ACTION_LEFT);
  EXPECT_EQ(line_end_flag, 0);
  wait_for_line_frame(25);
  frame(DIALOGUE_ACTION_CAMERA);
  EXPECT_EQ(line_end_flag, 1);
  EXPECT_EQ(review_state, REVIEW_OFF);
  wait_for_line_frame(70);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 0);
  int scene_actions = 0;
  for (const HandedCode& h : handed_codes()) scene_actions += h.which == 0;
  EXPECT_EQ(scene_actions, 1);
}

// ---- the end of an event -------------------------------------------------------------

TEST_F(DialogueRunner, EndingShiftsTheLogReleasesFacingsAndRunsTheSceneActionOnce) {
  // Ending puts the event id in front of the log: 7, 8, 9, 10 becomes 515, 7, 8, 9, and the oldest
  // entry, 10, drops out.
  talk_log[0] = 7;
  talk_log[1] = 8;
  talk_log[2] = 9;
  talk_log[3] = 10;
  // Slots 0 to 5 are set, so the test can check that only slots 0 to 4 are released.
  for (int s = 0; s <= 5; ++s) enemy_facing_key[s] = 2;
  start(515);
  advance_to(1);
  scripted_camera_mode = 1;
  wait_for_line_frame(70);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 0);
  EXPECT_EQ(message_counter, 0);
  EXPECT_EQ(scripted_camera_mode, 0);
  // The end's fade (kind 2) gives way to the fade of the scene action that
  // follows it: 515 ends by going up a floor.
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 16);
  EXPECT_EQ(field_request, REQUEST_LEAVE_FLOOR);
  EXPECT_EQ(talk_log[0], 515);
  EXPECT_EQ(talk_log[1], 7);
  EXPECT_EQ(talk_log[2], 8);
  EXPECT_EQ(talk_log[3], 9);
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(enemy_facing_key[s], 0);
  EXPECT_EQ(enemy_facing_key[5], 2) << "only the five enemy slots";
  ASSERT_FALSE(handed_codes().empty());
  // The last code handed over is the scene action, code 0 with 70, and the same 70 is found in
  // scratch_cell[1].
  EXPECT_EQ(handed_codes().back().which, 0);
  EXPECT_EQ(handed_codes().back().value, 70);
  EXPECT_EQ(scratch_cell[1], 70);
  size_t handed = handed_codes().size();
  KitTestClearTrace();
  // With no event running, more decide frames hand over nothing and draw nothing.
  for (int i = 0; i < 5; ++i) frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(handed_codes().size(), handed) << "the scene action runs once";
  EXPECT_TRUE(KitTestTrace().empty());
  // The next event starts afresh.
  start(3);
  frame();
  EXPECT_EQ(script_step, 0);
  EXPECT_EQ(message_counter, -7);
}

// Event 1 has no script, so it ends on its first frame: nothing is drawn, no code is handed over,
// and the log keeps 42.
TEST_F(DialogueRunner, AnEventWithoutAScriptEndsAtOnce) {
  talk_log[0] = 42;
  start(1);
  frame();
  EXPECT_EQ(message_active, 0);
  EXPECT_EQ(message_counter, 0);
  EXPECT_EQ(talk_log[0], 42) << "nothing was shown, nothing is logged";
  EXPECT_TRUE(handed_codes().empty());
  EXPECT_TRUE(text_draws().empty());
}

// With the flag cleared, decide on frame 16 tries to go past the last line. The event ends and is
// logged instead of waiting for 70 frames.
TEST_F(DialogueRunner, AScriptThatRunsOutEndsInsteadOfWaiting) {
  start(3);
  advance_to(3);
  line_end_flag = 0;  // as if the last line had lost its end flag
  size_t handed = handed_codes().size();
  wait_for_line_frame(16);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 0);
  EXPECT_EQ(talk_log[0], 3);
  EXPECT_EQ(handed_codes().size(), handed) << "no line, no codes, no scene action";
}

// ---- plates and portraits ------------------------------------------------------------

TEST_F(DialogueRunner, SpeakerPlates) {
  // Each pair of slot ids gives a plate text and side. Where both slots name someone, the rule
  // checked later wins, as the (1, 11) case shows.
  struct Case {
    int8_t p0, p1;
    const char* text;
    int side;  // 0 none, 1 left, 2 right
  } cases[] = {
      {11, 0, "ティルフィリス", 2},  {0, -11, "ティルフィリス", 1}, {0, 51, "ティルフィリス", 2},
      {-51, 0, "ティルフィリス", 2}, {0, 1, "verire", 1},         {-2, 0, "verire", 2},
      {1, 11, "verire", 2},         // a later rule wins
      {0, 33, "ネクロマンサー", 1},  {-31, 0, "ネクロマンサー", 2}, {39, 0, "フードの女", 2},
      {0, -41, "シア", 1},           {43, 0, "シア", 2},           {0, -20, "妖精", 1},
      {-21, 0, "金の試練", 1},       {0, -22, "水の試練", 1},       {0, -23, "火の試練", 1},
      {0, -24, "魔物", 1},           {0, -19, "魔物化した精霊", 1}, {0, -45, "石版", 1},
      {0, -46, "立て札", 1},         {-47, 0, "本", 1},             {0, -48, "看板", 1},
      {-50, 0, "ヘルプ", 1},         {0, -60, "　", 0},             {0, 0, "　", 0},
      {71, 0, "　", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p0) + ", " + std::to_string(c.p1));
    portrait_ids[0] = c.p0;
    portrait_ids[1] = c.p1;
    KitTestClearTrace();
    draw_speaker_plate();
    EXPECT_STREQ(speaker_plate_text, c.text);
    std::vector<std::string> names = traced("DrawStringDefaultFont");
    std::vector<std::string> frames = traced("DrawGraphPart");
    if (c.side == 0) {
      EXPECT_TRUE(names.empty());
      EXPECT_TRUE(frames.empty());
      continue;
    }
    // A left plate has its frame at x 16 and its name at x 38; a right plate uses 556 and 582.
    int fx = c.side == 1 ? 16 : 556, nx = c.side == 1 ? 38 : 582;
    ASSERT_EQ(names.size(), 2u);
    // The name is drawn twice: first in grey two pixels right of and below the white one at (nx,
    // 408).
    EXPECT_EQ(names[0].rfind(std::to_string(nx + 2) + " 410 7d7d7d ", 0), 0u) << names[0];
    EXPECT_EQ(names[1], std::to_string(nx) + " 408 ffffff " + c.text);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].rfind(std::to_string(fx) + " 384 ", 0), 0u) << frames[0];
    // The frame is ten tile draws, starting at y 384.
    EXPECT_EQ(frames.size(), 10u) << "a frame of 5 x 2 tiles";
  }
}

// A known four-character code at the start of the text changes one slot: "ffji" sets slot 0, while
// "fgrd" and "fgkk" set slot 1. An unknown code, or none at all, leaves both slots as they were.
TEST_F(DialogueRunner, FaceCodesChooseTheSpeaker) {
  struct Case {
    const char* text;
    int8_t p0, p1;
  } cases[] = {
      {"ffjiあee", 41, 5}, {"fgrdあee", 9, -1}, {"fgkkあee", 9, -60}, {"ffzzあee", 9, 5}, {"あee", 9, 5},
  };
  for (const Case& c : cases) {
    portrait_ids[0] = 9;
    portrait_ids[1] = 5;
    message_text = c.text;
    apply_face_code();
    EXPECT_EQ(portrait_ids[0], c.p0) << c.text;
    EXPECT_EQ(portrait_ids[1], c.p1) << c.text;
  }
}

// Event 450 shows face 51 twice but loads its file only once, and loads the heroine's picture
// once.
TEST_F(DialogueRunner, PortraitsLoadOnceAndDrawInTheirSlots) {
  start(450);  // the mentor's face (51), the heroine (1), the mentor's face again
  frame();
  EXPECT_EQ(portrait_ids[0], 51);
  EXPECT_EQ(portrait_loaded_ids[0], 51);
  advance_to(2);
  EXPECT_EQ(portrait_ids[0], 51);
  int loads_of_face = 0, loads_of_heroine = 0;
  for (const std::string& path : traced("LoadGraphFile")) {
    loads_of_face += path.find("kao_te1.png") != std::string::npos;
    loads_of_heroine += path.find("p_roze04.png") != std::string::npos;
  }
  EXPECT_EQ(loads_of_face, 1);
  EXPECT_EQ(loads_of_heroine, 1);
  KitTestClearTrace();
  frame();
  std::vector<std::string> pictures = traced("DrawGraphAt");
  ASSERT_EQ(pictures.size(), 1u);
  // The slot 0 portrait is drawn at (24, 304) from the handle in portrait_images[0].
  EXPECT_EQ(pictures[0], "24 304 " + std::to_string(portrait_images[0]) + " 1");
  // Another user of the slot loads something else; the runner loads the face again.
  load_portrait(11, 0);
  KitTestClearTrace();
  frame();
  // The runner sees that the slot's loaded id no longer matches and loads face 51 again, with
  // exactly one file load.
  EXPECT_EQ(portrait_loaded_ids[0], 51);
  EXPECT_EQ(traced("LoadGraphFile").size(), 1u);
}

// Slot 1 at -1 still gives the plate "verire" but loads and draws no portrait.
TEST_F(DialogueRunner, HiddenSpeakersHaveAPlateButNoPicture) {
  message_active = 1;
  event_id = 3;
  message_counter = 5;
  message_text = "あee";
  portrait_ids[0] = 0;
  portrait_ids[1] = -1;
  frame();
  EXPECT_TRUE(traced("DrawGraphAt").empty());
  EXPECT_TRUE(traced("LoadGraphFile").empty());
  EXPECT_STREQ(speaker_plate_text, "verire");
}

// ---- pictures ----------------------------------------------------------------------

TEST_F(DialogueRunner, PicturesZoomFadeAndStand) {
  // A positive offset zooms the picture down by one step per frame: 200 stretches it to (-400,
  // -300) and 1600 by 1200, and 199 to (-398, -298) and 1596 by 1197. At 0 it stands at (0, 0). A
  // negative offset draws it with a blend of 248, resets the blend, and climbs toward 0.
  message_active = 1;
  event_id = 3;
  message_counter = 5;
  message_text = "あee";
  load_picture(PICTURE_DREAM_SHIP);
  GraphHandle ship = scene_picture;
  ASSERT_GT(ship, 0);
  std::string h = std::to_string(ship);
  struct Case {
    int32_t offset;
    std::vector<std::string> stretched, at, blend;
    int32_t offset_after;
  } cases[] = {
      {200, {"-400 -300 1600 1200 " + h + " 1"}, {}, {}, 199},
      {199, {"-398 -298 1596 1197 " + h + " 1"}, {}, {}, 198},
      {0, {}, {"0 0 " + h + " 1"}, {}, 0},
      {-32, {}, {"0 0 " + h + " 1"}, {"1 248", "0 0"}, -31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    explain_picture_offset = c.offset;
    KitTestClearTrace();
    frame();
    EXPECT_EQ(traced("DrawGraphStretched"), c.stretched);
    EXPECT_EQ(traced("DrawGraphAt"), c.at);
    EXPECT_EQ(traced("SetBlendMode"), c.blend);
    EXPECT_EQ(explain_picture_offset, c.offset_after);
  }
  // The last fade frame hands the screen back to the field map picture.
  explain_picture_offset = -1;
  // At -1 the fade ends: the picture goes back to the field map and the offset to 0, so the next
  // frame draws no picture.
  frame();
  EXPECT_EQ(explain_picture, PICTURE_FIELD_MAP);
  EXPECT_EQ(explain_picture_offset, 0);
  KitTestClearTrace();
  frame();
  EXPECT_TRUE(traced("DrawGraphAt").empty());
  // Help pictures stand in their box.
  load_picture(PICTURE_HELP_1 + 2);
  KitTestClearTrace();
  frame();
  EXPECT_EQ(traced("DrawGraphStretched"),
            (std::vector<std::string>{"40 80 720 400 " + std::to_string(scene_picture) + " 1"}));
}

// The message window is detected by its tile at (16, 452). The ending picture covers it, and
// setting PICTURE_ENDING_WINDOW brings it back while the ending picture is still drawn at (0, 0).
TEST_F(DialogueRunner, TheEndingPictureHidesTheWindowUntilItsWindowReturns) {
  message_active = 1;
  event_id = 3;
  message_counter = 5;
  message_text = "あee";
  auto window_drawn = [&]() {
    for (const std::string& p : traced("DrawGraphPart"))
      if (p.rfind("16 452 ", 0) == 0) return true;
    return false;
  };
  frame();
  EXPECT_TRUE(window_drawn());
  load_picture(PICTURE_ENDING);
  GraphHandle ending = scene_picture;
  KitTestClearTrace();
  frame();
  EXPECT_FALSE(window_drawn());
  EXPECT_EQ(traced("DrawGraphAt"), (std::vector<std::string>{"0 0 " + std::to_string(ending) + " 1"}));
  explain_picture = PICTURE_ENDING_WINDOW;  // what the ending's last line asks for
  KitTestClearTrace();
  frame();
  EXPECT_TRUE(window_drawn());
  EXPECT_EQ(traced("DrawGraphAt"), (std::vector<std::string>{"0 0 " + std::to_string(ending) + " 1"}));
}

// Ending an event puts the field map picture back and clears a zoom still under way.
TEST_F(DialogueRunner, EndingAnEventPutsAwayItsPictureAndZoom) {
  start(3);
  advance_to(3);
  load_picture(PICTURE_DREAM_SHIP);
  explain_picture_offset = 150;
  wait_for_line_frame(70);
  frame(DIALOGUE_ACTION_DECIDE);
  EXPECT_EQ(message_active, 0);
  EXPECT_EQ(explain_picture, PICTURE_FIELD_MAP);
  EXPECT_EQ(explain_picture_offset, 0);
}

// ---- camera ------------------------------------------------------------------------

TEST_F(DialogueRunner, CameraHandOff) {
  enemy_x[0] = 100.0f;
  enemy_y[0] = 300.0f;
  enemy_z[0] = 2000.0f;
  start(2);
  frame();
  EXPECT_EQ(scripted_camera_mode, CAMERA_FIXED);
  EXPECT_EQ(scripted_camera_eye[0], -1502.0f);
  EXPECT_EQ(scripted_camera_target[2], -1500.0f);
  // Lines 3..5 look at actor slot 0.
  advance_to(3);
  EXPECT_EQ(scripted_camera_mode, CAMERA_FIXED);
  EXPECT_EQ(scripted_camera_eye[0], 100.0f);
  EXPECT_EQ(scripted_camera_eye[1], 520.0f);
  EXPECT_EQ(scripted_camera_eye[2], 1500.0f);
  EXPECT_EQ(scripted_camera_target[0], 102.0f);
  EXPECT_EQ(scripted_camera_target[1], 500.0f);
  EXPECT_EQ(scripted_camera_target[2], 2000.0f);
  advance_to(14);
  EXPECT_EQ(scripted_camera_mode, CAMERA_FOLLOW);
}

TEST_F(DialogueRunner, TheCraneContinuesWhereItIs) {
  start(670);
  advance_to(10);
  EXPECT_EQ(scripted_camera_mode, CAMERA_CRANE);
  EXPECT_EQ(scripted_camera_eye[1], 720.0f);
  // The main loop has moved the crane meanwhile.
  scripted_camera_eye[1] = 800.0f;
  scripted_camera_eye[2] = -1080.0f;
  scripted_camera_target[1] = 680.0f;
  advance_to(11);
  EXPECT_EQ(scripted_camera_mode, CAMERA_CRANE_CONTINUE);
  EXPECT_EQ(scripted_camera_eye[1], 800.0f);
  EXPECT_EQ(scripted_camera_eye[2], -1080.0f);
  EXPECT_EQ(scripted_camera_target[1], 680.0f);
  advance_to(13);
  EXPECT_EQ(scripted_camera_mode, CAMERA_FIXED);
  EXPECT_EQ(scripted_camera_eye[1], 620.0f) << "a fixed line brings its own eye";
}

}  // namespace
