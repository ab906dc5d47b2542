// The canonical 15 x 15 layout of each room model: every cell the tables need
// walkable is joined to the room's middle by corridors, doors open where rooms
// meet, chambers, pillars and pools fill what the object slices leave, and
// levels rise in one-level steps so every walkable cell can be walked back from.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "tools/contentgen/floors.h"

namespace {

const int N = ROOM_CELLS;
const int MID = 7;
const int STEP[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Small deterministic generator seeded by the model's path, so a model keeps
// its looks however the rest of the set changes.
struct Rng {
  uint32_t s;
  explicit Rng(const std::string& key) : s(2166136261u) {
    for (unsigned char c : key) s = (s ^ c) * 16777619u;
    if (s == 0) s = 1;
  }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int below(int n) { return n > 0 ? (int)(next() % (uint32_t)n) : 0; }
};

bool inside(int p, int q) { return p >= 0 && q >= 0 && p < N && q < N; }
bool on_border(int p, int q) { return p == 0 || q == 0 || p == N - 1 || q == N - 1; }

void door_cell(int side, int* p, int* q) {
  static const int cell[4][2] = {{0, MID}, {N - 1, MID}, {MID, 0}, {MID, N - 1}};
  *p = cell[side][0];
  *q = cell[side][1];
}

struct Builder {
  const RoomModel& model;
  const ModelNeeds& needs;
  std::vector<std::string>* problems;
  RoomLayout* out;
  uint8_t target[N][N] = {};  // cells that must end walkable
  int8_t want[N][N];          // required level or -1
  uint8_t flat[N][N] = {};
  uint8_t locked[N][N] = {};  // corridors and targets: no pillar or pool here

  Builder(const RoomModel& m, const ModelNeeds& n, std::vector<std::string>* p, RoomLayout* o)
      : model(m), needs(n), problems(p), out(o) {
    for (int p2 = 0; p2 < N; ++p2)
      for (int q = 0; q < N; ++q) want[p2][q] = -1;
  }

  void problem(const char* what, int p, int q) {
    char line[400];
    snprintf(line, sizeof line, "%s cell (%d, %d): %s", model.game_path.c_str(), p, q, what);
    problems->push_back(line);
  }

  bool walkable(int p, int q) const { return inside(p, q) && out->kind[p][q] == KIND_FLOOR; }
  bool open(int p, int q) const { return inside(p, q) && out->kind[p][q] != KIND_WALL; }
  int open_count() const {
    int n = 0;
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q) n += open(p, q);
    return n;
  }

  // A corridor may run through the room's inner cells and end on a border cell it serves.
  bool passable(int p, int q, int goal_p, int goal_q) const {
    if (!inside(p, q)) return false;
    if (needs.wall[p][q] && !target[p][q]) return false;
    if (on_border(p, q) && !(p == goal_p && q == goal_q)) return false;
    return true;
  }

  // Opens the shortest corridor from (p, q) to the cells already open.
  bool connect(int p, int q) {
    if (walkable(p, q)) return true;
    int from[N][N];
    for (auto& row : from)
      for (int& v : row) v = -2;
    std::deque<std::pair<int, int>> queue;
    from[p][q] = -1;
    queue.push_back({p, q});
    while (!queue.empty()) {
      auto [cp, cq] = queue.front();
      queue.pop_front();
      if (walkable(cp, cq)) {
        // Walk back, opening the corridor.
        int bp = cp, bq = cq;
        while (from[bp][bq] != -1) {
          const int prev = from[bp][bq];
          bp = prev / N;
          bq = prev % N;
          out->kind[bp][bq] = KIND_FLOOR;
          locked[bp][bq] = 1;
        }
        return true;
      }
      for (const auto& s : STEP) {
        const int np = cp + s[0], nq = cq + s[1];
        if (!inside(np, nq) || from[np][nq] != -2) continue;
        if (!passable(np, nq, p, q) && !walkable(np, nq)) continue;
        from[np][nq] = cp * N + cq;
        queue.push_back({np, nq});
      }
    }
    return false;
  }

  // Every walkable cell reached from the hub, stepping between walkable cells.
  bool all_connected(int hub_p, int hub_q) const {
    bool seen[N][N] = {};
    std::deque<std::pair<int, int>> queue;
    seen[hub_p][hub_q] = true;
    queue.push_back({hub_p, hub_q});
    int reached = 0;
    while (!queue.empty()) {
      auto [p, q] = queue.front();
      queue.pop_front();
      ++reached;
      for (const auto& s : STEP) {
        const int np = p + s[0], nq = q + s[1];
        if (walkable(np, nq) && !seen[np][nq]) {
          seen[np][nq] = true;
          queue.push_back({np, nq});
        }
      }
    }
    int walk = 0;
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q) walk += walkable(p, q);
    return reached == walk;
  }

