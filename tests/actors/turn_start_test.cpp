// The heroine's turn start: which action begins the turn (sleep and
// paralysis passes, chant turns, menu requests, melee), the enemy locked in
// front, a chant's turns up to its release, the damage and cells of every
// released spell, and the downpour with a scripted random generator.
#include <algorithm>
#include <tuple>
#include <vector>

#include "actors/attack_zones.h"
#include "actors/enemy_kinds.h"
#include "actors/terrain.h"
#include "input_fixture.h"

namespace input_test {
namespace {

// Fixture for the heroine's turn start. Tests that loop over a table call SetUp again for each
// case, so no case sees state left by the one before. The expectations assume she stands at cell
// (10, 10).
class TurnStartTest : public InputTest {
 protected:
  // These values feed the expected numbers: MAG 10 is the jet black's daytime damage, and max-HP
  // base 30 makes the black claw's cost 3.
  void SetUp() override {
    InputTest::SetUp();
    // Every slot starts without a family icon; only put_enemy sets one.
    memset(enemy_icon, 0, sizeof enemy_icon);
    player_mag_base = 10;
    player_str_base = 5;
    player_max_hp_base = 30;
    locked_target_slot = -1;
    // Facing +z puts the cell in front at (10, 11), where most tests place their target.
    face(0, 1);
  }

  // Only x and z are written and y stays 0. A diagonal such as (1, -1) is passed as it is, without
  // normalising.
  void face(int dx, int dz) {
    body().direction[0] = (float)dx;
    body().direction[1] = 0.0f;
    body().direction[2] = (float)dz;
  }

  // The world position follows the cell at 600 units a cell, offset by 4200: cell 7 maps to 0 and
  // cell 10 maps to 1800.
  void put_enemy(int slot, int kind, int x, int z, int hp, int icon = FAMILY_FAIRY) {
    enemy_kind[slot] = kind;
    enemy_cell_x[slot] = x;
    enemy_cell_z[slot] = z;
    enemy_hp[slot] = hp;
    enemy_icon[slot] = icon;
    enemy_x[slot] = x * 600.0f - 4200.0f;
    enemy_y[slot] = 0.0f;
    enemy_z[slot] = z * 600.0f - 4200.0f;
  }

  // The zones placed so far as (kind, x, z, timer, damage, attribute).
  using Zone = std::tuple<int, int, int, int, int, int>;
  // Occupied slots are those with a non-zero kind, read in slot order, so each expected vector
  // also fixes the slot order of the zones.
  std::vector<Zone> zones() {
    std::vector<Zone> out;
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i)
      if (attack_zones.kind[i] != 0)
        out.emplace_back(attack_zones.kind[i], attack_zones.cell_x[i], attack_zones.cell_z[i],
                         attack_zones.timer[i], attack_zones.damage[i], attack_zones.attribute[i]);
    return out;
  }

  // The cells of zones(), in the same slot order.
  std::vector<std::pair<int, int>> zone_cells() {
    std::vector<std::pair<int, int>> out;
    for (const Zone& z : zones()) out.emplace_back(std::get<1>(z), std::get<2>(z));
    return out;
  }

