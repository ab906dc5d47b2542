// The 3-D side of the screen: the camera and projection, fog, the light, depth
// and texture-addressing state, billboards and world primitives, and the queue
// that keeps 3-D draws in call order between 2-D draws while merging neighbours
// that share state.
#include "kit/render3d.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/model_data.h"
#include "kit/render_gl.h"

namespace {

// ---- small vector helpers ---------------------------------------------------------

Vector3 sub(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 add(Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 scale(Vector3 a, float s) { return Vector3{a.x * s, a.y * s, a.z * s}; }
float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 cross(Vector3 a, Vector3 b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Projection: 60 degrees vertically over the 4:3 target. The near plane keeps
// floor decals half a unit above the floor apart in a 24-bit depth buffer at
// the distances the field camera uses.
const float kFovY = 60.0f * 3.14159265358979f / 180.0f;
const float kNear = 10.0f;
const float kFar = 50000.0f;

// The default light: a directional light falling from above, slightly from
// the left and from behind the usual camera, plus a grey ambient.
const Vector3 kLightTravel = {0.45f, -0.8f, 0.4f};
const float kLightDiffuse = 0.7f;
const float kLightAmbient = 0.5f;

// Uniforms shared by all draws between two changes of camera, fog or light.
struct Snapshot {
  Matrix4 view, proj;
  float fog_colour[3];
  float fog_start, fog_end;
  int fog_on;
  float to_light[3];  // unit vector toward the light
};

typedef Kit3DWorldVertex WorldVertex;

// Bytes of one palette entry in the uniform block (three vec4 rows).
const size_t kPaletteEntryBytes = 3 * 4 * sizeof(float);

enum Sampler { SAMPLER_WRAP = 0, SAMPLER_MIRROR, SAMPLER_CLAMP, SAMPLER_MESH, SAMPLER_COUNT };

struct Command {
  bool mesh = false;
  int snapshot = 0;
  bool depth_test = true, depth_write = true, blend = false, offset = false;
  // World primitives.
  GLenum prim = GL_TRIANGLES;
  GLuint tex = 0;
  int sampler = SAMPLER_WRAP;
  int first = 0, count = 0;
  // Mesh draws.
  Kit3DMeshDraw draw;
  bool lighting = true;
  size_t palette_offset = 0;  // bytes into the palette buffer
};

// A linked program and its uniforms (-1 where the program has none).
struct Program {
  GLuint id = 0;
  GLint view = -1, proj = -1, fog_colour = -1, fog_range = -1, fog_on = -1, tex = -1,
        lighting = -1, to_light = -1, light = -1;
};

// World and mesh programs, each opaque and blended: only the blended ones
// drop see-through fragments, so opaque draws keep the early depth test.
enum { PROG_WORLD = 0, PROG_WORLD_BLEND, PROG_MESH, PROG_MESH_BLEND, PROG_COUNT };

struct GLObjects {
  bool ok = false, tried = false;
  Program programs[PROG_COUNT];
  bool failed[PROG_COUNT] = {};  // a link failed: that program's draws are dropped
  GLuint world_vao = 0, world_vbo = 0;
  GLuint palette_ubo = 0;
  GLuint samplers[SAMPLER_COUNT] = {};
  GLint ubo_align = 256;
};

// The 3-D state of this moment (initial_state gives its start) and the queue.
struct State3D {
  Vector3 eye, target;
  Matrix4 view, proj;
  bool fog_on;
  int fog_r, fog_g, fog_b;
  float fog_start, fog_end;
  bool lighting;
  bool depth_test, depth_write;
  int addressing;
  // The queue of this batch.
  std::vector<Snapshot> snapshots;
  bool snapshot_dirty = true;
  std::vector<Command> commands;
  std::vector<WorldVertex> verts;
  std::vector<uint8_t> palettes;  // float rows, 16-byte aligned per draw
  std::vector<Matrix4> last_palette;
  const Matrix4* last_palette_src = nullptr;
  int last_palette_count = 0;
  size_t last_palette_offset = 0;
  // Draws an opaque picture over the whole target has covered before they
  // were drawn. Their colour can never show; their depth still can, so they
  // are drawn depth-only if a later 3-D draw or a change to a texture they
  // sample comes before the target is cleared.
  std::vector<Snapshot> covered_snapshots;
  std::vector<Command> covered_commands;
  std::vector<WorldVertex> covered_verts;
  std::vector<uint8_t> covered_palettes;
  bool depth_only = false;  // the flush in progress writes depth alone
  GLObjects gl;
};

// ---- camera ----------------------------------------------------------------------

Matrix4 make_projection() {
  // Left-handed perspective written straight into GL clip space: x, y as usual,
  // w = view z, and z mapping [near, far] onto [-w, w].
  float ys = 1.0f / std::tan(kFovY * 0.5f);
  float xs = ys / (4.0f / 3.0f);
  float a = (kFar + kNear) / (kFar - kNear);
  float b = -2.0f * kFar * kNear / (kFar - kNear);
  return Matrix4{{{xs, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, a, 1}, {0, 0, b, 0}}};
}

Matrix4 make_look_at(Vector3 eye, Vector3 target) {
  Vector3 fwd = sub(target, eye);
  float len = VectorLength(fwd);
  fwd = len > 1e-6f ? scale(fwd, 1.0f / len) : Vector3{0, 0, 1};
  Vector3 up{0, 1, 0};
  Vector3 right = cross(up, fwd);
  if (VectorLength(right) < 1e-4f) {
    // Looking straight down (or up): world +z becomes the top of the screen
    // (or the bottom), so world +x stays on the right.
    up = fwd.y < 0 ? Vector3{0, 0, 1} : Vector3{0, 0, -1};
    right = cross(up, fwd);
  }
  right = NormalizeVector(right);
  Vector3 cam_up = cross(fwd, right);
  return Matrix4{{{right.x, cam_up.x, fwd.x, 0},
                  {right.y, cam_up.y, fwd.y, 0},
                  {right.z, cam_up.z, fwd.z, 0},
                  {-dot(right, eye), -dot(cam_up, eye), -dot(fwd, eye), 1}}};
}

// The state a fresh kit starts from (also after a reset).
void initial_state(State3D* s) {
  s->eye = Vector3{0, 0, 0};
  s->target = Vector3{0, 0, 1};
  s->view = make_look_at(s->eye, s->target);
  s->proj = make_projection();
  s->fog_on = false;
  s->fog_r = s->fog_g = s->fog_b = 0;
  s->fog_start = 1000.0f;
  s->fog_end = 20000.0f;
  s->lighting = true;
  s->depth_test = s->depth_write = true;
  // Clamped: a sprite must not bleed its opposite edge.
  s->addressing = TEXADDRESS_CLAMP;
  s->snapshot_dirty = true;
}

State3D& st() {
  static State3D s;
  static bool ready = (initial_state(&s), true);
  (void)ready;
  return s;
}

void set_default_projection() {
  st().proj = make_projection();
  st().snapshot_dirty = true;
}

// ---- GL objects -------------------------------------------------------------------

const char* kWorldVert = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 col;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec3 v_eye;
out vec2 v_uv;
out vec4 v_col;
void main() {
  vec4 e = u_view * vec4(pos, 1.0);
  v_eye = e.xyz;
  v_uv = uv;
  v_col = col;
  gl_Position = u_proj * e;
}
)";

// Texture times colour, then linear fog over the distance from the eye.
const char* kFrag = R"(
in vec3 v_eye;
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_tex;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;
uniform int u_fog_on;
out vec4 colour;
void main() {
  vec4 c = texture(u_tex, v_uv) * v_col;
#ifdef ALPHA_TEST
  if (c.a < 0.5 / 255.0) discard;
#endif
  if (u_fog_on != 0) {
    float d = length(v_eye);
    float f = u_fog_range.y > u_fog_range.x
        ? clamp((u_fog_range.y - d) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0)
        : (d >= u_fog_range.y ? 0.0 : 1.0);
    c.rgb = mix(u_fog_colour, c.rgb, f);
  }
  colour = c;
}
)";

// Every mesh vertex is skinned: a rigid mesh is bound wholly to one entry.
// Material colours (diffuse with alpha, ambient, emissive) are in the vertices.
const char* kMeshVert = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 nrm;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 col;
layout(location = 4) in uvec4 bones;
layout(location = 5) in vec4 weights;
layout(location = 6) in vec3 emissive;
layout(location = 7) in vec3 ambient;
// Three rows per palette entry: the columns of its row-vector matrix.
layout(std140) uniform Palette { vec4 rows[768]; };
uniform mat4 u_view;
uniform mat4 u_proj;
uniform int u_lighting;
uniform vec3 u_to_light;
uniform vec2 u_light;  // diffuse, ambient strength
out vec3 v_eye;
out vec2 v_uv;
out vec4 v_col;
void add_bone(uint b, float w, inout vec4 r0, inout vec4 r1, inout vec4 r2) {
  int i = int(b) * 3;
  r0 += rows[i] * w;
  r1 += rows[i + 1] * w;
  r2 += rows[i + 2] * w;
}
void main() {
  int i = int(bones.x) * 3;
  vec4 r0 = rows[i] * weights.x, r1 = rows[i + 1] * weights.x, r2 = rows[i + 2] * weights.x;
  if (weights.y > 0.0) add_bone(bones.y, weights.y, r0, r1, r2);
  if (weights.z > 0.0) add_bone(bones.z, weights.z, r0, r1, r2);
  if (weights.w > 0.0) add_bone(bones.w, weights.w, r0, r1, r2);
  vec4 p = vec4(pos, 1.0);
  vec4 e = u_view * vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
  v_eye = e.xyz;
  v_uv = uv;
  vec3 lit = col.rgb + emissive;
  if (u_lighting != 0) {
    vec3 n = vec3(dot(r0.xyz, nrm), dot(r1.xyz, nrm), dot(r2.xyz, nrm));
    float len = length(n);
    float ndl = len > 0.0 ? max(dot(n / len, u_to_light), 0.0) : 0.0;
    lit = col.rgb * (u_light.x * ndl) + ambient * u_light.y + emissive;
  }
  v_col = vec4(min(lit, vec3(1.0)), col.a);
  gl_Position = u_proj * e;
}
)";

bool link(Program* p, const char* vert, bool alpha_test) {
  std::string frag = std::string("#version 330 core\n") + (alpha_test ? "#define ALPHA_TEST\n" : "") + kFrag;
  p->id = kit_gl_link_program(vert, frag.c_str());
  if (!p->id) return false;
  p->view = glGetUniformLocation(p->id, "u_view");
  p->proj = glGetUniformLocation(p->id, "u_proj");
  p->fog_colour = glGetUniformLocation(p->id, "u_fog_colour");
  p->fog_range = glGetUniformLocation(p->id, "u_fog_range");
  p->fog_on = glGetUniformLocation(p->id, "u_fog_on");
  p->tex = glGetUniformLocation(p->id, "u_tex");
  p->lighting = glGetUniformLocation(p->id, "u_lighting");
  p->to_light = glGetUniformLocation(p->id, "u_to_light");
  p->light = glGetUniformLocation(p->id, "u_light");
  GLuint block = glGetUniformBlockIndex(p->id, "Palette");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(p->id, block, 0);
  glUseProgram(p->id);
  glUniform1i(p->tex, 0);
  glUniform2f(p->light, kLightDiffuse, kLightAmbient);
  return true;
}

void gl_init() {
  GLObjects& g = st().gl;
  if (g.tried) return;
  g.tried = true;
  // Programs are linked when a flush first needs them (program_for).

  glGenVertexArrays(1, &g.world_vao);
  glGenBuffers(1, &g.world_vbo);
  glBindVertexArray(g.world_vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.world_vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), (void*)offsetof(WorldVertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), (void*)offsetof(WorldVertex, u));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex), (void*)offsetof(WorldVertex, r));
  glBindVertexArray(0);
  glGenBuffers(1, &g.palette_ubo);
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &g.ubo_align);
  if (g.ubo_align < 16) g.ubo_align = 16;

  glGenSamplers(SAMPLER_COUNT, g.samplers);
  const GLenum wraps[SAMPLER_COUNT] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_REPEAT};
  for (int i = 0; i < SAMPLER_COUNT; ++i) {
    glSamplerParameteri(g.samplers[i], GL_TEXTURE_WRAP_S, wraps[i]);
    glSamplerParameteri(g.samplers[i], GL_TEXTURE_WRAP_T, wraps[i]);
    glSamplerParameteri(g.samplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.samplers[i], GL_TEXTURE_MIN_FILTER,
                        i == SAMPLER_MESH ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  }
  g.ok = true;
}

