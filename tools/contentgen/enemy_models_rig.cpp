// The enemies' shared bone layout, placed per body plan, and their ten
// animation sets: idle, notice, attack, second idle, flinch, down, move,
// special, upward and downward attack. Each set is sampled from a pose that
// is a function of its progress, so every plan gets all ten from one place.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/enemy_models.h"

namespace enemy {

namespace {

const float PI = 3.14159265f;

// Name and parent of every frame, indexed by Bone. Each parent index is lower than its child's, so
// following parents always ends at -1 and a loop in index order reaches a parent before its
// children. The fill-in at the end of plan_rig and the carries walk in add_animations both rely on
// this.
const struct {
  const char* name;
  int parent;
} bone_defs[B_COUNT] = {
    {"Scene_Root", -1}, {"Body", B_SCENE},    {"Root", B_SCENE},    {"Spine", B_ROOT},
    {"Head", B_SPINE},  {"Arm_L", B_SPINE},   {"Hand_L", B_ARM_L},  {"Arm_R", B_SPINE},
    {"Hand_R", B_ARM_R}, {"Wing_L", B_SPINE}, {"Wing_R", B_SPINE},  {"FrontLeg_L", B_SPINE},
    {"FrontLeg_R", B_SPINE}, {"Leg_L", B_ROOT}, {"Foot_L", B_LEG_L}, {"Leg_R", B_ROOT},
    {"Foot_R", B_LEG_R}, {"Tail", B_ROOT},
};

// One sampled pose: per-bone rotations in degrees about x, y and z, and offsets in model units (a
// body 1000 tall) that local_matrix multiplies by unit. root_scale is read only for the root bone.
struct Pose {
  Vec3 rot[B_COUNT];
  Vec3 off[B_COUNT];
  Vec3 root_scale;
};

// The rest pose every animation starts from. pose_at only adds to these fields, so a bone an
// animation never touches keeps its bind transform.
Pose zero_pose() {
  Pose p;
  for (int b = 0; b < B_COUNT; ++b) p.rot[b] = p.off[b] = Vec3{0, 0, 0};
  p.root_scale = Vec3{1, 1, 1};
  return p;
}

// A half sine over a..b: bump(0.5, 0, 1) = sin(π/2) = 1 and bump(0.25, 0, 1) ≈ 0.71. It is zero at
// both ends, so a set shaped by it starts and ends at rest.
float bump(float u, float a, float b) {  // 0 outside a..b, 1 in the middle, smooth
  if (u <= a || u >= b) return 0.0f;
  return std::sin(PI * (u - a) / (b - a));
}

// A cosine ease from 0 to 1 with its input clamped, so ease(0.5) = 0.5 and any u past 1 holds at
// 1. The down set feeds it u*2 so the fall finishes at half time.
float ease(float u) { return 0.5f - 0.5f * std::cos(PI * std::clamp(u, 0.0f, 1.0f)); }

// Idle motion shared by the two idles and laid under the others.
void breathe(const Rig& r, Pose* p, float u, float cycles, float turn) {
  // Both waves run a whole number of periods as u goes from 0 to 1, because pose_at rounds cycles.
  // The first and last keys therefore match and the idle loops without a jump.
  const float s = std::sin(2 * PI * cycles * u), c = std::cos(2 * PI * cycles * u);
  switch (r.motion) {
    case MOVE_HOVER: p->off[B_ROOT].y += 35.0f * s; break;
    case MOVE_BLOB:
      p->root_scale = Vec3{1 - 0.04f * s, 1 + 0.07f * s, 1 - 0.04f * s};
      break;
    default: p->off[B_SPINE].y += 8.0f * s; break;  // feet stay on the floor
  }
  p->rot[B_SPINE].x += 3.0f * s;
  // The head turn makes one sweep per set whatever cycles is; idle A passes a turn of 0.
  p->rot[B_HEAD].y += turn * std::sin(2 * PI * u);
  // The arms swing out between 1 and 11 degrees, mirrored by sign on the right. At u=0, c=1, so
  // they start at 11.
  p->rot[B_ARM_L].z += 6.0f + 5.0f * c;
  p->rot[B_ARM_R].z -= 6.0f + 5.0f * c;
  // Wings beat twice per breath: 30 degrees each way when hovering, 10 otherwise.
  const float flap = r.motion == MOVE_HOVER ? 30.0f : 10.0f;
  const float f = std::sin(2 * PI * cycles * 2 * u);
  p->rot[B_WING_L].z += flap * f;
  p->rot[B_WING_R].z -= flap * f;
  p->rot[B_TAIL].y += 15.0f * s;
  if (r.motion == MOVE_HOVER) {  // trailing tails and tentacles sway
    p->rot[B_LEG_L].x += 10.0f * s, p->rot[B_LEG_R].x -= 10.0f * s;
    p->rot[B_FLEG_L].z += 10.0f * c, p->rot[B_FLEG_R].z -= 10.0f * c;
    p->rot[B_TAIL].x += 12.0f * c;
  }
}

Pose pose_at(const Rig& r, int anim, float u, int length) {
  Pose p = zero_pose();
  const float rise = r.joint[B_ROOT].y;
  const float cycles = std::max(1.0f, std::round(length / 60.0f));
  switch (anim) {
    case 0:  // idle A
      breathe(r, &p, u, cycles, 0.0f);
      break;
    case 3:  // idle B: looks about
      breathe(r, &p, u, cycles, 20.0f);
      break;
    case 1: {  // notice: rears up, arms and wings high
      // Rearing follows one bump over the whole set, so notice begins and ends in the rest pose;
      // the wings beat three times meanwhile.
      const float b = bump(u, 0.0f, 1.0f);
      p.off[B_ROOT].y += (r.motion == MOVE_BLOB ? 40.0f : 90.0f) * b;
      p.rot[B_HEAD].x -= 20.0f * b;
      p.rot[B_SPINE].x += 12.0f * b;
      p.rot[B_ARM_L].z += 70.0f * b, p.rot[B_ARM_R].z -= 70.0f * b;
      p.rot[B_WING_L].z += 45.0f * std::sin(6 * PI * u), p.rot[B_WING_R].z -= 45.0f * std::sin(6 * PI * u);
      p.rot[B_FLEG_L].x -= 35.0f * b, p.rot[B_FLEG_R].x -= 35.0f * b;  // a horse rears
      if (r.motion == MOVE_BLOB) p.root_scale = Vec3{1 - 0.15f * b, 1 + 0.3f * b, 1 - 0.15f * b};
      break;
    }
    case 2:
    case 8:
    case 9: {  // attacks: wind-up, blow, recovery
      // wind peaks at u=0.225 and blow at u=0.55. They overlap between 0.3 and 0.45, so the blow
      // starts while the wind-up eases off. Set 8 leans back and leaps, set 9 leans far forward
      // and dips, and set 2 lies between them.
      const float wind = bump(u, 0.0f, 0.45f), blow = bump(u, 0.3f, 0.8f);
      const float lean = anim == 8 ? 25.0f : anim == 9 ? -55.0f : -35.0f;
      p.rot[B_SPINE].x += 18.0f * wind + lean * blow;
      // Front is -z, so subtracting lunges forward. For a root at 470, a full blow moves the spine
      // 0.15*470+30 = 100.5 units.
      p.off[B_SPINE].z -= 0.15f * rise * blow + 30.0f * blow;
      if (anim == 8) p.off[B_ROOT].y += 90.0f * blow;  // a leap
      if (anim == 9) p.off[B_SPINE].y -= 50.0f * blow;
      p.rot[B_HEAD].x += (anim == 8 ? -30.0f : 25.0f) * blow;
      const float swing = anim == 8 ? 160.0f : 95.0f;
      p.rot[B_ARM_R].x += -40.0f * wind + swing * blow;
      p.rot[B_ARM_L].x += -20.0f * wind + 0.6f * swing * blow;
      p.rot[B_FLEG_L].x += 40.0f * blow, p.rot[B_FLEG_R].x += 30.0f * blow;
      p.rot[B_WING_L].z += 40.0f * wind - 30.0f * blow, p.rot[B_WING_R].z -= 40.0f * wind - 30.0f * blow;
      p.rot[B_TAIL].y += 35.0f * blow;
      if (r.motion == MOVE_BLOB)
        p.root_scale = Vec3{1 + 0.1f * wind, 1 - 0.2f * wind + 0.15f * blow, 1 + 0.35f * blow};
      break;
    }
    case 4: {  // flinch
      // The flinch pushes the spine toward +z, back from the front, and lowers it.
      const float b = bump(u, 0.0f, 1.0f);
      p.rot[B_SPINE].x += 28.0f * b;
      p.off[B_SPINE].z += 70.0f * b;
      p.rot[B_HEAD].x -= 20.0f * b;
      p.off[B_SPINE].y -= 20.0f * b;
      p.rot[B_ARM_L].z += 35.0f * b, p.rot[B_ARM_R].z -= 35.0f * b;
      if (r.motion == MOVE_BLOB) p.root_scale = Vec3{1 + 0.2f * b, 1 - 0.3f * b, 1 + 0.2f * b};
      break;
    }
    case 5: {  // down: falls within the first half, then lies still
      // f reaches 1 at u=0.5 and holds there because ease clamps. The fall ends half way through
      // and the body lies still for the rest of the set.
      const float f = ease(u * 2.0f);
      if (r.motion == MOVE_BLOB) {
        p.root_scale = Vec3{1 + 0.5f * f, 1 - 0.75f * f, 1 + 0.5f * f};
        // A blob with its root at 260 sinks 195 units while it flattens.
        p.off[B_ROOT].y -= 0.75f * rise * f;
      } else if (r.motion == MOVE_HOVER) {
        p.off[B_ROOT].y -= 0.7f * rise * f;
        p.rot[B_ROOT].z += 35.0f * f;
        p.rot[B_ROOT].x += 25.0f * f;
        // The second ease stays 0 until u=0.5, then shrinks the hovering body from full size to
        // half by the end.
        const float s = 1.0f - 0.5f * ease(u * 2.0f - 1.0f);
        p.root_scale = Vec3{s, s, s};
      } else if (r.quad) {
        p.rot[B_ROOT].z += 80.0f * f;  // on its side
        p.off[B_ROOT].y -= 0.6f * rise * f;
      } else {
        p.rot[B_ROOT].x += 78.0f * f;  // on its back
        p.off[B_ROOT].y -= 0.78f * rise * f;
        p.rot[B_LEG_L].x += 40.0f * f, p.rot[B_LEG_R].x += 30.0f * f;
      }
      p.rot[B_ARM_L].z += 60.0f * f, p.rot[B_ARM_R].z -= 60.0f * f;
      p.rot[B_HEAD].x += 20.0f * f;
      p.rot[B_WING_L].z -= 40.0f * f, p.rot[B_WING_R].z += 40.0f * f;
      break;
    }
    case 6: {  // move
      // A stride comes every 30 frames, with at least one: a 60-frame set holds 2.
      const float c = std::max(1.0f, std::round(length / 30.0f));
      const float ph = 2 * PI * c * u, s = std::sin(ph);
      switch (r.motion) {
        case MOVE_WALK:
          p.rot[B_LEG_L].x += 30.0f * s, p.rot[B_LEG_R].x -= 30.0f * s;
          // Each foot flexes only in its own half of the stride, where its cosine is positive.
          p.rot[B_FOOT_L].x -= 20.0f * std::max(0.0f, std::cos(ph));
          p.rot[B_FOOT_R].x -= 20.0f * std::max(0.0f, -std::cos(ph));
          p.rot[B_ARM_L].x -= 25.0f * s, p.rot[B_ARM_R].x += 25.0f * s;
          // The body bobs 0..15 units, twice per stride, which is once per step.
          p.off[B_ROOT].y += 7.5f + 7.5f * std::cos(2 * ph);
          p.rot[B_SPINE].x -= 6.0f;
          break;
        case MOVE_GALLOP:
          // The phase offsets 0, 0.6, 1.5 and 2.1 stagger the four legs so no two strike together.
          p.rot[B_FLEG_L].x += 35.0f * s, p.rot[B_FLEG_R].x += 35.0f * std::sin(ph + 0.6f);
          p.rot[B_LEG_L].x -= 35.0f * std::sin(ph + 1.5f), p.rot[B_LEG_R].x -= 35.0f * std::sin(ph + 2.1f);
          p.rot[B_HEAD].x += 10.0f * std::cos(ph);
          p.off[B_ROOT].y += 25.0f * std::fabs(std::cos(ph));
          p.rot[B_TAIL].x -= 20.0f;
          break;
        case MOVE_HOP: {
          // Hop height is |sin|, so the body leaves the floor twice per cycle and lands at every
          // half period.
          const float h = std::fabs(s);
          p.off[B_ROOT].y += 90.0f * h;
          p.rot[B_LEG_L].x -= 30.0f * h, p.rot[B_LEG_R].x -= 30.0f * h;
          p.rot[B_FLEG_L].x += 30.0f * h, p.rot[B_FLEG_R].x += 30.0f * h;
          p.rot[B_WING_L].z += 40.0f * h, p.rot[B_WING_R].z -= 40.0f * h;
          p.rot[B_ARM_L].z += 30.0f * h, p.rot[B_ARM_R].z -= 30.0f * h;
          break;
        }
        case MOVE_BLOB: {
          const float h = std::fabs(s);
          p.off[B_ROOT].y += 60.0f * h;
          p.root_scale = Vec3{1 - 0.12f * h, 1 + 0.2f * h, 1 - 0.12f * h};
          break;
        }
        case MOVE_HOVER:
          // Hovering plans move by breathing at stride rate while leaning forward.
          breathe(r, &p, u, c, 0.0f);
          p.rot[B_SPINE].x -= 15.0f;
          p.rot[B_WING_L].z += 30.0f * s, p.rot[B_WING_R].z -= 30.0f * s;
          break;
      }
      break;
    }
    case 7: {  // special: a turn on the spot with arms high
      const float b = bump(u, 0.0f, 1.0f);
      // A full 360-degree turn, eased, so the last key faces the same way as the first.
      p.rot[B_ROOT].y += 360.0f * ease(u);
      p.off[B_ROOT].y += 70.0f * b;
      p.rot[B_ARM_L].z += 110.0f * b, p.rot[B_ARM_R].z -= 110.0f * b;
      p.rot[B_WING_L].z += 50.0f * b, p.rot[B_WING_R].z -= 50.0f * b;
      p.rot[B_HEAD].x -= 15.0f * b;
      if (r.motion == MOVE_BLOB) p.root_scale = Vec3{1 - 0.1f * b, 1 + 0.25f * b, 1 - 0.1f * b};
      break;
    }
  }
  return p;
}

// Bind translation of bone b from its parent's joint, in file units. The scene root (parent -1)
// measures from the origin, and a bone left at its parent's joint gets a zero offset.
Vec3 bind_local(const Rig& r, int b, float unit) {
  const int parent = bone_defs[b].parent;
  const Vec3 here = r.joint[b], there = parent >= 0 ? r.joint[parent] : Vec3{0, 0, 0};
  return (here - there) * unit;
}

// Key matrix of bone b in pose p. It is the Euler rotation, with the root's non-uniform scale
// combined in only for B_ROOT, followed by the move to the bind offset plus the pose offset scaled
// by unit. PartList::leaf uses the same rotate-then-translate order to turn a leaf about its own
// centre; here it turns each bone about its own joint.
xfile::Mat4 local_matrix(const Rig& r, int b, const Pose& p, float unit) {
  xfile::Mat4 m = xfile::rotation_xyz(p.rot[b]);
  if (b == B_ROOT) {
    xfile::Mat4 s = xfile::identity();
    s.m[0][0] = p.root_scale.x, s.m[1][1] = p.root_scale.y, s.m[2][2] = p.root_scale.z;
    m = xfile::multiply(s, m);
  }
  return xfile::multiply(m, xfile::translation(bind_local(r, b, unit) + p.off[b] * unit));
}

}  // namespace

// Makes one frame per bone in Bone order, with parents taken from the table. The scene root and
// the mesh-holding Body frame stay at the origin, and every other frame sits at its bind offset.
// Meshes are attached afterwards.
xfile::Model make_frames(const Rig& rig, float unit) {
  xfile::Model m;
  for (int b = 0; b < B_COUNT; ++b) {
    xfile::Frame f;
    f.name = bone_defs[b].name;
    f.parent = bone_defs[b].parent;
    f.local = xfile::translation(b <= B_BODY ? Vec3{0, 0, 0} : bind_local(rig, b, unit));
    m.frames.push_back(f);
  }
  return m;
}

// The meshes must already be attached to m's frames, because this reads which bones carry
// vertices. For each of the ten sets it picks key times, samples a pose at each one, and writes
// one animation for each carrying bone from B_ROOT up. The scene and Body frames never get keys.
void add_animations(xfile::Model* m, const Rig& rig, float unit, const EnemyModelFile& f) {
  // Bones that carry vertices, and their parents.
  bool carries[B_COUNT] = {};
  // Marks every bone a vertex is weighted to, and all of its ancestors, since moving a parent
  // moves the child.
  for (const xfile::Frame& fr : m->frames)
    for (const xfile::Mesh& mesh : fr.meshes)
      for (int b : mesh.bone_of_vertex)
        for (int k = b; k >= 0; k = bone_defs[k].parent) carries[k] = true;
  // The root is always animated because it carries the body's lift, turn and blob scale.
  carries[B_ROOT] = true;
  static const char* const names[10] = {"IdleA",  "Notice", "Attack",  "IdleB",     "Damage",
                                        "Down",   "Move",   "Special", "AttackUp", "AttackDown"};
  for (int a = 0; a < 10; ++a) {
    const int length = set_length(f, a);
    // Keys fall about every eighth of the set, at least 5 frames apart, and the end frame is
    // always added. 100 frames give step 12 and keys 0, 12, ..., 96, 100; 30 frames give 0, 5,
    // ..., 25, 30.
    const int step = std::max(5, length / 8);
    std::vector<int> times;
    for (int t = 0; t < length; t += step) times.push_back(t);
    times.push_back(length);
    std::vector<Pose> poses;
    // Progress runs from 0 at the first key to exactly 1 at the last.
    for (int t : times) poses.push_back(pose_at(rig, a, (float)t / (float)length, length));
    xfile::AnimationSet set;
    set.name = names[a];
    for (int b = B_ROOT; b < B_COUNT; ++b) {
      if (!carries[b]) continue;  // no part hangs on it
      // Bones the plan does not move keep two keys of their bind pose.
      bool moves = false;
      for (const Pose& p : poses)
        if (std::fabs(p.rot[b].x) + std::fabs(p.rot[b].y) + std::fabs(p.rot[b].z) +
                std::fabs(p.off[b].x) + std::fabs(p.off[b].y) + std::fabs(p.off[b].z) >
            0.001f)
          moves = true;
      // The movement test ignores root_scale, so the root is forced on to keep a blob's
      // squash-only poses.
      if (b == B_ROOT) moves = true;
      xfile::Animation an;
      an.frame = bone_defs[b].name;
      for (size_t k = 0; k < times.size(); ++k) {
        // Still bones keep only their first and last keys, and both hold the bind transform.
        if (!moves && k != 0 && k + 1 != times.size()) continue;
        an.keys.push_back(xfile::MatrixKey{times[k], local_matrix(rig, b, poses[k], unit)});
      }
      set.animations.push_back(an);
    }
    m->sets.push_back(set);
  }
}

Rig plan_rig(const Look& look) {
  Rig r;
  // at sets a joint in model units; pair places the left bone at +x and mirrors the right one to
  // -x.
  auto at = [&](int b, float x, float y, float z) { r.joint[b] = Vec3{x, y, z}; };
  // Defaults: every bone at its parent's joint.
  for (int b = 0; b < B_COUNT; ++b) r.joint[b] = Vec3{0, 0, 0};
  r.motion = MOVE_WALK;
  r.wings = r.legs = r.quad = r.arms = r.tail = false;
  auto pair = [&](int l, int rr, float x, float y, float z) { at(l, x, y, z), at(rr, -x, y, z); };
  switch (look.plan) {
    case PLAN_BLOB:
      at(B_ROOT, 0, 260, 0), at(B_SPINE, 0, 360, 0), at(B_HEAD, 0, 500, 0);
      r.motion = MOVE_BLOB;
      break;
    case PLAN_QUADRUPED:
      at(B_ROOT, 0, 560, 0), at(B_SPINE, 0, 590, -200), at(B_HEAD, 0, 860, -420);
      pair(B_FLEG_L, B_FLEG_R, 110, 520, -230), pair(B_LEG_L, B_LEG_R, 110, 520, 230);
      pair(B_FOOT_L, B_FOOT_R, 110, 260, 250), at(B_TAIL, 0, 650, 380);
      r.motion = MOVE_GALLOP, r.quad = r.legs = r.tail = true;
      break;
    case PLAN_RABBIT:
      at(B_ROOT, 0, 330, 0), at(B_SPINE, 0, 360, -80), at(B_HEAD, 0, 560, -200);
      pair(B_FLEG_L, B_FLEG_R, 90, 260, -150), pair(B_LEG_L, B_LEG_R, 110, 300, 140);
      pair(B_FOOT_L, B_FOOT_R, 110, 120, 140), at(B_TAIL, 0, 360, 300);
      r.motion = MOVE_HOP, r.quad = r.legs = r.tail = true;
      break;
    case PLAN_BIRD:
      at(B_ROOT, 0, 420, 0), at(B_SPINE, 0, 520, 0), at(B_HEAD, 0, 730, -20);
      pair(B_WING_L, B_WING_R, 220, 600, 20), pair(B_LEG_L, B_LEG_R, 90, 220, 0);
      pair(B_FOOT_L, B_FOOT_R, 90, 40, -20), at(B_TAIL, 0, 300, 200);
      // Only bird style 2, the spread-winged one, hovers; the other styles hop.
      r.motion = look.style == 2 ? MOVE_HOVER : MOVE_HOP, r.wings = r.legs = r.tail = true;
      break;
    case PLAN_GHOST:
      at(B_ROOT, 0, 450, 0), at(B_SPINE, 0, 580, 0), at(B_HEAD, 0, 760, 0);
      pair(B_ARM_L, B_ARM_R, 210, 600, -20), pair(B_HAND_L, B_HAND_R, 300, 430, -110);
      at(B_TAIL, 0, 260, 60);
      r.motion = MOVE_HOVER, r.arms = r.tail = true;
      break;
    case PLAN_FACE_GHOST:
      at(B_ROOT, 0, 520, 0), at(B_SPINE, 0, 540, 0), at(B_HEAD, 0, 560, 0);
      pair(B_ARM_L, B_ARM_R, 330, 420, -60), pair(B_HAND_L, B_HAND_R, 420, 330, -120);
      at(B_TAIL, 0, 200, 100);
      r.motion = MOVE_HOVER, r.arms = r.tail = true;
      break;
    case PLAN_ORB:
      at(B_ROOT, 0, 520, 0), at(B_SPINE, 0, 540, 0), at(B_HEAD, 0, 620, 0);
      pair(B_ARM_L, B_ARM_R, 260, 540, 0), pair(B_HAND_L, B_HAND_R, 330, 470, -80);
      at(B_TAIL, 0, 330, 60);
      r.motion = MOVE_HOVER, r.arms = r.tail = true;
      break;
    case PLAN_EYE:
    case PLAN_JELLY:
      at(B_ROOT, 0, 600, 0), at(B_SPINE, 0, 620, 0), at(B_HEAD, 0, 700, 0);
      pair(B_LEG_L, B_LEG_R, 150, 420, 40), pair(B_FLEG_L, B_FLEG_R, 110, 460, -110);
      at(B_TAIL, 0, 420, 150);
      r.motion = MOVE_HOVER;
      break;
    case PLAN_CROWN:
    case PLAN_CRYSTAL:
    case PLAN_BLADE:
      at(B_ROOT, 0, 520, 0), at(B_SPINE, 0, 540, 0), at(B_HEAD, 0, 720, 0);
      pair(B_ARM_L, B_ARM_R, 380, 520, 0), pair(B_HAND_L, B_HAND_R, 380, 520, 0);
      pair(B_WING_L, B_WING_R, 70, 640, 40);
      // Crowns and crystals get wing joints, but only the blade sets the wings flag.
      r.motion = MOVE_HOVER, r.wings = look.plan == PLAN_BLADE;
      break;
    case PLAN_CUBE:
      at(B_ROOT, 0, 450, 0), at(B_SPINE, 0, 480, 0), at(B_HEAD, 0, 640, 0);
      pair(B_LEG_L, B_LEG_R, 190, 140, 0), pair(B_FOOT_L, B_FOOT_R, 190, 50, -20);
      r.motion = MOVE_HOP, r.legs = true;
      break;
    case PLAN_MUSHROOM:
      at(B_ROOT, 0, 300, 0), at(B_SPINE, 0, 420, 0), at(B_HEAD, 0, 620, 0);
      pair(B_ARM_L, B_ARM_R, 160, 440, 0), pair(B_HAND_L, B_HAND_R, 250, 300, -20);
      pair(B_LEG_L, B_LEG_R, 100, 200, 0), pair(B_FOOT_L, B_FOOT_R, 100, 40, -20);
      r.motion = MOVE_WALK, r.arms = r.legs = true;
      break;
    case PLAN_FLOWER:
      at(B_ROOT, 0, 120, 0), at(B_SPINE, 0, 380, 0), at(B_HEAD, 0, 720, 0);
      pair(B_ARM_L, B_ARM_R, 60, 330, 0), pair(B_HAND_L, B_HAND_R, 330, 420, 0);
      r.motion = MOVE_HOP, r.arms = true;
      break;
    case PLAN_TREE:
      at(B_ROOT, 0, 300, 0), at(B_SPINE, 0, 560, 0), at(B_HEAD, 0, 800, 0);
      pair(B_ARM_L, B_ARM_R, 150, 640, 0), pair(B_HAND_L, B_HAND_R, 380, 720, 0);
      pair(B_LEG_L, B_LEG_R, 110, 200, 0), pair(B_FOOT_L, B_FOOT_R, 170, 40, 0);
      r.motion = MOVE_WALK, r.arms = r.legs = true;
      break;
    case PLAN_GOLEM:
      at(B_ROOT, 0, 420, 0), at(B_SPINE, 0, 560, 0), at(B_HEAD, 0, 850, -40);
      pair(B_ARM_L, B_ARM_R, 280, 760, 0), pair(B_HAND_L, B_HAND_R, 320, 400, -40);
      pair(B_LEG_L, B_LEG_R, 130, 400, 0), pair(B_FOOT_L, B_FOOT_R, 130, 80, 0);
      r.motion = MOVE_WALK, r.arms = r.legs = true;
      break;
    case PLAN_FIGURE:
    case PLAN_DRAGONKIN:
      at(B_ROOT, 0, 470, 0), at(B_SPINE, 0, 620, 0), at(B_HEAD, 0, 830, 0);
      pair(B_ARM_L, B_ARM_R, 140, 760, 0), pair(B_HAND_L, B_HAND_R, 165, 520, -20);
      pair(B_WING_L, B_WING_R, 70, 720, 90), pair(B_LEG_L, B_LEG_R, 80, 460, 0);
      pair(B_FOOT_L, B_FOOT_R, 80, 60, 0), at(B_TAIL, 0, 430, 90);
      r.motion = MOVE_WALK, r.arms = r.legs = true;
      if (look.plan == PLAN_DRAGONKIN) r.wings = r.tail = true;
      if (look.plan == PLAN_FIGURE) {
        const int s = look.style;
        // Each figure style picks its own wings, tail and motion. Fairy, pixie, angel and demon
        // have wings, only the demon has a tail, and the seer, angel and necro float.
        r.wings = s == FIG_FAIRY || s == FIG_PIXIE || s == FIG_ANGEL || s == FIG_DEMON;
        r.tail = s == FIG_DEMON;
        if (s == FIG_SEER || s == FIG_ANGEL || s == FIG_NECRO) r.motion = MOVE_HOVER;
      }
      break;
  }
  // Bones a plan leaves out sit at their parent's joint.
  for (int b = B_ROOT; b < B_COUNT; ++b) {
    const Vec3 j = r.joint[b];
    if (j.x == 0 && j.y == 0 && j.z == 0) r.joint[b] = r.joint[bone_defs[b].parent];
  }
  return r;
}

}  // namespace enemy
