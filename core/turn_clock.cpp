// The turn clock and the day clock. A turn counts its frames while the
// heroine and the enemies act; at its end the day moves on one turn and
// everything that goes by turns takes its step: clock messages and limits,
// hunger, statuses, buffs and shields, the gold trial, encounters, the
// enemies' settling and the hazards of the floor.
#include "core/turn_clock.h"

#include <cmath>
#include <cstdlib>

#include "actors/effects.h"
#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "actors/turn_start.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "interface/popups.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/camera.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/dialogue.h"

float turn_timer;
uint8_t turn_started;
uint8_t turn_running;
int8_t battle_counter;
float player_turn_start_y;
int8_t return_home_state;

namespace {

// ---- helpers ---------------------------------------------------------------

bool is_multiple_of(float value, float step) { return std::fmod(value, step) == 0.0f; }

void post_field_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

const float* heroine_position(void) { return model_slots[MODEL_SLOT_PLAYER_BODY].position; }

// The floor height of a cell: one level is 300 units; water lies at 0.
float cell_floor_y(int32_t x, int32_t z) {
  int32_t h = get_cell_height(x, z);
  if (h == HEIGHT_WATER) return 0.0f;
  return (float)((int32_t)(h * 0.1) * 300);
}

void shake_camera(void) {
  screen_shake_kind = 1;
  screen_shake_frames = 32;
}

// Floors whose clock stands still just before midnight.
bool clock_is_held_here(void) { return map_pp[11] == 5 || map_pp[11] == 6 || map_pp[6] == 125; }

// ---- during the turn --------------------------------------------------------

// The three turrets of the castle grounds take turns: one fires each turn
// unless a stone has been set into its cell.
struct Turret {
  float phase;
  int32_t cell_x, cell_z;
  float z;
  int32_t damage;
};

const Turret turrets[] = {
    {0.0f, 3, 8, 600.0f, 2},
    {1.0f, 3, 6, -600.0f, 3},
    {2.0f, 3, 4, -1800.0f, 1},
};

const int32_t TURRET_PROJECTILE = 15;  // flies along +x
const int32_t TURRET_ATTRIBUTE = 3;    // wind
const int32_t STONE_SET_IN_TURRET = 22;

void fire_turrets(void) {
  if (current_area != AREA_CASTLE_GROUNDS || current_floor != 0) return;
  if (srpg[5] != 20 && srpg[5] != 21) return;
  if (current_room_x != 0 || current_room_z != 0) return;
  for (const Turret& t : turrets) {
    if (!is_multiple_of(day_clock + t.phase, 3.0f)) continue;
    if (get_cell_height(t.cell_x, t.cell_z) == STONE_SET_IN_TURRET) continue;
    sound_effect_request = SE_TAMA_W;
    fire_projectile(TURRET_PROJECTILE, -2400.0f, 550.0f, t.z, t.damage, 0, TURRET_ATTRIBUTE);
  }
}

// Poison never takes an enemy's last eighth: the enemy's own controller
// finishes an enemy at or below it.
void poison_enemies(void) {
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    if (enemy_kind[k] <= 0 || enemy_flags[k][1] == 0) continue;
    int32_t eighth = enemy_max_hp[k] / 8;
    if (enemy_hp[k] <= eighth) continue;
    enemy_flags[k][1] -= 1;
    Vector3 screen = WorldToScreen(Vector3{enemy_x[k], enemy_y[k] + 100.0f, enemy_z[k]});
    if (screen.z > 0.0f && screen.z < 1.0f)
      add_number_popup((int)screen.x - 80, (int)screen.y, eighth, 0);
    enemy_hp[k] -= eighth;
    add_effect(EFFECT_POISON_MARK, enemy_x[k], enemy_y[k] + 600.0f, enemy_z[k]);
  }
}

// Something still moves: an enemy in its turn wait or (outside the screens)
// falling, a projectile with frames to fly, or the heroine's animation 14.
bool turn_must_wait(void) {
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    if (enemy_kind[k] <= 0) continue;
    if (twait[k] != 0) return true;
    if (enemy_fall_state[k] != 0 && menu_open == 0) return true;
  }
  for (int p = 0; p < PROJECTILE_COUNT; ++p)
    if (projectiles.kind[p] > 0 && projectiles.move_frames[p] > 0) return true;
  return model_slots[MODEL_SLOT_PLAYER_BODY].animation_id == 14;
}

