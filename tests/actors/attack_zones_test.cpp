// Attack zones and the heroine's damage: the final damage formula with its
// truncation at every factor, resistances, statuses, shields and potions;
// placing and ageing zones (the pool never stays full); zone hits and the
// enemies' melee strikes on her, which only live enemy slots deal.
#include <gtest/gtest.h>

#include <cstring>

#include "skills_fixture.h"

namespace {

// A fixture over SkillField that also clears each enemy's strike countdown to 0 and its step
// target to -1 in both axes, so no strike left over from an earlier case can land on the heroine.
class ZoneTest : public SkillField {
 protected:
  // Loops below call SetUp again for each case, so every case starts from the base field plus
  // these cleared strike arrays; memset with -1 works here because the targets are stored as
  // int8_t, one byte per entry.
  void SetUp() override {
    SkillField::SetUp();
    memset(enemy_strike_countdown, 0, sizeof enemy_strike_countdown);
    memset(enemy_step_target_x, -1, sizeof enemy_step_target_x);
    memset(enemy_step_target_z, -1, sizeof enemy_step_target_z);
  }

  // Places her on cell (10, 10), the cell most zones below are aimed at, at height y; only her
  // height varies between the height cases.
  static void put_heroine(float y) { SkillField::put_heroine(10, 10, y); }

  // A slot counts only while its kind is not POPUP_FREE and its text is not null, so text left in
  // a freed slot never matches.
  static bool message_shown(const char* text) {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }

  // Counts the pool slots whose kind is not ZONE_FREE.
  static int live_zones() {
    int n = 0;
    for (int32_t k : attack_zones.kind) n += k != ZONE_FREE;
    return n;
  }

