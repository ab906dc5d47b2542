// The kit's core promises: handle numbering, game paths, line reading,
// random numbers, the virtual clock and the call trace.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/kit.h"
#include "platform/kit_test.h"
#include "test_support.h"

namespace {

// Every test below starts from reset_headless_kit() in SetUp, so each one begins with no handles,
// files, input or trace of its own yet.
class KitCore : public ::testing::Test {
 protected:
  void SetUp() override { reset_headless_kit(); }
};

// Five create and delete rounds: each new font handle must be above the last and not seen before,
// even though the previous one was already deleted, so a freed number is never handed out again.
TEST_F(KitCore, HandlesStartAtOneAndAreNeverReused) {
  std::set<int> seen;
  int last = 0;
  for (int i = 0; i < 5; ++i) {
    FontHandle f = CreateFontToHandle("gothic", 16, 1, 0, -1, -1, 0, -1, -1);
    ASSERT_GT(f, 0);
    EXPECT_GT(f, last);
    EXPECT_TRUE(seen.insert(f).second);
    last = f;
    EXPECT_EQ(DeleteFontHandle(f), 0);
  }
  // A deleted handle stays dead: deleting or drawing with it does nothing.
  EXPECT_EQ(DeleteFontHandle(last), -1);
  // The dead handle is refused the same way a number never issued is: -1, with nothing drawn.
  EXPECT_EQ(DrawStringWithFont(0, 0, "x", 0xFFFFFF, last, 0), -1);
  // A reset empties the families but keeps counting.
  KitTestReset();
  FontHandle after = CreateFontToHandle("gothic", 16, 1, 0, -1, -1, 0, -1, -1);
  EXPECT_GT(after, last);
}

TEST_F(KitCore, BadHandlesDoNothingInEveryFamily) {
  // -1, 0 and 999999 cover a negative, a zero and a never-issued handle in each family; the void
  // calls only have to return, while the others must answer -1 or 0 and leave their outputs alone.
  for (int h : {-1, 0, 999999}) {
    EXPECT_EQ(DeleteGraphHandle(h), -1);
    DrawGraphAt(0, 0, h, 1);
    EXPECT_EQ(DeleteFontHandle(h), -1);
    EXPECT_EQ(DrawStringWithFont(0, 0, "x", 0, h, 0), -1);
    DeleteModelHandle(h);
    DrawModel(h);
    SetModelMeshVisible(h, 0, 1);
    EXPECT_EQ(GetModelMeshCount(h), 0);
    EXPECT_EQ(AttachModelAnimation(h, 0, -1, 1), -1);
    HitPolygonList list = CollideModelSphere(h, -1, Vector3{0, 0, 0}, 100.0f);
    EXPECT_EQ(list.count, 0);
    ReleaseCollisionResult(&list);
    PlaySoundHandle(h, 1, 1);
    StopSoundHandle(h);
    DeleteSoundHandle(h);
    // Filled beforehand so the test can see that ReadFileLine on a bad handle writes nothing into
    // the buffer.
    char buf[256] = "untouched";
    EXPECT_EQ(ReadFileLine(buf, 256, h), -1);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(CloseFileForRead(h), -1);
  }
}

TEST_F(KitCore, GamePathsResolveBackslashesAndCaseButNeverLeaveTheGameDirectory) {
  std::string dir = make_temp_dir("paths");
  write_file(dir, "Map/Kaze/KAZE_1F.txt", "line\n");
  write_file(dir, "top.txt", "x\n");
  KitTestSetGameDir(dir.c_str());
  struct Case {
    const char* path;
    bool opens;
  } cases[] = {
      {".\\map\\kaze\\kaze_1f.txt", true},  // backslashes, wrong case everywhere
      {"Map/Kaze/KAZE_1F.txt", true},       // exact
      {".\\top.txt", true},
      {"map\\kaze\\missing.txt", false},
      {"..\\top.txt", false},               // outside the game directory
      {"map\\..\\top.txt", false},          // ".." anywhere is refused
      {"/etc/passwd", false},               // absolute paths are refused
      {"", false},
  };
  for (const Case& c : cases) {
    int h = OpenFileForRead(c.path, 0);
    // OpenFileForRead reports failure as 0, not the -1 the other calls use, so "opens" means a
    // nonzero handle.
    EXPECT_EQ(h != 0, c.opens) << c.path;
    if (h) CloseFileForRead(h);
  }
  char out[512];
  EXPECT_EQ(ResolveGamePath(".\\MAP\\kaze\\kaze_1f.txt", out, sizeof out), 0);
  // The result takes the case found on disk: ".\\MAP\\kaze\\kaze_1f.txt" becomes dir +
  // "/Map/Kaze/KAZE_1F.txt".
  EXPECT_EQ(std::string(out), dir + "/Map/Kaze/KAZE_1F.txt");
  // A file that does not exist yet keeps the name given below the found folders.
  EXPECT_EQ(ResolveGamePath(".\\map\\new.svd", out, sizeof out), 0);
  // "map" matches the existing folder Map, while the missing "new.svd" is kept exactly as written.
  EXPECT_EQ(std::string(out), dir + "/Map/new.svd");
  EXPECT_EQ(ResolveGamePath("..\\x", out, sizeof out), -1);
}

// With a 256-byte buffer a line gives at most 255 bytes plus the terminator; the rest of a longer
// line is dropped, and the next read starts on the following line.
TEST_F(KitCore, ReadFileLineSplitsLinesAndNeverSplitsACharacter) {
  std::string dir = make_temp_dir("lines");
  std::string long_line(300, 'a');
  // 254 single bytes, then a two-byte character straddling the 255-byte limit.
  std::string boundary = std::string(254, 'b') + "\x82\xa0" + "tail";
  write_file(dir, "crlf.txt", "one\r\ntwo\r\n\r\nlast");
  write_file(dir, "lf.txt", "one\ntwo\n");
  write_file(dir, "long.txt", long_line + "\nnext\n");
  write_file(dir, "boundary.txt", boundary + "\nnext\n");
  write_file(dir, "empty.txt", "");
  KitTestSetGameDir(dir.c_str());
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      {"crlf.txt", {"one", "two", "", "last"}},
      {"lf.txt", {"one", "two"}},
      {"long.txt", {std::string(255, 'a'), "next"}},
      {"boundary.txt", {std::string(254, 'b'), "next"}},
      {"empty.txt", {}},
  };
  for (const Case& c : cases) {
    int h = OpenFileForRead(c.file, 0);
    ASSERT_NE(h, 0) << c.file;
    char buf[256];
    for (const std::string& want : c.lines) {
      int n = ReadFileLine(buf, 256, h);
      EXPECT_EQ(n, (int)want.size()) << c.file;
      EXPECT_EQ(std::string(buf), want) << c.file;
    }
    // End of file: -1 and the buffer as it was.
    snprintf(buf, sizeof buf, "kept");
    EXPECT_EQ(ReadFileLine(buf, 256, h), -1) << c.file;
    EXPECT_STREQ(buf, "kept");
    EXPECT_EQ(CloseFileForRead(h), 0);
    // A closed handle reads like a bad one: -1.
    EXPECT_EQ(ReadFileLine(buf, 256, h), -1);
  }
}

