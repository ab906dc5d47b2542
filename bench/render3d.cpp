// Demo and benchmark of the 3-D renderer: a generated room with field objects
// on 150 cells, five skinned and animated actors with drop shadows, 300
// billboards and 300 world lines under fog, and a 2-D overlay, drawn 800 x 600
// offscreen. Prints the median and
// 99th-percentile frame time and the share of each draw family.
//
//   orvanta_bench_render3d [frames] [screenshot.png]
#include <dirent.h>
#include <SDL.h>
#include <epoxy/gl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "kit/render_gl.h"  // kit_render_flush_all: finishing one draw family at a time

namespace {

const float kPi = 3.14159265f;

// ---- the raw geometry ------------------------------------------------------------------
// The same scene as plain world-space vertices for the raw mode: what llvmpipe
// needs for this geometry with no per-draw work at all.

struct RawVertex {
  // World-space position. raw_build shifts actor vertices to their frame-30 spots; every other
  // group is stored where it is drawn.
  float x, y, z;
  float u, v;
  // Colour bytes, which the shader reads as 0 to 1 through a normalised attribute and multiplies
  // with the texture.
  uint8_t r, g, b, a;
  float ox, oy;  // billboard corner offset along the camera's right and up axes
};

// Groups drawn in this order, each with one texture and one blend state.
enum RawGroup { RAW_STONE, RAW_PLAIN, RAW_SHADOW, RAW_SPARK, RAW_LINES, RAW_WATER, RAW_GROUPS };
// One vertex list per draw group. write_room fills the stone and water lists, and raw_build fills
// the rest, including the actor copies from g_raw_actor. raw_build concatenates them in enum
// order, so write_room must run before raw_build.
std::vector<RawVertex> g_raw[RAW_GROUPS];

// Bind-pose triangles of each generated actor (position, colour).
std::vector<RawVertex> g_raw_actor[5];

// Appends a vertex with a zero corner offset, so the vertex shader's billboard expansion leaves it
// where it is.
void raw_push(RawGroup g, float x, float y, float z, float u, float v, uint8_t r, uint8_t gg, uint8_t b,
              uint8_t a) {
  g_raw[g].push_back(RawVertex{x, y, z, u, v, r, gg, b, a, 0, 0});
}

// Splits quad a,b,c,d of the flat xyz list into triangles a,b,c and a,c,d. The corners get
// (u0,v0), (u1,v0), (u1,v1), (u0,v1), the same order the MQO face line lists them. Material 2 goes
// to the blended water group at alpha 128. Materials 0 and 1 share the stone group, with 1 tinted
// 204, 194, 179, which is the wall material's colour times 255.
void raw_room_quad(const std::vector<float>& v, int a, int b, int c, int d, int mat, float u0, float v0,
                   float u1, float v1) {
  const int idx[6] = {a, b, c, a, c, d};
  const float us[6] = {u0, u1, u1, u0, u1, u0}, vs[6] = {v0, v0, v1, v0, v1, v1};
  for (int k = 0; k < 6; ++k) {
    const float* p = &v[(size_t)idx[k] * 3];
    if (mat == 2) raw_push(RAW_WATER, p[0], p[1], p[2], us[k], vs[k], 77, 128, 230, 128);
    else if (mat == 1) raw_push(RAW_STONE, p[0], p[1], p[2], us[k], vs[k], 204, 194, 179, 255);
    else raw_push(RAW_STONE, p[0], p[1], p[2], us[k], vs[k], 255, 255, 255, 255);
  }
}

// ---- generated content --------------------------------------------------------------

void write_text(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// Uses libpng's simplified API. A row stride of 0 means rows are packed at w * 4 bytes, so rgba
// must hold w * h * 4 bytes. Returns true when the file was written, though the callers here
// ignore it.
bool write_png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = (png_uint_32)w;
  img.height = (png_uint_32)h;
  img.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// Stone tiles for the room, a soft round spark, and a dark shadow blob.
void write_images(const std::string& dir) {
  // One 64 x 64 RGBA buffer serves all three images. Each pass writes every pixel, so nothing
  // carries over from the previous image.
  std::vector<uint8_t> px(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Mortar lines two pixels wide, at x or y of 0, 1, 32 and 33, cut the image into four
      // 32-pixel tiles.
      bool joint = x % 32 < 2 || y % 32 < 2;
      // Stone pixels vary between 150 and 172 in a fixed pattern; green and blue are scaled down
      // from that grey.
      int shade = joint ? 70 : 150 + ((x * 7 + y * 13) % 23);
      uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = (uint8_t)shade;
      p[1] = (uint8_t)(shade * 0.9f);
      p[2] = (uint8_t)(shade * 0.75f);
      p[3] = 255;
    }
  write_png(dir + "/stone.png", 64, 64, px);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Distance from the centre, scaled so it reaches 1 at the middle of each edge. The corners
      // go past 1 and are clamped to zero alpha.
      float d = std::sqrt((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f)) / 32.0f;
      float a = std::max(0.0f, 1.0f - d);
      uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = 255;
      p[1] = (uint8_t)(200 + 55 * a);
      p[2] = (uint8_t)(120 + 135 * a * a);
      // Squaring the falloff keeps the centre strong and the rim faint: at d = 0.5, alpha is 255 *
      // 0.25, which truncates to 63.
      p[3] = (uint8_t)(255 * a * a);
    }
  write_png(dir + "/spark.png", 64, 64, px);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float d = std::sqrt((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f)) / 32.0f;
      uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = 0;
      // Black, with alpha falling linearly from 200 at the centre to 0 at radius 32, so the blob's
      // darkness comes from alpha alone.
      p[3] = (uint8_t)(200 * std::max(0.0f, 1.0f - d));
    }
  write_png(dir + "/shadow.png", 64, 64, px);
}

