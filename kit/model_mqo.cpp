// Metasequoia models (.mqo, text format), read by our own reader: each object
// becomes a frame nested by its depth, its faces become triangles grouped into
// one mesh per material, with smoothing normals from the object's facet angle.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "kit/internal.h"
#include "kit/model_data.h"

namespace {

// Token kinds of one line. Each bracket and brace is a token of its own, and a quoted string keeps
// only the text between its quotes.
enum MqoTokenKind { MQO_WORD, MQO_STRING, MQO_OPEN, MQO_CLOSE, MQO_BRACE_OPEN, MQO_BRACE_CLOSE };

struct MqoToken {
  MqoTokenKind kind;
  std::string_view text;
};

// Blank bytes inside a line. '\n' never gets here because next_line cuts lines at it, so a '\r'
// left by CRLF line ends counts as blank.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
// A word runs until a blank, a quote or any bracket, so "col(1" splits into the word "col", an
// open bracket and the word "1".
bool ends_word(char c) { return blank(c) || c == '"' || c == '(' || c == ')' || c == '{' || c == '}'; }

// Splits one line into words, quoted strings and brackets; false for a string
// left open or a byte no text file holds.
bool tokenize(std::string_view line, std::vector<MqoToken>* out) {
  out->clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // A NUL byte anywhere on the line fails it. The word loop below stops at a NUL so that this
    // check sees it on the next pass.
    if (c == '\0') return false;
    if (blank(c)) {
      ++i;
    } else if (c == '"') {
      // Strings have no escapes: the first quote after the opening one closes the string, so a
      // string can never hold a quote.
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      out->push_back({MQO_STRING, line.substr(i + 1, close - i - 1)});
      i = close + 1;
    } else if (c == '(' || c == ')' || c == '{' || c == '}') {
      MqoTokenKind k = c == '(' ? MQO_OPEN : c == ')' ? MQO_CLOSE : c == '{' ? MQO_BRACE_OPEN
                                                                             : MQO_BRACE_CLOSE;
      out->push_back({k, line.substr(i, 1)});
      ++i;
    } else {
      size_t j = i;
      while (j < line.size() && line[j] != '\0' && !ends_word(line[j])) ++j;
      out->push_back({MQO_WORD, line.substr(i, j - i)});
      i = j;
    }
  }
  return true;
}

// from_chars refuses a leading '+', so it is removed first. The whole text must be used, so "1.5x"
// fails. Out-of-range and non-finite results such as "inf" or "nan" are refused, and *out stays
// untouched on failure.
bool parse_float(std::string_view s, float* out) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  float v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// The same rules as parse_float, for integers. The only range limit is that of long long, so each
// caller checks the bounds it needs.
bool parse_int(std::string_view s, long long* out) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  long long v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  *out = v;
  return true;
}

struct MqoFace {
  int material;                 // -1: none
  // The face's corners are entries first_corner to first_corner + corners - 1 of corner_vertex and
  // corner_colour, and twice those indices in corner_uv.
  uint32_t first_corner;        // into the object's corner arrays
  uint32_t corners;
};

struct MqoObject {
  std::string name;
  int depth = 0;
  bool smooth = true;
  // Facet angle in degrees, used when the object gives no facet line. corner_normals clamps it to
  // 0..180.
  float facet = 59.5f;
  std::vector<Vector3> vertices;
  std::vector<MqoFace> faces;
  std::vector<uint32_t> corner_vertex;
  std::vector<float> corner_uv;       // two per corner
  // Starts at 0xFFFFFFFF (opaque white) for corners with no COL group.
  std::vector<uint32_t> corner_colour;  // packed r | g << 8 | b << 16 | a << 24
};

// tokens holds the current line and is overwritten by every read. Face M indices are checked
// against the materials read so far, so a Material chunk has to come before the objects that use
// it.
struct MqoReader {
  std::string_view data;
  size_t pos = 0;
  size_t line_number = 0;
  // kit_load_mqo sets this to the newline count plus one before read. Its only use is to bound
  // chunk counts.
  size_t line_total = 0;
  std::vector<MqoToken> tokens;
  std::vector<KitModelMaterial> materials;
  std::vector<MqoObject> objects;