// The linked program `i`, linked on first use (each costs the software
// rasteriser a compile); null when it cannot be made.
const Program* program_for(int i) {
  GLObjects& g = st().gl;
  Program& p = g.programs[i];
  if (p.id) return &p;
  if (g.failed[i]) return nullptr;
  bool mesh = i == PROG_MESH || i == PROG_MESH_BLEND;
  bool blend = i == PROG_WORLD_BLEND || i == PROG_MESH_BLEND;
  if (!link(&p, mesh ? kMeshVert : kWorldVert, blend)) {
    p = Program();
    g.failed[i] = true;
    return nullptr;
  }
  return &p;
}

void gl_release() {
  GLObjects& g = st().gl;
  if (g.tried && kit_has_gl()) {
    for (Program& p : g.programs)
      if (p.id) glDeleteProgram(p.id);
    glDeleteVertexArrays(1, &g.world_vao);
    glDeleteBuffers(1, &g.world_vbo);
    glDeleteBuffers(1, &g.palette_ubo);
    glDeleteSamplers(SAMPLER_COUNT, g.samplers);
  }
  g = GLObjects();
}

// ---- the queue ---------------------------------------------------------------------

int current_snapshot() {
  State3D& s = st();
  if (s.snapshot_dirty || s.snapshots.empty()) {
    Snapshot snap;
    snap.view = s.view;
    snap.proj = s.proj;
    snap.fog_colour[0] = s.fog_r / 255.0f;
    snap.fog_colour[1] = s.fog_g / 255.0f;
    snap.fog_colour[2] = s.fog_b / 255.0f;
    snap.fog_start = s.fog_start;
    snap.fog_end = s.fog_end;
    snap.fog_on = s.fog_on ? 1 : 0;
    Vector3 l = NormalizeVector(scale(kLightTravel, -1.0f));
    snap.to_light[0] = l.x;
    snap.to_light[1] = l.y;
    snap.to_light[2] = l.z;
    s.snapshots.push_back(snap);
    s.snapshot_dirty = false;
  }
  return (int)s.snapshots.size() - 1;
}

