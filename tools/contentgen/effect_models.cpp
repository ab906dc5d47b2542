// The effect models the skills and attack zones start: explosions, a power-up
// column, sound rings, wind mills, a water spout, healing sparkles, a ring of
// ice swords, lightning bolts, a fire ball, a cosmic sphere and a card. Each
// has frames 0..2 (frame 2 the root that turns), the meshes its step script
// shows and hides by number, and one animation: a slow turn. The check holds
// the files against the game's own effect-model table and step scripts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "actors/effect_models.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/enemy_models.h"

namespace enemy {

namespace {

const float PI = 3.14159265f;

// Each row holds the game path, the kinds it serves (build picks its shape by the first) and the
// fewest meshes it must have.
const std::vector<EffectModelFile> effects = {
    {".\\enemy\\defect\\bakux.x", {1, 10}, 3},      {".\\enemy\\defect\\3dpowupx.x", {2}, 2},
    {".\\enemy\\defect\\soonx.x", {3}, 2},      {".\\enemy\\defect\\windmil.x", {4, 6}, 3},
    {".\\enemy\\defect\\aquaefcx.x", {5}, 2},   {".\\enemy\\defect\\healx.x", {7}, 2},
    {".\\enemy\\defect\\iceswordx.x", {8}, 10}, {".\\enemy\\defect\\thunderx.x", {9}, 3},
    {".\\enemy\\defect\\firebx.x", {11}, 2},    {".\\enemy\\defect\\cosmox.x", {12}, 2},
    {".\\enemy\\defect\\sbakux.x", {13}, 3},    {".\\enemy\\defect\\cardx.x", {80, 81}, 3},
};

const uint8_t FIRE[3] = {255, 140, 40}, SMOKE[3] = {120, 110, 110}, SPARK[3] = {255, 240, 150};
const uint8_t GOLD[3] = {255, 220, 80}, SKY[3] = {150, 210, 255}, LEAF[3] = {140, 240, 150};
const uint8_t WATER[3] = {70, 150, 255}, FOAM[3] = {220, 240, 255}, HEAL[3] = {150, 255, 180};
const uint8_t ICE[3] = {200, 235, 255}, BOLT[3] = {255, 250, 120}, COSMOS[3] = {120, 70, 220};
const uint8_t STAR[3] = {250, 250, 255}, CARD[3] = {245, 240, 225}, CARD_RED[3] = {200, 30, 50};
const uint8_t WHITE_BLUE[3] = {220, 230, 255};

// Places count beads evenly round a circle at height y, each squashed to 0.6 of its width. With
// count 14 they sit 2π/14 apart.
void ring(PartList* p, float y, float radius, float bead, int count) {
  for (int i = 0; i < count; ++i) {
    float a = 2 * PI * i / count;
    p->sphere(Vec3{radius * std::cos(a), y, radius * std::sin(a)}, Vec3{bead, bead * 0.6f, bead}, 6, 4);
  }
}

// Three meshes. The core sphere is centred at height r, so it rests on y = 0. Each spark runs from
// c out to 1.5c, away from the centre, and spark heights cycle 0.6r to 0.9r: 300, 350, 400, 450
// for r = 500.
void burst(PartList* p, const uint8_t core[3], const uint8_t smoke[3], float r) {
  p->begin("blast", core, 0.9f);
  p->sphere(Vec3{0, r, 0}, Vec3{r, r, r}, 16, 9);
  p->begin("smoke", smoke, 0.3f);
  for (int i = 0; i < 6; ++i) {
    float a = 2 * PI * i / 6;
    p->sphere(Vec3{0.8f * r * std::cos(a), 0.9f * r, 0.8f * r * std::sin(a)}, Vec3{0.5f * r, 0.45f * r, 0.5f * r});
  }
  p->begin("sparks", SPARK, 1.0f);
  for (int i = 0; i < 10; ++i) {
    float a = 2 * PI * i / 10;
    Vec3 c{0.9f * r * std::cos(a), r * (0.6f + 0.1f * (i % 4)), 0.9f * r * std::sin(a)};
    p->tube(c, c * 1.5f, 0.08f * r, 1, 4);
  }
}

// Each begin opens the next mesh, and the step scripts switch meshes by number. So the begin calls
// per case are the mesh count, e.g. ten for the ice swords, whose row asks for ten.
void build(const EffectModelFile& f, PartList* p) {
  const int kind = f.kinds[0];
  p->bone_for(B_ROOT);
  switch (kind) {
    case 1: burst(p, FIRE, SMOKE, 500); break;
    case 13: burst(p, WHITE_BLUE, SKY, 300); break;
    case 2:
      p->begin("rings", GOLD, 0.8f);
      // Four rings climb to 100, 350, 600 and 850 while shrinking from radius 380 to 260.
      for (int i = 0; i < 4; ++i) ring(p, 100.0f + 250 * i, 380 - 40.0f * i, 40, 14);
      p->begin("glow", SPARK, 0.9f);
      p->tube(Vec3{0, 0, 0}, Vec3{0, 1000, 0}, 120, 16, 9);
      break;
    case 3:
      p->begin("waves", SKY, 0.8f);
      // Three rings at one height spread to radius 400, 800 and 1200, with 16, 22 and 28 beads.
      for (int i = 0; i < 3; ++i) ring(p, 200, 400.0f + 400 * i, 45, 16 + 6 * i);
      p->begin("notes", STAR, 0.9f);
      for (int i = 0; i < 4; ++i) {
        float a = 2 * PI * i / 4;
        p->sphere(Vec3{600 * std::cos(a), 500, 600 * std::sin(a)}, Vec3{60, 60, 60});
      }
      break;
    case 4:
      // Tier m is raised 250m and turned 30m degrees, giving blades at heights 200, 450 and 700.
      // The middle tier is foam-coloured.
      for (int m = 0; m < 3; ++m) {
        p->begin("mill", m == 1 ? FOAM : LEAF, 0.6f);
        for (int i = 0; i < 4; ++i) {
          float a = 90.0f * i + 30.0f * m;
          float r = a * PI / 180;
          p->leaf(Vec3{420 * std::cos(r), 200.0f + 250 * m, 420 * std::sin(r)}, Vec3{380, 25, 90},
                  Vec3{0, -a, 15});
        }
      }
      break;
    case 5:
      p->begin("spout", WATER, 0.5f);
      p->tube(Vec3{0, 0, 0}, Vec3{0, 1500, 0}, 260, 120, 16);
      p->begin("splash", FOAM, 0.6f);
      ring(p, 60, 450, 90, 14);
      p->sphere(Vec3{0, 1550, 0}, Vec3{220, 140, 220});
      break;
    case 7:
      p->begin("sparkles", HEAL, 0.9f);
      for (int i = 0; i < 12; ++i) {
        float a = 2 * PI * i / 12;
        p->sphere(Vec3{350 * std::cos(a), 100.0f + 60 * i, 350 * std::sin(a)}, Vec3{50, 50, 50});
      }
      p->begin("column", STAR, 0.7f);
      p->tube(Vec3{0, 0, 0}, Vec3{0, 800, 0}, 160, 60, 12);
      break;
    case 8:
      // Because begin is inside the loop, each sword is its own mesh.
      for (int i = 0; i < 10; ++i) {
        p->begin("ice_sword", ICE, 0.5f);
        float a = 2 * PI * i / 10;
        Vec3 base{800 * std::cos(a), 1000, 800 * std::sin(a)};
        p->tube(base, base + Vec3{0, -700, 0}, 60, 2, 4);
        p->box(base + Vec3{-110, 0, -20}, base + Vec3{110, 40, 20});
        p->tube(base + Vec3{0, 40, 0}, base + Vec3{0, 220, 0}, 25, 25, 6);
      }
      break;
    case 9:
      for (int m = 0; m < 3; ++m) {
        p->begin("bolt", BOLT, 1.0f);
        // Bolts sit at x = -300, 0 and 300. Each zigzags down six segments of 340, from y 2000 to
        // -40. (s + m) % 2 starts neighbouring bolts on opposite sides, and z cycles -80, 0, 80.
        float ox = 300.0f * (m - 1);
        Vec3 at{ox, 2000, 0};
        for (int s = 0; s < 6; ++s) {
          Vec3 next{ox + ((s + m) % 2 ? 120.0f : -120.0f), 2000.0f - 340 * (s + 1), (s % 3 - 1) * 80.0f};
          p->tube(at, next, 35, 35, 6);
          at = next;
        }
      }
      break;
    case 11:
      p->begin("fireball", FIRE, 0.9f);
      p->sphere(Vec3{0, 600, 0}, Vec3{500, 500, 500}, 16, 9);
      p->begin("tongues", GOLD, 1.0f);
      for (int i = 0; i < 8; ++i) {
        float a = 2 * PI * i / 8;
        p->tube(Vec3{400 * std::cos(a), 700, 400 * std::sin(a)}, Vec3{600 * std::cos(a), 1150, 600 * std::sin(a)}, 120, 2, 8);
      }
      break;
    case 12:
      p->begin("sphere", COSMOS, 0.7f);
      p->sphere(Vec3{0, 600, 0}, Vec3{450, 450, 450}, 16, 9);
      p->begin("stars", STAR, 1.0f);
      for (int i = 0; i < 14; ++i) {
        // (5i) % 7 visits 0..6 once in each half of the 14 stars, so stars i and i + 7 share a
        // polar angle on opposite sides. The 0.3 keeps them off the top pole; i = 1 gives b =
        // 5π/7.
        float a = 2 * PI * i / 14, b = PI * ((i * 5) % 7) / 7.0f;
        p->sphere(Vec3{620 * std::sin(b + 0.3f) * std::cos(a), 600 + 620 * std::cos(b + 0.3f), 620 * std::sin(b + 0.3f) * std::sin(a)}, Vec3{40, 40, 40});
      }
      break;
    // An upright card, thin along z, with red faces just outside each side and four gold bars
    // framing it.
    case 80:
      p->begin("card", CARD, 0.4f);
      p->box(Vec3{-75, 40, -4}, Vec3{75, 260, 4});
      p->begin("card_face", CARD_RED, 0.5f);
      p->box(Vec3{-45, 90, -8}, Vec3{45, 210, -4});
      p->box(Vec3{-45, 90, 4}, Vec3{45, 210, 8});
      p->begin("card_glow", GOLD, 0.9f);
      p->box(Vec3{-85, 30, -2}, Vec3{-75, 270, 2});
      p->box(Vec3{75, 30, -2}, Vec3{85, 270, 2});
      p->box(Vec3{-85, 260, -2}, Vec3{85, 270, 2});
      p->box(Vec3{-85, 30, -2}, Vec3{85, 40, 2});
      break;
  }
}

}  // namespace

// The enemy family walks this table to write, check and draw these files.
const std::vector<EffectModelFile>& effect_files() { return effects; }

xfile::Model make_effect_model(const EffectModelFile& f) {
  xfile::Model m;
  const char* const names[3] = {"Scene_Root", "Body", "Root"};
  for (int i = 0; i < 3; ++i) {
    xfile::Frame fr;
    fr.name = names[i];
    // Body and Root both hang from Scene_Root. The meshes go on Body (frame 1) and the turn keys
    // on Root (frame 2), the frame the check asks for.
    fr.parent = i == 0 ? -1 : 0;
    m.frames.push_back(fr);
  }
  PartList p;
  build(f, &p);
  // Pads with spark meshes up to min_meshes. For the rows listed, build already makes exactly that
  // many, so nothing is added.
  while ((int)p.meshes.size() < f.min_meshes) {  // never short of the numbers the script uses
    p.begin("spark", SPARK, 1.0f);
    p.sphere(Vec3{0, 20, 0}, Vec3{20, 20, 20});
  }
  m.frames[1].meshes = p.meshes;
  xfile::AnimationSet turn;
  turn.name = "Turn";
  xfile::Animation a;
  a.frame = "Root";
  // Five keys 15 apart turn 0, 90, 180, 270 and 360 degrees about y, ending at tick 60 where the
  // turn began.
  for (int k = 0; k <= 4; ++k)
    a.keys.push_back(xfile::MatrixKey{15 * k, xfile::rotation_xyz(Vec3{0, 90.0f * k, 0})});
  turn.animations.push_back(a);
  m.sets.push_back(turn);
  return m;
}

}  // namespace enemy

