// Poses of model instances: the attached animations (own or another model's,
// matched by frame name), their times and blend weights, frame overrides, and
// the world matrices and skinning palettes the renderer and collision read.
#include <algorithm>
#include <cmath>

#include "kit/internal.h"
#include "kit/model_data.h"

// ---- maths ---------------------------------------------------------------------

Matrix4 kit_m4_placement(Vector3 s, Vector3 r, Vector3 p) {
  // Builds a row-vector placement: scale, then rotation about X, Y and Z in that order, with the
  // position in row 3. A point maps to v * S * Rx * Ry * Rz + p.
  float cx = std::cos(r.x), sx = std::sin(r.x);
  float cy = std::cos(r.y), sy = std::sin(r.y);
  float cz = std::cos(r.z), sz = std::sin(r.z);
  Matrix4 scale{{{s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1}}};
  Matrix4 rx{{{1, 0, 0, 0}, {0, cx, sx, 0}, {0, -sx, cx, 0}, {0, 0, 0, 1}}};
  Matrix4 ry{{{cy, 0, -sy, 0}, {0, 1, 0, 0}, {sy, 0, cy, 0}, {0, 0, 0, 1}}};
  Matrix4 rz{{{cz, sz, 0, 0}, {-sz, cz, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  Matrix4 m = kit_m4_mul(kit_m4_mul(kit_m4_mul(scale, rx), ry), rz);
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

// Assumes a unit quaternion; any other input scales the rotation part.
Matrix4 kit_quat_matrix(KitQuat q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  // The column-vector rotation matrix, written transposed for row vectors.
  return Matrix4{{{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0},
                  {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0},
                  {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0},
                  {0, 0, 0, 1}}};
}

KitQuat kit_matrix_quat(const Matrix4& rm) {
  // c[i][j]: the column-vector matrix, the transpose of the row-vector one.
  auto c = [&](int i, int j) { return rm.m[j][i]; };
  float trace = c(0, 0) + c(1, 1) + c(2, 2);
  KitQuat q;
  // A positive trace uses the w branch. Otherwise the largest diagonal picks the branch, which
  // keeps s away from zero before it is used as a divisor.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = KitQuat{(c(2, 1) - c(1, 2)) / s, (c(0, 2) - c(2, 0)) / s, (c(1, 0) - c(0, 1)) / s, 0.25f * s};
  } else if (c(0, 0) > c(1, 1) && c(0, 0) > c(2, 2)) {
    float s = std::sqrt(1.0f + c(0, 0) - c(1, 1) - c(2, 2)) * 2;
    q = KitQuat{0.25f * s, (c(0, 1) + c(1, 0)) / s, (c(0, 2) + c(2, 0)) / s, (c(2, 1) - c(1, 2)) / s};
  } else if (c(1, 1) > c(2, 2)) {
    float s = std::sqrt(1.0f + c(1, 1) - c(0, 0) - c(2, 2)) * 2;
    q = KitQuat{(c(0, 1) + c(1, 0)) / s, 0.25f * s, (c(1, 2) + c(2, 1)) / s, (c(0, 2) - c(2, 0)) / s};
  } else {
    float s = std::sqrt(1.0f + c(2, 2) - c(0, 0) - c(1, 1)) * 2;
    q = KitQuat{(c(0, 2) + c(2, 0)) / s, (c(1, 2) + c(2, 1)) / s, 0.25f * s, (c(1, 0) - c(0, 1)) / s};
  }
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A zero, NaN or infinite length gives the identity rotation instead of a division by it.
  if (!(n > 0) || !std::isfinite(n)) return KitQuat{0, 0, 0, 1};
  return KitQuat{q.x / n, q.y / n, q.z / n, q.w / n};
}

KitTransformParts kit_decompose(const Matrix4& m) {
  KitTransformParts p;
  float s[3];
  // Row vectors keep each scaled axis in a row, so the row lengths are the scales.
  for (int r = 0; r < 3; ++r)
    s[r] = std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
  // A mirroring matrix keeps its mirror in the x scale.
  float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
              m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
              m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
  // Negating the x scale leaves a rotation part with a positive determinant, which kit_matrix_quat
  // can turn into a quaternion.
  if (det < 0) s[0] = -s[0];
  p.scale = Vector3{s[0], s[1], s[2]};
  Matrix4 r = kit_m4_identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = s[i] != 0 ? m.m[i][j] / s[i] : (i == j ? 1.0f : 0.0f);
  p.rotation = kit_matrix_quat(r);
  p.translation = Vector3{m.m[3][0], m.m[3][1], m.m[3][2]};
  return p;
}

// Reverses kit_decompose: the rows of the rotation matrix are scaled and the translation goes in
// row 3.
Matrix4 kit_compose(const KitTransformParts& p) {
  Matrix4 m = kit_quat_matrix(p.rotation);
  float s[3] = {p.scale.x, p.scale.y, p.scale.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m[i][j] *= s[i];
  m.m[3][0] = p.translation.x;
  m.m[3][1] = p.translation.y;
  m.m[3][2] = p.translation.z;
  return m;
}

namespace {

Vector3 lerp(Vector3 a, Vector3 b, float t) {
  return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float qdot(KitQuat a, KitQuat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

KitQuat qnormal(KitQuat q) {
  float n = std::sqrt(qdot(q, q));
  if (!(n > 0)) return KitQuat{0, 0, 0, 1};
  return KitQuat{q.x / n, q.y / n, q.z / n, q.w / n};
}

// Flipping b when the dot product is negative takes the shorter way round, since q and -q are the
// same rotation.
KitQuat slerp(KitQuat a, KitQuat b, float t) {
  float d = qdot(a, b);
  if (d < 0) {
    d = -d;
    b = KitQuat{-b.x, -b.y, -b.z, -b.w};
  }
  float wa = 1 - t, wb = t;
  // Nearly equal rotations keep the linear weights; sin(angle) would be too small to divide by.
  // qnormal brings the result back to unit length.
  if (d < 0.9995f) {
    float angle = std::acos(d);
    float s = std::sin(angle);
    wa = std::sin((1 - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  return qnormal(KitQuat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                         a.w * wa + b.w * wb});
}

// Index of the last key at or before t (0 when t is before every key).
template <typename Key>
size_t key_before(const std::vector<Key>& keys, float t) {
  // Example with key times 0, 10 and 20: t = 15 gives index 1, t = 25 gives 2, and t = -5 gives 0.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Key& k) { return v < k.time; });
  return it == keys.begin() ? 0 : (size_t)(it - keys.begin()) - 1;
}

template <typename Key>
float key_fraction(const std::vector<Key>& keys, size_t i, float t) {
  // At or past the last key, f is 0, so sample holds the last value.
  if (i + 1 >= keys.size()) return 0.0f;
  float span = keys[i + 1].time - keys[i].time;
  // Duplicate or decreasing key times give 0 instead of a division by zero.
  if (!(span > 0)) return 0.0f;
  float f = (t - keys[i].time) / span;
  // The clamp makes a t before the first key hold the first key's value.
  return f < 0 ? 0 : f > 1 ? 1 : f;
}

Vector3 sample(const std::vector<KitVectorKey>& keys, float t, Vector3 fallback) {
  // A channel without keys for a component keeps that component from the file's frame.
  if (keys.empty()) return fallback;
  size_t i = key_before(keys, t);
  float f = key_fraction(keys, i, t);
  return f > 0 ? lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

KitQuat sample(const std::vector<KitQuatKey>& keys, float t, KitQuat fallback) {
  if (keys.empty()) return fallback;
  size_t i = key_before(keys, t);
  float f = key_fraction(keys, i, t);
  return f > 0 ? slerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

// The local transform of a frame as the attached animations give it now: the
// weighted blend of every animation that drives the frame; the file's own
// transform where none does.
Matrix4 animated_local(const KitModelInstance* m, int frame) {
  const KitModelFrame& kf = m->file->frames[frame];
  float total = 0;
  Vector3 scale{0, 0, 0}, move{0, 0, 0};
  KitQuat turn{0, 0, 0, 0};
  bool first = true;
  // Each later rotation is flipped into the first one's hemisphere. Adding q and -q would cancel
  // even though both mean the same rotation.
  KitQuat reference{0, 0, 0, 1};
  for (const KitAttachment& a : m->attachments) {
    // Free slots and weights that are not positive or not finite add nothing to the blend.
    if (!a.used || a.weight <= 0 || !std::isfinite(a.weight)) continue;
    int ch = a.channel_of_frame[frame];
    // This animation has no channel for the frame.
    if (ch < 0) continue;
    const KitAnimationChannel& c = a.source->animations[a.animation].channels[ch];
    Vector3 s = sample(c.scale, a.time, kf.parts.scale);
    KitQuat q = sample(c.rotation, a.time, kf.parts.rotation);
    Vector3 t = sample(c.translation, a.time, kf.parts.translation);
    if (first) {
      reference = q;
      first = false;
    } else if (qdot(q, reference) < 0) {
      q = KitQuat{-q.x, -q.y, -q.z, -q.w};
    }
    float w = a.weight;
    total += w;
    scale = Vector3{scale.x + s.x * w, scale.y + s.y * w, scale.z + s.z * w};
    move = Vector3{move.x + t.x * w, move.y + t.y * w, move.z + t.z * w};
    // Rotation is a weighted sum normalised afterwards rather than divided by total. Scale and
    // move are weighted means, e.g. weights 1 and 3 give (a + 3b) / 4.
    turn = KitQuat{turn.x + q.x * w, turn.y + q.y * w, turn.z + q.z * w, turn.w + q.w * w};
  }
  // With nothing driving the frame, the file's own local matrix is returned unchanged rather than
  // recomposed from its parts.
  if (!(total > 0)) return kf.local;
  KitTransformParts p;
  p.scale = Vector3{scale.x / total, scale.y / total, scale.z / total};
  p.translation = Vector3{move.x / total, move.y / total, move.z / total};
  p.rotation = qnormal(turn);
  return kit_compose(p);
}

// Returns nullptr for an unknown handle, an index out of range or a free slot. It fills *model
// only on success.
KitAttachment* attachment(ModelHandle h, int attach, KitModelInstance** model = nullptr) {
  KitModelInstance* m = kit_model_instance(h);
  if (!m || attach < 0 || attach >= (int)m->attachments.size() || !m->attachments[attach].used)
    return nullptr;
  if (model) *model = m;
  return &m->attachments[attach];
}

}  // namespace

void kit_model_pose(KitModelInstance* m) {
  // Posing is lazy. Every setter below sets pose_dirty, and the frame getters call this before
  // they read.
  if (!m->pose_dirty) return;
  const KitModelFile& f = *m->file;
  m->placement = kit_m4_placement(m->scale, m->rotation, m->position);
  size_t n = f.frames.size();
  m->frame_local.resize(n);
  m->frame_world.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // An override replaces the animated transform completely.
    m->frame_local[i] = m->frame_overridden[i] ? m->frame_override[i] : animated_local(m, (int)i);
    int parent = f.frames[i].parent;
    // Reads the parent's world matrix while looping, so each parent must come before its children
    // in frames. Row vectors put the local matrix first.
    m->frame_world[i] =
        kit_m4_mul(m->frame_local[i], parent >= 0 ? m->frame_world[parent] : m->placement);
  }
  m->palettes.resize(f.meshes.size());
  for (size_t k = 0; k < f.meshes.size(); ++k) {
    const KitModelMesh& mesh = f.meshes[k];
    m->palettes[k].resize(mesh.bones.size());
    for (size_t b = 0; b < mesh.bones.size(); ++b)
      m->palettes[k][b] = kit_m4_mul(mesh.bones[b].offset, m->frame_world[mesh.bones[b].frame]);
  }
  m->pose_dirty = false;
}

Vector3 kit_model_skin_point(const KitModelInstance* m, int mesh, const KitModelVertex& v) {
  const std::vector<Matrix4>& pal = m->palettes[mesh];
  // A first weight of 1 or more uses that bone alone. Otherwise up to four bones are summed with
  // weights that are not renormalised.
  if (v.weight[0] >= 1.0f) return kit_m4_point(v.position, pal[v.bone[0]]);
  Vector3 r{0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    if (v.weight[k] <= 0) continue;
    Vector3 p = kit_m4_point(v.position, pal[v.bone[k]]);
    r = Vector3{r.x + p.x * v.weight[k], r.y + p.y * v.weight[k], r.z + p.z * v.weight[k]};
  }
  return r;
}

// ---- frames ----------------------------------------------------------------------

int GetModelFrameCount(ModelHandle h) {
  KitModelInstance* m = kit_model_instance(h);
  // An unknown handle reports 0 frames.
  return m ? (int)m->file->frames.size() : 0;
}

Vector3 GetModelFramePosition(ModelHandle h, int frame) {
  KitModelInstance* m = kit_model_instance(h);
  // Bad input gives the origin.
  if (!m || frame < 0 || frame >= (int)m->file->frames.size()) return Vector3{0, 0, 0};
  kit_model_pose(m);
  const Matrix4& w = m->frame_world[frame];
  // The world position is row 3 of the frame's world matrix.
  return Vector3{w.m[3][0], w.m[3][1], w.m[3][2]};
}

Matrix4 GetModelFrameLocalMatrix(ModelHandle h, int frame) {
  KitModelInstance* m = kit_model_instance(h);
  // Bad input gives the identity matrix.
  if (!m || frame < 0 || frame >= (int)m->file->frames.size()) return kit_m4_identity();
  kit_model_pose(m);
  return m->frame_local[frame];
}

int SetModelFrameLocalMatrix(ModelHandle h, int frame, Matrix4 matrix) {
  KitModelInstance* m = kit_model_instance(h);
  if (!m || frame < 0 || frame >= (int)m->file->frames.size()) return -1;
  // Any non-finite element rejects the whole matrix, leaving the frame unchanged.
  for (auto& row : matrix.m)
    for (float v : row)
      if (!std::isfinite(v)) return -1;
  // The override lasts until ResetModelFrameLocalMatrix is called.
  m->frame_overridden[frame] = 1;
  m->frame_override[frame] = matrix;
  m->pose_dirty = true;
  return 0;
}

int ResetModelFrameLocalMatrix(ModelHandle h, int frame) {
  KitModelInstance* m = kit_model_instance(h);
  if (!m || frame < 0 || frame >= (int)m->file->frames.size()) return -1;
  // Only the flag is cleared; the stored matrix stays but is ignored.
  m->frame_overridden[frame] = 0;
  m->pose_dirty = true;
  return 0;
}

// ---- attached animations -----------------------------------------------------------

int AttachModelAnimation(ModelHandle h, int animation, ModelHandle source, int flag) {
  kit_trace("AttachModelAnimation", "%d %d %d", h, animation, source);
  KitModelInstance* m = kit_model_instance(h);
  if (!m) return -1;
  // Source -1 takes the model's own file. Otherwise the other model's file is held by shared_ptr.
  std::shared_ptr<const KitModelFile> from = m->file;
  if (source != -1) {
    KitModelInstance* s = kit_model_instance(source);
    if (!s) return -1;
    from = s->file;
  }
  if (animation < 0 || animation >= (int)from->animations.size()) return -1;
  int index = 0;
  while (index < (int)m->attachments.size() && m->attachments[index].used) ++index;
  if (index == (int)m->attachments.size()) m->attachments.emplace_back();
  KitAttachment& a = m->attachments[index];
  // Clears whatever an earlier attachment left in a reused slot.
  a = KitAttachment{};
  a.used = true;
  a.source = from;
  a.animation = animation;
  const KitAnimation& anim = from->animations[animation];
  a.channel_of_frame.assign(m->file->frames.size(), -1);
  // Channels are matched to frames by name, and the first channel with a frame's name wins. Frames
  // without a match keep -1 and are left to the file's transform.
  for (size_t f = 0; f < m->file->frames.size(); ++f)
    for (size_t c = 0; c < anim.channels.size(); ++c)
      if (anim.channels[c].frame_name == m->file->frames[f].name) {
        a.channel_of_frame[f] = (int)c;
        break;
      }
  m->pose_dirty = true;
  return index;
}

int DetachModelAnimation(ModelHandle h, int attach) {
  kit_trace("DetachModelAnimation", "%d %d", h, attach);
  KitModelInstance* m = nullptr;
  KitAttachment* a = attachment(h, attach, &m);
  if (!a) return -1;
  *a = KitAttachment{};
  while (!m->attachments.empty() && !m->attachments.back().used) m->attachments.pop_back();
  m->pose_dirty = true;
  return 0;
}

int SetAttachedAnimationTime(ModelHandle h, int attach, float time) {
  KitModelInstance* m = nullptr;
  KitAttachment* a = attachment(h, attach, &m);
  // Any finite time is accepted; times outside the keys hold the first or last key when sampled.
  if (!a || !std::isfinite(time)) return -1;
  a->time = time;
  m->pose_dirty = true;
  return 0;
}

float GetAttachedAnimationLength(ModelHandle h, int attach) {
  KitAttachment* a = attachment(h, attach);
  // An invalid attachment reports length 0.
  return a ? a->source->animations[a->animation].length : 0.0f;
}

int SetAttachedAnimationWeight(ModelHandle h, int attach, float weight) {
  KitModelInstance* m = nullptr;
  KitAttachment* a = attachment(h, attach, &m);
  if (!a || !std::isfinite(weight)) return -1;
  // Any finite weight is stored, but animated_local ignores weights of 0 or below.
  a->weight = weight;
  m->pose_dirty = true;
  return 0;
}

int GetAttachedAnimationIndex(ModelHandle h, int attach) {
  KitAttachment* a = attachment(h, attach);
  // An invalid attachment gives -1.
  return a ? a->animation : -1;
}
