// The heroine's placeholder models: one skeleton whose frame names every body,
// weapon and hat file shares, the animation sets the game plays on it, simple
// solid shapes for the body parts, and the part lists that put each role
// (headwear of the outfit, staff, cloak, hidden extras) at the mesh number the
// game's tables use.
#pragma once

#include <string>
#include <vector>

#include "tools/contentgen/xfile_writer.h"

namespace heroine {

using xfile::Vec3;

// Frames in file order (depth-first); the root bone must be frame 2.
enum Bone {
  BONE_SCENE_ROOT,
  BONE_BODY,  // holds the skinned meshes
  BONE_ROOT,  // hips; its local z translation carries the walk
  BONE_SPINE,
  BONE_CHEST,
  BONE_NECK,
  BONE_HEAD,
  BONE_HAIR_TAIL,
  BONE_UPPER_ARM_L,
  BONE_FOREARM_L,
  BONE_HAND_L,
  BONE_UPPER_ARM_R,
  BONE_FOREARM_R,
  BONE_HAND_R,
  BONE_CLOAK,
  BONE_THIGH_L,
  BONE_SHIN_L,
  BONE_FOOT_L,
  BONE_THIGH_R,
  BONE_SHIN_R,
  BONE_FOOT_R,
  BONE_COUNT
};

// The frames with their bind transforms, no meshes, no animations. Units are
// the file's (the game scales the heroine by 0.25): she stands about 2000
// tall with her feet at y 0, facing -z.
xfile::Model make_skeleton();
// World position of a bone in the bind pose.
Vec3 bone_position(int bone);

// Lengths of the animation sets 0..17 in key-time units (one per game frame).
extern const int animation_lengths[18];
// Appends the 18 animation sets to a model made by make_skeleton.
void add_animations(xfile::Model* model);

// ---- shapes: each call appends closed, outward-facing geometry --------------
void add_ellipsoid(xfile::Mesh* mesh, Vec3 centre, Vec3 radii, int slices = 16, int stacks = 10);
// A tube from a to b whose cross-sections are ellipses (radius across x and
// across z of the tube's frame), capped at both ends.
void add_tube(xfile::Mesh* mesh, Vec3 a, Vec3 b, float ra_x, float ra_z, float rb_x, float rb_z,
              int sides = 14);
void add_box(xfile::Mesh* mesh, Vec3 low, Vec3 high);
// A curved sheet with thickness around the y axis through `centre`, between
// angles a0 and a1 (degrees, 0 = +x, 90 = +z), from y_top down to y_bottom.
void add_shell(xfile::Mesh* mesh, Vec3 centre, float y_top, float y_bottom, float rx_top,
               float rz_top, float rx_bottom, float rz_bottom, float a0, float a1,
               float thickness, int segments = 10);
// Applies a matrix to every vertex appended since `first`.
void transform_tail(xfile::Mesh* mesh, size_t first, const xfile::Mat4& m);
// Every vertex of the mesh is carried by `bone` (weight 1).
void bind_all(xfile::Mesh* mesh, int bone);
// Winding and normals point out of the shape: true when every triangle's
// winding agrees with its vertices' normals.
bool faces_outward(const xfile::Mesh& mesh);

// ---- the heroine's files ----------------------------------------------------
struct Palette {
  int dress[3], trim[3], cloak[3], legs[3], boots[3], hair[3], skin[3], eyes[3];
  int wood[3], gem[3], metal[3];
};

// Outfits: the travelling cloak with its flower witch hat, the bunny coats,
// the apron dresses with their headdresses, and the second body's home dress.
enum BodyStyle { STYLE_TRAVEL, STYLE_BUNNY, STYLE_APRON, STYLE_HOME };

// The model of one body file with `mesh_count` meshes, its roles at the given
// mesh numbers (the layout names the part of each mesh).
xfile::Model make_body(const std::vector<int>& layout, BodyStyle style, const Palette& palette);
// The part layout of a body file (by its path), empty when unknown.
std::vector<int> body_layout(const std::string& path);

// What the game does with a part, so the checker can hold the layouts
// against the game's own mesh tables.
enum PartRole {
  ROLE_PLAIN,       // always shown
  ROLE_HEADWEAR,    // the outfit's own headwear (witch hat, ears, headdress), hidden under a hat
  ROLE_STAFF,       // hidden while a weapon model is worn
  ROLE_EXTRA,       // hidden when the file is loaded
  ROLE_COSTUME,     // cloak pieces a negative costume hides
  ROLE_SET_CLOAK,   // second body file, mesh set 0 (hidden by set 1)
  ROLE_SET_APRON,   // second body file, mesh set 1 (hidden by set 0)
};
PartRole part_role(const std::string& path, int part);

BodyStyle body_style(const std::string& path);
Palette body_palette(const std::string& path);

// Weapons and hats: the skeleton with the item's meshes on the hand or head.
xfile::Model make_weapon(int id);
xfile::Model make_hat(int id);

}  // namespace heroine
