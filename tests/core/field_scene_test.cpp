// Drawing the field, read from the kit's trace: the world models with the
// neighbour rooms, the scenery's place and the heroine; enemies hidden beyond
// the rooms and their shown-frame count; the state after the shadows; the
// cell cursor; the floor and object passes with their culling, the item box
// shown and hidden around each draw, and the sparks; sprites drawn back to
// front by depth key; effect models; translucent room meshes last.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/day_cycle.h"
#include "core/field_scene.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Scene and model slots hold made-up handles: the kit traces draws of any handle.
const ModelHandle ROOM = 501, Z_PLUS = 502, Z_MINUS = 503, X_MINUS = 504, X_PLUS = 505, SCENERY = 506,
                  FLOOR_MODEL = 507, ITEM_BOX = 508, ELEMENT_FLOOR = 509, OBJECTS = 510, BODY = 601,
                  WEAPON = 602, HAT = 603, ENEMY0 = 604, EFFECT_A = 611;

// Keeps entries in the trace's own order across all the named ops, so one call shows how
// positions, visibility changes and draws interleave; each entry becomes "op args", the same form
// that str and pos build for the expected lists.
Lines traced(std::initializer_list<const char*> ops) {
  Lines out;
  for (const KitTraceEntry& e : KitTestTrace())
    for (const char* op : ops)
      if (e.op == op) out.push_back(e.op + " " + e.args);
  return out;
}

std::string str(const char* op, const std::string& args) { return std::string(op) + " " + args; }

std::string pos(ModelHandle m, float x, float y, float z) {
  char buf[96];
  snprintf(buf, sizeof buf, "SetModelPosition %d %.1f %.1f %.1f", m, x, y, z);
  return buf;
}

// Each test starts from reset game state with tracing on. Scene slots 0 to 9 get handles 501 to
// 510 in the order room, four neighbours, scenery, floor, item box, element floor, objects. Actor
// slots get the actors handles, body first, so each traced draw names its slot.
class FieldScene : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    KitTestEnableTrace(true);
    const ModelHandle scene[10] = {ROOM, Z_PLUS, Z_MINUS, X_MINUS, X_PLUS, SCENERY, FLOOR_MODEL, ITEM_BOX, ELEMENT_FLOOR, OBJECTS};
    for (int i = 0; i < 10; ++i) scene_models[i].model = scene[i];
    const ModelHandle actors[10] = {BODY, WEAPON, HAT, ENEMY0, 605, 606, 607, 608, EFFECT_A, 612};
    for (int i = 0; i < 10; ++i) {
      model_slots[i] = ModelSlot{{0, 0, 0}, {0, 0, 1}, 0, 0, actors[i], 0, -1, 0, -1, 0, 1.0f};
    }
    memset(neighbour_room_present, 0, sizeof neighbour_room_present);
    memset(enemy_shown_frames, 0, sizeof enemy_shown_frames);
    scripted_camera_mode = 0;
    skip_this_frame = 0;
    room_draw_per_mesh = 0;
    scenery_id = 0;
    current_area = 2;
    current_floor = 2;
    // Her cell is (7, 7) and she faces one step along +z, so the cursor test finds the cell ahead
    // at (7, 8) and the scenery case 19 measures her offset from this cell.
    player_cell_x = player_cell_z = 7;
    player_facing_step[0] = 0;
    player_facing_step[1] = 1;
    action_code = action_code_alt = 0;
    cell_cursor_held = 0;
    field_object_set = 1;
    fog_type = 1;
    // The camera eye sits at the origin, so for an effect with x and y at zero the distance that
    // sets its depth key is just its z.
    for (float& e : camera_eye) e = 0.0f;
    shadow_image = shadow_image_2 = -1;
  }
};

