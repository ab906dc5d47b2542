// The spell list: what cannot be cast now is greyed, says why and is refused;
// casting pays its costs, places its zones and leaves the turn request; the
// pages and rows wrap; the list draws where its layout puts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actors/attack_zones.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "actors/turn_start.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/map_text.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/screens.h"
#include "interface/spell_screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "screen_fixture.h"

namespace {

// Every test starts on the spells screen with STR 4 + 1, MAG 3 + 2, 40 HP, 50 AETHER and 1000
// satiety, standing at cell (20, 20) on cleared floor grids; table tests call SetUp again for each
// case so that no case inherits another's state.
class SpellScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    // The globals first: opening the screen resets the kit and loads the pictures.
    reset_game_globals();
    open_screen(SCREEN_SPELLS);
    // Starting at 0 lets a refused decide show that the row was not saved and a cast show that it
    // was (13 in the cast test).
    spell_row_saved = 0;
    current_area = 35;
    clear_floor_grids();
    player_cell_x = player_cell_z = 20;
    player_str_base = 4;
    player_mag_base = 3;
    growth[GROWTH_STR] = 1;
    growth[GROWTH_MAG] = 2;
    player_max_hp_base = 40;
    player_hp = 40;
    player_satiety = 1000;
    player_aether_exp = 50;
    // Facing +z: the cell ahead is (20, 21).
    model_slots[MODEL_SLOT_PLAYER_BODY].direction[0] = 0.0f;
    model_slots[MODEL_SLOT_PLAYER_BODY].direction[2] = 1.0f;
    // Only the draws made after this point reach text_at and part_at, so the checks see this
    // test's update and nothing from opening the screen.
    KitTestClearTrace();
  }
  // Counts every slot of attack_zones with the given kind, wherever the cast put it; a spell that
  // places no zones gives 0.
  int zones_of(int32_t kind) {
    int n = 0;
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i) n += attack_zones.kind[i] == kind;
    return n;
  }
  // Returns the damage of the first matching zone, or -1 when none of that kind is at (x, z), so
  // EXPECT_GE(..., 0) only asks that a zone is there.
  int zone_damage_at(int32_t kind, int32_t x, int32_t z) {
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i)
      if (attack_zones.kind[i] == kind && attack_zones.cell_x[i] == x && attack_zones.cell_z[i] == z)
        return attack_zones.damage[i];
    return -1;
  }
};