// A room of 15 x 15 cells of 600 units: a tiled floor with raised blocks,
// walls, pillars and a translucent pool; about 5,000 triangles.
void write_room(const std::string& dir) {
  // Flat x, y, z list. vert appends one vertex and returns its index, so each quad gets four fresh
  // vertices and no face shares one.
  std::vector<float> v;
  std::string faces;
  int nfaces = 0;
  auto vert = [&](float x, float y, float z) {
    v.push_back(x);
    v.push_back(y);
    v.push_back(z);
    return (int)v.size() / 3 - 1;
  };
  char buf[256];
  // Each quad goes into the raw stone or water group and, as an MQO face line, into faces; nfaces
  // counts them for the face header written later.
  auto quad = [&](int a, int b, int c, int d, int mat, float u0, float v0, float u1, float v1) {
    raw_room_quad(v, a, b, c, d, mat, u0, v0, u1, v1);
    snprintf(buf, sizeof buf, "\t\t4 V(%d %d %d %d) M(%d) UV(%g %g %g %g %g %g %g %g)\n", a, b, c, d,
             mat, u0, v0, u1, v0, u1, v1, u0, v1);
    faces += buf;
    ++nfaces;
  };
  // Floor: each cell split into 2 x 2 quads; some cells raised as blocks.
  const float cell = 600, half = 4500;
  // Fifteen cells of 600 span -4500 to 4500 on x and z. In total, 900 floor, 72 block-side, 960
  // wall, 576 pillar and 1 water quad give 2,509 quads, or 5,018 triangles.
  for (int cz = 0; cz < 15; ++cz)
    for (int cx = 0; cx < 15; ++cx) {
      // Blocks sit at cx 2, 7 or 12 with cz 1, 5, 9 or 13 (12 cells), plus cx 11 with cz 9 to 14
      // (6 cells). Since 11 % 5 is 1 the sets never overlap, so 18 cells are raised.
      bool block = (cx % 5 == 2 && cz % 4 == 1) || (cx == 11 && cz > 8);
      bool pool = cx >= 3 && cx <= 5 && cz >= 9 && cz <= 11;
      // A block's top at 300 meets the sides built below from 0 to 300. Pool cells sink to -150,
      // under the water surface at -30.
      float y = block ? 300.0f : pool ? -150.0f : 0.0f;
      for (int sz = 0; sz < 2; ++sz)
        for (int sx = 0; sx < 2; ++sx) {
          // Example: in cell cx = 0, the second sub-quad on x starts at x0 = -4500 + 300 = -4200.
          float x0 = -half + cx * cell + sx * 300, z0 = -half + cz * cell + sz * 300;
          // Corners run a (x0, z0+300), b (x0+300, z0+300), c (x0+300, z0), d (x0, z0); both
          // raw_room_quad and the MQO face rely on this order.
          int a = vert(x0, y, z0 + 300), b = vert(x0 + 300, y, z0 + 300), c = vert(x0 + 300, y, z0),
              d = vert(x0, y, z0);
          quad(a, b, c, d, 0, 0, 0, 1, 1);
        }
      if (block) {
        // Four sides of the block.
        float x0 = -half + cx * cell, z0 = -half + cz * cell, x1 = x0 + cell, z1 = z0 + cell;
        // Each side runs from one corner of the cell to the next going round it, so the four sides
        // close the block.
        const float sides[4][4] = {{x0, z0, x1, z0}, {x1, z0, x1, z1}, {x1, z1, x0, z1}, {x0, z1, x0, z0}};
        for (const auto& s : sides) {
          int a = vert(s[0], 300, s[1]), b = vert(s[2], 300, s[3]), c = vert(s[2], 0, s[3]),
              d = vert(s[0], 0, s[1]);
          // v1 of 0.5 maps half the texture height onto the 300-unit side.
          quad(a, b, c, d, 1, 0, 0, 1, 0.5f);
        }
      }
    }
  // Walls: 30 columns by 8 rows of quads on each side, 2,400 units high.
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 30; ++i)
      for (int j = 0; j < 8; ++j) {
        // Along each side, 30 columns of 300 make 9,000 units, and 8 rows of 300 make 2,400 units
        // of height.
        float t0 = -half + i * 300, t1 = t0 + 300, y0 = j * 300.0f, y1 = y0 + 300;
        float p0x, p0z, p1x, p1z;
        // The four cases walk round the room in one rotational direction: +x along z = half, -z
        // along x = half, -x along z = -half, +z along x = -half.
        switch (side) {
          case 0: p0x = t0; p0z = half; p1x = t1; p1z = half; break;
          case 1: p0x = half; p0z = t1; p1x = half; p1z = t0; break;
          case 2: p0x = t1; p0z = -half; p1x = t0; p1z = -half; break;
          default: p0x = -half; p0z = t0; p1x = -half; p1z = t1; break;
        }
        int a = vert(p0x, y1, p0z), b = vert(p1x, y1, p1z), c = vert(p1x, y0, p1z), d = vert(p0x, y0, p0z);
        quad(a, b, c, d, 1, 0, 0, 1, 1);
      }
  // Pillars: 12-sided, in a ring.
  for (int p = 0; p < 8; ++p) {
    // Eight pillars, one every 45 degrees on a circle of radius 2,800 about the centre.
    float px = std::cos(p * kPi / 4) * 2800, pz = std::sin(p * kPi / 4) * 2800;
    for (int k = 0; k < 12; ++k)
      for (int j = 0; j < 6; ++j) {
        // Twelve faces of 30 degrees at radius 120, in six rows of 400 that reach 2,400, the wall
        // height.
        float a0 = k * 2 * kPi / 12, a1 = (k + 1) * 2 * kPi / 12;
        float y0 = j * 400.0f, y1 = y0 + 400;
        int a = vert(px + 120 * std::cos(a0), y1, pz + 120 * std::sin(a0));
        int b = vert(px + 120 * std::cos(a1), y1, pz + 120 * std::sin(a1));
        int c = vert(px + 120 * std::cos(a1), y0, pz + 120 * std::sin(a1));
        int d = vert(px + 120 * std::cos(a0), y0, pz + 120 * std::sin(a0));
        // u runs from k/12 to (k+1)/12, so the texture wraps once round the pillar.
        quad(a, b, c, d, 1, k / 12.0f, 0, (k + 1) / 12.0f, 1);
      }
  }
  // The pool's water surface.
  {
    // Spans the 3 x 3 pool cells, cx 3 to 5 and cz 9 to 11. UVs of 0 to 3 give one texture repeat
    // per cell.
    float x0 = -half + 3 * cell, z0 = -half + 9 * cell;
    int a = vert(x0, -30, z0 + 3 * cell), b = vert(x0 + 3 * cell, -30, z0 + 3 * cell),
        c = vert(x0 + 3 * cell, -30, z0), d = vert(x0, -30, z0);
    quad(a, b, c, d, 2, 0, 0, 3, 3);
  }
  // Material order floor, wall, water gives the indices 0, 1, 2 that the quad calls pass as mat.
  std::string text =
      "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 3 {\n"
      "\t\"floor\" col(1.000 1.000 1.000 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) power(5.00) tex(\"stone.png\")\n"
      "\t\"wall\" col(0.800 0.760 0.700 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) power(5.00) tex(\"stone.png\")\n"
      "\t\"water\" col(0.300 0.500 0.900 0.500) dif(0.800) amb(0.600) emi(0.200) spc(0.000) power(5.00)\n"
      "}\nObject \"room\" {\n\tvisible 15\n\tlocking 0\n\tshading 1\n\tfacet 59.5\n";
  snprintf(buf, sizeof buf, "\tvertex %zu {\n", v.size() / 3);
  text += buf;
  for (size_t i = 0; i < v.size(); i += 3) {
    snprintf(buf, sizeof buf, "\t\t%.4f %.4f %.4f\n", v[i], v[i + 1], v[i + 2]);
    text += buf;
  }
  snprintf(buf, sizeof buf, "\t}\n\tface %d {\n", nfaces);
  // The face header needs nfaces, which is known only after every quad is emitted, so the face
  // lines were buffered separately.
  text += buf + faces + "\t}\n}\nEof\n";
  write_text(dir + "/room.mqo", text);
}

