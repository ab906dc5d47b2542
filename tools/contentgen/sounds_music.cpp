// The game's music: one short loop per file of the game's music table, each
// a small synthesized piece (lead, bass, chord pad, drums for the fights) in
// the track's own key, mode and tempo; Ogg Vorbis through libvorbisenc and
// the one MP3 through libmp3lame. Notes that ring past the end wrap to the
// start, so every file loops without a seam.
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <thread>

#include "core/sound.h"
#include "platform/kit_test.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/sounds_synth.h"

namespace {

using synth::SAW;
using synth::SINE;
using synth::SQUARE;
using synth::TRIANGLE;

enum Mode { MAJOR, MINOR, DORIAN, HARMONIC_MINOR, PHRYGIAN, LYDIAN, MIXOLYDIAN };
const int kModes[][7] = {
    {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}, {0, 2, 3, 5, 7, 9, 10}, {0, 2, 3, 5, 7, 8, 11},
    {0, 1, 3, 5, 7, 8, 10}, {0, 2, 4, 6, 7, 9, 11}, {0, 2, 4, 5, 7, 9, 10},
};
// Scale degrees of the four chords of a loop.
const int kProgressions[][4] = {
    {0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 4, 0}, {0, 6, 5, 4}, {0, 3, 0, 4}, {0, 5, 6, 4},
};

enum Extra { PLAIN, ECHO, WIND, TREMOLO };

struct TrackStyle {
  const char* name;
  int bpm;
  int beats_per_chord;  // 2 or 4: keeps every loop between 4 and 8 seconds
  int root;             // MIDI note of the key
  Mode mode;
  int progression;
  synth::Wave lead, bass;
  int drums;            // 0 none, 1 light, 2 driving
  bool pentatonic;      // the melody leaves out the fourth and seventh
  Extra extra;
};

// clang-format off
const TrackStyle kTracks[] = {
  {"roze1",      100, 2, 62, MAJOR,          0, TRIANGLE, SINE,     0, false, PLAIN},
  {"tokoyo",      90, 2, 57, DORIAN,         1, SINE,     TRIANGLE, 0, false, ECHO},
  {"sizukana",    72, 2, 60, MAJOR,          2, SINE,     SINE,     0, true,  ECHO},
  {"tukiwarz",   110, 2, 57, MINOR,          3, SQUARE,   TRIANGLE, 1, false, PLAIN},
  {"mizu",        84, 2, 64, MAJOR,          4, SINE,     SINE,     0, true,  ECHO},
  {"mugenjyou",   96, 2, 55, MINOR,          5, SAW,      SQUARE,   1, false, PLAIN},
  {"siroitou",   104, 2, 65, LYDIAN,         0, TRIANGLE, SINE,     1, false, ECHO},
  {"green",      120, 4, 67, MAJOR,          4, SQUARE,   TRIANGLE, 1, true,  PLAIN},
  {"kaikou2",    112, 2, 62, DORIAN,         2, TRIANGLE, SQUARE,   1, false, PLAIN},
  {"boss1",      150, 4, 52, MINOR,          3, SAW,      SQUARE,   2, false, PLAIN},
  {"boss2",      160, 4, 53, HARMONIC_MINOR, 5, SQUARE,   SAW,      2, false, PLAIN},
  {"ikokumajin", 132, 4, 50, PHRYGIAN,       1, SAW,      SQUARE,   2, false, TREMOLO},
  {"honoo",      126, 4, 57, MINOR,          0, SQUARE,   SAW,      2, false, PLAIN},
  {"tirei",       92, 2, 48, MINOR,          2, TRIANGLE, SQUARE,   1, true,  TREMOLO},
  {"tukiteien",   80, 2, 69, LYDIAN,         4, SINE,     SINE,     0, false, ECHO},
  {"tokai",      116, 2, 60, MAJOR,          1, SQUARE,   TRIANGLE, 1, false, PLAIN},
  {"mugensen",   108, 2, 58, MIXOLYDIAN,     0, TRIANGLE, SQUARE,   1, false, ECHO},
  {"daisiren",   140, 4, 55, HARMONIC_MINOR, 3, SAW,      SQUARE,   2, false, PLAIN},
  {"maou",       144, 4, 49, PHRYGIAN,       5, SAW,      SAW,      2, false, TREMOLO},
  {"jinari",     100, 2, 45, MINOR,          1, TRIANGLE, SAW,      1, true,  TREMOLO},
  {"wind",       124, 4, 62, DORIAN,         2, SINE,     TRIANGLE, 1, true,  WIND},
};
// clang-format on

double note_hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The loop being written: every sample index wraps, so tails continue at the start.
struct Loop {
  std::vector<double> mix;
  synth::Random rng{1};
  double seconds() const { return (double)mix.size() / synth::kRate; }
  void add(double t, double v) {
    long n = (long)mix.size();
    long i = (long)std::lround(t * synth::kRate) % n;
    if (i < 0) i += n;
    mix[(size_t)i] += v;
  }
};

// A pitched note with attack, a fall to a sustain level and a release after
// its length; square and saw waves are softened by a one-pole low-pass.
void add_note(Loop* loop, double start, double length, double hz, synth::Wave wave, double amp,
              double attack, double release, double vibrato = 0.0) {
  double total = length + release;
  long count = (long)(total * synth::kRate);
  double phase = 0.0, low = 0.0;
  double smooth = 1.0 - std::exp(-2.0 * synth::kPi * 2500.0 / synth::kRate);
  for (long i = 0; i < count; ++i) {
    double t = (double)i / synth::kRate;
    double f = hz * (1.0 + vibrato * std::sin(2.0 * synth::kPi * 5.5 * t) * std::fmin(1.0, t * 4.0));
    double s = synth::wave_at(wave, phase, loop->rng);
    phase += f / synth::kRate;
    phase -= std::floor(phase);
    if (wave == SQUARE || wave == SAW) {
      low += smooth * (s - low);
      s = low;
    }
    double env;
    if (t < attack) env = t / attack;
    else if (t < length) env = 0.6 + 0.4 * std::exp(-(t - attack) * 6.0);
    else env = (0.6 + 0.4 * std::exp(-(length - attack) * 6.0)) * (1.0 - (t - length) / release);
    loop->add(start + t, s * env * amp);
  }
}

void add_kick(Loop* loop, double start, double amp) {
  double phase = 0.0;
  for (long i = 0; i < (long)(0.16 * synth::kRate); ++i) {
    double t = (double)i / synth::kRate;
    double f = 45.0 + 90.0 * std::exp(-t * 30.0);
    phase += f / synth::kRate;
    loop->add(start + t, std::sin(2.0 * synth::kPi * phase) * std::exp(-t * 18.0) * amp);
  }
}

// Noise hits: a low-passed snare body or a thin high hat (noise minus its low part).
void add_noise_hit(Loop* loop, double start, double length, double cutoff, bool high, double amp) {
  double a = 1.0 - std::exp(-2.0 * synth::kPi * cutoff / synth::kRate);
  double low = 0.0;
  for (long i = 0; i < (long)(length * synth::kRate); ++i) {
    double t = (double)i / synth::kRate;
    double n = loop->rng.signed_unit();
    low += a * (n - low);
    double s = high ? n - low : low * 2.0;
    loop->add(start + t, s * std::exp(-t * 5.0 / length) * amp);
  }
}

// The note `degree` steps up the scale from the key's root (negative goes down).
int scale_note(const TrackStyle& st, int degree) {
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int step = degree - octave * 7;
  return st.root + 12 * octave + kModes[st.mode][step];
}

std::vector<int16_t> render_track(const TrackStyle& st) {
  const double beat = 60.0 / st.bpm;
  const int chords = 4;
  const int steps_per_chord = st.beats_per_chord * 2;  // eighth notes
  const double step = beat / 2.0;
  Loop loop;
  loop.mix.assign((size_t)std::lround(chords * st.beats_per_chord * beat * synth::kRate), 0.0);
  loop.rng = synth::Random(synth::hash_name(st.name));
  synth::Random choose(synth::hash_name(st.name) ^ 0x5bd1e995u);

  int degree = 7;  // the melody starts on the root an octave up
  for (int c = 0; c < chords; ++c) {
    int chord = kProgressions[st.progression][c];
    double chord_start = c * steps_per_chord * step;
    // Pad: the triad, quiet and slow to swell.
    for (int k = 0; k < 3; ++k)
      add_note(&loop, chord_start, steps_per_chord * step, note_hz(scale_note(st, chord + 2 * k)), SINE,
               0.07, 0.25, 0.3);
    // Bass: the chord's root on every beat, fifth on the off-beats of driving tracks.
    for (int b = 0; b < st.beats_per_chord; ++b) {
      int note = scale_note(st, chord) - 12;
      if (note > 52) note -= 12;
      add_note(&loop, chord_start + b * beat, beat * 0.8, note_hz(note), st.bass, 0.3, 0.005, 0.05);
      if (st.drums == 2)
        add_note(&loop, chord_start + (b + 0.5) * beat, beat * 0.35, note_hz(note + 7), st.bass, 0.18,
                 0.005, 0.04);
    }
    // Melody: chord tones on the beats, a walk along the scale between them.
    for (int s = 0; s < steps_per_chord; ++s) {
      bool on_beat = s % 2 == 0;
      bool last = c == chords - 1 && s >= steps_per_chord - 2;
      if (last) {
        degree = 7;  // lead back toward the root so the loop closes
      } else if (on_beat) {
        int tone = chord + 2 * choose.below(3);
        degree = tone + (tone < 5 ? 7 : 0);
      } else {
        if (choose.below(4) == 0) continue;  // a rest
        degree += choose.below(5) - 2;
      }
      if (degree < 4) degree = 4;
      if (degree > 13) degree = 13;
      int d = ((degree % 7) + 7) % 7;
      if (st.pentatonic && (d == 3 || d == 6)) degree += 1;
      int held = on_beat && choose.below(3) == 0 ? 2 : 1;
      add_note(&loop, chord_start + s * step, step * held * 0.9, note_hz(scale_note(st, degree)), st.lead,
               0.22, 0.01, 0.08, st.lead == SINE || st.lead == TRIANGLE ? 0.006 : 0.0);
    }
    // Drums.
    for (int b = 0; b < st.beats_per_chord && st.drums > 0; ++b) {
      double t = chord_start + b * beat;
      if (b % 2 == 0 || st.drums == 2) add_kick(&loop, t, 0.5);
      if (b % 2 == 1) add_noise_hit(&loop, t, 0.12, 3000, false, 0.25);
      add_noise_hit(&loop, t + beat / 2, 0.03, 6000, true, st.drums == 2 ? 0.12 : 0.07);
    }
  }

  double len = loop.seconds();
  if (st.extra == ECHO) {
    std::vector<double> dry = loop.mix;
    size_t delay = (size_t)std::lround(beat * 0.75 * synth::kRate);
    for (size_t i = 0; i < dry.size(); ++i) loop.mix[(i + delay) % dry.size()] += dry[i] * 0.3;
  } else if (st.extra == WIND) {
    // A gust that rises and falls twice per loop, so the seam stays smooth.
    double low = 0.0;
    for (size_t i = 0; i < loop.mix.size(); ++i) {
      double t = (double)i / synth::kRate;
      low += 0.02 * (loop.rng.signed_unit() - low);
      loop.mix[i] += low * (0.5 + 0.5 * std::sin(2.0 * synth::kPi * 2.0 * t / len)) * 1.2;
    }
  } else if (st.extra == TREMOLO) {
    for (size_t i = 0; i < loop.mix.size(); ++i) {
      double t = (double)i / synth::kRate;
      double cycles = std::round(len * 6.0);  // whole cycles per loop
      loop.mix[i] *= 0.85 + 0.15 * std::sin(2.0 * synth::kPi * cycles * t / len);
    }
  }
  return synth::normalise(loop.mix, 0.8);
}

std::vector<uint8_t> encode_ogg(const std::vector<int16_t>& pcm, uint32_t serial) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, synth::kRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, (int)serial);
  ogg_page page;
  ogg_packet packet;
  auto put_page = [&out, &page]() {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &page) != 0) put_page();

  size_t at = 0;
  bool eos = false;
  while (!eos) {
    size_t n = pcm.size() - at < 4096 ? pcm.size() - at : 4096;
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, (int)n);
      for (size_t i = 0; i < n; ++i) buf[0][i] = pcm[at + i] / 32768.0f;
      vorbis_analysis_wrote(&vd, (int)n);
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          put_page();
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {  // everything written: whatever is left closes the stream
      while (ogg_stream_flush(&os, &page) != 0) put_page();
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<uint8_t> encode_mp3(const std::vector<int16_t>& pcm) {
  std::vector<uint8_t> out;
  lame_t gf = lame_init();
  if (!gf) return out;
  lame_set_in_samplerate(gf, synth::kRate);
  lame_set_out_samplerate(gf, synth::kRate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, 64);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);  // the tag tells decoders the padding, for a clean loop
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return out;
  }
  std::vector<unsigned char> buf(pcm.size() * 5 / 4 + 7200);
  std::vector<short> left(pcm.begin(), pcm.end());
  int n = lame_encode_buffer(gf, left.data(), left.data(), (int)left.size(), buf.data(), (int)buf.size());
  if (n >= 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
  int m = n >= 0 ? lame_encode_flush(gf, buf.data(), (int)buf.size()) : -1;
  if (m >= 0) out.insert(out.end(), buf.begin(), buf.begin() + m);
  unsigned char tag[4096];
  size_t tag_size = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (n < 0 || m < 0 || tag_size == 0 || tag_size > out.size()) out.clear();
  else memcpy(out.data(), tag, tag_size);  // the encoder left the first frame for it
  lame_close(gf);
  return out;
}

