// Floor transitions (warp circles, return points, pits, exit prompts, the
// destination and home choices) and room crossing. Destinations are written
// here; the main loop builds the new floor after the frame.
#pragma once

#include <cstdint>

extern int32_t field_input_cooldown;
// 1 once the heroine's cell has fired its warp or return point, and once her
// arrival on it has been looked at for items; both cleared when she steps.
extern uint8_t cell_handled, cell_handled_alt;

// Frames menu and field input are ignored after a transition or crossing.
enum { TRANSITION_COOLDOWN = 32 };

void handle_floor_transitions(void);
void handle_room_crossing(void);

// The stages of handle_floor_transitions, callable one by one (tests drive them).
void check_warp_circle(void);
void check_return_point(void);
void check_pit(void);
void check_exit_prompt(void);
void check_destination_choice(void);
void check_home_choice(void);

// Writes a destination and asks the main loop to store this floor and build the
// next (level 1 arrives on the upper level); close_screen also closes any screen.
// Another floor whose map is missing or damaged is refused: false, and nothing
// changes.
bool begin_floor_transition(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t level,
                            int32_t facing, bool close_screen);

// Where a pit on (area, floor, x, z) drops the heroine: 1 with the landing,
// 0 when it would land outside the floor or on a floor without a map.
int32_t pit_landing(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                    int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z);
// A fixed exit of the prompt (group 0 before the exit table, 1 after it)
// applied to (area, floor, x, z) in place, with its facing: 1 when one matched.
int32_t apply_fixed_exit(int32_t group, int32_t* area, int32_t* floor, int32_t* x, int32_t* z,
                         int32_t* facing);
