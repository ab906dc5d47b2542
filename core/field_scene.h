// Drawing the field: scenery, rooms and the heroine; enemy models and drop
// shadows; the cell cursor, field objects on their cells, floor items,
// effect models, effect and projectile sprites back to front, and the
// translucent room meshes last.
#pragma once

#include <cstdint>

#include "platform/kit.h"

enum { DEPTH_KEY_FAR = 50, DEPTH_KEY_NEAR = 2, CUTSCENE_PICTURES = 5 };

// 1 while the world stands still for the eye (paused, or a screen open).
extern uint8_t world_frozen;
// The depth bucket being drawn (0 = key 50, the farthest).
extern int32_t depth_bucket;
// Pictures of the scripted scenes; never loaded, so drawing them does nothing.
extern GraphHandle cutscene_pictures[CUTSCENE_PICTURES];

void draw_world_models(void);
void draw_shadows(void);
void draw_field_actors(void);

// Sorting key of a point: its distance to the camera eye in steps of 250
// units; only keys 2..50 are drawn.
int32_t depth_key_at(float x, float y, float z);
