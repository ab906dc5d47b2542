// The enemies' bodies by plan: solid shapes in a model 1000 units tall (feet
// at 0, front toward -z), each part one mesh in one colour, carried by the
// bone that moves it. Families read apart by outline: a blob, a four-legged
// animal, an owl, a sheet ghost, a floating face, a glowing orb, an eye on
// tentacles, a crown, a cube, a mushroom, a flower, upright figures with
// their gear, a stone giant, a blade, a jellyfish, a walking tree, a crystal.
#include <cmath>

#include "tools/contentgen/enemy_models.h"
#include "tools/contentgen/heroine.h"

namespace enemy {

// Opens a mesh and makes it the target of later shapes. Every shape call uses meshes.back(), so
// begin must come first. The name gets the current mesh count so repeated names stay distinct: a
// mesh named body at index 2 becomes body_2. glow goes to the colour as its emissive share.
void PartList::begin(const char* name, const uint8_t c[3], float glow) {
  xfile::Mesh m;
  m.name = std::string(name) + "_" + std::to_string(meshes.size());
  m.material = xfile::colour(c[0], c[1], c[2], glow);
  meshes.push_back(m);
}

namespace {

const float PI = 3.14159265f;

// Marks the vertices appended since `first` as carried by the current bone.
struct Tail {
  PartList* p;
  size_t first;
  explicit Tail(PartList* pl) : p(pl), first(pl->meshes.back().positions.size()) {}
  ~Tail() {
    xfile::Mesh& m = p->meshes.back();
    m.bone_of_vertex.resize(m.positions.size(), p->bone);
  }
};

}  // namespace

// An ellipsoid with centre c and radii r, on the current bone.
void PartList::sphere(Vec3 c, Vec3 r, int slices, int stacks) {
  Tail t(this);
  heroine::add_ellipsoid(&meshes.back(), c, r, slices, stacks);
}

// A tube from a to b with end radii ra and rb; cone below passes 1 for rb.
void PartList::tube(Vec3 a, Vec3 b, float ra, float rb, int sides) {
  Tail t(this);
  heroine::add_tube(&meshes.back(), a, b, ra, ra, rb, rb, sides);
}

// An axis-aligned box between the corners lo and hi.
void PartList::box(Vec3 lo, Vec3 hi) {
  Tail t(this);
  heroine::add_box(&meshes.back(), lo, hi);
}

// The ellipsoid is built at the origin. Only its own vertices, from first on, are rotated and then
// moved to c, so the leaf turns about its own centre rather than the model origin.
void PartList::leaf(Vec3 c, Vec3 r, Vec3 rot_deg) {
  Tail t(this);
  xfile::Mesh& m = meshes.back();
  size_t first = m.positions.size();
  heroine::add_ellipsoid(&m, Vec3{0, 0, 0}, r, 10, 6);
  heroine::transform_tail(&m, first,
                          xfile::multiply(xfile::rotation_xyz(rot_deg), xfile::translation(c)));
}

namespace {

// Fixed colours for parts that keep their colour whatever the Look.
const uint8_t WHITE[3] = {245, 245, 245};
const uint8_t BLACK[3] = {20, 20, 25};
const uint8_t SKIN[3] = {240, 212, 190};
const uint8_t WOOD[3] = {120, 80, 45};
const uint8_t METAL[3] = {190, 195, 205};

using P = PartList;


// A pair of shapes on the left (+x) and right bones.
template <typename F>
void both(P* p, int left, int right, F shape) {
  p->bone_for(left);
  shape(1.0f);
  p->bone_for(right);
  shape(-1.0f);
}

// Adds two meshes, whites then pupils, both on bone, and leaves the pupils current, so callers
// begin a new part afterwards. The pupils sit half a radius forward of the whites (toward -z), and
// glow lights only the whites. A dx near 0 puts both eyes in one place, which gives a single eye.
void eyes(P* p, int bone, float y, float z, float dx, float r, const uint8_t white[3],
          const uint8_t pupil[3], float glow = 0.0f) {
  p->begin("eyes", white, glow);
  p->bone_for(bone);
  p->sphere(Vec3{dx, y, z}, Vec3{r, r * 1.2f, r * 0.6f}, 8, 5);
  p->sphere(Vec3{-dx, y, z}, Vec3{r, r * 1.2f, r * 0.6f}, 8, 5);
  p->begin("pupils", pupil);
  p->sphere(Vec3{dx, y, z - r * 0.5f}, Vec3{r * 0.45f, r * 0.6f, r * 0.3f}, 6, 4);
  p->sphere(Vec3{-dx, y, z - r * 0.5f}, Vec3{r * 0.45f, r * 0.6f, r * 0.3f}, 6, 4);
}

// A ring of small spheres around the y axis through `c`, tilted about x.
void bead_ring(P* p, Vec3 c, float radius, float bead, int count, float tilt) {
  xfile::Mat4 t = xfile::rotation_xyz(Vec3{tilt, 0, 0});
  for (int i = 0; i < count; ++i) {
    float a = 2 * PI * i / count;
    Vec3 q = xfile::transform_point(Vec3{radius * std::cos(a), 0, radius * std::sin(a)}, t);
    p->sphere(c + q, Vec3{bead, bead, bead}, 6, 4);
  }
}

// A cone from a wide base to a point.
void cone(P* p, Vec3 base, Vec3 tip, float r, int sides = 10) { p->tube(base, tip, r, 1.0f, sides); }

// Ten meshes, in this order: base, body, crest, eyes, pupils, mouth, shine, drip, bubbles, mark.
// Base and body hang on the root, so the squash of MOVE_BLOB stretches the whole mass. The face
// parts follow the spine, and drip and mark follow the head. style picks the mark: 1 ice, 2 blood,
// 3 gold, and any other value the green sprout.
void blob(const Look& L, P* p) {
  p->begin("base", L.accent, L.glow);
  p->bone_for(B_ROOT);
  p->sphere(Vec3{0, 18, 0}, Vec3{390, 18, 360});
  p->begin("body", L.main, L.glow);
  p->sphere(Vec3{0, 260, 0}, Vec3{340, 260, 310}, 16, 9);
  p->begin("crest", L.main, L.glow);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 470, 30}, Vec3{180, 130, 170});
  eyes(p, B_SPINE, 340, -255, 115, 70, WHITE, L.detail);
  // mouth and shine add no bone_for, so they stay on the spine that the eyes left current.
  p->begin("mouth", L.detail);
  p->sphere(Vec3{0, 200, -300}, Vec3{95, 28, 20});
  p->begin("shine", WHITE, 0.6f);
  p->sphere(Vec3{-150, 420, -170}, Vec3{60, 40, 40});
  p->begin("drip", L.accent, L.glow);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 600, 60}, Vec3{60, 80, 60});
  p->begin("bubbles", L.accent, L.glow);
  p->bone_for(B_ROOT);
  p->sphere(Vec3{230, 170, -190}, Vec3{45, 45, 45});
  p->sphere(Vec3{-250, 130, -150}, Vec3{35, 35, 35});
  // The gold crown takes the main colour; the other marks take the accent.
  p->begin("mark", L.style == 3 ? L.main : L.accent, 0.2f);
  p->bone_for(B_HEAD);
  if (L.style == 1) {  // ice: crystals
    cone(p, Vec3{0, 560, 0}, Vec3{0, 800, 20}, 60);
    cone(p, Vec3{90, 520, 20}, Vec3{190, 700, 30}, 45);
    cone(p, Vec3{-90, 520, 20}, Vec3{-190, 700, 30}, 45);
  } else if (L.style == 2) {  // blood: fangs and horns
    cone(p, Vec3{60, 210, -300}, Vec3{60, 130, -310}, 22);
    cone(p, Vec3{-60, 210, -300}, Vec3{-60, 130, -310}, 22);
    cone(p, Vec3{130, 500, 0}, Vec3{200, 660, 20}, 40);
    cone(p, Vec3{-130, 500, 0}, Vec3{-200, 660, 20}, 40);
  } else if (L.style == 3) {  // gold: a crown
    p->tube(Vec3{0, 560, 20}, Vec3{0, 640, 20}, 120, 120, 12);
    // Five spikes 72 degrees apart. The tips stand at radius 120 over bases at 110, so they splay
    // slightly outward.
    for (int i = 0; i < 5; ++i) {
      float a = 2 * PI * i / 5;
      cone(p, Vec3{110 * std::cos(a), 640, 20 + 110 * std::sin(a)},
           Vec3{120 * std::cos(a), 740, 20 + 120 * std::sin(a)}, 30);
    }
  } else {  // green: a leaf sprout
    p->leaf(Vec3{60, 640, 40}, Vec3{90, 20, 40}, Vec3{0, 0, 30});
    p->tube(Vec3{0, 560, 40}, Vec3{0, 650, 40}, 15, 12);
  }
}

