// Test fixture for the actor models: the generated game directory, a clean
// set of model slots and heroine model ids, trace helpers, and small X files
// written by the tests (flat floors for the shadows, a model whose animation
// has no length).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "actors/effect_models.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "game_reset.h"
#include "platform/kit_test.h"
#include "test_support.h"

namespace models_test {

#define IDENTITY "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0"

// Trace entries of one operation, arguments only, in call order.
inline std::vector<std::string> traced(const char* op) {
  std::vector<std::string> out;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == op) out.push_back(e.args);
  return out;
}

// The trace as "op args" lines, filtered to the listed operations.
inline std::vector<std::string> trace_of(std::initializer_list<const char*> ops) {
  std::vector<std::string> out;
  for (const KitTraceEntry& e : KitTestTrace())
    for (const char* op : ops)
      if (e.op == op) out.push_back(e.op + " " + e.args);
  return out;
}

inline std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A text X file with one frame "Floor" holding a flat square at height y of
// `quads` x `quads` cells over [-size, size] on x and z, facing up.
inline std::string flat_floor_x(float y, float size, int quads) {
  std::string v, f;
  int n = quads + 1, count = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      char line[96];
      snprintf(line, sizeof line, "%f;%f;%f;%s\n", -size + 2 * size * i / quads, y,
               -size + 2 * size * j / quads, (i == n - 1 && j == n - 1) ? ";" : ",");
      v += line;
    }
  for (int i = 0; i < quads; ++i)
    for (int j = 0; j < quads; ++j) {
      int a = i * n + j, b = a + 1, c = a + n, d = c + 1;
      char line[96];
      // Clockwise seen from above (+y) in the file's left-handed space.
      snprintf(line, sizeof line, "3;%d,%d,%d;,\n3;%d,%d,%d;%s\n", a, b, d, a, d, c,
               (i == quads - 1 && j == quads - 1) ? ";" : ",");
      f += line;
      count += 2;
    }
  return "xof 0303txt 0032\nFrame Floor {\nFrameTransformMatrix {" IDENTITY ";;}\n"
         "Mesh floor {\n" +
         std::to_string(n * n) + ";\n" + v + std::to_string(count) + ";\n" + f + "}\n}\n";
}

// A model whose only animation has a single key: its length is 0.
inline std::string still_animation_x() {
  return "xof 0303txt 0032\n"
         "Frame Root {\nFrameTransformMatrix {" IDENTITY ";;}\n"
         "Mesh box {\n3;\n0.0;0.0;0.0;,\n0.0;100.0;0.0;,\n100.0;0.0;0.0;;\n1;\n3;0,1,2;;\n}\n}\n"
         "AnimationSet Still {\nAnimation {\n{Root}\nAnimationKey {\n4;\n1;\n"
         "0;16;" IDENTITY ";;;\n}\n}\n}\n";
}

class ModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    KitTestEnableTrace(true);
    for (ModelSlot& s : model_slots) {
      s = ModelSlot{{0, 0, 0}, {0, 0, 1}, 0, 0, -1, 0, -1, 0, -1, 0, 1.0f};
    }
    player_costume = 0;
    player_facing_degrees = 0;
    player_facing_key = 0;
    memset(neighbour_room_present, 0, sizeof neighbour_room_present);
    memset(enemy_model_kind, 0, sizeof enemy_model_kind);
    memset(enemy_shadow_style, 0, sizeof enemy_shadow_style);
    memset(enemy_height, 0, sizeof enemy_height);
  }

  void TearDown() override { KitTestSetGameDir(game_dir().c_str()); }

  ModelSlot& body() { return model_slots[MODEL_SLOT_PLAYER_BODY]; }
  ModelSlot& weapon() { return model_slots[MODEL_SLOT_WEAPON]; }
  ModelSlot& hat() { return model_slots[MODEL_SLOT_HEADWEAR]; }
};

}  // namespace models_test
