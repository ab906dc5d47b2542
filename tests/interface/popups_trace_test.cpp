// Pop-ups and field messages: posting and eviction, dropped notices and
// alerts, per-slot copies of the text, the 24-pixel spacing, stacking of
// notices and alerts, pausing, modal screens and the number pop-up's path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actors/input.h"
#include "core/lookup_result.h"
#include "interface/drawing.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"

namespace {

// Fixture for the pop-up tests: each test starts from a reset game with the interface pictures
// loaded, every icon pop-up kind zeroed and an empty trace, and TearDown clears the pause, menu
// and dialogue flags the tests set so no test leaks them into the next.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    load_interface_images();
    memset(icon_popup_kind, 0, sizeof icon_popup_kind);
    KitTestClearTrace();
  }
  void TearDown() override {
    paused = 0;
    menu_open = 0;
    message_active = 0;
    KitTestReset();
  }
  // Fills all three field-message slots with the given timers, one kind and the text "old", so a
  // test can tell afterwards which single slot a new post replaced.
  void set_slots(int8_t t0, int8_t t1, int8_t t2, uint8_t kind = POPUP_MESSAGE) {
    const int8_t t[3] = {t0, t1, t2};
    for (int i = 0; i < 3; ++i) {
      popup_timer[i] = t[i];
      popup_kind[i] = kind;
      popup_text[i] = "old";
    }
  }
  // The show functions take no argument and read their text from lookup_result.text, so it has to
  // be set before each call.
  void post(const char* text, void (*how)(void)) {
    lookup_result.text = text;
    how();
  }
  // Arguments of the white (second) line of each shadowed text drawn, as "x y".
  std::vector<std::string> text_positions() {
    // Reading the positions clears the trace, so consecutive calls each report only what was drawn
    // since the previous call.
    std::vector<std::string> out;
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.op == "DrawStringWithFont" && e.args.find(" ffffff ") != std::string::npos) {
        int x, y;
        sscanf(e.args.c_str(), "%d %d", &x, &y);
        out.push_back(std::to_string(x) + " " + std::to_string(y));
      }
    KitTestClearTrace();
    return out;
  }
  std::vector<std::string> boxes() {
    // Unlike the other two readers this one leaves the trace in place, which is why a test calls
    // it before text_positions on the same frame.
    std::vector<std::string> out;
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.op == "DrawScreenBox") out.push_back(e.args);
    return out;
  }
  std::vector<std::string> parts() {
    std::vector<std::string> out;
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.op == "DrawGraphPart") out.push_back(e.args);
    KitTestClearTrace();
    return out;
  }
};

TEST_F(Popups, FieldMessageEvictsTheSlotClosestToRunningOut) {
  struct Case {
    int8_t t0, t1, t2;
    int slot;
  };
  // A new message takes the slot with the least time left, the lower index winning a tie:
  // {40,12,12} picks 1, {5,60,5} picks 0, and a timer of 0 counts as least, so {40,0,12} picks 1.
  for (Case c : {Case{40, 12, 12, 1}, Case{40, 60, 80, 0}, Case{5, 60, 5, 0}, Case{40, 0, 12, 1}}) {
    set_slots(c.t0, c.t1, c.t2);
    post("新しい", show_field_message);
    EXPECT_EQ(popup_timer[c.slot], 80) << (int)c.t0 << " " << (int)c.t1 << " " << (int)c.t2;
    EXPECT_EQ(popup_kind[c.slot], POPUP_MESSAGE);
    EXPECT_STREQ(popup_text[c.slot], "新しい");
    for (int i = 0; i < 3; ++i)
      if (i != c.slot) { EXPECT_STREQ(popup_text[i], "old"); }
  }
}

TEST_F(Popups, NoticesAndAlertsAreDroppedWhenFull) {
  // With every slot holding a running message, a notice or an alert is dropped instead of evicting
  // anything; only once slots are free does the notice get 120 frames and the alert 45.
  set_slots(40, 12, 12);
  post("通知", show_notice_message);
  post("警告", show_alert_message);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(popup_text[i], "old");
  EXPECT_EQ(popup_timer[1], 12);
  set_slots(40, 0, 0);
  popup_kind[1] = popup_kind[2] = POPUP_FREE;
  post("通知", show_notice_message);
  post("警告", show_alert_message);
  EXPECT_EQ(popup_kind[1], POPUP_NOTICE);
  EXPECT_EQ(popup_timer[1], 120);
  EXPECT_EQ(popup_kind[2], POPUP_ALERT);
  EXPECT_EQ(popup_timer[2], 45);
}

