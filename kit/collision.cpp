// Collision against models: a model's triangles in world space sorted into a
// uniform grid, sphere, capsule and segment queries that answer in (frame,
// polygon) order, and the exact triangle tests, where edges and corners count
// as touching (the heroine stands exactly on shared edges of floor cells).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kit/internal.h"
#include "kit/model_data.h"

namespace {

// ---- vector helpers ---------------------------------------------------------------

inline Vector3 add(Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 sub(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 mul(Vector3 a, float s) { return Vector3{a.x * s, a.y * s, a.z * s}; }
inline float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 cross(Vector3 a, Vector3 b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length2(Vector3 a) { return dot(a, a); }
inline float clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }

// Touching counts: a distance equal to the radius, give or take rounding.
inline bool within(float distance2, float radius) {
  float r2 = radius * radius;
  // The slack lets a shape that only grazes a triangle count as touching: for radius 1 a squared
  // distance up to 1.00011 passes, and for radius 0 (a point) up to 1e-4, a distance of 0.01.
  return distance2 <= r2 + r2 * 1e-5f + 1e-4f;
}

// ---- exact tests ------------------------------------------------------------------

// Closest point of triangle abc to p.
Vector3 closest_on_triangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  // Goes through the regions around the triangle in turn (each corner, each edge, then the inside)
  // and returns at the first one that holds p.
  Vector3 ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
  float d1 = dot(ab, ap), d2 = dot(ac, ap);
  // p lies beyond a on both edges leaving a, so corner a is nearest.
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = sub(p, b);
  float d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Edge ab region: d1/(d1 - d3) is how far along ab the foot of p lies, between 0 and 1.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return add(a, mul(ab, d1 / (d1 - d3)));
  Vector3 cp = sub(p, c);
  float d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return add(a, mul(ac, d2 / (d2 - d6)));
  float va = d3 * d6 - d5 * d4;
  // Edge bc region, found from the differences of the dot products taken at b and c.
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return add(b, mul(sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
  float denom = va + vb + vc;
  // A zero denominator means the triangle has no area; a is returned rather than dividing by zero.
  if (!(denom != 0)) return a;
  float v = vb / denom, w = vc / denom;
  // Inside the triangle: v and w are the barycentric weights of b and c, so the result is p
  // projected onto the plane.
  return add(a, add(mul(ab, v), mul(ac, w)));
}

// Closest points of segments p1q1 and p2q2.
void closest_segments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3* c1, Vector3* c2) {
  Vector3 d1 = sub(q1, p1), d2 = sub(q2, p2), r = sub(p1, p2);
  float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  float s = 0, t = 0;
  // Both segments are single points (squared lengths up to 1e-12), so those points are the answer.
  if (a <= 1e-12f && e <= 1e-12f) {
    *c1 = p1;
    *c2 = p2;
    return;
  }
  if (a <= 1e-12f) {
    // Only the first segment is a point; t is p1 projected onto the second segment, clamped to its
    // ends.
    t = clamp01(f / e);
  } else {
    float c = dot(d1, r);
    if (e <= 1e-12f) {
      s = clamp01(-c / a);
    } else {
      float b = dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make denom 0; s is then pinned to 0 and t follows from it.
      s = denom > 0 ? clamp01((b * f - c * e) / denom) : 0.0f;
      // t is derived from s; when it falls outside 0..1 it is clamped and s is recomputed from the
      // clamped end.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = clamp01((b - c) / a);
      }
    }
  }
  *c1 = add(p1, mul(d1, s));
  *c2 = add(p2, mul(d2, t));
}

// Where segment s..e first meets triangle abc, edges and corners included;
// t along the segment. A segment lying in the triangle's plane meets it where
// it first enters it.
bool segment_meets_triangle(Vector3 s, Vector3 e, Vector3 a, Vector3 b, Vector3 c, float* t_out) {
  // The cross product's length is twice the triangle's area; it is used both to normalise and to
  // scale the edge slack.
  Vector3 n = cross(sub(b, a), sub(c, a));
  float area2 = std::sqrt(length2(n));
  // A triangle with zero, infinite or NaN area meets nothing.
  if (!(area2 > 0) || !std::isfinite(area2)) return false;
  Vector3 nh = mul(n, 1.0f / area2);
  Vector3 d = sub(e, s);
  // Signed distances of the two ends from the triangle's plane, along the unit normal.
  float ds = dot(sub(s, a), nh), de = dot(sub(e, a), nh);
  float size = std::sqrt(std::max(std::max(length2(sub(b, a)), length2(sub(c, a))),
                                  std::max(length2(sub(c, b)), length2(d))));
  // The tolerance grows with the largest edge or segment length: a size of 10 gives 1.1e-5.
  float plane_eps = size * 1e-6f + 1e-6f;
  // Edge functions: twice the area of the sub-triangle opposite each corner,
  // non-negative inside; a small slack keeps points on an edge inside both
  // triangles that share it.
  float slack = area2 * 1e-5f;
  Vector3 corner[3] = {a, b, c};
  float lo = 0, hi = 1;
  // Both ends lie on the plane: the segment's t range 0..1 is clipped against the inward side of
  // each edge in turn, and lo ends as the first t inside.
  if (std::fabs(ds) <= plane_eps && std::fabs(de) <= plane_eps) {
    for (int i = 0; i < 3; ++i) {
      Vector3 p0 = corner[i], p1 = corner[(i + 1) % 3];
      Vector3 inward = cross(nh, sub(p1, p0));
      float f0 = dot(inward, sub(s, p0)) + slack;  // >= 0 inside
      float df = dot(inward, d);
      // The segment runs parallel to this edge; it either stays inside that edge's side all along
      // or never enters.
      if (df == 0) {
        if (f0 < 0) return false;
      } else if (df > 0) {
        // The segment moves inward across this edge, so t must be at least where it crosses.
        lo = std::max(lo, -f0 / df);
      } else {
        // The segment moves outward across this edge, so t must be at most where it crosses.
        hi = std::min(hi, -f0 / df);
      }
    }
    if (lo > hi) return false;
    *t_out = lo;
    return true;
  }
  // Both ends lie beyond the tolerance on the same side of the plane: no crossing.
  if ((ds > plane_eps && de > plane_eps) || (ds < -plane_eps && de < -plane_eps)) return false;
  // The t where the segment crosses the plane: ds = 2, de = -1 gives t = 2/3.
  float t = ds - de != 0 ? clamp01(ds / (ds - de)) : 0.0f;
  Vector3 p = add(s, mul(d, t));
  for (int i = 0; i < 3; ++i) {
    Vector3 p0 = corner[i], p1 = corner[(i + 1) % 3];
    // The crossing point must be on the inner side of all three edges, within the slack.
    if (dot(cross(sub(p1, p0), sub(p, p0)), nh) < -slack) return false;
  }
  *t_out = t;
  return true;
}

// Squared distance from segment s..e to triangle abc and the triangle point nearest it.
float segment_triangle_distance2(Vector3 s, Vector3 e, Vector3 a, Vector3 b, Vector3 c,
                                 Vector3* nearest) {
  float t;
  // A meeting means zero distance, and the meeting point on the segment is given as the nearest.
  if (segment_meets_triangle(s, e, a, b, c, &t)) {
    *nearest = add(s, mul(sub(e, s), t));
    return 0.0f;
  }
  // With no meeting, the closest pair has either an end of the segment against the triangle, or
  // the segment against one of the three edges; all these are compared.
  Vector3 best = closest_on_triangle(s, a, b, c);
  float best2 = length2(sub(best, s));
  // Only the triangle's side of each pair is kept, as the hit position reports a point on the
  // triangle.
  auto consider = [&](Vector3 on_shape, Vector3 on_triangle) {
    float d2 = length2(sub(on_shape, on_triangle));
    if (d2 < best2) {
      best2 = d2;
      best = on_triangle;
    }
  };
  Vector3 q = closest_on_triangle(e, a, b, c);
  consider(e, q);
  Vector3 corner[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    Vector3 on_seg, on_edge;
    closest_segments(s, e, corner[i], corner[(i + 1) % 3], &on_seg, &on_edge);
    consider(on_seg, on_edge);
  }
  *nearest = best;
  return best2;
}

Vector3 unit_normal(Vector3 a, Vector3 b, Vector3 c) {
  // The normal follows the a, b, c winding by the right-hand rule of the cross product.
  return NormalizeVector(cross(sub(b, a), sub(c, a)));
}

}  // namespace

// ---- the grid ------------------------------------------------------------------------

struct KitCollisionTriangle {
  Vector3 corner[3];
  Vector3 normal;
  // Axis-aligned bounds of the three corners, used to place the triangle in cells and to reject it
  // early in queries.
  Vector3 lo, hi;
  int frame, polygon, material;
};

struct KitCollisionGrid {
  // -1 means triangles of every frame are kept; otherwise only those of this frame.
  int frame_filter = -1;
  // Cells per axis, each clamped to 1..256 when built.
  int div[3] = {1, 1, 1};
  Vector3 built_position, built_scale, built_rotation;  // the placement it was built from
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  // Cells per unit length on each axis; 0 on an axis where every triangle is flat, so every value
  // there falls into cell 0.
  float inv_cell[3] = {1, 1, 1};
  std::vector<KitCollisionTriangle> triangles;  // in (frame, polygon) order
  // Offsets into cell_triangles: cell c holds the entries from cell_start[c] up to cell_start[c +
  // 1].
  std::vector<uint32_t> cell_start;
  std::vector<uint32_t> cell_triangles;
  // The query number that last visited each triangle, so a triangle spanning many cells is
  // reported once per query.
  std::vector<uint32_t> stamp;
  uint32_t stamp_now = 0;
};

namespace {

int cell_of(const KitCollisionGrid& g, int axis, float v) {
  float lo = axis == 0 ? g.lo.x : axis == 1 ? g.lo.y : g.lo.z;
  // Example: lo 0, extent 10 and 32 cells give 3.2 cells per unit; v = 5 lands in cell 16, and v =
  // 12 is clamped to cell 31.
  float f = std::floor((v - lo) * g.inv_cell[axis]);
  // Values below the grid, and NaN, go to the first cell.
  if (!(f >= 0)) return 0;
  if (f >= g.div[axis]) return g.div[axis] - 1;
  return (int)f;
}

void cell_range(const KitCollisionGrid& g, Vector3 lo, Vector3 hi, int from[3], int to[3]) {
  float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int a = 0; a < 3; ++a) {
    from[a] = cell_of(g, a, l[a]);
    to[a] = cell_of(g, a, h[a]);
  }
}

void build_grid(KitModelInstance* m, int frame, int dx, int dy, int dz) {
  auto g = std::make_shared<KitCollisionGrid>();
  g->frame_filter = frame;
  g->div[0] = std::clamp(dx, 1, 256);
  g->div[1] = std::clamp(dy, 1, 256);
  g->div[2] = std::clamp(dz, 1, 256);
  g->built_position = m->position;
  g->built_scale = m->scale;
  g->built_rotation = m->rotation;
  // Posed before kit_model_skin_point turns each mesh vertex into a world position.
  kit_model_pose(m);
  const KitModelFile& f = *m->file;
  size_t total = 0;
  for (const KitModelMesh& mesh : f.meshes) total += mesh.polygons.size();
  g->triangles.reserve(total);
  std::vector<Vector3> world;
  for (size_t k = 0; k < f.meshes.size(); ++k) {
    const KitModelMesh& mesh = f.meshes[k];
    if (frame >= 0 && mesh.frame != frame) continue;
    world.resize(mesh.vertices.size());
    for (size_t v = 0; v < mesh.vertices.size(); ++v)
      world[v] = kit_model_skin_point(m, (int)k, mesh.vertices[v]);
    for (size_t t = 0; t < mesh.polygons.size(); ++t) {
      KitCollisionTriangle tri;
      // Each polygon takes three consecutive entries of the index list; mesh.polygons[t] gives its
      // reported polygon number.
      for (int c = 0; c < 3; ++c) tri.corner[c] = world[mesh.indices[t * 3 + c]];
      tri.normal = unit_normal(tri.corner[0], tri.corner[1], tri.corner[2]);
      // A triangle without area has no side to touch.
      if (tri.normal.x == 0 && tri.normal.y == 0 && tri.normal.z == 0) continue;
      tri.lo = tri.hi = tri.corner[0];
      for (int c = 1; c < 3; ++c) {
        const Vector3& p = tri.corner[c];
        tri.lo = Vector3{std::min(tri.lo.x, p.x), std::min(tri.lo.y, p.y), std::min(tri.lo.z, p.z)};
        tri.hi = Vector3{std::max(tri.hi.x, p.x), std::max(tri.hi.y, p.y), std::max(tri.hi.z, p.z)};
      }
      // A non-finite sum means some corner coordinate is infinite or NaN; such a triangle is left
      // out.
      if (!std::isfinite(tri.lo.x + tri.lo.y + tri.lo.z + tri.hi.x + tri.hi.y + tri.hi.z)) continue;
      tri.frame = mesh.frame;
      tri.polygon = mesh.polygons[t];
      tri.material = mesh.material;
      g->triangles.push_back(tri);
    }
  }
  // Sorting makes triangle index order equal (frame, polygon) order, so queries that sort indices
  // answer in that order; a stable sort keeps equal keys in mesh order.
  std::stable_sort(g->triangles.begin(), g->triangles.end(),
                   [](const KitCollisionTriangle& a, const KitCollisionTriangle& b) {
                     return a.frame != b.frame ? a.frame < b.frame : a.polygon < b.polygon;
                   });
  size_t cells = (size_t)g->div[0] * g->div[1] * g->div[2];
  // Counts are stored one slot to the right so that the running sum below turns them into start
  // offsets.
  g->cell_start.assign(cells + 1, 0);
  g->stamp.assign(g->triangles.size(), 0);
  if (!g->triangles.empty()) {
    g->lo = g->triangles[0].lo;
    g->hi = g->triangles[0].hi;
    for (const KitCollisionTriangle& t : g->triangles) {
      g->lo = Vector3{std::min(g->lo.x, t.lo.x), std::min(g->lo.y, t.lo.y), std::min(g->lo.z, t.lo.z)};
      g->hi = Vector3{std::max(g->hi.x, t.hi.x), std::max(g->hi.y, t.hi.y), std::max(g->hi.z, t.hi.z)};
    }
    float extent[3] = {g->hi.x - g->lo.x, g->hi.y - g->lo.y, g->hi.z - g->lo.z};
    for (int a = 0; a < 3; ++a)
      g->inv_cell[a] = extent[a] > 0 ? g->div[a] / extent[a] : 0.0f;
    // Two passes: count the triangles of each cell, then place them.
    int from[3], to[3];
    for (const KitCollisionTriangle& t : g->triangles) {
      cell_range(*g, t.lo, t.hi, from, to);
      for (int x = from[0]; x <= to[0]; ++x)
        for (int y = from[1]; y <= to[1]; ++y)
          for (int z = from[2]; z <= to[2]; ++z)
            ++g->cell_start[((size_t)x * g->div[1] + y) * g->div[2] + z + 1];
    }
    // Example: counts 2, 0, 1 give cell_start 0, 2, 2, 3.
    for (size_t c = 0; c < cells; ++c) g->cell_start[c + 1] += g->cell_start[c];
    g->cell_triangles.resize(g->cell_start[cells]);
    // A write cursor for each cell, starting at that cell's first slot.
    std::vector<uint32_t> fill(g->cell_start.begin(), g->cell_start.end() - 1);
    for (size_t i = 0; i < g->triangles.size(); ++i) {
      cell_range(*g, g->triangles[i].lo, g->triangles[i].hi, from, to);
      for (int x = from[0]; x <= to[0]; ++x)
        for (int y = from[1]; y <= to[1]; ++y)
          for (int z = from[2]; z <= to[2]; ++z)
            g->cell_triangles[fill[((size_t)x * g->div[1] + y) * g->div[2] + z]++] = (uint32_t)i;
    }
  }
  m->collision = std::move(g);
}

bool same3(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The grid of a model, built on first use and again after the model was moved,
// scaled or turned.
KitCollisionGrid* grid_of(KitModelInstance* m) {
  KitCollisionGrid* g = m->collision.get();
  if (!g) {
    // A model queried before BuildModelCollision gets a grid of all frames with 32 by 8 by 32
    // cells.
    build_grid(m, -1, 32, 8, 32);
  } else if (!same3(g->built_position, m->position) || !same3(g->built_scale, m->scale) ||
             !same3(g->built_rotation, m->rotation)) {
    // After a move, scale or turn, the grid is rebuilt with its previous frame filter and
    // divisions; any exact change in the float values counts as a change.
    build_grid(m, g->frame_filter, g->div[0], g->div[1], g->div[2]);
  }
  return m->collision.get();
}

// Indices of the triangles whose cells meet the box, each once, ascending.
void candidates(KitCollisionGrid* g, Vector3 lo, Vector3 hi, int frame, std::vector<uint32_t>* out) {
  out->clear();
  if (g->triangles.empty()) return;
  // A box wholly outside the grid's bounds meets nothing.
  if (lo.x > g->hi.x || lo.y > g->hi.y || lo.z > g->hi.z || hi.x < g->lo.x || hi.y < g->lo.y ||
      hi.z < g->lo.z)
    return;
  // When the query counter wraps to 0 every stamp is cleared, so no old stamp can equal a new one.
  if (++g->stamp_now == 0) {
    std::fill(g->stamp.begin(), g->stamp.end(), 0);
    g->stamp_now = 1;
  }
  int from[3], to[3];
  cell_range(*g, lo, hi, from, to);
  for (int x = from[0]; x <= to[0]; ++x)
    for (int y = from[1]; y <= to[1]; ++y)
      for (int z = from[2]; z <= to[2]; ++z) {
        size_t c = ((size_t)x * g->div[1] + y) * g->div[2] + z;
        for (uint32_t k = g->cell_start[c]; k < g->cell_start[c + 1]; ++k) {
          uint32_t i = g->cell_triangles[k];
          if (g->stamp[i] == g->stamp_now) continue;
          g->stamp[i] = g->stamp_now;
          const KitCollisionTriangle& t = g->triangles[i];
          // The triangle is stamped before the frame test, so it is skipped rather than rechecked
          // in later cells.
          if (frame >= 0 && t.frame != frame) continue;
          if (t.lo.x > hi.x || t.lo.y > hi.y || t.lo.z > hi.z || t.hi.x < lo.x || t.hi.y < lo.y ||
              t.hi.z < lo.z)
            continue;
          out->push_back(i);
        }
      }
  // Ascending indices are (frame, polygon) order because of the sort in build_grid.
  std::sort(out->begin(), out->end());
}

HitPolygon hit_of(const KitCollisionTriangle& t, Vector3 position) {
  HitPolygon h{};
  h.hit = 1;
  h.position = position;
  h.frame_index = t.frame;
  h.polygon_index = t.polygon;
  h.material_index = t.material;
  for (int c = 0; c < 3; ++c) h.corners[c] = t.corner[c];
  h.normal = t.normal;
  return h;
}

bool finite3(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

HitPolygonList capsule_query(ModelHandle h, int frame, Vector3 a, Vector3 b, float radius) {
  HitPolygonList list{0, nullptr};
  KitModelInstance* m = kit_model_instance(h);
  // Non-finite ends or radius, or a negative radius, give an empty list.
  if (!m || !finite3(a) || !finite3(b) || !std::isfinite(radius) || radius < 0) return list;
  KitCollisionGrid* g = grid_of(m);
  // The search box is widened past the radius so that touching triangles are not lost to rounding:
  // radius 1 gives 0.011.
  float margin = radius * 1e-3f + 1e-2f;
  Vector3 lo{std::min(a.x, b.x) - radius - margin, std::min(a.y, b.y) - radius - margin,
             std::min(a.z, b.z) - radius - margin};
  Vector3 hi{std::max(a.x, b.x) + radius + margin, std::max(a.y, b.y) + radius + margin,
             std::max(a.z, b.z) + radius + margin};
  // Buffers reused between queries on the same thread.
  static thread_local std::vector<uint32_t> cand;
  static thread_local std::vector<HitPolygon> hits;
  candidates(g, lo, hi, frame, &cand);
  hits.clear();
  for (uint32_t i : cand) {
    const KitCollisionTriangle& t = g->triangles[i];
    Vector3 nearest;
    float d2 = segment_triangle_distance2(a, b, t.corner[0], t.corner[1], t.corner[2], &nearest);
    if (within(d2, radius)) hits.push_back(hit_of(t, nearest));
  }
  if (hits.empty()) return list;
  // The caller owns this copy and hands it back through ReleaseCollisionResult.
  list.polygons = (HitPolygon*)malloc(hits.size() * sizeof(HitPolygon));
  // A failed allocation reports no hits.
  if (!list.polygons) return HitPolygonList{0, nullptr};
  memcpy(list.polygons, hits.data(), hits.size() * sizeof(HitPolygon));
  list.count = (int)hits.size();
  return list;
}

}  // namespace

int BuildModelCollision(ModelHandle h, int frame, int div_x, int div_y, int div_z) {
  kit_trace("BuildModelCollision", "%d %d %d %d %d", h, frame, div_x, div_y, div_z);
  KitModelInstance* m = kit_model_instance(h);
  // frame -1 selects all frames; any other value must name one of the file's frames.
  if (!m || frame < -1 || frame >= (int)m->file->frames.size()) return -1;
  build_grid(m, frame, div_x, div_y, div_z);
  return 0;
}

HitPolygonList CollideModelSphere(ModelHandle h, int frame, Vector3 centre, float radius) {
  // A sphere is a capsule whose two ends coincide.
  return capsule_query(h, frame, centre, centre, radius);
}

HitPolygonList CollideModelCapsule(ModelHandle h, int frame, Vector3 end1, Vector3 end2,
                                   float radius) {
  return capsule_query(h, frame, end1, end2, radius);
}

HitPolygon CollideModelSegment(ModelHandle h, int frame, Vector3 start, Vector3 end) {
  HitPolygon best{};
  KitModelInstance* m = kit_model_instance(h);
  if (!m || !finite3(start) || !finite3(end)) return best;
  KitCollisionGrid* g = grid_of(m);
  // The box margin grows with the segment's length, as segment_meets_triangle's plane tolerance
  // does.
  float margin = 1e-2f + 1e-5f * std::sqrt(length2(sub(end, start)));
  Vector3 lo{std::min(start.x, end.x) - margin, std::min(start.y, end.y) - margin,
             std::min(start.z, end.z) - margin};
  Vector3 hi{std::max(start.x, end.x) + margin, std::max(start.y, end.y) + margin,
             std::max(start.z, end.z) + margin};
  static thread_local std::vector<uint32_t> cand;
  candidates(g, lo, hi, frame, &cand);
  // 2 is past any t the test can give (0..1), so the first hit is always taken; the strict
  // comparison keeps the earlier (frame, polygon) on a tie.
  float best_t = 2.0f;
  for (uint32_t i : cand) {
    const KitCollisionTriangle& t = g->triangles[i];
    float at;
    if (segment_meets_triangle(start, end, t.corner[0], t.corner[1], t.corner[2], &at) && at < best_t) {
      best_t = at;
      best = hit_of(t, add(start, mul(sub(end, start), at)));
    }
  }
  return best;
}

int ReleaseCollisionResult(HitPolygonList* list) {
  if (!list) return -1;
  // free of nullptr does nothing, and the list is emptied, so releasing the same list twice is
  // harmless.
  free(list->polygons);
  *list = HitPolygonList{0, nullptr};
  return 0;
}

HitPolygon SegmentTriangleHit(Vector3 start, Vector3 end, Vector3 c0, Vector3 c1, Vector3 c2) {
  HitPolygon h{};
  float t;
  if (!finite3(start) || !finite3(end) || !segment_meets_triangle(start, end, c0, c1, c2, &t))
    return h;
  h.hit = 1;
  h.position = add(start, mul(sub(end, start), t));
  // The triangle is not from a model, so frame, polygon and material are -1.
  h.frame_index = h.polygon_index = h.material_index = -1;
  h.corners[0] = c0;
  h.corners[1] = c1;
  h.corners[2] = c2;
  h.normal = unit_normal(c0, c1, c2);
  return h;
}

int CapsuleTriangleHit(Vector3 end1, Vector3 end2, float radius, Vector3 c0, Vector3 c1, Vector3 c2) {
  // Non-finite input or a negative radius counts as no touch.
  if (!finite3(end1) || !finite3(end2) || !std::isfinite(radius) || radius < 0) return 0;
  Vector3 nearest;
  float d2 = segment_triangle_distance2(end1, end2, c0, c1, c2, &nearest);
  return within(d2, radius) ? 1 : 0;
}
