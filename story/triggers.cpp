// Story triggers: where and when the story's events start. While the field is
// idle the fixed rules below are tested in their order, then the trigger table
// for the quest lines, then the event the floor build queued.
#include "story/triggers.h"

#include <cstdint>

#include "actors/enemy_slots.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/screens.h"
#include "story/dialogue.h"

int32_t queued_event_id;

namespace {

constexpr int32_t LO = INT32_MIN;  // an open lower bound
constexpr int32_t HI = INT32_MAX;  // an open upper bound
constexpr int32_t ANY_SCENE = INT32_MIN;

// Values of the floor's scene state (`map_pp`[6]) that events wait for.
enum SceneState {
  SCENE_BATTLE_OVER = 120,
  SCENE_READY = 121,
  SCENE_BATTLE = 125,
};

enum { ENEMY_MOON_TRIAL = 90 };

// One row: the area and floor, the byte's range, the scene state the row
// waits for (ANY_SCENE: none), the cell's ranges, the event and the new byte.
struct TriggerRow {
  int8_t area, floor;
  int32_t byte_lo, byte_hi;
  int32_t scene;
  int32_t x_lo, x_hi, z_lo, z_hi;
  int16_t event;
  int16_t new_byte;
};

// Tested top to bottom; a later matching row overrides an earlier one.
const TriggerRow trigger_rows[] = {
    // The wind tower.
    {5, 2, LO, 0, ANY_SCENE, LO, HI, LO, HI, 651, 1},
    {5, 4, LO, 1, ANY_SCENE, LO, HI, LO, HI, 652, 2},
    {5, 3, LO, 2, ANY_SCENE, 31, HI, LO, HI, 653, 3},
    {5, 4, 3, 3, ANY_SCENE, LO, 30, 31, HI, 654, 4},
    {5, 14, LO, 6, ANY_SCENE, LO, HI, LO, HI, 657, 7},
    {5, 5, LO, 7, ANY_SCENE, 21, 21, 41, HI, 658, 8},
    {5, 6, LO, 9, ANY_SCENE, LO, HI, LO, 23, 660, 10},
    {5, 6, 11, 11, ANY_SCENE, LO, HI, LO, 23, 661, 10},
    {5, 6, LO, HI, SCENE_READY, LO, HI, LO, HI, 662, 10},
    {5, 7, LO, 14, ANY_SCENE, LO, HI, LO, HI, 665, 15},
    {11, 5, LO, HI, ANY_SCENE, 11, HI, LO, HI, 676, 40},
    // The fire sanctuary.
    {3, 1, LO, 0, ANY_SCENE, LO, HI, LO, HI, 681, 1},
    {3, 1, LO, 1, ANY_SCENE, LO, HI, 31, HI, 682, 2},
    {3, 2, LO, 2, ANY_SCENE, LO, HI, LO, HI, 683, 3},
    {3, 0, LO, 5, ANY_SCENE, 22, 22, LO, HI, 686, 6},
    {3, 1, LO, 9, ANY_SCENE, LO, HI, 46, HI, 690, 10},
    {3, 1, 11, 11, ANY_SCENE, LO, HI, 46, HI, 691, 10},
    {3, 1, LO, 19, SCENE_READY, LO, HI, LO, HI, 695, 20},
    {3, 40, LO, 34, ANY_SCENE, LO, HI, 7, HI, 701, 35},
    {3, 40, LO, 37, ANY_SCENE, LO, HI, 45, HI, 702, 38},
    {3, 40, 46, 46, ANY_SCENE, LO, HI, 7, HI, 711, 47},
    {3, 41, LO, 39, ANY_SCENE, LO, HI, LO, HI, 703, 40},
    {3, 41, 47, 47, ANY_SCENE, LO, HI, LO, HI, 710, 40},
    // The labyrinth.
    {7, 0, LO, 0, ANY_SCENE, LO, HI, LO, HI, 751, 1},
    {7, 0, LO, 1, ANY_SCENE, 22, 22, 26, HI, 752, 2},
    {7, 6, LO, 3, ANY_SCENE, LO, HI, 31, HI, 754, 4},
    {7, 7, LO, 4, ANY_SCENE, LO, HI, LO, HI, 755, 5},
    {7, 7, LO, 7, ANY_SCENE, LO, 6, 40, 40, 758, 8},
    {7, 8, LO, 9, ANY_SCENE, LO, HI, 7, HI, 760, 10},
    {7, 8, 11, 11, ANY_SCENE, LO, HI, 7, HI, 761, 10},
    {7, 8, LO, 19, SCENE_READY, LO, HI, LO, HI, 765, 20},
    // The moon garden.
    {16, 0, LO, 0, ANY_SCENE, LO, HI, LO, HI, 821, 1},
    {16, 0, LO, 1, ANY_SCENE, 22, 22, 9, 9, 845, 2},
    {16, 1, LO, 4, ANY_SCENE, LO, HI, LO, HI, 822, 5},
    {16, 2, LO, 5, ANY_SCENE, LO, HI, LO, HI, 823, 6},
    {16, 2, LO, 6, ANY_SCENE, 45, HI, LO, HI, 824, 7},
    {16, 3, LO, 9, ANY_SCENE, LO, HI, LO, HI, 825, 10},
    {16, 3, LO, 19, ANY_SCENE, 45, HI, LO, 29, 830, 20},
    {16, 3, 21, 21, ANY_SCENE, 45, HI, LO, 29, 831, 20},
    {16, 3, LO, HI, SCENE_READY, LO, HI, LO, HI, 835, 25},
    {16, 3, 25, 25, ANY_SCENE, LO, 39, LO, HI, 837, 27},
    {16, 4, 27, 27, ANY_SCENE, LO, HI, LO, HI, 838, 28},
    {16, 3, 28, 28, ANY_SCENE, 31, 44, 32, HI, 839, 29},
    {16, 5, LO, 39, ANY_SCENE, LO, HI, LO, HI, 850, 40},
    {16, 5, 41, 41, ANY_SCENE, LO, HI, LO, HI, 851, 40},
    {16, 5, LO, HI, SCENE_READY, LO, HI, LO, HI, 860, 50},
    {16, 6, LO, HI, ANY_SCENE, LO, HI, LO, HI, 861, 51},
    {16, 10, LO, HI, ANY_SCENE, 37, HI, LO, HI, 862, 52},
    {16, 11, LO, HI, ANY_SCENE, 19, 21, 8, HI, 865, 60},
    // The last chapter, stepped by the main progress byte.
    {5, 20, 113, 113, ANY_SCENE, LO, HI, LO, HI, 2002, 114},
    {1, 55, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2003, 115},
    {35, 50, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2008, 120},
    {11, 10, LO, HI, ANY_SCENE, LO, 8, LO, HI, 2004, 116},
    {11, 11, LO, HI, ANY_SCENE, 12, HI, LO, 8, 2005, 117},
    {11, 12, LO, HI, ANY_SCENE, LO, 8, LO, HI, 2006, 118},
    {11, 13, LO, HI, ANY_SCENE, 12, HI, 7, HI, 2007, 119},
    // The ruins' memory floors.
    {35, 51, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2010, 5},
    {35, 52, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2011, 32},
    {35, 53, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2012, 35},
    {35, 60, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2200, 100},
    {35, 70, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2201, 100},
    {35, 71, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2202, 38},
    {35, 65, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2210, 38},
    // The ship.
    {19, 0, LO, 0, ANY_SCENE, LO, HI, LO, HI, 2009, 1},
    {19, 6, LO, 4, ANY_SCENE, LO, HI, LO, HI, 2021, 5},
    {19, 7, LO, 19, ANY_SCENE, LO, HI, 48, HI, 2030, 20},
    {19, 7, 21, 21, ANY_SCENE, LO, HI, 48, HI, 2031, 20},
    {19, 7, LO, 29, SCENE_READY, LO, HI, LO, HI, 2035, 30},
    {19, 11, LO, 37, ANY_SCENE, LO, HI, 27, HI, 2038, 38},
    {19, 11, LO, 39, ANY_SCENE, LO, HI, 37, HI, 2040, 40},
    {19, 11, 41, 41, ANY_SCENE, LO, HI, 37, HI, 2041, 40},
    {19, 11, LO, HI, SCENE_READY, LO, HI, LO, HI, 2045, 50},
    {19, 12, LO, HI, ANY_SCENE, LO, HI, LO, HI, 2046, 100},
};

bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void start_story_event(int32_t id) {
  event_id = id;
  message_counter = 0;
  message_active = 1;
}

// An event whose rule leaves the rule standing (no progress write of its own,
// or a table row that still matches after its write) relies on its own end
// to move the story or the heroine on. Should it not, it is still played only
// once per stay on a floor and day, never again on the next quiet frame.
struct PlayedEvent {
  int32_t event, area, floor, week, weekday;
};
PlayedEvent standing_rule_event;

bool same_stay(const PlayedEvent& p) {
  return p.area == current_area && p.floor == current_floor && p.week == week_number && p.weekday == weekday;
}

void start_standing_rule_event(int32_t id) {
  if (standing_rule_event.event == id && same_stay(standing_rule_event)) return;
  start_story_event(id);
  standing_rule_event = PlayedEvent{id, current_area, current_floor, week_number, weekday};
}

// The rules marked idle wait until no event has been started this frame either.
bool no_dialogue(void) { return message_active == 0; }

bool at(int32_t area, int32_t floor) { return current_area == area && current_floor == floor; }

bool in_room(int32_t x, int32_t z) { return current_room_x == x && current_room_z == z; }

// The table for one progress byte: its event starts, its new byte is written
// back. The event given is returned for the rules that look at it.
int32_t run_trigger_table(int8_t* byte) {
  int32_t event = -1, new_byte = -1;
  find_story_trigger(current_area, current_floor, player_cell_x, player_cell_z,
                     srpg[PROGRESS_MAIN], *byte, 0, map_pp[6], &event, &new_byte);
  if (event >= 1) {
    int32_t again = -1, unused = -1;
    find_story_trigger(current_area, current_floor, player_cell_x, player_cell_z, srpg[PROGRESS_MAIN],
                       new_byte >= 0 ? (int8_t)new_byte : *byte, 0, map_pp[6], &again, &unused);
    if (again == event)
      start_standing_rule_event(event);
    else
      start_story_event(event);
  }
  if (new_byte >= 0) *byte = (int8_t)new_byte;
  return event;
}

// The gold trial comes only on the floors it can reach and only late enough
// in the day; the later in the week, the earlier it comes.
bool gold_trial_due(void) {
  const int32_t area = current_area, floor = current_floor;
  const bool floor_fits = ((area == 1 || area == 2) && floor >= 0 && floor <= 2) ||
                          (area == 3 && floor <= 2) || area == 4 || area == 6 || area == 7;
  if (!floor_fits) return false;
  if (weekday >= 1 && weekday <= 4) return day_clock >= 600.0f - 100.0f * weekday;
  if (weekday == 5) return day_clock >= 10.0f;
  if (weekday == 6) return day_clock >= 1000.0f;
  if (weekday == 7) return day_clock >= 100.0f;
  return false;
}

bool enemy_slots_empty(void) {
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k)
    if (enemy_kind[k] != 0) return false;
  return true;
}

