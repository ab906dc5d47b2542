// Alt+Enter belongs to the window: it toggles full screen, and the Enter of
// the combination never reaches the game as a decide press, however the keys
// are pressed and released around it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "test_support.h"

namespace {

// One frame of a key sequence: the script lines pressed or released at its
// start ("down KEY_LALT"), and whether the game then sees Enter held.
struct Frame {
  std::vector<const char*> lines;
  bool enter_seen;
};

struct Case {
  const char* name;
  std::vector<Frame> frames;
  int toggles;
};

const Case kCases[] = {
    {"alt, enter, enter up, alt up",
     {{{"down KEY_LALT"}, false},
      {{"down KEY_RETURN"}, false},
      {{}, false},
      {{"up KEY_RETURN"}, false},  // the frame Enter is let go
      {{"up KEY_LALT"}, false}},
     1},
    {"alt released before enter",
     {{{"down KEY_LALT"}, false},
      {{"down KEY_RETURN"}, false},
      {{"up KEY_LALT"}, false},  // Enter still held: still the window's
      {{}, false},
      {{"up KEY_RETURN"}, false},
      {{"down KEY_RETURN"}, true},  // a later press alone is the game's
      {{"up KEY_RETURN"}, false}},
     1},
    {"alt and enter in one frame",
     {{{"down KEY_LALT", "down KEY_RETURN"}, false},
      {{"up KEY_RETURN", "up KEY_LALT"}, false}},
     1},
    {"enter held, then alt",  // the game's press; Alt joining it toggles nothing
     {{{"down KEY_RETURN"}, true},
      {{"down KEY_LALT"}, true},
      {{}, true},
      {{"up KEY_RETURN"}, false},
      {{"up KEY_LALT"}, false}},
     0},
    {"keypad enter",
     {{{"down KEY_LALT"}, false},
      {{"down KEY_NUMPADENTER"}, false},
      {{"up KEY_LALT"}, false},
      {{"up KEY_NUMPADENTER"}, false},
      {{"down KEY_NUMPADENTER"}, true},  // alone it decides like Enter
      {{"up KEY_NUMPADENTER"}, false}},
     1},
    {"right alt, twice while alt is held",
     {{{"down KEY_RALT"}, false},
      {{"down KEY_RETURN"}, false},
      {{"up KEY_RETURN"}, false},
      {{"down KEY_RETURN"}, false},
      {{"up KEY_RETURN"}, false},
      {{"up KEY_RALT"}, false}},
     2},
    {"both enters, only one with alt",
     {{{"down KEY_NUMPADENTER"}, true},
      {{"down KEY_LALT"}, true},
      {{"down KEY_RETURN"}, true},  // the keypad's Enter is still the game's
      {{"up KEY_NUMPADENTER"}, false},
      {{"up KEY_LALT", "up KEY_RETURN"}, false}},
     1},
};

class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override { reset_headless_kit(); }
  void TearDown() override {
    unsetenv("ORVANTA_KIT_SCRIPT");
    reset_headless_kit();
  }
};

// The sequences played as input scripts of a run, through the kit's own
// handling of key presses.
TEST_F(WindowKeys, AltEnterNeverReachesTheGameAsADecidePress) {
  std::string dir = make_temp_dir("window-keys");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string script;
    for (size_t f = 0; f < c.frames.size(); ++f)
      for (const char* line : c.frames[f].lines) script += std::to_string(f + 1) + " " + line + "\n";
    write_file(dir, "script.txt", script);
    reset_headless_kit();
    setenv("ORVANTA_KIT_SCRIPT", (dir + "/script.txt").c_str(), 1);
    ASSERT_EQ(InitializeLibrary(), 0);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      PumpWindowMessages();
      EXPECT_EQ(IsKeyDown(KEY_RETURN) != 0, c.frames[f].enter_seen) << "frame " << f + 1;
    }
    EXPECT_EQ(KitTestFullscreenToggles(), c.toggles);
    ShutdownLibrary();
  }
}