// ---- day clock --------------------------------------------------------------

const int32_t ANY_AREA = -1;

struct ClockMessage {
  int32_t clock;
  int32_t area;
  const char* text;
};

const ClockMessage clock_messages[] = {
    {CLOCK_NOON, ANY_AREA, "正午になった"},
    {CLOCK_SUNSET, ANY_AREA, "日が沈み始めた"},
    {CLOCK_NIGHT, ANY_AREA, "夜になった"},
    {CLOCK_SHIP_WARNING_1, AREA_SHIP, "午後１０時まであと１００ターン"},
    {CLOCK_SHIP_WARNING_2, AREA_SHIP, "午後１０時まであと３０ターン"},
    {CLOCK_MIDNIGHT_WARNING_1, ANY_AREA, "夜中の０時まであと２００ターン"},
    {CLOCK_MIDNIGHT_WARNING_2, ANY_AREA, "夜中の０時まであと１００ターン"},
    {CLOCK_MIDNIGHT_WARNING_3, ANY_AREA, "夜中の０時まであと５０ターン"},
    {CLOCK_SLEEPY_1, ANY_AREA, "なんだか眠くなってきた"},
    {CLOCK_SLEEPY_2, ANY_AREA, "とても眠たくなってきた"},
};

// The clock at which the heroine collapses at every turn end, by area.
struct CollapseLimit {
  int32_t area;
  int32_t clock;
};

const CollapseLimit collapse_limits[] = {
    {ANY_AREA, CLOCK_MIDNIGHT},
    {AREA_MOON_GARDEN, CLOCK_MOON_GARDEN_LIMIT},
    {AREA_SHIP, CLOCK_SHIP_LIMIT},
};

int32_t find_collapse_limit(int32_t area) {
  int32_t limit = CLOCK_MIDNIGHT;
  for (const CollapseLimit& row : collapse_limits)
    if (row.area == ANY_AREA || row.area == area) limit = row.clock;
  return limit;
}

// In the moon garden midnight does not end the day: the heroine starts over
// at level 1 and a new weekday begins while the night goes on.
void run_moon_garden_midnight(void) {
  post_field_message("夜中の０時を迎えた");
  player_level = 1;
  player_aether_exp = 0;
  player_max_hp_base = 16;
  player_hp = max_hp();
  player_str_base = 2;
  player_mag_base = 2;
  weekday += 1;
  if (weekday > 7) {
    weekday = 1;
    if (week_number < WEEK_NUMBER_MAX) week_number += 1;
  }
  shake_camera();
  sound_effect_request = SE_MIUMAGIC;
}

// ---- the heroine ------------------------------------------------------------

void mark_seen_around_heroine(void) {
  for (int32_t x = player_cell_x - 4; x <= player_cell_x + 4; ++x)
    for (int32_t z = player_cell_z - 4; z <= player_cell_z + 4; ++z) set_cell_seen(x, z, 1);
}

// Heavy weapons make her hungry faster; a turn always costs at least 1.
void apply_hunger(void) {
  if (player_satiety > 0 && day_clock >= 0.0f) player_satiety -= equipment_weight + 10;
}

// The statuses in their countdown order, with the marker each shows while
// none of the statuses in `hidden_by` is left (poison's mark always shows).
struct StatusRow {
  StatusEffect status;
  int32_t marker;  // 0 none
  float marker_height;
  uint8_t hidden_by;  // bit per StatusEffect
};

constexpr uint8_t bit(StatusEffect s) { return (uint8_t)(1u << s); }

