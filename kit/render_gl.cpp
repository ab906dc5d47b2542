// The OpenGL core: the 800 x 600 off-screen target the game draws into, its
// presentation scaled into the window, textures, and the batched 2-D pipeline.
#include "kit/render_gl.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <algorithm>
#include <utility>

#include "kit/internal.h"

namespace {

// Texture units the 2-D programs can address, and how many textures one batch
// takes before it is drawn: the software rasteriser pays for every texture a
// batch's shader could pick on every pixel, which costs more than the extra
// draws of one texture per batch.
constexpr int kBatchTextures = 8;
constexpr int kBatchTexturesUsed = 1;

// A 2-D vertex as the GPU takes it: the texture slot, plus 16 when the
// texture's alpha is ignored.
struct Vertex2D {
  Kit2DVertex v;
  float slot;
};

struct RenderState {
  bool started = false;
  int width = 800, height = 600;
  GLuint fbo = 0, colour_tex = 0, depth_rb = 0;
  // Where this frame is drawn: the off-screen target, or the window itself (0)
  // when the window has the target's size and pixel formats.
  GLuint target = 0;
  bool window_matches = false;  // 8-bit colour, 24-bit depth
  bool window_keeps = false;
  int window_w = 0, window_h = 0;
  GLuint program2d[4] = {}, vao2d = 0, vbo2d = 0;
  GLint u_screen[4] = {-1, -1, -1, -1}, u_tex[4] = {-1, -1, -1, -1};
  GLuint white = 0;
  GLuint sampler_nearest = 0, sampler_linear = 0;
  KitBatchKind active = KIT_BATCH_NONE;
  // Pending 2-D quads. A batch holds up to kBatchTextures textures (each
  // vertex names its slot) and one blend and filter state.
  std::vector<Vertex2D> verts;
  GLuint batch_textures[kBatchTextures] = {};
  int batch_texture_count = 0;
  unsigned batch_flags = KIT_2D_BLEND;
  int batches = 0;
};

RenderState& rs() {
  static RenderState s;
  return s;
}

// True when the pending batch draws from this texture.
bool batch_uses(unsigned tex) {
  const RenderState& s = rs();
  for (int i = 0; i < s.batch_texture_count; ++i)
    if (s.batch_textures[i] == tex) return true;
  return false;
}

const char* kVert2D = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 col;
layout(location = 3) in float slot;
uniform vec2 screen;
out vec2 v_uv;
out vec4 v_col;
flat out int v_slot;
void main() {
  v_uv = uv;
  v_col = col;
  v_slot = int(slot + 0.5);
  gl_Position = vec4(pos.x / screen.x * 2.0 - 1.0, 1.0 - pos.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// The fragment stage of a batch of `count` textures: the vertex's slot picks
// its texture. The software rasteriser runs every branch of a chain for every
// pixel, so a batch is drawn by the shortest chain that holds its textures.
std::string frag2d_source(int count) {
  std::string src = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
flat in int v_slot;
uniform sampler2D tex[8];
out vec4 colour;
void main() {
  int s = v_slot & 15;
  vec4 t;
)";
  for (int i = 0; i < count; ++i) {
    std::string fetch = "t = texture(tex[" + std::to_string(i) + "], v_uv);\n";
    if (count == 1) src += "  " + fetch;
    else if (i == 0) src += "  if (s == 0) " + fetch;
    else if (i + 1 < count) src += "  else if (s == " + std::to_string(i) + ") " + fetch;
    else src += "  else " + fetch;
  }
  src += R"(  if (v_slot >= 16) t.a = 1.0;
  colour = t * v_col;
}
)";
  return src;
}

// Programs for batches of up to 1, 2, 4 and 8 textures.
const int kProgramTextures[4] = {1, 2, 4, 8};

GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    fprintf(stderr, "kit: shader: %s\n", log);
  }
  return s;
}