// Field objects as the floor passes draw them, one mesh per cell: a crate, a
// low step and a marker plate (three objects of one file).
void write_objects(const std::string& dir) {
  std::string text =
      "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 2 {\n"
      "\t\"wood\" col(0.700 0.500 0.300 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) power(5.00) tex(\"stone.png\")\n"
      "\t\"mark\" col(0.300 0.800 0.900 1.000) dif(0.800) amb(0.600) emi(0.300) spc(0.000) power(5.00)\n"
      "}\n";
  // Half-width, height and half-depth: a crate 240 wide and tall, a step 560 wide and 60 tall, a
  // plate 500 wide and 4 tall, each standing on y = 0. raw_build repeats these numbers and must
  // match them.
  const float sizes[3][3] = {{120, 240, 120}, {280, 60, 280}, {250, 4, 250}};
  char buf[256];
  for (int o = 0; o < 3; ++o) {
    float sx = sizes[o][0], sy = sizes[o][1], sz = sizes[o][2];
    snprintf(buf, sizeof buf, "Object \"obj%d\" {\n\tdepth 0\n\tvertex 8 {\n", o);
    text += buf;
    for (int k = 0; k < 8; ++k) {
      // Bit 0 of k picks +x, bit 1 the top and bit 2 +z, so vertex 0 is (-sx, 0, -sz) and vertex 7
      // is (sx, sy, sz).
      snprintf(buf, sizeof buf, "\t\t%.1f %.1f %.1f\n", k & 1 ? sx : -sx, k & 2 ? sy : 0.0f, k & 4 ? sz : -sz);
      text += buf;
    }
    // Only the plate uses the second material.
    int mat = o == 2 ? 1 : 0;
    // Six quads over those vertex numbers; raw_build copies this table.
    const int f[6][4] = {{2, 3, 1, 0}, {6, 2, 0, 4}, {3, 7, 5, 1}, {7, 6, 4, 5}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    text += "\t}\n\tface 6 {\n";
    for (const auto& q : f) {
      snprintf(buf, sizeof buf, "\t\t4 V(%d %d %d %d) M(%d) UV(0 0 1 0 1 1 0 1)\n", q[0], q[1], q[2], q[3], mat);
      text += buf;
    }
    text += "\t}\n}\n";
  }
  // All three objects share one file; draw_frame chooses among them by mesh index 0, 1 or 2.
  write_text(dir + "/objects.mqo", text + "Eof\n");
}

// A skinned figure of 20 bones with one 16-sided limb per bone (two
// materials each: 38 meshes, about 1,200 triangles) and a 20-frame walk.
struct Bone {
  const char* name;
  // Index of the parent bone, lower in every entry than the bone's own index, and -1 for Root.
  // bind_position and frame_text follow it.
  int parent;
  float x, y, z;      // offset from the parent in the bind pose
  float radius, length;  // the limb hangs down from the joint (or up for the spine)
};

// Root has zero radius and length and gets no limb; write_actor builds one limb for each of the
// other entries.
const Bone kBones[] = {
    {"Root", -1, 0, 0, 0, 0, 0},          {"Hips", 0, 0, 450, 0, 70, 80},
    {"Spine1", 1, 0, 60, 0, 65, 110},     {"Spine2", 2, 0, 110, 0, 70, 120},
    {"Neck", 3, 0, 120, 0, 25, 40},       {"Head", 4, 0, 40, 0, 60, 110},
    {"ShoulderL", 3, -80, 100, 0, 25, 40}, {"ArmL", 6, -40, 0, 0, 24, 130},
    {"ForearmL", 7, 0, -130, 0, 20, 120}, {"HandL", 8, 0, -120, 0, 18, 50},
    {"ShoulderR", 3, 80, 100, 0, 25, 40}, {"ArmR", 10, 40, 0, 0, 24, 130},
    {"ForearmR", 11, 0, -130, 0, 20, 120}, {"HandR", 12, 0, -120, 0, 18, 50},
    {"ThighL", 1, -45, 0, 0, 35, 200},    {"ShinL", 14, 0, -200, 0, 28, 200},
    {"FootL", 15, 0, -200, 0, 25, 50},    {"ThighR", 1, 45, 0, 0, 35, 200},
    {"ShinR", 17, 0, -200, 0, 28, 200},   {"FootR", 18, 0, -200, 0, 25, 50},
};
// Twenty entries give 19 limbs, 38 materials and 19 skin-weight blocks.
const int kBoneCount = sizeof kBones / sizeof kBones[0];

// Sums offsets up the parent chain. Example: HandL climbs through ForearmL, ArmL, ShoulderL,
// Spine2, Spine1, Hips and Root to (-120, 470, 0).
void bind_position(int b, float* x, float* y, float* z) {
  *x = *y = *z = 0;
  for (int i = b; i >= 0; i = kBones[i].parent) {
    *x += kBones[i].x;
    *y += kBones[i].y;
    *z += kBones[i].z;
  }
}

// Sixteen comma-separated values closed by ";;", the matrix form X text uses.
std::string matrix_text(const float m[16]) {
  std::string s;
  char buf[64];
  for (int i = 0; i < 16; ++i) {
    snprintf(buf, sizeof buf, "%s%.5f", i ? "," : "", m[i]);
    s += buf;
  }
  return s + ";;";
}

// Rotation about x by a, then translation t (row vectors).
void rot_x_translate(float a, float tx, float ty, float tz, float m[16]) {
  // Rotation fills the upper 3 x 3 and translation the last row, as for row vectors; a = 0 gives a
  // pure translation.
  float c = std::cos(a), s = std::sin(a);
  const float r[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, tx, ty, tz, 1};
  memcpy(m, r, sizeof r);
}

// Recursive. It writes bone b's frame with its bind offset, puts the mesh text only inside Root,
// then emits each child found by scanning every bone's parent. The indent grows by one space per
// level.
std::string frame_text(int b, const std::string& indent, const std::string& mesh) {
  float m[16];
  rot_x_translate(0, kBones[b].x, kBones[b].y, kBones[b].z, m);
  std::string s = indent + "Frame " + kBones[b].name + " {\n" + indent + " FrameTransformMatrix { " +
                  matrix_text(m) + " }\n";
  if (b == 0) s += mesh;
  for (int c = 0; c < kBoneCount; ++c)
    if (kBones[c].parent == b) s += frame_text(c, indent + " ", "");
  return s + indent + "}\n";
}

// Builds one actor from kBones and records its unrolled triangles for the raw mode. It then writes
// an X file with the mesh, skin weights and walk animation. hue both picks the raw slot and tints
// the materials.
void write_actor(const std::string& dir, float hue) {
  // A vertex with up to two bone influences: bone at weight 1 - w2, and bone2 at w2.
  struct V {
    float x, y, z, nx, ny, nz, u, v;
    int bone, bone2;
    float w2;
  };
  std::vector<V> verts;
  std::vector<int> tris;      // three indices each
  std::vector<int> tri_mat;   // material per triangle
  // Each limb has 2 rings of 17 vertices, the seam duplicated so u reaches 1, giving 32 side
  // triangles. Two caps add 16 triangles each, so each bone has 64 and the 19 bones 1,216.
  const int segs = 16;
  for (int b = 1; b < kBoneCount; ++b) {
    float bx, by, bz;
    bind_position(b, &bx, &by, &bz);
    // Hips through Head (bones 1 to 5) extend upward from their joint; the rest hang below it.
    bool up = b >= 1 && b <= 5;
    float len = kBones[b].length, r = kBones[b].radius;
    // Example: Hips at y 450 with length 80 spans 450 to 530; ThighL at y 450 with length 200
    // spans 250 to 450.
    float y0 = up ? by : by - len, y1 = up ? by + len : by;
    int base = (int)verts.size();
    for (int ring = 0; ring < 2; ++ring)
      for (int k = 0; k <= segs; ++k) {
        float a = k * 2 * kPi / segs;
        float nx = std::cos(a), nz = std::sin(a);
        float y = ring ? y1 : y0;
        // The joint end blends with the parent bone.
        bool joint = up ? ring == 0 : ring == 1;
        // Hips' parent is Root, which gets no weights, so Hips falls back to itself and does not
        // blend.
        int parent = kBones[b].parent > 0 ? kBones[b].parent : b;
        // Joint-ring vertices weigh 0.4 on the parent and 0.6 on their own bone; every other
        // vertex sits fully on its own bone.
        verts.push_back(V{bx + nx * r, y, bz + nz * r, nx, 0, nz, k / (float)segs, (float)ring, b,
                          parent, joint && parent != b ? 0.4f : 0.0f});
      }
    for (int k = 0; k < segs; ++k) {
      // a walks the lower ring and c the upper; the segment's two triangles share the edge from
      // a+1 to c.
      int a = base + k, c = base + segs + 1 + k;
      tris.insert(tris.end(), {a, c, a + 1, a + 1, c, c + 1});
      // Side triangles take material 2(b-1) and caps 2(b-1)+1, so each limb has its own pair.
      tri_mat.insert(tri_mat.end(), {2 * (b - 1), 2 * (b - 1)});
    }
    // Caps.
    for (int ring = 0; ring < 2; ++ring) {
      int centre = (int)verts.size();
      float y = ring ? y1 : y0;
      // Caps get their own centre and rim vertices so their normals can point straight along y
      // rather than outward. They are bound only to bone b.
      verts.push_back(V{bx, y, bz, 0, ring ? 1.0f : -1.0f, 0, 0.5f, 0.5f, b, b, 0});
      int rim = (int)verts.size();
      for (int k = 0; k < segs; ++k) {
        float a = k * 2 * kPi / segs;
        verts.push_back(V{bx + std::cos(a) * r, y, bz + std::sin(a) * r, 0, ring ? 1.0f : -1.0f, 0,
                          0.5f, 0.5f, b, b, 0});
      }
      for (int k = 0; k < segs; ++k) {
        // The modulo closes the fan from the last rim vertex back to the first.
        tris.insert(tris.end(), {centre, rim + k, rim + (k + 1) % segs});
        tri_mat.push_back(2 * (b - 1) + 1);
      }
    }
  }
  int materials = 2 * (kBoneCount - 1);
  {
    // With hue = i * 1.1, hue / 1.1 + 0.5 is about i + 0.5 and truncates to i; the min keeps the
    // slot within 0 to 4. Example: hue 2.2 gives 2.5, so slot 2.
    std::vector<RawVertex>& out = g_raw_actor[std::min(4, (int)(hue / 1.1f + 0.5f))];
    for (size_t t = 0; t < tris.size(); ++t) {
      const V& p = verts[(size_t)tris[t]];
      // Raw actors ignore the X materials: shade cycles through 120, 180 and 240 with the material
      // index, giving (shade, shade/2, 90). The vertices are unrolled, three per triangle, in the
      // bind pose at the origin.
      uint8_t shade = (uint8_t)(120 + 60 * (tri_mat[t / 3] % 3));
      out.push_back(RawVertex{p.x, p.y, p.z, p.u, p.v, shade, (uint8_t)(shade / 2), 90, 255, 0, 0});
    }
  }
  std::string m;
  char buf[256];
  // Vertex triples (positions or normals) and the face list, as X text.
  auto triples = [&](bool normals) {
    // Writes a count, then entries separated by "," and ended by ";", then the face list. It
    // serves both positions and normals, which share vertex indices.
    std::string t;
    snprintf(buf, sizeof buf, "   %zu;\n", verts.size());
    t += buf;
    for (size_t i = 0; i < verts.size(); ++i) {
      const V& p = verts[i];
      snprintf(buf, sizeof buf, "   %.4f;%.4f;%.4f;%s\n", normals ? p.nx : p.x, normals ? p.ny : p.y,
               normals ? p.nz : p.z, i + 1 < verts.size() ? "," : ";");
      t += buf;
    }
    snprintf(buf, sizeof buf, "   %zu;\n", tris.size() / 3);
    t += buf;
    for (size_t i = 0; i < tris.size(); i += 3) {
      snprintf(buf, sizeof buf, "   3;%d,%d,%d;%s\n", tris[i], tris[i + 1], tris[i + 2],
               i + 3 < tris.size() ? "," : ";");
      t += buf;
    }
    return t;
  };
  // MeshNormals reuses the same face list, so normal i belongs to vertex i.
  m += "  Mesh body {\n" + triples(false) + "   MeshNormals {\n" + triples(true);
  m += "   }\n   MeshTextureCoords {\n";
  snprintf(buf, sizeof buf, "    %zu;\n", verts.size());
  m += buf;
  for (size_t i = 0; i < verts.size(); ++i) {
    snprintf(buf, sizeof buf, "    %.4f;%.4f;%s\n", verts[i].u, verts[i].v, i + 1 < verts.size() ? "," : ";");
    m += buf;
  }
  m += "   }\n   MeshMaterialList {\n";
  // The material count, then the face count, then one material index per triangle.
  snprintf(buf, sizeof buf, "    %d;\n    %zu;\n", materials, tri_mat.size());
  m += buf;
  for (size_t t = 0; t < tri_mat.size(); ++t) {
    snprintf(buf, sizeof buf, "    %d%s\n", tri_mat[t], t + 1 < tri_mat.size() ? "," : ";");
    m += buf;
  }
  for (int i = 0; i < materials; ++i) {
    // k swings between 0.1 and 1.0 with the material index, so neighbouring limbs differ, while
    // hue sets the actor's overall colour. Each channel is capped at 1.
    float k = 0.55f + 0.45f * std::sin(i * 0.7f + hue);
    float r = std::fabs(std::sin(hue)) * k + 0.2f, g = 0.35f + 0.4f * k * std::fabs(std::cos(hue * 1.3f)),
          bl = 0.3f + 0.5f * (1 - k);
    snprintf(buf, sizeof buf, "    Material {\n     %.3f;%.3f;%.3f;1.000;;\n     10.000;\n     0.100;0.100;0.100;;\n     0.000;0.000;0.000;;\n    }\n",
             std::min(r, 1.0f), std::min(g, 1.0f), std::min(bl, 1.0f));
    m += buf;
  }
  m += "   }\n";
  // At most 2 weights per vertex and 4 per face, across 19 bones.
  snprintf(buf, sizeof buf, "   XSkinMeshHeader {\n    2;\n    4;\n    %d;\n   }\n", kBoneCount - 1);
  m += buf;
  for (int b = 1; b < kBoneCount; ++b) {
    std::vector<std::pair<int, float>> w;
    for (size_t i = 0; i < verts.size(); ++i) {
      // Vertices owned by b get 1 - w2. Vertices blending into b as their parent get w2, and only
      // when it is nonzero, so each vertex's weights sum to 1.
      if (verts[i].bone == b) w.push_back({(int)i, 1.0f - verts[i].w2});
      else if (verts[i].bone2 == b && verts[i].w2 > 0) w.push_back({(int)i, verts[i].w2});
    }
    float bx, by, bz;
    bind_position(b, &bx, &by, &bz);
    snprintf(buf, sizeof buf, "   SkinWeights {\n    \"%s\";\n    %zu;\n", kBones[b].name, w.size());
    m += buf;
    for (size_t i = 0; i < w.size(); ++i) {
      snprintf(buf, sizeof buf, "    %d%s\n", w[i].first, i + 1 < w.size() ? "," : ";");
      m += buf;
    }
    for (size_t i = 0; i < w.size(); ++i) {
      snprintf(buf, sizeof buf, "    %.4f%s\n", w[i].second, i + 1 < w.size() ? "," : ";");
      m += buf;
    }
    float off[16];
    // The offset matrix is the negated bind position. It moves a bind-pose vertex into bone b's
    // space, where the frame matrices place it again.
    rot_x_translate(0, -bx, -by, -bz, off);
    m += "    " + matrix_text(off) + "\n   }\n";
  }
  m += "  }\n";
  std::string text = "xof 0303txt 0032\n" + frame_text(0, "", m);
  // A 20-frame walk: legs and arms swing about x, the spine sways.
  text += "AnimationSet Walk {\n";
  for (int b = 1; b < kBoneCount; ++b) {
    float amp = 0;
    const std::string n = kBones[b].name;
    // Opposite arm and leg share an amplitude, given in radians about x.
    if (n == "ThighL" || n == "ArmR") amp = 0.5f;
    if (n == "ThighR" || n == "ArmL") amp = -0.5f;
    if (n == "ShinL" || n == "ShinR" || n == "ForearmL" || n == "ForearmR") amp = 0.25f;
    if (n == "Spine1") amp = 0.06f;
    // Key type 4 is a full matrix key, with 5 keys per bone.
    text += " Animation {\n  {" + n + "}\n  AnimationKey {\n   4;\n   5;\n";
    for (int k = 0; k <= 4; ++k) {
      float mm[16];
      // Keys at times 0, 5, 10, 15 and 20 carry angles 0, amp, 0, -amp, 0; ThighL goes 0, 0.5, 0,
      // -0.5, 0. The last key equals the first, so the 20-unit cycle draw_frame steps through
      // loops. Bones without an amplitude repeat their bind offset five times.
      rot_x_translate(amp * std::sin(k * kPi / 2), kBones[b].x, kBones[b].y, kBones[b].z, mm);
      snprintf(buf, sizeof buf, "   %d;16;", k * 5);
      text += buf + matrix_text(mm) + (k < 4 ? ",\n" : ";\n");
    }
    text += "  }\n }\n";
  }
  text += "}\n";
  // main rebuilds this name with the same expression on i * 1.1f, so the two must stay identical;
  // hue 0 writes actor0.x.
  snprintf(buf, sizeof buf, "/actor%d.x", (int)(hue * 10));
  write_text(dir + buf, text);
}

// ---- the frame ----------------------------------------------------------------------

enum Family { FAM_ROOM, FAM_OBJECTS, FAM_ACTORS, FAM_SHADOWS, FAM_BILLBOARDS, FAM_LINES, FAM_2D, FAM_PRESENT, FAM_COUNT };
// Labels in Family order, used to print the per-family timings.
const char* kFamilyNames[FAM_COUNT] = {"room model", "cell objects", "skinned actors", "shadow triangles",
                                       "billboards", "world lines", "2-D overlay", "present"};

// Kit handles for everything draw_frame uses; -1 marks one not loaded.
struct Scene {
  ModelHandle room = -1, objects = -1;
  ModelHandle actors[5] = {-1, -1, -1, -1, -1};
  // Animation attach numbers returned by AttachModelAnimation, passed back when setting each
  // actor's animation time.
  int attach[5] = {-1, -1, -1, -1, -1};
  GraphHandle spark = -1, shadow = -1, panel = -1;
  // The room's mesh count, used to walk its meshes in two passes.
  int room_meshes = 0;
};

// Removes the files this program wrote and their folder.
void remove_generated(const std::string& dir) {
  // Deletes every entry whose name does not start with '.', which also skips . and .., then the
  // folder. Only one level is handled, and neither call's result is checked.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') unlink((dir + "/" + e->d_name).c_str());
    closedir(d);
  }
  rmdir(dir.c_str());
}

