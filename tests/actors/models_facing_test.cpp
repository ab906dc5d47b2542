// The heroine's facing from her body direction (degrees, keypad key and the
// model turn), the grid step she faces, and the enemies' quarter turns.
#include "models_fixture.h"

namespace models_test {
namespace {

const float PI = 3.14159265f;

// One body direction on the x–z plane, with the degrees and keypad key it should produce.
struct FacingCase {
  float x, z;
  int degrees, key;
};

TEST_F(ModelsTest, FacingFromTheBodyDirection) {
  // 0 degrees is -z, 90 is +x, 180 is +z and 270 is -x. Diagonals map to 40, 140, 220 and 320, and
  // their key follows the sign of z: 2 when z < 0, 8 when z > 0.
  const FacingCase cases[] = {
      {-1, 0, 270, 4},   {1, 0, 90, 6},     {0, -1, 0, 2},      {0, 1, 180, 8},
      {-1, -1, 320, 2},  {1, -1, 40, 2},    {-1, 1, 220, 8},    {1, 1, 140, 8},
      // Directions between the axes: the later, finer tests overwrite.
      {-0.9f, -0.25f, 280, 4}, {0.9f, 0.15f, 100, 6}, {0.25f, -0.9f, 20, 2}, {-0.35f, 0.9f, 220, 8},
      {0.6f, -0.45f, 80, 6},
  };
  init_player_actor();
  for (const FacingCase& c : cases) {
    body().direction[0] = c.x;
    body().direction[2] = c.z;
    KitTestClearTrace();
    update_player_facing();
    EXPECT_EQ(player_facing_degrees, c.degrees) << c.x << ", " << c.z;
    EXPECT_EQ(player_facing_key, c.key) << c.x << ", " << c.z;
    // facing_cos_sin holds the cosine and sine of the facing in radians.
    float d = c.degrees * PI / 180.0f;
    EXPECT_NEAR(facing_cos_sin[0], std::cos(d), 1e-5f);
    EXPECT_NEAR(facing_cos_sin[1], std::sin(d), 1e-5f);
    // The model turns to -degrees, brought into -3pi/2 .. pi/2.
    std::vector<std::string> turns = traced("SetModelRotation");
    // With nothing worn, each update turns only the body, once.
    ASSERT_EQ(turns.size(), 1u);
    int model = 0;
    // The starting values are not zero, so the zero checks below pass only if sscanf really read
    // zeros.
    float rx = 1, ry = 0, rz = 1;
    ASSERT_EQ(sscanf(turns[0].c_str(), "%d %f %f %f", &model, &rx, &ry, &rz), 4);
    EXPECT_EQ(model, body().model);
    EXPECT_EQ(rx, 0.0f);
    EXPECT_EQ(rz, 0.0f);
    // Comparing cosine and sine accepts any angle equal to -d. The two checks after it then pin
    // the angle into the allowed window.
    EXPECT_NEAR(std::cos(ry), std::cos(-d), 1e-3f) << c.degrees;
    EXPECT_NEAR(std::sin(ry), std::sin(-d), 1e-3f) << c.degrees;
    EXPECT_GE(ry, -1.5f * PI - 1e-3f);
    EXPECT_LE(ry, 0.5f * PI + 1e-3f);
  }
}

TEST_F(ModelsTest, NoDirectionKeepsTheFacing) {
  init_player_actor();
  player_facing_degrees = 90;
  player_facing_key = 6;
  // A zero direction gives no angle, so the facing and key set just above must survive.
  body().direction[0] = body().direction[2] = 0.0f;
  update_player_facing();
  EXPECT_EQ(player_facing_degrees, 90);
  EXPECT_EQ(player_facing_key, 6);
}

TEST_F(ModelsTest, WornWeaponAndHatTurnWithTheBody) {
  init_player_actor();
  set_weapon_model(52);
  set_hat_model(41);
  body().direction[0] = 1.0f;
  body().direction[2] = 0.0f;
  KitTestClearTrace();
  update_player_facing();
  // The body, the weapon and the hat each get one turn.
  EXPECT_EQ(traced("SetModelRotation").size(), 3u);
  body().yaw = 1.0f;
  KitTestClearTrace();
  apply_player_yaw();
  char want[64];
  // The hat is turned last, to the body's yaw plus pi, printed with four decimals.
  snprintf(want, sizeof want, "%d 0.0000 %.4f 0.0000", hat().model, 1.0f + PI);
  EXPECT_EQ(traced("SetModelRotation").back(), want);
}

TEST_F(ModelsTest, TheGridStepAhead) {
  struct Case {
    float x, z;
    int dx, dz;
  };
  const Case cases[] = {
      {-1, 0, -1, 0}, {1, 0, 1, 0},   {0, 1, 0, 1},     {0, -1, 0, -1},  {1, -1, 1, -1},
      {-1, -1, -1, -1}, {1, 1, 1, 1}, {-1, 1, -1, 1},   {0.15f, 0, 0, 0}, {0.15f, 0.15f, 1, 1},
      {0.3f, 0.05f, 1, 0}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    body().direction[0] = c.x;
    body().direction[2] = c.z;
    compute_player_grid_step();
    EXPECT_EQ(player_facing_step[0], c.dx) << c.x << ", " << c.z;
    EXPECT_EQ(player_facing_step[1], c.dz) << c.x << ", " << c.z;
  }
}

TEST_F(ModelsTest, EnemyQuarterTurnsAndTilt) {
  const ModelHandle m = 900;
  model_slots[MODEL_SLOT_ENEMIES + 1].model = m;  // any handle: the trace shows the turn
  model_slots[MODEL_SLOT_ENEMIES + 1].yaw = 0.5f;
  // Quarter degrees map to fixed turns: 180 to 0, 270 to pi/2, 90 to 3pi/2 and 0 to pi. 45 matches
  // none of these and turns like 0. The slot's yaw of 0.5 does not change any of them.
  const std::pair<int, float> quarters[] = {{180, 0.0f}, {270, PI / 2}, {90, 1.5f * PI}, {0, PI}, {45, PI}};
  for (auto [degrees, angle] : quarters) {
    KitTestClearTrace();
    face_actor_quarter(1, degrees);
    char want[64];
    snprintf(want, sizeof want, "%d 0.0000 %.4f 0.0000", m, angle);
    EXPECT_EQ(traced("SetModelRotation"), std::vector<std::string>{want}) << degrees;
  }
  KitTestClearTrace();
  // The tilt becomes the x rotation, and the y rotation is the slot's yaw 0.5 plus pi.
  apply_actor_yaw(1, 0.25f);
  char want[64];
  snprintf(want, sizeof want, "%d 0.2500 %.4f 0.0000", m, 0.5f + PI);
  EXPECT_EQ(traced("SetModelRotation"), std::vector<std::string>{want});
  KitTestClearTrace();
  face_actor_quarter(20, 90);  // effect models do not turn this way
  // Actor 5 gets no yaw turn either, so neither call may reach SetModelRotation.
  apply_actor_yaw(5, 0.0f);
  EXPECT_TRUE(traced("SetModelRotation").empty());
}

}  // namespace
}  // namespace models_test
