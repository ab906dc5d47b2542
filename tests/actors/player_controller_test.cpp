// The heroine's controller on a flat floor: the item table with its returns
// and refusals, thrown items, the shield crystal, melee heights and the
// examine wall, walking vectors, the hop from walking and from standing,
// fainting (with no cast over the collapse), the root lock, the stance
// toggle and the one-shot countdowns.
#include "actors/terrain.h"
#include "heroine_fixture.h"

namespace heroine_test {
namespace {

// Expected text shared by several food rows in the item table, kept as one constant so each of
// those rows compares against the same message.
const char* const FED = "少しおなかがふくれた";

// Turns a status index into a one-byte mask. An index of 8 or more shifts past the byte and gives
// 0, so the table can only name statuses below 8.
uint8_t bit(StatusEffect s) { return (uint8_t)(1u << s); }

// One row of the item table. Rows use positional aggregate initialisation, so the values in each
// row must follow the field order exactly.
struct ItemCase {
  const char* what;
  int id;
  // before
  int hp, satiety, exp, level;
  uint8_t statuses;  // each set to 5 turns
  // after
  int hp_after, satiety_after, exp_after;
  uint8_t cured;                  // of the statuses set before, these are 0
  int status_set, status_turns;   // a status the item gives (-1 none)
  // Buff and shield kinds with their turn counts as they should read after the use. A 0 kind with
  // 0 turns means none was applied.
  int buff, buff_turns, shield, shield_turns;
  int returned;       // the code put back into the bag, 0 none
  const char* message;
  int sound;
};

TEST_F(HeroineTest, ItemsDoWhatTheTableSays) {
  // Max HP is 30 here; satiety is capped at 10000.
  const ItemCase cases[] = {
      {"heal herb 12", 12, 5, 5000, 0, 1, 0, 27, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 0, nullptr, SE_EAT1},
      {"heart herb caps at max", 21, 5, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 0, nullptr, SE_EAT1},
      {"aether vial 33", 33, 30, 5000, 7, 1, 0, 30, 5000, 57, 0, -1, 0, 0, 0, 0, 0, 0, nullptr, SE_EAT1},
      {"elixir 50 heals without curing", 50, 5, 5000, 0, 1, (uint8_t)(bit(STATUS_POISON) | bit(STATUS_SLEEP)), 30,
       5200, 0, 0, -1, 0, 0, 0, 0, 0, 0, "最大回復！", SE_EAT1},
      {"elixir 51 heals and cures", 51, 5, 5000, 0, 1, (uint8_t)(bit(STATUS_POISON) | bit(STATUS_SLEEP)), 30, 5200,
       0, (uint8_t)(bit(STATUS_POISON) | bit(STATUS_SLEEP)), -1, 0, 0, 0, 0, 0, 0, "最大回復！", SE_EAT1},
      {"elixir 52 heals and cures", 52, 5, 5000, 0, 1, bit(STATUS_SEAL), 30, 5200, 0, bit(STATUS_SEAL), -1, 0, 0, 0,
       0, 0, 0, "最大回復！", SE_EAT1},
      {"elixir 53 only cures", 53, 5, 5000, 0, 1, bit(STATUS_PARALYSIS), 5, 5200, 0, bit(STATUS_PARALYSIS), -1, 0, 0,
       0, 0, 0, 0, nullptr, SE_EAT1},
      {"antidote while poisoned", 62, 5, 5000, 0, 1, bit(STATUS_POISON), 7, 5250, 0, bit(STATUS_POISON), -1, 0, 0, 0,
       0, 0, 0, "体中の毒が抜けた", SE_EAT1},
      {"antidote when well", 60, 5, 5000, 0, 1, 0, 5, 5250, 0, 0, -1, 0, 0, 0, 0, 0, 0, FED, SE_EAT1},
      {"antidote 69 regenerates", 69, 5, 5000, 0, 1, 0, 14, 5250, 0, 0, -1, 0, BUFF_REGEN, 20, 0, 0, 0, FED, SE_EAT1},
      {"torn card", 410, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 410, "何も起こらないようだ", 0},
      {"spicy 71 when weak", 71, 30, 5000, 0, 1, bit(STATUS_WEAKNESS), 30, 5200, 0, bit(STATUS_WEAKNESS), -1, 0,
       BUFF_PHYSICAL_ATTACK, 10, 0, 0, 0, "元気が出てきた", SE_EAT1},
      {"spicy 70 when chilled and weak", 70, 30, 5000, 0, 1, (uint8_t)(bit(STATUS_WEAKNESS) | bit(STATUS_CHILL)), 30,
       5200, 0, (uint8_t)(bit(STATUS_WEAKNESS) | bit(STATUS_CHILL)), -1, 0, 0, 0, 0, 0, 0, "体が暖まった", SE_EAT1},
      {"spicy 72 when well", 72, 30, 5000, 0, 1, 0, 30, 5200, 0, 0, -1, 0, BUFF_PHYSICAL_ATTACK, 20, 0, 0, 0, FED,
       SE_EAT1},
      {"throat drop when sealed", 81, 30, 5000, 0, 1, bit(STATUS_SEAL), 30, 5200, 0, bit(STATUS_SEAL), -1, 0, 0, 0, 0,
       0, 0, "術が使えるようになった", SE_EAT1},
      {"substitute doll", 105, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 105, "何も起こらなかった", 0},
      {"crystal 41", 41, 30, 5000, 10, 1, 0, 30, 5000, 210, 0, -1, 0, 0, 0, 0, 0, 45, nullptr, SE_RENGEKI},
      {"crystal 43 at level 3", 43, 30, 5000, 0, 3, 0, 30, 5000, 103, 0, -1, 0, 0, 0, 0, 0, 46, nullptr, SE_RENGEKI},
      {"crystal 44 at level 3", 44, 30, 5000, 0, 3, 0, 30, 5000, 187, 0, -1, 0, 0, 0, 0, 0, 46, nullptr, SE_RENGEKI},
      {"crystal 45 with exactly 400", 45, 30, 5000, 400, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 41,
       "エーテル経験値をクリスタルへ注入した", SE_MAGIC3},
      {"crystal 45 with 2500", 45, 30, 5000, 2500, 1, 0, 30, 5000, 500, 0, -1, 0, 0, 0, 0, 0, 42,
       "エーテル経験値をクリスタルへ注入した", SE_MAGIC3},
      {"crystal 45 with 99", 45, 30, 5000, 99, 1, 0, 30, 5000, 99, 0, -1, 0, 0, 0, 0, 0, 45,
       "失敗　エーテル経験値が足りない", 0},
      {"crystal 46 below level 6", 46, 30, 5000, 0, 5, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 46,
       "失敗　レベルが足りない", 0},
      {"cheese 113", 113, 30, 5000, 0, 1, 0, 30, 8300, 0, 0, -1, 0, 0, 0, 0, 0, 0, FED, SE_EAT1},
      {"sandwich 121", 121, 30, 5000, 0, 1, (uint8_t)(bit(STATUS_WEAKNESS) | bit(STATUS_CONFUSION) | bit(STATUS_SEAL)),
       30, 9000, 0, (uint8_t)(bit(STATUS_WEAKNESS) | bit(STATUS_CONFUSION)), -1, 0, 0, 0, 0, 0, 0, FED, SE_EAT1},
      {"sandwich 125", 125, 30, 5000, 0, 1, 0, 30, 8500, 0, 0, -1, 0, BUFF_SANDWICH, 15, 0, 0, 0, FED, SE_EAT1},
      {"sandwich 127", 127, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 0, FED, SE_EAT1},
      {"rotten sandwich", 129, 30, 5000, 0, 1, 0, 30, 6000, 0, 0, STATUS_POISON, 25, 0, 0, 0, 0, 0, "腐っていた！",
       SE_EAT1},
      {"potion 223", 223, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 2, 14, 0, 0, 0, "物理攻撃力が２倍になった",
       SE_EAT1},
      {"potion 261", 261, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 6, 10, 0, 0, 0, nullptr, SE_EAT1},
      {"physical shield 315", 315, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, SHIELD_PHYSICAL, 10, 0,
       "物理攻撃に強くなった", SE_MAGIC3},
      {"water shield 342", 342, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, 2, 5, 0, "水属性攻撃を無効化",
       SE_MAGIC3},
      {"lightning shield 387", 387, 30, 5000, 0, 1, 0, 30, 5000, 0, 0, -1, 0, 0, 0, SHIELD_LIGHTNING_HALF, 12, 0,
       "電撃属性攻撃を半減", SE_MAGIC3},
      {"beast food 611", 611, 30, 5000, 0, 1, 0, 30, 6000, 0, 0, -1, 0, 0, 0, 0, 0, 0, "ショックウエーブを習得",
       SE_EAT1},
      {"rotten drink", 791, 30, 5000, 0, 1, 0, 30, 5300, 0, 0, STATUS_POISON, 50, 0, 0, 0, 0, 0,
       "腐った飲み物だった", SE_EAT1},
      {"sleeping drink", 796, 30, 5000, 0, 1, 0, 30, 5300, 0, 0, STATUS_SLEEP, 10, 0, 0, 0, 0, 0,
       "急に眠たくなった", SE_EAT1},
      {"paralysing drink", 797, 30, 5000, 0, 1, 0, 30, 6000, 0, 0, STATUS_PARALYSIS, 10, 0, 0, 0, 0, 0, "体が痺れた",
       SE_EAT1},
      {"plain water", 790, 20, 5000, 0, 1, 0, 21, 5100, 0, 0, -1, 0, 0, 0, 0, 0, 0, "ただの水だった", SE_EAT1},
      {"healing drink caps", 798, 20, 5000, 0, 1, 0, 30, 5300, 0, 0, -1, 0, 0, 0, 0, 0, 0, "回復薬だった", SE_EAT1},
      {"energy drink caps satiety", 799, 30, 9000, 0, 1, 0, 30, 10000, 0, 0, -1, 0, 0, 0, 0, 0, 0,
       "栄養ドリンクだった", SE_EAT1},
      {"an id without a row", 777, 20, 5000, 0, 1, bit(STATUS_SEAL), 20, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 0, nullptr, 0},
      {"item 0 from an empty request", 0, 20, 5000, 0, 1, 0, 20, 5000, 0, 0, -1, 0, 0, 0, 0, 0, 0, nullptr, 0},
  };
  // Each row runs on its own heroine. SetUp is called again so that bag, popups, statuses and
  // sound left by the previous row cannot leak into this one.
  for (const ItemCase& c : cases) {
    SetUp();
    player_hp = c.hp;
    player_satiety = c.satiety;
    player_aether_exp = c.exp;
    player_level = (int8_t)c.level;
    // Statuses named in the row's mask start at 5 turns, and every other status starts at 0, so a
    // later non-zero value can only come from the item.
    for (int s = 0; s < STATUS_COUNT; ++s) status_turns[s] = (c.statuses & (1u << s)) ? 5 : 0;
    item_in_use = c.id;
    // The id and the queued action together form the use request, and the single frame below
    // handles it.
    pending_action = PENDING_USE_ITEM;
    frame();
    EXPECT_EQ(player_hp, c.hp_after) << c.what;
    EXPECT_EQ(player_satiety, c.satiety_after) << c.what;
    EXPECT_EQ(player_aether_exp, c.exp_after) << c.what;
    for (int s = 0; s < STATUS_COUNT; ++s) {
      int expected = 0;
      // A status the item gives takes priority. Otherwise a status set before stays at 5 unless
      // the row's cured mask clears it. Example: elixir 50 starts with poison and sleep, has cured
      // 0, and expects both still at 5 while HP goes from 5 to 30.
      if (s == c.status_set) expected = c.status_turns;
      else if (c.statuses & (1u << s)) expected = (c.cured & (1u << s)) ? 0 : 5;
      EXPECT_EQ(status_turns[s], expected) << c.what << ", status " << s;
    }
    EXPECT_EQ(buff_kind, c.buff) << c.what;
    EXPECT_EQ(buff_turns, c.buff_turns) << c.what;
    EXPECT_EQ(shield_kind, c.shield) << c.what;
    EXPECT_EQ(shield_turns, c.shield_turns) << c.what;
    // When nothing is returned, the first bag slot must stay empty, which shows the used item was
    // not put back.
    if (c.returned) EXPECT_TRUE(bag_holds(c.returned)) << c.what;
    else EXPECT_EQ(item_bag[0], 0) << c.what;
    if (c.message) EXPECT_TRUE(message_shown(c.message)) << c.what;
    else EXPECT_EQ(popup_kind[0], POPUP_FREE) << c.what;
    EXPECT_EQ(sound_effect_request, c.sound) << c.what;
    // Every use plays the use animation and spends the turn's action.
    EXPECT_EQ(body().animation_id, PLAYER_ANIM_USE_ITEM) << c.what;
    // The use animation lasts 49 frames, and the same frame's countdown has already removed one.
    EXPECT_EQ(player_motion_frames, 48) << c.what << ": 49, counted once this frame";
    EXPECT_EQ(weapon_stance, 1);
    // The request must be consumed: the id goes back to -1 and the pending action to 0, so the
    // next frame does not use the item again.
    EXPECT_EQ(item_in_use, -1);
    EXPECT_EQ(pending_action, 0);
  }
}

TEST_F(HeroineTest, TheRainbowCrystalTakesFiveLevels) {
  // Worked numbers for the crystal: starting at level 6 with 900 experience, five levels come off,
  // and base HP loses 9, 8, 6, 5 and 4, which is 32, taking 60 down to 28.
  player_level = 6;
  player_max_hp_base = 60;
  player_str_base = player_mag_base = 9;
  player_aether_exp = 900;
  item_in_use = 46;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(player_level, 1);
  EXPECT_EQ(player_aether_exp, 0) << "(6 - 6)^2 x 12 - 5 is below 0";
  EXPECT_EQ(player_max_hp_base, 60 - (9 + 8 + 6 + 5 + 4));
  // Strength and magic each lose one per level removed, going from 9 to 4.
  EXPECT_EQ(player_str_base, 4);
  EXPECT_EQ(player_mag_base, 4);
  // The used crystal 46 is not returned. Item 43 goes into the bag in its place.
  EXPECT_TRUE(bag_holds(43));
  EXPECT_TRUE(message_shown("レベル-5　虹のクリスタルを作成"));
  EXPECT_EQ(sound_effect_request, SE_MAGIC3);

  // A base too low for the level (a damaged save) stops at what keeps her
  // maximum HP at 1, with or without HP points.
  for (int8_t hp_points : {0, 4}) {
    // Level 10 with a base of only 16 cannot lose five levels' worth of HP. The descent stops at
    // level 5 with a base of 1, and the HP growth points do not change where it stops.
    SetUp();
    player_level = 10;
    player_max_hp_base = 16;
    growth[GROWTH_HP] = hp_points;
    item_in_use = 46;
    pending_action = PENDING_USE_ITEM;
    frame();
    EXPECT_EQ(player_level, 5);
    EXPECT_EQ(player_max_hp_base, 1);
    EXPECT_GE(max_hp(), 1) << "HP points " << (int)hp_points;
  }
}

TEST_F(HeroineTest, TheFairyShortcutWorksOnlyWhereAllowed) {
  // The places where the shortcut item 93 is tried, with whether it is expected to work there.
  // Neighbouring floors of the same area can differ.
  struct {
    int area, floor;
    bool allowed;
  } places[] = {
      {AREA_WATER_HALL, 5, true},     {AREA_WATER_HALL, 6, false},   {AREA_WATER_HALL, 8, true},
      {AREA_CAVE, 5, true},           {AREA_CAVE, 6, false},         {AREA_MOON_GARDEN, 6, false},
      {AREA_CASTLE_GROUNDS, 0, true}, {AREA_CASTLE_GROUNDS, 50, false}, {AREA_HOME, 0, false},
      {AREA_HOME_EVENT, 3, false},    {AREA_HILL_RUINS, 0, false},   {AREA_GRAVEYARD, 7, false},
      {AREA_OLD_CASTLE, 3, true},
  };
  for (const auto& p : places) {
    SetUp();
    current_area = p.area;
    current_floor = p.floor;
    item_in_use = 93;
    pending_action = PENDING_USE_ITEM;
    frame();
    // A return_home_state of 1 means the trip home has started. A refusal leaves it at 0.
    EXPECT_EQ(return_home_state, p.allowed ? 1 : 0) << p.area << "/" << p.floor;
    // A refused shortcut does not come back as 93. Item 90 goes into the bag instead.
    EXPECT_EQ(bag_holds(90), !p.allowed) << "the shortcut comes back as 90";
    EXPECT_EQ(sound_effect_request, p.allowed ? SE_MAGIC3 : SE_RENGEKI);
    EXPECT_EQ(message_shown("今は使う事ができない"), !p.allowed);
  }
}

TEST_F(HeroineTest, ThrownItemsStrikeTheThreeCellsAhead) {
  // She faces +x, so the three zones should fall on cells 11, 12 and 13 of row 10.
  body().direction[0] = 1.0f, body().direction[2] = 0.0f;
  item_in_use = 653;
  pending_action = PENDING_USE_ITEM;
  frame();
  // Placed with timers 10, 12 and 14, each aged once by the end of the frame.
  const int expected[3][3] = {{11, 10, 9}, {12, 10, 11}, {13, 10, 13}};
  for (int i = 0; i < 3; ++i) {
    // Item 653 gives every zone the same kind, attribute and damage. Only cell and timer differ
    // from zone to zone.
    EXPECT_EQ(attack_zones.kind[i], 15);
    EXPECT_EQ(attack_zones.attribute[i], 5);
    EXPECT_EQ(attack_zones.damage[i], 80);
    EXPECT_EQ(attack_zones.cell_x[i], expected[i][0]);
    EXPECT_EQ(attack_zones.cell_z[i], expected[i][1]);
    EXPECT_EQ(attack_zones.timer[i], expected[i][2]);
  }
  EXPECT_TRUE(message_shown("聖水を投げつけた"));
  // The second throw keeps SetUp's facing. The third cell lands at z 13, three cells ahead along
  // +z.
  SetUp();
  item_in_use = 660;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(attack_zones.kind[0], 16);
  EXPECT_EQ(attack_zones.attribute[0], 6);
  EXPECT_EQ(attack_zones.damage[0], 20);
  EXPECT_EQ(attack_zones.cell_z[2], 13);
}

TEST_F(HeroineTest, TheShieldCrystalMakesTheStrongestElementsShield) {
  // Each case sets an area and floor, and optionally an object near her, then checks which shield
  // the crystal 398 turns into.
  struct {
    const char* what;
    int area, floor;
    int object_x, object_z, object;  // what lies near her (0: nothing)
    int made;                        // the item into the bag
    const char* message;
  } cases[] = {
      // Fire 4 from the area against a water spirit beside her: 2 and 2.
      {"fire and water equal: fire", AREA_SHIP, 1, 9, 10, 12, 332, "ファイアシールドを作成"},
      {"fire capped at 9", AREA_FIRE_SANCTUARY, 0, 10, 10, 21, 339, "ファイアシールドを作成"},
      {"water", AREA_WATER_HALL, 0, 9, 10, 12, 343, "アクアシールドを作成"},
      {"wind", AREA_WIND_TOWER, 2, 0, 0, 0, 352, "ウインドシールドを作成"},
      {"earth", AREA_LABYRINTH, 4, 0, 0, 0, 365, "アースシールドを作成"},
      {"nothing here", AREA_OLD_CASTLE, 0, 0, 0, 0, 398, "何も出来なかった"},
  };
  for (const auto& c : cases) {
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    // Object 0 means nothing is placed, so only cases with an object write to the grid.
    if (c.object) set_cell_object(c.object_x, c.object_z, c.object);
    item_in_use = 398;
    pending_action = PENDING_USE_ITEM;
    frame();
    // When the check fails, the message prints the bag's first slot to show what was made instead.
    EXPECT_TRUE(bag_holds(c.made)) << c.what << ": bag starts with " << item_bag[0];
    EXPECT_TRUE(message_shown(c.message)) << c.what;
    // The failure sound plays only when the crystal itself comes back unchanged, as 398.
    EXPECT_EQ(sound_effect_request, c.made == 398 ? SE_RENGEKI : SE_MAGIC3) << c.what;
  }
}

TEST_F(HeroineTest, StonesCallsAndTheCarryLimit) {
  // Two fire stones against a limit of 3 leave room, so using 710 adds one white stone.
  spirit_stones[STONE_LIMIT] = 3;
  spirit_stones[STONE_FIRE] = 2;
  item_in_use = 710;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(spirit_stones[STONE_WHITE], 1);
  EXPECT_TRUE(message_shown("白色精霊石を１つ入手"));
  SetUp();
  spirit_stones[STONE_LIMIT] = 3;
  // At the limit, 710 adds nothing and goes back into the bag.
  spirit_stones[STONE_FIRE] = 3;
  item_in_use = 710;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(spirit_stones[STONE_WHITE], 0);
  EXPECT_TRUE(bag_holds(710));
  EXPECT_TRUE(message_shown("これ以上精霊石を持てない"));
  SetUp();
  // Item 711 raises the limit from 98 to 99. A second use at 99 changes nothing and returns the
  // item.
  spirit_stones[STONE_LIMIT] = 98;
  item_in_use = 711;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(spirit_stones[STONE_LIMIT], 99);
  EXPECT_TRUE(message_shown("精霊石最大所持数が増えた！"));
  item_in_use = 711;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(spirit_stones[STONE_LIMIT], 99);
  EXPECT_TRUE(bag_holds(711));
  // Spirits gather on free floor around her; on a cramped cell they cannot.
  SetUp();
  for (int i = 0; i < 6; ++i) KitTestPushRandom(i < 2 ? 3 : 2);  // (+1, +1), then her own cell twice
  item_in_use = 702;
  pending_action = PENDING_USE_ITEM;
  frame();
  // The spirit object 12 appears at (11, 11), one cell diagonal from her cell (10, 10).
  EXPECT_EQ(get_cell_object(11, 11), 12);
  EXPECT_TRUE(message_shown("精霊が集まってきた"));
  EXPECT_EQ(sound_effect_request, SE_TAMA_W);
  SetUp();
  // Height code 120 on every cell of the 5 by 5 block around her, her own cell included, leaves no
  // free floor for spell 701.
  for (int x = 8; x <= 12; ++x)
    for (int z = 8; z <= 12; ++z) set_cell_height(x, z, 120);
  item_in_use = 701;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_TRUE(message_shown("ここでは狭過ぎる様だ"));
  // Beast food teaches its spell once.
  SetUp();
  // Spell 19 is already in the first slot. Item 611 teaches it again, so nothing should be added
  // to the second slot.
  learned_spells[0] = 19;
  item_in_use = 611;
  pending_action = PENDING_USE_ITEM;
  frame();
  EXPECT_EQ(learned_spells[1], 0) << "already known";
  item_in_use = 610;
  pending_action = PENDING_USE_ITEM;
  frame();
  // Item 610 teaches a spell not yet known, and it goes into the next free slot.
  EXPECT_EQ(learned_spells[1], 18);
}

TEST_F(HeroineTest, APopUpShowsOnlyWhereTheHeroineIsOnScreen) {
  // The camera stands on the -z side looking at her cell, so the heal of 22 (5 to 27) should get
  // exactly one number popup.
  SetCameraEyeAndTarget(Vector3{centre(10), 800.0f, centre(10) - 1500.0f}, Vector3{centre(10), 100.0f, centre(10)});
  player_hp = 5;
  item_in_use = 12;
  pending_action = PENDING_USE_ITEM;
  frame();
  int shown = 0;
  for (int i = 0; i < NUMBER_POPUP_SLOTS; ++i)
    if (number_popup_timer[i] > 0) {
      ++shown;
      EXPECT_EQ(number_popup_value[i], 22);
      EXPECT_EQ(number_popup_style[i], 2);
    }
  EXPECT_EQ(shown, 1);
  SetUp();
  // This camera sits past her on +z and looks further along +z, so she is behind it. No popup
  // should appear, yet the heal is still applied.
  SetCameraEyeAndTarget(Vector3{centre(10), 800.0f, centre(10) + 1500.0f}, Vector3{centre(10), 800.0f, centre(10) + 3000.0f});
  player_hp = 5;
  item_in_use = 12;
  pending_action = PENDING_USE_ITEM;
  frame();
  shown = 0;
  for (int i = 0; i < NUMBER_POPUP_SLOTS; ++i) shown += number_popup_timer[i] > 0;
  EXPECT_EQ(shown, 0) << "behind the camera";
  EXPECT_EQ(player_hp, 27);
}

// ---- melee ---------------------------------------------------------------------------

struct MeleeCase {
  const char* what;
  // Height codes are read in tens as floor levels. The lines below place her at code / 10 × 300
  // units, so code 22 puts her at level 2, which is 600.
  int own, target;  // height codes of her cell and the cell ahead
  int anim;
};

TEST_F(HeroineTest, TheStrikeReachesUpOrDownToTheCellAhead) {
  const MeleeCase cases[] = {
      {"level", 0, 0, PLAYER_ANIM_STRIKE},
      {"one level lower", 10, 0, PLAYER_ANIM_STRIKE},
      {"two levels lower", 20, 0, PLAYER_ANIM_STRIKE_DOWN},
      {"two lower from a marker", 22, 0, PLAYER_ANIM_STRIKE_DOWN},
      {"one level higher", 0, 10, PLAYER_ANIM_STRIKE_UP},
      {"a wall", 0, 120, PLAYER_ANIM_STRIKE_UP},
      {"water", 0, HEIGHT_WATER, PLAYER_ANIM_STRIKE},
      {"water far below", 30, HEIGHT_WATER, PLAYER_ANIM_STRIKE},
  };
  for (const MeleeCase& c : cases) {
    SetUp();
    set_cell_height(10, 10, c.own);
    set_cell_height(10, 11, c.target);
    // Her height follows her cell's level so the strike is judged from where she really stands.
    put_body(centre(10), get_cell_height(10, 10) / 10 * 300.0f, centre(10));
    pending_action = PENDING_ATTACK;
    frame();
    EXPECT_EQ(body().animation_id, c.anim) << c.what;
    // The 29-frame strike has already counted down once. The strike window itself is given 30
    // frames.
    EXPECT_EQ(player_motion_frames, 28) << c.what;
    EXPECT_EQ(player_strike_state, 1) << c.what;
    EXPECT_EQ(player_strike_frames, 30) << c.what;
    // The struck cell is (10, 11), one cell ahead along SetUp's +z facing.
    EXPECT_EQ(player_strike_cell[0], 10);
    EXPECT_EQ(player_strike_cell[1], 11);
    EXPECT_EQ(sound_effect_request, SE_SWORD3);
    EXPECT_EQ(pending_action, 0);
  }
}

TEST_F(HeroineTest, TheStrikePointAndTheFloorsEdge) {
  body().direction[0] = 1.0f, body().direction[2] = 0.0f;
  put_body(centre(10), 0.0f, centre(10));
  pending_action = PENDING_ATTACK;
  frame();
  // The strike point lies 400 units ahead of her along her facing, at a height of 200.
  EXPECT_FLOAT_EQ(player_strike_point[0], centre(10) + 400.0f);
  EXPECT_FLOAT_EQ(player_strike_point[1], 200.0f);
  EXPECT_FLOAT_EQ(player_strike_point[2], centre(10));
  // At the floor's edge the cell ahead lies off the floor: it reads as a wall.
  SetUp();
  // Cell 59 facing +x puts the cell ahead at 60. That cell is read as a wall, so the strike
  // reaches up.
  player_cell_x = 59;
  body().direction[0] = 1.0f, body().direction[2] = 0.0f;
  put_body(centre(59), 0.0f, centre(10));
  pending_action = PENDING_ATTACK;
  frame();
  EXPECT_EQ(player_strike_cell[0], 60);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STRIKE_UP);
}

TEST_F(HeroineTest, AnExamineWallStartsItsEventInsteadOfAStrike) {
  set_cell_type(10, 11, CELL_EVENT_WALL);
  // With event 42 set, striking the marked wall opens its dialogue from the first message instead
  // of swinging.
  examine_event_id = 42;
  pending_action = PENDING_ATTACK;
  frame();
  EXPECT_EQ(message_active, 1);
  EXPECT_EQ(event_id, 42);
  EXPECT_EQ(message_counter, 0);
  EXPECT_EQ(player_strike_state, 0);
  EXPECT_NE(body().animation_id, PLAYER_ANIM_STRIKE);
  // Without an event, or while a dialogue runs, it is struck like a wall.
  SetUp();
  // Here no event id is set after SetUp, so the same wall is struck like any other.
  set_cell_type(10, 11, CELL_EVENT_WALL);
  pending_action = PENDING_ATTACK;
  frame();
  EXPECT_EQ(player_strike_state, 1);
  EXPECT_EQ(message_active, 0);
}

TEST_F(HeroineTest, SpellsAndTechniquesPlayTheirAnimations) {
  pending_action = PENDING_SPELL;
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_CAST);
  // The cast lasts 59 frames, one already counted, which matches the one-shot table further down.
  EXPECT_EQ(player_motion_frames, 58);
  SetUp();
  // A technique picks its animation from the cell ahead, just as a strike does. A cell one level
  // up gives the upward swing.
  set_cell_height(10, 11, 10);
  pending_action = PENDING_TECHNIQUE;
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STRIKE_UP);
  SetUp();
  pending_action = PENDING_TECHNIQUE;
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STRIKE);
  EXPECT_EQ(player_strike_state, 0) << "a technique is no melee strike";
  SetUp();
  // Passing consumes the turn's action and leaves her in the ready idle.
  pending_action = PENDING_PASS;
  frame();
  EXPECT_EQ(pending_action, 0);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY);
}