void drop_covered() {
  State3D& s = st();
  s.covered_snapshots.clear();
  s.covered_commands.clear();
  s.covered_verts.clear();
  s.covered_palettes.clear();
}

// Draws the covered draws depth-only, now. The queue of this moment is set
// aside meanwhile and comes back untouched.
void draw_covered() {
  State3D& s = st();
  if (s.covered_commands.empty()) return;
  std::vector<Snapshot> snapshots;
  std::vector<Command> commands;
  std::vector<WorldVertex> verts;
  std::vector<uint8_t> palettes;
  snapshots.swap(s.snapshots);
  commands.swap(s.commands);
  verts.swap(s.verts);
  palettes.swap(s.palettes);
  bool dirty = s.snapshot_dirty;
  const Matrix4* src = s.last_palette_src;
  int count = s.last_palette_count;
  size_t offset = s.last_palette_offset;
  s.snapshots.swap(s.covered_snapshots);
  s.commands.swap(s.covered_commands);
  s.verts.swap(s.covered_verts);
  s.palettes.swap(s.covered_palettes);
  s.depth_only = true;
  kit_render3d_flush();
  s.depth_only = false;
  drop_covered();
  s.snapshots.swap(snapshots);
  s.commands.swap(commands);
  s.verts.swap(verts);
  s.palettes.swap(palettes);
  s.snapshot_dirty = dirty;
  s.last_palette_src = src;
  s.last_palette_count = count;
  s.last_palette_offset = offset;
}

