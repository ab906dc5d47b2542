// The window as the X server has it (see window_x11.cpp). Every call answers
// false on another video driver (offscreen, Wayland...).
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

// The window's real size in pixels, asked of the server.
bool kit_x11_window_size(SDL_Window* window, int* w, int* h);
// The server's events reach the kit (to see the window's resizes); false
// when the window is not an X window.
bool kit_x11_enable_events(SDL_Window* window);
// The event says the window's size or place changed.
bool kit_x11_is_resize(const SDL_SysWMmsg* msg, SDL_Window* window);
// What the server holds for the window, as RGB rows from the top, at the
// window's real size.
bool kit_x11_read_window(SDL_Window* window, std::vector<uint8_t>* rgb, int* w, int* h);
