// Broken model files: empty, garbage, cut short or with counts and indices
// that do not fit give -1 and never crash, whatever the reader behind them.
#include "kit/model_fixture.h"

using namespace model_test;

namespace {

// Calls the X reader straight on the bytes, with no file on disk and no handle, and returns only
// whether it accepted them. The filled KitModelFile is thrown away.
bool loads_x(const std::string& bytes) {
  KitModelFile f;
  return kit_load_x((const uint8_t*)bytes.data(), bytes.size(), "/nowhere/m.x", &f);
}

// The same direct call for the .mqo reader, so a case can be checked without the public load path.
bool loads_mqo(const std::string& bytes) {
  KitModelFile f;
  return kit_load_mqo((const uint8_t*)bytes.data(), bytes.size(), "/nowhere/m.mqo", &f);
}

// The text with its first `from` replaced by `to`.
std::string edit(std::string text, const std::string& from, const std::string& to) {
  // If `from` is not in the text, the EXPECT_NE records a test failure and the replace is skipped.
  // Without it, a changed fixture would hand back the unchanged, valid text, and the case would
  // test nothing.
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

class ModelBadInput : public ModelTest {};

TEST_F(ModelBadInput, EmptyGarbageAndMissingFilesGiveMinusOne) {
  std::string garbage;
  // Builds 5000 fixed bytes in 0..250 from (i * 7919 + 13) % 251. For example, i = 0 gives 13 and
  // i = 1 gives 7932 % 251 = 151, so every run sees the same garbage.
  for (int i = 0; i < 5000; ++i) garbage.push_back((char)((i * 7919 + 13) % 251));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.x", ""},
      {"empty.mqo", ""},
      {"garbage.x", garbage},
      {"garbage.mqo", garbage},
      {"header.x", "xof 0302txt 0032\n"},
      {"binheader.x", "xof 0302bin 0032"},
      {"short.x", "xof 03"},
      {"zipped.x", "xof 0302tzip0032" + garbage},
      {"float16.x", "xof 0302txt 0016\nFrame A { }\n"},
      {"xgarbage.x", "xof 0302bin 0032" + garbage},
      {"header.mqo", "Metasequoia Document\n"},
      {"format.mqo", "Metasequoia Document\nFormat Text Ver 1.0\n"},
      {"compressed.mqo", "Metasequoia Document\nFormat Compress Ver 1.0\nEof\n"},
      {"nothing.mqo", "Metasequoia Document\nFormat Text Ver 1.0\nEof\n"},
      {"text.txt", "hello\n"},
  };
  // Each case is written under models/ in the scratch game directory and then loaded through the
  // public call, which must give -1 rather than a handle.
  for (const Case& c : cases) {
    write(std::string("models/") + c.name, c.bytes);
    EXPECT_EQ(LoadModelFile((std::string("models/") + c.name).c_str()), -1) << c.name;
  }
  EXPECT_EQ(LoadModelFile("models/missing.x"), -1);
  // Here the path exists but names a directory, not a file.
  EXPECT_EQ(LoadModelFile("models"), -1);  // a folder
  EXPECT_EQ(LoadModelFile(""), -1);
  EXPECT_EQ(LoadModelFile(nullptr), -1);
  // This relative path climbs above the game directory, and it also gives -1.
  EXPECT_EQ(LoadModelFile("../models/body.x"), -1);
  // Handles keep counting past failures.
  ModelHandle a = LoadModelFile("models/body.x");
  // The failed load between two good ones takes no handle number, so the next success is exactly a
  // + 1.
  EXPECT_EQ(LoadModelFile("models/missing.x"), -1);
  EXPECT_EQ(LoadModelFile("models/body.x"), a + 1);
}

TEST_F(ModelBadInput, EveryCutOfAFileIsReadSafely) {
  std::string body = fixture("body.x"), weapon = fixture("weapon.x"), room = fixture("room.mqo");
  // The binary copy is built from the body text, so the text and binary cuts cover the same model.
  std::string binary = x_text_to_binary(body);
  // X files: a cut inside the frames always fails; a cut between whole
  // objects may leave a smaller valid model (fewer animation sets).
  size_t frames_end = body.rfind('}', body.find("AnimTicksPerSecond")) + 1;
  for (const std::string* text : {&body, &weapon, &binary}) {
    // `whole` is the first cut that is no longer required to fail. For body it is just past the
    // brace before AnimTicksPerSecond. For binary it is 6 bytes before that name: the converter
    // writes a 2-byte name token and a 4-byte length before it, 2 + 4 = 6. For weapon it is the
    // file's last brace.
    size_t whole = text == &body ? frames_end : text == &binary ? binary.find("AnimTicksPerSecond") - 6
                                                                : text->rfind('}');
    // Each prefix length from 0 up to one short of the full text is tried. Cuts at or past `whole`
    // may load or fail; only the shorter ones are checked.
    for (size_t n = 0; n < text->size(); ++n) {
      bool ok = loads_x(text->substr(0, n));
      if (n < whole) {
        EXPECT_FALSE(ok) << "cut at " << n;
      }
    }
  }
  // A .mqo file ends with "Eof": every cut before it fails.
  size_t eof = room.rfind("Eof");
  for (size_t n = 0; n < room.size(); ++n) {
    bool ok = loads_mqo(room.substr(0, n));
    // Here a prefix must load exactly when it holds the whole "Eof". With e as its offset, the cut
    // at n = e + 3 loads, while n = e + 2 ends at "Eo" and must fail.
    EXPECT_EQ(ok, n >= eof + 3) << "cut at " << n;
  }
}

TEST_F(ModelBadInput, XCountsAndIndicesThatDoNotFitAreRefused) {
  std::string body = fixture("body.x"), weapon = fixture("weapon.x");
  // Both fixtures must load as they are, so each case below fails only because of its one edit.
  ASSERT_TRUE(loads_x(body));
  ASSERT_TRUE(loads_x(weapon));
  std::string nine_sets;
  for (int i = 0; i < 9; ++i)
    nine_sets += "      MeshTextureCoords { 6; 0.0;1.0;, 1.0;1.0;, 0.0;0.5;, 1.0;0.5;, 0.0;0.0;, 1.0;0.0;; }\n";
  // The nine texture-coordinate sets go in front of the material list, and its opening is written
  // back so the rest of the file stays intact.
  nine_sets += "      MeshMaterialList {";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"face index one past the vertices", edit(weapon, "4;0,1,2,3;;", "4;0,1,2,4;;")},
      {"negative face index", edit(weapon, "4;0,1,2,3;;", "4;0,1,-1,3;;")},
      {"face of two corners", edit(weapon, "4;0,1,2,3;;", "2;0,1;;")},
      {"huge vertex count", edit(weapon, "        4;\n", "        4000000000;\n")},
      {"vertex count beyond the data", edit(weapon, "        4;\n", "        400;\n")},
      {"huge face count", edit(weapon, "        1;\n        4;0", "        2147483647;\n        4;0")},
      {"normal index out of range", edit(body, "4;0,0,0,0;,", "4;0,0,7,0;,")},
      {"normal faces do not match", edit(body, "        2;\n        4;0,0,0,0;,", "        1;\n        4;0,0,0,0;,")},
      {"texture coordinates short", edit(body, "        6;\n        0.0;1.0;", "        5;\n        0.0;1.0;")},
      {"skin weight on a missing vertex", edit(body, "        0, 1;\n", "        0, 9;\n")},
      {"material index past the list", edit(body, "        0,\n        1;;", "        0,\n        3;;")},
      {"material list without materials",
       edit(weapon, "          Material Steel {\n            0.8;0.8;0.9;1.0;;\n            30.0;\n            1.0;1.0;1.0;;\n            0.0;0.0;0.0;;\n          }\n", "")},
      {"one material index for no faces",
       edit(edit(weapon, "        1;\n        4;0,1,2,3;;", "        0;\n"), "          1;\n          0;;", "          1;\n          0;;")},
      {"frame without its brace", edit(weapon, "Frame Hand {", "Frame Hand")},
      {"unclosed string", edit(body, "\"skin.png\";", "\"skin.png")},
      {"not a number", edit(weapon, "0.8;0.8;0.9;1.0;;", "0.8;nan;0.9;1.0;;")},
      {"infinity", edit(weapon, "0.8;0.8;0.9;1.0;;", "0.8;1e999;0.9;1.0;;")},
      {"unknown key type", edit(body, "AnimationKey { 2; 2;", "AnimationKey { 9; 2;")},
      {"rotation key of three numbers", edit(body, "0;4;1.0,0.0,0.0,0.0;;,", "0;3;1.0,0.0,0.0;;,")},
      {"too many texture coordinate sets", edit(body, "      MeshMaterialList {", nine_sets)},
  };
  // Each broken text is checked twice: by the reader on the bytes, then through LoadModelFile on a
  // written copy. The same path is rewritten every time, so the kit is reset between cases.
  for (const Case& c : cases) {
    EXPECT_FALSE(loads_x(c.text)) << c.what;
    write("models/bad.x", c.text);
    KitTestReset();
    EXPECT_EQ(LoadModelFile("models/bad.x"), -1) << c.what;
  }
  // Frames nested deeper than any skeleton needs.
  std::string deep = "xof 0302txt 0032\n";
  // A hundred frames are nested one inside the next and then closed by a hundred braces; the
  // reader must refuse the file.
  for (int i = 0; i < 100; ++i) deep += "Frame F" + std::to_string(i) + " {\n";
  for (int i = 0; i < 100; ++i) deep += "}\n";
  EXPECT_FALSE(loads_x(deep));
}

