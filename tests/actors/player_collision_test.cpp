// The heroine against small room models: walls stop her or let her slide,
// push her out when she stands in one, and are told from floors by their
// height above her feet; floors carry her and never lift her, the grid floor
// holds her (also where the room has no floor), landings are soft or hard,
// she starts to fall off an edge, knock-back and the statue's push, the step
// sounds, and the final placement.
#include "heroine_fixture.h"

namespace heroine_test {
namespace {

const float WALL_X = 2100.0f;  // between cells 10 and 11

Vector3 v(float x, float y, float z) { return Vector3{x, y, z}; }

// A floor at height y over [x0, x1] x [z0, z1], facing up.
void add_floor(std::vector<Triangle>* t, float y, float x0, float x1, float z0, float z1) {
  // The corner order sets which way the quad faces; load_walled_room asserts the resulting
  // normals.
  add_quad(t, v(x0, y, z0), v(x0, y, z1), v(x1, y, z1), v(x1, y, z0));
}

// An upright wall in the plane x = x from y0 to y1 over [z0, z1], facing -x.
void add_wall_facing_minus_x(std::vector<Triangle>* t, float x, float y0, float y1, float z0, float z1) {
  add_quad(t, v(x, y0, z0), v(x, y0, z1), v(x, y1, z1), v(x, y1, z0));
}

// Builds small rooms from triangles and runs one collision step at a time, reading the result from
// resolved.
class CollisionTest : public HeroineTest {
 protected:
  // Floor over cells 7..14 and a tall wall east of cell 10.
  void load_walled_room() {
    std::vector<Triangle> t;
    add_floor(&t, 0.0f, 0.0f, 4200.0f, 0.0f, 4200.0f);
    add_wall_facing_minus_x(&t, WALL_X, 0.0f, 1200.0f, 0.0f, 4200.0f);
    load_room(t);
    // These asserts catch a wrongly wound quad here, so a failure in a later test points at the
    // collision rules instead.
    const Vector3 n = room_normal_at(v(WALL_X, 600.0f, 1800.0f));
    ASSERT_NEAR(n.x, -1.0f, 1e-4f) << "the wall faces the heroine's side";
    ASSERT_NEAR(room_normal_at(v(1000.0f, 0.0f, 1000.0f)).y, 1.0f, 1e-4f) << "the floor faces up";
  }

  float resolved[3];