  // Returns the next line without its '\n'. A last line with no newline is still returned. False
  // once pos reaches the end.
  bool next_line(std::string_view* line) {
    if (pos >= data.size()) return false;
    size_t nl = data.find('\n', pos);
    if (nl == std::string_view::npos) nl = data.size();
    *line = data.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_number;
    return true;
  }

  // Next line that holds tokens; false at the end or for a malformed line.
  bool next_tokens() {
    std::string_view line;
    while (next_line(&line)) {
      // A malformed line ends the whole read, even inside a chunk that is being skipped.
      if (!tokenize(line, &tokens)) return false;
      if (!tokens.empty()) return true;
    }
    return false;
  }

  // An upper bound on how many one-line items a chunk can still hold.
  size_t lines_left() const { return line_total - line_number; }

  // A chunk ends with a line holding only "}"; a "}" that shares a line with other tokens does not
  // count.
  bool closes() const { return tokens.size() == 1 && tokens[0].kind == MQO_BRACE_CLOSE; }
  bool opens() const { return !tokens.empty() && tokens.back().kind == MQO_BRACE_OPEN; }

  // Skips a chunk whose opening line was just read.
  bool skip_chunk() {
    // Counts every brace on each line, so nested chunks are skipped along with their parent. False
    // if the data ends before the braces balance.
    int open = 1;
    while (open > 0) {
      if (!next_tokens()) return false;
      for (const MqoToken& t : tokens) {
        if (t.kind == MQO_BRACE_OPEN) ++open;
        if (t.kind == MQO_BRACE_CLOSE) --open;
      }
    }
    return open == 0;
  }

  // The numbers inside "name(...)" starting at tokens[i] (the name).
  bool group(size_t i, std::vector<std::string_view>* values, size_t* after) {
    values->clear();
    // The name must be followed directly by "(". The values are the words and strings up to ")" on
    // the same line.
    if (i + 1 >= tokens.size() || tokens[i + 1].kind != MQO_OPEN) return false;
    size_t j = i + 2;
    while (j < tokens.size() && tokens[j].kind != MQO_CLOSE) {
      if (tokens[j].kind != MQO_WORD && tokens[j].kind != MQO_STRING) return false;
      values->push_back(tokens[j].text);
      ++j;
    }
    // No ")" on this line. Groups never span lines, so the group fails.
    if (j >= tokens.size()) return false;
    *after = j + 1;
    return true;
  }

  // Calls f(key, values) for each "key(values)" from tokens[from] on; false
  // when the line holds anything else or f refuses.
  template <typename F>
  bool for_each_group(size_t from, F f) {
    std::vector<std::string_view> values;
    size_t i = from;
    while (i < tokens.size()) {
      size_t after = 0;
      // Every token from `from` on must be a word followed by its bracketed group. A bare word or
      // a stray bracket fails the line.
      if (tokens[i].kind != MQO_WORD || !group(i, &values, &after)) return false;
      if (!f(tokens[i].text, values)) return false;
      i = after;
    }
    return true;
  }

  // A chunk head has exactly three tokens: name, count and "{". For example, "vertex 8 {" passes
  // only while at least 8 lines remain. This keeps the reserve calls from taking counts that the
  // file cannot back.
  bool count_of_chunk(long long* n) {
    return tokens.size() == 3 && parse_int(tokens[1].text, n) && *n >= 0 && opens() &&
           (size_t)*n <= lines_left();
  }

