// Event codes and scene actions: what a script line changes in the field when
// it is shown (the heroine placed and turned, enemies woken, spawned and
// defeated, small scenes, grid edits, spells, items and points given,
// pictures), and what an event's last line does once the event has ended
// (home, the next day, another floor, a warp, a countdown battle).
#include "story/event_codes.h"

#include <cstdio>
#include <initializer_list>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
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
#include "platform/kit.h"
#include "story/dialogue.h"

namespace {

// Sound, music, animation, map_pp index, shake and effect numbers used by the rows below.
// UNSPENT_POINTS_LIMIT caps growth[GROWTH_UNSPENT].
enum {
  SE_BAJYOGON2 = 3,
  SE_GOU = 4,
  SE_CURSOR00_C = 16,
  SE_MAGIC3 = 18,
  SE_TAMA_W = 38,
  SE_HOKAKU = 39,
  BGM_SIZUKANA = 4,
  ENEMY_ANIM_NOTICE = 1,
  SCENE_STATE = 6,
  FLOOR_MODE = 11,
  BATTLE_FLAG = 12,
  SCENE_WOKEN = 119,
  SCENE_BATTLE_OVER = 120,
  SCENE_READY = 121,
  SCENE_COUNTDOWN = 125,
  SHAKE_CAMERA = 1,
  SHAKE_LIGHTNING = 10,
  EFFECT_FIRE_SMALL = 11,
  EFFECT_WIND_SMALL = 13,
  EFFECT_FIRE_MEDIUM = 21,
  EFFECT_WIND_MEDIUM = 23,
  EFFECT_FIRE_LARGE = 31,
  EFFECT_WIND_LARGE = 33,
  EFFECT_FIREFLY_KIND = 100,
  UNSPENT_POINTS_LIMIT = 120,
};

// ---- codes without a row are told once -------------------------------------

uint8_t logged_values[4096];
// A single flag covers every value outside 0..4095, so only the first of them is reported.
uint8_t logged_other;

void log_once(const char* what, int32_t value) {
  // Each value is reported at most once per run, because nothing here clears the flags.
  uint8_t* seen = value >= 0 && value < 4096 ? &logged_values[value] : &logged_other;
  if (*seen) return;
  *seen = 1;
  fprintf(stderr, "orvanta: %s %d has no row and does nothing\n", what, value);
}

void log_refused(const char* what, int32_t area, int32_t floor, int32_t x, int32_t z) {
  fprintf(stderr, "orvanta: %s to area %d floor %d cell (%d, %d) refused: no such floor or cell\n", what, area,
          floor, x, z);
}

// These values are set aside for run_scene_action. run_event_code skips them, so a last line's
// scene action is not carried out as an event code when the line is shown.
bool is_scene_action_value(int32_t v) { return v == 60 || v == 61 || (v >= 70 && v <= 81) || v == 306; }

// The event codes that have a row (the facings 102..128 and the help
// pictures 1211..1216 are ranges).
const int16_t codes_with_rows[] = {20,  21,  22,  23,  24,  25,  30,  31,  35,  36,  39,  50,   54,   82,   84,  86,
                                   88,  180, 190, 200, 205, 206, 210, 211, 213, 214, 236, 252,  253,  254,  255, 259,
                                   260, 262, 269, 270, 271, 272, 275, 276, 305, 307, 308, 309,  317,  319,  1200, 1201,
                                   1205, 1206};

// Facing codes are the even values 102..128 that do not end in 0. The tens digit picks the slot
// and the last digit the key. For example, 124 gives slot 2 and key 4.
bool is_facing_code(int32_t v) { return v >= 102 && v <= 128 && v % 10 != 0 && v % 2 == 0; }

// This has to agree with the cases of carry_out_code. run_scene_action uses it to stay silent
// about a last line whose first code was an ordinary event code.
bool event_code_has_row(int32_t v) {
  if (is_facing_code(v) || (v >= 1211 && v <= 1216)) return true;
  for (int16_t c : codes_with_rows)
    if (c == v) return true;
  return false;
}

// ---- recurring steps ---------------------------------------------------------

void post_message(const char* text) {
  // This overwrites lookup_result.text. That is why dialogue copies a fetched line before running
  // its codes.
  lookup_result.text = text;
  show_field_message();
}

void fade(void) {
  // Kind 1 is the fade that start_event leaves running.
  fade_kind = 1;
  fade_frames = 16;
}

// The heroine on a cell's centre; a spirit stone under her is taken.
void place_player(int32_t x, int32_t z) {
  // A cell outside the floor is refused and the heroine stays where she is.
  if (!is_floor_cell(x, z)) {
    log_refused("placing the heroine", current_area, current_floor, x, z);
    return;
  }
  player_cell_x = x;
  player_cell_z = z;
  snap_player_position(3);
  pick_up_spirit_stone();
}

void actor_animation(int32_t k) {
  // Animation ids outside the length table are ignored. Slot 0's frames are set to the animation's
  // full length and the blend is finished, so the pose shows at once.
  if (k < 0 || k >= ENEMY_ANIM_LENGTH_COUNT) return;
  switch_actor_animation(k, 0);
  model_slots[MODEL_SLOT_ENEMIES].animation_id = k;
  enemy_action_frames[0] = 0;
  enemy_anim_frames[0] = enemy_anim_lengths[0][k];
  enemy_state[0] = 0;
  finish_animation_blend(0);
}

void wake_slot(int32_t s) {
  // The notice animation is started, with its action frames set to the animation's length.
  switch_actor_animation(ENEMY_ANIM_NOTICE, s);
  model_slots[MODEL_SLOT_ENEMIES + s].animation_id = ENEMY_ANIM_NOTICE;
  enemy_action_frames[s] = enemy_anim_lengths[s][ENEMY_ANIM_NOTICE];
  enemy_state[s] = 0;
}

void spawn(int32_t kind, int32_t x, int32_t y, int32_t z, int32_t facing) {
  if (!is_floor_cell(x, z)) {
    log_refused("spawning an enemy", current_area, current_floor, x, z);
    return;
  }
  // The cell is checked before spawn_enemy is called, so a bad row is refused rather than placed
  // off the floor.
  spawn_enemy(kind, (float)x, (float)y, (float)z, (float)facing);
}

void defeat_slot(int32_t s) {
  // Only the kind and hit points are cleared. The position stays, so burst_column can still use it
  // afterwards.
  enemy_kind[s] = 0;
  enemy_hp[s] = 0;
}

void burst_column(int32_t s, int32_t a, int32_t b, int32_t c) {
  // Three effects are stacked over the slot at heights 300, 800 and 1000.
  add_effect(a, enemy_x[s], enemy_y[s] + 300.0f, enemy_z[s]);
  add_effect(b, enemy_x[s], enemy_y[s] + 800.0f, enemy_z[s]);
  add_effect(c, enemy_x[s], enemy_y[s] + 1000.0f, enemy_z[s]);
}

void defeat_with_bursts(int32_t s, int32_t sound, int32_t a, int32_t b, int32_t c) {
  sound_effect_request = (int8_t)sound;
  defeat_slot(s);
  burst_column(s, a, b, c);
}

// The heroine turns to a keypad direction with the camera behind her.
void face_player(int32_t camera_degrees, float dx, float dz) {
  // The yaw is set and the camera updated before the body turns. dx and dz form a unit vector, for
  // example (0, -1) with yaw 90 for code 82.
  set_camera_yaw(camera_degrees);
  update_camera(1);
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  body.direction[0] = dx;
  body.direction[1] = 0.0f;
  body.direction[2] = dz;
}

void shake(int32_t kind, int32_t frames) {
  screen_shake_kind = (int8_t)kind;
  screen_shake_frames = frames;
}

void give_skill_point(void) {
  // At the cap of 120 the point is lost without any message.
  if (growth[GROWTH_UNSPENT] < UNSPENT_POINTS_LIMIT) growth[GROWTH_UNSPENT] += 1;
}

bool at(int32_t area, int32_t floor) { return current_area == area && current_floor == floor; }

// ---- spawn lists ---------------------------------------------------------------

// The enemies a spawn list puts on a floor: the list's code, the floor, the
// main progress it waits for (-1 any), then the enemy's kind, cell, height
// and facing. Each list carries out its rows for the floor in this order.
struct FloorSpawnRow {
  // One spawn row. The height y is in world units, which survey_event_spawns divides by 300 to get
  // levels.
  int16_t code;
  int8_t area, floor;
  int16_t progress;
  int16_t kind;
  int8_t x;
  int16_t y;
  int8_t z;
  int16_t facing;
};

// For example, code 35 on area 35, floor 1 spawns two kind-7 enemies at main progress 12 and one
// at progress 13. The other rows hold at any progress.
const FloorSpawnRow floor_spawn_rows[] = {
    {35, 35, 1, 12, 7, 5, 0, 11, 180},   {35, 35, 1, 12, 7, 9, 0, 11, 180},
    {35, 35, 1, 13, 1, 1, 0, 7, 90},     {35, 5, 6, -1, 97, 22, 0, 19, 0},
    {35, 5, 7, -1, 97, 22, 0, 17, 0},    {35, 3, 1, -1, 92, 22, 300, 55, 180},
    {35, 7, 8, -1, 101, 7, 0, 22, 180},  {35, 16, 5, -1, 90, 7, 600, 12, 180},
    {35, 19, 7, -1, 105, 22, 0, 42, 0},  {36, 11, 10, -1, 210, 3, 300, 6, 90},
    {36, 11, 11, -1, 200, 13, 300, 9, 270}, {36, 4, 3, -1, 121, 48, 0, 36, 0},
    {36, 16, 0, -1, 121, 22, 0, 5, 0},
};

void spawn_floor_rows(int32_t code) {
  for (const FloorSpawnRow& r : floor_spawn_rows)
    if (r.code == code && at(r.area, r.floor) && (r.progress < 0 || r.progress == srpg[PROGRESS_MAIN]))
      spawn(r.kind, r.x, r.y, r.z, r.facing);
}

void run_spawn_list_a(void) {
  const int8_t p = srpg[PROGRESS_MAIN];
  // Slot 0 is emptied before the rows spawn.
  if (at(16, 5)) defeat_slot(0);
  spawn_floor_rows(35);
  // The battle counter depends on the progress at which the list runs.
  if (at(35, 1) && p == 12) battle_counter = 2;
  if (at(35, 1) && p == 13) battle_counter = 1;
  if (at(5, 6)) {
    sound_effect_request = SE_TAMA_W;
    map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
  }
  if (at(5, 7)) {
    sound_effect_request = SE_TAMA_W;
    SetModelScale(model_slots[MODEL_SLOT_ENEMIES].model, Vector3{0.25f, 0.25f, 0.25f});
  }
  if (at(3, 1)) map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
  if (at(7, 8)) {
    map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
    // On this floor, row 21 is raised to height 10 across x 6..8, and five cells just beyond it
    // get object 69.
    for (int32_t x = 6; x <= 8; ++x) set_cell_height(x, 21, 10);
    const int32_t posts[5][2] = {{6, 22}, {8, 22}, {6, 23}, {7, 23}, {8, 23}};
    for (const auto& c : posts) set_cell_object(c[0], c[1], 69);
  }
  if (at(16, 5)) map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
  if (at(19, 7)) map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
}

void run_spawn_list_b(void) {
  spawn_floor_rows(36);
  if (at(16, 0)) sound_effect_request = SE_MAGIC3;
  if (at(16, 5)) {
    // On area 16, floor 5 the outcome depends on the scene state. At SCENE_READY, a kind-201 enemy
    // joins on actor 0's cell and height. Below that, slot 0 is removed and kind 201 appears on a
    // fixed cell. Above it, nothing is added beyond the rows.
    if (map_pp[SCENE_STATE] == SCENE_READY) {
      spawn(201, enemy_cell_x[0], (int32_t)enemy_y[0], enemy_cell_z[0], 180);
    } else if (map_pp[SCENE_STATE] < SCENE_READY) {
      defeat_slot(0);
      spawn(201, 7, 600, 12, 0);
    }
  }
}

// ---- books of the graveyard ------------------------------------------------

struct BookRow {
  // One book per graveyard floor: up to four spells, the item taken, an optional item given, and
  // an optional skill point.
  int8_t floor;
  int8_t spells[4];  // 0: none
  int16_t removed;
  int16_t added;     // 0: none
  uint8_t skill_point;
};

// The loop applies every row that matches the floor, not only the first. Each floor appears once
// here. Spell lists shorter than four are padded with zeros, which teach nothing.
const BookRow book_rows[] = {
    {0, {11, 12, 13, 14}, 510, 0, 0}, {1, {1}, 511, 0, 0},        {2, {81, 82}, 540, 0, 1},
    {3, {2}, 535, 650, 0},            {5, {15}, 536, 650, 0},     {6, {16}, 530, 660, 0},
    {11, {21}, 515, 0, 0},            {12, {22}, 516, 0, 0},      {13, {23}, 517, 0, 0},
    {14, {24}, 518, 0, 0},            {15, {25}, 537, 650, 0},    {16, {26}, 531, 660, 0},
    {18, {84}, 542, 0, 1},            {21, {85}, 541, 0, 0},      {23, {83, 86}, 543, 0, 0},
    {24, {87}, 544, 0, 0},            {25, {88}, 545, 0, 0},      {31, {31}, 571, 0, 0},
    {32, {32}, 572, 0, 0},            {33, {33}, 573, 0, 0},      {34, {34}, 574, 0, 0},
    {35, {35}, 538, 0, 0},            {36, {36}, 532, 0, 0},      {41, {17}, 520, 0, 0},
    {42, {27}, 521, 0, 0},            {43, {37}, 522, 542, 0},
};

// The first stone of the four elements she carries teaches its spell.
struct StoneSpell {
  int8_t stone;
  int8_t spell;
  const char* message;
};

// The rows are tried in this order, so with fire and wind stones only the fire spell is taught.
const StoneSpell stone_spells[] = {
    {STONE_FIRE, 11, "フォイア・メッサーを習得"},
    {STONE_WATER, 12, "ワッサァ・ワントを習得"},
    {STONE_WIND, 13, "ウィント・メッサーを習得"},
    {STONE_EARTH, 14, "エーアデ・ストックを習得"},
};

void learn_from_book_or_stone(void) {
  // Books teach without any message. Outside the graveyard, only area 1, floor 0 teaches, and it
  // uses the stones.
  if (current_area == AREA_GRAVEYARD) {
    for (const BookRow& row : book_rows) {
      if (row.floor != current_floor) continue;
      for (int8_t spell : row.spells)
        if (spell > 0) learn_spell(spell);
      remove_item(row.removed);
      if (row.added > 0) add_item(row.added);
      if (row.skill_point) give_skill_point();
    }
    return;
  }
  if (!at(1, 0)) return;
  for (const StoneSpell& s : stone_spells) {
    if (spirit_stones[s.stone] <= 0) continue;
    learn_spell(s.spell);
    post_message(s.message);
    return;
  }
}

// ---- collecting what lies on the floor --------------------------------------

int32_t stones_carried(void) {
  int32_t n = 0;
  // Counts the stones from STONE_WHITE to STONE_EARTH. collect_floor compares the total with
  // spirit_stones[STONE_LIMIT].
  for (int i = STONE_WHITE; i <= STONE_EARTH; ++i) n += spirit_stones[i];
  return n;
}

// The single markers are 11, 21, ..., 91 and the double markers are 22, 32, ..., 92. Code 317
// takes the marker off the height, so 31 becomes 20 and 42 becomes 20.
bool is_single_marker(int32_t h) { return h >= 11 && h <= 91 && h % 10 == 1; }
bool is_double_marker(int32_t h) { return h >= 22 && h <= 92 && h % 10 == 2; }

void collect_floor(int32_t code) {
  // 307 collects markers and leaves the heights. 317 collects markers and lowers the heights. 308
  // takes only stones and items.
  const bool markers = code == 307 || code == 317;
  const bool lower = code == 317;
  bool found = false;
  // Only the interior cells 1..58 are scanned.
  for (int32_t x = 1; x <= 58; ++x)
    for (int32_t z = 1; z <= 58; ++z) {
      // The limit is checked again for every cell, so stones and markers stop being picked up once
      // the carried total reaches it. Items are taken either way.
      if (stones_carried() < spirit_stones[STONE_LIMIT]) {
        const int32_t object = get_cell_object(x, z);
        if (object >= OBJ_SPIRIT_STONE && object <= OBJ_SPIRIT_STONE + 3) {
          set_cell_object(x, z, 0);
          // The four stone objects map in order onto the stone counters from STONE_FIRE.
          spirit_stones[STONE_FIRE + object - OBJ_SPIRIT_STONE] += 1;
          found = true;
        }
        if (markers) {
          const int32_t h = get_cell_height(x, z);
          if (is_single_marker(h)) {
            spirit_stones[STONE_WHITE] += 1;
            found = true;
            if (lower) set_cell_height(x, z, h - 11);
          } else if (is_double_marker(h)) {
            spirit_stones[STONE_EARTH] += 1;
            found = true;
            if (lower) set_cell_height(x, z, h - 22);
          }
        }
      }
      // The object is read again because the stone branch may have just cleared it.
      const int32_t object = get_cell_object(x, z);
      // An item the game does not have stays where it lies, out of the bag.
      if (object >= 1001 && object <= 3000 && item_exists(object - OBJ_ITEM_BASE)) {
        set_cell_object(x, z, 0);
        add_item(object - OBJ_ITEM_BASE);
        found = true;
      }
    }
  // A single message covers everything collected in one scan.
  if (found) post_message("アイテムを回収した");
}

// ---- the event codes ---------------------------------------------------------

void remove_all_actors(void) {
  for (int32_t s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    // Every occupied slot is removed with a spark, and every projectile is cleared as well.
    if (enemy_kind[s] <= 0) continue;
    defeat_slot(s);
    add_effect(EFFECT_SPARK, enemy_x[s], enemy_y[s] + 300.0f, enemy_z[s]);
  }
  for (int32_t i = 0; i < PROJECTILE_COUNT; ++i) projectiles.kind[i] = 0;
}

void sparks_around_actor0(void) {
  for (int i = 0; i < 20; ++i) {
    // The draws are made in the order z, y, x, which decides where scripted random values land.
    // With values 0..20, the x and z offsets run from -2500 to 2500 in steps of 250, and the
    // height runs from 500 to 1000.
    const int32_t r3 = GetRandomUpTo(20);
    const int32_t r2 = GetRandomUpTo(10);
    const int32_t r1 = GetRandomUpTo(20);
    add_effect(EFFECT_FIREFLY_KIND, enemy_x[0] + (float)((r1 - 10) * 250), enemy_y[0] + (float)(r2 * 50 + 500),
               enemy_z[0] + (float)((r3 - 10) * 250));
  }
}

void take_three_objects(void) {
  sound_effect_request = SE_BAJYOGON2;
  // Column x = 3, rows z 4, 6 and 8. Each cell's item is taken, its height is set to 0, and it is
  // left holding the last spirit stone object.
  for (int32_t z : {4, 6, 8}) {
    take_cell_item(3, z, 2);
    set_cell_height(3, z, 0);
    set_cell_object(3, z, OBJ_SPIRIT_STONE + 3);
  }
}

void scene_214(void) {
  place_player(7, 3);
  take_cell_item(7, 7, 0);
  map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
  map_pp[BATTLE_FLAG] = -1;
  spawn(98, 7, 0, 7, 180);
  spawn(121, 8, 0, 4, 0);
  fade();
  face_player(270, 0.0f, 1.0f);
  // Progress 102 is set back to 101. Any other progress is left as it is.
  if (srpg[PROGRESS_MAIN] == 102) srpg[PROGRESS_MAIN] = 101;
}

// Carries out one event code; false when the value has no row.
bool carry_out_code(int32_t code) {
  // Exact codes are matched first, then the facing range, then the help pictures 1211..1216. The
  // function returns false for anything else.
  switch (code) {
    case 20: place_player(7, 7); return true;
    case 21: place_player(7, 22); return true;
    case 22: place_player(7, player_cell_z); return true;
    case 23: place_player(22, 22); return true;
    case 24: place_player(52, player_cell_z); return true;
    case 25:
      // On floors not listed, the heroine is snapped on her current cell.
      if (at(16, 0)) player_cell_x = 22, player_cell_z = 7;
      else if (at(16, 11)) player_cell_x = 20, player_cell_z = 8;
      else if (at(2, 2)) player_cell_x = 32, player_cell_z = 8;
      snap_player_position(3);
      return true;
    case 30:
    case 31:
      for (int32_t s = 0; s < ENEMY_SLOT_COUNT; ++s) {
        // Code 30 wakes every occupied slot, while code 31 wakes only kinds 1..119. A slot whose
        // animation id is above 0 is left alone, so an enemy already woken is not restarted.
        const bool kind_fits = code == 30 ? enemy_kind[s] > 0 : enemy_kind[s] >= 1 && enemy_kind[s] <= 119;
        if (kind_fits && model_slots[MODEL_SLOT_ENEMIES + s].animation_id <= 0) wake_slot(s);
      }
      if (code == 30 && map_pp[SCENE_STATE] == SCENE_WOKEN) map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
      return true;
    case 35: run_spawn_list_a(); return true;
    case 36: run_spawn_list_b(); return true;
    case 39: map_pp[SCENE_STATE] = 0; return true;
    case 50: learn_from_book_or_stone(); return true;
    case 54: give_skill_point(); return true;
    case 82: face_player(90, 0.0f, -1.0f); return true;
    case 84: face_player(180, -1.0f, 0.0f); return true;
    case 86: face_player(0, 1.0f, 0.0f); return true;
    case 88: face_player(270, 0.0f, 1.0f); return true;
    case 180:
      // The camera eye is raised 450 above the heroine.
      camera_eye[1] = player_position[1] + 450.0f;
      update_camera(0);
      return true;
    case 190: shake(SHAKE_LIGHTNING, 80); return true;
    case 200:
      sound_effect_request = SE_BAJYOGON2;
      add_effect(EFFECT_FIRE_LARGE, enemy_x[0] - 300.0f, enemy_y[0] + 600.0f, enemy_z[0]);
      add_effect(EFFECT_FIRE_LARGE, enemy_x[0] - 200.0f, enemy_y[0] + 300.0f, enemy_z[0] + 200.0f);
      actor_animation(4);
      return true;
    case 205:
      spawn(96, 7, 0, 27, 180);
      sound_effect_request = SE_TAMA_W;
      return true;
    case 206:
      spawn(25, 5, 0, 25, 180);
      spawn(11, 9, 0, 25, 180);
      return true;
    case 210:
      sound_effect_request = SE_BAJYOGON2;
      set_cell_type(20, 16, CELL_PLAIN);
      set_cell_height(20, 16, 0);
      actor_animation(6);
      return true;
    case 211:
      sound_effect_request = SE_HOKAKU;
      set_cell_type(20, 16, CELL_MAGIC_CIRCLE);
      set_cell_object(20, 16, OBJ_WARP_STONE);
      actor_animation(7);
      return true;
    case 213: take_three_objects(); return true;
    case 214: scene_214(); return true;
    case 236:
      spawn(121, 6, 0, 47, 0);
      spawn(212, 5, 0, 53, 180);
      spawn(212, 7, 0, 52, 90);
      spawn(212, 8, 0, 54, 270);
      place_player(8, 47);
      fade();
      return true;
    case 252:
      set_cell_height(52, 16, 0);
      set_cell_type(52, 16, CELL_EXIT);
      return true;
    case 253:
      sound_effect_request = SE_BAJYOGON2;
      shake(SHAKE_CAMERA, 12);
      add_effect(EFFECT_FIRE_LARGE, player_position[0], player_position[1] + 200.0f, player_position[2] + 300.0f);
      return true;
    case 254: sparks_around_actor0(); return true;
    case 255:
      sound_effect_request = SE_BAJYOGON2;
      shake(SHAKE_CAMERA, 16);
      return true;
    case 259:
      fade();
      defeat_slot(1);
      return true;
    case 260: set_cell_type(22, 58, CELL_EXIT); return true;
    case 262: player_aether_exp += 10795; return true;
    case 269: actor_animation(8); return true;
    case 270:
      spawn(212, 22, 300, 54, 180);
      place_player(22, 52);
      fade();
      return true;
    case 271: defeat_with_bursts(0, SE_GOU, EFFECT_FIRE_LARGE, EFFECT_FIRE_MEDIUM, EFFECT_FIRE_SMALL); return true;
    case 272: defeat_with_bursts(1, SE_GOU, EFFECT_FIRE_LARGE, EFFECT_FIRE_MEDIUM, EFFECT_FIRE_SMALL); return true;
    case 275:
      sound_effect_request = SE_BAJYOGON2;
      spawn(92, 4, 0, 29, 180);
      spawn(92, 7, 0, 29, 180);
      spawn(92, 10, 0, 29, 180);
      for (int32_t x = 4; x <= 10; ++x) set_cell_height(x, 29, 0);
      map_pp[SCENE_STATE] = SCENE_BATTLE_OVER;
      return true;
    case 276: spawn(121, 7, 0, 15, 0); return true;
    case 305: remove_all_actors(); return true;
    case 307:
    case 308:
    case 317: collect_floor(code); return true;
    case 309: defeat_with_bursts(0, SE_TAMA_W, EFFECT_WIND_LARGE, EFFECT_WIND_MEDIUM, EFFECT_WIND_SMALL); return true;
    case 319: defeat_with_bursts(1, SE_TAMA_W, EFFECT_WIND_LARGE, EFFECT_WIND_MEDIUM, EFFECT_WIND_SMALL); return true;
    case 1200:
      load_picture(PICTURE_DREAM_SHIP);
      // draw_background_picture shrinks the zoom by one of these 200 steps each frame.
      explain_picture_offset = 200;
      return true;
    // Starts the 32-frame fade back to the field map.
    case 1201: explain_picture_offset = -32; return true;
    case 1205: load_picture(PICTURE_ENDING); return true;
    // The id is changed without loading a picture.
    case 1206: explain_picture = PICTURE_ENDING_WINDOW; return true;
    default: break;
  }
  if (is_facing_code(code)) {
    // See is_facing_code. end_event clears these keys again.
    enemy_facing_key[(code - 100) / 10] = code % 10;
    return true;
  }
  if (code >= 1211 && code <= 1216) {
    // Codes 1211..1216 give pictures 101..106. The offset is cleared so the picture stands still.
    load_picture(code - 1110);
    explain_picture_offset = 0;
    return true;
  }
  return false;
}

// ---- scene actions -------------------------------------------------------------

void go_home(bool next_day) {
  menu_input_cooldown = 16;
  sound_effect_request = SE_CURSOR00_C;
  menu_open = 1;
  cursor_column = 0;
  cursor_row = 0;
  screen_id = SCREEN_HOME;
  bgm_request = BGM_SIZUKANA;
  clear_actors_and_pools();
  home_backdrop = 1;
  // Only scene action 60 starts the next day.
  if (next_day) start_next_day();
  fade();
  if (map_pp[FLOOR_MODE] == 20) map_pp[FLOOR_MODE] = 0;
}

// The floor change path shared by the floor steps and the warps: the
// destination is written, then the main loop stores this floor and builds the
// next after the frame.
void request_floor_change(uint8_t facing) {
  // The input cooldowns keep the held key from acting on the new floor.
  menu_input_cooldown = TRANSITION_COOLDOWN;
  field_input_cooldown = TRANSITION_COOLDOWN;
  same_floor_warp = 0;
  fade();
  // The room index is the cell divided by 15, so cell 22 is in room 1.
  current_room_x = (int8_t)(player_cell_x / 15);
  current_room_z = (int8_t)(player_cell_z / 15);
  // The arrival takes the current position and facing. The main loop reads it after field_request
  // asks it to leave the floor.
  pending_arrival.flag = 1;
  pending_arrival.facing = facing;
  pending_arrival.x = player_position[0];
  pending_arrival.y = player_position[1];
  pending_arrival.z = player_position[2];
  field_request = REQUEST_LEAVE_FLOOR;
  snap_player_position(3);
}

void put_player_at_level_0(int32_t x, int32_t z) {
  player_cell_x = x;
  player_cell_z = z;
  player_cell_level = 0;
  // Both the logical height and the body model are put on level 0.
  player_position[1] = 0.0f;
  model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 0.0f;
}

void change_floor(int32_t action) {
  // Action 72 goes one floor down, while 70 and 71 go one floor up. Action 70 also places the
  // heroine on cell (7, 5) with facing 8. The other two keep her cell and use facing 0.
  const int32_t floor = current_floor + (action == 72 ? -1 : 1);
  const int32_t x = action == 70 ? 7 : player_cell_x;
  const int32_t z = action == 70 ? 5 : player_cell_z;
  // Everything is checked before any state is written, so a refused change leaves the floor as it
  // was.
  if (!is_floor_cell(x, z) || !floor_has_map(current_area, floor)) {
    log_refused("a floor change", current_area, floor, x, z);
    return;
  }
  menu_input_cooldown = TRANSITION_COOLDOWN;
  field_input_cooldown = TRANSITION_COOLDOWN;
  if (action == 70) put_player_at_level_0(7, 5);
  current_floor = floor;
  request_floor_change(action == 70 ? 8 : 0);
}

struct WarpRow {
  // These rows hold the destination cell and facing of one warp.
  int8_t from_area, from_floor;  // warp table A; for table B the main progress in from_floor
  int8_t area, floor;
  int8_t x, z;
  uint8_t facing;
};

// Table A is keyed by the current area and floor.
const WarpRow warp_table_a[] = {
    {35, 70, 35, 71, 7, 7, 8},   {35, 60, 35, 70, 17, 11, 6}, {19, 11, 19, 12, 22, 37, 8},
    {19, 6, 35, 51, 4, 7, 6},    {35, 51, 19, 6, 22, 46, 8},  {35, 52, 19, 9, 27, 28, 2},
    {35, 53, 19, 10, 22, 16, 8}, {3, 40, 3, 41, 7, 22, 8},    {6, 8, 1, 50, 8, 7, 4},
    {16, 10, 16, 11, 27, 5, 4},  {16, 6, 16, 10, 33, 6, 6},   {1, 52, 1, 0, 7, 18, 2},
};

// Table B is keyed only by the main progress, which is stored in from_floor, with from_area 0.
const WarpRow warp_table_b[] = {
    {0, 113, 5, 20, 11, 50, 8}, {0, 114, 1, 55, 7, 7, 8},   {0, 115, 11, 10, 13, 9, 4},
    {0, 116, 11, 11, 7, 7, 8},  {0, 117, 11, 12, 12, 9, 2}, {0, 118, 11, 13, 7, 7, 8},
    {0, 119, 35, 50, 7, 7, 6},
};

// The warps of scene actions 77 and 79, which need no table.
const WarpRow fixed_warps[] = {{0, 77, 11, 5, 7, 7, 8}, {0, 79, 1, 52, 7, 18, 8}};

void warp_to(int32_t area, int32_t floor, int32_t x, int32_t z, uint8_t facing) {
  // A destination without a map or cell is refused, and the heroine and floor stay unchanged.
  if (!is_floor_cell(x, z) || !floor_has_map(area, floor)) {
    log_refused("a warp", area, floor, x, z);
    return;
  }
  put_player_at_level_0(x, z);
  current_area = area;
  current_floor = floor;
  request_floor_change(facing);
}

void warp_by_table(const WarpRow* rows, int32_t count, int32_t key_area, int32_t key) {
  for (int32_t i = 0; i < count; ++i) {
    const WarpRow& r = rows[i];
    // The keys are compared with int8_t fields, so a key outside -128..127 never matches.
    if (r.from_area != key_area || r.from_floor != key) continue;
    warp_to(r.area, r.floor, r.x, r.z, r.facing);
    return;  // at most one row applies
  }
}

}  // namespace

