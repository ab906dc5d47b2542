// Test helpers for models and collision: a scratch game directory holding the
// model fixtures, small file writers (PNG textures, .mqo meshes) and a
// converter from the text X fixtures to the binary X format.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "kit/model_data.h"
#include "platform/kit.h"
#include "platform/kit_test.h"

namespace model_test {

inline std::string fixture_dir() {
  std::filesystem::path here(__FILE__);
  return (here.parent_path().parent_path() / "fixtures" / "models").string();
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string fixture(const char* name) { return read_text(fixture_dir() + "/" + name); }

// RGBA image of w x h, every pixel (r, g, b, alpha).
inline bool write_png(const std::string& path, int w, int h, uint8_t alpha) {
  std::vector<uint8_t> px((size_t)w * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = 200;
    px[i + 1] = 100;
    px[i + 2] = 50;
    px[i + 3] = alpha;
  }
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = w;
  img.height = h;
  img.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&img, path.c_str(), 0, px.data(), 0, nullptr) != 0;
}

// A .mqo file with one object per entry of `objects`, each a list of
// triangles (three corners), all with material 0.
struct MqoTriangle {
  Vector3 c[3];
};
inline std::string mqo_of(const std::vector<std::vector<MqoTriangle>>& objects) {
  std::ostringstream o;
  o.precision(9);
  o << "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 1 {\n"
    << "\t\"m\" col(1.000 1.000 1.000 1.000) dif(1.000)\n}\n";
  for (size_t k = 0; k < objects.size(); ++k) {
    o << "Object \"obj" << k << "\" {\n\tdepth 0\n\tvertex " << objects[k].size() * 3 << " {\n";
    for (const MqoTriangle& t : objects[k])
      for (const Vector3& p : t.c) o << "\t\t" << p.x << " " << p.y << " " << p.z << "\n";
    o << "\t}\n\tface " << objects[k].size() << " {\n";
    for (size_t i = 0; i < objects[k].size(); ++i)
      o << "\t\t3 V(" << i * 3 << " " << i * 3 + 1 << " " << i * 3 + 2 << ") M(0)\n";
    o << "\t}\n}\n";
  }
  o << "Eof\n";
  return o.str();
}

// Rewrites a text X file in the binary X format: names, strings and brackets
// as tokens, runs of integers and of floats as lists, templates and
// separators dropped (the binary reader does not use them).
inline std::string x_text_to_binary(const std::string& text) {
  std::string out = "xof 0302bin 0032";
  auto word = [&](uint16_t w) { out.append((const char*)&w, 2); };
  auto dword = [&](uint32_t d) { out.append((const char*)&d, 4); };
  std::vector<uint32_t> ints;
  std::vector<float> floats;
  auto flush = [&]() {
    if (!ints.empty()) {
      word(6);
      dword((uint32_t)ints.size());
      for (uint32_t v : ints) dword(v);
      ints.clear();
    }
    if (!floats.empty()) {
      word(7);
      dword((uint32_t)floats.size());
      for (float f : floats) out.append((const char*)&f, 4);
      floats.clear();
    }
  };
  size_t i = text.find('\n') + 1;
  while (i < text.size()) {
    char c = text[i];
    if (isspace((unsigned char)c) || c == ';' || c == ',') {
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '{' || c == '}') {
      flush();
      word(c == '{' ? 0x0a : 0x0b);
      ++i;
    } else if (c == '"') {
      flush();
      size_t close = text.find('"', i + 1);
      std::string s = text.substr(i + 1, close - i - 1);
      word(2);
      dword((uint32_t)s.size());
      out += s;
      word(0x14);
      i = close + 1;
    } else if (isdigit((unsigned char)c) || c == '-') {
      size_t j = i + 1;
      while (j < text.size() && (isdigit((unsigned char)text[j]) || text[j] == '.')) ++j;
      std::string num = text.substr(i, j - i);
      if (num.find('.') != std::string::npos) {
        if (!ints.empty()) flush();
        floats.push_back(std::stof(num));
      } else {
        if (!floats.empty()) flush();
        ints.push_back((uint32_t)std::stol(num));
      }
      i = j;
    } else {
      size_t j = i;
      while (j < text.size() && !isspace((unsigned char)text[j]) && !strchr("{};,\"", text[j])) ++j;
      std::string name = text.substr(i, j - i);
      i = j;
      if (name == "template") {  // skip the whole template
        int open = 0;
        while (i < text.size()) {
          if (text[i] == '{') ++open;
          if (text[i] == '}' && --open == 0) {
            ++i;
            break;
          }
          ++i;
        }
        continue;
      }
      flush();
      word(1);
      dword((uint32_t)name.size());
      out += name;
    }
  }
  flush();
  return out;
}

// Every test gets a fresh kit and a scratch game directory holding the
// fixtures under models/ (with their textures), removed afterwards.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTestReset();
    old_game_dir_ = KitTestGetGameDir();
    dir_ = make_temp_dir("models");
    std::filesystem::create_directories(dir_ + "/models/tex");
    for (const auto& e : std::filesystem::directory_iterator(fixture_dir()))
      std::filesystem::copy_file(e.path(), dir_ + "/models/" + e.path().filename().string());
    ASSERT_TRUE(write_png(dir_ + "/models/floor.png", 4, 4, 255));
    ASSERT_TRUE(write_png(dir_ + "/models/skin.png", 4, 4, 255));
    ASSERT_TRUE(write_png(dir_ + "/models/tex/decal.png", 4, 4, 128));
    KitTestSetGameDir(dir_.c_str());
  }
  void TearDown() override {
    KitTestReset();
    KitTestSetGameDir(old_game_dir_.c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void write(const std::string& rel, const std::string& bytes) {
    std::filesystem::path p(dir_ + "/" + rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string host(const std::string& rel) const { return dir_ + "/" + rel; }

  std::string dir_;
  std::string old_game_dir_;
};

inline const KitModelFile& file_of(ModelHandle h) { return *kit_model_instance(h)->file; }

inline ::testing::AssertionResult near3(Vector3 a, Vector3 b, float eps = 1e-3f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

}  // namespace model_test
