// DirectX X models (text and binary) read through assimp: frames, meshes split
// by material, skin weights and animation sets. assimp's X reader trusts its
// input, so every file is first walked by a checker that follows the same
// grammar with bounds and index checks; only files that pass reach assimp.
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstring>

#include "kit/internal.h"
#include "kit/model_data.h"

namespace {

// ---- the checker ----------------------------------------------------------------

struct XMeshInfo {
  // Vertex count, the bound for every face, colour and skin index of the mesh.
  uint32_t vertices = 0;
  // Corner count of each face in file order, used later to number the triangles.
  std::vector<uint32_t> face_sizes;
  // Once the list is read, it holds one material slot per face, padded from a single entry where
  // needed.
  std::vector<uint32_t> face_materials;  // empty without a material list
  std::vector<std::string> material_refs;  // per material slot: referenced name, or "" when defined here
};

struct XFrameInfo {
  std::string name;
  std::vector<XMeshInfo> meshes;
  std::vector<XFrameInfo> children;
};

struct XFileInfo {
  // A single top frame stands for assimp's root node itself; several stand for its children (see
  // build).
  std::vector<XFrameInfo> top_frames;
  std::vector<XMeshInfo> global_meshes;
  int global_materials = 0;
  // Numbered in file order. material_of_slot finds them again by name through the scene.
  std::vector<std::string> global_material_names;
  std::vector<bool> animation_set_used;  // per AnimationSet in file order: holds an Animation
};

// Walks an X file as assimp's reader does (the same tokens, the same reads in
// the same order) and fails where that reader would go out of bounds, read a
// bad index, allocate from a count the file cannot back, or throw.
struct XChecker {
  // Cursor over the whole file. left() is checked before every read that moves it.
  const uint8_t* p;
  const uint8_t* end;
  bool binary = false;
  // 4 or 8 bytes per binary float, set from the header.
  unsigned float_size = 4;
  // Binary numbers left in the current int or float list. Zero means the next number begins a new
  // list or stands alone.
  uint32_t list_left = 0;  // numbers left in the current binary list
  // Once false it stays false, and most steps return at once, so one failure ends the walk.
  bool ok = true;
  int depth = 0;           // nesting of frames, bounded so recursion stays shallow
  XFileInfo info;

  size_t left() const { return (size_t)(end - p); }
  // Returns false, so `return fail()` ends a bool function, and `fail(), s` ends a string one.
  bool fail() { return ok = false; }

  static bool space(uint8_t c) { return c == ' ' || (c >= 9 && c <= 13); }

  // Stops just after the first '\n' or '\r'. CRLF leaves the '\n' for skip_space.
  void skip_line() {
    while (p < end) {
      uint8_t c = *p++;
      if (c == '\n' || c == '\r') return;
    }
  }

  // Text only. Skips whitespace and comments that start with "//" or "#" until the next real byte.
  void skip_space() {
    if (binary) return;
    for (;;) {
      while (p < end && space(*p)) ++p;
      if (p >= end) return;
      if ((*p == '/' && p + 1 < end && p[1] == '/') || *p == '#')
        skip_line();
      else
        return;
    }
  }

  // Little-endian reads with no bounds check of their own. Every caller checks left() first.
  uint32_t word() {
    uint32_t v = p[0] | (p[1] << 8);
    p += 2;
    return v;
  }
  uint32_t dword() {
    uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
    p += 4;
    return v;
  }

  // An empty result means the data ended or the binary code is unknown. Callers treat it as
  // failure inside objects and as the end of the file at the top level.
  std::string token() {
    std::string s;
    if (!ok) return s;
    if (binary) {
      if (left() < 2) return s;
      uint32_t tok = word();
      switch (tok) {
        case 1:
        case 2: {
          if (left() < 4) return s;
          uint32_t len = dword();
          // A binary string token is followed by two more bytes after its text, and these are
          // skipped too.
          size_t extra = tok == 2 ? 2 : 0;  // a string is followed by its terminator
          // The 64-bit sum keeps a length near 2^32 from wrapping past the check.
          if ((uint64_t)len + extra > left()) {
            fail();
            return s;
          }
          s.assign((const char*)p, len);
          p += len + extra;
          return s;
        }
        case 3:
          if (left() < 4) return fail(), s;
          p += 4;
          return "<integer>";
        case 5:
          if (left() < 16) return fail(), s;
          p += 16;
          return "<guid>";
        case 6:
        case 7: {
          if (left() < 4) return s;
          // The list size is computed in 64 bits. Example: a count of 0x40000000 ints needs 4 GiB,
          // more than any file has left, so it fails.
          uint64_t n = dword();
          uint64_t bytes = n * (tok == 6 ? 4 : float_size);
          if (bytes > left()) return fail(), s;
          p += bytes;
          return tok == 6 ? "<int_list>" : "<flt_list>";
        }
        case 0x0a: return "{";
        case 0x0b: return "}";
        case 0x0c: return "(";
        case 0x0d: return ")";
        case 0x0e: return "[";
        case 0x0f: return "]";
        case 0x10: return "<";
        case 0x11: return ">";
        case 0x12: return ".";
        case 0x13: return ",";
        case 0x14: return ";";
        case 0x1f: return "template";
        case 0x28: return "WORD";
        case 0x29: return "DWORD";
        case 0x2a: return "FLOAT";
        case 0x2b: return "DOUBLE";
        case 0x2c: return "CHAR";
        case 0x2d: return "UCHAR";
        case 0x2e: return "SWORD";
        case 0x2f: return "SDWORD";
        case 0x30: return "void";
        case 0x31: return "string";
        case 0x32: return "unicode";
        case 0x33: return "cstring";
        case 0x34: return "array";
        // Unknown binary codes give an empty token without failing, and the caller decides.
        default: return s;
      }
    }
    skip_space();
    while (p < end && !space(*p)) {
      char c = (char)*p;
      // A ';', '}', '{' or ',' is a token of its own when it comes first, and otherwise ends the
      // word: "Frame{" reads as "Frame", then "{".
      if (c == ';' || c == '}' || c == '{' || c == ',') {
        if (s.empty()) {
          s.push_back(c);
          ++p;
        }
        break;
      }
      s.push_back(c);
      ++p;
    }
    return s;
  }

