// The floor checker: reads the written maps with the game's own map reader and
// the written models through the kit, and proves them against the game's
// tables: every named file exists and loads; each map cell agrees with its
// room model under every turn it is used with; special cells lie exactly where
// the tables put them; every exit, circle and pit leads onto walkable floor;
// every walkable cell is reached from the cells the heroine arrives on; floor
// edges are walls; the object slices hold every open cell.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "core/player_state.h"
#include "floors/floor_contents.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "story/event_codes.h"
#include "story/scripts.h"
#include "story/triggers.h"
#include "platform/kit.h"
#include "platform/kit_test.h"
#include "tools/contentgen/contentgen.h"
#include "tools/contentgen/floors.h"
#include "tools/contentgen/floors_transitions.h"

namespace {

const int N = MAP_CELLS;
const float CELL = 600.0f;
const float LEVEL = 300.0f;

// One floor as the game's reader decodes it, after the floor build's
// exit-height repair.
struct DecodedFloor {
  int8_t height[N][N];
  int8_t type[N][N];
  int32_t state_rows;      // cells the game gave a slice row
  int32_t qualifying;      // cells that want one
};

bool is_wall(int h) { return h >= HEIGHT_WALL_MIN; }
bool is_water(int h) { return h == HEIGHT_WATER; }
bool is_walkable_height(int h) { return h < 100; }

// The floor a room model shows under a walkable cell: stone blocks stand on
// the level below their top.
int model_floor_level(int h) {
  if (h == HEIGHT_LOW_STEP) return 0;
  if (h % 10 == 1) return (h - 11) / 10;
  if (h % 10 == 2) return (h - 22) / 10;
  return h / 10;
}

// The level a step counts a cell at (stone blocks by their top).
int step_level(int h) {
  if (h % 10 == 1) return (h - 1) / 10;
  if (h % 10 == 2) return (h - 2) / 10;
  return h / 10;
}

struct Checker {
  std::string game_dir;
  FloorWorld world;
  std::vector<RoomLayout> layouts_unused;
  std::vector<DecodedFloor> grids;
  // Per floor, the cells reached from its arrival cells (empty when it has none).
  std::vector<std::vector<uint8_t>> arrival_reach;
  std::vector<std::string> notes;
  int failures = 0;

  void fail(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    ++failures;
    if (failures > 60) return;
    char buf[600];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    fprintf(stderr, "contentgen floors check: %s\n", buf);
  }

  const FieldFloor& F(int f) const { return world.floors[f]; }
  bool in_rooms(int f, int x, int z) const {
    RoomSlot s;
    return floor_cell_room(world, f, x, z, &s);
  }
  int height(int f, int x, int z) const { return grids[f].height[x][z]; }
  bool walkable(int f, int x, int z) const {
    return x >= 0 && z >= 0 && x < N && z < N && in_rooms(f, x, z) && is_walkable_height(height(f, x, z));
  }

  // ---- reading the maps -----------------------------------------------------------

  void decode_floors() {
    grids.assign(world.floors.size(), DecodedFloor{});
    arrival_reach.assign(world.floors.size(), {});
    for (size_t f = 0; f < world.floors.size(); ++f) {
      DecodedFloor& d = grids[f];
      current_area = F((int)f).area;
      current_floor = F((int)f).floor;
      clear_floor_grids();
      load_map_text();
      // The floor build gives an exit cell of height 0 the height of its
      // neighbours, the last match in its order winning.
      for (int x = 1; x < N - 1; ++x)
        for (int z = 1; z < N - 1; ++z) {
          if (cell_type_grid[x][z] != CELL_EXIT || height_grid[x][z] != 0) continue;
          const int around[4][2] = {{x - 1, z}, {x + 1, z}, {x, z + 1}, {x, z - 1}};
          int h = 0;
          for (int k = 0; k <= 9; ++k)
            for (const auto& c : around) {
              const int v = height_grid[c[0]][c[1]];
              if (v == 10 * k) h = v;
              if (k >= 1 && v == 10 * k + 1) h = v - 11;
              if (k >= 2 && v == 10 * k + 2) h = v - 22;
            }
          height_grid[x][z] = (int8_t)h;
        }
      d.state_rows = 0;
      d.qualifying = 0;
      for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) {
          d.height[x][z] = height_grid[x][z];
          d.type[x][z] = cell_type_grid[x][z];
          if (state_row_grid[x][z] >= 0) ++d.state_rows;
          const bool qualifies = F((int)f).slice_flag == 0
                                     ? height_grid[x][z] < HEIGHT_WALL_MIN
                                     : cell_type_grid[x][z] == CELL_OBJECT_SLOT ||
                                           cell_type_grid[x][z] == CELL_MAGIC_CIRCLE;
          if (F((int)f).slice_column >= 0 && qualifies) ++d.qualifying;
        }
    }
  }

