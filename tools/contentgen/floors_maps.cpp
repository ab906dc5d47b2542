// Map texts composed from their rooms: each room's canonical layout turned as
// the room table says, the special cells of the tables laid over it, and walls
// wherever no room stands.
#include "tools/contentgen/floors.h"

std::string compose_map_text(const FloorWorld& world, const std::vector<RoomLayout>& layouts,
                             int file) {
  char cells[MAP_CELLS][MAP_CELLS];  // [x][z]
  for (auto& column : cells)
    for (char& c : column) c = '-';
  const MapFile& f = world.files[file];
  for (int rx = 0; rx < ROOM_GRID; ++rx)
    for (int rz = 0; rz < ROOM_GRID; ++rz) {
      const RoomSlot& slot = f.rooms[rx][rz];
      if (slot.model < 0) continue;
      const RoomLayout& l = layouts[slot.model];
      for (int i = 0; i < ROOM_CELLS; ++i)
        for (int j = 0; j < ROOM_CELLS; ++j) {
          int p, q;
          floor_to_model_offset(slot.orientation, i - 7, j - 7, &p, &q);
          p += 7;
          q += 7;
          char c = '-';
          if (l.kind[p][q] == KIND_FLOOR) c = (char)('0' + l.level[p][q]);
          else if (l.kind[p][q] == KIND_WATER) c = 'w';
          cells[rx * ROOM_CELLS + i][rz * ROOM_CELLS + j] = c;
        }
    }
  for (int x = 0; x < MAP_CELLS; ++x)
    for (int z = 0; z < MAP_CELLS; ++z)
      if (char s = world.specials[file][x * MAP_CELLS + z]) cells[x][z] = s;
  // The first line is the floor's far edge (z 59).
  std::string text;
  text.reserve(MAP_CELLS * (MAP_CELLS + 2));
  for (int z = MAP_CELLS - 1; z >= 0; --z) {
    for (int x = 0; x < MAP_CELLS; ++x) text += cells[x][z];
    text += "\r\n";
  }
  return text;
}
