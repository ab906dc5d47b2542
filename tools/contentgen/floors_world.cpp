// The floors as the game's tables lay them out, and everything those tables
// ask of their cells: exits, warp circles, pits, shops and rest spots, the
// cells the heroine arrives on, room doors, floor edges and slice capacities.
// Every constraint on a room model is gathered here, in the model's own frame,
// so later kinds of cell (floor contents, story triggers) are added in one place.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "core/lookup_result.h"
#include "floors/floor_contents.h"
#include "floors/floor_listing.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "story/event_codes.h"
#include "story/triggers.h"
#include "tools/contentgen/floors.h"
#include "tools/contentgen/floors_transitions.h"

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  return buf;
}

int find_or_add_file(FloorWorld* world, const char* path) {
  for (size_t i = 0; i < world->files.size(); ++i)
    if (world->files[i].game_path == path) return (int)i;
  world->files.push_back(MapFile{});
  world->files.back().game_path = path;
  return (int)world->files.size() - 1;
}

int find_or_add_model(FloorWorld* world, const char* path, int32_t area) {
  for (size_t i = 0; i < world->models.size(); ++i)
    if (world->models[i].game_path == path) return (int)i;
  RoomModel m;
  m.game_path = path;
  m.theme_area = area;
  world->models.push_back(m);
  return (int)world->models.size() - 1;
}

// ---- the world ------------------------------------------------------------

// Every floor with a map that the heroine can stand on: the home room (area
// 0) reads a map but shows the home backdrop instead of a field.
void gather_floors(FloorWorld* world) {
  int32_t area, floor;
  for (int32_t i = 0; get_mapped_floor(i, &area, &floor); ++i) {
    if (area == AREA_HOME_ROOM) continue;
    FieldFloor f;
    f.area = area;
    f.floor = floor;
    f.file = find_or_add_file(world, lookup_map_file(area, floor));
    for (int rx = 0; rx < ROOM_GRID; ++rx)
      for (int rz = 0; rz < ROOM_GRID; ++rz) {
        int32_t orientation;
        lookup_room_model(area, floor, rx, rz, &orientation);
        if (orientation < 0) continue;
        f.rooms[rx][rz].model = find_or_add_model(world, lookup_result.text, area);
        f.rooms[rx][rz].orientation = orientation;
      }
    lookup_floor_object_slice(area, floor, &f.slice_column, &f.slice_first, &f.slice_flag);
    f.slice_end = lookup_floor_slice_end(area, floor);
    world->files[f.file].floors.push_back((int)world->floors.size());
    world->floors.push_back(f);
  }
  // A file's rooms are the rooms of all its floors; where floors share a room
  // slot they name the same model and orientation.
  for (size_t fi = 0; fi < world->files.size(); ++fi) {
    MapFile& file = world->files[fi];
    for (int floor : file.floors)
      for (int rx = 0; rx < ROOM_GRID; ++rx)
        for (int rz = 0; rz < ROOM_GRID; ++rz) {
          const RoomSlot& s = world->floors[floor].rooms[rx][rz];
          if (s.model < 0) continue;
          RoomSlot& u = file.rooms[rx][rz];
          if (u.model < 0) {
            u = s;
          } else if (u.model != s.model || u.orientation != s.orientation) {
            world->problems.push_back(format("%s: room (%d, %d) differs between its floors",
                                             file.game_path.c_str(), rx, rz));
          }
        }
    for (int rx = 0; rx < ROOM_GRID; ++rx)
      for (int rz = 0; rz < ROOM_GRID; ++rz) {
        const RoomSlot& u = file.rooms[rx][rz];
        if (u.model >= 0) world->models[u.model].uses.push_back(RoomUse{(int)fi, rx, rz, u.orientation});
      }
  }
}

// ---- helpers on cells ---------------------------------------------------------

struct Gatherer {
  FloorWorld* world;
  // A special cell already placed, so each cell is decided once.
  std::map<std::pair<int, int>, char> decided;  // (file, x * 60 + z)

  ModelNeeds& needs_of(int model) { return world->needs[model]; }

  bool model_cell(int floor, int x, int z, int* model, int* p, int* q) {
    return floor_cell_model_cell(*world, floor, x, z, model, p, q);
  }

