// The heads-up display stages: the transition fade and the screenshot key are
// here; the HUD itself and the enemy panel are not built yet and draw nothing.
#include "core/hud.h"

#include <cstdio>

#include "actors/input.h"
#include "core/main_loop.h"
#include "platform/kit.h"

int8_t fade_kind;
int8_t fade_frames;
int8_t screenshot_index;
const char* target_enemy_name = "";

void draw_enemy_panels(void) {}
void draw_hud(void) {}
void draw_transition_fade(void) {
  if (fade_kind <= 0) return;
  fade_frames -= 1;
  if (fade_frames < 1) {
    fade_kind = 0;
    fade_frames = 0;
  }
  if (fade_kind != 1) return;  // other kinds are timers that others read
  ScreenColor black = MakeScreenColor(0, 0, 0);
  if (fade_frames >= 15) {
    DrawScreenBox(0, 0, 800, 600, black, 1);
  } else {
    // The wipe opens as the count runs out.
    for (int i = 0; i < 20; ++i) DrawScreenBox(40 * i, 0, 40 * i + 2 * fade_frames, 600, black, 1);
  }
  DrawFormattedString(32, 560, MakeScreenColor(255, 255, 255), "NOW LOADING");
}

void save_screenshot(void) {
  if (!IsKeyDown(KEY_F4) || paused != 1 || skip_this_frame != 0) return;
  paused = 0;
  sound_effect_request = 15;
  char file[32];
  snprintf(file, sizeof file, "Save_sc%d.bmp", (int)screenshot_index);
  SaveDrawScreen(0, 0, 800, 600, file, 0, 80, 1, -1);
  screenshot_index += 1;
  if (screenshot_index > 9) screenshot_index = 0;
}