// The 2-D program for the `which`th texture count, linked on first use (each
// costs the software rasteriser a compile); 0 when it cannot be made.
GLuint program2d(int which) {
  RenderState& s = rs();
  if (s.program2d[which]) return s.program2d[which];
  GLuint p = kit_gl_link_program(kVert2D, frag2d_source(kProgramTextures[which]).c_str());
  if (!p) return 0;
  s.program2d[which] = p;
  s.u_screen[which] = glGetUniformLocation(p, "screen");
  s.u_tex[which] = glGetUniformLocation(p, "tex");
  // Uniforms that never change are set once.
  static const GLint units[kBatchTextures] = {0, 1, 2, 3, 4, 5, 6, 7};
  glUseProgram(p);
  glUniform2f(s.u_screen[which], (float)s.width, (float)s.height);
  glUniform1iv(s.u_tex[which], kProgramTextures[which], units);
  return p;
}

// True when the window's own framebuffer draws exactly as the off-screen
// target does: 8 bits per colour channel stored as drawn, and a 24-bit depth
// buffer.
bool window_formats_match() {
  glDisable(GL_FRAMEBUFFER_SRGB);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint r = 0, g = 0, b = 0, depth = 0, encoding = 0, type = 0;
  GLenum colour = GL_BACK_LEFT;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &r);
  if (glGetError() != GL_NO_ERROR) {
    colour = GL_FRONT_LEFT;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &r);
  }
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &g);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &b);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, colour, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                        &encoding);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  // A window that could take sRGB writes still stores what is drawn as it is
  // while sRGB writing is off (the kit never turns it on), like the target.
  bool ok = glGetError() == GL_NO_ERROR && r == 8 && g == 8 && b == 8 && depth == 24 &&
            type == GL_UNSIGNED_NORMALIZED && (encoding == GL_LINEAR || encoding == GL_SRGB);
  glBindFramebuffer(GL_FRAMEBUFFER, rs().fbo);
  return ok;
}

}  // namespace

GLuint kit_gl_link_program(const char* vert, const char* frag) {
  GLuint p = glCreateProgram();
  GLuint v = compile(GL_VERTEX_SHADER, vert), f = compile(GL_FRAGMENT_SHADER, frag);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    fprintf(stderr, "kit: program: %s\n", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool kit_render_start(int width, int height) {
  RenderState& s = rs();
  const int window_w = s.window_w, window_h = s.window_h;
  const bool window_keeps = s.window_keeps;
  s = RenderState();
  kit_render_set_window(window_w, window_h, window_keeps);
  s.width = width;
  s.height = height;
  glGenTextures(1, &s.colour_tex);
  glBindTexture(GL_TEXTURE_2D, s.colour_tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &s.depth_rb);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth_rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.colour_tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth_rb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fprintf(stderr, "kit: off-screen target incomplete\n");
    return false;
  }
  // The one-texture program proves the pipeline; the others are made on first use.
  if (!program2d(0)) return false;
  glGenSamplers(1, &s.sampler_nearest);
  glGenSamplers(1, &s.sampler_linear);
  for (GLuint smp : {s.sampler_nearest, s.sampler_linear}) {
    GLint f = smp == s.sampler_linear ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(smp, GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(smp, GL_TEXTURE_MAG_FILTER, f);
    glSamplerParameteri(smp, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(smp, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glGenVertexArrays(1, &s.vao2d);
  glGenBuffers(1, &s.vbo2d);
  glBindVertexArray(s.vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Kit2DVertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Kit2DVertex, u));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Kit2DVertex, r));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, slot));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  s.white = kit_gl_create_texture(1, 1, white, false);
  s.target = s.fbo;
  s.window_matches = window_formats_match();
  s.started = true;
  kit_render_bind_target();
  kit_render_clear();
  return true;
}

