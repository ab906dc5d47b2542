// Sound effects and streamed music on SDL2_mixer. The kit decodes sound files
// itself (WAV through SDL, Ogg Vorbis through libvorbisfile, MP3 through
// libmpg123) into one PCM format, so that without an audio device (headless
// runs, machines without sound) files are still decoded and handles issued.
#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/internal.h"

namespace {

// Every sound is kept as interleaved signed 16-bit stereo at this rate, which
// is also the format the mixer device is opened with: a loaded sound is handed
// to the mixer without another copy.
const int kRate = 44100;
const int kChannels = 2;
const int kMaxVoices = 16;
// A whole-file load longer than this is refused rather than eating memory.
const size_t kMaxFrames = (size_t)kRate * 60 * 15;
// Without a device, a stream is proved by decoding its opening second.
const size_t kStreamProbeFrames = kRate;
// A sound effect is proved at load by decoding its opening frames; the whole
// file is decoded when it is first played (most effects of a session never are).
const size_t kSoundProbeFrames = 256;

struct Voice {
  int channel = -1;        // mixer channel, kept until the sound is deleted
  bool active = false;     // started and not yet stopped or finished
  bool looping = false;
  uint64_t order = 0;      // start order, to find the oldest voice
  uint32_t start_tick = 0; // for the timing of voices without a device
};

struct Sound {
  std::string path;
  std::string host;      // the file found at load, decoded on first use
  bool decoded = false;  // pcm holds the whole file
  std::vector<int16_t> pcm;
  std::vector<Voice> voices;
  int volume = 255;
  int last_voice = -1;
  Mix_Chunk* chunk = nullptr;
};

struct Stream {
  bool active = false;
  std::string path;
  int type = 0;
  Mix_Music* music = nullptr;
};

struct AudioState {
  KitHandleTable<Sound> sounds;
  bool device = false;
  int channel_count = 0;
  std::vector<int> free_channels;
  uint64_t play_order = 0;
  Stream stream;
};

AudioState& as() {
  static AudioState s;
  return s;
}

// ---- decoding --------------------------------------------------------------

// Converts whatever a decoder produces into the kit's PCM format.
class PcmSink {
 public:
  PcmSink(std::vector<int16_t>* out, size_t max_frames) : out_(out), max_frames_(max_frames) {}
  ~PcmSink() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  // Starts or switches the input format; false when SDL cannot convert it.
  bool set_format(SDL_AudioFormat format, int channels, int rate) {
    if (stream_ && format == format_ && channels == channels_ && rate == rate_) return true;
    if (!drain(true)) return false;
    if (stream_) SDL_FreeAudioStream(stream_);
    stream_ = nullptr;
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return false;
    stream_ = SDL_NewAudioStream(format, (Uint8)channels, rate, AUDIO_S16SYS, kChannels, kRate);
    format_ = format;
    channels_ = channels;
    rate_ = rate;
    return stream_ != nullptr;
  }
  // Feeds bytes; false once enough frames are collected (or on failure).
  bool put(const void* data, size_t bytes) {
    if (!stream_ || full()) return false;
    if (bytes == 0) return true;
    if (SDL_AudioStreamPut(stream_, data, (int)bytes) != 0) return false;
    return drain(false) && !full();
  }
  bool finish() { return drain(true) && frames() > 0; }
  bool full() const { return frames() >= max_frames_; }
  // Bytes a decoder hands over at once: a probe wants only a few frames.
  size_t step() const { return max_frames_ < (size_t)kRate ? 4096 : (1u << 20); }

 private:
  size_t frames() const { return out_->size() / kChannels; }
  bool drain(bool flush) {
    if (!stream_) return true;
    if (flush && SDL_AudioStreamFlush(stream_) != 0) return false;
    int16_t buf[8192];
    for (;;) {
      int got = SDL_AudioStreamGet(stream_, buf, sizeof buf);
      if (got < 0) return false;
      if (got == 0) break;
      out_->insert(out_->end(), buf, buf + got / (int)sizeof(int16_t));
    }
    if (full()) out_->resize(max_frames_ * kChannels);
    return true;
  }