  bool can_carve(int p, int q) const {
    return inside(p, q) && !on_border(p, q) && !needs.wall[p][q] && !open(p, q);
  }

  // Cells a chamber of half-sizes (ra, rb) round (cp, cq) would open.
  int carve_cost(int cp, int cq, int ra, int rb) const {
    int n = 0;
    for (int p = cp - ra; p <= cp + ra; ++p)
      for (int q = cq - rb; q <= cq + rb; ++q) n += can_carve(p, q);
    return n;
  }

  void carve(int cp, int cq, int ra, int rb) {
    for (int p = cp - ra; p <= cp + ra; ++p)
      for (int q = cq - rb; q <= cq + rb; ++q)
        if (can_carve(p, q)) out->kind[p][q] = KIND_FLOOR;
  }

  // Level of every walkable cell from raised plateaus: each plateau cell
  // stands at its level and the floor falls one level per step away from it.
  struct Plateau {
    int p, q, level;
  };
  void spread_levels(const std::vector<Plateau>& plateaus) {
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q) out->level[p][q] = 0;
    for (const Plateau& s : plateaus) {
      int dist[N][N];
      for (auto& row : dist)
        for (int& v : row) v = -1;
      std::deque<std::pair<int, int>> queue;
      dist[s.p][s.q] = 0;
      queue.push_back({s.p, s.q});
      while (!queue.empty()) {
        auto [p, q] = queue.front();
        queue.pop_front();
        const int level = s.level - dist[p][q];
        if (level <= 0) continue;
        if (out->level[p][q] < level) out->level[p][q] = (int8_t)level;
        for (const auto& st : STEP) {
          const int np = p + st[0], nq = q + st[1];
          if (walkable(np, nq) && dist[np][nq] < 0) {
            dist[np][nq] = dist[p][q] + 1;
            queue.push_back({np, nq});
          }
        }
      }
    }
  }

  bool levels_hold() const {
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q) {
        if (!walkable(p, q)) continue;
        if (want[p][q] >= 0 && out->level[p][q] != want[p][q]) return false;
        if (flat[p][q])
          for (const auto& s : STEP)
            if (walkable(p + s[0], q + s[1]) && out->level[p + s[0]][q + s[1]] != out->level[p][q])
              return false;
      }
    return true;
  }

  // What the tables ask, joined to the hub by corridors: the least a room can be.
  void lay_corridors() {
    // What the tables ask.
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q) {
        if (needs.open[p][q]) target[p][q] = 1;
        want[p][q] = needs.level[p][q];
        flat[p][q] = needs.flat[p][q];
        // A cell a table needs open wins over a floor edge of another use of
        // the model: the game needs the table cell, and beyond an edge cell
        // every read answers a wall anyway.
      }
    for (int side = 0; side < 4; ++side) {
      if (!needs.door[side]) continue;
      int p, q;
      door_cell(side, &p, &q);
      target[p][q] = 1;
      // Rooms meet at level 0 on both sides of a door.
      if (want[p][q] > 0) problem("a door cell is asked to be raised", p, q);
      want[p][q] = 0;
      out->door[side] = true;
    }

    // The hub, then a corridor to every target, nearest first.
    int hub_p = MID, hub_q = MID;
    out->kind[hub_p][hub_q] = KIND_FLOOR;
    std::vector<std::pair<int, int>> targets;
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q)
        if (target[p][q]) targets.push_back({p, q});
    std::sort(targets.begin(), targets.end(), [](auto a, auto b) {
      const int da = std::abs(a.first - MID) + std::abs(a.second - MID);
      const int db = std::abs(b.first - MID) + std::abs(b.second - MID);
      return da != db ? da < db : a < b;
    });
    for (auto [p, q] : targets) {
      if (!connect(p, q)) {
        problem("no corridor can reach it", p, q);
        continue;
      }
      out->kind[p][q] = KIND_FLOOR;
      locked[p][q] = 1;
    }
    locked[hub_p][hub_q] = 1;
  }

  // Chambers from what the object slices leave (`budget` open cells in all):
  // a hall round the hub and a few side chambers, each joined to the rest;
  // pillars, a pool, and levels.
  void furnish(int budget) {
    Rng rng(model.game_path);
    const int hub_p = MID, hub_q = MID;
    // The hall: a rectangle round the hub, shrunk until the slices hold it.
    int ha = 1 + rng.below(4), hb = 1 + rng.below(4);
    while (ha + hb > 2 && open_count() + carve_cost(hub_p, hub_q, ha, hb) > budget) {
      if (ha >= hb) --ha;
      else --hb;
    }
    if (open_count() + carve_cost(hub_p, hub_q, ha, hb) <= budget) carve(hub_p, hub_q, ha, hb);
    else ha = hb = 0;
    const int side_rooms = rng.below(4);
    for (int k = 0; k < side_rooms; ++k) {
      const int r = 1 + rng.below(2);
      const int cp = 1 + r + rng.below(N - 2 - 2 * r), cq = 1 + r + rng.below(N - 2 - 2 * r);
      RoomLayout saved = *out;
      uint8_t saved_locked[N][N];
      std::copy(&locked[0][0], &locked[0][0] + N * N, &saved_locked[0][0]);
      const bool joined = connect(cp, cq);
      carve(cp, cq, r, r);
      if (!joined || open_count() > budget) {
        *out = saved;
        std::copy(&saved_locked[0][0], &saved_locked[0][0] + N * N, &locked[0][0]);
      }
    }
    // Pillars in a large hall, now and then.
    if (ha >= 3 && hb >= 3 && rng.below(2) == 0) {
      for (int dp = -2; dp <= 2; dp += 4)
        for (int dq = -2; dq <= 2; dq += 4) {
          const int p = hub_p + dp, q = hub_q + dq;
          if (!walkable(p, q) || locked[p][q]) continue;
          out->kind[p][q] = KIND_WALL;
          if (!all_connected(hub_p, hub_q)) out->kind[p][q] = KIND_FLOOR;
        }
    }
    // A pool on watery floors.
    const int32_t area = model.theme_area;
    const bool watery = area == 4 || area == 16 || area == 30 || area == 3;
    if (watery && rng.below(3) != 0) {
      for (int tries = 0; tries < 8; ++tries) {
        const int p0 = 1 + rng.below(N - 3), q0 = 1 + rng.below(N - 3);
        bool ok = true;
        for (int p = p0; p < p0 + 2 && ok; ++p)
          for (int q = q0; q < q0 + 2 && ok; ++q) ok = walkable(p, q) && !locked[p][q];
        if (!ok) continue;
        for (int p = p0; p < p0 + 2; ++p)
          for (int q = q0; q < q0 + 2; ++q) out->kind[p][q] = KIND_WATER;
        if (all_connected(hub_p, hub_q)) break;
        for (int p = p0; p < p0 + 2; ++p)
          for (int q = q0; q < q0 + 2; ++q) out->kind[p][q] = KIND_FLOOR;
      }
    }
    if (!all_connected(hub_p, hub_q)) problem("walkable cells are cut off from the middle", hub_p, hub_q);
    if (open_count() > budget) {
      char what[120];
      snprintf(what, sizeof what, "%d open cells, more than the %d its slices allow", open_count(), budget);
      problem(what, hub_p, hub_q);
    }

    // Levels: the required ones stand on plateaus that include their
    // walkable neighbours; a dais in the middle of a hall when it disturbs
    // nothing the tables ask.
    std::vector<Plateau> plateaus;
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q) {
        if (!walkable(p, q) || want[p][q] <= 0) continue;
        plateaus.push_back({p, q, want[p][q]});
        for (const auto& s : STEP)
          if (walkable(p + s[0], q + s[1])) plateaus.push_back({p + s[0], q + s[1], want[p][q]});
      }
    spread_levels(plateaus);
    if (!levels_hold()) problem("the levels it is asked for cannot all hold", hub_p, hub_q);
    // A dais of one or two levels in half the halls that have room for one.
    const int dais = ha >= 2 && hb >= 2 && rng.below(2) == 0 ? 1 + rng.below(2) : 0;
    const int dais_a = std::min(ha - 1, 1 + rng.below(2)), dais_b = std::min(hb - 1, 1 + rng.below(2));
    for (int height = dais; height >= 1; --height) {
      std::vector<Plateau> with = plateaus;
      for (int dp = -dais_a; dp <= dais_a; ++dp)
        for (int dq = -dais_b; dq <= dais_b; ++dq)
          if (walkable(hub_p + dp, hub_q + dq)) with.push_back({hub_p + dp, hub_q + dq, height});
      spread_levels(with);
      if (levels_hold()) break;
      spread_levels(plateaus);
    }
    int top = 0;
    for (int p = 0; p < N; ++p)
      for (int q = 0; q < N; ++q)
        if (walkable(p, q)) top = std::max<int>(top, out->level[p][q]);
    // Walls stand five levels high, or two above a room's highest floor.
    out->wall_top = std::max(5, top + 2);
  }
};

}  // namespace

