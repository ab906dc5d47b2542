// Event codes and scene actions, family by family: the heroine placed and
// turned, enemies woken, spawned and defeated, grid edits, spells, items,
// points and experience given, the floor collected, pictures, the music
// request; and the end actions: home, the next day, floor changes, warps,
// countdown battles. Codes without a row do nothing and are told once.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/models.h"
#include "actors/projectiles.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "story/event_codes.h"
#include "story/spawn_spy.h"
#include "game_reset.h"
#include "test_support.h"

namespace {

// Each test starts from a known world: room for 16 stones, every enemy slot at state -5 so that a
// woken enemy shows as 0, the castle grounds, the heroine on cell (5,5), a day clock of 100 and an
// empty spawn record.
class EventCodes : public ::testing::Test {
 protected:
  // Tests that loop over cases call SetUp again for each case, because the framework runs it only
  // once per test.
  void SetUp() override {
    reset_game_state();
    spirit_stones[STONE_LIMIT] = 16;
    for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) enemy_state[k] = -5;
    floor_header.grid_area = current_area = AREA_CASTLE_GROUNDS;
    player_cell_x = player_cell_z = 5;
    day_clock = 100.0f;
    spawn_calls().clear();
  }

  // A line's codes as the runner hands them over.
  void run_codes(int32_t first, int32_t second = 0, int32_t music = -1) {
    // The runner leaves the music in scratch_cell[0] and a line's two codes in cells 1 and 2; both
    // entry calls are always made, so a line with one code also hands over a second code of 0.
    scratch_cell[0] = music;
    scratch_cell[1] = first;
    scratch_cell[2] = second;
    run_event_code(EVENT_CODE_FIRST);
    run_event_code(EVENT_CODE_SECOND);
  }

  // Counts the effect slots of one kind across the whole pool, so tests check how many effects a
  // code started rather than which slots they took.
  int live_effects(int32_t kind) const {
    int n = 0;
    for (int i = 0; i < EFFECT_COUNT; ++i) n += effects.kind[i] == kind;
    return n;
  }

  // A message counts only in a slot whose kind is not POPUP_FREE and whose text pointer is set,
  // and strcmp needs the whole text to match.
  bool message_shown(const char* text) const {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }
};