  void collide(float dx, float dy, float dz) {
    collide_player_with_room(dx, dy, dz, resolved);
    // Only player_position takes the result, so repeated calls chain from the new place;
    // body().position is left as it was and is copied by hand where a test needs it.
    for (int i = 0; i < 3; ++i) player_position[i] = resolved[i];
  }
};

// ---- walls ---------------------------------------------------------------------

TEST_F(CollisionTest, WallsStopAStraightWalkAndTurnAnAngledOneAside) {
  load_walled_room();
  // She starts 120 short of the wall.
  put_body(1980.0f, 0.0f, 1800.0f);
  // A 30-unit step straight east is refused entirely. With a z part, only the x part is dropped,
  // giving 1830 in z.
  collide(30.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[0], 1980.0f) << "straight into the wall: stopped";
  EXPECT_FLOAT_EQ(resolved[2], 1800.0f);
  put_body(1980.0f, 0.0f, 1800.0f);
  collide(30.0f, 0.0f, 30.0f);
  EXPECT_FLOAT_EQ(resolved[0], 1980.0f) << "at an angle: slides along it";
  EXPECT_FLOAT_EQ(resolved[2], 1830.0f);
  put_body(1800.0f, 0.0f, 1800.0f);
  collide(30.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[0], 1830.0f) << "away from it: free";
}

TEST_F(CollisionTest, StandingInAWallPushesHerOutFiveUnitsAPass) {
  load_walled_room();
  const HitPolygon* wall = nullptr;
  // The sphere query confirms the loaded room really yields an upright polygon at the wall plane;
  // the result is released at the end.
  HitPolygonList all = CollideModelSphere(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1,
                                          v(WALL_X, 300.0f, 1800.0f), 10.0f);
  for (int i = 0; i < all.count; ++i)
    if (std::fabs(all.polygons[i].normal.x) > 0.5f) wall = &all.polygons[i];
  ASSERT_NE(wall, nullptr);
  put_body(2050.0f, 0.0f, 1800.0f);
  collide(0.0f, 0.0f, 0.0f);
  // 2050 lies inside the wall zone. Each pass moves her 5 toward -x, so she ends between 1990 and
  // 2045 after a whole number of pushes.
  EXPECT_LT(resolved[0], 2050.0f);
  EXPECT_GE(resolved[0], 1990.0f);
  EXPECT_EQ(std::fmod(2050.0f - resolved[0], 5.0f), 0.0f) << "whole pushes of 5";
  // Deeper than 16 pushes can mend: she stays where the last one left her.
  put_body(2150.0f, 0.0f, 1800.0f);
  collide(0.0f, 0.0f, 0.0f);
  // From 2150 the pushes stop after 16, leaving 2150 - 80 = 2070.
  EXPECT_FLOAT_EQ(resolved[0], 2150.0f - 16 * 5.0f);
  ReleaseCollisionResult(&all);
}

struct WallCase {
  const char* what;
  float normal_y;
  float c0, c1, c2;  // corner heights above the feet
  bool wall;
};

// The table gives the rule: a polygon is a wall only if its normal_y is within about a millionth
// of zero and its first corner rises more than 120 above the feet or its second or third corner
// more than 250. So (120, 250, 250) is no wall, and (121, 0, 0) is one.
TEST_F(CollisionTest, UprightPolygonsReachingAboveHerKneesAreWalls) {
  const WallCase cases[] = {
      {"tall", 0.0f, 0.0f, 1000.0f, 1000.0f, true},
      {"first corner 200, others low", 0.0f, 200.0f, 100.0f, 0.0f, true},
      {"first corner just above 120", 0.0f, 121.0f, 0.0f, 0.0f, true},
      {"first corner at 120, others at 250", 0.0f, 120.0f, 250.0f, 250.0f, false},
      {"second corner above 250", 0.0f, 0.0f, 251.0f, 0.0f, true},
      {"third corner above 250", 0.0f, 0.0f, 0.0f, 251.0f, true},
      {"a low step face", 0.0f, 100.0f, 240.0f, 240.0f, false},
      {"sloped, however high", 0.3f, 1000.0f, 1000.0f, 1000.0f, false},
      {"upright to a millionth", 0.0000009f, 500.0f, 500.0f, 500.0f, true},
      {"below her feet", 0.0f, -500.0f, -100.0f, -300.0f, false},
  };
  for (const WallCase& c : cases) {
    HitPolygon p{};
    // The normal is built as a unit vector from normal_y, so only the tilt changes between cases.
    p.normal = v(std::sqrt(1.0f - c.normal_y * c.normal_y), c.normal_y, 0.0f);
    // Corner heights are given above feet at 300, the height passed to is_wall_polygon.
    p.corners[0] = v(0, 300.0f + c.c0, 0);
    p.corners[1] = v(0, 300.0f + c.c1, 10);
    p.corners[2] = v(0, 300.0f + c.c2, 20);
    EXPECT_EQ(is_wall_polygon(p, 300.0f), c.wall) << c.what;
  }
}

// A face 100 high stays under both the 120 and the 250 limits, so a 30-unit step takes her from
// 2050 to 2080.
TEST_F(CollisionTest, ALowStepFaceDoesNotStopHer) {
  std::vector<Triangle> t;
  add_floor(&t, 0.0f, 0.0f, 4200.0f, 0.0f, 4200.0f);
  add_wall_facing_minus_x(&t, WALL_X, 0.0f, 100.0f, 0.0f, 4200.0f);
  load_room(t);
  put_body(2050.0f, 0.0f, 1800.0f);
  collide(30.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[0], 2080.0f);
}

// ---- floors ------------------------------------------------------------------------

struct LandingCase {
  const char* what;
  int anim;
  float jump;
  int anim_after, motion_after;
};

// From the table: a fall ending above -50 lands softly into a walk with no motion frames, while a
// jump of -50 or less, or any landing while staggering, lands hard into the knocked state for 19
// frames.
TEST_F(CollisionTest, LandingsAreSoftOrHard) {
  const LandingCase cases[] = {
      {"a hop coming down slowly", PLAYER_ANIM_HOP, -20.0f, PLAYER_ANIM_WALK, 0},
      {"a fall just above -50", PLAYER_ANIM_FALL, -49.9f, PLAYER_ANIM_WALK, 0},
      {"a fall at -50", PLAYER_ANIM_FALL, -50.0f, PLAYER_ANIM_KNOCKED, 19},
      {"a long fall", PLAYER_ANIM_FALL, -90.0f, PLAYER_ANIM_KNOCKED, 19},
      {"knocked back", PLAYER_ANIM_STAGGER, -3.0f, PLAYER_ANIM_KNOCKED, 19},
  };
  for (const LandingCase& c : cases) {
    // SetUp is rerun so each case starts from fresh globals.
    SetUp();
    load_walled_room();
    put_body(1800.0f, 30.0f, 1800.0f);
    play_player_animation(c.anim);
    body().jump = c.jump;
    step_direction = 4;
    sound_effect_request = 0;
    // From 30 up, a 40-unit drop would end at -10; the floor at 0 holds her.
    collide(0.0f, -40.0f, 0.0f);
    EXPECT_FLOAT_EQ(resolved[1], 0.0f) << c.what;
    EXPECT_EQ(body().animation_id, c.anim_after) << c.what;
    EXPECT_EQ(player_motion_frames, c.motion_after) << c.what;
    EXPECT_EQ(body().jump, 0.0f) << c.what;
    EXPECT_EQ(step_direction, 0) << c.what << ": a floor ends the climb's wait";
    EXPECT_EQ(sound_effect_request, floor_sounds[1]) << c.what << ": the landing sound";
    // Only hard landings from a fall are checked for an instant blend; the stagger case is left
    // out.
    if (c.anim_after == PLAYER_ANIM_KNOCKED && c.anim != PLAYER_ANIM_STAGGER) {
      EXPECT_EQ(body().blend_rate, 1.0f) << c.what << ": a hard landing shows at once";
    }
  }
}

TEST_F(CollisionTest, AirborneSheFindsOnlyAFloorRightUnderHerFeet) {
  load_walled_room();
  put_body(1800.0f, 100.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_FALL);
  body().jump = -20.0f;
  collide(0.0f, -20.0f, 0.0f);
  // The floor is 80 below, beyond the one-unit probe, so she falls freely to 80 and keeps the fall
  // animation.
  EXPECT_FLOAT_EQ(resolved[1], 80.0f) << "a one-unit probe";
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_FALL);
  // Rising, no floor is looked for at all.
  SetUp();
  load_walled_room();
  put_body(1800.0f, 10.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_HOP);
  body().jump = 8.0f;
  collide(0.0f, -20.0f, 0.0f);
  // With a positive jump the whole -20 is applied, taking her from 10 to -10 with no floor test.
  EXPECT_FLOAT_EQ(resolved[1], -10.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP);
}

TEST_F(CollisionTest, FloorsCarryHerButNeverLiftHer) {
  // A platform at 300 over her cell; the grid says level 0.
  std::vector<Triangle> t;
  add_floor(&t, 300.0f, 0.0f, WALL_X, 0.0f, 4200.0f);
  add_floor(&t, 0.0f, WALL_X, 4200.0f, 0.0f, 4200.0f);
  load_room(t);
  put_body(1800.0f, 320.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_FALL);
  body().jump = -30.0f;
  // Falling 30 from 320 would reach 290; the platform top at 300 catches her and the landing turns
  // into a walk.
  collide(0.0f, -30.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[1], 300.0f) << "lands on the platform";
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_WALK);
  // Standing below its top she is not lifted onto it; with no floor under
  // her she starts to fall.
  SetUp();
  load_room(t);
  put_body(1800.0f, 250.0f, 1800.0f);
  // At 250 under the platform's top she stays put; nothing holds her there, so she starts the fall
  // hop with jump 20.
  collide(0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[1], 250.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP);
  EXPECT_EQ(body().jump, 20.0f);
}