// Neighbour flags 0 and 2 stand for z+1 and x+1. Only those two neighbour models are moved, each
// 9000 units out along its axis, and the room is drawn where it stands. Body and weapon follow,
// and the hat is not drawn.
TEST_F(FieldScene, WorldModelsRoomsNeighboursAndTheHeroine) {
  neighbour_room_present[0] = 1;  // z+1
  neighbour_room_present[2] = 1;  // x+1
  weapon_model_id = 51;
  draw_world_models();
  Lines expected = {str("DrawModel", "501"), pos(Z_PLUS, 0, 0, 9000), str("DrawModel", "502"),
                    pos(X_PLUS, 9000, 0, 0), str("DrawModel", "505"), str("DrawModel", "601"),
                    str("DrawModel", "602")};
  EXPECT_EQ(traced({"DrawModel", "SetModelPosition"}), expected);

  // Each case sets all five inputs, so nothing leaks into the next one. The only checks are
  // whether the room is the first draw and whether the weapon is the last.
  struct Case {
    const char* what;
    uint8_t skip, backdrop, map8;
    int8_t collapse, preset;
    bool rooms, heroine;
  };
  const Case cases[] = {
      {"skipped frame", 1, 0, 0, 0, 0, false, true},
      {"home picture", 0, 1, 0, 0, 0, false, false},
      {"hidden heroine", 0, 0, 1, 0, 0, true, false},
      {"collapse sequence", 0, 0, 0, 5, 0, true, false},
      {"fainting report", 0, 0, 0, -1, 0, true, true},
      {"preset camera 1", 0, 0, 0, 0, 1, false, true},
  };
  for (const Case& c : cases) {
    skip_this_frame = c.skip;
    home_backdrop = c.backdrop;
    map_pp[8] = (int8_t)c.map8;
    collapse_frames = c.collapse;
    ccp = c.preset;
    KitTestClearTrace();
    draw_world_models();
    Lines drawn = traced({"DrawModel"});
    bool room = !drawn.empty() && drawn.front() == "DrawModel 501";
    bool heroine = !drawn.empty() && drawn.back() == "DrawModel 602";
    EXPECT_EQ(room, c.rooms) << c.what;
    EXPECT_EQ(heroine, c.heroine) << c.what;
  }
}

// The scenery's position is the first SetModelPosition traced, because no neighbour is present and
// the room gets none. Scenery 3 copies the body's place, and 11 takes the same place cut to whole
// hundreds. Scenery 25 keeps only the height. Scripted camera modes 1 and 2 put it at the scripted
// eye with height zero, whatever the id.
TEST_F(FieldScene, WhereTheSceneryStands) {
  scenery_visible = 1;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[0] = 1234.0f;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 300.0f;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[2] = -567.0f;
  struct Case {
    int id;
    int8_t camera;
    float x, y, z;
  };
  scripted_camera_eye[0] = 50.0f;
  scripted_camera_eye[2] = 70.0f;
  scenery_anchor_x = 10.0f;
  scenery_anchor_z = 4.0f;
  // Cell centres are cell * 600 - 4200. For scenery 19 the anchor (10, 4) sits at (1800, -1800),
  // and her cell lies (-3, +3) cells from it. That is 1800 units per axis, and a third of it, 600,
  // puts the scenery at (1200, -1200).
  const Case cases[] = {
      {3, 0, 1234, 300, -567},
      {11, 0, 1200, 300, -500},  // whole hundreds, toward zero
      {25, 0, 0, 300, 0},
      // A third of her movement: anchor (10, 4), heroine on (7, 7).
      {19, 0, (10 * 600.0f - 4200) - 3 * 200.0f, 0, (4 * 600.0f - 4200) + 3 * 200.0f},
      {3, 1, 50, 0, 70},
      {3, 2, 50, 0, 70},
  };
  for (const Case& c : cases) {
    scenery_id = c.id;
    scripted_camera_mode = c.camera;
    KitTestClearTrace();
    draw_world_models();
    EXPECT_EQ(traced({"SetModelPosition"}).front(), pos(SCENERY, c.x, c.y, c.z)) << c.id;
  }
}