TEST_F(Popups, EachSlotKeepsItsOwnCopyOfTheText) {
  char buffer[300] = "HP 10";
  // Changing the caller's buffer after the post leaves the slot's text unchanged, so the slot
  // holds its own copy.
  post(buffer, show_field_message);
  snprintf(buffer, sizeof buffer, "HP 99");
  EXPECT_STREQ(popup_text[0], "HP 10");
  // A long text is cut at a character boundary.
  std::string long_text;
  for (int i = 0; i < 100; ++i) long_text += "あ";
  post(long_text.c_str(), show_notice_message);
  EXPECT_EQ(strlen(popup_text[1]), (size_t)FIELD_MESSAGE_BYTES - 2);
  // A null text is stored as an empty string rather than left unset.
  post(nullptr, show_alert_message);
  EXPECT_STREQ(popup_text[2], "");
}

TEST_F(Popups, StackedMessagesStay24PixelsApart) {
  post("first", show_field_message);
  // Ten drawn frames take the timer from 80 to 70, one per frame.
  for (int i = 0; i < 10; ++i) draw_field_messages();
  EXPECT_EQ(popup_timer[0], 70);
  post("second", show_field_message);
  KitTestClearTrace();
  // In the frame after the second post the older timer goes from 70 to 55 while the new one only
  // drops to 79.
  draw_field_messages();
  EXPECT_EQ(popup_timer[1], 79);
  EXPECT_EQ(popup_timer[0], 55);
  EXPECT_EQ(text_positions(), (std::vector<std::string>{"160 509", "160 519"}));
  // One frame later the two lines stand 24 apart (494 and 518), where a frame earlier they were
  // only 10 apart.
  draw_field_messages();
  EXPECT_EQ(text_positions(), (std::vector<std::string>{"160 494", "160 518"}));
  // During a dialogue the lines sit 120 pixels higher.
  message_active = 1;
  draw_field_messages();
  EXPECT_EQ(text_positions(), (std::vector<std::string>{"160 373", "160 397"}));
}

TEST_F(Popups, MessagesRunOutAndFreezeWhilePaused) {
  post("msg", show_field_message);
  paused = 1;
  // While paused the timer holds at 80, yet the message is still drawn in each of the five frames.
  for (int i = 0; i < 5; ++i) draw_field_messages();
  EXPECT_EQ(popup_timer[0], 80);
  EXPECT_EQ(text_positions().size(), 5u);
  paused = 0;
  // Unpaused, 80 frames run the timer to 0 and free the slot, after which a frame draws nothing at
  // all.
  for (int i = 0; i < 80; ++i) draw_field_messages();
  EXPECT_EQ(popup_timer[0], 0);
  EXPECT_EQ(popup_kind[0], POPUP_FREE);
  KitTestClearTrace();
  draw_field_messages();
  EXPECT_TRUE(KitTestTrace().empty());
}

TEST_F(Popups, NoticesAndAlertsStackUpward) {
  std::string twenty(20, 'x');
  post(twenty.c_str(), show_notice_message);
  post("ab", show_alert_message);
  draw_field_messages();
  // The 20-character notice gets a dark box with its text just inside it, while the alert's box
  // sits well above it.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"223 507 604 547 191919 1", "367 167 406 171 ff3232 1"}));
  EXPECT_EQ(text_positions(), (std::vector<std::string>{"264 508", "372 132"}));
  message_active = 1;
  draw_field_messages();
  EXPECT_EQ(text_positions(), (std::vector<std::string>{"264 388", "372 12"}));
  // Both timers lost two frames over the two draws: 120 to 118 and 45 to 43.
  EXPECT_EQ(popup_timer[0], 118);
  EXPECT_EQ(popup_timer[1], 43);
}

TEST_F(Popups, NumberPopupRisesOverThirtyFramesAlongItsPath) {
  // A single digit of value 0 starts at x 100 but is drawn at 196, and it keeps that x throughout
  // its rise.
  ASSERT_EQ(add_number_popup(100, 300, 0, DIGIT_LARGE_0), 1);
  std::vector<int> ys;
  for (int frame = 0; frame < 30; ++frame) {
    draw_number_popups();
    std::vector<std::string> p = parts();
    ASSERT_EQ(p.size(), 1u) << "frame " << frame;
    int x, y;
    sscanf(p[0].c_str(), "%d %d", &x, &y);
    EXPECT_EQ(x, 196);
    ys.push_back(y);
  }
  EXPECT_EQ(ys[0], 300);
  EXPECT_EQ(ys[1], 293);
  EXPECT_EQ(ys[4], 272);
  EXPECT_EQ(ys[5], 266);
  // The steps shrink as it rises: 7 pixels after the first frame, 6 between frames 4 and 5.
  EXPECT_EQ(ys[29], 172);  // 128 pixels above the start in its last frame
  EXPECT_EQ(number_popup_timer[0], 0);
  draw_number_popups();
  EXPECT_TRUE(parts().empty());
}