TEST_F(CollisionTest, WalkingOffAnEdgeStartsAFallWithASmallLift) {
  std::vector<Triangle> t;
  add_floor(&t, 300.0f, 0.0f, WALL_X, 0.0f, 4200.0f);
  add_floor(&t, 0.0f, WALL_X, 4200.0f, 0.0f, 4200.0f);
  load_room(t);
  put_body(2050.0f, 300.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_WALK);
  // From 2050 the step reaches 2080, still west of the platform edge at 2100.
  collide(30.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[1], 300.0f) << "still over the platform";
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_WALK);
  body().position[0] = resolved[0];
  // The next step, from 2080, reaches 2110, past the edge: she starts the hop with jump 20 and
  // keeps her height for this frame.
  collide(30.0f, 0.0f, 0.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP) << "off the edge";
  EXPECT_EQ(body().jump, 20.0f);
  EXPECT_FLOAT_EQ(resolved[1], 300.0f);
  // Small drops do not count: the feet stick within 40 units.
  SetUp();
  std::vector<Triangle> steps;
  add_floor(&steps, 30.0f, 0.0f, WALL_X, 0.0f, 4200.0f);
  add_floor(&steps, 0.0f, WALL_X, 4200.0f, 0.0f, 4200.0f);
  load_room(steps);
  put_body(2090.0f, 30.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_WALK);
  // The 30-unit drop is within the 40-unit reach, so she snaps down to 0 and keeps walking.
  collide(30.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[1], 0.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_WALK);
}

