// Sound effects and music: the effect table and its mailbox, the effect
// volume, the music switch in both modes, and a scripted offscreen run that
// plays effects and changes music on SDL's dummy audio driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/sound.h"
#include "platform/kit_test.h"
#include "game_reset.h"

namespace {

// Collects the argument text of every trace entry whose operation equals op, in trace order, so
// tests can compare the exact calls made to the kit.
std::vector<std::string> trace_lines(const char* op) {
  std::vector<std::string> lines;
  for (const KitTraceEntry& e : KitTestTrace())
    if (e.op == op) lines.push_back(e.args);
  return lines;
}

// Builds the argument text that a PlaySoundHandle trace entry carries: the handle, the play type
// and a trailing 1, as in "7 1 1" for handle 7 played once.
std::string plays_of(SoundHandle h, int type) {
  return std::to_string(h) + " " + std::to_string(type) + " 1";
}

// The kit in the given mode on the generated content, the game's globals
// and this module's state as at program start.
void reset_sound_state(KitMode mode) {
  // The kit is reset before the mode is set, so the mode survives the reset; the game directory is
  // only overridden when the environment names a non-empty one.
  KitTestReset();
  KitTestSetMode(mode);
  const char* game = getenv("ORVANTA_GAME_DIR");
  if (game && *game) KitTestSetGameDir(game);
  reset_game_globals();
  // Music state is put back to nothing playing, no previous path, no loaded handle and streamed
  // mode, so one test's track cannot leak into the next.
  bgm_playing = 0;
  bgm_path = nullptr;
  bgm_sound_handle = -1;
  bgm_loaded_whole = MUSIC_STREAMED;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_sound_state(KIT_MODE_HEADLESS);
    // Index 2 is the music setting that chooses streaming or whole loading; tests overwrite it
    // before a request to pick a mode.
    system_settings[1] = 80;
    system_settings[2] = MUSIC_STREAMING_SETTING;
    // Every effect slot starts at -1, so tests that never call load_effects see no handles at all.
    for (SoundHandle& h : sound_effect_handles) h = -1;
    // Trace cleared last, so the calls made by the reset itself never count against a test.
    KitTestClearTrace();
  }
  void load_effects() {
    load_sound_effects();
    // Clearing after loading leaves only the calls made by the code under test in the trace.
    KitTestClearTrace();
  }
  // Serves a music request the way the main loop does after a frame.
  void request_music(int id) {
    // The narrowing cast matches the mailbox's int8_t range, so ids such as -128 and 127 reach
    // switch_bgm exactly as the game would store them.
    bgm_request = (int8_t)id;
    switch_bgm();
  }
};

TEST_F(SoundTest, LoadsEveryEffectWithThreeVoices) {
  load_effects();
  std::set<SoundHandle> distinct;
  // Effect ids run 1 to 43 and sit at index id - 1; id 31 has no file and keeps -1, so exactly 42
  // handles are expected, each distinct and each with three voices.
  for (int id = 1; id <= 43; ++id) {
    SoundHandle h = sound_effect_handles[id - 1];
    if (id == 31) {
      EXPECT_EQ(h, -1);
      EXPECT_EQ(find_sound_effect_path(id), nullptr);
      continue;
    }
    ASSERT_GT(h, 0) << "effect " << id << " " << find_sound_effect_path(id);
    KitTestSoundInfo info;
    ASSERT_TRUE(KitTestGetSoundInfo(h, &info));
    EXPECT_EQ(info.voices, 3);
    distinct.insert(h);
  }
  EXPECT_EQ(distinct.size(), 42u);
  EXPECT_STREQ(find_sound_effect_path(SE_SYA), ".\\wave\\sya.wav");
  EXPECT_STREQ(find_sound_effect_path(SE_CURSOR00_C), ".\\wave\\cursor00_c.wav");
  EXPECT_STREQ(find_sound_effect_path(SE_UMAASI), ".\\wave\\umaasi.wav");
  // Ids outside 1..43, including 0 and negatives, have no path.
  EXPECT_EQ(find_sound_effect_path(0), nullptr);
  EXPECT_EQ(find_sound_effect_path(44), nullptr);
  EXPECT_EQ(find_sound_effect_path(-16), nullptr);
}

