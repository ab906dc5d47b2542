// Effect drawing, read from the kit's trace: which picture and size each
// effect, projectile and floor-item code shows (codes without a picture draw
// nothing), line colours and lightning, the effect-model scripts and their
// end, reusing a loaded effect model, and the field frame drawing pool
// effects, shots, floor items and lightning walls far to near.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/field_scene.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "actors/input.h"
#include "core/turn_clock.h"
#include "interface/home_screens.h"
#include "story/dialogue.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/drawing.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Collects, in call order, the argument string of every traced kit call with this op name. It sees
// only what was traced since the last KitTestClearTrace, which is why each check clears the trace
// first.
Lines traced(const char* op) {
  Lines out;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == op) out.push_back(e.args);
  return out;
}

// The image and size of every billboard drawn, as "image@size".
Lines billboards() {
  // Reads the five traced fields as x, y, z, size and image, and keeps only image and size, with
  // size truncated to int. "500@320" therefore means handle 500 drawn at size 320, wherever it was
  // placed.
  Lines out;
  for (const std::string& a : traced("DrawGraphBillboard")) {
    float x, y, z, size;
    int image;
    sscanf(a.c_str(), "%f %f %f %f %d", &x, &y, &z, &size, &image);
    out.push_back(std::to_string(image) + "@" + std::to_string((int)size));
  }
  return out;
}

class EffectDrawing : public ::testing::Test {
 protected:
  // Every test starts from a reset game with kit tracing on, so each draw or load call can be read
  // back as text.
  void SetUp() override {
    reset_game_state();
    KitTestEnableTrace(true);
    // Recognisable handles: sheet base + cell.
    for (int i = 0; i < 14; ++i) bullet_images[i] = 100 + i;
    for (int i = 0; i < 4; ++i) orb_images[i] = 200 + i;
    for (int i = 0; i < 28; ++i) hit_images[i] = 300 + i;
    for (int i = 0; i < 30; ++i) small_hit_images[i] = 400 + i;
    for (int i = 0; i < 20; ++i) basic_effect_images[i] = 500 + i;
    for (int i = 0; i < 25; ++i) item_icon_images[i] = 600 + i;
    // Both effect-model slots start at -1, the handle the model tests read as no model loaded.
    model_slots[MODEL_SLOT_EFFECT_A].model = -1;
    model_slots[MODEL_SLOT_EFFECT_B].model = -1;
  }
};

// Each case must trace exactly the listed billboards; an empty list means that kind draws nothing
// (kinds 17, 60 and 0). Kind 1 picks 500 at age 0 and 503 at age 14, so age chooses the frame
// within one sheet.
TEST_F(EffectDrawing, EffectSpritesByKindAndAge) {
  struct Case {
    int kind, age;
    Lines want;
  };
  const Case cases[] = {
      {1, 0, {"500@320"}},   {1, 14, {"503@320"}},  {4, 8, {"517@320"}},  {9, 3, {"507@480"}},
      {13, 0, {"312@240"}},  {31, 40, {"307@560"}}, {22, 6, {"310@320"}}, {40, 40, {"402@160"}},
      {52, 0, {"406@160"}},  {59, 23, {"429@160"}}, {17, 0, {}},          {60, 0, {}},
      {0, 0, {}},            {94, 200, {"309@120"}},
  };
  for (const Case& c : cases) {
    KitTestClearTrace();
    draw_effect_sprite(c.kind, 0, 0, 0, c.age);
    EXPECT_EQ(billboards(), c.want) << "kind " << c.kind << " age " << c.age;
  }
  KitTestClearTrace();
  // Kind 95 is checked through its traced blend calls rather than billboards. The expected pair is
  // "1 0" then "0 0", which the message reads as an invisible sparkle at age 0.
  draw_effect_sprite(95, 0, 0, 0, 0);
  EXPECT_EQ(traced("SetBlendMode"), (Lines{"1 0", "0 0"})) << "a fading sparkle of age 0 is invisible";
}