  // Sets the chanted spell and releases it at once, without going through a turn start or a chant.
  void release(int spell) {
    chant_action = (int8_t)spell;
    release_chanted_spell();
  }
};

// ---- which action starts the turn ---------------------------------------------

struct ArbitrationCase {
  const char* what;
  int sleep, paralysis;
  // A negative pending value is a request. Starting the turn turns it into its positive action:
  // -30 becomes 30, -29 becomes 30 and takes one chant turn, and -33 becomes 32.
  int pending, chant_state, chant_action, item;
  // Command 26 is the decide key; it strikes and leaves pending 2.
  int command;
  // Animation 11 lets decide strike; the staggered animation 6 does not, so that case starts no
  // turn.
  int anim;
  // A clock of -1 is before the day starts: sleep then passes no turn and shows no message.
  float clock;
  // When set, a turn already runs and the case expects every value to stay as it was.
  uint8_t started_before;
  // expected
  uint8_t started;
  int pending_after, chant_state_after, item_after;
  // With nullptr no popup slot may be occupied after the start.
  const char* message;  // nullptr: none
};

// The cases fix the order. A request beats sleep and decide. Sleep beats paralysis and decide. A
// running chant or the spell screen takes one chant turn. Decide strikes only when nothing else
// applies.
TEST_F(TurnStartTest, TheTurnsActionIsChosenInItsOrder) {
  const ArbitrationCase cases[] = {
      {"asleep: the turn passes", 5, 0, 0, 0, 0, -1, 0, 11, 0, 0, 1, 0, 0, -1, "眠くて動けない…"},
      {"paralysed: the turn passes", 0, 3, 0, 0, 0, -1, 0, 11, 0, 0, 1, 0, 0, -1, "体が痺れて動けない…"},
      {"asleep and paralysed: sleep speaks", 5, 3, 0, 0, 0, -1, 0, 11, 0, 0, 1, 0, 0, -1, "眠くて動けない…"},
      {"asleep before the day starts", 5, 0, 0, 0, 0, -1, 0, 11, -1, 0, 0, 0, 0, -1, nullptr},
      {"asleep with a request: the request", 5, 0, -30, 0, 0, -1, 0, 11, 0, 0, 1, 30, 0, -1, nullptr},
      {"a chant goes on", 0, 0, 0, 3, 37, -1, 0, 11, 0, 0, 1, 30, 2, -1, "呪文詠唱中…"},
      {"the spell screen starts a chant", 0, 0, -29, 2, 37, -1, 0, 11, 0, 0, 1, 30, 1, -1, "呪文詠唱中…"},
      {"a spell", 0, 0, -30, 0, 0, -1, 0, 11, 0, 0, 1, 30, 0, -1, nullptr},
      {"a technique", 0, 0, -31, 0, 0, -1, 0, 11, 0, 0, 1, 31, 0, -1, nullptr},
      {"equipment changed", 0, 0, -32, 0, 0, -1, 0, 11, 0, 0, 1, 32, 0, -1, "装備を変更した"},
      {"an item put down", 0, 0, -33, 0, 0, -1, 0, 11, 0, 0, 1, 32, 0, -1, "アイテムを置いた"},
      {"an item used", 0, 0, -20, 0, 0, 51, 0, 11, 0, 0, 1, 20, 0, 51, nullptr},
      {"no item chosen uses item 0", 0, 0, -20, 0, 0, -1, 0, 11, 0, 0, 1, 20, 0, 0, nullptr},
      {"decide strikes", 0, 0, 0, 0, 0, -1, 26, 11, 0, 0, 1, 2, 0, -1, nullptr},
      {"decide while staggered", 0, 0, 0, 0, 0, -1, 26, 6, 0, 0, 0, 0, 0, -1, nullptr},
      {"a request and decide: the request", 0, 0, -31, 0, 0, -1, 26, 11, 0, 0, 1, 31, 0, -1, nullptr},
      {"asleep and deciding: the pass", 5, 0, 0, 0, 0, -1, 26, 11, 0, 0, 1, 0, 0, -1, "眠くて動けない…"},
      {"a turn already runs", 5, 0, -30, 3, 37, -1, 26, 11, 0, 1, 1, -30, 3, -1, nullptr},
  };
  for (const ArbitrationCase& c : cases) {
    SetUp();
    status_turns[STATUS_SLEEP] = c.sleep;
    status_turns[STATUS_PARALYSIS] = c.paralysis;
    pending_action = c.pending;
    chant_state = (int8_t)c.chant_state;
    chant_action = (int8_t)c.chant_action;
    item_in_use = c.item;
    action_code = (int8_t)c.command;
    body().animation_id = c.anim;
    day_clock = c.clock;
    turn_started = c.started_before;
    // The timer is preset to 5 for a running turn, so the check that a fresh start sets it to 1
    // runs only for new turns.
    turn_timer = c.started_before ? 5.0f : 0.0f;
    start_player_turn();
    EXPECT_EQ(turn_started, c.started) << c.what;
    if (c.started && !c.started_before) { EXPECT_EQ(turn_timer, 1.0f) << c.what; }
    EXPECT_EQ(pending_action, c.pending_after) << c.what;
    EXPECT_EQ(chant_state, c.chant_state_after) << c.what;
    EXPECT_EQ(item_in_use, c.item_after) << c.what;
    // Counts the occupied slots, so a case with a message also proves that sleep and paralysis do
    // not both speak.
    int shown = 0;
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s) shown += popup_kind[s] != POPUP_FREE;
    if (c.message) {
      EXPECT_TRUE(message_shown(c.message)) << c.what;
      EXPECT_EQ(shown, 1) << c.what << ": one message only";
    } else {
      EXPECT_EQ(shown, 0) << c.what;
    }
  }
}

