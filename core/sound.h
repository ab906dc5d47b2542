// Sound effects and music: the effect table, the music table and the two
// mailboxes' service after each frame (one effect per frame, music changes
// streamed or loaded whole as the music setting asks).
#pragma once

#include <cstdint>

#include "platform/kit.h"

// Effects by id; the file of SE_<STEM> is ".\wave\<stem>.wav". Id 31 has none.
enum SoundEffectId {
  SE_NONE = 0,
  SE_SYA = 1,
  SE_RENGEKI = 2,
  SE_BAJYOGON2 = 3,
  SE_GOU = 4,
  SE_TORU2 = 5,
  SE_REONN2 = 6,
  SE_PORIN = 7,
  SE_THUNDER = 8,
  SE_THUNDER2 = 9,
  SE_ZUBESI = 10,
  SE_MGUNMIU = 11,
  SE_ON09 = 12,
  SE_LEVELUP = 13,
  SE_WAY = 14,
  SE_DECIDE1 = 15,
  SE_CURSOR00_C = 16,
  SE_EAT1 = 17,
  SE_MAGIC3 = 18,
  SE_BAGA = 19,
  SE_KAN = 20,
  SE_SWORD3 = 21,
  SE_KAN2 = 22,
  SE_BEAM4 = 23,
  SE_BEEMMIU = 24,
  SE_GEKIHA1 = 25,
  SE_MIUMAGIC = 26,
  SE_ICE = 27,
  SE_TAMA1B = 28,
  SE_ATK01 = 29,
  SE_HOKOU_0 = 30,
  SE_HOKOU_G = 32,
  SE_HOKOU_M = 33,
  SE_KYUSHU = 34,
  SE_TCHAKUTI_0 = 35,
  SE_TCHAKUTI_1 = 36,
  SE_TAMA_I = 37,
  SE_TAMA_W = 38,
  SE_HOKAKU = 39,
  SE_HOUKOU = 40,
  SE_WAAP = 41,
  SE_WOOD = 42,
  SE_UMAASI = 43,
};
enum { SOUND_EFFECT_SLOTS = 43 };  // the handle of effect id k is at index k - 1

// The music table's ids. 18 has no file: it restarts the track chosen before.
enum BgmId {
  BGM_NONE = 0,
  BGM_ROZE1 = 1,
  BGM_ROZE1_ALT = 2,
  BGM_TOKOYO = 3,
  BGM_SIZUKANA = 4,
  BGM_TUKIWARZ = 5,
  BGM_MIZU = 6,
  BGM_MUGENJYOU = 7,
  BGM_SIROITOU = 8,
  BGM_GREEN = 9,
  BGM_KAIKOU2 = 10,
  BGM_BOSS1 = 11,
  BGM_BOSS2 = 12,
  BGM_IKOKUMAJIN = 13,
  BGM_HONOO = 14,
  BGM_TIREI = 15,
  BGM_TUKITEIEN = 16,
  BGM_TOKAI = 17,
  BGM_REPEAT_PREVIOUS = 18,
  BGM_MUGENSEN = 19,
  BGM_DAISIREN = 20,
  BGM_MAOU = 21,
  BGM_JINARI = 22,
  BGM_WIND = 23,
};

// The music setting (system_settings[2]): 124 streams the track at the kit's
// own volume; anything lower loads the whole track and plays it at twice the
// setting.
enum { MUSIC_STREAMING_SETTING = 124 };
enum MusicMode : uint8_t { MUSIC_STREAMED = 0, MUSIC_LOADED_WHOLE = 1 };

extern SoundHandle sound_effect_handles[SOUND_EFFECT_SLOTS];
extern const char* bgm_path;           // the file of the track last chosen, null before any
extern SoundHandle bgm_sound_handle;   // the track while it is loaded whole
extern uint8_t bgm_loaded_whole;       // a MusicMode

void load_sound_effects(void);
void set_sound_effect_volume(int volume);
void play_requested_sound_effect(void);
void switch_bgm(void);

// Table lookups: the file of an effect id or music id, null when it has none.
const char* find_sound_effect_path(int id);
const char* find_bgm_path(int id);
