// 2-D images: PNG files kept whole in memory, sheets cut into cell handles,
// and the screen-space draws (pictures, cells, boxes, lines) with the blend
// mode that scales them. Every draw is clipped to the 800 x 600 target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/render_gl.h"

bool kit_decode_png(const char* host_path, std::vector<uint8_t>* rgba, int* w, int* h);

namespace {

// The decoded file, shared by every cell handle cut from it.
struct ImagePixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool has_alpha = false;
  unsigned tex = 0;  // made on first draw once a GL context exists
  ~ImagePixels() {
    if (tex) kit_gl_delete_texture(tex);
  }
};

// A handle: a rectangle of a shared image (the whole image for LoadGraphFile).
struct KitImage {
  std::shared_ptr<ImagePixels> pixels;
  int x = 0, y = 0, w = 0, h = 0;
};

struct ImageState {
  KitHandleTable<KitImage> images;
  int blend_mode = 0;
  int blend_param = 255;
};

ImageState& is() {
  static ImageState s;
  return s;
}

std::shared_ptr<ImagePixels> load_pixels(const char* path) {
  std::string host;
  if (!path) return nullptr;
  if (!kit_resolve_path(path, &host)) {
    kit_report_load_failure("image", kit_display_path(path), kit_resolve_failure(path));
    return nullptr;
  }
  auto px = std::make_shared<ImagePixels>();
  if (!kit_decode_png(host.c_str(), &px->rgba, &px->w, &px->h)) return nullptr;
  for (size_t i = 3; i < px->rgba.size(); i += 4)
    if (px->rgba[i] != 255) {
      px->has_alpha = true;
      break;
    }
  return px;
}

unsigned texture_of(ImagePixels* px) {
  if (!px->tex && kit_has_gl()) {
    px->tex = kit_gl_create_texture(px->w, px->h, px->rgba.data(), false);
    // Once uploaded nothing reads the decoded copy again: the texture holds it.
    if (px->tex) std::vector<uint8_t>().swap(px->rgba);
  }
  return px->tex;
}

// The colour every 2-D draw is multiplied by: white at the blend mode's alpha.
void draw_colour(float rgba[4], ScreenColor c) {
  rgba[0] = ((c >> 16) & 0xFF) / 255.0f;
  rgba[1] = ((c >> 8) & 0xFF) / 255.0f;
  rgba[2] = (c & 0xFF) / 255.0f;
  rgba[3] = kit_blend_alpha();
}

unsigned image_flags(int transparent) {
  unsigned flags = KIT_2D_BLEND;
  if (!transparent) {
    flags |= KIT_2D_OPAQUE_TEXELS;
    if (kit_blend_alpha() >= 1.0f) flags &= ~KIT_2D_BLEND;
  }
  return flags;
}

// Draws the source rectangle (sx, sy, sw, sh) of an image handle, given in the
// handle's own coordinates and already clipped to it, onto the target
// rectangle (x0, y0)-(x1, y1).
void draw_cell(KitImage* im, int sx, int sy, int sw, int sh, double x0, double y0, double x1,
               double y1, bool mirrored, int transparent, bool smooth) {
  if (!kit_has_gl() || sw <= 0 || sh <= 0) return;
  ImagePixels* px = im->pixels.get();
  unsigned tex = texture_of(px);
  if (!tex) return;
  float u0 = (float)(im->x + sx) / px->w, u1 = (float)(im->x + sx + sw) / px->w;
  float v0 = (float)(im->y + sy) / px->h, v1 = (float)(im->y + sy + sh) / px->h;
  if (mirrored) std::swap(u0, u1);
  float white[4];
  draw_colour(white, 0xFFFFFF);
  unsigned flags = image_flags(transparent) | (smooth ? KIT_2D_SMOOTH : 0u);
  kit_draw2d_rect(tex, x0, y0, x1, y1, u0, v0, u1, v1, white, flags);
}

// A plain rectangle of colour, end corner exclusive.
void fill_rect(double x0, double y0, double x1, double y1, ScreenColor colour) {
  if (!kit_has_gl()) return;
  float rgba[4];
  draw_colour(rgba, colour);
  unsigned flags = rgba[3] < 1.0f ? KIT_2D_BLEND : 0u;
  kit_draw2d_rect(0, x0, y0, x1, y1, 0, 0, 1, 1, rgba, flags);
}

}  // namespace

int kit_image_live_handles() { return (int)is().images.items().size(); }

void kit_image_reset() {
  is().images.clear();
  is().blend_mode = 0;
  is().blend_param = 255;
}

float kit_blend_alpha() {
  if (is().blend_mode != 1) return 1.0f;
  return is().blend_param / 255.0f;
}

