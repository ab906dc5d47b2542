// The models around the rooms: the item box (stone blocks, chests, spirit
// stones, circle marks), the element floors, the floor plate under water, the
// object set of each area (stairs, marks, doors, statues, pushable stones) and
// the distant scenery. Mesh numbers are the roles the field drawing gives them.
#include <cmath>
#include <cstdio>

#include "platform/kit.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/floors.h"
#include "tools/contentgen/mqo_writer.h"

namespace {

// Single-precision pi, used for every angle step around the crystals, rings, bands and peaks
// below.
const float PI = 3.14159265f;

// Every material gets the same ambient of 0.7. Only the colour and alpha differ, and alpha
// defaults to opaque.
MqoMaterial colour_material(const char* name, float r, float g, float b, float a = 1.0f) {
  MqoMaterial m;
  m.name = name;
  m.rgba[0] = r;
  m.rgba[1] = g;
  m.rgba[2] = b;
  m.rgba[3] = a;
  m.ambient = 0.7f;
  return m;
}

// Takes two opposite corners as six numbers and hands them to add_box as low and high corner
// arrays, so callers pass each low coordinate before its high one.
void box(std::vector<MeshFace>* f, float x0, float y0, float z0, float x1, float y1, float z1,
         int material) {
  const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
  add_box(f, lo, hi, material, 200.0f, true);
}

// A crystal: two pyramids base to base, centred at height y.
void crystal(std::vector<MeshFace>* f, float y, float radius, float height, int material) {
  // Six sides give twelve triangles. Each edge of the hexagon gets one face up to the top tip and
  // one down to the bottom tip, and each tip lies half the height from y.
  const int sides = 6;
  for (int k = 0; k < sides; ++k) {
    const float a0 = 2 * PI * k / sides, a1 = 2 * PI * (k + 1) / sides;
    const float p0[3] = {radius * std::cos(a0), y, radius * std::sin(a0)};
    const float p1[3] = {radius * std::cos(a1), y, radius * std::sin(a1)};
    // Midpoint of the hexagon edge in x and z, used as the outward part of both faces' facing
    // direction.
    const float mx = (p0[0] + p1[0]) / 2, mz = (p0[2] + p1[2]) / 2;
    for (int up = 0; up < 2; ++up) {
      const float tip = up ? y + height / 2 : y - height / 2;
      const float v[3][3] = {{p0[0], p0[1], p0[2]}, {p1[0], p1[1], p1[2]}, {0, tip, 0}};
      // The facing leans up for the upper face and down for the lower one, by half the radius, so
      // both point away from the crystal's centre.
      const float facing[3] = {mx, up ? radius * 0.5f : -radius * 0.5f, mz};
      f->push_back(make_face(3, v, facing, material, 200.0f));
    }
  }
}

// A flat ring (inner radius 0 gives a disc) facing up at height y.
void ring(std::vector<MeshFace>* f, float y, float inner, float outer, int sides, int material) {
  // Every face of the ring is given straight up as its facing.
  const float up[3] = {0, 1, 0};
  for (int k = 0; k < sides; ++k) {
    const float a0 = 2 * PI * k / sides, a1 = 2 * PI * (k + 1) / sides;
    // With no hole, each step is a triangle from the centre; otherwise it is a quad from the inner
    // circle to the outer one. Either way, 24 sides make 24 faces.
    if (inner <= 0) {
      const float v[3][3] = {{0, y, 0},
                             {outer * std::cos(a0), y, outer * std::sin(a0)},
                             {outer * std::cos(a1), y, outer * std::sin(a1)}};
      f->push_back(make_face(3, v, up, material, 400.0f));
    } else {
      const float v[4][3] = {{inner * std::cos(a0), y, inner * std::sin(a0)},
                             {outer * std::cos(a0), y, outer * std::sin(a0)},
                             {outer * std::cos(a1), y, outer * std::sin(a1)},
                             {inner * std::cos(a1), y, inner * std::sin(a1)}};
      f->push_back(make_face(4, v, up, material, 400.0f));
    }
  }
}

// A square of side 2 * half at height y, facing up. The value half is also passed on to make_face
// as its last argument.
void plate(std::vector<MeshFace>* f, float half, float y, int material) {
  const float v[4][3] = {{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}};
  const float up[3] = {0, 1, 0};
  f->push_back(make_face(4, v, up, material, half));
}

// Maps the game's backslash path to its content location and writes the model as MQO text,
// returning whatever write_content_text returns.
bool write_model(const std::string& game_dir, const char* game_path,
                 const std::vector<MqoMaterial>& materials, const std::vector<MqoObject>& objects) {
  return write_content_text(game_dir, content_path(game_path), format_mqo(materials, objects));
}

// An object with a name and no faces yet; the writers fill in its faces afterwards.
MqoObject object(const char* name) {
  MqoObject o;
  o.name = name;
  return o;
}

// ---- the item box (drawn at scale 0.5: 2 units here are 1 in the world) ----------

bool write_item_box(const std::string& game_dir) {
  // Material k colours object k, because each box and crystal call below passes its own object
  // index as the material. The two lists must stay in the same order.
  std::vector<MqoMaterial> mats = {
      colour_material("block", 0.78f, 0.78f, 0.74f),   colour_material("chest", 0.62f, 0.40f, 0.18f),
      colour_material("fire", 0.95f, 0.30f, 0.15f),     colour_material("water_float", 0.35f, 0.65f, 1.0f),
      colour_material("wind", 0.35f, 0.90f, 0.45f),     colour_material("double", 0.70f, 0.70f, 0.66f),
      colour_material("block_rim", 0.95f, 0.95f, 0.88f), colour_material("water", 0.25f, 0.45f, 0.95f),
      colour_material("earth", 0.85f, 0.70f, 0.25f),    colour_material("return", 0.95f, 0.90f, 0.35f),
      colour_material("circle", 0.55f, 0.95f, 0.85f),
  };
  std::vector<MqoObject> o(11);
  const char* names[11] = {"block", "chest", "fire_stone", "water_stone_float", "wind_stone",
                           "double_block", "block_rim", "water_stone", "earth_stone",
                           "return_mark", "circle_glow"};
  // The index of each name is its mesh number, and the check at the end expects at least 11 meshes
  // here. Reordering the names moves meshes between roles.
  for (int k = 0; k < 11; ++k) o[k] = object(names[k]);
  // 0, 6: a stone block one level high (300 world) on its cell, with a rim on top.
  box(&o[0].faces, -540, 0, -540, 540, 600, 540, 0);
  // The rim is 20 units wider than the block on each side and 30 thick. It sits on the block's top
  // at 600, which is 300 in the world.
  box(&o[6].faces, -560, 600, -560, 560, 630, 560, 6);
  // 1: a chest standing on the floor.
  box(&o[1].faces, -360, 0, -240, 360, 380, 240, 1);
  // The lid overhangs the 720 by 480 body by 20 on each side and adds 100 on top of the body's
  // 380.
  box(&o[1].faces, -380, 380, -260, 380, 480, 260, 1);
  // 2, 4, 7, 8: the four spirit stones; 3: a water stone afloat.
  crystal(&o[2].faces, 300, 160, 500, 2);
  crystal(&o[4].faces, 300, 160, 500, 4);
  crystal(&o[7].faces, 300, 160, 500, 7);
  crystal(&o[8].faces, 300, 160, 500, 8);
  // The floating water stone is wider and flatter: radius 260 and height 160, centred at 60. It
  // spans -20 to 140, against the other stones' 50 to 550.
  crystal(&o[3].faces, 60, 260, 160, 3);
  // 5: a block two levels high.
  box(&o[5].faces, -540, 0, -540, 540, 1200, 540, 5);
  // 9: the mark of a return point; 10: the glow of a linked circle.
  ring(&o[9].faces, 2, 380, 520, 24, 9);
  // The glow disc sits at 4, above the return mark's ring at 2, and is wider (560 against 520), so
  // the two never lie in one plane.
  ring(&o[10].faces, 4, 0, 560, 24, 10);
  return write_model(game_dir, ".\\map\\obj\\itembox01.mqo", mats, o);
}

// ---- element floors and the floor plate ------------------------------------------

bool write_element_floors(const std::string& game_dir) {
  // Material k is the element colour of object k and is passed to both ring calls in the loop.
  std::vector<MqoMaterial> mats = {
      colour_material("fire", 0.85f, 0.25f, 0.15f), colour_material("water", 0.20f, 0.40f, 0.90f),
      colour_material("wind", 0.25f, 0.80f, 0.35f), colour_material("earth", 0.75f, 0.60f, 0.20f)};
  std::vector<MqoObject> o;
  const char* names[4] = {"fire", "water", "wind", "earth"};
  for (int k = 0; k < 4; ++k) {
    o.push_back(object(names[k]));
    // Four sides with corners on the axes make a diamond band from 150 to 280. The octagonal disc
    // of radius 110 lies inside it, one unit higher.
    ring(&o.back().faces, 1, 150, 280, 4, k);
    ring(&o.back().faces, 2, 0, 110, 8, k);
  }
  return write_model(game_dir, ".\\map\\obj\\efcyuka.mqo", mats, o);
}

bool write_floor_plate(const std::string& game_dir) {
  std::vector<MqoMaterial> mats = {colour_material("bed", 0.35f, 0.42f, 0.48f),
                                   colour_material("spare_a", 0.5f, 0.5f, 0.5f),
                                   colour_material("spare_b", 0.5f, 0.5f, 0.5f)};
  // Three plates at height 0: two with half-size 300 (600 across) and a smaller one with half-size
  // 200.
  std::vector<MqoObject> o = {object("bed"), object("spare_a"), object("spare_b")};
  plate(&o[0].faces, 300, 0, 0);
  plate(&o[1].faces, 300, 0, 1);
  plate(&o[2].faces, 200, 0, 2);
  return write_model(game_dir, ".\\map\\obj\\fil2.mqo", mats, o);
}

// ---- object sets --------------------------------------------------------------------

// The object model of each set and the scale the game loads it at.
struct ObjectSet {
  // Game path of the model, used both for writing and for the check.
  const char* path;
  // Scale the game loads the model at. Every size is divided by it, so the world size stays the
  // same.
  float scale;
  // Base colour. The stair materials and the spares are this colour or a shade of it.
  float rgb[3];
};
// One model is written for each row, in order, and the check expects at least 10 meshes from each.
const ObjectSet object_sets[] = {
    {".\\map\\obj\\aakabe.mqo", 1.0f, {0.70f, 0.30f, 0.25f}},
    {".\\map\\rozesiro\\obj02.mqo", 2.5f, {0.62f, 0.60f, 0.66f}},
    {".\\map\\fire\\obj03.mqo", 3.0f, {0.70f, 0.35f, 0.25f}},
    {".\\map\\mizu\\obj04.mqo", 1.0f, {0.35f, 0.55f, 0.65f}},
    {".\\map\\kaze\\obj05.mqo", 3.0f, {0.70f, 0.80f, 0.68f}},
    {".\\map\\tuti\\obj06.mqo", 1.0f, {0.50f, 0.40f, 0.30f}},
    {".\\map\\gaia\\obj07.mqo", 1.0f, {0.65f, 0.55f, 0.35f}},
    {".\\map\\obj\\mado1.mqo", 1.0f, {0.75f, 0.65f, 0.50f}},
    {".\\map\\rozesiro\\obj12.mqo", 3.0f, {0.60f, 0.58f, 0.62f}},
    {".\\map\\tuki\\obj16.mqo", 3.0f, {0.72f, 0.74f, 0.85f}},
    {".\\map\\niti\\obj19.mqo", 3.0f, {0.62f, 0.46f, 0.30f}},
};

// Mesh roles: 0 stair foot / floor tile, 1 stair head / open pit / floating
// floor, 2 pushable stone, 3 marker, 4 stair-top frame, 5 door frame, 6 statue
// or barrier stone, 7 closed door, 8 open door, 9 door lintel, then two spares.
// Sizes are world units, divided by the set's scale.
bool write_object_set(const std::string& game_dir, const ObjectSet& set) {
  // For example, scale 2.5 gives s = 0.4, so the 580-unit floor slab is written 232 across and
  // comes back to 580 once loaded.
  const float s = 1.0f / set.scale;
  const float* c = set.rgb;
  // stair_head is 10% darker and stair_top 10% brighter than the set colour. The materials between
  // them use fixed colours.
  std::vector<MqoMaterial> mats = {
      colour_material("stair_foot", c[0], c[1], c[2]),
      colour_material("stair_head", c[0] * 0.9f, c[1] * 0.9f, c[2] * 0.9f),
      colour_material("push_stone", 0.55f, 0.55f, 0.52f),
      colour_material("marker", 0.95f, 0.85f, 0.30f),
      colour_material("stair_top", c[0] * 1.1f, c[1] * 1.1f, c[2] * 1.1f),
      colour_material("door_frame", 0.40f, 0.30f, 0.22f),
      colour_material("statue", 0.85f, 0.86f, 0.92f),
      colour_material("door_shut", 0.55f, 0.36f, 0.20f),
      colour_material("door_open", 0.55f, 0.36f, 0.20f),
      colour_material("lintel", 0.40f, 0.30f, 0.22f),
      colour_material("spare_a", c[0], c[1], c[2]),
      colour_material("spare_b", c[0], c[1], c[2]),
  };
  const char* names[12] = {"stair_foot", "stair_head", "push_stone", "marker", "stair_top",
                           "door_frame", "statue", "door_shut", "door_open", "lintel",
                           "spare_a", "spare_b"};
  std::vector<MqoObject> o;
  // As in the item box, the index of each object is both its mesh role and its material.
  for (int k = 0; k < 12; ++k) o.push_back(object(names[k]));
  // Scales both corners by s and uses the mesh index as the material, so every size given to b is
  // in world units.
  auto b = [&](int k, float x0, float y0, float z0, float x1, float y1, float z1) {
    box(&o[k].faces, x0 * s, y0 * s, z0 * s, x1 * s, y1 * s, z1 * s, k);
  };
  // 0: a low slab on the floor; 1: a slab a step higher (also the floating floor).
  b(0, -290, 0, -290, 290, 40, 290);
  b(1, -290, 0, -290, 290, 40, 290);
  // The head is the same slab with a 400-unit square a further 40 high on top of it.
  b(1, -200, 40, -200, 200, 80, 200);
  // The pushable stone: a 480-unit square block, 420 high.
  b(2, -240, 0, -240, 240, 420, 240);
  // The marker: a thin post 500 high with a crossbar 320 wide on top.
  b(3, -80, 0, -80, 80, 500, 80);
  b(3, -160, 500, -40, 160, 540, 40);
  // The stair-top frame: two posts on the x sides, with a beam across them from 900 to 960.
  b(4, -300, 0, -300, -240, 900, 300);
  b(4, 240, 0, -300, 300, 900, 300);
  b(4, -300, 900, -300, 300, 960, 300);
  // The door frame posts stand 440 apart, at 220 to 300 on each side of x, leaving the gap that
  // the door meshes fill.
  b(5, -300, 0, -60, -220, 900, 60);
  b(5, 220, 0, -60, 300, 900, 60);
  b(6, -140, 0, -140, 140, 120, 140);
  b(6, -90, 120, -90, 90, 700, 90);
  // crystal does not go through b, so its centre, radius and height are multiplied by s here. It
  // spans 680 to 920, reaching 20 into the column top at 700.
  crystal(&o[6].faces, 800 * s, 120 * s, 240 * s, 6);
  // The shut door fills the frame gap from -220 to 220, 60 thick, up to 880 where the lintel
  // starts.
  b(7, -220, 0, -30, 220, 880, 30);
  // The open door is only its leaf at the left post, 40 thick and turned to run out to 400 along
  // z.
  b(8, -220, 0, -30, -180, 880, 400);
  b(9, -300, 880, -60, 300, 960, 60);
  // Both spares are the same 200-unit cube, 100 high.
  b(10, -100, 0, -100, 100, 100, 100);
  b(11, -100, 0, -100, 100, 100, 100);
  return write_model(game_dir, set.path, mats, o);
}

// ---- distant scenery --------------------------------------------------------------

enum SceneryShape { SHAPE_PEAKS, SHAPE_SKY, SHAPE_CAVE, SHAPE_SEA, SHAPE_HAZE };
struct Scenery {
  const char* path;
  // Load scale: 10 for most views, 3 for the haze, sea and caves. The radius in write_scenery is
  // divided by it.
  float scale;
  // One of SceneryShape, which picks the branch in write_scenery.
  int shape;
  float rgb[3];
};
// One model is written for each row, and the check expects at least one mesh from each.
const Scenery sceneries[] = {
    {".\\map\\ennkei\\sandou_e.mqo", 10, SHAPE_PEAKS, {0.30f, 0.45f, 0.30f}},
    {".\\map\\ennkei\\yama_e.mqo", 10, SHAPE_PEAKS, {0.35f, 0.45f, 0.55f}},
    {".\\map\\ennkei\\nazo_e.mqo", 10, SHAPE_PEAKS, {0.45f, 0.35f, 0.55f}},
    {".\\map\\ennkei\\kumo_e.mqo", 10, SHAPE_SKY, {0.90f, 0.92f, 0.96f}},
    {".\\map\\ennkei\\okuj_e.mqo", 10, SHAPE_PEAKS, {0.50f, 0.50f, 0.55f}},
    {".\\map\\ennkei\\sora_e.mqo", 10, SHAPE_SKY, {0.55f, 0.70f, 0.95f}},
    {".\\map\\ennkei\\yamah_e.mqo", 10, SHAPE_PEAKS, {0.40f, 0.50f, 0.40f}},
    {".\\map\\ennkei\\eyama1.mqo", 10, SHAPE_PEAKS, {0.40f, 0.40f, 0.48f}},
    {".\\map\\ennkei\\eyama2.mqo", 10, SHAPE_PEAKS, {0.45f, 0.42f, 0.40f}},
    {".\\map\\ennkei\\sora_f.mqo", 10, SHAPE_SKY, {0.85f, 0.65f, 0.55f}},
    {".\\map\\ennkei\\moyamap.mqo", 3, SHAPE_HAZE, {0.75f, 0.75f, 0.80f}},
    {".\\map\\ennkei\\ennkei16.mqo", 10, SHAPE_PEAKS, {0.25f, 0.28f, 0.45f}},
    {".\\map\\ennkei\\ennkei19.mqo", 3, SHAPE_SEA, {0.20f, 0.35f, 0.60f}},
    {".\\map\\ennkei\\doukutu1.mqo", 3, SHAPE_CAVE, {0.30f, 0.25f, 0.20f}},
    {".\\map\\ennkei\\doukutu12.mqo", 3, SHAPE_CAVE, {0.22f, 0.28f, 0.32f}},
    {".\\map\\ennkei\\doukutu13.mqo", 3, SHAPE_CAVE, {0.28f, 0.22f, 0.18f}},
    {".\\map\\gaia\\gaiaten.mqo", 3, SHAPE_CAVE, {0.35f, 0.28f, 0.18f}},
    {".\\map\\ennkei\\doukutu15.mqo", 3, SHAPE_CAVE, {0.25f, 0.25f, 0.28f}},
    {".\\map\\ennkei\\doukutu16.mqo", 3, SHAPE_CAVE, {0.32f, 0.24f, 0.22f}},
    {".\\map\\ennkei\\doukutu18.mqo", 3, SHAPE_CAVE, {0.24f, 0.30f, 0.24f}},
};

// A band of faces round the centre between two radii and heights, facing in.
void band(std::vector<MeshFace>* f, int sides, float r0, float y0, float r1, float y1, int material) {
  // Each step is one quad from the (r0, y0) circle to the (r1, y1) circle. Equal radii give an
  // upright wall; a smaller r1 gives a roof sloping inward.
  for (int k = 0; k < sides; ++k) {
    const float a0 = 2 * PI * k / sides, a1 = 2 * PI * (k + 1) / sides;
    const float v[4][3] = {{r0 * std::cos(a0), y0, r0 * std::sin(a0)},
                           {r1 * std::cos(a0), y1, r1 * std::sin(a0)},
                           {r1 * std::cos(a1), y1, r1 * std::sin(a1)},
                           {r0 * std::cos(a1), y0, r0 * std::sin(a1)}};
    const float am = (a0 + a1) / 2;
    // The facing points toward the centre, tilted up by 0.2, so the band faces the rooms inside
    // it.
    const float facing[3] = {-std::cos(am), 0.2f, -std::sin(am)};
    f->push_back(make_face(4, v, facing, material, 2000.0f));
  }
}

bool write_scenery(const std::string& game_dir, const Scenery& sc) {
  const float* c = sc.rgb;
  // far is the near colour pulled toward light: 0.8 of it plus 0.15 (0.18 for blue). For example,
  // 0.30 becomes 0.39.
  std::vector<MqoMaterial> mats = {colour_material("near", c[0], c[1], c[2]),
                                   colour_material("far", c[0] * 0.8f + 0.15f, c[1] * 0.8f + 0.15f,
                                                   c[2] * 0.8f + 0.18f)};
  MqoObject o = object("scenery");
  // World radius about 15000: inside the fog's far end, outside any room.
  const float r = 15000.0f / sc.scale;
  // The seed is a hash of the path, so each scenery gets its own peak heights and the same ones on
  // every run.
  uint32_t seed = 0;
  for (const char* p = sc.path; *p; ++p) seed = seed * 31u + (unsigned char)*p;
  switch (sc.shape) {
    case SHAPE_PEAKS:
      for (int k = 0; k < 24; ++k) {
        const float a0 = 2 * PI * k / 24, a1 = 2 * PI * (k + 1) / 24, am = (a0 + a1) / 2;
        // One linear congruential step per peak. The bits from 16 up, taken mod 100, pick a number
        // from 0 to 99.
        seed = seed * 1103515245u + 12345u;
        // Height runs from 0.12r to 0.2982r; with r = 1500 that is 180 to about 447.
        const float h = r * (0.12f + 0.18f * (float)((seed >> 16) % 100) / 100.0f);
        // The base runs along the circle, 0.05r below the ground. The tip sits slightly inside at
        // 0.97r, so each peak leans toward the rooms.
        const float v[3][3] = {{r * std::cos(a0), -r * 0.05f, r * std::sin(a0)},
                               {r * 0.97f * std::cos(am), h, r * 0.97f * std::sin(am)},
                               {r * std::cos(a1), -r * 0.05f, r * std::sin(a1)}};
        const float facing[3] = {-std::cos(am), 0.3f, -std::sin(am)};
        // Peaks alternate between the near and far materials.
        o.faces.push_back(make_face(3, v, facing, k % 2, 2000.0f));
      }
      // A low far band just behind the peaks at 1.02r, rising to 0.08r.
      band(&o.faces, 24, r * 1.02f, -r * 0.05f, r * 1.02f, r * 0.08f, 1);
      break;
    case SHAPE_SKY:
      // Two bands that rise and narrow, from radius r at 0.02r up to 0.4r at 0.42r.
      band(&o.faces, 24, r, r * 0.02f, r * 0.8f, r * 0.25f, 0);
      band(&o.faces, 24, r * 0.8f, r * 0.25f, r * 0.4f, r * 0.42f, 1);
      break;
    case SHAPE_CAVE:
      // A wall from -0.3r to 0.3r, a roof leaning in to radius 0.3r, and a floor disc closing the
      // bottom at -0.3r.
      band(&o.faces, 16, r, -r * 0.3f, r, r * 0.3f, 0);
      band(&o.faces, 16, r, r * 0.3f, r * 0.3f, r * 0.45f, 1);
      ring(&o.faces, -r * 0.3f, 0, r, 16, 1);
      break;
    case SHAPE_SEA:
      // Water is a ring from 0.15r out to r, just below the ground, with a far band at its edge
      // rising to 0.15r.
      ring(&o.faces, -r * 0.02f, r * 0.15f, r, 24, 0);
      band(&o.faces, 24, r, -r * 0.02f, r, r * 0.15f, 1);
      break;
    case SHAPE_HAZE:
      // A single wall from -0.1r to 0.2r in the near colour.
      band(&o.faces, 24, r, -r * 0.1f, r, r * 0.2f, 0);
      break;
  }
  // A dome closes every scenery over the rooms, so the sky is drawn above the
  // walls whichever way the camera looks.
  band(&o.faces, 24, r * 1.05f, -r * 0.3f, r * 1.05f, r * 0.3f, 1);
  band(&o.faces, 24, r * 1.05f, r * 0.3f, r * 0.75f, r * 0.6f, 1);
  // The last band closes to radius 0.01r at 0.75r, leaving only a small opening at the top.
  band(&o.faces, 24, r * 0.75f, r * 0.6f, r * 0.01f, r * 0.75f, 1);
  // All faces go into one object, the single mesh the check expects.
  return write_model(game_dir, sc.path, mats, {o});
}

}  // namespace