  // The cell (x, z) of a floor must be walkable at `level` (-1 any).
  bool need_open(int floor, int x, int z, int level, bool flat, const std::string& why) {
    int m, p, q;
    if (!model_cell(floor, x, z, &m, &p, &q)) return false;
    ModelNeeds& n = needs_of(m);
    n.open[p][q] = 1;
    if (flat) n.flat[p][q] = 1;
    if (level >= 0) {
      if (n.level[p][q] >= 0 && n.level[p][q] != level)
        world->problems.push_back(format("%s cell (%d, %d): level %d and %d both asked (%s)",
                                         world->models[m].game_path.c_str(), p, q, n.level[p][q],
                                         level, why.c_str()));
      n.level[p][q] = (int8_t)level;
    }
    n.why.push_back(format("(%d, %d) %s", p, q, why.c_str()));
    return true;
  }

  void add_arrival(int floor, int x, int z, const std::string& why) {
    for (const ArrivalCell& a : world->arrivals[floor])
      if (a.x == x && a.z == z) return;
    world->arrivals[floor].push_back(ArrivalCell{x, z, why});
    need_open(floor, x, z, -1, false, "arrival: " + why);
  }

  bool in_rooms(int floor, int x, int z) {
    RoomSlot s;
    return floor_cell_room(*world, floor, x, z, &s);
  }

  // Marks a special map character on a cell of a file; false when the cell
  // already holds another one.
  bool place_special(int floor, int x, int z, char c) {
    const int file = world->floors[floor].file;
    auto it = decided.find({file, x * MAP_CELLS + z});
    if (it != decided.end() && it->second != c) {
      world->problems.push_back(format("%s (%d, %d): '%c' and '%c' both asked",
                                       world->files[file].game_path.c_str(), x, z, it->second, c));
      return false;
    }
    decided[{file, x * MAP_CELLS + z}] = c;
    world->specials[file][x * MAP_CELLS + z] = c;
    return true;
  }

  const FieldFloor& F(int floor) { return world->floors[floor]; }
  std::string name(int floor) { return format("%d/%d", F(floor).area, F(floor).floor); }
};

// ---- exits ----------------------------------------------------------------------

// Cells of an exit rule worth making exits: a rule of one cell is that cell;
// a rule over a whole row or column is realised in the middle of each room.
std::vector<std::pair<int, int>> exit_rule_cells(int32_t x_lo, int32_t x_hi, int32_t z_lo,
                                                 int32_t z_hi, int32_t skip_z) {
  auto axis = [](int32_t lo, int32_t hi) {
    std::vector<int> v;
    if (lo == hi) {
      v.push_back(lo);
    } else {
      for (int c = 7; c < MAP_CELLS; c += ROOM_CELLS)
        if (c >= lo && c <= hi) v.push_back(c);
    }
    return v;
  };
  std::vector<std::pair<int, int>> cells;
  for (int x : axis(x_lo, x_hi))
    for (int z : axis(z_lo, z_hi))
      if (z != skip_z && is_floor_cell(x, z)) cells.push_back({x, z});
  return cells;
}

void consider_exit(Gatherer& g, int floor, int x, int z, const char* source) {
  FloorWorld& w = *g.world;
  const int file = g.F(floor).file;
  if (g.decided.count({file, x * MAP_CELLS + z})) return;
  if (!g.in_rooms(floor, x, z)) return;
  // The exit cell is shared by every floor that reads this map: each of them
  // that has the cell in its rooms must be led somewhere walkable, or nowhere.
  struct Lead {
    int floor, dest, x, z;
  };
  std::vector<Lead> leads;
  bool any = false;
  for (int other : w.files[file].floors) {
    if (!g.in_rooms(other, x, z)) continue;
    int32_t da, df, dx, dz;
    if (!exit_destination(g.F(other).area, g.F(other).floor, x, z, &da, &df, &dx, &dz)) continue;
    const int dest = find_field_floor(w, da, df);
    if (dest < 0 || !g.in_rooms(dest, dx, dz)) {
      if (other == floor && lookup_map_file(da, df))
        w.notes.push_back(format("exit %s (%d, %d) %s: its destination %d/%d (%d, %d) lies in no room",
                                 g.name(floor).c_str(), x, z, source, da, df, dx, dz));
      else if (other != floor)
        w.notes.push_back(format("exit %s (%d, %d) left out: on %s it leads into no room",
                                 g.name(floor).c_str(), x, z, g.name(other).c_str()));
      if (other != floor) return;
      continue;
    }
    leads.push_back(Lead{other, dest, dx, dz});
    if (other == floor) any = true;
  }
  if (!any) return;
  if (!g.place_special(floor, x, z, 'v')) return;
  g.need_open(floor, x, z, -1, true, format("exit %s", source));
  for (const Lead& l : leads)
    g.add_arrival(l.dest, l.x, l.z, format("exit from %s (%d, %d)", g.name(l.floor).c_str(), x, z));
}