// ---- walking ------------------------------------------------------------------------

struct WalkCase {
  const char* what;
  int x_dir, z_dir;
  float dx, dz;       // per frame
  float face_x, face_z;
};

TEST_F(HeroineTest, MotionCodesMoveHerThirtyUnitsAFramePerAxis) {
  // Each motion code moves her 30 units per frame on its own axis. A diagonal is not scaled down,
  // so it moves 30 on both axes.
  const WalkCase cases[] = {
      {"x minus", MOTION_X_MINUS, 0, -30, 0, -1, 0},
      {"x plus", MOTION_X_PLUS, 0, 30, 0, 1, 0},
      {"z plus", 0, MOTION_Z_PLUS, 0, 30, 0, 1},
      {"z minus", 0, MOTION_Z_MINUS, 0, -30, 0, -1},
      {"diagonal", MOTION_X_PLUS, MOTION_Z_PLUS, 30, 30, 1, 1},
      {"other diagonal", MOTION_X_MINUS, MOTION_Z_MINUS, -30, -30, -1, -1},
      {"a plain direction is no motion", 6, 0, 0, 0, 0, 1},
  };
  for (const WalkCase& c : cases) {
    SetUp();
    const float x0 = body().position[0], z0 = body().position[2];
    set_input(c.x_dir, c.z_dir, 0);
    frame();
    EXPECT_FLOAT_EQ(body().position[0] - x0, c.dx) << c.what;
    EXPECT_FLOAT_EQ(body().position[2] - z0, c.dz) << c.what;
    EXPECT_EQ(body().direction[0], c.face_x) << c.what;
    EXPECT_EQ(body().direction[2], c.face_z) << c.what;
  }
}

