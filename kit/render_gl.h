// The OpenGL side of the kit shared by its families: the context's 800 x 600
// off-screen target, textures, and the batched 2-D quad pipeline. Draws from
// different pipelines keep their call order: switching pipeline flushes the
// one that was active.
#pragma once

#include <cstdint>
#include <vector>

enum KitBatchKind { KIT_BATCH_NONE = 0, KIT_BATCH_2D = 1, KIT_BATCH_3D = 2 };

// Flushes the active batch when `kind` differs from it, then makes `kind` active.
void kit_render_switch(KitBatchKind kind);
// Flushes whatever is pending (before reading pixels or presenting).
void kit_render_flush_all();
// Flush of the 3-D pipeline (owned by the 3-D family).
void kit_render3d_flush();
// Drops pending 3-D draws unseen (the target is being cleared).
void kit_render3d_discard();
// An opaque picture is about to cover the whole target: the pending 3-D draws
// are set aside and drawn later depth-only, and only if their depth can still
// matter (a later 3-D draw before the next clear).
void kit_render3d_cover();
// A texture is about to change or go: set-aside draws that sample it are drawn now.
void kit_render3d_texture_changing(unsigned tex);

// Creates the GL objects once a context exists; false on failure.
bool kit_render_start(int width, int height);
void kit_render_stop();
void kit_render_bind_target();  // the 800 x 600 target, viewport set
// The window's drawable size, and whether what is drawn into the window stays
// there after it is shown (an off-screen surface). Frames cleared while the
// window is exactly the target's size on such a surface are drawn straight
// into the window, with no copy to show them.
void kit_render_set_window(int w, int h, bool keeps_contents);
void kit_render_clear();
// Shows the frame in a window of window_w x window_h pixels (its real size).
void kit_render_present(int window_w, int window_h);

// Where a target_w x target_h picture lands in a window_w x window_h window:
// as large as the window allows without changing its shape, centred, black
// bars filling the rest (on the left and right of a wider window, above and
// below a taller one). x and y count from the window's bottom-left corner.
struct KitViewRect {
  int x, y, w, h;
};
KitViewRect kit_letterbox(int target_w, int target_h, int window_w, int window_h);
bool kit_render_read_pixels(std::vector<uint8_t>* rgb);  // top row first

unsigned kit_gl_create_texture(int w, int h, const uint8_t* rgba, bool smooth);
void kit_gl_update_texture(unsigned tex, int x, int y, int w, int h, const uint8_t* rgba);
// A texture of transparent black, and the clearing of one to it, done by the
// rasteriser in place.
unsigned kit_gl_create_clear_texture(int w, int h, bool smooth);
void kit_gl_clear_texture(unsigned tex);
void kit_gl_delete_texture(unsigned tex);
unsigned kit_gl_white_texture();
// Compiles and links a vertex and fragment shader; 0 on failure (logged).
unsigned kit_gl_link_program(const char* vert, const char* frag);

struct Kit2DVertex {
  float x, y;      // target pixels, y down
  float u, v;
  float r, g, b, a;
};
// One textured quad (corners in order top-left, top-right, bottom-right,
// bottom-left). tex 0 draws untextured.
void kit_draw2d_quad(unsigned tex, const Kit2DVertex corners[4], bool blend);
void kit_draw2d_flush();

// How a 2-D quad is drawn; quads that share texture and flags batch together.
enum Kit2DFlags : unsigned {
  KIT_2D_BLEND = 1,          // alpha blending (texel alpha times vertex alpha)
  KIT_2D_OPAQUE_TEXELS = 2,  // the texture's alpha is ignored (taken as 1)
  KIT_2D_SMOOTH = 4,         // linear filtering (scaled draws); nearest otherwise
};
void kit_draw2d_quad_flags(unsigned tex, const Kit2DVertex corners[4], unsigned flags);
// An axis-aligned rectangle from (x0, y0) to (x1, y1) in target pixels with
// texture coordinates (u0, v0) at the first corner and (u1, v1) at the second
// (u0 > u1 mirrors). It is clipped to the target first, adjusting the texture
// coordinates, so corners may lie arbitrarily far outside the screen.
void kit_draw2d_rect(unsigned tex, double x0, double y0, double x1, double y1, float u0, float v0,
                     float u1, float v1, const float rgba[4], unsigned flags);
// Number of 2-D draw calls issued since the last clear (for benchmarks).
int kit_draw2d_batches_this_frame();

// An image handle as the renderers see it: its texture (made on first use once
// a GL context exists; 0 without one), its size and its cell in the texture.
struct KitImageRef {
  unsigned tex;
  int w, h;
  float u0, v0, u1, v1;
  bool has_alpha;  // some texel is not fully opaque
};
bool kit_image_ref(int image, KitImageRef* out);

// The constant alpha of SetBlendMode(1, a) as 0..1 (1 when blending is off).
float kit_blend_alpha();
