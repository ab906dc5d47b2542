// Swapping the heroine's models, read from the kit's trace: which files load
// and which handles are deleted, which meshes of each body variant are shown
// or hidden, handles that become -1 after every delete and failed load, and
// placing actors on their cells.
#include "models_fixture.h"

namespace models_test {
namespace {

using Lines = std::vector<std::string>;

// Only loads, deletes and mesh-visibility calls are kept from the trace, so other traced calls
// such as SetModelScale or LoadGraphFile do not disturb the joined comparisons below.
Lines swap_calls() { return trace_of({"LoadModelFile", "DeleteModelHandle", "SetModelMeshVisible"}); }

// One expected trace line per mesh, in list order, each ending in a newline so the pieces can be
// concatenated with del and load into one string compared against join(swap_calls()).
std::string meshes(ModelHandle m, std::initializer_list<int> list, int visible) {
  std::string s;
  for (int mesh : list)
    s += "SetModelMeshVisible " + std::to_string(m) + " " + std::to_string(mesh) + " " +
         std::to_string(visible) + "\n";
  return s;
}

// del(-1) is the delete issued on a slot that holds no model yet; the tests expect it before a
// fresh load and when an empty slot is cleared.
std::string del(ModelHandle m) { return "DeleteModelHandle " + std::to_string(m) + "\n"; }
std::string load(const char* path) { return std::string("LoadModelFile ") + path + "\n"; }

TEST_F(ModelsTest, StartUpLoadsTheFirstBodyWithItsExtrasHidden) {
  init_player_actor();
  // Start-up deletes the empty body handle, loads rose02x and then hides meshes 27, 28 and 2 of
  // the new handle, in that order.
  EXPECT_EQ(join(swap_calls()), del(-1) + load(".\\rose\\rose02x.x") + meshes(body().model, {27, 28, 2}, 0));
  EXPECT_EQ(traced("LoadGraphFile"), (Lines{".\\rose\\shadow.png", ".\\rose\\shadow2.png"}));
  EXPECT_GT(shadow_image, 0);
  EXPECT_EQ(traced("SetModelScale"), Lines{std::to_string(body().model) + " 0.250 0.250 0.250"});
}

TEST_F(ModelsTest, WeaponSwaps) {
  init_player_actor();
  const ModelHandle b = body().model;
  KitTestClearTrace();
  set_weapon_model(51);
  const ModelHandle sword = weapon().model;
  ASSERT_GT(sword, 0);
  // The body's own meshes 30 to 32 are hidden before the empty weapon slot is deleted and ken01x
  // loads; the same call sets the motion frames to 59 and the stance to 1.
  EXPECT_EQ(join(swap_calls()), meshes(b, {30, 31, 32}, 0) + del(-1) + load(".\\rose\\ken01x.x"));
  EXPECT_EQ(weapon_model_id, 51);
  EXPECT_EQ(player_motion_frames, 59);
  EXPECT_EQ(weapon_stance, 1);

  KitTestClearTrace();
  set_weapon_model(51);
  // Asking again for the id already worn returns before any kit call, so the trace stays empty.
  EXPECT_TRUE(KitTestTrace().empty()) << "the weapon already worn: no gesture, no reload";

  // A model id without a file (the spirit-stone hammer's) leaves none shown.
  KitTestClearTrace();
  set_weapon_model(35);
  // Id 35 has no file: the sword is deleted and nothing loads, leaving handle -1 while the id
  // still records 35.
  EXPECT_EQ(join(swap_calls()), meshes(b, {30, 31, 32}, 0) + del(sword));
  EXPECT_EQ(weapon().model, -1);
  EXPECT_EQ(weapon_model_id, 35);

  KitTestClearTrace();
  set_weapon_model(0);
  // Id 0 shows meshes 30 to 32 again; the slot is already empty, so the delete is of -1.
  EXPECT_EQ(join(swap_calls()), meshes(b, {30, 31, 32}, 1) + del(-1)) << "the staff comes back";
  EXPECT_EQ(weapon_model_id, 0);
  EXPECT_EQ(weapon().model, -1);
}

TEST_F(ModelsTest, HatSwapsHideTheOutfitsOwnHeadwear) {
  init_player_actor();
  const ModelHandle b = body().model;
  KitTestClearTrace();
  set_hat_model(61);
  EXPECT_EQ(join(swap_calls()), meshes(b, {14, 15}, 0) + del(-1) + load(".\\rose\\ribon11x.x"));
  EXPECT_GT(hat().model, 0);
  const ModelHandle ribbon = hat().model;
  KitTestClearTrace();
  // -1 still hides headwear meshes 14 and 15 and deletes the ribbon but loads nothing; only id 0
  // below shows them again.
  set_hat_model(-1);  // no hat: the table's "none"
  EXPECT_EQ(join(swap_calls()), meshes(b, {14, 15}, 0) + del(ribbon));
  EXPECT_EQ(hat().model, -1);
  KitTestClearTrace();
  set_hat_model(0);
  EXPECT_EQ(join(swap_calls()), meshes(b, {14, 15}, 1) + del(-1));
}

TEST_F(ModelsTest, CostumeSwapsRebuildTheBodyOnlyAcrossFiles) {
  init_player_actor();
  set_weapon_model(51);
  set_hat_model(61);
  const ModelHandle first = body().model, sword = weapon().model, ribbon = hat().model;
  KitTestClearTrace();
  set_costume_model(31);
  const ModelHandle bunny = body().model;
  // Across body files, the old body, weapon and hat are all deleted before the new file loads; the
  // mesh switches then run on the new handle, and both worn ids fall back to 0.
  EXPECT_EQ(join(swap_calls()), del(first) + del(sword) + del(ribbon) + load(".\\rose\\rosebanyx.x") +
                                    meshes(bunny, {20, 21, 2}, 0) + meshes(bunny, {12, 13}, 1) +
                                    meshes(bunny, {23, 24, 25}, 1));
  EXPECT_EQ(weapon_model_id, 0);
  EXPECT_EQ(headwear_model_id, 0);
  EXPECT_EQ(weapon().model, -1);
  EXPECT_EQ(hat().model, -1);
  EXPECT_EQ(body().animation_id, 11);
  EXPECT_EQ(body().previous_attach, -1) << "a rebuilt body shows the ready idle at once";

  KitTestClearTrace();
  set_costume_model(5);
  const ModelHandle travel = body().model;
  // Back to costume 5: the bunny body is deleted, rose02x loads, and the same hide and show groups
  // run on the new handle.
  EXPECT_EQ(join(swap_calls()), del(bunny) + load(".\\rose\\rose02x.x") + meshes(travel, {27, 28, 2}, 0) +
                                    meshes(travel, {14, 15}, 1) + meshes(travel, {30, 31, 32}, 1));

  KitTestClearTrace();
  set_costume_model(12);
  // Costume 12 after 5 loads and deletes nothing: both use the body file already loaded.
  EXPECT_EQ(join(swap_calls()), meshes(travel, {14, 15}, 1) + meshes(travel, {30, 31, 32}, 1))
      << "within one file only the mesh switches run";

  KitTestClearTrace();
  set_costume_model(-1);
  // -1 hides meshes 12, 13, 16, 18 and 25, which id 0 below shows again; the headwear and staff
  // groups are shown in both cases.
  EXPECT_EQ(join(swap_calls()), meshes(travel, {12, 13, 16, 18, 25}, 0) + meshes(travel, {14, 15}, 1) +
                                    meshes(travel, {30, 31, 32}, 1));
  KitTestClearTrace();
  set_costume_model(0);
  EXPECT_EQ(join(swap_calls()), meshes(travel, {12, 13, 16, 18, 25}, 1) + meshes(travel, {14, 15}, 1) +
                                    meshes(travel, {30, 31, 32}, 1));

  // An outfit id without a body file leaves no body at all, not a stale handle.
  KitTestClearTrace();
  set_costume_model(35);
  EXPECT_EQ(join(swap_calls()), del(travel));
  EXPECT_EQ(body().model, -1);
}

TEST_F(ModelsTest, TheSecondBodyFileShowsOneOfItsTwoSets) {
  init_player_actor();
  const ModelHandle first = body().model;
  KitTestClearTrace();
  // Variant 1 loads rose01x and hides meshes 23 and 25; the body returns to animation 11 and
  // stance 0.
  swap_player_body_model(1);
  const ModelHandle second = body().model;
  EXPECT_EQ(join(swap_calls()), del(first) + load(".\\rose\\rose01x.x") + meshes(second, {23, 25}, 0));
  EXPECT_EQ(player_costume, 1);
  EXPECT_EQ(body().animation_id, 11);
  EXPECT_EQ(weapon_stance, 0);
  KitTestClearTrace();
  // Asking for the variant already worn makes no kit call at all.
  swap_player_body_model(1);
  EXPECT_TRUE(KitTestTrace().empty());
  swap_player_body_model(0);
  // Variant 0 also loads rose01x, not rose02x, and hides the other set, meshes 24 and 21.
  EXPECT_EQ(join(swap_calls()), del(second) + load(".\\rose\\rose01x.x") + meshes(body().model, {24, 21}, 0));
}

TEST_F(ModelsTest, ReleaseDeletesEveryActorModelOnce) {
  init_player_actor();
  set_weapon_model(21);
  model_slots[MODEL_SLOT_ENEMIES + 2].model = LoadModelFile(".\\rose\\rose02x.x");
  enemy_model_kind[2] = 7;
  model_slots[MODEL_SLOT_EFFECT_B].model = LoadModelFile(".\\rose\\rose02x.x");
  effect_model_kinds[3] = 4;
  const Lines expected = {std::to_string(body().model), std::to_string(weapon().model),
                          std::to_string(model_slots[MODEL_SLOT_ENEMIES + 2].model),
                          std::to_string(model_slots[MODEL_SLOT_EFFECT_B].model)};
  // Copied before release, which sets both image handles to -1.
  const GraphHandle shadows[2] = {shadow_image, shadow_image_2};
  KitTestClearTrace();
  release_actor_models();
  // Each handle is deleted once, in the order body, weapon, enemy slot 2, effect B; the expected
  // list is built before release because release sets every handle to -1.
  EXPECT_EQ(traced("DeleteModelHandle"), expected);
  EXPECT_EQ(traced("DeleteGraphHandle"), (Lines{std::to_string(shadows[0]), std::to_string(shadows[1])}));
  // The casts give every element type int; an initializer list cannot mix enum constants with the
  // int from MODEL_SLOT_ENEMIES + 2.
  for (int s : {(int)MODEL_SLOT_PLAYER_BODY, (int)MODEL_SLOT_WEAPON, MODEL_SLOT_ENEMIES + 2, (int)MODEL_SLOT_EFFECT_B})
    EXPECT_EQ(model_slots[s].model, -1) << "slot " << s;
  EXPECT_EQ(shadow_image, -1);
  EXPECT_EQ(shadow_image_2, -1);
}

TEST_F(ModelsTest, ActorsStandOnTheirCellCentres) {
  struct Case {
    int actor, cell_x, cell_z, room_x, room_z;
    float x, z;
    int slot;  // -1: the index has no model slot
  };
  // Each case follows x = cell_x * 600 - room_x * 9000 - 4200, and z likewise; for example, actor
  // 4 in cell (15, 2) of room (1, 0) gives 9000 - 9000 - 4200 = -4200 and 1200 - 4200 = -3000.
  // Slot is the model slot expected to follow the actor.
  const Case cases[] = {
      {0, 7, 7, 0, 0, 0.0f, 0.0f, 3},
      {4, 15, 2, 1, 0, -4200.0f, -3000.0f, 7},
      {20, 14, 29, 0, 1, 4200.0f, 4200.0f, 8},
      {19, 30, 31, 2, 2, -4200.0f, -3600.0f, 9},
      {5, 7, 7, 0, 0, 0.0f, 0.0f, -1},
  };
  for (const Case& c : cases) {
    current_room_x = (int8_t)c.room_x;
    current_room_z = (int8_t)c.room_z;
    // The 123 marker shows whether the call wrote the actor at all; the height of 300 must pass
    // unchanged into the slot's position.
    enemy_x[c.actor] = enemy_z[c.actor] = 123.0f;
    enemy_y[c.actor] = 300.0f;
    place_actor_at_cell(3, c.actor, c.cell_x, c.cell_z);
    if (c.slot < 0) {
      EXPECT_EQ(enemy_x[c.actor], 123.0f) << "actor " << c.actor << " has no model slot";
      continue;
    }
    EXPECT_EQ(enemy_x[c.actor], c.x) << "actor " << c.actor;
    EXPECT_EQ(enemy_z[c.actor], c.z) << "actor " << c.actor;
    EXPECT_EQ(model_slots[c.slot].position[0], c.x);
    EXPECT_EQ(model_slots[c.slot].position[1], 300.0f);
    EXPECT_EQ(model_slots[c.slot].position[2], c.z);
  }
  current_room_x = 3;
  current_room_z = 1;
  player_cell_x = 50;
  player_cell_z = 20;
  body().position[1] = 900.0f;
  snap_player_position(3);
  // Room (3, 1) and cell (50, 20) give x = 30000 - 27000 - 4200 = -1200 and z = 12000 - 9000 -
  // 4200 = -1200.
  EXPECT_EQ(body().position[0], 50 * 600.0f - 27000.0f - 4200.0f);
  EXPECT_EQ(body().position[1], 900.0f) << "height kept";
  EXPECT_EQ(body().position[2], 20 * 600.0f - 9000.0f - 4200.0f);
}

}  // namespace
}  // namespace models_test
