// Font handles: private font files registered by the game, the faces it asks
// for by name (found among the registered and the system fonts, or else the
// last registered private font), and the text drawn with them.
#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/text.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

namespace {

// A font file with the names its faces answer to (UTF-8).
struct FontFile {
  std::string host_path;
  std::vector<std::string> names;
};

struct FontState {
  KitHandleTable<KitFont> fonts;
  std::vector<FontFile> private_fonts;  // in registration order
};

FontState& fs() {
  static FontState s;
  return s;
}

std::string utf16be_to_utf8(const FT_Byte* s, FT_UInt len) {
  std::string out;
  for (FT_UInt i = 0; i + 1 < len; i += 2) {
    uint32_t c = (uint32_t)s[i] << 8 | s[i + 1];
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < len) {
      uint32_t lo = (uint32_t)s[i + 2] << 8 | s[i + 3];
      c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
      i += 2;
    }
    char buf[8];
    int n = 0;
    if (c < 0x80) buf[n++] = (char)c;
    else if (c < 0x800) {
      buf[n++] = (char)(0xC0 | (c >> 6));
      buf[n++] = (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      buf[n++] = (char)(0xE0 | (c >> 12));
      buf[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
      buf[n++] = (char)(0x80 | (c & 0x3F));
    } else {
      buf[n++] = (char)(0xF0 | (c >> 18));
      buf[n++] = (char)(0x80 | ((c >> 12) & 0x3F));
      buf[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
      buf[n++] = (char)(0x80 | (c & 0x3F));
    }
    out.append(buf, (size_t)n);
  }
  return out;
}

// The family and full names of every face in a font file, in every language
// the file carries. False when FreeType cannot open it.
bool read_font_names(const std::string& host_path, FontFile* out) {
  out->host_path = host_path;
  FT_Face face;
  if (FT_New_Face(kit_freetype(), host_path.c_str(), 0, &face) != 0) return false;
  long faces = face->num_faces;
  for (long index = 0; index < faces; ++index) {
    if (index > 0 && FT_New_Face(kit_freetype(), host_path.c_str(), index, &face) != 0) continue;
    if (face->family_name) out->names.push_back(face->family_name);
    FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
      FT_SfntName name;
      if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
      if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_FULL_NAME &&
          name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY)
        continue;
      if (name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE)
        out->names.push_back(utf16be_to_utf8(name.string, name.string_len));
      else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN)
        out->names.emplace_back((const char*)name.string, name.string_len);
    }
    FT_Done_Face(face);
  }
  return true;
}

uint32_t be32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

// Whether every table an sfnt font directory at `at` lists lies inside the file.
bool tables_inside(FILE* f, long long at, long long size) {
  unsigned char head[12];
  if (fseek(f, (long)at, SEEK_SET) != 0 || fread(head, 1, 12, f) != 12) return false;
  int tables = head[4] << 8 | head[5];
  for (int i = 0; i < tables; ++i) {
    unsigned char record[16];
    if (fread(record, 1, 16, f) != 16) return false;
    if ((long long)be32(record + 8) + be32(record + 12) > size) return false;
  }
  return true;
}

}  // namespace

// Why a font file cannot be used, or nullptr when it can. FreeType opens a
// TrueType or OpenType file cut short without complaint and then draws no
// glyphs, so the table directory is checked against the file's size first.
const char* kit_font_file_problem(const std::string& host_path) {
  FILE* f = fopen(host_path.c_str(), "rb");
  if (!f) return "cannot read";
  long long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  unsigned char head[12] = {};
  bool whole = true;
  if (size > 0 && fseek(f, 0, SEEK_SET) == 0 && fread(head, 1, 12, f) == 12) {
    if (memcmp(head, "ttcf", 4) == 0) {
      uint32_t fonts = be32(head + 8);
      for (uint32_t i = 0; i < fonts && i < 64 && whole; ++i) {
        unsigned char offset[4];
        whole = fseek(f, (long)(12 + 4 * i), SEEK_SET) == 0 && fread(offset, 1, 4, f) == 4 &&
                tables_inside(f, be32(offset), size);
      }
    } else if (be32(head) == 0x00010000 || memcmp(head, "OTTO", 4) == 0 || memcmp(head, "true", 4) == 0) {
      whole = tables_inside(f, 0, size);
    }
  }
  fclose(f);
  if (size == 0) return "empty file";
  if (size < 0) return "cannot read";
  if (!whole) return "font file cut short";
  FT_Face face;
  if (FT_New_Face(kit_freetype(), host_path.c_str(), 0, &face) != 0) return "not a font file (bad header)";
  FT_Done_Face(face);
  return nullptr;
}

bool kit_font_file_ok(const std::string& host_path) {
  const char* problem = kit_font_file_problem(host_path);
  if (problem) kit_report_load_failure("font", kit_display_host_path(host_path), problem);
  return !problem;
}