TEST_F(HeroineTest, ADiagonalStepCoversACellOnBothAxesWithTheWalk) {
  const float x0 = body().position[0], z0 = body().position[2];
  int sounds = 0;
  // Twenty frames at 30 units per axis give 600 units on each axis, which is one cell diagonally.
  for (int f = 0; f < 20; ++f) {
    set_input(MOTION_X_PLUS, MOTION_Z_PLUS, 0);
    sound_effect_request = 0;
    frame();
    EXPECT_EQ(body().animation_id, PLAYER_ANIM_WALK) << f;
    // Footsteps are counted only when the request matches the first floor sound. The request is
    // cleared before each frame so no sound is counted twice.
    sounds += sound_effect_request == floor_sounds[0];
  }
  EXPECT_FLOAT_EQ(body().position[0] - x0, 600.0f);
  EXPECT_FLOAT_EQ(body().position[2] - z0, 600.0f);
  EXPECT_EQ(sounds, 1) << "a footstep when the walk cycle turns";
  EXPECT_EQ(player_facing_degrees, 140);
  // Standing still again she stays on her cell and returns to idle.
  player_cell_x = player_cell_z = 11;
  set_input(0, 0, 0);
  frames(25);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY);
  EXPECT_FLOAT_EQ(body().position[0], centre(11));
}