// Each case puts one spell in the first slot with the given weapon, AETHER and optional status,
// then checks that it is drawn greyed, that its reason is at x 576 and that a decide changes
// nothing.
TEST_F(SpellScreens, ASpellThatCannotBeCastNowIsGreyedSaysWhyAndIsRefused) {
  struct Case {
    const char* name;
    uint8_t spell;
    int32_t weapon, aether;
    int status;  // -1 none
    // Where the reason should be drawn at x 576; -1 skips that check for a case that only tests
    // greying and refusal.
    int reason_y;
    const char* reason;
  } cases[] = {
      {"too little AETHER", SPELL_GLITTER, 0, 9, -1, 240, "エーテルが足りない"},
      {"a sword for a staff technique", SPELL_BUTT_STRIKE, 400, 50, -1, 260, "武器が不適合"},
      {"no weapon for a sword technique", SPELL_FLASH_CUT, 0, 50, -1, 260, "武器が不適合"},
      {"weakened", SPELL_DRAGON_SLASH, 400, 50, STATUS_WEAKNESS, 280, "脱力状態"},
      {"sealed", SPELL_FIRE_KNIFE, 0, 50, STATUS_SEAL, 280, "封印状態"},
      {"without a branch", SPELL_CURE_POISON, 0, 50, -1, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    learned_spells[0] = c.spell;
    equipment[0] = c.weapon;
    player_aether_exp = c.aether;
    // Three turns left means the status is still active while the list is drawn and the decide is
    // handled.
    if (c.status >= 0) status_turns[c.status] = 3;
    menu_input_cooldown = 5;
    update_menu_screens();
    // Greyed: a dark shadow 4 pixels down-right and the name in grey.
    EXPECT_TRUE(text_at(116, 144, "", (int)MakeScreenColor(55, 55, 55)));
    EXPECT_TRUE(text_at(112, 140, "", (int)MakeScreenColor(125, 125, 125)));
    EXPECT_FALSE(text_at(576, 200, "使用可能"));
    if (c.reason_y >= 0) {
      EXPECT_TRUE(text_at(576, c.reason_y, c.reason)) << KitTestTraceText();
    }
    // The decide on a greyed spell must leave everything as it was: the menu stays open on the
    // same screen, no AETHER is taken, no action is requested, no sound is asked for, and the row
    // is not saved.
    key(ACTION_DECIDE);
    EXPECT_EQ(menu_open, 1);
    EXPECT_EQ(screen_id, SCREEN_SPELLS);
    EXPECT_EQ(player_aether_exp, c.aether) << "nothing is paid";
    EXPECT_EQ(pending_action, 0);
    EXPECT_EQ(sound_effect_request, 0);
    EXPECT_EQ(spell_row_saved, 0);
  }
}

TEST_F(SpellScreens, DecidingOnAUsableSpellCastsItAndClosesTheMenu) {
  // With ten rows to a page, column 1 and row 3 give slot 1 * 10 + 3 = 13, which is also the row
  // that gets saved.
  learned_spells[13] = SPELL_GLITTER;  // page 1, row 3
  cursor_column = 1;
  cursor_row = 3;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(menu_input_cooldown, 24);
  EXPECT_EQ(decide_lock_frames, 6);
  EXPECT_EQ(spell_row_saved, 13);
  // Glitter costs 10 AETHER: 50 - 10 = 40.
  EXPECT_EQ(player_aether_exp, 40);
  EXPECT_EQ(pending_action, PENDING_REQUEST_SPELL);
  EXPECT_EQ(zone_damage_at(17, 20, 21), 10) << "twice MAG 5";
}

TEST_F(SpellScreens, CastingPaysItsCostsPlacesItsZonesAndLeavesTheRequest) {
  // STR 4 + 1 = 5, MAG 3 + 2 = 5; max HP 40.
  struct Case {
    const char* name;
    uint8_t spell;
    int32_t hp, satiety_before;
    int32_t want_aether, want_satiety, want_hp, want_pending;
    int32_t zone_kind, zone_count, ahead_damage;
  } cases[] = {
      {"glitter", SPELL_GLITTER, 40, 1000, 40, 1000, 40, PENDING_REQUEST_SPELL, 17, 1, 10},
      {"wind knife", SPELL_WIND_KNIFE, 40, 1000, 48, 1000, 40, PENDING_REQUEST_SPELL, 13, 2, -1},
      {"holy healing without holy water", SPELL_HOLY_HEALING, 40, 1000, 50, 1000, 40, PENDING_REQUEST_SPELL, 151, 1, -1},
      {"ice saber costs a tenth of the HP base", SPELL_ICE_SABER, 40, 1000, 40, 1000, 36, PENDING_REQUEST_SPELL, 18, 1, -1},
      {"dragon slash at full HP", SPELL_DRAGON_SLASH, 40, 1000, 50, 300, 40, PENDING_REQUEST_TECHNIQUE, 81, 1, 10},
      {"dragon slash at a quarter", SPELL_DRAGON_SLASH, 10, 1000, 50, 300, 10, PENDING_REQUEST_TECHNIQUE, 81, 1, 40},
      {"heavy blow", SPELL_HEAVY_BLOW, 40, 1000, 50, 600, 40, PENDING_REQUEST_TECHNIQUE, 85, 1, 6},
      {"heavy blow goes below 0", SPELL_HEAVY_BLOW, 40, 100, 50, -300, 40, PENDING_REQUEST_TECHNIQUE, 85, 1, 6},
      {"white wings never below 0", SPELL_WHITE_WINGS, 40, 300, 50, 0, 40, PENDING_REQUEST_TECHNIQUE, 15, 5, 5},
      {"double hit", SPELL_DOUBLE_HIT, 40, 1000, 50, 950, 40, PENDING_REQUEST_TECHNIQUE, 81, 2, 3},
      {"quadruple hit", SPELL_QUADRUPLE_HIT, 40, 1000, 50, 900, 40, PENDING_REQUEST_TECHNIQUE, 81, 4, 1},
      {"spin attack", SPELL_SPIN_ATTACK, 40, 1000, 50, 300, 40, PENDING_REQUEST_TECHNIQUE, 85, 9, 2},
      {"butt strike", SPELL_BUTT_STRIKE, 40, 1000, 50, 1000, 40, PENDING_REQUEST_TECHNIQUE, 81, 2, 3},
      {"jet black chants", 26, 40, 1000, 50, 1000, 40, PENDING_REQUEST_CHANT, 26, 0, -1},
  };
  // The costs follow from the table. Ice saber takes 4 HP, a tenth of 40. Dragon slash and spin
  // attack take 700 satiety, heavy blow 400, double hit 50 and quadruple hit 100. Heavy blow may
  // drive satiety negative (100 to -300), while white wings stops at 0 from 300. Dragon slash
  // deals 10 at 40 HP and 40 at 10 HP.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    player_hp = c.hp;
    player_satiety = c.satiety_before;
    cast_spell(c.spell);
    EXPECT_EQ(menu_open, 0);
    EXPECT_EQ(menu_input_cooldown, 24);
    EXPECT_EQ(player_aether_exp, c.want_aether);
    EXPECT_EQ(player_satiety, c.want_satiety);
    EXPECT_EQ(player_hp, c.want_hp);
    EXPECT_EQ(pending_action, c.want_pending);
    EXPECT_EQ(zones_of(c.zone_kind), c.zone_count);
    if (c.ahead_damage >= 0) {
      EXPECT_EQ(zone_damage_at(c.zone_kind, 20, 21), c.ahead_damage);
    }
  }
}

