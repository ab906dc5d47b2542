// The millisecond clock (real or virtual) and the random number generator.
#include <time.h>

#include <cstdlib>
#include <deque>
#include <random>

#include "kit/internal.h"

namespace {

struct TimeState {
  bool virtual_clock = false;
  uint32_t virtual_tick = 100000;  // like a machine that has been up a while
  std::mt19937 rng{12345};
  std::deque<int> pushed;
};

TimeState make_state() {
  TimeState s;
  const char* vc = getenv("ORVANTA_KIT_VIRTUAL_CLOCK");
  const char* real = getenv("ORVANTA_KIT_REAL_CLOCK");
  // Virtual when headless or when the virtual-clock variable starts with '1'. A real-clock
  // variable starting with '1' overrides both.
  s.virtual_clock = (kit_headless() || (vc && *vc == '1')) && !(real && *real == '1');
  const char* seed = getenv("ORVANTA_KIT_SEED");
  // The seed is read as decimal; text that is not a number gives 0.
  if (seed && *seed) s.rng.seed((uint32_t)strtoul(seed, nullptr, 10));
  return s;
}

TimeState& ts() {
  static TimeState s = make_state();
  return s;
}

}  // namespace

// Rebuilds from the environment, which drops pushed values, resets the tick and reseeds.
void kit_time_reset() { ts() = make_state(); }

// Seeds the generator at start-up unless a seed was given.
void kit_time_seed_at_start() {
  const char* seed = getenv("ORVANTA_KIT_SEED");
  if (seed && *seed) return;
  if (kit_headless() || ts().virtual_clock) return;  // deterministic runs keep the fixed seed
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  ts().rng.seed((uint32_t)(t.tv_nsec ^ t.tv_sec));
}

uint32_t GetTickCount(void) {
  if (ts().virtual_clock) return ts().virtual_tick;
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  // Milliseconds of the monotonic clock, truncated to 32 bits, so the value wraps about every 49.7
  // days.
  return (uint32_t)((uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u);
}

bool kit_virtual_clock() { return ts().virtual_clock; }

int GetRandomUpTo(int max) {
  int v;
  // Pushed values are used first, in push order, and clamped to 0..max. With a negative max only
  // the lower clamp applies.
  if (!ts().pushed.empty()) {
    v = ts().pushed.front();
    ts().pushed.pop_front();
    if (v < 0) v = 0;
    if (max >= 0 && v > max) v = max;
  } else if (max <= 0) {
    v = 0;
  } else {
    std::uniform_int_distribution<int> dist(0, max);
    v = dist(ts().rng);
  }
  kit_trace("GetRandomUpTo", "%d -> %d", max, v);
  return v;
}

void KitTestUseVirtualClock(bool on) { ts().virtual_clock = on; }
void KitTestSetTick(uint32_t tick) { ts().virtual_tick = tick; }
void KitTestAdvanceClock(uint32_t ms) { ts().virtual_tick += ms; }
void KitTestPushRandom(int value) { ts().pushed.push_back(value); }
void KitTestSeedRandom(uint32_t seed) { ts().rng.seed(seed); }

uint64_t kit_slept_ns = 0;

int SleepUntilTick(uint32_t tick) {
  if (ts().virtual_clock) return 0;
  uint32_t now = GetTickCount();
  // The signed difference survives wrap: tick 5 with now 0xFFFFFFFE gives 7.
  int32_t remaining = (int32_t)(tick - now);
  if (remaining <= 0) return 0;
  if (remaining > 1000) remaining = 1000;
  // Sleep to the millisecond boundary at which the tick reaches `tick`.
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  uint64_t now_ns = (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec;
  // Targets a whole millisecond; for example, now at 10.3 ms with 5 remaining gives 15 ms.
  uint64_t target_ns = (now_ns / 1000000ull + (uint64_t)remaining) * 1000000ull;
  struct timespec until = {(time_t)(target_ns / 1000000000ull), (long)(target_ns % 1000000000ull)};
  // Retries after an interruption until the absolute time is reached.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
  clock_gettime(CLOCK_MONOTONIC, &t);
  // Adds the real time slept, measured against the clock.
  kit_slept_ns += (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec - now_ns;
  return 0;
}