  // An enemy in slot s on (x, z) whose strike at the heroine's cell lands in `countdown` frames.
  static void enemy_striking(int s, int32_t kind, int x, int z, int countdown, int32_t attack) {
    put_enemy(s, kind, x, z, 50, attack);
    enemy_strike_countdown[s] = (int8_t)countdown;
    enemy_step_target_x[s] = (int8_t)player_cell_x;
    enemy_step_target_z[s] = (int8_t)player_cell_z;
  }
};

// Each case starts from 100 HP. Tracing "truncated at each step": 3 chilled is 3.75, cut to 3;
// resistance 50 takes 50 x 3 / 100 = 1, leaving 2; the physical shield halves that to 1. The guard
// potion acts after the shield: 15 halved to 7, then 7 x 0.25 is cut to 1. In the case "weakness
// adds", a resistance of -50 on the chilled 12 adds 6, giving 18.
TEST_F(ZoneTest, FinalDamageTruncatesAtEveryFactorInItsOrder) {
  struct Case {
    const char* what;
    int32_t amount, attribute;
    int32_t resistance;  // of the hit's attribute
    int32_t chill;
    int8_t shield, buff;
    int8_t returning;
    int32_t damage, flag;
  } cases[] = {
      {"plain physical", 10, 0, 0, 0, 0, 0, 0, 10, DAMAGE_HURTS},
      {"an enemy's melee counts as physical", 10, -1, 0, 10, 0, 0, 0, 12, DAMAGE_HURTS},
      {"chilled physical x 1.25", 10, 0, 0, 10, 0, 0, 0, 12, DAMAGE_HURTS},
      {"chilled, then resistance 50", 10, 0, 50, 10, 0, 0, 0, 6, DAMAGE_HURTS},
      {"resistance takes r x d / 100 in integers", 7, 0, 30, 0, 0, 0, 0, 5, DAMAGE_HURTS},
      {"weakness adds", 10, 0, -50, 10, 0, 0, 0, 18, DAMAGE_HURTS},
      {"weak point: the max-HP base", 10, 0, -200, 0, 0, 0, 0, 100, DAMAGE_HURTS},
      {"immune", 10, 0, 150, 0, 0, 0, 0, 0, DAMAGE_HURTS},
      {"absorbed", 10, 0, 200, 0, 0, 0, 0, 10, DAMAGE_HEALS},
      {"truncated at each step: 3 -> 3 -> 2 -> 1", 3, 0, 50, 10, SHIELD_PHYSICAL, 0, 0, 1, DAMAGE_HURTS},
      {"guard potion x 0.25 after the shield", 15, 0, 0, 0, SHIELD_PHYSICAL, BUFF_PHYSICAL_GUARD, 0, 1,
       DAMAGE_HURTS},
      {"ultimate potion guards physical", 9, 0, 0, 0, 0, BUFF_ULTIMATE, 0, 2, DAMAGE_HURTS},
      {"fire shield stops fire", 40, 1, 0, 0, 1, 0, 0, 0, DAMAGE_HURTS},
      {"fire shield leaves water alone", 40, 2, 0, 0, 1, 0, 0, 40, DAMAGE_HURTS},
      {"ice shield halves ice", 41, 7, 0, 0, SHIELD_ICE_HALF, 0, 0, 20, DAMAGE_HURTS},
      {"magic shield halves lightning", 41, 8, 0, 0, SHIELD_MAGIC, 0, 0, 20, DAMAGE_HURTS},
      {"magic shield leaves physical alone", 41, 0, 0, 0, SHIELD_MAGIC, 0, 0, 41, DAMAGE_HURTS},
      {"physical shield leaves fire alone", 41, 1, 0, 0, SHIELD_PHYSICAL, 0, 0, 41, DAMAGE_HURTS},
      {"element potion halves water", 41, 2, 0, 0, 0, BUFF_ELEMENT_GUARD, 0, 20, DAMAGE_HURTS},
      {"element potion leaves ice alone", 41, 7, 0, 0, 0, BUFF_ELEMENT_GUARD, 0, 41, DAMAGE_HURTS},
      {"magic shield then element potion", 41, 3, 0, 0, SHIELD_MAGIC, BUFF_ELEMENT_GUARD, 0, 10, DAMAGE_HURTS},
      {"pure ignores resistance", 10, 9, 90, 0, 0, 0, 0, 10, DAMAGE_HURTS},
      {"on the way home nothing hurts", 50, 0, 0, 0, 0, 0, 1, 0, DAMAGE_HURTS},
  };
  for (const Case& c : cases) {
    SetUp();
    // An attribute of -1 (an enemy's melee) reads resistance slot 0, the physical one, which is
    // why it grows under chill like a physical hit.
    equipment_resistances[c.attribute < 0 ? 0 : c.attribute] = c.resistance;
    status_turns[STATUS_CHILL] = c.chill;
    shield_kind = c.shield;
    buff_kind = c.buff;
    return_home_state = c.returning;
    apply_player_damage(c.amount, c.attribute);
    EXPECT_EQ(pending_damage, c.damage) << c.what;
    EXPECT_EQ(scratch_flag, c.flag) << c.what;
    // apply_player_damage only fills pending_damage and scratch_flag; HP stays at 100 in every
    // case.
    EXPECT_EQ(player_hp, 100) << c.what << ": the result is applied by the caller";
  }
  // Single checks at three resistances: -250 shows the weak-point message, 120 requests SE_KAN,
  // and 200 on attribute 4 requests SE_KYUSHU.
  SetUp();
  equipment_resistances[0] = -250;
  apply_player_damage(10, 0);
  EXPECT_TRUE(message_shown("弱点を突かれた！"));
  SetUp();
  equipment_resistances[0] = 120;
  apply_player_damage(10, 0);
  EXPECT_EQ(sound_effect_request, SE_KAN);
  SetUp();
  equipment_resistances[4] = 200;
  apply_player_damage(10, 4);
  EXPECT_EQ(sound_effect_request, SE_KYUSHU);
}

// The area, the floor and a spirit stone next to her change elemental hits. All cases set FAITH to
// 10 and hit for 100. The numbers show fire 4 giving 120 and wind 2 giving a lightning hit of 110,
// while a fire stone's water deficit of -5 raises fire to 150 and lowers water to 50.
TEST_F(ZoneTest, TheTerrainAroundHerTurnsElementalHits) {
  struct Case {
    const char* what;
    int32_t area, floor;
    int32_t stone;  // a spirit stone beside her (0 none)
    int32_t attribute, amount, damage;
  } cases[] = {
      // Fire sanctuary floor 0: fire 4, water 0; FAITH 10.
      {"fire strengthened", AREA_FIRE_SANCTUARY, 0, 0, 1, 100, 120},
      {"water weakened", AREA_FIRE_SANCTUARY, 0, 0, 2, 100, 80},
      {"ice weakened by fire", AREA_FIRE_SANCTUARY, 0, 0, 7, 100, 80},
      {"physical untouched", AREA_FIRE_SANCTUARY, 0, 0, 0, 100, 100},
      // Wind tower floor 1: wind 2.
      {"lightning strengthened by wind", AREA_WIND_TOWER, 1, 0, 8, 100, 110},
      // A fire stone beside her (weight 5) with no area leaning: fire 5, water -5.
      {"cancelled: fire hit grows by the water deficit", AREA_OLD_CASTLE, 0, 21, 1, 100, 150},
      {"cancelled: water hit shrinks", AREA_OLD_CASTLE, 0, 21, 2, 100, 50},
  };
  for (const Case& c : cases) {
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    growth[GROWTH_FAITH] = 10;
    // Cell (11, 10) is the neighbour of her cell (10, 10) along x.
    if (c.stone) object_grid[11][10] = c.stone;
    apply_player_damage(c.amount, c.attribute);
    EXPECT_EQ(pending_damage, c.damage) << c.what;
  }
}

// Each case deals a 10-point hit of one attribute and then checks chill, sleep and paralysis
// together, so a wrong side effect on another status also fails.
TEST_F(ZoneTest, HitsChangeHerStatusesUnlessAnEarringWards) {
  struct Case {
    const char* what;
    int32_t attribute;
    int32_t earring;
    float clock;
    int32_t chill_before, sleep_before;
    int32_t chill, sleep, paralysis;
    const char* message;
  } cases[] = {
      {"fire warms her", 1, 0, 0, 5, 0, 0, 0, 0, "体が暖まった！"},
      {"a hit wakes her", 0, 0, 0, 0, 5, 0, 0, 0, "目が覚めた！"},
      {"holy does not wake her", 5, 0, 0, 0, 5, 0, 5, 0, nullptr},
      {"dark does not wake her", 6, 0, 0, 0, 5, 0, 5, 0, nullptr},
      {"ice chills", 7, 0, 0, 0, 0, 10, 0, 0, "体が凍えた！"},
      {"ice chills again", 7, 0, 0, 3, 0, 10, 0, 0, "体が凍えた！"},
      {"earring 924 wards chill", 7, 924, 0, 0, 0, 0, 0, 0, nullptr},
      {"earring 928 wards chill", 7, 928, 0, 0, 0, 0, 0, 0, nullptr},
      {"lightning early in the clock paralyses", 8, 0, 19, 0, 0, 0, 0, 2, "体が痺れた！"},
      {"lightning late in the clock does not", 8, 0, 20, 0, 0, 0, 0, 0, nullptr},
      {"earring 927 wards paralysis", 8, 927, 0, 0, 0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    equipment[7] = c.earring;
    // Lightning paralyses only while the animation clock is below 20: 19 paralyses, 20 does not.
    anim_clock = c.clock;
    status_turns[STATUS_CHILL] = c.chill_before;
    status_turns[STATUS_SLEEP] = c.sleep_before;
    apply_player_damage(10, c.attribute);
    EXPECT_EQ(status_turns[STATUS_CHILL], c.chill) << c.what;
    EXPECT_EQ(status_turns[STATUS_SLEEP], c.sleep) << c.what;
    EXPECT_EQ(status_turns[STATUS_PARALYSIS], c.paralysis) << c.what;
    if (c.message) {
      EXPECT_TRUE(message_shown(c.message)) << c.what;
    }
  }
  // Only physical hits grow while she is chilled.
  SetUp();
  status_turns[STATUS_CHILL] = 5;
  apply_player_damage(10, 1);
  EXPECT_EQ(pending_damage, 10);
}

// The third argument of add_attack_zone is z and the fourth is the attacker's height, and the last
// is its reach. Height level 20 becomes a floor of 600, water becomes 0 and a one-level block
// becomes 300. Zones fill the first free slots in order, which is why slots 0, 1 and 2 are
// checked.
TEST_F(ZoneTest, ZonesArePlacedOnTheFloorWithinReach) {
  height_grid[12][10] = 20;                        // two levels up: 600
  height_grid[13][10] = HEIGHT_WATER;              // water's floor is 0
  height_grid[14][10] = 11;                        // a one-level block on floor 0: 300
  // x 60 and x -1 both lie off the floor, so neither zone is placed.
  add_attack_zone(101, 60, 10, 0.0f, 10, 5, 0, -1.0f);
  add_attack_zone(101, -1, 0, 0.0f, 10, 5, 0, -1.0f);
  EXPECT_EQ(live_zones(), 0) << "off the floor";
  // The floor is 600 above an attacker at 0, which is beyond the reach of 300, so nothing is
  // placed.
  add_attack_zone(101, 12, 10, 0.0f, 10, 5, 0, 300.0f);
  EXPECT_EQ(live_zones(), 0) << "600 above an attacker with reach 300";
  add_attack_zone(101, 12, 10, 0.0f, 10, 5, 0, -1.0f);
  EXPECT_EQ(attack_zones.floor_height[0], 600.0f) << "a negative reach places it at any height";
  add_attack_zone(101, 13, 10, 0.0f, 10, 5, 0, 0.0f);
  EXPECT_EQ(attack_zones.kind[1], 101);
  EXPECT_EQ(attack_zones.floor_height[1], 0.0f) << "water";
  // An attacker standing at 300 on the 300 block reaches it with a reach of 0.
  add_attack_zone(101, 14, 10, 300.0f, 10, 5, 0, 0.0f);
  EXPECT_EQ(attack_zones.floor_height[2], 300.0f);
}

// The pool holds ATTACK_ZONE_COUNT zones; an add while every slot is busy is dropped rather than
// overwriting one. Each age_attack_zones call takes 1 from the timer. A zone with timer 10 still
// lives after 9 calls with timer 1, and is freed on the tenth.
TEST_F(ZoneTest, ZonesAgeOutSoThePoolNeverStaysFull) {
  for (int i = 0; i < ATTACK_ZONE_COUNT; ++i) add_attack_zone(5, 20, 20, 0.0f, 10, 1, 0, -1.0f);
  EXPECT_EQ(live_zones(), ATTACK_ZONE_COUNT);
  add_attack_zone(6, 21, 20, 0.0f, 10, 1, 0, -1.0f);
  for (int32_t k : attack_zones.kind) EXPECT_NE(k, 6) << "a 21st zone is lost while all are busy";
  for (int frame = 1; frame <= 9; ++frame) age_attack_zones();
  EXPECT_EQ(live_zones(), ATTACK_ZONE_COUNT) << "timer 1 still lives";
  EXPECT_EQ(attack_zones.timer[0], 1);
  age_attack_zones();
  EXPECT_EQ(live_zones(), 0) << "freed when the timer falls below 1";
  // Round after round the pool takes new zones.
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < ATTACK_ZONE_COUNT; ++i) add_attack_zone(5, 20, 20, 0.0f, 10, 1, 0, -1.0f);
    EXPECT_EQ(live_zones(), ATTACK_ZONE_COUNT) << round;
    for (int frame = 0; frame < 10; ++frame) age_attack_zones();
  }
  EXPECT_EQ(live_zones(), 0);
  // Kinds that hurt nobody age the same way.
  add_attack_zone(200, 20, 20, 0.0f, 3, 1, 0, -1.0f);
  add_attack_zone(100, 20, 20, 0.0f, 3, 1, 0, -1.0f);
  for (int frame = 0; frame < 3; ++frame) age_attack_zones();
  EXPECT_EQ(live_zones(), 0);
}