TEST_F(HeroineTest, TheWalkBasisFollowsTheScriptedCameraAndHoldsThroughAStep) {
  // With ccp set, forward input uses the scripted direction as its basis, so +z input moves her
  // along +x.
  ccp = 1;
  cutscene_walk_direction[0] = 1.0f, cutscene_walk_direction[2] = 0.0f;
  const float x0 = body().position[0];
  set_input(0, MOTION_Z_PLUS, 0);
  frame();
  EXPECT_FLOAT_EQ(body().position[0] - x0, 30.0f) << "forward is the scripted direction";
  // The basis in force stays while the step runs, whatever the camera does.
  cutscene_walk_direction[0] = 0.0f, cutscene_walk_direction[2] = 1.0f;
  // The direction is changed mid-step, yet she keeps moving along +x, 60 in total. keyx keeps the
  // basis the step began with.
  set_input(0, MOTION_Z_PLUS, 0);
  frame();
  EXPECT_FLOAT_EQ(body().position[0] - x0, 60.0f);
  EXPECT_EQ(keyx[0], 1.0f);
  // ccp is set back to 0 at the end of the test.
  ccp = 0;
}

TEST_F(HeroineTest, TheRootFrameCannotCarryHerForward) {
  // finish_animation_blend(-1) ends any blend, so the steps below read the walk alone.
  play_player_animation(PLAYER_ANIM_WALK);
  finish_animation_blend(-1);
  float carried = 0.0f;
  for (int f = 0; f < 8; ++f) {
    step_player_animation();
    // Resetting frame 2 before each read makes the matrix show the animation's own root motion.
    ResetModelFrameLocalMatrix(body().model, 2);
    carried = std::fmax(carried, std::fabs(GetModelFrameLocalMatrix(body().model, 2).m[3][2]));
  }
  ASSERT_GT(carried, 1.0f) << "the walk moves the root along z";
  // Locking must zero only the z translation of the root frame. The x and y translation are
  // compared against a freshly animated copy below.
  lock_root_frame();
  EXPECT_EQ(GetModelFrameLocalMatrix(body().model, 2).m[3][2], 0.0f);
  const Matrix4 locked = GetModelFrameLocalMatrix(body().model, 2);
  ResetModelFrameLocalMatrix(body().model, 2);
  const Matrix4 animated = GetModelFrameLocalMatrix(body().model, 2);
  EXPECT_FLOAT_EQ(locked.m[3][0], animated.m[3][0]) << "only z is taken out";
  EXPECT_FLOAT_EQ(locked.m[3][1], animated.m[3][1]);
}