  // Each map file: 60 lines of at least 60 known characters.
  void check_map_files() {
    static const char known[] = "0123456789-?xsnqklmow#vpr<()*iabcdefgh";
    for (const MapFile& file : world.files) {
      std::vector<uint8_t> bytes;
      const std::string host = game_dir + "/" + content_path(file.game_path.c_str());
      if (!read_host_file(host, &bytes)) {
        fail("%s is missing", file.game_path.c_str());
        continue;
      }
      int lines = 0;
      size_t start = 0;
      while (start < bytes.size() && lines < N) {
        size_t i = start;
        while (i < bytes.size() && bytes[i] != '\n') ++i;
        size_t end = i;
        if (end > start && bytes[end - 1] == '\r') --end;
        if (end - start < (size_t)N)
          fail("%s line %d has %d characters", file.game_path.c_str(), lines + 1, (int)(end - start));
        for (size_t k = start; k < end && k < start + N; ++k)
          if (!strchr(known, bytes[k]) || bytes[k] == 0)
            fail("%s line %d: unknown character '%c'", file.game_path.c_str(), lines + 1, bytes[k]);
        ++lines;
        start = i + 1;
      }
      if (lines < N) fail("%s has %d lines", file.game_path.c_str(), lines);
    }
  }

  // ---- one floor against the tables ---------------------------------------------

  const char* expected_special(int f, int x, int z) const {
    static char s[2];
    s[0] = world.specials[F(f).file][x * N + z];
    s[1] = 0;
    return s;
  }

  bool model_cell_required_open(int f, int x, int z) const {
    int m, p, q;
    return floor_cell_model_cell(world, f, x, z, &m, &p, &q) && world.needs[m].open[p][q];
  }

  // Whether another floor reading the same map has the cell as an exit or circle.
  bool shared_floor_uses(int f, int x, int z, bool circle) const {
    for (int other : world.files[F(f).file].floors) {
      if (other == f) continue;
      int32_t a, fl, dx, dz, index;
      if (circle ? lookup_warp_link(F(other).area, F(other).floor, x, z, &a, &fl, &dx, &dz, &index) != 0
                 : exit_destination(F(other).area, F(other).floor, x, z, &a, &fl, &dx, &dz))
        return true;
    }
    return false;
  }

  // The destination (area, floor, x, z) must be walkable floor of that floor's rooms.
  void check_lands(const char* what, int f, int x, int z, int32_t da, int32_t df, int32_t dx,
                   int32_t dz) {
    const int dest = find_field_floor(world, da, df);
    if (dest < 0) {
      fail("%s %d/%d (%d, %d) leads to %d/%d, which has no field", what, F(f).area, F(f).floor,
           x, z, da, df);
    } else if (!walkable(dest, dx, dz)) {
      fail("%s %d/%d (%d, %d) leads to %d/%d (%d, %d), which is not walkable", what, F(f).area,
           F(f).floor, x, z, da, df, dx, dz);
    }
  }

