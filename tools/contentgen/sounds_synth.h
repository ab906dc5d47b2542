// Small synthesizer shared by the sound-effect and music families: a
// deterministic noise source, oscillators, one-pole filters and the check
// that a game file decodes through the kit.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

const int kRate = 22050;  // effects and music are mono at this rate
const double kPi = 3.14159265358979323846;

// Noise and choices must not depend on the C library's rand().
struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }  // 0..1
  double signed_unit() { return unit() * 2.0 - 1.0; }           // -1..1
  int below(int n) { return n <= 0 ? 0 : (int)(next() % (uint32_t)n); }
};

enum Wave { SINE, SQUARE, SAW, TRIANGLE, NOISE };

// One cycle of a wave at phase 0..1 (NOISE draws from the generator).
inline double wave_at(Wave w, double phase, Random& rng) {
  switch (w) {
    case SINE: return std::sin(2.0 * kPi * phase);
    case SQUARE: return phase < 0.5 ? 0.8 : -0.8;
    case SAW: return 2.0 * phase - 1.0;
    case TRIANGLE: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case NOISE: return rng.signed_unit();
  }
  return 0.0;
}

inline uint32_t hash_name(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Scales a mix so that its loudest sample sits at `peak` (0..1) and returns
// signed 16-bit samples.
std::vector<int16_t> normalise(const std::vector<double>& mix, double peak);

// Loads a game path through the kit (headless, so no device is needed) and
// reports whether it decoded to an audible sound; *seconds gets its length.
bool decodes_through_kit(const std::string& game_dir, const char* game_path, double* seconds);

}  // namespace synth