void run_event_code(int32_t which) {
  if (which != EVENT_CODE_FIRST && which != EVENT_CODE_SECOND) return;
  // Any positive value in the first scratch cell requests music, even when the code is 0. Both
  // calls request the same music.
  if (scratch_cell[0] > 0) bgm_request = (int8_t)scratch_cell[0];
  const int32_t code = which == EVENT_CODE_FIRST ? scratch_cell[1] : scratch_cell[2];
  // A value of 0 means no code.
  if (code == 0 || is_scene_action_value(code)) return;
  if (!carry_out_code(code)) log_once("event code", code);
}

void run_scene_action(int32_t action) {
  // Dialogue calls this after an event ends, with the first code of the event's last line.
  switch (action) {
    case 60: go_home(true); return;
    case 61: go_home(false); return;
    case 70:
    case 71:
    case 72: change_floor(action); return;
    case 75:
      // Areas and floors outside the int8_t range cannot match any row, so the table is not
      // searched for them.
      if (current_area >= -128 && current_area <= 127 && current_floor >= -128 && current_floor <= 127)
        warp_by_table(warp_table_a, (int32_t)(sizeof warp_table_a / sizeof warp_table_a[0]), current_area,
                      current_floor);
      return;
    case 77:
    case 79:
      // These warps are keyed by the action itself, with area 0.
      warp_by_table(fixed_warps, (int32_t)(sizeof fixed_warps / sizeof fixed_warps[0]), 0, action);
      return;
    case 78:
      warp_by_table(warp_table_b, (int32_t)(sizeof warp_table_b / sizeof warp_table_b[0]), 0,
                    srpg[PROGRESS_MAIN]);
      return;
    case 80:
    case 81:
      // Actions 80 and 81 both start the countdown scene, with 20 and 40 on the battle counter.
      map_pp[SCENE_STATE] = (int8_t)SCENE_COUNTDOWN;
      battle_counter = action == 80 ? 20 : 40;
      return;
    case 306:
      // Unlike code 305, this removes enemies without effects and leaves projectiles alone.
      for (int32_t s = 0; s < ENEMY_SLOT_COUNT; ++s)
        if (enemy_kind[s] > 0) defeat_slot(s);
      return;
    default: break;
  }
  // The last line's first code is an ordinary event code (already carried
  // out when the line was shown) or nothing; only a value that is neither is
  // worth telling about.
  if (action == 0 || event_code_has_row(action)) return;
  log_once("scene action", action);
}

