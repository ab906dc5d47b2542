// Text without a screen: Shift-JIS decoding, the fixed advances the layouts
// count on, the face lookup with its fallback to the registered private font,
// and font handles.
#include <gtest/gtest.h>

#include <string>

#include "kit/text.h"
#include "platform/kit_test.h"

namespace {

// "あんずもじ" and "IPAゴシック" as the game passes them, in Shift-JIS.
const char kGameFace[] = "\x82\xa0\x82\xf1\x82\xb8\x82\xe0\x82\xb6";
const char kIpaJapaneseName[] = "IPA\x83\x53\x83\x56\x83\x62\x83\x4e";

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTestReset();
    KitTestSetMode(KIT_MODE_HEADLESS);
  }
  void TearDown() override { KitTestReset(); }
};

TEST(ShiftJis, DecodesEveryKindOfByte) {
  // A, あ, half-width ｱ, a byte outside the code page, a lead byte cut by the end.
  std::vector<uint32_t> cps = kit_decode_sjis("A\x82\xa0\xb1\x80\x82");
  std::vector<uint32_t> want = {0x41, 0x3042, 0xFF71, '?', '?'};
  EXPECT_EQ(cps, want);
  EXPECT_EQ(kit_sjis_to_utf8(kGameFace), "あんずもじ");
  EXPECT_EQ(kit_sjis_to_utf8("\x81\x5c"), "―");  // a trail byte of 0x5C stays in its character
  EXPECT_TRUE(kit_decode_sjis(nullptr).empty());
}

TEST_F(Fonts, AdvancesAreHalfAndWholeEms) {
  KitFont* small = kit_default_font();
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(kit_font_measure(small, "AB"), 16);
  EXPECT_EQ(kit_font_measure(small, "\x82\xa0"), 16);
  EXPECT_EQ(kit_font_measure(small, "\x82\xa0" "A1"), 32);
  AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
  FontHandle game = CreateFontToHandle(kGameFace, 32, 8, 1, -1, -1, 0, -1, -1);
  ASSERT_GT(game, 0);
  int size = 0, edge = 0;
  ASSERT_TRUE(kit_font_metrics(game, &size, &edge));
  EXPECT_EQ(size, 32);
  EXPECT_EQ(edge, 2);
}

TEST_F(Fonts, FaceLookupPrefersRegisteredFontsThenSystemThenFallsBack) {
  // Before any private font: the kit's own gothic.
  FontHandle before = CreateFontToHandle(kGameFace, 32, 8, 1, -1, -1, 0, -1, -1);
  ASSERT_GT(before, 0);
  EXPECT_EQ(std::string(kit_font_host_path(before)), kit_default_font_path());

  EXPECT_EQ(AddFontResourceExA(".\\font\\missing.svd", 16, nullptr), 0);
  EXPECT_EQ(AddFontResourceExA("..\\fontdata.svd", 16, nullptr), 0);
  ASSERT_EQ(AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr), 1);
  struct Case {
    const char* face;
    const char* file_tail;
  };
  const Case cases[] = {
      {kGameFace, "font/fontdata.svd"},         // no face of that name: the private font
      {kIpaJapaneseName, "font/fontdata.svd"},  // its own Japanese name, registered first
      {"ipagothic", "font/fontdata.svd"},       // names match without regard to case
      {"", "font/fontdata.svd"},
      {nullptr, "font/fontdata.svd"},
  };
  for (const Case& c : cases) {
    FontHandle f = CreateFontToHandle(c.face, 16, 0, 0, -1, -1, 0, -1, -1);
    ASSERT_GT(f, 0);
    EXPECT_TRUE(ends_with(kit_font_host_path(f), c.file_tail)) << kit_font_host_path(f);
  }
  // A face only the system has.
  FontHandle dejavu = CreateFontToHandle("DejaVu Sans", 16, 0, 0, -1, -1, 0, -1, -1);
  if (std::string(kit_font_host_path(dejavu)).find("DejaVuSans") == std::string::npos)
    GTEST_SKIP() << "no DejaVu Sans on this system";
}

TEST_F(Fonts, HandlesAndBadHandles) {
  FontHandle f = CreateFontToHandle("x", -1, 0, 0, -1, -1, 0, -1, -1);
  ASSERT_GT(f, 0);
  int size = 0, edge = -1;
  kit_font_metrics(f, &size, &edge);
  EXPECT_EQ(size, 16);
  EXPECT_EQ(edge, 0);
  EXPECT_EQ(DrawStringWithFont(0, 0, "A", 0xFFFFFF, f, 0), 0);
  EXPECT_EQ(DeleteFontHandle(f), 0);
  EXPECT_EQ(DeleteFontHandle(f), -1);
  EXPECT_EQ(DrawStringWithFont(0, 0, "A", 0xFFFFFF, f, 0), -1);
  EXPECT_EQ(DrawStringWithFont(0, 0, "A", 0xFFFFFF, -1, 0), -1);
  FontHandle g = CreateFontToHandle("x", 16, 0, 0, -1, -1, 0, -1, -1);
  EXPECT_GT(g, f);
  KitTestClearTrace();
  DrawFormattedString(5, 6, 0x00FF00, "HP %d/%d", 7, 12);
  ASSERT_EQ(KitTestTrace().size(), 1u);
  EXPECT_EQ(KitTestTrace()[0].args, "5 6 00ff00 HP 7/12");
}

}  // namespace
