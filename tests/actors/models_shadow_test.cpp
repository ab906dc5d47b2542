// Drop shadows: the triangle laid on each hit polygon (alpha by the height
// below the point, clamped to half dark; texture coordinates across the
// span), the room the shadow falls on near an edge, the enemies' second-pass
// flag, and the state switches around the draw.
#include "models_fixture.h"

namespace models_test {
namespace {

HitPolygon hit_with_corners(Vector3 a, Vector3 b, Vector3 c) {
  HitPolygon h{};
  h.corners[0] = a;
  h.corners[1] = b;
  h.corners[2] = c;
  h.normal = Vector3{0, 1, 0};
  return h;
}

TEST(ShadowTriangle, AlphaFallsWithDepthAndNeverPassesHalf) {
  const Vector3 point{100, 1000, 200};
  struct Case {
    float corner_y;
    int alpha;
  };
  const Case cases[] = {
      {1000.0f, 128},  // at the point's height
      {999.9f, 127},
      {650.0f, 64},    // half way down
      {300.0f, 0},     // exactly 700 below
      {100.0f, 0},     // deeper still
      {1350.0f, 64},   // above the point counts by distance too
      {2000.0f, 0},    // far above: the formula goes negative, the shadow stays clear
  };
  for (const Case& c : cases) {
    PolyVertex v[3];
    make_shadow_triangle(hit_with_corners({100, c.corner_y, 200}, {0, 0, 0}, {0, 0, 0}), point, 300.0f, v);
    EXPECT_EQ(v[0].diffuse.a, c.alpha) << "corner at " << c.corner_y;
    EXPECT_EQ(v[0].diffuse.r, 255);
    EXPECT_EQ(v[0].specular.a, 0);
  }
}

TEST(ShadowTriangle, CornersRiseHalfTheNormalAndSpreadTheTexture) {
  const Vector3 point{100, 1000, 200};
  HitPolygon h = hit_with_corners({250, 990, 200}, {100, 990, 50}, {-50, 990, 350});
  h.normal = Vector3{0.6f, 0.8f, 0.0f};
  PolyVertex v[3];
  make_shadow_triangle(h, point, 300.0f, v);
  EXPECT_FLOAT_EQ(v[0].position.x, 250.3f);
  EXPECT_FLOAT_EQ(v[0].position.y, 990.4f);
  EXPECT_FLOAT_EQ(v[0].u, 1.0f);  // 150 to the right over a span of 300
  EXPECT_FLOAT_EQ(v[0].v, 0.5f);
  EXPECT_FLOAT_EQ(v[1].u, 0.5f);
  EXPECT_FLOAT_EQ(v[1].v, 0.0f);
  EXPECT_FLOAT_EQ(v[2].u, 0.0f);
  EXPECT_FLOAT_EQ(v[2].v, 1.0f);
  EXPECT_FLOAT_EQ(v[2].normal.x, 0.6f);
}

// Rooms are flat floors: "near" at height 0 under the heroine, "far" too deep
// for the 700-unit capsule to reach; a drawn shadow tells which room was used.
class ShadowRooms : public ModelsTest {
 protected:
  void SetUp() override {
    ModelsTest::SetUp();
    dir = make_temp_dir("shadow-rooms");
    write_file(dir, "near.x", flat_floor_x(0.0f, 20000.0f, 4));
    write_file(dir, "far.x", flat_floor_x(-3000.0f, 20000.0f, 4));
    KitTestSetGameDir(dir.c_str());
    shadow_image = 71;
    shadow_image_2 = 72;
  }
  // Scene slots 0..4, each near (1) or far (0).
  void rooms(std::initializer_list<int> near) {
    int slot = 0;
    for (int n : near) {
      DeleteModelHandle(scene_models[slot].model);
      scene_models[slot++].model = LoadModelFile(n ? ".\\near.x" : ".\\far.x");
    }
  }
  bool shadow_drawn() { return !traced("DrawWorldTriangles").empty(); }
  std::string dir;
};

TEST_F(ShadowRooms, TheHeroinesShadowFallsOnTheRoomBeyondTheEdge) {
  struct Case {
    float x, z;
    int pass;
    uint8_t present[4];  // z+1, z-1, x+1, x-1
    int near_slot;       // the slot holding the reachable floor
    bool drawn;
  };
  const Case cases[] = {
      {0, 4500, 0, {1, 0, 0, 0}, 1, false},     // pass 0 keeps to the current room
      {0, 4500, 1, {1, 0, 0, 0}, 1, true},      // beyond +z: the z+1 room (slot 1)
      {0, 4500, 1, {0, 0, 0, 0}, 1, false},     // no such neighbour
      {0, -4500, 1, {0, 1, 0, 0}, 2, true},     // z-1 is slot 2
      {4500, 0, 1, {0, 0, 1, 0}, 4, true},      // x+1 is slot 4
      {-4500, 0, 1, {0, 0, 0, 1}, 3, true},     // x-1 is slot 3
      {-4500, 4500, 1, {1, 0, 0, 1}, 3, true},  // the x edge wins over the z edge
      {-4500, 4500, 1, {1, 0, 0, 1}, 1, false},
      {0, 4100, 1, {1, 0, 0, 0}, 1, false},     // inside the limit: the current room
  };
  for (const Case& c : cases) {
    std::vector<int> near(5, 0);
    near[c.near_slot] = 1;
    rooms({near[0], near[1], near[2], near[3], near[4]});
    memcpy(neighbour_room_present, c.present, 4);
    body().position[0] = c.x;
    body().position[1] = 100.0f;
    body().position[2] = c.z;
    KitTestClearTrace();
    draw_player_shadow(c.pass);
    EXPECT_EQ(shadow_drawn(), c.drawn) << c.x << ", " << c.z << " pass " << c.pass << " slot " << c.near_slot;
  }
}

TEST_F(ShadowRooms, StateAroundTheDraw) {
  rooms({1, 0, 0, 0, 0});
  body().position[1] = 50.0f;
  KitTestClearTrace();
  draw_player_shadow(0);
  std::vector<std::string> calls = trace_of({"EnableLighting", "EnableDepthTest3D", "SetTextureAddressing",
                                             "DrawWorldTriangles"});
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0], "EnableLighting 0");
  EXPECT_EQ(calls[1], "EnableDepthTest3D 1");
  EXPECT_EQ(calls[2], "SetTextureAddressing 3");
  EXPECT_EQ(calls[3].rfind("DrawWorldTriangles ", 0), 0u);
  EXPECT_NE(calls[3].find(" 71 1"), std::string::npos) << "the heroine's shadow picture, transparent";
  EXPECT_EQ(calls[calls.size() - 2], "EnableLighting 1");
  EXPECT_EQ(calls.back(), "EnableDepthTest3D 0");
  KitTestClearTrace();
  draw_shadow_at(0, 50, 0, 1);
  EXPECT_EQ(trace_of({"EnableDepthTest3D"}).back(), "EnableDepthTest3D 1") << "left on for the sprites";
}

