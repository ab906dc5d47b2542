// What each floor holds: the per-area blocks that set a floor's music, sky,
// scenery, neighbour rooms and modes, and place its enemies and objects; then
// the gated return points of the warp links and the fixed repairs.
#pragma once

// The blocks of every area, in their fixed order (a stage of the floor build).
void place_floor_contents(void);
// The gated return points and the fixed repairs (a later stage of the build).
void apply_floor_content_repairs(void);
