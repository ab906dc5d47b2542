// Stands between the game and spawn_enemy (the story tests are linked with
// --wrap for it) and records each call before passing it on.
#include "story/spawn_spy.h"

extern "C" void __real__Z11spawn_enemyiffff(int32_t kind, float x, float y, float z, float facing);

std::vector<SpawnCall>& spawn_calls() {
  static std::vector<SpawnCall> calls;
  return calls;
}

extern "C" void __wrap__Z11spawn_enemyiffff(int32_t kind, float x, float y, float z, float facing) {
  spawn_calls().push_back({kind, x, y, z, facing});
  __real__Z11spawn_enemyiffff(kind, x, y, z, facing);
}