// Both counters fall by one with each passed turn. After two turns sleep is 0 and paralysis is 1,
// so the third turn is paralysis and leaves both at 0.
TEST_F(TurnStartTest, ASleepingHeroineLosesOneTurnAfterAnother) {
  status_turns[STATUS_SLEEP] = 2;
  status_turns[STATUS_PARALYSIS] = 3;
  int turns = 0;
  for (int frame_no = 0; frame_no < 60; ++frame_no) {
    frame();
    // A timer of exactly 1 marks a turn's first frame. While a turn runs, advance_turn carries it
    // on.
    if (turn_timer == 1.0f) ++turns;
    if (turn_timer > 0.0f) advance_turn();
  }
  // Each turn is 20 frames; a new one starts the frame after the last ended:
  // two asleep, then one paralysed.
  EXPECT_EQ(turns, 3);
  EXPECT_EQ(status_turns[STATUS_SLEEP], 0);
  EXPECT_EQ(status_turns[STATUS_PARALYSIS], 0);
  EXPECT_TRUE(message_shown("体が痺れて動けない…"));
  // No key is held, so none of the passed turns moves her.
  EXPECT_EQ(player_cell_z, 10);
}

// A strike or a request that starts the turn is the turn's one action: a
// direction held in the same frame takes no step.
TEST_F(TurnStartTest, NoStepInTheFrameAStrikeOrARequestStartsTheTurn) {
  struct {
    const char* what;
    int key;
    int pending;
    int expected_pending;
  } cases[] = {
      {"decide with up", KEY_RETURN, 0, PENDING_ATTACK},
      {"a spell request with up", 0, PENDING_REQUEST_SPELL, PENDING_SPELL},
      {"an item request with up", 0, PENDING_REQUEST_USE_ITEM, PENDING_USE_ITEM},
  };
  for (const auto& c : cases) {
    SetUp();
    pending_action = c.pending;
    // Decide is held together with up; a request case holds up alone.
    if (c.key) hold({c.key, KEY_UP});
    else hold({KEY_UP});
    frame();
    EXPECT_EQ(turn_started, 1) << c.what;
    EXPECT_EQ(pending_action, c.expected_pending) << c.what;
    EXPECT_EQ(player_cell_z, 10) << c.what << ": no step";
    // Zero step frames shows that no step has begun, not just that none has finished yet.
    EXPECT_EQ(step_frames_z, 0) << c.what;
  }
  // Without the strike the same keys step.
  SetUp();
  // The same up key with no strike or request steps her from z 10 to 11.
  hold({KEY_UP});
  frame();
  EXPECT_EQ(player_cell_z, 11);
}

// Slots 0 and 2 share the cell in front and the later slot, 2, wins. Once slot 2's HP is 0 the
// lock falls back to slot 0. Facing +x finds slot 3 at (11, 10). Facing -x finds nothing and gives
// -1. The lock is recomputed every frame.
TEST_F(TurnStartTest, TheEnemyInFrontIsLocked) {
  put_enemy(0, 7, 10, 11, 20);
  put_enemy(2, 9, 10, 11, 5);  // the last found wins
  put_enemy(3, 9, 11, 10, 5);  // beside her, not in front
  frame();
  EXPECT_EQ(locked_target_slot, 2);
  EXPECT_STREQ(target_enemy_name, "スターブロック");  // kind 9
  enemy_hp[2] = 0;  // a dying enemy is not locked
  frame();
  EXPECT_EQ(locked_target_slot, 0);
  face(1, 0);
  frame();
  EXPECT_EQ(locked_target_slot, 3);
  face(-1, 0);
  frame();
  EXPECT_EQ(locked_target_slot, -1);
}