bool write_field_object_models(const std::string& game_dir) {
  // Writes the item box, the element floors and the plate, then the sets in table order. It stops
  // with false at the first failure, and models written before it stay written.
  if (!write_item_box(game_dir) || !write_element_floors(game_dir) || !write_floor_plate(game_dir))
    return false;
  for (const ObjectSet& set : object_sets)
    if (!write_object_set(game_dir, set)) return false;
  return true;
}

bool write_scenery_models(const std::string& game_dir) {
  // Writes in table order and stops with false at the first failure.
  for (const Scenery& sc : sceneries)
    if (!write_scenery(game_dir, sc)) return false;
  return true;
}

// Each model loads through the kit with at least the meshes the field drawing numbers.
bool check_field_object_models(const std::string& game_dir, std::vector<std::string>* problems) {
  (void)game_dir;
  // A model to check and the fewest meshes it must load with.
  struct Want {
    const char* path;
    int meshes;
  };
  // The item box, element floors and plate need as many meshes as they are written with. Object
  // sets need 10 of their 12 meshes, and sceneries need one.
  std::vector<Want> wants = {{".\\map\\obj\\itembox01.mqo", 11},
                             {".\\map\\obj\\efcyuka.mqo", 4},
                             {".\\map\\obj\\fil2.mqo", 3}};
  for (const ObjectSet& set : object_sets) wants.push_back({set.path, 10});
  for (const Scenery& sc : sceneries) wants.push_back({sc.path, 1});
  for (const Want& w : wants) {
    // game_dir is unused; each model is loaded by its game path alone.
    const ModelHandle h = LoadModelFile(w.path);
    const int meshes = GetModelMeshCount(h);
    // A handle of 0 or below counts as not loading, and the mesh count is still printed as
    // returned.
    if (h <= 0 || meshes < w.meshes) {
      char line[300];
      // The message is cut to 299 characters if the path is long.
      snprintf(line, sizeof line, "%s: %s (%d meshes, %d wanted)", w.path,
               h <= 0 ? "does not load" : "too few meshes", meshes, w.meshes);
      problems->push_back(line);
    }
    DeleteModelHandle(h);
  }
  // True only when the list is empty, which includes problems added before this call.
  return problems->empty();
}
