// New game and next day: the heroine's and the story's starting values; the
// level following the heroine's aether experience; what a faint costs her on
// the way home; and the return home that a return item asked for.
#include "core/day_cycle.h"

#include <cstring>

#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/terrain.h"
#include "actors/turn_start.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/home_screens.h"
#include "interface/map_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"
#include "story/triggers.h"

int8_t collapse_frames;
int8_t collapse_bag_index;
int8_t collapse_step;

namespace {

enum {
  SE_LEVELUP = 13,
  SE_COLLAPSE_START = 18,
  SE_COLLAPSE_RISE = 38,
  BGM_HOME = 4,
  COLLAPSE_LENGTH = 120,
  COLLAPSE_BAG_FRAMES = 80,
  RING_CELLS = 41,
  HIGHEST_UNSPENT_POINTS = 120,
  RETURN_ANIMATION = 11,
  NEW_GAME_MAX_HP_BASE = 16,
  NEW_GAME_STAT_BASE = 2,
};

void post_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// The first of the ring cells around (cx, cz), nearest first, that can take
// a dropped thing: nothing lies on it and it is a floor below 100 other than
// the low step. Cells outside the floor read as walls, so never qualify.
bool find_free_ring_cell(int32_t cx, int32_t cz, int32_t* out_x, int32_t* out_z) {
  for (int32_t code = 0; code < RING_CELLS; ++code) {
    int32_t dx = 0, dz = 0;
    get_ring_cell_offset(code, &dx, &dz);
    const int32_t x = cx + dx, z = cz + dz;
    const int32_t h = get_cell_height(x, z);
    if (get_cell_object(x, z) == 0 && h < 100 && h != HEIGHT_LOW_STEP) {
      *out_x = x;
      *out_z = z;
      return true;
    }
  }
  return false;
}

// The world centre of a cell on the current room's axis.
float cell_world_centre(int32_t cell, int32_t room) { return (float)((cell - 15 * room) * 600 - 4200); }

// A wide armour's filler cells beside bag cell i are emptied with it.
void empty_wide_fillers(int32_t i) {
  if (i >= 1 && i <= 78) {
    if (item_bag[i - 1] == 9000) item_bag[i - 1] = 0;
    if (item_bag[i + 1] == 9001) item_bag[i + 1] = 0;
  }
  if (i >= 2 && i <= 77) {
    if (item_bag[i - 2] == 9002) item_bag[i - 2] = 0;
    if (item_bag[i + 2] == 9003) item_bag[i + 2] = 0;
  }
}

// The day's time limit of the area has passed.
bool day_limit_reached(void) {
  if (current_area == AREA_MOON_GARDEN) return day_clock >= 3200.0f;
  if (current_area == AREA_SHIP) return day_clock >= 1730.0f;
  return day_clock >= 2000.0f;
}

// Frames 1 and 2 of a faint: the spare weapon of slot 1, then slot 2, falls
// on the nearest free cell; with none it stays.
void drop_spare_weapon(int32_t slot, int32_t cx, int32_t cz) {
  const int32_t weapon = equipment[slot];
  if (weapon <= 0) return;
  int32_t x, z;
  if (!find_free_ring_cell(cx, cz, &x, &z)) return;
  set_cell_object(x, z, OBJ_EQUIPMENT_BASE + weapon);
  equipment[slot] = 0;
}

// One bag cell a frame: roughly three in four lose their item to the floor
// around her (or to the storage list when the floor is full); the kept ones
// follow the clock's value modulo 4 and the empty cells met on the way.
void scatter_bag_cell(int32_t cx, int32_t cz, float y) {
  const int32_t i = collapse_bag_index;
  if (i < 0 || i >= 80) return;
  const int32_t v = item_bag[i];
  const int32_t m = i % 4;
  if (v == 0 || v >= 9000) {
    collapse_step = (int8_t)(collapse_step + 1 >= 4 ? 0 : collapse_step + 1);
  } else if (v > 0 && collapse_step != m) {
    int32_t x, z;
    if (find_free_ring_cell(cx, cz, &x, &z)) {
      set_cell_object(x, z, v <= 3000 ? v + OBJ_ITEM_BASE : v);
      if (v > 3000) empty_wide_fillers(i);
      item_bag[i] = 0;
      add_effect(EFFECT_SPARK, cell_world_centre(x, current_room_x), y + 200.0f,
                 cell_world_centre(z, current_room_z));
    } else if ((v >= 3001 && v <= 4000) || (v >= 1 && v <= 1000)) {
      if (add_to_storage(object_state_table, v)) {
        if (v > 3000) empty_wide_fillers(i);
        item_bag[i] = 0;
      }
    }
  }
}

}  // namespace

