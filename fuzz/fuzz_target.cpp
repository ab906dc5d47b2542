// One input file of a kind the game reads, put where the game reads it, then
// the game (or the kit, for models and images) uses it as in play:
//
//   orvanta_fuzz TARGET FILE
//
// TARGET: save, system, keyconfig, map, script, x, mqo, png. The game runs
// headless on the virtual clock in a game folder of its own
// (ORVANTA_FUZZ_WORK, default /tmp/orvanta-fuzz-TARGET-UID) whose content is
// the generated content (ORVANTA_GAME_DIR) by symbolic links, except the one
// file under test. Built with afl-g++ it is a coverage-guided fuzz target;
// built with the sanitizers it replays the kept inputs.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/state_dump.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tests/read_all.h"

namespace {

bool write_file(const std::string& path, const std::string& data) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(data.data(), 1, data.size(), f);
  fclose(f);
  return true;
}

// Makes `work` mirror `real` by symbolic links, with `rel` (a/b/c) a regular
// file holding `data`. The folders on the way to it are real folders.
void overlay(const std::string& real, const std::string& work, const std::string& rel,
             const std::string& data) {
  mkdir(work.c_str(), 0755);
  const size_t slash = rel.find('/');
  const std::string head = rel.substr(0, slash);
  if (DIR* d = opendir(real.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == ".." || name == head) continue;
      const std::string link = work + "/" + name;
      struct stat st;
      if (lstat(link.c_str(), &st) != 0) symlink((real + "/" + name).c_str(), link.c_str());
    }
    closedir(d);
  }
  const std::string target = work + "/" + head;
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(target.c_str());
  if (slash == std::string::npos) {
    write_file(target, data);
  } else {
    overlay(real + "/" + head, target, rel.substr(slash + 1), data);
  }
}

// One frame on the virtual clock with these keys held.
void step(std::initializer_list<int> keys = {}) {
  KitTestReleaseInput();
  for (int k : keys) KitTestSetKey(k, true);
  KitTestAdvanceClock(15);
  run_frame();
}

void press(int key, int settle) {
  step({key});
  for (int i = 0; i < settle; ++i) step();
}

// From the title into a new game, as a player starts one.
void start_new_game() {
  for (int i = 0; i < 90; ++i) step();
  press(KEY_UP, 18);
  press(KEY_RETURN, 90);
}

// A walk with every bound key pressed in turn: moves, decide, cancel, menu,
// spells, stones, turning, looking, the camera, pause and zoom.
void play(int frames) {
  static const int keys[] = {KEY_UP, KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_RETURN, KEY_Z,
                             KEY_X, KEY_S, KEY_X, KEY_A, KEY_X, KEY_C, KEY_D, KEY_Q,
                             KEY_W, KEY_E, KEY_LSHIFT, KEY_SPACE, KEY_NUMPAD7, KEY_NUMPAD3,
                             KEY_F6, KEY_F7, KEY_F2, KEY_F2, KEY_X};
  int i = 0;
  for (int f = 0; f < frames; f += 6) {
    press(keys[i % (int)(sizeof keys / sizeof keys[0])], 5);
    ++i;
  }
  KitTestSetPadBits(0xff);
  step();
  KitTestSetPadBits(0);
  step();
}

bool start_game() {
  if (initialise_game() != 0) return false;
  return true;
}

// Game paths of the files under test.
const char* const kSave = "save/data05.svd";
const char* const kSystem = "save/systemdata.svd";
const char* const kKeyConfig = "configdata.svd";
const char* const kMap = "map/rozesiro/map1_1.txt";
const char* const kBody = "rose/rose02x.x";
const char* const kRoom = "map/rozesiro/map1_1.mqo";
const char* const kImage = "menu/hpgage.png";

// The kit's model operations on a loaded model: what the game does with one.
void use_model(ModelHandle m) {
  if (m < 0) return;
  ModelHandle c = CloneModel(m);
  SetModelPosition(m, Vector3{100.0f, 0.0f, -50.0f});
  SetModelScale(m, Vector3{1.5f, 1.5f, 1.5f});
  SetModelRotation(m, Vector3{0.1f, 2.0f, 0.0f});
  const int meshes = GetModelMeshCount(m);
  for (int i = -1; i <= meshes && i < 64; ++i) {
    GetModelMeshMin(m, i);
    GetModelMeshMax(m, i);
    IsModelMeshTranslucent(m, i);
    SetModelMeshVisible(m, i, i & 1);
    DrawModelMesh(m, i);
  }
  const int frames = GetModelFrameCount(m);
  for (int i = -1; i <= frames && i < 64; ++i) {
    GetModelFramePosition(m, i);
    Matrix4 local = GetModelFrameLocalMatrix(m, i);
    SetModelFrameLocalMatrix(m, i, local);
    ResetModelFrameLocalMatrix(m, i);
  }
  for (int anim = -1; anim < 4; ++anim) {
    const int attach = AttachModelAnimation(m, anim, m, 1);
    if (attach < 0) continue;
    const float length = GetAttachedAnimationLength(m, attach);
    for (float t = -1.0f; t < length + 2.0f && t < 400.0f; t += 7.5f) {
      SetAttachedAnimationTime(m, attach, t);
      SetAttachedAnimationWeight(m, attach, 0.5f);
      DrawModel(m);
    }
    GetAttachedAnimationIndex(m, attach);
    DetachModelAnimation(m, attach);
  }
  DrawModel(m);
  for (int frame = -1; frame < 2; ++frame) {
    if (BuildModelCollision(m, frame, 8, 8, 8) < 0) continue;
    HitPolygonList sphere = CollideModelSphere(m, frame, Vector3{0, 0, 0}, 300.0f);
    ReleaseCollisionResult(&sphere);
    HitPolygonList capsule =
        CollideModelCapsule(m, frame, Vector3{-500, 0, 0}, Vector3{500, 100, 0}, 100.0f);
    ReleaseCollisionResult(&capsule);
    CollideModelSegment(m, frame, Vector3{0, 1000, 0}, Vector3{0, -1000, 0});
  }
  if (c >= 0) {
    DrawModel(c);
    DeleteModelHandle(c);
  }
  DeleteModelHandle(m);
}