// The opening on the hill ruins and the first steps on the castle grounds.
void run_opening_rules(void) {
  int8_t& p = srpg[PROGRESS_MAIN];
  const int32_t x = player_cell_x, z = player_cell_z;
  if (at(35, 0)) {
    if (p < 1) { start_story_event(2); p = 1; }
    if (p < 2 && z >= 8 && x >= 2) { start_story_event(3); p = 2; }
    if (p < 3 && z >= 11) { start_story_event(4); p = 3; }
    if (p < 4 && x >= 11) { start_story_event(5); p = 4; }
    if (p == 4 && spirit_stones[STONE_WHITE] == 1) { start_story_event(6); p = 5; }
    if (p == 5 && spirit_stones[STONE_WHITE] == 0) { start_story_event(7); p = 6; }
    // The stone may be set on the corner itself: its event plays first.
    if (p == 6 && x >= 11 && z >= 11 && no_dialogue()) { start_story_event(8); p = 7; }
  }
  // The practice battles: one event per idle frame, in order.
  if (at(35, 1)) {
    if (p < 11 && no_dialogue()) { start_story_event(11); p = 11; }
    if (p == 11 && battle_counter <= 0 && no_dialogue()) { start_story_event(12); p = 12; }
    if (p == 12 && battle_counter <= 0 && no_dialogue()) { start_story_event(13); p = 13; }
    if (p == 13 && battle_counter <= 0 && no_dialogue()) { start_story_event(14); p = 14; }
  }
  if (at(35, 2) && p < 15) { start_story_event(15); p = 15; }
  if (at(1, 0)) {
    if (p < 24) { start_story_event(24); p = 24; }
    if (p < 25 && z >= 17) { start_story_event(25); p = 25; }
    if (p < 26 && z >= 32) { start_story_event(26); p = 26; }
    if (p < 27 && z >= 47) { start_story_event(27); p = 27; }
    if (p < 28 && z >= 54) { start_story_event(28); p = 28; }
    if (p == 28 && (spirit_stones[STONE_FIRE] > 0 || spirit_stones[STONE_WATER] > 0 ||
                    spirit_stones[STONE_WIND] > 0 || spirit_stones[STONE_EARTH] > 0)) {
      start_story_event(29);
      p = 29;
    }
    if (p == 29 && z == 53) { start_story_event(30); p = 30; }
    if (p == 30 && x == 11 && z >= 35 && z <= 39 && cell_handled == 0) {
      start_story_event(31);
      p = 31;
      cell_handled = 1;
    }
    if (p == 31 && x == 15 && z >= 30) {
      start_story_event(32);
      p = 40;
      cell_handled = 1;
    }
    if ((p == 30 || p == 31) && x == 26 && z < 30) {
      start_story_event(32);
      p = 40;
      cell_handled = 1;
    }
    if (gmikp[20] == 0 && x == 52 && z == 3) { start_story_event(50); gmikp[20] = 1; }
  }
  // The first warp circle she stands on after the castle opens them all.
  if (gmikp[21] == 0 && get_cell_type(x, z) == CELL_MAGIC_CIRCLE && p >= 40) {
    start_story_event(455);
    gmikp[21] = 1;
  }
  if (at(9, 0) && x >= 4 && gmikp[22] == 0) { start_story_event(60); gmikp[22] = 1; }
  if (at(1, 0) && srpg[2] < 2 && weekday == 2 && p >= 40 && x != 15) {
    start_story_event(450);
    srpg[2] = 2;
  }
}

