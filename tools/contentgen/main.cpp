// Entry of the content generator: "orvanta_contentgen <game dir>" writes every
// family; "--check <game dir>" verifies an existing set; "--only <family>"
// limits either to one family; "--pictures <dir>" lets families draw pictures
// of what they made there.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/contentgen/contentgen.h"

namespace {
// A function-local static is built on first use, so families registered from other files' static
// initialisers find it ready whatever the initialisation order.
std::vector<ContentFamily>& families() {
  static std::vector<ContentFamily> f;
  return f;
}
}  // namespace

// Stays null unless --pictures is given.
const char* content_pictures_dir = nullptr;

// Returns the number of families registered so far, this one included.
int register_content_family(const ContentFamily& family) {
  families().push_back(family);
  return (int)families().size();
}

// Creates every prefix ending before a '/', then the whole path: "a/b/c" makes "a", "a/b" and
// "a/b/c". EEXIST is not an error, and the empty prefix of a leading '/' is skipped.
bool make_dirs(const std::string& path) {
  std::string cur;
  size_t i = 0;
  // <= lets the final component be handled; once j reaches size, i becomes size + 1 and the loop
  // ends.
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    cur = path.substr(0, j);
    if (!cur.empty() && mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) {
      fprintf(stderr, "contentgen: cannot create %s: %s\n", cur.c_str(), strerror(errno));
      return false;
    }
    i = j + 1;
  }
  return true;
}

// Reads the whole file in 64 KiB chunks; a read error ends the loop as end-of-file does, and the
// call still returns true.
bool read_host_file(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
  fclose(f);
  return true;
}

bool write_content_file(const std::string& game_dir, const std::string& relative,
                        const std::vector<uint8_t>& bytes) {
  std::string full = game_dir + "/" + relative;
  size_t slash = full.rfind('/');
  if (slash != std::string::npos && !make_dirs(full.substr(0, slash))) return false;
  std::vector<uint8_t> old;
  // Identical content is left untouched, so files that did not change are not rewritten.
  if (read_host_file(full, &old) && old == bytes) return true;
  // The bytes go to a ".tmp" sibling that is renamed over the target, so a failed write leaves any
  // old file in place and the temporary is removed.
  std::string tmp = full + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) {
    fprintf(stderr, "contentgen: cannot write %s\n", full.c_str());
    return false;
  }
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short fwrite, and its own failure, such as an unflushed buffer, also
  // fails the write.
  ok = fclose(f) == 0 && ok;
  if (!ok || rename(tmp.c_str(), full.c_str()) != 0) {
    remove(tmp.c_str());
    fprintf(stderr, "contentgen: cannot write %s\n", full.c_str());
    return false;
  }
  return true;
}

bool write_content_text(const std::string& game_dir, const std::string& relative,
                        const std::string& text) {
  return write_content_file(game_dir, relative, std::vector<uint8_t>(text.begin(), text.end()));
}

// Backslashes become '/' and every leading "./" is stripped, so ".\\a\\b" gives "a/b"; null gives
// "".
std::string content_path(const char* game_path) {
  std::string p = game_path ? game_path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  while (p.rfind("./", 0) == 0) p = p.substr(2);
  return p;
}

int main(int argc, char** argv) {
  bool check_only = false;
  const char* only = nullptr;
  const char* dir = nullptr;
  // Any other argument becomes the directory and the last one wins; a trailing --only or
  // --pictures with no value is taken as the directory.
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--check") == 0) check_only = true;
    else if (strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else if (strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) content_pictures_dir = argv[++i];
    else dir = argv[i];
  }
  if (!dir) {
    fprintf(stderr, "usage: orvanta_contentgen [--check] [--only family] [--pictures dir] <game dir>\n");
    return 2;
  }
  std::string game_dir = dir;
  // The directory is created even with --check.
  if (!make_dirs(game_dir)) return 1;
  // Families run in name order on a sorted copy, whatever order they registered in.
  std::vector<ContentFamily> list = families();
  std::sort(list.begin(), list.end(),
            [](const ContentFamily& a, const ContentFamily& b) { return strcmp(a.name, b.name) < 0; });
  bool ok = true;
  for (const ContentFamily& f : list) {
    if (only && strcmp(only, f.name) != 0) continue;
    // A family whose generation fails skips its check; a null generate or check is simply skipped.
    if (!check_only && f.generate && !f.generate(game_dir)) {
      fprintf(stderr, "contentgen: family %s failed to generate\n", f.name);
      ok = false;
      continue;
    }
    if (f.check && !f.check(game_dir)) {
      fprintf(stderr, "contentgen: family %s failed its check\n", f.name);
      ok = false;
    }
  }
  // Exit code 0 means every family passed, 1 any failure, and 2 a usage error.
  return ok ? 0 : 1;
}
