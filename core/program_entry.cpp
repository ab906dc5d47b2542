// The executable's entry: the game ignores its command line. Scripted runs
// (ORVANTA_KIT_SCRIPT) may also dump the game's state, warp and spawn.
#include "core/main_loop.h"
#include "core/state_dump.h"

int main(int, char**) {
  register_script_commands();
  return WinMain(nullptr, nullptr, nullptr, 1);
}
