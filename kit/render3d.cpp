// 3-D state, the camera and projection, billboards and world primitives.
// Not built yet: state is recorded in the trace and nothing is drawn.
#include "kit/internal.h"
#include "kit/render_gl.h"

void kit_render3d_reset() {}
void kit_render3d_flush() {}
void kit_render3d_reset_projection() {}

int EnableFog(int on) { kit_trace("EnableFog", "%d", on); return 0; }
int SetFogRgb(int r, int g, int b) { kit_trace("SetFogRgb", "%d %d %d", r, g, b); return 0; }
int SetFogRange(float s, float e) { kit_trace("SetFogRange", "%.1f %.1f", s, e); return 0; }
int EnableLighting(int on) { kit_trace("EnableLighting", "%d", on); return 0; }
int EnableDepthTest3D(int on) { kit_trace("EnableDepthTest3D", "%d", on); return 0; }
int EnableDepthWrite3D(int on) { kit_trace("EnableDepthWrite3D", "%d", on); return 0; }
int SetTextureAddressing(int mode) { kit_trace("SetTextureAddressing", "%d", mode); return 0; }
int DrawGraphBillboard(float x, float y, float z, float cx, float cy, float size, float angle,
                       GraphHandle image, int transparent, int reverse) {
  kit_trace("DrawGraphBillboard", "%.1f %.1f %.1f %.1f %d", x, y, z, size, image);
  return 0;
}
int DrawWorldLine(Vector3 a, Vector3 b, ScreenColor c) {
  kit_trace("DrawWorldLine", "%.1f %.1f %.1f %.1f %.1f %.1f %06x", a.x, a.y, a.z, b.x, b.y, b.z, c);
  return 0;
}
int DrawWorldSphere(Vector3 c, float r, int div, ScreenColor dif, ScreenColor spc, int filled) {
  kit_trace("DrawWorldSphere", "%.1f %.1f %.1f %.1f", c.x, c.y, c.z, r);
  return 0;
}
int DrawWorldTriangles(const PolyVertex* v, int n, GraphHandle image, int transparent) {
  kit_trace("DrawWorldTriangles", "%d %d %d", n, image, transparent);
  return 0;
}
VertexColor MakeVertexColor(int r, int g, int b, int a) {
  return VertexColor{(uint8_t)b, (uint8_t)g, (uint8_t)r, (uint8_t)a};
}
int SetCameraEyeAndTarget(Vector3 e, Vector3 t) {
  kit_trace("SetCameraEyeAndTarget", "%.1f %.1f %.1f %.1f %.1f %.1f", e.x, e.y, e.z, t.x, t.y, t.z);
  return 0;
}
Vector3 WorldToScreen(Vector3) { return Vector3{0, 0, -1}; }