// Makes the 3-D batch the active one (flushing pending 2-D draws first).
bool begin_3d() {
  if (!kit_has_gl()) return false;
  gl_init();
  if (!st().gl.ok) return false;
  kit_render_switch(KIT_BATCH_3D);
  draw_covered();  // their depth is what this draw may be tested against
  return true;
}

int sampler_for(int addressing) {
  switch (addressing) {
    case TEXADDRESS_MIRROR: return SAMPLER_MIRROR;
    case TEXADDRESS_CLAMP: return SAMPLER_CLAMP;
    default: return SAMPLER_WRAP;
  }
}

// Appends world vertices as one draw, merged into the previous draw when it
// shares every piece of state.
void queue_world(GLenum prim, GLuint tex, int sampler, bool blend, bool offset,
                 const WorldVertex* v, int n, bool depth_write = true) {
  State3D& s = st();
  Command c;
  c.snapshot = current_snapshot();
  c.depth_test = s.depth_test;
  c.depth_write = s.depth_write && depth_write;
  c.blend = blend;
  c.offset = offset;
  c.prim = prim;
  c.tex = tex ? tex : kit_gl_white_texture();
  c.sampler = sampler;
  c.first = (int)s.verts.size();
  c.count = n;
  s.verts.insert(s.verts.end(), v, v + n);
  if (!s.commands.empty()) {
    Command& last = s.commands.back();
    if (!last.mesh && last.snapshot == c.snapshot && last.depth_test == c.depth_test &&
        last.depth_write == c.depth_write && last.blend == c.blend && last.offset == c.offset &&
        last.prim == c.prim && last.tex == c.tex && last.sampler == c.sampler &&
        last.first + last.count == c.first) {
      last.count += n;
      return;
    }
  }
  s.commands.push_back(c);
}

