// Insides of the 3-D pipeline shared by the world draws (render3d.cpp) and the
// model draws (render3d_model.cpp): row-vector matrix helpers, the state each
// draw captures at its call, and the queue that keeps 3-D draws in call order.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// ---- row-vector maths (p' = p * M) -------------------------------------------

Matrix4 kit_mat_identity();
Matrix4 kit_mat_mul(const Matrix4& a, const Matrix4& b);  // a then b
Vector3 kit_mat_point(const Matrix4& m, Vector3 p);        // p * m, w = 1
Vector3 kit_mat_dir(const Matrix4& m, Vector3 d);          // d * m, w = 0

// ---- what a model draw hands to the queue --------------------------------------

// One mesh draw: vertices in a GPU buffer (positions in the mesh's bind space),
// blended by a palette of row-vector matrices that carry them into the world.
// An unskinned mesh passes one matrix and draws without bone attributes.
struct Kit3DMeshDraw {
  unsigned vao = 0;
  unsigned first_index = 0;     // index into the element buffer bound by the VAO
  int index_count = 0;
  bool skinned = false;
  bool has_vertex_colour = false;
  float colour[4] = {1, 1, 1, 1};    // material diffuse and alpha
  float ambient[3] = {0, 0, 0};      // material ambient colour (lit)
  float emissive[3] = {0, 0, 0};     // material emissive colour (lit and unlit)
  unsigned texture = 0;              // 0: untextured
  bool blend = false;                // translucent mesh: alpha blended
  bool depth_write = true;           // the model's flag (the global flag is applied by the queue)
};

// Largest palette one mesh draw may use (the uniform block holds this many).
enum { KIT3D_MAX_BONES = 128 };

// Queues a mesh draw with the 3-D state of this moment. `palette` holds
// `bone_count` matrices (1 for an unskinned mesh). Nothing happens without GL.
void kit_render3d_queue_mesh(const Kit3DMeshDraw& draw, const Matrix4* palette, int bone_count);

// True when the 3-D pipeline can draw (window mode with a GL context).
bool kit_render3d_ready();

// Flushes pending 3-D draws that may read `texture` or buffers about to change.
void kit_render3d_flush_pending();
