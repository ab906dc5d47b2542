// Where the world is laid out: the room model, orientation and name of every
// room, the pairs of magic circles a wind stone links, the cells that lead to
// other floors, world positions to cells, and the room-flag bits of gmikp.
#pragma once

#include <cstdint>

// The room's model path goes to lookup_result.text and its name to
// lookup_result.line1; the orientation (-1 no room, else 1, 2, 4 or 6) to
// *orientation. A key without a room keeps the previous path, so callers
// test the orientation first.
void lookup_room_model(int32_t area, int32_t floor, int32_t room_x, int32_t room_z,
                       int32_t* orientation);
// Path [0] and name [1] of the last room found.
extern char room_lookup_text[2][64];

// The other circle of a magic circle's link and the gmikp byte (30..55) that
// records the link as active. Returns 1; a circle without a link returns 0
// with area -1 and index -1, and callers then do nothing.
int32_t lookup_warp_link(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                         int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z,
                         int32_t* flag_index);
// Link i of the warp table (false past its end): its index and both circles.
bool get_warp_link_row(int32_t i, int32_t* flag_index, int32_t circle_a[4], int32_t circle_b[4]);

// Where stepping on (x, z) leads: returns 1 with the destination and the
// arrival facing (keypad 2, 4, 6, 8); 0 with area -1, floor 0, cell (1, 1),
// facing 8 when the cell is no exit. A destination outside the floor or on a
// floor without a map is no exit.
int32_t lookup_floor_exit(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                          int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z, int32_t* facing);

// Rule i of the exit table (false past its end): the floors and cells it
// covers, -32768..32767 on an axis it does not test, and a row z it leaves out
// (-1 none). lookup_floor_exit gives the answer for any one cell.
bool get_floor_exit_rule(int32_t i, int32_t* area, int32_t* floor_lo, int32_t* floor_hi,
                         int32_t* x_lo, int32_t* x_hi, int32_t* z_lo, int32_t* z_hi,
                         int32_t* skip_z);

// A position relative to the centre of room (room_x, room_z) to its cell; a
// position on a cell border belongs to the cell farther from the room centre.
// Positions beyond the floor give cells outside 0..59.
void world_to_cell(float world_x, float world_z, int32_t room_x, int32_t room_z, int32_t* cell_x,
                   int32_t* cell_z);

// Flag k of gmikp[p] to scratch_flag (0 or 1).
void get_room_flag(int32_t p, int32_t k);
// Sets flag k of gmikp[p], keeping the others.
void set_room_flag(int32_t p, int32_t k);
// Bits 0..8 of word, bit 0 first, to scratch_values[0..8].
void unpack_flag_bits(int32_t word);
// Nine values, bit 8 first, each set only when it is 1, packed into scratch_flag.
void pack_flag_bits(int32_t b8, int32_t b7, int32_t b6, int32_t b5, int32_t b4, int32_t b3,
                    int32_t b2, int32_t b1, int32_t b0);
