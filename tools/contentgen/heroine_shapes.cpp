// Solid shapes the heroine's models are built from: ellipsoids, tapered
// tubes, boxes and curved sheets, each closed and facing outward.
#include <cmath>

#include "tools/contentgen/heroine.h"

namespace heroine {

namespace {

const float PI = 3.14159265f;

// Appends the position and the normalised normal to their parallel arrays, so the two arrays
// always grow together, and returns the new vertex's index for use in triangles.
uint32_t add_vertex(xfile::Mesh* m, Vec3 p, Vec3 n) {
  m->positions.push_back(p);
  m->normals.push_back(xfile::normalise(n));
  return (uint32_t)(m->positions.size() - 1);
}

// Winds the triangle so that its face agrees with its vertices' normals
// (clockwise seen from the side the normals point to).
void add_triangle(xfile::Mesh* m, uint32_t a, uint32_t b, uint32_t c) {
  Vec3 pa = m->positions[a], pb = m->positions[b], pc = m->positions[c];
  // The face normal comes from the cross product of the two edges that leave a.
  Vec3 face = xfile::cross(pb - pa, pc - pa);
  Vec3 n = m->normals[a] + m->normals[b] + m->normals[c];
  // The summed vertex normals give the wanted outward side; when the face points the other way,
  // swapping b and c flips the winding. A zero dot product, as from a degenerate triangle, keeps
  // the given order.
  if (xfile::dot(face, n) < 0.0f) std::swap(b, c);
  m->triangles.push_back({a, b, c});
}

// Splits the quad along the a–c diagonal, so the corners must be given in order around the quad.
// Either direction works, because add_triangle fixes each triangle's winding.
void add_quad(xfile::Mesh* m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  add_triangle(m, a, b, c);
  add_triangle(m, a, c, d);
}

}  // namespace

// Builds a grid of (stacks + 1) × (slices + 1) vertices. Every vertex of ring 0 sits on the top
// pole and every vertex of the last ring on the bottom pole, and the first and last column repeat
// the seam.
void add_ellipsoid(xfile::Mesh* m, Vec3 c, Vec3 r, int slices, int stacks) {
  uint32_t first = (uint32_t)m->positions.size();
  for (int i = 0; i <= stacks; ++i) {
    float phi = PI * i / stacks;  // 0 at the top
    for (int j = 0; j <= slices; ++j) {
      float th = 2.0f * PI * j / slices;
      Vec3 unit{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      Vec3 p{c.x + r.x * unit.x, c.y + r.y * unit.y, c.z + r.z * unit.z};
      // This is the surface gradient, (p − c) / r² per axis, which points straight out of a
      // stretched ellipsoid where the unit direction alone would not; add_vertex normalises it.
      Vec3 n{unit.x / r.x, unit.y / r.y, unit.z / r.z};
      add_vertex(m, p, n);
    }
  }
  int row = slices + 1;
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      // a is ring i, column j; b is the next column; d is the same column one ring down; e is
      // diagonal to a.
      uint32_t a = first + i * row + j, b = a + 1, d = a + row, e = d + 1;
      // In the top band a and b both lie on the pole, so that triangle would have no area and is
      // skipped. Likewise a–e–d in the bottom band. Example: slices 4, stacks 2 gives 15 vertices
      // and 8 triangles.
      if (i > 0) add_triangle(m, a, b, e);
      if (i < stacks - 1) add_triangle(m, a, e, d);
    }
}

void add_tube(xfile::Mesh* m, Vec3 a, Vec3 b, float ra_x, float ra_z, float rb_x, float rb_z,
              int sides) {
  Vec3 axis = b - a;
  float len = std::sqrt(xfile::dot(axis, axis));
  Vec3 d = xfile::normalise(axis);
  // Picks a reference axis that is not nearly parallel to d, so the projection below cannot shrink
  // to zero. u and w then span the plane across the tube.
  Vec3 ref = std::fabs(d.y) > 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  Vec3 u = xfile::normalise(ref - d * xfile::dot(ref, d));
  Vec3 w = xfile::cross(u, d);
  // Points are kept off the axis so no triangle collapses at a tip.
  ra_x = std::fmax(ra_x, 0.5f), ra_z = std::fmax(ra_z, 0.5f);
  rb_x = std::fmax(rb_x, 0.5f), rb_z = std::fmax(rb_z, 0.5f);
  // The taper, as the difference of mean radii per unit length. Example: radii 20 at a, 10 at b,
  // length 100 gives 0.1. Adding that much of d tilts the side normals toward the narrow end,
  // matching the sloped wall; add_vertex renormalises them.
  float slope = len > 0.0f ? (0.5f * (ra_x + ra_z) - 0.5f * (rb_x + rb_z)) / len : 0.0f;
  // Vertices alternate: the a-ring point at side0 + 2j, the b-ring point at side0 + 2j + 1, with
  // the seam repeated at j = sides.
  uint32_t side0 = (uint32_t)m->positions.size();
  for (int j = 0; j <= sides; ++j) {
    float th = 2.0f * PI * j / sides;
    float cs = std::cos(th), sn = std::sin(th);
    Vec3 pa = a + u * (ra_x * cs) + w * (ra_z * sn);
    Vec3 pb = b + u * (rb_x * cs) + w * (rb_z * sn);
    Vec3 na = xfile::normalise(u * (cs / ra_x) + w * (sn / ra_z)) + d * slope;
    Vec3 nb = xfile::normalise(u * (cs / rb_x) + w * (sn / rb_z)) + d * slope;
    add_vertex(m, pa, na);
    add_vertex(m, pb, nb);
  }
  for (int j = 0; j < sides; ++j) {
    uint32_t i0 = side0 + 2 * j;
    add_quad(m, i0, i0 + 1, i0 + 3, i0 + 2);
  }
  // Caps.
  for (int end = 0; end < 2; ++end) {
    Vec3 c = end == 0 ? a : b;
    float rx = end == 0 ? ra_x : rb_x, rz = end == 0 ? ra_z : rb_z;
    Vec3 n = end == 0 ? d * -1.0f : d;
    uint32_t centre = add_vertex(m, c, n);
    for (int j = 0; j <= sides; ++j) {
      float th = 2.0f * PI * j / sides;
      add_vertex(m, c + u * (rx * std::cos(th)) + w * (rz * std::sin(th)), n);
    }
    for (int j = 0; j < sides; ++j) add_triangle(m, centre, centre + 1 + j, centre + 2 + j);
  }
}

// Each of the six faces gets its own four vertices with the face's flat normal: 24 vertices and 12
// triangles.
void add_box(xfile::Mesh* m, Vec3 lo, Vec3 hi) {
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    Vec3 corner[4];
    // The two axes across the face.
    Vec3 s = std::fabs(n.x) > 0.5f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 t = xfile::cross(n, s);
    // scaled maps a unit direction onto the half extents. Example: lo (0,0,0), hi (2,4,6) with n =
    // +x gives face centre (2,2,3), and the corners span y 0..4 and z 0..6.
    Vec3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    auto scaled = [&](Vec3 v) { return Vec3{v.x * half.x, v.y * half.y, v.z * half.z}; };
    Vec3 centre = mid + scaled(n);
    corner[0] = centre + scaled(s) + scaled(t);
    corner[1] = centre + scaled(s) - scaled(t);
    corner[2] = centre - scaled(s) - scaled(t);
    corner[3] = centre - scaled(s) + scaled(t);
    uint32_t base = (uint32_t)m->positions.size();
    for (const Vec3& p : corner) add_vertex(m, p, n);
    add_quad(m, base, base + 1, base + 2, base + 3);
  }
}