// The cave, the castle's upper floor and the graveyard.
void run_cave_rules(void) {
  int8_t& p = srpg[PROGRESS_MAIN];
  const int32_t x = player_cell_x, z = player_cell_z;
  if (at(6, 5) && srpg[2] < 2) { start_story_event(450); srpg[2] = 2; }
  if (at(6, 0) && p < 58 && z == 4) { start_story_event(500); p = 58; }
  if (at(6, 1) && p < 60 && z == 4) { start_story_event(501); p = 60; }
  if (at(6, 5) && p < 61 && z == 27) { start_story_event(505); p = 61; }
  if (at(6, 6)) {
    if (p < 62 && z == 3) { start_story_event(506); p = 62; }
    if (p < 65 && z >= 7) { start_story_event(p == 64 ? 510 : 507); p = 65; }
    if (p < 67 && map_pp[6] == SCENE_READY) {
      start_story_event(515);
      p = 67;
      if (srpg[2] < 2) srpg[2] = 2;
    }
  }
  if (at(6, 7)) {
    if (p < 68) { start_story_event(520); p = 68; }
    if (map_pp[6] == SCENE_BATTLE && battle_counter <= 0) start_standing_rule_event(521);
  }
  if (at(6, 8) && p < 69) { start_story_event(525); p = 69; }
  if (at(1, 50) && x <= 6 && p < 80) { start_story_event(526); p = 80; }
  // The graveyard's floors each tell their story once the floor is quiet.
  if (current_area == 40 && battle_counter == 0 && fade_kind == 0 && player_hp >= 1 &&
      current_floor >= 0)
    start_standing_rule_event(1050 + current_floor);
}

