// The window, the frame, keyboard and pad input, and the scripted input of
// deterministic runs (ORVANTA_KIT_SCRIPT).
#include <SDL.h>
#include <epoxy/gl.h>

#include <malloc.h>
#include <time.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/render_gl.h"
#include "kit/window_x11.h"

void kit_time_seed_at_start();
bool kit_virtual_clock();
bool kit_save_png(const char* host_path, const std::vector<uint8_t>& rgb, int w, int h);
bool kit_save_bmp(const char* host_path, const std::vector<uint8_t>& rgb, int w, int h);

namespace {

struct ScriptEvent {
  enum Kind { KEY_DOWN, KEY_UP, PAD, SCREENSHOT, WINDOW_SHOT, WINDOW_SIZE, QUIT, GAME } kind;
  int value = 0, value2 = 0;
  std::string text;
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  SDL_GameController* pad = nullptr;
  bool closed = false;
  // An X window's real size, asked of the server again whenever the window
  // may have changed (SDL's own figure can be wrong: see window_x11.cpp).
  bool x11 = false;
  bool size_stale = true;
  int real_w = 0, real_h = 0;
  bool close_requested = false;  // test hook
  bool keys[KEY_COUNT] = {};  // snapshot of the last pump
  // Keys held by tests and scripts, by scancode (the keyboard's own are SDL's).
  bool test_keys[SDL_NUM_SCANCODES] = {};
  // An Enter pressed with Alt toggles full screen; that key belongs to the
  // window, and the game does not see it until it has been released.
  bool window_owns[SDL_NUM_SCANCODES] = {};
  int fullscreen_toggles = 0;
  int pad_bits = 0;
  int test_pad_bits = 0;
  // Scripted input.
  std::multimap<long, ScriptEvent> script;
  bool scripted = false;
  // The last frame shown before a scripted screenshot: a screenshot shows what
  // a player saw, not a skipped frame's half-drawn target.
  std::vector<uint8_t> presented;
  long pump_count = 0;
  // Commands the kit does not know go to the game's handler (dump, warp, spawn...).
  KitScriptCommandHandler game_handler = nullptr;
};

WindowState& ws() {
  static WindowState s;
  return s;
}

const SDL_Scancode kScancodes[KEY_COUNT] = {
    SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F1, SDL_SCANCODE_F2,
    SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5, SDL_SCANCODE_F6, SDL_SCANCODE_F7,
    SDL_SCANCODE_F8, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3,
    SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7,
    SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_PLUS,
    SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_Z,
    SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D,
    SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_SPACE,
};

const char* const kKeyNames[KEY_COUNT] = {
    "NONE", "ESCAPE", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "UP", "DOWN", "LEFT",
    "RIGHT", "NUMPAD0", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4", "NUMPAD5", "NUMPAD6",
    "NUMPAD7", "NUMPAD8", "NUMPAD9", "RETURN", "ADD", "SUBTRACT", "MULTIPLY", "DECIMAL", "Z",
    "X", "C", "A", "S", "D", "Q", "W", "E", "LSHIFT", "SPACE"};

// Keys that scripts and tests can press besides the game's: Alt, and the
// keypad's Enter (which the game reads as Enter).
struct ExtraKey {
  const char* name;
  SDL_Scancode scancode;
};
const ExtraKey kExtraKeys[] = {
    {"LALT", SDL_SCANCODE_LALT}, {"RALT", SDL_SCANCODE_RALT}, {"NUMPADENTER", SDL_SCANCODE_KP_ENTER}};

// The scancode of a script's key name ("KEY_Z", "Z", "KEY_LALT"); 0 when unknown.
int scancode_from_name(const char* name) {
  if (strncmp(name, "KEY_", 4) == 0) name += 4;
  for (int k = 1; k < KEY_COUNT; ++k)
    if (strcasecmp(kKeyNames[k], name) == 0) return kScancodes[k];
  for (const ExtraKey& e : kExtraKeys)
    if (strcasecmp(e.name, name) == 0) return e.scancode;
  return 0;
}

bool is_enter(int scancode) {
  return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

void toggle_fullscreen() {
  WindowState& s = ws();
  ++s.fullscreen_toggles;
  if (!s.window) return;
  Uint32 fs = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(s.window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  s.size_stale = true;
  // A scripted run says so, for the script's checks.
  if (s.scripted) fprintf(stderr, "kit: full screen %s\n", fs ? "off" : "on");
}

// The window's size in pixels as it really is: what the picture is fitted to.
void window_pixels(int* w, int* h) {
  WindowState& s = ws();
  *w = *h = 0;
  if (!s.window) return;
  if (s.x11) {
    if (s.size_stale && kit_x11_window_size(s.window, &s.real_w, &s.real_h)) s.size_stale = false;
    if (!s.size_stale) {
      *w = s.real_w;
      *h = s.real_h;
      return;
    }
  }
  SDL_GL_GetDrawableSize(s.window, w, h);
}

// Alt is held on the keyboard or by a script.
bool alt_held() {
  const WindowState& s = ws();
  if (s.test_keys[SDL_SCANCODE_LALT] || s.test_keys[SDL_SCANCODE_RALT]) return true;
  return s.window && (SDL_GetModState() & KMOD_ALT);
}

// Every key press and release, from the keyboard or from a script, passes
// here. A fresh press of either Enter with Alt held toggles full screen, and
// that Enter is kept from the game until it is released (whenever Alt is let
// go). An Enter already held when Alt goes down was the game's press, and its
// auto-repeat toggles nothing.
void key_event(int scancode, bool down, bool repeat, bool alt) {
  WindowState& s = ws();
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
  if (!down) {
    s.window_owns[scancode] = false;
    return;
  }
  if (repeat || !is_enter(scancode) || !alt) return;
  s.window_owns[scancode] = true;
  toggle_fullscreen();
}

// A key pressed or released by a script or a test.
void test_key_event(int scancode, bool down) {
  WindowState& s = ws();
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
  bool repeat = down && s.test_keys[scancode];
  bool was_held = s.test_keys[scancode];
  s.test_keys[scancode] = down;
  if (down || was_held) key_event(scancode, down, repeat, alt_held());
}

// What the game sees of a key: held, and not the window's.
bool key_visible(const Uint8* kb, int scancode) {
  const WindowState& s = ws();
  return ((kb && kb[scancode]) || s.test_keys[scancode]) && !s.window_owns[scancode];
}

void take_snapshot(const Uint8* kb) {
  WindowState& s = ws();
  for (int k = 1; k < KEY_COUNT; ++k) s.keys[k] = key_visible(kb, kScancodes[k]);
  // The keypad's Enter decides like Return.
  s.keys[KEY_RETURN] = s.keys[KEY_RETURN] || key_visible(kb, SDL_SCANCODE_KP_ENTER);
}

// A script's frame number: decimal digits that fit a long.
bool read_frame_number(const char* digits, long* frame) {
  errno = 0;
  char* rest = nullptr;
  *frame = strtol(digits, &rest, 10);
  return *digits && !*rest && errno != ERANGE;
}

// Script lines: "<frame> down <KEY>", "<frame> up <KEY>", "<frame> pad <bits>",
// "<frame> screenshot <file>", "<frame> quit". '#' starts a comment. Any other
// "<frame> <command> <arguments...>" is handed, at its frame, to the handler the
// game registered (KitTestSetScriptCommandHandler); without one it is ignored.
// A line the kit cannot read (no frame number, an unknown key) is told on stderr.
void load_script(const char* path) {
  FILE* f = fopen(path, "r");
  if (!f) {
    fprintf(stderr, "kit: cannot read input script %s\n", path);
    return;
  }
  ws().scripted = true;
  char line[1024];
  int line_number = 0;
  while (fgets(line, sizeof line, f)) {
    ++line_number;
    char* hash = strchr(line, '#');
    if (hash) *hash = 0;
    char* end = line + strlen(line);
    while (end > line && isspace((unsigned char)end[-1])) *--end = 0;
    const char* start = line;
    while (isspace((unsigned char)*start)) ++start;
    if (!*start) continue;  // blank or a comment
    // Every other line is "<frame> <command> ...": one the kit cannot read is
    // told, never dropped without a word.
    long frame;
    int used = 0;
    char digits[64], cmd[64], arg[900] = "";
    if (sscanf(start, "%63[0-9]%n", digits, &used) != 1 || !read_frame_number(digits, &frame) ||
        sscanf(start + used, "%63s %899s", cmd, arg) < 1) {
      fprintf(stderr, "kit: script line %d not understood: %s\n", line_number, start);
      continue;
    }
    ScriptEvent e{ScriptEvent::QUIT};
    if (strcmp(cmd, "down") == 0 || strcmp(cmd, "up") == 0) {
      e.kind = cmd[0] == 'd' ? ScriptEvent::KEY_DOWN : ScriptEvent::KEY_UP;
      e.value = scancode_from_name(arg);
      if (!e.value) {
        fprintf(stderr, "kit: script line %d: no key named \"%s\"\n", line_number, arg);
        continue;
      }
    } else if (strcmp(cmd, "pad") == 0) {
      e.kind = ScriptEvent::PAD;
      char* rest = nullptr;
      errno = 0;
      const long bits = strtol(arg, &rest, 0);
      if (!*arg || *rest || errno == ERANGE || bits < 0 || bits > 0xffff) {
        fprintf(stderr, "kit: script line %d: pad wants button bits 0..0xffff\n", line_number);
        continue;
      }
      e.value = (int)bits;
    } else if (strcmp(cmd, "screenshot") == 0) {
      e.kind = ScriptEvent::SCREENSHOT;
      e.text = arg;
    } else if (strcmp(cmd, "windowshot") == 0) {
      e.kind = ScriptEvent::WINDOW_SHOT;
      e.text = arg;
    } else if (strcmp(cmd, "window") == 0) {
      e.kind = ScriptEvent::WINDOW_SIZE;
      if (sscanf(line, "%*d %*s %d %d", &e.value, &e.value2) != 2 || e.value < 1 || e.value > 8192 ||
          e.value2 < 1 || e.value2 > 8192) {
        fprintf(stderr, "kit: script: window wants a width and a height of 1..8192\n");
        continue;
      }
    } else if (strcmp(cmd, "quit") != 0) {
      e.kind = ScriptEvent::GAME;
      // The command's name, a space, then the rest of the line as written.
      const char* rest = start + used;
      while (*rest == ' ' || *rest == '\t') ++rest;
      rest += strlen(cmd);
      while (*rest == ' ' || *rest == '\t') ++rest;
      std::string args = rest;
      while (!args.empty() && (args.back() == '\n' || args.back() == '\r' || args.back() == ' '))
        args.pop_back();
      e.text = std::string(cmd) + '\0' + args;
    }
    ws().script.emplace(frame, e);
  }
  fclose(f);
}

void take_script_screenshot(const std::string& path) {
  std::vector<uint8_t> rgb;
  int w = kit_core().screen_width, h = kit_core().screen_height;
  if (!ws().presented.empty()) {
    rgb = ws().presented;
  } else if (kit_has_gl()) {
    if (!kit_render_read_pixels(&rgb)) return;
  } else {
    rgb.assign((size_t)w * h * 3, 0);
  }
  bool png = path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
  bool ok = png ? kit_save_png(path.c_str(), rgb, w, h) : kit_save_bmp(path.c_str(), rgb, w, h);
  fprintf(stderr, "kit: screenshot %s %s\n", path.c_str(), ok ? "written" : "FAILED");
}

// What the window shows, as the X server holds it, at the window's real size.
void take_window_shot(const std::string& path) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  bool ok = kit_x11_read_window(ws().window, &rgb, &w, &h) && kit_save_png(path.c_str(), rgb, w, h);
  fprintf(stderr, "kit: windowshot %s %dx%d %s\n", path.c_str(), w, h, ok ? "written" : "FAILED (needs an X window)");
}

void run_script_frame() {
  WindowState& s = ws();
  auto range = s.script.equal_range(s.pump_count);
  for (auto it = range.first; it != range.second; ++it) {
    const ScriptEvent& e = it->second;
    switch (e.kind) {
      case ScriptEvent::KEY_DOWN: test_key_event(e.value, true); break;
      case ScriptEvent::KEY_UP: test_key_event(e.value, false); break;
      case ScriptEvent::PAD: s.test_pad_bits = e.value; break;
      case ScriptEvent::SCREENSHOT: take_script_screenshot(e.text); break;
      case ScriptEvent::WINDOW_SHOT: take_window_shot(e.text); break;
      case ScriptEvent::WINDOW_SIZE:
        if (s.window) {
          SDL_SetWindowSize(s.window, e.value, e.value2);
          s.size_stale = true;
        }
        break;
      case ScriptEvent::QUIT: s.closed = true; break;
      case ScriptEvent::GAME:
        if (s.game_handler) {
          const char* command = e.text.c_str();
          s.game_handler(command, command + strlen(command) + 1);
        }
        break;
    }
  }
}

int read_pad() {
  SDL_GameController* p = ws().pad;
  if (!p) return 0;
  int bits = 0;
  const int dead = 16000;
  int ax = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
  int ay = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY);
  if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ay > dead) bits |= PAD_BIT_DOWN;
  if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || ax < -dead) bits |= PAD_BIT_LEFT;
  if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || ax > dead) bits |= PAD_BIT_RIGHT;
  if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_UP) || ay < -dead) bits |= PAD_BIT_UP;
  const SDL_GameControllerButton buttons[8] = {
      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_START};
  for (int n = 0; n < 8; ++n)
    if (SDL_GameControllerGetButton(p, buttons[n])) bits |= PAD_BIT_BUTTON_0 << n;
  return bits;
}

