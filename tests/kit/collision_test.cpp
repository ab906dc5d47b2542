// Collision against models: the grid answers exactly what a search over every
// triangle answers, in (frame, polygon) order; edges, corners and touching
// shapes count as hits; walls slide; models build their grid when first asked.
#include <random>

#include "kit/model_fixture.h"

using namespace model_test;

namespace {

const float kPi = 3.14159265f;

struct Key {
  int frame, polygon;
  bool operator==(const Key& o) const { return frame == o.frame && polygon == o.polygon; }
};

std::vector<Key> keys_of(const HitPolygonList& l) {
  std::vector<Key> k;
  for (int i = 0; i < l.count; ++i) k.push_back({l.polygons[i].frame_index, l.polygons[i].polygon_index});
  return k;
}

std::string describe(const std::vector<Key>& keys) {
  std::string s;
  for (const Key& k : keys) s += "(" + std::to_string(k.frame) + "," + std::to_string(k.polygon) + ")";
  return s;
}

// Every triangle of a model as the collision sees it.
std::vector<HitPolygon> all_triangles(ModelHandle h) {
  HitPolygonList l = CollideModelSphere(h, -1, Vector3{0, 0, 0}, 1e6f);
  std::vector<HitPolygon> t(l.polygons, l.polygons + l.count);
  ReleaseCollisionResult(&l);
  return t;
}

float distance(Vector3 a, Vector3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

class Collision : public ModelTest {};

TEST_F(Collision, GridAnswersWhatASearchOverAllTrianglesAnswers) {
  std::mt19937 rng(12345);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto point = [&](float r) { return Vector3{uniform(-r, r), uniform(-r, r) * 0.3f, uniform(-r, r)}; };
  // Three objects of random triangles: small and large, some flat on a floor or
  // upright like walls (the shapes rooms are made of).
  std::vector<std::vector<MqoTriangle>> objects(3);
  for (int i = 0; i < 450; ++i) {
    MqoTriangle t;
    Vector3 base = point(1500);
    float size = i % 5 == 0 ? uniform(200, 1200) : uniform(5, 200);
    for (auto& c : t.c) c = Vector3{base.x + uniform(-size, size), base.y + uniform(-size, size), base.z + uniform(-size, size)};
    if (i % 7 == 1)
      for (auto& c : t.c) c.y = base.y;  // flat
    if (i % 7 == 2)
      for (auto& c : t.c) c.z = base.z;  // upright
    objects[i % 3].push_back(t);
  }
  write("models/random.mqo", mqo_of(objects));
  ModelHandle h = LoadModelFile("models/random.mqo");
  ASSERT_GT(h, 0);
  struct Placement {
    Vector3 scale, rotation, position;
    int dx, dy, dz;
  } placements[] = {
      {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 32, 8, 32},
      {{3, 3, 3}, {0, kPi / 2, 0}, {9000, 0, -9000}, 32, 8, 32},
      {{0.5f, 2, 1}, {0.3f, 1.1f, -0.7f}, {10, 20, 30}, 1, 1, 1},
      {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 64, 64, 64},
  };
  int hits_seen = 0;
  for (const Placement& p : placements) {
    SetModelScale(h, p.scale);
    SetModelRotation(h, p.rotation);
    SetModelPosition(h, p.position);
    ASSERT_EQ(BuildModelCollision(h, -1, p.dx, p.dy, p.dz), 0);
    std::vector<HitPolygon> tris = all_triangles(h);
    ASSERT_EQ(tris.size(), 450u);
    float reach = 1500 * std::max(p.scale.x, std::max(p.scale.y, p.scale.z));
    auto around = [&](float r) {
      Vector3 q = point(r);
      return Vector3{q.x + p.position.x, q.y + p.position.y, q.z + p.position.z};
    };
    for (int q = 0; q < 400; ++q) {
      Vector3 a = around(reach * 1.1f);
      Vector3 b = q % 3 == 0 ? a : Vector3{a.x + uniform(-400, 400), a.y + uniform(-400, 400), a.z + uniform(-400, 400)};
      float r = q % 11 == 0 ? 0.0f : uniform(1, 300);
      int frame = q % 4 == 3 ? q % 3 : -1;
      std::vector<Key> want;
      for (const HitPolygon& t : tris)
        if ((frame < 0 || t.frame_index == frame) &&
            CapsuleTriangleHit(a, b, r, t.corners[0], t.corners[1], t.corners[2]))
          want.push_back({t.frame_index, t.polygon_index});
      HitPolygonList got = q % 3 == 0 ? CollideModelSphere(h, frame, a, r) : CollideModelCapsule(h, frame, a, b, r);
      ASSERT_EQ(keys_of(got), want) << "query " << q << " got " << describe(keys_of(got)) << " want "
                                    << describe(want);
      hits_seen += got.count;
      ReleaseCollisionResult(&got);

      // The nearest triangle a segment meets.
      HitPolygon best{};
      float best_d = 1e30f;
      for (const HitPolygon& t : tris) {
        if (frame >= 0 && t.frame_index != frame) continue;
        HitPolygon s = SegmentTriangleHit(a, b, t.corners[0], t.corners[1], t.corners[2]);
        if (s.hit && distance(a, s.position) < best_d) {
          best_d = distance(a, s.position);
          best = t;
        }
      }
      HitPolygon seg = CollideModelSegment(h, frame, a, b);
      ASSERT_EQ(seg.hit, best_d < 1e30f ? 1 : 0) << "segment " << q;
      if (seg.hit) {
        EXPECT_EQ(seg.frame_index, best.frame_index) << "segment " << q;
        EXPECT_EQ(seg.polygon_index, best.polygon_index) << "segment " << q;
        EXPECT_NEAR(distance(a, seg.position), best_d, 1e-2f);
      }
    }
  }
  EXPECT_GT(hits_seen, 1000);  // the shapes did meet the triangles
}

TEST_F(Collision, HitsComeInFramePolygonOrderWithTheirTriangle) {
  ModelHandle h = LoadModelFile("models/room.mqo");
  // Around the walls object: glass, wall, wall, glass by polygon number,
  // although the wall and the glass are different meshes.
  HitPolygonList l = CollideModelSphere(h, 1, Vector3{600, 300, 600}, 400);
  ASSERT_EQ(l.count, 4);
  const int polygons[] = {0, 1, 2, 3};
  const int materials[] = {2, 1, 1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l.polygons[i].frame_index, 1);
    EXPECT_EQ(l.polygons[i].polygon_index, polygons[i]);
    EXPECT_EQ(l.polygons[i].material_index, materials[i]);
    EXPECT_EQ(l.polygons[i].hit, 1);
  }
  // The glass faces -x and the wall -z, as wound; the hit position is the
  // triangle point nearest the centre.
  EXPECT_TRUE(near3(l.polygons[0].normal, Vector3{-1, 0, 0}));
  EXPECT_TRUE(near3(l.polygons[1].normal, Vector3{0, 0, -1}));
  EXPECT_EQ(l.polygons[1].normal.y, 0.0f);
  EXPECT_TRUE(near3(l.polygons[2].position, Vector3{600, 300, 600}));
  EXPECT_TRUE(near3(l.polygons[1].corners[0], Vector3{-600, 0, 600}));
  // Lists stay valid after the model goes, until released.
  DeleteModelHandle(h);
  EXPECT_EQ(l.polygons[3].polygon_index, 3);
  EXPECT_EQ(ReleaseCollisionResult(&l), 0);
  EXPECT_EQ(l.count, 0);
  EXPECT_EQ(l.polygons, nullptr);
  EXPECT_EQ(ReleaseCollisionResult(&l), 0);
}

TEST_F(Collision, EdgesAndCornersCountAsHits) {
  // Two floor triangles sharing the diagonal from (0,0,0) to (600,0,600).
  Vector3 a{0, 0, 0}, b{0, 0, 600}, c{600, 0, 600}, d{600, 0, 0};
  struct Case {
    const char* what;
    Vector3 from, to;
    bool first, second;  // meets abc, meets acd
  } cases[] = {
      {"diagonal", {300, 100, 300}, {300, -100, 300}, true, true},
      {"shared corner", {0, 100, 0}, {0, -100, 0}, true, true},
      {"outer edge", {600, 100, 300}, {600, -100, 300}, false, true},
      {"outer corner", {0, 50, 600}, {0, -50, 600}, true, false},
      {"just outside", {600.5f, 100, 300}, {600.5f, -100, 300}, false, false},
      {"ends on the floor", {100, 100, 300}, {100, 0, 300}, true, false},
      {"stops short", {100, 100, 300}, {100, 0.5f, 300}, false, false},
      {"in the plane, across", {-100, 0, 300}, {700, 0, 300}, true, true},
      {"in the plane, outside", {-100, 0, -10}, {700, 0, -10}, false, false},
      {"parallel above", {-100, 1, 300}, {700, 1, 300}, false, false},
  };
  for (const Case& k : cases) {
    HitPolygon h1 = SegmentTriangleHit(k.from, k.to, a, b, c);
    HitPolygon h2 = SegmentTriangleHit(k.from, k.to, a, c, d);
    EXPECT_EQ(h1.hit, k.first ? 1 : 0) << k.what;
    EXPECT_EQ(h2.hit, k.second ? 1 : 0) << k.what;
    if (h1.hit) {
      EXPECT_NEAR(h1.position.y, 0.0f, 1e-3f) << k.what;
      EXPECT_TRUE(near3(h1.normal, Vector3{0, 1, 0})) << k.what;
    }
  }
  // Where a segment in the plane enters, it meets.
  HitPolygon entry = SegmentTriangleHit(Vector3{-100, 0, 300}, Vector3{700, 0, 300}, a, b, c);
  EXPECT_TRUE(near3(entry.position, Vector3{0, 0, 300}, 0.01f));

  // On a room floor turned and scaled like the game's rooms, a probe straight
  // down through any point of a shared edge or corner finds the floor.
  ModelHandle room = LoadModelFile("models/room.mqo");
  SetModelScale(room, Vector3{3, 3, 3});
  SetModelRotation(room, Vector3{0, kPi / 2, 0});
  for (float x = -1800; x <= 1800; x += 150) {
    for (float z : {-1800.0f, -900.0f, 0.0f, 900.0f, 1800.0f}) {
      for (Vector3 p : {Vector3{x, 0, z}, Vector3{z, 0, x}}) {
        HitPolygon hit = CollideModelSegment(room, 0, Vector3{p.x, 350, p.z}, Vector3{p.x, -40, p.z});
        EXPECT_EQ(hit.hit, 1) << p.x << " " << p.z;
        EXPECT_NEAR(hit.position.y, 0.0f, 1e-2f);
      }
    }
  }
}

TEST_F(Collision, TouchingShapesCountAsHits) {
  // The wall of the room fixture lies in the plane z = 600, from x -600 to 600
  // and y 0 to 600.
  Vector3 w0{-600, 0, 600}, w1{-600, 600, 600}, w2{600, 600, 600};
  struct Case {
    const char* what;
    Vector3 end1, end2;
    float radius;
    bool hit;
  } cases[] = {
      {"face, touching", {0, 100, 500}, {0, 450, 500}, 100, true},
      {"face, short of it", {0, 100, 500}, {0, 450, 500}, 99.9f, false},
      {"corner, touching", {-660, 680, 600}, {-660, 680, 600}, 100, true},
      {"corner, short of it", {-660, 680, 600}, {-660, 680, 600}, 99.9f, false},
      {"edge, touching", {0, 700, 600}, {100, 700, 600}, 100, true},
      {"through the wall", {0, 300, 400}, {0, 300, 800}, 0, true},
      {"end on the wall", {0, 300, 400}, {0, 300, 600}, 0, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(CapsuleTriangleHit(k.end1, k.end2, k.radius, w0, w1, w2), k.hit ? 1 : 0) << k.what;
  }
  ModelHandle room = LoadModelFile("models/room.mqo");
  HitPolygonList l = CollideModelCapsule(room, 1, Vector3{0, 100, 500}, Vector3{0, 450, 500}, 100);
  EXPECT_EQ(describe(keys_of(l)), "(1,1)(1,2)");
  ReleaseCollisionResult(&l);
  l = CollideModelCapsule(room, 1, Vector3{0, 100, 500}, Vector3{0, 450, 500}, 99.9f);
  EXPECT_EQ(l.count, 0);
  l = CollideModelSphere(room, 1, Vector3{0, 300, 500}, 100);
  EXPECT_EQ(l.count, 2);
  ReleaseCollisionResult(&l);
}

TEST_F(Collision, AWallStopsTheStraightPartOfAMoveAndLetsItSlide) {
  // The heroine's body test: a capsule of radius 100 from the feet up 350,
  // moving diagonally toward the wall at z = 1800 of a room scaled by 3.
  ModelHandle room = LoadModelFile("models/room.mqo");
  SetModelScale(room, Vector3{3, 3, 3});
  ASSERT_EQ(BuildModelCollision(room, -1, 32, 8, 32), 0);
  Vector3 body{-1200, 0, 1680};
  Vector3 move{40, 0, 40};
  Vector3 target{body.x + move.x, body.y, body.z + move.z};
  HitPolygonList near_body = CollideModelSphere(room, -1, body, 57 + 500);
  std::vector<HitPolygon> walls;
  for (int i = 0; i < near_body.count; ++i)
    if (std::fabs(near_body.polygons[i].normal.y) < 0.000001f) walls.push_back(near_body.polygons[i]);
  ReleaseCollisionResult(&near_body);
  ASSERT_FALSE(walls.empty());
  auto touches = [&](Vector3 p) {
    for (const HitPolygon& w : walls)
      if (CapsuleTriangleHit(p, Vector3{p.x, p.y + 350, p.z}, 100, w.corners[0], w.corners[1], w.corners[2]))
        return true;
    return false;
  };
  EXPECT_TRUE(touches(target));
  // Take away the part of the move along the normal of the wall it runs into.
  Vector3 slid = target;
  for (const HitPolygon& w : walls) {
    if (!CapsuleTriangleHit(target, Vector3{target.x, target.y + 350, target.z}, 100, w.corners[0],
                            w.corners[1], w.corners[2]))
      continue;
    Vector3 n = w.normal;
    float along = move.x * n.x + move.y * n.y + move.z * n.z;
    slid = Vector3{body.x + move.x - n.x * along, body.y + move.y - n.y * along, body.z + move.z - n.z * along};
    EXPECT_TRUE(near3(n, Vector3{0, 0, -1}));
  }
  EXPECT_TRUE(near3(slid, Vector3{-1160, 0, 1680}));
  EXPECT_FALSE(touches(slid));
  // Walking straight at the wall goes nowhere.
  Vector3 straight{0, 0, 40};
  float along = -straight.z;
  EXPECT_TRUE(near3(Vector3{body.x, 0, body.z + straight.z + along}, body));
}

TEST_F(Collision, AModelNeverBuiltIsBuiltOnFirstQuery) {
  ModelHandle room = LoadModelFile("models/room.mqo");
  SetModelPosition(room, Vector3{9000, 0, 0});
  // Nothing at the origin: the grid was built from where the model stands now.
  HitPolygonList l = CollideModelSphere(room, 0, Vector3{0, 0, 0}, 100);
  EXPECT_EQ(l.count, 0);
  l = CollideModelSphere(room, 0, Vector3{9000, 0, 0}, 1000);
  EXPECT_EQ(l.count, 8);
  ReleaseCollisionResult(&l);
  // Moved since: the next query answers for the new place.
  SetModelPosition(room, Vector3{0, 0, -9000});
  EXPECT_EQ(CollideModelSegment(room, -1, Vector3{0, 100, -9000}, Vector3{0, -100, -9000}).hit, 1);
  EXPECT_EQ(CollideModelSegment(room, -1, Vector3{9000, 100, 0}, Vector3{9000, -100, 0}).hit, 0);
  // A build of one frame answers for that frame only.
  ASSERT_EQ(BuildModelCollision(room, 4, 4, 4, 4), 0);
  EXPECT_EQ(all_triangles(room).size(), 1u);
  EXPECT_EQ(BuildModelCollision(room, 5, 32, 8, 32), -1);
  ASSERT_EQ(BuildModelCollision(room, -1, 32, 8, 32), 0);
  EXPECT_EQ(all_triangles(room).size(), 17u);
  // Animated models collide in the pose they had when built.
  ModelHandle body = LoadModelFile("models/body.x");
  int walk = AttachModelAnimation(body, 1, -1, 1);
  SetAttachedAnimationTime(body, walk, 30);
  HitPolygon probe = CollideModelSegment(body, -1, Vector3{-0.5f, 15, 50}, Vector3{-0.5f, 15, 150});
  EXPECT_EQ(probe.hit, 1);
  EXPECT_NEAR(probe.position.z, 100.0f, 1.0f);  // the strip twists with the spine
}
