// Font handles: private font files registered by the game and the fonts it
// creates from them.
// Not built yet beyond the essentials: faces resolve to the last registered
// private font (or the kit's gothic).
#include <memory>

#include "kit/internal.h"
#include "kit/text.h"

namespace {

struct FontState {
  KitHandleTable<KitFont> fonts;
  std::string last_private;  // host path
};

FontState& fs() {
  static FontState s;
  return s;
}

}  // namespace

void kit_font_handles_reset() {
  for (auto& kv : fs().fonts.items()) kit_font_close(kv.second.release());
  fs().fonts.clear();
  fs().last_private.clear();
}

int AddFontResourceExA(const char* path, unsigned flags, void*) {
  kit_trace("AddFontResourceExA", "%s %u", path ? path : "", flags);
  std::string host;
  if (!kit_resolve_path(path, &host)) return 0;
  fs().last_private = host;
  return 1;
}

FontHandle CreateFontToHandle(const char* face, int size, int thickness, int type, int charset,
                              int edge_size, int italic, int, int) {
  kit_trace("CreateFontToHandle", "%s %d %d %d", face ? face : "", size, thickness, type);
  std::string path = fs().last_private.empty() ? kit_default_font_path() : fs().last_private;
  if (path.empty()) return -1;
  int edge = (type == 1) ? (edge_size > 0 ? edge_size : 1) : 0;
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
  kit_trace("DrawStringWithFont", "%d %d %06x %d %s", x, y, colour, font, text ? text : "");
  KitFont* f = fs().fonts.get(font);
  if (!f || !text) return -1;
  kit_font_draw(f, x, y, text, colour, edge);
  return 0;
}