void open_first_pad() {
  if (ws().pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      ws().pad = SDL_GameControllerOpen(i);
      if (ws().pad) return;
    }
  }
}

void close_window() {
  WindowState& s = ws();
  if (s.pad) SDL_GameControllerClose(s.pad);
  s.pad = nullptr;
  if (s.gl) {
    kit_render_stop();
    SDL_GL_DeleteContext(s.gl);
  }
  s.gl = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

uint64_t monotonic_ns() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec;
}

// With ORVANTA_KIT_FRAME_TIMES=<file>, one line per presented frame: the
// script frame, the time since the last presented frame and that time less
// the sleeps of the frame limiter (the work of the frame), in microseconds.
void record_frame_time(long pump) {
  static FILE* out = nullptr;
  static bool tried = false;
  static uint64_t last = 0;
  if (!tried) {
    tried = true;
    const char* path = getenv("ORVANTA_KIT_FRAME_TIMES");
    if (path && *path) out = fopen(path, "w");
  }
  if (!out) return;
  uint64_t now = monotonic_ns();
  if (last != 0) {
    uint64_t interval = now - last;
    uint64_t work = interval > kit_slept_ns ? interval - kit_slept_ns : 0;
    fprintf(out, "%ld %llu %llu\n", pump, (unsigned long long)(interval / 1000),
            (unsigned long long)(work / 1000));
    fflush(out);
  }
  kit_slept_ns = 0;
  last = now;
}

}  // namespace

