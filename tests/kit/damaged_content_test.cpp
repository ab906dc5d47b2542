// Damaged content files: a copy of each kind of file the game loads (image,
// models, sounds, font, text), cut short, emptied, given a garbage header or
// (images) a size larger than the game can need, in a temporary game folder.
// Each load fails without a crash and tells the player on stderr, in one line
// naming the file and the reason; asking again tells nothing new. A damaged
// game font leaves the kit's gothic in its place, so text stays on screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);  // the sanitizer's own count
#else
#include <malloc.h>
#endif

#include "kit/text.h"
#include "platform/kit_test.h"
#include "read_all.h"
#include "test_support.h"

bool kit_save_png(const char* host_path, const std::vector<uint8_t>& rgb, int w, int h);
SDL_Surface* kit_load_png_surface(const char* host_path);

namespace {

enum Damage { CUT_SHORT, EMPTY, GARBAGE_HEADER };

std::string damaged(const std::string& whole, Damage d) {
  switch (d) {
    case CUT_SHORT: return whole.substr(0, whole.size() / 2);
    case EMPTY: return "";
    case GARBAGE_HEADER: {
      std::string s = whole;
      for (size_t i = 0; i < 16 && i < s.size(); ++i) s[i] = (char)(0x5A + i);
      return s;
    }
  }
  return whole;
}

// What the game asks the kit for: true when the file loaded.
enum Loader { IMAGE, MODEL, SOUND, MUSIC, FONT };

bool load(Loader loader, const std::string& game_path) {
  const char* p = game_path.c_str();
  switch (loader) {
    case IMAGE: return LoadGraphFile(p, 0) != -1;
    case MODEL: return LoadModelFile(p) != -1;
    case SOUND: return LoadSoundFile(p, 3, -1) != -1;
    case MUSIC: return PlayMusicFile(p, PLAY_LOOP) != -1;
    case FONT: return AddFontResourceExA(p, 16, nullptr) != 0;
  }
  return false;
}

// Loads under a captured stderr and gives what was written.
std::string told_by(Loader loader, const std::string& game_path, bool* loaded) {
  testing::internal::CaptureStderr();
  *loaded = load(loader, game_path);
  return testing::internal::GetCapturedStderr();
}

class DamagedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_headless_kit();
    dir_ = make_temp_dir("damaged");
    KitTestSetGameDir(dir_.c_str());
  }
  void TearDown() override {
    KitTestReset();
    KitTestSetGameDir(game_dir().c_str());
  }
  std::string dir_;
};