const StatusRow status_rows[] = {
    {STATUS_POISON, EFFECT_POISON_MARK, 600.0f, 0},
    {STATUS_WEAKNESS, EFFECT_WEAKNESS_MARK, 500.0f,
     (uint8_t)(bit(STATUS_POISON) | bit(STATUS_SEAL) | bit(STATUS_CHILL) | bit(STATUS_SLEEP))},
    {STATUS_SEAL, EFFECT_SEAL_MARK, 500.0f,
     (uint8_t)(bit(STATUS_POISON) | bit(STATUS_CHILL) | bit(STATUS_SLEEP))},
    {STATUS_CHILL, EFFECT_SEAL_MARK, 500.0f, (uint8_t)(bit(STATUS_POISON) | bit(STATUS_SLEEP))},
    {STATUS_CONFUSION, 0, 0.0f, 0},
    {STATUS_SLEEP, EFFECT_SLEEP_MARK, 500.0f, bit(STATUS_POISON)},
    {STATUS_PARALYSIS, 0, 0.0f, 0},
};

bool any_status_left(uint8_t statuses) {
  for (int s = 0; s < STATUS_COUNT; ++s)
    if ((statuses & (1u << s)) && status_turns[s] > 0) return true;
  return false;
}

void count_down_statuses(void) {
  if (day_clock < 0.0f || return_home_state != RETURN_HOME_NONE) return;
  const float* p = heroine_position();
  for (const StatusRow& row : status_rows) {
    if (status_turns[row.status] <= 0) continue;
    status_turns[row.status] -= 1;
    if (row.status == STATUS_POISON) {
      int32_t eighth = max_hp() / 8;
      add_number_popup(270, 240, eighth, 1);
      player_hp -= eighth;  // the field frame keeps HP from going below 0
    }
    if (row.marker != 0 && !any_status_left(row.hidden_by))
      add_effect(row.marker, p[0], p[1] + row.marker_height, p[2]);
  }
}

void count_down_buff(void) {
  if (buff_kind <= 0 || day_clock < 0.0f) return;
  if (buff_kind == BUFF_REGEN) {
    int32_t eighth = max_hp() / 8;
    add_number_popup(280, 240, eighth, 2);
    player_hp += eighth;
    if (player_hp > max_hp()) player_hp = max_hp();
  }
  // The turns are an unsigned byte.
  buff_turns = (int8_t)(uint8_t)((uint8_t)buff_turns - 1u);
  if (buff_turns == 0) buff_kind = BUFF_NONE;
}

void count_down_shield(void) {
  if (shield_kind <= 0 || day_clock < 0.0f) return;
  shield_turns -= 1;
  if (shield_turns <= 0) shield_kind = SHIELD_NONE;
}

// ---- enemies ----------------------------------------------------------------

const int32_t GOLD_TRIAL_KIND = 100;
const int8_t GOLD_TRIAL_WAITING = 101, GOLD_TRIAL_SHOWN = 102;

// Where the gold trial appears, by weekday.
struct GoldTrialCell {
  int8_t weekday;
  int32_t area, floor, x, z;
};

const GoldTrialCell gold_trial_cells[] = {
    {1, AREA_CASTLE_GROUNDS, 0, 37, 37}, {2, AREA_OLD_CASTLE, 1, 42, 36},
    {3, AREA_CASTLE_GROUNDS, 0, 56, 55}, {4, AREA_CASTLE_GROUNDS, 0, 7, 52},
    {5, AREA_CASTLE_GROUNDS, 0, 7, 13},  {6, AREA_OLD_CASTLE, 0, 16, 25},
    {7, AREA_OLD_CASTLE, 2, 31, 11},
};

bool gold_trial_on_field(void) {
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k)
    if (enemy_kind[k] == GOLD_TRIAL_KIND) return true;
  return false;
}

// The trial is announced only once its boss stands on the field; with every
// slot taken it tries again at the next turn end.
void summon_gold_trial(void) {
  if (srpg[PROGRESS_MAIN] != GOLD_TRIAL_WAITING || gold_trial_on_field()) return;
  const GoldTrialCell* cell = nullptr;
  for (const GoldTrialCell& row : gold_trial_cells)
    if (row.weekday == weekday) cell = &row;
  if (cell == nullptr || cell->area != current_area || cell->floor != current_floor) return;

  spawn_enemy(GOLD_TRIAL_KIND, (float)cell->x, cell_floor_y(cell->x, cell->z), (float)cell->z,
              180.0f);
  if (scratch_result < 0) return;
  post_field_message("金の試練が現れた！");
  srpg[PROGRESS_MAIN] = GOLD_TRIAL_SHOWN;
  bgm_request = (srpg[5] == 24 && current_area == AREA_CASTLE_GROUNDS && current_floor == 0)
                    ? BGM_BOSS2
                    : BGM_BOSS1;
  if (std::abs(player_cell_x - cell->x) <= 9 && std::abs(player_cell_z - cell->z) <= 9) {
    shake_camera();
    sound_effect_request = SE_BAJYOGON2;
  }
}