// The barrel is on the root, the chest and neck on the spine, and the head parts on the head. Each
// hind leg is split at the Foot joint that plan_rig places at y 260, z 250: the thigh goes on Leg
// and the shin on Foot, so the leg bends there. Each front leg is one tube on FrontLeg. Style 1
// gives fins for ears. Style 2 gives a glowing mane, tail and eyes plus a horn, a thirteenth mesh
// after the usual twelve.
void quadruped(const Look& L, P* p) {
  p->begin("barrel", L.main);
  p->bone_for(B_ROOT);
  p->sphere(Vec3{0, 610, 40}, Vec3{180, 185, 360}, 14, 8);
  p->begin("chest", L.main);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 640, -220}, Vec3{170, 190, 190});
  p->tube(Vec3{0, 700, -280}, Vec3{0, 870, -450}, 100, 72);
  p->begin("head", L.main);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 900, -500}, Vec3{72, 82, 170});
  p->begin("muzzle", L.accent);
  p->sphere(Vec3{0, 870, -640}, Vec3{62, 60, 60});
  p->begin("front_legs", L.main);
  both(p, B_FLEG_L, B_FLEG_R, [&](float s) {
    p->tube(Vec3{110 * s, 560, -230}, Vec3{110 * s, 40, -230}, 62, 42);
  });
  p->begin("hind_legs", L.main);
  both(p, B_LEG_L, B_LEG_R, [&](float s) {
    p->tube(Vec3{110 * s, 580, 230}, Vec3{110 * s, 260, 250}, 80, 48);
  });
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) {
    p->tube(Vec3{110 * s, 260, 250}, Vec3{110 * s, 40, 240}, 46, 40);
  });
  // The hooves are one mesh split over four bones: front hooves follow FrontLeg and hind hooves
  // follow Foot.
  p->begin("hooves", L.detail);
  both(p, B_FLEG_L, B_FLEG_R, [&](float s) { p->box(Vec3{110 * s - 45, 0, -275}, Vec3{110 * s + 45, 45, -185}); });
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->box(Vec3{110 * s - 45, 0, 195}, Vec3{110 * s + 45, 45, 285}); });
  p->begin("tail", L.accent, L.style == 2 ? 0.5f : 0.0f);
  p->bone_for(B_TAIL);
  p->tube(Vec3{0, 660, 380}, Vec3{0, 330, 540}, 55, 20);
  p->begin("mane", L.accent, L.style == 2 ? 0.5f : 0.0f);
  // The mane spans two bones in one mesh: the crest leaf on the spine and the forelock sphere on
  // the head.
  p->bone_for(B_SPINE);
  p->leaf(Vec3{0, 820, -330}, Vec3{28, 150, 70}, Vec3{-35, 0, 0});
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 990, -450}, Vec3{30, 40, 60});
  // Style 2 gives the eyes the detail colour for both whites and pupils, glowing at 0.8.
  eyes(p, B_HEAD, 930, -560, 66, 24, L.style == 2 ? L.detail : WHITE, L.style == 2 ? L.detail : BLACK,
       L.style == 2 ? 0.8f : 0.0f);
  p->begin("ears", L.main);
  both(p, B_HEAD, B_HEAD, [&](float s) {
    if (L.style == 1)  // a kelpie's fins
      p->leaf(Vec3{75 * s, 980, -420}, Vec3{15, 90, 50}, Vec3{0, 0, -25 * s});
    else
      cone(p, Vec3{40 * s, 960, -430}, Vec3{55 * s, 1070, -420}, 25);
  });
  if (L.style == 2) {  // a nightmare's horn
    p->begin("horn", L.detail, 0.5f);
    p->bone_for(B_HEAD);
    cone(p, Vec3{0, 970, -560}, Vec3{0, 1090, -660}, 28);
  }
}

// Body and belly are on the root; head, ears and face on the head; front paws on FrontLeg;
// haunches on Leg; long feet on Foot; and the tail on Tail. The ears lean out by ±10 degrees about
// z. The inner ears sit 22 units further forward and are thinner, so they show on the ears' front
// faces.
void rabbit(const Look& L, P* p) {
  p->begin("body", L.main);
  p->bone_for(B_ROOT);
  p->sphere(Vec3{0, 310, 50}, Vec3{175, 165, 215});
  p->begin("belly", L.accent);
  p->sphere(Vec3{0, 260, -90}, Vec3{125, 115, 100});
  p->begin("head", L.main);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 530, -200}, Vec3{135, 125, 130});
  p->begin("ears", L.main);
  p->leaf(Vec3{60, 770, -170}, Vec3{38, 180, 24}, Vec3{0, 0, -10});
  p->leaf(Vec3{-60, 770, -170}, Vec3{38, 180, 24}, Vec3{0, 0, 10});
  p->begin("inner_ears", L.detail, 0.2f);
  p->leaf(Vec3{62, 770, -192}, Vec3{20, 140, 8}, Vec3{0, 0, -10});
  p->leaf(Vec3{-62, 770, -192}, Vec3{20, 140, 8}, Vec3{0, 0, 10});
  eyes(p, B_HEAD, 560, -300, 72, 26, L.detail, BLACK, 0.5f);
  // The nose stays on the head that the eyes left current.
  p->begin("nose", L.detail);
  p->sphere(Vec3{0, 500, -330}, Vec3{20, 16, 14});
  p->begin("paws", L.main);
  both(p, B_FLEG_L, B_FLEG_R, [&](float s) { p->tube(Vec3{90 * s, 270, -150}, Vec3{90 * s, 20, -180}, 36, 32); });
  p->begin("haunches", L.main);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->sphere(Vec3{125 * s, 200, 140}, Vec3{55, 115, 125}); });
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->sphere(Vec3{115 * s, 25, 70}, Vec3{48, 25, 105}); });
  // The tail is white for every look.
  p->begin("tail", WHITE);
  p->bone_for(B_TAIL);
  p->sphere(Vec3{0, 340, 290}, Vec3{62, 62, 62});
}

// Style 2 spreads its wings: two broad leaves per side, thin in y so they lie flat, in the accent
// colour, plus a crest. This is the style plan_rig makes hover. Other styles fold one tall leaf,
// thin in x, against each side. Legs go on Leg, feet on Foot, and the tail fan on Tail.
void bird(const Look& L, P* p) {
  const bool spread = L.style == 2;
  p->begin("body", L.main, L.glow);
  p->bone_for(B_ROOT);
  p->sphere(Vec3{0, 440, 0}, Vec3{230, 300, 210}, 16, 9);
  p->begin("breast", L.accent);
  p->sphere(Vec3{0, 420, -110}, Vec3{170, 230, 120});
  p->begin("head", L.main, L.glow);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 760, -20}, Vec3{210, 175, 190});
  p->begin("face", L.accent);
  p->sphere(Vec3{85, 770, -165}, Vec3{82, 82, 30});
  p->sphere(Vec3{-85, 770, -165}, Vec3{82, 82, 30});
  eyes(p, B_HEAD, 775, -195, 85, 40, L.detail, BLACK, 0.4f);
  p->begin("beak", L.detail);
  cone(p, Vec3{0, 730, -200}, Vec3{0, 650, -250}, 32, 8);
  p->begin("tufts", L.main);
  // Both ear tufts are on the head, mirrored by the sign.
  both(p, B_HEAD, B_HEAD, [&](float s) { cone(p, Vec3{130 * s, 880, -20}, Vec3{175 * s, 1000, 0}, 45); });
  p->begin("wings", spread ? L.accent : L.main, L.glow);
  both(p, B_WING_L, B_WING_R, [&](float s) {
    if (spread) {
      p->leaf(Vec3{470 * s, 640, 30}, Vec3{330, 30, 150}, Vec3{0, 0, 12 * s});
      p->leaf(Vec3{400 * s, 600, 110}, Vec3{260, 25, 90}, Vec3{0, 20 * s, 5 * s});
    } else {
      p->leaf(Vec3{240 * s, 430, 20}, Vec3{45, 230, 150}, Vec3{0, 0, -8 * s});
    }
  });
  p->begin("legs", L.detail);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{90 * s, 230, 0}, Vec3{90 * s, 40, -20}, 28, 22); });
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->sphere(Vec3{90 * s, 25, -50}, Vec3{60, 25, 75}); });
  p->begin("tail", L.main);
  p->bone_for(B_TAIL);
  p->leaf(Vec3{0, 200, 220}, Vec3{110, 30, 130}, Vec3{-30, 0, 0});
  if (spread) {
    p->begin("crest", L.detail, 0.3f);
    p->bone_for(B_HEAD);
    p->leaf(Vec3{0, 960, 60}, Vec3{20, 110, 90}, Vec3{-30, 0, 0});
  }
}

