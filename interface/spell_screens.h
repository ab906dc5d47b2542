// The spell lists and casting. Not built yet: the list only goes back to
// where it was opened from on the cancel key.
#pragma once

void update_spell_screen(void);
