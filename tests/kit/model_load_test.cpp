// Loading models: frame, mesh and animation numbering of X (text and binary)
// and Metasequoia files, materials and textures, and instances that share
// their file data.
#include "kit/model_fixture.h"

using namespace model_test;

namespace {

std::vector<std::string> frame_names(ModelHandle h) {
  std::vector<std::string> names;
  for (const KitModelFrame& f : file_of(h).frames) names.push_back(f.name);
  return names;
}

std::vector<int> frame_parents(ModelHandle h) {
  std::vector<int> parents;
  for (const KitModelFrame& f : file_of(h).frames) parents.push_back(f.parent);
  return parents;
}

}  // namespace

class ModelLoad : public ModelTest {};

TEST_F(ModelLoad, XFramesMeshesAndAnimationsAreNumberedInFileOrder) {
  write("models/body_bin.x", x_text_to_binary(fixture("body.x")));
  for (const char* path : {".\\models\\body.x", ".\\models\\body_bin.x"}) {
    SCOPED_TRACE(path);
    ModelHandle h = LoadModelFile(path);
    ASSERT_GT(h, 0);
    EXPECT_EQ(frame_names(h),
              (std::vector<std::string>{"Scene_Root", "Body_Mesh", "Root", "Spine", "Hand"}));
    EXPECT_EQ(frame_parents(h), (std::vector<int>{-1, 0, 0, 2, 3}));
    ASSERT_EQ(GetModelFrameCount(h), 5);
    // World positions of the frames in the file's pose.
    EXPECT_TRUE(near3(GetModelFramePosition(h, 2), Vector3{0, 10, 0}));
    EXPECT_TRUE(near3(GetModelFramePosition(h, 3), Vector3{0, 20, 0}));
    EXPECT_TRUE(near3(GetModelFramePosition(h, 4), Vector3{5, 20, 0}));

    // One mesh per material of the X mesh, the unused third material included,
    // then the hand's mesh.
    ASSERT_EQ(GetModelMeshCount(h), 4);
    const KitModelFile& f = file_of(h);
    const char* material_names[] = {"Skin", "Cloth", "Spare", "Metal"};
    int frames[] = {1, 1, 1, 4};
    size_t triangles[] = {2, 2, 0, 1};
    for (int m = 0; m < 4; ++m) {
      SCOPED_TRACE(m);
      EXPECT_EQ(f.materials[f.meshes[m].material].name, material_names[m]);
      EXPECT_EQ(f.meshes[m].frame, frames[m]);
      EXPECT_EQ(f.meshes[m].polygons.size(), triangles[m]);
    }
    EXPECT_TRUE(f.meshes[0].skinned);
    EXPECT_FALSE(f.meshes[3].skinned);
    EXPECT_TRUE(near3(GetModelMeshMin(h, 0), Vector3{-1, 10, 0}));
    EXPECT_TRUE(near3(GetModelMeshMax(h, 1), Vector3{1, 30, 0}));
    EXPECT_TRUE(near3(GetModelMeshMax(h, 3), Vector3{6, 21, 0}));
    EXPECT_EQ(IsModelMeshTranslucent(h, 0), 0);
    EXPECT_EQ(IsModelMeshTranslucent(h, 1), 1);  // Cloth has alpha 0.5
    // The file's own winding and v direction: the strip faces -z, v = 1 at its foot.
    EXPECT_TRUE(near3(f.meshes[0].vertices[0].normal, Vector3{0, 0, -1}));
    EXPECT_FLOAT_EQ(f.meshes[0].vertices[0].v, 1.0f);
    EXPECT_EQ(f.meshes[0].polygons, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(f.meshes[1].polygons, (std::vector<int32_t>{2, 3}));

    // Animation sets in file order, the empty third one kept in its place.
    ASSERT_EQ(f.animations.size(), 4u);
    float lengths[] = {20, 30, 0, 10};
    for (int a = 0; a < 4; ++a) {
      int attach = AttachModelAnimation(h, a, -1, 1);
      ASSERT_EQ(attach, a);
      EXPECT_EQ(GetAttachedAnimationIndex(h, attach), a);
      EXPECT_FLOAT_EQ(GetAttachedAnimationLength(h, attach), lengths[a]);
    }
    EXPECT_EQ(AttachModelAnimation(h, 4, -1, 1), -1);
    EXPECT_EQ(f.animations[3].name, "Wave");
  }
}

TEST_F(ModelLoad, TextAndBinaryXGiveTheSameModel) {
  write("models/body_bin.x", x_text_to_binary(fixture("body.x")));
  const KitModelFile& t = file_of(LoadModelFile("models/body.x"));
  const KitModelFile& b = file_of(LoadModelFile("models/body_bin.x"));
  ASSERT_EQ(t.meshes.size(), b.meshes.size());
  for (size_t m = 0; m < t.meshes.size(); ++m) {
    ASSERT_EQ(t.meshes[m].vertices.size(), b.meshes[m].vertices.size());
    EXPECT_EQ(t.meshes[m].indices, b.meshes[m].indices);
    EXPECT_EQ(t.meshes[m].bones.size(), b.meshes[m].bones.size());
    for (size_t v = 0; v < t.meshes[m].vertices.size(); ++v) {
      EXPECT_TRUE(near3(t.meshes[m].vertices[v].position, b.meshes[m].vertices[v].position));
      EXPECT_FLOAT_EQ(t.meshes[m].vertices[v].weight[0], b.meshes[m].vertices[v].weight[0]);
    }
  }
  ASSERT_EQ(t.animations.size(), b.animations.size());
  for (size_t a = 0; a < t.animations.size(); ++a) {
    EXPECT_EQ(t.animations[a].channels.size(), b.animations[a].channels.size());
    EXPECT_FLOAT_EQ(t.animations[a].length, b.animations[a].length);
  }
  EXPECT_EQ(t.materials[t.meshes[0].material].texture_file, "skin.png");
  EXPECT_EQ(b.materials[b.meshes[0].material].texture_file, "skin.png");
}

TEST_F(ModelLoad, MqoObjectsNestByDepthAndSplitByMaterial) {
  ModelHandle h = LoadModelFile(".\\MODELS\\Room.mqo");  // names match regardless of case
  ASSERT_GT(h, 0);
  EXPECT_EQ(frame_names(h), (std::vector<std::string>{"floor", "walls", "trim", "lamp", "pillar"}));
  EXPECT_EQ(frame_parents(h), (std::vector<int>{-1, -1, 1, 2, -1}));
  const KitModelFile& f = file_of(h);
  // floor: floor; walls: wall, glass (material order, not face order);
  // trim: decal, then the face that names no material; lamp: wall; pillar: wall.
  struct Row {
    int frame;
    const char* material;
    std::vector<int32_t> polygons;
  } rows[] = {
      {0, "floor", {0, 1, 2, 3, 4, 5, 6, 7}},
      {1, "wall", {1, 2}},
      {1, "glass", {0, 3}},
      {2, "", {2}},
      {2, "decal", {0, 1}},
      {3, "wall", {0}},
      {4, "wall", {0}},
  };
  ASSERT_EQ(GetModelMeshCount(h), 7);
  for (int m = 0; m < 7; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(f.meshes[m].frame, rows[m].frame);
    EXPECT_EQ(f.materials[f.meshes[m].material].name, rows[m].material);
    EXPECT_EQ(f.meshes[m].polygons, rows[m].polygons);
  }
  int translucent[] = {0, 0, 1, 0, 1, 0, 0};  // glass alpha 0.5; the decal texture has alpha
  for (int m = 0; m < 7; ++m) EXPECT_EQ(IsModelMeshTranslucent(h, m), translucent[m]) << m;
  EXPECT_EQ(f.materials[0].texture_path, host("models/floor.png"));
  EXPECT_EQ(f.materials[3].texture_path, host("models/tex/decal.png"));
  // Colours: a texture replaces the base colour; without one, colour times diffuse.
  EXPECT_FLOAT_EQ(f.materials[0].diffuse[0], 0.8f);
  EXPECT_FLOAT_EQ(f.materials[1].diffuse[0], 0.5f);
  EXPECT_FLOAT_EQ(f.materials[2].diffuse[3], 0.5f);
  // Vertex colours (bytes r, g, b, a), UVs as written, mesh boxes.
  const KitModelVertex& third = f.meshes[1].vertices[2];
  EXPECT_EQ(third.colour[0], 255);
  EXPECT_EQ(third.colour[1], 0);
  EXPECT_EQ(third.colour[3], 255);
  EXPECT_FLOAT_EQ(f.meshes[0].vertices[1].v, 0.5f);
  EXPECT_TRUE(near3(GetModelMeshMin(h, 0), Vector3{-600, 0, -600}));
  EXPECT_TRUE(near3(GetModelMeshMax(h, 0), Vector3{600, 0, 600}));
  // The floor faces up, the wall at +z faces back into the room.
  EXPECT_TRUE(near3(f.meshes[0].vertices[0].normal, Vector3{0, 1, 0}));
  EXPECT_TRUE(near3(f.meshes[1].vertices[0].normal, Vector3{0, 0, -1}));
}

TEST_F(ModelLoad, MqoNormalsFollowTheFacetAngle) {
  // Two faces meeting at 90 degrees along the edge x = 0.
  auto roof = [](int shading, const char* facet) {
    return std::string("Metasequoia Document\nFormat Text Ver 1.0\nObject \"r\" {\n\tshading ") +
           std::to_string(shading) + "\n\tfacet " + facet +
           "\n\tvertex 6 {\n\t\t-1 -1 0\n\t\t-1 -1 1\n\t\t0 0 1\n\t\t0 0 0\n\t\t1 -1 1\n\t\t1 -1 0\n\t}\n"
           "\tface 2 {\n\t\t4 V(0 1 2 3)\n\t\t4 V(3 2 4 5)\n\t}\n}\nEof\n";
  };
  struct Case {
    int shading;
    const char* facet;
    bool smooth;
  } cases[] = {{1, "95", true}, {1, "80", false}, {0, "95", false}};
  for (const Case& c : cases) {
    write("models/roof.mqo", roof(c.shading, c.facet));
    KitTestReset();
    ModelHandle h = LoadModelFile("models/roof.mqo");
    ASSERT_GT(h, 0);
    const KitModelVertex& ridge = file_of(h).meshes[0].vertices[2];  // on the shared edge
    const float r = 0.70710678f;
    Vector3 want = c.smooth ? Vector3{0, 1, 0} : Vector3{-r, r, 0};
    EXPECT_TRUE(near3(ridge.normal, want)) << c.shading << " " << c.facet;
  }
}

TEST_F(ModelLoad, TexturePathsStayInsideTheGameDirectory) {
  // A texture that exists outside the game directory must not be reached.
  std::string outside = std::filesystem::path(dir_).filename().string() + "-outside.png";
  ASSERT_TRUE(write_png(dir_ + "/../" + outside, 2, 2, 100));
  std::string up1 = "../" + outside, up2 = "..\\..\\" + outside;
  std::string mqo = fixture("room.mqo");
  struct Case {
    const char* texture;
    bool resolved;
  } cases[] = {
      {"floor.png", true},
      {up2.c_str(), false},
      {up1.c_str(), false},
      {"/etc/passwd", false},
      {"tex/../floor.png", false},
      {"TEX\\DECAL.PNG", true},
  };
  for (const Case& c : cases) {
    std::string text = mqo;
    text.replace(text.find("floor.png"), 9, c.texture);
    write("models/t.mqo", text);
    KitTestReset();
    ModelHandle h = LoadModelFile("models/t.mqo");
    ASSERT_GT(h, 0) << c.texture;  // a missing or refused texture never fails the model
    const KitModelMaterial& m = file_of(h).materials[0];
    EXPECT_EQ(!m.texture_path.empty(), c.resolved) << c.texture << " -> " << m.texture_path;
    if (!m.texture_path.empty()) {
      EXPECT_EQ(m.texture_path.rfind(dir_ + "/", 0), 0u);
    }
  }
  std::filesystem::remove(dir_ + "/../" + outside);
}

TEST_F(ModelLoad, InstancesShareFileDataAndCountFromOne) {
  ModelHandle a = LoadModelFile("models/body.x");
  ModelHandle b = LoadModelFile("models/body.x");
  ModelHandle c = CloneModel(a);
  ASSERT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(kit_model_instance(a)->file, kit_model_instance(b)->file);
  EXPECT_EQ(kit_model_instance(a)->file, kit_model_instance(c)->file);
  // A file changed on disk is read again once no instance holds the old one.
  DeleteModelHandle(a);
  DeleteModelHandle(b);
  DeleteModelHandle(c);
  write("models/body.x", fixture("weapon.x"));
  ModelHandle d = LoadModelFile("models/body.x");
  ASSERT_GT(d, c);
  EXPECT_EQ(GetModelFrameCount(d), 3);
}

TEST_F(ModelLoad, ClonesAreIndependentAndOutliveTheOriginal) {
  ModelHandle a = LoadModelFile("models/body.x");
  ASSERT_GT(a, 0);
  SetModelPosition(a, Vector3{100, 0, 0});
  SetModelMeshVisible(a, 1, 0);
  int attach = AttachModelAnimation(a, 1, -1, 1);
  SetAttachedAnimationTime(a, attach, 30);
  ModelHandle b = CloneModel(a);
  ModelHandle c = CloneModel(a);
  // A clone starts like a fresh load: placed at the origin, all meshes shown, nothing attached.
  EXPECT_TRUE(near3(GetModelPosition(b), Vector3{0, 0, 0}));
  EXPECT_EQ(kit_model_instance(b)->mesh_visible[1], 1);
  EXPECT_EQ(GetAttachedAnimationIndex(b, 0), -1);
  EXPECT_TRUE(near3(GetModelFramePosition(b, 2), Vector3{0, 10, 0}));
  SetModelPosition(b, Vector3{0, 0, 50});
  EXPECT_TRUE(near3(GetModelFramePosition(c, 2), Vector3{0, 10, 0}));
  EXPECT_TRUE(near3(GetModelFramePosition(a, 2), Vector3{100, 10, 100}));
  ASSERT_EQ(DeleteModelHandle(a), 0);
  EXPECT_EQ(GetModelMeshCount(a), 0);
  EXPECT_EQ(GetModelMeshCount(b), 4);
  EXPECT_EQ(AttachModelAnimation(b, 1, -1, 1), 0);
  EXPECT_TRUE(near3(GetModelFramePosition(b, 2), Vector3{0, 10, 50}));
  EXPECT_EQ(CloneModel(a), -1);
}

TEST_F(ModelLoad, BadHandlesAreHarmless) {
  ModelHandle gone = LoadModelFile("models/body.x");
  DeleteModelHandle(gone);
  for (ModelHandle h : {-1, 0, 9999, gone}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(DeleteModelHandle(h), -1);
    EXPECT_EQ(CloneModel(h), -1);
    EXPECT_EQ(SetModelPosition(h, Vector3{1, 2, 3}), -1);
    EXPECT_EQ(SetModelScale(h, Vector3{1, 2, 3}), -1);
    EXPECT_EQ(SetModelRotation(h, Vector3{1, 2, 3}), -1);
    EXPECT_TRUE(near3(GetModelPosition(h), Vector3{0, 0, 0}));
    EXPECT_EQ(EnableModelDepthWrite(h, 0), -1);
    EXPECT_EQ(DrawModel(h), -1);
    EXPECT_EQ(DrawModelMesh(h, 0), -1);
    EXPECT_EQ(SetModelMeshVisible(h, 0, 0), -1);
    EXPECT_EQ(GetModelMeshCount(h), 0);
    EXPECT_TRUE(near3(GetModelMeshMin(h, 0), Vector3{0, 0, 0}));
    EXPECT_TRUE(near3(GetModelMeshMax(h, 0), Vector3{0, 0, 0}));
    EXPECT_EQ(IsModelMeshTranslucent(h, 0), 0);
    EXPECT_EQ(GetModelFrameCount(h), 0);
    EXPECT_TRUE(near3(GetModelFramePosition(h, 0), Vector3{0, 0, 0}));
    Matrix4 m = GetModelFrameLocalMatrix(h, 0), one = kit_m4_identity();
    EXPECT_EQ(memcmp(&m, &one, sizeof m), 0);
    EXPECT_EQ(SetModelFrameLocalMatrix(h, 0, kit_m4_identity()), -1);
    EXPECT_EQ(ResetModelFrameLocalMatrix(h, 0), -1);
    EXPECT_EQ(AttachModelAnimation(h, 0, -1, 1), -1);
    EXPECT_EQ(DetachModelAnimation(h, 0), -1);
    EXPECT_EQ(SetAttachedAnimationTime(h, 0, 1), -1);
    EXPECT_EQ(GetAttachedAnimationLength(h, 0), 0.0f);
    EXPECT_EQ(SetAttachedAnimationWeight(h, 0, 1), -1);
    EXPECT_EQ(GetAttachedAnimationIndex(h, 0), -1);
    EXPECT_EQ(BuildModelCollision(h, -1, 32, 8, 32), -1);
    HitPolygonList l = CollideModelSphere(h, -1, Vector3{0, 0, 0}, 1000);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.polygons, nullptr);
    EXPECT_EQ(CollideModelSegment(h, -1, Vector3{0, 100, 0}, Vector3{0, -100, 0}).hit, 0);
  }
  // Out-of-range meshes, frames and attach indices on a good model.
  ModelHandle h = LoadModelFile("models/body.x");
  for (int bad : {-1, 4, 1000}) {
    EXPECT_EQ(SetModelMeshVisible(h, bad, 0), -1);
    EXPECT_EQ(DrawModelMesh(h, bad), -1);
    EXPECT_EQ(IsModelMeshTranslucent(h, bad), 0);
    EXPECT_TRUE(near3(GetModelMeshMin(h, bad), Vector3{0, 0, 0}));
    EXPECT_EQ(SetModelFrameLocalMatrix(h, bad + 1 == 0 ? -1 : bad + 1, kit_m4_identity()), -1);
    EXPECT_EQ(DetachModelAnimation(h, bad), -1);
    EXPECT_EQ(AttachModelAnimation(h, bad, -1, 1), -1);
  }
  EXPECT_EQ(AttachModelAnimation(h, 0, gone, 1), -1);  // a deleted source
  // The empty mesh has no box.
  EXPECT_TRUE(near3(GetModelMeshMax(h, 2), Vector3{0, 0, 0}));
}