// The test hook presses keys the same way.
TEST_F(WindowKeys, TestHookKeysGoThroughTheSameHandling) {
  EXPECT_FALSE(KitTestKeyEvent("KEY_NO_SUCH_KEY", true));
  ASSERT_TRUE(KitTestKeyEvent("KEY_LALT", true));
  KitTestSetKey(KEY_RETURN, true);
  EXPECT_EQ(IsKeyDown(KEY_RETURN), 0);
  PumpWindowMessages();
  EXPECT_EQ(IsKeyDown(KEY_RETURN), 0);
  EXPECT_EQ(KitTestFullscreenToggles(), 1);
  KitTestSetKey(KEY_RETURN, false);
  ASSERT_TRUE(KitTestKeyEvent("KEY_LALT", false));
  KitTestSetKey(KEY_RETURN, true);
  PumpWindowMessages();
  EXPECT_NE(IsKeyDown(KEY_RETURN), 0);
  EXPECT_EQ(KitTestFullscreenToggles(), 1);
}

// The keyboard's own events in a window: a fresh Enter with Alt toggles, the
// auto-repeat of a held Enter does not.
TEST(WindowKeysInAWindow, KeyboardEventsToggleOnAFreshPressOnly) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string saved_dir = KitTestGetGameDir();
  KitTestReset();
  KitTestSetMode(KIT_MODE_WINDOW);
  ASSERT_EQ(InitializeLibrary(), 0) << "no offscreen GL context";
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  auto push = [&](Uint32 type, SDL_Scancode sc, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  EXPECT_FALSE(fullscreen());
  push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 0);
  PumpWindowMessages();
  EXPECT_EQ(KitTestFullscreenToggles(), 1);
  EXPECT_TRUE(fullscreen());
  push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1);
  push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1);
  PumpWindowMessages();
  EXPECT_EQ(KitTestFullscreenToggles(), 1);
  push(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT, 0);
  push(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0);
  PumpWindowMessages();
  EXPECT_EQ(KitTestFullscreenToggles(), 2);
  EXPECT_FALSE(fullscreen());
  push(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0);
  push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 0);  // Enter alone
  PumpWindowMessages();
  EXPECT_EQ(KitTestFullscreenToggles(), 2);
  ShutdownLibrary();
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  KitTestSetGameDir(saved_dir.c_str());
}

}  // namespace

// A script line the kit cannot read is told on stderr with its line number,
// never dropped without a word; the lines around it still play.
TEST_F(WindowKeys, ScriptLinesTheKitCannotReadAreTold) {
  struct Case {
    const char* line;
    const char* told;  // nullptr: read without a word
  };
  const Case cases[] = {
      {"1 down KEY_NO_SUCH_KEY", "kit: script line 2: no key named \"KEY_NO_SUCH_KEY\""},
      {"1 up", "kit: script line 2: no key named \"\""},
      {"down KEY_Z", "kit: script line 2 not understood: down KEY_Z"},
      {"-1 down KEY_Z", "kit: script line 2 not understood: -1 down KEY_Z"},
      {"99999999999999999999999 down KEY_Z", "kit: script line 2 not understood: 99999999999999999999999 down KEY_Z"},
      {"12", "kit: script line 2 not understood: 12"},
      {"1 pad 4294967297", "kit: script line 2: pad wants button bits 0..0xffff"},
      {"1 pad 1x", "kit: script line 2: pad wants button bits 0..0xffff"},
      {"1 pad -1", "kit: script line 2: pad wants button bits 0..0xffff"},
      {"1 pad 0x800", nullptr},
      {"   # only a comment", nullptr},
      {"", nullptr},
  };
  std::string dir = make_temp_dir("window-script-lines");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    write_file(dir, "script.txt", std::string("1 down KEY_RETURN\n") + c.line + "\n3 up KEY_RETURN\n");
    reset_headless_kit();
    setenv("ORVANTA_KIT_SCRIPT", (dir + "/script.txt").c_str(), 1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(InitializeLibrary(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.told)
      EXPECT_NE(err.find(std::string(c.told) + "\n"), std::string::npos) << err;
    else
      EXPECT_EQ(err.find("kit: script line"), std::string::npos) << err;
    PumpWindowMessages();
    EXPECT_NE(IsKeyDown(KEY_RETURN), 0);
    PumpWindowMessages();
    PumpWindowMessages();
    PumpWindowMessages();
    EXPECT_EQ(IsKeyDown(KEY_RETURN), 0);
    ShutdownLibrary();
  }
}
