// Insides of the 3-D pipeline shared by the world draws (render3d.cpp) and the
// model draws (render3d_model.cpp): row-vector matrix helpers, the state each
// draw captures at its call, and the queue that keeps 3-D draws in call order.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// ---- what a model draw hands to the queue --------------------------------------

// 0..1 as a byte, rounded, clamped.
inline uint8_t kit_unit_byte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return (uint8_t)(v * 255.0f + 0.5f);
}

// Vertex attributes a mesh VAO feeds: 0 position (3 floats), 1 normal (3
// floats), 2 u v, 3 colour (4 normalised bytes: material diffuse and alpha
// times the vertex colour), 4 palette entries (4 integer bytes), 5 their
// weights (4 floats), 6 emissive colour, 7 ambient colour (normalised bytes).
//
// One draw of a run of mesh triangles, blended by a palette of row-vector
// matrices that carry the vertices into the world.
struct Kit3DMeshDraw {
  unsigned vao = 0;
  unsigned first_index = 0;  // into the element buffer the VAO holds (32-bit indices)
  int index_count = 0;
  unsigned texture = 0;      // 0: untextured
  bool mipmapped = false;    // the texture has mipmaps
  bool blend = false;        // translucent: alpha blended
  bool depth_write = true;   // the model's flag (the global flag is applied by the queue)
};

// Largest palette one mesh draw may use: one entry per byte-sized bone index
// (the uniform block stays within the 16 KiB every GL 3.3 driver allows).
enum { KIT3D_MAX_BONES = 256 };

// Queues a mesh draw with the 3-D state of this moment. `palette` holds
// `bone_count` matrices (1 for an unskinned mesh). Nothing happens without GL.
void kit_render3d_queue_mesh(const Kit3DMeshDraw& draw, const Matrix4* palette, int bone_count);

// A vertex of the world stream (billboards, lines, world triangles, and small
// rigid model meshes placed on the CPU so that neighbours merge).
struct Kit3DWorldVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
};

// Queues world-space triangles (three vertices each) of a model mesh with the
// 3-D state of this moment; mesh textures wrap.
void kit_render3d_queue_model_triangles(const Kit3DWorldVertex* v, int vertex_count,
                                        unsigned texture, bool mipmapped, bool blend,
                                        bool depth_write);

// The light as a draw made now sees it: false when lighting is off.
bool kit_render3d_light(Vector3* to_light, float* diffuse, float* ambient);

// True when the 3-D pipeline can draw (window mode with a GL context).
bool kit_render3d_ready();

// Flushes pending 3-D draws (a texture or buffer they read is about to go).
void kit_render3d_flush_pending();

// Draws a model's visible meshes (mesh -1) or one mesh even when hidden
// (render3d_model.cpp). 0, or -1 for a bad handle or mesh.
int kit_draw_model(ModelHandle model, int mesh);
// Forgets the GL objects of model files (their context is going away).
void kit_render3d_model_forget();