TEST_F(ModelBadInput, BinaryXWithSizesBeyondItsDataIsRefused) {
  std::string good = x_text_to_binary(fixture("weapon.x"));
  ASSERT_TRUE(loads_x(good));
  // Appends raw 2-byte token words and then a 4-byte count after a good binary file, in the host's
  // byte order. The converter uses token 1 for a name, 2 for a string, 6 for an integer list and 7
  // for a float list.
  auto with_tail = [&](std::initializer_list<uint16_t> words, uint32_t count) {
    std::string s = good;
    for (uint16_t w : words) s.append((const char*)&w, 2);
    s.append((const char*)&count, 4);
    return s;
  };
  // A name, string, list or GUID claiming more bytes than are left.
  EXPECT_FALSE(loads_x(with_tail({1}, 0x7FFFFFFF)));
  EXPECT_FALSE(loads_x(with_tail({2}, 0xFFFFFFF0)));
  // 0x40000000 items of 4 bytes each would be 0x100000000 bytes, one past the 32-bit range.
  EXPECT_FALSE(loads_x(with_tail({6}, 0x40000000)));
  EXPECT_FALSE(loads_x(with_tail({7}, 0x40000000)));
  // Token 5 is followed by just two bytes, far fewer than the sixteen a GUID takes.
  EXPECT_FALSE(loads_x(good + std::string("\x05\x00\x01\x02", 4)));
  // A huge vertex count inside an otherwise sound mesh.
  std::string s = good;
  uint32_t four = 4, huge = 0x7FFFFFFF;
  // Searches for an integer-list token (6) with a count of 1 and the single value 4, spelled in
  // little-endian bytes. The first such list is taken as the mesh's vertex count.
  size_t at = s.find(std::string("\x06\x00\x01\x00\x00\x00", 6) + std::string((const char*)&four, 4));
  ASSERT_NE(at, std::string::npos);
  // The value sits after the 2-byte token and the 4-byte count, at offset 6, and is overwritten in
  // place so the rest of the mesh stays sound.
  memcpy(&s[at + 6], &huge, 4);
  EXPECT_FALSE(loads_x(s));
}

