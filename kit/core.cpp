// The kit's own state: its mode, the call trace, the game directory and the
// resolution of the game's Windows-style paths.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "kit/internal.h"

namespace {

// Holds entries appended by kit_trace only while trace_on is set and the count is below
// kTraceLimit. KitTestReset and KitTestClearTrace empty it.
std::vector<KitTraceEntry> g_trace;
// The load failures already told: (kind, file, reason).
std::set<std::tuple<std::string, std::string, std::string>> g_reported;
const size_t kTraceLimit = 2000000;  // a runaway loop must not eat the machine

// Falls back to "." when getcwd fails, for instance when the path does not fit in 4096 bytes.
std::string current_dir() {
  char buf[4096];
  if (getcwd(buf, sizeof buf)) return buf;
  return ".";
}

// Headless mode is chosen only when ORVANTA_KIT_MODE is exactly "headless"; any other value, or
// none, gives window mode. An unset or empty ORVANTA_GAME_DIR means the current directory.
// Trailing slashes are stripped, but a lone "/" is kept.
KitCore make_core() {
  KitCore c;
  const char* mode = getenv("ORVANTA_KIT_MODE");
  c.mode = (mode && strcmp(mode, "headless") == 0) ? KIT_MODE_HEADLESS : KIT_MODE_WINDOW;
  // The call trace is for tests: they ask for it through the test hooks (a
  // reset or a mode switch turns it on in headless mode). A plain run keeps
  // none, so a long headless run does not grow it.
  c.trace_on = false;
  const char* dir = getenv("ORVANTA_GAME_DIR");
  c.game_dir = (dir && *dir) ? dir : current_dir();
  while (c.game_dir.size() > 1 && c.game_dir.back() == '/') c.game_dir.pop_back();
  return c;
}

// Splits a game path into components, turning backslashes into slashes and
// dropping "." components. Returns false for ".." or an absolute path.
bool split_game_path(const char* path, std::vector<std::string>* parts) {
  if (!path || !*path) return false;
  std::string p(path);
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  // The test runs after backslashes become slashes, so "\data" is rejected as absolute just like
  // "/data".
  if (p[0] == '/') return false;
  size_t start = 0;
  // The `<=` lets the last component be taken after the final slash. Empty components are skipped,
  // so "a\\b\\" and "a//b" both give {"a", "b"}.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(start, end - start);
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts->push_back(part);
    start = end + 1;
  }
  // A path made only of "." components, such as "./", leaves no parts and fails.
  return !parts->empty();
}

bool exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// Finds `name` in `dir`: exact first, then case-insensitively.
bool find_component(const std::string& dir, const std::string& name, std::string* found) {
  // The exact name is tried first, so the directory is scanned only on a miss. strcasecmp folds
  // only ASCII letters, and the first match in readdir order wins.
  std::string exact = dir + "/" + name;
  if (exists(exact)) {
    *found = exact;
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      *found = dir + "/" + e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}

// Walks from root one component at a time, with cur holding the host path matched so far. For
// example, with root "/g", parts {"Data", "map.txt"}, and only "/g/data" on disk: must_exist true
// fails, while false gives "/g/data/map.txt", keeping the on-disk "data" and the given "map.txt".
bool resolve_parts(const std::string& root, const std::vector<std::string>& parts,
                   std::string* host, bool must_exist) {
  std::string cur = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string next;
    if (!find_component(cur, parts[i], &next)) {
      if (must_exist) return false;
      // The rest does not exist yet: keep the names as given.
      for (size_t j = i; j < parts.size(); ++j) cur += "/" + parts[j];
      *host = cur;
      return true;
    }
    cur = next;
  }
  *host = cur;
  return true;
}

}  // namespace

// Built by make_core on first use, so the environment variables are read at that moment.
KitCore& kit_core() {
  static KitCore core = make_core();
  return core;
}

void kit_trace(const char* op, const char* format, ...) {
  // Without trace_on the message is not even formatted. The formatted arguments are cut to 511
  // bytes by vsnprintf.
  if (!kit_core().trace_on || g_trace.size() >= kTraceLimit) return;
  char buf[512];
  va_list ap;
  va_start(ap, format);
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g_trace.push_back(KitTraceEntry{op, buf});
}

bool kit_resolve_path(const char* game_path, std::string* host, bool must_exist) {
  std::vector<std::string> parts;
  if (!split_game_path(game_path, &parts)) return false;
  return resolve_parts(kit_core().game_dir, parts, host, must_exist);
}

// Resolves `relative` against the folder of a host file lying under the game dir. Example: root
// "/g", base "/g/maps/a.txt", relative "b.txt": rest "/maps/a.txt", folder "/maps", joined
// "/maps/b.txt", giving parts {"maps", "b.txt"}. A ".." is rejected by split_game_path, so the
// result never climbs above the base folder. The target must exist.
bool kit_resolve_relative(const std::string& host_base_file, const char* relative,
                          std::string* host) {
  const std::string& root = kit_core().game_dir;
  if (host_base_file.compare(0, root.size(), root) != 0) return false;
  std::string rest = host_base_file.substr(root.size());
  size_t slash = rest.rfind('/');
  std::string folder = slash == std::string::npos ? "" : rest.substr(0, slash);
  std::string joined = folder + "/" + (relative ? relative : "");
  std::vector<std::string> parts;
  // joined may start with a slash; it is skipped here so split_game_path does not reject it as
  // absolute.
  if (!split_game_path(joined.c_str() + (joined[0] == '/' ? 1 : 0), &parts)) return false;
  return resolve_parts(root, parts, host, true);
}