// The water hall's quest line.
void run_water_hall_rules(void) {
  int8_t& w = srpg[4];
  const int32_t x = player_cell_x, z = player_cell_z;
  if (current_area != 4) return;
  if (current_floor == 0 && w < 5) { start_story_event(605); w = 5; }
  if (current_floor == 2 && w < 6) { start_story_event(606); w = 6; }
  if (current_floor == 4 && w < 7 && in_room(0, 1)) { start_story_event(607); w = 7; }
  if (current_floor == 3 && w < 8 && x >= 51 && z == 33) { start_story_event(608); w = 8; }
  if (current_floor == 2 && w < 9 && in_room(3, 3)) { start_story_event(609); w = 9; }
  if (current_floor == 5 && w < 10 && map_pp[6] == SCENE_READY) { start_story_event(610); w = 10; }
  if (current_floor == 6) {
    if (w < 12) { start_story_event(612); w = 12; }
    if (w < 15 && z >= 17) { start_story_event(615); w = 15; }
    if (w < 16 && map_pp[6] == SCENE_READY) { start_story_event(616); w = 16; }
  }
  if (current_floor == 7 && w < 20 && z == 17) { start_story_event(620); w = 20; }
}

// From the sealed room of the fire sanctuary to the last chapter.
void run_late_rules(void) {
  int8_t& p = srpg[PROGRESS_MAIN];
  const int32_t x = player_cell_x, z = player_cell_z;
  if (at(3, 20) && object_state_table[1591][3] == 0 && x == 22 && z == 16) {
    start_story_event(630);
    object_state_table[1591][3] = 1;
  }
  if (at(1, 0) && srpg[5] == 17) { start_story_event(667); srpg[5] = 20; }
  // The three blocks pushed onto their marks.
  if (at(1, 0) && (srpg[5] == 20 || srpg[5] == 21) && get_cell_height(3, 4) == HEIGHT_MARKER_2 &&
      get_cell_height(3, 6) == HEIGHT_MARKER_2 && get_cell_height(3, 8) == HEIGHT_MARKER_2) {
    start_story_event(srpg[5] == 20 ? 670 : 671);
    srpg[5] = 24;
  }
  if (p >= 113 && p <= 119) run_trigger_table(&p);
  if (at(1, 0) && srpg[3] == 20 && x <= 15 && z >= 19 && z <= 21) start_standing_rule_event(696);
  if (at(1, 52) && srpg[3] == 20) {
    start_story_event(697);
    srpg[3] = 30;
    object_state_table[1592][3] = 1;
  }
  if (at(1, 0) && p == 112) { start_story_event(2001); p = 113; }
  if (at(1, 0) && srpg[5] == 24 && map_pp[6] == SCENE_READY) { start_story_event(675); srpg[5] = 30; }
  if (at(2, 2) && x >= 30 && x <= 32 && z >= 6 && z <= 9 && p >= 80 && p <= 99) {
    start_story_event(801);
    p = 105;
  }
  if (p == 100 && no_dialogue() && gold_trial_due()) { start_story_event(3950 + weekday); p = 101; }
  if (p == 107) { start_story_event(805); p = 110; }
}