// ---- chants -------------------------------------------------------------------------

TEST_F(TurnStartTest, AChantTakesItsTurnsAndTheLastReleasesTheSpell) {
  // Chant state 3 gives three turns. Each turn ends in PENDING_SPELL, but only the third places
  // zones and shows the completion text.
  chant_state = 3;
  chant_action = SPELL_EXPLOSION;
  pending_action = PENDING_REQUEST_CHANT;
  const char* expected[3] = {"呪文詠唱中…", "呪文詠唱中…", "詠唱完了！"};
  for (int turn = 0; turn < 3; ++turn) {
    // Clearing the popups each turn means the message check sees only that turn's text.
    for (const char*& t : popup_text) t = nullptr;
    memset(popup_kind, 0, sizeof popup_kind);
    frame();
    ASSERT_EQ(turn_timer, 1.0f) << "turn " << turn << " starts at once";
    EXPECT_TRUE(message_shown(expected[turn])) << turn;
    EXPECT_EQ(pending_action, PENDING_SPELL);
    EXPECT_EQ(zones().empty(), turn < 2) << "only the last turn releases, turn " << turn;
    run_player_turn_action();  // the controller plays the cast and clears the action
    EXPECT_EQ(pending_action, 0);
    end_turn();
  }
  EXPECT_EQ(chant_state, 0);
  EXPECT_EQ(chant_action, 0);
  frame();
  // Chant state and chant action are back at 0, so no request remains to start a turn.
  EXPECT_EQ(turn_timer, 0.0f) << "no fourth turn";
}

// ---- released spells ----------------------------------------------------------------

TEST_F(TurnStartTest, JetBlackAtNightWithDarkItems) {
  // The clock 1200 is the night case, and the menu is left open to show that the release closes
  // it.
  day_clock = 1200.0f;
  item_bag[5] = 661;  // a poison of rank 1 counts 2: bonus 1.2
  menu_open = 1;
  screen_id = SCREEN_SPELLS;
  release(SPELL_JET_BLACK);
  const int d = 16;  // trunc((10 + 1.2) x 1.5)
  // The four side neighbours carry timer 8 and the four diagonals timer 10. All eight carry kind
  // 26 and attribute 6.
  const std::vector<Zone> expected = {
      {26, 10, 9, 8, d, 6},   {26, 10, 11, 8, d, 6},  {26, 9, 10, 8, d, 6},   {26, 11, 10, 8, d, 6},
      {26, 9, 9, 10, d, 6},   {26, 11, 11, 10, d, 6}, {26, 9, 11, 10, d, 6},  {26, 11, 9, 10, d, 6}};
  EXPECT_EQ(zones(), expected);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(screen_id, 0);
  // The release closes the menu, clears the screen and sets a 24-frame input cooldown.
  EXPECT_EQ(menu_input_cooldown, 24);
  SetUp();
  release(SPELL_JET_BLACK);
  EXPECT_EQ(std::get<4>(zones()[0]), 10) << "by day and without dark items: MAG";
}

struct DamageCase {
  const char* what;
  int spell;
  float clock;
  int mag_points, str_points, weapon_mag, weapon_str;
  int fire_stones;  // fire spirit stones next to the heroine (affinity)
  int expected;
};

