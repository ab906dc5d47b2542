// A small field for projectile, skill and effect tests: a flat floor of
// height 0 in room (0, 0), the heroine on cell (10, 10) with 100 HP, empty
// pools and enemy slots, a headless kit with a trace.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actors/attack_zones.h"
#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_skills.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

// World x or z of a cell's centre in room 0.
inline float centre(int cell) { return cell * 600.0f - 4200.0f; }

class SkillField : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    KitTestEnableTrace(true);
    player_hp = player_max_hp_base = 100;
  }

  static void put_heroine(int x, int z, float y) {
    player_cell_x = x;
    player_cell_z = z;
    player_position[0] = centre(x);
    player_position[1] = y;
    player_position[2] = centre(z);
    float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
    p[0] = player_position[0];
    p[1] = y;
    p[2] = player_position[2];
  }

  // An enemy of `kind` in slot `slot` on cell (x, z), awake, with HP and attack.
  static void put_enemy(int slot, int kind, int x, int z, int hp = 100, int attack = 10) {
    enemy_kind[slot] = kind;
    enemy_hp[slot] = enemy_max_hp[slot] = hp;
    enemy_attack[slot] = attack;
    enemy_cell_x[slot] = x;
    enemy_cell_z[slot] = z;
    enemy_x[slot] = centre(x);
    enemy_y[slot] = 0.0f;
    enemy_z[slot] = centre(z);
    enemy_state[slot] = 0;
  }

  static int live_projectiles() {
    int n = 0;
    for (int i = 0; i < PROJECTILE_COUNT; ++i) n += projectiles.kind[i] > 0;
    return n;
  }

  static int live_zones() {
    int n = 0;
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i) n += attack_zones.kind[i] > 0;
    return n;
  }

  static bool zone_on(int kind, int x, int z) {
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i)
      if (attack_zones.kind[i] == kind && attack_zones.cell_x[i] == x && attack_zones.cell_z[i] == z)
        return true;
    return false;
  }

  static bool has_effect(int kind) {
    for (int i = 0; i < EFFECT_COUNT; ++i)
      if (effects.kind[i] == kind) return true;
    return false;
  }

  // A field message, notice or alert currently showing this text.
  static bool message_shown(const char* text) {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_timer[s] > 0 && popup_text[s] && std::string(popup_text[s]) == text) return true;
    return false;
  }

  // Runs the projectile stage for n frames at the given turn timer.
  static void fly(int n, float timer = 0.0f) {
    for (int k = 0; k < n; ++k) {
      turn_timer = timer;
      update_projectiles();
    }
  }
};