  bool read_materials() {
    long long n = 0;
    if (!count_of_chunk(&n)) return false;
    for (long long m = 0; m < n; ++m) {
      // Each material line starts with its quoted name, followed by key(values) groups.
      if (!next_tokens() || tokens[0].kind != MQO_STRING) return false;
      KitModelMaterial mat{};
      mat.name = std::string(tokens[0].text);
      // Defaults for keys that the line leaves out.
      float col[4] = {1, 1, 1, 1}, dif = 0.8f, amb = 0.6f, emi = 0.0f, spc = 0.0f, power = 5.0f;
      bool ok = for_each_group(1, [&](std::string_view key, const std::vector<std::string_view>& values) {
        // Keys not handled below are accepted and ignored, since the lambda returns true for them.
        auto one = [&](float* v) { return values.size() == 1 && parse_float(values[0], v); };
        if (key == "col") {
          if (values.size() != 4) return false;
          for (size_t k = 0; k < 4; ++k)
            if (!parse_float(values[k], &col[k])) return false;
          return true;
        }
        if (key == "dif") return one(&dif);
        if (key == "amb") return one(&amb);
        if (key == "emi") return one(&emi);
        if (key == "spc") return one(&spc);
        if (key == "power") return one(&power);
        // Only the texture file name is kept here; texture_path is left for kit_model_finish to
        // resolve.
        if (key == "tex") {
          if (values.size() != 1) return false;
          mat.texture_file = std::string(values[0]);
        }
        return true;
      });
      if (!ok) return false;
      // A texture takes the place of the base colour, as in the editor.
      for (int k = 0; k < 3; ++k) {
        // With no texture, col tints each term: col(1 0 0 1) with dif(0.8) gives diffuse 0.8 0 0.
        // With a texture the base is white, giving 0.8 0.8 0.8. Specular ignores the base colour.
        float base = mat.texture_file.empty() ? col[k] : 1.0f;
        mat.diffuse[k] = base * dif;
        mat.ambient[k] = base * amb;
        mat.emissive[k] = base * emi;
        mat.specular[k] = spc;
      }
      // Alpha comes from col alone and is not scaled by dif.
      mat.diffuse[3] = col[3];
      mat.power = power;
      materials.push_back(std::move(mat));
    }
    // The line after the last material must be a lone "}".
    return next_tokens() && closes();
  }

  bool read_vertices(MqoObject* o) {
    long long n = 0;
    if (!count_of_chunk(&n)) return false;
    o->vertices.reserve((size_t)n);
    for (long long v = 0; v < n; ++v) {
      Vector3 p;
      // Each vertex line holds exactly three numbers and nothing else.
      if (!next_tokens() || tokens.size() != 3 || !parse_float(tokens[0].text, &p.x) ||
          !parse_float(tokens[1].text, &p.y) || !parse_float(tokens[2].text, &p.z))
        return false;
      o->vertices.push_back(p);
    }
    return next_tokens() && closes();
  }

  bool read_faces(MqoObject* o) {
    long long n = 0;
    if (!count_of_chunk(&n)) return false;
    o->faces.reserve((size_t)n);
    // The reservations assume four corners per face. Larger faces just grow the arrays.
    o->corner_vertex.reserve((size_t)n * 4);
    o->corner_uv.reserve((size_t)n * 8);
    o->corner_colour.reserve((size_t)n * 4);
    for (long long f = 0; f < n; ++f) {
      long long corners = 0;
      // Each face line starts with its corner count, from 1 to 4096. Faces with fewer than three
      // corners are kept here and dropped later by build.
      if (!next_tokens() || !parse_int(tokens[0].text, &corners) || corners < 1 || corners > 4096)
        return false;
      // The material stays -1 (none) unless an M group names one.
      MqoFace face{-1, (uint32_t)o->corner_vertex.size(), (uint32_t)corners};
      bool have_v = false;
      size_t base = o->corner_vertex.size();
      // The arrays are grown before the groups are parsed, so a face without UV gets zero
      // coordinates and a face without COL stays white.
      o->corner_vertex.resize(base + corners, 0);
      o->corner_uv.resize((base + corners) * 2, 0.0f);
      o->corner_colour.resize(base + corners, 0xFFFFFFFFu);
      bool ok = for_each_group(1, [&](std::string_view key, const std::vector<std::string_view>& values) {
        if (key == "V") {
          // V needs one index per corner, and each must name a vertex already read. The object's
          // vertex chunk therefore has to come before its face chunk.
          if ((long long)values.size() != corners) return false;
          for (long long k = 0; k < corners; ++k) {
            long long vi = 0;
            if (!parse_int(values[k], &vi) || vi < 0 || vi >= (long long)o->vertices.size()) return false;
            o->corner_vertex[base + k] = (uint32_t)vi;
          }
          have_v = true;
        } else if (key == "M") {
          long long m = 0;
          // -1 is allowed and means no material. Other values must index a material already read.
          if (values.size() != 1 || !parse_int(values[0], &m) || m < -1 || m >= (long long)materials.size())
            return false;
          face.material = (int)m;
        } else if (key == "UV") {
          if ((long long)values.size() != corners * 2) return false;
          for (long long k = 0; k < corners * 2; ++k)
            if (!parse_float(values[k], &o->corner_uv[base * 2 + k])) return false;
        } else if (key == "COL") {
          if ((long long)values.size() != corners) return false;
          for (long long k = 0; k < corners; ++k) {
            long long c = 0;
            // Each value is one packed colour with red in the lowest byte, limited to 32 bits.
            if (!parse_int(values[k], &c) || c < 0 || c > 0xFFFFFFFFll) return false;
            o->corner_colour[base + k] = (uint32_t)c;
          }
        }
        return true;
      });
      if (!ok) return false;
      // A face line without a V group fails.
      if (!have_v) return false;
      o->faces.push_back(face);
    }
    return next_tokens() && closes();
  }

