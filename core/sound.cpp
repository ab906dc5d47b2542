// Sound effects and music: the 42 effects loaded at start-up, their volume,
// the music table and the service of the two mailboxes after each frame.
#include "core/sound.h"

#include "core/main_loop.h"
#include "core/persistence.h"

// Every slot starts at -1; id k's handle sits at index k - 1, so index 30 (id 31, which has no
// file) stays -1 after loading.
SoundHandle sound_effect_handles[SOUND_EFFECT_SLOTS] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Kept after the music stops, so a later request of 18, which has no file, restarts this track.
const char* bgm_path = nullptr;
SoundHandle bgm_sound_handle = -1;
// Tells switch_bgm which stop call the playing track needs: the streamed player or the handle of a
// track loaded whole.
uint8_t bgm_loaded_whole = MUSIC_STREAMED;

namespace {

struct SoundFileRow {
  int8_t id;
  const char* path;
};

// 42 rows with ids 1..43, skipping 31; load_sound_effects stores each handle at row.id - 1, so
// every id here must lie within 1..SOUND_EFFECT_SLOTS.
const SoundFileRow kSoundEffects[] = {
    {SE_SYA, ".\\wave\\sya.wav"},
    {SE_RENGEKI, ".\\wave\\rengeki.wav"},
    {SE_BAJYOGON2, ".\\wave\\bajyogon2.wav"},
    {SE_GOU, ".\\wave\\gou.wav"},
    {SE_TORU2, ".\\wave\\toru2.wav"},
    {SE_REONN2, ".\\wave\\reonn2.wav"},
    {SE_PORIN, ".\\wave\\porin.wav"},
    {SE_THUNDER, ".\\wave\\thunder.wav"},
    {SE_THUNDER2, ".\\wave\\thunder2.wav"},
    {SE_ZUBESI, ".\\wave\\zubesi.wav"},
    {SE_MGUNMIU, ".\\wave\\mgunmiu.wav"},
    {SE_ON09, ".\\wave\\on09.wav"},
    {SE_LEVELUP, ".\\wave\\levelup.wav"},
    {SE_WAY, ".\\wave\\way.wav"},
    {SE_DECIDE1, ".\\wave\\decide1.wav"},
    {SE_CURSOR00_C, ".\\wave\\cursor00_c.wav"},
    {SE_EAT1, ".\\wave\\eat1.wav"},
    {SE_MAGIC3, ".\\wave\\magic3.wav"},
    {SE_BAGA, ".\\wave\\baga.wav"},
    {SE_KAN, ".\\wave\\kan.wav"},
    {SE_SWORD3, ".\\wave\\sword3.wav"},
    {SE_KAN2, ".\\wave\\kan2.wav"},
    {SE_BEAM4, ".\\wave\\beam4.wav"},
    {SE_BEEMMIU, ".\\wave\\beemmiu.wav"},
    {SE_GEKIHA1, ".\\wave\\gekiha1.wav"},
    {SE_MIUMAGIC, ".\\wave\\miumagic.wav"},
    {SE_ICE, ".\\wave\\ice.wav"},
    {SE_TAMA1B, ".\\wave\\tama1b.wav"},
    {SE_ATK01, ".\\wave\\atk01.wav"},
    {SE_HOKOU_0, ".\\wave\\hokou_0.wav"},
    {SE_HOKOU_G, ".\\wave\\hokou_g.wav"},
    {SE_HOKOU_M, ".\\wave\\hokou_m.wav"},
    {SE_KYUSHU, ".\\wave\\kyushu.wav"},
    {SE_TCHAKUTI_0, ".\\wave\\tchakuti_0.wav"},
    {SE_TCHAKUTI_1, ".\\wave\\tchakuti_1.wav"},
    {SE_TAMA_I, ".\\wave\\tama_i.wav"},
    {SE_TAMA_W, ".\\wave\\tama_w.wav"},
    {SE_HOKAKU, ".\\wave\\hokaku.wav"},
    {SE_HOUKOU, ".\\wave\\houkou.wav"},
    {SE_WAAP, ".\\wave\\waap.wav"},
    {SE_WOOD, ".\\wave\\wood.wav"},
    {SE_UMAASI, ".\\wave\\umaasi.wav"},
};

// Ids 1 and 2 share one file, and 18 has no row, so find_bgm_path(18) gives null.
const SoundFileRow kMusicTracks[] = {
    {BGM_ROZE1, ".\\music\\roze1.ogg"},
    {BGM_ROZE1_ALT, ".\\music\\roze1.ogg"},
    {BGM_TOKOYO, ".\\music\\tokoyo.ogg"},
    {BGM_SIZUKANA, ".\\music\\sizukana.ogg"},
    {BGM_TUKIWARZ, ".\\music\\tukiwarz.ogg"},
    {BGM_MIZU, ".\\music\\mizu.ogg"},
    {BGM_MUGENJYOU, ".\\music\\mugenjyou.ogg"},
    {BGM_SIROITOU, ".\\music\\siroitou.ogg"},
    {BGM_GREEN, ".\\music\\green.ogg"},
    {BGM_KAIKOU2, ".\\music\\kaikou2.ogg"},
    {BGM_BOSS1, ".\\music\\boss1.ogg"},
    {BGM_BOSS2, ".\\music\\boss2.ogg"},
    {BGM_IKOKUMAJIN, ".\\music\\ikokumajin.ogg"},
    {BGM_HONOO, ".\\music\\honoo.ogg"},
    {BGM_TIREI, ".\\music\\tirei.ogg"},
    {BGM_TUKITEIEN, ".\\music\\tukiteien.ogg"},
    {BGM_TOKAI, ".\\music\\tokai.ogg"},
    {BGM_MUGENSEN, ".\\music\\mugensen.mp3"},
    {BGM_DAISIREN, ".\\music\\daisiren.ogg"},
    {BGM_MAOU, ".\\music\\maou.ogg"},
    {BGM_JINARI, ".\\music\\jinari.ogg"},
    {BGM_WIND, ".\\music\\wind.ogg"},
};

// The saved music setting may come from an old or damaged file.
int read_music_setting(void) {
  // Values above 124 become 124 and stream; a lower value loads the track whole, e.g. 60 plays at
  // volume 120.
  int setting = system_settings[2];
  return setting > MUSIC_STREAMING_SETTING ? MUSIC_STREAMING_SETTING : setting;
}

}  // namespace

