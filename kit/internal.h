// Shared insides of the kit: its mode, the call trace, handle tables, game
// paths, and the hooks by which one family resets or flushes another.
// Nothing here is visible to the game.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/kit.h"
#include "platform/kit_test.h"

struct KitCore {
  KitMode mode = KIT_MODE_WINDOW;
  bool mode_forced = false;      // set by KitTestSetMode, survives resets
  bool trace_on = false;
  bool initialized = false;      // InitializeLibrary succeeded and no ShutdownLibrary since
  bool fail_initialize = false;
  std::string game_dir;          // absolute, no trailing slash
  // Recorded before InitializeLibrary.
  int screen_width = 800, screen_height = 600;
  int windowed = 1;
  std::string caption = "Orvanta";
  int icon_resource = 0;
};
KitCore& kit_core();

inline bool kit_headless() { return kit_core().mode == KIT_MODE_HEADLESS; }
// True once the window and GL context exist (window mode after InitializeLibrary).
bool kit_has_gl();

// Appends one entry to the trace when tracing is on. Arguments as printf.
void kit_trace(const char* op, const char* format, ...) __attribute__((format(printf, 2, 3)));
inline bool kit_tracing() { return kit_core().trace_on; }

// Resolves a game path (backslashes, case-insensitive components, ".." refused)
// under the game directory. On success *host is an existing file (or, with
// must_exist false, the path where it would be). Returns false when refused.
bool kit_resolve_path(const char* game_path, std::string* host, bool must_exist = true);
// Resolves `relative` against the folder of an already resolved host path
// (textures of a model). The result must stay inside the game directory.
bool kit_resolve_relative(const std::string& host_base_file, const char* relative,
                          std::string* host);

// Content files that fail to load are told on stderr, one line each:
// "orvanta: cannot load <kind> <file>: <reason>". The same kind, file and
// reason is told once however often the game asks again. `file` is the
// game's path as the player sees it (kit_display_path) or a host path inside
// the game folder (kit_display_host_path).
void kit_report_load_failure(const char* kind, const std::string& file, const std::string& reason);
std::string kit_display_path(const char* game_path);         // ".\\map\\a.txt" -> "map/a.txt"
std::string kit_display_host_path(const std::string& host);  // relative to the game folder
// Why kit_resolve_path refused a game path: "no such file", "outside the game folder" ...
const char* kit_resolve_failure(const char* game_path);

// The first byte of a two-byte Shift-JIS (CP932) character.
inline bool kit_is_sjis_lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A family of handles: numbers count from 1 and are never reused.
template <typename T>
class KitHandleTable {
 public:
  int add(std::unique_ptr<T> item) {
    int h = next_++;
    items_[h] = std::move(item);
    return h;
  }
  T* get(int h) {
    if (h <= 0) return nullptr;
    auto it = items_.find(h);
    return it == items_.end() ? nullptr : it->second.get();
  }
  bool remove(int h) {
    if (h <= 0) return false;
    return items_.erase(h) > 0;
  }
  void clear() { items_.clear(); }
  std::map<int, std::unique_ptr<T>>& items() { return items_; }

 private:
  int next_ = 1;
  std::map<int, std::unique_ptr<T>> items_;
};

// Reset hooks of the families (KitTestReset and ShutdownLibrary call them).
void kit_files_reset();
void kit_time_reset();
void kit_input_reset();
void kit_image_reset();
void kit_text_reset();
void kit_render_reset();
void kit_render3d_reset();
void kit_model_reset();
void kit_audio_reset();

// Live handles of each family (KitTestLiveHandles).
int kit_files_live_handles();
int kit_image_live_handles();
int kit_fonts_live_handles();
int kit_model_live_handles();
int kit_audio_live_handles();

// Audio device start and stop (InitializeLibrary / ShutdownLibrary).
bool kit_audio_start();
void kit_audio_stop();

// Frame timing for measurements (ORVANTA_KIT_FRAME_TIMES=<file>): the time
// slept by SleepUntilTick since the last presented frame, in nanoseconds.
extern uint64_t kit_slept_ns;