  void expect(const char* t) {
    // Fails unless the next token is exactly t.
    if (ok && token() != t) fail();
  }
  void separator() {
    // In text, every number must be followed by ',' or ';'. Binary lists carry no separators.
    if (binary || !ok) return;
    std::string t = token();
    if (t != "," && t != ";") fail();
  }
  void semicolon() {
    if (!binary) expect(";");
  }
  // Consumes one ',' or ';' if present. Used after vectors and index lists, whose end mark is
  // optional.
  void maybe_separator() {
    if (binary || !ok) return;
    skip_space();
    if (p < end && (*p == ';' || *p == ',')) ++p;
  }

  // The reader deletes its scene when a head lacks its brace; the checker
  // never lets a file get that far.
  void head(std::string* name = nullptr) {
    // An object head is "Name {" or just "{". A name is stored only when the caller asks for one.
    std::string t = token();
    if (t == "{") return;
    if (name) *name = t;
    expect("{");
  }

  // Binary numbers come in lists: a new list starts with its token and count,
  // anything else stands for a single number.
  bool next_in_list(uint32_t list_token, size_t bytes) {
    // Example: a binary int list of three starts with the list token and the count 3, then serves
    // three dwords over three calls. A different token makes a single number.
    if (list_left == 0) {
      if (left() < 2) return fail();
      uint32_t tok = word();
      list_left = tok == list_token && left() >= 4 ? dword() : 1;
    }
    --list_left;
    // The number's own bytes must remain. The caller reads them after this returns true.
    if (left() < bytes) return fail();
    return true;
  }

  uint32_t read_int() {
    if (!ok) return 0;
    // Binary ints come from int lists; text ints are parsed below.
    if (binary) return next_in_list(6, 4) ? dword() : 0;
    skip_space();
    bool negative = false;
    if (p < end && *p == '-') {
      negative = true;
      ++p;
    }
    if (p >= end || !isdigit(*p)) return fail(), 0;
    uint64_t n = 0;
    int digits = 0;
    while (p < end && isdigit(*p)) {
      // Ten digits at most, and at most 0xFFFFFFFF, so "4294967296" fails.
      n = n * 10 + (*p++ - '0');
      if (++digits > 10) return fail(), 0;
    }
    if (n > 0xFFFFFFFFull) return fail(), 0;
    separator();
    // A minus sign wraps around: "-1" becomes 0xFFFFFFFF, which then fails any index check against
    // a count.
    return negative ? (uint32_t)(-(int64_t)n) : (uint32_t)n;
  }

  // Digits as the reader's number parser takes them; false where it would throw.
  bool digits_run() {
    if (p >= end || !isdigit(*p)) return false;
    int n = 0;
    while (p < end && isdigit(*p)) {
      ++p;
      ++n;
    }
    // Over 18 digits fails, so the number parser never meets a run it cannot step over.
    return n <= 18;  // beyond this the parser's overflow handling leaves its cursor behind
  }

  void read_float() {
    if (!ok) return;
    if (binary) {
      if (next_in_list(7, float_size)) p += float_size;
      return;
    }
    skip_space();
    // Spellings of "not a number" and infinities are refused outright.
    if (p < end && (*p == '-' || *p == '+')) ++p;
    // After an optional sign, a leading 'n' or 'i' fails, which refuses "nan", "-inf" and
    // "Infinity".
    if (p < end && (tolower(*p) == 'n' || tolower(*p) == 'i')) {
      fail();
      return;
    }
    // A number may begin with a point or comma before a digit, as in ".5" or ",5".
    bool lead_point = p + 1 < end && (*p == '.' || *p == ',') && isdigit(p[1]);
    if (!(p < end && isdigit(*p)) && !lead_point) {
      fail();
      return;
    }
    if (!lead_point && !digits_run()) {
      fail();
      return;
    }
    // Fraction digits after '.' or ','. The comma counts as a decimal point only when a digit
    // follows; otherwise it is left for separator.
    if (p + 1 < end && (*p == '.' || *p == ',') && isdigit(p[1])) {
      ++p;
      while (p < end && isdigit(*p)) ++p;
    } else if (p < end && *p == '.') {
      ++p;
      if (p < end && *p == '#') {  // "1.#IND" and the like
        fail();
        return;
      }
    }
    // An exponent needs digits after its optional sign, so "1e" or "1e+" fails.
    if (p < end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < end && (*p == '-' || *p == '+')) ++p;
      if (!digits_run()) {
        fail();
        return;
      }
    }
    separator();
  }

