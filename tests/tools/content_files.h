// Where the generated content and its generator sit in the build, and reading
// and writing whole files, for the content tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace content_files {

namespace fs = std::filesystem;

inline std::string game_dir() {
  const char* d = getenv("ORVANTA_GAME_DIR");
  return d ? d : "game";
}

// The generator sits beside the game folder in the build.
inline std::string contentgen_path() {
  return (fs::path(game_dir()).parent_path() / "orvanta_contentgen").string();
}

inline std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_text(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace content_files