// ---- hops -------------------------------------------------------------------------

TEST_F(HeroineTest, AHopFromWalkingRisesAtOnce) {
  // From a walk the hop starts at once with an upward speed of 80.
  play_player_animation(PLAYER_ANIM_WALK);
  set_input(0, 0, ACTION_JUMP);
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP);
  EXPECT_EQ(body().jump, 76.0f) << "80, lowered by 4 in the same frame";
  EXPECT_FLOAT_EQ(body().position[1], 76.0f);
  EXPECT_EQ(sound_effect_request, SE_SYA);
}

TEST_F(HeroineTest, AHopFromStandingCrouchesThenRisesAndFalls) {
  // From standing she first crouches, and her jump start height is recorded as the floor, 0.
  set_input(0, 0, ACTION_JUMP);
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP_CROUCH);
  EXPECT_EQ(player_jump_start_y, 0.0f);
  int crouch = 1;
  // The loop caps at 40 frames so a crouch that never ends fails the test instead of hanging.
  while (body().animation_id == PLAYER_ANIM_HOP_CROUCH && crouch < 40) {
    set_input(0, 0, 0);
    frame();
    ++crouch;
  }
  EXPECT_EQ(crouch, 30) << "the crouch's frames";
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_HOP);
  float top = 0.0f;
  int to_fall = 0;
  while (body().animation_id == PLAYER_ANIM_HOP && to_fall < 40) {
    top = std::fmax(top, body().position[1]);
    frame();
    ++to_fall;
  }
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_FALL) << "past the top the fall plays";
  EXPECT_LT(body().jump, 0.0f);
  // Worked numbers: the speed starts at 80 and loses 4 per frame, giving rises of 76, 72, and so
  // on down to 4. Their sum is 4 × (19 + 18 + ... + 1) = 760.
  EXPECT_FLOAT_EQ(top, 760.0f);
  int falling = 0;
  // The fall loop stops at 60 frames or when she reaches the floor, whichever comes first.
  while (body().position[1] > 0.0f && falling < 60) {
    frame();
    ++falling;
  }
  EXPECT_EQ(body().position[1], 0.0f) << "lands on her cell's floor";
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_KNOCKED) << "from 760 the landing is hard";
  EXPECT_EQ(body().jump, 0.0f);
}