// The fire sanctuary's battle floor: the waves, then the quiet after them.
void run_fire_battle_rules(void) {
  int8_t& f = srpg[3];
  if (current_floor != 41) return;
  if (map_pp[6] == SCENE_BATTLE) {
    if (battle_counter == 35 && f < 41 && no_dialogue()) { start_story_event(705); f = 41; }
    if (battle_counter == 25 && f < 42 && no_dialogue()) { start_story_event(706); f = 42; }
    if (battle_counter == 5 && f < 43 && no_dialogue()) { start_story_event(707); f = 43; }
    if (battle_counter <= 0 && f < 45 && no_dialogue()) {
      start_story_event(708);
      f = 45;
      map_pp[6] = SCENE_BATTLE_OVER;
    }
  }
  if (map_pp[6] == SCENE_READY && no_dialogue() && enemy_slots_empty()) {
    start_story_event(715);
    f = 50;
  }
}

// The moon garden after its table: the ending chosen by the other quest
// lines, the grave on the first floor and the moon trial's two warnings.
void run_moon_garden_rules(int32_t table_event) {
  const int8_t p = srpg[PROGRESS_MAIN];
  if (table_event == 865 && p == 110 && srpg[3] >= 50 && srpg[4] >= 20 && srpg[5] >= 40 &&
      srpg[7] >= 20)
    start_story_event(866);
  if (current_floor == 0 && player_cell_x >= 34 && object_state_table[1595][13] == 0 &&
      srpg[8] < 50) {
    start_story_event(880);
    object_state_table[1595][13] = 1;
  }
  if (current_floor == 5 && enemy_kind[0] == ENEMY_MOON_TRIAL) {
    if (map_pp[7] == 1 && enemy_hp[0] < (int32_t)(enemy_max_hp[0] * 0.8) && no_dialogue()) {
      start_story_event(856);
      map_pp[7] = 2;
    }
    if (map_pp[7] == 0 && enemy_cell_z[0] <= 9 && no_dialogue()) {
      start_story_event(855);
      map_pp[7] = 1;
    }
  }
}

