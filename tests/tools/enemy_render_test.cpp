// Generated enemy models drawn by the kit's renderer offscreen, as the field
// draws them (scaled, skinned, first idle frame): each one shows up at its
// place with its feet on the floor line and about the height its scale gives.
#include <sys/stat.h>

#include <cmath>
#include <string>

#include "kit/image_offscreen.h"

namespace {

std::string generated_dir() {
  const char* d = getenv("ORVANTA_GAME_DIR");
  return d ? d : "game";
}

struct Shown {
  const char* path;
  float scale;
  float height;  // world units tall at that scale, about
};

const Shown shown[] = {
    {".\\enemy\\zako\\slime1x.x", 0.25f, 250},   {".\\enemy\\zako\\uma1x.x", 0.25f, 250},
    {".\\enemy\\zako\\fukuroux.x", 0.25f, 250},  {".\\enemy\\zako\\geshu1x.x", 0.4f, 250},
    {".\\enemy\\boss\\sia1x.x", 0.25f, 420},     {".\\enemy\\boss\\gaia1x.x", 1.5f, 420},
};

class EnemyRender : public OffscreenTest {};

TEST_F(EnemyRender, EachModelStandsOnTheFloorLineAtItsHeight) {
  struct stat st;
  if (stat((generated_dir() + "/enemy").c_str(), &st) != 0) GTEST_SKIP() << "no enemies generated";
  KitTestSetGameDir(generated_dir().c_str());
  SetCameraEyeAndTarget(Vector3{0, 300, -2200}, Vector3{0, 200, 0});
  EnableLighting(1);
  const int n = (int)(sizeof shown / sizeof shown[0]);
  ModelHandle models[n];
  for (int i = 0; i < n; ++i) {
    models[i] = LoadModelFile(shown[i].path);
    ASSERT_GT(models[i], 0) << shown[i].path;
    const float s = shown[i].scale;
    SetModelScale(models[i], Vector3{s, s, s});
    SetModelPosition(models[i], Vector3{-1250.0f + 500.0f * i, 0, 0});
    const int at = AttachModelAnimation(models[i], 0, -1, 1);
    SetAttachedAnimationTime(models[i], at, 0.0f);
    SetAttachedAnimationWeight(models[i], at, 1.0f);
    DrawModel(models[i]);
  }
  grab();
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(shown[i].path);
    const float x = -1250.0f + 500.0f * i;
    const Vector3 feet = WorldToScreen(Vector3{x, 0, 0});
    const Vector3 top = WorldToScreen(Vector3{x, shown[i].height, 0});
    // Lit pixels in the model's column.
    int lo_y = 600, hi_y = -1, count = 0;
    for (int y = 0; y < 600; ++y)
      for (int px = (int)feet.x - 55; px <= (int)feet.x + 55; ++px) {
        if (px < 0 || px >= 800) continue;
        const Pixel c = at(px, y);
        if (c.r + c.g + c.b <= 24) continue;
        ++count;
        lo_y = std::min(lo_y, y);
        hi_y = std::max(hi_y, y);
      }
    ASSERT_GT(count, 300) << "the model is drawn";
    EXPECT_NEAR(hi_y, feet.y, 12.0f) << "feet on the floor line";
    EXPECT_NEAR(lo_y, top.y, 0.2f * (feet.y - top.y)) << "about its height";
    DeleteModelHandle(models[i]);
  }
  if (getenv("ORVANTA_KEEP_PICTURES")) save_frame();
}

}  // namespace