  bool read_object() {
    // An object head is exactly: Object "name" {.
    if (tokens.size() != 3 || tokens[1].kind != MQO_STRING || !opens()) return false;
    MqoObject o;
    o.name = std::string(tokens[1].text);
    for (;;) {
      if (!next_tokens()) return false;
      if (closes()) break;
      std::string_view key = tokens[0].text;
      if (tokens[0].kind != MQO_WORD) return false;
      long long n = 0;
      if (key == "vertex") {
        if (!read_vertices(&o)) return false;
      } else if (key == "face") {
        if (!read_faces(&o)) return false;
      } else if (key == "BVertex") {
        return false;  // the binary vertex chunk is not read
      } else if (opens()) {
        if (!skip_chunk()) return false;
      } else if (key == "depth") {
        // Depth must be from 0 to 1000. build lowers any jump of more than one level.
        if (tokens.size() != 2 || !parse_int(tokens[1].text, &n) || n < 0 || n > 1000) return false;
        o.depth = (int)n;
      } else if (key == "shading") {
        if (tokens.size() != 2 || !parse_int(tokens[1].text, &n)) return false;
        // Zero selects flat shading; any other value selects smoothing by facet angle.
        o.smooth = n != 0;
      } else if (key == "facet") {
        if (tokens.size() != 2 || !parse_float(tokens[1].text, &o.facet)) return false;
      }
    }
    objects.push_back(std::move(o));
    return true;
  }

  bool read() {
    std::string_view line;
    // The first line must be exactly the two words checked here. The second must start with Format
    // Text Ver, and anything after those words is ignored.
    if (!next_line(&line)) return false;
    if (!tokenize(line, &tokens) || tokens.size() != 2 || tokens[0].text != "Metasequoia" ||
        tokens[1].text != "Document")
      return false;
    if (!next_tokens() || tokens.size() < 4 || tokens[0].text != "Format" ||
        tokens[1].text != "Text" || tokens[2].text != "Ver")
      return false;
    while (next_tokens()) {
      std::string_view key = tokens[0].text;
      // "Eof" ends a successful read. Nothing after it is looked at.
      if (tokens[0].kind == MQO_WORD && key == "Eof") return true;
      if (tokens[0].kind == MQO_WORD && key == "Material") {
        // A Material chunk that has entries may appear only once; a later Material chunk then
        // fails.
        if (!materials.empty() || !read_materials()) return false;
      } else if (tokens[0].kind == MQO_WORD && key == "Object") {
        if (!read_object()) return false;
      } else if (opens()) {
        if (!skip_chunk()) return false;
      } else if (tokens[0].kind != MQO_WORD) {
        return false;
      }
    }
    return false;  // no "Eof": the file was cut short
  }
};