// ---- fainting ---------------------------------------------------------------------

TEST_F(HeroineTest, AtNoHPSheCollapsesAndTheFaintedScreenOpensOnce) {
  // At 0 HP with a chant under way and a live projectile in slot 4, the collapse must also clear
  // both.
  player_hp = 0;
  chant_state = 2;
  chant_action = 37;
  projectiles.kind[4] = 7;
  projectiles.wx[4] = 100.0f, projectiles.wy[4] = 200.0f, projectiles.wz[4] = 300.0f;
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_COLLAPSE);
  EXPECT_EQ(player_motion_frames, 118);
  EXPECT_EQ(chant_state, 0);
  EXPECT_EQ(chant_action, 0);
  EXPECT_EQ(projectiles.kind[4], 0);
  bool spark = false;
  for (int i = 0; i < EFFECT_COUNT; ++i)
    spark = spark || (effects.kind[i] == EFFECT_SPARK && effects.x[i] == 100.0f && effects.z[i] == 300.0f);
  EXPECT_TRUE(spark) << "the shot vanishes in a spark";
  int frames_to_screen = 1;
  while (menu_open == 0 && frames_to_screen < 200) {
    frame();
    ++frames_to_screen;
  }
  // The fainted screen opens 110 frames after the collapse begins. collapse_frames then becomes
  // -1, which marks the screen as already opened.
  EXPECT_EQ(frames_to_screen, 110);
  EXPECT_EQ(screen_id, SCREEN_FAINTED);
  EXPECT_EQ(collapse_frames, -1);
  EXPECT_EQ(sound_effect_request, SE_PORIN);
  EXPECT_EQ(menu_input_cooldown, 16);
  // Closing the menu by hand must not reopen it on later frames.
  menu_open = 0;
  frames(5);
  EXPECT_EQ(menu_open, 0) << "only once per collapse";
}

