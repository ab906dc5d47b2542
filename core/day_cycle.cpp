// New game and next day: the heroine's and the story's starting values.
// The level change, the collapse sequence and the return home are not built
// yet and do nothing.
#include "core/day_cycle.h"

#include <cstring>

#include "actors/effect_models.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/turn_start.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/player_state.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/map_screens.h"
#include "interface/screens.h"
#include "story/dialogue.h"

int8_t collapse_frames;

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

  current_area = 35;
  current_floor = 0;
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
    week_number += 1;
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
}

void check_level_change(void) {}
void run_collapse_sequence(void) {}
void run_return_home(void) {}
