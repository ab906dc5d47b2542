// Sound effects and music. Not built yet: every stage does nothing.
#include "core/sound.h"

void load_sound_effects(void) {}
void set_sound_effect_volume(int) {}
void play_requested_sound_effect(void) {}
void switch_bgm(void) {}
