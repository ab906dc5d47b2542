// The enemy actor: the heroine's strike landing once at its frame (also when
// the game is paused around it), damage by height, buff and resistance, hit
// reactions on a pending attack, poison, the defeat with its rewards and
// drops, the start of actions at the turn's second frame, walking and
// following the floor.
#include <cstring>

#include "actors/enemy_actor.h"
#include "actors/enemy_kinds.h"
#include "core/enemy_turn.h"
#include "core/hud.h"
#include "floors/object_state.h"
#include "heroine_fixture.h"

namespace {

using heroine_test::HeroineTest;

// Every test starts with kind 2 in enemy slot 0 on cell (10, 11) with 10 hp, and a weapon attack
// of 3. The heroine's strike is aimed at that same cell, 200 units up, with its z 400 past
// centre(10). Cases move the enemy or change these fields after SetUp.
class EnemyActor : public HeroineTest {
 protected:
  void SetUp() override {
    HeroineTest::SetUp();
    memset(enemy_strike_pending, 0, sizeof enemy_strike_pending);
    memset(defeat_counts, 0, sizeof defeat_counts);
    memset(enemy_flags, 0, sizeof enemy_flags);
    weapon_attack = 3;
    put_enemy(2, 10, 11);
    player_strike_cell[0] = 10;
    player_strike_cell[1] = 11;
    player_strike_point[0] = centre(10);
    player_strike_point[1] = 200.0f;
    player_strike_point[2] = centre(10) + 400.0f;
  }

  static void put_enemy(int kind, int x, int z) {
    // Per-animation frame lengths, copied into enemy_anim_lengths[0]. Kind 86 takes its own table;
    // every other kind takes the first one.
    static const uint8_t lengths_2[10] = {59, 29, 29, 59, 29, 29, 0, 0, 0, 0};
    static const uint8_t lengths_86[10] = {59, 119, 29, 59, 29, 119, 0, 19, 0, 0};
    enemy_kind[0] = kind;
    enemy_hp[0] = enemy_max_hp[0] = 10;
    enemy_exp_reward[0] = 7;
    enemy_coin_reward[0] = 9;
    enemy_icon[0] = FAMILY_ANIMAL;
    enemy_height[0] = 250.0f;
    enemy_cell_x[0] = enemy_last_cell_x[0] = x;
    enemy_cell_z[0] = enemy_last_cell_z[0] = z;
    enemy_state[0] = 0;
    twait[0] = 0;
    enemy_turn_action[0] = 0;
    enemy_anim_frames[0] = enemy_action_frames[0] = 0;
    enemy_walk_frames[0] = 0;
    enemy_strike_countdown[0] = 0;
    enemy_fall_state[0] = 0;
    enemy_facing_key[0] = 0;
    enemy_skills[0][0] = 2;
    memcpy(enemy_anim_lengths[0], kind == 86 ? lengths_86 : lengths_2, 10);
    // The enemy model slot starts idle, with no model and no attachments, at the same position as
    // enemy_x, enemy_y and enemy_z.
    ModelSlot& m = model_slots[MODEL_SLOT_ENEMIES];
    m.model = -1;
    m.current_attach = m.previous_attach = -1;
    m.blend_rate = 1.0f;
    m.animation_id = ENEMY_ANIM_IDLE_A;
    m.position[0] = enemy_x[0] = centre(x);
    m.position[1] = enemy_y[0] = 0.0f;
    m.position[2] = enemy_z[0] = centre(z);
  }

  static int anim() { return model_slots[MODEL_SLOT_ENEMIES].animation_id; }

  // One frame of the main loop for the enemy: its actor unless the game is
  // paused, then the strike countdown of the field frame, which runs anyway.
  static void enemy_frame(bool actors_run = true) {
    if (actors_run && enemy_kind[0] > 0) update_actor_slot(0);
    // Mirrors the field frame's countdown: starting from 30, the strike state clears on the 30th
    // call, whether or not the actor ran.
    if (player_strike_state > 0) {
      player_strike_frames -= 1;
      if (player_strike_frames < 1) player_strike_state = 0;
    }
  }

