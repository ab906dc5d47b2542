// The game's sound effects: one short synthesized WAV per effect of the
// game's effect table (clicks, chimes, thuds, sweeps, noise bursts), and the
// check that every file the table names exists and decodes through the kit.
#include <cstdio>
#include <cstring>
#include <map>

#include "core/sound.h"
#include "platform/kit_test.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/sounds_synth.h"

namespace synth {

std::vector<int16_t> normalise(const std::vector<double>& mix, double peak) {
  double top = 0.0;
  for (double v : mix) top = std::fmax(top, std::fabs(v));
  double gain = top > 0.0 ? peak * 32767.0 / top : 0.0;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = (int16_t)std::lround(mix[i] * gain);
  return out;
}

// Loads the file through the kit in headless mode and asks for its decoded length and peak. It
// succeeds only for a valid handle with at least one frame and a peak above 1000, so a file that
// decodes to near silence also fails. The length in seconds is written only on success, and the
// handle is released on every path.
bool decodes_through_kit(const std::string& game_dir, const char* game_path, double* seconds) {
  KitTestSetMode(KIT_MODE_HEADLESS);  // no device: decoding is all that is wanted
  KitTestEnableTrace(false);
  KitTestSetGameDir(game_dir.c_str());
  SoundHandle h = LoadSoundFile(game_path, 1, -1);
  KitTestSoundInfo info;
  // Short-circuiting means the info is read only for a valid handle, and the frame and peak checks
  // run only once the info call has succeeded.
  bool ok = h > 0 && KitTestGetSoundInfo(h, &info) && info.frames > 0 && info.peak > 1000;
  if (ok && seconds) *seconds = (double)info.frames / KitTestAudioRate();
  DeleteSoundHandle(h);
  return ok;
}

}  // namespace synth

