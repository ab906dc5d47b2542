// The floor family of the content generator: the world of floors, map files
// and room models as the game's tables lay it out, what those tables ask of
// each cell, the canonical room layouts built from that, and the writers and
// checker that share them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum {
  ROOM_CELLS = 15,  // a room is 15 x 15 cells
  MAP_CELLS = 60,   // a floor is 60 x 60 cells
  ROOM_GRID = 4,    // 4 x 4 rooms
};

// Model units of a room model: the game scales rooms by 3, so a cell of 600
// world units is 200 here and a level of 300 is 100.
enum {
  MODEL_CELL = 200,
  MODEL_LEVEL = 100,
  MODEL_SCALE = 3,
};

// Sides of a room, in whichever frame the caller works in.
enum RoomSide { SIDE_MINUS_X = 0, SIDE_PLUS_X = 1, SIDE_MINUS_Z = 2, SIDE_PLUS_Z = 3 };

// The turn the floor build gives a room of an orientation code (1, 2, 4, 6).
float room_turn_radians(int32_t orientation);
// A cell offset from the room's centre cell (-7..7 each) in the model's own
// frame, carried into the floor's frame by the orientation, and back.
void model_to_floor_offset(int32_t orientation, int p, int q, int* a, int* b);
void floor_to_model_offset(int32_t orientation, int a, int b, int* p, int* q);
// The side of the model that faces floor side `side` under the orientation.
int model_side_facing(int32_t orientation, int side);

struct RoomSlot {
  int model = -1;  // index into FloorWorld::models, -1 no room
  int32_t orientation = -1;
};

struct FieldFloor {
  int32_t area = 0, floor = 0;
  int file = -1;  // index into FloorWorld::files
  RoomSlot rooms[ROOM_GRID][ROOM_GRID];
  int32_t slice_column = -1, slice_first = 0, slice_end = 0, slice_flag = 0;
};

struct MapFile {
  std::string game_path;      // as the file table names it
  std::vector<int> floors;    // the field floors that read it
  RoomSlot rooms[ROOM_GRID][ROOM_GRID];  // the rooms of all its floors
  int open_capacity = -1;  // most open cells its floors' object slices hold, -1 no bound
};

struct RoomUse {
  int file;
  int room_x, room_z;
  int32_t orientation;
};

struct RoomModel {
  std::string game_path;
  int32_t theme_area = 0;  // the area of its first use picks its colours
  std::vector<RoomUse> uses;
};

// A cell the heroine is put on by a transition, a menu or the new game.
struct ArrivalCell {
  int x, z;
  std::string why;
};

// What the tables ask of the cells of one room model, in the model's frame.
struct ModelNeeds {
  uint8_t open[ROOM_CELLS][ROOM_CELLS] = {};   // must be walkable
  int8_t level[ROOM_CELLS][ROOM_CELLS];        // the level it must have, -1 any
  uint8_t flat[ROOM_CELLS][ROOM_CELLS] = {};   // a special cell: walkable neighbours share its level
  uint8_t wall[ROOM_CELLS][ROOM_CELLS] = {};   // must stay a wall
  bool door[4] = {};     // sides that lead on to a neighbour room
  bool no_door[4] = {};  // sides that lie on a floor edge or face another floor's room
  std::vector<std::string> why;  // one line per requirement, for messages
  ModelNeeds() {
    for (auto& row : level)
      for (int8_t& v : row) v = -1;
  }
};

enum CellKind : uint8_t { KIND_WALL = 0, KIND_FLOOR = 1, KIND_WATER = 2 };

// The canonical layout of one room model: every use of the model agrees with it.
struct RoomLayout {
  uint8_t kind[ROOM_CELLS][ROOM_CELLS] = {};
  int8_t level[ROOM_CELLS][ROOM_CELLS] = {};
  bool door[4] = {};   // the door cell in the middle of the side is open
  int wall_top = 4;    // levels
};

// A cell the floor's contents use: walkable, at `level` when it is 0 or more.
struct ContentCell {
  int floor;  // index into FloorWorld::floors
  int x, z;
  int level;
  std::string why;
};

struct FloorWorld {
  std::vector<FieldFloor> floors;
  std::vector<MapFile> files;
  std::vector<RoomModel> models;
  std::vector<std::vector<char>> specials;          // [file][x * 60 + z]: map character or 0
  std::vector<std::vector<ArrivalCell>> arrivals;   // [floor]
  std::vector<ModelNeeds> needs;                    // [model]
  std::vector<ContentCell> content_cells;           // cells the floors' contents use
  std::vector<std::string> problems;                // constraints the tables make impossible
  std::vector<std::string> notes;                   // choices worth knowing about
};