// Without neighbours an enemy is drawn from cell -2 to 16 on each axis, and each present neighbour
// pushes its side out by 15 cells. With z+ the limit is 31, so 32 is cut; x- allows -3 and x+
// allows 17. The shown-frame count is preset to 5 so the start-up delay does not hide it.
TEST_F(FieldScene, EnemiesBeyondTheRoomsAreNotDrawn) {
  struct Case {
    int cell_x, cell_z;
    uint8_t present[4];
    bool drawn;
  };
  const Case cases[] = {
      {7, 7, {0, 0, 0, 0}, true},    {7, 16, {0, 0, 0, 0}, true},   {7, 17, {0, 0, 0, 0}, false},
      {7, 17, {1, 0, 0, 0}, true},   {7, 31, {1, 0, 0, 0}, true},   {7, 32, {1, 0, 0, 0}, false},
      {-2, 7, {0, 0, 0, 0}, true},   {-3, 7, {0, 0, 0, 0}, false},  {-3, 7, {0, 0, 0, 1}, true},
      {17, 7, {0, 0, 1, 0}, true},   {17, 7, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    enemy_kind[0] = 4;
    enemy_cell_x[0] = c.cell_x;
    enemy_cell_z[0] = c.cell_z;
    enemy_shown_frames[0] = 5;
    memcpy(neighbour_room_present, c.present, 4);
    KitTestClearTrace();
    draw_shadows();
    Lines drawn = traced({"DrawModel"});
    EXPECT_EQ(!drawn.empty() && drawn[0] == "DrawModel 604", c.drawn) << c.cell_x << ", " << c.cell_z;
  }
}

// The count starts at zero from SetUp, so the enemy first appears on the third call. An open menu
// freezes the count unless a dialogue runs. From 1, twenty more calls leave it at 8, so the count
// stops there.
TEST_F(FieldScene, ANewEnemyShowsFromItsThirdFrame) {
  enemy_kind[2] = 9;
  enemy_cell_x[2] = enemy_cell_z[2] = 8;
  std::vector<bool> shown;
  for (int f = 0; f < 4; ++f) {
    KitTestClearTrace();
    draw_shadows();
    shown.push_back(!traced({"DrawModel"}).empty());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true}));
  enemy_shown_frames[2] = 0;
  menu_open = 1;
  draw_shadows();
  EXPECT_EQ(enemy_shown_frames[2], 0) << "a menu stops the count";
  message_active = 1;
  draw_shadows();
  EXPECT_EQ(enemy_shown_frames[2], 1) << "unless a dialogue runs";
  for (int i = 0; i < 20; ++i) draw_shadows();
  EXPECT_EQ(enemy_shown_frames[2], 8);
}

// Depth test, depth write and fog come back on in that order after the shadow pass. Fog is
// switched on only when fog_type is non-zero.
TEST_F(FieldScene, DepthAndFogAreSwitchedBackAfterTheShadows) {
  home_backdrop = 1;
  draw_shadows();
  EXPECT_EQ(traced({"EnableDepthTest3D", "EnableDepthWrite3D", "EnableFog"}),
            (Lines{"EnableDepthTest3D 1", "EnableDepthWrite3D 1", "EnableFog 1"}));
  fog_type = 0;
  KitTestClearTrace();
  draw_shadows();
  EXPECT_TRUE(traced({"EnableFog"}).empty());
}

// Eight lines are two outlined cells of four edges each. Codes 24 and 19, any alternate code, or
// the held flag bring the cursor up. With nothing pressed, or once a turn has started, it stays
// off.
TEST_F(FieldScene, TheCellCursorOutlinesHerCellAndTheOneAhead) {
  struct Case {
    int command, alt;
    uint8_t held, started;
    int lines;
  };
  const Case cases[] = {{24, 0, 0, 0, 8}, {19, 0, 0, 0, 8}, {0, 5, 0, 0, 8}, {0, 0, 1, 0, 8},
                        {0, 0, 0, 0, 0},  {24, 0, 0, 1, 0}};
  for (const Case& c : cases) {
    action_code = (int8_t)c.command;
    action_code_alt = (int8_t)c.alt;
    cell_cursor_held = c.held;
    turn_started = c.started;
    KitTestClearTrace();
    draw_field_actors();
    Lines lines = traced({"DrawWorldLine"});
    ASSERT_EQ((int)lines.size(), c.lines) << c.command << " " << c.alt;
    // The fifth line opens the cell ahead, whose centre is (7 * 600 - 4200, 8 * 600 - 4200) = (0,
    // 600). Its edge starts 250 from the centre, at x -250 and z 350, two units up.
    if (c.lines) { EXPECT_EQ(lines[4].rfind("DrawWorldLine -250.0 2.0 350.0", 0), 0u) << "the cell ahead (7, 8)"; }
  }
}

// Meshes 0 and 6 of the box are made visible, then the box is placed and drawn, then the same
// meshes are hidden again. With height 21 the box stands at 20 * 30 - 300 = 300 over the cell
// centre (-2400, -1800).
TEST_F(FieldScene, TheItemBoxShowsOnlyWhatItDraws) {
  height_grid[3][4] = 21;  // a one-level block on a floor of level 2
  draw_field_actors();
  const float x = 3 * 600.0f - 4200.0f, z = 4 * 600.0f - 4200.0f;
  Lines want = {str("SetModelMeshVisible", "508 0 1"), str("SetModelMeshVisible", "508 6 1"),
                pos(ITEM_BOX, x, 20 * 30.0f - 300.0f, z), str("DrawModel", "508"),
                str("SetModelMeshVisible", "508 0 0"), str("SetModelMeshVisible", "508 6 0")};
  EXPECT_EQ(traced({"SetModelMeshVisible", "SetModelPosition", "DrawModel"}), want);
}

