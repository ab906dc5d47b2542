// Building a floor. Not built yet: the build only marks its contents kept.
#include "floors/floor_build.h"

ArrivalPoint pending_arrival;
uint8_t same_floor_warp;
uint8_t neighbour_room_present[4];

void build_floor(void) { same_floor_warp = 1; }
void release_room_models(void) {}