// Volcano: MAG 10 + 2 + 1 = 13 plus the stone's weight 5, times 4, plus 24, gives 96. Iron strike:
// STR 5 + 3 + 2 = 10, plus 10, times 2, gives 40. Explosion with MAG 11 gives 42.
TEST_F(TurnStartTest, ReleaseDamageByTheTable) {
  // MAG = 10 + points + weapon, STR = 5 + points + weapon.
  const DamageCase cases[] = {
      {"sunshine by day", SPELL_SUNSHINE, 300, 0, 0, 0, 0, 0, 30},
      {"sunshine at noon", SPELL_SUNSHINE, 450, 0, 0, 0, 0, 0, 75},
      {"sunshine at night", SPELL_SUNSHINE, 1300, 0, 0, 0, 0, 0, 0},
      {"volcano with fire", SPELL_VOLCANO, 0, 2, 0, 1, 0, 1, (13 + 5) * 4 + 24},
      {"downpour", SPELL_DOWNPOUR, 0, 0, 0, 0, 0, 0, 20},
      {"life wind", SPELL_LIFE_WIND, 0, 0, 0, 0, 0, 0, 30},
      {"iron strike", SPELL_IRON_STRIKE, 0, 0, 3, 0, 2, 0, (10 + 10) * 2},
      {"shining horizon by day", SPELL_SHINING_HORIZON, 0, 0, 0, 0, 0, 0, 10},
      {"shining horizon at night", SPELL_SHINING_HORIZON, 1250, 0, 0, 0, 0, 0, 5},
      {"black claw at night", SPELL_BLACK_CLAW, 2000, 0, 0, 0, 0, 0, 45},
      {"explosion", SPELL_EXPLOSION, 0, 1, 0, 0, 0, 0, 42},
  };
  for (const DamageCase& c : cases) {
    SetUp();
    // An enemy directly in front gives the targeted spells somewhere to land.
    put_enemy(0, 7, 10, 11, 30);  // in front; every spell reaches it
    day_clock = c.clock;
    growth[GROWTH_MAG] = (int8_t)c.mag_points;
    growth[GROWTH_STR] = (int8_t)c.str_points;
    weapon_magic = c.weapon_mag;
    weapon_attack = c.weapon_str;
    if (c.fire_stones) set_cell_object(9, 10, 21);  // weight 5 beside her
    if (c.spell == SPELL_DOWNPOUR)
      for (int i = 0; i < 49; ++i) KitTestPushRandom(0);
    release(c.spell);
    std::vector<Zone> z = zones();
    ASSERT_FALSE(z.empty()) << c.what;
    // The heal of the life wind comes first; every zone carries the damage.
    for (const Zone& zone : z) EXPECT_EQ(std::get<4>(zone), c.expected) << c.what;
  }
}

// Seven cells along each axis are inside the reach: (+7, -7) counts and (+8, 0) does not. Zones
// follow x, not slot order, so slot 3 at x 3 comes before slot 0 at x 17. Kind 120 and the dying
// slot 4 get none.
TEST_F(TurnStartTest, SunshineFindsEveryEnemyWithinSevenCells) {
  day_clock = 300.0f;
  put_enemy(0, 7, 17, 3, 10);   // (+7, -7): inside
  put_enemy(1, 7, 18, 10, 10);  // (+8, 0): outside
  put_enemy(2, 120, 11, 10, 10);  // a kind the light does not reach
  put_enemy(3, 7, 3, 17, 10);   // (-7, +7): inside, and first by x
  put_enemy(4, 7, 12, 12, 0);   // dying
  release(SPELL_SUNSHINE);
  const std::vector<std::pair<int, int>> expected = {{3, 17}, {17, 3}};
  EXPECT_EQ(zone_cells(), expected);
  EXPECT_EQ(std::get<0>(zones()[0]), 25);
  EXPECT_EQ(std::get<5>(zones()[0]), 5);
}