// Head, sheet and tail are three stacked meshes on Head, Spine and Tail. The sheet's top radius of
// 228 meets the 230-wide head. The tail tube starts at the sheet's bottom width of 170 and tapers
// to 10, so the sway of hovering plans bends the trail. style picks the mark: 1 wine, 2 ice, 3
// fire, and other values the horn.
void ghost(const Look& L, P* p) {
  p->begin("head", L.main, L.glow);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 760, 0}, Vec3{230, 220, 220}, 16, 9);
  p->begin("sheet", L.main, L.glow);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 720, 0}, Vec3{0, 320, 20}, 228, 170, 18);
  p->begin("tail", L.main, L.glow);
  p->bone_for(B_TAIL);
  p->tube(Vec3{0, 330, 20}, Vec3{0, 60, 150}, 170, 10, 16);
  p->begin("arms", L.main, L.glow);
  both(p, B_ARM_L, B_ARM_R, [&](float s) { p->tube(Vec3{200 * s, 610, -20}, Vec3{300 * s, 440, -110}, 55, 38); });
  p->begin("hands", L.accent, L.glow);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->sphere(Vec3{300 * s, 425, -115}, Vec3{52, 52, 52}); });
  p->begin("eyes", L.detail);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{82, 790, -200}, Vec3{45, 68, 28});
  p->sphere(Vec3{-82, 790, -200}, Vec3{45, 68, 28});
  p->begin("mouth", L.detail);
  p->sphere(Vec3{0, 680, -205}, Vec3{60, 42, 24});
  p->begin("brows", L.accent);
  p->leaf(Vec3{85, 875, -190}, Vec3{55, 14, 14}, Vec3{0, 0, -15});
  p->leaf(Vec3{-85, 875, -190}, Vec3{55, 14, 14}, Vec3{0, 0, 15});
  p->begin("band", L.accent, L.glow);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 480, 10}, Vec3{205, 22, 205});
  p->begin("mark", L.accent, 0.4f);
  p->bone_for(B_HEAD);
  if (L.style == 1) {  // wine: a flat cap with a cork
    p->sphere(Vec3{0, 960, 0}, Vec3{170, 40, 170});
    p->tube(Vec3{0, 980, 0}, Vec3{0, 1050, 0}, 40, 40);
  } else if (L.style == 2) {  // ice: icicles
    // Five icicles for i from -2 to 2. The middle one is longest, reaching 1080, and the outer
    // ones reach 1020. Each tip leans outward, 90 units per step against 70 at the base.
    for (int i = -2; i <= 2; ++i) cone(p, Vec3{70.0f * i, 940, 40}, Vec3{90.0f * i, 1080 - 30.0f * std::abs(i), 50}, 32);
  } else if (L.style == 3) {  // fire: flames
    // Three flames: the middle one reaches 1090 and the side ones 1050.
    for (int i = -1; i <= 1; ++i) cone(p, Vec3{100.0f * i, 900, 30}, Vec3{120.0f * i, 1090 - 40.0f * std::abs(i), 60}, 70);
  } else {  // plain: a little horn
    cone(p, Vec3{0, 960, 20}, Vec3{0, 1060, 40}, 45);
  }
}

// A single large face on the head, with a wisp on the tail and hands on the hand bones. Style 0
// has a moustache and tuft, styles 1 and 2 have pointed hats whose tips lean opposite ways, and
// any other style has horns. The trim mesh adds a hat band for style 1, a beard for style 2 and
// cheek marks otherwise.
void face_ghost(const Look& L, P* p) {
  p->begin("face", L.main, L.glow);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 560, 0}, Vec3{330, 320, 300}, 16, 9);
  p->begin("wisp", L.main, L.glow);
  p->bone_for(B_TAIL);
  p->tube(Vec3{0, 320, 150}, Vec3{0, 90, 330}, 150, 10, 14);
  eyes(p, B_HEAD, 620, -275, 120, 70, WHITE, L.detail, 0.2f);
  p->begin("mouth", BLACK);
  p->sphere(Vec3{0, 420, -280}, Vec3{115, 62, 36});
  p->begin("brows", L.accent);
  // Style 3 tilts the brows 20 degrees, the opposite way from the usual 10.
  p->leaf(Vec3{125, 735, -270}, Vec3{80, 18, 18}, Vec3{0, 0, L.style == 3 ? 20.0f : -10.0f});
  p->leaf(Vec3{-125, 735, -270}, Vec3{80, 18, 18}, Vec3{0, 0, L.style == 3 ? -20.0f : 10.0f});
  p->begin("hands", L.main, L.glow);
  both(p, B_HAND_L, B_HAND_R, [&](float s) {
    p->sphere(Vec3{430 * s, 330, -120}, Vec3{70, 70, 60});
    cone(p, Vec3{430 * s, 360, -160}, Vec3{470 * s, 420, -200}, 18);
  });
  p->begin("nose", L.main, L.glow);
  p->sphere(Vec3{0, 530, -320}, Vec3{45, 42, 40});
  p->begin("extra", L.accent, L.style == 3 ? 0.3f : 0.0f);
  // The head must be chosen again here, because both() left the right hand current.
  p->bone_for(B_HEAD);
  if (L.style == 0) {  // an old uncle's moustache and hair tuft
    p->leaf(Vec3{70, 470, -300}, Vec3{80, 22, 22}, Vec3{0, 0, 15});
    p->leaf(Vec3{-70, 470, -300}, Vec3{80, 22, 22}, Vec3{0, 0, -15});
    p->sphere(Vec3{0, 880, 0}, Vec3{90, 40, 90});
  } else if (L.style == 1 || L.style == 2) {  // pointed hats
    p->sphere(Vec3{0, 820, 0}, Vec3{300, 30, 290});
    // Brim and cone share one mesh; style 1's tip leans to +x and style 2's to -x.
    cone(p, Vec3{0, 820, 0}, Vec3{L.style == 1 ? 60.0f : -40.0f, 1150, 60}, 200, 14);
  } else {  // red: horns
    cone(p, Vec3{180, 800, 0}, Vec3{280, 1000, 30}, 60);
    cone(p, Vec3{-180, 800, 0}, Vec3{-280, 1000, 30}, 60);
  }
  p->begin("trim", L.detail, 0.3f);
  if (L.style == 2) {  // wizard: a long beard
    p->bone_for(B_HEAD);
    cone(p, Vec3{0, 380, -250}, Vec3{0, 150, -300}, 110);
  } else if (L.style == 1) {  // sorcerer: a hat band and star
    p->bone_for(B_HEAD);
    p->tube(Vec3{0, 840, 0}, Vec3{0, 890, 0}, 205, 185, 16);
  } else {
    p->bone_for(B_HEAD);
    p->sphere(Vec3{200, 480, -240}, Vec3{50, 30, 20});
    p->sphere(Vec3{-200, 480, -240}, Vec3{50, 30, 20});
  }
}