void reset_new_game(void) {
  bgm_request = 4;
  main_menu_row_saved = 0;
  spell_row_saved = 0;
  step_direction = 0;
  world_map_cursor_x = 320;
  world_map_cursor_y = 352;
  locked_target_slot = -1;
  camera_distance = 500.0f;
  current_room_x = 0;
  current_room_z = 0;
  progress_value = 0;
  save_slot = 0;
  fade_kind = 1;
  fade_frames = 16;

  player_hp = 16;
  player_max_hp_base = 16;
  player_str_base = 2;
  player_mag_base = 2;
  player_satiety = 10000;
  player_level = 1;
  player_aether_exp = 0;
  item_in_use = -1;
  same_floor_warp = 0;
  week_number = 0;
  weekday = 7;
  collapse_frames = 0;

  current_area = NEW_GAME_AREA;
  current_floor = NEW_GAME_FLOOR;
  player_cell_x = 3;
  player_cell_z = 3;
  player_cell_level = 0;
  statue_knockdown = 0;
  for (int32_t& k : effect_model_kinds) k = 0;
  for (int32_t& e : talk_log) e = 0;

  memset(spirit_stones, 0, sizeof spirit_stones);
  memset(growth, 0, sizeof growth);
  memset(records, 0, sizeof records);
  growth[GROWTH_UNSPENT] = 0;
  spirit_stones[STONE_LIMIT] = 16;
  memset(srpg, 0, sizeof srpg);

  memset(equipment, 0, sizeof equipment);
  equipment[0] = 10;
  equipment[5] = 801;
  equipment[6] = 851;
  equipment[7] = 901;
  for (int i = 0; i < 10; ++i) equipment_shadow[i] = equipment[i];

  memset(item_bag, 0, sizeof item_bag);
  item_bag[0] = 10;
  item_bag[1] = 110;
  memset(learned_spells, 0, sizeof learned_spells);
  memset(object_collected, 0, sizeof object_collected);
  memset(defeat_counts, 0, sizeof defeat_counts);
  memset(gmikp, 0, sizeof gmikp);

  // A second new game in one run starts like the first: the remembered
  // floors, the clock, statuses, buff and shield of the last game go.
  memset(object_state_table, 0, sizeof object_state_table);
  day_clock = 0.0f;
  memset(status_turns, 0, sizeof status_turns);
  shield_kind = 0;
  shield_turns = 0;

  object_state_table[0][STORAGE_COLUMN] = 90;
  records[RECORD_COIN] = 0;
  growth[GROWTH_MAX_LEVEL] = 1;
  buff_kind = 0;
  buff_turns = 0;

  forget_standing_rule_event();

  screen_id = SCREEN_TITLE;
  menu_open = 1;
  cursor_row = 1;
}

void start_next_day(void) {
  player_level = 1;
  player_aether_exp = 0;
  player_max_hp_base = 16;
  player_hp = (int32_t)(growth[GROWTH_HP] * 1.5) + 16;
  player_str_base = 2;
  player_mag_base = 2;
  player_satiety = 10000;

  weekday += 1;
  if (weekday > 7) {
    weekday = 1;
    if (week_number < WEEK_NUMBER_MAX) week_number += 1;
    if (floor_header.grid_area != 16) add_item(110);  // the weekly cheese
  }

  day_clock = -1.0f;
  buff_kind = 0;
  buff_turns = 0;
  shield_kind = 0;
  shield_turns = 0;
  memset(status_turns, 0, sizeof status_turns);

  for (int i = 0; i < 80; ++i) {
    if (item_bag[i] >= 120 && item_bag[i] <= 128) {
      item_bag[i] = 0;
      add_item(129);  // a day's sandwich spoils
    }
  }

  if (floor_header.grid_area != AREA_MOON_GARDEN) add_item(weekday == 5 ? 121 : 120);

  // Story steps that move on (or back) with the night.
  int8_t* p = srpg;
  if (p[0] == 65) p[0] = 64;
  if (p[4] >= 10 && p[4] <= 19) p[4] = 9;
  if (p[5] == 10) p[5] = 11;
  if (p[5] == 24) p[5] = 21;
  if (p[3] == 10) p[3] = 11;
  if (p[3] >= 40 && p[3] <= 45) p[3] = 46;
  if (p[7] == 10) p[7] = 11;
  if (p[8] == 20) p[8] = 21;
  if (p[8] == 40) p[8] = 41;
  if (p[0] == 101 || p[0] == 102 || p[0] == 105) p[0] = 100;
  if (p[10] == 20) p[10] = 21;
  if (p[10] == 40) p[10] = 41;
}



int32_t level_up_hp_gain(int32_t level) { return (int32_t)(level * 1.2) + 2; }

int32_t new_game_max_hp_base(int32_t level) {
  int32_t base = NEW_GAME_MAX_HP_BASE;
  for (int32_t l = 2; l <= level; ++l) base += level_up_hp_gain(l);
  return base;
}