  void check_floor(int f) {
    const FieldFloor& ff = F(f);
    const DecodedFloor& d = grids[f];
    const MapFile& file = world.files[ff.file];
    for (int x = 0; x < N; ++x)
      for (int z = 0; z < N; ++z) {
        const int h = d.height[x][z], t = d.type[x][z];
        RoomSlot slot;
        if (!floor_cell_room(world, f, x, z, &slot)) {
          // Cells of no room are walls (a room of another floor of the same map excepted).
          if (file.rooms[x / ROOM_CELLS][z / ROOM_CELLS].model < 0 && !is_wall(h))
            fail("%d/%d (%d, %d) lies in no room but is not a wall", ff.area, ff.floor, x, z);
          continue;
        }
        const bool edge = x == 0 || z == 0 || x == N - 1 || z == N - 1;
        if (edge && !is_wall(h)) {
          if (model_cell_required_open(f, x, z))
            notes.push_back("floor edge " + std::to_string(ff.area) + "/" + std::to_string(ff.floor) +
                            " (" + std::to_string(x) + ", " + std::to_string(z) +
                            ") is open: its model cell serves a table cell of another floor");
          else
            fail("%d/%d (%d, %d): the floor edge is not walled", ff.area, ff.floor, x, z);
        }
        // Special cells exactly where the tables put them.
        const char want = world.specials[ff.file][x * N + z];
        char got = 0;
        if (t == CELL_EXIT) got = 'v';
        else if (t == CELL_MAGIC_CIRCLE) got = '<';
        else if (t == CELL_PITFALL) got = '#';
        else if (t == CELL_OBJECT_SLOT) got = 'r';
        else if (t == CELL_SHOP || t == CELL_REST_SPOT) got = 'p';
        else if (want == MAP_CHAR_MARKER_I && h == HEIGHT_MARKER_1) got = want;
        if (got != want)
          fail("%d/%d (%d, %d): cell type %d where the tables put '%s'", ff.area, ff.floor, x, z,
               t, want ? expected_special(f, x, z) : "no special cell");
        if (got && !is_walkable_height(h))
          fail("%d/%d (%d, %d): special cell '%c' is not walkable", ff.area, ff.floor, x, z, got);
        int32_t da, df, dx, dz, index;
        if (got == 'v') {
          if (exit_destination(ff.area, ff.floor, x, z, &da, &df, &dx, &dz))
            check_lands("exit", f, x, z, da, df, dx, dz);
          else if (!shared_floor_uses(f, x, z, false))
            fail("%d/%d (%d, %d): an exit cell that leads nowhere", ff.area, ff.floor, x, z);
        } else if (got == '<') {
          if (lookup_warp_link(ff.area, ff.floor, x, z, &da, &df, &dx, &dz, &index)) {
            check_lands("warp circle", f, x, z, da, df, dx, dz);
            const int dest = find_field_floor(world, da, df);
            if (dest >= 0 && grids[dest].type[dx][dz] != CELL_MAGIC_CIRCLE)
              fail("warp circle %d/%d (%d, %d): the other circle %d/%d (%d, %d) is no circle",
                   ff.area, ff.floor, x, z, da, df, dx, dz);
          } else if (!shared_floor_uses(f, x, z, true)) {
            fail("%d/%d (%d, %d): a circle without a link", ff.area, ff.floor, x, z);
          }
        } else if (got == '#') {
          if (!(h >= 0 && h <= 60 && h % 10 == 0))
            fail("%d/%d (%d, %d): a pit of height %d never opens", ff.area, ff.floor, x, z, h);
          if (pit_destination(ff.area, ff.floor, x, z, &da, &df, &dx, &dz))
            check_lands("pit", f, x, z, da, df, dx, dz);
          else
            fail("%d/%d (%d, %d): a pit that lands nowhere", ff.area, ff.floor, x, z);
        }
      }
    for (const ArrivalCell& a : world.arrivals[f])
      if (!walkable(f, a.x, a.z))
        fail("%d/%d (%d, %d): arrival (%s) is not walkable", ff.area, ff.floor, a.x, a.z, a.why.c_str());
    check_reach(f);
    check_contents(f);
    if (ff.slice_column >= 0 && d.state_rows != d.qualifying)
      fail("%d/%d: %d cells want a slice row, the slice gives %d", ff.area, ff.floor, d.qualifying,
           d.state_rows);
  }

  // Every cell the game's floor contents put something on is walkable on the
  // map as the game reads it; enemies stand at the level they are put at;
  // objects of a floor whose slice keeps only object slots lie on slots.
  void check_contents(int f) {
    const FieldFloor& ff = F(f);
    const DecodedFloor& d = grids[f];
    std::vector<int32_t> floors = {ff.floor};
    if (ff.area == AREA_HOME_EVENT)
      for (int32_t k = 1; k <= 20; ++k) floors.push_back(k);
    FloorContentCell cells[512];
    for (int32_t floor : floors) {
      const int32_t n = std::min<int32_t>(survey_floor_contents(ff.area, floor, cells, 512), 512);
      for (int32_t i = 0; i < n; ++i) {
        const FloorContentCell& c = cells[i];
        if (c.use == CONTENT_HEIGHT && c.code != 0) continue;
        if (c.use == CONTENT_TYPE && c.code != CELL_EXIT && c.code != 60 && c.code != CELL_MAGIC_CIRCLE)
          continue;
        if (c.x < 0 || c.z < 0 || c.x >= N || c.z >= N) {
          fail("%d/%d: contents on (%d, %d), off the floor", ff.area, floor, c.x, c.z);
          continue;
        }
        RoomSlot slot;
        if (!floor_cell_room(world, f, c.x, c.z, &slot)) continue;  // the game leaves it out
        const int h = d.height[c.x][c.z];
        if (!is_walkable_height(h)) {
          fail("%d/%d (%d, %d): contents (use %d, code %d) on a cell of height %d", ff.area, floor,
               c.x, c.z, c.use, c.code, h);
          continue;
        }
        if (c.use == CONTENT_SPAWN && model_floor_level(h) != c.level)
          fail("%d/%d (%d, %d): enemy %d stands at level %d on a floor of level %d", ff.area,
               floor, c.x, c.z, c.code, c.level, model_floor_level(h));
        if (c.use == CONTENT_OBJECT && ff.slice_column >= 0 && ff.slice_flag == 1 &&
            d.type[c.x][c.z] != CELL_OBJECT_SLOT && d.type[c.x][c.z] != CELL_MAGIC_CIRCLE)
          fail("%d/%d (%d, %d): object %d lies on no slot of the floor's slice", ff.area, floor,
               c.x, c.z, c.code);
      }
    }
  }