// Code 25 depends on area and floor: on area 16 it gives (22,7) on floor 0 but (20,8) on floor 11,
// and on area 1 the heroine stays on (5,5).
TEST_F(EventCodes, PlacingTheHeroine) {
  struct Case {
    int32_t code, area, floor, want_x, want_z;
  } cases[] = {
      {20, 1, 0, 7, 7},  {21, 1, 0, 7, 22}, {22, 1, 0, 7, 5},   {23, 1, 0, 22, 22}, {24, 1, 0, 52, 5},
      {25, 16, 0, 22, 7}, {25, 16, 11, 20, 8}, {25, 2, 2, 32, 8}, {25, 1, 0, 5, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    run_codes(c.code);
    EXPECT_EQ(player_cell_x, c.want_x) << c.code << " on " << c.area << "/" << c.floor;
    EXPECT_EQ(player_cell_z, c.want_z) << c.code << " on " << c.area << "/" << c.floor;
  }
  // A stone under the new cell is picked up; code 25 picks up nothing.
  SetUp();
  // Code 20 moves her onto (7,7), so the stone there is counted and removed from the grid.
  object_grid[7][7] = OBJ_SPIRIT_STONE + 1;  // water
  run_codes(20);
  EXPECT_EQ(spirit_stones[STONE_WATER], 1);
  EXPECT_EQ(object_grid[7][7], 0);
  SetUp();
  object_grid[5][5] = OBJ_SPIRIT_STONE;
  run_codes(25);
  EXPECT_EQ(object_grid[5][5], OBJ_SPIRIT_STONE);
}

// Kinds 7 and 9 lie in 1..119 and 150 does not, and slot 2's model is already animating, so code
// 31 should wake slot 0 only; code 30 then wakes kind 150 as well and moves the scene state in
// map_pp[6] from 119 to 120.
TEST_F(EventCodes, WakingEnemies) {
  enemy_kind[0] = 7;
  enemy_kind[1] = 150;
  enemy_kind[2] = 9;
  model_slots[MODEL_SLOT_ENEMIES + 2].animation_id = 4;  // already busy
  map_pp[6] = 119;
  run_codes(31);
  EXPECT_EQ(enemy_state[0], 0);
  EXPECT_EQ(model_slots[MODEL_SLOT_ENEMIES].animation_id, 1);
  EXPECT_EQ(enemy_state[1], -5) << "31 wakes only kinds 1..119";
  EXPECT_EQ(enemy_state[2], -5) << "a busy model is left alone";
  EXPECT_EQ(map_pp[6], 119) << "31 leaves the scene state";
  run_codes(30);
  EXPECT_EQ(enemy_state[1], 0);
  EXPECT_EQ(map_pp[6], 120);
}

// Each case lists the expected SpawnCall records in order. Lists A and B choose a group by area,
// floor, main progress and scene state: area 35, floor 1 gives two enemies at progress 12 and one
// at progress 13. On area 16, floor 5, a scene state of 100 spawns one enemy and 125 spawns
// nothing, and neither run changes the scene state.
TEST_F(EventCodes, SpawningByListAndByCode) {
  using V = std::vector<SpawnCall>;
  struct Case {
    const char* name;
    int32_t code, area, floor, progress, scene;
    V want;
    int8_t want_scene;
  } cases[] = {
      {"list A, first practice battle", 35, 35, 1, 12, 0, V{{7, 5, 0, 11, 180}, {7, 9, 0, 11, 180}}, 0},
      {"list A, second practice battle", 35, 35, 1, 13, 0, V{{1, 1, 0, 7, 90}}, 0},
      {"list A, fire sanctuary", 35, 3, 1, 0, 0, V{{92, 22, 300, 55, 180}}, 120},
      {"list A, nothing here", 35, 1, 0, 0, 0, V{}, 0},
      {"list B, moon garden", 36, 16, 0, 0, 0, V{{121, 22, 0, 5, 0}}, 0},
      {"list B, moon trial not ready", 36, 16, 5, 0, 100, V{{201, 7, 600, 12, 0}}, 100},
      {"list B, ready: nothing above 121", 36, 16, 5, 0, 125, V{}, 125},
      {"code 205", 205, 1, 0, 0, 0, V{{96, 7, 0, 27, 180}}, 0},
      {"code 236", 236, 1, 0, 0, 0, V{{121, 6, 0, 47, 0}, {212, 5, 0, 53, 180}, {212, 7, 0, 52, 90}, {212, 8, 0, 54, 270}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    srpg[PROGRESS_MAIN] = (int8_t)c.progress;
    map_pp[6] = (int8_t)c.scene;
    run_codes(c.code);
    EXPECT_EQ(spawn_calls(), c.want);
    EXPECT_EQ(map_pp[6], c.want_scene);
  }
  // The two-enemy practice battle also sets battle_counter to 2.
  SetUp();
  current_area = 35;
  current_floor = 1;
  srpg[PROGRESS_MAIN] = 12;
  run_codes(35);
  EXPECT_EQ(battle_counter, 2);
}

// The edits run in order on one world. 210 makes cell (20,16) plain, and 211 turns it into a magic
// circle holding a warp stone. Codes 252 and 260 share a line and together flatten (52,16) and
// mark it and (22,58) as exits. 275 flattens x 4..10 at z 29 and sets the scene state to 120. 213
// flattens three cells and leaves an earth stone on each.
TEST_F(EventCodes, GridEdits) {
  run_codes(210);
  EXPECT_EQ(cell_type_grid[20][16], CELL_PLAIN);
  run_codes(211);
  EXPECT_EQ(cell_type_grid[20][16], CELL_MAGIC_CIRCLE);
  EXPECT_EQ(object_grid[20][16], OBJ_WARP_STONE);
  height_grid[52][16] = 120;
  run_codes(252, 260);
  EXPECT_EQ(height_grid[52][16], 0);
  EXPECT_EQ(cell_type_grid[52][16], CELL_EXIT);
  EXPECT_EQ(cell_type_grid[22][58], CELL_EXIT);
  for (int x = 4; x <= 10; ++x) height_grid[x][29] = 120;
  run_codes(275);
  for (int x = 4; x <= 10; ++x) EXPECT_EQ(height_grid[x][29], 0) << x;
  EXPECT_EQ(map_pp[6], 120);
  for (int z : {4, 6, 8}) height_grid[3][z] = 22;
  run_codes(213);
  for (int z : {4, 6, 8}) {
    EXPECT_EQ(height_grid[3][z], 0);
    EXPECT_EQ(object_grid[3][z], OBJ_SPIRIT_STONE + 3) << "an earth stone";
  }
}

// Code 50 depends on the place: graveyard floor 3 teaches spell 2, empties bag slot 4 holding item
// 535 and puts 650 in slot 0; floor 2 teaches two spells and gives a skill point; floor 4 gives
// nothing.
TEST_F(EventCodes, SpellsItemsPointsAndExperience) {
  // A book of the graveyard: spells learned, the book taken, an item given.
  current_area = AREA_GRAVEYARD;
  current_floor = 3;
  item_bag[4] = 535;
  run_codes(50);
  EXPECT_EQ(learned_spells[0], 2);
  EXPECT_EQ(item_bag[4], 0);
  EXPECT_EQ(item_bag[0], 650);
  // A book with a skill point.
  SetUp();
  current_area = AREA_GRAVEYARD;
  current_floor = 2;
  run_codes(50);
  EXPECT_EQ(learned_spells[0], 81);
  EXPECT_EQ(learned_spells[1], 82);
  EXPECT_EQ(growth[GROWTH_UNSPENT], 1);
  // A floor without a book does nothing.
  SetUp();
  current_area = AREA_GRAVEYARD;
  current_floor = 4;
  run_codes(50);
  EXPECT_EQ(learned_spells[0], 0);
  // On the castle grounds the first element stone she carries teaches.
  SetUp();
  // Wind is carried alongside a larger count of earth stones, yet the spell learned is 13 and the
  // wind message appears.
  spirit_stones[STONE_WIND] = 1;
  spirit_stones[STONE_EARTH] = 2;
  run_codes(50);
  EXPECT_EQ(learned_spells[0], 13);
  EXPECT_TRUE(message_shown("ウィント・メッサーを習得"));
  SetUp();
  run_codes(50);
  EXPECT_EQ(learned_spells[0], 0) << "no stone, no spell";
  // Points and experience.
  growth[GROWTH_UNSPENT] = 119;
  run_codes(54, 54);
  EXPECT_EQ(growth[GROWTH_UNSPENT], 120) << "never past 120";
  // Experience is checked against the value left by the reset, so this number holds only from a
  // fresh state.
  run_codes(262);
  EXPECT_EQ(player_aether_exp, 10795);
}

TEST_F(EventCodes, FacingsAndDefeats) {
  // Codes 104 and 126 on one line set facing keys 4 and 6 for enemy slots 0 and 2; 88 then turns
  // the body's z direction to +1, and 84 turns its x direction to -1.
  run_codes(104, 126);
  EXPECT_EQ(enemy_facing_key[0], 4);
  EXPECT_EQ(enemy_facing_key[2], 6);
  run_codes(88);
  EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].direction[2], 1.0f);
  run_codes(84);
  EXPECT_EQ(model_slots[MODEL_SLOT_PLAYER_BODY].direction[0], -1.0f);

  // Code 272 defeats slot 1, clearing kind and hp, and bursts effects of kinds 31, 21 and 11; 319
  // uses kinds 33, 23 and 13.
  enemy_kind[1] = 9;
  enemy_hp[1] = 30;
  run_codes(272);
  EXPECT_EQ(enemy_kind[1], 0);
  EXPECT_EQ(enemy_hp[1], 0);
  EXPECT_EQ(live_effects(31) + live_effects(21) + live_effects(11), 3) << "a column of fire bursts";
  run_codes(319);
  EXPECT_EQ(live_effects(33) + live_effects(23) + live_effects(13), 3) << "also for a slot already free";

  // Code 305 clears enemies and projectiles alike; with two enemies present, two sparks appear.
  SetUp();
  enemy_kind[0] = 3;
  enemy_kind[3] = 4;
  projectiles.kind[7] = 2;
  run_codes(305);
  EXPECT_EQ(enemy_kind[0] + enemy_kind[3], 0);
  EXPECT_EQ(projectiles.kind[7], 0);
  EXPECT_EQ(live_effects(EFFECT_SPARK), 2);
}

// With room for 16 stones, 308 collects only the fire stone, while 307 and 317 also collect a
// white and an earth stone, and only 317 lowers the cell of height 31 to 20. With a limit of 0, no
// stone is collected by 317 and the marker keeps its height.
TEST_F(EventCodes, CollectingTheFloor) {
  struct Case {
    int32_t code;
    int8_t limit;
    int want_fire, want_white, want_earth, want_items;
    int8_t want_marker_height;
  } cases[] = {
      {308, 16, 1, 0, 0, 1, 31},
      {307, 16, 1, 1, 1, 1, 31},
      {317, 16, 1, 1, 1, 1, 20},
      {317, 0, 0, 0, 0, 1, 31},  // no room for stones: items still come
  };
  for (const Case& c : cases) {
    SetUp();
    spirit_stones[STONE_LIMIT] = c.limit;
    object_grid[10][10] = OBJ_SPIRIT_STONE;
    object_grid[12][3] = OBJ_ITEM_BASE + 12;
    object_grid[0][0] = OBJ_ITEM_BASE + 13;  // the outer ring is not searched
    height_grid[20][20] = 31;
    height_grid[21][20] = 22;
    run_codes(c.code);
    EXPECT_EQ(spirit_stones[STONE_FIRE], c.want_fire) << c.code;
    EXPECT_EQ(spirit_stones[STONE_WHITE], c.want_white) << c.code;
    EXPECT_EQ(spirit_stones[STONE_EARTH], c.want_earth) << c.code;
    EXPECT_EQ(item_bag[0] == 12, c.want_items == 1) << c.code;
    EXPECT_EQ(object_grid[12][3], 0);
    EXPECT_EQ(object_grid[0][0], OBJ_ITEM_BASE + 13);
    EXPECT_EQ(height_grid[20][20], c.want_marker_height) << c.code;
    EXPECT_TRUE(message_shown("アイテムを回収した"));
  }
}

// 1200 shows the dream ship offset by 200, 1201 moves the offset to -32, and 1213 shows picture
// 103 with no offset; after 1205 and 1206 on one line, the ending window is left showing.
TEST_F(EventCodes, PicturesAndMusic) {
  run_codes(1200);
  EXPECT_EQ(explain_picture, PICTURE_DREAM_SHIP);
  EXPECT_EQ(explain_picture_offset, 200);
  run_codes(1201);
  EXPECT_EQ(explain_picture_offset, -32);
  run_codes(1213);
  EXPECT_EQ(explain_picture, 103);
  EXPECT_EQ(explain_picture_offset, 0);
  run_codes(1205, 1206);
  EXPECT_EQ(explain_picture, PICTURE_ENDING_WINDOW);
  // The third argument lands in scratch_cell[0], so this line requests music 7.
  run_codes(0, 0, 7);
  EXPECT_EQ(bgm_request, 7);
  bgm_request = 3;
  run_codes(0, 0, 0);
  run_codes(0, 0, -1);
  EXPECT_EQ(bgm_request, 3) << "0 and -1 leave the music alone";
}

// Stderr is captured so the output can be counted: 999 is handed over four times on three lines
// and 3333 twice, yet exactly two lines are printed, one per unknown code.
TEST_F(EventCodes, ACodeWithoutARowDoesNothingAndIsToldOnce) {
  player_cell_x = 9;
  testing::internal::CaptureStderr();
  run_codes(999, 999);
  run_codes(999);
  // Code 61 handed over on a line has no effect, and 309 run as a scene action does nothing
  // either, so the heroine stays on x 9 and no menu opens.
  run_codes(61);  // a scene action handed over on a line: nothing here
  run_scene_action(3333);
  run_scene_action(3333);
  run_scene_action(309);  // an ordinary code on the last line: nothing more
  const std::string told = testing::internal::GetCapturedStderr();
  size_t lines = 0;
  for (char ch : told) lines += ch == '\n';
  EXPECT_EQ(lines, 2u) << told;
  EXPECT_NE(told.find("999"), std::string::npos);
  EXPECT_NE(told.find("3333"), std::string::npos);
  EXPECT_EQ(player_cell_x, 9);
  EXPECT_EQ(menu_open, 0);
}

// ---- scene actions -------------------------------------------------------------

TEST_F(EventCodes, GoingHomeWithAndWithoutTheNextDay) {
  // Action 60 opens the home screen with backdrop 1 and music 4, clears the enemies and starts the
  // next day: the weekday goes from 3 to 4, the clock to -1 and map_pp[11] to 0. Action 61 shows
  // the same screen but keeps the day, the clock and map_pp[11].
  map_pp[11] = 20;
  enemy_kind[2] = 5;
  run_scene_action(60);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(bgm_request, 4);
  EXPECT_EQ(enemy_kind[2], 0);
  EXPECT_EQ(weekday, 4) << "the next day";
  EXPECT_EQ(day_clock, -1.0f);
  EXPECT_EQ(map_pp[11], 0);
  SetUp();
  map_pp[11] = 5;
  run_scene_action(61);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(weekday, 3);
  EXPECT_EQ(day_clock, 100.0f);
  EXPECT_EQ(map_pp[11], 5);
}

// When moves is false, nothing changes: no leave-floor request, no pending arrival, and the area,
// floor and cell stay put.
TEST_F(EventCodes, FloorChangesAndWarps) {
  struct Case {
    const char* name;
    int32_t action, area, floor, progress;
    bool moves;
    int32_t want_area, want_floor, want_x, want_z;
    uint8_t want_facing;
  } cases[] = {
      {"up from the start", 70, 35, 0, 0, true, 35, 1, 7, 5, 8},
      {"up, same cell", 71, 35, 1, 0, true, 35, 2, 5, 5, 0},
      {"down, same cell", 72, 35, 2, 0, true, 35, 1, 5, 5, 0},
      {"down to a floor without a map", 72, 35, 0, 0, false, 35, 0, 5, 5, 0},
      {"warp table A", 75, 16, 6, 0, true, 16, 10, 33, 6, 6},
      {"warp table A, no row", 75, 2, 0, 0, false, 2, 0, 5, 5, 0},
      {"warp to the home event", 77, 1, 0, 0, true, 11, 5, 7, 7, 8},
      {"warp table B", 78, 1, 0, 115, true, 11, 10, 13, 9, 4},
      {"warp table B, no row", 78, 1, 0, 112, false, 1, 0, 5, 5, 0},
      {"warp to the castle's corner", 79, 1, 0, 0, true, 1, 52, 7, 18, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    srpg[PROGRESS_MAIN] = (int8_t)c.progress;
    run_scene_action(c.action);
    EXPECT_EQ(current_area, c.want_area);
    EXPECT_EQ(current_floor, c.want_floor);
    EXPECT_EQ(player_cell_x, c.want_x);
    EXPECT_EQ(player_cell_z, c.want_z);
    EXPECT_EQ(field_request, c.moves ? REQUEST_LEAVE_FLOOR : 0);
    EXPECT_EQ(pending_arrival.flag, c.moves ? 1 : 0);
    if (c.moves) {
      EXPECT_EQ(pending_arrival.facing, c.want_facing);
      // Rooms are 15 cells wide, so the warp to (33,6) lands in room (2,0).
      EXPECT_EQ(current_room_x, c.want_x / 15);
      EXPECT_EQ(current_room_z, c.want_z / 15);
      EXPECT_EQ(same_floor_warp, 0);
      EXPECT_EQ(field_input_cooldown, TRANSITION_COOLDOWN);
    }
  }
}

TEST_F(EventCodes, CountdownBattlesAndClearingTheEnemies) {
  // 81 sets the scene state to 125 with a counter of 40, 80 then sets the counter to 20, and 306
  // clears an enemy without any spark.
  run_scene_action(81);
  EXPECT_EQ(map_pp[6], 125);
  EXPECT_EQ(battle_counter, 40);
  run_scene_action(80);
  EXPECT_EQ(battle_counter, 20);
  enemy_kind[1] = 4;
  enemy_hp[1] = 9;
  run_scene_action(306);
  EXPECT_EQ(enemy_kind[1], 0);
  EXPECT_EQ(enemy_hp[1], 0);
  EXPECT_EQ(live_effects(EFFECT_SPARK), 0) << "without effect";
}

}  // namespace
