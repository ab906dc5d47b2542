// Terrain affinity: what the four elements amount to at a cell. Stones weigh
// more the nearer they lie, opposite elements cancel, and some areas lean
// toward an element of their own.
#include "actors/terrain.h"

#include "core/player_state.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"

int32_t terrain_affinity[4];

namespace {

enum { FIRE = 0, WATER = 1, WIND = 2, EARTH = 3 };

// Rows dz = -3..3, columns dx = -3..3.
const int8_t proximity_weights[7][7] = {
    {0, 0, 1, 1, 1, 0, 0}, {0, 1, 2, 3, 2, 1, 0}, {1, 2, 4, 5, 4, 2, 1}, {1, 3, 5, 6, 5, 3, 1},
    {1, 2, 4, 5, 4, 2, 1}, {0, 1, 2, 3, 2, 1, 0}, {0, 0, 1, 1, 1, 0, 0},
};

struct RingOffset {
  int8_t dx, dz;
};

const RingOffset ring_offsets[RING_CODE_COUNT] = {
    {0, 0},                                                                      // 0
    {0, 1},   {1, 0},   {0, -1},  {-1, 0},                                       // 1..4
    {1, 1},   {1, -1},  {-1, -1}, {-1, 1},                                       // 5..8
    {0, 2},   {2, 0},   {0, -2},  {-2, 0},                                       // 9..12
    {1, 2},   {2, 1},   {2, -1},  {1, -2},  {-1, -2}, {-2, 1},  {-2, -1}, {-1, 2},  // 13..20
    {0, 3},   {3, 0},   {0, -3},  {-3, 0},                                       // 21..24
    {1, 3},   {2, 2},   {3, 1},   {3, -1},  {2, -2},  {1, -3},  {-1, -3}, {-2, -2},
    {-3, -1}, {-3, 1},  {-2, 2},  {-1, 3},                                       // 25..36
    {0, 4},   {4, 0},   {0, -4},  {-4, 0},                                       // 37..40
};

// What an object near the cell adds: the element and whether the weight is halved.
struct NearbyObject {
  int32_t object;
  int8_t element;
  uint8_t halved;
};

const NearbyObject nearby_objects[] = {
    {21, FIRE, 0},  {22, WATER, 0}, {23, WIND, 0},  {24, EARTH, 0},  // spirit stones
    {31, WIND, 1},                                                   // a magic circle's stone
    {11, FIRE, 1},  {12, WATER, 1}, {13, WIND, 1},  {14, EARTH, 1},  // spirits
};

// Area and floor leanings, added after the cancelling.
struct AreaBonus {
  int32_t area, floor_lo, floor_hi;
  int8_t element;
  int8_t amount;
  uint8_t per_floor;  // 1: the amount is floor + 1 (the labyrinth deepens toward earth)
};

const AreaBonus area_bonuses[] = {
    {AREA_WATER_HALL, INT32_MIN, INT32_MAX, WATER, 1, 0},
    {AREA_CAVE, 3, 3, EARTH, 1, 0},
    {AREA_FIRE_SANCTUARY, 1, 2, FIRE, 2, 0},
    {AREA_FIRE_SANCTUARY, 0, 0, FIRE, 4, 0},
    {AREA_WIND_TOWER, 1, 5, WIND, 2, 0},
    {AREA_WIND_TOWER, 11, 16, WIND, 1, 0},
    {AREA_LABYRINTH, INT32_MIN, INT32_MAX, EARTH, 1, 1},
    {AREA_SHIP, 0, 0, WIND, 3, 0},
    {AREA_SHIP, 7, 7, WIND, 3, 0},
    {AREA_SHIP, 9, 9, WIND, 3, 0},
    {AREA_SHIP, 1, 1, FIRE, 4, 0},
    {AREA_SHIP, 2, 2, WATER, 4, 0},
    {AREA_SHIP, 3, 3, WIND, 4, 0},
    {AREA_SHIP, 4, 4, EARTH, 4, 0},
};

// On the grand trial's last floor the field takes the element of the trial's
// current form: that element 10, its opposite -10.
const int32_t GRAND_TRIAL_AREA = AREA_SHIP, GRAND_TRIAL_FLOOR = 11;
const int32_t GRAND_TRIAL_FORM_ROW = 1590, GRAND_TRIAL_FORM_COLUMN = 15;

struct TrialForm {
  int8_t strong, weak;
};

const TrialForm trial_forms[4] = {{FIRE, WATER}, {WATER, FIRE}, {WIND, EARTH}, {EARTH, WIND}};

void add_nearby_stones(int32_t x, int32_t z) {
  for (int32_t dz = -3; dz <= 3; ++dz)
    for (int32_t dx = -3; dx <= 3; ++dx) {
      if (!is_floor_cell(x + dx, z + dz)) continue;
      int32_t w;
      get_proximity_weight(dx, dz, &w);
      int32_t o = get_cell_object(x + dx, z + dz);
      for (const NearbyObject& n : nearby_objects)
        if (n.object == o) terrain_affinity[n.element] += n.halved ? (int32_t)(w * 0.5) : w;
    }
}

void add_own_cell(int32_t x, int32_t z) {
  int32_t h = get_cell_height(x, z);
  if (h >= 22 && h <= 92 && h % 10 == 2) terrain_affinity[EARTH] += 8;  // a double-marker floor
  if (h == HEIGHT_LOW_STEP) terrain_affinity[WATER] += 8;
  if (get_cell_object(x, z) == 32) terrain_affinity[FIRE] += 8;
}

void add_area_bonus(void) {
  for (const AreaBonus& b : area_bonuses)
    if (b.area == current_area && current_floor >= b.floor_lo && current_floor <= b.floor_hi)
      terrain_affinity[b.element] += b.per_floor ? current_floor + b.amount : b.amount;
  if (current_area == GRAND_TRIAL_AREA && current_floor == GRAND_TRIAL_FLOOR) {
    int32_t form = object_state_table[GRAND_TRIAL_FORM_ROW][GRAND_TRIAL_FORM_COLUMN];
    if (form >= 1 && form <= 4) {
      terrain_affinity[trial_forms[form - 1].strong] = 10;
      terrain_affinity[trial_forms[form - 1].weak] = -10;
    }
  }
}

}  // namespace

void get_proximity_weight(int32_t dx, int32_t dz, int32_t* weight) {
  *weight = 0;
  if (dx >= -3 && dx <= 3 && dz >= -3 && dz <= 3) *weight = proximity_weights[dz + 3][dx + 3];
}

void get_ring_cell_offset(int32_t code, int32_t* dx, int32_t* dz) {
  if (code < 0 || code >= RING_CODE_COUNT) return;
  *dx = ring_offsets[code].dx;
  *dz = ring_offsets[code].dz;
}

void compute_terrain_affinity(int32_t x, int32_t z) {
  for (int32_t& t : terrain_affinity) t = 0;
  if (home_backdrop == 1) return;
  add_nearby_stones(x, z);
  add_own_cell(x, z);
  terrain_affinity[FIRE] -= terrain_affinity[WATER];
  terrain_affinity[WATER] = -terrain_affinity[FIRE];
  terrain_affinity[WIND] -= terrain_affinity[EARTH];
  terrain_affinity[EARTH] = -terrain_affinity[WIND];
  add_area_bonus();
}