// Builds the world and gathers every constraint from the game's tables.
void gather_floor_world(FloorWorld* world);
int find_field_floor(const FloorWorld& world, int32_t area, int32_t floor);
// The model and orientation of the room holding cell (x, z) of a floor, or false.
bool floor_cell_room(const FloorWorld& world, int floor, int x, int z, RoomSlot* slot);
// The model cell (p, q) that cell (x, z) of a floor shows, with its room.
bool floor_cell_model_cell(const FloorWorld& world, int floor, int x, int z, int* model, int* p,
                           int* q);

// A cell the story waits to see a stone set into (its height read as the
// stone's block on level-0 floor), with the cell she sets it from.
struct StoneSocket {
  int32_t area, floor;
  int x, z;            // the socket: level-0 floor
  int from_x, from_z;  // beside it, walkable
  const char* what;
};
// Row i of the sockets, or false past the last.
bool get_stone_socket(int32_t i, StoneSocket* socket);

// The cells a story trigger over x_lo..x_hi, z_lo..z_hi (either bound open)
// needs walkable on a floor: its one cell; on a line, in each room the line
// crosses, the cell of the line nearest the room's middle; over an area, that
// cell of the first room of the floor the area holds. A trigger over the whole
// floor needs none. Only cells inside a room (not on its border) are chosen.
std::vector<std::pair<int, int>> trigger_cells(const FloorWorld& world, int floor, int32_t x_lo,
                                               int32_t x_hi, int32_t z_lo, int32_t z_hi);

// One canonical layout per model; false with messages when a model's needs
// cannot all be met.
bool build_room_layouts(const FloorWorld& world, std::vector<RoomLayout>* layouts,
                        std::vector<std::string>* problems);

// The 60 lines of a map file as the game reads them (CR LF line ends).
std::string compose_map_text(const FloorWorld& world, const std::vector<RoomLayout>& layouts,
                             int file);

// A face of a room or object model in model units: a triangle or a quad,
// wound so that (v1 - v0) x (v2 - v0) points out of the solid.
struct MeshFace {
  int corners = 4;
  float v[4][3] = {};
  float uv[4][2] = {};
  int material = 0;
};

// The faces of a room model built from its layout.
void build_room_mesh(const RoomLayout& layout, std::vector<MeshFace>* faces);
// A face from corners given in order round its edge, wound to face `facing`,
// with UVs projected along its main axis at one texture repeat per `tile` units.
MeshFace make_face(int corners, const float v[][3], const float facing[3], int material,
                   float tile);
// An axis-aligned box facing outwards (without its bottom unless asked).
void add_box(std::vector<MeshFace>* faces, const float lo[3], const float hi[3], int material,
             float tile, bool bottom);

// Materials of room models, in file order.
enum RoomMaterial {
  ROOM_MATERIAL_FLOOR = 0,
  ROOM_MATERIAL_WALL_TOP = 1,
  ROOM_MATERIAL_WALL_SIDE = 2,
  ROOM_MATERIAL_WATER = 3,
  ROOM_MATERIAL_COUNT = 4,
};

// Colours of an area's theme (r, g, b in 0..255) for a room material.
void theme_colour(int32_t area, int material, uint8_t rgb[3]);
// The texture file a room of an area uses for a material (a bare file name, in the model's folder).
std::string theme_texture_name(int32_t area, int material);
// Writes the textures of every theme that a folder's models use.
bool write_room_textures(const std::string& game_dir, const FloorWorld& world);
// Writes the room models (.mqo) of the world from their layouts.
bool write_room_models(const std::string& game_dir, const FloorWorld& world,
                       const std::vector<RoomLayout>& layouts);
// Writes the scenery and field-object models; checks their mesh counts.
bool write_field_object_models(const std::string& game_dir);
bool write_scenery_models(const std::string& game_dir);
bool check_field_object_models(const std::string& game_dir, std::vector<std::string>* problems);

// Encodes RGBA rows (top row first) as PNG bytes.
bool encode_png_rgba(int width, int height, const std::vector<uint8_t>& rgba,
                     std::vector<uint8_t>* png);

// The checker: every named path exists and loads, maps agree with their room
// models and with the tables. Returns false with messages on stderr. With a
// pictures folder, top-down pictures of a few floors are drawn there.
bool check_floor_content(const std::string& game_dir, const char* pictures_dir);

// A triangle of a loaded room, in world units about the room's centre.
struct PictureTriangle {
  float corner[3][3];
  float normal_y;
  int material;
};

// What a top-down picture of one floor is drawn from.
struct FloorPicture {
  int32_t area = 0, floor = 0;
  int8_t height[MAP_CELLS][MAP_CELLS] = {};  // as the game reads the map
  int8_t type[MAP_CELLS][MAP_CELLS] = {};
  const std::vector<PictureTriangle>* room_faces[ROOM_GRID][ROOM_GRID] = {};
  int32_t theme_area[ROOM_GRID][ROOM_GRID] = {};
  std::vector<std::pair<int, int>> arrivals;
};

// Draws the rooms from above with the map cells over them (RGBA rows, top first).
bool draw_floor_picture(const FloorPicture& picture, int* width, int* height,
                        std::vector<uint8_t>* rgba);
