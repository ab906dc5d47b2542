// The kit's sound family: decoding of the three formats, handle rules,
// overlapping voices, volume, the music stream, and a real mixer on SDL's
// dummy audio driver.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_support.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

// Game-style paths with backslashes and a leading ".\\"; at about 0.44 s the effect outlasts a few
// 10 ms steps but not a 2000 ms advance.
const char* kEffect = ".\\wave\\decide1.wav";  // about 0.44 s
const char* kOgg = ".\\music\\roze1.ogg";
const char* kMp3 = ".\\music\\mugensen.mp3";

// Records a failure naming the handle when the kit does not know it; callers read the fields only
// where the handle should be live.
KitTestSoundInfo info_of(SoundHandle h) {
  KitTestSoundInfo info;
  EXPECT_TRUE(KitTestGetSoundInfo(h, &info)) << "handle " << h;
  return info;
}

// Each test starts from a reset kit in headless mode, where no audio device opens, pointed at
// ORVANTA_GAME_DIR when that is set and not empty.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTestReset();
    KitTestSetMode(KIT_MODE_HEADLESS);
    const char* game = getenv("ORVANTA_GAME_DIR");
    if (game && *game) KitTestSetGameDir(game);
  }
};

// Skips every name starting with '.', which drops "." and "..". A folder that cannot be opened
// gives an empty list, so the count check below then fails.
std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// Every file in both folders must load, run longer than a fiftieth of a second and peak above
// 8000; music must also start as a stream and last 4 to 8.5 s. The exact total of 63 fails on any
// missing or extra file.
TEST_F(AudioTest, EveryGeneratedFileDecodes) {
  std::string game = KitTestGetGameDir();
  int count = 0;
  for (const char* folder : {"wave", "music"}) {
    for (const std::string& name : files_in(game + "/" + folder)) {
      std::string path = std::string(".\\") + folder + "\\" + name;
      SoundHandle h = LoadSoundFile(path.c_str(), 1, -1);
      ASSERT_GT(h, 0) << path;
      KitTestSoundInfo info = info_of(h);
      // A fiftieth of the rate is 20 ms whatever the rate: 960 frames at 48000.
      EXPECT_GT(info.frames, KitTestAudioRate() / 50) << path;
      EXPECT_GT(info.peak, 8000) << path << " is nearly silent";
      if (std::string(folder) == "music") {
        EXPECT_EQ(PlayMusicFile(path.c_str(), PLAY_LOOP), 0) << path;
        double seconds = (double)info.frames / KitTestAudioRate();
        EXPECT_GE(seconds, 4.0) << path;
        EXPECT_LE(seconds, 8.5) << path;
      }
      DeleteSoundHandle(h);
      ++count;
    }
  }
  EXPECT_EQ(count, 42 + 21);
}

TEST_F(AudioTest, FormatsAreToldByContentAndPathsAreGameStyle) {
  // Forward slashes and a different case resolve like the game's own spelling.
  EXPECT_GT(LoadSoundFile("wave/DECIDE1.WAV", 3, -1), 0);
  EXPECT_GT(LoadSoundFile(kOgg, 3, -1), 0);
  EXPECT_GT(LoadSoundFile(kMp3, 3, -1), 0);
  // The same Ogg decodes to the same length whether loaded whole or twice.
  SoundHandle a = LoadSoundFile(kOgg, 1, -1), b = LoadSoundFile(kOgg, 1, -1);
  EXPECT_EQ(info_of(a).frames, info_of(b).frames);
  EXPECT_NE(a, b);
}