namespace {

using synth::NOISE;
using synth::SAW;
using synth::SINE;
using synth::SQUARE;
using synth::TRIANGLE;

// One voice of an effect. For NOISE the two frequencies are the cutoff of a
// low-pass filter at the start and at the end, which makes the difference
// between a hiss, a thud and a rumble.
struct Layer {
  // NOISE makes the layer filtered noise; any other wave is an oscillator driven by a running
  // phase.
  synth::Wave wave;
  float f0, f1;           // Hz at the start and at the end (exponential glide)
  float start, length;    // seconds
  float attack;           // seconds to full level
  bool sustain;           // hold, then fade over the last third; else decay at once
  // Linear weight of this layer in the mix. A layer whose amp is zero or negative is skipped, and
  // so is every unused slot of a recipe, since aggregate initialisation leaves it zeroed.
  float amp;
  // The frequency is multiplied by 1 + depth * sin(2π · hz · t); a depth of 0 turns vibrato off.
  float vibrato_hz, vibrato_depth;
  // A value of zero or less is treated as a single play.
  int repeats;            // played this many times ...
  float gap;              // ... this many seconds apart
};

// The stem is matched against the effect's file name with its directory and extension removed. At
// most four layers are allowed.
struct EffectRecipe {
  const char* stem;
  Layer layers[4];
};

// Short names for the sustain field, so each table row stays on one line.
const bool H = true, D = false;  // sustained / decaying

// clang-format off
const EffectRecipe kEffects[] = {
  {"sya",        {{NOISE, 800, 6000, 0, 0.28f, 0.12f, D, 1.0f, 0, 0, 1, 0}}},
  {"rengeki",    {{SQUARE, 240, 90, 0, 0.07f, 0.002f, D, 0.8f, 0, 0, 3, 0.1f},
                  {NOISE, 2500, 600, 0, 0.05f, 0.001f, D, 0.6f, 0, 0, 3, 0.1f}}},
  {"bajyogon2",  {{NOISE, 3000, 150, 0, 1.0f, 0.005f, D, 1.0f, 0, 0, 1, 0},
                  {SINE, 90, 30, 0, 0.7f, 0.005f, D, 0.9f, 0, 0, 1, 0}}},
  {"gou",        {{NOISE, 500, 900, 0, 0.8f, 0.15f, H, 1.0f, 0, 0, 1, 0},
                  {SAW, 85, 65, 0, 0.8f, 0.15f, H, 0.4f, 6, 0.05f, 1, 0}}},
  {"toru2",      {{SINE, 880, 880, 0, 0.15f, 0.003f, D, 0.7f, 0, 0, 1, 0},
                  {SINE, 1320, 1320, 0.08f, 0.3f, 0.003f, D, 0.7f, 0, 0, 1, 0}}},
  {"reonn2",     {{SINE, 1046, 1046, 0, 0.9f, 0.005f, D, 0.8f, 5, 0.004f, 1, 0},
                  {SINE, 2093, 2093, 0, 0.5f, 0.005f, D, 0.3f, 0, 0, 1, 0},
                  {TRIANGLE, 1568, 1568, 0.05f, 0.7f, 0.005f, D, 0.3f, 0, 0, 1, 0}}},
  {"porin",      {{SINE, 300, 950, 0, 0.13f, 0.003f, D, 1.0f, 0, 0, 1, 0}}},
  {"thunder",    {{NOISE, 8000, 200, 0, 1.3f, 0.002f, D, 1.0f, 0, 0, 1, 0},
                  {SINE, 55, 40, 0.05f, 1.2f, 0.05f, D, 0.6f, 0, 0, 1, 0}}},
  {"thunder2",   {{NOISE, 1200, 120, 0, 1.2f, 0.05f, D, 1.0f, 0, 0, 2, 0.35f},
                  {SINE, 45, 35, 0, 1.5f, 0.1f, D, 0.7f, 0, 0, 1, 0}}},
  {"zubesi",     {{NOISE, 4000, 800, 0, 0.08f, 0.001f, D, 0.8f, 0, 0, 1, 0},
                  {SQUARE, 160, 55, 0, 0.14f, 0.002f, D, 0.7f, 0, 0, 1, 0}}},
  {"mgunmiu",    {{SQUARE, 700, 250, 0, 0.06f, 0.002f, D, 0.7f, 0, 0, 5, 0.07f}}},
  {"on09",       {{TRIANGLE, 700, 700, 0, 0.12f, 0.002f, D, 0.8f, 0, 0, 1, 0},
                  {TRIANGLE, 1400, 1400, 0.06f, 0.14f, 0.002f, D, 0.6f, 0, 0, 1, 0}}},
  {"levelup",    {{SQUARE, 523, 523, 0, 0.14f, 0.003f, D, 0.5f, 0, 0, 1, 0},
                  {SQUARE, 659, 659, 0.1f, 0.14f, 0.003f, D, 0.5f, 0, 0, 1, 0},
                  {SQUARE, 784, 784, 0.2f, 0.14f, 0.003f, D, 0.5f, 0, 0, 1, 0},
                  {SQUARE, 1046, 1046, 0.3f, 0.5f, 0.003f, H, 0.5f, 6, 0.01f, 1, 0}}},
  {"way",        {{SINE, 440, 660, 0, 0.45f, 0.03f, H, 0.8f, 6, 0.03f, 1, 0}}},
  {"decide1",    {{SINE, 784, 784, 0, 0.18f, 0.002f, D, 0.7f, 0, 0, 1, 0},
                  {SINE, 1175, 1175, 0.07f, 0.35f, 0.002f, D, 0.7f, 0, 0, 1, 0},
                  {TRIANGLE, 2350, 2350, 0.07f, 0.2f, 0.002f, D, 0.15f, 0, 0, 1, 0}}},
  {"cursor00_c", {{SQUARE, 1250, 1250, 0, 0.035f, 0.001f, D, 0.6f, 0, 0, 1, 0}}},
  {"eat1",       {{NOISE, 1800, 900, 0, 0.07f, 0.005f, D, 1.0f, 0, 0, 3, 0.12f},
                  {SINE, 220, 180, 0, 0.06f, 0.003f, D, 0.4f, 0, 0, 3, 0.12f}}},
  {"magic3",     {{SINE, 400, 1600, 0, 0.65f, 0.05f, H, 0.7f, 9, 0.02f, 1, 0},
                  {SINE, 1600, 3200, 0.1f, 0.55f, 0.05f, H, 0.3f, 11, 0.02f, 1, 0}}},
  {"baga",       {{NOISE, 5000, 300, 0, 0.6f, 0.002f, D, 1.0f, 0, 0, 1, 0},
                  {SINE, 110, 40, 0, 0.45f, 0.002f, D, 0.8f, 0, 0, 1, 0}}},
  {"kan",        {{SINE, 1800, 1800, 0, 0.5f, 0.001f, D, 0.7f, 0, 0, 1, 0},
                  {SINE, 2650, 2650, 0, 0.35f, 0.001f, D, 0.5f, 0, 0, 1, 0},
                  {NOISE, 9000, 9000, 0, 0.01f, 0.0005f, D, 0.5f, 0, 0, 1, 0}}},
  {"sword3",     {{NOISE, 1500, 7000, 0, 0.15f, 0.06f, D, 0.7f, 0, 0, 1, 0},
                  {SINE, 2400, 2400, 0.1f, 0.35f, 0.001f, D, 0.5f, 0, 0, 1, 0},
                  {SINE, 3700, 3700, 0.1f, 0.2f, 0.001f, D, 0.25f, 0, 0, 1, 0}}},
  {"kan2",       {{SINE, 1300, 1300, 0, 0.4f, 0.001f, D, 0.7f, 0, 0, 1, 0},
                  {SINE, 3100, 3100, 0, 0.25f, 0.001f, D, 0.4f, 0, 0, 1, 0},
                  {SQUARE, 650, 650, 0, 0.05f, 0.001f, D, 0.2f, 0, 0, 1, 0}}},
  {"beam4",      {{SAW, 1500, 300, 0, 0.5f, 0.01f, H, 0.6f, 30, 0.05f, 1, 0}}},
  {"beemmiu",    {{SQUARE, 300, 1800, 0, 0.35f, 0.01f, H, 0.6f, 0, 0, 1, 0}}},
  {"gekiha1",    {{NOISE, 3000, 400, 0, 0.3f, 0.002f, D, 0.9f, 0, 0, 1, 0},
                  {SINE, 600, 80, 0, 0.5f, 0.005f, D, 0.8f, 0, 0, 1, 0}}},
  {"miumagic",   {{TRIANGLE, 660, 660, 0, 0.5f, 0.03f, H, 0.6f, 12, 0.03f, 1, 0},
                  {SINE, 990, 990, 0.05f, 0.45f, 0.03f, H, 0.4f, 12, 0.03f, 1, 0}}},
  {"ice",        {{SINE, 2600, 2600, 0, 0.25f, 0.001f, D, 0.6f, 0, 0, 3, 0.07f},
                  {SINE, 3900, 3900, 0.035f, 0.2f, 0.001f, D, 0.4f, 0, 0, 3, 0.07f}}},
  {"tama1b",     {{SQUARE, 900, 300, 0, 0.15f, 0.002f, D, 0.7f, 0, 0, 1, 0}}},
  {"atk01",      {{SINE, 140, 50, 0, 0.16f, 0.002f, D, 1.0f, 0, 0, 1, 0},
                  {NOISE, 2500, 500, 0, 0.05f, 0.001f, D, 0.6f, 0, 0, 1, 0}}},
  {"hokou_0",    {{NOISE, 700, 300, 0, 0.05f, 0.002f, D, 0.8f, 0, 0, 1, 0},
                  {SINE, 95, 80, 0, 0.05f, 0.002f, D, 0.5f, 0, 0, 1, 0}}},
  {"hokou_g",    {{NOISE, 3500, 2000, 0, 0.09f, 0.02f, D, 0.7f, 0, 0, 1, 0}}},
  {"hokou_m",    {{SQUARE, 1800, 1800, 0, 0.01f, 0.001f, D, 0.4f, 0, 0, 1, 0},
                  {SINE, 1500, 1500, 0, 0.15f, 0.001f, D, 0.35f, 0, 0, 1, 0}}},
  {"kyushu",     {{SINE, 1200, 300, 0, 0.5f, 0.02f, H, 0.7f, 8, 0.03f, 1, 0},
                  {NOISE, 2000, 500, 0, 0.5f, 0.1f, H, 0.25f, 0, 0, 1, 0}}},
  {"tchakuti_0", {{SINE, 100, 40, 0, 0.25f, 0.002f, D, 1.0f, 0, 0, 1, 0},
                  {NOISE, 900, 200, 0, 0.12f, 0.002f, D, 0.6f, 0, 0, 1, 0}}},
  {"tchakuti_1", {{SINE, 170, 60, 0, 0.2f, 0.002f, D, 0.9f, 0, 0, 1, 0},
                  {NOISE, 2500, 400, 0, 0.1f, 0.002f, D, 0.7f, 0, 0, 1, 0}}},
  {"tama_i",     {{SINE, 2000, 1200, 0, 0.2f, 0.002f, D, 0.6f, 0, 0, 1, 0},
                  {SINE, 3000, 3000, 0, 0.15f, 0.002f, D, 0.3f, 0, 0, 1, 0}}},
  {"tama_w",     {{NOISE, 600, 4000, 0, 0.3f, 0.08f, D, 0.9f, 0, 0, 1, 0}}},
  {"hokaku",     {{TRIANGLE, 440, 440, 0, 0.12f, 0.003f, D, 0.6f, 0, 0, 1, 0},
                  {TRIANGLE, 554, 554, 0.1f, 0.12f, 0.003f, D, 0.6f, 0, 0, 1, 0},
                  {TRIANGLE, 659, 659, 0.2f, 0.4f, 0.003f, H, 0.6f, 0, 0, 1, 0},
                  {TRIANGLE, 880, 880, 0.2f, 0.4f, 0.003f, H, 0.3f, 0, 0, 1, 0}}},
  {"houkou",     {{SAW, 110, 75, 0, 1.0f, 0.08f, H, 0.6f, 5, 0.06f, 1, 0},
                  {NOISE, 400, 200, 0, 1.0f, 0.1f, H, 0.5f, 0, 0, 1, 0}}},
  {"waap",       {{SINE, 200, 1200, 0, 0.8f, 0.05f, H, 0.7f, 7, 0.12f, 1, 0},
                  {TRIANGLE, 400, 2400, 0, 0.8f, 0.05f, H, 0.25f, 7, 0.12f, 1, 0}}},
  {"wood",       {{TRIANGLE, 420, 400, 0, 0.08f, 0.001f, D, 0.9f, 0, 0, 2, 0.15f},
                  {NOISE, 1500, 1500, 0, 0.02f, 0.001f, D, 0.4f, 0, 0, 2, 0.15f}}},
  {"umaasi",     {{NOISE, 900, 400, 0, 0.05f, 0.002f, D, 0.8f, 0, 0, 4, 0.13f},
                  {SINE, 180, 120, 0, 0.05f, 0.002f, D, 0.6f, 0, 0, 4, 0.13f}}},
};
// clang-format on

// Adds one play of a layer starting at `offset` seconds.
void render_layer(const Layer& l, double offset, synth::Random& rng, std::vector<double>* mix) {
  // Start and length are rounded to whole samples. The mix only grows, padded with zeros, so
  // repeats and layers that overlap add into the same samples.
  size_t first = (size_t)std::lround(offset * synth::kRate);
  size_t count = (size_t)std::lround(l.length * synth::kRate);
  if (mix->size() < first + count) mix->resize(first + count, 0.0);
  double phase = 0.0, low = 0.0;
  for (size_t i = 0; i < count; ++i) {
    double t = (double)i / synth::kRate;
    double along = t / l.length;
    // Exponential glide: f = f0 · (f1/f0)^along. For 800 to 6000 Hz, the halfway point is sqrt(800
    // · 6000) ≈ 2191 Hz.
    double f = l.f0 * std::pow((double)l.f1 / l.f0, along);
    if (l.vibrato_depth > 0) f *= 1.0 + l.vibrato_depth * std::sin(2.0 * synth::kPi * l.vibrato_hz * t);
    double s;
    if (l.wave == NOISE) {
      // One-pole low-pass with coefficient a = 1 − exp(−2π f / rate), where f is the cutoff at
      // this moment. A higher cutoff brings a closer to 1 and lets more hiss through. Doubling the
      // result makes up for the level the filter takes away.
      double a = 1.0 - std::exp(-2.0 * synth::kPi * f / synth::kRate);
      low += a * (rng.signed_unit() - low);
      s = low * 2.0;
    } else {
      s = synth::wave_at(l.wave, phase, rng);
      phase += f / synth::kRate;
      // Keeps the phase in [0, 1), which is the range wave_at is fed.
      phase -= std::floor(phase);
    }
    // A linear rise during the attack; with no attack the level starts at 1.
    double env = l.attack > 0 && t < l.attack ? t / l.attack : 1.0;
    if (t >= l.attack) {
      // rest runs from 0 to 1 over the time after the attack. The fmax keeps the division finite
      // when the attack fills the whole length.
      double rest = (t - l.attack) / std::fmax(1e-6, l.length - l.attack);
      // A sustained layer holds full level until rest reaches 0.66, then falls linearly to 0 at
      // the end. A decaying layer follows exp(−6.9 · rest), which is about 0.001 at the end.
      env = l.sustain ? (rest < 0.66 ? 1.0 : (1.0 - rest) / 0.34) : std::exp(-6.9 * rest);
    }
    // Over the last 3 ms the envelope is also scaled by the samples left divided by the samples in
    // 3 ms. The final sample is therefore almost silent whatever the envelope is doing.
    double tail = (double)(count - i) / (0.003 * synth::kRate);  // no click at the cut
    if (tail < 1.0) env *= tail;
    (*mix)[first + i] += s * env * l.amp;
  }
}

// Builds a 44-byte RIFF/WAVE header followed by the samples, all little-endian, as 16-bit mono PCM
// at synth::kRate.
std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  b.reserve(44 + samples.size() * 2);
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((uint8_t)(v >> (8 * i)));
  };
  auto u16 = [&b](uint16_t v) {
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
  };
  auto tag = [&b](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back((uint8_t)t[i]);
  };
  uint32_t data = (uint32_t)(samples.size() * 2);
  tag("RIFF");
  // The RIFF size counts everything after this field: the 36 header bytes that remain plus the
  // sample data.
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(synth::kRate);
  // Byte rate is the sample rate times 2 bytes per mono 16-bit frame.
  u32(synth::kRate * 2);
  // Block align is 2 bytes per frame, followed by 16 bits per sample.
  u16(2);
  u16(16);
  tag("data");
  u32(data);
  for (int16_t s : samples) u16((uint16_t)s);
  return b;
}