  void read_floats(int n) {
    for (int i = 0; i < n && ok; ++i) read_float();
  }
  void read_vector(int n) {
    read_floats(n);
    maybe_separator();
  }

  // A count of items that each take at least `min_bytes` of what is left.
  bool plausible(uint32_t count, size_t min_bytes) {
    // Example: 1000 text vertices at six bytes each need 6000 bytes left, or the count is refused
    // before anything is reserved.
    if ((uint64_t)count * min_bytes > left()) return fail();
    return ok;
  }
  // The least a number can take: 4 bytes in binary, a digit and a separator in text.
  size_t number_bytes() const { return binary ? 4 : 2; }

  // Skips tokens up to the object's "{", then its whole balanced body. An empty token or the end
  // of the data fails.
  void unknown_object() {
    for (;;) {
      std::string t = token();
      if (!ok || t.empty()) return (void)fail();
      if (t == "{") break;
    }
    int open = 1;
    while (open > 0) {
      std::string t = token();
      if (!ok || t.empty()) return (void)fail();
      if (t == "{") ++open;
      if (t == "}") --open;
    }
  }

  // A template is skipped from its head and GUID up to the first "}".
  void template_object() {
    head();
    token();  // the GUID
    for (;;) {
      std::string t = token();
      if (!ok || t.empty()) return (void)fail();
      if (t == "}") return;
    }
  }

  // Reads in this order: diffuse RGBA, power, specular RGB and emissive RGB, then child objects.
  void material(bool global) {
    std::string name;
    head(&name);
    read_vector(4);  // diffuse
    read_float();    // power
    read_vector(3);  // specular
    read_vector(3);  // emissive
    while (ok) {
      std::string t = token();
      if (t.empty()) return (void)fail();
      if (t == "}") break;
      if (t == "TextureFilename" || t == "TextureFileName" || t == "NormalmapFilename" ||
          t == "NormalmapFileName") {
        // A texture or normal map child holds exactly one string and then its "}".
        head();
        string_token();
        expect("}");
      } else {
        unknown_object();
      }
    }
    // Only top-level materials count here. Those inside a mesh's list are recorded as slots by
    // material_list.
    if (global) {
      ++info.global_materials;
      info.global_material_names.push_back(name);
    }
  }

  void string_token() {
    if (!ok) return;
    // In binary any single token is accepted as the string.
    if (binary) {
      token();
      return;
    }
    skip_space();
    // A quoted string with no escapes, and ';' must follow the closing quote directly.
    if (p >= end || *p != '"') return (void)fail();
    ++p;
    while (p < end && *p != '"') ++p;
    if (p + 1 >= end || p[1] != ';') return (void)fail();
    p += 2;
  }

  // Reads the vertex count, the vertex vectors, the face count and the faces, then child objects
  // until "}".
  void mesh(XMeshInfo* m) {
    head();
    uint32_t nv = read_int();
    // Each vertex takes at least three numbers.
    if (!plausible(nv, 3 * number_bytes())) return;
    for (uint32_t i = 0; i < nv && ok; ++i) read_vector(3);
    m->vertices = nv;
    uint32_t nf = read_int();
    // Each face takes at least a count and three indices.
    if (!plausible(nf, 4 * number_bytes())) return;
    m->face_sizes.reserve(nf);
    for (uint32_t f = 0; f < nf && ok; ++f) {
      uint32_t n = read_int();
      // A face needs three or more corners.
      if (n < 3 || !plausible(n, number_bytes())) return (void)fail();
      for (uint32_t k = 0; k < n && ok; ++k)
        if (read_int() >= nv) fail();
      maybe_separator();
      m->face_sizes.push_back(n);
    }
    int texcoord_sets = 0, colour_sets = 0;
    while (ok) {
      std::string t = token();
      if (t.empty()) return (void)fail();
      if (t == "}") break;
      if (t == "MeshNormals") {
        normals(nf);
      } else if (t == "MeshTextureCoords") {
        head();
        // At most eight texture coordinate sets and eight vertex colour sets.
        if (++texcoord_sets > 8) return (void)fail();
        // A coordinate set must list exactly one pair per vertex.
        if (read_int() != nv) return (void)fail();
        for (uint32_t i = 0; i < nv && ok; ++i) read_vector(2);
        expect("}");
      } else if (t == "MeshVertexColors") {
        head();
        if (++colour_sets > 8) return (void)fail();
        if (read_int() != nv) return (void)fail();
        for (uint32_t i = 0; i < nv && ok; ++i) {
          // Each colour entry names a vertex below the count and holds four numbers.
          if (read_int() >= nv) return (void)fail();
          read_vector(4);
          maybe_separator();
        }
        expect("}");
      } else if (t == "MeshMaterialList") {
        material_list(m, nf);
      } else if (t == "XSkinMeshHeader") {
        // The three numbers of the skin header are read but not checked.
        head();
        read_int();
        read_int();
        read_int();
        expect("}");
      } else if (t == "SkinWeights") {
        head();
        string_token();
        // Skin weights: a frame name, n vertex indices below the vertex count, n weights and a
        // 16-number matrix.
        uint32_t n = read_int();
        if (!plausible(n, 2 * number_bytes())) return;
        for (uint32_t i = 0; i < n && ok; ++i)
          if (read_int() >= nv) fail();
        for (uint32_t i = 0; i < n && ok; ++i) read_float();
        read_floats(16);
        semicolon();
        expect("}");
      } else {
        unknown_object();
      }
    }
  }