// Cell 16 lies in the x+1 room and is skipped until that neighbour is present. Then it alone is
// drawn, with its floor model at (5400, -100, -1200). Cell 31 stays out even then.
TEST_F(FieldScene, CellsBeyondAMissingNeighbourAreSkipped) {
  height_grid[16][5] = HEIGHT_WATER;  // one cell into the room at x+1
  height_grid[31][5] = HEIGHT_WATER;  // beyond the objects' reach
  draw_field_actors();
  EXPECT_TRUE(traced({"DrawModel"}).empty());
  neighbour_room_present[2] = 1;
  KitTestClearTrace();
  draw_field_actors();
  EXPECT_EQ(traced({"SetModelPosition", "DrawModel"}),
            (Lines{pos(FLOOR_MODEL, 16 * 600.0f - 4200.0f, -100.0f, 5 * 600.0f - 4200.0f), str("DrawModel", "507")}));
}

// At clock 2 only the fire stone adds a spark: kind 11, over its cell at height 400. At clock 12
// the warp stone's kind 13 spark takes the next slot, 200 units along z from its cell centre at
// 1200. An open menu sets world_frozen, so no spark is added, but the stone's mesh is still drawn.
TEST_F(FieldScene, SparksRiseOnTheirClockUnlessTheWorldStandsStill) {
  object_grid[5][5] = 21;  // a fire spirit stone
  object_grid[9][9] = 31;  // the warp stone
  const float sx = 5 * 600.0f - 4200.0f, wx = 9 * 600.0f - 4200.0f;
  anim_clock = 2.0f;
  draw_field_actors();
  EXPECT_EQ(effects.kind[0], 11);
  EXPECT_EQ(effects.x[0], sx);
  EXPECT_EQ(effects.y[0], 400.0f);
  EXPECT_EQ(effects.kind[1], 0);
  anim_clock = 12.0f;
  draw_field_actors();
  EXPECT_EQ(effects.kind[1], 13);
  EXPECT_EQ(effects.x[1], wx);
  EXPECT_EQ(effects.z[1], wx + 200.0f);
  memset(&effects, 0, sizeof effects);
  anim_clock = 2.0f;
  menu_open = 1;
  draw_field_actors();
  EXPECT_EQ(world_frozen, 1);
  EXPECT_EQ(effects.kind[0], 0) << "no sparks behind a screen";
  EXPECT_FALSE(traced({"DrawModelMesh"}).empty()) << "the stone is still drawn";
}

// With the eye at the origin, each key here is z / 250 rounded down: 600 gives 2, 300 gives 1,
// 13000 gives 52 and 12600 gives 50. Sprites are drawn from the largest key down. The one still
// fading in sits between a blend-mode switch and a reset to mode 0, and depth writes stay off
// until the end.
TEST_F(FieldScene, SpritesAreDrawnFarToNear) {
  const float distances[] = {600, 12000, 300, 13000, 5000, 12600};
  for (int i = 0; i < 6; ++i) {
    effects.kind[i] = EFFECT_FIREFLY;
    effects.age[i] = 200;
    effects.z[i] = distances[i];
  }
  effects.age[4] = 40;  // still fading in
  firefly_image = 77;
  draw_field_actors();
  EXPECT_EQ(effects.depth_key[0], 2);
  EXPECT_EQ(effects.depth_key[2], 1);
  EXPECT_EQ(effects.depth_key[3], 52);
  Lines drawn = traced({"DrawGraphBillboard", "SetBlendMode"});
  Lines want = {"DrawGraphBillboard 0.0 0.0 12600.0 120.0 77", "DrawGraphBillboard 0.0 0.0 12000.0 120.0 77",
                "SetBlendMode 1 80", "DrawGraphBillboard 0.0 0.0 5000.0 120.0 77", "SetBlendMode 0 0",
                "DrawGraphBillboard 0.0 0.0 600.0 120.0 77"};
  EXPECT_EQ(drawn, want) << "keys 0, 1 and above 50 are not drawn";
  const uint8_t drawn_marks[6] = {1, 1, 0, 0, 1, 1};  // out of range: left undrawn this frame
  for (int i = 0; i < 6; ++i) EXPECT_EQ(effects.drawn[i], drawn_marks[i]) << i;
  Lines depth = traced({"EnableDepthWrite3D"});
  EXPECT_EQ(depth.front(), "EnableDepthWrite3D 0");
  EXPECT_EQ(depth.back(), "EnableDepthWrite3D 1");
}

