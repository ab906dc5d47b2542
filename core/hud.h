// The heads-up display, the enemy panel, overlays, the transition fade and
// the screenshot key.
#pragma once

#include <cstdint>

extern int8_t fade_kind;
extern int8_t fade_frames;
extern int8_t screenshot_index;  // the next Save_sc<n>.bmp, 0..9
// The name the enemy panel shows for the locked enemy (static table text).
extern const char* target_enemy_name;

void draw_enemy_panels(void);
void draw_hud(void);
void draw_transition_fade(void);
void save_screenshot(void);
