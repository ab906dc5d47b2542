// Reading the devices into the input bytes: the pad through its bindings,
// the cursor keys, both numeric-keypad modes, the bound keys in their
// priority order, the climb lock, and binding codes the game does not know.
#include "input_fixture.h"

namespace input_test {
namespace {

struct KeysCase {
  std::initializer_list<int> keys;
  int x, z;
};

TEST_F(InputTest, CursorKeysTheLaterTestWins) {
  const KeysCase cases[] = {
      {{KEY_LEFT}, 4, 0},           {{KEY_RIGHT}, 6, 0},         {{KEY_UP}, 0, 8},
      {{KEY_DOWN}, 0, 2},           {{KEY_UP, KEY_DOWN}, 0, 2},  {{KEY_LEFT, KEY_RIGHT}, 6, 0},
      {{KEY_UP, KEY_LEFT}, 4, 8},   {{KEY_NUMPAD7}, 4, 8},       {{KEY_NUMPAD3}, 6, 2},
      {{KEY_NUMPAD9, KEY_NUMPAD1}, 4, 2},
  };
  for (const KeysCase& c : cases) {
    hold(c.keys);
    clear_frame_bytes();
    read_input_devices();
    EXPECT_EQ(input_x_dir, c.x);
    EXPECT_EQ(input_z_dir, c.z);
  }
}

TEST_F(InputTest, PadDirectionsAndButtons) {
  key_bindings[0] = ACTION_DECIDE;
  key_bindings[3] = ACTION_ALT_5;
  key_bindings[5] = ACTION_MENU;
  struct Case {
    int bits, x, z, command, alt;
  };
  const Case cases[] = {
      {PAD_BIT_UP, 0, 8, 0, 0},
      {PAD_BIT_UP | PAD_BIT_DOWN, 0, 2, 0, 0},       // down wins
      {PAD_BIT_LEFT | PAD_BIT_RIGHT, 4, 0, 0, 0},    // left wins
      {PAD_BIT_BUTTON_0, 0, 0, ACTION_DECIDE, 0},
      {PAD_BIT_BUTTON_0 | PAD_BIT_BUTTON_3, 0, 0, ACTION_DECIDE, ACTION_ALT_5},  // held together
      {PAD_BIT_BUTTON_0 | PAD_BIT_BUTTON_5, 0, 0, ACTION_MENU, 0},               // the later button
      {PAD_BIT_BUTTON_0 | PAD_BIT_BUTTON_1, 0, 0, 0, 0},  // an unbound button held later writes 0
  };
  for (const Case& c : cases) {
    KitTestReleaseInput();
    KitTestSetPadBits(c.bits);
    clear_frame_bytes();
    read_input_devices();
    EXPECT_EQ(input_x_dir, c.x) << c.bits;
    EXPECT_EQ(input_z_dir, c.z) << c.bits;
    EXPECT_EQ(action_code, c.command) << c.bits;
    EXPECT_EQ(action_code_alt, c.alt) << c.bits;
  }
}

TEST_F(InputTest, NumericKeypadModes) {
  struct Case {
    int mode;
    bool settings_open;
    int z, command;
  };
  const Case cases[] = {
      {0, false, 8, ACTION_DECIDE}, {1, false, 8, 0}, {2, false, 0, 0}, {2, true, 8, ACTION_DECIDE},
  };
  for (const Case& c : cases) {
    srpg[PROGRESS_NUMPAD_MODE] = (int8_t)c.mode;
    menu_open = c.settings_open ? 1 : 0;
    screen_id = c.settings_open ? SCREEN_CONFIG : 0;
    hold({KEY_NUMPAD8, KEY_RETURN});
    clear_frame_bytes();
    read_input_devices();
    EXPECT_EQ(input_z_dir, c.z) << "mode " << c.mode;
    EXPECT_EQ(action_code, c.command) << "mode " << c.mode;
  }
  // The keypad's commands in their order: the later key wins.
  srpg[PROGRESS_NUMPAD_MODE] = 0;
  menu_open = 0;
  hold({KEY_RETURN, KEY_NUMPAD0, KEY_MULTIPLY});
  clear_frame_bytes();
  read_input_devices();
  EXPECT_EQ(action_code, ACTION_SPELLS);
}

TEST_F(InputTest, BoundKeysInPriorityOrder) {
  // Entries 8..18: Z X C A S D Q W E, Left Shift, Space.
  const int8_t codes[] = {ACTION_DECIDE, ACTION_CANCEL, ACTION_MENU, ACTION_SPELLS, ACTION_LOOK,
                          ACTION_CAMERA, ACTION_PLACE, ACTION_JUMP, ACTION_MENU, ACTION_CANCEL, ACTION_SPELLS};
  for (int i = 0; i < 11; ++i) key_bindings[8 + i] = (uint8_t)codes[i];
  struct Case {
    std::initializer_list<int> keys;
    int command;
  };
  const Case cases[] = {
      {{KEY_C, KEY_A}, ACTION_SPELLS},         // A after C
      {{KEY_S, KEY_W}, ACTION_LOOK},           // S is read again after W
      {{KEY_D, KEY_E}, ACTION_CAMERA},         // D likewise after E
      {{KEY_Z, KEY_D, KEY_S}, ACTION_DECIDE},  // Z last of all
      {{KEY_SPACE, KEY_LSHIFT}, ACTION_SPELLS},
  };
  for (const Case& c : cases) {
    hold(c.keys);
    clear_frame_bytes();
    read_input_devices();
    EXPECT_EQ(action_code, c.command);
  }
}

TEST_F(InputTest, BindingCodesTheGameDoesNotKnowReadAsNothing) {
  const struct {
    uint8_t stored;
    int8_t read;
  } cases[] = {{26, 26}, {5, 5}, {33, 33}, {2, 0}, {99, 0}, {200, 0}, {127, 0}};
  for (const auto& c : cases) {
    key_bindings[8] = c.stored;
    EXPECT_EQ(bound_action(8), c.read) << (int)c.stored;
    hold({KEY_Z});
    clear_frame_bytes();
    read_input_devices();
    EXPECT_EQ(action_code + action_code_alt, c.read) << (int)c.stored;
  }
  EXPECT_EQ(bound_action(-1), 0);
  EXPECT_EQ(bound_action(19), 0);
}

TEST_F(InputTest, ClimbLockDropsHeldDirections) {
  key_bindings[8] = ACTION_DECIDE;
  step_direction = 6;
  hold({KEY_UP, KEY_Z});
  clear_frame_bytes();
  read_input_devices();
  EXPECT_EQ(input_z_dir, 0);
  EXPECT_EQ(action_code, ACTION_DECIDE) << "commands still count";
  home_backdrop = 1;
  clear_frame_bytes();
  read_input_devices();
  EXPECT_EQ(input_z_dir, 8) << "not while the home picture is shown";
}

}  // namespace
}  // namespace input_test
