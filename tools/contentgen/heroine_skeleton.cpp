// The heroine's skeleton and her animation sets: idle loops, the walk cycle,
// the hop, falls, strikes, casting, using an item and the collapse, each as a
// few key poses (rotations per bone, plus the hips' offset) written as matrix
// keys, one key-time unit per game frame.
#include <cmath>

#include "tools/contentgen/heroine.h"

namespace heroine {

namespace {

// One bone. Its position in bone_defs is its bone number, and parent is another bone's number, or
// -1 at the top.
struct BoneDef {
  const char* name;
  int parent;
  Vec3 local;  // bind translation from the parent
};

// Feet at y 0, facing -z, the heroine's left toward +x.
const BoneDef bone_defs[BONE_COUNT] = {
    {"Scene_Root", -1, {0, 0, 0}},
    {"Body", BONE_SCENE_ROOT, {0, 0, 0}},
    {"Root", BONE_SCENE_ROOT, {0, 950, 0}},
    {"Spine", BONE_ROOT, {0, 130, 0}},
    {"Chest", BONE_SPINE, {0, 240, 0}},
    {"Neck", BONE_CHEST, {0, 190, 0}},
    {"Head", BONE_NECK, {0, 90, 0}},
    {"HairTail", BONE_HEAD, {0, 230, 150}},
    {"UpperArm_L", BONE_CHEST, {200, 160, 0}},
    {"Forearm_L", BONE_UPPER_ARM_L, {0, -290, 0}},
    {"Hand_L", BONE_FOREARM_L, {0, -260, 0}},
    {"UpperArm_R", BONE_CHEST, {-200, 160, 0}},
    {"Forearm_R", BONE_UPPER_ARM_R, {0, -290, 0}},
    {"Hand_R", BONE_FOREARM_R, {0, -260, 0}},
    {"Cloak", BONE_CHEST, {0, 170, 110}},
    {"Thigh_L", BONE_ROOT, {110, -50, 0}},
    {"Shin_L", BONE_THIGH_L, {0, -420, 0}},
    {"Foot_L", BONE_SHIN_L, {0, -390, 0}},
    {"Thigh_R", BONE_ROOT, {-110, -50, 0}},
    {"Shin_R", BONE_THIGH_R, {0, -420, 0}},
    {"Foot_R", BONE_SHIN_R, {0, -390, 0}},
};

const float PI = 3.14159265f;

// Rotations (degrees about x, then y, then z) of every bone and the offset of
// the hips. A positive x turn swings a hanging limb forward (toward -z) and
// leans an upright part back.
struct Pose {
  // Indexed by bone number; make_set reads only entries from BONE_ROOT onward.
  Vec3 rot[BONE_COUNT];
  // Added to Root's bind offset only, so it carries the whole body.
  Vec3 hips;
  bool staff_upright;  // the staff hand undoes the arm's turn exactly
};

// Sets every field, since the Pose fields have no initialisers.
Pose zero_pose() {
  Pose p;
  for (Vec3& r : p.rot) r = Vec3{0, 0, 0};
  p.hips = Vec3{0, 0, 0};
  p.staff_upright = false;
  return p;
}

// The staff hand turned back so the staff stays upright whatever the arm does.
void level_staff(Pose* p) { p->staff_upright = true; }

// Arms hanging loosely, the staff upright beside her.
Pose relaxed_pose() {
  Pose p = zero_pose();
  // Opposite signs on the two sides splay both arms outward alike.
  p.rot[BONE_UPPER_ARM_L] = Vec3{0, 0, 8};
  p.rot[BONE_UPPER_ARM_R] = Vec3{0, 0, -8};
  p.rot[BONE_FOREARM_L] = Vec3{8, 0, 0};
  p.rot[BONE_FOREARM_R] = Vec3{8, 0, 0};
  p.rot[BONE_HAIR_TAIL] = Vec3{-3, 0, 0};
  p.rot[BONE_CLOAK] = Vec3{-4, 0, 0};
  level_staff(&p);
  return p;
}

// Weapon ready: the staff hand forward at the waist, feet a little apart.
Pose ready_pose() {
  Pose p = relaxed_pose();
  p.rot[BONE_UPPER_ARM_R] = Vec3{25, 0, -12};
  p.rot[BONE_FOREARM_R] = Vec3{55, 0, 0};
  p.rot[BONE_UPPER_ARM_L] = Vec3{10, 0, 10};
  p.rot[BONE_FOREARM_L] = Vec3{25, 0, 0};
  p.rot[BONE_SPINE] = Vec3{-4, 0, 0};
  p.rot[BONE_THIGH_L] = Vec3{-3, 0, 4};
  p.rot[BONE_THIGH_R] = Vec3{3, 0, -4};
  p.rot[BONE_FOOT_L] = Vec3{3, 0, -4};
  p.rot[BONE_FOOT_R] = Vec3{-3, 0, 4};
  level_staff(&p);
  return p;
}

// Overwrites, rather than adds to, the hips height, the leg x turns and the spine. Thigh 62, shin
// −115 and foot 53 sum to 0 at any depth, so the foot's x turns cancel and the sole keeps the
// hips' tilt. Example: depth 0.45 gives hips −117 and thigh 27.9.
void crouch(Pose* p, float depth) {
  // depth 1: knees deeply bent, hips 260 lower.
  p->hips.y = -260.0f * depth;
  p->rot[BONE_THIGH_L].x = p->rot[BONE_THIGH_R].x = 62.0f * depth;
  p->rot[BONE_SHIN_L].x = p->rot[BONE_SHIN_R].x = -115.0f * depth;
  p->rot[BONE_FOOT_L].x = p->rot[BONE_FOOT_R].x = 53.0f * depth;
  p->rot[BONE_SPINE].x = -22.0f * depth;
}

struct Key {
  // In game frames, one key-time unit each.
  int time;
  Pose pose;
};

// Combines the pose's rotation with the bind offset (plus the hips on Root). This gives the full
// local matrix that a key stores.
xfile::Mat4 local_matrix(int bone, const Pose& p) {
  Vec3 t = bone_defs[bone].local;
  if (bone == BONE_ROOT) t = t + p.hips;
  xfile::Mat4 r = xfile::rotation_xyz(p.rot[bone]);
  // With staff_upright set, the hand's own rot entry is ignored. Strikes clear the flag so their
  // hand turns take effect.
  if (bone == BONE_HAND_R && p.staff_upright) {
    // The inverse of the forearm's and upper arm's turns (a rotation's
    // inverse is its transpose), so the hand keeps the chest's orientation.
    xfile::Mat4 arm = xfile::multiply(xfile::rotation_xyz(p.rot[BONE_FOREARM_R]),
                                      xfile::rotation_xyz(p.rot[BONE_UPPER_ARM_R]));
    // Starting from identity keeps the translation and the fourth row and column clear while only
    // the 3×3 block is filled.
    r = xfile::identity();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = arm.m[j][i];
  }
  return xfile::multiply(r, xfile::translation(t));
}

// Makes one track per bone from BONE_ROOT up, each with a key at every Key's time. Bones numbered
// below BONE_ROOT get no track.
xfile::AnimationSet make_set(const char* name, const std::vector<Key>& keys) {
  xfile::AnimationSet s;
  s.name = name;
  for (int b = BONE_ROOT; b < BONE_COUNT; ++b) {
    xfile::Animation a;
    a.frame = bone_defs[b].name;
    for (const Key& k : keys) a.keys.push_back(xfile::MatrixKey{k.time, local_matrix(b, k.pose)});
    s.animations.push_back(a);
  }
  return s;
}

// Keys every 10 frames from 0 to length. With 60 there are 7 keys, and since sin and cos repeat,
// frame 60 equals frame 0 and the loop closes.
std::vector<Key> breathing(const Pose& base, int length) {
  std::vector<Key> keys;
  for (int t = 0; t <= length; t += 10) {
    float s = std::sin(2.0f * PI * t / length);
    Pose p = base;
    p.rot[BONE_CHEST].x += 2.0f * s;
    // Overwritten, not added: 0 at t = 0, down to −8 at half the length.
    p.hips.y = -4.0f + 4.0f * std::cos(2.0f * PI * t / length);
    p.rot[BONE_CLOAK].x += 1.5f * s;
    p.rot[BONE_HAIR_TAIL].x += 1.0f * s;
    keys.push_back(Key{t, p});
  }
  return keys;
}

// Two identical keys, so the pose stays still for length frames.
std::vector<Key> hold(const Pose& p, int length) { return {Key{0, p}, Key{length, p}}; }

// Eleven keys, 2 frames apart. Frame 20 completes the phase and equals frame 0, so the cycle
// loops.
std::vector<Key> walk_cycle() {
  std::vector<Key> keys;
  const Pose base = ready_pose();
  for (int t = 0; t <= 20; t += 2) {
    float ph = 2.0f * PI * t / 20.0f;
    float s = std::sin(ph), c = std::cos(ph);
    Pose p = base;
    p.rot[BONE_THIGH_L].x = 28.0f * s;
    p.rot[BONE_THIGH_R].x = -28.0f * s;
    // Each shin bends only in its half of the cycle. The left reaches −32 at t = 0 and stays at −8
    // while c ≤ 0.
    p.rot[BONE_SHIN_L].x = -8.0f - 24.0f * std::fmax(0.0f, c);
    p.rot[BONE_SHIN_R].x = -8.0f - 24.0f * std::fmax(0.0f, -c);
    // The foot counters part of the leg's turn. Example, t = 5: the left thigh is 28 and the shin
    // −8, so the foot is 3.2 − 8.4 = −5.2.
    p.rot[BONE_FOOT_L].x = -0.4f * p.rot[BONE_SHIN_L].x - 0.3f * p.rot[BONE_THIGH_L].x;
    p.rot[BONE_FOOT_R].x = -0.4f * p.rot[BONE_SHIN_R].x - 0.3f * p.rot[BONE_THIGH_R].x;
    // The left arm swings against the left thigh and the right arm with it, so each arm opposes
    // its own leg.
    p.rot[BONE_UPPER_ARM_L].x = base.rot[BONE_UPPER_ARM_L].x - 22.0f * s;
    p.rot[BONE_UPPER_ARM_R].x = base.rot[BONE_UPPER_ARM_R].x + 12.0f * s;
    level_staff(&p);
    p.rot[BONE_SPINE].x = -6.0f;
    p.rot[BONE_CHEST].y = -5.0f * s;
    p.rot[BONE_ROOT].y = 5.0f * s;
    p.rot[BONE_HAIR_TAIL].x = -12.0f - 6.0f * std::cos(2.0f * ph);
    p.rot[BONE_CLOAK].x = -14.0f - 5.0f * std::cos(2.0f * ph);
    // The hips bob twice per cycle and surge forward with each step; the game
    // holds the forward part still so she advances only by her cell step.
    p.hips.y = -25.0f + 25.0f * std::cos(2.0f * ph);
    // At t = 5 the hips are 50 lower and 50 forward. At t = 10 both are back at 0.
    p.hips.z = -50.0f * (0.5f - 0.5f * std::cos(2.0f * ph));
    keys.push_back(Key{t, p});
  }
  return keys;
}

// From standing to a full crouch with the arms back by frame 10. It sinks 20 lower by frame 24 and
// rises to a half crouch, arms forward, at frame 30.
std::vector<Key> hop_crouch() {
  Pose a = ready_pose();
  Pose b = a;
  crouch(&b, 1.0f);
  b.rot[BONE_UPPER_ARM_L].x = b.rot[BONE_UPPER_ARM_R].x = -35.0f;
  level_staff(&b);
  Pose c = b;
  c.hips.y = -280.0f;
  Pose d = a;
  crouch(&d, 0.45f);
  d.rot[BONE_UPPER_ARM_L].x = d.rot[BONE_UPPER_ARM_R].x = 40.0f;
  level_staff(&d);
  return {Key{0, a}, Key{10, b}, Key{24, c}, Key{30, d}};
}

Pose airborne_pose(float tuck) {
  Pose p = ready_pose();
  p.rot[BONE_THIGH_L].x = p.rot[BONE_THIGH_R].x = 45.0f * tuck;
  p.rot[BONE_SHIN_L].x = p.rot[BONE_SHIN_R].x = -80.0f * tuck;
  p.rot[BONE_FOOT_L].x = p.rot[BONE_FOOT_R].x = 35.0f * tuck;
  p.rot[BONE_UPPER_ARM_L] = Vec3{60, 0, 35};
  p.rot[BONE_UPPER_ARM_R] = Vec3{60, 0, -35};
  level_staff(&p);
  p.rot[BONE_HAIR_TAIL].x = -25.0f;
  p.rot[BONE_CLOAK].x = -35.0f;
  return p;
}

std::vector<Key> hop() {
  // A tuck of 1.1 pulls the legs a little tighter mid-air (thigh 49.5 against 45). Frame 20
  // repeats frame 0 so it loops.
  Pose a = airborne_pose(1.0f), b = airborne_pose(1.1f);
  return {Key{0, a}, Key{10, b}, Key{20, a}};
}

std::vector<Key> fall() {
  Pose a = ready_pose();
  a.rot[BONE_UPPER_ARM_L] = Vec3{140, 0, 30};
  a.rot[BONE_UPPER_ARM_R] = Vec3{140, 0, -30};
  a.rot[BONE_THIGH_L].x = a.rot[BONE_THIGH_R].x = 15.0f;
  a.rot[BONE_SHIN_L].x = a.rot[BONE_SHIN_R].x = -30.0f;
  level_staff(&a);
  a.rot[BONE_HAIR_TAIL].x = -35.0f;
  a.rot[BONE_CLOAK].x = -45.0f;
  Pose b = a;
  // The raised arms spread wider at mid-fall and close again by frame 20.
  b.rot[BONE_UPPER_ARM_L].z = 40.0f;
  b.rot[BONE_UPPER_ARM_R].z = -40.0f;
  return {Key{0, a}, Key{10, b}, Key{20, a}};
}

// Positive Root x tips her backward in three stages. By frame 19 the hips are 780 down, leaving
// Root 170 above the feet's origin.
std::vector<Key> knocked_down() {
  Pose a = ready_pose();
  Pose b = a;
  b.rot[BONE_ROOT].x = 30.0f;
  b.hips.y = -100.0f;
  b.rot[BONE_UPPER_ARM_L] = Vec3{70, 0, 40};
  b.rot[BONE_UPPER_ARM_R] = Vec3{70, 0, -40};
  Pose c = b;
  c.rot[BONE_ROOT].x = 75.0f;
  c.hips.y = -650.0f;
  c.rot[BONE_THIGH_L].x = c.rot[BONE_THIGH_R].x = 60.0f;
  c.rot[BONE_UPPER_ARM_L] = Vec3{20, 0, 70};
  c.rot[BONE_UPPER_ARM_R] = Vec3{20, 0, -70};
  Pose d = c;
  d.rot[BONE_ROOT].x = 85.0f;
  d.hips.y = -780.0f;
  d.rot[BONE_THIGH_L].x = d.rot[BONE_THIGH_R].x = 20.0f;
  d.rot[BONE_SHIN_L].x = d.rot[BONE_SHIN_R].x = -10.0f;
  return {Key{0, a}, Key{5, b}, Key{12, c}, Key{19, d}};
}

std::vector<Key> stagger() {
  Pose a = ready_pose();
  Pose b = a;
  b.rot[BONE_SPINE].x = 18.0f;
  b.rot[BONE_CHEST].x = 8.0f;
  b.rot[BONE_HEAD].x = 10.0f;
  // Positive z is backward, so she recoils away from what she faces.
  b.hips.z = 120.0f;
  b.rot[BONE_UPPER_ARM_L].x = 40.0f;
  b.rot[BONE_UPPER_ARM_R].x = 45.0f;
  level_staff(&b);
  Pose c = b;
  c.rot[BONE_SPINE].x = 10.0f;
  c.hips.z = 80.0f;
  return {Key{0, a}, Key{4, b}, Key{12, c}, Key{20, a}};
}

std::vector<Key> draw_weapon() {
  Pose a = relaxed_pose(), c = ready_pose();
  Pose b = c;
  b.rot[BONE_UPPER_ARM_R].x = 60.0f;
  b.rot[BONE_FOREARM_R].x = 70.0f;
  level_staff(&b);
  return {Key{0, a}, Key{4, b}, Key{9, c}};
}

// A swing: wind-up at frame 8, the blow at 13, held to 20, back by 29.
std::vector<Key> strike(int kind) {
  Pose a = ready_pose();
  Pose up = a, blow = a;
  // Clearing the flag lets the hand's rotations below take effect. Kind 12 rises, kind 13 adds the
  // low crouch, and any other kind, such as 10, is the plain swing.
  up.staff_upright = blow.staff_upright = false;  // the staff swings with the arm
  if (kind == 12) {  // upward: from low to high
    up.rot[BONE_UPPER_ARM_R] = Vec3{0, 0, -10};
    up.rot[BONE_FOREARM_R] = Vec3{10, 0, 0};
    up.rot[BONE_HAND_R] = Vec3{-10, 0, 10};
    up.rot[BONE_SPINE].x = -10.0f;
    blow.rot[BONE_UPPER_ARM_R] = Vec3{160, 0, -10};
    blow.rot[BONE_FOREARM_R] = Vec3{10, 0, 0};
    blow.rot[BONE_HAND_R] = Vec3{-20, 0, 10};
    blow.rot[BONE_SPINE].x = 12.0f;
    blow.hips.z = -40.0f;
  } else {
    up.rot[BONE_UPPER_ARM_R] = Vec3{150, 0, -15};
    up.rot[BONE_FOREARM_R] = Vec3{30, 0, 0};
    up.rot[BONE_HAND_R] = Vec3{0, 0, 15};
    up.rot[BONE_SPINE].x = 6.0f;
    blow.rot[BONE_UPPER_ARM_R] = Vec3{55, 0, -5};
    blow.rot[BONE_FOREARM_R] = Vec3{5, 0, 0};
    blow.rot[BONE_HAND_R] = Vec3{15, 0, 5};
    blow.rot[BONE_SPINE].x = -18.0f;
    blow.hips.z = -90.0f;
    blow.rot[BONE_THIGH_L].x = 25.0f;
    blow.rot[BONE_SHIN_L].x = -20.0f;
    blow.rot[BONE_THIGH_R].x = -15.0f;
    if (kind == 13) {  // downward, bending low
      blow.rot[BONE_UPPER_ARM_R].x = 35.0f;
      blow.rot[BONE_HAND_R].x = 40.0f;
      blow.rot[BONE_SPINE].x = -35.0f;
      // crouch replaces the lunge's thigh and shin turns (46.5 and −86.25 at 0.75), sets the hips
      // 195 down, and sets the spine to −16.5. That is why the spine is set again after it.
      crouch(&blow, 0.75f);
      blow.rot[BONE_SPINE].x = -35.0f;
    }
  }
  // The blow is keyed at both 13 and 20, so it holds still between them.
  return {Key{0, a}, Key{8, up}, Key{13, blow}, Key{20, blow}, Key{29, a}};
}

std::vector<Key> cast() {
  Pose a = ready_pose();
  Pose b = a;
  b.rot[BONE_UPPER_ARM_R] = Vec3{160, 0, -10};
  b.rot[BONE_FOREARM_R] = Vec3{10, 0, 0};
  b.staff_upright = true;  // held high, the gem above her head
  b.rot[BONE_UPPER_ARM_L] = Vec3{150, 0, 20};
  b.rot[BONE_FOREARM_L] = Vec3{20, 0, 0};
  b.rot[BONE_HEAD].x = 12.0f;
  b.rot[BONE_SPINE].x = 8.0f;
  b.rot[BONE_CLOAK].x = -25.0f;
  b.rot[BONE_HAIR_TAIL].x = -10.0f;
  Pose c = b;
  c.rot[BONE_UPPER_ARM_R].x = 165.0f;
  c.rot[BONE_UPPER_ARM_L].x = 156.0f;
  c.rot[BONE_CLOAK].x = -32.0f;
  // Alternating b and c four times makes the raised staff pulse before she lowers it.
  return {Key{0, a}, Key{14, b}, Key{24, c}, Key{36, b}, Key{44, c}, Key{59, a}};
}

std::vector<Key> collapse() {
  Pose a = ready_pose();
  Pose b = relaxed_pose();
  crouch(&b, 1.0f);
  b.hips.y = -330.0f;
  b.rot[BONE_SPINE].x = -20.0f;
  b.rot[BONE_HEAD].x = -15.0f;
  Pose c = b;
  c.hips.y = -560.0f;
  c.rot[BONE_THIGH_L].x = c.rot[BONE_THIGH_R].x = 95.0f;
  c.rot[BONE_SHIN_L].x = c.rot[BONE_SHIN_R].x = -160.0f;
  c.rot[BONE_FOOT_L].x = c.rot[BONE_FOOT_R].x = 65.0f;
  c.rot[BONE_SPINE].x = -28.0f;
  Pose d = c;
  d.rot[BONE_ROOT].x = -45.0f;
  d.hips.y = -600.0f;
  d.rot[BONE_THIGH_L].x = d.rot[BONE_THIGH_R].x = 120.0f;
  d.rot[BONE_SHIN_L].x = d.rot[BONE_SHIN_R].x = -150.0f;
  d.rot[BONE_UPPER_ARM_L] = Vec3{60, 0, 10};
  d.rot[BONE_UPPER_ARM_R] = Vec3{60, 0, -10};
  // Built from zero_pose, so staff_upright is false and the hand follows the outstretched arm.
  // With the hips 820 down, Root lies 130 above the feet's origin.
  Pose e = zero_pose();  // face down, arms stretched past her head
  e.rot[BONE_ROOT].x = -86.0f;
  e.hips.y = -820.0f;
  e.rot[BONE_UPPER_ARM_L] = Vec3{170, 0, 15};
  e.rot[BONE_UPPER_ARM_R] = Vec3{170, 0, -15};
  e.rot[BONE_HEAD] = Vec3{0, 30, 0};
  e.rot[BONE_HAIR_TAIL].x = 20.0f;
  e.rot[BONE_CLOAK].x = 10.0f;
  return {Key{0, a}, Key{20, b}, Key{45, c}, Key{70, d}, Key{95, e}, Key{119, e}};
}

std::vector<Key> use_item() {
  Pose a = ready_pose();
  Pose b = a;
  b.rot[BONE_UPPER_ARM_L] = Vec3{45, 0, 8};
  b.rot[BONE_FOREARM_L] = Vec3{115, 0, 0};
  b.rot[BONE_HEAD].x = 8.0f;
  Pose c = b;
  c.rot[BONE_HEAD].x = 15.0f;
  return {Key{0, a}, Key{12, b}, Key{20, c}, Key{36, c}, Key{49, a}};
}

}  // namespace

// Entry i equals the final key time of the i-th set that add_animations pushes. For example, Draw
// is entry 9 and its last key is at 9, and Collapse ends at 119.
const int animation_lengths[18] = {60, 20, 20, 30, 20, 19, 20, 20, 20,
                                   9,  29, 60, 29, 29, 59, 20, 119, 49};

// Frames are pushed in bone_defs order, so frame index equals bone number and the parent indices
// carry over unchanged. Bind frames are translations only.
xfile::Model make_skeleton() {
  xfile::Model m;
  for (const BoneDef& b : bone_defs) {
    xfile::Frame f;
    f.name = b.name;
    f.parent = b.parent;
    f.local = xfile::translation(b.local);
    m.frames.push_back(f);
  }
  return m;
}

// Sums bind offsets up the parent chain. This is the bind position only because bind frames have
// no rotation. Example: Head gives (0, 1600, 0) and Hand_L gives (200, 930, 0).
Vec3 bone_position(int bone) {
  Vec3 p{0, 0, 0};
  while (bone >= 0) {
    p = p + bone_defs[bone].local;
    bone = bone_defs[bone].parent;
  }
  return p;
}

// The push order fixes each set's index, which animation_lengths follows.
void add_animations(xfile::Model* model) {
  const Pose relaxed = relaxed_pose(), ready = ready_pose();
  model->sets.push_back(make_set("Idle", breathing(relaxed, 60)));
  model->sets.push_back(make_set("Spare1", hold(relaxed, 20)));
  model->sets.push_back(make_set("Spare2", hold(relaxed, 20)));
  model->sets.push_back(make_set("HopCrouch", hop_crouch()));
  model->sets.push_back(make_set("Hop", hop()));
  model->sets.push_back(make_set("Knocked", knocked_down()));
  model->sets.push_back(make_set("Stagger", stagger()));
  model->sets.push_back(make_set("Fall", fall()));
  model->sets.push_back(make_set("Walk", walk_cycle()));
  model->sets.push_back(make_set("Draw", draw_weapon()));
  model->sets.push_back(make_set("Strike", strike(10)));
  model->sets.push_back(make_set("IdleReady", breathing(ready, 60)));
  model->sets.push_back(make_set("StrikeUp", strike(12)));
  model->sets.push_back(make_set("StrikeDown", strike(13)));
  model->sets.push_back(make_set("Cast", cast()));
  model->sets.push_back(make_set("Spare15", hold(ready, 20)));
  model->sets.push_back(make_set("Collapse", collapse()));
  model->sets.push_back(make_set("UseItem", use_item()));
}

}  // namespace heroine