// With no enemy, the zone lands on the cell ahead. Otherwise the lowest HP within two cells wins:
// slot 2 at three cells is left out, and slot 3 ties with slot 1 but loses as the later slot.
// Damage 64 is (10 + 0) x 4 + 24.
TEST_F(TurnStartTest, VolcanoStrikesTheWeakestEnemyNearby) {
  release(SPELL_VOLCANO);
  EXPECT_EQ(zone_cells(), (std::vector<std::pair<int, int>>{{10, 11}})) << "no enemy: the cell ahead";
  SetUp();
  put_enemy(0, 7, 12, 12, 30);
  put_enemy(1, 7, 8, 9, 12);   // the weakest within two cells
  put_enemy(2, 7, 13, 10, 1);  // three cells away
  put_enemy(3, 7, 9, 8, 12);   // as weak, a later slot
  release(SPELL_VOLCANO);
  EXPECT_EQ(zones(), (std::vector<Zone>{{31, 8, 9, 10, 64, 1}}));
}

// The first zone, kind 151, lies on her own cell. The ghost gets a kind-23 zone on its cell. The
// plant of kind 12 is removed outright, kind and HP both set to 0, which lowers the battle counter
// from 3 to 2. Kind 90 is left alone.
TEST_F(TurnStartTest, LifeWindSendsPlantsHomeAndBlowsAtGhosts) {
  battle_counter = 3;
  map_pp[13] = 0;
  put_enemy(0, 12, 11, 10, 20, FAMILY_PLANT);
  put_enemy(1, 14, 10, 12, 20, FAMILY_GHOST);
  put_enemy(2, 90, 10, 13, 20, FAMILY_PLANT);  // a kind the wind does not take
  release(SPELL_LIFE_WIND);
  const std::vector<Zone> expected = {{151, 10, 10, 10, 30, 51}, {23, 10, 12, 10, 30, 3}};
  EXPECT_EQ(zones(), expected);
  EXPECT_EQ(enemy_kind[0], 0) << "the plant went home";
  EXPECT_EQ(enemy_hp[0], 0);
  EXPECT_EQ(enemy_kind[1], 14);
  EXPECT_EQ(enemy_kind[2], 90);
  EXPECT_EQ(battle_counter, 2);
  EXPECT_EQ(sound_effect_request, SE_TAMA_W);
  EXPECT_TRUE(message_shown("魔物は森へ帰っていった"));
  bool spark = false;
  for (int i = 0; i < EFFECT_COUNT; ++i)
    spark = spark || (effects.kind[i] == EFFECT_SPARK && effects.y[i] == 150.0f);
  EXPECT_TRUE(spark);
  // A battle floor counting one kind counts only that kind.
  SetUp();
  battle_counter = 3;
  // With map_pp[13] at 13, removing the kind-12 plant leaves the battle counter at 3.
  map_pp[13] = 13;
  put_enemy(0, 12, 11, 10, 20, FAMILY_PLANT);
  release(SPELL_LIFE_WIND);
  EXPECT_EQ(battle_counter, 3);
}

// The weapon's attribute 4 goes into the zone. Damage 30 is (STR 5 + 10) x 2.
TEST_F(TurnStartTest, IronStrikeAndBlackClawHitTheCellsAhead) {
  weapon_attribute = 4;
  face(1, 0);
  release(SPELL_IRON_STRIKE);
  EXPECT_EQ(zones(), (std::vector<Zone>{{85, 11, 10, 10, 30, 4}}));
  EXPECT_EQ(screen_shake_kind, 1);
  EXPECT_EQ(screen_shake_frames, 12);

  SetUp();
  // The black claw costs 30 / 10 = 3 HP, so 5 becomes 2. From 2 the cost is clamped, leaving 1.
  player_hp = 5;
  face(0, -1);
  release(SPELL_BLACK_CLAW);
  EXPECT_EQ(zone_cells(), (std::vector<std::pair<int, int>>{{10, 9}, {10, 8}, {10, 7}}));
  EXPECT_EQ(player_hp, 2) << "a tenth of the max-HP base";
  player_hp = 2;
  release(SPELL_BLACK_CLAW);
  EXPECT_EQ(player_hp, 1) << "never below 1";
  EXPECT_EQ(sound_effect_request, SE_BAJYOGON2);
}