// A linear search in which the last matching row wins; play_requested_sound_effect uses the null
// answer to keep ids without a row (31, or above 43) out of the handle array.
const char* find_sound_effect_path(int id) {
  const char* path = nullptr;
  for (const SoundFileRow& row : kSoundEffects)
    if (row.id == id) path = row.path;
  return path;
}

const char* find_bgm_path(int id) {
  const char* path = nullptr;
  for (const SoundFileRow& row : kMusicTracks)
    if (row.id == id) path = row.path;
  return path;
}

void load_sound_effects(void) {
  for (SoundHandle& h : sound_effect_handles) h = -1;
  // Three voices each, so a quick repeat overlaps instead of cutting off.
  for (const SoundFileRow& row : kSoundEffects)
    sound_effect_handles[row.id - 1] = LoadSoundFile(row.path, 3, -1);
}

// Clamped to 0..255 (300 becomes 255); only the handles of the table's rows are set.
void set_sound_effect_volume(int volume) {
  if (volume < 0) volume = 0;
  if (volume > 255) volume = 255;
  for (const SoundFileRow& row : kSoundEffects) SetSoundVolume(volume, sound_effect_handles[row.id - 1]);
}

// At most one effect per call; any positive request is cleared, even one with no file, so it is
// not retried on the next frame.
void play_requested_sound_effect(void) {
  int id = sound_effect_request;
  if (id <= 0) return;
  if (find_sound_effect_path(id)) PlaySoundHandle(sound_effect_handles[id - 1], PLAY_ONCE, 1);
  sound_effect_request = 0;
}

void switch_bgm(void) {
  if (bgm_request == bgm_playing) return;
  // The old track is stopped the way it was started, which bgm_loaded_whole records.
  if (bgm_playing > 0) {
    if (bgm_loaded_whole == MUSIC_STREAMED) {
      StopMusicPlayback();
    } else {
      StopSoundHandle(bgm_sound_handle);
      DeleteSoundHandle(bgm_sound_handle);
      // Reset so that a later stop does not reach a deleted handle.
      bgm_sound_handle = -1;
    }
  }
  // A negative request restarts that track from its beginning.
  if (bgm_request < 0) bgm_request = (int8_t)-bgm_request;
  const char* path = find_bgm_path(bgm_request);
  // An id without a file keeps the previous path: 18 replays it, and a 0 request plays nothing.
  if (path) bgm_path = path;
  // Until some track has been chosen, 18 and ids without a file have nothing to restart.
  if (bgm_request > 0 && bgm_path) {
    int setting = read_music_setting();
    if (setting == MUSIC_STREAMING_SETTING) {
      PlayMusicFile(bgm_path, PLAY_LOOP);
      bgm_loaded_whole = MUSIC_STREAMED;
    } else {
      bgm_sound_handle = LoadSoundFile(bgm_path, 3, -1);
      PlaySoundHandle(bgm_sound_handle, PLAY_LOOP, 1);
      // The kit's volume here is twice the setting, e.g. 50 gives 100.
      SetSoundVolume(setting * 2, bgm_sound_handle);
      bgm_loaded_whole = MUSIC_LOADED_WHOLE;
    }
  }
  // Records the positive id, so a repeat of the same request does nothing; a 0 request leaves
  // silence recorded as 0.
  bgm_playing = bgm_request;
}