// The quest lines that live in the table, each with its own byte.
void run_quest_tables(void) {
  const int32_t area = current_area, floor = current_floor;
  if (area == 5 || (area == 11 && floor == 5)) run_trigger_table(&srpg[5]);
  if (area == 3) {
    run_trigger_table(&srpg[3]);
    run_fire_battle_rules();
  }
  if (area == 7) run_trigger_table(&srpg[7]);
  if (area == 16) run_moon_garden_rules(run_trigger_table(&srpg[8]));
  if (area == 19 || (area == 35 && floor >= 51 && floor <= 79)) run_trigger_table(&srpg[10]);
}

}  // namespace

void find_story_trigger(int32_t area, int32_t floor, int32_t cell_x, int32_t cell_z,
                        int32_t /*progress0*/, int32_t byte, int32_t /*zero*/, int32_t scene,
                        int32_t* event_out, int32_t* byte_out) {
  *event_out = -1;
  *byte_out = -1;
  for (const TriggerRow& row : trigger_rows) {
    if (row.area != area || row.floor != floor) continue;
    if (!in_range(byte, row.byte_lo, row.byte_hi)) continue;
    if (row.scene != ANY_SCENE && row.scene != scene) continue;
    if (!in_range(cell_x, row.x_lo, row.x_hi) || !in_range(cell_z, row.z_lo, row.z_hi)) continue;
    *event_out = row.event;
    *byte_out = row.new_byte;
  }
}

void forget_standing_rule_event(void) { standing_rule_event = PlayedEvent{}; }

void run_story_triggers(void) {
  // A stay ends when she is on another floor or day.
  if (!same_stay(standing_rule_event)) standing_rule_event.event = 0;
  const bool field_idle = menu_open == 0 && turn_timer == 0.0f && message_active == 0 &&
                          field_request == 0 && pending_arrival.flag == 0;
  if (field_idle) {
    run_opening_rules();
    run_cave_rules();
    run_water_hall_rules();
    run_late_rules();
    run_quest_tables();
  }
  // A floor may ask for an event as it is built; it waits for a quiet field.
  if (menu_open == 0 && turn_timer == 0.0f && message_active == 0 && queued_event_id >= 1) {
    start_story_event(queued_event_id);
    queued_event_id = 0;
  }
}

bool get_story_trigger_row(int32_t i, int32_t* area, int32_t* floor, int32_t* x_lo,
                           int32_t* x_hi, int32_t* z_lo, int32_t* z_hi) {
  if (i < 0 || i >= (int32_t)(sizeof trigger_rows / sizeof trigger_rows[0])) return false;
  const TriggerRow& r = trigger_rows[i];
  *area = r.area;
  *floor = r.floor;
  *x_lo = r.x_lo;
  *x_hi = r.x_hi;
  *z_lo = r.z_lo;
  *z_hi = r.z_hi;
  return true;
}
