// Test fixture for the input step: a clean field (no screen, no dialogue, no
// turn, camera at its reset yaw), the heroine standing on cell (10, 10) of a
// flat floor in room (0, 0), key bindings cleared, and helpers to hold keys,
// run whole input frames and shape the floor.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace input_test {

const float PI = 3.14159265f;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    KitTestEnableTrace(true);
    player_satiety = 10000;
    orbit_camera.yaw = -PI / 2;
    cell_handled = cell_handled_alt = 1;
    ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
    body.model = -1;
    body.animation_id = 11;
    body.direction[0] = 0.0f, body.direction[1] = 0.0f, body.direction[2] = 1.0f;
    player_facing_step[0] = 0;
    player_facing_step[1] = 1;
  }

  // Holds exactly these keys (and no pad bits).
  void hold(std::initializer_list<int> keys) {
    KitTestReleaseInput();
    for (int k : keys) KitTestSetKey(k, true);
  }

  // The frame's input bytes start cleared, as the main loop leaves them.
  void clear_frame_bytes() {
    input_x_dir = input_z_dir = 0;
    action_code = action_code_alt = 0;
    cell_cursor_held = 0;
  }

  void frame() {
    clear_frame_bytes();
    process_player_input();
  }

  void set_dirs(int x, int z, int command = 0, int alt = 0) {
    input_x_dir = (int8_t)x;
    input_z_dir = (int8_t)z;
    action_code = (int8_t)command;
    action_code_alt = (int8_t)alt;
  }

  ModelSlot& body() { return model_slots[MODEL_SLOT_PLAYER_BODY]; }

  // True when a field message or notice shows this text.
  bool message_shown(const char* text) {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }
};

}  // namespace input_test