TEST_F(ShadowRooms, EnemiesNearAnEdgeAskForASecondPass) {
  struct Case {
    float x, z;
    uint8_t present[4];
    int flag;
  };
  const Case cases[] = {
      {0, 4500, {1, 0, 0, 0}, 1},   {0, 4500, {0, 0, 0, 0}, 0},   {0, 4200, {1, 0, 0, 0}, 0},
      {0, 4800, {1, 0, 0, 0}, 1},   {0, 5400, {1, 0, 0, 0}, 0},   {-4500, 0, {0, 0, 0, 1}, 1},
      {4500, 0, {0, 0, 0, 1}, 0},   {0, -4700, {0, 1, 0, 0}, 1},
  };
  rooms({1, 1, 1, 1, 1});
  enemy_height[2] = 250.0f;
  enemy_shadow_style[2] = 2;  // no picture: nothing drawn, the flag still answers
  for (const Case& c : cases) {
    memcpy(neighbour_room_present, c.present, 4);
    model_slots[MODEL_SLOT_ENEMIES + 2].position[0] = c.x;
    model_slots[MODEL_SLOT_ENEMIES + 2].position[2] = c.z;
    scratch_flag = 7;
    KitTestClearTrace();
    draw_actor_shadow(2, 0);
    EXPECT_EQ(scratch_flag, c.flag) << c.x << ", " << c.z;
    EXPECT_FALSE(shadow_drawn());
    scratch_flag = 7;
    draw_actor_shadow(2, 1);
    EXPECT_EQ(scratch_flag, 7) << "the second pass leaves the flag alone";
  }
  enemy_shadow_style[2] = 1;
  model_slots[MODEL_SLOT_ENEMIES + 2].position[0] = 0.0f;
  model_slots[MODEL_SLOT_ENEMIES + 2].position[2] = 0.0f;
  KitTestClearTrace();
  draw_actor_shadow(2, 1);
  ASSERT_TRUE(shadow_drawn());
  EXPECT_NE(traced("DrawWorldTriangles")[0].find(" 72 1"), std::string::npos) << "the large shadow";
}

}  // namespace
}  // namespace models_test