  static void place_zone(int kind, int damage, int attribute) {
    attack_zones.kind[0] = kind;
    attack_zones.timer[0] = 2;
    attack_zones.damage[0] = damage;
    attack_zones.attribute[0] = (int8_t)attribute;
    // The zone lies on the enemy's current cell with a timer of 2. The tests clear its kind after
    // one frame so that it does not hit again.
    attack_zones.cell_x[0] = enemy_cell_x[0];
    attack_zones.cell_z[0] = enemy_cell_z[0];
    attack_zones.floor_height[0] = 0.0f;
  }

  int messages(const char* text) {
    int n = 0;
    // Counts only occupied popup slots whose text matches exactly, so a repeated message is
    // counted once per slot.
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) ++n;
    return n;
  }
};

TEST_F(EnemyActor, TheStrikeLandsOnceAtItsFrameAlsoAcrossAPause) {
  struct Case {
    const char* what;
    int pause_from, pause_to;  // frames (from the strike's start) in which the actors stand still
    int enemy_x;
    int hp;
  } cases[] = {
      {"no pause", -1, -1, 10, 5},
      {"paused over frame 26", 3, 5, 10, 5},
      {"paused until the strike has resolved", 1, 35, 10, 5},
      {"paused from frame 26 on", 4, 12, 10, 5},
      {"the enemy stands beside the struck cell", -1, -1, 11, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    put_enemy(2, c.enemy_x, 11);
    player_strike_state = 1;
    player_strike_frames = 30;
    int hits = 0;
    for (int i = 0; i < 45; ++i) {
      const int before = enemy_hp[0];
      // The actors stand still from pause_from to pause_to while the countdown keeps going, so the
      // landing frame can pass inside a pause. The cases still expect exactly one hit of 5.
      enemy_frame(i < c.pause_from || i > c.pause_to);
      // Because this counts frames that change hp, a strike landing a second time after the pause
      // would make it 2.
      if (enemy_hp[0] != before) ++hits;
    }
    EXPECT_EQ(enemy_hp[0], c.hp) << c.what;
    // An enemy at x 11 stands beside the struck cell and must take no hit at all.
    EXPECT_EQ(hits, c.hp == 10 ? 0 : 1) << c.what;
  }
}

TEST_F(EnemyActor, StrikeDamageByHeightBuffWeaknessAndResistance) {
  struct Case {
    const char* what;
    int kind;
    float heroine_y;
    int cell_height;  // of the enemy's cell; the enemy stands on it
    int buff, weakness, attribute;
    int start_hp, hp;
    int sound;
  } cases[] = {
      {"level", 2, 0.0f, 0, 0, 0, 0, 10, 5, 10},
      {"600 above: x1.5", 2, 600.0f, 0, 0, 0, 0, 10, 3, 10},
      {"600 above with the attack buff", 2, 600.0f, 0, 2, 0, 0, 20, 6, 10},
      {"300 above: x1.25", 2, 300.0f, 0, 0, 0, 0, 10, 4, 10},
      {"300 below: x0.75", 2, 0.0f, 10, 0, 0, 0, 10, 7, 10},
      {"weakened", 2, 0.0f, 0, 0, 3, 0, 10, 8, 10},
      {"the ultimate buff doubles too", 2, 0.0f, 0, 6, 0, 0, 10, 0, 10},
      {"immune to water", 2, 0.0f, 0, 0, 0, 2, 10, 10, SE_KAN},
      {"dark resisted by a quarter", 2, 0.0f, 0, 0, 0, 6, 10, 6, 10},
      {"ice doubled", 2, 0.0f, 0, 0, 0, 7, 10, 0, SE_TAMA_I},
      {"lightning ends it at once", 2, 0.0f, 0, 0, 0, 8, 10, 0, 10},
      {"dark absorbed", 6, 0.0f, 0, 0, 0, 6, 4, 9, SE_KYUSHU},
  };
  for (const Case& c : cases) {
    SetUp();
    put_enemy(c.kind, 10, 11);
    height_grid[10][11] = (int8_t)c.cell_height;
    // The enemy stands at cell_height / 10 levels of 300 units. For example, height 10 puts it at
    // 300, which is 300 above the heroine at 0.
    enemy_y[0] = model_slots[MODEL_SLOT_ENEMIES].position[1] = c.cell_height / 10 * 300.0f;
    enemy_max_hp[0] = 20;
    enemy_hp[0] = c.start_hp;
    player_position[1] = c.heroine_y;
    // The strike point stays 200 units above her feet at each of her heights.
    player_strike_point[1] = c.heroine_y + 200.0f;
    buff_kind = (int8_t)c.buff;
    status_turns[STATUS_WEAKNESS] = c.weakness;
    weapon_attribute = c.attribute;
    player_strike_state = 1;
    // Setting the countdown to the landing frame lets a single update_actor_slot call resolve the
    // blow.
    player_strike_frames = STRIKE_LANDING_FRAME;
    update_actor_slot(0);
    // The rows match a base blow of 5, scaled and truncated. A factor of 1.5 gives 7 (10 to 3),
    // 1.25 gives 6 (10 to 4) and 0.75 gives 3 (10 to 7). The buff at 600 above doubles 7 to 14 (20
    // to 6), and the absorbed dark blow raises hp from 4 to 9.
    EXPECT_EQ(enemy_hp[0], c.hp) << c.what;
    EXPECT_EQ(sound_effect_request, c.sound) << c.what;
    EXPECT_EQ(anim(), ENEMY_ANIM_DAMAGE) << c.what;
  }
  // This check sees the popups left after the last case, the absorbed dark blow. The lines below
  // repeat an attribute-8 blow from a fresh setup and expect the message once.
  EXPECT_EQ(messages("瞬く間に消え去った！"), 0);
  SetUp();
  weapon_attribute = 8;
  player_strike_state = 1;
  player_strike_frames = STRIKE_LANDING_FRAME;
  update_actor_slot(0);
  EXPECT_EQ(messages("瞬く間に消え去った！"), 1);
}

// The grand trial's form comes from the save: a form outside 0..5 is struck
// as form 5 (no resistances), never added up to an overflow.
TEST_F(EnemyActor, TheGrandTrialWithADamagedFormTakesTheBlowOfAFormWithoutResistances) {
  auto struck_hp = [this](int32_t form) {
    SetUp();
    put_enemy(106, 10, 11);
    // The form is read from this entry of the object state table.
    object_state_table[1590][15] = form;
    enemy_max_hp[0] = 20;
    enemy_hp[0] = 10;
    player_strike_state = 1;
    player_strike_frames = STRIKE_LANDING_FRAME;
    update_actor_slot(0);
    return enemy_hp[0];
  };
  // Form 5 sets the reference hp. Each out-of-range form, including the int32 extremes, must give
  // the same result.
  const int plain = struck_hp(5);
  EXPECT_LT(plain, 10) << "the blow lands";
  for (int32_t form : {INT32_MAX, INT32_MIN, -1, 6}) EXPECT_EQ(struck_hp(form), plain) << form;
  // Restores the entry so that later tests do not start with the last form written here.
  object_state_table[1590][15] = 0;
}

TEST_F(EnemyActor, AHitCancelsAPendingStrikeAndTheEnemyActsAgainAtOnce) {
  struct Case {
    const char* what;
    int8_t state;
    int basic_attack;
    int8_t twait_after, state_after;
  } cases[] = {
      {"striking", 2, 2, TWAIT_HIT, 1},
      {"slow striker", 2, 1, TWAIT_FREE, 0},
      {"body blow", 1, 5, TWAIT_FREE, 0},
      {"unaware", -5, 2, TWAIT_FREE, -5},
  };
  for (const Case& c : cases) {
    SetUp();
    turn_timer = 5.0f;
    enemy_state[0] = c.state;
    enemy_skills[0][0] = c.basic_attack;
    // Only the striking state gets a pending strike, with 5 frames left on its countdown, and the
    // hit must zero that countdown.
    if (c.state == 2) {
      twait[0] = TWAIT_ATTACKING;
      enemy_strike_countdown[0] = 5;
    }
    // A kind 1 zone dealing 3 damage takes the enemy from 10 to 7 hp in every case.
    place_zone(1, 3, 0);
    enemy_frame();
    attack_zones.kind[0] = 0;
    EXPECT_EQ(enemy_hp[0], 7) << c.what;
    EXPECT_EQ(enemy_strike_countdown[0], 0) << c.what;
    EXPECT_EQ(twait[0], c.twait_after) << c.what;
    EXPECT_EQ(enemy_state[0], c.state_after) << c.what;
    EXPECT_EQ(anim(), ENEMY_ANIM_DAMAGE) << c.what;
  }
  // The striking one recovers in the damage animation's length and then
  // starts its attack without waiting for a turn's second frame.
  SetUp();
  turn_timer = 5.0f;
  enemy_state[0] = 2;
  twait[0] = TWAIT_ATTACKING;
  enemy_strike_countdown[0] = 5;
  place_zone(1, 3, 0);
  enemy_frame();
  attack_zones.kind[0] = 0;
  int frames = 0;
  // Counts frames after the hit until state 2 returns. The bound of 100 stops a stuck enemy from
  // looping forever.
  while (enemy_state[0] != 2 && frames < 100) {
    enemy_frame();
    ++frames;
  }
  // At turn timer 5, which is not the turn's second frame, the attack still begins 29 frames after
  // the hit, with a fresh strike countdown of 10.
  EXPECT_EQ(frames, 29);
  EXPECT_EQ(twait[0], TWAIT_ATTACKING);
  EXPECT_EQ(enemy_strike_countdown[0], 10);
  EXPECT_EQ(anim(), ENEMY_ANIM_ATTACK);
}

TEST_F(EnemyActor, APoisonZonePoisonsAnAnimalOnce) {
  place_zone(16, 1, 0);
  enemy_frame();
  attack_zones.kind[0] = 0;
  // A kind 16 zone sets the enemy's second flag to 10 and posts the poison message once.
  EXPECT_EQ(enemy_flags[0][1], 10);
  EXPECT_EQ(messages("毒を与えた！"), 1);
  // The 40 frames let the first zone run out before a second one lands. hp ends at 8, and the
  // poison message still appears only once.
  for (int i = 0; i < 40; ++i) enemy_frame();
  place_zone(16, 1, 0);
  enemy_frame();
  EXPECT_EQ(enemy_hp[0], 8);
  EXPECT_EQ(messages("毒を与えた！"), 1) << "no second message while poisoned";
  SetUp();
  // A spirit-family enemy is the control case: the same zone leaves its flag at 0.
  enemy_icon[0] = FAMILY_SPIRIT;
  place_zone(16, 1, 0);
  enemy_frame();
  EXPECT_EQ(enemy_flags[0][1], 0) << "spirits are not poisoned";
}

TEST_F(EnemyActor, DefeatPaysExperienceAndCoinAndLeavesItsDrop) {
  put_enemy(86, 10, 11);
  enemy_hp[0] = 1;
  battle_counter = 3;
  // Coin starts 4 below 999999. Adding the reward of 9 would reach 1000004, yet the check expects
  // 999999.
  records[RECORD_COIN] = 999995;
  place_zone(1, 5, 0);
  enemy_frame();
  // The 5-damage zone on an enemy with 1 hp puts it down in the same frame.
  EXPECT_EQ(twait[0], TWAIT_DOWN);
  // A second zone while it goes down does not make it go down again.
  for (int i = 0; i < 40 && enemy_kind[0] > 0; ++i) {
    // The second zone exists only at frame 35 and is removed right after, while the enemy is still
    // going down.
    if (i == 35) place_zone(1, 5, 0);
    enemy_frame();
    if (i == 35) attack_zones.kind[0] = 0;
  }
  KitTestPushRandom(99);  // kinds from 81 on drop their first code whatever the roll
  // Allows up to 200 more frames for the defeat to finish; the loop stops once the slot is freed.
  for (int i = 0; i < 200 && enemy_kind[0] > 0; ++i) enemy_frame();
  EXPECT_EQ(enemy_kind[0], 0);
  EXPECT_EQ(twait[0], TWAIT_FREE);
  EXPECT_EQ(player_aether_exp, 7);
  EXPECT_EQ(records[RECORD_COIN], 999999);
  EXPECT_EQ(defeat_counts[86], 1);
  EXPECT_EQ(battle_counter, 2);
  EXPECT_EQ(object_grid[10][11], 1000 + 532);
}

TEST_F(EnemyActor, DropsByRollOnTheNearestFreeCell) {
  struct Case {
    const char* what;
    int roll;
    bool crowded;
    int x, z, object;
  } cases[] = {
      {"first code", 20, false, 10, 11, 1020},
      {"second code", 10, false, 10, 11, 1060},
      {"third code", 2, false, 10, 11, 1065},
      {"nothing", 26, false, 10, 11, 0},
      {"crowded cell", 20, true, 11, 11, 1020},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.crowded) {
      // Cells (10, 11) and (10, 12) are taken, so the drop goes to (11, 11) instead.
      object_grid[10][11] = 1001;
      object_grid[10][12] = 1002;
    }
    // Starting at 0 hp inside the damage animation lets the defeat run without any strike or zone.
    // The queued roll then picks the drop.
    enemy_hp[0] = 0;
    model_slots[MODEL_SLOT_ENEMIES].animation_id = ENEMY_ANIM_DAMAGE;
    enemy_anim_frames[0] = 2;
    // One roll per case: 20, 10 and 2 pick the first, second and third codes, and 26 picks none.
    KitTestPushRandom(c.roll);
    for (int i = 0; i < 60 && enemy_kind[0] > 0; ++i) enemy_frame();
    EXPECT_EQ(enemy_kind[0], 0) << c.what;
    EXPECT_EQ(object_grid[c.x][c.z], c.object) << c.what;
  }
}