TEST_F(HeroineTest, NoCastOrSwingOverTheCollapse) {
  // A spell or technique queued at 0 HP is dropped, and the collapse plays in its place.
  for (int action : {PENDING_SPELL, PENDING_TECHNIQUE}) {
    SetUp();
    player_hp = 0;
    pending_action = action;
    frame();
    EXPECT_EQ(body().animation_id, PLAYER_ANIM_COLLAPSE) << action;
    EXPECT_EQ(player_motion_frames, 118) << action;
    EXPECT_EQ(pending_action, 0) << action;
  }
}

TEST_F(HeroineTest, SheCollapsesOnlyFromIdleAndWithNoScreenOpen) {
  player_hp = 0;
  play_player_animation(PLAYER_ANIM_STRIKE);
  // A strike with 3 frames left must finish before the collapse can start.
  player_motion_frames = 3;
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_STRIKE);
  frames(3);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_COLLAPSE) << "once the strike is over";
  SetUp();
  player_hp = 0;
  // While a menu is open, 0 HP leaves her standing in the ready idle.
  menu_open = 1;
  frame();
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY);
}

// ---- stance, countdowns --------------------------------------------------------------

TEST_F(HeroineTest, DecideAtIdleTogglesTheStance) {
  // The stance toggles only from the plain idle. The draw plays, and an input cooldown of 31
  // frames starts.
  weapon_stance = 0;
  play_player_animation(PLAYER_ANIM_IDLE);
  set_input(0, 0, ACTION_DECIDE);
  frame();
  EXPECT_EQ(weapon_stance, 1);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_DRAW);
  EXPECT_EQ(field_input_cooldown, 31);
  EXPECT_EQ(sound_effect_request, SE_THUNDER2);
  set_input(0, 0, 0);
  frames(8);
  EXPECT_EQ(body().animation_id, PLAYER_ANIM_IDLE_READY) << "the draw's 9 frames";
  set_input(0, 0, ACTION_DECIDE);
  frame();
  // At the ready idle, Decide does not toggle the stance back.
  EXPECT_EQ(weapon_stance, 1) << "not at the ready idle, and not during the cooldown";
}