// The core and the eyes ride the root, so hovering lifts them together. The horizontal ring
// follows the spine and the second ring, tilted 70 degrees, follows the head, so the two rings
// move independently. Style 2 gets flame tongues and a metal lance in the right hand at x -330,
// the right side being -x. Other styles get a drop-shaped tip and fins on the arm bones.
void orb(const Look& L, P* p) {
  p->begin("core", L.main, L.glow);
  p->bone_for(B_ROOT);
  p->sphere(Vec3{0, 540, 0}, Vec3{200, 200, 200}, 16, 9);
  p->begin("ring", L.accent, 0.6f);
  p->bone_for(B_SPINE);
  bead_ring(p, Vec3{0, 540, 0}, 310, 28, 16, 0);
  p->begin("ring2", L.accent, 0.6f);
  p->bone_for(B_HEAD);
  bead_ring(p, Vec3{0, 540, 0}, 270, 22, 14, 70);
  p->begin("motes", L.detail, 0.8f);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->sphere(Vec3{330 * s, 470, -80}, Vec3{40, 40, 40}); });
  p->begin("wisp", L.main, L.glow);
  p->bone_for(B_TAIL);
  p->tube(Vec3{0, 380, 40}, Vec3{0, 80, 130}, 130, 10, 14);
  eyes(p, B_ROOT, 580, -180, 70, 32, WHITE, BLACK, 0.3f);
  p->begin("crest", L.main, L.glow);
  p->bone_for(B_HEAD);
  if (L.style == 2) {  // flame tongues
    for (int i = -1; i <= 1; ++i) cone(p, Vec3{90.0f * i, 680, 0}, Vec3{110.0f * i, 950 - 60.0f * std::abs(i), 30}, 90);
  } else {  // a drop's tip
    cone(p, Vec3{0, 680, 0}, Vec3{0, 960, 20}, 140, 14);
  }
  p->begin("gear", L.style == 2 ? METAL : L.accent, 0.2f);
  if (L.style == 2) {  // a lance
    p->bone_for(B_HAND_R);
    p->tube(Vec3{-330, 150, -80}, Vec3{-330, 820, -80}, 20, 20);
    cone(p, Vec3{-330, 820, -80}, Vec3{-330, 1000, -80}, 50, 8);
  } else {  // fins
    both(p, B_ARM_L, B_ARM_R, [&](float s) { p->leaf(Vec3{260 * s, 600, 40}, Vec3{110, 20, 60}, Vec3{0, 0, 35 * s}); });
  }
}

// The ball hangs on the spine, while the iris, pupil and both lids go on the head, so idle B's
// head turn sweeps the gaze across the still ball. Tentacles go on Leg and FrontLeg and the
// trailing one on Tail; these are the bones breathe sways when the body hovers.
void eye(const Look& L, P* p) {
  p->begin("ball", WHITE);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 640, 0}, Vec3{250, 250, 250}, 16, 9);
  p->begin("iris", L.detail, 0.3f);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 650, -215}, Vec3{125, 125, 50});
  p->begin("pupil", BLACK);
  p->sphere(Vec3{0, 650, -262}, Vec3{45, 80, 18});
  p->begin("lid", L.main);
  p->sphere(Vec3{0, 760, 0}, Vec3{270, 140, 265});
  p->begin("lower_lid", L.main);
  p->sphere(Vec3{0, 490, 10}, Vec3{265, 90, 260});
  p->begin("tentacles", L.main);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{150 * s, 460, 40}, Vec3{250 * s, 60, 100}, 55, 12); });
  p->begin("tentacles2", L.accent);
  both(p, B_FLEG_L, B_FLEG_R, [&](float s) { p->tube(Vec3{110 * s, 470, -110}, Vec3{170 * s, 90, -200}, 50, 12); });
  p->begin("tail", L.main);
  p->bone_for(B_TAIL);
  p->tube(Vec3{0, 450, 150}, Vec3{0, 40, 270}, 60, 12);
  p->begin("veins", L.detail);
  p->bone_for(B_SPINE);
  p->tube(Vec3{150, 780, -150}, Vec3{70, 690, -220}, 8, 6, 6);
  p->tube(Vec3{-170, 560, -160}, Vec3{-90, 610, -220}, 8, 6, 6);
  p->begin("spikes", L.accent);
  p->bone_for(B_HEAD);
  // Three spikes on the head, the outer ones leaning out.
  for (int i = -1; i <= 1; ++i) cone(p, Vec3{110.0f * i, 860, 40}, Vec3{150.0f * i, 1000, 80}, 40);
}

// Band, gem, eyes, cushion and rim are on the spine; the points and their glowing tips on the
// head; a pendant below on the root; and sparkles on the hands. plan_rig puts this plan's hands at
// ±380, 520, where the sparkles sit.
void crown(const Look& L, P* p) {
  p->begin("band", L.main, L.glow);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 400, 0}, Vec3{0, 560, 0}, 230, 240, 20);
  p->begin("points", L.main, L.glow);
  p->bone_for(B_HEAD);
  for (int i = 0; i < 5; ++i) {
    // The angle starts at 90 degrees and z is negated, so the first point sits straight in front
    // at x 0, z -210, and the rest follow 72 degrees apart.
    float a = 2 * PI * i / 5 + PI / 2;
    cone(p, Vec3{210 * std::cos(a), 540, -210 * std::sin(a)}, Vec3{260 * std::cos(a), 860, -260 * std::sin(a)}, 70, 8);
  }
  p->begin("tips", L.detail, 0.6f);
  for (int i = 0; i < 5; ++i) {
    float a = 2 * PI * i / 5 + PI / 2;
    // The tips sit just above the cone points, at 880 over 860, at the same angles.
    p->sphere(Vec3{262 * std::cos(a), 880, -262 * std::sin(a)}, Vec3{40, 40, 40});
  }
  p->begin("gem", L.detail, 0.5f);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 480, -245}, Vec3{70, 70, 30});
  eyes(p, B_SPINE, 510, -238, 140, 30, WHITE, BLACK);
  p->begin("cushion", L.accent, 0.2f);
  p->sphere(Vec3{0, 560, 0}, Vec3{200, 110, 200});
  p->begin("rim", L.accent, 0.3f);
  p->sphere(Vec3{0, 400, 0}, Vec3{260, 24, 260});
  p->begin("pendant", L.detail, 0.4f);
  p->bone_for(B_ROOT);
  cone(p, Vec3{0, 400, 0}, Vec3{0, 180, 0}, 70, 8);
  p->begin("sparkles", L.accent, 0.8f);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->sphere(Vec3{380 * s, 520, 0}, Vec3{35, 35, 35}); });
}

// Everything except legs, feet and antenna rides the root, so a hop moves the cube as one piece.
// The emblem sits just in front of the front face (z -300). Style 1 makes a star of five leaves,
// each turned to its own angle. Other styles make a ring of ten small boxes; style 3 drops the
// boxes at 0 and 324 degrees, opening a gap on the +x side.
void cube(const Look& L, P* p) {
  p->begin("cube", L.main, L.glow);
  p->bone_for(B_ROOT);
  p->box(Vec3{-300, 160, -300}, Vec3{300, 760, 300});
  p->begin("emblem", L.accent, 0.3f);
  if (L.style == 1) {  // a star
    for (int i = 0; i < 5; ++i) {
      float a = 90.0f + 72.0f * i;
      float r = a * PI / 180;
      p->leaf(Vec3{80 * std::cos(r), 380 + 80 * std::sin(r), -305}, Vec3{85, 30, 8}, Vec3{0, 0, a});
    }
  } else {  // a letter-like mark: a ring open on the right for one, closed for the other
    for (int i = 0; i < 10; ++i) {
      if (L.style == 3 && (i == 0 || i == 9)) continue;
      float r = 2 * PI * i / 10;
      p->box(Vec3{110 * std::cos(r) - 25, 390 + 110 * std::sin(r) - 25, -315},
             Vec3{110 * std::cos(r) + 25, 390 + 110 * std::sin(r) + 25, -300});
    }
  }
  eyes(p, B_ROOT, 600, -305, 130, 45, L.detail, BLACK, 0.3f);
  p->begin("edges", L.accent);
  // Four corner posts at x and z ±300, slightly taller than the box.
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sz = -1; sz <= 1; sz += 2)
      p->box(Vec3{300.0f * sx - 30, 150, 300.0f * sz - 30}, Vec3{300.0f * sx + 30, 770, 300.0f * sz + 30});
  p->begin("top", L.accent);
  p->box(Vec3{-320, 760, -320}, Vec3{320, 800, 320});
  p->begin("legs", L.accent);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{190 * s, 170, 0}, Vec3{190 * s, 50, -20}, 45, 40); });
  p->begin("feet", L.main);
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->box(Vec3{190 * s - 70, 0, -110}, Vec3{190 * s + 70, 55, 60}); });
  p->begin("antenna", METAL);
  p->bone_for(B_HEAD);
  p->tube(Vec3{0, 800, 0}, Vec3{0, 930, 0}, 15, 12);
  p->begin("antenna_ball", L.detail, 0.6f);
  p->sphere(Vec3{0, 950, 0}, Vec3{40, 40, 40});
}