const TrackStyle* find_style(const std::string& name) {
  for (const TrackStyle& t : kTracks)
    if (name == t.name) return &t;
  return nullptr;
}

// The distinct files of the game's music table, in id order.
std::vector<std::string> music_paths() {
  std::vector<std::string> paths;
  std::set<std::string> seen;
  for (int id = 1; id <= 127; ++id) {
    const char* p = find_bgm_path(id);
    if (p && seen.insert(p).second) paths.push_back(p);
  }
  return paths;
}

bool generate_music(const std::string& game_dir) {
  std::vector<std::string> paths = music_paths();
  // Rendering and encoding dominate the content build: tracks are done side by side.
  std::vector<std::vector<uint8_t>> encoded(paths.size());
  std::atomic<size_t> next{0};
  auto work = [&]() {
    for (size_t i; (i = next++) < paths.size();) {
      std::string rel = content_path(paths[i].c_str());
      size_t slash = rel.rfind('/'), dot = rel.rfind('.');
      const TrackStyle* st = find_style(rel.substr(slash + 1, dot - slash - 1));
      if (!st) continue;
      std::vector<int16_t> pcm = render_track(*st);
      encoded[i] = rel.substr(dot + 1) == "mp3" ? encode_mp3(pcm) : encode_ogg(pcm, synth::hash_name(st->name));
    }
  };
  unsigned workers = std::thread::hardware_concurrency();
  workers = workers < 1 ? 1 : workers > 4 ? 4 : workers;
  std::vector<std::thread> pool;
  for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  bool ok = true;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (encoded[i].empty()) {
      fprintf(stderr, "contentgen: no style or no encoding for the track %s\n", paths[i].c_str());
      ok = false;
      continue;
    }
    ok = write_content_file(game_dir, content_path(paths[i].c_str()), encoded[i]) && ok;
  }
  return ok;
}

bool check_music(const std::string& game_dir) {
  bool ok = true;
  for (const std::string& path : music_paths()) {
    std::vector<uint8_t> bytes;
    double seconds = 0;
    if (!read_host_file(game_dir + "/" + content_path(path.c_str()), &bytes)) {
      fprintf(stderr, "contentgen: %s is missing\n", path.c_str());
      ok = false;
    } else if (!synth::decodes_through_kit(game_dir, path.c_str(), &seconds)) {
      fprintf(stderr, "contentgen: %s does not decode to a sound\n", path.c_str());
      ok = false;
    } else if (seconds < 3.5 || seconds > 9.0) {
      fprintf(stderr, "contentgen: %s lasts %.2f s; loops stay between 4 and 8 s\n", path.c_str(), seconds);
      ok = false;
    } else if (PlayMusicFile(path.c_str(), PLAY_LOOP) != 0) {
      fprintf(stderr, "contentgen: %s cannot be streamed\n", path.c_str());
      ok = false;
    }
    StopMusicPlayback();
  }
  return ok;
}

}  // namespace

CONTENT_FAMILY(music, generate_music, check_music);