  // A story trigger can be reached: its cell, a cell of its line in every room
  // the line crosses, or a cell of its area is walkable floor of the floor's
  // rooms (check_reach proves every such cell is reached from an arrival).
  void check_triggers(void) {
    int32_t area, floor, x_lo, x_hi, z_lo, z_hi;
    for (int32_t i = 0; get_story_trigger_row(i, &area, &floor, &x_lo, &x_hi, &z_lo, &z_hi); ++i) {
      const int f = find_field_floor(world, area, floor);
      if (f < 0) {
        fail("story trigger row %d: %d/%d has no map", i, area, floor);
        continue;
      }
      if (x_lo <= 0 && x_hi >= N - 1 && z_lo <= 0 && z_hi >= N - 1) continue;  // anywhere
      const std::vector<std::pair<int, int>> cells = trigger_cells(world, f, x_lo, x_hi, z_lo, z_hi);
      if (cells.empty()) fail("story trigger row %d on %d/%d lies in no room", i, area, floor);
      for (auto [x, z] : cells)
        if (!walkable(f, x, z) || x < x_lo || x > x_hi || z < z_lo || z > z_hi)
          fail("story trigger row %d: %d/%d (%d, %d) is not walkable", i, area, floor, x, z);
    }
  }

  // Every enemy the events' spawn lists put down stands on walkable floor of
  // its floor's rooms, at the level it is put at.
  void check_event_spawns(void) {
    EventSpawnCell cells[128];
    const int32_t n = survey_event_spawns(cells, 128);
    if (n > 128) fail("the events' spawn lists hold %d enemies, more than the check reads", n);
    for (int32_t i = 0; i < std::min<int32_t>(n, 128); ++i) {
      const EventSpawnCell& c = cells[i];
      const int f = find_field_floor(world, c.area, c.floor);
      if (f < 0) {
        fail("event code %d puts enemy %d on %d/%d, which has no map", c.code, c.kind, c.area, c.floor);
        continue;
      }
      if (!walkable(f, c.x, c.z)) {
        fail("event code %d puts enemy %d on %d/%d (%d, %d), which is not walkable", c.code, c.kind,
             c.area, c.floor, c.x, c.z);
        continue;
      }
      if (model_floor_level(height(f, c.x, c.z)) != c.level)
        fail("event code %d puts enemy %d on %d/%d (%d, %d) at level %d, a floor of level %d", c.code,
             c.kind, c.area, c.floor, c.x, c.z, c.level, model_floor_level(height(f, c.x, c.z)));
    }
  }

  // A cell the story waits to see a stone set into is level-0 floor (an earth
  // stone makes it the block the story reads), with walkable floor beside it
  // to set it from (check_reach proves both are reached).
  void check_stone_sockets(void) {
    StoneSocket s;
    for (int32_t i = 0; get_stone_socket(i, &s); ++i) {
      const int f = find_field_floor(world, s.area, s.floor);
      if (f < 0) {
        fail("stone socket %d (%s): %d/%d has no map", i, s.what, s.area, s.floor);
        continue;
      }
      if (!walkable(f, s.x, s.z) || height(f, s.x, s.z) != HEIGHT_FLOOR_0)
        fail("stone socket %d (%s): %d/%d (%d, %d) has height %d, not level-0 floor", i, s.what, s.area,
             s.floor, s.x, s.z, height(f, s.x, s.z));
      if (std::abs(s.from_x - s.x) + std::abs(s.from_z - s.z) != 1 || !walkable(f, s.from_x, s.from_z))
        fail("stone socket %d (%s): %d/%d (%d, %d) is no walkable cell beside it", i, s.what, s.area,
             s.floor, s.from_x, s.from_z);
    }
  }

