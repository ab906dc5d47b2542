// Building a floor: the resets, the grids, the floor's contents, the room
// models around the heroine, her arrival, the fog and the camera. Runs on
// every entry into a floor and on every room crossing.
#pragma once

#include <cstdint>

struct ArrivalPoint {
  uint8_t flag;    // 0 none, 1 place the heroine at the position below, 2 keep it, apply the facing
  uint8_t facing;  // 0 keep, or keypad 2, 4, 6, 8
  float x, y, z;
};

extern ArrivalPoint pending_arrival;
// 0: the next build places the floor afresh; 1: it keeps the floor's contents.
extern uint8_t same_floor_warp;

// The current room's name (a copy: the room table's answer is overwritten by
// the next lookup).
extern char room_name_text[64];
// Which neighbour rooms exist: [0] z+1, [1] z-1, [2] x+1, [3] x-1.
extern uint8_t neighbour_room_present[4];
extern int8_t floor_variant;          // turn of the item-box model: 0, 2, 4 or 6
extern uint8_t room_draw_per_mesh;    // 1: the current room is drawn mesh by mesh
extern int32_t examine_event_id;      // event of the floor's examine wall
extern int8_t floor_sounds[5];        // step, landing, two spare, warp sound ids
extern float scratch_position[3];

void build_floor(void);
// Frees the five room models before a rebuild.
void release_room_models(void);

// Stages of the build, callable one by one (tests drive them).
void fix_up_floor_cells(void);   // the general pass over cells 1..58
void seed_ambient_particles(void);  // fireflies or motes around the heroine
void load_room_models(void);     // the current room, the item-box turn, the neighbours
