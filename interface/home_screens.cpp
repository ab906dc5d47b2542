// Home, destinations, rest spots and exit prompts. Not built yet: each screen
// only goes back on the cancel key, and the week header is not drawn.
#include "interface/home_screens.h"

#include "interface/screens.h"

uint8_t home_backdrop;

void update_home_screens(void) {
  if (screen_id == SCREEN_EXIT_PROMPT || screen_id == SCREEN_REST_SPOT || screen_id == SCREEN_HOME)
    leave_screen_on_cancel(SCREEN_CLOSED, 0);
  if (screen_id == SCREEN_REST_CONFIRM || screen_id == SCREEN_DESTINATION)
    leave_screen_on_cancel(SCREEN_HOME, 0);
}

void draw_week_header(void) {}
