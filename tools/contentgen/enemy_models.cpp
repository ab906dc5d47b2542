// The enemy family: the enemy model files and the effect models, written as
// skinned X models. The check loads every file through the kit and holds it
// against what the game plays on it: the ten animation sets with at least the
// lengths its kinds count, the meshes switched by number, feet on the floor
// and the height the kind's model scale gives. With --pictures it draws the
// line-up of enemies as the kit poses them and the effect models (with
// ORVANTA_ENEMY_POSES set, also the enemies mid-attack and down).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/enemy_models.h"
#include "tools/contentgen/floors.h"
#include "actors/enemy_slots.h"

namespace enemy {

namespace {

const uint8_t GLOW_WHITE[3] = {250, 250, 230};

// Parts with a role, built apart from the visible body and put at the mesh
// numbers the game switches.
void role_part(const EnemyModelFile& f, int which, PartList* p) {
  const Look& L = f.look;
  if (which == 0) {  // the closed tome the notice puts away
    p->begin("tome", L.accent);
    p->bone_for(B_HAND_L);
    p->box(Vec3{150, 430, -120}, Vec3{230, 560, -20});
  } else if (which == 1) {  // the open grimoire with its glow
    p->begin("grimoire", L.detail, 0.7f);
    p->bone_for(B_HAND_L);
    p->box(Vec3{90, 520, -200}, Vec3{190, 535, -90});
    p->box(Vec3{190, 520, -200}, Vec3{290, 535, -90});
    p->sphere(Vec3{190, 600, -145}, Vec3{45, 45, 45});
  } else if (which == 2) {  // embers or flames left on the floor by the down
    p->begin("embers", L.accent, 0.9f);
    p->bone_for(B_BODY);
    for (int i = 0; i < 8; ++i) {
      float a = 2 * 3.14159265f * i / 8;
      p->tube(Vec3{260 * std::cos(a), 0, 260 * std::sin(a)}, Vec3{280 * std::cos(a), 260, 280 * std::sin(a)}, 60, 2, 8);
    }
  } else if (which == 3) {  // glowing cracks over the body
    p->begin("cracks", GLOW_WHITE, 1.0f);
    p->bone_for(B_SPINE);
    p->box(Vec3{-90, 560, -140}, Vec3{-70, 780, -120});
    p->box(Vec3{60, 600, -140}, Vec3{80, 760, -120});
    p->box(Vec3{-100, 680, -140}, Vec3{90, 700, -120});
  } else if (which == 4) {  // shards bursting out
    p->begin("shards", L.detail, 0.9f);
    p->bone_for(B_BODY);
    for (int i = 0; i < 6; ++i) {
      float a = 2 * 3.14159265f * i / 6;
      Vec3 c{330 * std::cos(a), 500.0f + 80 * (i % 3), 330 * std::sin(a)};
      p->tube(c, c + Vec3{60 * std::cos(a), 160, 60 * std::sin(a)}, 45, 2, 4);
    }
  } else {  // kept parts never shown: folded wings, a crest, a sword
    const int n = which - 5;
    p->begin(n == 0 ? "folded_wings" : n == 1 ? "crest" : "sword", n == 2 ? L.detail : L.accent);
    if (n == 0) {
      p->bone_for(B_WING_L);
      p->leaf(Vec3{120, 650, 150}, Vec3{40, 220, 20}, Vec3{0, 0, 0});
      p->bone_for(B_WING_R);
      p->leaf(Vec3{-120, 650, 150}, Vec3{40, 220, 20}, Vec3{0, 0, 0});
    } else if (n == 1) {
      p->bone_for(B_HEAD);
      p->leaf(Vec3{0, 1000, 40}, Vec3{15, 90, 90}, Vec3{0, 0, 0});
    } else {
      p->bone_for(B_HAND_R);
      p->box(Vec3{-235, 480, -300}, Vec3{-200, 520, 150});
    }
  }
}

xfile::Mesh filler(const EnemyModelFile& f, const Rig& rig, int n) {
  PartList p;
  p.begin("inner", f.look.main);
  p.bone_for(B_ROOT);
  p.sphere(rig.joint[B_ROOT], Vec3{4, 4, 4}, 6, 4);
  p.meshes.back().name = "inner_" + std::to_string(n);
  return p.meshes.back();
}

// The parts in their mesh order: the visible body, with the role parts at
// their numbers (fillers inside the body where the body runs short).
std::vector<xfile::Mesh> arrange(const EnemyModelFile& f, const Rig& rig) {
  PartList visible;
  build_parts(f.look, f.boss, &visible);
  std::vector<std::pair<int, int>> roles;  // mesh number, role part
  if (f.notice_swap) roles.push_back({9, 0}), roles.push_back({10, 1});
  const bool demon = f.look.plan == PLAN_FIGURE && f.look.style == FIG_DEMON;
  for (int k = 0; k < 2; ++k)
    if (f.down_meshes[k] >= 0) roles.push_back({f.down_meshes[k], demon ? 3 + k : 2});
  for (int k = 0; k < 3; ++k)
    if (f.spare_meshes[k] >= 0) roles.push_back({f.spare_meshes[k], 5 + k});
  std::sort(roles.begin(), roles.end());
  std::vector<xfile::Mesh> out;
  size_t next = 0;
  int fillers = 0;
  for (const auto& r : roles) {
    while ((int)out.size() < r.first)
      out.push_back(next < visible.meshes.size() ? visible.meshes[next++] : filler(f, rig, fillers++));
    PartList p;
    role_part(f, r.second, &p);
    out.push_back(p.meshes.back());
  }
  while (next < visible.meshes.size()) out.push_back(visible.meshes[next++]);
  while ((int)out.size() < f.min_meshes) out.push_back(filler(f, rig, fillers++));
  return out;
}

}  // namespace

xfile::Model make_model(const EnemyModelFile& f) {
  const Rig rig = plan_rig(f.look);
  std::vector<xfile::Mesh> meshes = arrange(f, rig);
  float top = 1.0f;
  for (const xfile::Mesh& m : meshes)
    for (const Vec3& v : m.positions) top = std::max(top, v.y);
  const float unit = file_height(f) / top;
  for (xfile::Mesh& m : meshes)
    for (Vec3& v : m.positions) v = v * unit;
  xfile::Model model = make_frames(rig, unit);
  model.frames[B_BODY].meshes = std::move(meshes);
  add_animations(&model, rig, unit, f);
  return model;
}

}  // namespace enemy