// Codes map onto bullet cells out of order: 1 gives 101 but 2 gives 107 and 7 gives 102. A
// negative code falls back to cell 100, and 14 through 200 draw nothing. Codes 201 to 225 pick
// item icons 600 to 624 at size 240, while 226 draws nothing.
TEST_F(EffectDrawing, SpriteCodesAndOrbs) {
  struct Case {
    int code;
    Lines want;
  };
  const Case cases[] = {{0, {"100@160"}},   {1, {"101@160"}},  {2, {"107@160"}},  {6, {"112@160"}},
                        {7, {"102@160"}},   {8, {"106@160"}},  {-4, {"100@160"}}, {13, {"113@160"}},
                        {14, {}},           {199, {}},         {200, {}},         {201, {"600@240"}},
                        {225, {"624@240"}}, {226, {}}};
  for (const Case& c : cases) {
    KitTestClearTrace();
    draw_sprite_billboard(1, 0, 0, 0, 0, c.code);
    EXPECT_EQ(billboards(), c.want) << "code " << c.code;
  }
  KitTestClearTrace();
  // The last argument picks the orb cell but is not used as a plain index: 3 draws 202 and 9 draws
  // 201, both at size 320.
  draw_orb_sprite(110, 0, 0, 0, 0, 3);
  draw_orb_sprite(110, 0, 0, 0, 0, 9);
  EXPECT_EQ(billboards(), (Lines{"202@320", "201@320"}));
}

// The colour is the last six characters of the single traced DrawWorldLine. Type 7 must trace no
// line at all.
TEST_F(EffectDrawing, LineColoursAndLightning) {
  struct Case {
    int type, shade;
    const char* colour;  // empty: nothing drawn
  };
  const Case cases[] = {{1, 0, "ff0000"}, {2, 0, "7d7dff"}, {3, 40, "d7ffd7"}, {4, 0, "ffff00"},
                        {5, 200, "ff2c2c"}, {6, 20, "ffeb78"}, {7, 0, ""}};
  for (const Case& c : cases) {
    KitTestClearTrace();
    draw_colored_world_line(c.shade, 0, 0, 0, 1, 1, 1, c.type);
    Lines lines = traced("DrawWorldLine");
    if (c.colour[0] == 0) {
      EXPECT_TRUE(lines.empty()) << c.type;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.type;
      EXPECT_EQ(lines[0].substr(lines[0].size() - 6), c.colour) << c.type;
    }
  }
  // Styles 1, 3, 71, 75 and 77 each trace ten lines; 76 and 5 trace none.
  const struct {
    int style;
    size_t lines;
  } bolts[] = {{1, 10}, {3, 10}, {71, 10}, {75, 10}, {77, 10}, {76, 0}, {5, 0}};
  for (const auto& b : bolts) {
    KitTestClearTrace();
    draw_lightning_bolt(b.style, 0, 0, 0);
    EXPECT_EQ(traced("DrawWorldLine").size(), b.lines) << b.style;
  }
}

// Scale -1 shows up one step after the last frame: kind 5 at 28, and kinds 10 and 80 at 58. Step
// 27 of kind 5 and step 57 of kind 10 still give 0, which the test name ties to the script's end.
TEST_F(EffectDrawing, EffectModelScriptsEnd) {
  struct Case {
    int kind, step;
    int m[4];
    float scale;
  };
  const Case cases[] = {
      {1, 5, {1, -2, 0, 0}, 0.55f},   {1, 10, {-1, 2, 0, 0}, 0.6f},     {1, 11, {0, 0, 0, 0}, 0.0f},
      {5, 27, {0, 0, 0, 0}, 0.0f},    {5, 28, {0, 0, 0, 0}, -1.0f},     {8, 31, {0, 10, 3, 0}, 0.0f},
      {8, 0, {-7, -8, -9, -10}, 0.4f}, {11, 0, {1, 0, 0, 0}, 0.1f},     {12, 29, {0, 0, 0, 0}, 0.39f},
      {6, 0, {1, -2, -3, 0}, 1.0f},   {4, 20, {-1, 0, 3, 0}, 0.0f},     {81, 15, {0, 2, 3, 0}, 1.75f},
      {80, 58, {0, 0, 0, 0}, -1.0f},  {10, 57, {0, 0, 0, 0}, 0.0f},     {10, 58, {0, 0, 0, 0}, -1.0f},
  };
  for (const Case& c : cases) {
    // These are uninitialised locals, so every case relies on the call writing all four meshes and
    // the scale.
    int32_t m[4];
    float scale;
    get_effect_model_frame(c.kind, c.step, &m[0], &m[1], &m[2], &m[3], &scale);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m[k], c.m[k]) << c.kind << " step " << c.step << " mesh " << k;
    EXPECT_NEAR(scale, c.scale, 1e-4) << c.kind << " step " << c.step;
  }
}

