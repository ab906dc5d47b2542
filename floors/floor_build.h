// Building a floor: grids, rooms, contents, camera and the heroine's arrival.
#pragma once

#include <cstdint>

struct ArrivalPoint {
  uint8_t flag;    // 0 none, 1 place the heroine at the position below, 2 the build's own
  uint8_t facing;  // 0 keep, or keypad 2, 4, 6, 8
  float x, y, z;
};

extern ArrivalPoint pending_arrival;
extern uint8_t same_floor_warp;
// Which neighbour rooms exist: [0] z+1, [1] z-1, [2] x+1, [3] x-1.
extern uint8_t neighbour_room_present[4];

void build_floor(void);
void release_room_models(void);
