// The generated enemy and effect models: the ones whose meshes and animation
// lengths the game switches by number load through the kit with them, the
// generator writes the same bytes every time, and its checker catches a file
// that is missing, short of meshes or short of animation frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content_files.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace fs = std::filesystem;

namespace {

using namespace content_files;

fs::path scratch(const char* name) {
  const char* out = getenv("ORVANTA_TEST_OUTPUT");
  fs::path base = out ? fs::path(out) : fs::temp_directory_path();
  fs::path p = base / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

struct GenRun {
  int status;
  std::string output;
};

GenRun run_contentgen(const std::string& args) {
  GenRun r{-1, ""};
  FILE* p = popen(("'" + contentgen_path() + "' " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

// Models whose meshes or animation lengths the game counts on by number.
struct ModelCase {
  const char* path;
  int meshes;       // at least
  int animations;   // at least
  int anim;         // one animation and the frames it must last at least
  int frames;
};

const ModelCase cases[] = {
    {".\\enemy\\zako\\slime1x.x", 10, 10, 0, 59},
    {".\\enemy\\zako\\zorinx.x", 10, 10, 3, 119},
    {".\\enemy\\boss\\sia1x.x", 11, 10, 1, 119},       // notice swaps mesh 9 for 10
    {".\\enemy\\boss\\tilfilis1x.x", 23, 10, 6, 59},   // meshes 20..22 hidden
    {".\\enemy\\boss\\firedpx.x", 10, 10, 8, 39},      // mesh 2 shown at the down
    {".\\enemy\\boss\\curson1x.x", 10, 10, 5, 119},    // meshes 7 and 8 at the down
    {".\\enemy\\boss\\mokuyou2x.x", 10, 10, 0, 239},
    {".\\enemy\\defect\\iceswordx.x", 10, 1, 0, 1},
    {".\\enemy\\defect\\windmil.x", 3, 1, 0, 1},
    {".\\enemy\\defect\\cardx.x", 3, 1, 0, 1},
    {".\\enemy\\defect\\bakux.x", 2, 1, 0, 1},
};

}  // namespace

TEST(EnemyContent, SwitchedMeshesAndAnimationsLoadThroughTheKit) {
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  KitTestSetGameDir(game_dir().c_str());
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.path);
    ModelHandle h = LoadModelFile(c.path);
    ASSERT_GT(h, 0);
    EXPECT_GE(GetModelMeshCount(h), c.meshes);
    EXPECT_GE(GetModelFrameCount(h), 3);
    for (int a = 0; a < c.animations; ++a) {
      int at = AttachModelAnimation(h, a, -1, 1);
      ASSERT_GE(at, 0) << "animation " << a;
      if (a == c.anim) {
        EXPECT_GE(GetAttachedAnimationLength(h, at), (float)c.frames);
      }
      DetachModelAnimation(h, at);
    }
    DeleteModelHandle(h);
  }
  KitTestReset();
}

TEST(EnemyContent, GenerationIsDeterministicAndTheCheckerCatchesBrokenFiles) {
  ASSERT_TRUE(fs::exists(contentgen_path())) << contentgen_path();
  const fs::path dir = scratch("enemy-content");
  const GenRun made = run_contentgen("--only enemies '" + dir.string() + "'");
  ASSERT_EQ(made.status, 0) << made.output;
  // The build's set and a fresh one agree byte for byte.
  for (const char* f : {"enemy/zako/kaog1x.x", "enemy/boss/sia1x.x", "enemy/defect/cardx.x"}) {
    const std::string fresh = read_text(dir / f);
    EXPECT_FALSE(fresh.empty()) << f;
    EXPECT_EQ(fresh, read_text(fs::path(game_dir()) / f)) << f;
  }

  // Three breakages, each in its own file.
  fs::remove(dir / "enemy/zako/usax.x");
  fs::copy_file(dir / "enemy/zako/slime1x.x", dir / "enemy/boss/sia1x.x",
                fs::copy_options::overwrite_existing);  // 10 meshes, idles of 60
  fs::copy_file(dir / "enemy/zako/slime2x.x", dir / "enemy/boss/mokuyou2x.x",
                fs::copy_options::overwrite_existing);
  const GenRun check = run_contentgen("--check --only enemies '" + dir.string() + "'");
  EXPECT_NE(check.status, 0);
  EXPECT_NE(check.output.find("usax.x: does not load"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("sia1x.x: has 10 meshes, the game switches up to mesh 10"),
            std::string::npos) << check.output;
  EXPECT_NE(check.output.find("mokuyou2x.x: animation 0 is shorter than kind 98 plays it"),
            std::string::npos) << check.output;
  fs::remove_all(dir);
}