// Starting kind 3 twice loads the model file only once. The second start moves slot A to the new
// position (x 40) and sets the frame back to 0.
TEST_F(EffectDrawing, AStartedEffectModelReusesItsModel) {
  start_effect_model_a(3, 10, 20, 30);
  start_effect_model_a(3, 40, 50, 60);
  EXPECT_EQ(traced("LoadModelFile"), (Lines{".\\enemy\\defect\\soonx.x"}));
  EXPECT_EQ(effect_model_a.kind, 3);
  EXPECT_EQ(effect_model_a.frame, 0);
  EXPECT_FLOAT_EQ(model_slots[MODEL_SLOT_EFFECT_A].position[0], 40.0f);
  EXPECT_EQ(effect_model_kinds[0], 3);
  EXPECT_EQ(effect_model_kinds[1], 3);
  // The small burst has no model in B; B's kinds stay apart from A's.
  start_effect_model_b(13, 0, 0, 0);
  // The load count stays at 1, so kind 13 in slot B loaded no file of its own.
  EXPECT_EQ(traced("LoadModelFile").size(), 1u);
  EXPECT_EQ(model_slots[MODEL_SLOT_EFFECT_B].model, -1);
  EXPECT_EQ(effect_model_kinds[2], 13);
}

// Kinds 10 and 81 load a named file in either slot. Kind 13 in B and kind 14 in A load nothing and
// leave the handle at -1.
TEST_F(EffectDrawing, KindsWithoutAFileOfTheirOwnBorrowOne) {
  struct Case {
    int kind;
    bool in_a;
    const char* path;  // nullptr: no model in that slot
  };
  const Case cases[] = {
      {10, true, ".\\enemy\\defect\\bakux.x"}, {10, false, ".\\enemy\\defect\\bakux.x"},
      {81, true, ".\\enemy\\defect\\cardx.x"}, {81, false, ".\\enemy\\defect\\cardx.x"},
      {13, false, nullptr},                        {14, true, nullptr},
  };
  for (const Case& c : cases) {
    // SetUp is called by hand in each case, so the trace, the game state and both slots are fresh
    // and each load is seen alone.
    SetUp();
    if (c.in_a) start_effect_model_a(c.kind, 0, 0, 0);
    else start_effect_model_b(c.kind, 0, 0, 0);
    const ModelHandle m = model_slots[c.in_a ? MODEL_SLOT_EFFECT_A : MODEL_SLOT_EFFECT_B].model;
    if (c.path) {
      EXPECT_EQ(traced("LoadModelFile"), (Lines{c.path})) << c.kind;
      EXPECT_GT(m, 0) << c.kind << ": the model loads";
    } else {
      EXPECT_TRUE(traced("LoadModelFile").empty()) << c.kind;
      EXPECT_EQ(m, -1) << c.kind;
    }
  }
}

// The player is placed on cell (7, 7) and the camera eye at z -9000, so distance along z decides
// the far-to-near order the drawing tests check.
class FieldEffects : public EffectDrawing {
 protected:
  void SetUp() override {
    EffectDrawing::SetUp();
    memset(neighbour_room_present, 0, sizeof neighbour_room_present);
    action_code = action_code_alt = 0;
    cell_cursor_held = 0;
    anim_clock = 5.0f;
    player_cell_x = player_cell_z = 7;
    for (float& e : camera_eye) e = 0.0f;
    camera_eye[2] = -9000.0f;
  }
};

