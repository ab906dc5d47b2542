// A menu screen driven headless: the kit in trace mode with the interface
// pictures loaded, one frame of the screens per key, and lookups of what the
// frame drew from the kit's call trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "platform/kit_test.h"

class ScreenFixture : public ::testing::Test {
 protected:
  // The menu open on `screen` with its cursor at the top and no key held off.
  void open_screen(int8_t screen) {
    KitTestReset();
    KitTestSetMode(KIT_MODE_HEADLESS);
    load_interface_images();
    menu_open = 1;
    screen_id = screen;
    cursor_column = cursor_row = cursor_category = 0;
    menu_input_cooldown = 0;
    home_backdrop = 0;
    KitTestClearTrace();
  }
  void TearDown() override {
    menu_open = 0;
    home_backdrop = 0;
    KitTestReset();
  }
  // What the main loop runs after the screens in the same frame, where a test
  // needs it.
  virtual void after_screens() {}
  // One frame with these input bytes (they are written fresh every frame).
  void frame(int8_t action = 0, int8_t x = 0, int8_t z = 0) {
    action_code = action;
    input_x_dir = x;
    input_z_dir = z;
    update_menu_screens();
    after_screens();
    action_code = 0;
    input_x_dir = input_z_dir = 0;
  }
  // A key press that the step cooldown does not hold back.
  void key(int8_t action, int8_t x = 0, int8_t z = 0) {
    menu_input_cooldown = 0;
    frame(action, x, z);
  }
  // Any kit call since the last clear whose arguments hold `text`.
  static bool drew(const std::string& text) {
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.args.find(text) != std::string::npos) return true;
    return false;
  }
  // A text drawn with its top-left corner at (x, y) by any of the text calls,
  // in `colour` (0xRRGGBB) when one is given.
  static bool text_at(int x, int y, const std::string& text, int colour = -1) {
    char head[48];
    if (colour >= 0) snprintf(head, sizeof head, "%d %d %06x ", x, y, (unsigned)colour);
    else snprintf(head, sizeof head, "%d %d ", x, y);
    for (const KitTraceEntry& e : KitTestTrace())
      if ((e.op == "DrawFormattedString" || e.op == "DrawStringDefaultFont" || e.op == "DrawStringWithFont") &&
          e.args.rfind(head, 0) == 0 && e.args.find(text) != std::string::npos)
        return true;
    return false;
  }
  // Any picture cell drawn at (x, y).
  static bool part_at(int x, int y) {
    char head[32];
    snprintf(head, sizeof head, "%d %d ", x, y);
    for (const KitTraceEntry& e : KitTestTrace())
      if (e.op == "DrawGraphPart" && e.args.rfind(head, 0) == 0) return true;
    return false;
  }
};
