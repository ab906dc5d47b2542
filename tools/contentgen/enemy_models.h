// The enemies' placeholder models: one bone layout every enemy file shares
// (frame 2 the root), body plans by family (blob, four-legged animal, bird,
// ghost, floating face, spirit orb, eye, crown, cube, mushroom, flower,
// upright figure, blade, jellyfish, tree, crystal), the ten animation sets
// the enemy controller plays, and the table of the enemy model files with
// the kinds that use each one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentgen/xfile_writer.h"

namespace enemy {

using xfile::Vec3;

// Frames in file order (depth-first): 0 the scene root, 1 holds the skinned
// meshes, 2 the root bone that carries the body.
enum Bone {
  B_SCENE, B_BODY, B_ROOT, B_SPINE, B_HEAD, B_ARM_L, B_HAND_L, B_ARM_R, B_HAND_R,
  B_WING_L, B_WING_R, B_FLEG_L, B_FLEG_R, B_LEG_L, B_FOOT_L, B_LEG_R, B_FOOT_R, B_TAIL,
  B_COUNT
};

// How a body moves.
enum Motion { MOVE_WALK, MOVE_GALLOP, MOVE_HOVER, MOVE_BLOB, MOVE_HOP };

// Body plans.
enum Plan {
  PLAN_BLOB, PLAN_QUADRUPED, PLAN_RABBIT, PLAN_BIRD, PLAN_GHOST, PLAN_FACE_GHOST, PLAN_ORB,
  PLAN_EYE, PLAN_CROWN, PLAN_CUBE, PLAN_MUSHROOM, PLAN_FLOWER, PLAN_FIGURE, PLAN_GOLEM,
  PLAN_BLADE, PLAN_JELLY, PLAN_TREE, PLAN_CRYSTAL, PLAN_DRAGONKIN
};

// Extras of an upright figure.
enum FigureStyle {
  FIG_FAIRY,      // wings, light dress
  FIG_PIXIE,      // mushroom cap for a hat, wings
  FIG_SEER,       // floating robe, clock halo
  FIG_WITCH,      // the heroine's shadow double: pointed hat and staff
  FIG_NECRO,      // hooded robe, tome
  FIG_KNIGHT,     // armour, shield and sword
  FIG_ALCHEMIST,  // robe, flask and goggles
  FIG_ANGEL,      // wings and a crescent halo
  FIG_DEMON,      // horns, bat wings, tail
};

struct Look {
  Plan plan;
  int style;              // FigureStyle for figures; a variant number for the others
  uint8_t main[3];        // body colour
  uint8_t accent[3];      // second colour
  uint8_t detail[3];      // eyes, gems, trim
  float glow;             // emissive share of the main colour (spirits, ghosts)
};

// One enemy model file and what the game asks of it.
struct EnemyModelFile {
  const char* path;        // game path, ".\enemy\zako\slime1x.x"
  bool boss;
  Look look;
  int min_meshes;          // meshes the game switches by number (at least 10)
  // Meshes with a role: shown only during the down (-1 none), the replacement
  // shown by the notice (mesh 10 over mesh 9), meshes never shown.
  int8_t down_meshes[2];
  bool notice_swap;
  int8_t spare_meshes[3];
};

const std::vector<EnemyModelFile>& model_files();
// The highest enemy kind the game's tables can name.
constexpr int32_t LAST_KIND = 255;
// The kinds whose model path (the game's get_enemy_model_path) is this file, in order.
std::vector<int32_t> file_kinds(const EnemyModelFile& f);
// The file row of a game path, or nullptr when no look is made for it.
const EnemyModelFile* file_of_path(const char* path);

// The frames the animation set `a` (0..9) must last for the kinds of a file:
// the longest length any of its kinds plays, plus one; idle-like defaults for
// animations no kind plays.
int set_length(const EnemyModelFile& f, int a);
// The kind's animation lengths entries 0..9 as the spawn writes them.
void kind_animation_lengths(int32_t kind, int out[10]);
// The uniform model scale of a scale code; the scale code of a kind.
float scale_of_code(int32_t code);
int32_t kind_scale_code(int32_t kind);
// Scale the file is designed for (its first kind's) and its height in file units.
float file_scale(const EnemyModelFile& f);
float file_height(const EnemyModelFile& f);

// The complete model of a file.
xfile::Model make_model(const EnemyModelFile& f);

// Bone layout of a plan in units of a model 1000 tall (feet at 0, front -z).
struct Rig {
  Vec3 joint[B_COUNT];  // world positions in the bind pose
  Motion motion;
  bool wings, legs, quad, arms, tail;
};
Rig plan_rig(const Look& look);
// Appends the ten animation sets, the rig scaled by `unit` (height / 1000).
void add_animations(xfile::Model* m, const Rig& rig, float unit, const EnemyModelFile& f);
// The frames with their bind transforms.
xfile::Model make_frames(const Rig& rig, float unit);

// ---- parts ----------------------------------------------------------------------
// A part is one mesh, built in units of a 1000-tall model and carried by bones.
struct PartList {
  float unit = 1.0f;
  std::vector<xfile::Mesh> meshes;
  int bone = B_ROOT;
  // Starts a new part (mesh) in the colour; later shapes go into it.
  void begin(const char* name, const uint8_t c[3], float glow = 0.0f);
  void bone_for(int b) { bone = b; }
  void sphere(Vec3 c, Vec3 r, int slices = 12, int stacks = 7);
  void tube(Vec3 a, Vec3 b, float ra, float rb, int sides = 10);
  void box(Vec3 lo, Vec3 hi);
  // A flat leaf or wing: a thin ellipsoid turned by the rotation (degrees).
  void leaf(Vec3 c, Vec3 r, Vec3 rot_deg);
};

// Builds the visible parts of a look (in their mesh order).
void build_parts(const Look& look, bool boss, PartList* parts);

// Effect models under enemy/defect/: path, meshes the step script switches.
struct EffectModelFile {
  const char* path;
  int32_t kinds[2];
  int min_meshes;
};
const std::vector<EffectModelFile>& effect_files();
xfile::Model make_effect_model(const EffectModelFile& f);

}  // namespace enemy
