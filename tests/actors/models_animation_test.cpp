// Animation switching and blending against the real kit and the generated
// heroine: the first switch shows at once, later switches blend over ten
// frames, the animation before last is detached, the weapon and the hat keep
// the body's attach indices and pose, and an animation without length never
// turns the clock into NaN.
#include "models_fixture.h"

namespace models_test {
namespace {

const int FRAME_ROOT = 2, FRAME_UPPER_ARM_R = 11, FRAME_HAND_R = 13;

// The frame's local matrix of a fresh body playing `anim` alone at `time`.
Matrix4 reference_pose(int anim, float time, int frame) {
  // Loading a separate copy keeps the reference pose free of the fixture's slots and blending, and
  // deleting it afterwards lets this helper run inside the step loop without piling up handles.
  ModelHandle ref = LoadModelFile(".\\rose\\rose02x.x");
  int a = AttachModelAnimation(ref, anim, -1, 1);
  SetAttachedAnimationTime(ref, a, time);
  Matrix4 m = GetModelFrameLocalMatrix(ref, frame);
  DeleteModelHandle(ref);
  return m;
}

// Compares all sixteen elements with a 1e-3 tolerance, and each failure names the caller's label
// and the element's row and column.
void expect_same_pose(const Matrix4& a, const Matrix4& b, const char* what) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-3f) << what << " [" << i << "][" << j << "]";
}

// After init_player_actor the body plays animation 11 with no previous attach and blend rate 1, so
// the first step shows idle alone and moves its clock from 0 to 1.
TEST_F(ModelsTest, FirstSwitchAfterLoadShowsAtFullWeight) {
  init_player_actor();
  ASSERT_GT(body().model, 0) << "the generated body loads";
  EXPECT_EQ(body().animation_id, 11);
  EXPECT_NE(body().current_attach, -1);
  EXPECT_EQ(body().previous_attach, -1);
  EXPECT_FLOAT_EQ(body().blend_rate, 1.0f);
  step_player_animation();
  EXPECT_FLOAT_EQ(body().current_time, 1.0f);
  expect_same_pose(GetModelFrameLocalMatrix(body().model, FRAME_UPPER_ARM_R),
                   reference_pose(11, 1.0f, FRAME_UPPER_ARM_R), "ready idle at frame 1");
}

TEST_F(ModelsTest, LaterSwitchBlendsOverTenSteps) {
  init_player_actor();
  // Three steps put the idle clock at 3, and the switch below keeps that value as previous_time.
  for (int i = 0; i < 3; ++i) step_player_animation();
  switch_player_animation(8);
  EXPECT_FLOAT_EQ(body().blend_rate, 0.0f);
  EXPECT_FLOAT_EQ(weapon().blend_rate, 0.0f) << "the weapon and hat blend with the body";
  EXPECT_FLOAT_EQ(body().previous_time, 3.0f);
  for (int k = 1; k <= 10; ++k) {
    step_player_animation();
    // Each step adds 0.1 to the blend rate, capped at 1: step 4 gives 0.4, and step 10 gives 1.
    EXPECT_NEAR(body().blend_rate, std::fmin(1.0f, 0.1f * k), 1e-5f) << "step " << k;
    // At step 5 the walk clock has reached 5 and the idle clock 3 + 5 = 8, so at weight 0.5 the
    // root height in m[3][1] should lie halfway between the two reference poses.
    if (k == 5) {
      // Half the walk at 5, half the idle at 8: the hips' height is the mean.
      float walk = reference_pose(8, 5.0f, FRAME_ROOT).m[3][1];
      float idle = reference_pose(11, 8.0f, FRAME_ROOT).m[3][1];
      EXPECT_NEAR(GetModelFrameLocalMatrix(body().model, FRAME_ROOT).m[3][1], 0.5f * (walk + idle), 0.5f);
    }
  }
  // Exact equality, not a tolerance, so the rate must land on 1.0 itself.
  EXPECT_EQ(body().blend_rate, 1.0f) << "ten steps reach full weight exactly";
  // After ten steps the walk clock is 10 and the idle no longer has any weight.
  expect_same_pose(GetModelFrameLocalMatrix(body().model, FRAME_UPPER_ARM_R),
                   reference_pose(8, 10.0f, FRAME_UPPER_ARM_R), "walk alone after the blend");
}

TEST_F(ModelsTest, TheAnimationBeforeLastIsDetachedAtTheNextSwitch) {
  init_player_actor();
  const int idle = body().current_attach;
  switch_player_animation(8);
  const int walk = body().current_attach;
  ASSERT_NE(walk, idle);
  EXPECT_EQ(body().previous_attach, idle);
  // Clearing here leaves only the calls made by the second switch in the trace.
  KitTestClearTrace();
  switch_player_animation(9);
  // Switching to 9 detaches idle, the animation from before last, while walk, the last one,
  // becomes previous.
  EXPECT_EQ(traced("DetachModelAnimation"),
            std::vector<std::string>{std::to_string(body().model) + " " + std::to_string(idle)});
  EXPECT_EQ(body().previous_attach, walk);
  // The freed idle index is handed out again for animation 9.
  EXPECT_EQ(body().current_attach, idle) << "the smallest free index comes back";
  EXPECT_EQ(GetAttachedAnimationIndex(body().model, body().current_attach), 9);
}

