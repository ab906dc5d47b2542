// The fainting report, book study, skill points and the talk log. Not built
// yet: each screen only goes back to where it was opened from on cancel.
#include "interface/misc_screens.h"

#include "interface/screens.h"

void update_talk_log_screens(void) {
  if (screen_id == SCREEN_TALK_LOG) leave_screen_on_cancel(SCREEN_MAIN_MENU, 9);
  if (screen_id == SCREEN_TALK_LOG_DETAIL) leave_screen_on_cancel(SCREEN_TALK_LOG, 0);
}

void update_skill_point_screen(void) {
  if (screen_id == SCREEN_SKILL_POINTS) leave_screen_on_cancel(SCREEN_MAIN_MENU, 5);
}

void update_fainted_screen(void) {
  if (screen_id == SCREEN_FAINTED) leave_screen_on_cancel(SCREEN_CLOSED, 0);
}
