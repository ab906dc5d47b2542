// Collision timing on a room like the game's: 15 x 15 cells of stepped floor
// with walls, 5,000 triangles, scaled by 3 and turned like a room model.
// Prints the median time of loading it, building its grid and the per-frame
// queries.
//   orvanta_bench_collision [rounds]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

struct Tri {
  Vector3 a, b, c;
};

// Cell heights 0..3 levels of 100 (authored at a third of the game's scale);
// each cell top split into 3 x 3 quads, walls wherever neighbours differ,
// then flat tiles on the ground until the room has exactly `count` triangles.
std::vector<Tri> make_room(int count) {
  std::mt19937 rng(7);
  int height[15][15];
  for (auto& row : height)
    for (int& h : row) h = (int)(rng() % 4);
  std::vector<Tri> t;
  auto quad = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    t.push_back({p0, p1, p2});
    t.push_back({p0, p2, p3});
  };
  const float cell = 200, lo = -1500;
  for (int x = 0; x < 15; ++x)
    for (int z = 0; z < 15; ++z) {
      float y = height[x][z] * 100.0f;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          float x0 = lo + x * cell + i * cell / 3, z0 = lo + z * cell + j * cell / 3, s = cell / 3;
          quad({x0, y, z0}, {x0, y, z0 + s}, {x0 + s, y, z0 + s}, {x0 + s, y, z0});
        }
      // Walls on the +x and +z sides where the floor steps, and round the edge.
      auto wall_x = [&](float xw, float y0, float y1) {
        quad({xw, y0, lo + z * cell}, {xw, y1, lo + z * cell}, {xw, y1, lo + (z + 1) * cell},
             {xw, y0, lo + (z + 1) * cell});
      };
      auto wall_z = [&](float zw, float y0, float y1) {
        quad({lo + x * cell, y0, zw}, {lo + x * cell, y1, zw}, {lo + (x + 1) * cell, y1, zw},
             {lo + (x + 1) * cell, y0, zw});
      };
      float hx = x < 14 ? height[x + 1][z] * 100.0f : 600.0f;
      float hz = z < 14 ? height[x][z + 1] * 100.0f : 600.0f;
      if (hx != y) wall_x(lo + (x + 1) * cell, std::min(y, hx), std::max(y, hx));
      if (hz != y) wall_z(lo + (z + 1) * cell, std::min(y, hz), std::max(y, hz));
      if (x == 0) wall_x(lo, y, 600);
      if (z == 0) wall_z(lo, y, 600);
    }
  for (int k = 0; (int)t.size() < count; ++k) {
    float x0 = lo + (k % 150) * 20.0f, z0 = lo - 40 - (k / 150) * 20.0f;
    t.push_back({{x0, -1, z0}, {x0, -1, z0 + 10}, {x0 + 10, -1, z0}});
  }
  t.resize(count);
  return t;
}

std::string mqo_of(const std::vector<Tri>& tris) {
  std::ostringstream o;
  o << "Metasequoia Document\nFormat Text Ver 1.0\nMaterial 1 {\n\t\"m\" col(1 1 1 1) dif(1)\n}\n"
    << "Object \"room\" {\n\tdepth 0\n\tvertex " << tris.size() * 3 << " {\n";
  for (const Tri& t : tris)
    for (const Vector3& p : {t.a, t.b, t.c}) o << "\t\t" << p.x << " " << p.y << " " << p.z << "\n";
  o << "\t}\n\tface " << tris.size() << " {\n";
  for (size_t i = 0; i < tris.size(); ++i)
    o << "\t\t3 V(" << i * 3 << " " << i * 3 + 1 << " " << i * 3 + 2 << ") M(0)\n";
  o << "\t}\n}\nEof\n";
  return o.str();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double time_us(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  char tmpl[] = "/tmp/orvanta-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  std::string dir = tmpl;
  std::ofstream(dir + "/room.mqo") << mqo_of(make_room(5000));
  KitTestSetGameDir(dir.c_str());
  KitTestEnableTrace(false);

  // Loading the file (the cache is dropped each round, as after a floor
  // change); the first rounds only warm the heap up, as a running game has.
  std::vector<double> load;
  for (int r = 0; r < std::min(rounds, 50) + 5; ++r) {
    ModelHandle h = -1;
    double t = time_us([&] { h = LoadModelFile("room.mqo"); });
    if (r >= 5) load.push_back(t);
    DeleteModelHandle(h);
  }
  ModelHandle room = LoadModelFile("room.mqo");
  if (room <= 0) {
    fprintf(stderr, "room did not load\n");
    return 1;
  }
  SetModelScale(room, Vector3{3, 3, 3});
  SetModelRotation(room, Vector3{0, 3.14159265f / 2, 0});

  std::vector<double> build;
  for (int r = 0; r < rounds; ++r)
    build.push_back(time_us([&] { BuildModelCollision(room, -1, 32, 8, 32); }));

  // Queries where the heroine stands: cell centres at floor height.
  std::mt19937 rng(11);
  std::vector<double> capsule, sphere, segment;
  long hits = 0;
  for (int q = 0; q < rounds * 50; ++q) {
    float x = ((int)(rng() % 15) * 600 - 4200) + 0.0f, z = ((int)(rng() % 15) * 600 - 4200) + 0.0f;
    HitPolygon floor = CollideModelSegment(room, -1, Vector3{x, 2000, z}, Vector3{x, -100, z});
    float y = floor.hit ? floor.position.y : 0.0f;
    HitPolygonList l;
    capsule.push_back(time_us([&] {
      l = CollideModelCapsule(room, -1, Vector3{x + 30, y, z}, Vector3{x + 30, y + 350, z}, 100);
    }));
    hits += l.count;
    ReleaseCollisionResult(&l);
    sphere.push_back(time_us([&] { l = CollideModelSphere(room, -1, Vector3{x, y, z}, 530); }));
    hits += l.count;
    ReleaseCollisionResult(&l);
    segment.push_back(time_us([&] {
      CollideModelSegment(room, -1, Vector3{x, y + 200, z}, Vector3{x - 1500, y + 600, z});
    }));
  }
  printf("room of 5000 triangles, grid 32 x 8 x 32, %d rounds\n", rounds);
  printf("  load .mqo file            median %8.3f ms\n", median(load) / 1000.0);
  printf("  build collision           median %8.3f ms\n", median(build) / 1000.0);
  printf("  capsule r 100 h 350 query median %8.2f us\n", median(capsule));
  printf("  sphere r 530 query        median %8.2f us\n", median(sphere));
  printf("  camera segment query      median %8.2f us\n", median(segment));
  printf("  (%ld hits in all)\n", hits);
  DeleteModelHandle(room);
  if (!getenv("ORVANTA_BENCH_KEEP")) std::filesystem::remove_all(dir);
  else printf("  room kept in %s\n", dir.c_str());
  return 0;
}
