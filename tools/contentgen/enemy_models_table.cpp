// The enemy model files, the kinds that load each one, the look of each, the
// model scale of the kinds and the animation lengths the spawn gives them.
// These rows follow the game's enemy tables; the checker holds every file
// against them.
#include <algorithm>

#include "tools/contentgen/enemy_models.h"

namespace enemy {

namespace {

#define C(r, g, b) {r, g, b}

const std::vector<EnemyModelFile> files = {
    // path, kinds, boss, {plan, style, main, accent, detail, glow}, meshes, down, swap, spare
    {".\\enemy\\zako\\bansi1x.x", {1, 18, 210}, false,
     {PLAN_FIGURE, FIG_FAIRY, C(170, 200, 235), C(240, 240, 255), C(60, 40, 120), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime1x.x", {2}, false,
     {PLAN_BLOB, 0, C(70, 200, 70), C(150, 240, 150), C(20, 40, 20), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\shoku1x.x", {3}, false,
     {PLAN_EYE, 0, C(70, 40, 90), C(120, 70, 140), C(230, 40, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu1x.x", {4, 22, 64}, false,
     {PLAN_GHOST, 0, C(225, 225, 240), C(160, 160, 200), C(30, 30, 60), 0.25f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\uma1x.x", {5}, false,
     {PLAN_QUADRUPED, 0, C(150, 105, 60), C(90, 60, 30), C(30, 20, 10), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\tokiyomix.x", {6}, false,
     {PLAN_FIGURE, FIG_SEER, C(60, 80, 150), C(220, 190, 90), C(240, 240, 200), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\starcx.x", {7, 17}, false,
     {PLAN_CROWN, 0, C(240, 200, 50), C(250, 240, 150), C(60, 120, 255), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\fukuroux.x", {8}, false,
     {PLAN_BIRD, 0, C(130, 95, 60), C(200, 170, 120), C(250, 200, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gcube1x.x", {9, 21}, false,
     {PLAN_CUBE, 1, C(90, 110, 200), C(250, 220, 70), C(250, 250, 250), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinoko1x.x", {10, 16}, false,
     {PLAN_MUSHROOM, 0, C(200, 60, 40), C(235, 220, 190), C(250, 250, 250), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\undine3x.x", {11, 15}, false,
     {PLAN_ORB, 1, C(60, 150, 250), C(170, 220, 255), C(255, 255, 255), 0.5f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\fireelex.x", {13}, false,
     {PLAN_ORB, 2, C(250, 110, 30), C(255, 210, 60), C(120, 80, 60), 0.6f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gorem1x.x", {14}, false,
     {PLAN_GOLEM, 0, C(140, 120, 95), C(100, 90, 70), C(100, 255, 120), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu2x.x", {19}, false,
     {PLAN_GHOST, 1, C(150, 30, 70), C(100, 20, 50), C(250, 220, 100), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\uma2x.x", {20}, false,
     {PLAN_QUADRUPED, 1, C(50, 140, 140), C(40, 80, 150), C(220, 250, 250), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gcube2x.x", {24}, false,
     {PLAN_CUBE, 2, C(60, 60, 70), C(200, 60, 60), C(255, 220, 80), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kusaeye1x.x", {25}, false,
     {PLAN_FLOWER, 0, C(150, 50, 190), C(50, 140, 50), C(250, 240, 120), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinono1x.x", {26, 211}, false,
     {PLAN_FIGURE, FIG_PIXIE, C(240, 130, 170), C(250, 230, 200), C(40, 120, 60), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog2x.x", {27}, false,
     {PLAN_FACE_GHOST, 0, C(200, 205, 215), C(110, 110, 125), C(30, 30, 30), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu4x.x", {28}, false,
     {PLAN_GHOST, 2, C(150, 220, 250), C(220, 245, 255), C(20, 60, 140), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\geshu3x.x", {29}, false,
     {PLAN_GHOST, 3, C(240, 90, 40), C(255, 200, 60), C(60, 10, 0), 0.4f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\wfukuroux.x", {30}, false,
     {PLAN_BIRD, 1, C(235, 235, 240), C(190, 200, 215), C(90, 170, 250), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime4x.x", {39}, false,
     {PLAN_BLOB, 1, C(150, 210, 250), C(230, 250, 255), C(20, 50, 110), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog3x.x", {40}, false,
     {PLAN_FACE_GHOST, 1, C(170, 160, 230), C(70, 50, 140), C(250, 230, 80), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog4x.x", {41}, false,
     {PLAN_FACE_GHOST, 2, C(150, 230, 170), C(40, 90, 60), C(250, 120, 200), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime2x.x", {42}, false,
     {PLAN_BLOB, 2, C(180, 20, 30), C(240, 90, 90), C(40, 0, 0), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\slime3x.x", {43}, false,
     {PLAN_BLOB, 3, C(240, 190, 40), C(255, 240, 150), C(90, 50, 0), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinono2x.x", {44}, false,
     {PLAN_FIGURE, FIG_PIXIE, C(120, 90, 200), C(240, 220, 250), C(250, 200, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kaog1x.x", {45}, false,
     {PLAN_FACE_GHOST, 3, C(230, 60, 60), C(120, 20, 20), C(255, 240, 120), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kinoko2x.x", {46}, false,
     {PLAN_MUSHROOM, 1, C(80, 160, 240), C(230, 240, 250), C(255, 255, 255), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\usax.x", {51}, false,
     {PLAN_RABBIT, 0, C(185, 190, 205), C(235, 240, 250), C(220, 40, 60), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\kusaeye2x.x", {57}, false,
     {PLAN_FLOWER, 1, C(240, 240, 170), C(40, 110, 90), C(60, 60, 180), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\zorinx.x", {58}, false,
     {PLAN_BLADE, 0, C(210, 215, 225), C(110, 70, 40), C(200, 30, 30), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\uma3x.x", {59}, false,
     {PLAN_QUADRUPED, 2, C(40, 35, 50), C(120, 40, 160), C(250, 60, 40), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\abansi1x.x", {60}, false,
     {PLAN_FIGURE, FIG_FAIRY, C(245, 245, 250), C(255, 220, 230), C(220, 40, 60), 0.2f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\zako\\gcube3x.x", {65}, false,
     {PLAN_CUBE, 3, C(220, 225, 240), C(60, 200, 220), C(250, 60, 180), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    // Bosses.
    {".\\enemy\\boss\\psiadpx.x", {71}, true,
     {PLAN_FIGURE, FIG_WITCH, C(70, 60, 110), C(200, 200, 240), C(250, 250, 150), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\firedpx.x", {72}, true,
     {PLAN_FIGURE, FIG_WITCH, C(150, 30, 20), C(250, 140, 40), C(255, 230, 80), 0.15f}, 10, {2, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\mizunodpx.x", {73}, true,
     {PLAN_FIGURE, FIG_WITCH, C(30, 70, 160), C(120, 200, 250), C(230, 250, 255), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kazedpx.x", {74}, true,
     {PLAN_FIGURE, FIG_WITCH, C(40, 130, 60), C(170, 240, 140), C(250, 250, 220), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kinyoudpx.x", {75}, true,
     {PLAN_FIGURE, FIG_WITCH, C(170, 140, 30), C(250, 230, 120), C(255, 255, 255), 0.15f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\gaiadpx.x", {76}, true,
     {PLAN_FIGURE, FIG_WITCH, C(100, 70, 40), C(180, 150, 90), C(120, 220, 80), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\tilfilis1x.x", {81, 121}, true,
     {PLAN_DRAGONKIN, 0, C(60, 140, 110), C(230, 210, 160), C(250, 200, 40), 0.0f}, 23, {-1, -1}, false, {20, 21, 22}},
    {".\\enemy\\boss\\sia1x.x", {86, 87, 200}, true,
     {PLAN_FIGURE, FIG_NECRO, C(50, 40, 70), C(150, 30, 60), C(200, 250, 220), 0.0f}, 11, {-1, -1}, true, {-1, -1, -1}},
    {".\\enemy\\boss\\hadasiax.x", {89, 201}, true,
     {PLAN_FIGURE, FIG_NECRO, C(230, 225, 215), C(120, 150, 210), C(250, 210, 170), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\psia1x.x", {90}, true,
     {PLAN_FIGURE, FIG_ANGEL, C(200, 200, 240), C(250, 240, 160), C(120, 90, 220), 0.3f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\fire1x.x", {92, 212}, true,
     {PLAN_GOLEM, 1, C(170, 40, 20), C(250, 160, 30), C(255, 240, 120), 0.3f}, 10, {2, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\mizuno1x.x", {94, 95, 96}, true,
     {PLAN_JELLY, 0, C(80, 170, 240), C(200, 240, 255), C(30, 60, 160), 0.35f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kaze1x.x", {97}, true,
     {PLAN_BIRD, 2, C(70, 170, 90), C(220, 250, 200), C(250, 220, 60), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\mokuyou2x.x", {98}, true,
     {PLAN_TREE, 0, C(100, 70, 40), C(70, 170, 60), C(250, 230, 90), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\kinyou1x.x", {99}, true,
     {PLAN_FIGURE, FIG_KNIGHT, C(220, 180, 40), C(250, 240, 170), C(180, 30, 40), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\alkemi3x.x", {100}, true,
     {PLAN_FIGURE, FIG_ALCHEMIST, C(150, 110, 40), C(240, 200, 80), C(90, 240, 160), 0.1f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\gaia1x.x", {101}, true,
     {PLAN_GOLEM, 2, C(120, 95, 60), C(80, 140, 60), C(250, 180, 60), 0.0f}, 10, {-1, -1}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\curson1x.x", {105}, true,
     {PLAN_FIGURE, FIG_DEMON, C(90, 30, 110), C(40, 20, 40), C(255, 60, 40), 0.1f}, 10, {7, 8}, false, {-1, -1, -1}},
    {".\\enemy\\boss\\daisirenx.x", {106}, true,
     {PLAN_CRYSTAL, 0, C(230, 230, 250), C(160, 120, 240), C(250, 250, 255), 0.35f}, 10, {-1, -1}, false, {-1, -1, -1}},
};

// Model-scale codes of the kinds that have a model file.
const struct {
  int32_t kind, code;
} kind_scales[] = {
    {4, 1},  {6, 1},  {15, 1}, {16, 1},  {17, 1}, {18, 2}, {19, 1}, {21, 1},  {24, 1},  {28, 1},
    {29, 1}, {64, 8}, {95, 1}, {96, 9},  {97, 8}, {98, 8}, {99, 1}, {100, 1}, {101, 7}, {105, 7},
    {106, 1},
};

// Animation lengths by kind, entries 0..9 (every other kind: 59 for 0..5, 0 after).
struct AnimRow {
  int32_t kinds[6];
  uint8_t len[10];
};
const AnimRow anim_rows[] = {
    {{1, 18, 60, 210}, {59, 29, 29, 59, 29, 59, 29, 29, 29, 29}},
    {{2, 39, 41, 42, 43}, {59, 29, 29, 59, 29, 29, 0, 0, 0, 0}},
    {{3, 27, 40, 45}, {59, 29, 29, 59, 29, 29, 0, 0, 0, 0}},
    {{4, 19, 22, 28, 29, 64}, {59, 29, 29, 59, 29, 39, 0, 0, 0, 0}},
    {{5, 20, 59}, {59, 49, 29, 59, 29, 59, 59, 0, 0, 0}},
    {{6}, {59, 59, 29, 59, 29, 59, 0, 0, 0, 0}},
    {{7, 17}, {59, 29, 29, 59, 29, 59, 0, 0, 0, 0}},
    {{8, 30}, {59, 29, 29, 59, 29, 59, 0, 0, 0, 0}},
    {{9, 21, 24, 65}, {59, 29, 29, 59, 29, 59, 59, 19, 0, 0}},
    {{10, 51}, {59, 29, 29, 59, 29, 29, 29, 19, 0, 0}},
    {{11, 15}, {59, 19, 29, 59, 29, 59, 59, 19, 0, 0}},
    {{13}, {59, 19, 29, 59, 29, 59, 0, 0, 0, 0}},
    {{14}, {59, 29, 29, 59, 29, 59, 59, 19, 0, 0}},
    {{16, 46}, {59, 29, 29, 59, 29, 29, 29, 19, 0, 0}},
    {{25, 57}, {59, 29, 29, 59, 29, 29, 59, 19, 0, 0}},
    {{26, 44, 211}, {59, 29, 29, 59, 29, 29, 59, 29, 0, 0}},
    {{58}, {59, 29, 29, 119, 29, 29, 59, 39, 0, 0}},
    {{71, 90}, {119, 29, 29, 119, 29, 119, 0, 49, 0, 0}},
    {{72, 92, 212}, {59, 29, 29, 59, 29, 119, 59, 39, 39, 0}},
    {{73, 94, 95, 96}, {59, 59, 29, 89, 29, 59, 0, 39, 0, 0}},
    {{74, 97}, {59, 119, 59, 119, 29, 59, 59, 59, 0, 0}},
    {{76, 101}, {59, 119, 59, 59, 29, 119, 0, 39, 0, 0}},
    {{81, 121}, {59, 29, 29, 59, 29, 59, 59, 0, 0, 0}},
    {{86, 87, 200}, {59, 119, 29, 59, 29, 119, 0, 19, 0, 0}},
    {{98}, {239, 29, 59, 239, 29, 119, 0, 29, 0, 0}},
    {{99}, {59, 59, 59, 59, 29, 59, 59, 29, 0, 0}},
    {{100}, {59, 59, 39, 59, 29, 59, 0, 29, 0, 0}},
    {{105}, {119, 29, 29, 59, 29, 119, 0, 39, 0, 0}},
    {{106}, {59, 29, 29, 59, 29, 119, 0, 39, 0, 0}},
};

}  // namespace

const std::vector<EnemyModelFile>& model_files() { return files; }

float scale_of_code(int32_t code) {
  switch (code) {
    case 1: return 0.4f;
    case 2: return 0.12f;
    case 3: return 0.3f;
    case 4: return 2.0f;
    case 6: return 0.28f;
    case 7: return 1.5f;
    case 8: return 1.25f;
    case 9: return 0.5f;
    default: return 0.25f;
  }
}

int32_t kind_scale_code(int32_t kind) {
  for (const auto& k : kind_scales)
    if (k.kind == kind) return k.code;
  return 0;
}

void kind_animation_lengths(int32_t kind, int out[10]) {
  for (int a = 0; a < 10; ++a) out[a] = a < 6 ? 59 : 0;
  for (const AnimRow& r : anim_rows)
    for (int32_t k : r.kinds)
      if (k != 0 && k == kind)
        for (int a = 0; a < 10; ++a) out[a] = r.len[a];
}

int set_length(const EnemyModelFile& f, int a) {
  int longest = 0;
  for (int32_t k : f.kinds) {
    if (k == 0) break;
    int len[10];
    kind_animation_lengths(k, len);
    longest = std::max(longest, len[a]);
  }
  // Animations no kind plays still exist (short holds of the idle pose).
  return longest > 0 ? longest + 1 : 30;
}

float file_scale(const EnemyModelFile& f) { return scale_of_code(kind_scale_code(f.kinds[0])); }

float file_height(const EnemyModelFile& f) {
  // About 250 world units for the common enemies; bosses stand taller.
  float world = f.boss ? 420.0f : 250.0f;
  return world / file_scale(f);
}

}  // namespace enemy