  void normals(uint32_t faces) {
    head();
    uint32_t nn = read_int();
    if (!plausible(nn, 3 * number_bytes())) return;
    for (uint32_t i = 0; i < nn && ok; ++i) read_vector(3);
    uint32_t nf = read_int();
    // The normals' face list must have as many faces as the mesh.
    if (nf != faces) return (void)fail();
    for (uint32_t f = 0; f < nf && ok; ++f) {
      uint32_t n = read_int();
      if (!plausible(n, number_bytes())) return;
      // Each normal face's entries must index the normal vectors read above.
      for (uint32_t k = 0; k < n && ok; ++k)
        if (read_int() >= nn) fail();
      maybe_separator();
    }
    expect("}");
  }

  void material_list(XMeshInfo* m, uint32_t faces) {
    head();
    // The slot count is taken from the Material objects and references that follow, not from this
    // number.
    read_int();  // the count the file claims; the Material objects that follow decide
    uint32_t n = read_int();
    // Either one index per face, or a single index for all faces. Example: with 10 faces, n = 1
    // pads the list to ten copies of its entry.
    if (n != faces && !(n == 1 && faces > 0)) return (void)fail();
    m->face_materials.clear();
    m->material_refs.clear();
    for (uint32_t i = 0; i < n && ok; ++i) m->face_materials.push_back(read_int());
    // In text, an extra ';' right after the list is consumed.
    if (!binary && p < end && *p == ';') ++p;
    while (ok && m->face_materials.size() < faces) m->face_materials.push_back(m->face_materials[0]);
    while (ok) {
      std::string t = token();
      if (t.empty()) return (void)fail();
      if (t == "}") break;
      // "{ name }" refers to a material defined elsewhere and takes a slot of its own.
      if (t == "{") {
        std::string name = token();
        // An empty name becomes " " because "" marks a material defined here.
        if (name.empty()) name = " ";  // never mistaken for a material defined here
        m->material_refs.push_back(name);
        expect("}");
      } else if (t == "Material") {
        material(false);
        m->material_refs.push_back("");
      } else if (t == ";") {
      } else {
        unknown_object();
      }
    }
    if (!ok) return;
    // The list needs at least one slot, and every face index must name an existing slot.
    if (m->material_refs.empty()) return (void)fail();
    for (uint32_t fm : m->face_materials)
      if (fm >= m->material_refs.size()) return (void)fail();
  }

  void frame(XFrameInfo* f) {
    // More than 64 nested frames fails.
    if (++depth > 64) return (void)fail();
    head(&f->name);
    while (ok) {
      std::string t = token();
      if (t.empty()) return (void)fail();
      if (t == "}") break;
      if (t == "Frame") {
        f->children.emplace_back();
        frame(&f->children.back());
      } else if (t == "FrameTransformMatrix") {
        head();
        read_floats(16);
        semicolon();
        expect("}");
      } else if (t == "Mesh") {
        f->meshes.emplace_back();
        mesh(&f->meshes.back());
      } else {
        unknown_object();
      }
    }
    // Restored on the way out so that sibling frames count from the same depth.
    --depth;
  }

  void animation_key() {
    head();
    uint32_t type = read_int();
    uint32_t n = read_int();
    // Each key takes at least three numbers: its time, its count and one value.
    if (!plausible(n, 3 * number_bytes())) return;
    for (uint32_t k = 0; k < n && ok; ++k) {
      read_int();  // time
      uint32_t count = read_int();
      // Type 0 keys hold four numbers, types 1 and 2 three, and types 3 and 4 sixteen. Any other
      // type, or a count that does not match, fails.
      if (type == 0) {
        if (count != 4) return (void)fail();
        read_floats(4);
        semicolon();
      } else if (type == 1 || type == 2) {
        if (count != 3) return (void)fail();
        read_vector(3);
      } else if (type == 3 || type == 4) {
        if (count != 16) return (void)fail();
        read_floats(16);
        semicolon();
      } else {
        return (void)fail();
      }
      // Each key ends with a separator in text.
      separator();
    }
    expect("}");
  }

  void animation_set() {
    head();
    bool used = false;
    while (ok) {
      std::string t = token();
      if (t.empty()) return (void)fail();
      if (t == "}") break;
      if (t == "Animation") {
        // A set counts as used once it holds an Animation, even an empty one.
        used = true;
        head();
        while (ok) {
          std::string u = token();
          if (u.empty()) return (void)fail();
          if (u == "}") break;
          if (u == "AnimationKey") {
            animation_key();
          } else if (u == "{") {
            token();
            expect("}");
          } else {
            unknown_object();
          }
        }
      } else {
        unknown_object();
      }
    }
    // One entry per set, in file order, used or not; animations() replays this list.
    info.animation_set_used.push_back(used);
  }

  // Runs until a token comes back empty, which at this level is the end of the data. Check ok
  // afterwards, since the loop also ends on failure.
  void file() {
    while (ok) {
      std::string t = token();
      if (!ok || t.empty()) break;
      if (t == "template") {
        template_object();
      } else if (t == "Frame") {
        info.top_frames.emplace_back();
        frame(&info.top_frames.back());
      } else if (t == "Mesh") {
        info.global_meshes.emplace_back();
        mesh(&info.global_meshes.back());
      } else if (t == "AnimTicksPerSecond") {
        head();
        read_int();
        expect("}");
      } else if (t == "AnimationSet") {
        animation_set();
      } else if (t == "Material") {
        // Top-level materials are counted and named for the later numbering replay.
        material(true);
      } else if (t == "}") {
      } else {
        unknown_object();
      }
    }
  }
};

