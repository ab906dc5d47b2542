// A run through the real game loop over the item, equipment, shop and spell
// screens: a new game opens the bag and eats a herb (HP goes up), swaps in a
// carried sword and sees the comparison, walks into the village shop and buys,
// then opens the spell list and casts at an enemy in front of her. Each
// screen is saved under item-screens-run/ and the state as JSON dumps.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "scenes/scene_run.h"
#include "actors/attack_zones.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/state_dump.h"
#include "floors/map_text.h"
#include "interface/item_screens.h"
#include "interface/screens.h"

namespace {

const char* const SCENE = "item-screens-run";

class ItemScreensRun : public SceneRun {
 protected:
  // One frame with this key held; covers the keypad's spell and place keys too.
  void hold(int key = -1) {
    for (int k : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_RETURN, KEY_SUBTRACT, KEY_DECIMAL, KEY_MULTIPLY,
                  KEY_ADD})
      KitTestSetKey(k, k == key);
    KitTestAdvanceClock(15);
    run_frame();
  }
  void tap(int key, int settle = 30) {
    hold(key);
    for (int i = 0; i < settle; ++i) hold();
  }
  void shot(const char* name) { SceneRun::shot(SCENE, name); }
  void dump(const char* name) {
    if (const char* out = getenv("ORVANTA_TEST_OUTPUT"))
      script_dump_state((std::string(out) + "/" + SCENE + "/" + name + ".json").c_str());
  }
  // The main menu on a row, from the field.
  void open_main_menu_row(int row) {
    tap(KEY_SUBTRACT);
    ASSERT_EQ(menu_open, 1);
    ASSERT_EQ(screen_id, SCREEN_MAIN_MENU);
    while (cursor_row != row) tap(cursor_row < row ? KEY_DOWN : KEY_UP, 10);
  }
  bool zone_on(int32_t kind, int32_t x, int32_t z) {
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i)
      if (attack_zones.kind[i] == kind && attack_zones.cell_x[i] == x && attack_zones.cell_z[i] == z) return true;
    return false;
  }
};