void set_snapshot_uniforms(const Snapshot& snap, const Program& p) {
  glUniformMatrix4fv(p.view, 1, GL_FALSE, &snap.view.m[0][0]);
  glUniformMatrix4fv(p.proj, 1, GL_FALSE, &snap.proj.m[0][0]);
  glUniform3fv(p.fog_colour, 1, snap.fog_colour);
  glUniform2f(p.fog_range, snap.fog_start, snap.fog_end);
  glUniform1i(p.fog_on, snap.fog_on);
  glUniform3fv(p.to_light, 1, snap.to_light);
}

void clear_queue() {
  State3D& s = st();
  s.commands.clear();
  s.verts.clear();
  s.palettes.clear();
  s.snapshots.clear();
  s.snapshot_dirty = true;
  s.last_palette_src = nullptr;
  s.last_palette_count = 0;
}

// The texture of an image handle and its cell in it; false for a bad handle.
// A cell of a sheet is pulled in by half a texel on each side, so filtering
// never reaches into the neighbouring cells.
bool image_cell(GraphHandle image, KitImageRef* ref) {
  if (!kit_image_ref(image, ref) || !ref->tex || ref->w <= 0 || ref->h <= 0) return false;
  bool whole = ref->u0 == 0.0f && ref->v0 == 0.0f && ref->u1 == 1.0f && ref->v1 == 1.0f;
  if (!whole) {
    float du = 0.5f * (ref->u1 - ref->u0) / ref->w, dv = 0.5f * (ref->v1 - ref->v0) / ref->h;
    ref->u0 += du;
    ref->u1 -= du;
    ref->v0 += dv;
    ref->v1 -= dv;
  }
  return true;
}

// Texture coordinates over an image (0..1) as coordinates in its texture: a
// sheet's cell is a rectangle of the sheet's texture. Addressing beyond 0..1
// follows the sampler, which is exact for whole images.
float cell_u(const KitImageRef& r, float u) { return r.u0 + (r.u1 - r.u0) * u; }
float cell_v(const KitImageRef& r, float v) { return r.v0 + (r.v1 - r.v0) * v; }

}  // namespace

// ---- the pipeline hooks -----------------------------------------------------------------

void kit_render3d_reset() {
  State3D& s = st();
  clear_queue();
  drop_covered();
  gl_release();
  kit_render3d_model_forget();
  initial_state(&s);
}

void kit_render3d_reset_projection() { set_default_projection(); }

bool kit_render3d_ready() {
  if (!kit_has_gl()) return false;
  gl_init();
  return st().gl.ok;
}

void kit_render3d_discard() {
  clear_queue();
  drop_covered();
}

void kit_render3d_cover() {
  State3D& s = st();
  if (s.commands.empty()) return;
  // Covered twice over: the older covered draws go down (depth-only) first.
  draw_covered();
  s.covered_snapshots.swap(s.snapshots);
  s.covered_commands.swap(s.commands);
  s.covered_verts.swap(s.verts);
  s.covered_palettes.swap(s.palettes);
  clear_queue();
}

void kit_render3d_texture_changing(unsigned tex) {
  for (const Command& c : st().covered_commands)
    if ((c.mesh ? c.draw.texture : c.tex) == tex) {
      draw_covered();
      return;
    }
}

void kit_render3d_flush_pending() {
  draw_covered();
  if (!st().commands.empty()) kit_render_flush_all();
}

void kit_render3d_queue_model_triangles(const Kit3DWorldVertex* v, int n, unsigned texture,
                                        bool mipmapped, bool blend, bool depth_write) {
  if (!v || n <= 0 || !begin_3d()) return;
  queue_world(GL_TRIANGLES, texture, mipmapped ? SAMPLER_MESH : SAMPLER_WRAP, blend, false, v, n,
              depth_write);
}

bool kit_render3d_light(Vector3* to_light, float* diffuse, float* ambient) {
  *to_light = NormalizeVector(scale(kLightTravel, -1.0f));
  *diffuse = kLightDiffuse;
  *ambient = kLightAmbient;
  return st().lighting;
}