TEST_F(EnemyActor, ActionsStartAtTheTurnsSecondFrame) {
  struct Case {
    const char* what;
    float timer;
    int8_t state;
    int action;
    int anim, sound;
  } cases[] = {
      {"melee at frame 2", 2.0f, 1, 0, ENEMY_ANIM_ATTACK, SE_ATK01},
      {"melee waits at frame 3", 3.0f, 1, 0, ENEMY_ANIM_IDLE_A, 0},
      {"skill without a special animation", 2.0f, 0, 60, ENEMY_ANIM_ATTACK, 0},
      {"notice at once", 7.0f, 0, 10, ENEMY_ANIM_NOTICE, SE_REONN2},
  };
  for (const Case& c : cases) {
    SetUp();
    // The timer value is the turn's frame. Melee starts only at frame 2, while a notice also
    // starts at 7.
    turn_timer = c.timer;
    enemy_state[0] = c.state;
    enemy_turn_action[0] = c.action;
    enemy_frame();
    EXPECT_EQ(anim(), c.anim) << c.what;
    EXPECT_EQ(sound_effect_request, c.sound) << c.what;
    if (c.anim != ENEMY_ANIM_IDLE_A) {
      // Every action that starts, whether melee, skill or notice, sets 29 frames of action.
      EXPECT_EQ(enemy_action_frames[0], 29) << c.what;
    }
  }
}

