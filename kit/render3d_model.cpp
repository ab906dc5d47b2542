// Drawing models: each model file's meshes go to the GPU once (one vertex and
// index buffer per file, materials baked into the vertices, textures shared
// between files by path). A draw hands the 3-D queue the pose's skinning
// palette and runs of neighbouring meshes that share texture and blending, so
// a figure of thirty meshes costs a handful of GL draws. Small rigid meshes
// (field objects drawn once per cell) are placed on the CPU instead and join
// the world stream, where draws of the same texture merge.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/model_data.h"
#include "kit/render3d.h"
#include "kit/render_gl.h"

bool kit_decode_png(const char* host_path, std::vector<uint8_t>* rgba, int* w, int* h);

namespace {

// GL names die with their context: objects made under an older context are
// forgotten, never deleted.
unsigned g_context_serial = 1;

struct ModelTexture {
  GLuint tex = 0;
  unsigned serial = 0;
  ~ModelTexture() {
    if (!tex || serial != g_context_serial || !kit_has_gl()) return;
    kit_render3d_flush_pending();
    glDeleteTextures(1, &tex);
  }
};

std::map<std::string, std::weak_ptr<ModelTexture>>& texture_cache() {
  static std::map<std::string, std::weak_ptr<ModelTexture>> cache;
  return cache;
}

// The texture of a host path, loaded on first use; nullptr when it cannot be
// read (the mesh is drawn untextured then).
std::shared_ptr<ModelTexture> load_texture(const std::string& host_path) {
  if (host_path.empty()) return nullptr;
  auto& cache = texture_cache();
  auto it = cache.find(host_path);
  if (it != cache.end()) {
    if (auto t = it->second.lock()) return t;
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!kit_decode_png(host_path.c_str(), &rgba, &w, &h)) return nullptr;
  auto t = std::make_shared<ModelTexture>();
  t->serial = g_context_serial;
  glGenTextures(1, &t->tex);
  glBindTexture(GL_TEXTURE_2D, t->tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Room textures are seen at every distance: mipmaps keep far floors calm.
  glGenerateMipmap(GL_TEXTURE_2D);
  cache[host_path] = t;
  return t;
}

// A vertex as the mesh programs read it (render3d.h lists the attributes).
struct GpuVertex {
  Vector3 position;
  Vector3 normal;
  float u, v;
  uint8_t colour[4];
  uint8_t bone[4];
  float weight[4];
  uint8_t emissive[4];
  uint8_t ambient[4];
};

// Files of rigid meshes up to this many vertices keep a CPU copy, and runs up
// to kCpuRunVertices are placed on the CPU: cheaper than a GL draw each.
const size_t kCpuFileVertices = 8192;
const unsigned kCpuRunVertices = 1024;

// Where one palette entry of a mesh lands in the file's shared palette.
struct PaletteSlot {
  int mesh, entry;
};

struct FileGpu {
  unsigned serial = 0;
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::vector<unsigned> first_index;                      // per mesh
  std::vector<std::shared_ptr<ModelTexture>> textures;  // per mesh
  // With `shared`, the meshes' palettes are merged into one of `slots.size()`
  // entries (same frame and offset, same entry), so meshes draw together;
  // otherwise each mesh draws alone with its own palette.
  bool shared = false;
  std::vector<PaletteSlot> slots;
  // Small files of rigid meshes keep their vertices for placing on the CPU.
  std::vector<unsigned> base_vertex, vertex_count;  // per mesh
  std::vector<GpuVertex> cpu_vertices;
  std::vector<uint32_t> cpu_indices;
  ~FileGpu() {
    textures.clear();
    if (serial != g_context_serial || !kit_has_gl()) return;
    kit_render3d_flush_pending();
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
  }
};

// Gives every (frame, offset) of the file's palettes one shared entry, and the
// entry of each mesh bone in `remap`. False when they do not fit one palette.
bool share_palette(const KitModelFile& file, FileGpu* g, std::vector<std::vector<int>>* remap) {
  std::vector<const KitModelBone*> keys;
  for (size_t i = 0; i < file.meshes.size(); ++i) {
    std::vector<int> entries;
    const std::vector<KitModelBone>& bones = file.meshes[i].bones;
    for (size_t j = 0; j < bones.size(); ++j) {
      int found = -1;
      for (size_t k = 0; k < keys.size() && found < 0; ++k)
        if (keys[k]->frame == bones[j].frame &&
            memcmp(&keys[k]->offset, &bones[j].offset, sizeof(Matrix4)) == 0)
          found = (int)k;
      if (found < 0) {
        if ((int)keys.size() == KIT3D_MAX_BONES) return false;
        found = (int)keys.size();
        keys.push_back(&bones[j]);
        g->slots.push_back(PaletteSlot{(int)i, (int)j});
      }
      entries.push_back(found);
    }
    remap->push_back(entries);
  }
  return true;
}

// The file's buffers, made on the first draw of any of its instances.
FileGpu* file_gpu(const KitModelFile& file) {
  FileGpu* g = static_cast<FileGpu*>(file.gpu.get());
  if (g && g->serial == g_context_serial) return g;
  auto made = std::make_shared<FileGpu>();
  g = made.get();
  g->serial = g_context_serial;
  std::vector<std::vector<int>> remap;
  g->shared = share_palette(file, g, &remap);
  if (!g->shared) g->slots.clear();
  std::vector<GpuVertex> verts;
  std::vector<uint32_t> indices;
  for (size_t i = 0; i < file.meshes.size(); ++i) {
    const KitModelMesh& m = file.meshes[i];
    const KitModelMaterial* mat =
        m.material >= 0 && m.material < (int)file.materials.size() ? &file.materials[m.material] : nullptr;
    uint32_t base = (uint32_t)verts.size();
    g->first_index.push_back((unsigned)indices.size());
    g->base_vertex.push_back(base);
    g->vertex_count.push_back((unsigned)m.vertices.size());
    for (const KitModelVertex& src : m.vertices) {
      GpuVertex v;
      v.position = src.position;
      v.normal = src.normal;
      v.u = src.u;
      v.v = src.v;
      for (int k = 0; k < 4; ++k) {
        float material = mat ? mat->diffuse[k] : 1.0f;
        v.colour[k] = kit_unit_byte(material * src.colour[k] / 255.0f);
        v.emissive[k] = k < 3 && mat ? kit_unit_byte(mat->emissive[k]) : 0;
        float amb = k < 3 ? (mat ? mat->ambient[k] : 1.0f) : 0.0f;
        v.ambient[k] = kit_unit_byte(amb * src.colour[k] / 255.0f);
        int entry = m.skinned ? src.bone[k] : 0;
        if (g->shared && entry < (int)remap[i].size()) entry = remap[i][entry];
        v.bone[k] = (uint8_t)entry;
        v.weight[k] = m.skinned ? src.weight[k] : (k == 0 ? 1.0f : 0.0f);
      }
      verts.push_back(v);
    }
    for (uint32_t idx : m.indices) indices.push_back(base + idx);
    g->textures.push_back(mat ? load_texture(mat->texture_path) : nullptr);
  }
  bool rigid = true;
  for (const KitModelMesh& m : file.meshes) rigid = rigid && !m.skinned;
  if (g->shared && rigid && verts.size() <= kCpuFileVertices) {
    g->cpu_vertices = verts;
    g->cpu_indices = indices;
  }
  glGenVertexArrays(1, &g->vao);
  glGenBuffers(1, &g->vbo);
  glGenBuffers(1, &g->ebo);
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(GpuVertex), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, u));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(GpuVertex, colour));
  glEnableVertexAttribArray(4);
  glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, (void*)offsetof(GpuVertex, bone));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, weight));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(GpuVertex, emissive));
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(GpuVertex, ambient));
  glBindVertexArray(0);
  file.gpu = made;
  return g;
}