bool kit_has_gl() { return ws().gl != nullptr; }

void kit_input_reset() {
  if (ws().window || ws().gl) close_window();
  ws() = WindowState();
}

int ConfigureScreenMode(int width, int height, int colour_bits, int refresh_rate) {
  kit_trace("ConfigureScreenMode", "%d %d %d %d", width, height, colour_bits, refresh_rate);
  if (kit_core().initialized) return -1;
  if (width > 0 && height > 0) {
    kit_core().screen_width = width;
    kit_core().screen_height = height;
  }
  return 0;
}

int SetWindowCaption(const char* caption) {
  kit_trace("SetWindowCaption", "%s", caption ? caption : "");
  if (!caption) return -1;
  kit_core().caption = caption;
  if (ws().window) SDL_SetWindowTitle(ws().window, caption);
  return 0;
}

int SetWindowIconResource(int resource_id) {
  kit_trace("SetWindowIconResource", "%d", resource_id);
  kit_core().icon_resource = resource_id;
  return 0;
}

int ChangeWindowMode(int windowed) {
  kit_trace("ChangeWindowMode", "%d", windowed);
  kit_core().windowed = windowed ? 1 : 0;
  return 0;
}

void KitTestSetScriptCommandHandler(KitScriptCommandHandler handler) { ws().game_handler = handler; }
long KitTestScriptFrame() { return ws().pump_count; }