  // Every cell an event's warp puts her on is walkable on the map its floor
  // really loads: the warp tables' rows and the fixed warps, the cell a floor
  // step lands on (and every event that ends in a floor step is known), and
  // the cells the events use by hand.
  void check_event_warps(void) {
    int32_t area, floor, x, z;
    for (int32_t i = 0; get_event_warp_destination(i, &area, &floor, &x, &z); ++i) {
      const int f = find_field_floor(world, area, floor);
      if (f < 0 || !walkable(f, x, z))
        fail("event warp to %d/%d (%d, %d) lands on no walkable cell of %s", area, floor, x, z,
             lookup_map_file(area, floor) ? lookup_map_file(area, floor) : "no map");
    }
    FloorStepEvent step;
    bool known[4096] = {};
    for (int32_t i = 0; get_floor_step_event(i, &step); ++i) {
      if (step.event >= 0 && step.event < 4096) known[step.event] = true;
      const int f = find_field_floor(world, step.area, step.floor + 1);
      if (f < 0 || !walkable(f, 7, 5))
        fail("event %d steps onto %d/%d (7, 5), which is not walkable", step.event, step.area,
             step.floor + 1);
    }
    for (int32_t event = 1; event < 4096; ++event) {
      int32_t last_code = 0;
      for (int32_t line = 0; line < 400; ++line) {
        uint8_t end = 0;
        int32_t music, code, code2;
        const int32_t found = event < SCRIPT_LATE_TABLE_FIRST_ID
                                  ? lookup_script_line(0, 0, 0, line, event, &end, &music, &code, &code2)
                                  : lookup_script_line_late(0, 0, 0, line, event, &end, &music, &code, &code2);
        if (!found) break;
        last_code = code;
        if (end) break;
      }
      if (last_code == 70 && !known[event])
        fail("event %d ends in a floor step that no row of the event cells places", event);
    }
    EventCell cell;
    for (int32_t i = 0; get_event_cell(i, &cell); ++i) {
      const int f = find_field_floor(world, cell.area, cell.floor);
      if (f < 0 || !walkable(f, cell.x, cell.z))
        fail("%d/%d (%d, %d) (%s) is not walkable", cell.area, cell.floor, cell.x, cell.z, cell.why);
    }
  }

  // Spreads from the queued cells over the steps the heroine can take both
  // ways (at most one level up or down), marking each cell it reaches; a
  // walkable cell out of the floor's rooms is reported and not entered.
  void spread(int f, std::vector<uint8_t>* seen, std::deque<std::pair<int, int>>* queue) {
    const FieldFloor& ff = F(f);
    while (!queue->empty()) {
      auto [x, z] = queue->front();
      queue->pop_front();
      static const int step[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& s : step) {
        const int nx = x + s[0], nz = z + s[1];
        if (nx < 0 || nz < 0 || nx >= N || nz >= N || (*seen)[nx * N + nz]) continue;
        const int h = height(f, nx, nz);
        if (!is_walkable_height(h)) continue;
        if (std::abs(step_level(h) - step_level(height(f, x, z))) > 1) continue;
        if (!in_rooms(f, nx, nz)) {
          fail("%d/%d (%d, %d): walkable cells lead out of the floor's rooms", ff.area, ff.floor, nx, nz);
          continue;
        }
        (*seen)[nx * N + nz] = 1;
        queue->push_back({nx, nz});
      }
    }
  }

  // A story trigger bound to a part of a floor can be walked onto from where
  // the tables, the warps and the events put her on that floor.
  void check_trigger_reach(void) {
    int32_t area, floor, x_lo, x_hi, z_lo, z_hi;
    for (int32_t i = 0; get_story_trigger_row(i, &area, &floor, &x_lo, &x_hi, &z_lo, &z_hi); ++i) {
      if (x_lo <= 0 && x_hi >= N - 1 && z_lo <= 0 && z_hi >= N - 1) continue;  // anywhere
      const int f = find_field_floor(world, area, floor);
      if (f < 0 || arrival_reach[f].empty()) continue;
      const std::vector<uint8_t>& seen = arrival_reach[f];
      bool reached = false;
      for (int x = std::max<int32_t>(x_lo, 0); x <= std::min<int32_t>(x_hi, N - 1) && !reached; ++x)
        for (int z = std::max<int32_t>(z_lo, 0); z <= std::min<int32_t>(z_hi, N - 1) && !reached; ++z)
          reached = seen[x * N + z] != 0;
      if (!reached)
        fail("story trigger row %d on %d/%d: no cell of it is reached from the floor's arrival cells", i,
             area, floor);
    }
  }