// steady_clock is monotonic, so wall-clock changes do not disturb the timings.
typedef std::chrono::steady_clock Clock;

// Elapsed milliseconds as a double, keeping fractions of a millisecond.
double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Draws one frame. With `split` each family is finished on the GPU before the
// next starts and timed into `family_ms`.
void draw_frame(const Scene& sc, int frame, bool split, double* family_ms) {
  // t marks the start of the current family; mark moves it forward.
  Clock::time_point t = Clock::now();
  // In split mode, kit batches are flushed and glFinish waits for the GPU, so each family's time
  // includes its own GPU work. Without split nothing is flushed, and batches may span families.
  // The first family also absorbs the clear and camera set-up.
  auto mark = [&](Family f) {
    if (!split) return;
    kit_render_flush_all();
    glFinish();
    family_ms[f] += ms_since(t);
    t = Clock::now();
  };
  ClearDrawTarget(0);
  // At 0.01 radians per frame, the camera orbits once in about 628 frames.
  float a = frame * 0.01f;
  // The target circles the centre at radius 600 and height 300. The eye sits 2,600 away
  // horizontally at height 1,500 and turns with it.
  Vector3 target{std::cos(a) * 600, 300, std::sin(a) * 600};
  Vector3 eye{target.x - std::sin(a) * 2600, 1500, target.z + std::cos(a) * 2600};
  SetCameraEyeAndTarget(eye, target);
  EnableDepthTest3D(1);
  EnableDepthWrite3D(1);
  EnableFog(1);
  EnableLighting(1);
  // The room's opaque meshes first; its water comes last.
  for (int m = 0; m < sc.room_meshes; ++m)
    if (!IsModelMeshTranslucent(sc.room, m)) DrawModelMesh(sc.room, m);
  mark(FAM_ROOM);
  // One object mesh on 150 of the room's cells.
  for (int c = 0; c < 225; ++c) {
    int cx = c % 15, cz = c / 15;
    // Since 7 and 3 reduce to 1 and 0 mod 3, this skips each cell with cx % 3 == 0: five of
    // fifteen columns, leaving 150 cells.
    if ((cx * 7 + cz * 3) % 3 == 0) continue;
    // -4200 + cx * 600 is the cell centre; cell 0 spans -4500 to -3900.
    SetModelPosition(sc.objects, Vector3{-4200.0f + cx * 600, 0, -4200.0f + cz * 600});
    // Mesh 0, 1 or 2 (crate, step or plate) by diagonal, the same choice raw_build makes.
    DrawModelMesh(sc.objects, (cx + cz) % 3);
  }
  mark(FAM_OBJECTS);
  for (int i = 0; i < 5; ++i) {
    // Odd actors circle one way at 1.3 times the camera rate and even ones the other way at 0.9;
    // they start 72 degrees apart.
    float ang = a * (i % 2 ? 1.3f : -0.9f) + i * 2 * kPi / 5;
    // Radii are 1200, 1600, 2000, 1200 and 1600 for actors 0 to 4.
    float rad = 1200 + 400 * (i % 3);
    SetModelPosition(sc.actors[i], Vector3{std::cos(ang) * rad, 0, std::sin(ang) * rad});
    // Even actors get an extra half turn.
    SetModelRotation(sc.actors[i], Vector3{0, -ang + (i % 2 ? 0 : kPi), 0});
    // Time wraps at 20 to match the walk's keys from 0 to 20; the offset of i * 4 staggers the
    // actors.
    SetAttachedAnimationTime(sc.actors[i], sc.attach[i], (float)((frame + i * 4) % 20));
    DrawModel(sc.actors[i]);
  }
  mark(FAM_ACTORS);
  // Lighting goes off so the blobs are not shaded, and clamp addressing keeps the texture from
  // repeating at the quad's edges.
  EnableLighting(0);
  SetTextureAddressing(TEXADDRESS_CLAMP);
  for (int i = 0; i < 5; ++i) {
    Vector3 p = GetModelPosition(sc.actors[i]);
    PolyVertex v[6];
    // Two triangles over a 300 x 300 square centred under the actor; dx of -1 maps to u 0 and dz
    // of 1 to v 0.
    const float dx[6] = {-1, 1, 1, -1, 1, -1}, dz[6] = {1, 1, -1, 1, -1, -1};
    for (int k = 0; k < 6; ++k) {
      v[k] = PolyVertex{};
      // Lifted 0.5 above the floor at 0 so the blob does not share the floor's depth.
      v[k].position = Vector3{p.x + dx[k] * 150, 0.5f, p.z + dz[k] * 150};
      v[k].diffuse = MakeVertexColor(255, 255, 255, 128);
      v[k].u = (dx[k] + 1) * 0.5f;
      v[k].v = (1 - dz[k]) * 0.5f;
    }
    DrawWorldTriangles(v, 2, sc.shadow, 1);
  }
  EnableLighting(1);
  mark(FAM_SHADOWS);
  // Depth writes go off for the sparks, so overlapping translucent sparks do not hide one another,
  // while depth testing still lets the room hide them.
  EnableDepthWrite3D(0);
  for (int i = 0; i < 300; ++i) {
    // The same formulas raw_build uses with the frame fixed at 30; sizes run from 120 to 280 in
    // steps of 40.
    float u = i * 0.618f + frame * 0.02f;
    float x = std::cos(u * 2.1f) * (500 + (i % 37) * 100), z = std::sin(u * 1.7f) * (500 + (i % 41) * 95);
    float y = 150 + (i * 53 % 900) + 60 * std::sin(frame * 0.1f + i);
    DrawGraphBillboard(x, y, z, 0.5f, 0.5f, 120 + (i % 5) * 40, 0, sc.spark, 1, 0);
  }
  // Writes come back on for the lines and the water.
  EnableDepthWrite3D(1);
  mark(FAM_BILLBOARDS);
  for (int i = 0; i < 300; ++i) {
    // Three hundred short segments, each rising 40 units, drifting with the frame.
    float u = i * 0.37f + frame * 0.05f;
    Vector3 p0{std::cos(u) * 2000, 100 + (i % 20) * 40.0f, std::sin(u * 1.1f) * 2000};
    Vector3 p1{p0.x + 60 * std::sin(u * 3), p0.y + 40, p0.z + 60 * std::cos(u * 3)};
    DrawWorldLine(p0, p1, MakeScreenColor(255, 100 + i % 150, 100 + (i * 7) % 150));
  }
  // The translucent room meshes draw last, with every opaque surface already in the depth buffer,
  // so they blend over the pool floor.
  for (int m = 0; m < sc.room_meshes; ++m)
    if (IsModelMeshTranslucent(sc.room, m)) DrawModelMesh(sc.room, m);
  mark(FAM_LINES);
  // The overlay is drawn without fog.
  EnableFog(0);
  // Blend mode 1 at 160 for the translucent box, then mode 0 again for the rest.
  SetBlendMode(1, 160);
  DrawScreenBox(8, 8, 260, 120, MakeScreenColor(20, 20, 60), 1);
  SetBlendMode(0, 0);
  // Drawn only when loading returned a positive handle.
  if (sc.panel > 0) DrawGraphAt(600, 480, sc.panel, 1);
  DrawFormattedString(16, 16, MakeScreenColor(255, 255, 255), "frame %d", frame);
  DrawStringDefaultFont(16, 40, "render benchmark", MakeScreenColor(255, 255, 0));
  mark(FAM_2D);
  // glFinish makes the frame's time cover completing the present, not just queuing it.
  PresentBackBuffer();
  glFinish();
  if (split) family_ms[FAM_PRESENT] += ms_since(t);
}