TEST_F(SoundTest, EffectMailboxPlaysOnlyKnownIds) {
  load_effects();
  const struct {
    int request;
    // Slot is id - 1, so SE_SYA at slot 0 is id 1 and SE_UMAASI at slot 42 is id 43.
    int slot;      // handle index played, -1 for none
    // Zero and positive requests are cleared to 0 whether or not they play; negative requests are
    // left in the mailbox untouched.
    int left;      // the mailbox afterwards
  } cases[] = {
      {SE_SYA, 0, 0},          {SE_DECIDE1, 14, 0},   {SE_HOKOU_0, 29, 0},
      {SE_HOKOU_G, 31, 0},     {SE_UMAASI, 42, 0},    // the last handle
      {31, -1, 0},             {44, -1, 0},           {127, -1, 0},
      {0, -1, 0},              {-3, -1, -3},          {-128, -1, -128},
  };
  for (const auto& c : cases) {
    KitTestClearTrace();
    sound_effect_request = (int8_t)c.request;
    play_requested_sound_effect();
    std::vector<std::string> plays = trace_lines("PlaySoundHandle");
    if (c.slot < 0) {
      EXPECT_TRUE(plays.empty()) << "request " << c.request;
    } else {
      ASSERT_EQ(plays.size(), 1u) << "request " << c.request;
      EXPECT_EQ(plays[0], plays_of(sound_effect_handles[c.slot], PLAY_ONCE));
    }
    EXPECT_EQ(sound_effect_request, c.left) << "request " << c.request;
  }
}

// The mailbox holds one id, so a second write in the same frame replaces the first, and serving it
// clears it so a second call plays nothing.
TEST_F(SoundTest, LastWriteInAFrameWins) {
  load_effects();
  sound_effect_request = SE_DECIDE1;
  sound_effect_request = SE_CURSOR00_C;
  play_requested_sound_effect();
  play_requested_sound_effect();  // served once: nothing is left over
  std::vector<std::string> plays = trace_lines("PlaySoundHandle");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], plays_of(sound_effect_handles[SE_CURSOR00_C - 1], PLAY_ONCE));
}

// Three quick repeats overlap; the fourth cuts the oldest short.
TEST_F(SoundTest, RepeatedEffectOverlapsThreeTimes) {
  load_effects();
  SoundHandle h = sound_effect_handles[SE_KAN - 1];
  // Voices are used round-robin: the fourth play reuses voice 0, so the playing count rises 1, 2,
  // 3 and then stays at 3.
  const int voice[] = {0, 1, 2, 0};
  for (int frame = 0; frame < 4; ++frame) {
    sound_effect_request = SE_KAN;
    play_requested_sound_effect();
    KitTestSoundInfo info;
    ASSERT_TRUE(KitTestGetSoundInfo(h, &info));
    EXPECT_EQ(info.last_voice, voice[frame]);
    EXPECT_EQ(info.playing, frame < 3 ? frame + 1 : 3);
    // The clock moves between plays so each play starts at a distinct time.
    KitTestAdvanceClock(15);
  }
}

TEST_F(SoundTest, EffectVolumeIsClampedAndReachesEveryEffect) {
  load_effects();
  const struct {
    int given, kept;
  } cases[] = {{160, 160}, {248, 248}, {0, 0}, {255, 255}, {256, 255}, {400, 255}, {-2, 0}};
  for (const auto& c : cases) {
    KitTestClearTrace();
    set_sound_effect_volume(c.given);
    // One SetSoundVolume per loaded effect, 42 in all, skipping the empty slot of id 31.
    EXPECT_EQ(KitTestCountTrace("SetSoundVolume"), 42);
    for (int id = 1; id <= 43; ++id) {
      if (id == 31) continue;
      KitTestSoundInfo info;
      ASSERT_TRUE(KitTestGetSoundInfo(sound_effect_handles[id - 1], &info));
      EXPECT_EQ(info.volume, c.kept) << "volume " << c.given << " effect " << id;
    }
  }
  // SetSoundVolume's arguments are volume then handle, so no " -1" means the unloaded slot was
  // never addressed.
  for (const std::string& args : trace_lines("SetSoundVolume")) EXPECT_EQ(args.find(" -1"), std::string::npos);
}

