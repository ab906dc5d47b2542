// Vector and rotation helpers of the left-handed, row-vector world.
#include <cmath>

#include "kit/internal.h"

// Row-vector rotation about Y: the point (1,0,0) becomes (c,0,-s), so a quarter turn sends +X to
// -Z.
Matrix4 MakeRotationY(float a) {
  float c = std::cos(a), s = std::sin(a);
  return Matrix4{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

// A quarter turn sends +X to +Y, since (1,0,0) takes the first row.
Matrix4 MakeRotationZ(float a) {
  float c = std::cos(a), s = std::sin(a);
  return Matrix4{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

float VectorLength(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 NormalizeVector(Vector3 v) {
  float len = VectorLength(v);
  // A zero, NaN or infinite length yields the zero vector instead of a division.
  if (len <= 0.0f || !std::isfinite(len)) return Vector3{0, 0, 0};
  return Vector3{v.x / len, v.y / len, v.z / len};
}