  std::vector<int16_t>* out_;
  size_t max_frames_;
  SDL_AudioStream* stream_ = nullptr;
  SDL_AudioFormat format_ = 0;
  int channels_ = 0, rate_ = 0;
};

bool decode_wav(const std::string& host, PcmSink* sink) {
  SDL_RWops* rw = SDL_RWFromFile(host.c_str(), "rb");
  if (!rw) return false;
  SDL_AudioSpec wav_format;
  Uint8* data = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav_format, &data, &len)) return false;
  bool ok = sink->set_format(wav_format.format, wav_format.channels, wav_format.freq);
  const Uint32 step = (Uint32)sink->step();
  for (Uint32 at = 0; ok && at < len;) {
    Uint32 n = len - at < step ? len - at : step;
    if (!sink->put(data + at, n)) break;
    at += n;
  }
  SDL_FreeWAV(data);
  return ok && sink->finish();
}

bool decode_ogg(const std::string& host, PcmSink* sink) {
  FILE* f = fopen(host.c_str(), "rb");
  if (!f) return false;
  OggVorbis_File vf;
  if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    fclose(f);
    return false;
  }
  bool ok = true;
  char buf[16384];
  int section = 0;
  for (;;) {
    long got = ov_read(&vf, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: skip it as players do
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    vorbis_info* vi = ov_info(&vf, section);
    if (!vi || !sink->set_format(AUDIO_S16SYS, vi->channels, (int)vi->rate)) {
      ok = false;
      break;
    }
    if (!sink->put(buf, (size_t)got)) break;
  }
  ov_clear(&vf);  // closes the file
  return ok && sink->finish();
}

bool decode_mp3(const std::string& host, PcmSink* sink) {
  static bool initialised = false;
  if (!initialised) {
    mpg123_init();  // needed by older libmpg123, harmless on newer
    initialised = true;
  }
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return false;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  for (size_t i = 0; i < rate_count; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  bool ok = mpg123_open(mh, host.c_str()) == MPG123_OK;
  bool need_format = true;
  unsigned char buf[16384];
  while (ok) {
    size_t got = 0;
    int r = mpg123_read(mh, buf, sizeof buf, &got);
    if (r == MPG123_NEW_FORMAT) need_format = true;
    if (need_format && (got > 0 || r == MPG123_NEW_FORMAT)) {
      long rate = 0;
      int channels = 0, encoding = 0;
      if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK ||
          encoding != MPG123_ENC_SIGNED_16 || !sink->set_format(AUDIO_S16SYS, channels, (int)rate)) {
        ok = false;
        break;
      }
      need_format = false;
    }
    if (got > 0 && !sink->put(buf, got)) break;
    if (r == MPG123_DONE) break;
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) ok = false;
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return ok && sink->finish();
}

enum FileKind { FILE_UNKNOWN, FILE_WAV, FILE_OGG, FILE_MP3 };

