// The heroine's weapons and hats: each file carries the body's skeleton so the
// body's animations drive it by frame name; a weapon hangs in the right hand's
// frame (its blade or hammer head forward along -z, a rod upright like the
// staff), a hat sits in the head's frame over her hair.
#include <cmath>

#include "tools/contentgen/heroine.h"

namespace heroine {

namespace {

// Selects which meshes weapon_meshes builds and how `length` and `width` are read.
enum WeaponKind { ROD, HAMMER, SWORD };

// One row per weapon id in the game's model table. make_weapon finds rows by `id`.
struct WeaponLook {
  int id;
  WeaponKind kind;
  float length;      // blade or shaft beyond the hand
  float width;       // blade width or hammer head size
  int main[3];       // blade, hammer head or rod shaft
  int accent[3];     // hilt, shaft or gem
  // Used for hammer heads and sword blades; the rod's gem has a fixed glow instead.
  float glow;        // emissive share of the main colour
};

// An id with no row here gives a skeleton without meshes, which generate_heroine rejects.
const WeaponLook weapon_looks[] = {
    {21, ROD, 840, 0, {140, 95, 55}, {255, 80, 60}, 0.0f},
    {22, ROD, 880, 0, {235, 235, 225}, {120, 255, 140}, 0.0f},
    {31, HAMMER, 800, 240, {120, 120, 130}, {130, 90, 55}, 0.0f},
    {32, HAMMER, 820, 260, {190, 195, 205}, {110, 75, 45}, 0.0f},
    {41, HAMMER, 820, 260, {220, 70, 40}, {90, 60, 40}, 0.2f},
    {42, HAMMER, 820, 260, {60, 130, 230}, {90, 60, 40}, 0.2f},
    {43, HAMMER, 820, 260, {80, 200, 110}, {90, 60, 40}, 0.2f},
    {44, HAMMER, 820, 260, {190, 150, 70}, {90, 60, 40}, 0.2f},
    {45, HAMMER, 840, 280, {245, 235, 180}, {200, 170, 90}, 0.3f},
    {46, HAMMER, 840, 280, {90, 60, 130}, {50, 40, 60}, 0.2f},
    {51, SWORD, 700, 34, {200, 205, 215}, {110, 70, 45}, 0.0f},
    {52, SWORD, 1000, 36, {215, 220, 230}, {60, 60, 90}, 0.0f},
    {53, SWORD, 900, 52, {200, 140, 70}, {90, 60, 40}, 0.0f},
    {57, SWORD, 950, 40, {200, 40, 50}, {40, 30, 30}, 0.1f},
    {61, SWORD, 950, 40, {240, 90, 40}, {150, 40, 30}, 0.35f},
    {62, SWORD, 950, 40, {80, 160, 250}, {40, 70, 150}, 0.35f},
    {63, SWORD, 950, 40, {100, 230, 130}, {40, 120, 60}, 0.35f},
    {64, SWORD, 950, 40, {220, 180, 80}, {120, 90, 40}, 0.35f},
};

enum HatKind { MAGE_HAT, CROWN, RIBBON };

// One row per hat id; `main` colours the body of the hat and `accent` the band or gems.
struct HatLook {
  int id;
  HatKind kind;
  int main[3];
  int accent[3];
};

const HatLook hat_looks[] = {
    {31, MAGE_HAT, {40, 50, 120}, {230, 190, 70}},
    {32, MAGE_HAT, {110, 50, 150}, {230, 190, 70}},
    {33, MAGE_HAT, {35, 30, 40}, {200, 60, 70}},
    {41, CROWN, {235, 195, 70}, {220, 40, 60}},
    {42, CROWN, {210, 215, 225}, {60, 110, 230}},
    {43, CROWN, {230, 150, 130}, {60, 200, 110}},
    {51, RIBBON, {220, 40, 60}, {220, 40, 60}},
    {61, RIBBON, {250, 150, 190}, {250, 150, 190}},
    {62, RIBBON, {80, 130, 230}, {80, 130, 230}},
    {63, RIBBON, {80, 190, 100}, {80, 190, 100}},
    {64, RIBBON, {250, 220, 80}, {250, 220, 80}},
    {65, RIBBON, {245, 245, 245}, {245, 245, 245}},
};

xfile::Material mat(const int c[3], float glow = 0.0f) { return xfile::colour(c[0], c[1], c[2], glow); }

xfile::Mesh named(const char* name) {
  xfile::Mesh m;
  m.name = name;
  return m;
}

// The hand's centre in the right hand's frame.
const Vec3 grip{0, -50, 0};

// Coordinates are in the right hand's frame, offset from `grip`. The meshes are appended to `out`,
// which is that frame's mesh list.
void weapon_meshes(const WeaponLook& w, std::vector<xfile::Mesh>* out) {
  static const int steel[3] = {190, 190, 200};
  switch (w.kind) {
    case ROD: {
      xfile::Mesh shaft = named("rod_shaft");
      // The rod runs upright from 800 below the grip to `length` above it, like the staff. The gem
      // sits 80 above the top, and the ring covers the joint from -20 to +30 around it.
      add_tube(&shaft, grip + Vec3{0, -800, 0}, grip + Vec3{0, w.length, 0}, 20, 20, 17, 17, 10);
      shaft.material = mat(w.main);
      xfile::Mesh gem = named("rod_gem");
      add_ellipsoid(&gem, grip + Vec3{0, w.length + 80, 0}, Vec3{50, 80, 50}, 12, 8);
      gem.material = mat(w.accent, 0.5f);
      xfile::Mesh ring = named("rod_ring");
      add_tube(&ring, grip + Vec3{0, w.length - 20, 0}, grip + Vec3{0, w.length + 30, 0}, 28, 28,
               58, 58, 12);
      ring.material = mat(steel, 0.1f);
      out->push_back(shaft), out->push_back(gem), out->push_back(ring);
      break;
    }
    case HAMMER: {
      xfile::Mesh shaft = named("hammer_shaft");
      // The shaft runs along z from 110 behind the grip to `length` forward (-z). The head is a
      // box centred at z -length. For id 31 (800, 240) the box spans x ±120, y ±84 and z -872 to
      // -728.
      add_tube(&shaft, grip + Vec3{0, 0, 110}, grip + Vec3{0, 0, -w.length}, 20, 20, 18, 18, 10);
      shaft.material = mat(w.accent);
      xfile::Mesh head = named("hammer_head");
      float h = w.width;
      add_box(&head, grip + Vec3{-h * 0.5f, -h * 0.35f, -w.length - h * 0.3f},
              grip + Vec3{h * 0.5f, h * 0.35f, -w.length + h * 0.3f});
      head.material = mat(w.main, w.glow);
      out->push_back(shaft), out->push_back(head);
      break;
    }
    case SWORD: {
      xfile::Mesh hilt = named("sword_hilt");
      // The pommel sits at z 100 behind the hilt, and the guard spans -90 to -62. The blade
      // therefore begins at -90.
      add_tube(&hilt, grip + Vec3{0, 0, 90}, grip + Vec3{0, 0, -60}, 18, 18, 18, 18, 8);
      add_ellipsoid(&hilt, grip + Vec3{0, 0, 100}, Vec3{26, 26, 26}, 8, 6);
      hilt.material = mat(w.accent);
      xfile::Mesh guard = named("sword_guard");
      add_box(&guard, grip + Vec3{-95, -22, -90}, grip + Vec3{95, 22, -62});
      guard.material = mat(steel, 0.1f);
      xfile::Mesh blade = named("sword_blade");
      // Diamond section: thin across the hand's y, wide across x.
      add_tube(&blade, grip + Vec3{0, 0, -90}, grip + Vec3{0, 0, -90 - w.length * 0.88f}, 10,
               w.width, 9, w.width * 0.9f, 4);
      add_tube(&blade, grip + Vec3{0, 0, -90 - w.length * 0.88f}, grip + Vec3{0, 0, -90 - w.length},
               9, w.width * 0.9f, 1, 1, 4);
      blade.material = mat(w.main, w.glow);
      // A sharper highlight than the default material, so the blade shines.
      blade.material.power = 30.0f;
      for (float& s : blade.material.specular) s = 0.6f;
      out->push_back(hilt), out->push_back(guard), out->push_back(blade);
      break;
    }
  }
}

// Coordinates are in the head's frame. Meshes go straight onto that frame's list, so any hair or
// head meshes already there are kept.
void hat_meshes(const HatLook& h, xfile::Model* model) {
  std::vector<xfile::Mesh>& head = model->frames[BONE_HEAD].meshes;
  // The head's centre is (0, 190, 0) in its frame; its top near y 400.
  switch (h.kind) {
    case MAGE_HAT: {
      xfile::Mesh brim = named("hat_brim");
      add_tube(&brim, Vec3{0, 340, 0}, Vec3{0, 362, 0}, 330, 320, 320, 310, 24);
      xfile::Mesh cone = named("hat_cone");
      add_tube(&cone, Vec3{0, 355, 0}, Vec3{0, 840, 0}, 200, 195, 1, 1, 20);
      // Tipped back a little, as a worn hat sits.
      transform_tail(&brim, 0, xfile::rotation_xyz(Vec3{-8, 0, 0}));
      transform_tail(&cone, 0, xfile::rotation_xyz(Vec3{-14, 0, 0}));
      brim.material = mat(h.main);
      cone.material = mat(h.main);
      xfile::Mesh band = named("hat_band");
      add_tube(&band, Vec3{0, 365, 0}, Vec3{0, 420, 0}, 203, 198, 190, 186, 20);
      transform_tail(&band, 0, xfile::rotation_xyz(Vec3{-14, 0, 0}));
      band.material = mat(h.accent, 0.2f);
      head.push_back(brim), head.push_back(cone), head.push_back(band);
      break;
    }
    case CROWN: {
      xfile::Mesh ring = named("crown_ring");
      add_tube(&ring, Vec3{0, 330, 0}, Vec3{0, 420, 0}, 178, 172, 176, 170, 24);
      for (int k = 0; k < 6; ++k) {
        // Six spikes at 60 degree steps around the rim. Each rises 110 from the ring's top at y
        // 420 and narrows to a point.
        float a = 3.14159265f * 2.0f * k / 6.0f;
        Vec3 base{176.0f * std::cos(a), 420, 170.0f * std::sin(a)};
        add_tube(&ring, base, base + Vec3{0, 110, 0}, 26, 26, 2, 2, 8);
      }
      ring.material = mat(h.main, 0.2f);
      ring.material.power = 30.0f;
      xfile::Mesh gems = named("crown_gems");
      // The gems sit on the front of the ring, at -z.
      add_ellipsoid(&gems, Vec3{0, 375, -180}, Vec3{30, 30, 14}, 10, 6);
      add_ellipsoid(&gems, Vec3{120, 375, -130}, Vec3{20, 20, 12}, 8, 6);
      add_ellipsoid(&gems, Vec3{-120, 375, -130}, Vec3{20, 20, 12}, 8, 6);
      gems.material = mat(h.accent, 0.4f);
      head.push_back(ring), head.push_back(gems);
      break;
    }
    case RIBBON: {
      xfile::Mesh bow = named("ribbon_bow");
      // `first` records where the loop starts, so transform_tail moves only that loop. Each loop
      // is built at the origin, tilted ±25 about z and placed at x ±110, y 330, z 175, behind the
      // head. The knot and tails added later are built in place.
      size_t first = bow.positions.size();
      add_ellipsoid(&bow, Vec3{0, 0, 0}, Vec3{105, 60, 32}, 12, 8);
      transform_tail(&bow, first, xfile::multiply(xfile::rotation_xyz(Vec3{0, 0, 25}),
                                                   xfile::translation(Vec3{110, 330, 175})));
      first = bow.positions.size();
      add_ellipsoid(&bow, Vec3{0, 0, 0}, Vec3{105, 60, 32}, 12, 8);
      transform_tail(&bow, first, xfile::multiply(xfile::rotation_xyz(Vec3{0, 0, -25}),
                                                   xfile::translation(Vec3{-110, 330, 175})));
      add_ellipsoid(&bow, Vec3{0, 330, 195}, Vec3{42, 40, 32}, 10, 6);
      add_tube(&bow, Vec3{25, 310, 205}, Vec3{75, 150, 225}, 22, 8, 30, 8, 6);
      add_tube(&bow, Vec3{-25, 310, 205}, Vec3{-75, 150, 225}, 22, 8, 30, 8, 6);
      bow.material = mat(h.main);
      head.push_back(bow);
      break;
    }
  }
}

}  // namespace

xfile::Model make_weapon(int id) {
  xfile::Model m = make_skeleton();
  for (const WeaponLook& w : weapon_looks)
    if (w.id == id) weapon_meshes(w, &m.frames[BONE_HAND_R].meshes);
  return m;
}

xfile::Model make_hat(int id) {
  xfile::Model m = make_skeleton();
  for (const HatLook& h : hat_looks)
    if (h.id == id) hat_meshes(h, &m);
  return m;
}

}  // namespace heroine
