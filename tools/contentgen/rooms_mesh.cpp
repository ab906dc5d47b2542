// Room models from their layouts: a floor square at each walkable cell's
// level, water surfaces, wall tops, and exactly vertical faces on every edge
// where an open cell meets a wall or a higher floor, facing the open cell.
// Nothing hangs over a floor. Models are written at one third of world size.
#include <cmath>
#include <cstdio>

#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/floors.h"
#include "tools/contentgen/mqo_writer.h"

namespace {

const int N = ROOM_CELLS;
const int MID = 7;
const float HALF = (float)MODEL_CELL / 2.0f;
// Water lies a little below the floor of level 0, over the floor model the
// field draws beneath water cells.
const float WATER_Y = -20.0f;

float cell_centre(int c) { return (float)((c - MID) * MODEL_CELL); }

float open_cell_y(const RoomLayout& l, int p, int q) {
  return l.kind[p][q] == KIND_WATER ? WATER_Y : (float)(l.level[p][q] * MODEL_LEVEL);
}

bool is_door_cell(const RoomLayout& l, int side, int p, int q) {
  static const int cell[4][2] = {{0, MID}, {N - 1, MID}, {MID, 0}, {MID, N - 1}};
  return l.door[side] && cell[side][0] == p && cell[side][1] == q;
}

// The vertical face on the edge of cell (p, q) toward step (dp, dq), from y0
// up to y1, facing back into the cell.
void add_edge_face(std::vector<MeshFace>* faces, int p, int q, int dp, int dq, float y0, float y1,
                   int material) {
  if (y1 <= y0) return;
  const float cx = cell_centre(p), cz = cell_centre(q);
  const float ex = cx + dp * HALF, ez = cz + dq * HALF;
  // The edge runs across the step direction.
  const float ax = dq != 0 ? HALF : 0.0f, az = dp != 0 ? HALF : 0.0f;
  const float v[4][3] = {{ex - ax, y0, ez - az},
                         {ex - ax, y1, ez - az},
                         {ex + ax, y1, ez + az},
                         {ex + ax, y0, ez + az}};
  const float facing[3] = {(float)-dp, 0.0f, (float)-dq};
  faces->push_back(make_face(4, v, facing, material, (float)MODEL_CELL));
}

void add_top(std::vector<MeshFace>* faces, int p, int q, float y, int material) {
  const float cx = cell_centre(p), cz = cell_centre(q);
  const float v[4][3] = {{cx - HALF, y, cz - HALF},
                         {cx - HALF, y, cz + HALF},
                         {cx + HALF, y, cz + HALF},
                         {cx + HALF, y, cz - HALF}};
  const float up[3] = {0, 1, 0};
  faces->push_back(make_face(4, v, up, material, (float)MODEL_CELL));
}

}  // namespace

MeshFace make_face(int corners, const float v[][3], const float facing[3], int material,
                   float tile) {
  MeshFace f;
  f.corners = corners;
  f.material = material;
  for (int k = 0; k < corners; ++k)
    for (int a = 0; a < 3; ++a) f.v[k][a] = v[k][a];
  // (v1 - v0) x (v2 - v0) must point along `facing`; reverse the corners when not.
  const float e1[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
  const float e2[3] = {v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]};
  const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                      e1[0] * e2[1] - e1[1] * e2[0]};
  if (n[0] * facing[0] + n[1] * facing[1] + n[2] * facing[2] < 0)
    for (int k = 0; k < corners; ++k)
      for (int a = 0; a < 3; ++a) f.v[k][a] = v[corners - 1 - k][a];
  // Project the texture along the main axis of the facing.
  const float ax = std::fabs(facing[0]), ay = std::fabs(facing[1]), az = std::fabs(facing[2]);
  for (int k = 0; k < corners; ++k) {
    const float* p = f.v[k];
    float u, w;
    if (ay >= ax && ay >= az) {
      u = p[0];
      w = p[2];
    } else if (ax >= az) {
      u = p[2];
      w = -p[1];
    } else {
      u = p[0];
      w = -p[1];
    }
    f.uv[k][0] = u / tile;
    f.uv[k][1] = w / tile;
  }
  return f;
}

void add_box(std::vector<MeshFace>* faces, const float lo[3], const float hi[3], int material,
             float tile, bool bottom) {
  const float x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
  const float quads[6][4][3] = {
      {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}},  // top
      {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},  // bottom
      {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}},  // -x
      {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}},  // +x
      {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}},  // -z
      {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},  // +z
  };
  const float facing[6][3] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int k = 0; k < 6; ++k) {
    if (k == 1 && !bottom) continue;
    faces->push_back(make_face(4, quads[k], facing[k], material, tile));
  }
}

void build_room_mesh(const RoomLayout& l, std::vector<MeshFace>* faces) {
  static const int step[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  const float top = (float)(l.wall_top * MODEL_LEVEL);
  for (int p = 0; p < N; ++p)
    for (int q = 0; q < N; ++q) {
      if (l.kind[p][q] == KIND_WALL) {
        add_top(faces, p, q, top, ROOM_MATERIAL_WALL_TOP);
        continue;
      }
      const float y = open_cell_y(l, p, q);
      add_top(faces, p, q, y, l.kind[p][q] == KIND_WATER ? ROOM_MATERIAL_WATER : ROOM_MATERIAL_FLOOR);
      for (int side = 0; side < 4; ++side) {
        const int np = p + step[side][0], nq = q + step[side][1];
        float above;
        int material = ROOM_MATERIAL_WALL_SIDE;
        if (np < 0 || nq < 0 || np >= N || nq >= N) {
          // The room's rim: open only where a door leads on to the next room.
          if (is_door_cell(l, side, p, q)) continue;
          above = top;
        } else if (l.kind[np][nq] == KIND_WALL) {
          above = top;
        } else {
          above = open_cell_y(l, np, nq);
          material = ROOM_MATERIAL_WALL_SIDE;
        }
        add_edge_face(faces, p, q, step[side][0], step[side][1], y, above, material);
      }
    }
}

bool write_room_models(const std::string& game_dir, const FloorWorld& world,
                       const std::vector<RoomLayout>& layouts) {
  static const char* names[ROOM_MATERIAL_COUNT] = {"floor", "wall_top", "wall_side", "water"};
  for (size_t m = 0; m < world.models.size(); ++m) {
    const int32_t area = world.models[m].theme_area;
    std::vector<MqoMaterial> materials(ROOM_MATERIAL_COUNT);
    for (int k = 0; k < ROOM_MATERIAL_COUNT; ++k) {
      materials[k].name = names[k];
      materials[k].texture = theme_texture_name(area, k);
      materials[k].ambient = 0.7f;
    }
    MqoObject room;
    room.name = "room";
    build_room_mesh(layouts[m], &room.faces);
    if (!write_content_text(game_dir, content_path(world.models[m].game_path.c_str()),
                            format_mqo(materials, {room})))
      return false;
  }
  return true;
}