// The reader folds an unnamed child frame that holds meshes into a parent that
// has no meshes and no other child (taking the child's subtree away).
void fold_frames(XFrameInfo* f) {
  // Folds an unnamed child that has meshes into a parent with no meshes of its own. Any children
  // of that child are dropped with it.
  if (f->children.size() == 1 && f->meshes.empty()) {
    XFrameInfo& c = f->children[0];
    if (c.name.empty() && !c.meshes.empty()) {
      f->meshes = std::move(c.meshes);
      f->children.clear();
    }
  }
  // Runs after the fold, so a folded parent has no children left to visit.
  for (XFrameInfo& c : f->children) fold_frames(&c);
}

bool check_header(const uint8_t* d, size_t n, bool* binary, unsigned* float_size) {
  // The 16-byte header: "xof " at offset 0, the format at offset 8 and the float size at offset
  // 12. The bytes between 4 and 8 are not checked.
  if (n < 16 || memcmp(d, "xof ", 4) != 0) return false;
  if (memcmp(d + 8, "txt ", 4) == 0)
    *binary = false;
  else if (memcmp(d + 8, "bin ", 4) == 0)
    *binary = true;
  else
    return false;  // compressed files are not read
  // Sets the size of each binary float in bytes.
  if (memcmp(d + 12, "0032", 4) == 0)
    *float_size = 4;
  else if (memcmp(d + 12, "0064", 4) == 0)
    *float_size = 8;
  else
    return false;
  return true;
}

// ---- from assimp's scene to the kit's model ---------------------------------------

Matrix4 row_matrix(const aiMatrix4x4& a) {
  // assimp keeps column vectors; the kit uses row vectors.
  return Matrix4{{{a.a1, a.b1, a.c1, a.d1},
                  {a.a2, a.b2, a.c2, a.d2},
                  {a.a3, a.b3, a.c3, a.d3},
                  {a.a4, a.b4, a.c4, a.d4}}};
}

// Frame transforms that are not finite are refused.
bool finite_matrix(const Matrix4& m) {
  for (auto& r : m.m)
    for (float v : r)
      if (!std::isfinite(v)) return false;
  return true;
}

// Walks the checker's info and assimp's scene side by side. Any point where they disagree fails
// the build rather than guessing.
struct XBuilder {
  const aiScene* scene;
  const XFileInfo* info;
  KitModelFile* out;
  int next_scene_material;  // replays the reader's material numbering for empty slots

  // Scene material index of slot `b` of an X mesh whose defined materials were
  // numbered from `base`, replaying how the reader resolves references.
  int material_of_slot(const XMeshInfo& m, int base, size_t slot) {
    // Slots defined inline are numbered in order from base. Example: refs "", "Red", "" with base
    // 2 give slot 0 → 2 and slot 2 → 3. Slot 1 becomes the first material below 3 named Red, or 0
    // when none matches.
    int defined = 0;
    for (size_t i = 0; i < slot; ++i)
      if (m.material_refs[i].empty()) ++defined;
    if (m.material_refs[slot].empty()) return base + defined;
    // A reference sees the materials numbered before it, first match wins.
    for (int k = 0; k < base + defined && k < (int)scene->mNumMaterials; ++k) {
      aiString name;
      if (scene->mMaterials[k]->Get(AI_MATKEY_NAME, name) == AI_SUCCESS &&
          m.material_refs[slot] == name.C_Str())
        return k;
    }
    return 0;
  }

  // Adds the meshes of one frame: per X mesh, one kit mesh per material slot.
  bool add_meshes(int frame, const std::vector<XMeshInfo>& xmeshes, const aiNode* node,
                  unsigned* node_mesh, int* polygon_base) {
    for (const XMeshInfo& xm : xmeshes) {
      int base = next_scene_material;
      int defined = 0;
      for (auto& r : xm.material_refs)
        if (r.empty()) ++defined;
      // Advanced for every X mesh, even one whose slots are all empty, so later meshes number from
      // the right place.
      next_scene_material = base + defined;
      // A mesh without a material list still gets one slot, which holds all its faces.
      size_t slots = std::max<size_t>(xm.material_refs.size(), 1);
      // First polygon (triangle) number of each face within the frame.
      std::vector<int> face_first(xm.face_sizes.size());
      int tri = *polygon_base;
      // Triangle numbers continue across the X meshes of a frame. Faces of 4 and 3 corners
      // starting at 0 get 0 and 2, and the next mesh starts at 3.
      for (size_t f = 0; f < xm.face_sizes.size(); ++f) {
        face_first[f] = tri;
        tri += (int)xm.face_sizes[f] - 2;
      }
      *polygon_base = tri;
      for (size_t b = 0; b < slots; ++b) {
        std::vector<size_t> faces;
        for (size_t f = 0; f < xm.face_sizes.size(); ++f)
          if (xm.face_materials.empty() || xm.face_materials[f] == b) faces.push_back(f);
        KitModelMesh km{};
        km.frame = frame;
        // A slot with no faces still gets an empty kit mesh with its material, keeping one kit
        // mesh per slot. It consumes no assimp mesh.
        if (faces.empty()) {
          km.material = xm.material_refs.empty() ? -1 : material_of_slot(xm, base, b);
          out->meshes.push_back(std::move(km));
          continue;
        }
        // Assimp meshes are taken from the node in order, one per non-empty slot. The face count
        // must match that slot's faces.
        if (!node || *node_mesh >= node->mNumMeshes) return false;
        unsigned mi = node->mMeshes[(*node_mesh)++];
        if (mi >= scene->mNumMeshes) return false;
        const aiMesh* am = scene->mMeshes[mi];
        if (am->mNumFaces != faces.size()) return false;
        if (!xm.material_refs.empty() && am->mMaterialIndex >= scene->mNumMaterials) return false;
        // -1 marks a mesh without a material list. build later gives such meshes the plain white
        // material.
        km.material = xm.material_refs.empty() ? -1 : (int)am->mMaterialIndex;
        if (!build_mesh(am, faces, face_first, &km)) return false;
        out->meshes.push_back(std::move(km));
      }
    }
    return true;
  }