// Cap, gills and spots are on the head; stem and face on the spine; arms, hands, legs and feet on
// their own bones. The eyes reverse the usual colours, with black whites and white pupils.
void mushroom(const Look& L, P* p) {
  p->begin("cap", L.main);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 700, 0}, Vec3{380, 220, 380}, 16, 9);
  p->begin("gills", L.accent);
  p->sphere(Vec3{0, 615, 0}, Vec3{340, 45, 340});
  p->begin("spots", L.detail);
  // Seven spots 360/7 degrees apart at radius 250, plus one more on top.
  for (int i = 0; i < 7; ++i) {
    float a = 2 * PI * i / 7;
    p->sphere(Vec3{250 * std::cos(a), 820, 250 * std::sin(a)}, Vec3{55, 30, 55});
  }
  p->sphere(Vec3{0, 920, 0}, Vec3{70, 25, 70});
  p->begin("stem", L.accent);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 160, 0}, Vec3{0, 640, 0}, 175, 140, 16);
  eyes(p, B_SPINE, 480, -150, 60, 28, BLACK, WHITE);
  p->begin("mouth", BLACK);
  p->sphere(Vec3{0, 395, -155}, Vec3{35, 14, 10});
  p->begin("arms", L.accent);
  both(p, B_ARM_L, B_ARM_R, [&](float s) { p->tube(Vec3{160 * s, 440, 0}, Vec3{250 * s, 300, -20}, 38, 30); });
  p->begin("hands", L.main);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->sphere(Vec3{255 * s, 285, -22}, Vec3{38, 38, 38}); });
  p->begin("legs", L.accent);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{100 * s, 220, 0}, Vec3{100 * s, 40, -20}, 55, 48); });
  p->begin("feet", L.main);
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->sphere(Vec3{100 * s, 28, -45}, Vec3{62, 28, 85}); });
}

// The stem is one mesh over two bones: its lower tube is on the root and its upper tube on the
// spine, meeting at 380..390. The leaves hang on the hand bones, which plan_rig places at ±330,
// 420 for this plan. Petals, face and thorns ride the head.
void flower(const Look& L, P* p) {
  p->begin("stem", L.accent);
  p->bone_for(B_ROOT);
  p->tube(Vec3{0, 20, 0}, Vec3{0, 390, 0}, 62, 52);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 380, 0}, Vec3{0, 700, 0}, 52, 45);
  p->begin("leaves", L.accent);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->leaf(Vec3{230 * s, 400, 0}, Vec3{200, 22, 85}, Vec3{0, 0, 25 * s}); });
  p->begin("petals", L.main, L.glow);
  p->bone_for(B_HEAD);
  // Eight petals 45 degrees apart, each leaf turned by its own angle about z so its long axis
  // points out from the centre. The back petals are offset 22.5 degrees and set 35 units behind to
  // fill the gaps.
  for (int i = 0; i < 8; ++i) {
    float a = 360.0f * i / 8;
    float r = a * PI / 180;
    p->leaf(Vec3{210 * std::cos(r), 740 + 210 * std::sin(r), 10}, Vec3{140, 62, 25}, Vec3{0, 0, a});
  }
  p->begin("back_petals", L.accent, L.glow);
  for (int i = 0; i < 8; ++i) {
    float a = 360.0f * i / 8 + 22.5f;
    float r = a * PI / 180;
    p->leaf(Vec3{250 * std::cos(r), 740 + 250 * std::sin(r), 45}, Vec3{140, 50, 20}, Vec3{0, 0, a});
  }
  p->begin("centre", L.detail, 0.2f);
  p->sphere(Vec3{0, 740, -20}, Vec3{125, 125, 55});
  p->begin("eye", WHITE);
  p->sphere(Vec3{0, 740, -70}, Vec3{85, 70, 30});
  p->begin("pupil", L.style == 1 ? L.detail : BLACK);
  p->sphere(Vec3{0, 740, -100}, Vec3{28, 55, 12});
  p->begin("roots", WOOD);
  p->bone_for(B_ROOT);
  for (int i = 0; i < 4; ++i) {
    // Four roots on the diagonals: 45, 135, 225 and 315 degrees.
    float r = 2 * PI * i / 4 + PI / 4;
    p->tube(Vec3{0, 50, 0}, Vec3{200 * std::cos(r), 10, 200 * std::sin(r)}, 45, 12);
  }
  p->begin("thorns", L.style == 1 ? L.main : L.detail, L.style == 1 ? 0.5f : 0.0f);
  p->bone_for(B_HEAD);
  if (L.style == 1) {  // a crescent over the flower
    for (int i = 0; i < 7; ++i) {
      // Seven beads from 0.15π to 0.85π, forming an arc over the top of the head.
      float r = PI * (0.15f + 0.7f * i / 6);
      p->sphere(Vec3{360 * std::cos(r), 760 + 300 * std::sin(r), 60}, Vec3{45, 45, 35});
    }
  } else {  // teeth round the eye
    for (int i = 0; i < 8; ++i) {
      float r = 2 * PI * i / 8;
      // Eight teeth point inward and forward, from radius 115 to 75, round the eye.
      cone(p, Vec3{115 * std::cos(r), 740 + 115 * std::sin(r), -40}, Vec3{75 * std::cos(r), 740 + 75 * std::sin(r), -80}, 18, 6);
    }
  }
}

// A blocky giant of boxes and tubes. Torso and core are on the spine, the pelvis on the root, the
// head and glowing eye slits on the head, and the limbs on their own bones. Only the torso takes
// the look's glow, at 0.3 of it. Style 1 adds flames, style 2 adds moss and crystals as two
// meshes, and other styles add a pair of runes.
void golem(const Look& L, P* p) {
  p->begin("torso", L.main, L.glow * 0.3f);
  p->bone_for(B_SPINE);
  p->box(Vec3{-260, 480, -170}, Vec3{260, 840, 170});
  p->begin("pelvis", L.main);
  p->bone_for(B_ROOT);
  p->box(Vec3{-200, 360, -140}, Vec3{200, 500, 140});
  p->begin("head", L.main);
  p->bone_for(B_HEAD);
  p->box(Vec3{-115, 840, -160}, Vec3{115, 1000, 70});
  p->begin("eyes", L.detail, 0.9f);
  p->box(Vec3{-85, 920, -170}, Vec3{-30, 950, -155});
  p->box(Vec3{30, 920, -170}, Vec3{85, 950, -155});
  p->begin("arms", L.main);
  both(p, B_ARM_L, B_ARM_R, [&](float s) { p->tube(Vec3{290 * s, 780, 0}, Vec3{320 * s, 450, -40}, 90, 75); });
  p->begin("fists", L.accent);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->sphere(Vec3{325 * s, 380, -45}, Vec3{120, 120, 120}); });
  p->begin("legs", L.main);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{130 * s, 400, 0}, Vec3{130 * s, 80, 0}, 100, 90); });
  p->begin("feet", L.accent);
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->box(Vec3{130 * s - 100, 0, -170}, Vec3{130 * s + 100, 90, 90}); });
  p->begin("core", L.detail, 0.9f);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 680, -175}, Vec3{70, 70, 30});
  p->begin("shoulders", L.accent);
  both(p, B_ARM_L, B_ARM_R, [&](float s) { p->sphere(Vec3{290 * s, 820, 0}, Vec3{110, 90, 110}); });
  if (L.style == 1) {  // flames on the head and shoulders
    p->begin("flames", L.accent, 0.8f);
    p->bone_for(B_HEAD);
    for (int i = -1; i <= 1; ++i) cone(p, Vec3{70.0f * i, 980, -40}, Vec3{90.0f * i, 1160 - 50.0f * std::abs(i), 0}, 60);
    both(p, B_ARM_L, B_ARM_R, [&](float s) { cone(p, Vec3{290 * s, 880, 0}, Vec3{300 * s, 1010, 20}, 60); });
  } else if (L.style == 2) {  // moss and crystals
    p->begin("moss", L.accent);
    p->bone_for(B_SPINE);
    p->sphere(Vec3{0, 845, 20}, Vec3{250, 35, 160});
    p->begin("crystals", L.detail, 0.5f);
    for (int i = -1; i <= 1; ++i) cone(p, Vec3{110.0f * i, 760, 150}, Vec3{150.0f * i, 1020 - 60.0f * std::abs(i), 260}, 55, 6);
  } else {
    p->begin("runes", L.detail, 0.6f);
    p->bone_for(B_SPINE);
    p->box(Vec3{-200, 560, -178}, Vec3{-150, 760, -172});
    p->box(Vec3{150, 560, -178}, Vec3{200, 760, -172});
  }
}