TEST_F(KitCore, RandomNumbersCoverBothEndsAndNothingElse) {
  // For max 0 every draw must be 0; 4000 draws are enough for every value from 0 to 32 to turn up,
  // and seen.size() == max + 1 proves both ends are reached.
  for (int max : {0, 1, 3, 32}) {
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      int v = GetRandomUpTo(max);
      ASSERT_GE(v, 0);
      ASSERT_LE(v, max);
      seen.insert(v);
    }
    EXPECT_EQ((int)seen.size(), max + 1) << "max " << max;
  }
  // Pushed values come first, clamped to the asked range.
  KitTestPushRandom(7);
  KitTestPushRandom(50);
  // 7 lies inside 0..10 and comes back as is; the pushed 50 is clamped down to 10.
  EXPECT_EQ(GetRandomUpTo(10), 7);
  EXPECT_EQ(GetRandomUpTo(10), 10);
}

TEST_F(KitCore, VirtualClockMovesOnlyWhenTold) {
  KitTestSetTick(5000);
  EXPECT_EQ(GetTickCount(), 5000u);
  SleepUntilTick(6000);  // must not hang nor move the clock
  EXPECT_EQ(GetTickCount(), 5000u);
  // Only the test hooks move the clock: 5000 plus 15 gives 5015.
  KitTestAdvanceClock(15);
  EXPECT_EQ(GetTickCount(), 5015u);
}

