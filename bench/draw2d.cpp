// Frame timing of the 2-D pipeline offscreen: each frame draws 2,000 sprites
// from the effect and item sheets and 200 strings in both fonts, then reads
// the frame back so the GPU work is counted. Prints the median and 99th
// percentile frame time and the share of the frame spent in text.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_test.h"

namespace {

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[(size_t)(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  int frames = argc > 1 ? atoi(argv[1]) : 200;
  KitTestSetMode(KIT_MODE_WINDOW);
  if (InitializeLibrary() < 0) {
    fprintf(stderr, "no GL context\n");
    return 1;
  }
  SetDrawTarget(-2);
  GraphHandle hits[28], icons[25];
  if (LoadGraphSheet(".\\efect\\hit01.png", 28, 4, 7, 96, 96, hits) < 0 ||
      LoadGraphSheet(".\\menu\\itemicon.png", 25, 5, 5, 64, 64, icons) < 0) {
    fprintf(stderr, "run from the game directory (or set ORVANTA_GAME_DIR)\n");
    return 1;
  }
  GraphHandle digits = LoadGraphFile(".\\menu\\suuji.png", 0);
  AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
  FontHandle font = CreateFontToHandle("\x82\xa0\x82\xf1\x82\xb8\x82\xe0\x82\xb6", 32, 8, 1, -1, -1, 0, -1, -1);
  const char* lines[4] = {"\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67",  // 日本語のテキスト
                          "HP 1234 / 9999", "\x8c\x8e\x89\xce\x90\x85\x96\xd8\x8b\xe0", "ELV:12 AETHER-EXP:345"};
  // Three runs: the full frame, its sprites alone and its strings alone, each
  // timed to the end of the read-back so the rasteriser's work is counted.
  auto run = [&](bool sprites, bool strings) {
    std::vector<double> times;
    for (int f = 0; f < frames + 10; ++f) {
      double t0 = now_ms();
      ClearDrawTarget(0);
      // Sprites: runs from one sheet batch together, as a screen full of cells does.
      for (int i = 0; sprites && i < 2000; ++i) {
        int x = (i * 37 + f * 3) % 780 - 20, y = (i * 53) % 580 - 20;
        if (i % 100 < 60) DrawGraphPart(x, y, 32 * (i % 10), 0, 32, 48, digits, 1, 0);
        else if (i % 100 < 85) DrawGraphAt(x, y, icons[i % 25], 1);
        else if (i % 2) DrawGraphAt(x, y, hits[i % 28], 1);
        else DrawGraphMirrored(x, y, hits[i % 28], 1);
      }
      for (int i = 0; strings && i < 200; ++i) {
        int x = (i * 97) % 600, y = (i * 29) % 570;
        if (i % 2) DrawStringWithFont(x, y, lines[i % 4], 0xFFFFFF, font, 0x505050);
        else DrawFormattedString(x, y, 0xFFFF00, "%s %d", lines[i % 4], i);
      }
      std::vector<uint8_t> rgb;
      KitTestReadBackBuffer(&rgb, nullptr, nullptr);  // waits for the rasteriser
      if (f >= 10) times.push_back(now_ms() - t0);  // the first frames fill the glyph atlases
    }
    return times;
  };
  std::vector<double> full = run(true, true), sprites = run(true, false), strings = run(false, true),
                      empty = run(false, false);
  double base = percentile(empty, 0.5);
  double text_share = (percentile(strings, 0.5) - base) /
                      std::max(0.001, percentile(sprites, 0.5) - base + percentile(strings, 0.5) - base);
  printf("2,000 sprites + 200 strings, %d frames: median %.2f ms, 99th percentile %.2f ms\n", frames,
         percentile(full, 0.5), percentile(full, 0.99));
  printf("sprites alone %.2f ms, strings alone %.2f ms, empty frame (clear + read-back) %.2f ms (medians)\n",
         percentile(sprites, 0.5), percentile(strings, 0.5), base);
  printf("text's share of the drawing time: %.1f%%\n", 100.0 * text_share);
  ShutdownLibrary();
  return 0;
}