int InitializeLibrary(void) {
  kit_trace("InitializeLibrary", "");
  KitCore& c = kit_core();
  if (c.fail_initialize) return -1;
  if (c.initialized) return 0;
  const char* script = getenv("ORVANTA_KIT_SCRIPT");
  if (script && *script) {
    load_script(script);
    // Scripted runs are deterministic on a virtual clock; ORVANTA_KIT_REAL_CLOCK=1
    // keeps real time (to watch the frame rate of a scripted run).
    const char* real = getenv("ORVANTA_KIT_REAL_CLOCK");
    if (!(real && *real == '1')) KitTestUseVirtualClock(true);
  }
  kit_time_seed_at_start();
  if (c.mode == KIT_MODE_HEADLESS) {
    c.initialized = true;
    return 0;
  }
  // A software rasteriser copies the state of every draw into fresh heap
  // blocks and hands them back once the frame is drawn. With the default
  // trimming the top of the heap goes back to the system after each frame and
  // the next frame faults every page in again, which cost more than the
  // drawing itself; a few megabytes kept at the top stop that.
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "kit: SDL video: %s\n", SDL_GetError());
    return -1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (!c.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowState& s = ws();
  s.window = SDL_CreateWindow(c.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              c.screen_width, c.screen_height, flags);
  if (!s.window) {
    fprintf(stderr, "kit: window: %s\n", SDL_GetError());
    close_window();
    return -1;
  }
  s.gl = SDL_GL_CreateContext(s.window);
  if (!s.gl) {
    fprintf(stderr, "kit: OpenGL 3.3 context: %s\n", SDL_GetError());
    close_window();
    return -1;
  }
  SDL_GL_SetSwapInterval(0);  // the frame limiter paces the game
  std::string icon;
  if (kit_resolve_path("icon.png", &icon)) {
    // The icon is optional; a PNG beside the game is used when present.
    extern SDL_Surface* kit_load_png_surface(const char* host_path);
    if (SDL_Surface* surf = kit_load_png_surface(icon.c_str())) {
      SDL_SetWindowIcon(s.window, surf);
      SDL_FreeSurface(surf);
    }
  }
  s.x11 = kit_x11_enable_events(s.window);
  s.size_stale = true;
  // An off-screen window is one surface that keeps what is drawn into it.
  const char* driver = SDL_GetCurrentVideoDriver();
  int dw = 0, dh = 0;
  window_pixels(&dw, &dh);
  kit_render_set_window(dw, dh, driver && strcmp(driver, "offscreen") == 0);
  if (!kit_render_start(c.screen_width, c.screen_height)) {
    close_window();
    return -1;
  }
  open_first_pad();
  kit_audio_start();
  c.initialized = true;
  return 0;
}