bool build_room_layouts(const FloorWorld& world, std::vector<RoomLayout>* layouts,
                        std::vector<std::string>* problems) {
  const size_t before = problems->size();
  const size_t models = world.models.size();
  // First the corridors alone: what each room needs at the least.
  std::vector<RoomLayout> bare(models);
  std::vector<int> least(models);
  for (size_t m = 0; m < models; ++m) {
    Builder b(world.models[m], world.needs[m], problems, &bare[m]);
    b.lay_corridors();
    least[m] = b.open_count();
  }
  // A map's open cells beyond that are shared evenly by its rooms; a model
  // takes the smallest share any of its maps gives it.
  std::vector<int> budget(models, ROOM_CELLS * ROOM_CELLS);
  for (const MapFile& file : world.files) {
    if (file.open_capacity < 0) continue;
    int rooms = 0, used = 0;
    for (int rx = 0; rx < ROOM_GRID; ++rx)
      for (int rz = 0; rz < ROOM_GRID; ++rz)
        if (file.rooms[rx][rz].model >= 0) {
          ++rooms;
          used += least[file.rooms[rx][rz].model];
        }
    if (rooms == 0) continue;
    if (used > file.open_capacity) {
      problems->push_back(file.game_path + ": its rooms need more open cells than its slice holds");
      continue;
    }
    const int share = (file.open_capacity - used) / rooms;
    for (int rx = 0; rx < ROOM_GRID; ++rx)
      for (int rz = 0; rz < ROOM_GRID; ++rz) {
        const int m = file.rooms[rx][rz].model;
        if (m >= 0) budget[m] = std::min(budget[m], least[m] + share);
      }
  }
  layouts->assign(models, RoomLayout{});
  for (size_t m = 0; m < models; ++m) {
    Builder b(world.models[m], world.needs[m], problems, &(*layouts)[m]);
    b.lay_corridors();
    b.furnish(budget[m]);
  }
  return problems->size() == before;
}