struct GridCase {
  const char* what;
  int height;
  float y;      // her feet before
  float floor;  // where she stands after
};

// Heights map to floors as in the table: 10 to 300, 22 to 600, and water and low-step cells to 0.
// The outcome must not depend on the room: none loaded, walls only, or walls with a floor.
TEST_F(CollisionTest, TheGridFloorHoldsHerWithOrWithoutRoomFloors) {
  const GridCase cases[] = {
      {"level ground", 0, 0.0f, 0.0f},
      {"a cell one level up lifts her", 10, 0.0f, 300.0f},
      {"a marker cell counts its level", 22, 0.0f, 600.0f},
      {"water is level 0", HEIGHT_WATER, 0.0f, 0.0f},
      {"a walkable water cell", HEIGHT_LOW_STEP, 0.0f, 0.0f},
  };
  for (int walls_only = 0; walls_only < 3; ++walls_only)
    for (const GridCase& c : cases) {
      SetUp();
      if (walls_only == 1) {
        // A room model that gives no floor polygons at all.
        std::vector<Triangle> t;
        add_wall_facing_minus_x(&t, WALL_X, 0.0f, 1200.0f, 0.0f, 4200.0f);
        load_room(t);
      } else if (walls_only == 2) {
        load_walled_room();
      }
      set_cell_height(10, 10, c.height);
      put_body(1800.0f, c.y, 1800.0f);
      collide(0.0f, 0.0f, 0.0f);
      EXPECT_FLOAT_EQ(resolved[1], c.floor) << c.what << ", room " << walls_only;
      EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY) << c.what << ", room " << walls_only;
    }
}

TEST_F(CollisionTest, AFallEndsOnTheGridEvenWhereTheRoomHasNoFloor) {
  std::vector<Triangle> t;
  add_wall_facing_minus_x(&t, WALL_X, 0.0f, 1200.0f, 0.0f, 4200.0f);
  load_room(t);
  put_body(1800.0f, 20.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_FALL);
  body().jump = -30.0f;
  sound_effect_request = 0;
  // Unlike collide, update_player_motion writes the result into body().position, which is what is
  // checked here.
  update_player_motion(0.0f, -30.0f, 0.0f);
  // The wall-only room has no floor, so the grid at level 0 ends the fall softly with the floor's
  // landing sound.
  EXPECT_FLOAT_EQ(body().position[1], 0.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_WALK) << "a soft landing";
  EXPECT_EQ(sound_effect_request, floor_sounds[1]);
  // Standing on a cell whose grid floor lies below her, she drops to it.
  SetUp();
  load_room(t);
  put_body(1800.0f, 300.0f, 1800.0f);
  // At 300 above grid level 0 with no floor, she starts the hop with jump 20.
  update_player_motion(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP);
  EXPECT_EQ(body().jump, 20.0f);
}

TEST_F(CollisionTest, FarBelowTheWorldSheComesBackAtHeightZero) {
  put_body(1800.0f, -6000.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_STAGGER);
  body().jump = 5.0f;  // rising: no floor is looked for
  // Even while rising with no floor search, a position 6000 below is brought back to height 0.
  collide(0.0f, 5.0f, 0.0f);
  EXPECT_FLOAT_EQ(resolved[1], 0.0f);
}