bool encounter_due(void) {
  int32_t interval = map_pp[6];
  if (interval != 0 && interval < 100 && is_multiple_of(day_clock, (float)interval)) return true;
  return interval == 125 && current_area == AREA_FIRE_SANCTUARY && current_floor == 41;
}

// Wraps a coordinate that wandered far off the floor back onto it, then keeps
// it one cell inside the edge.
int32_t settle_encounter_coordinate(int32_t v) {
  if (v < -8) v = 11;
  if (v > 67) v = 48;
  if (v < 1) v = 1;
  if (v > 58) v = 58;
  return v;
}

// A random enemy appears about ten cells away on a side chosen by the
// animation clock, facing the heroine's way.
void roll_encounter(void) {
  if (!encounter_due()) return;
  int32_t px = player_cell_x, pz = player_cell_z;
  float a = anim_clock;
  float facing = 180.0f;
  if (a > 15.0f) facing = 90.0f;
  if (a > 30.0f) facing = 270.0f;
  if (a > 45.0f) facing = 0.0f;
  int32_t x = px, z = pz;
  if (a < 15.0f) z = pz - 10;
  else if (a < 30.0f) z = pz + 10;
  else if (a < 45.0f) x = px - 10;
  else x = px + 10;

  bool found = false;
  for (int attempt = 0; attempt < 7 && !found; ++attempt) {
    x += GetRandomUpTo(4) - 2;
    z += GetRandomUpTo(4) - 2;
    x = settle_encounter_coordinate(x);
    z = settle_encounter_coordinate(z);
    check_cell_occupied(-5, x, z);
    int32_t o = get_cell_object(x, z);
    found = get_cell_height(x, z) < 100 && scratch_floats[1] == 0.0f &&
            (o == 0 || (o >= OBJ_ITEM_BASE && o <= 4000));
  }

  int32_t kind = 0;
  pick_encounter_enemy(GetRandomUpTo(15), current_area, current_floor, x, z, px, pz,
                       (int32_t)day_clock, battle_counter, &kind);
  scratch_floats[0] = (float)kind;
  if (!found || kind < 1) return;
  spawn_enemy(kind, (float)x, cell_floor_y(x, z), (float)z, facing);
  int32_t slot = scratch_result;
  if (slot < 0 || slot >= ENEMY_SLOT_COUNT) return;
  sound_effect_request = SE_HOUKOU;
  add_effect(EFFECT_LARGE_BURST, enemy_x[slot], enemy_y[slot] + 400.0f, enemy_z[slot]);
}

// Every enemy stands on its cell's centre for the next turn; common enemies
// left far behind are dropped quietly.
void settle_enemies(void) {
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) {
    place_actor_at_cell(3, k, enemy_cell_x[k], enemy_cell_z[k]);
    if (enemy_state[k] != -5) enemy_state[k] = 0;
    enemy_step_target_x[k] = (int8_t)255;
    enemy_step_target_z[k] = (int8_t)255;
    bool common = enemy_kind[k] >= 1 && enemy_kind[k] <= 79;
    if (common && (std::abs(enemy_cell_x[k] - player_cell_x) >= 24 ||
                   std::abs(enemy_cell_z[k] - player_cell_z) >= 24))
      enemy_kind[k] = 0;
  }
}

// ---- hazards ----------------------------------------------------------------

const int32_t HAZARD_TOWARD_LOWER_Z = 102, HAZARD_TOWARD_HIGHER_Z = 108;
const int32_t HAZARD_FIRST = 101, HAZARD_LAST = 109;

