// The executable's entry: the game ignores its command line.
#include "core/main_loop.h"

int main(int, char**) { return WinMain(nullptr, nullptr, nullptr, 1); }
