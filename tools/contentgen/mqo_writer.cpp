// The Metasequoia text writer: numbers are written with four decimals, equal
// corners share one vertex, faces keep the winding they were given.
#include "tools/contentgen/mqo_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

namespace {

// The format attribute lets GCC and Clang check the arguments against the format string.
void append(std::string* s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void append(std::string* s, const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  const int n = vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  // Output longer than the 512-byte buffer is cut to 511 characters, and an encoding error
  // (negative n) appends nothing.
  if (n > 0) s->append(buf, (size_t)std::min(n, (int)sizeof buf - 1));
}

// Positions are kept to a ten-thousandth so that equal corners meet exactly.
long long key(float v) { return std::llround((double)v * 10000.0); }

// Positions are compared as rounded integers, so matching never compares floats directly.
struct Corner {
  long long x, y, z;
  bool operator==(const Corner& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CornerHash {
  size_t operator()(const Corner& c) const {
    // Multiplies each coordinate by a large constant and XORs the results; operator== still
    // decides matches, so collisions only cost time.
    return (size_t)(c.x * 73856093ll ^ c.y * 19349663ll ^ c.z * 83492791ll);
  }
};

}  // namespace

std::string format_mqo(const std::vector<MqoMaterial>& materials,
                       const std::vector<MqoObject>& objects) {
  std::string s;
  // Every line ends in CRLF.
  s += "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\n";
  s += "Scene {\r\n\tpos 0.0000 0.0000 1500.0000\r\n\tlookat 0.0000 0.0000 0.0000\r\n"
       "\thead -0.5236\r\n\tpich 0.5236\r\n\tortho 0\r\n\tzoom2 5.0000\r\n"
       "\tamb 0.250 0.250 0.250\r\n}\r\n";
  append(&s, "Material %d {\r\n", (int)materials.size());
  for (const MqoMaterial& m : materials) {
    append(&s, "\t\"%s\" col(%.3f %.3f %.3f %.3f) dif(%.3f) amb(%.3f) emi(%.3f) spc(%.3f) power(%.2f)",
           m.name.c_str(), m.rgba[0], m.rgba[1], m.rgba[2], m.rgba[3], m.diffuse, m.ambient,
           m.emissive, m.specular, m.power);
    if (!m.texture.empty()) append(&s, " tex(\"%s\")", m.texture.c_str());
    s += "\r\n";
  }
  s += "}\r\n";
  for (const MqoObject& o : objects) {
    // The map and the vertex list start empty for each object, so objects never share vertex
    // numbers.
    std::unordered_map<Corner, int, CornerHash> index;
    std::vector<const float*> vertices;
    std::vector<int> corner_index;
    for (const MeshFace& f : o.faces)
      for (int k = 0; k < f.corners; ++k) {
        // Corners that round to the same ten-thousandth merge into the first one seen, and that
        // corner's unrounded floats are the ones written.
        const Corner t{key(f.v[k][0]), key(f.v[k][1]), key(f.v[k][2])};
        auto it = index.find(t);
        if (it == index.end()) {
          it = index.emplace(t, (int)vertices.size()).first;
          vertices.push_back(f.v[k]);
        }
        // corner_index is one flat list over all faces in order; the face loop below walks it with
        // the running offset c.
        corner_index.push_back(it->second);
      }
    append(&s, "Object \"%s\" {\r\n\tdepth 0\r\n\tfolding 0\r\n\tscale 1.000000 1.000000 1.000000\r\n"
               "\trotation 0.000000 0.000000 0.000000\r\n\ttranslation 0.000000 0.000000 0.000000\r\n"
               "\tvisible 15\r\n\tlocking 0\r\n\tshading 0\r\n\tfacet 59.5\r\n"
               "\tcolor 0.898 0.498 0.698\r\n\tcolor_type 0\r\n",
           o.name.c_str());
    append(&s, "\tvertex %d {\r\n", (int)vertices.size());
    for (const float* v : vertices) append(&s, "\t\t%.4f %.4f %.4f\r\n", v[0], v[1], v[2]);
    s += "\t}\r\n";
    append(&s, "\tface %d {\r\n", (int)o.faces.size());
    size_t c = 0;
    for (const MeshFace& f : o.faces) {
      append(&s, "\t\t%d V(", f.corners);
      // Only the first index is written without a leading space.
      for (int k = 0; k < f.corners; ++k) append(&s, k ? " %d" : "%d", corner_index[c + k]);
      append(&s, ") M(%d) UV(", f.material);
      for (int k = 0; k < f.corners; ++k)
        append(&s, k ? " %.5f %.5f" : "%.5f %.5f", f.uv[k][0], f.uv[k][1]);
      s += ")\r\n";
      // Moves past this face's corners so the next face reads its own indices.
      c += (size_t)f.corners;
    }
    s += "\t}\r\n}\r\n";
  }
  s += "Eof\r\n";
  return s;
}
