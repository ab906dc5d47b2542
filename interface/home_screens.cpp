// Home, destinations, rest spots and exit prompts. Not built yet.
#include "interface/home_screens.h"

uint8_t home_backdrop;
