// The look of each enemy model file, keyed by its path. Which kinds load a
// file, their model scales and the animation lengths the spawn gives them come
// from the game's own enemy tables; the checker holds every file against them.
#include <algorithm>
#include <cstring>

#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"

#include "tools/contentgen/enemy_models.h"

namespace enemy {

namespace {

// Expands to a brace triple, so each colour in the table below reads as one {r, g, b} initializer
// inside the look's braces.
#define C(r, g, b) {r, g, b}

// Each path must equal, byte for byte, the path the game's kind table gives (backslashes
// included), because file_kinds matches with strcmp; a path that no kind names gets no kinds, so
// its animations fall back to 30 frames and its scale to code 0. file_of_path returns the first
// entry with a path, so a repeated path would hide every later entry. Most entries carry 10 meshes
// with every down and spare slot at -1 and swap off; only a few bosses differ, for example
// tilfilis1x with 23 meshes and spares 20, 21, 22.
const std::vector<EnemyModelFile> files = {
    // path, boss, {plan, style, main, accent, detail, glow}, meshes, down, swap, spare
    {".\\enemy\\zako\\bansi1x.x", false,
     {PLAN_FIGURE, FIG_FAIRY, C(170, 200, 235), C(240, 240, 255), C(60, 40, 120), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime1x.x", false,
     {PLAN_BLOB, 0, C(70, 200, 70), C(150, 240, 150), C(20, 40, 20), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\shoku1x.x", false,
     {PLAN_EYE, 0, C(70, 40, 90), C(120, 70, 140), C(230, 40, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu1x.x", false,
     {PLAN_GHOST, 0, C(225, 225, 240), C(160, 160, 200), C(30, 30, 60), 0.25f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\uma1x.x", false,
     {PLAN_QUADRUPED, 0, C(150, 105, 60), C(90, 60, 30), C(30, 20, 10), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\tokiyomix.x", false,
     {PLAN_FIGURE, FIG_SEER, C(60, 80, 150), C(220, 190, 90), C(240, 240, 200), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\starcx.x", false,
     {PLAN_CROWN, 0, C(240, 200, 50), C(250, 240, 150), C(60, 120, 255), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\fukuroux.x", false,
     {PLAN_BIRD, 0, C(130, 95, 60), C(200, 170, 120), C(250, 200, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gcube1x.x", false,
     {PLAN_CUBE, 1, C(90, 110, 200), C(250, 220, 70), C(250, 250, 250), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinoko1x.x", false,
     {PLAN_MUSHROOM, 0, C(200, 60, 40), C(235, 220, 190), C(250, 250, 250), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\undine3x.x", false,
     {PLAN_ORB, 1, C(60, 150, 250), C(170, 220, 255), C(255, 255, 255), 0.5f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\fireelex.x", false,
     {PLAN_ORB, 2, C(250, 110, 30), C(255, 210, 60), C(120, 80, 60), 0.6f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gorem1x.x", false,
     {PLAN_GOLEM, 0, C(140, 120, 95), C(100, 90, 70), C(100, 255, 120), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu2x.x", false,
     {PLAN_GHOST, 1, C(150, 30, 70), C(100, 20, 50), C(250, 220, 100), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\uma2x.x", false,
     {PLAN_QUADRUPED, 1, C(50, 140, 140), C(40, 80, 150), C(220, 250, 250), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gcube2x.x", false,
     {PLAN_CUBE, 2, C(60, 60, 70), C(200, 60, 60), C(255, 220, 80), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kusaeye1x.x", false,
     {PLAN_FLOWER, 0, C(150, 50, 190), C(50, 140, 50), C(250, 240, 120), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinono1x.x", false,
     {PLAN_FIGURE, FIG_PIXIE, C(240, 130, 170), C(250, 230, 200), C(40, 120, 60), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog2x.x", false,
     {PLAN_FACE_GHOST, 0, C(200, 205, 215), C(110, 110, 125), C(30, 30, 30), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu4x.x", false,
     {PLAN_GHOST, 2, C(150, 220, 250), C(220, 245, 255), C(20, 60, 140), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu3x.x", false,
     {PLAN_GHOST, 3, C(240, 90, 40), C(255, 200, 60), C(60, 10, 0), 0.4f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\wfukuroux.x", false,
     {PLAN_BIRD, 1, C(235, 235, 240), C(190, 200, 215), C(90, 170, 250), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime4x.x", false,
     {PLAN_BLOB, 1, C(150, 210, 250), C(230, 250, 255), C(20, 50, 110), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog3x.x", false,
     {PLAN_FACE_GHOST, 1, C(170, 160, 230), C(70, 50, 140), C(250, 230, 80), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog4x.x", false,
     {PLAN_FACE_GHOST, 2, C(150, 230, 170), C(40, 90, 60), C(250, 120, 200), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime2x.x", false,
     {PLAN_BLOB, 2, C(180, 20, 30), C(240, 90, 90), C(40, 0, 0), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime3x.x", false,
     {PLAN_BLOB, 3, C(240, 190, 40), C(255, 240, 150), C(90, 50, 0), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinono2x.x", false,
     {PLAN_FIGURE, FIG_PIXIE, C(120, 90, 200), C(240, 220, 250), C(250, 200, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog1x.x", false,
     {PLAN_FACE_GHOST, 3, C(230, 60, 60), C(120, 20, 20), C(255, 240, 120), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinoko2x.x", false,
     {PLAN_MUSHROOM, 1, C(80, 160, 240), C(230, 240, 250), C(255, 255, 255), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\usax.x", false,
     {PLAN_RABBIT, 0, C(185, 190, 205), C(235, 240, 250), C(220, 40, 60), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kusaeye2x.x", false,
     {PLAN_FLOWER, 1, C(240, 240, 170), C(40, 110, 90), C(60, 60, 180), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\zorinx.x", false,
     {PLAN_BLADE, 0, C(210, 215, 225), C(110, 70, 40), C(200, 30, 30), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\uma3x.x", false,
     {PLAN_QUADRUPED, 2, C(40, 35, 50), C(120, 40, 160), C(250, 60, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\abansi1x.x", false,
     {PLAN_FIGURE, FIG_FAIRY, C(245, 245, 250), C(255, 220, 230), C(220, 40, 60), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gcube3x.x", false,
     {PLAN_CUBE, 3, C(220, 225, 240), C(60, 200, 220), C(250, 60, 180), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    // Bosses.
    {".\\enemy\\boss\\psiadpx.x", true,
     {PLAN_FIGURE, FIG_WITCH, C(70, 60, 110), C(200, 200, 240), C(250, 250, 150), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\firedpx.x", true,
     {PLAN_FIGURE, FIG_WITCH, C(150, 30, 20), C(250, 140, 40), C(255, 230, 80), 0.15f}, 10, {2, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\mizunodpx.x", true,
     {PLAN_FIGURE, FIG_WITCH, C(30, 70, 160), C(120, 200, 250), C(230, 250, 255), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kazedpx.x", true,
     {PLAN_FIGURE, FIG_WITCH, C(40, 130, 60), C(170, 240, 140), C(250, 250, 220), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kinyoudpx.x", true,
     {PLAN_FIGURE, FIG_WITCH, C(170, 140, 30), C(250, 230, 120), C(255, 255, 255), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\gaiadpx.x", true,
     {PLAN_FIGURE, FIG_WITCH, C(100, 70, 40), C(180, 150, 90), C(120, 220, 80), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\tilfilis1x.x", true,
     {PLAN_DRAGONKIN, 0, C(60, 140, 110), C(230, 210, 160), C(250, 200, 40), 0.0f}, 23, {-1, -1}, false, {20, 21, 22}},
    {".\\enemy\\boss\\sia1x.x", true,
     {PLAN_FIGURE, FIG_NECRO, C(50, 40, 70), C(150, 30, 60), C(200, 250, 220), 0.0f}, 11, {-1, -1}, true, {-1, -1, -1}},
    {".\\enemy\\boss\\hadasiax.x", true,
     {PLAN_FIGURE, FIG_NECRO, C(230, 225, 215), C(120, 150, 210), C(250, 210, 170), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\psia1x.x", true,
     {PLAN_FIGURE, FIG_ANGEL, C(200, 200, 240), C(250, 240, 160), C(120, 90, 220), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\fire1x.x", true,
     {PLAN_GOLEM, 1, C(170, 40, 20), C(250, 160, 30), C(255, 240, 120), 0.3f}, 10, {2, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\mizuno1x.x", true,
     {PLAN_JELLY, 0, C(80, 170, 240), C(200, 240, 255), C(30, 60, 160), 0.35f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kaze1x.x", true,
     {PLAN_BIRD, 2, C(70, 170, 90), C(220, 250, 200), C(250, 220, 60), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\mokuyou2x.x", true,
     {PLAN_TREE, 0, C(100, 70, 40), C(70, 170, 60), C(250, 230, 90), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kinyou1x.x", true,
     {PLAN_FIGURE, FIG_KNIGHT, C(220, 180, 40), C(250, 240, 170), C(180, 30, 40), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\alkemi3x.x", true,
     {PLAN_FIGURE, FIG_ALCHEMIST, C(150, 110, 40), C(240, 200, 80), C(90, 240, 160), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\gaia1x.x", true,
     {PLAN_GOLEM, 2, C(120, 95, 60), C(80, 140, 60), C(250, 180, 60), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\curson1x.x", true,
     {PLAN_FIGURE, FIG_DEMON, C(90, 30, 110), C(40, 20, 40), C(255, 60, 40), 0.1f}, 10, {7, 8}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\daisirenx.x", true,
     {PLAN_CRYSTAL, 0, C(230, 230, 250), C(160, 120, 240), C(250, 250, 255), 0.35f}, 10, {-1, -1}, false, {-1, -1, -1}},
};

}  // namespace

// Hands out the table itself by reference, in the order written above; it lives for the whole
// program.
const std::vector<EnemyModelFile>& model_files() { return files; }

// Turns a kind's scale code into the float model scale through the game's own table, so the
// generated models match what the spawn applies.
float scale_of_code(int32_t code) { return get_enemy_model_scale(code); }

// Only the scale code is wanted; hp, experience, coin, attack and family are filled by the game's
// call and then dropped.
int32_t kind_scale_code(int32_t kind) {
  // The scale starts at 0 before the game's call fills it.
  int32_t hp, exp, coin, attack, scale = 0, family;
  get_enemy_kind_data(kind, &hp, &exp, &coin, &attack, &scale, &family);
  return scale;
}

// The game stores the ten animation lengths of a kind as bytes; they are widened to int here so
// callers can compare and add to them. out must have room for all ten.
void kind_animation_lengths(int32_t kind, int out[10]) {
  uint8_t len[10];
  // len is filled by the game before it is read, so its starting contents never reach out.
  get_enemy_anim_lengths(kind, len);
  for (int a = 0; a < 10; ++a) out[a] = len[a];
}

// Finds every kind whose model path is this file by asking the game for each kind from 1 through
// LAST_KIND. The result is in ascending kind order and is empty when no kind loads the file.
std::vector<int32_t> file_kinds(const EnemyModelFile& f) {
  std::vector<int32_t> kinds;
  for (int32_t k = 1; k <= LAST_KIND; ++k) {
    const char* path = get_enemy_model_path(k);
    // Kinds with no model path give null and are skipped, so strcmp is never handed a null
    // pointer.
    if (path && strcmp(path, f.path) == 0) kinds.push_back(k);
  }
  return kinds;
}

// A linear search by exact path. It returns the first match, or nullptr when the table has no such
// file.
const EnemyModelFile* file_of_path(const char* path) {
  for (const EnemyModelFile& f : files)
    if (strcmp(f.path, path) == 0) return &f;
  return nullptr;
}

// The frame count for animation a, which must lie in 0..9: the longest length any kind loading
// this file gives that animation, plus one. For example, kinds giving it 12 and 20 frames yield
// 21.
int set_length(const EnemyModelFile& f, int a) {
  int longest = 0;
  for (int32_t k : file_kinds(f)) {
    int len[10];
    kind_animation_lengths(k, len);
    // Taking the maximum means that one model file shared by several kinds is long enough for the
    // longest of them.
    longest = std::max(longest, len[a]);
  }
  // Animations no kind plays still exist (short holds of the idle pose).
  return longest > 0 ? longest + 1 : 30;
}

// The model scale of a file, taken from its lowest-numbered kind only; the other kinds that load
// the same file are assumed to share that scale code.
float file_scale(const EnemyModelFile& f) {
  const std::vector<int32_t> kinds = file_kinds(f);
  // With no kind loading the file, scale code 0 is looked up instead.
  return scale_of_code(kinds.empty() ? 0 : kind_scale_code(kinds[0]));
}

// The height the model should have in its own units, so that after the game scales it the enemy
// stands at the intended world height. For example, a common enemy whose scale is 2.5 gets 250 /
// 2.5 = 100 units.
float file_height(const EnemyModelFile& f) {
  // About 250 world units for the common enemies; bosses stand taller.
  float world = f.boss ? 420.0f : 250.0f;
  // Dividing by the file's scale undoes the scaling the game applies when it spawns the enemy.
  return world / file_scale(f);
}

}  // namespace enemy