// A run of small rigid meshes placed and lit on the CPU, as world triangles;
// the same formula as the mesh vertex stage.
void queue_run_cpu(const KitModelInstance& model, const FileGpu& gpu, int first, int last,
                   const Matrix4* palette, int entries, unsigned texture, bool mipmapped) {
  const KitModelFile& file = *model.file;
  Vector3 to_light;
  float diffuse, ambient;
  bool lit = kit_render3d_light(&to_light, &diffuse, &ambient);
  // Scratch kept between calls: a floor pass places hundreds of meshes.
  static std::vector<Kit3DWorldVertex> placed, tris;
  tris.clear();
  for (int i = first; i <= last; ++i) {
    unsigned base = gpu.base_vertex[i];
    placed.resize(gpu.vertex_count[i]);
    for (unsigned k = 0; k < gpu.vertex_count[i]; ++k) {
      const GpuVertex& v = gpu.cpu_vertices[base + k];
      const Matrix4& m = palette[v.bone[0] < entries ? v.bone[0] : 0];
      Vector3 p = kit_m4_point(v.position, m);
      float k_diffuse = 1.0f, k_ambient = 0.0f;
      if (lit) {
        Vector3 n = NormalizeVector(kit_m4_direction(v.normal, m));
        float ndl = n.x * to_light.x + n.y * to_light.y + n.z * to_light.z;
        k_diffuse = diffuse * (ndl > 0.0f ? ndl : 0.0f);
        k_ambient = ambient;
      }
      uint8_t out[3];
      for (int j = 0; j < 3; ++j)
        out[j] = kit_unit_byte((v.colour[j] * k_diffuse + v.ambient[j] * k_ambient + v.emissive[j]) / 255.0f);
      placed[k] = Kit3DWorldVertex{p.x, p.y, p.z, v.u, v.v, out[0], out[1], out[2], v.colour[3]};
    }
    unsigned from = gpu.first_index[i], count = (unsigned)file.meshes[i].indices.size();
    for (unsigned k = 0; k < count; ++k) tris.push_back(placed[gpu.cpu_indices[from + k] - base]);
  }
  kit_render3d_queue_model_triangles(tris.data(), (int)tris.size(), texture, mipmapped,
                                     file.meshes[first].translucent, model.depth_write);
}

