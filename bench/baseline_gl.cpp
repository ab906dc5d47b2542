// The floor under the game's idle cost: a bare SDL2 + OpenGL 3.3 program that,
// every 15-ms slot, clears an 800 x 600 window, draws one 800 x 600 textured
// quad, waits for the driver to finish (as a real swap makes it draw), swaps
// and sleeps to the next slot. Prints the CPU it used per second of wall time.
// With a file name it creates that file once the first frame is shown (the
// start-up floor: a bare window's first frame).
//
//   orvanta_bench_baseline_gl [seconds] [first-frame file]
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* kVert = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
out vec2 v_uv;
void main() { v_uv = uv; gl_Position = vec4(pos, 0.0, 1.0); }
)";

const char* kFrag = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D tex;
out vec4 colour;
void main() { colour = texture(tex, v_uv); }
)";

GLuint shader(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

double now_s() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double cpu_s() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? atof(argv[1]) : 10.0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "baseline: SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* win = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                     600, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    fprintf(stderr, "baseline: no GL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);

  GLuint prog = glCreateProgram();
  glAttachShader(prog, shader(GL_VERTEX_SHADER, kVert));
  glAttachShader(prog, shader(GL_FRAGMENT_SHADER, kFrag));
  glLinkProgram(prog);
  glUseProgram(prog);
  std::vector<unsigned char> px(800 * 600 * 4);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      unsigned char* p = &px[(y * 800 + x) * 4];
      p[0] = (unsigned char)x;
      p[1] = (unsigned char)y;
      p[2] = (unsigned char)((x ^ y) & 0xFF);
      p[3] = 255;
    }
  GLuint tex;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 800, 600, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const float quad[] = {-1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0, -1, -1, 0, 1, 1, 1, 1, 0, -1, 1, 0, 0};
  GLuint vao, vbo;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, (void*)0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, (void*)8);

  double start = now_s(), cpu0 = cpu_s();
  long frames = 0;
  double slot = start;
  while (now_s() - start < seconds) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, 800, 600);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glFinish();
    SDL_GL_SwapWindow(win);
    if (++frames == 1 && argc > 2)
      if (FILE* f = fopen(argv[2], "w")) fclose(f);
    slot += 0.015;
    double wait = slot - now_s();
    if (wait > 0) {
      timespec t{(time_t)wait, (long)((wait - (time_t)wait) * 1e9)};
      nanosleep(&t, nullptr);
    } else {
      slot = now_s();  // late: the next slot starts now
    }
  }
  double wall = now_s() - start, cpu = cpu_s() - cpu0;
  printf("baseline: %ld frames in %.2f s, cpu %.3f s per second\n", frames, wall, cpu / wall);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