// Without a target the five-cell bar runs across the facing line, centred on the cell ahead. With
// a target the bar runs diagonally through the target's cell, the target being the third of the
// five cells. Each cast also sets satiety to 0.
TEST_F(TurnStartTest, ShiningHorizonLaysItsBarAcrossTheLine) {
  struct {
    const char* what;
    int fx, fz;          // facing
    int ex, ez, ehp;     // the strongest enemy, or none (hp 0)
    std::vector<std::pair<int, int>> cells;
  } cases[] = {
      {"ahead along z: a bar along x", 0, 1, 0, 0, 0, {{8, 11}, {9, 11}, {10, 11}, {11, 11}, {12, 11}}},
      {"ahead along x: a bar along z", 1, 0, 0, 0, 0, {{11, 8}, {11, 9}, {11, 10}, {11, 11}, {11, 12}}},
      {"target at (+1, +2)", 0, 1, 11, 12, 40, {{13, 10}, {12, 11}, {11, 12}, {10, 13}, {9, 14}}},
      {"target at (+2, -1)", 0, 1, 12, 9, 40, {{10, 7}, {11, 8}, {12, 9}, {13, 10}, {14, 11}}},
  };
  for (const auto& c : cases) {
    SetUp();
    face(c.fx, c.fz);
    player_satiety = 300;
    if (c.ehp) {
      put_enemy(0, 7, c.ex, c.ez, c.ehp);
      // HP 39 loses to slot 0's 40, and slot 2's 99 sits five cells away, outside the four-cell
      // reach. This shows the highest HP within reach is chosen.
      put_enemy(1, 7, 10 + 4, 10 + 4, 39);  // weaker
      put_enemy(2, 7, 10 + 5, 10, 99);     // beyond four cells
    }
    release(SPELL_SHINING_HORIZON);
    EXPECT_EQ(zone_cells(), c.cells) << c.what;
    EXPECT_EQ(player_satiety, 0) << c.what;
  }
}

TEST_F(TurnStartTest, ExplosionBurnsTheLineAndItsFlanks) {
  face(0, 1);
  release(SPELL_EXPLOSION);
  // Three cells ahead have timers 10, 13 and 16, rising by 3 with distance, then the flanks of
  // each in the same order and with the same timers. Only the middle cell has kind 37. Every zone
  // carries damage 40 and attribute 9.
  const std::vector<Zone> straight = {
      {17, 10, 11, 10, 40, 9}, {37, 10, 12, 13, 40, 9}, {17, 10, 13, 16, 40, 9},
      {17, 9, 11, 10, 40, 9},  {17, 11, 11, 10, 40, 9}, {17, 9, 12, 13, 40, 9},
      {17, 11, 12, 13, 40, 9}, {17, 9, 13, 16, 40, 9},  {17, 11, 13, 16, 40, 9}};
  EXPECT_EQ(zones(), straight);
  SetUp();
  face(-1, 0);
  release(SPELL_EXPLOSION);
  EXPECT_EQ(zone_cells(), (std::vector<std::pair<int, int>>{
                              {9, 10}, {8, 10}, {7, 10}, {9, 9}, {9, 11}, {8, 9}, {8, 11}, {7, 9}, {7, 11}}));
  SetUp();
  // On a diagonal the line steps (+1, -1). The flanks of each line cell are its neighbours along x
  // and along z, such as (11, 10) and (10, 9) for (11, 9).
  face(1, -1);
  release(SPELL_EXPLOSION);
  EXPECT_EQ(zone_cells(), (std::vector<std::pair<int, int>>{{11, 9},
                                                            {12, 8},
                                                            {13, 7},
                                                            {11, 10},
                                                            {10, 9},
                                                            {12, 9},
                                                            {11, 8},
                                                            {13, 8},
                                                            {12, 7}}));
}

TEST_F(TurnStartTest, ZonesOffTheFloorOrOutOfReachAreMissing) {
  // From the corner (0, 59), facing (-1, +1), every line and flank cell has x below 0 or z above
  // 59.
  player_cell_x = 0;
  player_cell_z = 59;
  face(-1, 1);
  release(SPELL_EXPLOSION);
  EXPECT_TRUE(zones().empty()) << "every cell ahead lies off the floor";
  SetUp();
  set_cell_height(10, 11, 30);  // three levels up: beyond the black claw's reach
  release(SPELL_BLACK_CLAW);
  // The raised cell (10, 11) gets no zone, yet the claw still reaches the two cells past it.
  EXPECT_EQ(zone_cells(), (std::vector<std::pair<int, int>>{{10, 12}, {10, 13}}));
}