// A sword standing on its pommel. The flat blade, fuller and guard are on the spine, the point on
// the head, and the grip and pommel on the root. The point is a four-sided tube narrowing from 60
// to 2, which makes a pyramid. The fuller is thicker than the blade (16 against 12), so it shows
// on both faces.
void blade(const Look& L, P* p) {
  p->begin("blade", L.main);
  p->bone_for(B_SPINE);
  p->box(Vec3{-60, 290, -12}, Vec3{60, 880, 12});
  p->begin("tip", L.main);
  p->bone_for(B_HEAD);
  p->tube(Vec3{0, 880, 0}, Vec3{0, 1000, 0}, 60, 2, 4);
  p->begin("fuller", METAL, 0.2f);
  p->bone_for(B_SPINE);
  p->box(Vec3{-12, 320, -16}, Vec3{12, 840, 16});
  p->begin("guard", L.accent);
  p->box(Vec3{-220, 240, -45}, Vec3{220, 295, 45});
  p->begin("grip", L.accent);
  p->bone_for(B_ROOT);
  p->tube(Vec3{0, 245, 0}, Vec3{0, 90, 0}, 36, 32);
  p->begin("pommel", L.detail, 0.3f);
  p->sphere(Vec3{0, 65, 0}, Vec3{55, 55, 55});
  // dx 0.1 puts both eyes together, making one eye just above the guard.
  eyes(p, B_SPINE, 268, -50, 0.1f, 34, WHITE, L.detail, 0.0f);
  p->begin("wings", WHITE, 0.2f);
  both(p, B_WING_L, B_WING_R, [&](float s) { p->leaf(Vec3{300 * s, 330, 20}, Vec3{130, 25, 55}, Vec3{0, 0, 25 * s}); });
  p->begin("runes", L.detail, 0.6f);
  p->bone_for(B_SPINE);
  // Three runes 140 apart, at 420, 560 and 700.
  for (int i = 0; i < 3; ++i) p->box(Vec3{-22, 420.0f + 140 * i, -18}, Vec3{22, 460.0f + 140 * i, -13});
}

// Dome, rim and eyes are on the spine, and the glowing core and bead crown on the head. Two
// tentacle pairs go on Leg and FrontLeg. Two frills go on Tail: one trails back and one hangs
// under the centre.
void jelly(const Look& L, P* p) {
  p->begin("dome", L.main, L.glow);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{0, 720, 0}, Vec3{360, 270, 360}, 16, 9);
  p->begin("rim", L.accent, L.glow);
  p->sphere(Vec3{0, 520, 0}, Vec3{390, 45, 390});
  p->begin("core", L.detail, 0.5f);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 800, -200}, Vec3{130, 110, 110});
  eyes(p, B_SPINE, 680, -330, 130, 40, WHITE, L.detail, 0.2f);
  p->begin("tentacles", L.main, L.glow);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{200 * s, 520, 60}, Vec3{260 * s, 60, 120}, 50, 10); });
  p->begin("tentacles2", L.main, L.glow);
  both(p, B_FLEG_L, B_FLEG_R, [&](float s) { p->tube(Vec3{150 * s, 520, -150}, Vec3{200 * s, 80, -240}, 50, 10); });
  p->begin("frills", L.accent, L.glow);
  p->bone_for(B_TAIL);
  p->tube(Vec3{0, 520, 150}, Vec3{0, 40, 260}, 70, 10);
  p->tube(Vec3{0, 520, 0}, Vec3{0, 180, -20}, 100, 20);
  p->begin("crown", L.accent, 0.4f);
  p->bone_for(B_HEAD);
  for (int i = 0; i < 6; ++i) {
    float r = 2 * PI * i / 6;
    p->sphere(Vec3{250 * std::cos(r), 900, 250 * std::sin(r)}, Vec3{45, 45, 45});
  }
}

// The trunk spans root and spine in one mesh, and the canopy and fruit are on the head. The
// branches on the arms reach the leaf clusters on the hands, which plan_rig places at ±380, 720.
// The face is on the spine, and the roots are split over Leg and Foot.
void tree(const Look& L, P* p) {
  p->begin("trunk", L.main);
  p->bone_for(B_ROOT);
  p->tube(Vec3{0, 60, 0}, Vec3{0, 560, 0}, 200, 170, 14);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 540, 0}, Vec3{0, 820, 0}, 170, 130, 14);
  p->begin("canopy", L.accent);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 980, 20}, Vec3{320, 220, 300}, 14, 8);
  p->sphere(Vec3{200, 900, 60}, Vec3{180, 150, 170});
  p->sphere(Vec3{-200, 900, 60}, Vec3{180, 150, 170});
  p->begin("branches", L.main);
  both(p, B_ARM_L, B_ARM_R, [&](float s) { p->tube(Vec3{150 * s, 640, 0}, Vec3{380 * s, 720, -20}, 65, 32); });
  p->begin("leaf_clusters", L.accent);
  both(p, B_HAND_L, B_HAND_R, [&](float s) { p->sphere(Vec3{420 * s, 750, -20}, Vec3{120, 100, 110}); });
  p->begin("eyes", L.detail, 0.9f);
  p->bone_for(B_SPINE);
  p->sphere(Vec3{70, 640, -160}, Vec3{40, 28, 20});
  p->sphere(Vec3{-70, 640, -160}, Vec3{40, 28, 20});
  p->begin("mouth", BLACK);
  p->sphere(Vec3{0, 540, -170}, Vec3{70, 40, 20});
  p->begin("roots", L.main);
  both(p, B_LEG_L, B_LEG_R, [&](float s) { p->tube(Vec3{110 * s, 220, 0}, Vec3{150 * s, 40, -20}, 90, 60); });
  both(p, B_FOOT_L, B_FOOT_R, [&](float s) { p->tube(Vec3{150 * s, 50, -20}, Vec3{260 * s, 15, -120}, 55, 15); });
  p->begin("fruit", L.detail, 0.3f);
  p->bone_for(B_HEAD);
  // Six fruit 60 degrees apart round the canopy.
  for (int i = 0; i < 6; ++i) {
    float r = 2 * PI * i / 6;
    p->sphere(Vec3{300 * std::cos(r), 940, 20 + 280 * std::sin(r)}, Vec3{40, 40, 40});
  }
  p->begin("bark", WOOD);
  p->bone_for(B_ROOT);
  p->tube(Vec3{120, 100, -130}, Vec3{90, 500, -110}, 25, 15, 6);
  p->tube(Vec3{-130, 120, -120}, Vec3{-100, 480, -110}, 25, 15, 6);
}

// Two four-sided tubes start from a shared middle at 560 and narrow to radius 2, one up to 1000
// and one down to 140, forming a double pyramid. The rings go on the head and the root, tilted 0
// and 60 degrees. Four fixed-colour orbs sit around it on both hands and both front legs. This
// plan places no front-leg joints, so those bones fall back to the spine's joint, and the front
// and back orbs move with the spine.
void crystal(const Look& L, P* p) {
  p->begin("upper", L.main, L.glow);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 560, 0}, Vec3{0, 1000, 0}, 260, 2, 4);
  p->begin("lower", L.main, L.glow);
  p->tube(Vec3{0, 560, 0}, Vec3{0, 140, 0}, 260, 2, 4);
  p->begin("ring", L.accent, 0.5f);
  p->bone_for(B_HEAD);
  bead_ring(p, Vec3{0, 560, 0}, 430, 30, 20, 0);
  p->begin("ring2", L.accent, 0.5f);
  p->bone_for(B_ROOT);
  bead_ring(p, Vec3{0, 560, 0}, 380, 24, 18, 60);
  const uint8_t element[4][3] = {{250, 80, 40}, {60, 140, 250}, {80, 220, 110}, {200, 160, 60}};
  const int bones[4] = {B_HAND_L, B_HAND_R, B_FLEG_L, B_FLEG_R};
  const Vec3 at[4] = {{480, 560, 0}, {-480, 560, 0}, {0, 560, -480}, {0, 560, 480}};
  for (int e = 0; e < 4; ++e) {
    p->begin("orb", element[e], 0.6f);
    p->bone_for(bones[e]);
    p->sphere(at[e], Vec3{75, 75, 75});
  }
  // dx 0.1 gives a single eye.
  eyes(p, B_SPINE, 600, -150, 0.1f, 55, L.detail, BLACK, 0.5f);
  p->begin("shards", L.accent, 0.4f);
  p->bone_for(B_HEAD);
  for (int i = 0; i < 4; ++i) {
    // Four shards on the diagonals at radius 300.
    float r = 2 * PI * i / 4 + PI / 4;
    Vec3 c{300 * std::cos(r), 860, 300 * std::sin(r)};
    p->tube(c, c + Vec3{0, 120, 0}, 40, 2, 4);
  }
}