// ---- the raw mode ---------------------------------------------------------------------

const char* kRawVert = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 col;
layout(location = 3) in vec2 corner;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec3 v_eye;
out vec2 v_uv;
out vec4 v_col;
void main() {
  vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
  vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
  vec4 e = u_view * vec4(pos + right * corner.x + up * corner.y, 1.0);
  v_eye = e.xyz;
  v_uv = uv;
  v_col = col;
  gl_Position = u_proj * e;
}
)";

// Linear fog on eye-space distance: pure scene colour up to the near value and pure fog from the
// far value. With the range 2500 to 9000, a point 5,750 away is half fog. Alpha passes through
// unfogged.
const char* kRawFrag = R"(#version 330 core
in vec3 v_eye;
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_tex;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;
out vec4 colour;
void main() {
  vec4 c = texture(u_tex, v_uv) * v_col;
  float f = clamp((u_fog_range.y - length(v_eye)) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
  colour = vec4(mix(u_fog_colour, c.rgb, f), c.a);
}
)";

// GL objects for the raw mode. first and count locate each group in the single vertex buffer. The
// framebuffer, with its colour texture and depth-stencil buffer, is drawn into only when the
// window's drawable is not 800 x 600.
struct RawScene {
  GLuint program = 0, vao = 0, vbo = 0, fbo = 0, colour = 0, depth = 0;
  GLuint tex[RAW_GROUPS] = {};
  GLint u_view = -1, u_proj = -1, u_tex = -1, u_fog_colour = -1, u_fog_range = -1;
  int first[RAW_GROUPS] = {}, count[RAW_GROUPS] = {};
  SDL_Window* window = nullptr;
};