TEST_F(SoundTest, MusicTableNamesEveryTrack) {
  EXPECT_STREQ(find_bgm_path(BGM_ROZE1), ".\\music\\roze1.ogg");
  // BGM_ROZE1 and BGM_ROZE1_ALT share one file, which is why switching between them restarts the
  // same file.
  EXPECT_STREQ(find_bgm_path(BGM_ROZE1_ALT), ".\\music\\roze1.ogg");
  EXPECT_STREQ(find_bgm_path(BGM_SIZUKANA), ".\\music\\sizukana.ogg");
  EXPECT_STREQ(find_bgm_path(BGM_MUGENSEN), ".\\music\\mugensen.mp3");
  EXPECT_STREQ(find_bgm_path(BGM_WIND), ".\\music\\wind.ogg");
  int with_file = 0;
  // Scanning the whole int8_t range proves no id outside the table has a path.
  for (int id = -128; id <= 127; ++id)
    if (find_bgm_path(id)) ++with_file;
  EXPECT_EQ(with_file, 22);  // 1..23 without 18
  EXPECT_EQ(find_bgm_path(BGM_REPEAT_PREVIOUS), nullptr);
}

TEST_F(SoundTest, StreamsAtTheStreamingSetting) {
  request_music(BGM_SIZUKANA);
  // In streamed mode the file goes to PlayMusicFile with play type 3 and nothing is loaded into a
  // sound handle.
  EXPECT_EQ(trace_lines("PlayMusicFile"), std::vector<std::string>{".\\music\\sizukana.ogg 3"});
  EXPECT_EQ(KitTestCountTrace("LoadSoundFile"), 0);
  EXPECT_EQ(bgm_loaded_whole, MUSIC_STREAMED);
  EXPECT_EQ(bgm_playing, BGM_SIZUKANA);
  KitTestMusicInfo music;
  ASSERT_TRUE(KitTestGetMusicInfo(&music));
  EXPECT_TRUE(music.playing);
}

TEST_F(SoundTest, LoadsWholeBelowTheStreamingSetting) {
  system_settings[2] = 60;
  request_music(BGM_BOSS1);
  EXPECT_EQ(KitTestCountTrace("PlayMusicFile"), 0);
  ASSERT_EQ(trace_lines("LoadSoundFile").size(), 1u);
  // rfind with position 0 is a starts-with test; the handle after "->" varies, so only the prefix
  // is compared.
  EXPECT_EQ(trace_lines("LoadSoundFile")[0].rfind(".\\music\\boss1.ogg 3 -> ", 0), 0u);
  ASSERT_GT(bgm_sound_handle, 0);
  EXPECT_EQ(trace_lines("PlaySoundHandle"), std::vector<std::string>{plays_of(bgm_sound_handle, PLAY_LOOP)});
  EXPECT_EQ(bgm_loaded_whole, MUSIC_LOADED_WHOLE);
  KitTestSoundInfo info;
  ASSERT_TRUE(KitTestGetSoundInfo(bgm_sound_handle, &info));
  // A setting of 60 gives volume 120, so the loaded track plays at twice the setting.
  EXPECT_EQ(info.volume, 120);  // twice the setting
  EXPECT_TRUE(info.looping);
  // After a long clock advance the track is still playing, which shows it loops rather than
  // ending.
  KitTestAdvanceClock(60000);
  ASSERT_TRUE(KitTestGetSoundInfo(bgm_sound_handle, &info));
  EXPECT_EQ(info.playing, 1);

  // The next change stops and frees the loaded track.
  SoundHandle old = bgm_sound_handle;
  KitTestClearTrace();
  request_music(BGM_MIZU);
  // The old handle is stopped and then deleted, and the kit no longer knows it, so a loaded track
  // is freed on every change.
  EXPECT_EQ(trace_lines("StopSoundHandle"), std::vector<std::string>{std::to_string(old)});
  EXPECT_EQ(trace_lines("DeleteSoundHandle"), std::vector<std::string>{std::to_string(old)});
  EXPECT_FALSE(KitTestGetSoundInfo(old, &info));
  EXPECT_NE(bgm_sound_handle, old);
}

