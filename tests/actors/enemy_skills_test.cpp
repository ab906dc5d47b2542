// Enemy skills: each family's zones, projectiles and name with scripted random
// numbers; refusals that report nothing used; the research steps of the gold
// trial read back clamped; the boss choice; skill names by state.
#include <string>

#include "skills_fixture.h"

namespace {

// Adds one helper over SkillField that fires a skill from an enemy slot's own position, so each
// case below names only the kind, key and target cell.
class EnemySkills : public SkillField {
 protected:
  // Passes the slot's cell x, cell z and height as the caster's place and reads the outcome
  // written through the last pointer. It starts at -1, so a call that writes nothing reads back
  // -1. The tables expect 0 for a refusal, 1 for a use and 2 for the charging rows.
  int use(int kind, int key, int tx, int tz, int slot = 0) {
    int32_t result = -1;
    use_enemy_skill(kind, key, enemy_cell_x[slot], enemy_cell_z[slot], enemy_y[slot], tx, tz, slot, &result);
    return result;
  }
};

TEST_F(EnemySkills, EachFamilyPlacesItsZonesAndShowsItsName) {
  // One row per skill use. A zone_kind of 0 skips the single-zone check, and a null name demands
  // that no popup timer is running.
  struct Case {
    const char* what;
    int kind, key;
    int tx, tz;         // target (enemy on (20, 20))
    int result;
    const char* name;   // alert shown, nullptr none
    int zones;          // zones placed
    int zone_kind, zx, zz;  // one zone that must be there (kind 0: none checked)
    int shots;          // projectiles fired
  };
  // Targets are clamped toward the enemy at (20, 20). Nightmare aimed at (40, 20) lands its zone
  // at (27, 20), seven cells out. Ice saber aimed at (25, 25) lands at (22, 22), two cells on each
  // axis.
  const Case cases[] = {
      {"nightmare, target clamped to 7", 59, 7, 40, 20, 1, "悪夢", 1, 132, 27, 20, 0},
      {"ice saber, clamped to 2", 28, 8, 25, 25, 1, "アイスセイバー", 1, 148, 22, 22, 0},
      {"fire blast on the cross", 40, 9, 20, 23, 1, "ファイアブラスト", 4, 111, 21, 20, 0},
      {"fire blast on the diagonals", 40, 9, 22, 23, 1, "ファイアブラスト", 4, 111, 19, 21, 0},
      {"cross wind, two rings", 41, 9, 20, 22, 1, "クロスウインド", 8, 113, 20, 18, 0},
      {"aqua blast diagonal", 96, 9, 23, 22, 1, "アクアブラスト", 8, 112, 22, 18, 0},
      {"black shock two cells straight", 45, 9, 22, 20, 1, "ブラックショック", 8, 116, 18, 20, 0},
      {"black shock beside her cancels", 45, 9, 21, 20, 0, "詠唱キャンセル", 0, 0, 0, 0, 0},
      {"dark bell out of reach does nothing", 86, 9, 25, 20, 0, nullptr, 0, 0, 0, 0, 0},
      {"the piercing stone break needs two cells straight", 900, 5, 23, 20, 0, nullptr, 0, 0, 0, 0, 0},
      {"stone break strikes all eight neighbours", 900, 5, 21, 20, 1, "精霊石破壊", 8, 180, 19, 21, 0},
      {"dragon dance", 81, 9, 21, 20, 1, "ドラゴニックダンス", 20, 111, 22, 18, 0},
      {"hammer toward -z", 101, 9, 20, 10, 1, "ハント・ヘンマー", 12, 181, 21, 15, 0},
      {"ground thunder", 101, 8, 25, 30, 1, "地雷撃", 9, 149, 25, 30, 0},
      {"mega burst", 105, 8, 30, 30, 1, "メガバースト", 9, 134, 27, 27, 0},
      {"trumpet on the diagonals", 105, 7, 22, 23, 1, "精霊のトランペット", 12, 111, 19, 21, 0},
      {"fire and water swords along the column", 106, 7, 20, 24, 1, "炎と水の剣", 6, 121, 19, 23, 0},
      {"thunder maelstrom", 73, 9, 20, 24, 1, "サンダーメイルシュトロム", 0, 0, 0, 0, 24},
      {"wind harp", 97, 8, 20, 24, 1, "ウイント・ハルフェ", 0, 0, 0, 0, 12},
      {"twin attack", 98, 7, 20, 24, 1, "双子アタック！", 0, 0, 0, 0, 24},
      {"energy shots", 101, 7, 20, 24, 1, "大地のエネルギー弾", 0, 0, 0, 0, 6},
      {"moon blaster", 71, 7, 20, 24, 1, "ムーンブラスター", 0, 0, 0, 0, 10},
      {"fafnir clouds", 90, 9, 20, 24, 1, "ファフニール", 0, 0, 0, 0, 3},
      {"instruments charge a card", 105, 9, 20, 24, 2, "インストゥルメンツ", 0, 0, 0, 0, 18},
      {"instruments released without a name", 105, 19, 20, 24, 1, nullptr, 0, 0, 0, 0, 18},
      {"charge card", 90, 7, 20, 24, 2, "チャージカード", 0, 0, 0, 0, 0},
      {"centuria impact needs her beside", 86, 8, 23, 24, 0, nullptr, 0, 0, 0, 0, 0},
      {"centuria impact", 86, 8, 21, 21, 2, "センチュリアインパクト", 0, 0, 0, 0, 8},
      {"a kind without the key does nothing", 2, 7, 20, 24, 0, nullptr, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // SetUp is called again for every row so the zones, projectiles and popups of the row before
    // are gone before this one counts them.
    SetUp();
    put_heroine(40, 40, 0.0f);
    // The skill is still used as kind 900, but the enemy put in the slot is kind 2 when the row
    // expects success and kind 81 when it expects a refusal.
    put_enemy(0, c.kind == 900 ? (c.result ? 2 : 81) : c.kind, 20, 20, 1000);
    EXPECT_EQ(use(c.kind, c.key, c.tx, c.tz), c.result) << c.what;
    if (c.name) {
      EXPECT_TRUE(message_shown(c.name)) << c.what;
    } else {
      // Refusing rows must leave every message slot's timer at zero, which shows the refusal put
      // up nothing.
      for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s) EXPECT_EQ(popup_timer[s], 0) << c.what;
    }
    EXPECT_EQ(live_zones(), c.zones) << c.what;
    if (c.zone_kind) {
      EXPECT_TRUE(zone_on(c.zone_kind, c.zx, c.zz)) << c.what;
    }
    EXPECT_EQ(live_projectiles(), c.shots) << c.what;
  }
}

TEST_F(EnemySkills, RandomOffsetsComeFromTheKit) {
  put_heroine(40, 40, 0.0f);
  put_enemy(0, 106, 20, 20);
  // The two shields at the target moved by -1 and +1.
  KitTestPushRandom(0);
  KitTestPushRandom(2);
  KitTestPushRandom(2);
  KitTestPushRandom(1);
  // Target (30, 30) clamps to the centre (27, 27). The pushed 0, 2, 2, 1 come back as offsets one
  // lower: -1 and +1, then +1 and 0. That places the shields at (26, 28) and (28, 27).
  EXPECT_EQ(use(106, 8, 30, 30), 1);
  EXPECT_TRUE(zone_on(124, 27, 27));
  EXPECT_TRUE(zone_on(123, 26, 28));
  EXPECT_TRUE(zone_on(123, 28, 27));
}

TEST_F(EnemySkills, TheTrueGroundThunderAddsFourZonesAtLowHealth) {
  put_heroine(40, 40, 0.0f);
  put_enemy(0, 101, 20, 20, 500);
  // The same use at 1000 health in the family table places 9 zones; here the name changes and four
  // more zones make 13.
  EXPECT_EQ(use(101, 8, 30, 30), 1);
  EXPECT_TRUE(message_shown("真・地雷撃"));
  EXPECT_EQ(live_zones(), 13);
}

TEST_F(EnemySkills, TheSpiritFeastKeepsSpiritsTheOrbPoolCannotCarry) {
  put_heroine(40, 40, 0.0f);
  put_enemy(0, 106, 20, 20);
  object_grid[16][16] = OBJ_GATHERED_SPIRIT + 1;
  object_grid[17][16] = OBJ_GATHERED_SPIRIT + 2;
  // Leave a single free entry: one spirit rises, the other stays.
  for (int i = 1; i < PROJECTILE_COUNT; ++i) {
    // Every projectile entry but 0 gets kind 31 and a positive life, so entry 0 is the only free
    // one. The first spirit takes it as kind 110, and the second finds no room and stays on the
    // grid.
    projectiles.kind[i] = 31;
    projectiles.life[i] = 10;
  }
  EXPECT_EQ(use(106, 9, 20, 24), 1);
  EXPECT_EQ(projectiles.kind[0], 110);
  EXPECT_EQ(object_grid[16][16], 0);
  EXPECT_EQ(object_grid[17][16], OBJ_GATHERED_SPIRIT + 2);
  EXPECT_EQ(map_pp[7], 1);
  EXPECT_TRUE(message_shown("精霊たちが　ざわめき始めた"));
}

TEST_F(EnemySkills, ResearchStepsAdvanceAndAreReadBackClamped) {
  put_heroine(40, 40, 0.0f);
  put_enemy(0, 100, 20, 20);
  enemy_skills[0][8] = 40;
  map_pp[7] = 1;
  // Key 9 moves the step from 1 to 2, saves it in object_state_table[1596][3] and, at step 2,
  // replaces skill entry 8 with the rapid-fire skill.
  EXPECT_EQ(use(100, 9, 20, 24), 1);
  EXPECT_EQ(map_pp[7], 2);
  EXPECT_EQ(object_state_table[1596][3], 2);
  EXPECT_EQ(enemy_skills[0][8], ESKILL_RAPID_FIRE);
  EXPECT_TRUE(message_shown("射撃スキルがパワーアップ！"));
  map_pp[7] = 11;
  use(100, 9, 20, 24);
  EXPECT_EQ(map_pp[7], 11) << "the last step stays";

  struct Case {
    int saved, step, entry8, entry6, attack;
  };
  // Key 7 reads the saved step back clamped into 0..11: 400 gives 11 and -9 gives 0. Each step
  // then sets entry 8, entry 6 and attack, and at step 0 entry 8 keeps the 40 the row put there.
  const Case cases[] = {{5, 5, 32, 0, 10}, {8, 8, 0, 0, 20}, {11, 11, 49, 17, 20},
                        {400, 11, 49, 17, 20}, {-9, 0, 40, 0, 10}};
  for (const Case& c : cases) {
    SetUp();
    put_heroine(40, 40, 0.0f);
    put_enemy(0, 100, 20, 20);
    enemy_skills[0][8] = 40;
    object_state_table[1596][3] = c.saved;
    EXPECT_EQ(use(100, 7, 20, 24), 1);
    EXPECT_EQ(map_pp[7], c.step) << c.saved;
    EXPECT_EQ(enemy_skills[0][8], c.entry8) << c.saved;
    EXPECT_EQ(enemy_skills[0][6], c.entry6) << c.saved;
    EXPECT_EQ(enemy_attack[0], c.attack) << c.saved;
    EXPECT_EQ(effect_model_b.kind, 80) << "the card model";
  }
}

TEST_F(EnemySkills, BossChoice) {
  struct Case {
    int kind, hp, dx, dz;
    float player_y, start_y;
    int sleep, step;
    int choice;
  };
  // The enemy stands on (20, 20) and the heroine dx, dz cells away. Kind 59 picks 7 at (5, 5) but
  // 0 when sleep is 3 or at (2, 2). Kind 86 with start height 600 picks 15 at (2, 2) and nothing
  // at (5, 2).
  const Case cases[] = {
      {59, 100, 5, 5, 0, 0, 0, 0, 7},  {59, 100, 5, 5, 0, 0, 3, 0, 0},  {59, 100, 2, 2, 0, 0, 0, 0, 0},
      {2, 100, 1, 1, 0, 0, 0, 0, -1},  {86, 100, 2, 2, 0, 600, 0, 0, 15}, {86, 100, 5, 2, 0, 600, 0, 0, -1},
      {92, 100, 3, 0, 0, 0, 0, 0, 9},  {92, 500, 1, 1, 0, 0, 0, 0, 0},   {92, 300, 2, 0, 0, 0, 0, 0, 8},
      {100, 5000, 9, 9, 0, 0, 0, 0, 8}, {100, 250, 9, 9, 0, 0, 0, 10, 9}, {100, 1800, 9, 9, 0, 0, 0, 0, 7},
      {101, 900, 0, -3, 0, 0, 0, 0, 9}, {101, 900, 0, -1, 0, 0, 0, 0, 0}, {106, 4000, 1, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 lets the rows that expect -1 pass whether the call writes -1 or writes
    // nothing.
    int32_t choice = -1;
    choose_boss_skill_slot(c.kind, c.hp, 20, 20, 20 + c.dx, 20 + c.dz, 0.0f, c.player_y, c.start_y, c.sleep,
                           c.step, &choice);
    EXPECT_EQ(choice, c.choice) << c.kind << " hp " << c.hp << " at " << c.dx << "," << c.dz;
  }
}

TEST_F(EnemySkills, NamesByIdAndState) {
  const struct {
    int id;
    const char* name;
  } cases[] = {{31, "詠唱魔法"}, {1031, "詠唱魔法"}, {249, "カード"}, {140, "シングルショット"},
               {215, "仲間呼び"}, {8, "EMPTY"}, {340, "EMPTY"}};
  for (const auto& c : cases) {
    // The text comes back through the shared lookup_result rather than a return value, so it is
    // read right after each call. Ids 31 and 1031 give one name, and 8 and 340 both give EMPTY.
    get_enemy_skill_text(c.id);
    EXPECT_EQ(std::string(lookup_result.text), c.name) << c.id;
  }
}

}  // namespace
