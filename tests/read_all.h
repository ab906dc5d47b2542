// The whole of a file as bytes (empty when it cannot be read). Used by the
// tests and by the fuzz target, which afl-g++ builds on its own: keep this
// header free of anything but the standard library.
#pragma once

#include <cstdio>
#include <string>

inline std::string read_all(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  fclose(f);
  return bytes;
}