TEST_F(SoundTest, MusicSettingIsClampedWhenRead) {
  const struct {
    uint8_t setting;
    bool streamed;
    int volume;
  } cases[] = {{124, true, 0}, {125, true, 0}, {200, true, 0}, {255, true, 0},
               {120, false, 240}, {0, false, 0}, {1, false, 2}};
  for (const auto& c : cases) {
    // SetUp is called by hand so each row starts from fresh state inside one test.
    SetUp();
    system_settings[2] = c.setting;
    request_music(BGM_TOKOYO);
    EXPECT_EQ(bgm_loaded_whole, c.streamed ? MUSIC_STREAMED : MUSIC_LOADED_WHOLE) << (int)c.setting;
    EXPECT_EQ(KitTestCountTrace("PlayMusicFile"), c.streamed ? 1 : 0) << (int)c.setting;
    if (!c.streamed) {
      KitTestSoundInfo info;
      ASSERT_TRUE(KitTestGetSoundInfo(bgm_sound_handle, &info));
      EXPECT_EQ(info.volume, c.volume) << (int)c.setting;
    }
  }
}

// Each row: the track playing before (0 none), the request, and what the
// switch must do in the kit, in both modes.
TEST_F(SoundTest, SwitchTable) {
  const struct {
    const char* what;
    int playing;
    int request;
    const char* started;  // file started, or null for none
    bool stops;           // the old track is stopped
    int now_playing;
  } cases[] = {
      {"first track", 0, BGM_ROZE1, ".\\music\\roze1.ogg", false, 1},
      {"equal request does nothing", 4, 4, nullptr, false, 4},
      {"negative restarts", 4, -4, ".\\music\\sizukana.ogg", true, 4},
      {"1 to 2 restarts the same file", 1, 2, ".\\music\\roze1.ogg", true, 2},
      {"2 to 1 as well", 2, 1, ".\\music\\roze1.ogg", true, 1},
      {"0 stops", 5, 0, nullptr, true, 0},
      {"18 keeps the old path", 5, 18, ".\\music\\tukiwarz.ogg", true, 18},
      {"unknown id keeps the old path", 5, 24, ".\\music\\tukiwarz.ogg", true, 24},
      {"large unknown id", 5, 127, ".\\music\\tukiwarz.ogg", true, 127},
      {"negative unknown id", 5, -30, ".\\music\\tukiwarz.ogg", true, 30},
      {"-128 cannot be negated", 5, -128, nullptr, true, -128},
      {"mp3 track", 5, BGM_MUGENSEN, ".\\music\\mugensen.mp3", true, 19},
  };
  // Every row runs twice: 124 streams, 100 loads whole.
  for (uint8_t setting : {uint8_t(124), uint8_t(100)}) {
    bool streamed = setting == 124;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (streamed ? " (streamed)" : " (loaded whole)"));
      SetUp();
      system_settings[2] = setting;
      // A row with playing 0 starts with nothing playing, so no prior request is made.
      if (c.playing) request_music(c.playing);
      // Captured before the switch so the loaded-whole rows can check which handle is deleted.
      SoundHandle before = bgm_sound_handle;
      KitTestClearTrace();
      request_music(c.request);
      EXPECT_EQ(bgm_playing, c.now_playing);
      // The request is rewritten to the id that is now playing, so a negative request ends up
      // positive and the mailbox settles.
      EXPECT_EQ(bgm_request, c.now_playing);
      std::vector<std::string> started =
          streamed ? trace_lines("PlayMusicFile") : trace_lines("LoadSoundFile");
      if (c.started) {
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].rfind(std::string(c.started) + " 3", 0), 0u) << started[0];
      } else {
        EXPECT_TRUE(started.empty());
      }
      if (streamed) {
        EXPECT_EQ(KitTestCountTrace("StopMusicPlayback"), c.stops ? 1 : 0);
      } else {
        EXPECT_EQ(trace_lines("DeleteSoundHandle").size(), c.stops ? 1u : 0u);
        if (c.stops) {
          EXPECT_EQ(trace_lines("DeleteSoundHandle")[0], std::to_string(before));
        }
      }
      KitTestMusicInfo music;
      KitTestSoundInfo info;
      // In streamed mode the music stream is checked, otherwise the loaded handle; something
      // should sound whenever a file started or the old track was not stopped.
      bool sounding = streamed ? KitTestGetMusicInfo(&music) && music.playing
                               : KitTestGetSoundInfo(bgm_sound_handle, &info) && info.playing == 1;
      EXPECT_EQ(sounding, c.started != nullptr || !c.stops);
    }
  }
}