  bool build_mesh(const aiMesh* am, const std::vector<size_t>& faces,
                  const std::vector<int>& face_first, KitModelMesh* km) {
    // Assimp vertices are copied one to one, so the indices from its faces stay valid.
    km->vertices.resize(am->mNumVertices);
    for (unsigned v = 0; v < am->mNumVertices; ++v) {
      KitModelVertex& kv = km->vertices[v];
      kv = KitModelVertex{};
      kv.position = Vector3{am->mVertices[v].x, am->mVertices[v].y, am->mVertices[v].z};
      if (am->mNormals)
        kv.normal = Vector3{am->mNormals[v].x, am->mNormals[v].y, am->mNormals[v].z};
      if (am->mTextureCoords[0]) {
        // The reader turned v upside down for OpenGL; the file's own v is wanted.
        kv.u = am->mTextureCoords[0][v].x;
        // Example: assimp's y of 0.25 gives back the file's v of 0.75.
        kv.v = 1.0f - am->mTextureCoords[0][v].y;
      }
      for (int c = 0; c < 4; ++c) kv.colour[c] = 255;
      if (am->mColors[0]) {
        const aiColor4D& c = am->mColors[0][v];
        float rgba[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k) {
          // Clamped to 0..1, then rounded: 0.5 becomes 128.
          float x = rgba[k] < 0 ? 0 : rgba[k] > 1 ? 1 : rgba[k];
          kv.colour[k] = (uint8_t)std::lround(x * 255.0f);
        }
      }
    }
    for (unsigned f = 0; f < am->mNumFaces; ++f) {
      const aiFace& face = am->mFaces[f];
      if (face.mNumIndices < 3) return false;
      for (unsigned k = 0; k < face.mNumIndices; ++k)
        if (face.mIndices[k] >= am->mNumVertices) return false;
      for (unsigned k = 1; k + 1 < face.mNumIndices; ++k) {
        km->indices.push_back(face.mIndices[0]);
        km->indices.push_back(face.mIndices[k]);
        km->indices.push_back(face.mIndices[k + 1]);
        // The triangles' numbers assume that assimp keeps the selected faces in file order.
        km->polygons.push_back(face_first[faces[f]] + (int)k - 1);
      }
    }
    // A mesh without bones is rigid: one identity entry on its own frame, with full weight.
    if (am->mNumBones == 0) {
      km->bones.push_back(KitModelBone{km->frame, kit_m4_identity()});
      for (auto& v : km->vertices) v.weight[0] = 1.0f;
      return true;
    }
    km->skinned = true;
    // Up to four strongest influences per vertex.
    std::vector<int> count(am->mNumVertices, 0);
    for (unsigned b = 0; b < am->mNumBones; ++b) {
      const aiBone* bone = am->mBones[b];
      int frame = find_frame(bone->mName.C_Str());
      // A bone whose name matches no frame is dropped, along with all its weights.
      if (frame < 0) continue;
      // Palette indices must fit in uint8_t, so 255 entries are the most a mesh can have.
      if (km->bones.size() >= 255) return false;
      uint8_t slot = (uint8_t)km->bones.size();
      km->bones.push_back(KitModelBone{frame, row_matrix(bone->mOffsetMatrix)});
      for (unsigned w = 0; w < bone->mNumWeights; ++w) {
        unsigned vi = bone->mWeights[w].mVertexId;
        float wt = bone->mWeights[w].mWeight;
        // Bad vertex ids and weights that are not positive, NaN included, are skipped.
        if (vi >= am->mNumVertices || !(wt > 0.0f)) continue;
        KitModelVertex& kv = km->vertices[vi];
        int n = count[vi];
        if (n < 4) {
          kv.bone[n] = slot;
          kv.weight[n] = wt;
          count[vi] = n + 1;
        } else {
          // The fifth and later influences replace the weakest one if they are stronger. Example:
          // weights .4 .3 .2 .1 and a new .25 replace .1.
          int weakest = 0;
          for (int k = 1; k < 4; ++k)
            if (kv.weight[k] < kv.weight[weakest]) weakest = k;
          if (wt > kv.weight[weakest]) {
            kv.bone[weakest] = slot;
            kv.weight[weakest] = wt;
          }
        }
      }
    }
    // Vertices no bone holds stay with the mesh's own frame.
    int own = -1;
    for (size_t v = 0; v < km->vertices.size(); ++v) {
      KitModelVertex& kv = km->vertices[v];
      float sum = kv.weight[0] + kv.weight[1] + kv.weight[2] + kv.weight[3];
      // Vertices that no bone reaches are given to one shared identity entry on the mesh's own
      // frame.
      if (count[v] == 0 || !(sum > 0.0f)) {
        if (own < 0) {
          if (km->bones.size() >= 255) return false;
          own = (int)km->bones.size();
          km->bones.push_back(KitModelBone{km->frame, kit_m4_identity()});
        }
        for (int k = 0; k < 4; ++k) {
          kv.bone[k] = k == 0 ? (uint8_t)own : 0;
          kv.weight[k] = k == 0 ? 1.0f : 0.0f;
        }
        continue;
      }
      // Weights are normalised to sum to 1. Example: .3 and .3 become .5 and .5.
      for (float& w : kv.weight) w /= sum;
    }
    return true;
  }