void gather_exits(Gatherer& g) {
  int32_t area, flo, fhi, xlo, xhi, zlo, zhi, skip;
  for (int32_t i = 0; get_floor_exit_rule(i, &area, &flo, &fhi, &xlo, &xhi, &zlo, &zhi, &skip);
       ++i)
    for (size_t f = 0; f < g.world->floors.size(); ++f) {
      const FieldFloor& ff = g.F((int)f);
      if (ff.area != area || ff.floor < flo || ff.floor > fhi) continue;
      for (auto [x, z] : exit_rule_cells(xlo, xhi, zlo, zhi, skip))
        consider_exit(g, (int)f, x, z, "(exit table)");
    }
  FixedExitCell cell;
  for (int32_t i = 0; get_fixed_exit_cell(i, &cell); ++i) {
    const int f = find_field_floor(*g.world, cell.area, cell.floor);
    if (f >= 0) consider_exit(g, f, cell.x, cell.z, "(fixed exit)");
  }
}

// ---- warp circles -------------------------------------------------------------

void gather_warps(Gatherer& g) {
  FloorWorld& w = *g.world;
  int32_t index, a[4], b[4];
  for (int32_t i = 0; get_warp_link_row(i, &index, a, b); ++i) {
    const int fa = find_field_floor(w, a[0], a[1]);
    const int fb = find_field_floor(w, b[0], b[1]);
    if (fa < 0 || fb < 0 || !g.in_rooms(fa, a[2], a[3]) || !g.in_rooms(fb, b[2], b[3])) {
      w.notes.push_back(format("warp link %d left out: a circle lies in no room", index));
      continue;
    }
    const int32_t* circle[2] = {a, b};
    const int floors[2] = {fa, fb};
    for (int k = 0; k < 2; ++k) {
      const int f = floors[k];
      const int x = circle[k][2], z = circle[k][3];
      if (!g.place_special(f, x, z, '<')) continue;
      // A circle takes the height of the cell on its left, so that cell is
      // walkable at the circle's level too; on the relay floor every circle
      // is raised to level 3 by the map reader itself.
      int level = circle_level(g.F(f).area, g.F(f).floor);
      if (x - 1 == 0 && level < 0) level = 0;  // a floor edge on its left gives it height 0
      g.need_open(f, x, z, level, true, format("warp circle of link %d", index));
      if (x - 1 > 0)
        g.need_open(f, x - 1, z, level, false, format("left of the circle of link %d", index));
      g.add_arrival(f, x, z, format("warp link %d", index));
    }
  }
}

// ---- pits, shops and rest spots, fixed arrivals ---------------------------------

void gather_pits(Gatherer& g) {
  FloorWorld& w = *g.world;
  PitCell pit;
  for (int32_t i = 0; get_pit_cell(i, &pit); ++i) {
    const int f = find_field_floor(w, pit.area, pit.floor);
    if (f < 0 || !g.in_rooms(f, pit.x, pit.z)) {
      w.problems.push_back(format("pit %d/%d (%d, %d) lies in no room", pit.area, pit.floor, pit.x, pit.z));
      continue;
    }
    int32_t da, df, dx, dz;
    const int file = g.F(f).file;
    bool ok = true;
    for (int other : w.files[file].floors) {
      if (!g.in_rooms(other, pit.x, pit.z)) continue;
      if (!pit_destination(g.F(other).area, g.F(other).floor, pit.x, pit.z, &da, &df, &dx, &dz))
        continue;
      const int dest = find_field_floor(w, da, df);
      if (dest < 0 || !g.in_rooms(dest, dx, dz)) {
        w.problems.push_back(format("pit %s (%d, %d): landing %d/%d (%d, %d) lies in no room",
                                    g.name(other).c_str(), pit.x, pit.z, da, df, dx, dz));
        ok = false;
        continue;
      }
      g.add_arrival(dest, dx, dz, format("pit from %s", g.name(other).c_str()));
    }
    if (!ok) continue;
    if (!g.place_special(f, pit.x, pit.z, '#')) continue;
    g.need_open(f, pit.x, pit.z, pit_level(pit.area, pit.floor), false, "pit");
  }
}