// Nothing chosen yet: a restart of "the track before" has nothing to play.
TEST_F(SoundTest, RequestWithNoPathYetDoesNothing) {
  // With no previous path, ids that have no file, and the negation of one, start nothing and leave
  // the path null; a real track afterwards still plays.
  for (int id : {18, 24, 100, -18}) {
    SetUp();
    request_music(id);
    EXPECT_EQ(KitTestCountTrace("PlayMusicFile"), 0) << id;
    EXPECT_EQ(KitTestCountTrace("LoadSoundFile"), 0) << id;
    EXPECT_EQ(bgm_path, nullptr);
    request_music(BGM_GREEN);  // a real track still starts afterwards
    EXPECT_EQ(trace_lines("PlayMusicFile"), std::vector<std::string>{".\\music\\green.ogg 3"});
  }
}

// Switching the music mode on the settings screen restarts the track by
// negating the request; the restart uses the new mode.
TEST_F(SoundTest, ModeChangeRestartsInTheOtherMode) {
  request_music(BGM_HONOO);
  system_settings[2] = 120;
  // Negating the current request restarts the same track; with the setting now 120 the stream is
  // stopped and the track loaded whole.
  request_music(-bgm_request);
  EXPECT_EQ(KitTestCountTrace("StopMusicPlayback"), 1);
  EXPECT_EQ(bgm_loaded_whole, MUSIC_LOADED_WHOLE);
  ASSERT_GT(bgm_sound_handle, 0);
  SoundHandle loaded = bgm_sound_handle;
  system_settings[2] = 124;
  KitTestClearTrace();
  // Back at 124, the restart deletes the loaded handle and streams the same file again.
  request_music(-bgm_request);
  EXPECT_EQ(trace_lines("DeleteSoundHandle"), std::vector<std::string>{std::to_string(loaded)});
  EXPECT_EQ(trace_lines("PlayMusicFile"), std::vector<std::string>{".\\music\\honoo.ogg 3"});
  EXPECT_EQ(bgm_loaded_whole, MUSIC_STREAMED);
  EXPECT_EQ(bgm_playing, BGM_HONOO);
}