namespace {

using enemy::EffectModelFile;
using enemy::EnemyModelFile;

bool write_model(const std::string& dir, const char* game_path, const xfile::Model& model) {
  std::string text = xfile::write_text(model);
  if (text.empty()) {
    fprintf(stderr, "contentgen: %s: the model is inconsistent\n", game_path);
    return false;
  }
  return write_content_text(dir, content_path(game_path), text);
}

bool generate_enemies(const std::string& dir) {
  for (const EnemyModelFile& f : enemy::model_files())
    if (!write_model(dir, f.path, enemy::make_model(f))) return false;
  for (const EffectModelFile& f : enemy::effect_files())
    if (!write_model(dir, f.path, enemy::make_effect_model(f))) return false;
  return true;
}

// ---- pictures -------------------------------------------------------------------

struct Picture {
  int w, h;
  std::vector<uint8_t> rgba;
  std::vector<float> depth;
};

void fill(Picture& pic, const float x[3], const float y[3], const float z[3], const uint8_t c[3]) {
  int x0 = std::max(0, (int)std::floor(std::min({x[0], x[1], x[2]})));
  int x1 = std::min(pic.w - 1, (int)std::ceil(std::max({x[0], x[1], x[2]})));
  int y0 = std::max(0, (int)std::floor(std::min({y[0], y[1], y[2]})));
  int y1 = std::min(pic.h - 1, (int)std::ceil(std::max({y[0], y[1], y[2]})));
  float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (std::fabs(area) < 1e-6f) return;
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      float fx = px + 0.5f, fy = py + 0.5f;
      float w0 = ((x[1] - fx) * (y[2] - fy) - (x[2] - fx) * (y[1] - fy)) / area;
      float w1 = ((x[2] - fx) * (y[0] - fy) - (x[0] - fx) * (y[2] - fy)) / area;
      float w2 = 1.0f - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      float d = w0 * z[0] + w1 * z[1] + w2 * z[2];
      float& zb = pic.depth[py * pic.w + px];
      if (d >= zb) continue;
      zb = d;
      uint8_t* p = &pic.rgba[(py * pic.w + px) * 4];
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
}

// The models the check loaded, kept for the pictures (drawn from clones).
std::vector<std::pair<std::string, ModelHandle>> loaded;

// Draws one model as the kit poses it: animation `anim` at `time`, in a cell
// whose feet line is at (cx, cy), seen from the front and a little above.
void draw_model(Picture& pic, const char* path, const xfile::Model& made, float scale, int anim,
                float time, float cx, float cy, float px_per_unit,
                const std::vector<int>& hidden) {
  ModelHandle h = -1;
  for (const auto& l : loaded)
    if (l.first == path) h = CloneModel(l.second);
  if (h <= 0) return;
  SetModelScale(h, Vector3{scale, scale, scale});
  if (anim >= 0) {
    int at = AttachModelAnimation(h, anim, -1, 1);
    SetAttachedAnimationTime(h, at, time);
    SetAttachedAnimationWeight(h, at, 1.0f);
  }
  BuildModelCollision(h, -1, 4, 4, 4);
  HitPolygonList all = CollideModelSphere(h, -1, Vector3{0, 0, 0}, 100000.0f);
  const std::vector<xfile::Mesh>& meshes = made.frames[enemy::B_BODY].meshes;
  const float yaw = 35.0f * 3.14159265f / 180.0f, pitch = 12.0f * 3.14159265f / 180.0f;
  const Vector3 light = NormalizeVector(Vector3{-0.4f, 0.8f, -0.6f});
  for (int i = 0; i < all.count; ++i) {
    const HitPolygon& t = all.polygons[i];
    const int mi = t.material_index;
    if (mi < 0 || mi >= (int)meshes.size()) continue;
    if (std::find(hidden.begin(), hidden.end(), mi) != hidden.end()) continue;
    float sx[3], sy[3], sz[3];
    for (int k = 0; k < 3; ++k) {
      Vector3 p = t.corners[k];
      // Turn about y, then tilt about x; the eye looks toward +z.
      float x = p.x * std::cos(yaw) - p.z * std::sin(yaw);
      float z = p.x * std::sin(yaw) + p.z * std::cos(yaw);
      float y = p.y * std::cos(pitch) - z * std::sin(pitch);
      z = p.y * std::sin(pitch) + z * std::cos(pitch);
      sx[k] = cx + x * px_per_unit, sy[k] = cy - y * px_per_unit, sz[k] = z;
    }
    const xfile::Material& m = meshes[mi].material;
    const float lit = std::fabs(t.normal.x * light.x + t.normal.y * light.y + t.normal.z * light.z);
    uint8_t c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = (uint8_t)std::min(255.0f, 255.0f * (m.diffuse[k] * (0.35f + 0.65f * lit) + m.emissive[k]));
    fill(pic, sx, sy, sz, c);
  }
  ReleaseCollisionResult(&all);
  DeleteModelHandle(h);
}

// A label under a cell in a 3 x 5 digit font.
void label(Picture& pic, int x, int y, int number) {
  static const char* const digits[10] = {
      "111101101101111", "010110010010111", "111001111100111", "111001111001111",
      "101101111001001", "111100111001111", "111100111101111", "111001010010010",
      "111101111101111", "111101111001111"};
  const std::string text = std::to_string(number);
  for (size_t i = 0; i < text.size(); ++i)
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c) {
        if (digits[text[i] - '0'][r * 3 + c] != '1') continue;
        for (int d = 0; d < 4; ++d) {
          const int px = x + ((int)i * 4 + c) * 2 + d % 2, py = y + r * 2 + d / 2;
          if (px < 0 || py < 0 || px >= pic.w || py >= pic.h) continue;
          uint8_t* p = &pic.rgba[(py * pic.w + px) * 4];
          p[0] = p[1] = p[2] = 235;
        }
      }
}

