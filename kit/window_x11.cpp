// The window as the X server has it. SDL keeps its own idea of the window's
// size, and sets it itself when it asks for full screen; on a server without a
// window manager nothing carries that request out, the real window keeps its
// size, and SDL's figure (and its drawable size) is wrong until the window
// really changes again. The picture is placed by the size asked of the server.
// Kept apart from the rest of the window code: the X headers define names
// (None, Bool, Status...) that nothing else should see.
#include "kit/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define KIT_HAS_X11 1
#endif

#if KIT_HAS_X11
namespace {

bool x11_window(SDL_Window* window, Display** display, Window* xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *xwindow = info.info.x11.window;
  return *display && *xwindow;
}

// X errors of a read-back (a window partly off the screen) are reported, not fatal.
int g_x_error = 0;
int note_x_error(Display*, XErrorEvent* e) {
  g_x_error = e->error_code ? e->error_code : 1;
  return 0;
}

}  // namespace

bool kit_x11_window_size(SDL_Window* window, int* w, int* h) {
  Display* display;
  Window xwindow;
  if (!x11_window(window, &display, &xwindow)) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, xwindow, &a)) return false;
  *w = a.width;
  *h = a.height;
  return true;
}

bool kit_x11_is_resize(const SDL_SysWMmsg* msg, SDL_Window* window) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& e = msg->msg.x11.event;
  if (e.type != ConfigureNotify) return false;
  Display* display;
  Window xwindow;
  return x11_window(window, &display, &xwindow) && e.xconfigure.window == xwindow;
}

bool kit_x11_enable_events(SDL_Window* window) {
  Display* display;
  Window xwindow;
  if (!x11_window(window, &display, &xwindow)) return false;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool kit_x11_read_window(SDL_Window* window, std::vector<uint8_t>* rgb, int* w, int* h) {
  Display* display;
  Window xwindow;
  if (!x11_window(window, &display, &xwindow)) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, xwindow, &a) || a.width <= 0 || a.height <= 0) return false;
  XSync(display, False);
  g_x_error = 0;
  XErrorHandler previous = XSetErrorHandler(note_x_error);
  XImage* image = XGetImage(display, xwindow, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image || g_x_error) {
    if (image) XDestroyImage(image);
    return false;
  }
  // Each channel's mask gives its place and width in a pixel.
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint8_t {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long max = mask >> shift;
    return (uint8_t)(((pixel & mask) >> shift) * 255 / max);
  };
  rgb->resize((size_t)a.width * a.height * 3);
  uint8_t* out = rgb->data();
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      *out++ = channel(p, image->red_mask);
      *out++ = channel(p, image->green_mask);
      *out++ = channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  *w = a.width;
  *h = a.height;
  return true;
}

#else

bool kit_x11_window_size(SDL_Window*, int*, int*) { return false; }
bool kit_x11_is_resize(const SDL_SysWMmsg*, SDL_Window*) { return false; }
bool kit_x11_enable_events(SDL_Window*) { return false; }
bool kit_x11_read_window(SDL_Window*, std::vector<uint8_t>*, int*, int*) { return false; }

#endif