// Drawing goes from sort key 44 down to 8. The burst at z 2000 (312@240) comes first, then the
// shot at -2000 (107@160), then the spark at -7000 (500@320).
TEST_F(FieldEffects, PoolEffectsShotsItemsAndWallsAreDrawnFarToNear) {
  // A burst far off, a shot between, a spark near.
  effects.kind[0] = 13;
  effects.z[0] = 2000.0f;   // key 44
  effects.kind[1] = 1;
  effects.z[1] = -7000.0f;  // key 8
  projectiles.kind[0] = 1;
  projectiles.attribute[0] = 2;
  projectiles.wz[0] = -2000.0f;  // key 28
  // The trail points are spaced 30 apart behind the shot, so the trail has length and traces
  // lines.
  for (int k = 0; k < PROJECTILE_TRAIL_POINTS; ++k) projectiles.trail_z[0][k] = -2000 - 30 * k;
  draw_field_actors();
  EXPECT_EQ(billboards(), (Lines{"312@240", "107@160", "500@320"}));
  EXPECT_EQ(traced("DrawWorldLine").size(), 20u) << "the shot's trail between turns";

  KitTestClearTrace();
  // With turn_timer at 5 the same shot traces no trail lines, though it is still drawn.
  turn_timer = 5.0f;
  draw_field_actors();
  EXPECT_EQ(traced("DrawWorldLine").size(), 0u) << "no trail while the turn runs";

  // A floor item and an elemental wall on the floor.
  memset(&effects, 0, sizeof effects);
  memset(&projectiles, 0, sizeof projectiles);
  object_grid[7][8] = 1001 + 320;  // a spell book: icon 17
  object_grid[8][8] = 72;
  KitTestClearTrace();
  draw_field_actors();
  // Icon 17 shows as handle 616 at size 240, the same cell as sprite code 217.
  EXPECT_EQ(billboards(), (Lines{"616@240"}));
  EXPECT_EQ(traced("DrawWorldLine").size(), 20u) << "two bolts of five segments, two lines each";
}

// Cell x maps to x*600-4200, so cells 7 and 8 give x 0 and 600, and cell z 10 gives 1800. With
// turn_timer at 10, hazard 102 is drawn 300 toward -z (1500) and hazard 108 is drawn 300 toward +z
// (2100).
TEST_F(FieldEffects, CreepingHazardsShowTheirOwnPictureAndDriftWithTheTurn) {
  object_grid[7][10] = 102;  // drifts toward -z
  object_grid[8][10] = 108;  // toward +z
  turn_timer = 10.0f;
  draw_field_actors();
  Lines drawn;
  for (const std::string& a : traced("DrawGraphBillboard")) {
    float x, y, z, size;
    int image;
    sscanf(a.c_str(), "%f %f %f %f %d", &x, &y, &z, &size, &image);
    drawn.push_back(std::to_string((int)x) + " " + std::to_string((int)z) + " " + std::to_string(image) +
                    "@" + std::to_string((int)size));
  }
  // The expected handle is the bullet base 100 plus HAZARD_SPRITE_CODE, at size 160.
  const std::string hazard = std::to_string(100 + HAZARD_SPRITE_CODE) + "@160";
  EXPECT_EQ(drawn, (Lines{"0 1500 " + hazard, "600 2100 " + hazard})) << "cell z 10 lies at 1800";
}

// Kinds 81 and 10 both run in slot B until the script clears the slot's kind.
TEST_F(FieldEffects, BorrowedEffectModelsRunTheirScriptAndEnd) {
  struct Case {
    int kind;
    int shown_at_15;  // mesh calls at step 15 (the card's faces)
  };
  for (const Case& c : {Case{81, 2}, Case{10, 0}}) {
    SetUp();
    start_effect_model_b(c.kind, 600.0f, 0.0f, 3000.0f);
    const ModelHandle m = model_slots[MODEL_SLOT_EFFECT_B].model;
    ASSERT_GT(m, 0) << c.kind;
    int frames = 0, draws = 0;
    // The 100-frame cap makes a script that never ends fail the frame count instead of looping
    // forever.
    while (effect_model_b.kind != 0 && frames < 100) {
      KitTestClearTrace();
      draw_field_actors();
      // A DrawModel argument string starts with the handle, and atoi reads only that leading
      // number.
      for (const std::string& a : traced("DrawModel")) draws += atoi(a.c_str()) == m ? 1 : 0;
      if (frames == 15) {
        int shown = 0;
        for (const std::string& a : traced("SetModelMeshVisible"))
          if (a.size() > 2 && a.substr(a.size() - 2) == " 1") ++shown;
        EXPECT_EQ(shown, c.shown_at_15) << c.kind;
      }
      ++frames;
    }
    // Steps 0 to 58 take 59 frames, and the model is drawn on 58 of them.
    EXPECT_EQ(frames, 59) << c.kind << ": steps 0..58, the last ends it";
    EXPECT_EQ(draws, 58) << c.kind << ": drawn in its bucket while it runs";
  }
}

}  // namespace
