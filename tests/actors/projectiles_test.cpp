// Projectiles: aimed flight with its head start, turn-time movement, trails,
// and the ends of a flight (the ground, a wall ahead, the heroine, the edge of
// the floor); full pools and unknown kinds.
#include <cmath>

#include "skills_fixture.h"

namespace {

using Projectiles = SkillField;

TEST_F(Projectiles, AimedShotsFlyAtTheHeroineWithTheirHeadStart) {
  // A kind-5 shot fired 1000 units off along -x: 60 per frame toward her, 300 ahead.
  fire_projectile(5, player_position[0] - 1000.0f, 300.0f, player_position[2], 3, 0, 1);
  ASSERT_EQ(scratch_result, 1);
  EXPECT_EQ(projectiles.kind[0], 1);
  // Whole degrees: the aim may be off by one degree.
  EXPECT_NEAR(std::hypot(projectiles.vx[0], projectiles.vz[0]), 60.0f, 0.1f);
  EXPECT_NEAR(projectiles.vz[0], 0.0f, 1.1f);
  EXPECT_NEAR(projectiles.wx[0], player_position[0] - 700.0f, 1.0f);
  EXPECT_EQ(projectiles.trail_x[0][19], (int)projectiles.wx[0]);

  // A kind-12 shot is stored as 11 and arcs down: vy 10, then 0.5 less per moving frame.
  fire_projectile(12, player_position[0] - 3000.0f, 300.0f, player_position[2], 3, 0, 4);
  EXPECT_EQ(projectiles.kind[1], 11);
  EXPECT_FLOAT_EQ(projectiles.vy[1], 10.0f);
  EXPECT_FLOAT_EQ(projectiles.wy[1], 400.0f);
  fly(2);
  EXPECT_FLOAT_EQ(projectiles.vy[1], 9.0f);
}

// Only the aimed and scattered shots are held to 60 per axis; the turning
// kinds keep their own speed of 90 and cover it in their first moving frame.
TEST_F(Projectiles, TurningShotsKeepTheirSpeedOfNinety) {
  put_heroine(50, 50, 0.0f);
  struct Case {
    int32_t kind;
    float vy;
  } cases[] = {{31, 0.0f}, {32, 0.0f}, {33, 2.0f}, {34, 2.0f}, {35, 0.0f}, {37, -24.0f}, {112, 0.0f}, {113, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    memset(&projectiles, 0, sizeof projectiles);
    fire_projectile(c.kind, 0.0f, 5000.0f, 0.0f, 1, 0, 0);  // high above the floor, far from walls
    ASSERT_EQ(scratch_result, 1);
    EXPECT_EQ(projectiles.kind[0], c.kind);
    EXPECT_FLOAT_EQ(projectiles.vx[0], 90.0f);
    EXPECT_FLOAT_EQ(projectiles.vy[0], c.vy);
    EXPECT_FLOAT_EQ(projectiles.wx[0], 0.0f) << "no head start";
  }
  // Heading 0: a kind-31 shot moves 90 along -x in its first moving frame.
  memset(&projectiles, 0, sizeof projectiles);
  fire_projectile(31, 0.0f, 5000.0f, 0.0f, 1, 0, 0);
  fly(1);
  EXPECT_FLOAT_EQ(projectiles.wx[0], -90.0f);
  // A doubled aimed shot (kind 200, 60 toward her plus a scatter of 10) is still held to 60.
  memset(&projectiles, 0, sizeof projectiles);
  for (int r : {20, 10, 10}) KitTestPushRandom(r);
  fire_projectile(200, player_position[0] - 3000.0f, 5000.0f, player_position[2], 1, 0, 0);
  EXPECT_FLOAT_EQ(projectiles.vx[0], 60.0f);
}

TEST_F(Projectiles, MovesTenFramesAfterFiringAndTwentyPerTurn) {
  fire_projectile(31, 0.0f, 5000.0f, 0.0f, 1, 0, 0);  // high above the floor, far from walls
  projectiles.life[0] = 200;
  put_heroine(50, 50, 0.0f);
  fly(15);
  EXPECT_EQ(projectiles.move_frames[0], 0);
  const float x = projectiles.wx[0];
  fly(5);
  EXPECT_FLOAT_EQ(projectiles.wx[0], x) << "hangs still between turns";
  fly(1, 1.0f);
  EXPECT_EQ(projectiles.move_frames[0], 19);
  EXPECT_NE(projectiles.wx[0], x);
  EXPECT_EQ(projectiles.trail_x[0][0], (int)x) << "the trail's newest point is where it stood";
}

TEST_F(Projectiles, EndsOfAFlight) {
  struct Case {
    const char* what;
    int height_code;  // of cell (12, 10), the cell ahead of the shot
    float y;          // the shot's height
    bool heroine_near;
    bool ends;
    int effect;       // the burst left, 0 none
    int sound;
  };
  const Case cases[] = {
      {"a floor one level up stops a shot at 150", 10, 150.0f, false, true, 13, SE_KAN},
      {"over level ground it flies on", 0, 150.0f, false, false, 0, 0},
      {"water counts as level ground", 105, 150.0f, false, false, 0, 0},
      {"a wall stops it at any height", 110, 2000.0f, false, true, 13, SE_KAN},
      {"sinking to the ground ends it", 0, -1.0f, false, true, 13, SE_KAN},
      {"a shot reaching her hurts her", 0, 150.0f, true, true, 13, SE_THUNDER2},
  };
  for (const Case& c : cases) {
    SetUp();
    put_heroine(c.heroine_near ? 11 : 14, 10, 0.0f);
    height_grid[12][10] = (int8_t)c.height_code;
    // Entry 0 at cell (11, 10) flying slowly along +x, wind (attribute 3).
    projectiles.kind[0] = 1;
    projectiles.life[0] = 100;
    projectiles.attribute[0] = 3;
    projectiles.damage[0] = 7;
    projectiles.move_frames[0] = 10;
    projectiles.wx[0] = centre(11) + 100.0f;
    projectiles.wy[0] = c.y;
    projectiles.wz[0] = centre(10);
    projectiles.vx[0] = 60.0f;
    fly(1);
    EXPECT_EQ(projectiles.kind[0] == 0, c.ends) << c.what;
    EXPECT_EQ(c.effect != 0 && has_effect(c.effect), c.effect != 0) << c.what;
    EXPECT_EQ(sound_effect_request, c.sound) << c.what;
    EXPECT_EQ(player_hp < 100, c.heroine_near) << c.what;
  }
}

TEST_F(Projectiles, TheEdgeOfTheFloorIsAWallAndNothingIsWrittenBeyondIt) {
  // A spirit orb ending past the edge leaves nothing; a shot leaving the floor stops.
  put_heroine(30, 30, 0.0f);
  projectiles.kind[0] = 1;
  projectiles.life[0] = 100;
  projectiles.move_frames[0] = 10;
  projectiles.wx[0] = centre(59) + 200.0f;
  projectiles.wy[0] = 150.0f;
  projectiles.wz[0] = centre(59);
  projectiles.vx[0] = 60.0f;
  projectiles.vz[0] = 60.0f;
  projectiles.kind[1] = 110;
  projectiles.attribute[1] = 2;
  projectiles.life[1] = 300;
  projectiles.move_frames[1] = 10;
  projectiles.wx[1] = centre(60) + 300.0f;
  projectiles.wy[1] = 5000.0f;
  projectiles.wz[1] = centre(-1);
  const int8_t guard = height_grid[61][61];
  fly(1);
  EXPECT_EQ(projectiles.kind[0], 0);
  EXPECT_EQ(projectiles.kind[1], 0) << "the orb ended";
  EXPECT_EQ(height_grid[61][61], guard);
  for (int x = 0; x < 82; ++x)
    for (int z = 0; z < 82; ++z) ASSERT_EQ(object_grid[x][z], 0) << x << "," << z;
}

TEST_F(Projectiles, OrbsLeaveTheirSpiritOnAnEmptyLevelCell) {
  put_heroine(30, 30, 0.0f);
  for (int blocked = 0; blocked < 2; ++blocked) {
    SetUp();
    put_heroine(30, 30, 0.0f);
    if (blocked) object_grid[5][5] = 1001;
    projectiles.kind[0] = 111;
    projectiles.attribute[0] = 4;
    projectiles.life[0] = 300;
    projectiles.move_frames[0] = 10;
    projectiles.wx[0] = centre(5);
    projectiles.wy[0] = 5000.0f;
    projectiles.wz[0] = centre(5);
    fly(1);
    EXPECT_EQ(projectiles.kind[0], 0);
    EXPECT_EQ(object_grid[5][5], blocked ? 1001 : OBJ_GATHERED_SPIRIT + 4);
  }
}

TEST_F(Projectiles, FullPoolsAndUnknownKindsRefuseWithoutDisturbingLiveEntries) {
  for (int i = 0; i < PROJECTILE_COUNT; ++i) fire_projectile(31, 100.0f * i, 3000.0f, 0.0f, i, 30, 0);
  EXPECT_EQ(live_projectiles(), PROJECTILE_COUNT);
  ProjectilePool before = projectiles;
  fire_projectile(1, 0.0f, 0.0f, 0.0f, 99, 0, 0);
  EXPECT_EQ(scratch_result, 0);
  EXPECT_EQ(memcmp(&before, &projectiles, sizeof projectiles), 0);

  SetUp();
  fire_projectile(77, 0.0f, 300.0f, 0.0f, 1, 0, 0);
  EXPECT_EQ(scratch_result, 0);
  EXPECT_EQ(live_projectiles(), 0);
}

TEST_F(Projectiles, ALightningCloudDropsFourBoltsAndEnds) {
  put_heroine(50, 50, 0.0f);
  fire_projectile(100, 0.0f, 300.0f, 0.0f, 5, 0, 0);
  int bolts = 0;
  for (int frame = 0; frame < 200 && projectiles.kind[0] != 0; ++frame) {
    turn_timer = 1.0f;  // keep it moving
    update_projectiles();
    for (int i = 1; i < PROJECTILE_COUNT; ++i) projectiles.kind[i] = 0;  // bolts counted, then cleared
    if (sound_effect_request == SE_BEEMMIU) {
      ++bolts;
      sound_effect_request = 0;
    }
  }
  EXPECT_EQ(projectiles.kind[0], 0);
  EXPECT_EQ(bolts, 4);
}

}  // namespace