// A linear search by exact stem; returns nullptr when no recipe matches.
const EffectRecipe* find_recipe(const std::string& stem) {
  for (const EffectRecipe& r : kEffects)
    if (stem == r.stem) return &r;
  return nullptr;
}

// Takes the text between the last slash and the last dot, so "se/sya.wav" gives "sya". With no
// slash, npos + 1 wraps to 0 and the name starts at the beginning. With no dot, the length is huge
// and substr clamps it to the end.
std::string stem_of(const char* game_path) {
  std::string p = content_path(game_path);
  size_t slash = p.rfind('/'), dot = p.rfind('.');
  return p.substr(slash + 1, dot - slash - 1);
}

// Writes one WAV for each filled slot of the effect table. A slot without a recipe is reported and
// fails the run, but the remaining slots are still written.
bool generate_sounds(const std::string& game_dir) {
  bool ok = true;
  for (int id = 1; id <= SOUND_EFFECT_SLOTS; ++id) {
    const char* path = find_sound_effect_path(id);
    if (!path) continue;
    const EffectRecipe* recipe = find_recipe(stem_of(path));
    if (!recipe) {
      fprintf(stderr, "contentgen: no recipe for the effect %s\n", path);
      ok = false;
      continue;
    }
    std::vector<double> mix;
    // The generator is seeded from the stem, so each effect's noise is the same on every build. It
    // is shared by the layers in order, so reordering layers changes the noise.
    synth::Random rng(synth::hash_name(recipe->stem));
    for (const Layer& l : recipe->layers) {
      if (l.amp <= 0) continue;
      // Play k starts at start + k · gap. For rengeki (3 repeats, gap 0.1) both layers start at 0,
      // 0.1 and 0.2 s.
      for (int k = 0; k < (l.repeats > 0 ? l.repeats : 1); ++k) render_layer(l, l.start + k * l.gap, rng, &mix);
    }
    // synth::kRate / 50 samples is 20 ms of silence.
    mix.resize(mix.size() + synth::kRate / 50, 0.0);  // a breath of silence at the end
    // ok comes after the call so that a failure earlier in the run does not stop later files from
    // being written.
    ok = write_content_file(game_dir, content_path(path), wav_bytes(synth::normalise(mix, 0.7))) && ok;
  }
  return ok;
}

