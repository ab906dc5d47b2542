// The heroine's body files: a girl with long hair, a dress and a staff in one
// of her outfits (the travelling cloak with its flower witch hat, the bunny
// coats, the apron dresses), built from solid shapes skinned to the shared
// skeleton. Each file lists its parts in an order that puts the roles the
// game switches (the outfit's headwear, the staff, the cloak pieces, extras
// hidden at load) at the game's mesh numbers.
#include <cmath>
#include <cstdio>

#include "tools/contentgen/heroine.h"

namespace heroine {

namespace {

// These values are the entries of the layouts and the indexes into part_name's table. The two
// lists must stay in the same order, so a new part needs its name at the same position.
enum Part {
  PART_TORSO, PART_SKIRT, PART_EYELIDS, PART_HEAD, PART_EYE_L, PART_EYE_R, PART_MOUTH, PART_NECK,
  PART_SLEEVE_L, PART_SLEEVE_R, PART_FOREARM_L, PART_FOREARM_R, PART_HAND_L, PART_HAND_R,
  PART_HAIR_TOP, PART_HAIR_TAIL, PART_HAIR_BANGS,
  PART_CLOAK_L, PART_CLOAK_R, PART_CLOAK, PART_COLLAR, PART_HOOD, PART_BROOCH,
  PART_THIGH_L, PART_THIGH_R, PART_SHIN_L, PART_SHIN_R, PART_BOOT_L, PART_BOOT_R,
  PART_SATCHEL, PART_BOOK, PART_STAFF_SHAFT, PART_STAFF_GEM, PART_STAFF_CAP,
  PART_SASH, PART_WITCH_HAT, PART_HAT_FLOWERS, PART_EAR_L, PART_EAR_R, PART_HEADBAND,
  PART_HEAD_BOW, PART_BELT, PART_APRON, PART_SCARF,
};

// `p` must be a Part value, because the index is not checked against the table's size.
const char* part_name(int p) {
  static const char* const names[] = {
      "torso", "skirt", "eyelids", "head", "eye_l", "eye_r", "mouth", "neck",
      "sleeve_l", "sleeve_r", "forearm_l", "forearm_r", "hand_l", "hand_r",
      "hair_top", "hair_tail", "hair_bangs",
      "cloak_l", "cloak_r", "cloak", "collar", "hood", "brooch",
      "thigh_l", "thigh_r", "shin_l", "shin_r", "boot_l", "boot_r",
      "satchel", "book", "staff_shaft", "staff_gem", "staff_cap",
      "sash", "witch_hat", "hat_flowers", "ear_l", "ear_r", "headband",
      "head_bow", "belt", "apron", "scarf"};
  return names[p];
}

// Mesh numbers are the positions in these lists.
const std::vector<int> travel_layout = {
    PART_TORSO, PART_SKIRT, PART_EYELIDS, PART_HEAD, PART_EYE_L, PART_EYE_R,            // 0..5
    PART_SLEEVE_L, PART_SLEEVE_R, PART_FOREARM_L, PART_FOREARM_R, PART_HAND_L,          // 6..10
    PART_HAND_R, PART_CLOAK_L, PART_CLOAK_R, PART_WITCH_HAT, PART_HAT_FLOWERS,          // 11..15
    PART_COLLAR, PART_THIGH_L, PART_HOOD, PART_THIGH_R, PART_SHIN_L, PART_SHIN_R,       // 16..21
    PART_BOOT_L, PART_BOOT_R, PART_NECK, PART_BROOCH, PART_MOUTH, PART_SATCHEL,         // 22..27
    PART_BOOK, PART_HAIR_BANGS, PART_STAFF_SHAFT, PART_STAFF_GEM, PART_STAFF_CAP,       // 28..32
    PART_HAIR_TOP, PART_HAIR_TAIL};                                                      // 33..34

// Ears take the cloak's place at meshes 12 and 13, and the sash is mesh 28. This layout has no
// cloak, collar or witch hat.
const std::vector<int> bunny_layout = {
    PART_TORSO, PART_SKIRT, PART_EYELIDS, PART_HEAD, PART_EYE_L, PART_EYE_R,            // 0..5
    PART_SLEEVE_L, PART_SLEEVE_R, PART_FOREARM_L, PART_FOREARM_R, PART_HAND_L,          // 6..10
    PART_HAND_R, PART_EAR_L, PART_EAR_R, PART_THIGH_L, PART_THIGH_R,                    // 11..15
    PART_SHIN_L, PART_SHIN_R, PART_BOOT_L, PART_BOOT_R, PART_SATCHEL, PART_BOOK,        // 16..21
    PART_NECK, PART_STAFF_SHAFT, PART_STAFF_GEM, PART_STAFF_CAP, PART_MOUTH,            // 22..26
    PART_HAIR_BANGS, PART_SASH, PART_HAIR_TOP, PART_HAIR_TAIL};                          // 27..30

// The headwear of this outfit is the headband and bow at meshes 17 and 18; the apron and collar
// come before them.
const std::vector<int> apron_layout = {
    PART_TORSO, PART_SKIRT, PART_EYELIDS, PART_HEAD, PART_EYE_L, PART_EYE_R,            // 0..5
    PART_SLEEVE_L, PART_SLEEVE_R, PART_FOREARM_L, PART_FOREARM_R, PART_HAND_L,          // 6..10
    PART_HAND_R, PART_APRON, PART_COLLAR, PART_HAIR_TOP, PART_HAIR_TAIL,                // 11..15
    PART_BELT, PART_HEADBAND, PART_HEAD_BOW, PART_THIGH_L, PART_THIGH_R,                // 16..20
    PART_SHIN_L, PART_SHIN_R, PART_BOOT_L, PART_BOOT_R, PART_SATCHEL, PART_BOOK,        // 21..26
    PART_NECK, PART_STAFF_SHAFT, PART_STAFF_GEM, PART_STAFF_CAP, PART_MOUTH,            // 27..31
    PART_HAIR_BANGS};                                                                    // 32

// The second body file: cloak and brooch (set 0) or apron and scarf (set 1).
const std::vector<int> home_layout = {
    PART_TORSO, PART_SKIRT, PART_MOUTH, PART_HEAD, PART_EYE_L, PART_EYE_R,              // 0..5
    PART_SLEEVE_L, PART_SLEEVE_R, PART_FOREARM_L, PART_FOREARM_R, PART_HAND_L,          // 6..10
    PART_HAND_R, PART_HAIR_TOP, PART_HAIR_TAIL, PART_THIGH_L, PART_THIGH_R,             // 11..15
    PART_SHIN_L, PART_SHIN_R, PART_BOOT_L, PART_BOOT_R, PART_NECK, PART_APRON,          // 16..21
    PART_HAIR_BANGS, PART_CLOAK, PART_SCARF, PART_BROOCH, PART_STAFF_SHAFT,             // 22..26
    PART_STAFF_GEM, PART_STAFF_CAP};                                                     // 27..28

// Turns a palette triple into a material and passes the emissive share through.
xfile::Material mat(const int c[3], float emissive = 0.0f) {
  return xfile::colour(c[0], c[1], c[2], emissive);
}

// Hair shapes, shared with the hats (which put them back under a hat).
void hair_top_shape(xfile::Mesh* m) {
  // Sits 28 behind the head's centre and is wider than the head (222 against 195) so that it
  // covers the skull. The fringe is at -z, which is the front because she faces -z.
  add_ellipsoid(m, Vec3{0, 1835, 28}, Vec3{222, 200, 214}, 18, 12);
  add_ellipsoid(m, Vec3{0, 1900, -150}, Vec3{150, 58, 52}, 14, 8);  // fringe over the brow
}

void hair_tail_shape(xfile::Mesh* m) {
  // The ponytail runs from the back of the head (z 150) down to y 1180, narrowing from 175×90 to
  // 110×55. The ellipsoid on the next line closes its lower end.
  add_tube(m, Vec3{0, 1830, 150}, Vec3{0, 1180, 190}, 175, 90, 110, 55, 16);
  add_ellipsoid(m, Vec3{0, 1180, 190}, Vec3{110, 60, 55}, 14, 8);
}

// Each part is built in bind-pose world units (feet at y 0, head centre near y 1790) and then
// bound wholly to one bone. Parts that set no bone, such as the torso, collar and brooch, stay on
// the chest, as does the empty mesh of an unknown part.
xfile::Mesh make_part(int part, BodyStyle style, const Palette& c) {
  xfile::Mesh m;
  m.name = part_name(part);
  int bone = BONE_CHEST;
  const bool apron = style == STYLE_APRON;
  switch (part) {
    case PART_TORSO:
      add_tube(&m, Vec3{0, 1040, 0}, Vec3{0, 1500, 0}, 125, 92, 170, 100, 18);
      m.material = mat(c.dress);
      break;
    case PART_SKIRT: {
      // Hem and flare depend on the style: bunny 380/300, apron 520/350, others 560/330. The
      // travel skirt thus runs from y 1080 down to 560 and widens from 135×100 to 330×280.
      float hem = style == STYLE_BUNNY ? 380.0f : apron ? 520.0f : 560.0f;
      float flare = style == STYLE_BUNNY ? 300.0f : apron ? 350.0f : 330.0f;
      add_tube(&m, Vec3{0, 1080, 0}, Vec3{0, hem, 0}, 135, 100, flare, flare - 50.0f, 20);
      m.material = mat(c.dress);
      // On the hips bone, so the skirt follows the walk that BONE_ROOT carries.
      bone = BONE_ROOT;
      break;
    }
    case PART_EYELIDS:
      // Slightly larger than the eyes (42×56 against 38×52) and 2 further forward (z -174 against
      // -172), so when shown they cover the eyes.
      add_ellipsoid(&m, Vec3{72, 1787, -174}, Vec3{42, 56, 22}, 10, 6);
      add_ellipsoid(&m, Vec3{-72, 1787, -174}, Vec3{42, 56, 22}, 10, 6);
      m.material = mat(c.skin);
      bone = BONE_HEAD;
      break;
    case PART_HEAD:
      add_ellipsoid(&m, Vec3{0, 1790, 0}, Vec3{195, 205, 190}, 18, 12);
      m.material = mat(c.skin);
      bone = BONE_HEAD;
      break;
    case PART_EYE_L:
    case PART_EYE_R: {
      float x = part == PART_EYE_L ? 72.0f : -72.0f;
      add_ellipsoid(&m, Vec3{x, 1785, -172}, Vec3{38, 52, 20}, 10, 6);
      // The emissive share keeps the eyes bright in shade.
      m.material = mat(c.eyes, 0.3f);
      bone = BONE_HEAD;
      break;
    }
    case PART_MOUTH: {
      static const int lips[3] = {215, 105, 115};
      add_ellipsoid(&m, Vec3{0, 1690, -178}, Vec3{24, 7, 10}, 8, 4);
      m.material = mat(lips);
      bone = BONE_HEAD;
      break;
    }
    case PART_NECK:
      add_tube(&m, Vec3{0, 1480, 0}, Vec3{0, 1640, 0}, 52, 50, 50, 48, 12);
      m.material = mat(c.skin);
      bone = BONE_NECK;
      break;
    case PART_SLEEVE_L:
    case PART_SLEEVE_R: {
      float x = part == PART_SLEEVE_L ? 200.0f : -200.0f;
      // Parts named _L sit at +x and _R at -x for every limb; the staff at x -200 therefore lines
      // up with the right hand.
      add_ellipsoid(&m, Vec3{x, 1480, 0}, Vec3{78, 70, 78}, 12, 8);
      add_tube(&m, Vec3{x, 1500, 0}, Vec3{x, 1200, 0}, 64, 64, 52, 52, 12);
      m.material = mat(c.dress);
      bone = part == PART_SLEEVE_L ? BONE_UPPER_ARM_L : BONE_UPPER_ARM_R;
      break;
    }
    case PART_FOREARM_L:
    case PART_FOREARM_R: {
      float x = part == PART_FOREARM_L ? 200.0f : -200.0f;
      add_tube(&m, Vec3{x, 1200, 0}, Vec3{x, 950, 0}, 46, 46, 38, 38, 12);
      m.material = mat(style == STYLE_BUNNY ? c.trim : c.skin);  // the coats have long gloves
      bone = part == PART_FOREARM_L ? BONE_FOREARM_L : BONE_FOREARM_R;
      break;
    }
    case PART_HAND_L:
    case PART_HAND_R: {
      float x = part == PART_HAND_L ? 200.0f : -200.0f;
      add_ellipsoid(&m, Vec3{x, 880, 0}, Vec3{42, 62, 48}, 10, 8);
      m.material = mat(c.skin);
      bone = part == PART_HAND_L ? BONE_HAND_L : BONE_HAND_R;
      break;
    }
    case PART_HAIR_TOP:
      hair_top_shape(&m);
      m.material = mat(c.hair);
      bone = BONE_HEAD;
      break;
    case PART_HAIR_TAIL:
      hair_tail_shape(&m);
      m.material = mat(c.hair);
      bone = BONE_HAIR_TAIL;
      break;
    case PART_HAIR_BANGS:
      // Two side locks at x ±185 hanging from y 1800 down to 1540, tapering from 42 to 22.
      add_tube(&m, Vec3{185, 1800, -70}, Vec3{165, 1540, -90}, 42, 42, 22, 22, 10);
      add_tube(&m, Vec3{-185, 1800, -70}, Vec3{-165, 1540, -90}, 42, 42, 22, 22, 10);
      m.material = mat(c.hair);
      bone = BONE_HEAD;
      break;
    case PART_CLOAK_L:
    case PART_CLOAK_R:
    case PART_CLOAK: {
      // With 0 at +x and 90 at +z (behind her), cloak_l spans 0–90, cloak_r spans 90–180, and the
      // single cloak spans 0–180 with twice the segments.
      float a0 = part == PART_CLOAK_R ? 90.0f : 0.0f;
      float a1 = part == PART_CLOAK_L ? 90.0f : 180.0f;
      float bottom = 700.0f;
      add_shell(&m, Vec3{0, 0, 10}, 1500, bottom, 195, 135, 300, 250, a0, a1, 14,
                part == PART_CLOAK ? 20 : 10);
      m.material = mat(c.cloak);
      bone = BONE_CLOAK;
      break;
    }
    case PART_COLLAR:
      add_tube(&m, Vec3{0, 1455, 0}, Vec3{0, 1525, 0}, 175, 125, 140, 105, 18);
      m.material = mat(c.cloak);
      break;
    case PART_HOOD: {
      // Integer four-fifths of the cloak colour; the travel cloak {50, 60, 140} gives {40, 48,
      // 112}.
      int dark[3] = {c.cloak[0] * 4 / 5, c.cloak[1] * 4 / 5, c.cloak[2] * 4 / 5};
      add_ellipsoid(&m, Vec3{0, 1505, 150}, Vec3{150, 85, 60}, 12, 8);
      m.material = mat(dark);
      bone = BONE_CLOAK;
      break;
    }
    case PART_BROOCH:
      add_ellipsoid(&m, Vec3{0, 1470, -130}, Vec3{34, 34, 16}, 10, 6);
      m.material = mat(c.metal, 0.3f);
      break;
    case PART_THIGH_L:
    case PART_THIGH_R: {
      float x = part == PART_THIGH_L ? 110.0f : -110.0f;
      add_tube(&m, Vec3{x, 905, 0}, Vec3{x, 480, 0}, 72, 72, 56, 56, 12);
      m.material = mat(c.legs);
      bone = part == PART_THIGH_L ? BONE_THIGH_L : BONE_THIGH_R;
      break;
    }
    case PART_SHIN_L:
    case PART_SHIN_R: {
      float x = part == PART_SHIN_L ? 110.0f : -110.0f;
      add_tube(&m, Vec3{x, 480, 0}, Vec3{x, 130, 0}, 55, 55, 42, 42, 12);
      m.material = mat(c.legs);
      bone = part == PART_SHIN_L ? BONE_SHIN_L : BONE_SHIN_R;
      break;
    }
    case PART_BOOT_L:
    case PART_BOOT_R: {
      float x = part == PART_BOOT_L ? 110.0f : -110.0f;
      add_ellipsoid(&m, Vec3{x, 70, -40}, Vec3{60, 72, 115}, 12, 8);
      add_tube(&m, Vec3{x, 60, 0}, Vec3{x, 340, 0}, 62, 62, 58, 58, 12);
      m.material = mat(c.boots);
      bone = part == PART_BOOT_L ? BONE_FOOT_L : BONE_FOOT_R;
      break;
    }
    case PART_SATCHEL: {
      static const int leather[3] = {120, 80, 50};
      add_box(&m, Vec3{150, 950, 60}, Vec3{260, 1150, 200});
      m.material = mat(leather);
      bone = BONE_ROOT;
      break;
    }
    case PART_BOOK: {
      static const int cover[3] = {150, 30, 40};
      add_box(&m, Vec3{160, 820, -120}, Vec3{240, 1000, 20});
      m.material = mat(cover);
      bone = BONE_HAND_L;
      break;
    }
    case PART_STAFF_SHAFT:
      // The shaft runs from y 60 near the ground to 1720. The cap at 1690–1750 flares from 30 to
      // 62 beneath the gem, which is centred at 1800.
      add_tube(&m, Vec3{-200, 60, 0}, Vec3{-200, 1720, 0}, 22, 22, 18, 18, 10);
      m.material = mat(c.wood);
      bone = BONE_HAND_R;
      break;
    case PART_STAFF_GEM:
      add_ellipsoid(&m, Vec3{-200, 1800, 0}, Vec3{52, 78, 52}, 12, 8);
      m.material = mat(c.gem, 0.5f);
      bone = BONE_HAND_R;
      break;
    case PART_STAFF_CAP:
      add_tube(&m, Vec3{-200, 1690, 0}, Vec3{-200, 1750, 0}, 30, 30, 62, 62, 12);
      m.material = mat(c.metal, 0.2f);
      bone = BONE_HAND_R;
      break;
    case PART_SASH:
      add_tube(&m, Vec3{0, 1040, 0}, Vec3{0, 1110, 0}, 140, 104, 133, 99, 18);
      m.material = mat(c.trim);
      bone = BONE_SPINE;
      break;
    case PART_WITCH_HAT:
      // The flower witch hat of the travelling outfit, on the head's crown.
      add_tube(&m, Vec3{0, 1940, 0}, Vec3{0, 1962, 0}, 330, 320, 320, 310, 24);
      // An end radius of 1 closes the cone almost to a point.
      add_tube(&m, Vec3{0, 1955, 0}, Vec3{0, 2440, 0}, 200, 195, 1, 1, 20);
      // The translations either side make the -12 degree x rotation turn about a point off the
      // origin. The flowers use the same matrix so they stay on the hat's band.
      transform_tail(&m, 0, xfile::multiply(xfile::translation(Vec3{0, -1600, 0}),
                                            xfile::multiply(xfile::rotation_xyz(Vec3{-12, 0, 0}),
                                                            xfile::translation(Vec3{0, 1600, 0}))));
      m.material = mat(c.cloak);
      bone = BONE_HEAD;
      break;
    case PART_HAT_FLOWERS: {
      static const int petals[3] = {250, 150, 190};
      for (int k = 0; k < 5; ++k) {
        // k = 0..4 gives angles 1.1π to 1.9π (198° to 342°). Their sines are negative, so every
        // flower sits at -z, on the front of the band.
        float a = 3.14159265f * (1.1f + 0.2f * k);  // across the front of the band
        add_ellipsoid(&m, Vec3{205.0f * std::cos(a), 1985, 200.0f * std::sin(a)}, Vec3{38, 32, 38}, 8, 6);
      }
      transform_tail(&m, 0, xfile::multiply(xfile::translation(Vec3{0, -1600, 0}),
                                            xfile::multiply(xfile::rotation_xyz(Vec3{-12, 0, 0}),
                                                            xfile::translation(Vec3{0, 1600, 0}))));
      m.material = mat(petals, 0.2f);
      bone = BONE_HEAD;
      break;
    }
    case PART_EAR_L:
    case PART_EAR_R: {
      float side = part == PART_EAR_L ? 1.0f : -1.0f;
      // The ear is built upright from y 0 to 320 at the origin. The matrix then tilts it and
      // places it at x ±85, y 1960. `side` flips both the x offset and the z tilt, so the two ears
      // mirror each other.
      add_ellipsoid(&m, Vec3{0, 160, 0}, Vec3{40, 160, 22}, 10, 8);
      transform_tail(&m, 0, xfile::multiply(xfile::rotation_xyz(Vec3{-10, 0, -14 * side}),
                                            xfile::translation(Vec3{85 * side, 1960, 20})));
      m.material = mat(c.trim);
      bone = BONE_HEAD;
      break;
    }
    case PART_HEADBAND:
      add_tube(&m, Vec3{0, 1935, -20}, Vec3{0, 1975, -20}, 208, 200, 200, 194, 20);
      m.material = mat(c.trim);
      bone = BONE_HEAD;
      break;
    case PART_HEAD_BOW:
      add_ellipsoid(&m, Vec3{95, 2010, 10}, Vec3{62, 36, 26}, 10, 6);
      add_ellipsoid(&m, Vec3{-95, 2010, 10}, Vec3{62, 36, 26}, 10, 6);
      add_ellipsoid(&m, Vec3{0, 2010, 10}, Vec3{30, 30, 26}, 8, 6);
      m.material = mat(c.cloak);
      bone = BONE_HEAD;
      break;
    case PART_BELT: {
      static const int leather[3] = {90, 60, 40};
      add_tube(&m, Vec3{0, 1030, 0}, Vec3{0, 1090, 0}, 142, 106, 138, 103, 18);
      m.material = mat(leather);
      bone = BONE_SPINE;
      break;
    }
    case PART_APRON:
      // The angles 235–305 centre on 270°, the -z front, so the apron hangs in front. Its hem is
      // at 580 for the apron style and 620 for the others (the home body).
      add_shell(&m, Vec3{0, 0, 0}, 1080, apron ? 580 : 620, 142, 108, 338, 292, 235, 305, 10, 8);
      m.material = mat(c.trim);
      bone = BONE_ROOT;
      break;
    case PART_SCARF: {
      static const int scarf[3] = {200, 50, 60};
      // Larger than the head (232 against 195 across) so that it covers the crown.
      add_ellipsoid(&m, Vec3{0, 1880, 30}, Vec3{232, 165, 224}, 16, 10);
      m.material = mat(scarf);
      bone = BONE_HEAD;
      break;
    }
    default:
      break;
  }
  // Runs after the switch so that every part, including an unknown one, has each vertex on exactly
  // one bone.
  bind_all(&m, bone);
  return m;
}

// Values are in Palette field order: dress, trim, cloak, legs, boots, hair, skin, eyes, wood, gem,
// metal. body_palette starts every body from this palette.
const Palette travel_palette = {
    {230, 120, 150}, {245, 240, 235}, {50, 60, 140},  {250, 250, 250},
    {110, 70, 45},   {232, 180, 90},  {255, 222, 196}, {60, 90, 170},
    {140, 95, 55},   {90, 220, 255},  {230, 190, 70}};

}  // namespace

// All meshes hang in the BONE_BODY frame in layout order, so mesh number i in the file is layout
// entry i. The mNN prefix names it; layout entry 3 becomes "m03_head". The animations are added
// after the meshes.
xfile::Model make_body(const std::vector<int>& layout, BodyStyle style, const Palette& palette) {
  xfile::Model m = make_skeleton();
  for (size_t i = 0; i < layout.size(); ++i) {
    xfile::Mesh part = make_part(layout[i], style, palette);
    char name[48];
    snprintf(name, sizeof name, "m%02d_%s", (int)i, part.name.c_str());
    part.name = name;
    m.frames[BONE_BODY].meshes.push_back(part);
  }
  add_animations(&m);
  return m;
}

std::vector<int> body_layout(const std::string& path) {
  switch (body_style(path)) {
    // body_style falls back to travel for any unmatched path, so only paths containing "rose02x"
    // get the travel layout. Any other unknown path gets an empty layout, which generation and the
    // check reject.
    case STYLE_TRAVEL: return path.find("rose02x") != std::string::npos ? travel_layout : std::vector<int>();
    case STYLE_BUNNY: return bunny_layout;
    case STYLE_APRON: return apron_layout;
    case STYLE_HOME: return home_layout;
  }
  return {};
}

// The first matching substring decides the style; paths matching none of them count as travel.
BodyStyle body_style(const std::string& path) {
  if (path.find("rosebany") != std::string::npos) return STYLE_BUNNY;
  if (path.find("rose_al") != std::string::npos) return STYLE_APRON;
  if (path.find("rose01x") != std::string::npos) return STYLE_HOME;
  return STYLE_TRAVEL;
}

Palette body_palette(const std::string& path) {
  // Only the listed fields are overridden, so an unmatched path keeps every travel colour.
  Palette p = travel_palette;
  auto set = [](int* c, int r, int g, int b) { c[0] = r, c[1] = g, c[2] = b; };
  if (path.find("rosebanyrx") != std::string::npos) {  // the crimson bunny coat
    set(p.dress, 200, 40, 60), set(p.trim, 255, 235, 235), set(p.legs, 60, 40, 50);
  } else if (path.find("rosebanyx") != std::string::npos) {  // the blue bunny coat
    set(p.dress, 150, 170, 235), set(p.trim, 250, 250, 255), set(p.legs, 70, 70, 110);
  } else if (path.find("rose_al1") != std::string::npos) {  // the country apron dress
    set(p.dress, 120, 160, 90), set(p.trim, 250, 248, 240), set(p.cloak, 200, 60, 60);
  } else if (path.find("rose_al2") != std::string::npos) {  // blue with a white apron
    set(p.dress, 90, 140, 225), set(p.trim, 255, 255, 255), set(p.cloak, 30, 30, 40);
  } else if (path.find("rose_al3") != std::string::npos) {  // red with a cream apron
    set(p.dress, 200, 60, 70), set(p.trim, 250, 240, 225), set(p.cloak, 120, 30, 40);
  } else if (path.find("rose_al4") != std::string::npos) {  // the maid dress
    set(p.dress, 40, 40, 55), set(p.trim, 255, 255, 255), set(p.cloak, 255, 255, 255);
  } else if (path.find("rose01x") != std::string::npos) {
    set(p.dress, 120, 170, 220), set(p.cloak, 140, 40, 60);
  }
  return p;
}

// The role depends on the part alone, except for the brooch. In the home body the brooch belongs
// to the cloak set, and in other bodies it is a costume piece beside the cloak halves.
PartRole part_role(const std::string& path, int part) {
  const bool home = body_style(path) == STYLE_HOME;
  switch (part) {
    case PART_WITCH_HAT:
    case PART_HAT_FLOWERS:
    case PART_EAR_L:
    case PART_EAR_R:
    case PART_HEADBAND:
    case PART_HEAD_BOW:
      return ROLE_HEADWEAR;
    case PART_STAFF_SHAFT:
    case PART_STAFF_GEM:
    case PART_STAFF_CAP:
      return ROLE_STAFF;
    case PART_EYELIDS:
    case PART_SATCHEL:
    case PART_BOOK:
      return ROLE_EXTRA;
    case PART_CLOAK_L:
    case PART_CLOAK_R:
    case PART_COLLAR:
    case PART_HOOD:
      return ROLE_COSTUME;
    case PART_CLOAK:
      return ROLE_SET_CLOAK;
    case PART_BROOCH:
      return home ? ROLE_SET_CLOAK : ROLE_COSTUME;
    case PART_APRON:
    case PART_SCARF:
      return ROLE_SET_APRON;
    default:
      return ROLE_PLAIN;
  }
}

}  // namespace heroine