// ---- the downpour -------------------------------------------------------------------

TEST_F(TurnStartTest, DownpourRainsOnOneCellInSevenWithTheScriptedGenerator) {
  // The 49 draws go over dx -3..3 (outer) and dz -3..3; a 0 rains.
  const int rain_at[][2] = {{-3, -3}, {-1, 2}, {0, 0}, {2, 1}, {3, 3}};
  // Draws are pushed with dx as the outer loop and dz as the inner. Each value 6 keeps its cell
  // dry.
  for (int dx = -3; dx <= 3; ++dx)
    for (int dz = -3; dz <= 3; ++dz) {
      bool rain = false;
      for (const auto& r : rain_at) rain = rain || (r[0] == dx && r[1] == dz);
      KitTestPushRandom(rain ? 0 : 6);
    }
  // Cell (9, 12) is the draw at (-1, +2), so it rains there. The fire spirit is cleared and no
  // water spirit takes its place.
  set_cell_object(9, 12, 11);  // a fire spirit: put out
  // The stone at (+2, +1) still gets a zone, but its object stays.
  set_cell_object(12, 11, 21);  // a stone: left alone
  release(SPELL_DOWNPOUR);
  const std::vector<std::pair<int, int>> cells = {{7, 7}, {9, 12}, {10, 10}, {12, 11}, {13, 13}};
  EXPECT_EQ(zone_cells(), cells);
  // Zone kind 22 with attribute 2. The order of the cells follows the order of the draws.
  EXPECT_EQ(std::get<0>(zones()[0]), 22);
  EXPECT_EQ(std::get<5>(zones()[0]), 2);
  EXPECT_EQ(get_cell_object(7, 7), 12) << "a water spirit on bare ground";
  EXPECT_EQ(get_cell_object(10, 10), 12);
  EXPECT_EQ(get_cell_object(9, 12), 0) << "the fire spirit is gone";
  EXPECT_EQ(get_cell_object(12, 11), 21);
  EXPECT_EQ(get_cell_object(8, 8), 0) << "no rain, no spirit";
}

TEST_F(TurnStartTest, DownpourAtTheFloorsCornerTouchesOnlyTheFloor) {
  // Every draw rains; the cells off the floor are neither struck nor written.
  int32_t margin_before = object_grid[0][60] + object_grid[4][61] + object_grid[4][60];
  // From (1, 58) the 7x7 square spans x -2..4 and z 55..61. Only x 0..4 and z 55..59, 25 cells,
  // lie on the 0..59 floor.
  player_cell_x = 1;
  player_cell_z = 58;
  for (int i = 0; i < 49; ++i) KitTestPushRandom(0);
  release(SPELL_DOWNPOUR);
  int zones_in = 0;
  for (const auto& c : zone_cells()) {
    EXPECT_TRUE(c.first >= 0 && c.first <= 59 && c.second >= 0 && c.second <= 59);
    ++zones_in;
  }
  // The zone pool is full here, which shows that the off-floor cells took no slots.
  EXPECT_EQ(zones_in, ATTACK_ZONE_COUNT) << "the pool fills from the floor's cells";
  int spirits = 0;
  for (int x = 0; x <= 4; ++x)
    for (int z = 55; z <= 59; ++z) spirits += get_cell_object(x, z) == 12;
  EXPECT_EQ(spirits, 5 * 5) << "every floor cell of the square";
  // Indices 60 and 61 lie past the floor. An equal sum before and after shows nothing was written
  // there.
  EXPECT_EQ(object_grid[0][60] + object_grid[4][61] + object_grid[4][60], margin_before);
}

}  // namespace
}  // namespace input_test