// A whole scripted run of the game on the offscreen video driver and SDL's
// dummy audio driver: the main loop serves the mailboxes after each frame.
TEST(SoundRun, ScriptedOffscreenRunPlaysEffectsAndSwitchesMusic) {
  // The drivers are chosen in the environment before initialise_game, so the run needs no display
  // or sound hardware.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The pid keeps the script path unique when several test processes run at once.
  std::string script = std::string("/tmp/orvanta_sound_script_") + std::to_string(getpid()) + ".txt";
  FILE* f = fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("# quits after the music has changed three times\n40 quit\n", f);
  fclose(f);
  setenv("ORVANTA_KIT_SCRIPT", script.c_str(), 1);
  reset_sound_state(KIT_MODE_WINDOW);
  KitTestEnableTrace(true);

  ASSERT_EQ(initialise_game(), 0);
  // The script path is unset and the file removed right after initialise_game, so no later
  // initialisation sees it.
  unsetenv("ORVANTA_KIT_SCRIPT");
  remove(script.c_str());
  bool device = KitTestAudioDeviceOpen();
  bool streamed_for_real = false, effect_for_real = false;
  int frame = 0;
  while (main_loop_continues()) {
    // Frames that are not yet due are skipped without counting, so frame numbers follow frames
    // actually run.
    if (!wait_for_frame_slot()) continue;
    ++frame;
    // Requests are written before run_frame so the main loop serves them at the end of that same
    // frame.
    if (frame == 2) bgm_request = BGM_SIZUKANA;
    if (frame == 5) sound_effect_request = SE_DECIDE1;
    if (frame == 10) {
      sound_effect_request = SE_CURSOR00_C;
      bgm_request = BGM_BOSS1;
    }
    if (frame == 20) {
      system_settings[2] = 60;
      // At frame 20 the setting drops to 60 and the current track is restarted by negation, so it
      // comes back loaded whole at volume 120.
      bgm_request = (int8_t)-bgm_playing;  // as the settings screen does
    }
    if (frame == 30) sound_effect_request = SE_LEVELUP;
    run_frame();
    KitTestMusicInfo music;
    // Streaming is checked at frame 12, after the frame-10 change to BGM_BOSS1 was served, while
    // the stream should be playing.
    if (frame == 12 && KitTestGetMusicInfo(&music)) streamed_for_real = music.playing;
    KitTestSoundInfo info;
    if (frame == 30 && KitTestGetSoundInfo(sound_effect_handles[SE_LEVELUP - 1], &info))
      effect_for_real = info.playing == 1;
  }
  // The loaded track is checked before shut_down_game, whose trace includes DeleteAllSoundHandles.
  SoundHandle whole = bgm_sound_handle;
  KitTestSoundInfo info;
  bool whole_playing = KitTestGetSoundInfo(whole, &info) && info.playing == 1 && info.volume == 120;
  shut_down_game();
  // The trace text is copied before the kit is switched back to headless mode and reset for the
  // tests that follow.
  std::string trace = KitTestTraceText();
  KitTestSetMode(KIT_MODE_HEADLESS);
  KitTestReset();

  EXPECT_TRUE(device) << "the dummy audio driver did not open";
  EXPECT_GE(frame, 35);
  auto has = [&trace](const std::string& line) { return trace.find(line + "\n") != std::string::npos; };
  EXPECT_TRUE(has("PlayMusicFile .\\music\\sizukana.ogg 3")) << trace.substr(0, 4000);
  EXPECT_TRUE(has("PlayMusicFile .\\music\\boss1.ogg 3"));
  // The same boss track appears twice: first streamed at frame 10, then loaded whole after the
  // frame-20 restart.
  EXPECT_TRUE(trace.find("LoadSoundFile .\\music\\boss1.ogg 3 -> ") != std::string::npos);
  EXPECT_TRUE(has("PlaySoundHandle " + std::to_string(whole) + " 3 1"));
  EXPECT_TRUE(has("SetSoundVolume 120 " + std::to_string(whole)));
  EXPECT_TRUE(has("PlaySoundHandle " + std::to_string(sound_effect_handles[SE_DECIDE1 - 1]) + " 1 1"));
  EXPECT_TRUE(has("PlaySoundHandle " + std::to_string(sound_effect_handles[SE_CURSOR00_C - 1]) + " 1 1"));
  EXPECT_TRUE(has("PlaySoundHandle " + std::to_string(sound_effect_handles[SE_LEVELUP - 1]) + " 1 1"));
  EXPECT_TRUE(has("DeleteAllSoundHandles "));
  EXPECT_TRUE(streamed_for_real) << "the stream was not playing on the device";
  EXPECT_TRUE(effect_for_real) << "the effect was not sounding on the device";
  EXPECT_TRUE(whole_playing) << "the loaded track was not looping at twice the setting";
}

}  // namespace
