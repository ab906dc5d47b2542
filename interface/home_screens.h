// Home, destinations, rest spots and exit prompts.
#pragma once

#include <cstdint>

extern uint8_t home_backdrop;

void update_home_screens(void);
void draw_week_header(void);