// Six short files in a temporary game folder, empty, plain text or cut off or filled with junk
// after a format's opening bytes, must each be refused both as an effect and as a music stream.
TEST_F(AudioTest, BrokenMissingAndEscapingFilesAreRefused) {
  std::string dir = make_temp_dir("audio");
  std::string wave_dir = dir + "/wave";
  mkdir(wave_dir.c_str(), 0755);
  struct Bad {
    const char* name;
    std::string bytes;
  } bad[] = {
      {"empty.wav", ""},
      {"text.wav", "this is not a sound at all"},
      {"riff.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
      {"short.ogg", "OggS\x00\x02"},
      {"junk.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + std::string(300, 'x')},
      {"noise.mp3", std::string("\xFF\xFB") + std::string(20, '\0')},
  };
  for (const Bad& b : bad) {
    FILE* f = fopen((wave_dir + "/" + b.name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(b.bytes.data(), 1, b.bytes.size(), f);
    fclose(f);
  }
  KitTestSetGameDir(dir.c_str());
  for (const Bad& b : bad) {
    std::string path = std::string(".\\wave\\") + b.name;
    EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1) << b.name;
    EXPECT_EQ(PlayMusicFile(path.c_str(), PLAY_LOOP), -1) << b.name;
  }
  // A missing file, a null or empty path, a path climbing out with ".." and an absolute path are
  // all refused with -1.
  EXPECT_EQ(LoadSoundFile(".\\wave\\missing.wav", 3, -1), -1);
  EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
  EXPECT_EQ(LoadSoundFile("", 3, -1), -1);
  EXPECT_EQ(LoadSoundFile("..\\orvanta_escape.wav", 3, -1), -1);
  EXPECT_EQ(LoadSoundFile("/etc/passwd", 3, -1), -1);
  EXPECT_EQ(PlayMusicFile(nullptr, PLAY_LOOP), -1);
  // Files go first because rmdir only removes empty folders.
  for (const Bad& b : bad) remove((wave_dir + "/" + b.name).c_str());
  rmdir(wave_dir.c_str());
  rmdir(dir.c_str());
}

// A deleted handle cannot be deleted again, and new handles keep growing even past
// DeleteAllSoundHandles and a full KitTestReset.
TEST_F(AudioTest, HandlesCountUpAndAreNeverReused) {
  SoundHandle a = LoadSoundFile(kEffect, 3, -1);
  ASSERT_GT(a, 0);
  EXPECT_EQ(DeleteSoundHandle(a), 0);
  EXPECT_EQ(DeleteSoundHandle(a), -1);
  SoundHandle b = LoadSoundFile(kEffect, 3, -1);
  EXPECT_GT(b, a);
  EXPECT_EQ(DeleteAllSoundHandles(0), 0);
  KitTestSoundInfo info;
  EXPECT_FALSE(KitTestGetSoundInfo(b, &info));
  KitTestReset();
  SoundHandle c = LoadSoundFile(kEffect, 3, -1);
  EXPECT_GT(c, b);
}

// -1, 0, a deleted handle and one never issued are each rejected by every call, and the live
// handle stays silent at the full volume of 255.
TEST_F(AudioTest, BadHandlesDoNothing) {
  SoundHandle live = LoadSoundFile(kEffect, 3, -1);
  SoundHandle gone = LoadSoundFile(kEffect, 3, -1);
  DeleteSoundHandle(gone);
  for (SoundHandle h : {-1, 0, gone, live + 1000}) {
    EXPECT_EQ(PlaySoundHandle(h, PLAY_ONCE, 1), -1) << h;
    EXPECT_EQ(PlaySoundHandle(h, PLAY_LOOP, 1), -1) << h;
    EXPECT_EQ(StopSoundHandle(h), -1) << h;
    EXPECT_EQ(SetSoundVolume(100, h), -1) << h;
    EXPECT_EQ(DeleteSoundHandle(h), -1) << h;
  }
  KitTestSoundInfo info = info_of(live);
  EXPECT_EQ(info.playing, 0);
  EXPECT_EQ(info.volume, 255);
}

// Three voices overlap; a fourth play restarts the oldest one, and a voice
// that has finished is free again.
TEST_F(AudioTest, VoicesOverlapAndTheOldestRestarts) {
  SoundHandle h = LoadSoundFile(kEffect, 3, -1);
  ASSERT_GT(h, 0);
  EXPECT_EQ(info_of(h).voices, 3);
  // Three voices: plays 0 to 2 take free voices, then play 3 restarts voice 0 as the oldest, and
  // so on. Seven plays 10 ms apart span 70 ms, well inside the clip, so none ends.
  const int expected_voice[] = {0, 1, 2, 0, 1, 2, 0};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(PlaySoundHandle(h, PLAY_ONCE, 1), 0);
    KitTestSoundInfo info = info_of(h);
    EXPECT_EQ(info.last_voice, expected_voice[i]) << "play " << i;
    EXPECT_EQ(info.playing, i < 3 ? i + 1 : 3) << "play " << i;
    KitTestAdvanceClock(10);
  }
  // Once every voice has run out, the first free voice is taken again.
  KitTestAdvanceClock(2000);
  EXPECT_EQ(info_of(h).playing, 0);
  PlaySoundHandle(h, PLAY_ONCE, 1);
  EXPECT_EQ(info_of(h).last_voice, 0);

  // A voice that finished makes room without restarting the others.
  SoundHandle g = LoadSoundFile(kEffect, 3, -1);
  PlaySoundHandle(g, PLAY_ONCE, 1);
  KitTestAdvanceClock(300);
  PlaySoundHandle(g, PLAY_ONCE, 1);
  KitTestAdvanceClock(300);  // the first has ended, the second still sounds
  PlaySoundHandle(g, PLAY_ONCE, 1);
  EXPECT_EQ(info_of(g).last_voice, 0);
  EXPECT_EQ(info_of(g).playing, 2);
}

// Voice counts are clamped to 1..16: 0 and -4 become 1, and 1000 becomes 16.
TEST_F(AudioTest, VoiceCountsAreKeptInRange) {
  EXPECT_EQ(info_of(LoadSoundFile(kEffect, 0, -1)).voices, 1);
  EXPECT_EQ(info_of(LoadSoundFile(kEffect, -4, -1)).voices, 1);
  EXPECT_EQ(info_of(LoadSoundFile(kEffect, 1000, -1)).voices, 16);
}

TEST_F(AudioTest, LoopsSoundUntilStoppedAndOnceEnds) {
  SoundHandle h = LoadSoundFile(kEffect, 3, -1);
  PlaySoundHandle(h, PLAY_LOOP, 1);
  // A minute far exceeds the clip, so a single voice still sounding shows that the loop repeats.
  KitTestAdvanceClock(60000);
  KitTestSoundInfo info = info_of(h);
  EXPECT_EQ(info.playing, 1);
  EXPECT_TRUE(info.looping);
  EXPECT_EQ(StopSoundHandle(h), 0);
  EXPECT_EQ(info_of(h).playing, 0);
  // Not from the start: a sound already sounding is left alone.
  PlaySoundHandle(h, PLAY_ONCE, 1);
  PlaySoundHandle(h, PLAY_ONCE, 0);
  EXPECT_EQ(info_of(h).playing, 1);
}

TEST_F(AudioTest, VolumeIsClamped) {
  SoundHandle h = LoadSoundFile(kEffect, 3, -1);
  const struct {
    int given, kept;
  } cases[] = {{160, 160}, {0, 0}, {255, 255}, {256, 255}, {1000, 255}, {-1, 0}, {-300, 0}, {248, 248}};
  for (const auto& c : cases) {
    EXPECT_EQ(SetSoundVolume(c.given, h), 0);
    EXPECT_EQ(info_of(h).volume, c.kept) << c.given;
  }
}

// There is no stream before the first play; a second play replaces the path, and stopping twice
// still returns 0.
TEST_F(AudioTest, MusicStreamReplacesAndStops) {
  KitTestMusicInfo music;
  EXPECT_FALSE(KitTestGetMusicInfo(&music));
  EXPECT_EQ(PlayMusicFile(kOgg, PLAY_LOOP), 0);
  ASSERT_TRUE(KitTestGetMusicInfo(&music));
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(music.path, kOgg);
  EXPECT_EQ(PlayMusicFile(kMp3, PLAY_LOOP), 0);
  ASSERT_TRUE(KitTestGetMusicInfo(&music));
  EXPECT_EQ(music.path, kMp3);
  // A file that cannot play leaves no stream behind, not the old one.
  EXPECT_EQ(PlayMusicFile(".\\music\\missing.ogg", PLAY_LOOP), -1);
  EXPECT_FALSE(KitTestGetMusicInfo(&music));
  EXPECT_EQ(PlayMusicFile(kOgg, PLAY_LOOP), 0);
  EXPECT_EQ(StopMusicPlayback(), 0);
  EXPECT_FALSE(KitTestGetMusicInfo(&music));
  EXPECT_EQ(StopMusicPlayback(), 0);
}

// The trace records arguments as given: the volume shows 300 before clamping, a load ends with
// "->" and the new handle, and play modes appear as numbers.
TEST_F(AudioTest, CallsAreTraced) {
  SoundHandle h = LoadSoundFile(kEffect, 3, -1);
  PlaySoundHandle(h, PLAY_ONCE, 1);
  SetSoundVolume(300, h);
  PlayMusicFile(kOgg, PLAY_LOOP);
  std::string text = KitTestTraceText();
  EXPECT_NE(text.find("LoadSoundFile .\\wave\\decide1.wav 3 -> " + std::to_string(h)), std::string::npos) << text;
  EXPECT_NE(text.find("PlaySoundHandle " + std::to_string(h) + " 1 1"), std::string::npos) << text;
  EXPECT_NE(text.find("SetSoundVolume 300 " + std::to_string(h)), std::string::npos) << text;
  EXPECT_NE(text.find("PlayMusicFile .\\music\\roze1.ogg 3"), std::string::npos) << text;
  // Headless mode opens no device even after sounds and music were played.
  EXPECT_FALSE(KitTestAudioDeviceOpen());
}

// With a device (SDL's dummy driver) the mixer really plays: voices sound
// and finish in real time, and the stream runs until stopped.
TEST_F(AudioTest, DummyDeviceMixesForReal) {
  // The drivers must be set before InitializeLibrary so that SDL opens its offscreen video and
  // dummy audio; window mode makes InitializeLibrary open a device.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  KitTestSetMode(KIT_MODE_WINDOW);
  // A handle loaded before the device exists must still play once it opens.
  SoundHandle early = LoadSoundFile(kEffect, 3, -1);  // loaded before the device opens
  ASSERT_EQ(InitializeLibrary(), 0);
  ASSERT_TRUE(KitTestAudioDeviceOpen());
  SoundHandle h = LoadSoundFile(".\\wave\\cursor00_c.wav", 3, -1);  // about 60 ms
  ASSERT_GT(h, 0);
  // Four plays on three voices: three sound and the fourth restarts voice 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PlaySoundHandle(h, PLAY_ONCE, 1), 0);
  KitTestSoundInfo info = info_of(h);
  EXPECT_EQ(info.playing, 3);
  EXPECT_EQ(info.last_voice, 0);
  EXPECT_EQ(PlaySoundHandle(early, PLAY_LOOP, 1), 0);
  SetSoundVolume(80, early);
  EXPECT_EQ(PlayMusicFile(kMp3, PLAY_LOOP), 0);
  // Polls every 20 ms for up to 3 s; the 60 ms voices end only if the device really mixes in real
  // time.
  for (int waited = 0; waited < 3000 && info_of(h).playing > 0; waited += 20) usleep(20000);
  EXPECT_EQ(info_of(h).playing, 0) << "voices never finished: the device does not mix";
  // The looping effect keeps sounding after the short voices have finished.
  EXPECT_EQ(info_of(early).playing, 1);
  KitTestMusicInfo music;
  ASSERT_TRUE(KitTestGetMusicInfo(&music));
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(DeleteSoundHandle(early), 0);
  StopMusicPlayback();
  EXPECT_FALSE(KitTestGetMusicInfo(&music));
  // Shutting down closes the device, and the reset puts the kit back so later tests do not start
  // in window mode.
  ShutdownLibrary();
  EXPECT_FALSE(KitTestAudioDeviceOpen());
  KitTestReset();
}

}  // namespace