// Tells the format by its first bytes, not by the name.
FileKind sniff(const std::string& host) {
  unsigned char head[12] = {};
  FILE* f = fopen(host.c_str(), "rb");
  if (!f) return FILE_UNKNOWN;
  size_t n = fread(head, 1, sizeof head, f);
  fclose(f);
  if (n >= 12 && memcmp(head, "RIFF", 4) == 0 && memcmp(head + 8, "WAVE", 4) == 0) return FILE_WAV;
  if (n >= 4 && memcmp(head, "OggS", 4) == 0) return FILE_OGG;
  if (n >= 3 && memcmp(head, "ID3", 3) == 0) return FILE_MP3;
  if (n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return FILE_MP3;
  return FILE_UNKNOWN;
}

// Decodes a file into the kit's PCM format, at most max_frames frames.
bool decode_host_file(const std::string& host, size_t max_frames, std::vector<int16_t>* pcm) {
  PcmSink sink(pcm, max_frames);
  switch (sniff(host)) {
    case FILE_WAV: return decode_wav(host, &sink);
    case FILE_OGG: return decode_ogg(host, &sink);
    case FILE_MP3: return decode_mp3(host, &sink);
    default: return false;
  }
}

uint32_t le32(const unsigned char* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint32_t be32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

long long file_size(FILE* f) {
  if (fseek(f, 0, SEEK_END) != 0) return -1;
  long long n = ftell(f);
  return fseek(f, 0, SEEK_SET) == 0 ? n : -1;
}

// A WAV file is cut short when a chunk it announces runs past its end.
bool wav_complete(FILE* f, long long size) {
  unsigned char head[12];
  if (fread(head, 1, 12, f) != 12 || (long long)le32(head + 4) + 8 > size) return false;
  for (long long at = 12; at + 8 <= size;) {
    unsigned char chunk[8];
    if (fseek(f, (long)at, SEEK_SET) != 0 || fread(chunk, 1, 8, f) != 8) return false;
    long long end = at + 8 + le32(chunk + 4);
    if (end > size) return false;
    if (memcmp(chunk, "data", 4) == 0) return true;
    at = end + (end & 1);
  }
  return false;  // no sound data at all
}

// An Ogg file is a run of whole pages, the last of which ends the stream.
bool ogg_complete(FILE* f, long long size) {
  long long at = 0;
  bool ended = false;
  while (at < size) {
    unsigned char head[27], lacing[255];
    if (fseek(f, (long)at, SEEK_SET) != 0 || fread(head, 1, 27, f) != 27 || memcmp(head, "OggS", 4) != 0)
      return false;
    if (fread(lacing, 1, head[26], f) != head[26]) return false;
    long long body = 0;
    for (int i = 0; i < head[26]; ++i) body += lacing[i];
    at += 27 + head[26] + body;
    if (at > size) return false;
    ended = (head[5] & 0x04) != 0;
  }
  return ended;
}

// An MP3 file whose first frame carries a length tag is cut short when it
// holds fewer bytes than the tag counts. Files without the tag cannot tell.
bool mp3_complete(FILE* f, long long size) {
  unsigned char head[10 + 512] = {};
  size_t n = fread(head, 1, 10, f);
  long long start = 0;
  if (n == 10 && memcmp(head, "ID3", 3) == 0)
    start = 10 + ((head[6] & 0x7F) << 21 | (head[7] & 0x7F) << 14 | (head[8] & 0x7F) << 7 | (head[9] & 0x7F));
  if (start >= size) return false;
  if (fseek(f, (long)start, SEEK_SET) != 0) return false;
  n = fread(head, 1, sizeof head, f);
  for (size_t i = 4; i + 16 <= n; ++i) {
    if (memcmp(head + i, "Xing", 4) != 0 && memcmp(head + i, "Info", 4) != 0) continue;
    uint32_t flags = be32(head + i + 4);
    if (!(flags & 0x2)) return true;
    size_t field = i + 8 + ((flags & 0x1) ? 4 : 0);
    return start + (long long)be32(head + field) <= size;
  }
  return true;
}

// Why a sound file cannot be used before decoding it: empty, of no known
// format, or cut short. nullptr when it looks whole.
const char* sound_file_problem(const std::string& host, FileKind kind) {
  FILE* f = fopen(host.c_str(), "rb");
  if (!f) return "cannot read";
  long long size = file_size(f);
  const char* problem = nullptr;
  if (size <= 0) problem = size == 0 ? "empty file" : "cannot read";
  else if (kind == FILE_UNKNOWN) problem = "not a sound file (bad header)";
  else if (kind == FILE_WAV && !wav_complete(f, size)) problem = "WAV file cut short or damaged";
  else if (kind == FILE_OGG && !ogg_complete(f, size)) problem = "Ogg file cut short or damaged";
  else if (kind == FILE_MP3 && !mp3_complete(f, size)) problem = "MP3 file cut short";
  fclose(f);
  return problem;
}

// Checks a game's sound file and decodes its opening; false (with the
// failure told on stderr) when it cannot be used.
bool probe_game_file(const char* path, size_t probe_frames, std::string* host) {
  if (!path) return false;
  if (!kit_resolve_path(path, host)) {
    kit_report_load_failure("sound", kit_display_path(path), kit_resolve_failure(path));
    return false;
  }
  const char* problem = sound_file_problem(*host, sniff(*host));
  std::vector<int16_t> probe;
  if (!problem && !decode_host_file(*host, probe_frames, &probe)) problem = "damaged sound data";
  if (problem) kit_report_load_failure("sound", kit_display_host_path(*host), problem);
  return !problem;
}

// Decodes the whole of a loaded sound on its first use; false when the file
// cannot be decoded after all (it is then silent, with no frames).
bool ensure_decoded(Sound& sound) {
  if (!sound.decoded) {
    sound.decoded = true;
    sound.pcm.clear();
    const char* problem = nullptr;
    if (!decode_host_file(sound.host, kMaxFrames, &sound.pcm)) problem = "damaged sound data";
    else if (sound.pcm.size() / kChannels >= kMaxFrames) problem = "sound too long (at most 15 minutes)";
    if (problem) {
      kit_report_load_failure("sound", kit_display_host_path(sound.host), problem);
      std::vector<int16_t>().swap(sound.pcm);
    }
  }
  return !sound.pcm.empty();
}

// ---- voices and the mixer --------------------------------------------------

// The game passes 0..255; loudness is heard roughly by the square of amplitude.
int mixer_volume(int volume) {
  if (volume <= 0) return 0;
  int v = (volume * volume * MIX_MAX_VOLUME + 255 * 255 / 2) / (255 * 255);
  return v < 1 ? 1 : v;
}

int take_channel() {
  AudioState& s = as();
  if (s.free_channels.empty()) {
    int grown = s.channel_count < 32 ? 32 : s.channel_count * 2;
    if (Mix_AllocateChannels(grown) != grown) return -1;
    for (int c = grown - 1; c >= s.channel_count; --c) s.free_channels.push_back(c);
    s.channel_count = grown;
  }
  int c = s.free_channels.back();
  s.free_channels.pop_back();
  return c;
}

uint32_t length_ms(const Sound& sound) {
  return (uint32_t)((uint64_t)(sound.pcm.size() / kChannels) * 1000u / kRate);
}

bool voice_playing(const Sound& sound, Voice& v) {
  if (!v.active) return false;
  if (as().device && v.channel >= 0) {
    v.active = Mix_Playing(v.channel) != 0 && Mix_GetChunk(v.channel) == sound.chunk;
  } else if (!v.looping) {
    v.active = GetTickCount() - v.start_tick < length_ms(sound);
  }
  return v.active;
}

void stop_voices(Sound& sound) {
  for (Voice& v : sound.voices) {
    if (as().device && v.channel >= 0) Mix_HaltChannel(v.channel);
    v.active = false;
  }
}

// Lets go of everything the mixer holds for a sound (before a delete or
// before the device closes); the decoded samples stay.
void release_mixer(Sound& sound) {
  stop_voices(sound);
  for (Voice& v : sound.voices) {
    if (v.channel >= 0 && as().device) as().free_channels.push_back(v.channel);
    v.channel = -1;
  }
  if (sound.chunk) Mix_FreeChunk(sound.chunk);  // QuickLoad: the samples are ours
  sound.chunk = nullptr;
}

void stop_stream() {
  Stream& st = as().stream;
  if (st.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(st.music);
  }
  st = Stream{};
}

}  // namespace

// ---- device ----------------------------------------------------------------

bool kit_audio_start() {
  AudioState& s = as();
  if (s.device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fprintf(stderr, "kit: no audio (%s); playing silently\n", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    fprintf(stderr, "kit: no audio device (%s); playing silently\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.device = true;
  s.channel_count = 0;
  s.free_channels.clear();
  Mix_AllocateChannels(0);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  return true;
}

void kit_audio_stop() {
  AudioState& s = as();
  if (!s.device) return;
  stop_stream();
  for (auto& item : s.sounds.items()) release_mixer(*item.second);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.device = false;
  s.channel_count = 0;
  s.free_channels.clear();
}

int kit_audio_live_handles() { return (int)as().sounds.items().size(); }

void kit_audio_reset() {
  AudioState& s = as();
  stop_stream();
  for (auto& item : s.sounds.items()) release_mixer(*item.second);
  s.sounds.clear();  // numbers keep counting
  s.play_order = 0;
}

// ---- sounds ----------------------------------------------------------------

SoundHandle LoadSoundFile(const char* path, int voices, int) {
  auto sound = std::make_unique<Sound>();
  sound->path = path ? path : "";
  SoundHandle h = -1;
  if (probe_game_file(path, kSoundProbeFrames, &sound->host)) {
    int n = voices < 1 ? 1 : voices > kMaxVoices ? kMaxVoices : voices;
    sound->voices.resize((size_t)n);
    h = as().sounds.add(std::move(sound));
  }
  kit_trace("LoadSoundFile", "%s %d -> %d", path ? path : "", voices, h);
  return h;
}

int PlaySoundHandle(SoundHandle handle, int type, int from_start) {
  kit_trace("PlaySoundHandle", "%d %d %d", handle, type, from_start);
  Sound* sound = as().sounds.get(handle);
  if (!sound || !ensure_decoded(*sound)) return -1;
  int chosen = -1;
  for (size_t i = 0; i < sound->voices.size(); ++i) {
    if (voice_playing(*sound, sound->voices[i])) {
      if (!from_start) return 0;  // already sounding: let it carry on
    } else if (chosen < 0) {
      chosen = (int)i;
    }
  }
  if (chosen < 0) {  // every voice busy: the oldest starts again
    chosen = 0;
    for (size_t i = 1; i < sound->voices.size(); ++i)
      if (sound->voices[i].order < sound->voices[(size_t)chosen].order) chosen = (int)i;
  }
  Voice& v = sound->voices[(size_t)chosen];
  v.active = true;
  v.looping = type == PLAY_LOOP;
  v.order = ++as().play_order;
  v.start_tick = GetTickCount();
  sound->last_voice = chosen;
  if (as().device) {
    if (!sound->chunk)
      sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->pcm.data()),
                                       (Uint32)(sound->pcm.size() * sizeof(int16_t)));
    if (v.channel < 0) v.channel = take_channel();
    if (sound->chunk && v.channel >= 0) {
      Mix_Volume(v.channel, mixer_volume(sound->volume));
      Mix_PlayChannel(v.channel, sound->chunk, v.looping ? -1 : 0);
    }
  }
  return 0;
}

int StopSoundHandle(SoundHandle handle) {
  kit_trace("StopSoundHandle", "%d", handle);
  Sound* sound = as().sounds.get(handle);
  if (!sound) return -1;
  stop_voices(*sound);
  return 0;
}

int DeleteSoundHandle(SoundHandle handle) {
  kit_trace("DeleteSoundHandle", "%d", handle);
  Sound* sound = as().sounds.get(handle);
  if (!sound) return -1;
  release_mixer(*sound);
  as().sounds.remove(handle);
  return 0;
}

int DeleteAllSoundHandles(int) {
  kit_trace("DeleteAllSoundHandles", "");
  for (auto& item : as().sounds.items()) release_mixer(*item.second);
  as().sounds.clear();
  return 0;
}

int SetSoundVolume(int volume, SoundHandle handle) {
  kit_trace("SetSoundVolume", "%d %d", volume, handle);
  Sound* sound = as().sounds.get(handle);
  if (!sound) return -1;
  sound->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  if (as().device)
    for (const Voice& v : sound->voices)
      if (v.channel >= 0) Mix_Volume(v.channel, mixer_volume(sound->volume));
  return 0;
}

// ---- music -----------------------------------------------------------------

int PlayMusicFile(const char* path, int type) {
  kit_trace("PlayMusicFile", "%s %d", path ? path : "", type);
  stop_stream();
  std::string host;
  // Without a device the opening second is decoded to prove the file.
  if (!probe_game_file(path, as().device ? 1 : kStreamProbeFrames, &host)) return -1;
  Stream& st = as().stream;
  if (as().device) {
    st.music = Mix_LoadMUS(host.c_str());
    if (!st.music) {
      kit_report_load_failure("sound", kit_display_host_path(host),
                              std::string("damaged sound data (") + Mix_GetError() + ")");
      return -1;
    }
    if (Mix_PlayMusic(st.music, type == PLAY_LOOP ? -1 : 1) != 0) {
      Mix_FreeMusic(st.music);
      st.music = nullptr;
      return -1;
    }
  }
  st.active = true;
  st.path = path;
  st.type = type;
  return 0;
}

int StopMusicPlayback(void) {
  kit_trace("StopMusicPlayback", "");
  stop_stream();
  return 0;
}

// ---- test hooks ------------------------------------------------------------

bool KitTestGetSoundInfo(SoundHandle handle, KitTestSoundInfo* info) {
  Sound* sound = as().sounds.get(handle);
  if (!sound || !info) return false;
  ensure_decoded(*sound);
  *info = KitTestSoundInfo{};
  info->voices = (int)sound->voices.size();
  for (Voice& v : sound->voices)
    if (voice_playing(*sound, v)) ++info->playing;
  info->last_voice = sound->last_voice;
  if (sound->last_voice >= 0) info->looping = sound->voices[(size_t)sound->last_voice].looping;
  info->volume = sound->volume;
  info->frames = (int)(sound->pcm.size() / kChannels);
  int64_t peak = 0;
  for (int16_t x : sound->pcm) peak = x < 0 ? (-x > peak ? -x : peak) : (x > peak ? x : peak);
  info->peak = (int)peak;
  return true;
}

bool KitTestGetMusicInfo(KitTestMusicInfo* info) {
  if (!info) return false;
  Stream& st = as().stream;
  *info = KitTestMusicInfo{};
  info->path = st.path;
  info->type = st.type;
  info->playing = st.active && (!st.music || Mix_PlayingMusic() != 0);
  return st.active;
}

bool KitTestAudioDeviceOpen() { return as().device; }
int KitTestAudioRate() { return kRate; }