struct Entry {
  int number;  // the label: the first kind, or the effect kind
  const char* path;
  xfile::Model made;
  float scale;
  int anim;
  float time;
  std::vector<int> hidden;
};

void write_lineup(const char* pictures_dir, const char* name, const std::vector<Entry>& entries,
                  float px_per_unit) {
  const int cols = 11, cell_w = 200, cell_h = 250;
  const int rows = ((int)entries.size() + cols - 1) / cols;
  Picture pic{cols * cell_w, rows * cell_h, {}, {}};
  pic.rgba.assign((size_t)pic.w * pic.h * 4, 0);
  pic.depth.assign((size_t)pic.w * pic.h, 1e30f);
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      uint8_t* p = &pic.rgba[(y * pic.w + x) * 4];
      bool floor = (y % cell_h) > cell_h - 30;
      p[0] = floor ? 90 : 60, p[1] = floor ? 95 : 66, p[2] = floor ? 80 : 78, p[3] = 255;
    }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const float cx = (float)((int)i % cols) * cell_w + cell_w * 0.5f;
    const float cy = (float)((int)i / cols) * cell_h + cell_h - 30.0f;
    draw_model(pic, e.path, e.made, e.scale, e.anim, e.time, cx, cy, px_per_unit, e.hidden);
    label(pic, (int)cx - 8, (int)cy + 12, e.number);
    // The 250-unit mark every common enemy should reach.
    const int y = (int)(cy - 250 * px_per_unit * std::cos(12.0f * 3.14159265f / 180.0f));
    for (int x = (int)cx - 90; x < (int)cx - 80 && y >= 0; ++x) {
      uint8_t* p = &pic.rgba[(y * pic.w + x) * 4];
      p[0] = 255, p[1] = 255, p[2] = 0;
    }
  }
  std::vector<uint8_t> png;
  if (!encode_png_rgba(pic.w, pic.h, pic.rgba, &png) ||
      !write_content_file(pictures_dir, name, png))
    fprintf(stderr, "contentgen: cannot write the picture %s/%s\n", pictures_dir, name);
}