int32_t survey_event_spawns(EventSpawnCell* out, int32_t max) {
  // Only the first max rows are written, but every row is counted. A caller can therefore pass max
  // 0 to learn the size. Heights become levels, so y 600 gives 2.
  int32_t n = 0;
  for (const FloorSpawnRow& r : floor_spawn_rows) {
    if (n < max) out[n] = EventSpawnCell{r.code, r.area, r.floor, r.kind, r.x, r.z, r.y / 300};
    ++n;
  }
  return n;
}

bool get_event_warp_destination(int32_t i, int32_t* area, int32_t* floor, int32_t* x, int32_t* z) {
  const int32_t count_a = (int32_t)(sizeof warp_table_a / sizeof warp_table_a[0]);
  const int32_t count_b = (int32_t)(sizeof warp_table_b / sizeof warp_table_b[0]);
  const int32_t count_fixed = (int32_t)(sizeof fixed_warps / sizeof fixed_warps[0]);
  const WarpRow* row = nullptr;
  // Indices run through table A, then B, then the fixed warps, 21 in all. For example, i = 12 is
  // table B's first row. The facing is not reported.
  if (i >= 0 && i < count_a) row = &warp_table_a[i];
  else if (i >= count_a && i < count_a + count_b) row = &warp_table_b[i - count_a];
  else if (i >= count_a + count_b && i < count_a + count_b + count_fixed) row = &fixed_warps[i - count_a - count_b];
  if (row == nullptr) return false;
  *area = row->area;
  *floor = row->floor;
  *x = row->x;
  *z = row->z;
  return true;
}