TEST_F(Popups, NumberPopupDigitsStylesAndClamping) {
  struct Case {
    int value, style;
    std::vector<std::string> want;
  };
  const GraphHandle d = digits_image;
  auto cell = [&](int x, int y, int sx, int sy, int w, int h) {
    char buf[96];
    snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d 1 0", x, y, sx, sy, w, h, d);
    return std::string(buf);
  };
  // Six digits give five cells that all come from one sheet cell, so the value is clamped; style 4
  // draws nothing.
  const Case cases[] = {
      {0, 0, {cell(196, 300, 0, 0, 32, 48)}},
      {1205, 1, {cell(100, 300, 32, 48, 32, 48), cell(132, 300, 64, 48, 32, 48), cell(164, 300, 0, 48, 32, 48),
                 cell(196, 300, 160, 48, 32, 48)}},
      {7, 2, {cell(196, 300, 224, 96, 32, 48), cell(228, 324, 80, 240, 40, 20)}},
      {7, 3, {cell(196, 300, 224, 144, 32, 48), cell(228, 324, 80, 260, 40, 20)}},
      {0, 5, {cell(196, 300, 0, 192, 128, 24)}},
      {0, 6, {cell(100, 300, 160, 192, 112, 48)}},
      {123456, 0, {cell(68, 300, 288, 0, 32, 48), cell(100, 300, 288, 0, 32, 48), cell(132, 300, 288, 0, 32, 48),
                   cell(164, 300, 288, 0, 32, 48), cell(196, 300, 288, 0, 32, 48)}},
      {5, 4, {}},
  };
  for (const Case& c : cases) {
    // The timers are cleared before each case so every case uses slot 0 and draws only its own
    // cells.
    memset(number_popup_timer, 0, sizeof number_popup_timer);
    add_number_popup(100, 300, c.value, c.style);
    draw_number_popups();
    EXPECT_EQ(parts(), c.want) << c.value << " style " << c.style;
  }
}

TEST_F(Popups, PausedMenusAndAFullPool) {
  add_number_popup(0, 100, 5, DIGIT_LARGE_0);
  add_number_popup(0, 100, 0, DIGIT_LABEL_BIG);
  // While paused, the plain number keeps its timer and y, but a label style still counts down and
  // moves up 7.
  paused = 1;
  draw_number_popups();
  EXPECT_EQ(number_popup_timer[0], 1);
  EXPECT_EQ(number_popup_y[0], 100);
  EXPECT_EQ(number_popup_timer[1], 2);  // labels keep rising while paused
  EXPECT_EQ(number_popup_y[1], 93);
  for (int i = 0; i < 30; ++i) draw_number_popups();
  EXPECT_EQ(number_popup_timer[1], 0);
  EXPECT_EQ(number_popup_timer[0], 1);
  paused = 0;
  menu_open = 1;
  KitTestClearTrace();
  // With a menu open nothing is drawn and the timer is not advanced.
  draw_number_popups();
  EXPECT_TRUE(KitTestTrace().empty());
  EXPECT_EQ(number_popup_timer[0], 1);
  menu_open = 0;

  memset(number_popup_timer, 0, sizeof number_popup_timer);
  for (int i = 0; i < NUMBER_POPUP_SLOTS; ++i) ASSERT_EQ(add_number_popup(i, 0, i, 0), 1);
  // Once the pool is full an add returns 0 and leaves the existing values untouched.
  EXPECT_EQ(add_number_popup(99, 0, 99, 0), 0);
  for (int i = 0; i < NUMBER_POPUP_SLOTS; ++i) EXPECT_EQ(number_popup_value[i], i);

  for (int i = 0; i < ICON_POPUP_SLOTS; ++i) add_icon_popup(1 + i, i, 0);
  // Once every icon slot is used, a further add changes no slot's kind.
  add_icon_popup(77, 0, 0);
  for (int i = 0; i < ICON_POPUP_SLOTS; ++i) EXPECT_EQ(icon_popup_kind[i], 1 + i);
}

}  // namespace