bool kit_image_ref(int image, KitImageRef* out) {
  KitImage* im = is().images.get(image);
  if (!im || !out) return false;
  ImagePixels* px = im->pixels.get();
  out->tex = texture_of(px);
  out->w = im->w;
  out->h = im->h;
  out->u0 = (float)im->x / px->w;
  out->v0 = (float)im->y / px->h;
  out->u1 = (float)(im->x + im->w) / px->w;
  out->v1 = (float)(im->y + im->h) / px->h;
  out->has_alpha = px->has_alpha;
  return true;
}

GraphHandle LoadGraphFile(const char* path, int) {
  kit_trace("LoadGraphFile", "%s", path ? path : "");
  std::shared_ptr<ImagePixels> px = load_pixels(path);
  if (!px) return -1;
  auto im = std::make_unique<KitImage>();
  im->w = px->w;
  im->h = px->h;
  im->pixels = std::move(px);
  return is().images.add(std::move(im));
}

int LoadGraphSheet(const char* path, int count, int across, int down, int width, int height,
                   GraphHandle* table) {
  kit_trace("LoadGraphSheet", "%s %d %d %d %d %d", path ? path : "", count, across, down, width, height);
  if (!table || count <= 0) return -1;
  for (int i = 0; i < count; ++i) table[i] = -1;
  if (across <= 0 || down <= 0 || width <= 0 || height <= 0 || count > across * down) return -1;
  std::shared_ptr<ImagePixels> px = load_pixels(path);
  // Every cell must lie inside the picture, or the sheet is refused whole.
  if (!px || (int64_t)across * width > px->w || (int64_t)down * height > px->h) return -1;
  for (int i = 0; i < count; ++i) {
    auto im = std::make_unique<KitImage>();
    im->pixels = px;
    im->x = (i % across) * width;
    im->y = (i / across) * height;
    im->w = width;
    im->h = height;
    table[i] = is().images.add(std::move(im));
  }
  return 0;
}

int DeleteGraphHandle(GraphHandle image) {
  kit_trace("DeleteGraphHandle", "%d", image);
  return is().images.remove(image) ? 0 : -1;
}

int GetGraphSize(GraphHandle image, int* w, int* h) {
  KitImage* im = is().images.get(image);
  if (w) *w = im ? im->w : 0;
  if (h) *h = im ? im->h : 0;
  return im ? 0 : -1;
}

int DrawGraphAt(int x, int y, GraphHandle image, int transparent) {
  kit_trace("DrawGraphAt", "%d %d %d %d", x, y, image, transparent);
  KitImage* im = is().images.get(image);
  if (!im) return -1;
  draw_cell(im, 0, 0, im->w, im->h, x, y, (double)x + im->w, (double)y + im->h, false, transparent,
            false);
  return 0;
}

int DrawGraphPart(int x, int y, int sx, int sy, int w, int h, GraphHandle image, int transparent,
                  int mirrored) {
  kit_trace("DrawGraphPart", "%d %d %d %d %d %d %d %d %d", x, y, sx, sy, w, h, image, transparent,
            mirrored);
  KitImage* im = is().images.get(image);
  if (!im || w <= 0 || h <= 0) return -1;
  // Clip the source rectangle to the image; the target moves with what is cut
  // away, so the visible part stays where it would have been.
  int64_t sx0 = sx, sy0 = sy, sx1 = (int64_t)sx + w, sy1 = (int64_t)sy + h;
  int64_t cx0 = std::max<int64_t>(sx0, 0), cy0 = std::max<int64_t>(sy0, 0);
  int64_t cx1 = std::min<int64_t>(sx1, im->w), cy1 = std::min<int64_t>(sy1, im->h);
  if (cx1 <= cx0 || cy1 <= cy0) return 0;
  double tx0 = mirrored ? (double)x + (sx1 - cx1) : (double)x + (cx0 - sx0);
  double ty0 = (double)y + (cy0 - sy0);
  draw_cell(im, (int)cx0, (int)cy0, (int)(cx1 - cx0), (int)(cy1 - cy0), tx0, ty0,
            tx0 + (double)(cx1 - cx0), ty0 + (double)(cy1 - cy0), mirrored != 0, transparent,
            false);
  return 0;
}

int DrawGraphStretched(int x1, int y1, int x2, int y2, GraphHandle image, int transparent) {
  kit_trace("DrawGraphStretched", "%d %d %d %d %d %d", x1, y1, x2, y2, image, transparent);
  KitImage* im = is().images.get(image);
  if (!im) return -1;
  bool exact = ((int64_t)x2 - x1 == im->w) && ((int64_t)y2 - y1 == im->h);
  draw_cell(im, 0, 0, im->w, im->h, x1, y1, x2, y2, false, transparent, !exact);
  return 0;
}