// The enemies in one animation at a share of its length, meshes as the game
// shows them then.
void write_enemy_lineup(const char* pictures_dir, const char* name, int anim, float fraction) {
  std::vector<Entry> entries;
  for (const EnemyModelFile& f : enemy::model_files()) {
    const std::vector<int32_t> kinds = enemy::file_kinds(f);
    Entry e{kinds.empty() ? 0 : kinds[0], f.path, enemy::make_model(f), enemy::file_scale(f), anim,
            fraction * (float)enemy::set_length(f, anim), {}};
    for (int8_t m : f.down_meshes)
      if (m >= 0 && anim != 5) e.hidden.push_back(m);
    for (int8_t m : f.spare_meshes)
      if (m >= 0) e.hidden.push_back(m);
    if (f.notice_swap) e.hidden.push_back(anim == 1 ? 9 : 10);
    entries.push_back(std::move(e));
  }
  write_lineup(pictures_dir, name, entries, 0.42f);
}

void write_effect_lineup(const char* pictures_dir) {
  std::vector<Entry> entries;
  for (const EffectModelFile& f : enemy::effect_files())
    entries.push_back(Entry{f.kinds[0], f.path, enemy::make_effect_model(f), 0.4f, 0, 0.0f, {}});
  write_lineup(pictures_dir, "effect_models.png", entries, 0.3f);
}

// ---- the check ------------------------------------------------------------------

int failures = 0;

void fail(const char* path, const char* what, int a = 0, int b = 0) {
  ++failures;
  fprintf(stderr, "contentgen: %s: ", path);
  fprintf(stderr, what, a, b);
  fprintf(stderr, "\n");
}

// Every model path the game names has a look made for it, and every look is of
// a file the game loads.
void check_enemy_paths(void) {
  for (int32_t k = 1; k <= enemy::LAST_KIND; ++k) {
    const char* path = get_enemy_model_path(k);
    if (path && !enemy::file_of_path(path)) fail(path, "kind %d loads it, but no model is made for it", k);
  }
  std::vector<std::string> game_files;
  const char* path = nullptr;
  for (int32_t i = 0; get_enemy_model_file_row(i, &path); ++i)
    if (path) game_files.push_back(path);
  for (const EnemyModelFile& f : enemy::model_files()) {
    if (std::find(game_files.begin(), game_files.end(), f.path) == game_files.end())
      fail(f.path, "is made but the game's model file table has no such row");
    if (enemy::file_kinds(f).empty()) fail(f.path, "is made but no enemy kind loads it");
  }
}

