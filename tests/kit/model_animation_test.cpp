// Animation and placement of model instances: attach indices, key sampling,
// blending, another model's animation driving frames by name, frame
// overrides, skinning and the placement order of scale, rotation, position.
#include "kit/model_fixture.h"

using namespace model_test;

namespace {

const float kPi = 3.14159265f;

Vector3 translation_of(const Matrix4& m) { return Vector3{m.m[3][0], m.m[3][1], m.m[3][2]}; }
Vector3 row_of(const Matrix4& m, int r) { return Vector3{m.m[r][0], m.m[r][1], m.m[r][2]}; }

// Frames of body.x and weapon.x.
enum { BODY_ROOT = 2, BODY_SPINE = 3, BODY_HAND = 4, WEAPON_HAND = 2 };
// Animation sets of body.x.
enum { ANIM_IDLE = 0, ANIM_WALK = 1, ANIM_SPARE = 2, ANIM_WAVE = 3 };

}  // namespace

class ModelAnimation : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    body_ = LoadModelFile("models/body.x");
    ASSERT_GT(body_, 0);
  }
  ModelHandle body_ = -1;
};

TEST_F(ModelAnimation, AttachTakesTheSmallestFreeIndex) {
  EXPECT_EQ(AttachModelAnimation(body_, ANIM_IDLE, -1, 1), 0);
  EXPECT_EQ(AttachModelAnimation(body_, ANIM_WALK, -1, 1), 1);
  EXPECT_EQ(AttachModelAnimation(body_, ANIM_WAVE, -1, 1), 2);
  EXPECT_EQ(DetachModelAnimation(body_, 1), 0);
  EXPECT_EQ(DetachModelAnimation(body_, 1), -1);  // already free
  EXPECT_EQ(GetAttachedAnimationIndex(body_, 1), -1);
  EXPECT_EQ(AttachModelAnimation(body_, ANIM_SPARE, -1, 1), 1);
  EXPECT_EQ(GetAttachedAnimationIndex(body_, 1), ANIM_SPARE);
  EXPECT_EQ(DetachModelAnimation(body_, 0), 0);
  EXPECT_EQ(DetachModelAnimation(body_, 2), 0);
  EXPECT_EQ(AttachModelAnimation(body_, ANIM_WALK, -1, 1), 0);
  EXPECT_EQ(AttachModelAnimation(body_, ANIM_WALK, -1, 1), 2);
  EXPECT_FLOAT_EQ(GetAttachedAnimationLength(body_, 2), 30.0f);
  // Two models that attach and detach alike get the same indices (the heroine's
  // weapon and hat follow the body's indices).
  ModelHandle weapon = LoadModelFile("models/weapon.x");
  ModelHandle other = LoadModelFile("models/body.x");
  for (ModelHandle h : {weapon, other}) {
    EXPECT_EQ(AttachModelAnimation(h, ANIM_IDLE, body_, 1), 0);
    EXPECT_EQ(AttachModelAnimation(h, ANIM_WALK, body_, 1), 1);
    EXPECT_EQ(DetachModelAnimation(h, 0), 0);
    EXPECT_EQ(AttachModelAnimation(h, ANIM_WAVE, body_, 1), 0);
  }
  // The weapon's own file has no animations.
  EXPECT_EQ(AttachModelAnimation(weapon, 0, -1, 1), -1);
}

