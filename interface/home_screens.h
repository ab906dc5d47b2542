// Home, destinations, rest spots and exit prompts, the week header, and how a
// screen sends the heroine to another cell.
#pragma once

#include <cstdint>

// 1 while the heroine is at home: the field is hidden behind a dark backdrop.
extern uint8_t home_backdrop;

void update_home_screens(void);
void draw_week_header(void);

// Sends the heroine to cell (x, z) of the given area and floor, facing 2, 4, 6
// or 8: the floor is stored and built anew after the frame, and the menu
// closes. A destination outside the floor or on a floor without a map is
// refused: nothing changes and the result is false.
bool send_heroine_to_cell(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t facing);

// The home menu opens after a day at home begins: cursor 0, quiet music, no
// actors, the backdrop and a short fade.
void open_home_menu(void);