// Loads a PNG as a 64 x 64 RGBA texture with mipmaps. An empty path gives a 1 x 1 white texture,
// so the shader's multiply leaves vertex colour as it is. A file that cannot be opened leaves the
// buffer white.
GLuint raw_texture(const std::string& path) {
  std::vector<uint8_t> px(64 * 64 * 4, 255);
  if (!path.empty()) {
    png_image img;
    memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&img, path.c_str())) {
      img.format = PNG_FORMAT_RGBA;
      px.resize(PNG_IMAGE_SIZE(img));
      png_image_finish_read(&img, nullptr, px.data(), 0, nullptr);
    }
  }
  // The upload size assumes the 64 x 64 images write_images produces.
  int side = path.empty() ? 1 : 64;
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // This filter samples mip levels, which were generated just above.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return t;
}

// Builds every vertex of the scene once, as it stands at frame 30: the cell
// objects, the actors in their bind pose where they stand, shadows, sparks and
// lines. Nothing is rebuilt per frame.
void raw_build(RawScene* r, const std::string& dir) {
  // The same sizes and faces as write_objects, and the same cell skip and mesh choice as
  // draw_frame, so both modes draw the same objects.
  const float sizes[3][3] = {{120, 240, 120}, {280, 60, 280}, {250, 4, 250}};
  const int faces[6][4] = {{2, 3, 1, 0}, {6, 2, 0, 4}, {3, 7, 5, 1}, {7, 6, 4, 5}, {6, 7, 3, 2}, {0, 1, 5, 4}};
  for (int c = 0; c < 225; ++c) {
    int cx = c % 15, cz = c / 15;
    if ((cx * 7 + cz * 3) % 3 == 0) continue;
    int o = (cx + cz) % 3;
    float px = -4200.0f + cx * 600, pz = -4200.0f + cz * 600;
    for (const auto& q : faces) {
      const int idx[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
      const float us[6] = {0, 1, 1, 0, 1, 0}, vs[6] = {0, 0, 1, 0, 1, 1};
      for (int k = 0; k < 6; ++k) {
        int i = idx[k];
        float x = px + (i & 1 ? sizes[o][0] : -sizes[o][0]), y = i & 2 ? sizes[o][1] : 0.0f,
              z = pz + (i & 4 ? sizes[o][2] : -sizes[o][2]);
        // Plates go untextured in the mark colour. Crates and steps use the stone texture in the
        // wood colour, 0.7, 0.5, 0.3 times 255.
        if (o == 2) raw_push(RAW_PLAIN, x, y, z, us[k], vs[k], 77, 204, 230, 255);
        else raw_push(RAW_STONE, x, y, z, us[k], vs[k], 179, 128, 77, 255);
      }
    }
  }
  // The frame-30 camera angle, which fixes where actors and sparks are placed.
  float a = 30 * 0.01f;
  for (int i = 0; i < 5; ++i) {
    float ang = a * (i % 2 ? 1.3f : -0.9f) + i * 2 * kPi / 5;
    float rad = 1200 + 400 * (i % 3);
    float px = std::cos(ang) * rad, pz = std::sin(ang) * rad;
    // Iterates by value so g_raw_actor keeps the origin-centred bind pose. Actors are only moved,
    // never turned or animated.
    for (RawVertex v : g_raw_actor[i]) {
      v.x += px;
      v.z += pz;
      g_raw[RAW_PLAIN].push_back(v);
    }
    const float dx[6] = {-1, 1, 1, -1, 1, -1}, dz[6] = {1, 1, -1, 1, -1, -1};
    // The same square and UVs as draw_frame's shadows.
    for (int k = 0; k < 6; ++k)
      raw_push(RAW_SHADOW, px + dx[k] * 150, 0.5f, pz + dz[k] * 150, (dx[k] + 1) * 0.5f, (1 - dz[k]) * 0.5f, 255,
               255, 255, 128);
  }
  for (int i = 0; i < 300; ++i) {
    float u = i * 0.618f + 30 * 0.02f;
    float x = std::cos(u * 2.1f) * (500 + (i % 37) * 100), z = std::sin(u * 1.7f) * (500 + (i % 41) * 95);
    float y = 150 + (i * 53 % 900) + 60 * std::sin(30 * 0.1f + i);
    // Half the billboard size. The shader adds these corner offsets along the camera's right and
    // up axes each frame, so sparks face the camera although their vertices never change.
    float h = (120 + (i % 5) * 40) * 0.5f;
    const float ox[6] = {-h, h, h, -h, h, -h}, oy[6] = {h, h, -h, h, -h, -h};
    const float us[6] = {0, 1, 1, 0, 1, 0}, vs[6] = {0, 0, 1, 0, 1, 1};
    for (int k = 0; k < 6; ++k)
      g_raw[RAW_SPARK].push_back(RawVertex{x, y, z, us[k], vs[k], 255, 255, 255, 255, ox[k], oy[k]});
  }
  for (int i = 0; i < 300; ++i) {
    float u = i * 0.37f + 30 * 0.05f;
    float x = std::cos(u) * 2000, y = 100 + (i % 20) * 40.0f, z = std::sin(u * 1.1f) * 2000;
    uint8_t g = (uint8_t)(100 + i % 150), b = (uint8_t)(100 + (i * 7) % 150);
    // Two vertices per segment for GL_LINES.
    raw_push(RAW_LINES, x, y, z, 0, 0, 255, g, b, 255);
    raw_push(RAW_LINES, x + 60 * std::sin(u * 3), y + 40, z + 60 * std::cos(u * 3), 0, 0, 255, g, b, 255);
  }
  std::vector<RawVertex> all;
  // first[g] is a running offset: each group starts where the groups before it end.
  for (int g = 0; g < RAW_GROUPS; ++g) {
    r->first[g] = (int)all.size();
    r->count[g] = (int)g_raw[g].size();
    all.insert(all.end(), g_raw[g].begin(), g_raw[g].end());
  }
  // Uniform locations are fetched once here and reused by raw_frame.
  r->program = kit_gl_link_program(kRawVert, kRawFrag);
  r->u_view = glGetUniformLocation(r->program, "u_view");
  r->u_proj = glGetUniformLocation(r->program, "u_proj");
  r->u_tex = glGetUniformLocation(r->program, "u_tex");
  r->u_fog_colour = glGetUniformLocation(r->program, "u_fog_colour");
  r->u_fog_range = glGetUniformLocation(r->program, "u_fog_range");
  glGenVertexArrays(1, &r->vao);
  glBindVertexArray(r->vao);
  glGenBuffers(1, &r->vbo);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo);
  glBufferData(GL_ARRAY_BUFFER, all.size() * sizeof(RawVertex), all.data(), GL_STATIC_DRAW);
  // Attribute locations 0 to 3 match the shader's pos, uv, col and corner; stride and offsets
  // follow RawVertex's layout.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RawVertex), (void*)offsetof(RawVertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), (void*)offsetof(RawVertex, u));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), (void*)offsetof(RawVertex, r));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), (void*)offsetof(RawVertex, ox));
  glBindVertexArray(0);
  // One white texture serves the plain, line and water groups; the table follows RawGroup order.
  GLuint stone = raw_texture(dir + "/stone.png"), white = raw_texture("");
  const GLuint tex[RAW_GROUPS] = {stone, white, raw_texture(dir + "/shadow.png"), raw_texture(dir + "/spark.png"),
                                  white, white};
  memcpy(r->tex, tex, sizeof tex);
  glGenTextures(1, &r->colour);
  glBindTexture(GL_TEXTURE_2D, r->colour);
  // The off-screen target has the fixed 800 x 600 size.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 800, 600, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &r->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, r->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 800, 600);
  glGenFramebuffers(1, &r->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, r->fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r->colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, r->depth);
  // Takes the window of the current GL context, which InitializeLibrary made current, for size
  // queries and swaps.
  r->window = SDL_GL_GetCurrentWindow();
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The raw frame: clear, one buffer in six draws, show it, wait for the driver.
void raw_frame(const RawScene& r, int frame) {
  // Sends the kit's pending draws before this function changes the GL state under it.
  kit_render_flush_all();
  float a = frame * 0.01f;
  Vector3 target{std::cos(a) * 600, 300, std::sin(a) * 600};
  Vector3 eye{target.x - std::sin(a) * 2600, 1500, target.z + std::cos(a) * 2600};
  // Left-handed look-at and the 60-degree 4:3 projection, as row vectors.
  Vector3 f = NormalizeVector(Vector3{target.x - eye.x, target.y - eye.y, target.z - eye.z});
  // Right is world up (0,1,0) crossed with forward, which flattens it to the horizontal plane. up
  // is forward crossed with right.
  Vector3 rt = NormalizeVector(Vector3{f.z, 0, -f.x});
  Vector3 up{f.y * rt.z - f.z * rt.y, f.z * rt.x - f.x * rt.z, f.x * rt.y - f.y * rt.x};
  auto dot3 = [](Vector3 p, Vector3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; };
  // Written row by row for row vectors but uploaded untransposed, so GLSL reads it as the
  // column-vector view matrix. u_view * p gives (dot(rt,p) - dot(rt,eye), ...), and the vertex
  // shader reads rt and up back out of its rows as billboard axes.
  const float view[16] = {rt.x, up.x, f.x, 0, rt.y, up.y, f.y, 0, rt.z, up.z, f.z, 0,
                          -dot3(rt, eye), -dot3(up, eye), -dot3(f, eye), 1};
  // ys = 1/tan(30°) ≈ 1.732 for a 60-degree vertical field of view, and xs = ys * 0.75 ≈ 1.299 for
  // 4:3. Near is 10 and far is 50,000.
  float ys = 1.0f / std::tan(30.0f * kPi / 180.0f), xs = ys * 0.75f, n = 10, fa = 50000;
  // w takes eye-space z, and depth maps z = 10 to -1 and z = 50,000 to +1 in clip space.
  const float proj[16] = {xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, (fa + n) / (fa - n), 1, 0, 0, -2 * fa * n / (fa - n), 0};
  // Straight into an 800 x 600 window; through a target and a copy otherwise.
  int w = 800, h = 600;
  SDL_GL_GetDrawableSize(r.window, &w, &h);
  // Drawing goes straight to the window only when its drawable is exactly 800 x 600 pixels.
  bool direct = w == 800 && h == 600;
  glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : r.fbo);
  glViewport(0, 0, 800, 600);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // Stencil is cleared too, since the target carries a combined depth-stencil buffer.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glUseProgram(r.program);
  glUniformMatrix4fv(r.u_view, 1, GL_FALSE, view);
  glUniformMatrix4fv(r.u_proj, 1, GL_FALSE, proj);
  // These fog values repeat main's SetFogRgb and SetFogRange and must change together with them.
  glUniform3f(r.u_fog_colour, 40 / 255.0f, 50 / 255.0f, 80 / 255.0f);
  glUniform2f(r.u_fog_range, 2500, 9000);
  glUniform1i(r.u_tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, 0);  // the textures' own filtering
  glBindVertexArray(r.vao);
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL, fragments at equal depth still pass.
  glDepthFunc(GL_LEQUAL);
  // With culling off, every face draws whatever its winding.
  glDisable(GL_CULL_FACE);
  for (int g = 0; g < RAW_GROUPS; ++g) {
    // Shadows, sparks and water blend. Colour uses source alpha, and destination alpha becomes
    // source alpha plus the rest scaled by one minus it.
    bool blend = g == RAW_SHADOW || g == RAW_SPARK || g == RAW_WATER;
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    // Sparks skip depth writes, matching draw_frame's billboards.
    glDepthMask(g == RAW_SPARK ? GL_FALSE : GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, r.tex[g]);
    // Groups draw in enum order, so the water blends over everything before it.
    glDrawArrays(g == RAW_LINES ? GL_LINES : GL_TRIANGLES, r.first[g], r.count[g]);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  if (!direct) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // Stretches the 800 x 600 image over the whole drawable with nearest sampling.
    glBlitFramebuffer(0, 0, 800, 600, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  SDL_GL_SwapWindow(r.window);
  // Waiting here makes the measured time cover the finished frame.
  glFinish();
  // Rebinds the kit's target, since this function left a framebuffer of its own bound.
  kit_render_bind_target();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The min keeps the index inside the vector.
  size_t i = (size_t)std::ceil(p * v.size()) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  // --compare: the kit's frames and the raw mode's, interleaved in chunks.
  bool compare = argc > 1 && strcmp(argv[1], "--compare") == 0;
  if (compare) {
    --argc;
    ++argv;
  }
  // Defaults to 600 frames; non-numeric text reads as 0 and, like anything under 10, is raised to
  // 10.
  int frames = argc > 1 ? atoi(argv[1]) : 600;
  if (frames < 10) frames = 10;
  const char* shot = argc > 2 ? argv[2] : nullptr;
  // An overwrite flag of 0 keeps any driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  char tmpl[] = "/tmp/orvanta-bench-XXXXXX";
  // mkdtemp fills in the X's with a unique name and creates the folder.
  if (!mkdtemp(tmpl)) return 1;
  std::string dir = tmpl;
  // All content is written before the library starts, since loads resolve against the game folder
  // set below. write_room and write_actor also fill the vertex lists raw_build reads later.
  write_images(dir);
  write_room(dir);
  write_objects(dir);
  for (int i = 0; i < 5; ++i) write_actor(dir, i * 1.1f);

  KitTestSetMode(KIT_MODE_WINDOW);
  KitTestReset();
  KitTestSetGameDir(dir.c_str());
  if (InitializeLibrary() < 0) {
    fprintf(stderr, "render3d bench: no GL context\n");
    return 1;
  }
  printf("renderer: %s\n", (const char*)glGetString(GL_RENDERER));
  SetDrawTarget(-2);
  // These fog values are repeated in raw_frame's uniforms.
  EnableFog(1);
  SetFogRgb(40, 50, 80);
  SetFogRange(2500, 9000);

  Scene sc;
  sc.room = LoadModelFile("room.mqo");
  sc.room_meshes = GetModelMeshCount(sc.room);
  sc.objects = LoadModelFile("objects.mqo");
  for (int i = 0; i < 5; ++i) {
    char name[32];
    // The same name expression write_actor uses, so the files are found.
    snprintf(name, sizeof name, "actor%d.x", (int)(i * 1.1f * 10));
    sc.actors[i] = LoadModelFile(name);
    SetModelScale(sc.actors[i], Vector3{1, 1, 1});
    sc.attach[i] = AttachModelAnimation(sc.actors[i], 0, -1, 1);
  }
  sc.spark = LoadGraphFile("spark.png", 0);
  sc.shadow = LoadGraphFile("shadow.png", 0);
  sc.panel = LoadGraphFile("stone.png", 0);
  printf("room: %d meshes; objects: %d meshes; actors: %d meshes each, animation attach %d\n",
         sc.room_meshes, GetModelMeshCount(sc.objects), GetModelMeshCount(sc.actors[0]), sc.attach[0]);

  // Thirty untimed warm-up frames; the timed frames continue from frame 30.
  for (int f = 0; f < 30; ++f) draw_frame(sc, f, false, nullptr);
  if (compare) {
    RawScene raw;
    raw_build(&raw, dir);
    // The raw mode gets the same thirty warm-up frames.
    for (int f = 0; f < 30; ++f) raw_frame(raw, f);
    std::vector<double> kit_times, raw_times;
    const int chunk = 20;
    // Chunks of 20 alternate kit and raw frames so both sample similar conditions. Whole chunks
    // always run, so 30 frames yields 40 of each.
    for (int done = 0; done < frames; done += chunk) {
      for (int f = done; f < done + chunk; ++f) {
        Clock::time_point t = Clock::now();
        draw_frame(sc, 30 + f, false, nullptr);
        kit_times.push_back(ms_since(t));
      }
      for (int f = done; f < done + chunk; ++f) {
        Clock::time_point t = Clock::now();
        raw_frame(raw, 30 + f);
        raw_times.push_back(ms_since(t));
      }
    }
    size_t raw_tris = 0;
    // Lines are left out; every other group holds three vertices per triangle.
    for (int g = 0; g < RAW_GROUPS; ++g) raw_tris += g == RAW_LINES ? 0 : g_raw[g].size() / 3;
    double km = percentile(kit_times, 0.5), kp = percentile(kit_times, 0.99);
    double rm = percentile(raw_times, 0.5), rp = percentile(raw_times, 0.99);
    printf("kit frames: %zu  median %.2f ms  p99 %.2f ms\n", kit_times.size(), km, kp);
    printf("raw frames: %zu  median %.2f ms  p99 %.2f ms  (%zu triangles, 300 lines, 6 draws)\n",
           raw_times.size(), rm, rp, raw_tris);
    // A zero median prints 0 instead of dividing.
    printf("ratio: kit median / raw median %.2f (goal <= 1.5); kit p99 / kit median %.2f (goal <= 2)\n",
           rm > 0 ? km / rm : 0.0, km > 0 ? kp / km : 0.0);
    if (shot) {
      // The raw frame copied into the kit's target, to be looked at.
      raw_frame(raw, 200);
      kit_render_bind_target();
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, 800, 600, 0, 0, 800, 600, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      KitTestSavePng(shot);
    }
    // Compare mode ends here and skips the per-family split.
    ShutdownLibrary();
    remove_generated(dir);
    return 0;
  }
  std::vector<double> times;
  // Each timed frame includes the glFinish inside draw_frame.
  for (int f = 0; f < frames; ++f) {
    Clock::time_point t = Clock::now();
    draw_frame(sc, 30 + f, false, nullptr);
    times.push_back(ms_since(t));
  }
  double family[FAM_COUNT] = {};
  // The split pass runs on its own because flushing and finishing after each family changes the
  // timing. 600 frames give 150 split frames; anything under 40 still gives 10.
  int split_frames = std::max(10, frames / 4);
  for (int f = 0; f < split_frames; ++f) draw_frame(sc, 30 + f, true, family);
  if (shot) {
    // Frame 200 is drawn after all timing, so the capture does not affect the numbers.
    draw_frame(sc, 200, false, nullptr);
    KitTestSavePng(shot);
  }
  double total = 0;
  // The sum over all families turns each family's time into a share.
  for (double v : family) total += v;
  int over8 = 0, over15 = 0;
  for (double t : times) {
    // Counts frames above 8 ms and above 15 ms.
    over8 += t > 8.0;
    over15 += t > 15.0;
  }
  // percentile at 1.0 is the slowest frame.
  printf("frames: %d  median %.2f ms  p99 %.2f ms  max %.2f ms  (over 8 ms: %d, over 15 ms: %d)\n", frames, percentile(times, 0.5),
         percentile(times, 0.99), percentile(times, 1.0), over8, over15);
  printf("share per draw family (%d frames, each family finished before the next):\n", split_frames);
  for (int f = 0; f < FAM_COUNT; ++f)
    printf("  %-18s %6.2f ms/frame  %5.1f%%\n", kFamilyNames[f], family[f] / split_frames,
           total > 0 ? 100.0 * family[f] / total : 0.0);
  ShutdownLibrary();
  remove_generated(dir);
  return 0;
}