namespace {

// Every kind either slot can start, by the game's table: its file exists and
// loads through the kit, with frame 2, animation 0 and at least as many meshes
// as its step script switches; a kind that has a script but no file would
// start an effect that shows nothing.
bool check_effect_models(const std::string& dir) {
  // Sets up a headless kit with the game directory at dir, so the table's game paths resolve
  // there.
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  KitTestEnableTrace(false);
  KitTestSetGameDir(dir.c_str());
  bool ok = true;
  // Prints the kind, the path (or "no file") and one formatted number, then records the failure
  // without stopping, so one run reports every problem.
  auto fail = [&ok](int kind, const char* path, const char* what, int a) {
    fprintf(stderr, "contentgen: effect model kind %d (%s): ", kind, path ? path : "no file");
    fprintf(stderr, what, a);
    fprintf(stderr, "\n");
    ok = false;
  };
  for (int32_t kind = 1; kind <= 127; ++kind) {
    int needed = 0;
    bool scripted = false;
    // Any nonzero mesh number or positive scale in 60 steps marks the kind scripted. needed is the
    // largest mesh number by size: a step giving 3, -5, 0, 0 makes it 5.
    for (int32_t step = 0; step < 60; ++step) {
      int32_t m[4];
      float scale;
      get_effect_model_frame(kind, step, &m[0], &m[1], &m[2], &m[3], &scale);
      for (int32_t n : m) {
        if (n != 0) scripted = true;
        needed = std::max(needed, n > 0 ? n : -n);
      }
      if (scale > 0.0f) scripted = true;
    }
    for (int32_t slot_a = 0; slot_a <= 1; ++slot_a) {
      const char* path = get_effect_model_path(kind, slot_a);
      if (!path) {
        // A missing path fails only for a scripted kind, except slot 0 of kind 13.
        if (scripted && !(kind == 13 && slot_a == 0)) fail(kind, path, "has a step script but no model", 0);
        continue;
      }
      ModelHandle h = LoadModelFile(path);
      if (h <= 0) {
        fail(kind, path, "does not load", 0);
        continue;
      }
      if (GetModelMeshCount(h) < needed) fail(kind, path, "has too few meshes for its script (needs %d)", needed);
      if (GetModelFrameCount(h) < 3) fail(kind, path, "has no frame 2", 0);
      int at = AttachModelAnimation(h, 0, -1, 1);
      if (at < 0 || GetAttachedAnimationLength(h, at) < 1.0f) fail(kind, path, "has no animation 0", 0);
      DeleteModelHandle(h);
    }
  }
  // Resets the kit again, so the next family's check does not inherit this one's state.
  KitTestReset();
  return ok;
}

}  // namespace

// After the enemy family has written the files ("enemies" sorts first).
CONTENT_FAMILY(enemy_effects, nullptr, check_effect_models);