void gather_shops(Gatherer& g) {
  FloorWorld& w = *g.world;
  ShopCell shop;
  for (int32_t i = 0; get_shop_cell(i, &shop); ++i) {
    const int f = find_field_floor(w, shop.area, shop.floor);
    if (f < 0 || !g.in_rooms(f, shop.x, shop.z)) {
      w.problems.push_back(format("shop %d/%d (%d, %d) lies in no room", shop.area, shop.floor, shop.x, shop.z));
      continue;
    }
    if (!g.place_special(f, shop.x, shop.z, 'p')) continue;
    g.need_open(f, shop.x, shop.z, 0, false, shop.area == AREA_MOON_GARDEN ? "rest spot" : "shop");
  }
}

void gather_fixed_arrivals(Gatherer& g) {
  FloorWorld& w = *g.world;
  FixedArrival arrival;
  for (int32_t i = 0; get_fixed_arrival(i, &arrival); ++i) {
    const int f = find_field_floor(w, arrival.area, arrival.floor);
    if (f < 0 || !g.in_rooms(f, arrival.x, arrival.z)) {
      w.problems.push_back(format("arrival %d/%d (%d, %d) (%s) lies in no room", arrival.area,
                                  arrival.floor, arrival.x, arrival.z, arrival.why));
      continue;
    }
    g.add_arrival(f, arrival.x, arrival.z, arrival.why);
  }
}

// ---- floor contents ------------------------------------------------------------

// The floors whose blocks survey the cells of one field floor: the event home
// reads one map on every floor, each floor with its own enemies.
std::vector<int32_t> surveyed_floors(const FieldFloor& f) {
  if (f.area != AREA_HOME_EVENT) return {f.floor};
  std::vector<int32_t> all;
  for (int32_t floor = 0; floor <= 20; ++floor) all.push_back(floor);
  return all;
}

// Every cell the floor's contents put something on is walkable: objects at
// any level, enemies at the level of the height they are put at, cells the
// blocks open up (height 0, a door, an exit prompt) at level 0 or flat.
void gather_contents(Gatherer& g) {
  FloorWorld& w = *g.world;
  FloorContentCell cells[512];
  for (size_t fi = 0; fi < w.floors.size(); ++fi) {
    const int f = (int)fi;
    for (int32_t floor : surveyed_floors(g.F(f))) {
      const int32_t n = std::min<int32_t>(survey_floor_contents(g.F(f).area, floor, cells, 512), 512);
      for (int32_t i = 0; i < n; ++i) {
        const FloorContentCell& c = cells[i];
        const std::string what = format("%s %d on %d/%d",
                                        c.use == CONTENT_SPAWN ? "enemy" : c.use == CONTENT_GATE ? "gate" : c.use == CONTENT_HEIGHT ? "height" : c.use == CONTENT_TYPE ? "type" : "object",
                                        (int)c.code, (int)g.F(f).area, (int)floor);
        int level = -1;
        bool flat = false;
        switch (c.use) {
          case CONTENT_OBJECT:
          case CONTENT_PLACE:
          case CONTENT_GATE:
            break;
          case CONTENT_SPAWN:
            level = c.level;
            break;
          case CONTENT_HEIGHT:
            if (c.code != 0) continue;  // a cell walled in by the blocks asks nothing
            level = 0;
            break;
          case CONTENT_TYPE:
            if (c.code != CELL_EXIT && c.code != 60 && c.code != CELL_MAGIC_CIRCLE) continue;
            flat = c.code == CELL_EXIT;
            break;
          default:
            continue;
        }
        // The game puts nothing on a cell no room holds (and says so on stderr).
        if (!g.in_rooms(f, c.x, c.z)) {
          w.notes.push_back(format("%s (%d, %d) lies in no room: the game leaves it out",
                                   what.c_str(), (int)c.x, (int)c.z));
          continue;
        }
        // A floor whose slice keeps only object slots remembers its objects
        // only on slot cells, which the map reader puts at level 0.
        if (c.use == CONTENT_OBJECT && g.F(f).slice_column >= 0 && g.F(f).slice_flag == 1) {
          if (!g.place_special(f, c.x, c.z, 'r')) continue;
          level = 0;
        }
        g.need_open(f, c.x, c.z, level, flat, what);
        w.content_cells.push_back(ContentCell{f, (int)c.x, (int)c.z, level, what});
      }
    }
  }
}