TEST_F(ModelAnimation, KeysAreSampledAndHeldAtTheEnds) {
  int walk = AttachModelAnimation(body_, ANIM_WALK, -1, 1);
  struct Case {
    float time;
    Vector3 root;
  } cases[] = {
      {-5, {0, 10, 0}}, {0, {0, 10, 0}},   {5, {0, 10, 20}},
      {10, {0, 10, 40}}, {20, {0, 10, 70}}, {30, {0, 10, 100}}, {45, {0, 10, 100}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetAttachedAnimationTime(body_, walk, c.time), 0);
    EXPECT_TRUE(near3(translation_of(GetModelFrameLocalMatrix(body_, BODY_ROOT)), c.root)) << c.time;
  }
  // The spine's matrix keys turn it from the file pose to 90 degrees about y,
  // which carries +z to +x; half way it is 45 degrees.
  SetAttachedAnimationTime(body_, walk, 30);
  Matrix4 spine = GetModelFrameLocalMatrix(body_, BODY_SPINE);
  EXPECT_TRUE(near3(row_of(spine, 2), Vector3{1, 0, 0}));
  EXPECT_TRUE(near3(translation_of(spine), Vector3{0, 10, 0}));
  SetAttachedAnimationTime(body_, walk, 15);
  EXPECT_TRUE(near3(row_of(GetModelFrameLocalMatrix(body_, BODY_SPINE), 2),
                    Vector3{0.70710678f, 0, 0.70710678f}));
  // The hand is driven by nothing attached: it keeps the file's transform.
  EXPECT_TRUE(near3(translation_of(GetModelFrameLocalMatrix(body_, BODY_HAND)), Vector3{5, 0, 0}));
  SetAttachedAnimationTime(body_, walk, 30);
  EXPECT_TRUE(near3(GetModelFramePosition(body_, BODY_HAND), Vector3{0, 20, 95}));
}

TEST_F(ModelAnimation, RotationKeysAreReadAsDirectXExportersWriteThem) {
  // X rotation keys hold the conjugate quaternion: (w, x, y, z) =
  // (cos 45, 0, -sin 45, 0) is a quarter turn that carries +z to +x.
  int wave = AttachModelAnimation(body_, ANIM_WAVE, -1, 1);
  SetAttachedAnimationTime(body_, wave, 10);
  Matrix4 hand = GetModelFrameLocalMatrix(body_, BODY_HAND);
  EXPECT_TRUE(near3(row_of(hand, 2), Vector3{1, 0, 0}));
  EXPECT_TRUE(near3(row_of(hand, 0), Vector3{0, 0, -1}));
  EXPECT_TRUE(near3(translation_of(hand), Vector3{5, 0, 0}));
}

TEST_F(ModelAnimation, WeightsBlendThePoses) {
  int idle = AttachModelAnimation(body_, ANIM_IDLE, -1, 1);
  int walk = AttachModelAnimation(body_, ANIM_WALK, -1, 1);
  SetAttachedAnimationTime(body_, idle, 20);
  SetAttachedAnimationTime(body_, walk, 30);
  struct Case {
    float idle_weight, walk_weight;
    Vector3 root;
    Vector3 spine_z;  // where the spine carries +z
  } cases[] = {
      {0.5f, 0.5f, {0, 10, 50}, {0.70710678f, 0, 0.70710678f}},
      {1.0f, 0.0f, {0, 10, 0}, {0, 0, 1}},
      {0.0f, 1.0f, {0, 10, 100}, {1, 0, 0}},
      // Turns blend as a normalised quaternion average: 8.33 degrees here.
      {0.9f, 0.1f, {0, 10, 10}, {0.14491949f, 0, 0.98944342f}},
      {3.0f, 3.0f, {0, 10, 50}, {0.70710678f, 0, 0.70710678f}},  // weights are relative
  };
  for (const Case& c : cases) {
    SetAttachedAnimationWeight(body_, idle, c.idle_weight);
    SetAttachedAnimationWeight(body_, walk, c.walk_weight);
    EXPECT_TRUE(near3(translation_of(GetModelFrameLocalMatrix(body_, BODY_ROOT)), c.root))
        << c.idle_weight;
    EXPECT_TRUE(near3(row_of(GetModelFrameLocalMatrix(body_, BODY_SPINE), 2), c.spine_z))
        << c.idle_weight;
  }
  // With every weight at zero the frames fall back to the file's pose.
  SetAttachedAnimationWeight(body_, idle, 0);
  SetAttachedAnimationWeight(body_, walk, 0);
  EXPECT_TRUE(near3(translation_of(GetModelFrameLocalMatrix(body_, BODY_ROOT)), Vector3{0, 10, 0}));
  // Detaching removes an animation from the blend.
  SetAttachedAnimationWeight(body_, walk, 1);
  SetAttachedAnimationWeight(body_, idle, 1);
  DetachModelAnimation(body_, idle);
  EXPECT_TRUE(near3(translation_of(GetModelFrameLocalMatrix(body_, BODY_ROOT)), Vector3{0, 10, 100}));
}