// Hazards creep one cell a turn over level ground; one that cannot go on is
// gone. A moved hazard is marked negative until the pass is over, so it is
// not moved twice.
void move_hazards(void) {
  for (int32_t x = 0; x < FLOOR_CELLS; ++x)
    for (int32_t z = 0; z < FLOOR_CELLS; ++z) {
      int32_t o = object_grid[x][z];
      if (o == HAZARD_TOWARD_LOWER_Z) {
        bool stepped_into = player_previous_cell[0] == x && player_previous_cell[2] == z - 1 &&
                            player_cell_z > player_previous_cell[2];
        if (stepped_into) continue;
        object_grid[x][z] = 0;
        if (z > 0 && get_cell_height(x, z - 1) == 0) set_cell_object(x, z - 1, -o);
      } else if (o == HAZARD_TOWARD_HIGHER_Z) {
        object_grid[x][z] = 0;
        if (z < FLOOR_CELLS - 1 && get_cell_height(x, z + 1) == 0) set_cell_object(x, z + 1, -o);
      }
    }

  // The moves are complete; every fourth turn each 's' wall lets a new
  // hazard out onto the free level ground in front of it.
  bool release = is_multiple_of(day_clock, 4.0f);
  for (int32_t x = 0; x < FLOOR_CELLS; ++x)
    for (int32_t z = 0; z < FLOOR_CELLS; ++z) {
      // A code below every object code is no mark of a move: it is cleared
      // (negating it could overflow).
      const int32_t o = object_grid[x][z];
      if (o < 0) object_grid[x][z] = o >= -OBJ_FIXTURE_LAST ? -o : OBJ_NONE;
      if (release && height_grid[x][z] == HEIGHT_WALL_112 && z > 0 &&
          get_cell_height(x, z - 1) == 0 && get_cell_object(x, z - 1) == 0)
        set_cell_object(x, z - 1, HAZARD_TOWARD_LOWER_Z);
    }
}

void touch_hazard(void) {
  int32_t o = get_cell_object(player_cell_x, player_cell_z);
  if (o < HAZARD_FIRST || o > HAZARD_LAST) return;
  add_number_popup(480, 360, 2, 1);
  sound_effect_request = SE_KAN;
  set_cell_object(player_cell_x, player_cell_z, 0);
  player_hp -= 2;
  if (player_hp < 0) player_hp = 0;
}

}  // namespace

void advance_turn(void) {
  turn_timer += 1.0f;
  turn_running = 1;
  if (turn_timer == 2.0f) fire_turrets();
  if (turn_timer == 3.0f) poison_enemies();
  if (turn_must_wait() && turn_timer >= TURN_LENGTH) turn_timer = TURN_HOLD;
  if (turn_timer >= TURN_LENGTH) end_turn();
}

void apply_clock_events(void) {
  for (const ClockMessage& m : clock_messages)
    if (day_clock == (float)m.clock && (m.area == ANY_AREA || m.area == current_area))
      post_field_message(m.text);
  if (day_clock == (float)CLOCK_MIDNIGHT && current_area == AREA_MOON_GARDEN)
    run_moon_garden_midnight();
}

void end_turn(void) {
  turn_timer = 0.0f;
  turn_started = 0;
  if (day_clock >= 0.0f) day_clock += 1.0f;
  step_direction = 0;
  item_in_use = -1;
  player_turn_start_y = heroine_position()[1];
  if (return_home_state == RETURN_HOME_ITEM_USED) return_home_state = RETURN_HOME_NEXT_CHANCE;
  if (clock_is_held_here() && day_clock >= (float)CLOCK_HOLD) day_clock = (float)CLOCK_HOLD;
  turn_running = 0;
  pending_action = 0;
  if (map_pp[6] == 125) battle_counter -= 1;

  if (message_active == 0 && day_clock >= (float)find_collapse_limit(current_area)) player_hp = 0;
  if (day_clock >= (float)CLOCK_FOG_RETINT_START && day_clock <= (float)CLOCK_NIGHT)
    set_fog_colour(25);
  apply_clock_events();

  mark_seen_around_heroine();
  apply_hunger();
  count_down_statuses();
  count_down_buff();
  count_down_shield();

  summon_gold_trial();
  roll_encounter();
  settle_enemies();

  move_hazards();
  touch_hazard();
}