int32_t new_game_stat_base(int32_t level) { return NEW_GAME_STAT_BASE + (level - 1); }

void step_level_down(void) {
  // The level goes down whatever the base holds, but neither the base nor
  // her maximum HP goes below 1.
  const int64_t for_max_hp = 1 - (int64_t)(int32_t)(growth[GROWTH_HP] * 1.5);
  const int64_t lowest = for_max_hp > 1 ? for_max_hp : 1;
  const int64_t base = (int64_t)player_max_hp_base - level_up_hp_gain(player_level);
  player_max_hp_base = (int32_t)(base < lowest ? lowest : base);
  player_str_base = (int8_t)(player_str_base - 1);
  player_mag_base = (int8_t)(player_mag_base - 1);
  player_level = (int8_t)(player_level - 1);
}

void check_level_change(void) {
  // Every fifth frame of the animation clock (0, 5 .. 55).
  if (anim_clock != (float)(int32_t)anim_clock || (int32_t)anim_clock % 5 != 0) return;
  if (player_aether_exp >= next_exp() && player_level <= 49) {
    player_level = (int8_t)(player_level + 1);
    sound_effect_request = SE_LEVELUP;
    add_number_popup(176, 240, 0, 5);
    if (player_level > growth[GROWTH_MAX_LEVEL]) {
      growth[GROWTH_MAX_LEVEL] = player_level;
      if (growth[GROWTH_UNSPENT] < HIGHEST_UNSPENT_POINTS) growth[GROWTH_UNSPENT] += 1;
      post_message("スキルポイントを１獲得");
    } else {
      post_message("レベルアップ！");
    }
    player_max_hp_base += level_up_hp_gain(player_level);
    player_str_base = (int8_t)(player_str_base + 1);
    player_mag_base = (int8_t)(player_mag_base + 1);
  }
  const int32_t below = (int32_t)(player_level - 1) * (player_level - 1) * 12 - 5;
  if (player_aether_exp < below && player_level >= 2 && player_hp >= 1) {
    step_level_down();
    if (player_hp > max_hp()) player_hp = max_hp();
    post_message("レベルが下がってしまった");
  }
}

void run_collapse_sequence(void) {
  if (collapse_frames <= 0) return;
  const int32_t frame = collapse_frames;
  const float x = player_position[0], y = player_position[1], z = player_position[2];
  const int32_t cx = player_cell_x, cz = player_cell_z;
  if (frame == 1) {
    collapse_bag_index = 0;
    collapse_step = (int8_t)(int32_t)(day_clock - 4.0f * (float)(int32_t)(day_clock * 0.25f));
    add_effect(41, x + 200.0f, y + 100.0f, z);
    add_effect(41, x - 200.0f, y + 100.0f, z);
    add_effect(41, x, y + 100.0f, z + 200.0f);
    add_effect(41, x, y + 100.0f, z - 200.0f);
    sound_effect_request = SE_COLLAPSE_START;
  }
  if (frame == 4) sound_effect_request = SE_COLLAPSE_RISE;
  if (frame <= 16) add_effect(13, x, y + 120.0f * (float)frame, z);
  // Nothing is lost in the graveyard or the village.
  if (current_area != AREA_GRAVEYARD && current_area != AREA_VILLAGE) {
    if (frame == 1 || frame == 2) drop_spare_weapon(frame, cx, cz);
    if (frame <= COLLAPSE_BAG_FRAMES) {
      scatter_bag_cell(cx, cz, y);
      collapse_bag_index = (int8_t)(collapse_bag_index + 1);
    }
  }
  collapse_frames = (int8_t)(collapse_frames + 1);
  if (collapse_frames < COLLAPSE_LENGTH) return;
  collapse_frames = 0;
  records[RECORD_FAINT_TOTAL] += 1;
  if (day_limit_reached())
    records[RECORD_FAINT_TIME] += 1;
  else if (player_satiety <= 0)
    records[RECORD_FAINT_HUNGER] += 1;
  open_home_menu();
  start_next_day();
  clear_actors_and_pools();
  recompute_equipment_stats();
}

void run_return_home(void) {
  if (return_home_state != RETURN_HOME_NEXT_CHANCE || menu_open != 0 || message_active != 0 ||
      turn_started != 0)
    return;
  if (home_backdrop == 1) {
    home_backdrop = 0;
    return_home_state = RETURN_HOME_NONE;
    return;
  }
  switch_player_animation(RETURN_ANIMATION);
  model_slots[MODEL_SLOT_PLAYER_BODY].animation_id = RETURN_ANIMATION;
  player_motion_frames = 59;
  open_home_menu();
  clear_actors_and_pools();
  return_home_state = RETURN_HOME_NONE;
  // Midnight in the moon garden has passed: home means the next morning.
  if (current_area == AREA_MOON_GARDEN && day_clock >= 2000.0f) start_next_day();
}
