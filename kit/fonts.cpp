// Font handles: private font files registered by the game, the faces it asks
// for by name (found among the registered and the system fonts, or else the
// last registered private font), and the text drawn with them.
#include <dirent.h>
#include <strings.h>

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
  if (!kit_resolve_path(path, &host) || !read_font_names(host, &file)) return 0;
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
