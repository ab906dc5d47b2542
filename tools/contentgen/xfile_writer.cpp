// Writing DirectX X models as text: frames, skinned or rigid meshes with one
// material each, and animation sets of matrix keys.
#include "tools/contentgen/xfile_writer.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace xfile {

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(Vec3 a, Vec3 b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero-length vector is returned unchanged rather than divided by zero.
Vec3 normalise(Vec3 a) {
  float l = std::sqrt(dot(a, a));
  return l > 0.0f ? a * (1.0f / l) : a;
}

Mat4 identity() { return Mat4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }

// Translation goes in the last row because points are row vectors multiplied on the left.
Mat4 translation(Vec3 t) {
  Mat4 m = identity();
  m.m[3][0] = t.x;
  m.m[3][1] = t.y;
  m.m[3][2] = t.z;
  return m;
}

// With row vectors p * a * b, the result applies a first, then b.
Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
  return r;
}

Mat4 rotation_xyz(Vec3 degrees) {
  const float k = 3.14159265f / 180.0f;
  float cx = std::cos(degrees.x * k), sx = std::sin(degrees.x * k);
  float cy = std::cos(degrees.y * k), sy = std::sin(degrees.y * k);
  float cz = std::cos(degrees.z * k), sz = std::sin(degrees.z * k);
  Mat4 rx{{{1, 0, 0, 0}, {0, cx, sx, 0}, {0, -sx, cx, 0}, {0, 0, 0, 1}}};
  Mat4 ry{{{cy, 0, -sy, 0}, {0, 1, 0, 0}, {sy, 0, cy, 0}, {0, 0, 0, 1}}};
  Mat4 rz{{{cz, sz, 0, 0}, {-sz, cz, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // rx comes first in the product, so x is rotated first, then y, then z.
  return multiply(multiply(rx, ry), rz);
}

Vec3 transform_point(Vec3 p, const Mat4& m) {
  return Vec3{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
              p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
              p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Same as transform_point without the last row, so translation does not move a direction.
Vec3 transform_direction(Vec3 d, const Mat4& m) {
  return Vec3{d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
              d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
              d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

// Transposes the 3x3 rotation, then maps the old translation through that transpose and negates
// it. A pure translation by (2, 0, 0) inverts to (-2, 0, 0).
Mat4 rigid_inverse(const Mat4& m) {
  Mat4 r = identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[j][i];
  Vec3 t{m.m[3][0], m.m[3][1], m.m[3][2]};
  Vec3 back = transform_direction(t, r);
  r.m[3][0] = -back.x;
  r.m[3][1] = -back.y;
  r.m[3][2] = -back.z;
  return r;
}

// Emissive is the diffuse colour scaled: colour(255, 0, 0, 0.5f) gives diffuse red 1.0 and
// emissive red 0.5.
Material colour(int r, int g, int b, float emissive) {
  Material m;
  m.diffuse[0] = r / 255.0f;
  m.diffuse[1] = g / 255.0f;
  m.diffuse[2] = b / 255.0f;
  m.diffuse[3] = 1.0f;
  for (int i = 0; i < 3; ++i) m.emissive[i] = m.diffuse[i] * emissive;
  return m;
}

// Starts from the frame's own local matrix and appends each parent's after it, so under row
// vectors the child transform applies first; the walk stops at parent -1 or an out-of-range index.
Mat4 bind_world(const Model& model, int frame) {
  Mat4 w = identity();
  while (frame >= 0 && frame < (int)model.frames.size()) {
    w = multiply(w, model.frames[frame].local);
    frame = model.frames[frame].parent;
  }
  return w;
}

namespace {

// Numbers are written with a fixed six decimals so the same model always
// gives the same bytes.
void put_float(std::string* out, float v) {
  char buf[32];
  // Values that would print as zero are snapped to 0, so -0.0000001 prints as "0.000000", not
  // "-0.000000".
  if (std::fabs(v) < 0.0000005f) v = 0.0f;  // no "-0.000000"
  snprintf(buf, sizeof buf, "%.6f", v);
  *out += buf;
}

// Writes 16 values row by row, separated by commas with none after the last; callers append the
// closing ";;".
void put_matrix(std::string* out, const Mat4& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      put_float(out, m.m[i][j]);
      if (i < 3 || j < 3) *out += ",";
    }
}

std::string indent(int depth) { return std::string((size_t)depth, ' '); }

struct Writer {
  const Model& model;
  std::string out;
  // children[f] lists the direct children of frame f in index order, filled by run before any
  // frame is written.
  std::vector<std::vector<int>> children;
  std::vector<int> order;  // frames as written

  // Writes a count, then "x;y;z;" per vector joined by ",", with the last closed by ";;", the
  // array syntax of the text format.
  void vectors(const std::vector<Vec3>& v, int d) {
    out += indent(d) + std::to_string(v.size()) + ";\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out += indent(d);
      put_float(&out, v[i].x);
      out += ";";
      put_float(&out, v[i].y);
      out += ";";
      put_float(&out, v[i].z);
      out += i + 1 < v.size() ? ";,\n" : ";;\n";
    }
  }

  void faces(const Mesh& mesh, int d) {
    out += indent(d) + std::to_string(mesh.triangles.size()) + ";\n";
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
      const auto& t = mesh.triangles[i];
      out += indent(d) + "3;" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," +
             std::to_string(t[2]) + (i + 1 < mesh.triangles.size() ? ";,\n" : ";;\n");
    }
  }

  void material(const Material& m, int d) {
    out += indent(d) + "Material {\n" + indent(d + 1);
    for (int i = 0; i < 4; ++i) {
      put_float(&out, m.diffuse[i]);
      out += i < 3 ? ";" : ";;\n";
    }
    out += indent(d + 1);
    put_float(&out, m.power);
    out += ";\n" + indent(d + 1);
    for (int i = 0; i < 3; ++i) {
      put_float(&out, m.specular[i]);
      out += i < 2 ? ";" : ";;\n";
    }
    out += indent(d + 1);
    for (int i = 0; i < 3; ++i) {
      put_float(&out, m.emissive[i]);
      out += i < 2 ? ";" : ";;\n";
    }
    out += indent(d) + "}\n";
  }

  // Fails before writing anything if the mesh is empty, the normals do not match the positions one
  // for one, or any triangle index is out of range.
  bool mesh(const Mesh& m, int d) {
    if (m.positions.empty() || m.triangles.empty() || m.normals.size() != m.positions.size())
      return false;
    for (const auto& t : m.triangles)
      for (uint32_t i : t)
        if (i >= m.positions.size()) return false;
    out += indent(d) + "Mesh " + m.name + " {\n";
    vectors(m.positions, d + 1);
    faces(m, d + 1);
    out += indent(d + 1) + "MeshNormals {\n";
    vectors(m.normals, d + 2);
    // Normals are one per position, so the normal faces reuse the same index triples as the
    // position faces.
    faces(m, d + 2);
    out += indent(d + 1) + "}\n";
    // One material, and every face refers to material index 0.
    out += indent(d + 1) + "MeshMaterialList {\n" + indent(d + 2) + "1;\n" + indent(d + 2) +
           std::to_string(m.triangles.size()) + ";\n";
    for (size_t i = 0; i < m.triangles.size(); ++i)
      out += indent(d + 2) + (i + 1 < m.triangles.size() ? "0,\n" : "0;\n");
    material(m.material, d + 2);
    out += indent(d + 1) + "}\n";
    if (!m.bone_of_vertex.empty() && !skin(m, d + 1)) return false;
    out += indent(d) + "}\n";
    return true;
  }

  // Every vertex has one bone at weight 1, so the header declares at most 1 weight per vertex, up
  // to 3 per face (one per corner) and the number of distinct bones.
  bool skin(const Mesh& m, int d) {
    if (m.bone_of_vertex.size() != m.positions.size()) return false;
    // std::set sorts and dedupes, so one SkinWeights block is written per distinct bone, in
    // ascending frame order.
    std::set<int> bones(m.bone_of_vertex.begin(), m.bone_of_vertex.end());
    for (int b : bones)
      if (b < 0 || b >= (int)model.frames.size()) return false;
    out += indent(d) + "XSkinMeshHeader {\n" + indent(d + 1) + "1;\n" + indent(d + 1) + "3;\n" +
           indent(d + 1) + std::to_string(bones.size()) + ";\n" + indent(d) + "}\n";
    for (int b : bones) {
      std::vector<size_t> held;
      for (size_t i = 0; i < m.bone_of_vertex.size(); ++i)
        if (m.bone_of_vertex[i] == b) held.push_back(i);
      out += indent(d) + "SkinWeights {\n" + indent(d + 1) + "\"" + model.frames[b].name + "\";\n" +
             indent(d + 1) + std::to_string(held.size()) + ";\n";
      for (size_t k = 0; k < held.size(); ++k)
        out += indent(d + 1) + std::to_string(held[k]) + (k + 1 < held.size() ? ",\n" : ";\n");
      for (size_t k = 0; k < held.size(); ++k)
        out += indent(d + 1) + (k + 1 < held.size() ? "1.000000,\n" : "1.000000;\n");
      // Bind space to the bone's own space.
      out += indent(d + 1);
      put_matrix(&out, rigid_inverse(bind_world(model, b)));
      out += ";;\n" + indent(d) + "}\n";
    }
    return true;
  }

  bool frame(int f, int d) {
    const Frame& fr = model.frames[f];
    // Records frames in the order they are written; run compares this order with the frame
    // indices.
    order.push_back(f);
    out += indent(d) + "Frame " + fr.name + " {\n" + indent(d + 1) + "FrameTransformMatrix {\n" +
           indent(d + 2);
    put_matrix(&out, fr.local);
    out += ";;\n" + indent(d + 1) + "}\n";
    for (const Mesh& m : fr.meshes)
      if (!mesh(m, d + 1)) return false;
    for (int c : children[f])
      if (!frame(c, d + 1)) return false;
    out += indent(d) + "}\n";
    return true;
  }

  bool animation_set(const AnimationSet& s) {
    out += "AnimationSet " + s.name + " {\n";
    for (const Animation& a : s.animations) {
      if (a.keys.empty()) return false;
      // Key type 4 is the matrix key; each key writes its time, 16 values and the matrix.
      out += " Animation {\n  {" + a.frame + "}\n  AnimationKey {\n   4;\n   " +
             std::to_string(a.keys.size()) + ";\n";
      for (size_t k = 0; k < a.keys.size(); ++k) {
        // Key times must strictly increase; output written so far is discarded because write_text
        // returns empty on failure.
        if (k > 0 && a.keys[k].time <= a.keys[k - 1].time) return false;
        out += "   " + std::to_string(a.keys[k].time) + ";16;";
        put_matrix(&out, a.keys[k].local);
        out += k + 1 < a.keys.size() ? ";;,\n" : ";;;\n";
      }
      out += "  }\n }\n";
    }
    out += "}\n";
    return true;
  }

  bool run() {
    size_t n = model.frames.size();
    children.assign(n, {});
    std::set<std::string> names;
    for (size_t i = 0; i < n; ++i) {
      int p = model.frames[i].parent;
      // A parent must have a lower index, which rules out cycles and forward references.
      if (p >= (int)i) return false;
      // Frame names must be non-empty and unique, since SkinWeights and animations refer to frames
      // by name.
      if (!names.insert(model.frames[i].name).second || model.frames[i].name.empty()) return false;
      if (p >= 0) children[p].push_back((int)i);
    }
    out = "xof 0303txt 0032\n";
    // Top frames (parent < 0) are written in index order, each with its subtree depth-first.
    for (size_t i = 0; i < n; ++i)
      if (model.frames[i].parent < 0 && !frame((int)i, 0)) return false;
    // The numbering readers give is the depth-first order just written.
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] != (int)i) return false;
    for (const AnimationSet& s : model.sets) {
      for (const Animation& a : s.animations)
        if (!names.count(a.frame)) return false;
      if (!animation_set(s)) return false;
    }
    return true;
  }
};

}  // namespace

std::string write_text(const Model& model) {
  Writer w{model, {}, {}, {}};
  // Any inconsistency found by run yields an empty string, never a partial file.
  if (!w.run()) return std::string();
  return w.out;
}

}  // namespace xfile
