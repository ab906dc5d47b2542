/* Logs the time between buffer swaps of a run: LD_PRELOAD it into the game
 * with ORVANTA_SWAP_LOG=<file>; each line is one frame's duration in
 * microseconds (from the previous swap's return to this one's). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = NULL;
  static FILE* log = NULL;
  static double last = 0.0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (!log) {
    const char* path = getenv("ORVANTA_SWAP_LOG");
    log = fopen(path ? path : "/dev/null", "w");
  }
  real(window);
  double t = now_us();
  if (last > 0.0 && log) fprintf(log, "%.0f\n", t - last);
  last = t;
}
