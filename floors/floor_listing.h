// A plain-text listing of what the floor tables say about one floor (its map
// file, object-state slice, rooms, exits and warp circles), for the content
// tools that must build maps and rooms that agree with the game.
#pragma once

#include <cstdint>

// The i-th floor that has a map, in file-table order; floors of an
// every-floor row are listed as floor 0. False past the end.
bool get_mapped_floor(int32_t i, int32_t* area, int32_t* floor);

// Writes the listing of (area, floor) into out (always NUL-terminated when
// size > 0) and returns the length the whole listing needs, like snprintf.
// Lines:
//   floor <area> <floor>
//   map <path> | map none
//   slice <column> <first row> <end row> <capacity> <flag> | slice none
//   room <room x> <room z> <orientation> <model path>
//   exit <x> <z> <area> <floor> <x> <z> <facing>
//   warp <x> <z> <area> <floor> <x> <z> <gmikp index>
int32_t format_floor_listing(int32_t area, int32_t floor, char* out, int32_t size);
