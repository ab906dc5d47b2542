// The heads-up display, the enemy panel, overlays, the transition fade and
// the screenshot key: the 2-D stages drawn over the field every frame.
#pragma once

#include <cstdint>

extern int8_t fade_kind;
extern int8_t fade_frames;
extern int8_t screenshot_index;  // the next Save_sc<n>.bmp, 0..9
// The name the enemy panel shows for the locked enemy (static table text).
extern const char* target_enemy_name;
// A boss special's banner and the frames it still shows.
extern const char* boss_banner_text;
extern int32_t boss_banner_frames;

void draw_enemy_panels(void);
void draw_hud(void);
void draw_transition_fade(void);
void save_screenshot(void);