// Upright figures: a body of head, torso, arms, legs and a dress or robe,
// with the gear of their style.
void figure(const Look& L, bool boss, P* p) {
  // robe marks the styles with a floor-length robe. bulk widens torso, arms and legs by 1.3 for
  // the knight, the demon and dragonkin. The demon and dragonkin show their main colour as skin.
  const int s = L.style;
  const bool robe = s == FIG_SEER || s == FIG_NECRO || s == FIG_ALCHEMIST || s == FIG_ANGEL;
  const bool dragon = L.plan == PLAN_DRAGONKIN;
  const uint8_t* skin = (s == FIG_DEMON || dragon) ? L.main : SKIN;
  const float bulk = (s == FIG_KNIGHT || s == FIG_DEMON || dragon) ? 1.3f : 1.0f;
  p->begin("torso", dragon ? L.main : s == FIG_KNIGHT ? L.main : L.main, L.glow);
  p->bone_for(B_SPINE);
  p->tube(Vec3{0, 560, 0}, Vec3{0, 790, 0}, 95 * bulk, 115 * bulk, 14);
  p->begin("head", skin);
  p->bone_for(B_HEAD);
  p->sphere(Vec3{0, 900, 0}, Vec3{105, 115, 105}, 14, 8);
  // By case, the hair mesh holds a snout, a helmet, a hood, or hair with a long tube down the
  // back.
  p->begin("hair", (s == FIG_KNIGHT) ? L.main : L.accent, s == FIG_WITCH ? 0.0f : L.glow);
  if (dragon) {  // snout instead of hair
    p->sphere(Vec3{0, 880, -110}, Vec3{60, 55, 90});
  } else if (s == FIG_KNIGHT) {  // helmet
    p->sphere(Vec3{0, 915, 5}, Vec3{120, 125, 120});
  } else if (s == FIG_NECRO) {  // hood
    p->sphere(Vec3{0, 925, 30}, Vec3{135, 140, 130});
  } else {
    p->sphere(Vec3{0, 935, 25}, Vec3{118, 105, 112});
    p->tube(Vec3{0, 940, 60}, Vec3{0, 700, 90}, 95, 70, 12);
  }
  // The demon and dragonkin swap the eye colours, and only the demon's eyes glow.
  eyes(p, B_HEAD, 905, -98, 42, 24, (s == FIG_DEMON || dragon) ? L.detail : WHITE,
       (s == FIG_DEMON || dragon) ? BLACK : L.detail, s == FIG_DEMON ? 0.8f : 0.0f);
  p->begin("arms", s == FIG_KNIGHT ? METAL : L.main);
  both(p, B_ARM_L, B_ARM_R, [&](float k) { p->tube(Vec3{140 * bulk * k, 760, 0}, Vec3{165 * bulk * k, 530, -20}, 36 * bulk, 28 * bulk); });
  p->begin("hands", s == FIG_KNIGHT ? METAL : skin);
  both(p, B_HAND_L, B_HAND_R, [&](float k) { p->sphere(Vec3{167 * bulk * k, 505, -22}, Vec3{36, 36, 36}); });
  p->begin("legs", s == FIG_KNIGHT ? METAL : (s == FIG_DEMON || dragon) ? L.main : L.accent);
  both(p, B_LEG_L, B_LEG_R, [&](float k) { p->tube(Vec3{80 * k, 470, 0}, Vec3{80 * k, 60, 0}, 46 * bulk, 36 * bulk); });
  p->begin("feet", dragon || s == FIG_DEMON ? L.accent : WOOD);
  both(p, B_FOOT_L, B_FOOT_R, [&](float k) { p->sphere(Vec3{80 * k, 30, -30}, Vec3{46 * bulk, 30, 72 * bulk}); });
  // Dress, robe or armour skirt.
  p->begin("skirt", L.main, L.glow);
  p->bone_for(B_ROOT);
  // The robe reaches down to 50 and is 230 wide. The knight's armour skirt and the demon's or
  // dragonkin's kilt stop short. Other dresses flare to 210, and the witch's is longer.
  if (robe) p->tube(Vec3{0, 620, 0}, Vec3{0, 50, 0}, 100, 230, 18);
  else if (s == FIG_KNIGHT) p->tube(Vec3{0, 600, 0}, Vec3{0, 380, 0}, 125, 170, 12);
  else if (dragon || s == FIG_DEMON) p->tube(Vec3{0, 600, 0}, Vec3{0, 420, 0}, 115, 140, 12);
  else p->tube(Vec3{0, 600, 0}, Vec3{0, s == FIG_WITCH ? 300.0f : 340.0f, 0}, 100, 210, 18);
  // Dragonkin switches on -1, which falls to default, so it takes none of the style gear and gets
  // its own after the switch.
  switch (dragon ? -1 : s) {
    case FIG_FAIRY:
    case FIG_PIXIE:
    case FIG_ANGEL: {
      const bool big = s == FIG_ANGEL;
      // Angels get larger wings in white; each side has an upper and a lower leaf.
      p->begin("wings", s == FIG_ANGEL ? WHITE : L.accent, 0.3f);
      both(p, B_WING_L, B_WING_R, [&](float k) {
        p->leaf(Vec3{(big ? 300.0f : 200.0f) * k, big ? 800.0f : 780.0f, 130}, Vec3{big ? 260.0f : 170.0f, big ? 110.0f : 90.0f, 14}, Vec3{0, -15 * k, 25 * k});
        p->leaf(Vec3{(big ? 250.0f : 160.0f) * k, big ? 620.0f : 640.0f, 120}, Vec3{big ? 200.0f : 120.0f, 70, 12}, Vec3{0, -15 * k, -20 * k});
      });
      // The crown mesh holds the pixie's cap, the angel's halo or a tiara. Only the pixie adds
      // another mesh, for its spots.
      p->begin("crown", L.detail, 0.5f);
      p->bone_for(B_HEAD);
      if (s == FIG_PIXIE) {  // a mushroom cap
        p->sphere(Vec3{0, 1010, 0}, Vec3{210, 95, 210});
        p->begin("cap_spots", WHITE);
        for (int i = 0; i < 5; ++i) {
          float r = 2 * PI * i / 5;
          p->sphere(Vec3{140 * std::cos(r), 1050, 140 * std::sin(r)}, Vec3{35, 22, 35});
        }
      } else if (s == FIG_ANGEL) {  // a crescent halo
        for (int i = 0; i < 9; ++i) {
          // Nine beads from -0.3π to 1.3π, a 288-degree ring behind the head, open at the bottom.
          float r = PI * (-0.3f + 1.6f * i / 8);
          p->sphere(Vec3{170 * std::cos(r), 930 + 170 * std::sin(r), 150}, Vec3{32, 32, 25});
        }
      } else {  // a tiara
        p->tube(Vec3{0, 990, 10}, Vec3{0, 1020, 10}, 100, 95, 12);
      }
      break;
    }
    case FIG_SEER: {
      p->begin("halo", L.accent, 0.5f);
      p->bone_for(B_HEAD);
      // An upright ring (tilt 90) behind the head, with clock hands from its centre: one pointing
      // up 180 and one sideways 140.
      bead_ring(p, Vec3{0, 900, 120}, 210, 26, 12, 90);
      p->begin("clock_hands", L.detail, 0.5f);
      p->box(Vec3{-12, 900, 115}, Vec3{12, 1080, 125});
      p->box(Vec3{0, 888, 115}, Vec3{140, 912, 125});
      p->begin("hood", L.main);
      p->sphere(Vec3{0, 930, 35}, Vec3{125, 120, 120});
      break;
    }
    case FIG_WITCH: {
      p->begin("hat", L.main, L.glow);
      p->bone_for(B_HEAD);
      p->sphere(Vec3{0, 990, 0}, Vec3{230, 18, 230});
      cone(p, Vec3{0, 990, 0}, Vec3{40, 1330, 60}, 120, 14);
      p->begin("staff", WOOD);
      p->bone_for(B_HAND_R);
      // The staff is held in the right hand, on the -x side.
      p->tube(Vec3{-167, 80, -60}, Vec3{-167, 1000, -60}, 18, 16);
      p->begin("staff_gem", L.detail, 0.7f);
      p->sphere(Vec3{-167, 1040, -60}, Vec3{55, 55, 55});
      p->begin("cape", L.accent);
      p->bone_for(B_SPINE);
      // add_shell goes around the PartList shape methods, so no Tail runs and the cape's bone
      // entries are filled by hand on the next line. Without that line, bone_of_vertex would be
      // shorter than positions.
      heroine::add_shell(&p->meshes.back(), Vec3{0, 0, 20}, 780, 320, 120, 110, 230, 200, 10, 170, 12);
      p->meshes.back().bone_of_vertex.resize(p->meshes.back().positions.size(), B_SPINE);
      break;
    }
    case FIG_NECRO: {
      p->begin("sash", L.accent);
      p->bone_for(B_SPINE);
      p->tube(Vec3{0, 580, 0}, Vec3{0, 630, 0}, 112, 112, 14);
      p->begin("pendant", L.detail, 0.4f);
      p->sphere(Vec3{0, 700, -115}, Vec3{40, 45, 20});
      p->begin("collar", L.accent);
      p->tube(Vec3{0, 770, 0}, Vec3{0, 830, 0}, 120, 140, 14);
      break;
    }
    case FIG_KNIGHT: {
      p->begin("plume", L.detail);
      p->bone_for(B_HEAD);
      p->leaf(Vec3{0, 1060, 40}, Vec3{25, 90, 110}, Vec3{-20, 0, 0});
      p->begin("shield", L.accent);
      p->bone_for(B_HAND_L);
      // The shield is on the left hand (+x) and the sword on the right (-x). The sword box runs
      // along z, pointing forward, with a crossguard box across it.
      p->box(Vec3{200, 380, -200}, Vec3{240, 700, 60});
      p->begin("sword", METAL, 0.1f);
      p->bone_for(B_HAND_R);
      p->box(Vec3{-232, 505, -260}, Vec3{-202, 530, 200});
      p->box(Vec3{-250, 480, -60}, Vec3{-184, 555, -40});
      p->begin("pauldrons", L.accent);
      both(p, B_ARM_L, B_ARM_R, [&](float k) { p->sphere(Vec3{175 * k, 790, 0}, Vec3{85, 60, 85}); });
      break;
    }
    case FIG_ALCHEMIST: {
      p->begin("goggles", L.detail, 0.3f);
      p->bone_for(B_HEAD);
      p->tube(Vec3{42, 915, -80}, Vec3{42, 915, -125}, 32, 32);
      p->tube(Vec3{-42, 915, -80}, Vec3{-42, 915, -125}, 32, 32);
      p->begin("tophat", L.accent);
      p->sphere(Vec3{0, 1000, 0}, Vec3{170, 15, 170});
      p->tube(Vec3{0, 1000, 0}, Vec3{0, 1170, 0}, 105, 115, 14);
      p->begin("flask", L.detail, 0.6f);
      p->bone_for(B_HAND_R);
      p->sphere(Vec3{-175, 440, -80}, Vec3{75, 75, 75});
      p->tube(Vec3{-175, 500, -80}, Vec3{-175, 600, -80}, 25, 25);
      p->begin("satchel", WOOD);
      p->bone_for(B_ROOT);
      p->box(Vec3{110, 420, -60}, Vec3{200, 540, 80});
      break;
    }
    case FIG_DEMON: {
      p->begin("horns", L.accent);
      p->bone_for(B_HEAD);
      cone(p, Vec3{70, 980, 0}, Vec3{180, 1150, 50}, 40);
      cone(p, Vec3{-70, 980, 0}, Vec3{-180, 1150, 50}, 40);
      p->begin("wings", L.accent);
      both(p, B_WING_L, B_WING_R, [&](float k) {
        p->leaf(Vec3{330 * k, 850, 140}, Vec3{300, 150, 14}, Vec3{0, -10 * k, 30 * k});
        p->leaf(Vec3{280 * k, 680, 140}, Vec3{230, 90, 12}, Vec3{0, -10 * k, -15 * k});
      });
      p->begin("tail", L.main);
      p->bone_for(B_TAIL);
      p->tube(Vec3{0, 430, 90}, Vec3{0, 150, 380}, 40, 15);
      // A four-sided cone caps the tail as an arrowhead.
      cone(p, Vec3{0, 150, 380}, Vec3{0, 60, 460}, 60, 4);
      p->begin("claws", L.detail, 0.3f);
      both(p, B_HAND_L, B_HAND_R, [&](float k) { cone(p, Vec3{200 * k, 500, -40}, Vec3{230 * k, 420, -110}, 20, 6); });
      break;
    }
    default:
      break;
  }
  if (dragon) {
    p->begin("horns", L.detail);
    p->bone_for(B_HEAD);
    cone(p, Vec3{55, 980, 20}, Vec3{110, 1120, 110}, 32);
    cone(p, Vec3{-55, 980, 20}, Vec3{-110, 1120, 110}, 32);
    p->begin("wings", L.accent, 0.1f);
    both(p, B_WING_L, B_WING_R, [&](float k) {
      p->leaf(Vec3{360 * k, 860, 150}, Vec3{330, 170, 14}, Vec3{0, -10 * k, 25 * k});
    });
    p->begin("wing_bones", L.main);
    both(p, B_WING_L, B_WING_R, [&](float k) { p->tube(Vec3{70 * k, 720, 100}, Vec3{650 * k, 1020, 160}, 30, 12); });
    p->begin("tail", L.main);
    p->bone_for(B_TAIL);
    p->tube(Vec3{0, 430, 90}, Vec3{0, 40, 560}, 85, 15);
    p->begin("belly", L.accent);
    p->bone_for(B_SPINE);
    p->sphere(Vec3{0, 660, -85}, Vec3{95, 120, 40});
    p->begin("cape", L.detail);
    p->tube(Vec3{0, 810, 20}, Vec3{0, 830, 20}, 150, 150, 14);
    p->begin("spines", L.detail);
    // Four spines up the back, 60 apart from 600.
    for (int i = 0; i < 4; ++i) cone(p, Vec3{0, 600.0f + 60 * i, 110}, Vec3{0, 640.0f + 60 * i, 190}, 25, 6);
    p->begin("claws", L.detail);
    both(p, B_HAND_L, B_HAND_R, [&](float k) { cone(p, Vec3{215 * k, 500, -40}, Vec3{240 * k, 430, -110}, 20, 6); });
    p->begin("staff", WOOD);
    p->bone_for(B_HAND_L);
    // The dragonkin's staff is in the left hand, at +x.
    p->tube(Vec3{215, 80, -60}, Vec3{215, 1050, -60}, 20, 18);
    p->begin("staff_gem", L.detail, 0.6f);
    p->sphere(Vec3{215, 1090, -60}, Vec3{50, 50, 50});
  }
  if (boss && s != FIG_KNIGHT) {  // a belt buckle marks the greater ones
    p->begin("buckle", L.detail, 0.4f);
    p->bone_for(B_ROOT);
    p->box(Vec3{-40, 560, -130}, Vec3{40, 610, -110});
  }
}

}  // namespace