TEST_F(CollisionTest, MoreRoomPolygonsThanTheListsHoldAreIgnored) {
  // A finely cut floor: thousands of triangles inside the query.
  std::vector<Triangle> t;
  // 48 by 48 squares of two triangles each make 4608 triangles, more than twice
  // ROOM_POLYGON_LIMIT; the landing must still end at 0.
  const int n = 48;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      float x0 = 1200.0f + i * 25.0f, z0 = 1200.0f + j * 25.0f;
      add_floor(&t, 0.0f, x0, x0 + 25.0f, z0, z0 + 25.0f);
    }
  ASSERT_GT((int)t.size(), 2 * ROOM_POLYGON_LIMIT);
  load_room(t);
  put_body(1800.0f, 20.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_FALL);
  body().jump = -30.0f;
  update_player_motion(0.0f, -30.0f, 0.0f);
  EXPECT_FLOAT_EQ(body().position[1], 0.0f);
}

// ---- knock-back ----------------------------------------------------------------------

TEST_F(CollisionTest, AHitStartsTheKnockBackHop) {
  player_stagger_frames = 80;
  update_player_fall();
  // One update takes 2 off the stagger count, 80 to 78, and starts the hop: stagger animation, 19
  // motion frames, jump 10.
  EXPECT_EQ(player_stagger_frames, 78);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STAGGER);
  EXPECT_EQ(player_motion_frames, 19);
  EXPECT_EQ(body().jump, 10.0f);
  // Already knocked back: the hop is not started again.
  body().jump = 4.0f;
  player_stagger_frames = 80;
  update_player_fall();
  EXPECT_EQ(player_stagger_frames, 78);
  EXPECT_EQ(body().jump, 4.0f);
  // 78 or less starts nothing.
  SetUp();
  player_stagger_frames = 78;
  update_player_fall();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY);
}

TEST_F(CollisionTest, KnockedBackOntoATwoLevelBlockSheLandsOnIt) {
  // Height 22 puts the cell floor at 600, so feet at exactly 600 land her. The double marker's
  // landing sound replaces the floor's own, which is set to a different sound.
  set_cell_height(10, 10, 22);
  play_player_animation(PLAYER_ANIM_STAGGER);
  body().jump = -2.0f;
  step_direction = 6;
  player_position[1] = 600.0f;
  floor_sounds[1] = SE_MGUNMIU;
  sound_effect_request = 0;
  update_player_fall();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_KNOCKED);
  EXPECT_EQ(player_motion_frames, 19);
  EXPECT_EQ(body().jump, 0.0f);
  EXPECT_EQ(step_direction, 0);
  EXPECT_EQ(sound_effect_request, SE_TCHAKUTI_0) << "the landing on a double marker";
  // At any other height nothing happens.
  SetUp();
  set_cell_height(10, 10, 22);
  play_player_animation(PLAYER_ANIM_STAGGER);
  body().jump = -2.0f;
  // 10 above the block's floor no landing happens while staggering.
  player_position[1] = 610.0f;
  update_player_fall();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STAGGER);
}

TEST_F(CollisionTest, TheStatuesPushShakesAtOnceAndKnocksBackNextFrame) {
  statue_knockdown = 1;
  // The statue push is used up at once: 80 stagger frames and shake kind 1 for 12 frames. The
  // stagger itself only starts on the next update, which takes the count to 78.
  update_player_motion(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(statue_knockdown, 0);
  EXPECT_EQ(player_stagger_frames, 80);
  EXPECT_EQ(screen_shake_kind, 1);
  EXPECT_EQ(screen_shake_frames, 12);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY);
  update_player_motion(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STAGGER);
  EXPECT_EQ(player_stagger_frames, 78);
}

TEST_F(CollisionTest, AKnockBackInTheFieldHopsInPlaceAndEndsKnockedDown) {
  player_stagger_frames = 80;
  int frames_run = 0;
  bool staggered = false;
  // The loop gives up after 80 frames, so a knock-back that never reaches the knocked state fails
  // the checks below rather than hanging.
  while (frames_run < 80) {
    frame();
    ++frames_run;
    staggered = staggered || body().animation_id == PLAYER_ANIM_STAGGER;
    if (body().animation_id == PLAYER_ANIM_KNOCKED) break;
  }
  EXPECT_TRUE(staggered);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_KNOCKED);
  EXPECT_FLOAT_EQ(body().position[1], 0.0f);
  // The knocked state lasts its 19 motion frames, then she is back to the ready idle.
  frames(19);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY);
}