namespace {

bool names_match(const FontFile& file, const std::string& wanted) {
  for (const std::string& n : file.names)
    if (strcasecmp(n.c_str(), wanted.c_str()) == 0) return true;
  return false;
}

bool is_font_file(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  return strcasecmp(ext.c_str(), "ttf") == 0 || strcasecmp(ext.c_str(), "otf") == 0 ||
         strcasecmp(ext.c_str(), "ttc") == 0;
}

void scan_folder(const std::string& dir, int depth, std::vector<FontFile>* out) {
  if (depth > 6) return;
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> entries;
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') entries.push_back(e->d_name);
  closedir(d);
  for (const std::string& e : entries) {
    std::string path = dir + "/" + e;
    if (is_font_file(e)) {
      FontFile f;
      if (read_font_names(path, &f)) out->push_back(std::move(f));
    } else {
      scan_folder(path, depth + 1, out);
    }
  }
}

// The system's fonts, read once: they do not change while the game runs.
const std::vector<FontFile>& system_fonts() {
  static std::vector<FontFile> fonts;
  static bool scanned = false;
  if (!scanned) {
    scanned = true;
    scan_folder("/usr/share/fonts", 0, &fonts);
    scan_folder("/usr/local/share/fonts", 0, &fonts);
  }
  return fonts;
}

// The font file for a face name: a registered private font of that name, a
// system font of that name, the last registered private font, the kit's gothic.
std::string find_face(const char* face_sjis) {
  std::string wanted = kit_sjis_to_utf8(face_sjis ? face_sjis : "");
  if (!wanted.empty() && wanted[0] == '@') wanted.erase(0, 1);  // vertical-writing prefix
  FontState& s = fs();
  if (!wanted.empty()) {
    for (auto it = s.private_fonts.rbegin(); it != s.private_fonts.rend(); ++it)
      if (names_match(*it, wanted)) return it->host_path;
    for (const FontFile& f : system_fonts())
      if (names_match(f, wanted)) return f.host_path;
  }
  if (!s.private_fonts.empty()) return s.private_fonts.back().host_path;
  return kit_default_font_path();
}

}  // namespace

int kit_fonts_live_handles() { return (int)fs().fonts.items().size(); }

void kit_font_handles_reset() {
  for (auto& kv : fs().fonts.items()) kit_font_close(kv.second.release());
  fs().fonts.clear();
  fs().private_fonts.clear();
}

int AddFontResourceExA(const char* path, unsigned flags, void*) {
  kit_trace("AddFontResourceExA", "%s %u", path ? path : "", flags);
  std::string host;
  FontFile file;
  if (!path) return 0;
  if (!kit_resolve_path(path, &host)) {
    kit_report_load_failure("font", kit_display_path(path), kit_resolve_failure(path));
    return 0;
  }
  const char* problem = kit_font_file_problem(host);
  if (!problem && !read_font_names(host, &file)) problem = "not a font file (bad header)";
  if (problem) {
    kit_report_load_failure("font", kit_display_host_path(host), problem);
    return 0;
  }
  fs().private_fonts.push_back(std::move(file));
  return 1;
}

FontHandle CreateFontToHandle(const char* face, int size, int thickness, int type, int charset,
                              int edge_size, int italic, int, int) {
  kit_trace("CreateFontToHandle", "%s %d %d %d %d", face ? face : "", size, thickness, type,
            edge_size);
  if (size <= 0) size = 16;
  std::string path = find_face(face);
  if (path.empty()) return -1;
  // An edged font without an edge size gets one that reads at its size.
  int edge = 0;
  if (type == 1) edge = edge_size > 0 ? edge_size : (size + 8) / 16;
  if (edge > 8) edge = 8;
  KitFont* f = kit_font_open(path, size, edge);
  // A face that will not open gives way to the kit's gothic: text stays legible.
  if (!f) {
    kit_font_file_ok(path);
    std::string gothic = kit_default_font_path();
    if (!gothic.empty() && gothic != path) f = kit_font_open(gothic, size, edge);
  }
  if (!f) return -1;
  return fs().fonts.add(std::unique_ptr<KitFont>(f));
}

int DeleteFontHandle(FontHandle font) {
  kit_trace("DeleteFontHandle", "%d", font);
  KitFont* f = fs().fonts.get(font);
  if (!f) return -1;
  kit_font_close(fs().fonts.items()[font].release());
  fs().fonts.remove(font);
  return 0;
}

int DrawStringWithFont(int x, int y, const char* text, ScreenColor colour, FontHandle font,
                       ScreenColor edge) {
  kit_trace("DrawStringWithFont", "%d %d %06x %d %06x %s", x, y, colour, font, edge,
            text ? text : "");
  KitFont* f = fs().fonts.get(font);
  if (!f || !text) return -1;
  if (kit_has_gl()) kit_font_draw(f, x, y, text, colour, edge);
  return 0;
}

// The face file a font handle was opened from (tests check the face lookup).
const char* kit_font_host_path(FontHandle font) {
  KitFont* f = fs().fonts.get(font);
  return f ? f->host_path.c_str() : nullptr;
}

// The pixel size and edge size of a font handle; false for a bad handle.
bool kit_font_metrics(FontHandle font, int* size, int* edge) {
  KitFont* f = fs().fonts.get(font);
  if (!f) return false;
  if (size) *size = f->pixel_size;
  if (edge) *edge = f->edge_size;
  return true;
}