// A zone with timer 10 is tested and then aged each frame. It hits only in the frame its timer
// reads 2, so 7 is taken once, leaving 93.
TEST_F(ZoneTest, AnEnemyZoneHitsHerOnceWhenItsTimerIsTwo) {
  add_attack_zone(111, 10, 10, 0.0f, 10, 7, 0, -1.0f);
  int hits = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const int32_t before = player_hp;
    hit_player_with_zones();
    age_attack_zones();
    if (player_hp < before) ++hits;
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(player_hp, 93);
  EXPECT_EQ(live_zones(), 0);
}

// Only zones with timer 2 on her cell hit. Kind 111 takes 7 and kind 112 takes 5 (attribute 3),
// leaving 88. The zone on the next cell, her own kind 12, attribute 12 and timer 3 are all
// skipped. The second pop-up sits 24 right of and 24 above the first, at (344, 216) against (320,
// 240), and no third pop-up is started.
TEST_F(ZoneTest, ZoneHitsOnHer) {
  // Two enemy zones in one frame: the pop-ups step up and right.
  add_attack_zone(111, 10, 10, 0.0f, 2, 7, 0, -1.0f);
  add_attack_zone(112, 10, 10, 0.0f, 2, 5, 3, -1.0f);
  add_attack_zone(113, 11, 10, 0.0f, 2, 50, 0, -1.0f);  // the next cell
  add_attack_zone(12, 10, 10, 0.0f, 2, 50, 0, -1.0f);   // her own kind
  add_attack_zone(114, 10, 10, 0.0f, 2, 50, 12, -1.0f); // no attribute that hurts
  add_attack_zone(115, 10, 10, 0.0f, 3, 50, 0, -1.0f);  // not yet
  hit_player_with_zones();
  EXPECT_EQ(player_hp, 88);
  EXPECT_EQ(sound_effect_request, SE_BAGA);
  EXPECT_EQ(number_popup_x[0], 320);
  EXPECT_EQ(number_popup_y[0], 240);
  EXPECT_EQ(number_popup_value[0], 7);
  EXPECT_EQ(number_popup_x[1], 344);
  EXPECT_EQ(number_popup_y[1], 216);
  EXPECT_EQ(number_popup_timer[2], 0);

  // Height: 250 either side of the zone's floor.
  struct {
    // A zone hits when her height is within 250 of its floor, with 250 itself counting: 250 and
    // -250 hit, while 251 and -260 miss.
    float y;
    bool hit;
  } heights[] = {{250.0f, true}, {251.0f, false}, {-250.0f, true}, {-260.0f, false}};
  for (const auto& h : heights) {
    SetUp();
    put_heroine(h.y);
    add_attack_zone(111, 10, 10, 0.0f, 2, 7, 0, -1.0f);
    hit_player_with_zones();
    EXPECT_EQ(player_hp < 100, h.hit) << h.y;
  }

  // The healing wind heals up to the maximum and never hurts.
  SetUp();
  player_hp = 80;
  add_attack_zone(ZONE_LIFE_WIND, 10, 10, 0.0f, 2, 30, ATTRIBUTE_HEALING, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(player_hp, 100);
  SetUp();
  player_hp = 50;
  add_attack_zone(ZONE_LIFE_WIND, 10, 10, 0.0f, 2, 30, ATTRIBUTE_HEALING, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(player_hp, 80);

  // An absorbed hit heals, capped.
  SetUp();
  player_hp = 95;
  equipment_resistances[1] = 250;
  add_attack_zone(111, 10, 10, 0.0f, 2, 20, 1, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(player_hp, 100);
  EXPECT_EQ(number_popup_style[0], DAMAGE_HEALS);

  // A zone may leave her below 0 (fainting reads it).
  SetUp();
  player_hp = 3;
  add_attack_zone(111, 10, 10, 0.0f, 2, 20, 0, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(player_hp, -17);
}

// The nightmare zone (attribute 6) sets 10 sleep turns, but not while earring 926 is worn in
// equipment slot 7.
TEST_F(ZoneTest, TheNightmareZonePutsHerToSleep) {
  add_attack_zone(ZONE_ENEMY_NIGHTMARE, 10, 10, 0.0f, 2, 1, 6, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(status_turns[STATUS_SLEEP], 10);
  EXPECT_TRUE(message_shown("眠りに落ちた"));
  EXPECT_EQ(sound_effect_request, SE_TAMA_W);
  SetUp();
  equipment[7] = 926;
  add_attack_zone(ZONE_ENEMY_NIGHTMARE, 10, 10, 0.0f, 2, 1, 6, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(status_turns[STATUS_SLEEP], 0);
}

// A zone of kind 14 at (20, 10) clears the web markers from z 8 to 12 in column 20 only. The webs
// at z 7, z 13 and in column 21 stay.
TEST_F(ZoneTest, HerZonesBlowSpiderWebsAway) {
  for (int z = 6; z <= 14; ++z) object_grid[20][z] = OBJ_MARKER_29;
  object_grid[21][10] = OBJ_MARKER_29;
  add_attack_zone(14, 20, 10, 0.0f, 10, 1, 0, -1.0f);
  hit_player_with_zones();
  for (int z = 8; z <= 12; ++z) EXPECT_EQ(object_grid[20][z], 0) << z;
  EXPECT_EQ(object_grid[20][7], OBJ_MARKER_29);
  EXPECT_EQ(object_grid[20][13], OBJ_MARKER_29);
  EXPECT_EQ(object_grid[21][10], OBJ_MARKER_29);
  EXPECT_TRUE(message_shown("蜘蛛の巣を吹き飛ばした"));
  // At the floor's edge the cells beyond are never touched.
  object_grid[0][0] = OBJ_MARKER_29;
  add_attack_zone(14, 0, 0, 0.0f, 10, 1, 0, -1.0f);
  hit_player_with_zones();
  EXPECT_EQ(object_grid[0][0], 0);
}

// These effects come from age_attack_zones, not from hits. Kind 85 turns water stone 22 into
// spirit 12, and kind 81 leaves it alone. Kind 37 starts shake kind 1 for 16 frames.
TEST_F(ZoneTest, ZoneVisualsWakeSpiritStonesAndShakeTheScreen) {
  object_grid[20][10] = 22;  // a water stone
  add_attack_zone(85, 20, 10, 0.0f, 10, 1, 0, -1.0f);
  age_attack_zones();
  EXPECT_EQ(object_grid[20][10], 12) << "the water spirit";
  EXPECT_EQ(sound_effect_request, SE_BAJYOGON2);
  SetUp();
  object_grid[20][10] = 22;
  add_attack_zone(81, 20, 10, 0.0f, 10, 1, 0, -1.0f);
  age_attack_zones();
  EXPECT_EQ(object_grid[20][10], 22) << "only the waking kinds wake stones";
  SetUp();
  add_attack_zone(37, 20, 10, 0.0f, 10, 1, 0, -1.0f);
  age_attack_zones();
  EXPECT_EQ(screen_shake_kind, 1);
  EXPECT_EQ(screen_shake_frames, 16);
  EXPECT_EQ(sound_effect_request, SE_BAJYOGON2);
}

// Both countdowns still run down to 0 here, yet neither slot deals damage or stagger, because one
// slot has no kind and the other has 0 HP.
TEST_F(ZoneTest, EnemyStrikesLandOnlyFromLiveSlots) {
  // A free slot with a stale countdown aimed at her cell never strikes.
  enemy_striking(0, 10, 10, 11, 1, 20);
  enemy_kind[0] = 0;
  // A slot whose enemy is down never strikes either.
  enemy_striking(1, 10, 11, 10, 1, 20);
  enemy_hp[1] = 0;
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 100);
  EXPECT_EQ(player_stagger_frames, 0);
  EXPECT_EQ(enemy_strike_countdown[0], 0);
  EXPECT_EQ(enemy_strike_countdown[1], 0);

  // A live enemy's strike lands when its countdown reaches 0.
  SetUp();
  // The countdown loses 1 per call and the strike lands on the third call. It takes 20 HP, gives
  // 80 stagger frames and resets the step target to -1, so a fourth call deals nothing.
  enemy_striking(2, 10, 10, 11, 3, 20);
  land_enemy_strikes();
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 100);
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 80);
  EXPECT_EQ(player_stagger_frames, 80);
  EXPECT_EQ(sound_effect_request, SE_BAGA);
  EXPECT_EQ(enemy_step_target_x[2], -1) << "the target is spent";
  EXPECT_EQ(enemy_step_target_z[2], -1);
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 80) << "one strike, one hit";

  // Cancelled by a hit (cleared without passing through 1): never lands.
  SetUp();
  // The strike lands only when the countdown runs from 1 to 0. A countdown forced straight from 4
  // to 0 never lands.
  enemy_striking(0, 10, 10, 11, 5, 20);
  land_enemy_strikes();
  enemy_strike_countdown[0] = 0;
  for (int i = 0; i < 10; ++i) land_enemy_strikes();
  EXPECT_EQ(player_hp, 100);

  // Aimed at another cell: no hit. Her own strike pending: no stagger.
  SetUp();
  enemy_striking(0, 10, 10, 11, 1, 20);
  // The target is z 12 while she stands on z 10, so the strike misses.
  enemy_step_target_z[0] = 12;
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 100);
  SetUp();
  // While her own strike is pending, the hit still deals 20 but adds no stagger.
  player_strike_state = 1;
  enemy_striking(0, 10, 10, 11, 1, 20);
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 80);
  EXPECT_EQ(player_stagger_frames, 0);

  // A strike never leaves her below 0.
  SetUp();
  // Strikes clamp at 0, so 5 - 20 leaves 0.
  player_hp = 5;
  enemy_striking(0, 10, 10, 11, 1, 20);
  land_enemy_strikes();
  EXPECT_EQ(player_hp, 0);
}

