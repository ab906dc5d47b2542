// Building a floor. Not built yet: the build only marks its contents kept.
#include "floors/floor_build.h"

ArrivalPoint pending_arrival;
uint8_t same_floor_warp;

void build_floor(void) { same_floor_warp = 1; }
void release_room_models(void) {}
