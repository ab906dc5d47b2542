// Strikes on map objects: what the heroine's melee strike does to the cell in
// front of her once its swing is over. Statues and doors answer, walls of
// elemental power break when the story allows, stones are pushed, spirit
// stones and spirits are gathered, chests open, stone blocks give up their
// stones, and the selected spirit stone is set into the floor.
#include "core/object_strikes.h"

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "interface/popups.h"
#include "interface/screens.h"

int8_t statue_knockdown;

namespace {

enum {
  OBJ_MOON_STATUE = 61,
  OBJ_MOON_DOOR = 62,
  OBJ_STONE_BARRIER = 63,
  OBJ_SOURCE_STONE = 64,
  OBJ_PUSHABLE_STONE = 65,
  OBJ_STONE_ON_EXIT = 66,
  OBJ_AETHER_WALL = 77,
  OBJ_FIRE_FLOAT_FLOOR = 32,
  OBJ_CHEST_LAST = 6000,
  OBJ_EQUIPMENT_CHEST_FIRST = 5001,
};
// The cell type the moon garden's open door is drawn with.
enum { CELL_OPEN_MOON_DOOR = 60 };
// Fixed cells of the object-state table this stage writes.
enum {
  FLAG_ROW = 1590,
  EXIT_STONE_COLUMN = 5,  // a stone pushed onto the wind tower's exit
  SOURCE_STONE_COLUMN = 14,
};

const char* const BAG_FULL = "これ以上精霊石を持てない";
const char* const STONE_REMOVED = "魔法陣から精霊石を取り外した";

// The strike's cell and what lies on it; `done` once a step has acted.
struct Strike {
  int32_t x, z;
  int32_t dx, dz;
  int32_t o, h, t;
  int32_t floor_class;
  bool done;
};

void show_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

void shake_screen(void) {
  screen_shake_kind = 1;
  screen_shake_frames = 12;
}

bool stone_bag_full(void) {
  int32_t carried = 0;
  for (int k = STONE_WHITE; k <= STONE_EARTH; ++k) carried += spirit_stones[k];
  return carried >= spirit_stones[STONE_LIMIT];
}

void add_stone(int32_t kind, int32_t n) { spirit_stones[kind] = (int8_t)(spirit_stones[kind] + n); }

float cell_centre(int32_t cell, int32_t room) { return (float)((cell - room * 15) * 600 - 4200); }

// An effect over the struck cell's floor as it is now (water counts as 0).
void add_cell_effect(const Strike& s, int32_t kind, float offset) {
  add_effect(kind, cell_centre(s.x, current_room_x), get_cell_floor_height(s.x, s.z) + offset,
             cell_centre(s.z, current_room_z));
}

void add_cell_effect_at(const Strike& s, int32_t kind, float y) {
  add_effect(kind, cell_centre(s.x, current_room_x), y, cell_centre(s.z, current_room_z));
}

void set_object(Strike& s, int32_t o) {
  s.o = o;
  set_cell_object(s.x, s.z, o);
}

void set_height(Strike& s, int32_t h) {
  s.h = h;
  set_cell_height(s.x, s.z, h);
}

// The other circle of the magic circle on the struck cell: its gmikp byte
// becomes `active`, and when it lies on this floor its cell type `type`.
// False when the circle has no link (then nothing changes).
bool set_warp_link(const Strike& s, int32_t active, int32_t type) {
  int32_t area, floor, x, z, index;
  if (lookup_warp_link(current_area, current_floor, s.x, s.z, &area, &floor, &x, &z, &index) == 0)
    return false;
  if (index >= 0 && index < (int32_t)(sizeof gmikp)) gmikp[index] = (int8_t)active;
  if (area == current_area && floor == current_floor) set_cell_type(x, z, type);
  return true;
}

// ---- statues, doors, walls and stones (61..77) --------------------------------------------

struct ElementalWall {
  int32_t object;
  int8_t progress;  // the srpg byte that must reach the threshold
  int8_t threshold;
  const char* blocked;
  const char* broken;
};

const ElementalWall elemental_walls[] = {
    {71, 3, 50, "火の魔力壁が道を塞いでいる", "火の魔力壁を吹き飛ばした"},
    {72, 4, 20, "水の魔力壁が道を塞いでいる", "水の魔力壁を吹き飛ばした"},
    {73, 5, 40, "風の魔力壁が道を塞いでいる", "風の魔力壁を吹き飛ばした"},
    {74, 7, 20, "土の魔力壁が道を塞いでいる", "土の魔力壁を吹き飛ばした"},
    {75, 0, 80, "金の魔力壁が道を塞いでいる", "金の魔力壁を吹き飛ばした"},
};

// The source stones of the ship's fifth floor: breaking one in a room
// records it and wakes a spirit beside it.
struct SourceStone {
  int8_t room_x, room_z;
  int16_t row;
  int8_t spirit;
  int8_t dz;
};

const SourceStone source_stones[] = {
    {0, 3, 1591, 11, 1},
    {0, 1, 1592, 12, -1},
    {2, 3, 1593, 13, 1},
    {2, 1, 1594, 14, -1},
};

void break_source_stone(Strike& s) {
  show_message("源の石を破壊した！");
  set_object(s, OBJ_NONE);
  sound_effect_request = SE_THUNDER;
  shake_screen();
  add_cell_effect(s, EFFECT_SPARK, 300.0f);
  if (current_area != AREA_SHIP || current_floor != 5) return;
  for (const SourceStone& r : source_stones) {
    if (r.room_x != current_room_x || r.room_z != current_room_z) continue;
    object_state_table[r.row][SOURCE_STONE_COLUMN] = 1;
    set_cell_object(s.x, s.z + r.dz, r.spirit);
  }
}

// The stone moves one cell on, onto level, free, empty ground only.
void push_stone(Strike& s) {
  const int32_t bx = s.x + s.dx, bz = s.z + s.dz;
  if (!is_floor_cell(bx, bz) || get_cell_object(bx, bz) != OBJ_NONE) return;
  const int32_t level = (int32_t)(model_slots[MODEL_SLOT_PLAYER_BODY].position[1] / 300.0f);
  check_step_limited(bx, bz, level, 1);
  if (scratch_floats[0] != 0.0f) return;
  check_cell_occupied(-1, bx, bz);
  if (scratch_floats[1] != 0.0f) return;
  show_message("石を動かした");
  set_object(s, OBJ_NONE);
  set_cell_object(bx, bz, get_cell_type(bx, bz) == CELL_EXIT ? OBJ_STONE_ON_EXIT : OBJ_PUSHABLE_STONE);
  shake_screen();
}

void strike_fixture(Strike& s) {
  if (s.done || s.o < OBJ_MOON_STATUE || s.o > OBJ_AETHER_WALL) return;
  s.done = true;
  switch (s.o) {
    case OBJ_MOON_STATUE: show_message("月の像は静かにたたずんでいる"); return;
    case OBJ_MOON_DOOR:
      if (current_area != AREA_MOON_GARDEN || current_floor != 0) return;
      if (day_clock >= 1200.0f) {
        show_message("扉は静かに開いた");
        shake_screen();
        set_object(s, OBJ_NONE);
        set_cell_type(s.x, s.z, CELL_OPEN_MOON_DOOR);
      } else {
        show_message("扉は夜にしか開かないようだ");
      }
      return;
    case OBJ_STONE_BARRIER: show_message("精霊石のようなものが道をふさいでいる"); return;
    case OBJ_SOURCE_STONE: break_source_stone(s); return;
    case OBJ_PUSHABLE_STONE: push_stone(s); return;
    case OBJ_STONE_ON_EXIT:
      set_object(s, OBJ_NONE);
      if (current_area == AREA_WIND_TOWER) object_state_table[FLAG_ROW][EXIT_STONE_COLUMN] = 1;
      shake_screen();
      sound_effect_request = SE_BAJYOGON2;
      add_cell_effect(s, EFFECT_LARGE_BURST, 300.0f);
      return;
    case OBJ_AETHER_WALL:
      show_message("エーテルの壁を回収した");
      sound_effect_request = SE_TAMA_W;
      set_object(s, OBJ_NONE);
      player_aether_exp += 50;
      return;
    default: break;
  }
  for (const ElementalWall& w : elemental_walls) {
    if (w.object != s.o) continue;
    if (srpg[w.progress] < w.threshold) {
      show_message(w.blocked);
    } else {
      show_message(w.broken);
      sound_effect_request = SE_TAMA_W;
      set_object(s, OBJ_NONE);
    }
  }
}

// ---- spirit stones lying on the floor or set in it (21..35) ----------------------------------

struct LooseStone {
  int32_t object;
  int8_t stone;
  int8_t effect;
};

const LooseStone loose_stones[] = {
    {21, STONE_FIRE, 40},
    {22, STONE_WATER, 22},
    {23, STONE_WIND, 23},
    {24, STONE_EARTH, 24},
};

void take_spirit_stone(Strike& s) {
  if (s.done || s.o < OBJ_SPIRIT_STONE || s.o > OBJ_WATER_STONE) return;
  if (stone_bag_full()) {
    show_message(BAG_FULL);
    s.done = true;
    return;
  }
  for (const LooseStone& l : loose_stones) {
    if (l.object != s.o) continue;
    set_object(s, OBJ_NONE);
    add_stone(l.stone, 1);
    add_cell_effect(s, l.effect, 300.0f);
    s.done = true;
  }
  if (s.done) {
    sound_effect_request = SE_HOKAKU;
    return;
  }
  switch (s.o) {
    case OBJ_WARP_STONE:
      // The wind stone of a flight circle: the circle stops.
      set_object(s, OBJ_NONE);
      add_stone(STONE_WIND, 1);
      set_warp_link(s, 0, CELL_PLAIN);
      show_message(STONE_REMOVED);
      add_cell_effect(s, 23, 600.0f);
      break;
    case OBJ_FIRE_FLOAT_FLOOR:
      set_height(s, 0);
      set_object(s, OBJ_NONE);
      add_stone(STONE_FIRE, 1);
      show_message(STONE_REMOVED);
      add_cell_effect_at(s, 21, 1950.0f);
      break;
    case OBJ_WATER_STONE:
      // The frozen waterway thaws.
      set_object(s, OBJ_NONE);
      add_stone(STONE_WATER, 1);
      set_height(s, HEIGHT_WATER);
      show_message("水の精霊石を回収");
      add_cell_effect_at(s, 32, 200.0f);
      break;
    default: return;
  }
  s.done = true;
  sound_effect_request = SE_HOKAKU;
}

// ---- spirits ------------------------------------------------------------------------------------

const char* const spirit_captured[4] = {"火の精霊を捕獲した", "水の精霊を捕獲した", "風の精霊を捕獲した",
                                         "土の精霊を捕獲した"};

// A spirit is caught even with an enemy on its cell; a white stone becomes
// the spirit's stone.
void capture_spirit(Strike& s) {
  if (s.o < OBJ_GATHERED_SPIRIT + 1 || s.o > OBJ_GATHERED_SPIRIT + 4) return;
  if (spirit_stones[STONE_WHITE] <= 0) {
    show_message("捕獲失敗　白色精霊石が足りない");
    s.done = true;
    return;
  }
  const int32_t element = s.o - OBJ_GATHERED_SPIRIT;
  set_object(s, OBJ_NONE);
  sound_effect_request = SE_HOKAKU;
  s.done = true;
  add_stone(element, 1);
  add_stone(STONE_WHITE, -1);
  show_message(spirit_captured[element - 1]);
}

// ---- chests ------------------------------------------------------------------------------------

// A chest opens into what it holds, left lying on its cell.
void open_chest(Strike& s) {
  if (s.done || s.o < OBJ_FIXTURE_FIRST || s.o > OBJ_CHEST_LAST) return;
  set_object(s, s.o >= OBJ_EQUIPMENT_CHEST_FIRST ? s.o - 2000 : s.o - 3000);
  add_cell_effect(s, 20, 300.0f);
  show_message("宝箱を開けた");
  sound_effect_request = SE_KAN2;
  s.done = true;
}

// ---- stone blocks ----------------------------------------------------------------------------

// A moon statue two cells off slides into the cell between, toward the
// struck cell; one that would run into the heroine knocks her down instead.
void slide_moon_statues(const Strike& s) {
  const int32_t sides[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  const bool room[4] = {s.x > 2, s.z > 2, s.x <= 56, s.z <= 56};
  const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  for (int k = 0; k < 4; ++k) {
    if (!room[k]) continue;
    const int32_t mx = s.x + sides[k][0], mz = s.z + sides[k][1];
    const int32_t fx = s.x + 2 * sides[k][0], fz = s.z + 2 * sides[k][1];
    if (get_cell_object(fx, fz) != OBJ_MOON_STATUE || get_cell_object(mx, mz) != OBJ_NONE) continue;
    check_cell_occupied(-2, mx, mz);
    if (scratch_floats[1] == (float)OCCUPANCY_FREE) {
      set_cell_object(mx, mz, OBJ_MOON_STATUE);
      set_cell_object(fx, fz, OBJ_NONE);
    } else if (scratch_floats[1] == (float)OCCUPANCY_HEROINE) {
      statue_knockdown = 1;
      add_effect(EFFECT_LARGE_BURST, p[0] + 250.0f * sides[k][0], p[1] + 300.0f, p[2] + 250.0f * sides[k][1]);
    }
  }
}

void strike_stone_block(Strike& s) {
  if (s.done || !(s.o == OBJ_NONE || s.o > 1000)) return;
  for (int32_t k = 1; k <= 9 && !s.done; ++k) {
    if (s.h == 10 * k + 1) {
      // A white-stone block: the stone comes out and the floor sinks a level.
      s.done = true;
      if (stone_bag_full()) {
        show_message(BAG_FULL);
        continue;
      }
      set_height(s, s.h - 11);
      sound_effect_request = SE_MAGIC3;
      add_stone(STONE_WHITE, 1);
      add_cell_effect(s, 32, 250.0f);
    } else if (s.h == 10 * k + 2 && k >= 2 && s.o > 1000) {
      // An earth block under an item: the stone comes out, the item stays.
      s.done = true;
      if (stone_bag_full()) {
        show_message(BAG_FULL);
        continue;
      }
      set_height(s, s.h - 22);
      add_cell_effect(s, 24, 300.0f);
      sound_effect_request = SE_HOKAKU;
      add_stone(STONE_EARTH, 1);
    } else if (s.h == 10 * k + 2 && k >= 2 && s.o == OBJ_NONE) {
      // A bare earth block falls back into a stone, and moon statues slide.
      set_height(s, s.h - 22);
      sound_effect_request = SE_KAN2;
      s.done = true;
      set_object(s, OBJ_SPIRIT_STONE + 3);
      add_cell_effect(s, EFFECT_LARGE_BURST, 500.0f);
      slide_moon_statues(s);
    }
  }
}

// ---- setting the selected stone ------------------------------------------------------------------

void set_selected_stone(Strike& s) {
  if (s.done || s.o != OBJ_NONE) return;
  const int32_t kind = spirit_stones[STONE_SELECTED];
  // Each stone set spends one of its kind; without one nothing is set.
  if (kind < STONE_WHITE || kind > STONE_EARTH || spirit_stones[kind] <= 0) return;
  bool used = false;
  switch (kind) {
    case STONE_WHITE:
      // One level up; the block carries its stone until struck again.
      if (s.h >= 0 && s.h <= 80 && s.h % 10 == 0) {
        set_height(s, s.h + 11);
        sound_effect_request = SE_MAGIC3;
        used = true;
      }
      break;
    case STONE_FIRE:
      if (s.floor_class != 0) break;
      if (s.t == CELL_FLOAT_FLOOR_SOCKET) {
        set_object(s, OBJ_FIRE_FLOAT_FLOOR);
        set_height(s, 60);
        sound_effect_request = SE_GOU;
        show_message("火の空中床が作動した");
      } else {
        set_object(s, OBJ_SPIRIT_STONE);
        sound_effect_request = SE_GOU;
      }
      used = true;
      break;
    case STONE_WATER:
      if (s.floor_class == 0) {
        set_object(s, OBJ_SPIRIT_STONE + 1);
        sound_effect_request = SE_TAMA_I;
        used = true;
      } else if (s.floor_class == 5 && s.h == HEIGHT_WATER) {
        // The waterway freezes into a path.
        set_object(s, OBJ_WATER_STONE);
        set_height(s, HEIGHT_LOW_STEP);
        sound_effect_request = SE_TAMA_I;
        show_message("水の精霊石で水路を凍らせた");
        add_cell_effect_at(s, 32, 200.0f);
        used = true;
      }
      break;
    case STONE_WIND:
      if (s.floor_class != 0) break;
      if (s.t == CELL_MAGIC_CIRCLE) {
        // The flight circle wakes, and so does the circle it leads to.
        if (!set_warp_link(s, 1, CELL_RETURN_POINT)) break;
        set_object(s, OBJ_WARP_STONE);
        sound_effect_request = SE_TAMA_W;
        show_message("風の飛翔法陣が動き出した");
        used = true;
      } else if (s.t != CELL_RETURN_POINT) {
        set_object(s, OBJ_SPIRIT_STONE + 2);
        sound_effect_request = SE_TAMA_W;
        used = true;
      }
      break;
    case STONE_EARTH:
      if (s.h >= 0 && s.h <= 70 && s.h % 10 == 0) {
        set_height(s, s.h + 22);
        sound_effect_request = SE_MAGIC3;
        used = true;
      } else if (s.h == 80) {
        set_object(s, OBJ_SPIRIT_STONE + 3);
        sound_effect_request = SE_HOKAKU;
        used = true;
      }
      break;
    default: break;
  }
  if (used) add_stone(kind, -1);
}

void resolve_strike(void) {
  compute_player_grid_step();
  Strike s{};
  s.dx = player_facing_step[0];
  s.dz = player_facing_step[1];
  s.x = player_cell_x + s.dx;
  s.z = player_cell_z + s.dz;
  // Beyond the floor's edge there is nothing to strike.
  if (!is_floor_cell(s.x, s.z)) return;
  s.o = get_cell_object(s.x, s.z);
  s.h = get_cell_height(s.x, s.z);
  s.t = get_cell_type(s.x, s.z);
  check_cell_occupied(-1, s.x, s.z);
  s.done = scratch_floats[1] != (float)OCCUPANCY_FREE;
  s.floor_class = classify_floor_code(s.h);
  strike_fixture(s);
  take_spirit_stone(s);
  capture_spirit(s);
  open_chest(s);
  strike_stone_block(s);
  set_selected_stone(s);
}

}  // namespace

void resolve_strike_on_object(void) {
  if (player_strike_state == 0) return;
  // The swing stands still while the actors do (paused, or behind a screen),
  // so the enemies still see every frame of it, the one it hits them on too.
  if (paused != 0 || menu_open != 0) return;
  player_strike_frames -= 1;
  if (player_strike_frames >= 1) return;
  // The strike is over whatever it meets: field input waits for this.
  player_strike_state = 0;
  resolve_strike();
}