TEST_F(SpellScreens, AChantOnlyStartsAndTheHpCostStopsAtOne) {
  learned_spells[0] = 33;
  player_aether_exp = 20;
  // The life wind needs wind 5; the test cares for the chant itself.
  cast_spell(33);
  EXPECT_EQ(chant_action, 33);
  EXPECT_EQ(chant_state, 4);
  // Starting the chant uses up all 20 AETHER; the chant itself has not resolved, so only its state
  // is set.
  EXPECT_EQ(player_aether_exp, 0);
  EXPECT_EQ(pending_action, PENDING_REQUEST_CHANT);

  player_hp = 2;  // a tenth of the max-HP base 40 would leave -2
  cast_spell(SPELL_ICE_SABER);
  EXPECT_EQ(player_hp, 1);
}

TEST_F(SpellScreens, ThornBindFindsTheWeakestEnemyNearbyOrFallsAhead) {
  cast_spell(SPELL_THORN_BIND);
  EXPECT_GE(zone_damage_at(20, 20, 21), 0) << "no enemy: the cell ahead";
  // Clearing the zones left by the first cast lets zones_of(20) count only the second one.
  memset(&attack_zones, 0, sizeof attack_zones);
  const struct {
    int32_t kind, x, z, hp;
  } enemies[3] = {{5, 23, 24, 30}, {6, 18, 16, 12}, {7, 26, 20, 3}};  // the last is six cells away
  for (int k = 0; k < 3; ++k) {
    enemy_kind[k] = enemies[k].kind;
    enemy_cell_x[k] = enemies[k].x;
    enemy_cell_z[k] = enemies[k].z;
    enemy_hp[k] = enemies[k].hp;
  }
  player_hp = 40;
  cast_spell(SPELL_THORN_BIND);
  EXPECT_GE(zone_damage_at(20, 18, 16), 0);
  EXPECT_EQ(zones_of(20), 1);
}