// The strikes deal 40, and the enemy's height relative to her scales them in 300 steps. Within 250
// the damage stays 40. An enemy 300 to 550 below deals 30, and 600 below deals 20. An enemy 300 to
// 550 above deals 50, and 600 above deals 60.
TEST_F(ZoneTest, StrikesAreScaledByTheHeightBetweenThem) {
  struct {
    float enemy_y;
    int32_t damage;
  } cases[] = {
      {0.0f, 40}, {-250.0f, 40}, {-300.0f, 30}, {-550.0f, 30}, {-600.0f, 20},
      {250.0f, 40}, {300.0f, 50}, {550.0f, 50}, {600.0f, 60},
  };
  for (const auto& c : cases) {
    SetUp();
    enemy_striking(0, 10, 10, 11, 1, 40);
    enemy_y[0] = c.enemy_y;
    land_enemy_strikes();
    EXPECT_EQ(100 - player_hp, c.damage) << c.enemy_y;
  }
}

// Setting enemy skill 6 to 17 turns on added effects. Each case sets the clock, form, map_pp[7]
// and earring, then checks one status's turns and whether the effect marker appears. A warded
// poison still shows its marker.
TEST_F(ZoneTest, AddedEffectsAndDrainFollowAStrike) {
  struct Case {
    const char* what;
    int32_t kind, form;
    float clock;
    int8_t pp7;
    int32_t earring;
    int32_t status, turns;
    int32_t marker;
  } cases[] = {
      {"poison", 10, 0, 30, 0, 0, STATUS_POISON, 10, 43},
      {"poison needs the clock past 29", 10, 0, 29, 0, 0, STATUS_POISON, 0, 0},
      {"poison warded, marker shown", 16, 0, 30, 0, 921, STATUS_POISON, 0, 43},
      {"the grand trial in form 4 poisons", 106, 4, 30, 0, 0, STATUS_POISON, 10, 43},
      {"the grand trial in form 2 chills", 106, 2, 30, 0, 0, STATUS_CHILL, 30, 0},
      {"weakness", 46, 0, 30, 0, 0, STATUS_WEAKNESS, 30, 40},
      {"seal", 41, 0, 59, 0, 0, STATUS_SEAL, 30, 41},
      {"chill warded by 928", 28, 0, 30, 0, 928, STATUS_CHILL, 0, 0},
      {"confusion", 71, 0, 30, 0, 0, STATUS_CONFUSION, 10, 0},
      {"sleep needs the clock past 39", 59, 0, 39, 0, 0, STATUS_SLEEP, 0, 0},
      {"sleep", 60, 0, 40, 0, 0, STATUS_SLEEP, 10, 0},
      {"kind 100 sleeps on map_pp 9", 100, 0, 50, 9, 0, STATUS_SLEEP, 10, 0},
      {"kind 100 paralyses from map_pp 10", 100, 0, 50, 12, 0, STATUS_PARALYSIS, 2, 0},
      {"paralysis", 65, 0, 50, 0, 0, STATUS_PARALYSIS, 2, 0},
      {"paralysis warded", 75, 0, 50, 0, 927, STATUS_PARALYSIS, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Kind 106 chooses its effect from this object-state entry: form 4 poisons and form 2 chills.
    object_state_table[1590][15] = c.form;
    anim_clock = c.clock;
    map_pp[7] = c.pp7;
    equipment[7] = c.earring;
    enemy_striking(0, c.kind, 10, 11, 1, 5);
    enemy_skills[0][6] = 17;
    land_enemy_strikes();
    EXPECT_EQ(status_turns[c.status], c.turns) << c.what;
    bool marked = false;
    for (int i = 0; i < EFFECT_COUNT; ++i)
      if (c.marker && effects.kind[i] == c.marker) marked = true;
    EXPECT_EQ(marked, c.marker != 0) << c.what;
  }
  // Without the trait nothing follows.
  SetUp();
  anim_clock = 30;
  enemy_striking(0, 10, 10, 11, 1, 5);
  land_enemy_strikes();
  EXPECT_EQ(status_turns[STATUS_POISON], 0);

  // Drain: the enemy regains half the damage, up to its maximum.
  SetUp();
  enemy_striking(0, 10, 10, 11, 1, 21);
  enemy_skills[0][6] = 18;
  enemy_hp[0] = 20;
  land_enemy_strikes();
  EXPECT_EQ(enemy_hp[0], 30);
  SetUp();
  enemy_striking(0, 10, 10, 11, 1, 21);
  enemy_skills[0][6] = 18;
  enemy_hp[0] = 45;
  land_enemy_strikes();
  EXPECT_EQ(enemy_hp[0], 50);
}

}  // namespace
