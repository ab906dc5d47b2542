// Model instances and the file data they share: loading .x and .mqo files
// once per file (reference counted), cloning, placement, mesh visibility and
// queries. Drawing is traced here and done by the renderer (render3d_model.cpp).
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/model_data.h"
#include "kit/render3d.h"

bool kit_decode_png(const char* host_path, std::vector<uint8_t>* rgba, int* w, int* h);

namespace {

KitHandleTable<KitModelInstance>& models() {
  static KitHandleTable<KitModelInstance> t;
  return t;
}

// Files stay shared while any instance holds them; a file changed on disk
// since is read again.
struct FileStamp {
  long long mtime_ns = -1, size = -1;  // -1: the file could not be stated
  bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_of(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return FileStamp{};
  return FileStamp{(long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, (long long)st.st_size};
}

// A file read once is used again only while neither it nor a texture it
// names has changed on disk (the textures decide which meshes are translucent).
struct CachedFile {
  std::weak_ptr<const KitModelFile> file;
  long long mtime_ns;
  long long size;
  std::vector<std::pair<std::string, FileStamp>> textures;
};

bool textures_unchanged(const CachedFile& c) {
  for (const auto& [host, stamp] : c.textures)
    if (!(stamp_of(host) == stamp)) return false;
  return true;
}

std::map<std::string, CachedFile>& file_cache() {
  static std::map<std::string, CachedFile> c;
  return c;
}

// The files loaded most recently stay read even while no instance holds them:
// a floor built again, or the next floor of an area, loads the same enemies
// and rooms it has just released.
const size_t kKeptFiles = 96;
std::vector<std::shared_ptr<const KitModelFile>>& kept_files() {
  static std::vector<std::shared_ptr<const KitModelFile>> k;
  return k;
}

void keep(const std::shared_ptr<const KitModelFile>& file) {
  auto& k = kept_files();
  auto it = std::find(k.begin(), k.end(), file);
  if (it != k.end()) k.erase(it);
  k.insert(k.begin(), file);
  if (k.size() > kKeptFiles) k.pop_back();
}

const size_t kMaxModelFileBytes = 64u << 20;

// The whole file, read in one go; false (with the reason) when it cannot be
// read or is larger than any model of the game.
bool read_whole(const std::string& host, size_t expected, std::vector<uint8_t>* out, std::string* why) {
  if (expected > kMaxModelFileBytes) {
    *why = "file too large (" + std::to_string(expected) + " bytes; at most " +
           std::to_string(kMaxModelFileBytes >> 20) + " MB)";
    return false;
  }
  FILE* f = fopen(host.c_str(), "rb");
  if (!f) {
    *why = std::string("cannot read (") + strerror(errno) + ")";
    return false;
  }
  out->resize(expected);
  size_t n = expected ? fread(out->data(), 1, expected, f) : 0;
  bool ok = n == expected && fgetc(f) == EOF && !ferror(f);
  fclose(f);
  if (!ok) *why = "cannot read (the file changed while it was read)";
  return ok;
}

// The file's shared data, read and checked once; nullptr with the reason.
std::shared_ptr<const KitModelFile> load_file(const std::string& host, std::string* why) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = "not a file";
    return nullptr;
  }
  long long mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  auto it = file_cache().find(host);
  if (it != file_cache().end()) {
    auto shared = it->second.file.lock();
    if (shared && it->second.mtime_ns == mtime && it->second.size == (long long)st.st_size &&
        textures_unchanged(it->second)) {
      keep(shared);
      return shared;
    }
  }
  std::vector<uint8_t> bytes;
  if (!read_whole(host, (size_t)st.st_size, &bytes, why)) return nullptr;
  if (bytes.empty()) {
    *why = "empty file";
    return nullptr;
  }
  auto file = std::make_shared<KitModelFile>();
  // The content decides the format, whatever the name says.
  if (bytes.size() >= 4 && memcmp(bytes.data(), "xof ", 4) == 0) {
    if (!kit_load_x(bytes.data(), bytes.size(), host, file.get())) {
      *why = "damaged or unsupported X model data";
      return nullptr;
    }
  } else if (bytes.size() >= 11 && memcmp(bytes.data(), "Metasequoia", 11) == 0) {
    if (!kit_load_mqo(bytes.data(), bytes.size(), host, file.get())) {
      *why = "damaged or unsupported Metasequoia model data";
      return nullptr;
    }
  } else {
    *why = "not a model file (bad header)";
    return nullptr;
  }
  std::shared_ptr<const KitModelFile> result = file;
  CachedFile cached{result, mtime, (long long)st.st_size, {}};
  for (const KitModelMaterial& mat : result->materials)
    if (!mat.texture_path.empty()) cached.textures.emplace_back(mat.texture_path, stamp_of(mat.texture_path));
  file_cache()[host] = std::move(cached);
  keep(result);
  return result;
}

ModelHandle add_instance(std::shared_ptr<const KitModelFile> file) {
  auto m = std::make_unique<KitModelInstance>();
  m->mesh_visible.assign(file->meshes.size(), 1);
  m->frame_overridden.assign(file->frames.size(), 0);
  m->frame_override.assign(file->frames.size(), kit_m4_identity());
  m->file = std::move(file);
  return models().add(std::move(m));
}

bool finite3(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite_m4(const Matrix4& m) {
  for (auto& r : m.m)
    for (float v : r)
      if (!std::isfinite(v)) return false;
  return true;
}

// Whether a texture has any pixel that is not opaque. The answer is kept per
// file (with its time and size, so a changed file is looked at again): models
// loaded again later need not decode their textures a second time.
bool texture_has_alpha(const std::string& host) {
  struct Known {
    long long mtime_ns, size;
    bool alpha;
  };
  static std::map<std::string, Known> known;
  struct stat st;
  const bool stated = stat(host.c_str(), &st) == 0;
  const long long mtime = stated ? (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec : 0;
  auto it = known.find(host);
  if (stated && it != known.end() && it->second.mtime_ns == mtime && it->second.size == (long long)st.st_size)
    return it->second.alpha;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  bool alpha = false;
  if (kit_decode_png(host.c_str(), &rgba, &w, &h))
    for (size_t i = 3; i < rgba.size() && !alpha; i += 4) alpha = rgba[i] != 255;
  if (stated) known[host] = Known{mtime, (long long)st.st_size, alpha};
  return alpha;
}

bool check_keys(std::vector<KitVectorKey>* keys, float* length) {
  std::stable_sort(keys->begin(), keys->end(),
                   [](const KitVectorKey& a, const KitVectorKey& b) { return a.time < b.time; });
  for (const KitVectorKey& k : *keys) {
    if (!std::isfinite(k.time) || !finite3(k.value)) return false;
    *length = std::max(*length, k.time);
  }
  return true;
}

}  // namespace

KitModelInstance* kit_model_instance(ModelHandle h) { return models().get(h); }

bool kit_model_finish(KitModelFile* f) {
  int frames = (int)f->frames.size();
  if (frames == 0) return false;
  for (int i = 0; i < frames; ++i) {
    KitModelFrame& fr = f->frames[i];
    if (fr.parent >= i || fr.parent < -1 || !finite_m4(fr.local)) return false;
    fr.parts = kit_decompose(fr.local);
  }
  std::map<std::string, bool> alpha_of;
  for (KitModelMaterial& mat : f->materials) {
    for (float& c : mat.diffuse)
      if (!std::isfinite(c)) return false;
    mat.texture_path.clear();
    mat.texture_alpha = false;
    std::string host;
    if (!mat.texture_file.empty() && kit_resolve_relative(f->host_path, mat.texture_file.c_str(), &host)) {
      mat.texture_path = host;
      auto it = alpha_of.find(host);
      if (it == alpha_of.end()) it = alpha_of.emplace(host, texture_has_alpha(host)).first;
      mat.texture_alpha = it->second;
    } else if (!mat.texture_file.empty()) {
      std::string model = kit_display_host_path(f->host_path);
      size_t slash = model.rfind('/');
      std::string texture = (slash == std::string::npos ? "" : model.substr(0, slash + 1)) +
                            kit_display_path(mat.texture_file.c_str());
      kit_report_load_failure("image", texture, "no such file (a texture of " + model + ")");
    }
  }
  for (KitModelMesh& mesh : f->meshes) {
    if (mesh.frame < 0 || mesh.frame >= frames) return false;
    if (mesh.material < 0 || mesh.material >= (int)f->materials.size()) return false;
    // Every mesh has a palette, even one without triangles.
    if (mesh.bones.empty()) mesh.bones.push_back(KitModelBone{mesh.frame, kit_m4_identity()});
    if (mesh.bones.size() > 256) return false;
    for (const KitModelBone& b : mesh.bones)
      if (b.frame < 0 || b.frame >= frames || !finite_m4(b.offset)) return false;
    for (const KitModelVertex& v : mesh.vertices) {
      if (!finite3(v.position) || !finite3(v.normal) || !std::isfinite(v.u) || !std::isfinite(v.v))
        return false;
      for (int k = 0; k < 4; ++k)
        if (v.bone[k] >= mesh.bones.size() || !std::isfinite(v.weight[k])) return false;
    }
    if (mesh.indices.size() % 3 != 0 || mesh.polygons.size() * 3 != mesh.indices.size()) return false;
    for (uint32_t i : mesh.indices)
      if (i >= mesh.vertices.size()) return false;
    // Files without normals get each triangle's own.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      KitModelVertex* c[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                              &mesh.vertices[mesh.indices[t + 2]]};
      Vector3 a{c[1]->position.x - c[0]->position.x, c[1]->position.y - c[0]->position.y,
                c[1]->position.z - c[0]->position.z};
      Vector3 b{c[2]->position.x - c[0]->position.x, c[2]->position.y - c[0]->position.y,
                c[2]->position.z - c[0]->position.z};
      Vector3 n = NormalizeVector(
          Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
      for (KitModelVertex* v : c)
        if (v->normal.x == 0 && v->normal.y == 0 && v->normal.z == 0) v->normal = n;
    }
    const KitModelMaterial& mat = f->materials[mesh.material];
    mesh.translucent = mat.diffuse[3] < 1.0f || mat.texture_alpha;
  }
  for (KitAnimation& a : f->animations) {
    float length = 0.0f;
    for (KitAnimationChannel& c : a.channels) {
      if (!check_keys(&c.scale, &length) || !check_keys(&c.translation, &length)) return false;
      std::stable_sort(c.rotation.begin(), c.rotation.end(),
                       [](const KitQuatKey& x, const KitQuatKey& y) { return x.time < y.time; });
      for (KitQuatKey& k : c.rotation) {
        KitQuat& q = k.value;
        float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (!std::isfinite(k.time) || !std::isfinite(n)) return false;
        q = n > 0 ? KitQuat{q.x / n, q.y / n, q.z / n, q.w / n} : KitQuat{0, 0, 0, 1};
        length = std::max(length, k.time);
      }
    }
    a.length = length;
  }
  return true;
}

int kit_model_live_handles() { return (int)models().items().size(); }

void kit_model_reset() {
  models().clear();
  kept_files().clear();
  file_cache().clear();
}

// ---- instances -----------------------------------------------------------------

ModelHandle LoadModelFile(const char* path) {
  kit_trace("LoadModelFile", "%s", path ? path : "");
  std::string host;
  if (!path) return -1;
  if (!kit_resolve_path(path, &host)) {
    kit_report_load_failure("model", kit_display_path(path), kit_resolve_failure(path));
    return -1;
  }
  std::string why;
  std::shared_ptr<const KitModelFile> file = load_file(host, &why);
  if (!file) {
    kit_report_load_failure("model", kit_display_host_path(host), why);
    return -1;
  }
  return add_instance(std::move(file));
}

ModelHandle CloneModel(ModelHandle h) {
  kit_trace("CloneModel", "%d", h);
  KitModelInstance* m = kit_model_instance(h);
  if (!m) return -1;
  return add_instance(m->file);
}

int DeleteModelHandle(ModelHandle h) {
  kit_trace("DeleteModelHandle", "%d", h);
  KitModelInstance* m = models().get(h);
  std::shared_ptr<const KitModelFile> file = m ? m->file : nullptr;
  if (!models().remove(h)) return -1;
  // A file only the kept list still holds keeps its parse, not its textures
  // and buffers: those are made again when an instance of it is next drawn.
  if (file && file.use_count() == 2 &&
      std::find(kept_files().begin(), kept_files().end(), file) != kept_files().end())
    file->gpu.reset();
  return 0;
}

namespace {

// Placement changes move every frame; collision keeps its own record of the
// placement it was built from.
int set_placement(ModelHandle h, Vector3 v, Vector3 KitModelInstance::*field) {
  KitModelInstance* m = kit_model_instance(h);
  if (!m || !finite3(v)) return -1;
  m->*field = v;
  m->pose_dirty = true;
  return 0;
}

}  // namespace

int SetModelPosition(ModelHandle h, Vector3 p) {
  kit_trace("SetModelPosition", "%d %.1f %.1f %.1f", h, p.x, p.y, p.z);
  return set_placement(h, p, &KitModelInstance::position);
}

int SetModelScale(ModelHandle h, Vector3 s) {
  kit_trace("SetModelScale", "%d %.3f %.3f %.3f", h, s.x, s.y, s.z);
  return set_placement(h, s, &KitModelInstance::scale);
}

int SetModelRotation(ModelHandle h, Vector3 r) {
  kit_trace("SetModelRotation", "%d %.4f %.4f %.4f", h, r.x, r.y, r.z);
  return set_placement(h, r, &KitModelInstance::rotation);
}

Vector3 GetModelPosition(ModelHandle h) {
  KitModelInstance* m = kit_model_instance(h);
  return m ? m->position : Vector3{0, 0, 0};
}

int EnableModelDepthWrite(ModelHandle h, int on) {
  kit_trace("EnableModelDepthWrite", "%d %d", h, on);
  KitModelInstance* m = kit_model_instance(h);
  if (!m) return -1;
  m->depth_write = on != 0;
  return 0;
}

int SetModelMeshVisible(ModelHandle h, int mesh, int visible) {
  kit_trace("SetModelMeshVisible", "%d %d %d", h, mesh, visible);
  KitModelInstance* m = kit_model_instance(h);
  if (!m || mesh < 0 || mesh >= (int)m->mesh_visible.size()) return -1;
  m->mesh_visible[mesh] = visible != 0;
  return 0;
}

int GetModelMeshCount(ModelHandle h) {
  KitModelInstance* m = kit_model_instance(h);
  return m ? (int)m->file->meshes.size() : 0;
}

namespace {

// World-space box of a mesh in the current pose; false for a bad mesh or one
// without vertices.
bool mesh_box(ModelHandle h, int mesh, Vector3* lo, Vector3* hi) {
  KitModelInstance* m = kit_model_instance(h);
  if (!m || mesh < 0 || mesh >= (int)m->file->meshes.size()) return false;
  const KitModelMesh& km = m->file->meshes[mesh];
  if (km.vertices.empty()) return false;
  kit_model_pose(m);
  for (size_t i = 0; i < km.vertices.size(); ++i) {
    Vector3 p = kit_model_skin_point(m, mesh, km.vertices[i]);
    if (i == 0) {
      *lo = *hi = p;
      continue;
    }
    lo->x = std::min(lo->x, p.x), lo->y = std::min(lo->y, p.y), lo->z = std::min(lo->z, p.z);
    hi->x = std::max(hi->x, p.x), hi->y = std::max(hi->y, p.y), hi->z = std::max(hi->z, p.z);
  }
  return true;
}

}  // namespace

Vector3 GetModelMeshMin(ModelHandle h, int mesh) {
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  return mesh_box(h, mesh, &lo, &hi) ? lo : Vector3{0, 0, 0};
}

Vector3 GetModelMeshMax(ModelHandle h, int mesh) {
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  return mesh_box(h, mesh, &lo, &hi) ? hi : Vector3{0, 0, 0};
}

int IsModelMeshTranslucent(ModelHandle h, int mesh) {
  KitModelInstance* m = kit_model_instance(h);
  if (!m || mesh < 0 || mesh >= (int)m->file->meshes.size()) return 0;
  return m->file->meshes[mesh].translucent ? 1 : 0;
}

// ---- drawing (traced; render3d_model.cpp draws) --------------------------------------

int DrawModel(ModelHandle h) {
  kit_trace("DrawModel", "%d", h);
  return kit_draw_model(h, -1);
}

int DrawModelMesh(ModelHandle h, int mesh) {
  kit_trace("DrawModelMesh", "%d %d", h, mesh);
  if (mesh < 0) return -1;
  return kit_draw_model(h, mesh);
}