TEST_F(ModelAnimation, AnotherModelsAnimationDrivesFramesByName) {
  ModelHandle weapon = LoadModelFile("models/weapon.x");
  ASSERT_GT(weapon, 0);
  int body_walk = AttachModelAnimation(body_, ANIM_WALK, -1, 1);
  int weapon_walk = AttachModelAnimation(weapon, ANIM_WALK, body_, 1);
  ASSERT_EQ(weapon_walk, 0);
  EXPECT_FLOAT_EQ(GetAttachedAnimationLength(weapon, weapon_walk), 30.0f);
  EXPECT_EQ(GetAttachedAnimationIndex(weapon, weapon_walk), ANIM_WALK);
  for (ModelHandle h : {body_, weapon}) {
    SetModelPosition(h, Vector3{100, 0, 0});
    SetModelScale(h, Vector3{0.25f, 0.25f, 0.25f});
    SetModelRotation(h, Vector3{0, kPi / 2, 0});
  }
  for (float t : {0.0f, 12.0f, 30.0f}) {
    SetAttachedAnimationTime(body_, body_walk, t);
    SetAttachedAnimationTime(weapon, weapon_walk, t);
    EXPECT_TRUE(near3(GetModelFramePosition(weapon, WEAPON_HAND), GetModelFramePosition(body_, BODY_HAND)))
        << t;
    // The blade (mesh 0 of the weapon) goes with the hand.
    EXPECT_TRUE(near3(GetModelMeshMin(weapon, 0), GetModelFramePosition(body_, BODY_HAND), 0.3f)) << t;
  }
  // The body may be deleted: the weapon keeps the animation data it plays.
  DeleteModelHandle(body_);
  SetAttachedAnimationTime(weapon, weapon_walk, 30);
  EXPECT_TRUE(near3(GetModelFramePosition(weapon, 0), Vector3{100 + 0.25f * 100, 2.5f, 0}));
}

TEST_F(ModelAnimation, FrameOverridesHoldUntilReset) {
  int walk = AttachModelAnimation(body_, ANIM_WALK, -1, 1);
  SetAttachedAnimationTime(body_, walk, 30);
  // The game's root lock: reset, read back, drop the forward motion, write again.
  for (float t : {10.0f, 20.0f, 30.0f}) {
    SetAttachedAnimationTime(body_, walk, t);
    ASSERT_EQ(ResetModelFrameLocalMatrix(body_, BODY_ROOT), 0);
    Matrix4 m = GetModelFrameLocalMatrix(body_, BODY_ROOT);
    EXPECT_GT(m.m[3][2], 0.0f);
    m.m[3][2] = 0;
    ASSERT_EQ(SetModelFrameLocalMatrix(body_, BODY_ROOT, m), 0);
    EXPECT_TRUE(near3(GetModelFramePosition(body_, BODY_ROOT), Vector3{0, 10, 0})) << t;
    // Children follow the overridden frame.
    EXPECT_TRUE(near3(GetModelFramePosition(body_, BODY_SPINE), Vector3{0, 20, 0})) << t;
  }
  // The override survives time changes and reads back as itself.
  SetAttachedAnimationTime(body_, walk, 0);
  EXPECT_FLOAT_EQ(GetModelFrameLocalMatrix(body_, BODY_ROOT).m[3][2], 0.0f);
  Matrix4 lifted = kit_m4_identity();
  lifted.m[3][1] = 77;
  SetModelFrameLocalMatrix(body_, BODY_ROOT, lifted);
  EXPECT_FLOAT_EQ(GetModelFrameLocalMatrix(body_, BODY_ROOT).m[3][1], 77.0f);
  SetAttachedAnimationTime(body_, walk, 30);
  ResetModelFrameLocalMatrix(body_, BODY_ROOT);
  EXPECT_TRUE(near3(GetModelFramePosition(body_, BODY_ROOT), Vector3{0, 10, 100}));
}