void kit_render3d_queue_mesh(const Kit3DMeshDraw& draw, const Matrix4* palette, int bone_count) {
  if (!palette || bone_count <= 0 || draw.vao == 0 || draw.index_count <= 0) return;
  if (!begin_3d()) return;
  State3D& s = st();
  if (bone_count > KIT3D_MAX_BONES) bone_count = KIT3D_MAX_BONES;
  Command c;
  c.mesh = true;
  c.snapshot = current_snapshot();
  c.depth_test = s.depth_test;
  c.depth_write = s.depth_write && draw.depth_write;
  c.blend = draw.blend;
  c.draw = draw;
  if (!c.draw.texture) c.draw.texture = kit_gl_white_texture();
  c.lighting = s.lighting;
  // Runs of one model share its palette: store it once, as the three
  // columns of each matrix that the vertex stage reads.
  if (s.last_palette_src == palette && s.last_palette_count == bone_count &&
      memcmp(s.last_palette.data(), palette, (size_t)bone_count * sizeof(Matrix4)) == 0) {
    c.palette_offset = s.last_palette_offset;
  } else {
    size_t align = (size_t)s.gl.ubo_align;
    size_t at = (s.palettes.size() + align - 1) / align * align;
    s.palettes.resize(at + (size_t)bone_count * kPaletteEntryBytes);
    float* out = reinterpret_cast<float*>(s.palettes.data() + at);
    for (int b = 0; b < bone_count; ++b)
      for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 4; ++row) *out++ = palette[b].m[row][col];
    c.palette_offset = at;
    s.last_palette_src = palette;
    s.last_palette_count = bone_count;
    s.last_palette_offset = at;
    s.last_palette.assign(palette, palette + bone_count);
  }
  s.commands.push_back(c);
}

void kit_render3d_flush() {
  State3D& s = st();
  if (s.commands.empty() || !kit_has_gl() || !s.gl.ok) {
    clear_queue();
    return;
  }
  GLObjects& g = s.gl;
  kit_render_bind_target();
  glDisable(GL_CULL_FACE);
  if (s.depth_only) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  if (!s.verts.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, g.world_vbo);
    glBufferData(GL_ARRAY_BUFFER, s.verts.size() * sizeof(WorldVertex), s.verts.data(), GL_STREAM_DRAW);
  }
  if (!s.palettes.empty()) {
    // The block reads a whole palette from every draw's offset: pad the end.
    s.palettes.resize(s.palettes.size() + KIT3D_MAX_BONES * kPaletteEntryBytes);
    glBindBuffer(GL_UNIFORM_BUFFER, g.palette_ubo);
    glBufferData(GL_UNIFORM_BUFFER, s.palettes.size(), s.palettes.data(), GL_STREAM_DRAW);
  }
  int program = -1;
  int snapshot_of[PROG_COUNT] = {-1, -1, -1, -1};
  int cur_test = -1, cur_write = -1, cur_blend = -1, cur_offset = -1, cur_lighting = -1;
  size_t cur_palette = (size_t)-1;
  glActiveTexture(GL_TEXTURE0);
  for (const Command& c : s.commands) {
    if (cur_test != (int)c.depth_test) {
      cur_test = c.depth_test;
      if (c.depth_test) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
      } else {
        glDisable(GL_DEPTH_TEST);
      }
    }
    if (cur_write != (int)c.depth_write) {
      cur_write = c.depth_write;
      glDepthMask(c.depth_write ? GL_TRUE : GL_FALSE);
    }
    if (cur_blend != (int)c.blend) {
      cur_blend = c.blend;
      if (c.blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
    }
    if (cur_offset != (int)c.offset) {
      cur_offset = c.offset;
      if (c.offset) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
      } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
      }
    }
    int want = (c.mesh ? PROG_MESH : PROG_WORLD) + (c.blend ? 1 : 0);
    const Program* linked = program_for(want);
    if (!linked) continue;
    const Program& p = *linked;
    if (program != want) {
      program = want;
      glUseProgram(p.id);
      if (!c.mesh) glBindVertexArray(g.world_vao);
      cur_lighting = -1;
    }
    if (snapshot_of[want] != c.snapshot) {
      snapshot_of[want] = c.snapshot;
      set_snapshot_uniforms(s.snapshots[c.snapshot], p);
    }
    if (!c.mesh) {
      glBindTexture(GL_TEXTURE_2D, c.tex);
      glBindSampler(0, g.samplers[c.sampler]);
      glDrawArrays(c.prim, c.first, c.count);
      continue;
    }
    if (cur_palette != c.palette_offset) {
      cur_palette = c.palette_offset;
      glBindBufferRange(GL_UNIFORM_BUFFER, 0, g.palette_ubo, (GLintptr)c.palette_offset,
                        KIT3D_MAX_BONES * kPaletteEntryBytes);
    }
    if (cur_lighting != (int)c.lighting) {
      cur_lighting = c.lighting;
      glUniform1i(p.lighting, c.lighting ? 1 : 0);
    }
    const Kit3DMeshDraw& d = c.draw;
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glBindSampler(0, g.samplers[d.mipmapped ? SAMPLER_MESH : SAMPLER_WRAP]);
    glBindVertexArray(d.vao);
    glDrawElements(GL_TRIANGLES, d.index_count, GL_UNSIGNED_INT,
                   (void*)(uintptr_t)(d.first_index * sizeof(uint32_t)));
  }
  glBindVertexArray(0);  // samplers stay bound: every draw binds its own
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  if (s.depth_only) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  clear_queue();
}

