// Writing DirectX X models as text: a frame tree with its meshes (one material
// each, optionally skinned to frames of the tree), and animation sets of matrix
// keys. Matrices are row vectors with the translation in the last row, as the
// game's world uses them; the writer keeps the file's left-handed coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xfile {

struct Vec3 {
  float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return Vec3{a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 normalise(Vec3 a);

struct Mat4 {
  float m[4][4];
};

Mat4 identity();
Mat4 translation(Vec3 t);
// Rotation about x, then y, then z (degrees), in the row-vector convention.
Mat4 rotation_xyz(Vec3 degrees);
Mat4 multiply(const Mat4& a, const Mat4& b);  // a applied first, then b
Vec3 transform_point(Vec3 p, const Mat4& m);
Vec3 transform_direction(Vec3 d, const Mat4& m);
// Inverse of a rotation-and-translation matrix.
Mat4 rigid_inverse(const Mat4& m);

struct Material {
  float diffuse[4] = {1, 1, 1, 1};  // r, g, b, a in 0..1
  float power = 8.0f;
  float specular[3] = {0.1f, 0.1f, 0.1f};
  float emissive[3] = {0, 0, 0};
};

Material colour(int r, int g, int b, float emissive = 0.0f);

// Triangles wind clockwise seen from the front, as the format expects: the
// cross product (b - a) x (c - a) points out of the surface.
struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position
  std::vector<std::array<uint32_t, 3>> triangles;
  Material material;
  // Skinned meshes: per position the frame that carries it (weight 1), and the
  // positions are in the model's bind space. Empty: the mesh is rigid in the
  // space of the frame that holds it.
  std::vector<int> bone_of_vertex;
};

struct Frame {
  std::string name;
  int parent = -1;       // index of an earlier frame, -1 for the top frame
  Mat4 local = identity();
  std::vector<Mesh> meshes;
};

struct MatrixKey {
  int time;
  Mat4 local;
};

struct Animation {
  std::string frame;
  std::vector<MatrixKey> keys;  // ascending times
};

struct AnimationSet {
  std::string name;
  std::vector<Animation> animations;
};

// Frames must be listed depth-first (parents before children, children in
// the order the file should hold them); that order is the frame numbering.
struct Model {
  std::vector<Frame> frames;
  std::vector<AnimationSet> sets;
};

// The world matrix of a frame with every frame at its file transform.
Mat4 bind_world(const Model& model, int frame);

// The text of the X file, or an empty string when the model is inconsistent
// (a parent after its child, an index out of range, a bone that is no frame).
std::string write_text(const Model& model);

}  // namespace xfile