// An arc from a0 to a1 degrees of an elliptical wall that runs between y_top and y_bottom above c.
// It is closed by an inner wall set thickness inside, top and bottom rims, and two end faces.
void add_shell(xfile::Mesh* m, Vec3 c, float y_top, float y_bottom, float rx_top, float rz_top,
               float rx_bottom, float rz_bottom, float a0, float a1, float thickness,
               int segments) {
  auto point = [&](float deg, bool top, float inset) {
    float a = deg * PI / 180.0f;
    float rx = (top ? rx_top : rx_bottom) - inset, rz = (top ? rz_top : rz_bottom) - inset;
    return Vec3{c.x + rx * std::cos(a), c.y + (top ? y_top : y_bottom), c.z + rz * std::sin(a)};
  };
  auto radial = [&](float deg, bool top) {
    float a = deg * PI / 180.0f;
    float rx = top ? rx_top : rx_bottom, rz = top ? rz_top : rz_bottom;
    // The y component is 0, so the normals ignore any slant between the top and bottom radii.
    return xfile::normalise(Vec3{std::cos(a) / rx, 0, std::sin(a) / rz});
  };
  // Outer and inner surfaces.
  for (int side = 0; side < 2; ++side) {
    float inset = side == 0 ? 0.0f : thickness;
    // The inner wall's normals are negated so they point toward the axis, away from the solid.
    float sign = side == 0 ? 1.0f : -1.0f;
    uint32_t base = (uint32_t)m->positions.size();
    for (int j = 0; j <= segments; ++j) {
      float deg = a0 + (a1 - a0) * j / segments;
      add_vertex(m, point(deg, true, inset), radial(deg, true) * sign);
      add_vertex(m, point(deg, false, inset), radial(deg, false) * sign);
    }
    for (int j = 0; j < segments; ++j) {
      uint32_t i0 = base + 2 * j;
      add_quad(m, i0, i0 + 1, i0 + 3, i0 + 2);
    }
  }
  // Top and bottom rims.
  for (int top = 0; top < 2; ++top) {
    Vec3 n{0, top ? 1.0f : -1.0f, 0};
    uint32_t base = (uint32_t)m->positions.size();
    for (int j = 0; j <= segments; ++j) {
      float deg = a0 + (a1 - a0) * j / segments;
      add_vertex(m, point(deg, top != 0, 0.0f), n);
      add_vertex(m, point(deg, top != 0, thickness), n);
    }
    for (int j = 0; j < segments; ++j) {
      uint32_t i0 = base + 2 * j;
      add_quad(m, i0, i0 + 1, i0 + 3, i0 + 2);
    }
  }
  // The two side edges.
  for (int end = 0; end < 2; ++end) {
    float deg = end == 0 ? a0 : a1;
    float a = deg * PI / 180.0f;
    // At a0 the negated tangent points toward smaller angles, and at a1 toward larger ones. That
    // is away from the arc when a1 > a0.
    Vec3 tangent{-std::sin(a), 0, std::cos(a)};
    Vec3 n = end == 0 ? tangent * -1.0f : tangent;
    uint32_t base = (uint32_t)m->positions.size();
    add_vertex(m, point(deg, true, 0.0f), n);
    add_vertex(m, point(deg, false, 0.0f), n);
    add_vertex(m, point(deg, false, thickness), n);
    add_vertex(m, point(deg, true, thickness), n);
    add_quad(m, base, base + 1, base + 2, base + 3);
  }
}

// Applies mat to every vertex from first onward, so a shape built in place can be moved by
// recording positions.size() before adding it.
void transform_tail(xfile::Mesh* m, size_t first, const xfile::Mat4& mat) {
  for (size_t i = first; i < m->positions.size(); ++i) {
    m->positions[i] = xfile::transform_point(m->positions[i], mat);
    m->normals[i] = xfile::normalise(xfile::transform_direction(m->normals[i], mat));
  }
}

// Resizes bone_of_vertex to one entry per current vertex and sets every entry to bone.
void bind_all(xfile::Mesh* m, int bone) { m->bone_of_vertex.assign(m->positions.size(), bone); }

// Uses add_triangle's test and returns false at the first triangle that disagrees; an empty mesh
// returns true.
bool faces_outward(const xfile::Mesh& m) {
  for (const auto& t : m.triangles) {
    Vec3 pa = m.positions[t[0]], pb = m.positions[t[1]], pc = m.positions[t[2]];
    Vec3 face = xfile::cross(pb - pa, pc - pa);
    Vec3 n = m.normals[t[0]] + m.normals[t[1]] + m.normals[t[2]];
    if (xfile::dot(face, n) < 0.0f) return false;
  }
  return true;
}

}  // namespace heroine