TEST_F(EnemyActor, WalksItsStepAndFollowsTheFloor) {
  // A step toward -x decided by the turn: the model walks from the turn's
  // third frame, 30 units a frame, and stands on the new cell's centre once
  // the turn settles it.
  enemy_turn_action[0] = 4;
  enemy_cell_x[0] = 9;
  enemy_walk_frames[0] = 19;
  // Timer values 2 to 20 give 19 frames. The check expects 17 steps of 30 units, which is 510
  // units from the centre of cell 10, and a heading of 270.
  for (int t = 2; t <= 20; ++t) {
    turn_timer = (float)t;
    enemy_frame();
  }
  EXPECT_FLOAT_EQ(enemy_x[0], centre(10) - 17 * 30.0f);
  EXPECT_FLOAT_EQ(enemy_z[0], centre(11));
  EXPECT_FLOAT_EQ(th[0], 270.0f);
  EXPECT_EQ(enemy_last_cell_x[0], 9);

  struct Case {
    const char* what;
    int cell_height;
    float y;
    int walk;
    float y_after;
    uint8_t fall_state;
  } cases[] = {
      {"10 below climbs 25 up to the floor", 0, -10.0f, 0, 0.0f, 2},
      {"60 below climbs 25", 0, -60.0f, 0, -35.0f, 2},
      {"while walking 75", 10, 200.0f, 10, 275.0f, 1},
      {"above its cell sinks 25", 0, 300.0f, 0, 275.0f, 255},
      {"on the floor", 10, 300.0f, 0, 300.0f, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Timer 0 keeps the turn out of the way, so only floor following changes the enemy's height.
    turn_timer = 0.0f;
    height_grid[10][11] = (int8_t)c.cell_height;
    enemy_walk_frames[0] = (int8_t)c.walk;
    model_slots[MODEL_SLOT_ENEMIES].position[1] = c.y;
    // The enemy's floor is cell_height / 10 levels of 300 units. It climbs 25 a frame up to the
    // floor, 75 while walking, and sinks 25 when above it, with fall states 2, 1, 255 and 0
    // respectively.
    enemy_frame();
    EXPECT_FLOAT_EQ(enemy_y[0], c.y_after) << c.what;
    EXPECT_EQ(enemy_fall_state[0], c.fall_state) << c.what;
  }
}

}  // namespace