void use_image(const char* game_path) {
  GraphHandle g = LoadGraphFile(game_path, 0);
  if (g >= 0) {
    int w = 0, h = 0;
    GetGraphSize(g, &w, &h);
    DrawGraphAt(10, 10, g, 1);
    DrawGraphPart(0, 0, 1, 1, w / 2 + 1, h / 2 + 1, g, 1, 0);
    DrawGraphStretched(0, 0, 799, 599, g, 0);
    DrawGraphMirrored(5, 5, g, 1);
    DeleteGraphHandle(g);
  }
  GraphHandle sheet[16];
  LoadGraphSheet(game_path, 16, 4, 4, 8, 8, sheet);
  for (GraphHandle s : sheet)
    if (s >= 0) {
      DrawGraphAt(0, 0, s, 1);
      DeleteGraphHandle(s);
    }
}

// Script lines that would write outside the work folder are left out: a
// screenshot or dump path with a slash.
std::string confine_script(const std::string& text) {
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line = text.substr(start, end - start);
    start = end + 1;
    long frame;
    char cmd[64], arg[900] = "";
    const std::string cut = line.substr(0, 1000);
    if (sscanf(cut.c_str(), "%ld %63s %899s", &frame, cmd, arg) >= 2 &&
        (strcmp(cmd, "screenshot") == 0 || strcmp(cmd, "dump") == 0) &&
        (strchr(arg, '/') || strchr(arg, '\\') || arg[0] == '.'))
      continue;
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s save|system|keyconfig|map|script|x|mqo|png FILE\n", argv[0]);
    return 2;
  }
  const std::string target = argv[1];
  // "seeds DIR": a save and a system-settings file of a new game, written
  // into DIR as first inputs.
  const bool seeds = target == "seeds";
  const std::string data = seeds ? std::string() : read_all(argv[2]);
  const char* real_env = getenv("ORVANTA_GAME_DIR");
  std::string real = real_env && *real_env ? real_env : ".";
  char resolved[4096];
  if (realpath(real.c_str(), resolved)) real = resolved;
  std::string work;
  if (const char* w = getenv("ORVANTA_FUZZ_WORK"); w && *w) {
    work = w;
  } else {
    work = "/tmp/orvanta-fuzz-" + target + "-" + std::to_string(getuid());
  }

  const char* rel = target == "save"        ? kSave
                    : target == "system"    ? kSystem
                    : target == "keyconfig" ? kKeyConfig
                    : target == "map"       ? kMap
                    : target == "x"         ? kBody
                    : target == "mqo"       ? kRoom
                    : target == "png"       ? kImage
                    : target == "script"    ? "script.txt"
                    : seeds                 ? "seeds.txt"
                                            : nullptr;
  if (!rel) {
    fprintf(stderr, "unknown target %s\n", target.c_str());
    return 2;
  }
  overlay(real, work, rel, target == "script" ? confine_script(data) : data);
  if (chdir(work.c_str()) != 0) return 2;

  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();
  KitTestEnableTrace(false);
  KitTestSetGameDir(work.c_str());
  KitTestUseVirtualClock(true);
  KitTestSeedRandom(1);

  if (target == "script") {
    // The kit reads the script when the game starts; the game's commands
    // (dump, warp, spawn) answer it.
    setenv("ORVANTA_KIT_SCRIPT", (work + "/script.txt").c_str(), 1);
    register_script_commands();
    if (!start_game()) return 0;
    for (int f = 0; f < 400 && main_loop_continues(); ++f) {
      KitTestAdvanceClock(15);
      run_frame();
    }
    shut_down_game();
    return 0;
  }
  if (target == "x" || target == "mqo" || target == "png") {
    // The kit's own use first, then the game's: the file as the heroine's
    // body, a room of the first floor, or a picture of the HUD.
    InitializeLibrary();
    std::string game_path = ".\\" + std::string(rel);
    for (char& ch : game_path)
      if (ch == '/') ch = '\\';
    if (target == "png") use_image(game_path.c_str());
    else use_model(LoadModelFile(game_path.c_str()));
    ShutdownLibrary();
    KitTestReset();
    KitTestSetGameDir(work.c_str());
    KitTestUseVirtualClock(true);
  }
  if (!start_game()) return 0;
  start_new_game();
  if (seeds) {
    save_slot = 4;
    save_game();
    save_system_settings();
    mkdir(argv[2], 0755);
    write_file(std::string(argv[2]) + "/save.svd", read_all(work + "/" + kSave));
    write_file(std::string(argv[2]) + "/system.svd", read_all(work + "/" + kSystem));
    shut_down_game();
    return 0;
  }
  if (target == "save") {
    save_slot = 4;
    read_save_summaries();
    if (load_game()) handle_field_request();
  } else if (target == "map" || target == "mqo") {
    script_warp(1, 0, 37, 37);
    for (int i = 0; i < 30; ++i) step();
  }
  play(target == "save" || target == "map" ? 300 : 160);
  shut_down_game();
  return 0;
}