Vector3 sub(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 cross(Vector3 a, Vector3 b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Normal of a face from its winding (front faces turn clockwise).
Vector3 face_normal(const MqoObject& o, const MqoFace& f) {
  // Adds the cross products of the fan triangles around the first corner. Each product's length is
  // twice that triangle's area, so larger triangles weigh more in a bent polygon. Faces with fewer
  // than three corners leave the sum at zero.
  Vector3 n{0, 0, 0};
  Vector3 c0 = o.vertices[o.corner_vertex[f.first_corner]];
  for (uint32_t k = 1; k + 1 < f.corners; ++k) {
    Vector3 c1 = o.vertices[o.corner_vertex[f.first_corner + k]];
    Vector3 c2 = o.vertices[o.corner_vertex[f.first_corner + k + 1]];
    Vector3 c = cross(sub(c1, c0), sub(c2, c0));
    n = Vector3{n.x + c.x, n.y + c.y, n.z + c.z};
  }
  return NormalizeVector(n);
}

// Corner normals: each corner averages the faces around its vertex that turn
// less than the facet angle away from its own face.
std::vector<Vector3> corner_normals(const MqoObject& o) {
  // Face normals are computed once. Every corner of the object then gets its own normal in corner
  // order.
  std::vector<Vector3> fn(o.faces.size());
  for (size_t f = 0; f < o.faces.size(); ++f) fn[f] = face_normal(o, o.faces[f]);
  std::vector<Vector3> out(o.corner_vertex.size());
  // Flat shading gives each corner the normal of its own face.
  if (!o.smooth) {
    for (size_t f = 0; f < o.faces.size(); ++f)
      for (uint32_t k = 0; k < o.faces[f].corners; ++k) out[o.faces[f].first_corner + k] = fn[f];
    return out;
  }
  // Faces around each vertex, as offsets into one array.
  std::vector<uint32_t> start(o.vertices.size() + 1, 0);
  // A counting sort by vertex. start[v + 1] first counts the corners on v, and the prefix sum
  // turns the counts into offsets. Example: corners on vertices 0, 1, 0 give start 0, 2, 3, so the
  // faces around vertex 0 sit in around[0..1].
  for (uint32_t v : o.corner_vertex) ++start[v + 1];
  for (size_t v = 0; v < o.vertices.size(); ++v) start[v + 1] += start[v];
  std::vector<uint32_t> around(o.corner_vertex.size());
  // The next free slot of each vertex in around, advanced as faces are placed.
  std::vector<uint32_t> fill(start.begin(), start.end() - 1);
  for (size_t f = 0; f < o.faces.size(); ++f)
    for (uint32_t k = 0; k < o.faces[f].corners; ++k)
      around[fill[o.corner_vertex[o.faces[f].first_corner + k]]++] = (uint32_t)f;
  float facet = o.facet < 0 ? 0 : o.facet > 180 ? 180 : o.facet;
  // With the default facet of 59.5, limit is about 0.507, so neighbours whose normals differ by
  // more than 59.5 degrees are left out. A facet of 180 gives -1, which takes in every neighbour.
  float limit = std::cos(facet * 3.14159265f / 180.0f);
  for (size_t f = 0; f < o.faces.size(); ++f) {
    for (uint32_t k = 0; k < o.faces[f].corners; ++k) {
      uint32_t v = o.corner_vertex[o.faces[f].first_corner + k];
      // The face's own normal is always included, and each accepted neighbour adds its unit normal
      // unweighted.
      Vector3 sum = fn[f];
      for (uint32_t a = start[v]; a < start[v + 1]; ++a) {
        uint32_t g = around[a];
        if (g == f) continue;
        if (dot(fn[f], fn[g]) >= limit) sum = Vector3{sum.x + fn[g].x, sum.y + fn[g].y, sum.z + fn[g].z};
      }
      out[o.faces[f].first_corner + k] = NormalizeVector(sum);
    }
  }
  return out;
}

bool build(MqoReader& r, const std::string& host_path, KitModelFile* out) {
  out->host_path = host_path;
  out->materials = std::move(r.materials);
  // Created at most once, on the first mesh whose faces name no material, and shared by every such
  // mesh after that.
  int plain = -1;  // white material for faces that name none
  // Frames nest by depth: an object's parent is the nearest earlier object one level up.
  std::vector<int> last_at_depth;
  for (size_t i = 0; i < r.objects.size(); ++i) {
    MqoObject& o = r.objects[i];
    // A depth more than one level below the previous object is lowered. Example: depths 0 then 2
    // make the second object depth 1, a child of the first.
    int depth = std::min<int>(o.depth, (int)last_at_depth.size());
    // Shrinking drops the deeper entries, so a later object cannot attach to a branch that an
    // earlier, shallower object has closed.
    last_at_depth.resize(depth + 1);
    last_at_depth[depth] = (int)i;
    KitModelFrame f;
    f.name = o.name;
    f.parent = depth > 0 ? last_at_depth[depth - 1] : -1;
    // Objects carry no transform, so every frame keeps its vertices in object coordinates.
    f.local = kit_m4_identity();
    out->frames.push_back(f);
  }
  for (size_t i = 0; i < r.objects.size(); ++i) {
    const MqoObject& o = r.objects[i];
    std::vector<Vector3> normals = corner_normals(o);
    // Polygon number of each face's first triangle within the object.
    std::vector<int32_t> first(o.faces.size());
    int32_t polygons = 0;
    // Corners and triangles per material (slot 0: faces without one).
    std::vector<size_t> corners(out->materials.size() + 1, 0), triangles(corners.size(), 0);
    for (size_t f = 0; f < o.faces.size(); ++f) {
      first[f] = polygons;
      if (o.faces[f].corners >= 3) {
        polygons += (int32_t)o.faces[f].corners - 2;
        corners[o.faces[f].material + 1] += o.faces[f].corners;
        triangles[o.faces[f].material + 1] += o.faces[f].corners - 2;
      }
    }
    for (size_t slot = 0; slot < corners.size(); ++slot) {
      // A material with no triangles in this object gets no mesh.
      if (triangles[slot] == 0) continue;
      int material = (int)slot - 1;
      KitModelMesh mesh{};
      mesh.frame = (int)i;
      if (material < 0) {
        if (plain < 0) {
          KitModelMaterial w{};
          for (float& c : w.diffuse) c = 1.0f;
          plain = (int)out->materials.size();
          out->materials.push_back(w);
        }
        mesh.material = plain;
      } else {
        mesh.material = material;
      }
      // A single identity bone on the object's own frame makes the mesh rigid.
      mesh.bones.push_back(KitModelBone{(int)i, kit_m4_identity()});
      mesh.vertices.reserve(corners[slot]);
      mesh.indices.reserve(triangles[slot] * 3);
      mesh.polygons.reserve(triangles[slot]);
      for (size_t f = 0; f < o.faces.size(); ++f) {
        const MqoFace& face = o.faces[f];
        if (face.corners < 3 || face.material != material) continue;
        uint32_t base = (uint32_t)mesh.vertices.size();
        // Every corner becomes its own vertex, since normal, uv and colour are per corner.
        // Vertices are never shared between faces.
        for (uint32_t k = 0; k < face.corners; ++k) {
          uint32_t c = face.first_corner + k;
          KitModelVertex v{};
          v.position = o.vertices[o.corner_vertex[c]];
          v.normal = normals[c];
          v.u = o.corner_uv[c * 2];
          v.v = o.corner_uv[c * 2 + 1];
          uint32_t col = o.corner_colour[c];
          // Unpacks red, green, blue and alpha from the low byte upwards.
          for (int b = 0; b < 4; ++b) v.colour[b] = (uint8_t)(col >> (8 * b));
          // The full weight goes to palette entry 0, the object's frame.
          v.weight[0] = 1.0f;
          mesh.vertices.push_back(v);
        }
        // Fan triangles from the face's first corner. A quad at base 0 gives (0, 1, 2) and (0, 2,
        // 3), numbered first[f] and first[f] + 1.
        for (uint32_t k = 1; k + 1 < face.corners; ++k) {
          mesh.indices.push_back(base);
          mesh.indices.push_back(base + k);
          mesh.indices.push_back(base + k + 1);
          mesh.polygons.push_back(first[f] + (int32_t)k - 1);
        }
      }
      out->meshes.push_back(std::move(mesh));
    }
  }
  return true;
}

}  // namespace

bool kit_load_mqo(const uint8_t* data, size_t size, const std::string& host_path,
                  KitModelFile* out) {
  if (!data || size == 0) return false;
  MqoReader r;
  r.data = std::string_view((const char*)data, size);
  // Counts lines the way next_line returns them, so that lines_left bounds the chunk counts.
  r.line_total = 1;
  for (size_t i = 0; i < size; ++i)
    if (data[i] == '\n') ++r.line_total;
  if (!r.read()) return false;
  if (!build(r, host_path, out)) return false;
  // build itself cannot fail. kit_model_finish then resolves textures and checks every index.
  return kit_model_finish(out);
}