namespace {

// Whole turns with the real stages in their frame order: the actor, the
// enemy turn, the turn clock. Every turn ends: nothing the enemy does holds
// the clock at its last frame for good.
TEST_F(EnemyActor, TurnsPlayOutAndEnd) {
  // From cell z 13 the enemy steps to 12 and then 11, then attacks. Each turn must run out within
  // 60 frames and leave the enemy free and on a cell centre.
  put_enemy(2, 10, 13);
  day_clock = 100.0f;
  struct Turn {
    const char* what;
    int action;  // what the enemy chose
    int cell_z;  // where it stands after the turn
  } turns[] = {{"steps toward her", 2, 12}, {"steps beside her", 2, 11}, {"attacks", 12, 11}};
  for (const Turn& t : turns) {
    turn_timer = TURN_START;
    int frames = 0;
    int chosen = -1;
    // The 200-frame bound turns a clock that never reaches 0 into a failure rather than a hang.
    while (turn_timer > 0.0f && frames < 200) {
      // The actor is skipped on each turn's first frame. run_enemy_turn runs only while the timer
      // is at TURN_START, before advance_turn moves the clock.
      if (frames > 0 && enemy_kind[0] > 0) update_actor_slot(0);
      if (turn_timer == TURN_START) {
        run_enemy_turn();
        chosen = enemy_turn_action[0];
      }
      advance_turn();
      ++frames;
    }
    EXPECT_EQ(chosen, t.action) << t.what;
    EXPECT_EQ(turn_timer, 0.0f) << t.what;
    EXPECT_LT(frames, 60) << t.what;
    EXPECT_EQ(enemy_cell_z[0], t.cell_z) << t.what;
    EXPECT_FLOAT_EQ(enemy_z[0], centre(t.cell_z)) << t.what;
    EXPECT_EQ(twait[0], TWAIT_FREE) << t.what;
  }
}

}  // namespace