TEST_F(SpellScreens, WaterWallFacingDiagonallyCoversTheCellsOnTheWay) {
  // Facing (1, 1): the zone covers the diagonal cell (21, 21) and the two straight cells beside
  // the path, exactly three.
  model_slots[MODEL_SLOT_PLAYER_BODY].direction[0] = 1.0f;
  model_slots[MODEL_SLOT_PLAYER_BODY].direction[2] = 1.0f;
  cast_spell(SPELL_WATER_WALL);
  EXPECT_GE(zone_damage_at(12, 21, 21), 0);
  EXPECT_GE(zone_damage_at(12, 20, 21), 0);
  EXPECT_GE(zone_damage_at(12, 21, 20), 0);
  EXPECT_EQ(zones_of(12), 3);
}

TEST_F(SpellScreens, PagesAndRowsWrapAndCancelGoesBackToTheMenu) {
  struct Case {
    int8_t column, row, x, z, want_column, want_row;
  } cases[] = {{0, 0, 4, 0, 3, 0}, {3, 0, 6, 0, 0, 0}, {0, 0, 0, 8, 0, 9}, {0, 9, 0, 2, 0, 0}};
  for (const Case& c : cases) {
    cursor_column = c.column;
    cursor_row = c.row;
    sound_effect_request = 0;
    key(0, c.x, c.z);
    EXPECT_EQ(cursor_column, c.want_column);
    EXPECT_EQ(cursor_row, c.want_row);
    // Each cursor move sets an 8-frame cooldown and asks for the cursor sound.
    EXPECT_EQ(menu_input_cooldown, 8);
    EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
  }
  cursor_column = 2;
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_column, 0);
  EXPECT_EQ(cursor_row, 1);
  EXPECT_EQ(menu_input_cooldown, 24);
  // At home a decide does nothing at all.
  screen_id = SCREEN_SPELLS;
  home_backdrop = 1;
  learned_spells[0] = SPELL_GLITTER;
  cursor_column = cursor_row = 0;
  spell_row_saved = 7;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(spell_row_saved, 7);
  home_backdrop = 0;
}

TEST_F(SpellScreens, TheListDrawsWhereItsLayoutPutsIt) {
  learned_spells[0] = SPELL_HOLY_HEALING;  // no needs at all
  learned_spells[1] = SPELL_BUTT_STRIKE;   // a staff technique: icons at 488 and 512
  learned_spells[2] = SPELL_MEDIKAMENT;    // water and wind at 264 and 320, cost 10
  cursor_row = 0;
  menu_input_cooldown = 5;
  update_menu_screens();
  const struct {
    int x, y;
    const char* text;
  } texts[] = {
      {264, 112, "必要な地相　　消費AETHER　　その他"},
      {88, 112, "PAGE 1/4"},
      {112, 140, "ホーリーヒーリング"},
      {80, 132 + 32 * 3, "--------"},
      {80, 132 + 32 * 9, "--------"},
      {576, 200, "使用可能"},
  };
  // Empty slots are drawn as dashes at y = 132 + 32 * row, so rows 3 and 9 give 228 and 420; the
  // first row's name is drawn 8 pixels lower, at 140.
  for (const auto& t : texts) EXPECT_TRUE(text_at(t.x, t.y, t.text)) << t.text << "\n" << KitTestTraceText();
  // Parts on row 1 (y 164) are Butt strike's icons. On row 2 (y 196) are Medikament's water and
  // wind, and the two parts 16 pixels apart at y 204 go with its cost of 10.
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {64, 132}, {80, 164}, {488, 164}, {512, 164}, {264, 196}, {320, 196}, {416 + 32, 204}, {416 + 48, 204}})
    EXPECT_TRUE(part_at(x, y)) << x << "," << y;
  // A staff technique shows only two icons, so nothing is drawn in a third place at 536.
  EXPECT_FALSE(part_at(536, 164));
  EXPECT_FALSE(part_at(80, 132)) << "holy healing shows no attribute";
}

}  // namespace