TEST_F(ModelsTest, WeaponAndHatKeepTheBodysIndicesAndPose) {
  init_player_actor();
  set_weapon_model(51);
  set_hat_model(61);
  ASSERT_GT(weapon().model, 0);
  ASSERT_GT(hat().model, 0);
  for (ModelSlot* s : {&weapon(), &hat()}) {
    EXPECT_EQ(s->current_attach, body().current_attach);
    EXPECT_EQ(s->previous_attach, body().previous_attach);
  }
  // The weapon change plays animation 14 and then returns to the ready idle 11, which leaves 14 as
  // the previous attach.
  EXPECT_EQ(body().animation_id, 11) << "the gesture ends in the ready idle";
  EXPECT_EQ(GetAttachedAnimationIndex(body().model, body().previous_attach), 14);
  switch_player_animation(8);
  for (int i = 0; i < 7; ++i) step_player_animation();
  EXPECT_EQ(weapon().current_attach, body().current_attach);
  EXPECT_EQ(hat().current_attach, body().current_attach);
  EXPECT_EQ(GetAttachedAnimationIndex(weapon().model, weapon().current_attach), 8);
  // After seven walk steps the right hand is at the same position, within 0.5, on the body and on
  // the weapon, which share its pose.
  Vector3 b = GetModelFramePosition(body().model, FRAME_HAND_R);
  Vector3 w = GetModelFramePosition(weapon().model, FRAME_HAND_R);
  EXPECT_NEAR(b.x, w.x, 0.5f);
  EXPECT_NEAR(b.y, w.y, 0.5f);
  EXPECT_NEAR(b.z, w.z, 0.5f);
}

TEST_F(ModelsTest, AnAnimationWithoutLengthKeepsItsClockAtZero) {
  std::string dir = make_temp_dir("models-still");
  write_file(dir, "still.x", still_animation_x());
  // The kit reads models from the temporary directory until TearDown points it back at the
  // generated game directory.
  KitTestSetGameDir(dir.c_str());
  ModelSlot& s = model_slots[MODEL_SLOT_ENEMIES];
  s.model = LoadModelFile(".\\still.x");
  ASSERT_GT(s.model, 0);
  // Actor 0 uses the MODEL_SLOT_ENEMIES slot filled above.
  switch_actor_animation(0, 0);
  ASSERT_NE(s.current_attach, -1);
  ASSERT_EQ(GetAttachedAnimationLength(s.model, s.current_attach), 0.0f);
  switch_actor_animation(0, 0);  // the first one becomes the previous
  // With a length of 0, stepping must leave both clocks at 0 and the blend rate a real number.
  for (int i = 0; i < 3; ++i) step_actor_animation(0);
  EXPECT_EQ(s.current_time, 0.0f);
  EXPECT_EQ(s.previous_time, 0.0f);
  EXPECT_FALSE(std::isnan(s.blend_rate));
}

TEST_F(ModelsTest, EnemiesBlendButEffectModelsSwitchAtOnce) {
  model_slots[MODEL_SLOT_ENEMIES + 1].model = LoadModelFile(".\\rose\\rose02x.x");
  model_slots[MODEL_SLOT_EFFECT_A].model = LoadModelFile(".\\rose\\rose02x.x");
  // Actor 1 uses slot MODEL_SLOT_ENEMIES + 1 and ACTOR_EFFECT_MODEL_A uses MODEL_SLOT_EFFECT_A.
  // Each one gets two switches, so the second switch is a later switch.
  for (int actor : {1, (int)ACTOR_EFFECT_MODEL_A}) {
    switch_actor_animation(0, actor);
    switch_actor_animation(8, actor);
  }
  EXPECT_EQ(model_slots[MODEL_SLOT_ENEMIES + 1].blend_rate, 0.0f);
  EXPECT_EQ(model_slots[MODEL_SLOT_EFFECT_A].blend_rate, 1.0f);
  // finish_animation_blend jumps the enemy straight to full weight without stepping.
  finish_animation_blend(1);
  EXPECT_EQ(model_slots[MODEL_SLOT_ENEMIES + 1].blend_rate, 1.0f);
  KitTestClearTrace();
  switch_actor_animation(8, 7);  // no such actor
  // Neither an out-of-range actor nor a negative actor may reach the kit at all, so the trace
  // stays empty.
  step_actor_animation(-3);
  EXPECT_TRUE(KitTestTrace().empty());
}

}  // namespace
}  // namespace models_test