// A story trigger: the heroine must be able to stand on its cell, on its line
// in every room the line crosses, or somewhere in its area.
void gather_triggers(Gatherer& g) {
  int32_t area, floor, x_lo, x_hi, z_lo, z_hi;
  for (int32_t i = 0; get_story_trigger_row(i, &area, &floor, &x_lo, &x_hi, &z_lo, &z_hi); ++i) {
    const bool whole = x_lo <= 0 && x_hi >= MAP_CELLS - 1 && z_lo <= 0 && z_hi >= MAP_CELLS - 1;
    if (whole) continue;
    const int f = find_field_floor(*g.world, area, floor);
    const std::vector<std::pair<int, int>> cells =
        f < 0 ? std::vector<std::pair<int, int>>{} : trigger_cells(*g.world, f, x_lo, x_hi, z_lo, z_hi);
    if (cells.empty()) {
      g.world->problems.push_back(format("story trigger row %d (%d/%d) lies in no room", i, area, floor));
      continue;
    }
    for (auto [x, z] : cells) {
      g.need_open(f, x, z, -1, false, format("story trigger row %d", i));
      g.world->content_cells.push_back(ContentCell{f, x, z, -1, format("story trigger row %d", i)});
    }
  }
}

// An enemy a spawn list of the events puts on a floor stands on walkable floor
// at the level it is put at.
void gather_event_spawns(Gatherer& g) {
  EventSpawnCell cells[128];
  const int32_t n = std::min<int32_t>(survey_event_spawns(cells, 128), 128);
  for (int32_t i = 0; i < n; ++i) {
    const EventSpawnCell& c = cells[i];
    const int f = find_field_floor(*g.world, c.area, c.floor);
    const std::string what = format("enemy %d of event code %d on %d/%d", (int)c.kind, (int)c.code,
                                    (int)c.area, (int)c.floor);
    if (f < 0 || !g.in_rooms(f, c.x, c.z)) {
      g.world->problems.push_back(format("%s (%d, %d) lies in no room", what.c_str(), (int)c.x, (int)c.z));
      continue;
    }
    g.need_open(f, c.x, c.z, c.level, false, what);
    g.world->content_cells.push_back(ContentCell{f, (int)c.x, (int)c.z, (int)c.level, what});
  }
}

// The opening's lesson on the hill ruins' first floor waits for a white stone
// and then for it to be set again: the plaza holds one white-stone block
// (level 0 floor under a one-level block) for her to strike it from.
struct StoryStoneCell {
  int32_t area, floor, x, z;
  const char* why;
};

const StoryStoneCell story_stone_cells[] = {
    {35, 0, 11, 9, "the opening's white stone"},
};

void gather_story_stones(Gatherer& g) {
  for (const StoryStoneCell& c : story_stone_cells) {
    const int f = find_field_floor(*g.world, c.area, c.floor);
    if (f < 0 || !g.in_rooms(f, c.x, c.z)) {
      g.world->problems.push_back(format("%s on %d/%d (%d, %d) lies in no room", c.why, (int)c.area,
                                         (int)c.floor, (int)c.x, (int)c.z));
      continue;
    }
    if (!g.place_special(f, c.x, c.z, MAP_CHAR_MARKER_I)) continue;
    g.need_open(f, c.x, c.z, 0, false, c.why);
  }
}