int DrawGraphMirrored(int x, int y, GraphHandle image, int transparent) {
  kit_trace("DrawGraphMirrored", "%d %d %d %d", x, y, image, transparent);
  KitImage* im = is().images.get(image);
  if (!im) return -1;
  draw_cell(im, 0, 0, im->w, im->h, x, y, (double)x + im->w, (double)y + im->h, true, transparent,
            false);
  return 0;
}

int DrawScreenBox(int x1, int y1, int x2, int y2, ScreenColor colour, int filled) {
  kit_trace("DrawScreenBox", "%d %d %d %d %06x %d", x1, y1, x2, y2, colour, filled);
  double ax = std::min(x1, x2), bx = std::max(x1, x2);
  double ay = std::min(y1, y2), by = std::max(y1, y2);
  if (bx <= ax || by <= ay) return 0;
  if (filled) {
    fill_rect(ax, ay, bx, by, colour);
  } else {
    // The outline is the box's outermost pixels; sides do not overlap, so a
    // blended outline has an even tone.
    fill_rect(ax, ay, bx, ay + 1, colour);
    if (by - ay > 1) fill_rect(ax, by - 1, bx, by, colour);
    if (by - ay > 2) {
      fill_rect(ax, ay + 1, ax + 1, by - 1, colour);
      if (bx - ax > 1) fill_rect(bx - 1, ay + 1, bx, by - 1, colour);
    }
  }
  return 0;
}

int DrawScreenLine(int x1, int y1, int x2, int y2, ScreenColor colour, int thickness) {
  kit_trace("DrawScreenLine", "%d %d %d %d %06x %d", x1, y1, x2, y2, colour, thickness);
  if (thickness < 1) thickness = 1;
  if (x1 == x2 && y1 == y2) return 0;  // the end point is not drawn, so nothing is
  if (!kit_has_gl()) return 0;
  double t = thickness, lo = std::floor((t - 1) / 2);
  if (y1 == y2) {  // horizontal: pixels x1 .. x2 exclusive, rows centred on y1
    double a = x1 < x2 ? x1 : (double)x2 + 1, b = x1 < x2 ? x2 : (double)x1 + 1;
    fill_rect(a, y1 - lo, b, y1 - lo + t, colour);
    return 0;
  }
  if (x1 == x2) {
    double a = y1 < y2 ? y1 : (double)y2 + 1, b = y1 < y2 ? y2 : (double)y1 + 1;
    fill_rect(x1 - lo, a, x1 - lo + t, b, colour);
    return 0;
  }
  // Slanted: a quad of the given width along the segment between pixel centres,
  // stopping short of the end pixel.
  double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
  double dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
  bx -= dx / len * 0.5;
  by -= dy / len * 0.5;
  double nx = -dy / len * t / 2, ny = dx / len * t / 2;
  dx = bx - ax;
  dy = by - ay;
  // Far-out end points would lose precision as floats: cut the segment to a
  // margin around the screen first.
  double m = t + 2, t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax + m, 800 + m - ax, ay + m, 600 + m - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return 0;
      continue;
    }
    double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
  }
  if (t0 >= t1) return 0;
  double sx = ax + dx * t0, sy = ay + dy * t0;
  double ex = ax + dx * t1, ey = ay + dy * t1;
  float rgba[4];
  draw_colour(rgba, colour);
  auto vertex = [&](double px, double py) {
    return Kit2DVertex{(float)px, (float)py, 0, 0, rgba[0], rgba[1], rgba[2], rgba[3]};
  };
  Kit2DVertex quad[4] = {vertex(sx + nx, sy + ny), vertex(ex + nx, ey + ny),
                         vertex(ex - nx, ey - ny), vertex(sx - nx, sy - ny)};
  kit_draw2d_quad_flags(0, quad, rgba[3] < 1.0f ? KIT_2D_BLEND : 0u);
  return 0;
}

int SetBlendMode(int mode, int parameter) {
  kit_trace("SetBlendMode", "%d %d", mode, parameter);
  is().blend_mode = mode == 1 ? 1 : 0;
  is().blend_param = parameter < 0 ? 0 : parameter > 255 ? 255 : parameter;
  return 0;
}

ScreenColor MakeScreenColor(int r, int g, int b) {
  return ((ScreenColor)(r & 0xFF) << 16) | ((ScreenColor)(g & 0xFF) << 8) | (ScreenColor)(b & 0xFF);
}