  // Returns the first frame with the name, so a duplicate name always resolves to the earliest
  // frame.
  int find_frame(const char* name) const {
    for (size_t i = 0; i < out->frames.size(); ++i)
      if (out->frames[i].name == name) return (int)i;
    return -1;
  }

  // Frames of the file in depth-first order, each read beside its assimp node.
  bool add_frames(const XFrameInfo& f, const aiNode* node, int parent,
                  std::vector<std::pair<const XFrameInfo*, const aiNode*>>* order) {
    // Each checked frame must match its assimp node in name and child count, after fold_frames has
    // done what the reader does.
    if (!node || f.name != node->mName.C_Str() || node->mNumChildren != f.children.size())
      return false;
    KitModelFrame kf;
    kf.name = f.name;
    kf.parent = parent;
    // The frame's local matrix comes from assimp's node, already turned back to left-handed form,
    // transposed for row vectors.
    kf.local = row_matrix(node->mTransformation);
    if (!finite_matrix(kf.local)) return false;
    int index = (int)out->frames.size();
    out->frames.push_back(kf);
    order->push_back({&f, node});
    // Children are added depth-first right after their parent, so parents always come before
    // children.
    for (size_t i = 0; i < f.children.size(); ++i)
      if (!add_frames(f.children[i], node->mChildren[i], index, order)) return false;
    return true;
  }