TEST_F(ItemScreensRun, BagEquipmentShopAndSpells) {
  ASSERT_EQ(start_game(), 0);
  srpg[PROGRESS_FPS_SETTING] = -10;
  for (int i = 0; i < 20; ++i) hold();
  tap(KEY_UP);  // START
  tap(KEY_RETURN);
  ASSERT_EQ(menu_open, 0) << "START leaves the title";
  srpg[PROGRESS_FPS_SETTING] = -10;
  play_through();
  ASSERT_EQ(message_active, 0);
  srpg[PROGRESS_MAIN] = 7;
  for (int i = 0; i < 40; ++i) hold();  // the fade after the event takes the keys

  // The bag: a new game carries a heal herb in cell 0.
  ASSERT_EQ(item_bag[0], 10);
  player_hp = max_hp() / 2;
  const int32_t hp_before = player_hp;
  open_main_menu_row(0);
  shot("main-menu");
  tap(KEY_RETURN);
  ASSERT_EQ(screen_id, SCREEN_ITEMS);
  shot("bag");
  tap(KEY_RETURN, 60);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(item_bag[0], 0) << "the herb is eaten";
  EXPECT_GT(player_hp, hp_before) << "HP up";
  dump("after-herb");

  // The equipment: an iron sword carried in slot 1 goes into her hand.
  equipment[1] = 420;
  open_main_menu_row(2);
  tap(KEY_RETURN);
  ASSERT_EQ(screen_id, SCREEN_EQUIPMENT);
  shot("equipment");
  tap(KEY_RETURN);
  ASSERT_EQ(screen_id, SCREEN_WEAPON_SLOT);
  tap(KEY_DOWN, 10);
  ASSERT_EQ(cursor_row, 1);
  shot("weapon-compare");
  EXPECT_EQ(equipment_compare.preview_attack, 6) << "the iron sword's attack in the comparison";
  tap(KEY_RETURN, 60);
  EXPECT_EQ(equipment[0], 420);
  EXPECT_EQ(equipment[1], 10);
  dump("after-equip");

  // The village shop: walk onto its cell from the one beside it.
  records[RECORD_COIN] = 5000;
  bool in_shop = false;
  for (int key : {KEY_RIGHT, KEY_LEFT, KEY_UP, KEY_DOWN}) {
    ASSERT_TRUE(script_warp(9, 0, 9, 22));
    for (int i = 0; i < 60; ++i) hold();
    play_through();
    for (int i = 0; i < 40; ++i) hold();
    tap(key, 40);
    if (menu_open == 1 && screen_id == SCREEN_SHOP) {
      in_shop = true;
      break;
    }
  }
  ASSERT_TRUE(in_shop) << "the shop opens on its cell";
  shot("shop");
  int bag_items = 0;
  for (int32_t v : item_bag) bag_items += v != 0;
  tap(KEY_RETURN);  // the heal herb in the first place
  EXPECT_EQ(shop_reply, SHOP_REPLY_THANKS);
  int bag_after = 0;
  for (int32_t v : item_bag) bag_after += v != 0;
  EXPECT_EQ(bag_after, bag_items + 1);
  for (int i = 0; i < 3; ++i) tap(KEY_DOWN, 10);  // the dress in row 3
  const int32_t money = records[RECORD_COIN];
  tap(KEY_RETURN);
  EXPECT_EQ(shop_reply, SHOP_REPLY_THANKS);
  EXPECT_LT(records[RECORD_COIN], money);
  shot("shop-bought");
  dump("after-shop");
  tap(KEY_DECIMAL);
  tap(KEY_DECIMAL);
  ASSERT_EQ(menu_open, 0);

  // The spells: a learned glitter cast at an enemy in front of her.
  learned_spells[0] = SPELL_GLITTER;
  player_aether_exp = 30;
  // She turns toward an open neighbour (the shop's cell backs onto a wall).
  const int32_t ways[4][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
  for (const auto& w : ways)
    if (get_cell_height(player_cell_x + w[0], player_cell_z + w[1]) == get_cell_height(player_cell_x, player_cell_z)) {
      model_slots[MODEL_SLOT_PLAYER_BODY].direction[0] = (float)w[0];
      model_slots[MODEL_SLOT_PLAYER_BODY].direction[2] = (float)w[1];
      break;
    }
  compute_player_grid_step();
  const int32_t ex = player_cell_x + player_facing_step[0], ez = player_cell_z + player_facing_step[1];
  ASSERT_TRUE(player_facing_step[0] != 0 || player_facing_step[1] != 0);
  if (!script_spawn(1, ex, ez)) {
    // Without the spawn an enemy is stood there by hand.
    enemy_kind[0] = 1;
    enemy_hp[0] = enemy_max_hp[0] = 50;
    enemy_cell_x[0] = ex;
    enemy_cell_z[0] = ez;
  }
  // The floor may hold enemies of its own: the target is the one on the cell ahead.
  int target = 0;
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot)
    if (enemy_kind[slot] > 0 && enemy_cell_x[slot] == ex && enemy_cell_z[slot] == ez) target = slot;
  const int32_t enemy_hp_before = enemy_hp[target];
  for (int i = 0; i < 5; ++i) hold();
  tap(KEY_MULTIPLY);
  ASSERT_EQ(screen_id, SCREEN_SPELLS);
  shot("spells");
  dump("before-cast");
  hold(KEY_RETURN);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(player_aether_exp, 20) << "glitter costs 10 AETHER";
  EXPECT_TRUE(zone_on(17, ex, ez)) << "the zone lies on the enemy's cell";
  for (int i = 0; i < 40; ++i) hold();
  shot("after-cast");
  dump("after-cast");
  EXPECT_LT(enemy_hp[target], enemy_hp_before) << "the glitter's zone hurts the enemy ahead";
}

}  // namespace
