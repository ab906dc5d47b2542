// The tests' own helpers: without the build's game folder a test stops at
// once instead of reading and saving in the folder it was started from (the
// source tree, when started from its top).
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_support.h"

namespace {

TEST(TestSupportDeathTest, AMissingGameFolderStopsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_NE(getenv("ORVANTA_GAME_DIR"), nullptr) << "ctest sets it";
  EXPECT_DEATH(
      {
        unsetenv("ORVANTA_GAME_DIR");
        game_dir();
      },
      "ORVANTA_GAME_DIR is not set");
  EXPECT_DEATH(
      {
        setenv("ORVANTA_GAME_DIR", "", 1);
        game_dir();
      },
      "ORVANTA_GAME_DIR is not set");
  EXPECT_EQ(game_dir(), getenv("ORVANTA_GAME_DIR"));
}

}  // namespace
