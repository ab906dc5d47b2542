// What each floor holds. Not built yet: the blocks place nothing, so every
// floor keeps its reset parameters (music 1, sky 1, no scenery, no neighbours).
#include "floors/floor_contents.h"

void place_floor_contents(void) {}
void apply_floor_content_repairs(void) {}