// Appends the plan's meshes to parts in a fixed order set by plan and style. Every Plan value has
// a case, and only figures and dragonkin read boss. Meshes already in parts keep their indexes
// ahead of the new ones.
void build_parts(const Look& look, bool boss, PartList* parts) {
  switch (look.plan) {
    case PLAN_BLOB: blob(look, parts); break;
    case PLAN_QUADRUPED: quadruped(look, parts); break;
    case PLAN_RABBIT: rabbit(look, parts); break;
    case PLAN_BIRD: bird(look, parts); break;
    case PLAN_GHOST: ghost(look, parts); break;
    case PLAN_FACE_GHOST: face_ghost(look, parts); break;
    case PLAN_ORB: orb(look, parts); break;
    case PLAN_EYE: eye(look, parts); break;
    case PLAN_CROWN: crown(look, parts); break;
    case PLAN_CUBE: cube(look, parts); break;
    case PLAN_MUSHROOM: mushroom(look, parts); break;
    case PLAN_FLOWER: flower(look, parts); break;
    case PLAN_GOLEM: golem(look, parts); break;
    case PLAN_BLADE: blade(look, parts); break;
    case PLAN_JELLY: jelly(look, parts); break;
    case PLAN_TREE: tree(look, parts); break;
    case PLAN_CRYSTAL: crystal(look, parts); break;
    case PLAN_FIGURE:
    case PLAN_DRAGONKIN: figure(look, boss, parts); break;
  }
}

}  // namespace enemy