TEST_F(ModelLoad, DrawingIsTracedWithItsHandle) {
  ModelHandle h = LoadModelFile("models/room.mqo");
  KitTestClearTrace();
  EXPECT_EQ(DrawModel(h), 0);
  EXPECT_EQ(DrawModelMesh(h, 6), 0);
  EXPECT_EQ(KitTestCountTrace("DrawModel"), 1);
  EXPECT_EQ(KitTestCountTrace("DrawModelMesh"), 1);
}

// Whether a texture lets light through is looked at once per file; a texture
// changed on disk is looked at again when its model is read anew.
TEST_F(ModelLoad, TextureAlphaFollowsTheFileOnDisk) {
  ModelHandle h = LoadModelFile("models/Room.mqo");
  ASSERT_GT(h, 0);
  EXPECT_EQ(IsModelMeshTranslucent(h, 0), 0);
  EXPECT_EQ(IsModelMeshTranslucent(h, 4), 1);
  DeleteModelHandle(h);
  // Other sizes as well as other pixels, so the change shows even within one
  // tick of the file clock.
  ASSERT_TRUE(write_png(host("models/floor.png"), 8, 8, 100));
  ASSERT_TRUE(write_png(host("models/tex/decal.png"), 2, 2, 255));
  h = LoadModelFile("models/Room.mqo");
  ASSERT_GT(h, 0);
  EXPECT_EQ(IsModelMeshTranslucent(h, 0), 1);
  EXPECT_EQ(IsModelMeshTranslucent(h, 4), 0);
  DeleteModelHandle(h);
}