TEST_F(ModelAnimation, SkinnedVerticesFollowTheirBones) {
  int walk = AttachModelAnimation(body_, ANIM_WALK, -1, 1);
  SetAttachedAnimationTime(body_, walk, 30);
  KitModelInstance* m = kit_model_instance(body_);
  kit_model_pose(m);
  const KitModelMesh& skin = m->file->meshes[0];  // corners: root (-1,10) (1,10), spine (-1,20) (1,20)
  // Root vertices move with the root; spine vertices also turn with the spine
  // about its origin (0, 20, 100).
  struct Case {
    int vertex;
    Vector3 want;
  } cases[] = {{0, {-1, 10, 100}}, {3, {1, 10, 100}}, {1, {0, 20, 101}}, {2, {0, 20, 99}}};
  for (const Case& c : cases)
    EXPECT_TRUE(near3(kit_model_skin_point(m, 0, skin.vertices[c.vertex]), c.want)) << c.vertex;
  EXPECT_TRUE(near3(GetModelMeshMin(body_, 1), Vector3{0, 20, 99}));
  EXPECT_TRUE(near3(GetModelMeshMax(body_, 1), Vector3{0, 30, 101}));
}

TEST_F(ModelAnimation, PlacementScalesThenTurnsXYZThenMoves) {
  // The hand frame sits at (5, 20, 0) in the file.
  struct Case {
    Vector3 scale, rotation, position, hand;
  } cases[] = {
      {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {5, 20, 0}},
      {{2, 2, 2}, {0, 0, 0}, {1, 2, 3}, {11, 42, 3}},
      // A quarter turn about y carries +z to +x (and +x to -z).
      {{1, 1, 1}, {0, kPi / 2, 0}, {0, 0, 0}, {0, 20, -5}},
      // About x first, then y: +y goes to +z, then to +x.
      {{1, 1, 1}, {kPi / 2, kPi / 2, 0}, {0, 0, 0}, {20, 0, -5}},
      // About z: +x goes to +y, +y to -x.
      {{1, 1, 1}, {0, 0, kPi / 2}, {0, 0, 0}, {-20, 5, 0}},
      {{1, 2, 1}, {0, kPi, 0}, {0, 0, 100}, {-5, 40, 100}},
  };
  for (const Case& c : cases) {
    SetModelScale(body_, c.scale);
    SetModelRotation(body_, c.rotation);
    SetModelPosition(body_, c.position);
    EXPECT_TRUE(near3(GetModelFramePosition(body_, BODY_HAND), c.hand))
        << c.rotation.x << " " << c.rotation.y << " " << c.rotation.z;
    EXPECT_TRUE(near3(GetModelPosition(body_), c.position));
  }
  // The placement agrees with the kit's own rotation matrices.
  Matrix4 turn = kit_m4_placement(Vector3{1, 1, 1}, Vector3{0, 0.3f, 0}, Vector3{0, 0, 0});
  Matrix4 y = MakeRotationY(0.3f);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(near3(row_of(turn, r), row_of(y, r), 1e-6f));
  turn = kit_m4_placement(Vector3{1, 1, 1}, Vector3{0, 0, 0.3f}, Vector3{0, 0, 0});
  Matrix4 z = MakeRotationZ(0.3f);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(near3(row_of(turn, r), row_of(z, r), 1e-6f));
}

TEST_F(ModelAnimation, MeshVisibilityAndDepthWriteAreKeptPerInstance) {
  ModelHandle other = CloneModel(body_);
  EXPECT_EQ(SetModelMeshVisible(body_, 1, 0), 0);
  EXPECT_EQ(EnableModelDepthWrite(body_, 0), 0);
  EXPECT_EQ(kit_model_instance(body_)->mesh_visible, (std::vector<uint8_t>{1, 0, 1, 1}));
  EXPECT_EQ(kit_model_instance(other)->mesh_visible, (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_FALSE(kit_model_instance(body_)->depth_write);
  EXPECT_TRUE(kit_model_instance(other)->depth_write);
  SetModelMeshVisible(body_, 1, 1);
  EXPECT_EQ(kit_model_instance(body_)->mesh_visible[1], 1);
}