void check_enemy_file(const EnemyModelFile& f) {
  ModelHandle h = LoadModelFile(f.path);
  if (h <= 0) return fail(f.path, "does not load");
  int meshes = GetModelMeshCount(h);
  int need = std::max(10, f.min_meshes);
  for (int8_t m : f.down_meshes) need = std::max(need, m + 1);
  for (int8_t m : f.spare_meshes) need = std::max(need, m + 1);
  if (f.notice_swap) need = std::max(need, 11);
  if (meshes < need) fail(f.path, "has %d meshes, the game switches up to mesh %d", meshes, need - 1);
  if (GetModelFrameCount(h) < 3) fail(f.path, "has no root bone at frame 2");
  if (std::fabs(GetModelFrameLocalMatrix(h, 2).m[3][2]) > 0.5f) fail(f.path, "the root bone stands off its place");
  for (int a = 0; a < 10; ++a) {
    int at = AttachModelAnimation(h, a, -1, 1);
    if (at < 0) {
      fail(f.path, "has no animation %d", a);
      continue;
    }
    const float length = GetAttachedAnimationLength(h, at);
    // The game holds the root's forward translation at 0 every frame.
    SetAttachedAnimationTime(h, at, 0.5f * length);
    SetAttachedAnimationWeight(h, at, 1.0f);
    if (std::fabs(GetModelFrameLocalMatrix(h, 2).m[3][2]) > 0.5f)
      fail(f.path, "animation %d moves the root bone forward", a);
    if (a == 0 || a == 3) {  // the idles stand on the floor
      float lo = 1e9f;
      for (int m = 0; m < meshes; ++m) lo = std::min(lo, GetModelMeshMin(h, m).y);
      if (lo < -0.03f * enemy::file_height(f)) fail(f.path, "animation %d sinks below the floor", a);
    }
    for (int32_t k : enemy::file_kinds(f)) {
      int want[10];
      enemy::kind_animation_lengths(k, want);
      if (want[a] > 0 && length < (float)want[a])
        fail(f.path, "animation %d is shorter than kind %d plays it", a, k);
    }
    DetachModelAnimation(h, at);
  }
  // Feet on the floor and the height the kind's scale gives, in the first idle pose.
  const float s = enemy::file_scale(f);
  SetModelScale(h, Vector3{s, s, s});
  float lo = 1e9f, hi = -1e9f;
  for (int m = 0; m < meshes; ++m) {
    lo = std::min(lo, GetModelMeshMin(h, m).y);
    hi = std::max(hi, GetModelMeshMax(h, m).y);
  }
  const float want = f.boss ? 420.0f : 250.0f;
  if (lo < -0.03f * want || lo > 0.2f * want) fail(f.path, "lowest point at %d, not on the floor", (int)lo);
  if (hi < 0.85f * want || hi > 1.15f * want) fail(f.path, "stands %d tall, expected about %d", (int)hi, (int)want);
  loaded.push_back({f.path, h});
}

void check_effect_file(const EffectModelFile& f) {
  ModelHandle h = LoadModelFile(f.path);
  if (h <= 0) return fail(f.path, "does not load");
  if (GetModelMeshCount(h) < f.min_meshes) fail(f.path, "has %d meshes, needs %d", GetModelMeshCount(h), f.min_meshes);
  if (GetModelFrameCount(h) < 3) fail(f.path, "has no frame 2");
  int at = AttachModelAnimation(h, 0, -1, 1);
  if (at < 0 || GetAttachedAnimationLength(h, at) < 1.0f) fail(f.path, "has no animation 0");
  DetachModelAnimation(h, at);
  loaded.push_back({f.path, h});
}

bool check_enemies(const std::string& dir) {
  failures = 0;
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  KitTestEnableTrace(false);
  KitTestSetGameDir(dir.c_str());
  check_enemy_paths();
  for (const EnemyModelFile& f : enemy::model_files()) check_enemy_file(f);
  for (const EffectModelFile& f : enemy::effect_files()) check_effect_file(f);
  if (content_pictures_dir && failures == 0) {
    write_enemy_lineup(content_pictures_dir, "enemies_idle.png", 0, 0.0f);
    write_effect_lineup(content_pictures_dir);
    if (getenv("ORVANTA_ENEMY_POSES")) {  // the slower sheets of two more poses
      write_enemy_lineup(content_pictures_dir, "enemies_attack.png", 2, 0.55f);
      write_enemy_lineup(content_pictures_dir, "enemies_down.png", 5, 1.0f);
    }
  }
  for (const auto& l : loaded) DeleteModelHandle(l.second);
  loaded.clear();
  KitTestReset();
  return failures == 0;
}

}  // namespace

CONTENT_FAMILY(enemies, generate_enemies, check_enemies);