int ShutdownLibrary(void) {
  kit_trace("ShutdownLibrary", "");
  kit_audio_stop();
  kit_model_reset();
  kit_text_reset();
  kit_image_reset();
  kit_render3d_reset();
  kit_render_reset();
  kit_audio_reset();
  kit_files_reset();
  close_window();
  kit_core().initialized = false;
  return 0;
}

int PumpWindowMessages(void) {
  WindowState& s = ws();
  ++s.pump_count;
  if (s.scripted) {
    if (kit_virtual_clock()) KitTestAdvanceClock(15);
    run_script_frame();
  }
  if (s.window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: s.closed = true; break;
        case SDL_WINDOWEVENT: s.size_stale = true; break;
        case SDL_SYSWMEVENT:
          if (kit_x11_is_resize(e.syswm.msg, s.window)) s.size_stale = true;
          break;
        case SDL_CONTROLLERDEVICEADDED: open_first_pad(); break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (s.pad && e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.pad))) {
            SDL_GameControllerClose(s.pad);
            s.pad = nullptr;
            open_first_pad();
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          key_event(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0,
                    (e.key.keysym.mod & KMOD_ALT) || alt_held());
          break;
        default: break;
      }
    }
    take_snapshot(SDL_GetKeyboardState(nullptr));
    s.pad_bits = read_pad() | s.test_pad_bits;
  } else {
    take_snapshot(nullptr);
    s.pad_bits = s.test_pad_bits;
  }
  if (s.close_requested) s.closed = true;
  return s.closed ? 1 : 0;
}