void kit_render_stop() {
  RenderState& s = rs();
  if (!s.started) return;
  glDeleteFramebuffers(1, &s.fbo);
  glDeleteTextures(1, &s.colour_tex);
  glDeleteRenderbuffers(1, &s.depth_rb);
  for (GLuint p : s.program2d)
    if (p) glDeleteProgram(p);
  glDeleteVertexArrays(1, &s.vao2d);
  glDeleteBuffers(1, &s.vbo2d);
  glDeleteTextures(1, &s.white);
  glDeleteSamplers(1, &s.sampler_nearest);
  glDeleteSamplers(1, &s.sampler_linear);
  s = RenderState();
}

void kit_render_reset() {
  rs().verts.clear();
  rs().batch_texture_count = 0;
  rs().active = KIT_BATCH_NONE;
}

void kit_render_set_window(int w, int h, bool keeps_contents) {
  rs().window_w = w;
  rs().window_h = h;
  rs().window_keeps = keeps_contents;
}

void kit_render_bind_target() {
  if (!rs().started) return;
  glBindFramebuffer(GL_FRAMEBUFFER, rs().target);
  glViewport(0, 0, rs().width, rs().height);
}

void kit_render_clear() {
  if (!rs().started) return;
  rs().verts.clear();
  rs().batch_texture_count = 0;
  kit_render3d_discard();
  rs().active = KIT_BATCH_NONE;
  rs().batches = 0;
  RenderState& s = rs();
  bool direct = s.window_matches && s.window_keeps && s.window_w == s.width && s.window_h == s.height;
  s.target = direct ? 0 : s.fbo;
  kit_render_bind_target();
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void kit_render_switch(KitBatchKind kind) {
  RenderState& s = rs();
  if (s.active == kind) return;
  if (s.active == KIT_BATCH_2D) kit_draw2d_flush();
  if (s.active == KIT_BATCH_3D) kit_render3d_flush();
  s.active = kind;
}

void kit_render_flush_all() { kit_render_switch(KIT_BATCH_NONE); }

void kit_render_present(int window_w, int window_h) {
  RenderState& s = rs();
  if (!s.started) return;
  kit_render_flush_all();
  s.window_w = window_w;
  s.window_h = window_h;
  if (s.target == 0) {
    if (window_w == s.width && window_h == s.height) {
      // Drawn in place. An off-screen window's swap does not wait for the
      // rasteriser, so the frame is finished here: without the wait the driver
      // queues frame after frame and its memory grows without bound.
      glFinish();
      return;
    }
    // The window changed size during the frame: show it through the target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  KitViewRect r = kit_letterbox(s.width, s.height, window_w, window_h);
  const int dx = r.x, dy = r.y, dw = r.w, dh = r.h;
  if (dw <= 0 || dh <= 0) return;  // a window of no size shows nothing
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, window_w, window_h);
  if (dx > 0 || dy > 0 || dw < window_w || dh < window_h) {
    // Black bars; a blit over the whole window needs no clear under it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, s.width, s.height, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT,
                    (dw == s.width && dh == s.height) ? GL_NEAREST : GL_LINEAR);
}

KitViewRect kit_letterbox(int target_w, int target_h, int window_w, int window_h) {
  if (target_w <= 0 || target_h <= 0 || window_w <= 0 || window_h <= 0) return KitViewRect{0, 0, 0, 0};
  // Fill the width; a window too short for that fills the height instead.
  long long w = window_w, h = (long long)window_w * target_h / target_w;
  if (h > window_h) {
    h = window_h;
    w = (long long)window_h * target_w / target_h;
  }
  return KitViewRect{(int)((window_w - w) / 2), (int)((window_h - h) / 2), (int)w, (int)h};
}

bool kit_render_read_pixels(std::vector<uint8_t>* rgb) {
  RenderState& s = rs();
  if (!s.started || !rgb) return false;
  kit_render_flush_all();
  std::vector<uint8_t> rows((size_t)s.width * s.height * 3);
  glBindFramebuffer(GL_FRAMEBUFFER, s.target);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.width, s.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  rgb->resize(rows.size());
  size_t stride = (size_t)s.width * 3;
  for (int y = 0; y < s.height; ++y)
    memcpy(rgb->data() + (size_t)y * stride, rows.data() + (size_t)(s.height - 1 - y) * stride, stride);
  return true;
}

unsigned kit_gl_create_texture(int w, int h, const uint8_t* rgba, bool smooth) {
  if (!kit_has_gl() && !rs().started) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

unsigned kit_gl_create_clear_texture(int w, int h, bool smooth) {
  unsigned t = kit_gl_create_texture(w, h, nullptr, smooth);
  kit_gl_clear_texture(t);
  return t;
}

void kit_gl_clear_texture(unsigned tex) {
  if (!tex || !rs().started) return;
  kit_render3d_texture_changing(tex);
  if (rs().active == KIT_BATCH_2D && batch_uses(tex)) kit_draw2d_flush();
  if (rs().active == KIT_BATCH_3D) kit_render_flush_all();  // queued 3-D draws may sample it
  // The rasteriser clears it in place: no picture of zeros is made and copied.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, rs().target);
  glDeleteFramebuffers(1, &fbo);
}

void kit_gl_update_texture(unsigned tex, int x, int y, int w, int h, const uint8_t* rgba) {
  if (!tex) return;
  kit_render3d_texture_changing(tex);
  if (rs().active == KIT_BATCH_2D && batch_uses(tex)) kit_draw2d_flush();
  if (rs().active == KIT_BATCH_3D) kit_render_flush_all();  // queued 3-D draws may sample it
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void kit_gl_delete_texture(unsigned tex) {
  if (!tex || !rs().started) return;
  kit_render3d_texture_changing(tex);
  if (batch_uses(tex)) kit_draw2d_flush();
  if (rs().active == KIT_BATCH_3D) kit_render_flush_all();  // queued 3-D draws may sample it
  GLuint t = tex;
  glDeleteTextures(1, &t);
}

unsigned kit_gl_white_texture() { return rs().white; }

void kit_draw2d_quad(unsigned tex, const Kit2DVertex c[4], bool blend) {
  kit_draw2d_quad_flags(tex, c, blend ? KIT_2D_BLEND : 0u);
}

// True when the quad writes every pixel of the target with its own colour:
// an axis-aligned rectangle reaching every edge, drawn without blending, or
// blended with opaque texels at full alpha.
bool covers_target(unsigned tex, const Kit2DVertex c[4], unsigned flags) {
  const RenderState& s = rs();
  const float W = (float)s.width, H = (float)s.height;
  bool rect = c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[2].y == c[3].y;
  if (!rect || !(std::min(c[0].x, c[1].x) <= 0.0f) || !(std::max(c[0].x, c[1].x) >= W) ||
      !(std::min(c[0].y, c[3].y) <= 0.0f) || !(std::max(c[0].y, c[3].y) >= H))
    return false;
  if (!(flags & KIT_2D_BLEND)) return true;
  if (!(flags & KIT_2D_OPAQUE_TEXELS) && tex != s.white) return false;
  for (int i = 0; i < 4; ++i)
    if (!(c[i].a >= 1.0f)) return false;
  return true;
}

void kit_draw2d_quad_flags(unsigned tex, const Kit2DVertex c[4], unsigned flags) {
  RenderState& s = rs();
  if (!s.started) return;
  if (!tex) tex = s.white;
  if (covers_target(tex, c, flags)) {
    // Nothing drawn before it in this frame can show: pending 2-D quads go
    // (they never touch depth), pending 3-D draws are set aside for their depth.
    if (s.active == KIT_BATCH_3D) {
      kit_render3d_cover();
      s.active = KIT_BATCH_NONE;
    } else if (s.active == KIT_BATCH_2D) {
      s.verts.clear();
      s.batch_texture_count = 0;
    }
  }
  kit_render_switch(KIT_BATCH_2D);
  // Quads that share texture, blend and filter state share a batch; any
  // other texture (beyond kBatchTexturesUsed) or state starts a new one.
  const unsigned batch_state = flags & (KIT_2D_BLEND | KIT_2D_SMOOTH);
  if (!s.verts.empty() && s.batch_flags != batch_state) kit_draw2d_flush();
  int slot = -1;
  for (int i = 0; i < s.batch_texture_count; ++i)
    if (s.batch_textures[i] == tex) slot = i;
  if (slot < 0) {
    if (s.batch_texture_count == kBatchTexturesUsed) kit_draw2d_flush();
    slot = s.batch_texture_count++;
    s.batch_textures[slot] = tex;
  }
  s.batch_flags = batch_state;
  float tag = (float)slot + ((flags & KIT_2D_OPAQUE_TEXELS) ? 16.0f : 0.0f);
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) s.verts.push_back(Vertex2D{c[i], tag});
}

void kit_draw2d_rect(unsigned tex, double x0, double y0, double x1, double y1, float u0, float v0,
                     float u1, float v1, const float rgba[4], unsigned flags) {
  RenderState& s = rs();
  if (!s.started) return;
  // Corners in ascending order; the texture coordinates travel with them.
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(u0, u1);
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    std::swap(v0, v1);
  }
  if (!(x1 > x0) || !(y1 > y0)) return;
  const double W = s.width, H = s.height;
  if (x1 <= 0 || y1 <= 0 || x0 >= W || y0 >= H) return;
  // Clip in double precision: a stretched picture may reach millions of pixels out.
  double du = (double)(u1 - u0) / (x1 - x0), dv = (double)(v1 - v0) / (y1 - y0);
  double cu0 = u0, cv0 = v0, cu1 = u1, cv1 = v1;
  if (x0 < 0) { cu0 += du * (0 - x0); x0 = 0; }
  if (x1 > W) { cu1 -= du * (x1 - W); x1 = W; }
  if (y0 < 0) { cv0 += dv * (0 - y0); y0 = 0; }
  if (y1 > H) { cv1 -= dv * (y1 - H); y1 = H; }
  float r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
  float fx0 = (float)x0, fy0 = (float)y0, fx1 = (float)x1, fy1 = (float)y1;
  float fu0 = (float)cu0, fv0 = (float)cv0, fu1 = (float)cu1, fv1 = (float)cv1;
  Kit2DVertex q[4] = {{fx0, fy0, fu0, fv0, r, g, b, a},
                      {fx1, fy0, fu1, fv0, r, g, b, a},
                      {fx1, fy1, fu1, fv1, r, g, b, a},
                      {fx0, fy1, fu0, fv1, r, g, b, a}};
  kit_draw2d_quad_flags(tex, q, flags);
}

int kit_draw2d_batches_this_frame() { return rs().batches; }

void kit_draw2d_flush() {
  RenderState& s = rs();
  if (!s.started) return;
  if (s.verts.empty()) {
    s.batch_texture_count = 0;
    return;
  }
  kit_render_bind_target();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (s.batch_flags & KIT_2D_BLEND) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  int which = 0;
  while (kProgramTextures[which] < s.batch_texture_count) ++which;
  const int units = kProgramTextures[which];
  GLuint program = program2d(which);
  if (!program) {
    s.verts.clear();
    s.batch_texture_count = 0;
    return;
  }
  glUseProgram(program);
  GLuint sampler = (s.batch_flags & KIT_2D_SMOOTH) ? s.sampler_linear : s.sampler_nearest;
  for (int i = 0; i < units; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, i < s.batch_texture_count ? s.batch_textures[i] : s.white);
    glBindSampler(i, sampler);
  }
  glBindVertexArray(s.vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
  glBufferData(GL_ARRAY_BUFFER, s.verts.size() * sizeof(Vertex2D), s.verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, (GLsizei)s.verts.size());
  glBindVertexArray(0);
  // Samplers stay bound: every draw binds the ones it samples with, and
  // leaving them saves the driver a state change per batch.
  glActiveTexture(GL_TEXTURE0);
  s.verts.clear();
  s.batch_texture_count = 0;
  ++s.batches;
}
