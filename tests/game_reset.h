// The game's globals put back to a quiet field before each test: a headless
// kit on the generated game directory, empty grids, pools, enemy slots and
// messages, no screen, dialogue, turn or fade, the clocks at zero, and the
// heroine of a new game (level 1, 16 HP, nothing carried) standing on cell
// (10, 10) of a flat floor in room (0, 0) of the old castle. Fixtures call
// reset_game_state() first and then set what their own tests need; one that
// loads models on the fresh kit first calls reset_headless_kit(), loads them
// and then reset_game_globals(); one whose own set-up resets the kit (a menu
// screen with its pictures) calls reset_game_globals() before it.
#pragma once

#include <cstring>

#include "actors/attack_zones.h"
#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "actors/projectiles.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"
#include "test_support.h"

inline void reset_game_globals() {
  // The floor and what stands on it.
  memset(height_grid, 0, sizeof height_grid);
  memset(object_grid, 0, sizeof object_grid);
  memset(cell_type_grid, 0, sizeof cell_type_grid);
  memset(object_state_table, 0, sizeof object_state_table);
  memset(map_pp, 0, sizeof map_pp);

  // Enemies, effects, zones, projectiles and models.
  memset(enemy_kind, 0, sizeof enemy_kind);
  memset(enemy_hp, 0, sizeof enemy_hp);
  memset(enemy_max_hp, 0, sizeof enemy_max_hp);
  memset(enemy_attack, 0, sizeof enemy_attack);
  memset(enemy_skills, 0, sizeof enemy_skills);
  memset(enemy_turn_action, 0, sizeof enemy_turn_action);
  memset(enemy_facing_key, 0, sizeof enemy_facing_key);
  memset(&effects, 0, sizeof effects);
  effect_live_count = 0;
  memset(&attack_zones, 0, sizeof attack_zones);
  memset(&projectiles, 0, sizeof projectiles);
  effect_model_a = effect_model_b = EffectModelState{};
  for (int32_t& k : effect_model_kinds) k = 0;
  for (ModelSlot& m : model_slots) m.animation_id = 0;
  for (SceneModel& s : scene_models) s.model = -1;
  weapon_model_id = headwear_model_id = costume_model_id = 0;

  // Messages, screens and the dialogue.
  memset(popup_kind, 0, sizeof popup_kind);
  memset(popup_timer, 0, sizeof popup_timer);
  for (const char*& t : popup_text) t = nullptr;
  memset(number_popup_timer, 0, sizeof number_popup_timer);
  menu_open = 0;
  screen_id = 0;
  message_active = 0;
  event_id = 0;
  examine_event_id = 0;
  explain_picture = (int8_t)PICTURE_NONE;
  explain_picture_offset = 0;
  home_backdrop = 0;
  scenery_visible = 0;
  fade_kind = 0;
  fade_frames = 0;
  paused = 0;

  // The turn, the clocks and the main loop's mailboxes.
  turn_timer = 0.0f;
  turn_started = turn_running = 0;
  player_turn_start_y = 0.0f;
  chant_state = chant_action = 0;
  pending_action = 0;
  item_in_use = -1;
  return_home_state = 0;
  collapse_frames = 0;
  battle_counter = 0;
  day_clock = 0.0f;
  anim_clock = 0.0f;
  weekday = 3;
  week_number = 0;
  ccp = 0;
  field_request = 0;
  pending_arrival.flag = 0;
  bgm_request = 0;
  sound_effect_request = 0;
  screen_shake_kind = 0;
  screen_shake_frames = 0;

  // Input and the controller.
  memset(key_bindings, 0, sizeof key_bindings);
  decide_lock_frames = 0;
  step_frames_x = step_frames_z = 0;
  step_direction = 0;
  move_repeat_delay = 0;
  menu_input_cooldown = 0;
  field_input_cooldown = 0;
  camera_zoom = 0.0f;
  player_strike_state = 0;
  player_strike_frames = 0;
  player_stagger_frames = 0;
  player_motion_frames = 0;
  statue_knockdown = 0;
  cutscene_step_frames = 0;

  // The heroine: a new game's, standing on cell (10, 10).
  memset(srpg, 0, sizeof srpg);
  memset(gmikp, 0, sizeof gmikp);
  memset(records, 0, sizeof records);
  memset(status_turns, 0, sizeof status_turns);
  memset(item_bag, 0, sizeof item_bag);
  memset(equipment, 0, sizeof equipment);
  memset(equipment_resistances, 0, sizeof equipment_resistances);
  memset(learned_spells, 0, sizeof learned_spells);
  memset(spirit_stones, 0, sizeof spirit_stones);
  memset(growth, 0, sizeof growth);
  player_level = 1;
  player_aether_exp = 0;
  player_hp = player_max_hp_base = 16;
  player_str_base = player_mag_base = 2;
  player_satiety = 5000;
  buff_kind = buff_turns = shield_kind = shield_turns = 0;
  weapon_attack = weapon_magic = weapon_attribute = 0;
  floor_header.grid_area = current_area = AREA_OLD_CASTLE;
  current_floor = 0;
  current_room_x = current_room_z = 0;
  player_cell_x = player_cell_z = 10;
  player_cell_level = 0;
  player_previous_cell[0] = player_previous_cell[2] = 10;
  player_previous_cell[1] = 0;
  const float cell_centre = 10 * 600.0f - 4200.0f;
  player_position[0] = player_position[2] = cell_centre;
  player_position[1] = 0.0f;
  float* body = model_slots[MODEL_SLOT_PLAYER_BODY].position;
  body[0] = body[2] = cell_centre;
  body[1] = 0.0f;
}

inline void reset_game_state() {
  reset_headless_kit();
  reset_game_globals();
}