// ---- 3-D state ----------------------------------------------------------------------------

int EnableFog(int on) {
  kit_trace("EnableFog", "%d", on);
  if (st().fog_on != (on != 0)) st().snapshot_dirty = true;
  st().fog_on = on != 0;
  return 0;
}

int SetFogRgb(int r, int g, int b) {
  kit_trace("SetFogRgb", "%d %d %d", r, g, b);
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  State3D& s = st();
  s.fog_r = clamp(r);
  s.fog_g = clamp(g);
  s.fog_b = clamp(b);
  s.snapshot_dirty = true;
  return 0;
}

int SetFogRange(float start, float end) {
  kit_trace("SetFogRange", "%.1f %.1f", start, end);
  st().fog_start = start;
  st().fog_end = end;
  st().snapshot_dirty = true;
  return 0;
}

int EnableLighting(int on) {
  kit_trace("EnableLighting", "%d", on);
  st().lighting = on != 0;
  return 0;
}

int EnableDepthTest3D(int on) {
  kit_trace("EnableDepthTest3D", "%d", on);
  st().depth_test = on != 0;
  return 0;
}

int EnableDepthWrite3D(int on) {
  kit_trace("EnableDepthWrite3D", "%d", on);
  st().depth_write = on != 0;
  return 0;
}

int SetTextureAddressing(int mode) {
  kit_trace("SetTextureAddressing", "%d", mode);
  if (mode != TEXADDRESS_WRAP && mode != TEXADDRESS_MIRROR && mode != TEXADDRESS_CLAMP) return -1;
  st().addressing = mode;
  return 0;
}

// ---- camera -------------------------------------------------------------------------------

int SetCameraEyeAndTarget(Vector3 e, Vector3 t) {
  kit_trace("SetCameraEyeAndTarget", "%.1f %.1f %.1f %.1f %.1f %.1f", e.x, e.y, e.z, t.x, t.y, t.z);
  State3D& s = st();
  s.eye = e;
  s.target = t;
  s.view = make_look_at(e, t);
  s.snapshot_dirty = true;
  return 0;
}

Vector3 WorldToScreen(Vector3 p) {
  State3D& s = st();
  Vector3 v = kit_m4_point(p, s.view);
  const Matrix4& P = s.proj;
  float cx = v.x * P.m[0][0], cy = v.y * P.m[1][1];
  float cz = v.z * P.m[2][2] + P.m[3][2], cw = v.z;
  float w = kit_core().screen_width, h = kit_core().screen_height;
  if (!(cw > 1e-6f)) {
    // Behind the eye: no place on the screen.
    return Vector3{-1.0f, -1.0f, -1.0f};
  }
  float nx = cx / cw, ny = cy / cw, nz = cz / cw;
  Vector3 out{(nx + 1.0f) * 0.5f * w, (1.0f - ny) * 0.5f * h, (nz + 1.0f) * 0.5f};
  bool inside = nx >= -1.0f && nx <= 1.0f && ny >= -1.0f && ny <= 1.0f;
  // Outside the view (beside it, nearer than the near plane or beyond the far
  // one) the depth is pushed out of (0, 1); x and y stay where they project.
  if (!(out.z > 0.0f)) out.z = 0.0f;
  else if (!(out.z < 1.0f) || !inside) out.z = 1.0f;
  return out;
}

// ---- billboards and world primitives ----------------------------------------------------------