// The castle grounds' three turrets stop once each holds an earth block, and
// the wind tower's story goes on when all three do: each turret cell is
// level-0 floor that takes the stone, set from the cell beside it.
const StoneSocket stone_sockets[] = {
    {1, 0, 3, 4, 3, 5, "the castle grounds' south turret"},
    {1, 0, 3, 6, 4, 6, "the castle grounds' middle turret"},
    {1, 0, 3, 8, 4, 8, "the castle grounds' north turret"},
};

void gather_stone_sockets(Gatherer& g) {
  StoneSocket s;
  for (int32_t i = 0; get_stone_socket(i, &s); ++i) {
    const int f = find_field_floor(*g.world, s.area, s.floor);
    if (f < 0 || !g.in_rooms(f, s.x, s.z) || !g.in_rooms(f, s.from_x, s.from_z)) {
      g.world->problems.push_back(format("stone socket %d (%s) lies in no room", i, s.what));
      continue;
    }
    g.need_open(f, s.x, s.z, 0, false, format("stone socket: %s", s.what));
    g.need_open(f, s.from_x, s.from_z, -1, false, format("beside the stone socket: %s", s.what));
  }
}

// Where the events put her: every warp of the event codes, the cell a floor
// step lands on, and the cells the events and floor builds use by hand.
void gather_event_cells(Gatherer& g) {
  FloorWorld& w = *g.world;
  int32_t area, floor, x, z;
  for (int32_t i = 0; get_event_warp_destination(i, &area, &floor, &x, &z); ++i) {
    const int f = find_field_floor(w, area, floor);
    if (f < 0 || !g.in_rooms(f, x, z)) {
      w.problems.push_back(format("event warp to %d/%d (%d, %d) lies in no room", area, floor, x, z));
      continue;
    }
    g.add_arrival(f, x, z, format("event warp %d", i));
  }
  FloorStepEvent step;
  for (int32_t i = 0; get_floor_step_event(i, &step); ++i) {
    const int f = find_field_floor(w, step.area, step.floor + 1);
    if (f < 0 || !g.in_rooms(f, 7, 5)) {
      w.problems.push_back(format("event %d steps onto %d/%d (7, 5), which lies in no room", step.event,
                                  step.area, step.floor + 1));
      continue;
    }
    g.add_arrival(f, 7, 5, format("floor step of event %d", step.event));
  }
  EventCell cell;
  for (int32_t i = 0; get_event_cell(i, &cell); ++i) {
    const int f = find_field_floor(w, cell.area, cell.floor);
    if (f < 0 || !g.in_rooms(f, cell.x, cell.z)) {
      w.problems.push_back(format("%d/%d (%d, %d) (%s) lies in no room", cell.area, cell.floor, cell.x,
                                  cell.z, cell.why));
      continue;
    }
    if (cell.arrival) g.add_arrival(f, cell.x, cell.z, cell.why);
    g.need_open(f, cell.x, cell.z, cell.level, false, cell.why);
    w.content_cells.push_back(ContentCell{f, cell.x, cell.z, cell.level, cell.why});
  }
}

// A special cell whose neighbours share its level (an exit) close to an
// enemy raised above level 0 stands on that enemy's level too, so the two
// plateaus do not pull against each other.
void raise_flat_cells_near_spawns(Gatherer& g) {
  for (ModelNeeds& n : g.world->needs)
    for (int p = 0; p < ROOM_CELLS; ++p)
      for (int q = 0; q < ROOM_CELLS; ++q) {
        if (!n.flat[p][q] || n.level[p][q] >= 0) continue;
        for (int a = 0; a < ROOM_CELLS; ++a)
          for (int b = 0; b < ROOM_CELLS; ++b)
            if (std::abs(a - p) + std::abs(b - q) <= 2 && n.level[a][b] > 0 && n.open[a][b])
              n.level[p][q] = std::max<int8_t>(n.level[p][q], n.level[a][b]);
      }
}

// ---- room sides, floor edges and slice capacities -------------------------------

