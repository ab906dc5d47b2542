// Helpers shared by the tests: temporary game directories and files.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kit_test.h"

// A fresh empty folder under the build's test-output folder (or /tmp).
inline std::string make_temp_dir(const char* name) {
  const char* base = getenv("ORVANTA_TEST_OUTPUT");
  std::string root = (base && *base) ? base : "/tmp";
  mkdir(root.c_str(), 0755);
  std::string tmpl = root + "/" + name + "-XXXXXX";
  char buf[4096];
  snprintf(buf, sizeof buf, "%s", tmpl.c_str());
  char* dir = mkdtemp(buf);
  return dir ? dir : root;
}

// Writes bytes to dir/relative, creating the folders on the way.
inline void write_file(const std::string& dir, const std::string& relative, const std::string& bytes) {
  std::string path = dir + "/" + relative;
  for (size_t i = dir.size() + 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// The generated game directory of this build (ORVANTA_GAME_DIR, which ctest
// sets). Without it the tests would read and save in whatever folder they were
// started from, the source tree included, so they stop at once instead.
inline std::string game_dir() {
  const char* d = getenv("ORVANTA_GAME_DIR");
  if (!d || !*d) {
    fprintf(stderr,
            "ORVANTA_GAME_DIR is not set: run the tests through ctest, or set it to the build's "
            "game folder (build-test/game)\n");
    abort();
  }
  return d;
}

// Resets the kit to headless mode on the generated game directory.
inline void reset_headless_kit() {
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  KitTestSetGameDir(game_dir().c_str());
  KitTestUseVirtualClock(true);
}