TEST_F(DamagedContent, EveryKindOfFileTellsWhyItDidNotLoad) {
  struct Kind {
    const char* source;  // a generated file of this kind
    const char* kind;    // as the message names it
    Loader loader;
    const char* cut_short;  // the reason for each damage
    const char* garbage;
  } kinds[] = {
      {"menu/itemicon.png", "image", IMAGE, "damaged PNG data", "not a PNG file (bad header)"},
      {"rose/hummer01x.x", "model", MODEL, "damaged or unsupported X model data", "not a model file (bad header)"},
      {"map/obj/fil2.mqo", "model", MODEL, "damaged or unsupported Metasequoia model data",
       "not a model file (bad header)"},
      {"wave/cursor00_c.wav", "sound", SOUND, "WAV file cut short or damaged", "not a sound file (bad header)"},
      {"music/mugensen.mp3", "sound", MUSIC, "MP3 file cut short", "not a sound file (bad header)"},
      {"font/fontdata.svd", "font", FONT, "font file cut short", "not a font file (bad header)"},
  };
  int cases = 0;
  for (const Kind& k : kinds) {
    std::string whole = read_all(game_dir() + "/" + k.source);
    ASSERT_GT(whole.size(), 1000u) << k.source << " is not in the generated content";
    struct Case {
      Damage damage;
      const char* reason;
    } damages[] = {{CUT_SHORT, k.cut_short}, {EMPTY, "empty file"}, {GARBAGE_HEADER, k.garbage}};
    for (const Case& c : damages) {
      std::string name = std::string("d") + std::to_string(cases++) + "/" + k.source;
      write_file(dir_, name, damaged(whole, c.damage));
      bool loaded = true;
      std::string told = told_by(k.loader, name, &loaded);
      EXPECT_FALSE(loaded) << name;
      std::string want = std::string("orvanta: cannot load ") + k.kind + " " + name + ": " + c.reason;
      EXPECT_EQ(told.compare(0, want.size(), want), 0) << "want: " << want << "\ngot: " << told;
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
      // Asked again, the same failure is not told twice.
      EXPECT_EQ(told_by(k.loader, name, &loaded), "") << name;
    }
    // A file the tables name that is not there.
    std::string missing = std::string("gone/") + k.source;
    bool loaded = true;
    std::string told = told_by(k.loader, missing, &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(told, std::string("orvanta: cannot load ") + k.kind + " " + missing + ": no such file\n");
  }
  // An Ogg sound, cut short in the middle of a page or just before its last.
  const std::string ogg = "music/sizukana.ogg", whole_ogg = read_all(game_dir() + "/" + ogg);
  size_t last_page = whole_ogg.rfind("OggS");
  ASSERT_NE(last_page, std::string::npos);
  ASSERT_GT(last_page, 0u);
  for (size_t cut : {whole_ogg.size() / 2, last_page}) {
    std::string name = "ogg" + std::to_string(cut) + "/" + ogg;
    write_file(dir_, name, whole_ogg.substr(0, cut));
    bool loaded = true;
    EXPECT_EQ(told_by(SOUND, name, &loaded),
              "orvanta: cannot load sound " + name + ": Ogg file cut short or damaged\n");
    EXPECT_FALSE(loaded);
  }
  // A text file the game opens (a map) that is not there; the backslashed,
  // dotted path the game passes is shown as the player would type it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenFileForRead(".\\map\\gone\\none.txt", 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "orvanta: cannot load text file map/gone/none.txt: no such file\n");
  // Undamaged copies load without a word.
  for (const Kind& k : kinds) {
    write_file(dir_, std::string("whole/") + k.source, read_all(game_dir() + "/" + k.source));
    bool loaded = false;
    EXPECT_EQ(told_by(k.loader, std::string("whole/") + k.source, &loaded), "") << k.source;
    EXPECT_TRUE(loaded) << k.source;
  }
}

TEST_F(DamagedContent, ImagesLargerThanTheGameCanNeedAreRefused) {
  // A small file can claim a huge picture: one pixel high, wider than 4096.
  for (int w : {4097, 16384}) {
    std::string name = "wide" + std::to_string(w) + ".png";
    ASSERT_TRUE(kit_save_png((dir_ + "/" + name).c_str(), std::vector<uint8_t>((size_t)w * 3, 40), w, 1));
    bool loaded = true;
    std::string told = told_by(IMAGE, name, &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(told, "orvanta: cannot load image " + name + ": image too large (" + std::to_string(w) +
                        " x 1 pixels; at most 4096 x 4096)\n");
  }
  ASSERT_TRUE(kit_save_png((dir_ + "/tall.png").c_str(), std::vector<uint8_t>(3 * 5000, 0), 1, 5000));
  bool loaded = true;
  EXPECT_NE(told_by(IMAGE, "tall.png", &loaded), "");
  EXPECT_FALSE(loaded);
  // The largest allowed side still loads.
  ASSERT_TRUE(kit_save_png((dir_ + "/edge.png").c_str(), std::vector<uint8_t>(3 * 4096, 0), 4096, 1));
  EXPECT_EQ(told_by(IMAGE, "edge.png", &loaded), "");
  EXPECT_TRUE(loaded);
}

size_t allocated_bytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

TEST_F(DamagedContent, TheWindowIconKeepsNoPixelsOnceFreed) {
  // 1024 x 1024 pixels: 4 MB decoded.
  const int side = 1024;
  std::string icon = dir_ + "/icon.png";
  ASSERT_TRUE(kit_save_png(icon.c_str(), std::vector<uint8_t>((size_t)side * side * 3, 90), side, side));
  // A one-pixel icon first, so that any first-use setup is counted before.
  ASSERT_TRUE(kit_save_png((dir_ + "/dot.png").c_str(), std::vector<uint8_t>(3, 90), 1, 1));
  SDL_Surface* first = kit_load_png_surface((dir_ + "/dot.png").c_str());
  ASSERT_NE(first, nullptr);
  SDL_FreeSurface(first);
  const size_t before = allocated_bytes();
  SDL_Surface* surface = kit_load_png_surface(icon.c_str());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, side);
  EXPECT_EQ(surface->h, side);
  const uint8_t* px = (const uint8_t*)surface->pixels;
  EXPECT_EQ(px[0], 90);
  EXPECT_EQ(px[3], 255);
  SDL_FreeSurface(surface);
  const size_t after = allocated_bytes();
  EXPECT_LT(after, before + (size_t)side * side) << "the decoded icon is still held";
  // A damaged icon is told like any image and gives no surface.
  write_file(dir_, "icon.png", "not a picture");
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit_load_png_surface(icon.c_str()), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "orvanta: cannot load image icon.png: not a PNG file (bad header)\n");
}

TEST_F(DamagedContent, ADamagedGameFontGivesWayToTheKitsGothic) {
  const std::string whole = read_all(game_dir() + "/font/fontdata.svd");
  ASSERT_GT(whole.size(), 100000u);
  // "あんずもじ" in Shift-JIS, as the game asks for its font.
  const char face[] = "\x82\xa0\x82\xf1\x82\xb8\x82\xe0\x82\xb6";
  for (Damage d : {CUT_SHORT, EMPTY, GARBAGE_HEADER}) {
    KitTestReset();
    write_file(dir_, "font/fontdata.svd", damaged(whole, d));
    testing::internal::CaptureStderr();
    EXPECT_EQ(AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr), 0);
    FontHandle game_font = CreateFontToHandle(face, 32, 8, 1, -1, -1, 0, -1, -1);
    KitFont* gothic = kit_default_font();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(told.rfind("orvanta: cannot load font font/fontdata.svd: ", 0), 0u) << told;
    // The game's font and the default text both draw with a face that has glyphs.
    ASSERT_GT(game_font, 0) << d;
    const char* chosen = kit_font_host_path(game_font);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(std::string(chosen).find(dir_), std::string::npos) << chosen;
    int size = 0, edge = 0;
    EXPECT_TRUE(kit_font_metrics(game_font, &size, &edge));
    EXPECT_EQ(size, 32);
    ASSERT_NE(gothic, nullptr) << d;
    EXPECT_EQ(gothic->host_path.find(dir_), std::string::npos) << gothic->host_path;
    ASSERT_EQ(FT_Load_Char(gothic->face, 0x3042, FT_LOAD_RENDER), 0);  // あ
    EXPECT_GT(gothic->face->glyph->bitmap.width, 0u);
  }
}

}  // namespace