int IsKeyDown(int key) {
  if (key <= 0 || key >= KEY_COUNT) return 0;
  return ws().keys[key] ? 1 : 0;
}

int GetPadInputBits(int pad) {
  if (pad != PAD_ID_FIRST) return 0;
  return ws().pad_bits;
}

int SetDrawTarget(int target) {
  kit_trace("SetDrawTarget", "%d", target);
  if (target != -2) return -1;
  extern void kit_render3d_reset_projection();
  kit_render3d_reset_projection();
  if (kit_has_gl()) kit_render_bind_target();
  return 0;
}

int ClearDrawTarget(int flag) {
  kit_trace("ClearDrawTarget", "%d", flag);
  if (kit_has_gl()) {
    WindowState& s = ws();
    if (s.window) {
      const char* driver = SDL_GetCurrentVideoDriver();
      int w = 0, h = 0;
      window_pixels(&w, &h);
      kit_render_set_window(w, h, driver && strcmp(driver, "offscreen") == 0);
    }
    kit_render_clear();
  }
  return 0;
}

int PresentBackBuffer(void) {
  kit_trace("PresentBackBuffer", "");
  WindowState& s = ws();
  if (!s.window || !s.gl) return 0;
  if (s.scripted) {
    bool screenshot_soon = false;
    for (long ahead = 1; ahead <= 2; ++ahead) {
      auto range = s.script.equal_range(s.pump_count + ahead);
      for (auto it = range.first; it != range.second; ++it)
        if (it->second.kind == ScriptEvent::SCREENSHOT) screenshot_soon = true;
    }
    if (screenshot_soon) kit_render_read_pixels(&s.presented);
  }
  int w, h;
  window_pixels(&w, &h);
  kit_render_present(w, h);
  SDL_GL_SwapWindow(s.window);
  kit_render_bind_target();
  record_frame_time(s.pump_count);
  return 0;
}

void KitTestSetKey(int key, bool down) {
  if (key <= 0 || key >= KEY_COUNT) return;
  test_key_event(kScancodes[key], down);
  ws().keys[key] = down && !ws().window_owns[kScancodes[key]];
}

bool KitTestKeyEvent(const char* name, bool down) {
  int scancode = name ? scancode_from_name(name) : 0;
  if (!scancode) return false;
  test_key_event(scancode, down);
  return true;
}

int KitTestFullscreenToggles() { return ws().fullscreen_toggles; }

void KitTestSetPadBits(int bits) {
  ws().test_pad_bits = bits;
  ws().pad_bits = bits;
}

void KitTestReleaseInput() {
  WindowState& s = ws();
  for (bool& k : s.test_keys) k = false;
  for (bool& k : s.window_owns) k = false;
  for (bool& k : s.keys) k = false;
  s.test_pad_bits = s.pad_bits = 0;
}

void KitTestRequestClose() { ws().close_requested = true; }

bool KitTestReadBackBuffer(std::vector<uint8_t>* rgb, int* width, int* height) {
  if (!kit_has_gl()) return false;
  if (width) *width = kit_core().screen_width;
  if (height) *height = kit_core().screen_height;
  return kit_render_read_pixels(rgb);
}

bool KitTestSavePng(const char* host_path) {
  std::vector<uint8_t> rgb;
  int w, h;
  if (!KitTestReadBackBuffer(&rgb, &w, &h)) return false;
  return kit_save_png(host_path, rgb, w, h);
}
