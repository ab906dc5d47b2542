// The heroine family: every body, weapon and hat file the game's model tables
// name, written as skinned X models on one skeleton (the drop-shadow pictures
// are drawn with the other interface images). The check reads the written files back and holds them against
// the game's tables: mesh roles at the game's mesh numbers, frame 2 the root
// bone, the 18 animation sets with the lengths the controller counts on.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "actors/models.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/heroine.h"

namespace {

using heroine::PartRole;

// Serialises the model to X text and writes it under the content path made from the game path. An
// empty text is taken as a model the writer could not express, so nothing is written and false
// stops the caller's generation.
bool write_model(const std::string& dir, const char* game_path, const xfile::Model& model) {
  std::string text = xfile::write_text(model);
  if (text.empty()) {
    fprintf(stderr, "contentgen: %s: the model is inconsistent\n", game_path);
    return false;
  }
  return write_content_text(dir, content_path(game_path), text);
}

// ---- reading a written X file back ------------------------------------------------
// Only what the game relies on: frames in file order, meshes in file order,
// and per animation set the largest key time.

struct XSummary {
  // Frame names in the order they appear in the file; check_skeleton compares the first three by
  // position.
  std::vector<std::string> frames;
  // Mesh names in file order; only their count is compared with the body layout.
  std::vector<std::string> meshes;
  // One entry per AnimationSet line, holding the largest key time found after it and before the
  // next set.
  std::vector<int> set_lengths;
};

// A line scan rather than a parser. The file must begin with "xof 0303txt" (text format),
// otherwise it fails without a message. Each line is trimmed of leading spaces and tested for the
// keywords, so "  Frame Body {" records the frame "Body".
bool summarise(const std::string& dir, const char* game_path, XSummary* s) {
  std::vector<uint8_t> bytes;
  if (!read_host_file(dir + "/" + content_path(game_path), &bytes)) {
    fprintf(stderr, "contentgen: %s: missing\n", game_path);
    return false;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  if (!std::getline(in, line) || line.rfind("xof 0303txt", 0) != 0) return false;
  while (std::getline(in, line)) {
    size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos) continue;
    std::string t = line.substr(i);
    // Returns the text after `key` up to the next space, or an empty string when the line does not
    // start with `key`. A keyword with no name after it is therefore not counted.
    auto word = [&](const char* key) {
      size_t n = strlen(key);
      if (t.compare(0, n, key) != 0) return std::string();
      size_t end = t.find(' ', n);
      return t.substr(n, end == std::string::npos ? std::string::npos : end - n);
    };
    std::string name;
    if (!(name = word("Frame ")).empty()) s->frames.push_back(name);
    else if (!(name = word("Mesh ")).empty()) s->meshes.push_back(name);
    else if (!word("AnimationSet ").empty()) s->set_lengths.push_back(0);
    else if (!s->set_lengths.empty() && t.find(";16;") != std::string::npos)
      s->set_lengths.back() = std::max(s->set_lengths.back(), atoi(t.c_str()));
  }
  return true;
}

// The names frames 0, 1 and 2 must have, in Bone order: BONE_SCENE_ROOT, BONE_BODY, BONE_ROOT.
const char* const skeleton_names[3] = {"Scene_Root", "Body", "Root"};

// The frame count must equal BONE_COUNT (21). Only the first three names are compared; the rest
// are checked by count alone.
bool check_skeleton(const char* path, const XSummary& s) {
  if (s.frames.size() != heroine::BONE_COUNT) {
    fprintf(stderr, "contentgen: %s: %zu frames, expected %d\n", path, s.frames.size(),
            (int)heroine::BONE_COUNT);
    return false;
  }
  for (int i = 0; i < 3; ++i)
    if (s.frames[i] != skeleton_names[i]) {
      fprintf(stderr, "contentgen: %s: frame %d is %s\n", path, i, s.frames[i].c_str());
      return false;
    }
  return true;
}

// `layout` maps a mesh number to a part. The game's mesh number must lie inside the layout and its
// part must have role `want`. For example, travel mesh 30 is PART_STAFF_SHAFT, which part_role
// gives ROLE_STAFF. Negative or too-large numbers fail with the same message.
bool check_role(const char* path, const std::vector<int>& layout, int mesh, PartRole want,
                const char* what) {
  if (mesh < 0 || mesh >= (int)layout.size() || heroine::part_role(path, layout[mesh]) != want) {
    fprintf(stderr, "contentgen: %s: mesh %d is not the %s the game expects there\n", path, mesh,
            what);
    return false;
  }
  return true;
}

// Checks a written body against its layout: equal mesh count, exactly 18 animation sets, and each
// set's longest key time equal to animation_lengths. It returns at the first mismatch.
bool check_body(const std::string& dir, const char* path) {
  XSummary s;
  if (!summarise(dir, path, &s) || !check_skeleton(path, s)) return false;
  std::vector<int> layout = heroine::body_layout(path);
  // An unknown path gives an empty layout, which fails here even when the file has no meshes.
  if (layout.empty() || s.meshes.size() != layout.size()) {
    fprintf(stderr, "contentgen: %s: %zu meshes written, layout has %zu\n", path, s.meshes.size(),
            layout.size());
    return false;
  }
  if (s.set_lengths.size() != 18) {
    fprintf(stderr, "contentgen: %s: %zu animation sets\n", path, s.set_lengths.size());
    return false;
  }
  for (int a = 0; a < 18; ++a)
    if (s.set_lengths[a] != heroine::animation_lengths[a]) {
      fprintf(stderr, "contentgen: %s: animation %d lasts %d\n", path, a, s.set_lengths[a]);
      return false;
    }
  return true;
}

// Weapons and hats need only the shared skeleton and at least one mesh; the frame holding the mesh
// is not checked.
bool check_gear(const std::string& dir, const char* path) {
  XSummary s;
  if (!summarise(dir, path, &s) || !check_skeleton(path, s)) return false;
  if (s.meshes.empty()) {
    fprintf(stderr, "contentgen: %s: no meshes\n", path);
    return false;
  }
  return true;
}

// Writes every body row, then the second body, then every weapon and hat. It stops at the first
// failure, and files already written stay on disk.
bool generate_heroine(const std::string& dir) {
  const BodyVariant* row;
  for (int i = 0; get_body_variant_row(i, &row); ++i) {
    std::vector<int> layout = heroine::body_layout(row->path);
    if (layout.empty()) {
      fprintf(stderr, "contentgen: no layout for %s\n", row->path);
      return false;
    }
    xfile::Model m = heroine::make_body(layout, heroine::body_style(row->path),
                                        heroine::body_palette(row->path));
    if (!write_model(dir, row->path, m)) return false;
  }
  // The second body is not a row of the body-variant table, so it is built separately.
  xfile::Model second = heroine::make_body(heroine::body_layout(second_body_path),
                                           heroine::body_style(second_body_path),
                                           heroine::body_palette(second_body_path));
  if (!write_model(dir, second_body_path, second)) return false;
  int32_t id;
  const char* path;
  for (int i = 0; get_weapon_model_row(i, &id, &path); ++i) {
    xfile::Model m = heroine::make_weapon(id);
    // make_weapon returns a bare skeleton for an id with no look. An empty right-hand frame
    // therefore means the id is missing from the look table, and generation stops rather than
    // writing an invisible weapon.
    if (m.frames[heroine::BONE_HAND_R].meshes.empty()) {
      fprintf(stderr, "contentgen: weapon %d has no look\n", (int)id);
      return false;
    }
    if (!write_model(dir, path, m)) return false;
  }
  for (int i = 0; get_hat_model_row(i, &id, &path); ++i) {
    xfile::Model m = heroine::make_hat(id);
    // The same test for hats, on the head frame.
    if (m.frames[heroine::BONE_HEAD].meshes.empty()) {
      fprintf(stderr, "contentgen: hat %d has no look\n", (int)id);
      return false;
    }
    if (!write_model(dir, path, m)) return false;
  }
  return true;
}

// Unlike generation, this keeps going after a failure so that every problem is reported; `ok &=`
// accumulates the results.
bool check_heroine(const std::string& dir) {
  bool ok = true;
  const BodyVariant* row;
  for (int i = 0; get_body_variant_row(i, &row); ++i) {
    // When the body itself fails, its role checks are skipped because its meshes may not match the
    // layout.
    if (!check_body(dir, row->path)) {
      ok = false;
      continue;
    }
    std::vector<int> layout = heroine::body_layout(row->path);
    for (int8_t m : row->hidden_at_load) ok &= check_role(row->path, layout, m, heroine::ROLE_EXTRA, "extra hidden at load");
    for (int8_t m : row->hair)
      ok &= check_role(row->path, layout, m, heroine::ROLE_HEADWEAR, "headwear hidden under a hat");
    for (int8_t m : row->staff) ok &= check_role(row->path, layout, m, heroine::ROLE_STAFF, "staff");
    // Cloak pieces are checked only when the row's costume range from first_costume to
    // last_costume includes 0.
    if (row->first_costume <= 0 && row->last_costume >= 0)
      for (int8_t m : heroine_costume_meshes)
        ok &= check_role(row->path, layout, m, heroine::ROLE_COSTUME, "cloak piece");
  }
  if (check_body(dir, second_body_path)) {
    std::vector<int> layout = heroine::body_layout(second_body_path);
    // Indexed by set. Meshes that set 0 hides must belong to the apron set, and those that set 1
    // hides must belong to the cloak set.
    const PartRole shown_by[2] = {heroine::ROLE_SET_APRON, heroine::ROLE_SET_CLOAK};
    for (int set = 0; set < SECOND_BODY_MESH_SETS; ++set)
      for (int8_t m : second_body_hidden[set])
        ok &= check_role(second_body_path, layout, m, shown_by[set], "mesh of the other set");
  } else {
    ok = false;
  }
  int32_t id;
  const char* path;
  for (int i = 0; get_weapon_model_row(i, &id, &path); ++i) ok &= check_gear(dir, path);
  for (int i = 0; get_hat_model_row(i, &id, &path); ++i) ok &= check_gear(dir, path);
  return ok;
}

}  // namespace

CONTENT_FAMILY(heroine, generate_heroine, check_heroine);
