// The fainting report, book study, skill points and the talk log. Not built
// yet: each screen only goes back to where it was opened from on cancel.
#pragma once

void update_talk_log_screens(void);
void update_skill_point_screen(void);
void update_fainted_screen(void);
