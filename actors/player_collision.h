// The heroine's movement against the room: walls stop or turn her aside,
// floors carry her and she lands, falls or starts to fall; also her
// knock-back and the sounds of her steps and landings.
#pragma once

#include <cstdint>

#include "platform/kit.h"

enum { ROOM_POLYGON_LIMIT = 2048 };  // walls and floors looked at per frame, each

// Moves the heroine by the frame's motion: room collision, falls and
// knock-back, then the combat stages and the final placement.
void update_player_motion(float dx, float dy, float dz);

// The stages, callable one by one (tests drive them). The room collision
// leaves the resolved position in `resolved`.
void collide_player_with_room(float dx, float dy, float dz, float resolved[3]);
void update_player_fall(void);
// Kind 0 a walking step, 1 a landing: the cell's marker or object may give
// its own sound instead of the floor's.
void choose_step_sound(int32_t kind, int32_t height_code, int32_t object_code);
// A polygon of the room that stands upright and reaches above her knees
// blocks her; every other polygon is a floor.
bool is_wall_polygon(const HitPolygon& polygon, float feet_y);
