// Enemy slots: the model file of every kind, what a spawn writes into its
// slot, which slot it takes, the model lifecycle seen in the kit's trace
// (keep, clone, delete and load, no load without a file, nothing when full),
// clearing the slots and the battle flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/effects.h"
#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/camera.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// Reads a model file, in binary, into a string from the fixtures/models directory found two levels
// above this source file's directory.
std::string fixture_model(const char* name) {
  std::filesystem::path here(__FILE__);
  std::ifstream in((here.parent_path().parent_path() / "fixtures" / "models" / name).string(),
                   std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Collects, in trace order, the argument text of every kit trace entry whose op matches, so a test
// can check both how many calls were made and with what.
std::vector<std::string> traced(const char* op) {
  std::vector<std::string> out;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == op) out.push_back(e.args);
  return out;
}

// A game directory holding a few enemy model files: two good ones, one that
// is not a model at all; every other file is missing.
class EnemySlots : public ::testing::Test {
 protected:
  // Each test starts from reset game state with tracing on, all model slots set to one blank value
  // and no enemy slot recorded as holding a kind's model. That way handles and kinds from an
  // earlier test cannot be kept or cloned.
  void SetUp() override {
    reset_game_state();
    // The directory is static and built only on the first SetUp, so every later test, and every
    // row that calls SetUp again, reuses the same three files.
    static std::string dir;
    if (dir.empty()) {
      dir = make_temp_dir("enemy-slots");
      std::string body = fixture_model("body.x");
      write_file(dir, "enemy/zako/bansi1x.x", body);
      write_file(dir, "enemy/zako/slime1x.x", body);
      // Kind 3's file is found but holds text, so loading it fails; kind 5's file is never
      // written.
      write_file(dir, "enemy/zako/shoku1x.x", "this is not a model\n");
    }
    // The game directory points at these files during the test; TearDown points it back at the
    // generated game directory.
    KitTestSetGameDir(dir.c_str());
    KitTestEnableTrace(true);
    for (ModelSlot& s : model_slots) s = ModelSlot{{0, 0, 0}, {0, 0, 1}, 0, 0, -1, 0, -1, 0, -1, 0, 1.0f};
    memset(enemy_model_kind, 0, sizeof enemy_model_kind);
    memset(enemy_loaded_model_kind, 0, sizeof enemy_loaded_model_kind);
  }

  void TearDown() override { KitTestSetGameDir(game_dir().c_str()); }

  // Spawns and returns the slot taken.
  int32_t spawn(int32_t kind, float x = 7.0f, float z = 9.0f, float facing = 180.0f) {
    // Seeded with 99 so a spawn that never wrote its slot shows as 99 rather than as slot 0 or -1.
    scratch_result = 99;
    spawn_enemy(kind, x, 300.0f, z, facing);
    return scratch_result;
  }

  ModelHandle model_of(int slot) { return model_slots[MODEL_SLOT_ENEMIES + slot].model; }
};

TEST(EnemyModelPaths, EveryKindHasItsFileOrNone) {
  const std::set<int32_t> without_file = {31, 32, 33, 34, 35, 38, 55, 56, 85};
  int32_t kind = 0;
  for (int32_t i = 0; get_enemy_kind_row(i, &kind); ++i) {
    const char* path = get_enemy_model_path(kind);
    if (without_file.count(kind)) {
      EXPECT_EQ(path, nullptr) << kind;
    } else {
      ASSERT_NE(path, nullptr) << kind;
      EXPECT_EQ(std::string(path).rfind(".\\enemy\\", 0), 0u) << path;
    }
  }
  struct Case {
    int32_t kind;
    const char* path;
  } cases[] = {
      {1, ".\\enemy\\zako\\bansi1x.x"},      {210, ".\\enemy\\zako\\bansi1x.x"},
      {64, ".\\enemy\\zako\\geshu1x.x"},     {65, ".\\enemy\\zako\\gcube3x.x"},
      {75, ".\\enemy\\boss\\kinyoudpx.x"},   {121, ".\\enemy\\boss\\tilfilis1x.x"},
      {201, ".\\enemy\\boss\\hadasiax.x"},   {212, ".\\enemy\\boss\\fire1x.x"},
      {106, ".\\enemy\\boss\\daisirenx.x"},  {0, nullptr},
      {12, nullptr},                         {1100, nullptr},
  };
  for (const Case& c : cases) {
    const char* path = get_enemy_model_path(c.kind);
    if (c.path == nullptr) {
      EXPECT_EQ(path, nullptr) << c.kind;
    } else {
      ASSERT_NE(path, nullptr) << c.kind;
      EXPECT_STREQ(path, c.path) << c.kind;
    }
  }
  // The file table lists 55 distinct files.
  std::set<std::string> files;
  const char* path = nullptr;
  int32_t rows = 0;
  while (get_enemy_model_file_row(rows, &path)) files.insert(path), ++rows;
  // 55 rows and 55 distinct paths means no file is listed twice.
  EXPECT_EQ(rows, 55);
  EXPECT_EQ(files.size(), 55u);
}

TEST_F(EnemySlots, SpawnFillsTheSlotFromTheKindTables) {
  current_room_x = 0;
  current_room_z = 1;
  // Frames and flag byte 5 are set beforehand so the checks below show spawn leaves them alone.
  enemy_anim_frames[0] = 17;
  enemy_flags[0][5] = 9;
  // Position 7.9 falls in cell 7 and 16.0 in cell 16. x becomes 7 * 600 - 4200 = 0, and z becomes
  // 16 * 600 - 9000 - 4200 = -3600, the expected z taking off 9000 with current_room_z set to 1.
  ASSERT_EQ(spawn(72, 7.9f, 16.0f, 90.0f), 0);
  EXPECT_EQ(enemy_kind[0], 72);
  EXPECT_EQ(enemy_hp[0], 320);
  EXPECT_EQ(enemy_max_hp[0], 320);
  EXPECT_EQ(enemy_attack[0], 6);
  EXPECT_EQ(enemy_exp_reward[0], 150);
  EXPECT_EQ(enemy_coin_reward[0], 50);
  EXPECT_EQ(enemy_icon[0], FAMILY_PHANTOM);
  EXPECT_STREQ(enemy_slot_names[0], "火のドッペルゲンガー");
  // A new enemy starts in state -5, the state the battle flag test treats as still unaware.
  EXPECT_EQ(enemy_state[0], -5);
  EXPECT_EQ(enemy_cell_x[0], 7);
  EXPECT_EQ(enemy_cell_z[0], 16);
  EXPECT_EQ(enemy_last_cell_x[0], 7);
  EXPECT_EQ(enemy_last_cell_z[0], 16);
  EXPECT_FLOAT_EQ(enemy_x[0], 7 * 600.0f - 4200.0f);
  EXPECT_FLOAT_EQ(enemy_y[0], 300.0f);
  EXPECT_FLOAT_EQ(enemy_z[0], 16 * 600.0f - 9000.0f - 4200.0f);
  EXPECT_FLOAT_EQ(th[0], 90.0f);
  EXPECT_FLOAT_EQ(enemy_height[0], 250.0f);
  EXPECT_EQ(enemy_step_target_x[0], -1);
  EXPECT_EQ(enemy_step_target_z[0], 0);
  EXPECT_EQ(enemy_anim_frames[0], 17) << "not touched";
  EXPECT_EQ(enemy_flags[0][5], 9) << "byte 5 is left";
  EXPECT_EQ(enemy_model_kind[0], 72);
  EXPECT_EQ(enemy_loaded_model_kind[0], 72);
  // Animation lengths and the ten skill entries come from kind 72's rows.
  const uint8_t lengths[10] = {59, 29, 29, 59, 29, 119, 59, 39, 39, 0};
  for (int a = 0; a < 10; ++a) EXPECT_EQ(enemy_anim_lengths[0][a], lengths[a]) << a;
  EXPECT_EQ(enemy_shadow_style[0], 1);
  const int32_t skills[10] = {2, 12, 0, 22, 25, 16, 0, 32, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(enemy_skills[0][i], skills[i]) << i;
  ModelSlot& m = model_slots[MODEL_SLOT_ENEMIES];
  EXPECT_FLOAT_EQ(m.position[0], enemy_x[0]);
  EXPECT_FLOAT_EQ(m.position[2], enemy_z[0]);
  EXPECT_FLOAT_EQ(m.direction[0], 1.0f) << "facing 90 looks toward +x";
  // Meshes 0..9 shown, then the kind's own mesh 2 hidden.
  std::vector<std::string> meshes = traced("SetModelMeshVisible");
  // Ten visibility calls show meshes 0..9 and an eleventh hides mesh 2. Each argument reads
  // handle, mesh, then 1 for shown or 0 for hidden.
  ASSERT_EQ(meshes.size(), 11u);
  EXPECT_EQ(meshes[2], std::to_string(m.model) + " 2 1");
  EXPECT_EQ(meshes[10], std::to_string(m.model) + " 2 0");
}

TEST_F(EnemySlots, DefaultsForKindsWithoutRows) {
  // Kind 31 (no model file, no animation row) and kind 89 seen at home.
  ASSERT_EQ(spawn(31), 0);
  // Kind 31 has no animation row; its first six animations get 59 and skill entry 0 is 2.
  const uint8_t plain[10] = {59, 59, 59, 59, 59, 59, 0, 0, 0, 0};
  for (int a = 0; a < 10; ++a) EXPECT_EQ(enemy_anim_lengths[0][a], plain[a]) << a;
  EXPECT_EQ(enemy_skills[0][0], 2);
  // Kind 89 gets idle-only lengths with home_backdrop 1 and 59 in entry 1 with home_backdrop 0,
  // taking the next free slot each time.
  home_backdrop = 1;
  ASSERT_EQ(spawn(89), 1);
  const uint8_t idle_only[10] = {59, 0, 0, 59, 0, 0, 0, 0, 0, 0};
  for (int a = 0; a < 10; ++a) EXPECT_EQ(enemy_anim_lengths[1][a], idle_only[a]) << a;
  home_backdrop = 0;
  ASSERT_EQ(spawn(89), 2);
  EXPECT_EQ(enemy_anim_lengths[2][1], 59);
}

TEST_F(EnemySlots, FirstFreeSlotAndNothingWhenFull) {
  for (int k = 0; k < 5; ++k) enemy_kind[k] = 40 + k;
  // Slots 1, 3 and 4 hold kinds 41, 43 and 44, leaving 0 and 2 free; spawns take the lowest free
  // slot first.
  enemy_kind[0] = enemy_kind[2] = 0;
  EXPECT_EQ(spawn(2), 0);
  EXPECT_EQ(spawn(2), 2);

  // All five taken: -1, and no slot, cell, stone, stored HP or kit call changes.
  object_grid[7][9] = OBJ_SPIRIT_STONE;
  object_state_table[1595][3] = 0;
  std::vector<int32_t> kinds(enemy_kind, enemy_kind + 5), hps(enemy_hp, enemy_hp + 5);
  // The trace is cleared so any kit call made by the refused spawn would appear.
  KitTestClearTrace();
  EXPECT_EQ(spawn(100), -1);
  EXPECT_EQ(std::vector<int32_t>(enemy_kind, enemy_kind + 5), kinds);
  EXPECT_EQ(std::vector<int32_t>(enemy_hp, enemy_hp + 5), hps);
  EXPECT_EQ(object_grid[7][9], OBJ_SPIRIT_STONE);
  EXPECT_EQ(object_state_table[1595][3], 0);
  EXPECT_TRUE(KitTestTrace().empty()) << KitTestTraceText();
}

TEST_F(EnemySlots, SpiritStoneUnderANewEnemyWakes) {
  struct Case {
    int32_t before, after;
  } cases[] = {{21, 11}, {24, 14}, {20, 20}, {25, 25}, {1001, 1001}};
  // Each row frees slot 0 and puts a value under cell (7, 9): 21 becomes 11 and 24 becomes 14,
  // while 20, 25 and 1001 are left as they were.
  for (const Case& c : cases) {
    enemy_kind[0] = 0;
    object_grid[7][9] = c.before;
    spawn(1);
    EXPECT_EQ(object_grid[7][9], c.after) << c.before;
  }
}

TEST_F(EnemySlots, GoldTrialComesBackWithItsStoredHp) {
  struct Case {
    int32_t stored, hp;
  } cases[] = {{0, 3200}, {-4, 3200}, {1, 1}, {1000, 1000}, {3200, 3200}, {99999, 3200}};
  // Stored HP at or below 0 or above 3200 comes back as the full 3200, while 1 through 3200 comes
  // back as stored. The value used is written back to object_state_table[1595][3].
  for (const Case& c : cases) {
    enemy_kind[0] = 0;
    object_state_table[1595][3] = c.stored;
    ASSERT_EQ(spawn(ENEMY_GOLD_TRIAL_2), 0);
    EXPECT_EQ(enemy_hp[0], c.hp) << c.stored;
    EXPECT_EQ(enemy_max_hp[0], 3200);
    EXPECT_EQ(object_state_table[1595][3], c.hp) << c.stored;
  }
}

TEST_F(EnemySlots, ModelsAreKeptClonedOrLoaded) {
  // First of its kind: the file is loaded and scaled by the kind's code.
  ASSERT_EQ(spawn(1), 0);
  ModelHandle first = model_of(0);
  EXPECT_NE(first, -1);
  EXPECT_EQ(traced("LoadModelFile"), std::vector<std::string>{".\\enemy\\zako\\bansi1x.x"});
  // Scale code 0 gives 0.25 on all three axes, traced to three decimals after the handle.
  EXPECT_EQ(traced("SetModelScale"), std::vector<std::string>{std::to_string(first) + " 0.250 0.250 0.250"});

  // A second of the same kind clones the first slot's model.
  KitTestClearTrace();
  ASSERT_EQ(spawn(1), 1);
  EXPECT_EQ(traced("LoadModelFile").size(), 0u);
  // The second slot copies the first slot's model, so no file is read, and it gets a handle of its
  // own.
  EXPECT_EQ(traced("CloneModel"), std::vector<std::string>{std::to_string(first)});
  EXPECT_NE(model_of(1), -1);
  EXPECT_NE(model_of(1), first);

  // The same kind into a slot that held it: the model stays, the idle restarts.
  enemy_kind[0] = 0;
  // Only enemy_kind was cleared, so slot 0 still records kind 1's model, and spawning kind 1 there
  // reuses it.
  KitTestClearTrace();
  ASSERT_EQ(spawn(1), 0);
  EXPECT_EQ(model_of(0), first);
  EXPECT_EQ(KitTestCountTrace("LoadModelFile") + KitTestCountTrace("CloneModel") +
                KitTestCountTrace("DeleteModelHandle") + KitTestCountTrace("SetModelScale"),
            0)
      << KitTestTraceText();
  // Reusing the model still attaches animation 0 with argument -1 and sets the blend rate to 1.
  EXPECT_EQ(traced("AttachModelAnimation"), std::vector<std::string>{std::to_string(first) + " 0 -1"});
  EXPECT_FLOAT_EQ(model_slots[MODEL_SLOT_ENEMIES].blend_rate, 1.0f);

  // Another kind: the old model goes and the new file is loaded.
  enemy_kind[0] = 0;
  KitTestClearTrace();
  ASSERT_EQ(spawn(2), 0);
  EXPECT_EQ(traced("DeleteModelHandle"), std::vector<std::string>{std::to_string(first)});
  EXPECT_EQ(traced("LoadModelFile"), std::vector<std::string>{".\\enemy\\zako\\slime1x.x"});
  EXPECT_EQ(enemy_loaded_model_kind[0], 2);

  // A freed slot keeps its model, and a later enemy of its kind clones it.
  ModelHandle slime = model_of(0), kept = model_of(1);
  // Both slots are freed but keep their models. Kind 1 into slot 0 deletes the slime model there
  // and clones slot 1's, which still holds kind 1.
  enemy_kind[0] = enemy_kind[1] = 0;
  KitTestClearTrace();
  ASSERT_EQ(spawn(1), 0);
  EXPECT_EQ(traced("DeleteModelHandle"), std::vector<std::string>{std::to_string(slime)});
  EXPECT_EQ(traced("CloneModel"), std::vector<std::string>{std::to_string(kept)});
  EXPECT_EQ(KitTestCountTrace("LoadModelFile"), 0);
}

TEST_F(EnemySlots, KindsWithoutAGoodFileExistWithoutAModel) {
  struct Case {
    int32_t kind;
    bool load_call;  // a kind without a file makes none
    const char* message;
  } cases[] = {
      {31, false, nullptr},
      {85, false, nullptr},
      {5, true, "uma1x.x"},    // missing
      {3, true, "shoku1x.x"},  // not a model
  };
  for (const Case& c : cases) {
    // SetUp runs per row so the previous row's two spawns cannot leave slots 0 and 1 taken.
    SetUp();
    testing::internal::CaptureStderr();
    ASSERT_EQ(spawn(c.kind), 0) << c.kind;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(model_of(0), -1) << c.kind;
    EXPECT_EQ(enemy_kind[0], c.kind);
    // The slot records the kind as loaded even though it holds no model.
    EXPECT_EQ(enemy_loaded_model_kind[0], c.kind);
    EXPECT_EQ(KitTestCountTrace("LoadModelFile"), c.load_call ? 1 : 0) << c.kind;
    if (c.message) {
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
      // A missing or unreadable file is reported with exactly one stderr line naming the file.
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else {
      EXPECT_EQ(err, "") << c.kind;
    }
    // A second of the kind tries no second load and says nothing more.
    KitTestClearTrace();
    testing::internal::CaptureStderr();
    ASSERT_EQ(spawn(c.kind), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(KitTestCountTrace("LoadModelFile"), 0);
    EXPECT_EQ(model_of(1), -1);
  }
}

// For facings 0, 90, 180 and 270 the yaw is the facing plus 180 degrees, taken mod 360, in
// radians: 90 gives 270 degrees (4.712389), and 180 gives 0.
TEST_F(EnemySlots, ScaleCodesAndFacings) {
  struct Case {
    int32_t kind;
    float facing;
    const char* scale;
    float yaw;
    float dx, dz;
  } cases[] = {
      {1, 180.0f, "0.250", 0.0f, 0.0f, -1.0f},        // code 0
      {4, 90.0f, "0.400", 4.712389f, 1.0f, 0.0f},     // code 1
      {18, 270.0f, "0.120", 1.570796f, -1.0f, 0.0f},  // code 2
      {64, 0.0f, "1.250", 3.141593f, 0.0f, 1.0f},     // code 8
      {101, 45.0f, "1.500", 3.141593f, -1.0f, 0.0f},  // code 7; other facings keep (-1, 0, 0)
      {96, 180.0f, "0.500", 0.0f, 0.0f, -1.0f},       // code 9
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(spawn(c.kind, 7.0f, 9.0f, c.facing), 0);
    std::vector<std::string> scale = traced("SetModelScale");
    ASSERT_EQ(scale.size(), 1u) << c.kind;
    std::string s = c.scale;
    EXPECT_EQ(scale[0], std::to_string(model_of(0)) + " " + s + " " + s + " " + s) << c.kind;
    std::vector<std::string> rotation = traced("SetModelRotation");
    ASSERT_EQ(rotation.size(), 1u);
    char want[64];
    // Rotation is traced as the handle and three angles with four decimals, only the middle one
    // nonzero here.
    snprintf(want, sizeof want, "%d %.4f %.4f %.4f", model_of(0), 0.0f, c.yaw, 0.0f);
    EXPECT_EQ(rotation[0], want) << c.kind;
    EXPECT_FLOAT_EQ(model_slots[MODEL_SLOT_ENEMIES].direction[0], c.dx) << c.kind;
    EXPECT_FLOAT_EQ(model_slots[MODEL_SLOT_ENEMIES].direction[2], c.dz) << c.kind;
  }
}

TEST_F(EnemySlots, HiddenMeshesByKind) {
  struct Case {
    int32_t kind;
    std::vector<int> hidden;
  } cases[] = {{200, {10}}, {212, {2}}, {105, {7, 8}}, {121, {20, 21, 22}}, {1, {}}};
  // After the ten meshes are shown, each listed mesh is hidden in order; kind 1 hides none, so
  // exactly ten calls are traced.
  for (const Case& c : cases) {
    SetUp();
    spawn(c.kind);
    std::vector<std::string> meshes = traced("SetModelMeshVisible");
    ASSERT_EQ(meshes.size(), 10 + c.hidden.size()) << c.kind;
    for (size_t i = 0; i < c.hidden.size(); ++i)
      EXPECT_EQ(meshes[10 + i], std::to_string(model_of(0)) + " " + std::to_string(c.hidden[i]) + " 0");
  }
}

TEST_F(EnemySlots, ClearingFreesTheSlotsButKeepsTheirModels) {
  spawn(1);
  spawn(2);
  enemy_shown_frames[0] = 8;
  enemy_cycle_frames[1] = 50;
  enemy_cycle_phase[1] = 3;
  // enemy_kind also holds the effect-model actor at ACTOR_EFFECT_MODEL_A, which clearing must
  // leave alone.
  enemy_kind[ACTOR_EFFECT_MODEL_A] = 4;
  effects.kind[29] = 5;
  projectiles.kind[29] = 6;
  ModelHandle kept = model_of(0);
  // Clearing zeroes the kind and the three frame counters of every enemy slot, and entry 29 of
  // both pools. Each slot's model and recorded model kind remain for later clones.
  clear_actors_and_pools();
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    EXPECT_EQ(enemy_kind[k], 0);
    EXPECT_EQ(enemy_shown_frames[k], 0);
    EXPECT_EQ(enemy_cycle_frames[k], 0);
    EXPECT_EQ(enemy_cycle_phase[k], 0);
  }
  EXPECT_EQ(enemy_kind[ACTOR_EFFECT_MODEL_A], 4) << "effect-model actors are not enemies";
  EXPECT_EQ(effects.kind[29], 0);
  EXPECT_EQ(projectiles.kind[29], 0);
  EXPECT_EQ(model_of(0), kept);
  EXPECT_EQ(enemy_model_kind[0], 1);
  enemy_kind[ACTOR_EFFECT_MODEL_A] = 0;
}

TEST_F(EnemySlots, BattleFlagFollowsTheAwakeEnemies) {
  struct Case {
    const char* what;
    int8_t flag;
    int32_t kind, hp;
    int8_t state;
    int8_t after;
  } cases[] = {
      {"no battle rules", 0, 1, 10, 0, 0},
      {"an awake enemy", 1, 1, 10, 0, -1},
      {"still unaware", -1, 1, 10, -5, 1},
      {"defeated", -1, 1, 0, 0, 1},
      {"free slot", -1, 0, 10, 0, 1},
      {"melee chosen", 1, 3, 1, 1, -1},
  };
  // Only slot 3 is set after all kinds are cleared. A flag of 0 stays 0; otherwise it becomes -1
  // when slot 3 holds a kind with HP above 0 in state 0 or 1. It becomes 1 when the slot is free,
  // the enemy has 0 HP or it is in state -5.
  for (const Case& c : cases) {
    memset(enemy_kind, 0, sizeof enemy_kind);
    enemy_kind[3] = c.kind;
    enemy_hp[3] = c.hp;
    enemy_state[3] = c.state;
    map_pp[12] = c.flag;
    update_battle_flag();
    EXPECT_EQ(map_pp[12], c.after) << c.what;
  }
}

}  // namespace