  // Builds frames first, then materials, meshes, the plain material and animations, since meshes
  // need the frame indices and the scene's material numbering.
  bool build() {
    const aiNode* root = scene->mRootNode;
    if (!root) return false;
    // Meshes outside any frame get frame 0, and every frame of the file shifts up by one.
    bool globals = !info->global_meshes.empty();
    // Meshes outside any frame get an unnamed frame of their own, first.
    if (globals) {
      KitModelFrame kf;
      kf.parent = -1;
      kf.local = kit_m4_identity();
      out->frames.push_back(kf);
    }
    std::vector<std::pair<const XFrameInfo*, const aiNode*>> order;
    size_t tops = info->top_frames.size();
    // A single top frame stands for the root node itself.
    if (tops == 1) {
      if (!add_frames(info->top_frames[0], root, -1, &order)) return false;
    } else if (tops > 1) {
      // Several top frames stand for the root's children, in the same order.
      if (root->mNumChildren != tops) return false;
      for (size_t i = 0; i < tops; ++i)
        if (!add_frames(info->top_frames[i], root->mChildren[i], -1, &order)) return false;
    }
    // Materials as the reader numbered them.
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) out->materials.push_back(material(scene->mMaterials[i]));
    // Top-level Material objects come first in the scene's numbering, so mesh-defined materials
    // start after them.
    next_scene_material = info->global_materials;
    int polygons = 0;
    std::vector<unsigned> used_of_node(order.size(), 0);
    std::vector<int> frame_polygons(out->frames.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
      // Each frame index equals its position in order, shifted past frame 0 when there are global
      // meshes.
      int frame = (int)i + (globals ? 1 : 0);
      if (!add_meshes(frame, order[i].first->meshes, order[i].second, &used_of_node[i],
                      &frame_polygons[frame]))
        return false;
      // Each node must use up all its meshes, except a root that also holds the global meshes.
      if (used_of_node[i] != order[i].second->mNumMeshes && !(globals && order[i].second == root))
        return false;
    }
    if (globals) {
      // The reader hangs them on its root node after that node's own meshes.
      unsigned start = 0;
      const aiNode* holder = root;
      for (size_t i = 0; i < order.size(); ++i)
        if (order[i].second == root) start = used_of_node[i];
      if (!add_meshes(0, info->global_meshes, holder, &start, &polygons)) return false;
      // All of the holder's meshes must now be used.
      if (start != holder->mNumMeshes) return false;
      // Meshes are numbered in frame order: the unnamed frame's come first.
      std::stable_partition(out->meshes.begin(), out->meshes.end(),
                            [](const KitModelMesh& m) { return m.frame == 0; });
    }
    // Meshes without a material list take a plain white material.
    int plain = -1;
    // Meshes whose material is -1 share a single white material, added on first need.
    for (KitModelMesh& m : out->meshes) {
      if (m.material >= 0) continue;
      if (plain < 0) {
        plain = (int)out->materials.size();
        KitModelMaterial w{};
        w.name = "";
        for (float& c : w.diffuse) c = 1.0f;
        out->materials.push_back(w);
      }
      m.material = plain;
    }
    return animations();
  }

  // Copies one scene material. The diffuse colour falls back to white, and emissive, specular and
  // power fall back to black and 0 when absent.
  KitModelMaterial material(const aiMaterial* am) {
    KitModelMaterial m{};
    aiString name;
    if (am->Get(AI_MATKEY_NAME, name) == AI_SUCCESS) m.name = name.C_Str();
    aiColor4D c(1, 1, 1, 1);
    if (aiGetMaterialColor(am, AI_MATKEY_COLOR_DIFFUSE, &c) == AI_SUCCESS) {
      m.diffuse[0] = c.r;
      m.diffuse[1] = c.g;
      m.diffuse[2] = c.b;
      m.diffuse[3] = c.a;
    } else {
      for (float& v : m.diffuse) v = 1.0f;
    }
    aiColor4D e(0, 0, 0, 1), s(0, 0, 0, 1);
    aiGetMaterialColor(am, AI_MATKEY_COLOR_EMISSIVE, &e);
    aiGetMaterialColor(am, AI_MATKEY_COLOR_SPECULAR, &s);
    float power = 0;
    aiGetMaterialFloat(am, AI_MATKEY_SHININESS, &power);
    m.emissive[0] = e.r, m.emissive[1] = e.g, m.emissive[2] = e.b;
    m.specular[0] = s.r, m.specular[1] = s.g, m.specular[2] = s.b;
    // X materials carry no ambient colour; the diffuse one stands in, as
    // DirectX's own loaders do.
    for (int k = 0; k < 3; ++k) m.ambient[k] = m.diffuse[k];
    m.power = power;
    aiString tex;
    // Only the first diffuse texture is kept, and only its name as the file gives it.
    if (am->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS) m.texture_file = tex.C_Str();
    return m;
  }

  // One kit animation per AnimationSet in file order. Sets without an Animation stay empty and
  // consume no scene animation.
  bool animations() {
    unsigned next = 0;
    for (bool used : info->animation_set_used) {
      KitAnimation ka;
      // Length is 0 here. The keys themselves are copied unchanged, times cast to float.
      ka.length = 0.0f;
      if (used) {
        // A used set with no scene animation left fails.
        if (next >= scene->mNumAnimations) return false;
        const aiAnimation* aa = scene->mAnimations[next++];
        ka.name = aa->mName.C_Str();
        for (unsigned c = 0; c < aa->mNumChannels; ++c) {
          const aiNodeAnim* ch = aa->mChannels[c];
          KitAnimationChannel kc;
          kc.frame_name = ch->mNodeName.C_Str();
          for (unsigned k = 0; k < ch->mNumPositionKeys; ++k) {
            auto& key = ch->mPositionKeys[k];
            kc.translation.push_back(
                KitVectorKey{(float)key.mTime, Vector3{key.mValue.x, key.mValue.y, key.mValue.z}});
          }
          for (unsigned k = 0; k < ch->mNumScalingKeys; ++k) {
            auto& key = ch->mScalingKeys[k];
            kc.scale.push_back(
                KitVectorKey{(float)key.mTime, Vector3{key.mValue.x, key.mValue.y, key.mValue.z}});
          }
          for (unsigned k = 0; k < ch->mNumRotationKeys; ++k) {
            auto& key = ch->mRotationKeys[k];
            kc.rotation.push_back(KitQuatKey{
                (float)key.mTime, KitQuat{key.mValue.x, key.mValue.y, key.mValue.z, key.mValue.w}});
          }
          ka.channels.push_back(std::move(kc));
        }
      }
      out->animations.push_back(std::move(ka));
    }
    // Every scene animation must have been used by a set.
    return next == scene->mNumAnimations;
  }
};

}  // namespace

// Checks the header, walks the whole file with the checker, then lets assimp read it and builds
// the kit's model from both.
bool kit_load_x(const uint8_t* data, size_t size, const std::string& host_path, KitModelFile* out) {
  XChecker check;
  if (!data || !check_header(data, size, &check.binary, &check.float_size)) return false;
  // The walk starts after the 16 header bytes.
  check.p = data + 16;
  check.end = data + size;
  // In text, the rest of the header line is skipped.
  if (!check.binary) check.skip_line();
  check.file();
  if (!check.ok) return false;
  // A file with neither frames nor meshes is refused.
  if (check.info.top_frames.empty() && check.info.global_meshes.empty()) return false;
  // Folding here makes the checker's frame tree match the nodes that the reader builds.
  for (XFrameInfo& f : check.info.top_frames) fold_frames(&f);

  // The reader turns the file into right-handed space; turning it back keeps
  // the file's own left-handed coordinates and winding.
  Assimp::Importer importer;
  const aiScene* scene = nullptr;
  try {
    // Any exception from assimp is caught and turned into a failed load.
    scene = importer.ReadFileFromMemory(data, size,
                                        aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder, "x");
  } catch (...) {
    return false;
  }
  // A scene flagged incomplete is refused.
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return false;
  out->host_path = host_path;
  // next_scene_material is set again in build before the meshes are added.
  XBuilder b{scene, &check.info, out, 0};
  if (!b.build()) return false;
  return kit_model_finish(out);
}
