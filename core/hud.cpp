// The heads-up display. Not built yet: the stages draw nothing.
#include "core/hud.h"

int8_t fade_kind;
int32_t fade_frames;
const char* target_enemy_name = "";

void draw_enemy_panels(void) {}
void draw_hud(void) {}
void draw_transition_fade(void) {}
void save_screenshot(void) {}