// ---- step sounds ---------------------------------------------------------------------

struct StepSoundCase {
  const char* what;
  int kind, h, o;
  int here, before;  // grid heights of her cell and of her previous cell
  int expected;
};

// From the table: object 32 gives SE_GOU, unless she has just stepped down. Stepping down from a
// higher cell gives the floor's own sound. Markers 11, 21 and 91 give SE_HOKOU_M for both steps
// and landings. Markers 22, 32 and 42 give SE_HOKOU_0 for a step and SE_TCHAKUTI_0 for a landing.
// Height 13 counts as no marker.
TEST_F(CollisionTest, StepSoundsByMarkerObjectAndStepDown) {
  // This floor's own step and landing sounds, told apart from the markers'.
  const int STEP = SE_ZUBESI, LANDING = SE_MGUNMIU;
  const StepSoundCase cases[] = {
      {"plain floor keeps the floor's step", 0, 0, 0, 0, 0, STEP},
      {"plain floor keeps the floor's landing", 1, 0, 0, 0, 0, LANDING},
      {"single marker, step", 0, 11, 0, 11, 11, SE_HOKOU_M},
      {"single marker, landing", 1, 91, 0, 91, 91, SE_HOKOU_M},
      {"double marker, step", 0, 22, 0, 22, 22, SE_HOKOU_0},
      {"double marker, landing", 1, 32, 0, 32, 32, SE_TCHAKUTI_0},
      {"object 32", 0, 0, 32, 0, 0, SE_GOU},
      {"object 32 on a marker wins", 1, 22, 32, 22, 22, SE_GOU},
      {"a step down gives the floor's step", 0, 11, 0, 11, 21, STEP},
      {"a step down gives the floor's landing", 1, 22, 32, 22, 42, LANDING},
      {"a step up keeps the marker", 0, 21, 0, 21, 11, SE_HOKOU_M},
      {"not a marker", 0, 13, 0, 13, 13, STEP},
  };
  for (const StepSoundCase& c : cases) {
    SetUp();
    floor_sounds[0] = STEP;
    floor_sounds[1] = LANDING;
    set_cell_height(10, 10, c.here);
    set_cell_height(10, 11, c.before);
    // The previous cell (10, 11) is the one given the before height above.
    player_previous_cell[0] = 10;
    player_previous_cell[2] = 11;
    // The request starts as the floor's sound, because the cases that keep it expect it left
    // unchanged.
    sound_effect_request = floor_sounds[c.kind];
    choose_step_sound(c.kind, c.h, c.o);
    EXPECT_EQ(sound_effect_request, c.expected) << c.what;
  }
}

// ---- placement -----------------------------------------------------------------------

TEST_F(CollisionTest, TheFinalPlacementMovesHerModelsAndTheScenery) {
  load_walled_room();
  scenery_visible = 1;
  scene_models[SCENE_MODEL_SCENERY].model = LoadModelFile(".\\rose\\rod01x.x");
  set_weapon_model(21);
  put_body(1800.0f, 0.0f, 1800.0f);
  play_player_animation(PLAYER_ANIM_WALK);
  // A 30-unit step west moves the body, the weapon and the visible scenery model to 1770 together.
  update_player_motion(-30.0f, 0.0f, 0.0f);
  const Vector3 expected{1770.0f, 0.0f, 1800.0f};
  for (ModelHandle m : {body().model, model_slots[MODEL_SLOT_WEAPON].model, scene_models[SCENE_MODEL_SCENERY].model}) {
    Vector3 p = GetModelPosition(m);
    EXPECT_FLOAT_EQ(p.x, expected.x);
    EXPECT_FLOAT_EQ(p.y, expected.y);
    EXPECT_FLOAT_EQ(p.z, expected.z);
  }
  EXPECT_FLOAT_EQ(player_position[0], 1800.0f) << "the main loop copies the new place after the frame";
  // The scenery model and its flag are cleared so the shared state does not reach later tests.
  DeleteModelHandle(scene_models[SCENE_MODEL_SCENERY].model);
  scene_models[SCENE_MODEL_SCENERY].model = -1;
  scenery_visible = 0;
}

}  // namespace
}  // namespace heroine_test