// Only rewrites the text, without touching the disk. For example, ".\\.\\a\\b" becomes "a/b".
std::string kit_display_path(const char* game_path) {
  std::string p = game_path ? game_path : "";
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  while (p.compare(0, 2, "./") == 0) p.erase(0, 2);
  return p;
}

std::string kit_display_host_path(const std::string& host) {
  const std::string& root = kit_core().game_dir;
  // The root is stripped only when a slash follows it, so a sibling such as "/gamex" beside root
  // "/game" is shown in full.
  if (host.size() > root.size() && host.compare(0, root.size(), root) == 0 && host[root.size()] == '/')
    return host.substr(root.size() + 1);
  return host;
}

// The checks run in order. Resolving with must_exist false can fail only when splitting fails (an
// absolute path, a "..", or nothing but "." components), so only those give "outside the game
// folder".
const char* kit_resolve_failure(const char* game_path) {
  std::string host;
  if (!game_path || !*game_path) return "no file named";
  if (!kit_resolve_path(game_path, &host, false)) return "outside the game folder";
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "a folder, not a file";
  return "no such file";
}

void kit_report_load_failure(const char* kind, const std::string& file, const std::string& reason) {
  // emplace reports false for a triple already stored, so each distinct failure is printed once
  // until KitTestReset clears the set.
  if (!g_reported.emplace(kind, file, reason).second) return;
  fprintf(stderr, "orvanta: cannot load %s %s: %s\n", kind, file.c_str(), reason.c_str());
}

// Returns 0 on success and -1 otherwise. The buffer needs host.size() + 1 bytes for the
// terminating NUL. A path whose tail does not exist still succeeds, keeping the tail's names as
// given.
int ResolveGamePath(const char* path, char* out, int out_size) {
  std::string host;
  if (!out || out_size <= 0 || !kit_resolve_path(path, &host, false)) return -1;
  if ((int)host.size() >= out_size) return -1;
  memcpy(out, host.c_str(), host.size() + 1);
  return 0;
}

// ---- test hooks ----------------------------------------------------------------

KitTestHandleCounts KitTestLiveHandles() {
  KitTestHandleCounts n;
  n.files = kit_files_live_handles();
  n.images = kit_image_live_handles();
  n.fonts = kit_fonts_live_handles();
  n.models = kit_model_live_handles();
  n.sounds = kit_audio_live_handles();
  return n;
}

void KitTestReset() {
  KitCore& c = kit_core();
  // The forced mode, its flag and the game dir are saved, because the make_core call below
  // rebuilds the core from the environment.
  KitMode forced = c.mode;
  bool was_forced = c.mode_forced;
  std::string dir = c.game_dir;
  // Audio is stopped before any subsystem is reset.
  kit_audio_stop();
  kit_model_reset();
  kit_text_reset();
  kit_image_reset();
  kit_render3d_reset();
  kit_render_reset();
  kit_audio_reset();
  kit_files_reset();
  kit_input_reset();
  kit_time_reset();
  c = make_core();
  c.game_dir = dir;
  // Tracing follows the mode: on for headless, off for window. A mode forced through
  // KitTestSetMode survives the reset.
  c.trace_on = c.mode == KIT_MODE_HEADLESS;
  if (was_forced) {
    c.mode = forced;
    c.mode_forced = true;
    c.trace_on = forced == KIT_MODE_HEADLESS;
  }
  g_trace.clear();
  g_reported.clear();
}

void KitTestSetMode(KitMode mode) {
  kit_core().mode = mode;
  kit_core().mode_forced = true;
  // Forcing a mode also switches tracing, exactly as KitTestReset does.
  kit_core().trace_on = mode == KIT_MODE_HEADLESS;
}
KitMode KitTestGetMode() { return kit_core().mode; }

void KitTestSetGameDir(const char* dir) {
  // A null dir means ".". The directory is not checked for existence.
  std::string d = dir ? dir : ".";
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  kit_core().game_dir = d;
}
// The pointer stays valid only until game_dir is next changed or the core is rebuilt.
const char* KitTestGetGameDir() { return kit_core().game_dir.c_str(); }

void KitTestEnableTrace(bool on) { kit_core().trace_on = on; }
const std::vector<KitTraceEntry>& KitTestTrace() { return g_trace; }
void KitTestClearTrace() { g_trace.clear(); }
int KitTestCountTrace(const char* op) {
  int n = 0;
  // Only entries whose op equals `op` exactly are counted.
  for (const auto& e : g_trace)
    if (e.op == op) ++n;
  return n;
}
std::string KitTestTraceText() {
  std::string s;
  for (const auto& e : g_trace) s += e.op + " " + e.args + "\n";
  return s;
}
void KitTestFailInitialize(bool fail) { kit_core().fail_initialize = fail; }