  // Every walkable cell of the floor's rooms is reached from its arrival cells
  // by steps the heroine can take both ways (at most one level up or down).
  // What the arrivals reach is kept for the story triggers' check.
  void check_reach(int f) {
    const FieldFloor& ff = F(f);
    std::vector<uint8_t> seen(N * N, 0);
    std::deque<std::pair<int, int>> queue;
    for (const ArrivalCell& a : world.arrivals[f])
      if (walkable(f, a.x, a.z) && !seen[a.x * N + a.z]) {
        seen[a.x * N + a.z] = 1;
        queue.push_back({a.x, a.z});
      }
    const bool has_arrivals = !queue.empty();
    int groups = has_arrivals ? 1 : 0;
    spread(f, &seen, &queue);
    if (has_arrivals) arrival_reach[f] = seen;
    for (;;) {
      // The next walkable cell nothing reached.
      int ux = -1, uz = -1;
      for (int x = 0; x < N && ux < 0; ++x)
        for (int z = 0; z < N; ++z)
          if (walkable(f, x, z) && !seen[x * N + z]) {
            ux = x;
            uz = z;
            break;
          }
      if (ux < 0) break;
      if (has_arrivals) {
        fail("%d/%d (%d, %d): walkable but not reached from the floor's arrival cells", ff.area,
             ff.floor, ux, uz);
        return;
      }
      // A floor no table leads onto yet (its arrivals come from events and the
      // world map): count its separate walkable groups.
      ++groups;
      seen[ux * N + uz] = 1;
      queue.push_back({ux, uz});
      spread(f, &seen, &queue);
    }
    if (!has_arrivals)
      notes.push_back(std::to_string(ff.area) + "/" + std::to_string(ff.floor) +
                      ": no table leads onto it; " + std::to_string(groups) + " walkable group(s)");
  }

  // ---- models ------------------------------------------------------------------------

  // What a vertical probe finds through each cell of a room under one turn.
  struct Probe {
    bool hit;
    float y;
    float normal_y;
  };
  struct TurnedModel {
    bool loaded = false;
    Probe centre[ROOM_CELLS][ROOM_CELLS];
    std::vector<HitPolygon> faces;
    std::vector<PictureTriangle> picture;  // the same faces, for pictures
  };
  std::map<std::pair<int, int32_t>, TurnedModel> turned;

  static Vector3 v3(float x, float y, float z) { return Vector3{x, y, z}; }

  // Loads each room model once and probes it under every turn its rooms use.
  void probe_models() {
    for (size_t m = 0; m < world.models.size(); ++m) {
      const ModelHandle h = LoadModelFile(world.models[m].game_path.c_str());
      if (h <= 0) {
        fail("%s does not load", world.models[m].game_path.c_str());
        continue;
      }
      SetModelScale(h, v3(3.0f, 3.0f, 3.0f));
      for (const RoomUse& use : world.models[m].uses) {
        TurnedModel& t = turned[std::make_pair((int)m, use.orientation)];
        if (t.loaded) continue;
        t.loaded = true;
        SetModelRotation(h, v3(0.0f, room_turn_radians(use.orientation), 0.0f));
        BuildModelCollision(h, -1, 32, 8, 32);
        probe_turned_model(h, (int)m, use.orientation, &t);
      }
      DeleteModelHandle(h);
    }
  }

  void probe_turned_model(ModelHandle h, int m, int32_t orientation, TurnedModel* t) {
    for (int i = 0; i < ROOM_CELLS; ++i)
      for (int j = 0; j < ROOM_CELLS; ++j) {
        const float x = (float)(i - 7) * CELL, z = (float)(j - 7) * CELL;
        const HitPolygon hit = CollideModelSegment(h, -1, v3(x, 6000.0f, z), v3(x, -3000.0f, z));
        t->centre[i][j] = Probe{hit.hit != 0, hit.position.y, hit.normal.y};
      }
    HitPolygonList all = CollideModelSphere(h, -1, v3(0, 0, 0), 30000.0f);
    t->faces.assign(all.polygons, all.polygons + all.count);
    ReleaseCollisionResult(&all);
    for (const HitPolygon& p : t->faces) {
      PictureTriangle pt;
      for (int k = 0; k < 3; ++k) {
        pt.corner[k][0] = p.corners[k].x;
        pt.corner[k][1] = p.corners[k].y;
        pt.corner[k][2] = p.corners[k].z;
      }
      pt.normal_y = p.normal.y;
      pt.material = p.material_index;
      t->picture.push_back(pt);
    }
    // Nothing may hang over a floor within the heroine's height.
    for (int i = 0; i < ROOM_CELLS; ++i)
      for (int j = 0; j < ROOM_CELLS; ++j) {
        const Probe& c = t->centre[i][j];
        if (!c.hit || c.normal_y < 0.99f) continue;
        for (int k = 0; k < 5; ++k) {
          static const float off[5][2] = {{0, 0}, {-250, -250}, {250, -250}, {-250, 250}, {250, 250}};
          const float x = (float)(i - 7) * CELL + off[k][0], z = (float)(j - 7) * CELL + off[k][1];
          const HitPolygon over =
              CollideModelSegment(h, -1, v3(x, c.y + 350.0f, z), v3(x, c.y + 1.0f, z));
          if (over.hit)
            fail("%s turned %d: something hangs %.0f above the floor of cell (%d, %d)",
                 world.models[m].game_path.c_str(), orientation, over.position.y - c.y, i, j);
        }
      }
  }