// The model at z 2500 takes key 10 and the firefly at 5000 takes key 20, so the firefly is drawn
// first. Each call steps the active model's frame by one, and a pause holds it. The idle second
// model is marked drawn with no draw traced, so only two draws appear.
TEST_F(FieldScene, EffectModelsStepAndDrawInTheirBucket) {
  effect_model_a.kind = 3;
  effect_model_a.z = 2500.0f;  // key 10
  model_slots[MODEL_SLOT_EFFECT_A].position[2] = 2500.0f;
  effects.kind[0] = EFFECT_FIREFLY;
  effects.age[0] = 200;
  effects.z[0] = 5000.0f;  // key 20: drawn before the model
  firefly_image = 77;
  draw_field_actors();
  EXPECT_EQ(effect_model_a.frame, 1);
  EXPECT_EQ(effect_model_a.depth_key, 10);
  EXPECT_EQ(effect_model_a.drawn, 1);
  EXPECT_EQ(effect_model_b.drawn, 1) << "an idle model counts as drawn";
  Lines order = traced({"DrawGraphBillboard", "DrawModel"});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].rfind("DrawGraphBillboard", 0), 0u);
  EXPECT_EQ(order[1], "DrawModel 611");
  paused = 1;
  draw_field_actors();
  EXPECT_EQ(effect_model_a.frame, 1) << "paused: the step stands still";
}

// The projectile at z 3000 takes key 12 and casts the only shadow, bracketed by lighting off and
// back on; the one at z 100 casts none.
TEST_F(FieldScene, ProjectilesCastShadowsInTheirBucket) {
  projectiles.kind[0] = 1;
  projectiles.wz[0] = 3000.0f;
  projectiles.kind[1] = 1;
  projectiles.wz[1] = 100.0f;  // too near the eye
  draw_field_actors();
  EXPECT_EQ(projectiles.depth_key[0], 12);
  EXPECT_EQ(traced({"EnableLighting"}), (Lines{"EnableLighting 0", "EnableLighting 1"})) << "one shadow";
}

// A model with an opaque and a translucent mesh.
std::string two_mesh_model() {
  // Writes one mesh in .x text form: a single triangle with one material whose alpha is the given
  // value.
  auto mesh = [](const char* name, float alpha) {
    char buf[512];
    snprintf(buf, sizeof buf,
             "Mesh %s {\n3;\n0.0;0.0;0.0;,\n0.0;100.0;0.0;,\n100.0;0.0;0.0;;\n1;\n3;0,1,2;;\n"
             "MeshMaterialList {\n1;\n1;\n0;\nMaterial {\n1.0;1.0;1.0;%.1f;;\n1.0;\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\n}\n}\n}\n",
             name, alpha);
    return std::string(buf);
  };
  // Glass with alpha 0.5 comes first and becomes mesh 0, and stone with alpha 1.0 becomes mesh 1.
  // Both sit in one frame with an identity transform, and the test below relies on those indices.
  return "xof 0303txt 0032\nFrame Room {\nFrameTransformMatrix {1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;}\n" +
         mesh("glass", 0.5f) + mesh("stone", 1.0f) + "}\n";
}

// The room is loaded from a temporary directory so that its mesh 0 is truly translucent. With
// per-mesh room drawing, opaque mesh 1 is the first draw and the glass comes after every field
// actor. The last line points the kit back at the game files for later tests.
TEST_F(FieldScene, TranslucentRoomMeshesComeLast) {
  std::string dir = make_temp_dir("field-scene-room");
  write_file(dir, "room.x", two_mesh_model());
  KitTestSetGameDir(dir.c_str());
  ModelHandle room = LoadModelFile(".\\room.x");
  ASSERT_GT(room, 0);
  ASSERT_EQ(IsModelMeshTranslucent(room, 0), 1);
  scene_models[0].model = room;
  room_draw_per_mesh = 1;
  KitTestClearTrace();
  draw_world_models();
  draw_field_actors();
  const std::string r = std::to_string(room);
  Lines meshes = traced({"DrawModelMesh", "DrawModel"});
  EXPECT_EQ(meshes.front(), "DrawModelMesh " + r + " 1") << "the opaque stone first";
  EXPECT_EQ(meshes.back(), "DrawModelMesh " + r + " 0") << "the glass at the very end";
  KitTestSetGameDir(game_dir().c_str());
}

}  // namespace
