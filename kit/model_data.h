// Models as the kit holds them: the data of a model file, shared by all its
// instances (frames, meshes split by material, materials, animations), and what
// each instance adds (placement, visible meshes, attached animations and the
// pose and skinning palettes they give). The GL renderer draws from these.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"

// ---- maths of the left-handed, row-vector world ------------------------------
// p' = p * M; a * b applies a first, then b.

inline Matrix4 kit_m4_identity() {
  return Matrix4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

inline Matrix4 kit_m4_mul(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
  return r;
}

inline Vector3 kit_m4_point(Vector3 p, const Matrix4& m) {
  return Vector3{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                 p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                 p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

inline Vector3 kit_m4_direction(Vector3 d, const Matrix4& m) {
  return Vector3{d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
                 d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                 d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

// Scale first, then rotation about x, then y, then z, translation last: the
// placement of a model instance (SetModelScale, SetModelRotation, SetModelPosition).
Matrix4 kit_m4_placement(Vector3 scale, Vector3 rotation, Vector3 position);

// Rotation as a unit quaternion (x, y, z, w) in the usual column-vector sense;
// kit_quat_matrix gives the row-vector matrix of the same rotation.
struct KitQuat {
  float x, y, z, w;
};
Matrix4 kit_quat_matrix(KitQuat q);
KitQuat kit_matrix_quat(const Matrix4& m);  // of the 3 x 3 part, which must be a rotation

// A matrix as scale, rotation, translation (local = S * R * T).
struct KitTransformParts {
  Vector3 scale;
  KitQuat rotation;
  Vector3 translation;
};
KitTransformParts kit_decompose(const Matrix4& m);
Matrix4 kit_compose(const KitTransformParts& p);

// ---- file data (shared by the instances of one model file) -------------------

struct KitModelVertex {
  // Rigid meshes: in the space of their frame. Skinned meshes: in the bind
  // space that the bone offsets start from.
  Vector3 position;
  Vector3 normal;
  float u, v;          // v = 0 is the top row of the image
  uint8_t colour[4];   // r, g, b, a; white when the file gives none
  uint8_t bone[4];     // entries of the mesh's palette
  float weight[4];     // sum to 1; unused entries have weight 0
};

struct KitModelMaterial {
  std::string name;
  float diffuse[4];    // r, g, b, a in 0..1; a < 1 makes the mesh translucent
  float ambient[3];
  float emissive[3];
  float specular[3];
  float power;
  std::string texture_file;  // as the model file names it
  std::string texture_path;  // host path inside the game directory; empty without a usable texture
  bool texture_alpha;        // the texture has pixels that are not fully opaque
};

// One palette entry: the skinning matrix is offset * world matrix of the frame.
struct KitModelBone {
  int frame;
  Matrix4 offset;
};

struct KitModelMesh {
  int frame;             // frame the mesh belongs to
  int material;          // index into KitModelFile::materials
  bool skinned;          // bone weights from the file; otherwise one bone: its own frame
  bool translucent;      // material alpha < 1 or a texture with alpha
  std::vector<KitModelVertex> vertices;
  std::vector<uint32_t> indices;    // three per triangle; front faces wind clockwise
  std::vector<int32_t> polygons;    // per triangle: its polygon number within the frame
  std::vector<KitModelBone> bones;  // the palette layout
};

struct KitModelFrame {
  std::string name;
  int parent;          // -1 for a top frame; parents come before their children
  Matrix4 local;       // the file's transform
  KitTransformParts parts;  // the same, decomposed, for channels that key only some parts
};

struct KitVectorKey {
  float time;
  Vector3 value;
};
struct KitQuatKey {
  float time;
  KitQuat value;
};

// The keys of one frame, named as in the file; each list sorted by time and
// possibly empty (the frame's own part is used then).
struct KitAnimationChannel {
  std::string frame_name;
  std::vector<KitVectorKey> scale;
  std::vector<KitQuatKey> rotation;
  std::vector<KitVectorKey> translation;
};

struct KitAnimation {
  std::string name;
  float length;        // last key time, in the file's key units
  std::vector<KitAnimationChannel> channels;
};

struct KitModelFile {
  std::string host_path;
  // Frames in depth-first file order; meshes in frame order, one per material
  // of the file's mesh (or .mqo object) in material order; animations in file order.
  std::vector<KitModelFrame> frames;
  std::vector<KitModelMesh> meshes;
  std::vector<KitModelMaterial> materials;
  std::vector<KitAnimation> animations;
  // The renderer's buffers and textures for this file; released with the file.
  mutable std::shared_ptr<void> gpu;
};

// ---- instances ------------------------------------------------------------------

struct KitAttachment {
  bool used = false;
  std::shared_ptr<const KitModelFile> source;  // file whose animation plays
  int animation = -1;                          // index into source->animations
  float time = 0.0f;
  float weight = 1.0f;
  std::vector<int> channel_of_frame;  // per frame of the instance: channel driving it, or -1
};

struct KitCollisionGrid;

struct KitModelInstance {
  std::shared_ptr<const KitModelFile> file;
  Vector3 position{0, 0, 0};
  Vector3 scale{1, 1, 1};
  Vector3 rotation{0, 0, 0};
  bool depth_write = true;
  std::vector<uint8_t> mesh_visible;
  std::vector<KitAttachment> attachments;  // index = attach index
  std::vector<uint8_t> frame_overridden;
  std::vector<Matrix4> frame_override;

  // The pose; kit_model_pose brings it up to date.
  bool pose_dirty = true;
  Matrix4 placement = kit_m4_identity();
  std::vector<Matrix4> frame_local;
  std::vector<Matrix4> frame_world;               // includes the placement
  std::vector<std::vector<Matrix4>> palettes;     // per mesh, per bone: offset * frame world

  std::shared_ptr<KitCollisionGrid> collision;
};

// The instance behind a handle, or nullptr.
KitModelInstance* kit_model_instance(ModelHandle handle);
// Recomputes local and world frame matrices and the skinning palettes when
// anything they depend on changed since the last call.
void kit_model_pose(KitModelInstance* model);
// A mesh vertex in world space with the current pose (call kit_model_pose first).
Vector3 kit_model_skin_point(const KitModelInstance* model, int mesh, const KitModelVertex& v);

// ---- loaders (model_x.cpp, model_mqo.cpp) --------------------------------------
// Each fills `out` from the bytes of a file at host_path (textures resolve next
// to it) and returns false for anything it cannot read safely.

bool kit_load_x(const uint8_t* data, size_t size, const std::string& host_path, KitModelFile* out);
bool kit_load_mqo(const uint8_t* data, size_t size, const std::string& host_path,
                  KitModelFile* out);
// Shared last step of the loaders: resolves textures, decides translucency and
// checks every index and number, so the rest of the kit can trust the data.
bool kit_model_finish(KitModelFile* file);