TEST_F(ModelBadInput, MqoCountsIndicesAndNumbersThatDoNotFitAreRefused) {
  std::string room = fixture("room.mqo");
  // The untouched room file must load, so each edited case fails only because of its own edit.
  ASSERT_TRUE(loads_mqo(room));
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"face index past the vertices", edit(room, "3 V(0 1 2) M(1)", "3 V(0 1 3) M(1)")},
      {"negative face index", edit(room, "3 V(0 1 2) M(1)", "3 V(0 -1 2) M(1)")},
      {"material past the list", edit(room, "3 V(0 1 2) M(1)", "3 V(0 1 2) M(4)")},
      {"corner count and indices differ", edit(room, "3 V(0 1 2) M(1)", "4 V(0 1 2) M(1)")},
      {"UV count", edit(room, "M(3) UV(0.00000 1.00000 0.00000 0.00000 1.00000 0.00000 1.00000 1.00000)",
                        "M(3) UV(0.00000 1.00000)")},
      {"fewer vertices than counted", edit(room, "vertex 3 {\n\t\t0.0000 500", "vertex 4 {\n\t\t0.0000 500")},
      {"more faces than counted", edit(room, "face 1 {\n\t\t3 V(0 1 2) M(1)", "face 0 {\n\t\t3 V(0 1 2) M(1)")},
      {"huge vertex count", edit(room, "vertex 3 {\n\t\t0.0000 500", "vertex 999999999999 {\n\t\t0.0000 500")},
      {"negative count", edit(room, "vertex 3 {\n\t\t0.0000 500", "vertex -3 {\n\t\t0.0000 500")},
      {"not a number", edit(room, "0.0000 550.0000 0.0000", "0.0000 nan 0.0000")},
      {"infinity", edit(room, "0.0000 550.0000 0.0000", "0.0000 1e999 0.0000")},
      {"two numbers for a vertex", edit(room, "0.0000 550.0000 0.0000", "0.0000 550.0000")},
      {"unclosed string", edit(room, "Object \"lamp\" {", "Object \"lamp {")},
      {"unclosed group", edit(room, "3 V(0 1 2) M(1)", "3 V(0 1 2 M(1)")},
      {"material count short", edit(room, "Material 4 {", "Material 5 {")},
      {"binary vertices", edit(room, "vertex 3 {\n\t\t0.0000 500", "BVertex 3 {\n\t\t0.0000 500")},
      {"a NUL byte in a word", edit(room, "depth 2", std::string("dep\0th 2", 8))},
      {"object never closed", edit(room, "\t}\n}\nEof", "\t}\nEof")},
  };
  // The same two routes as the X cases: the reader on the bytes, then the public call on a written
  // copy after a reset.
  for (const Case& c : cases) {
    EXPECT_FALSE(loads_mqo(c.text)) << c.what;
    write("models/bad.mqo", c.text);
    KitTestReset();
    EXPECT_EQ(LoadModelFile("models/bad.mqo"), -1) << c.what;
  }
}