bool rooms_share_floor(const FloorWorld& w, int file, int ax, int az, int bx, int bz) {
  for (int f : w.files[file].floors)
    if (w.floors[f].rooms[ax][az].model >= 0 && w.floors[f].rooms[bx][bz].model >= 0) return true;
  return false;
}

void gather_room_sides(Gatherer& g) {
  FloorWorld& w = *g.world;
  static const int step[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (size_t fi = 0; fi < w.files.size(); ++fi) {
    const MapFile& file = w.files[fi];
    for (int rx = 0; rx < ROOM_GRID; ++rx)
      for (int rz = 0; rz < ROOM_GRID; ++rz) {
        const RoomSlot& slot = file.rooms[rx][rz];
        if (slot.model < 0) continue;
        ModelNeeds& n = g.needs_of(slot.model);
        for (int side = 0; side < 4; ++side) {
          const int ms = model_side_facing(slot.orientation, side);
          const int nx = rx + step[side][0], nz = rz + step[side][1];
          if (nx < 0 || nx >= ROOM_GRID || nz < 0 || nz >= ROOM_GRID) {
            n.no_door[ms] = true;
          } else if (file.rooms[nx][nz].model >= 0) {
            if (rooms_share_floor(w, (int)fi, rx, rz, nx, nz))
              n.door[ms] = true;
            else
              n.no_door[ms] = true;
          }
        }
        // The floor's outer cells are walls.
        for (int i = 0; i < ROOM_CELLS; ++i)
          for (int j = 0; j < ROOM_CELLS; ++j) {
            const int x = rx * ROOM_CELLS + i, z = rz * ROOM_CELLS + j;
            if (x != 0 && x != MAP_CELLS - 1 && z != 0 && z != MAP_CELLS - 1) continue;
            int p, q;
            floor_to_model_offset(slot.orientation, i - 7, j - 7, &p, &q);
            n.wall[p + 7][q + 7] = 1;
          }
      }
  }
  for (size_t m = 0; m < w.models.size(); ++m) {
    ModelNeeds& n = w.needs[m];
    for (int s = 0; s < 4; ++s)
      if (n.door[s] && n.no_door[s]) {
        n.door[s] = false;
        w.notes.push_back(format("%s: no door on side %d (it meets a floor edge in another use)",
                                 w.models[m].game_path.c_str(), s));
      }
  }
}

// Floors whose slice gives every open cell a row hold at most that many open
// cells (water included); a map shared by several floors holds the least of them.
void gather_capacities(Gatherer& g) {
  FloorWorld& w = *g.world;
  for (MapFile& file : w.files)
    for (int f : file.floors) {
      const FieldFloor& ff = w.floors[f];
      if (ff.slice_column < 0 || ff.slice_flag != 0) continue;
      const int capacity = ff.slice_end - ff.slice_first;
      if (file.open_capacity < 0 || capacity < file.open_capacity) file.open_capacity = capacity;
    }
}

}  // namespace

// ---- frames -----------------------------------------------------------------------

float room_turn_radians(int32_t orientation) {
  const float pi = 3.14159265358979f;
  switch (orientation) {
    case 2: return pi;
    case 4: return 3.0f * pi / 2.0f;
    case 6: return pi / 2.0f;
    default: return 0.0f;
  }
}

// The turn about y carries the model's +z to the floor's +x at a quarter turn.
void model_to_floor_offset(int32_t orientation, int p, int q, int* a, int* b) {
  switch (orientation) {
    case 6: *a = q; *b = -p; break;
    case 2: *a = -p; *b = -q; break;
    case 4: *a = -q; *b = p; break;
    default: *a = p; *b = q; break;
  }
}

void floor_to_model_offset(int32_t orientation, int a, int b, int* p, int* q) {
  switch (orientation) {
    case 6: *p = -b; *q = a; break;
    case 2: *p = -a; *q = -b; break;
    case 4: *p = b; *q = -a; break;
    default: *p = a; *q = b; break;
  }
}