  // The lowest surface a room model may show for a map cell, or false for a
  // wall: a floor at its level, water anywhere from 100 below level 0 up.
  static bool cell_surface(int h, float* y) {
    if (is_wall(h)) return false;
    *y = is_water(h) ? -100.0f : (float)model_floor_level(h) * LEVEL;
    return true;
  }

  void check_room(int f, int rx, int rz) {
    const FieldFloor& ff = F(f);
    const RoomSlot& slot = ff.rooms[rx][rz];
    const std::string& path = world.models[slot.model].game_path;
    auto found = turned.find(std::make_pair(slot.model, slot.orientation));
    if (found == turned.end()) return;  // the model did not load
    const TurnedModel& t = found->second;
    const DecodedFloor& d = grids[f];
    auto map_h = [&](int i, int j) { return (int)d.height[rx * ROOM_CELLS + i][rz * ROOM_CELLS + j]; };
    int top_level = 0;
    for (int i = 0; i < ROOM_CELLS; ++i)
      for (int j = 0; j < ROOM_CELLS; ++j)
        if (is_walkable_height(map_h(i, j))) top_level = std::max(top_level, model_floor_level(map_h(i, j)));
    int bad = 0;
    for (int i = 0; i < ROOM_CELLS; ++i)
      for (int j = 0; j < ROOM_CELLS; ++j) {
        const int h = map_h(i, j);
        const Probe& c = t.centre[i][j];
        const int x = rx * ROOM_CELLS + i, z = rz * ROOM_CELLS + j;
        if (is_walkable_height(h)) {
          const float want = (float)model_floor_level(h) * LEVEL;
          if (!c.hit || std::fabs(c.y - want) > 1.0f || c.normal_y < 0.99f) {
            if (bad++ < 3)
              fail("%d/%d (%d, %d) %s: the map has floor at %.0f, the model %s %.0f", ff.area,
                   ff.floor, x, z, path.c_str(), want, c.hit ? "shows" : "has nothing, probe", c.y);
          }
        } else if (is_water(h)) {
          if (!c.hit || c.y > 0.5f || c.y < -100.0f) {
            if (bad++ < 3)
              fail("%d/%d (%d, %d) %s: water in the map, no water surface in the model", ff.area,
                   ff.floor, x, z, path.c_str());
          }
        } else if (c.hit && c.y < (float)(top_level + 1) * LEVEL) {
          if (bad++ < 3)
            fail("%d/%d (%d, %d) %s: a wall in the map, the model shows a surface at %.0f", ff.area,
                 ff.floor, x, z, path.c_str(), c.y);
        }
      }
    // Faces: floors and tops face up; every other face is exactly vertical,
    // with an open cell below its bottom edge in front and a wall or higher
    // floor behind it.
    auto cell_at = [&](float wx, float wz, int* i, int* j) {
      int32_t cx, cz;
      world_to_cell(wx, wz, 0, 0, &cx, &cz);
      *i = cx;
      *j = cz;
      return cx >= 0 && cz >= 0 && cx < ROOM_CELLS && cz < ROOM_CELLS;
    };
    for (const HitPolygon& p : t.faces) {
      const Vector3& n = p.normal;
      if (std::fabs(n.y) > 0.99999f) {
        if (n.y < 0 && bad++ < 3) fail("%s turned %d: a face looks down", path.c_str(), slot.orientation);
        continue;
      }
      if (std::fabs(n.y) >= 1e-6f) {
        if (bad++ < 3) fail("%s turned %d: a face is neither level nor vertical", path.c_str(), slot.orientation);
        continue;
      }
      float lo = p.corners[0].y, hi = lo, cx = 0, cz = 0;
      for (const Vector3& c : p.corners) {
        lo = std::min(lo, c.y);
        hi = std::max(hi, c.y);
        cx += c.x / 3.0f;
        cz += c.z / 3.0f;
      }
      int fi, fj, bi, bj;
      float front_y, back_y;
      const bool front_in = cell_at(cx + n.x * 150.0f, cz + n.z * 150.0f, &fi, &fj);
      const bool back_in = cell_at(cx - n.x * 150.0f, cz - n.z * 150.0f, &bi, &bj);
      const bool front_ok = front_in && cell_surface(map_h(fi, fj), &front_y) && front_y <= lo + 1.0f;
      const bool back_ok = !back_in || !cell_surface(map_h(bi, bj), &back_y) || back_y >= hi - 1.0f;
      if ((!front_ok || !back_ok) && bad++ < 3)
        fail("%d/%d room (%d, %d) %s: a wall face near cell (%d, %d) does not face the open side",
             ff.area, ff.floor, rx, rz, path.c_str(), rx * ROOM_CELLS + fi, rz * ROOM_CELLS + fj);
    }
  }

