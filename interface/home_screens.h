// Home, destinations, rest spots and exit prompts.
#pragma once

#include <cstdint>

extern uint8_t home_backdrop;
