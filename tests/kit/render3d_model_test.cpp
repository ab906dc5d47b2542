// Pictures of model draws: skinning by a bone palette, hidden meshes, blended
// translucent meshes, per-model depth writes, material textures, light and
// fog, and models keeping their place among 2-D draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render3d_support.h"

namespace {

const Pixel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
const float kHalfPi = 1.5707963f;

// ---- fixture files ------------------------------------------------------------------

// Numbers the X reader takes as floats must carry a decimal point.
std::string identity_matrix() {
  return "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;";
}

struct XQuad {
  float x0, y0, x1, y1, z;  // a rectangle facing -z
  int material;
};

struct XMaterial {
  float r, g, b, a;
  const char* texture;  // nullptr: none
};

// A text X file: frame Root holding frame Arm, and one mesh of quads under
// Root (or under Arm with `in_arm`). With `skinned`, every vertex is bound to
// Arm (bind pose at the origin).
std::string x_file(const std::vector<XQuad>& quads, const std::vector<XMaterial>& mats, bool skinned,
                   bool in_arm = false) {
  char buf[256];
  std::string v, f, uv, fm;
  int n = (int)quads.size();
  for (int i = 0; i < n; ++i) {
    const XQuad& q = quads[i];
    snprintf(buf, sizeof buf, "%.2f;%.2f;%.2f;,%.2f;%.2f;%.2f;,%.2f;%.2f;%.2f;,%.2f;%.2f;%.2f;%s\n", q.x0, q.y0, q.z, q.x1,
             q.y0, q.z, q.x1, q.y1, q.z, q.x0, q.y1, q.z, i + 1 < n ? "," : ";");
    v += buf;
    int b = i * 4;
    snprintf(buf, sizeof buf, "3;%d,%d,%d;,3;%d,%d,%d;%s\n", b, b + 3, b + 2, b, b + 2, b + 1,
             i + 1 < n ? "," : ";");
    f += buf;
    snprintf(buf, sizeof buf, "0.0;1.0;,1.0;1.0;,1.0;0.0;,0.0;0.0;%s\n", i + 1 < n ? "," : ";");
    uv += buf;
    snprintf(buf, sizeof buf, "%d,%d%s", q.material, q.material, i + 1 < n ? "," : ";;");
    fm += buf;
  }
  std::string s = "xof 0303txt 0032\nFrame Root {\n FrameTransformMatrix { " + identity_matrix() +
                  " }\n Frame Arm {\n  FrameTransformMatrix { " + identity_matrix() + " }\n" +
                  (in_arm ? "" : " }\n");
  snprintf(buf, sizeof buf, " Mesh quads {\n  %d;\n", n * 4);
  s += buf + v;
  snprintf(buf, sizeof buf, "  %d;\n", n * 2);
  s += buf + f;
  snprintf(buf, sizeof buf, "  MeshNormals {\n   1;\n   0.0;0.0;-1.0;;\n   %d;\n", n * 2);
  s += buf;
  for (int i = 0; i < n * 2; ++i) s += std::string("   3;0,0,0;") + (i + 1 < n * 2 ? ",\n" : ";\n");
  snprintf(buf, sizeof buf, "  }\n  MeshTextureCoords {\n   %d;\n", n * 4);
  s += buf + uv + "  }\n";
  snprintf(buf, sizeof buf, "  MeshMaterialList {\n   %zu;\n   %d;\n   ", mats.size(), n * 2);
  s += buf + fm + "\n";
  for (const XMaterial& m : mats) {
    snprintf(buf, sizeof buf, "   Material {\n    %.3f;%.3f;%.3f;%.3f;;\n    0.0;\n    0.0;0.0;0.0;;\n    0.0;0.0;0.0;;\n", m.r,
             m.g, m.b, m.a);
    s += buf;
    if (m.texture) s += std::string("    TextureFilename { \"") + m.texture + "\"; }\n";
    s += "   }\n";
  }
  s += "  }\n";
  if (skinned) {
    snprintf(buf, sizeof buf, "  XSkinMeshHeader {\n   1;\n   0;\n   1;\n  }\n  SkinWeights {\n   \"Arm\";\n   %d;\n   ", n * 4);
    s += buf;
    for (int i = 0; i < n * 4; ++i) s += std::to_string(i) + (i + 1 < n * 4 ? "," : ";\n   ");
    for (int i = 0; i < n * 4; ++i) s += std::string("1.0") + (i + 1 < n * 4 ? "," : ";\n   ");
    s += identity_matrix() + "\n  }\n";
  }
  s += in_arm ? " }\n }\n}\n" : " }\n}\n";
  return s;
}

// A square of side 2 * half facing -z, cut into n x n quads.
std::vector<XQuad> tessellated_square(float half, int n) {
  std::vector<XQuad> q;
  float step = 2 * half / n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      q.push_back(XQuad{-half + i * step, -half + j * step, -half + (i + 1) * step, -half + (j + 1) * step, 0, 0});
  return q;
}

// An animation set turning frame Arm a quarter about z between keys 0 and 10.
const char* kTurnArm =
    "AnimationSet Turn {\n Animation {\n  { Arm }\n  AnimationKey { 4; 2;\n"
    "   0;16;1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;,\n"
    "   10;16;0.0,1.0,0.0,0.0, -1.0,0.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;; }\n"
    " }\n}\n";

// ---- the fixture ------------------------------------------------------------------------

class Render3DModel : public Render3DTest {
 protected:
  void SetUp() override {
    Render3DTest::SetUp();
    SetCameraEyeAndTarget(Vector3{0, 0, -1000}, Vector3{0, 0, 0});
  }
  ModelHandle load(const std::string& name, const std::string& text) {
    write_file(dir_, name, text);
    ModelHandle h = LoadModelFile(name.c_str());
    EXPECT_GT(h, 0) << name;
    return h;
  }
};

TEST_F(Render3DModel, BoneRotationMovesTheSkinnedMesh) {
  // A bar along +x, bound to frame Arm.
  ModelHandle h = load("bar.x", x_file({{0, -20, 400, 20, 0, 0}}, {{1, 0, 0, 1, nullptr}}, true));
  ASSERT_EQ(GetModelFrameCount(h), 2);
  DrawModel(h);
  Picture before = read();
  Picture::Blob b0 = before.find(kRed, 2);
  ASSERT_GT(b0.count, 500);
  EXPECT_GT(b0.cx, 450.0);
  EXPECT_NEAR(b0.cy, 300.0, 2.0);
  // A quarter turn of the bone about z carries +x to +y: the bar stands up.
  SetModelFrameLocalMatrix(h, 1, MakeRotationZ(kHalfPi));
  ClearDrawTarget(0);
  DrawModel(h);
  Picture after = read();
  Picture::Blob b1 = after.find(kRed, 2);
  ASSERT_GT(b1.count, 500);
  EXPECT_NEAR(b1.cx, 400.0, 2.0);
  EXPECT_LT(b1.cy, 250.0);
  EXPECT_FALSE(after.close(560, 300, kRed, 2)) << "the old place is empty";
  // The same quarter turn played by an animation (key 10 of 0..10).
  ResetModelFrameLocalMatrix(h, 1);
  ModelHandle anim = load("bar_turn.x", x_file({{0, -20, 400, 20, 0, 0}}, {{1, 0, 0, 1, nullptr}}, true) +
                                            kTurnArm);
  int attach = AttachModelAnimation(anim, 0, -1, 1);
  ASSERT_GE(attach, 0);
  SetAttachedAnimationTime(anim, attach, 10.0f);
  ClearDrawTarget(0);
  DrawModel(anim);
  Picture::Blob b2 = read().find(kRed, 2);
  EXPECT_NEAR(b2.cx, 400.0, 2.0);
  EXPECT_LT(b2.cy, 250.0);
  // Halfway the bar points up and to the right.
  SetAttachedAnimationTime(anim, attach, 5.0f);
  ClearDrawTarget(0);
  DrawModel(anim);
  Picture::Blob b3 = read().find(kRed, 2);
  EXPECT_GT(b3.cx, 430.0);
  EXPECT_LT(b3.cy, 270.0);
  // Moving the whole model moves the skinned mesh with it.
  SetModelPosition(h, Vector3{-400, 0, 0});
  ClearDrawTarget(0);
  DrawModel(h);
  Picture moved = read();
  EXPECT_LT(moved.find(kRed, 2).cx, 400.0);
}

// Small rigid meshes are placed on the CPU and big ones on the GPU: both
// follow their frame and look the same under light and fog.
TEST_F(Render3DModel, SmallAndLargeMeshesFollowTheirFrameAndLookAlike) {
  const struct {
    const char* name;
    int cuts;  // 1: four vertices; 40: 6,400
  } cases[] = {{"small.x", 1}, {"large.x", 40}};
  Pixel seen[2];
  for (int k = 0; k < 2; ++k) {
    ModelHandle h = load(cases[k].name, x_file(tessellated_square(100, cases[k].cuts),
                                              {{0.8f, 0.6f, 0.4f, 1, nullptr}}, false, true));
    // The mesh hangs under frame Arm: turning Arm a quarter about z and
    // moving the model carry it along.
    Matrix4 turn = MakeRotationZ(kHalfPi);
    turn.m[3][0] = 300;
    SetModelFrameLocalMatrix(h, 1, turn);
    SetModelPosition(h, Vector3{0, 150, 0});
    ClearDrawTarget(0);
    EnableLighting(1);
    EnableFog(1);
    SetFogRgb(0, 0, 255);
    SetFogRange(500, 1500);
    DrawModel(h);
    EnableFog(0);
    EnableLighting(0);
    Picture pic = read();
    Vector3 at = WorldToScreen(Vector3{300, 150, 0});
    Picture::Blob b = pic.not_black();
    EXPECT_NEAR(b.cx, at.x, 1.5) << cases[k].name;
    EXPECT_NEAR(b.cy, at.y, 1.5) << cases[k].name;
    seen[k] = pic.at((int)at.x, (int)at.y);
  }
  EXPECT_NEAR(seen[0].r, seen[1].r, 2);
  EXPECT_NEAR(seen[0].g, seen[1].g, 2);
  EXPECT_NEAR(seen[0].b, seen[1].b, 2);
  EXPECT_GT(seen[0].b, 20) << "fogged";
  EXPECT_GT(seen[0].r, seen[0].g) << "lit material colour";
}

TEST_F(Render3DModel, OneMeshPlacedManyTimesKeepsEachPlacementAndState) {
  ModelHandle h = load("tile.x", x_file({{-20, -20, 20, 20, 0, 0}}, {{1, 1, 1, 1, nullptr}}, false));
  EnableFog(1);
  SetFogRange(0, 1);
  for (int i = 0; i < 40; ++i) {
    SetFogRgb(i < 20 ? 255 : 0, i < 20 ? 0 : 255, 0);
    SetModelPosition(h, Vector3{-570.0f + (i % 20) * 60, i < 20 ? 100.0f : -100.0f, 0});
    DrawModelMesh(h, 0);
  }
  EnableFog(0);
  Picture pic = read();
  for (int i = 0; i < 40; ++i) {
    Vector3 at = WorldToScreen(Vector3{-570.0f + (i % 20) * 60, i < 20 ? 100.0f : -100.0f, 0});
    EXPECT_TRUE(pic.close((int)at.x, (int)at.y, i < 20 ? kRed : kGreen, 1)) << "copy " << i;
  }
}

TEST_F(Render3DModel, HiddenMeshIsDrawnOnlyByTheOneMeshCall) {
  ModelHandle h = load("two.x", x_file({{-300, -50, -100, 50, 0, 0}, {100, -50, 300, 50, 0, 1}},
                                       {{1, 0, 0, 1, nullptr}, {0, 1, 0, 1, nullptr}}, false));
  ASSERT_EQ(GetModelMeshCount(h), 2);
  SetModelMeshVisible(h, 1, 0);
  DrawModel(h);
  Picture pic = read();
  EXPECT_GT(pic.find(kRed, 2).count, 1000);
  EXPECT_EQ(pic.find(kGreen, 2).count, 0) << "DrawModel skips the hidden mesh";
  ClearDrawTarget(0);
  DrawModelMesh(h, 1);
  pic = read();
  EXPECT_GT(pic.find(kGreen, 2).count, 1000) << "DrawModelMesh draws it although hidden";
  EXPECT_EQ(pic.find(kRed, 2).count, 0) << "and only that mesh";
  // Meshes outside the model draw nothing.
  ClearDrawTarget(0);
  EXPECT_EQ(DrawModelMesh(h, 2), -1);
  EXPECT_EQ(DrawModelMesh(h, -5), -1);
  EXPECT_EQ(DrawModel(-1), -1);
  pic = read();
  EXPECT_EQ(pic.find(kGreen, 2).count + pic.find(kRed, 2).count, 0);
}

TEST_F(Render3DModel, TranslucentMeshBlendsOverWhatIsBehind) {
  ModelHandle h = load("glass.x", x_file({{-200, -200, 200, 200, 0, 0}}, {{0, 0, 1, 0.5f, nullptr}}, false));
  EXPECT_EQ(IsModelMeshTranslucent(h, 0), 1);
  quad_z(Vector3{0, 0, 500}, 1000, kRed);  // behind
  DrawModel(h);
  Picture pic = read();
  Pixel c = pic.at(400, 300);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_EQ(c.g, 0);
  EXPECT_NEAR(c.b, 128, 3);
}

TEST_F(Render3DModel, DepthWriteNeedsTheModelFlagAndTheGlobalFlag) {
  ModelHandle h = load("near.x", x_file({{-100, -100, 100, 100, 0, 0}}, {{1, 0, 0, 1, nullptr}}, false));
  struct Case {
    int model_flag, global_flag;
    Pixel expect;
  };
  const Case cases[] = {{1, 1, kRed}, {0, 1, kBlue}, {1, 0, kBlue}, {0, 0, kBlue}};
  for (const Case& c : cases) {
    ClearDrawTarget(0);
    EnableModelDepthWrite(h, c.model_flag);
    EnableDepthWrite3D(c.global_flag);
    DrawModel(h);
    EnableDepthWrite3D(1);
    quad_z(Vector3{0, 0, 800}, 500, kBlue);  // farther, drawn later
    Picture pic = read();
    EXPECT_TRUE(pic.close(400, 300, c.expect, 2)) << "model " << c.model_flag << " global " << c.global_flag;
  }
}

TEST_F(Render3DModel, MaterialTextureIsReadFromTheModelFolder) {
  // Top half yellow, bottom half cyan; the material tints nothing (white).
  std::vector<uint8_t> px(8 * 8 * 4, 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px[(y * 8 + x) * 4 + (y < 4 ? 2 : 0)] = 0;
  mkdir((dir_ + "/chr").c_str(), 0755);
  ASSERT_TRUE(write_rgba_png(dir_ + "/chr/skin.png", 8, 8, px));
  ModelHandle h = load("chr/tex.x", x_file({{-200, -200, 200, 200, 0, 0}}, {{1, 1, 1, 1, "skin.png"}}, false));
  DrawModel(h);
  Picture pic = read();
  EXPECT_TRUE(pic.close(400, 250, Pixel{255, 255, 0}, 3));
  EXPECT_TRUE(pic.close(400, 350, Pixel{0, 255, 255}, 3));
}

TEST_F(Render3DModel, ModelLoadedAgainAfterItsLastInstanceWentDrawsItsTexture) {
  // A file kept read with no instance gives up its texture and buffers; the
  // next instance, and one instance outliving another, still draw it whole.
  std::vector<uint8_t> px(8 * 8 * 4, 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px[(y * 8 + x) * 4 + (y < 4 ? 2 : 0)] = 0;
  ASSERT_TRUE(write_rgba_png(dir_ + "/again.png", 8, 8, px));
  const std::string text = x_file({{-200, -200, 200, 200, 0, 0}}, {{1, 1, 1, 1, "again.png"}}, false);
  for (int round = 0; round < 3; ++round) {
    ModelHandle a = load("again.x", text), b = load("again.x", text);
    if (round == 1) {
      ASSERT_EQ(DeleteModelHandle(a), 0);
    }
    ClearDrawTarget(0);
    DrawModel(round == 1 ? b : a);
    Picture pic = read();
    EXPECT_TRUE(pic.close(400, 250, Pixel{255, 255, 0}, 3)) << round;
    EXPECT_TRUE(pic.close(400, 350, Pixel{0, 255, 255}, 3)) << round;
    if (round != 1) {
      EXPECT_EQ(DeleteModelHandle(a), 0);
    }
    EXPECT_EQ(DeleteModelHandle(b), 0);
  }
}

TEST_F(Render3DModel, LightingShadesModelsAndFogCoversThem) {
  ModelHandle h = load("lit.x", x_file({{-200, -200, 200, 200, 0, 0}}, {{1, 1, 1, 1, nullptr}}, false));
  DrawModel(h);
  Pixel unlit = read().at(400, 300);
  EXPECT_EQ(unlit.r, 255);
  ClearDrawTarget(0);
  EnableLighting(1);
  DrawModel(h);
  Pixel lit = read().at(400, 300);
  EXPECT_LT(lit.r, 250) << "a face not square to the light is shaded";
  EXPECT_GT(lit.r, 60) << "but never black: the ambient light";
  ClearDrawTarget(0);
  EnableFog(1);
  SetFogRgb(0, 200, 0);
  SetFogRange(100, 500);
  DrawModel(h);
  EXPECT_TRUE(read().close(400, 300, Pixel{0, 200, 0}, 1));
}

TEST_F(Render3DModel, MaterialAmbientColourAddsUnderTheAmbientLight) {
  // Two squares facing the camera, alike but for their ambient factor.
  const char* mqo =
      "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 2 {\n"
      "\t\"dark\" col(0.500 0.500 0.500 1.000) dif(0.500) amb(0.000) emi(0.000)\n"
      "\t\"bright\" col(0.500 0.500 0.500 1.000) dif(0.500) amb(1.000) emi(0.000)\n}\n"
      "Object \"squares\" {\n\tdepth 0\n\tvertex 8 {\n"
      "\t\t-300 -100 0\n\t\t-100 -100 0\n\t\t-100 100 0\n\t\t-300 100 0\n"
      "\t\t100 -100 0\n\t\t300 -100 0\n\t\t300 100 0\n\t\t100 100 0\n\t}\n"
      "\tface 2 {\n\t\t4 V(0 3 2 1) M(0)\n\t\t4 V(4 7 6 5) M(1)\n\t}\n}\nEof\n";
  ModelHandle h = load("amb.mqo", mqo);
  EnableLighting(1);
  DrawModel(h);
  Picture pic = read();
  Pixel dark = pic.at(400 - 104, 300), bright = pic.at(400 + 104, 300);
  // The ambient light (half strength) over an ambient colour of 0.5 adds 64.
  EXPECT_NEAR(bright.r - dark.r, 64, 3);
  EXPECT_NEAR(bright.g - dark.g, 64, 3);
}

TEST_F(Render3DModel, ModelDrawnAfterA2DBackdropLiesOverIt) {
  ModelHandle h = load("front.x", x_file({{-100, -100, 100, 100, 0, 0}}, {{1, 0, 0, 1, nullptr}}, false));
  // As the home screens do it: a picture, then the model with depth testing off.
  for (int depth_test : {1, 0}) {
    ClearDrawTarget(0);
    DrawScreenBox(0, 0, 800, 600, screen_colour(kBlue), 1);
    EnableDepthTest3D(depth_test);
    DrawModel(h);
    EnableDepthTest3D(1);
    Picture pic = read();
    EXPECT_TRUE(pic.close(400, 300, kRed, 2)) << "depth test " << depth_test;
    EXPECT_TRUE(pic.close(20, 20, kBlue, 2));
  }
}

}  // namespace