// Queues meshes [first, last] of the file as one draw (they share texture and
// blending, and lie one after another in the index buffer).
void queue_run(const KitModelInstance& model, const FileGpu& gpu, int first, int last,
               const Matrix4* palette, int entries) {
  const KitModelFile& file = *model.file;
  if (!gpu.cpu_vertices.empty()) {
    unsigned verts = 0;
    for (int i = first; i <= last; ++i) verts += gpu.vertex_count[i];
    if (verts <= kCpuRunVertices) {
      const std::shared_ptr<ModelTexture>& t = gpu.textures[first];
      queue_run_cpu(model, gpu, first, last, palette, entries, t ? t->tex : 0, t != nullptr);
      return;
    }
  }
  Kit3DMeshDraw d;
  d.vao = gpu.vao;
  d.first_index = gpu.first_index[first];
  for (int i = first; i <= last; ++i) d.index_count += (int)file.meshes[i].indices.size();
  const std::shared_ptr<ModelTexture>& t = gpu.textures[first];
  d.texture = t ? t->tex : 0;
  d.mipmapped = t != nullptr;
  d.blend = file.meshes[first].translucent;
  d.depth_write = model.depth_write;
  if (d.index_count > 0) kit_render3d_queue_mesh(d, palette, entries);
}

bool drawable(const KitModelInstance& model, int i) {
  return i < (int)model.palettes.size() && !model.palettes[i].empty() &&
         !model.file->meshes[i].indices.empty();
}

}  // namespace

int kit_draw_model(ModelHandle handle, int mesh) {
  KitModelInstance* model = kit_model_instance(handle);
  if (!model || !model->file) return -1;
  const KitModelFile& file = *model->file;
  int count = (int)file.meshes.size();
  if (mesh < -1 || mesh >= count) return -1;
  if (!kit_render3d_ready()) return 0;
  kit_model_pose(model);
  FileGpu* gpu = file_gpu(file);
  int first = mesh < 0 ? 0 : mesh, last = mesh < 0 ? count - 1 : mesh;
  auto wanted = [&](int i) {
    bool visible = mesh >= 0 || i >= (int)model->mesh_visible.size() || model->mesh_visible[i];
    return visible && drawable(*model, i);
  };
  if (!gpu->shared) {
    for (int i = first; i <= last; ++i)
      if (wanted(i))
        queue_run(*model, *gpu, i, i, model->palettes[i].data(), (int)model->palettes[i].size());
    return 0;
  }
  static std::vector<Matrix4> palette;
  palette.assign(gpu->slots.size(), kit_m4_identity());
  for (size_t k = 0; k < gpu->slots.size(); ++k) {
    const PaletteSlot& s = gpu->slots[k];
    if (s.mesh < (int)model->palettes.size() && s.entry < (int)model->palettes[s.mesh].size())
      palette[k] = model->palettes[s.mesh][s.entry];
  }
  int run = -1;
  for (int i = first; i <= last + 1; ++i) {
    bool take = i <= last && wanted(i);
    if (run >= 0 && (!take || gpu->textures[i] != gpu->textures[run] ||
                     file.meshes[i].translucent != file.meshes[run].translucent)) {
      queue_run(*model, *gpu, run, i - 1, palette.data(), (int)palette.size());
      run = -1;
    }
    if (take && run < 0) run = i;
  }
  return 0;
}

void kit_render3d_model_forget() {
  ++g_context_serial;
  texture_cache().clear();
}
