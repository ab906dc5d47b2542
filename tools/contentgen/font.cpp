// The game's private font file: a copy of the IPA Gothic face, whose
// half-width glyphs are exactly half an em wide as the layouts assume.
#include <cstdio>

#include "tools/contentgen/contentgen.h"

namespace {

const char* const kSources[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};

bool generate_font(const std::string& game_dir) {
  std::vector<uint8_t> bytes;
  for (const char* src : kSources)
    if (read_host_file(src, &bytes) && !bytes.empty())
      return write_content_file(game_dir, "font/fontdata.svd", bytes);
  fprintf(stderr, "contentgen: IPA Gothic not found (install fonts-ipafont-gothic)\n");
  return false;
}

bool check_font(const std::string& game_dir) {
  std::vector<uint8_t> bytes;
  if (!read_host_file(game_dir + "/font/fontdata.svd", &bytes) || bytes.size() < 1024) {
    fprintf(stderr, "contentgen: font/fontdata.svd missing\n");
    return false;
  }
  return true;
}

}  // namespace

CONTENT_FAMILY(font, generate_font, check_font);