TEST_F(HeroineTest, OneShotsReturnToIdleAndStaggerCountsDown) {
  // Each row gives a one-shot animation, its frame count, the stance, and the idle it should end
  // in.
  struct {
    int anim, frames, stance, then;
  } cases[] = {
      {PLAYER_ANIM_STRIKE, 29, 0, PLAYER_ANIM_IDLE_READY},
      {PLAYER_ANIM_CAST, 59, 0, PLAYER_ANIM_IDLE_READY},
      {PLAYER_ANIM_USE_ITEM, 49, 1, PLAYER_ANIM_IDLE_READY},
      {PLAYER_ANIM_KNOCKED, 19, 0, PLAYER_ANIM_IDLE},
      {PLAYER_ANIM_KNOCKED, 19, 1, PLAYER_ANIM_IDLE_READY},
  };
  for (const auto& c : cases) {
    SetUp();
    weapon_stance = (uint8_t)c.stance;
    play_player_animation(c.anim);
    player_motion_frames = c.frames;
    // After one frame fewer than the count, the animation is still running. The last frame ends
    // it.
    frames(c.frames - 1);
    EXPECT_EQ(body().animation_id, c.anim);
    frame();
    // Being knocked down returns to the plain idle in stance 0 and to the ready idle in stance 1.
    EXPECT_EQ(body().animation_id, c.then) << c.anim;
  }
  SetUp();
  // Stagger does not count down while a cast plays, and resumes once the cast has ended.
  player_stagger_frames = 10;
  play_player_animation(PLAYER_ANIM_CAST);
  player_motion_frames = 5;
  frames(4);
  EXPECT_EQ(player_stagger_frames, 10) << "held while casting";
  frames(4);
  EXPECT_EQ(player_stagger_frames, 6) << "the cast ended in the first of these frames";
}

}  // namespace
}  // namespace heroine_test
