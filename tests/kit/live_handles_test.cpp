// The count of live handles that long runs watch for lost handles: each
// family counts what it holds, a delete or a failed load leaves nothing
// behind, and a reset empties every family.
#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "test_support.h"

namespace {

int sum(const KitTestHandleCounts& n) { return n.files + n.images + n.fonts + n.models + n.sounds; }

TEST(LiveHandles, FollowLoadsDeletesFailuresAndReset) {
  reset_headless_kit();
  ASSERT_EQ(InitializeLibrary(), 0);
  const KitTestHandleCounts before = KitTestLiveHandles();

  const GraphHandle image = LoadGraphFile(".\\menu\\hpgage.png", 0);
  ASSERT_GE(image, 0);
  EXPECT_EQ(LoadGraphFile(".\\menu\\no-such-picture.png", 0), -1);
  const ModelHandle model = LoadModelFile(".\\rose\\rose02x.x");
  ASSERT_GE(model, 0);
  const ModelHandle clone = CloneModel(model);
  ASSERT_GE(clone, 0);
  const int file = OpenFileForRead(".\\map\\rozesiro\\map1_1.txt", 0);
  ASSERT_GT(file, 0);
  KitTestHandleCounts n = KitTestLiveHandles();
  EXPECT_EQ(n.images, before.images + 1);
  EXPECT_EQ(n.models, before.models + 2);
  EXPECT_EQ(n.files, before.files + 1);

  DeleteGraphHandle(image);
  DeleteModelHandle(clone);
  DeleteModelHandle(model);
  CloseFileForRead(file);
  n = KitTestLiveHandles();
  EXPECT_EQ(sum(n), sum(before));

  ShutdownLibrary();
  KitTestReset();
  EXPECT_EQ(sum(KitTestLiveHandles()), 0);
}

}  // namespace