// Checks each effect in order: it is present, it decodes, it lasts at most 2 s, and its bytes
// differ from every file checked before it. Only the first failing check is reported for a file,
// and every file is checked.
bool check_sounds(const std::string& game_dir) {
  bool ok = true;
  std::map<std::string, std::string> seen;  // file bytes -> path
  for (int id = 1; id <= SOUND_EFFECT_SLOTS; ++id) {
    const char* path = find_sound_effect_path(id);
    if (!path) continue;
    std::vector<uint8_t> bytes;
    double seconds = 0;
    if (!read_host_file(game_dir + "/" + content_path(path), &bytes)) {
      fprintf(stderr, "contentgen: %s is missing\n", path);
      ok = false;
    } else if (!synth::decodes_through_kit(game_dir, path, &seconds)) {
      fprintf(stderr, "contentgen: %s does not decode to a sound\n", path);
      ok = false;
    } else if (seconds > 2.0) {
      fprintf(stderr, "contentgen: %s lasts %.2f s; effects stay short\n", path, seconds);
      ok = false;
    } else if (auto [it, fresh] = seen.emplace(std::string(bytes.begin(), bytes.end()), path); !fresh) {
      fprintf(stderr, "contentgen: %s sounds exactly like %s\n", path, it->second.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

CONTENT_FAMILY(sounds, generate_sounds, check_sounds);
