// The OpenGL core: the 800 x 600 off-screen target the game draws into, its
// presentation scaled into the window, textures, and the batched 2-D pipeline.
#include "kit/render_gl.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

#include "kit/internal.h"

namespace {

struct RenderState {
  bool started = false;
  int width = 800, height = 600;
  GLuint fbo = 0, colour_tex = 0, depth_rb = 0;
  GLuint program2d = 0, vao2d = 0, vbo2d = 0;
  GLint u_screen = -1, u_tex = -1;
  GLuint white = 0;
  KitBatchKind active = KIT_BATCH_NONE;
  // Pending 2-D quads: one texture and blend state per batch.
  std::vector<Kit2DVertex> verts;
  GLuint batch_tex = 0;
  bool batch_blend = true;
};

RenderState& rs() {
  static RenderState s;
  return s;
}

const char* kVert2D = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 col;
uniform vec2 screen;
out vec2 v_uv;
out vec4 v_col;
void main() {
  v_uv = uv;
  v_col = col;
  gl_Position = vec4(pos.x / screen.x * 2.0 - 1.0, 1.0 - pos.y / screen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFrag2D = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D tex;
out vec4 colour;
void main() { colour = texture(tex, v_uv) * v_col; }
)";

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
  s = RenderState();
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
  s.program2d = kit_gl_link_program(kVert2D, kFrag2D);
  if (!s.program2d) return false;
  s.u_screen = glGetUniformLocation(s.program2d, "screen");
  s.u_tex = glGetUniformLocation(s.program2d, "tex");
  glGenVertexArrays(1, &s.vao2d);
  glGenBuffers(1, &s.vbo2d);
  glBindVertexArray(s.vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Kit2DVertex), (void*)offsetof(Kit2DVertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Kit2DVertex), (void*)offsetof(Kit2DVertex, u));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Kit2DVertex), (void*)offsetof(Kit2DVertex, r));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  s.white = kit_gl_create_texture(1, 1, white, false);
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
  glDeleteProgram(s.program2d);
  glDeleteVertexArrays(1, &s.vao2d);
  glDeleteBuffers(1, &s.vbo2d);
  glDeleteTextures(1, &s.white);
  s = RenderState();
}

void kit_render_reset() {
  rs().verts.clear();
  rs().active = KIT_BATCH_NONE;
}

void kit_render_bind_target() {
  if (!rs().started) return;
  glBindFramebuffer(GL_FRAMEBUFFER, rs().fbo);
  glViewport(0, 0, rs().width, rs().height);
}

void kit_render_clear() {
  if (!rs().started) return;
  rs().verts.clear();
  kit_render3d_discard();
  rs().active = KIT_BATCH_NONE;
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
  // Letterbox the 4:3 target into the window.
  int dw = window_w, dh = window_w * s.height / s.width;
  if (dh > window_h) {
    dh = window_h;
    dw = window_h * s.width / s.height;
  }
  int dx = (window_w - dw) / 2, dy = (window_h - dh) / 2;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, window_w, window_h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBlitFramebuffer(0, 0, s.width, s.height, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT,
                    (dw == s.width && dh == s.height) ? GL_NEAREST : GL_LINEAR);
}

bool kit_render_read_pixels(std::vector<uint8_t>* rgb) {
  RenderState& s = rs();
  if (!s.started || !rgb) return false;
  kit_render_flush_all();
  std::vector<uint8_t> rows((size_t)s.width * s.height * 3);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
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

void kit_gl_update_texture(unsigned tex, int x, int y, int w, int h, const uint8_t* rgba) {
  if (!tex) return;
  if (rs().active == KIT_BATCH_2D && rs().batch_tex == tex) kit_draw2d_flush();
  if (rs().active == KIT_BATCH_3D) kit_render_flush_all();  // queued 3-D draws may sample it
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void kit_gl_delete_texture(unsigned tex) {
  if (!tex || !rs().started) return;
  if (rs().batch_tex == tex) kit_draw2d_flush();
  if (rs().active == KIT_BATCH_3D) kit_render_flush_all();  // queued 3-D draws may sample it
  GLuint t = tex;
  glDeleteTextures(1, &t);
}

unsigned kit_gl_white_texture() { return rs().white; }

void kit_draw2d_quad(unsigned tex, const Kit2DVertex c[4], bool blend) {
  RenderState& s = rs();
  if (!s.started) return;
  if (!tex) tex = s.white;
  kit_render_switch(KIT_BATCH_2D);
  if (!s.verts.empty() && (s.batch_tex != tex || s.batch_blend != blend)) kit_draw2d_flush();
  s.batch_tex = tex;
  s.batch_blend = blend;
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) s.verts.push_back(c[i]);
}

void kit_draw2d_flush() {
  RenderState& s = rs();
  if (!s.started || s.verts.empty()) return;
  kit_render_bind_target();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (s.batch_blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glUseProgram(s.program2d);
  glUniform2f(s.u_screen, (float)s.width, (float)s.height);
  glUniform1i(s.u_tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.batch_tex);
  glBindVertexArray(s.vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo2d);
  glBufferData(GL_ARRAY_BUFFER, s.verts.size() * sizeof(Kit2DVertex), s.verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, (GLsizei)s.verts.size());
  glBindVertexArray(0);
  s.verts.clear();
}