TEST_F(KitCore, HeadlessModeTracesCallsAndDrawsNothing) {
  ASSERT_EQ(InitializeLibrary(), 0);
  KitTestClearTrace();
  ClearDrawTarget(0);
  DrawFormattedString(0, 0, MakeScreenColor(255, 255, 255), "FPS:%d", 66);
  PresentBackBuffer();
  // Three entries for three draw calls, so MakeScreenColor is not traced; the arguments show the
  // colour in hex and the string already formatted.
  ASSERT_EQ(KitTestTrace().size(), 3u);
  EXPECT_EQ(KitTestTrace()[1].op, "DrawFormattedString");
  EXPECT_EQ(KitTestTrace()[1].args, "0 0 ffffff FPS:66");
  // 257 keeps 0x01, -1 keeps 0xFF and 2 keeps 0x02, giving 0x01FF02.
  EXPECT_EQ(MakeScreenColor(256 + 1, -1, 2), 0x01FF02u);  // low 8 bits of each
}

TEST_F(KitCore, ScriptedInputReachesTheSnapshot) {
  KitTestSetKey(KEY_ESCAPE, true);
  KitTestSetPadBits(PAD_BIT_UP | PAD_BIT_BUTTON_3);
  // The scripted keys and pad bits are read back after a pump, as the game reads them after its
  // message loop.
  PumpWindowMessages();
  EXPECT_NE(IsKeyDown(KEY_ESCAPE), 0);
  EXPECT_EQ(IsKeyDown(KEY_F2), 0);
  // Key codes outside 0..KEY_COUNT-1 read as up rather than indexing past the key table.
  EXPECT_EQ(IsKeyDown(-1), 0);
  EXPECT_EQ(IsKeyDown(KEY_COUNT), 0);
  EXPECT_EQ(GetPadInputBits(PAD_ID_FIRST), PAD_BIT_UP | PAD_BIT_BUTTON_3);
  EXPECT_EQ(GetPadInputBits(2), 0);
  KitTestReleaseInput();
  PumpWindowMessages();
  EXPECT_EQ(IsKeyDown(KEY_ESCAPE), 0);
  KitTestRequestClose();
  // A close request makes the pump return nonzero, the game's signal to quit.
  EXPECT_NE(PumpWindowMessages(), 0);
}

TEST_F(KitCore, MathsFollowTheLeftHandedRowVectorWorld) {
  const float pi = 3.14159265f;
  Matrix4 ry = MakeRotationY(pi / 2);
  // +z (row vector) times the rotation goes to +x.
  Vector3 z{0, 0, 1};
  // A row vector times the matrix takes column 0 for x; a quarter turn about y sends +z to +x in a
  // left-handed world.
  float x_out = z.x * ry.m[0][0] + z.y * ry.m[1][0] + z.z * ry.m[2][0];
  EXPECT_NEAR(x_out, 1.0f, 1e-5);
  Vector3 n = NormalizeVector(Vector3{3, 0, 4});
  EXPECT_NEAR(n.x, 0.6f, 1e-6);
  EXPECT_NEAR(VectorLength(Vector3{3, 0, 4}), 5.0f, 1e-6);
  // A zero vector normalizes to zero rather than dividing by its zero length.
  Vector3 zero = NormalizeVector(Vector3{0, 0, 0});
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
}

}  // namespace