int DrawGraphBillboard(float x, float y, float z, float cx, float cy, float size, float angle,
                       GraphHandle image, int transparent, int reverse) {
  kit_trace("DrawGraphBillboard", "%.1f %.1f %.1f %.1f %d", x, y, z, size, image);
  if (!kit_has_gl()) return 0;
  KitImageRef img;
  if (!image_cell(image, &img)) return -1;
  if (!(size > 0.0f) || !begin_3d()) return 0;
  State3D& s = st();
  // The camera's right and up axes in the world: the view matrix's columns.
  Vector3 right{s.view.m[0][0], s.view.m[1][0], s.view.m[2][0]};
  Vector3 up{s.view.m[0][1], s.view.m[1][1], s.view.m[2][1]};
  float bw = size, bh = size * (float)img.h / (float)img.w;
  float ca = std::cos(angle), sa = std::sin(angle);
  // Corners relative to the anchor, image left-to-right and top-to-bottom.
  const float px[4] = {-cx * bw, (1 - cx) * bw, (1 - cx) * bw, -cx * bw};
  const float py[4] = {cy * bh, cy * bh, -(1 - cy) * bh, -(1 - cy) * bh};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  float alpha = transparent ? kit_blend_alpha() : 1.0f;
  uint8_t a = kit_unit_byte(alpha);
  WorldVertex corner[4];
  for (int i = 0; i < 4; ++i) {
    float rx = px[i] * ca - py[i] * sa, ry = px[i] * sa + py[i] * ca;
    Vector3 p = add(Vector3{x, y, z}, add(scale(right, rx), scale(up, ry)));
    float u = cell_u(img, reverse ? 1.0f - us[i] : us[i]);
    corner[i] = WorldVertex{p.x, p.y, p.z, u, cell_v(img, vs[i]), 255, 255, 255, a};
  }
  const WorldVertex quad[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
  queue_world(GL_TRIANGLES, img.tex, sampler_for(s.addressing), transparent != 0 || a < 255, false,
              quad, 6);
  return 0;
}

int DrawWorldLine(Vector3 a, Vector3 b, ScreenColor c) {
  kit_trace("DrawWorldLine", "%.1f %.1f %.1f %.1f %.1f %.1f %06x", a.x, a.y, a.z, b.x, b.y, b.z, c);
  if (!begin_3d()) return 0;
  uint8_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, bl = c & 0xFF;
  const WorldVertex v[2] = {{a.x, a.y, a.z, 0, 0, r, g, bl, 255}, {b.x, b.y, b.z, 0, 0, r, g, bl, 255}};
  queue_world(GL_LINES, 0, SAMPLER_CLAMP, false, false, v, 2);
  return 0;
}

int DrawWorldSphere(Vector3 c, float radius, int div, ScreenColor dif, ScreenColor spc, int filled) {
  kit_trace("DrawWorldSphere", "%.1f %.1f %.1f %.1f", c.x, c.y, c.z, radius);
  if (!(radius > 0.0f) || !begin_3d()) return 0;
  State3D& s = st();
  int rings = div < 3 ? 3 : div > 64 ? 64 : div;
  int segs = rings * 2;
  float dr = ((dif >> 16) & 0xFF) / 255.0f, dg = ((dif >> 8) & 0xFF) / 255.0f, db = (dif & 0xFF) / 255.0f;
  Vector3 to_light = NormalizeVector(scale(kLightTravel, -1.0f));
  const float pi = 3.14159265358979f;
  auto vertex = [&](int ring, int seg) {
    float th = pi * ring / rings, ph = 2 * pi * seg / segs;
    Vector3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
    float k = 1.0f;
    if (s.lighting && filled) k = kLightAmbient + kLightDiffuse * std::fmax(0.0f, dot(n, to_light));
    Vector3 p = add(c, scale(n, radius));
    return WorldVertex{p.x, p.y, p.z, 0, 0, kit_unit_byte(dr * k), kit_unit_byte(dg * k),
                       kit_unit_byte(db * k), 255};
  };
  std::vector<WorldVertex> v;
  for (int r = 0; r < rings; ++r)
    for (int sg = 0; sg < segs; ++sg) {
      WorldVertex a = vertex(r, sg), b = vertex(r, sg + 1), cc = vertex(r + 1, sg + 1),
                  d = vertex(r + 1, sg);
      if (filled) {
        v.insert(v.end(), {a, b, cc, a, cc, d});
      } else {
        v.insert(v.end(), {a, b, a, d});
      }
    }
  queue_world(filled ? GL_TRIANGLES : GL_LINES, 0, SAMPLER_CLAMP, false, false, v.data(), (int)v.size());
  return 0;
}

int DrawWorldTriangles(const PolyVertex* v, int n, GraphHandle image, int transparent) {
  kit_trace("DrawWorldTriangles", "%d %d %d", n, image, transparent);
  if (!v || n <= 0 || !kit_has_gl()) return 0;
  KitImageRef img;
  if (!image_cell(image, &img)) return -1;
  if (!begin_3d()) return 0;
  std::vector<WorldVertex> out((size_t)n * 3);
  for (int i = 0; i < n * 3; ++i) {
    const PolyVertex& p = v[i];
    out[i] = WorldVertex{p.position.x, p.position.y, p.position.z, cell_u(img, p.u), cell_v(img, p.v),
                         p.diffuse.r, p.diffuse.g, p.diffuse.b, p.diffuse.a};
  }
  queue_world(GL_TRIANGLES, img.tex, sampler_for(st().addressing), transparent != 0, true, out.data(),
              (int)out.size());
  return 0;
}

VertexColor MakeVertexColor(int r, int g, int b, int a) {
  return VertexColor{(uint8_t)b, (uint8_t)g, (uint8_t)r, (uint8_t)a};
}