  // ---- every named file ------------------------------------------------------------

  void check_textures() {
    for (const RoomModel& m : world.models) {
      const std::string path = content_path(m.game_path.c_str());
      const std::string folder = path.substr(0, path.rfind('/') + 1);
      for (int k = 0; k < ROOM_MATERIAL_COUNT; ++k) {
        std::vector<uint8_t> bytes;
        const std::string tex = folder + theme_texture_name(m.theme_area, k);
        if (!read_host_file(game_dir + "/" + tex, &bytes) || bytes.size() < 8)
          fail("texture %s is missing", tex.c_str());
      }
    }
  }

  // ---- pictures ------------------------------------------------------------------

  // Three floors of different areas, and a fourth with many turned rooms.
  void write_pictures(const char* dir) {
    static const int32_t chosen[][2] = {{1, 0}, {4, 0}, {16, 3}, {5, 1}};
    for (const auto& c : chosen) {
      const int f = find_field_floor(world, c[0], c[1]);
      if (f < 0) continue;
      FloorPicture pic;
      pic.area = c[0];
      pic.floor = c[1];
      for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) {
          pic.height[x][z] = grids[f].height[x][z];
          pic.type[x][z] = grids[f].type[x][z];
        }
      for (int rx = 0; rx < ROOM_GRID; ++rx)
        for (int rz = 0; rz < ROOM_GRID; ++rz) {
          const RoomSlot& s = F(f).rooms[rx][rz];
          if (s.model < 0) continue;
          auto it = turned.find(std::make_pair(s.model, s.orientation));
          if (it == turned.end()) continue;
          pic.room_faces[rx][rz] = &it->second.picture;
          pic.theme_area[rx][rz] = world.models[s.model].theme_area;
        }
      for (const ArrivalCell& a : world.arrivals[f]) pic.arrivals.push_back({a.x, a.z});
      int w, h;
      std::vector<uint8_t> rgba, png;
      char name[64];
      snprintf(name, sizeof name, "floor_%d_%d.png", (int)c[0], (int)c[1]);
      if (!draw_floor_picture(pic, &w, &h, &rgba) || !encode_png_rgba(w, h, rgba, &png) ||
          !write_content_file(dir, name, png))
        fail("cannot write the picture %s/%s", dir, name);
    }
  }

  bool run(const char* pictures_dir) {
    gather_floor_world(&world);
    for (const std::string& p : world.problems) fail("%s", p.c_str());
    KitTestSetMode(KIT_MODE_HEADLESS);
    KitTestReset();
    KitTestEnableTrace(false);
    KitTestSetGameDir(game_dir.c_str());
    check_map_files();
    decode_floors();
    for (size_t f = 0; f < world.floors.size(); ++f) check_floor((int)f);
    check_triggers();
    check_event_spawns();
    check_stone_sockets();
    check_event_warps();
    check_trigger_reach();
    probe_models();
    for (size_t f = 0; f < world.floors.size(); ++f)
      for (int rx = 0; rx < ROOM_GRID; ++rx)
        for (int rz = 0; rz < ROOM_GRID; ++rz)
          if (F((int)f).rooms[rx][rz].model >= 0) check_room((int)f, rx, rz);
    check_textures();
    std::vector<std::string> object_problems;
    check_field_object_models(game_dir, &object_problems);
    for (const std::string& p : object_problems) fail("%s", p.c_str());
    KitTestReset();
    if (pictures_dir) write_pictures(pictures_dir);
    if (failures > 60) fprintf(stderr, "contentgen floors check: ... %d failures in all\n", failures);
    if (getenv("ORVANTA_CONTENT_NOTES"))
      for (const std::string& n : notes) fprintf(stderr, "contentgen floors note: %s\n", n.c_str());
    return failures == 0;
  }
};

}  // namespace

bool check_floor_content(const std::string& game_dir, const char* pictures_dir) {
  Checker c;
  c.game_dir = game_dir;
  return c.run(pictures_dir);
}