int model_side_facing(int32_t orientation, int side) {
  static const int step[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  int p, q;
  floor_to_model_offset(orientation, step[side][0], step[side][1], &p, &q);
  for (int s = 0; s < 4; ++s)
    if (step[s][0] == p && step[s][1] == q) return s;
  return side;
}

int find_field_floor(const FloorWorld& world, int32_t area, int32_t floor) {
  // The event home answers the same rooms and map on every floor.
  if (area == AREA_HOME_EVENT) floor = 0;
  for (size_t i = 0; i < world.floors.size(); ++i)
    if (world.floors[i].area == area && world.floors[i].floor == floor) return (int)i;
  return -1;
}

bool floor_cell_room(const FloorWorld& world, int floor, int x, int z, RoomSlot* slot) {
  if (floor < 0 || x < 0 || z < 0 || x >= MAP_CELLS || z >= MAP_CELLS) return false;
  *slot = world.floors[floor].rooms[x / ROOM_CELLS][z / ROOM_CELLS];
  return slot->model >= 0;
}

std::vector<std::pair<int, int>> trigger_cells(const FloorWorld& world, int floor, int32_t x_lo,
                                               int32_t x_hi, int32_t z_lo, int32_t z_hi) {
  std::vector<std::pair<int, int>> cells;
  if (x_lo == x_hi && z_lo == z_hi) {
    RoomSlot slot;
    if (floor_cell_room(world, floor, x_lo, z_lo, &slot)) cells.push_back({x_lo, z_lo});
    return cells;
  }
  // Along one axis, the cell of lo..hi inside room r (off its border) nearest
  // the room's middle, or -1.
  auto pick = [](int32_t lo, int32_t hi, int r) {
    const int first = std::max<int64_t>(lo, r * ROOM_CELLS + 1);
    const int last = std::min<int64_t>(hi, r * ROOM_CELLS + ROOM_CELLS - 2);
    if (first > last) return -1;
    return std::clamp(r * ROOM_CELLS + ROOM_CELLS / 2, first, last);
  };
  const bool line = x_lo == x_hi || z_lo == z_hi;
  for (int rx = 0; rx < ROOM_GRID; ++rx)
    for (int rz = 0; rz < ROOM_GRID; ++rz) {
      const int x = x_lo == x_hi ? (x_lo / ROOM_CELLS == rx ? (int)x_lo : -1) : pick(x_lo, x_hi, rx);
      const int z = z_lo == z_hi ? (z_lo / ROOM_CELLS == rz ? (int)z_lo : -1) : pick(z_lo, z_hi, rz);
      RoomSlot slot;
      if (x < 0 || z < 0 || x >= MAP_CELLS || z >= MAP_CELLS || !floor_cell_room(world, floor, x, z, &slot))
        continue;
      cells.push_back({x, z});
      if (!line) return cells;
    }
  return cells;
}

bool floor_cell_model_cell(const FloorWorld& world, int floor, int x, int z, int* model, int* p,
                           int* q) {
  RoomSlot slot;
  if (!floor_cell_room(world, floor, x, z, &slot)) return false;
  floor_to_model_offset(slot.orientation, x % ROOM_CELLS - 7, z % ROOM_CELLS - 7, p, q);
  *p += 7;
  *q += 7;
  *model = slot.model;
  return true;
}

// A new kind of cell the tables care about is one more gather step here: it
// marks its map character with place_special, the cells it needs walkable (and
// at which level) with need_open, and where the heroine lands with
// add_arrival; the layouts and the checker then hold every map and model to it.
bool get_stone_socket(int32_t i, StoneSocket* socket) {
  if (i < 0 || i >= (int32_t)(sizeof stone_sockets / sizeof stone_sockets[0])) return false;
  *socket = stone_sockets[i];
  return true;
}

void gather_floor_world(FloorWorld* world) {
  gather_floors(world);
  world->specials.assign(world->files.size(), std::vector<char>(MAP_CELLS * MAP_CELLS, 0));
  world->arrivals.assign(world->floors.size(), {});
  world->needs.assign(world->models.size(), ModelNeeds{});
  Gatherer g{world, {}};
  gather_warps(g);
  gather_contents(g);
  gather_exits(g);
  gather_pits(g);
  gather_shops(g);
  gather_fixed_arrivals(g);
  gather_triggers(g);
  gather_event_spawns(g);
  gather_story_stones(g);
  gather_stone_sockets(g);
  gather_event_cells(g);
  raise_flat_cells_near_spawns(g);
  gather_room_sides(g);
  gather_capacities(g);
}
