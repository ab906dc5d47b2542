// Sound effects and music: the effect table, the music table and the two
// mailboxes' service after each frame.
#pragma once

void load_sound_effects(void);
void set_sound_effect_volume(int volume);
void play_requested_sound_effect(void);
void switch_bgm(void);
