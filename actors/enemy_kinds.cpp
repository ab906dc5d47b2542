// The enemy kind tables: every kind's name, bestiary lines and values, its
// skill list, resistances and drops, and the random-encounter choice of each
// floor by a roll, the place and the day clock.
#include "actors/enemy_kinds.h"

#include <cstddef>
#include <cstdint>

#include "core/lookup_result.h"

// Every get_enemy_kind_data call fills this with the kind's name and two bestiary lines, in that
// order. Before any call, and after a call for an unknown kind, each entry is the same full-width
// space placeholder.
const char* enemy_lookup_text[3] = {"　", "　", "　"};

namespace {

// One row per enemy kind. The lookups below scan the whole table comparing kind, so row order
// matters only to get_enemy_kind_row, which hands out kinds by index in this order.
struct KindRow {
  int32_t kind;
  const char* name;
  const char* line1;
  const char* line2;
  // get_enemy_kind_data copies these unchanged into its outputs; nothing here scales or checks
  // them.
  int32_t hp, exp, coin, attack, scale_code, family;
};

// Kind, name, two bestiary lines, HP, AETHER-EXP, COIN, attack, model-scale
// code, family.
const KindRow kind_rows[] = {
    {ENEMY_BANSHEE, "バンシー", "夜の草原で泣き声をあげる小さな妖精。", "　", 12, 4, 2, 2, 0, 3},
    {ENEMY_GREEN_GEL, "グリーンゲル", "ぷるぷると跳ねる緑色のゲル。水が好き。", "　", 20, 3, 1, 3, 0, 0},
    {ENEMY_DARK_EYE, "ダークアイ", "闇の中から獲物をじっと見つめる目玉。", "　", 24, 6, 5, 4, 0, 11},
    {ENEMY_GESPENST, "ゲシュペンスト", "古い城にとり憑いた亡霊。光に弱い。", "　", 28, 10, 15, 5, 1, 10},
    {ENEMY_EARTH_HORSE, "土の馬", "土くれから生まれた馬。足で地を踏み鳴らす。", "　", 24, 8, 0, 4, 0, 4},
    {ENEMY_TIME_READER, "時詠み", "時の流れを読むという不思議な影。", "　", 32, 12, 15, 8, 1, 11},
    {ENEMY_STAR_CROWN, "スタークラウン", "星の形をした小さな仕掛け人形。", "　", 7, 1, 0, 2, 0, 13},
    {ENEMY_GREAT_OWL, "大みみずく", "大きな翼で夜空を舞うみみずく。", "　", 45, 22, 15, 9, 0, 4},
    {ENEMY_STAR_BLOCK, "スターブロック", "星の紋が刻まれた動く石の箱。", "　", 25, 16, 4, 3, 0, 13},
    {ENEMY_MYCONID, "マイコニド", "森に生えるきのこの子供。胞子をまく。", "　", 12, 3, 0, 2, 0, 2},
    {ENEMY_UNDINE, "ウンディーネ", "水辺に住む精霊。水の力を吸い取る。", "　", 25, 12, 15, 2, 0, 8},
    {ENEMY_FLAME_LANCER, "フレイムランサー", "炎をまとって槍を振るう精霊。", "　", 25, 12, 2, 5, 0, 8},
    {ENEMY_GOLEM, "ゴーレム", "土と岩でできた番人。とても頑丈。", "　", 25, 12, 2, 5, 0, 13},
    {ENEMY_THUNDER_ELEMENT, "サンダーエレメント", "雷をまとって漂う精霊。", "　", 25, 12, 15, 2, 1, 8},
    {ENEMY_MIDDLE_MYCONID, "中型マイコニド", "少し育ったマイコニド。毒の胞子に注意。", "　", 22, 8, 0, 3, 1, 2},
    {ENEMY_STAR_CROWN_P, "スタークラウン　ぺー型", "スタークラウンの改良型。遠くを見通す。", "　", 27, 15, 4, 6, 1, 13},
    {ENEMY_COMMON_BANSHEE, "普通バンシー", "普通に育ったバンシー。声が大きい。", "　", 32, 17, 0, 9, 2, 3},
    {ENEMY_WINE_GESPENST, "ワインゲシュペンスト", "ワイン色の亡霊。酔った勢いで噛みつく。", "　", 37, 15, 2, 4, 1, 10},
    {ENEMY_KELPIE, "ケルピー", "水辺に現れる馬の姿の妖魔。", "　", 25, 11, 5, 5, 0, 4},
    {ENEMY_WHITE_BOX, "ホワイトボックス", "白く光る箱。中身はだれも知らない。", "　", 50, 20, 5, 11, 1, 13},
    {ENEMY_GOBLIN_GESPENST, "ゴブリンゲシュペンスト", "亡霊の群れを率いる小鬼。", "　", 90, 35, 35, 15, 0, 10},
    {ENEMY_G_CUBE, "ゲーキューブ", "硬い殻を持つ立方体。打撃が通りにくい。", "　", 70, 20, 3, 10, 1, 13},
    {ENEMY_PURPLE_DEMON_FLOWER, "紫の魔花", "紫の花びらで旅人を惑わす魔の花。", "　", 52, 16, 6, 12, 0, 2},
    {ENEMY_MUSHROOM_PIXIE, "キノピクシー", "きのこの帽子をかぶったいたずら妖精。", "　", 37, 24, 8, 16, 0, 3},
    {ENEMY_UNCLE_GHOST, "アンクルゴースト", "昔話が好きな、おじさんの幽霊。", "　", 34, 17, 6, 3, 0, 10},
    {ENEMY_ICE_GESPENST, "アイスゲシュペンスト", "凍てつく冷気をまとう亡霊。", "　", 32, 28, 12, 7, 1, 9},
    {ENEMY_FIRE_GESPENST, "フォイアゲシュペンスト", "燃えさかる炎をまとう亡霊。", "　", 45, 34, 16, 10, 1, 10},
    {ENEMY_SNOW_OWL, "雪ミミズク", "雪のように白いみみずく。", "　", 23, 20, 10, 12, 0, 4},
    {ENEMY_FIRE_SPIRIT_ORE, "火の精霊原石", "火の精霊が眠る原石。", "　", 37, 24, 8, 2, 0, 3},
    {ENEMY_WATER_SPIRIT_ORE, "水の精霊原石", "水の精霊が眠る原石。", "　", 37, 24, 8, 2, 0, 3},
    {ENEMY_WIND_SPIRIT_ORE, "風の精霊原石", "風の精霊が眠る原石。", "　", 37, 24, 8, 2, 0, 3},
    {ENEMY_EARTH_SPIRIT_ORE, "土の精霊原石", "土の精霊が眠る原石。", "　", 37, 24, 8, 2, 0, 3},
    {ENEMY_RAINBOW_SPIRIT_ORE, "虹の精霊原石", "七色に光る精霊の原石。", "　", 37, 24, 8, 2, 0, 3},
    {ENEMY_RAINBOW_SPIRIT_ORE_2, "虹の精霊原石", "七色に光る精霊の原石。", "　", 37, 24, 8, 2, 0, 3},
    {ENEMY_ICE_GEL, "アイスゲル", "冷たく固まったゲル。", "　", 12, 14, 8, 5, 0, 9},
    {ENEMY_SORCERER_GHOST, "ソーサラーゴースト", "魔術を覚えた幽霊。", "　", 40, 32, 16, 1, 0, 10},
    {ENEMY_WIZARD_GHOST, "ヴィザードゴースト", "強い魔力を操る幽霊。", "　", 55, 45, 24, 1, 0, 10},
    {ENEMY_BLOOD_GEL, "ブラッドゲル", "血のように赤いゲル。気性が荒い。", "　", 32, 24, 12, 18, 0, 0},
    {ENEMY_GOLDEN_GEL, "ゴールデンゲル", "金色に輝くゲル。魔法をはね返す。", "　", 45, 40, 16, 14, 0, 0},
    {ENEMY_SOWETO_MEISTER, "そうぇーとまいすた", "きのこの国のえらい人。", "　", 125, 250, 50, 32, 0, 3},
    {ENEMY_RED_GHOST, "レッドゴースト", "赤い衣の幽霊。", "　", 64, 45, 27, 3, 0, 10},
    {ENEMY_SKY_MYCONID, "スカイマイコニド", "空に浮かぶマイコニド。", "　", 24, 50, 0, 7, 0, 2},
    {ENEMY_RABBIT_METAL, "うさめたる", "金属の体を持つうさぎ。すぐ逃げる。", "　", 6, 1000, 100, 2, 0, 11},
    {ENEMY_ALRAUNE, "アルラウネ", "根を張って動かない花の精。", "　", 37, 24, 8, 2, 0, 2},
    {ENEMY_ELDER_ALRAUNE, "エルダーアルラウネ", "長く生きたアルラウネ。", "　", 37, 24, 8, 2, 0, 2},
    {ENEMY_MOON_FLOWER, "ムーンフラワー", "月の光を浴びて咲く花。", "　", 52, 45, 12, 12, 0, 2},
    {ENEMY_SOLINGEN, "ゾーリンゲン", "刃物のように鋭い魔物。", "　", 45, 65, 35, 24, 0, 11},
    {ENEMY_NIGHTMARE, "ナイトメア", "悪い夢を運ぶ黒い馬。", "　", 75, 80, 24, 12, 0, 11},
    {ENEMY_ALBINO_BANSHEE, "アルビノバンシー", "真っ白なバンシー。めったに姿を見せない。", "　", 100, 120, 100, 7, 0, 3},
    {ENEMY_GESPENST_KING, "ゲシュペンストの王", "亡霊たちの王。大きな体で城を守る。", "　", 800, 4500, 2000, 30, 8, 10},
    {ENEMY_C_CUBE, "ツェーキューブ", "ゲーキューブの上位種。", "　", 500, 2000, 2500, 40, 0, 13},
    {ENEMY_MOON_DOPPELGANGER, "月のドッペルゲンガー", "月の力を写した影。", "　", 250, 170, 60, 11, 0, 11},
    {ENEMY_FIRE_DOPPELGANGER, "火のドッペルゲンガー", "火の力を写した影。", "　", 320, 150, 50, 6, 0, 11},
    {ENEMY_WATER_DOPPELGANGER, "水のドッペルゲンガー", "水の力を写した影。", "　", 400, 150, 50, 11, 0, 11},
    {ENEMY_WIND_DOPPELGANGER, "風のドッペルゲンガー", "風の力を写した影。", "　", 240, 150, 50, 3, 0, 11},
    {ENEMY_GOLD_DOPPELGANGER, "金のドッペルゲンガー", "金の力を写した影。", "　", 350, 130, 150, 16, 0, 11},
    {ENEMY_EARTH_DOPPELGANGER, "土のドッペルゲンガー", "土の力を写した影。", "　", 560, 150, 50, 35, 0, 11},
    {ENEMY_MENTOR, "ティルフィリス", "主人公の師匠。手加減はしてくれない。", "　", 720, 1000, 0, 15, 0, 7},
    {ENEMY_MYSTERY_NECROMANCER, "謎の同志ネクロマンサー", "正体を隠した死霊使い。", "　", 240, 0, 0, 1, 0, 6},
    {ENEMY_NECROMANCER, "ネクロマンサー", "死者をあやつる術士。", "　", 560, 1200, 3980, 19, 0, 6},
    {ENEMY_ALLY, "シア", "旅の途中で出会った少女。", "　", 560, 0, 0, 1, 0, 6},
    {ENEMY_NECROMANCER_2, "ネクロマンサー", "死者をあやつる術士。", "　", 560, 1200, 3980, 19, 0, 6},
    {ENEMY_MOON_TRIAL, "月の試練", "月の庭で挑む試練。", "　", 1400, 4000, 0, 14, 0, 15},
    {ENEMY_FIRE_TRIAL, "火の試練", "火の聖域で挑む試練。", "　", 620, 1000, 15, 8, 0, 15},
    {ENEMY_WATER_TRIAL_1, "水の試練", "水の試練の最初の姿。", "　", 10, 20, 15, 4, 0, 13},
    {ENEMY_WATER_TRIAL_2, "水の試練", "水の試練の二番目の姿。", "　", 220, 150, 15, 8, 1, 14},
    {ENEMY_WATER_TRIAL_3, "水の試練", "水の試練の最後の姿。", "　", 520, 320, 15, 8, 9, 15},
    {ENEMY_WIND_TRIAL_1, "風の試練", "風の塔で挑む試練の前半。", "　", 600, 400, 255, 10, 8, 14},
    {ENEMY_WIND_TRIAL_2, "風の試練", "風の塔で挑む試練の後半。", "　", 1350, 1000, 15, 17, 8, 15},
    {ENEMY_GOLD_TRIAL_1, "金の試練", "金の試練の最初の姿。", "　", 275, 300, 0, 6, 1, 14},
    {ENEMY_GOLD_TRIAL_2, "金の試練", "金の試練の本当の姿。", "　", 3200, 7000, 3500, 13, 1, 15},
    {ENEMY_EARTH_TRIAL, "土の試練", "洞窟の奥で挑む土の試練。", "　", 2500, 3500, 15, 32, 7, 14},
    {ENEMY_CURSON, "キュルソン", "名のある魔の者。", "　", 5600, 8000, 4500, 25, 7, 12},
    {ENEMY_GRAND_TRIAL, "大試練", "すべての元素をまとう最後の試練。", "　", 7200, 0, 0, 50, 1, 15},
    {ENEMY_MENTOR_2, "ティルフィリス", "主人公の師匠。今日は少し本気。", "　", 240, 1000, 0, 15, 0, 7},
    {ENEMY_NECROMANCER_3, "ネクロマンサー", "死者をあやつる術士。", "　", 560, 1200, 3980, 19, 0, 6},
    {ENEMY_NECROMANCER_4, "ネクロマンサー", "死者をあやつる術士。", "　", 560, 1200, 3980, 19, 0, 6},
    {ENEMY_BANSHEE_2, "バンシー", "夜の草原で泣き声をあげる小さな妖精。", "　", 12, 4, 2, 2, 0, 3},
    {ENEMY_MUSHROOM_PIXIE_2, "キノピクシー", "きのこの帽子をかぶったいたずら妖精。", "　", 37, 24, 8, 16, 0, 3},
    {ENEMY_FIRE_TRIAL_2, "火の試練", "火の聖域で挑む試練。", "　", 620, 1000, 15, 8, 0, 15},
};

// A row shared by several kinds lists them, the rest of the list 0.
struct SkillRow {
  // Up to five kinds can share one skill list. Aggregate initialization zero-fills unused slots,
  // so {1, 13, 58} leaves kinds[3] and kinds[4] at 0, and lists_kind skips those zeros.
  int16_t kinds[5];
  // Copied in order to get_enemy_skill_set's s0..s9. A kind with no row gets 2 followed by nine
  // zeros instead.
  int8_t skills[ENEMY_SKILL_SET_LENGTH];
};

// get_enemy_skill_set reads every row without stopping, so a kind listed in two rows would take
// the later row's list.
const SkillRow skill_rows[] = {
    {{1, 13, 58}, {2, 0, 0, 0, 25, 0, 0, 0, 0, 0}},
    {{2}, {5, 0, 20, 22, 0, 0, 0, 0, 0, 0}},
    {{3}, {1, 10, 0, 0, 25, 0, 0, 0, 0, 0}},
    {{4}, {2, 10, 20, 0, 0, 0, 0, 0, 0, 0}},
    {{6}, {2, 0, 0, 14, 25, 0, 18, 0, 0, 0}},
    {{7}, {1, 0, 0, 22, 0, 0, 0, 0, 0, 0}},
    {{9}, {1, 0, 0, 0, 0, 0, 0, 0, 40, 0}},
    {{10}, {1, 0, 20, 22, 0, 0, 17, 0, 0, 0}},
    {{11}, {2, 0, 0, 0, 0, 0, 0, 0, 41, 0}},
    {{14}, {2, 0, 20, 0, 0, 0, 0, 0, 0, 0}},
    {{16}, {1, 0, 20, 0, 0, 0, 17, 0, 40, 0}},
    {{17}, {2, 12, 0, 0, 25, 0, 0, 0, 0, 0}},
    {{18}, {2, 0, 0, 22, 0, 0, 0, 0, 0, 0}},
    {{19}, {2, 0, 20, 0, 0, 0, 17, 0, 0, 0}},
    {{21}, {1, 12, 0, 0, 0, 0, 0, 0, 40, 0}},
    {{24}, {2, 10, 0, 0, 0, 16, 18, 0, 40, 0}},
    {{25}, {1, 0, 20, 0, 0, 0, 0, 0, 0, 47}},
    {{26, 44, 89, 200, 201}, {2, 0, 0, 0, 0, 16, 0, 0, 0, 0}},
    {{27}, {2, 10, 0, 22, 0, 0, 17, 0, 0, 0}},
    {{28}, {1, 0, 20, 0, 0, 0, 17, 0, 0, 31}},
    {{29}, {2, 10, 20, 0, 0, 0, 0, 12, 0, 0}},
    {{39}, {1, 0, 20, 0, 0, 0, 17, 0, 0, 0}},
    {{40}, {1, 10, 0, 22, 0, 0, 0, 0, 0, 31}},
    {{41}, {1, 12, 0, 22, 0, 0, 17, 0, 0, 32}},
    {{42}, {5, 12, 20, 22, 0, 0, 18, 0, 0, 0}},
    {{43}, {5, 0, 20, 22, 0, 0, 0, 0, 0, 31}},
    {{45}, {1, 0, 22, 14, 0, 0, 0, 0, 0, 31}},
    {{46}, {2, 0, 20, 22, 0, 0, 17, 15, 0, 0}},
    {{51}, {2, 0, 0, 22, 0, 0, 0, 0, 0, 13}},
    {{57}, {2, 10, 20, 0, 0, 0, 18, 0, 40, 0}},
    {{59}, {1, 12, 0, 14, 0, 0, 17, 32, 0, 0}},
    {{60}, {2, 10, 0, 14, 25, 0, 17, 0, 0, 0}},
    {{64}, {2, 12, 0, 23, 25, 16, 0, 15, 0, 0}},
    {{65}, {2, 10, 0, 0, 25, 16, 17, 0, 0, 0}},
    {{71}, {2, 10, 0, 14, 25, 0, 17, 32, 0, 32}},
    {{72}, {2, 12, 0, 22, 25, 16, 0, 32, 0, 0}},
    {{73}, {1, 0, 0, 14, 25, 0, 0, 0, 0, 32}},
    {{74}, {2, 12, 0, 0, 0, 0, 0, 32, 0, 31}},
    {{75, 99}, {2, 0, 0, 23, 25, 0, 0, 0, 40, 0}},
    {{76}, {2, 0, 0, 23, 25, 16, 0, 0, 0, 0}},
    {{81}, {2, 0, 0, 0, 25, 16, 0, 0, 0, 31}},
    {{86}, {2, 0, 0, 0, 0, 16, 0, 49, 49, 49}},
    {{90}, {2, 10, 0, 14, 25, 16, 17, 49, 49, 49}},
    {{92}, {2, 0, 0, 22, 25, 16, 0, 32, 32, 49}},
    {{94}, {1, 12, 24, 0, 0, 0, 0, 0, 41, 0}},
    {{95}, {1, 0, 24, 0, 0, 0, 0, 15, 40, 0}},
    {{96}, {1, 0, 0, 23, 25, 0, 0, 0, 0, 49}},
    {{97}, {2, 0, 0, 23, 25, 0, 0, 32, 31, 47}},
    {{98}, {2, 0, 0, 23, 25, 16, 0, 32, 31, 49}},
    {{100}, {2, 10, 0, 23, 25, 16, 0, 31, 40, 49}},
    {{101}, {2, 0, 24, 23, 25, 16, 17, 32, 32, 32}},
    {{105}, {2, 0, 0, 23, 25, 16, 18, 32, 49, 49}},
    {{106}, {2, 10, 0, 23, 25, 16, 17, 31, 32, 32}},
};

// Like SkillRow but with four kind slots and nine resistance values. Kind numbers 1100..1104 fit
// in int16_t and appear only in this table.
struct ResistanceRow {
  int16_t kinds[4];
  int16_t values[ENEMY_RESISTANCE_COUNT];  // physical, fire, water, wind, earth, holy, dark, ice, lightning
};

// Rows 1100..1104 are the grand trial's five forms.
const ResistanceRow resistance_rows[] = {
    {{1, 18}, {0, 0, 0, 50, 0, 25, 0, 0, 0}},
    {{2}, {0, 0, 100, 0, 0, 0, 25, -100, -120}},
    {{3}, {0, 0, 0, 0, 0, -100, 120, 0, -50}},
    {{4, 22}, {0, 0, 0, 0, 0, -120, 120, 0, 0}},
    {{5}, {0, 0, 0, -30, 30, -10, 10, 0, 0}},
    {{6}, {0, 0, 0, 0, 0, 100, 120, 0, 120}},
    {{7, 9, 17, 21}, {0, 25, 25, 0, 0, 25, 0, 100, -100}},
    {{8}, {0, 0, 0, -80, 25, -50, 50, 0, -50}},
    {{11}, {25, 50, 120, 0, 0, 0, 0, -80, -100}},
    {{13}, {25, 120, -80, 50, 0, 0, 0, -50, 0}},
    {{14}, {0, 50, -50, -50, 120, 0, 0, 0, 50}},
    {{19}, {75, -120, -50, -50, -50, -120, 120, -100, -100}},
    {{20}, {0, 20, 100, 0, 0, 0, 0, 50, -120}},
    {{24}, {90, 10, 10, 10, 10, -100, 120, 100, -100}},
    {{25}, {0, -120, 15, -25, 50, -100, 120, 0, 0}},
    {{26}, {0, -50, 0, -25, 25, 25, 0, 0, -50}},
    {{27}, {50, 0, 0, 0, 0, -50, 100, 0, 0}},
    {{28}, {25, -120, 100, 0, 0, -100, 80, 100, -50}},
    {{29}, {25, 120, -50, 80, 0, 0, 80, -120, 0}},
    {{30}, {0, 0, 0, -80, 25, 50, 0, 80, -50}},
    {{39}, {0, -50, 120, 50, 25, -20, 0, 120, -50}},
    {{40}, {50, 0, 0, 25, -25, -50, 100, 0, 0}},
    {{41}, {50, 0, 0, 0, 0, -50, 100, -25, 25}},
    {{42}, {0, 50, 100, 0, 0, -25, 25, -120, -120}},
    {{43}, {0, 50, 50, 50, 50, 100, 100, 100, 100}},
    {{44}, {50, 25, 0, 0, 100, 0, 0, -50, -50}},
    {{45}, {50, 25, -25, 0, 0, -50, 100, 0, 0}},
    {{46}, {0, 0, 0, 120, -50, 50, 0, 0, -50}},
    {{51}, {90, 100, 100, 100, 90, 100, 100, 100, 90}},
    {{57}, {0, -120, 15, -25, 50, 120, 100, 0, 0}},
    {{59}, {50, 0, 0, 0, 0, -100, 120, 50, -120}},
    {{60}, {0, -50, 0, 0, 0, 120, -100, 100, 0}},
    {{65}, {100, 90, 90, 90, 90, -100, 120, 90, 0}},
    {{71, 90}, {-20, 50, -50, 50, 0, 100, 120, 100, -100}},
    {{72, 92}, {90, 120, -100, 25, 0, 120, 25, -100, 0}},
    {{73, 94, 95, 96}, {0, -50, 0, -50, -50, -25, 0, 0, -100}},
    {{74, 97}, {0, -50, 50, 100, -50, 50, 50, 50, -100}},
    {{75, 100}, {20, 0, 0, 0, -50, 100, -20, 100, -50}},
    {{76, 101}, {50, 0, 0, -50, 100, 0, 0, 50, 100}},
    {{81}, {50, 90, 40, 30, 50, 0, 40, 10, 0}},
    {{86, 89}, {-10, 50, 30, 30, 0, -15, 90, 50, 50}},
    {{98}, {20, -50, 80, 120, -50, 120, 100, 50, -100}},
    {{99}, {0, 0, 0, 0, -10, 50, -20, 100, -50}},
    {{105}, {120, 75, -50, 75, -50, -100, 120, -100, -100}},
    {{106, 1100}, {50, -50, -50, -50, -50, 0, 0, -100, -100}},
    {{1101}, {0, 120, -100, 0, 0, 50, -50, -100, 0}},
    {{1102}, {-25, -100, 120, 0, 0, -50, 50, 100, -100}},
    {{1103}, {-50, 0, 0, 120, -100, 50, -50, 0, 120}},
    {{1104}, {100, 0, 0, -100, 120, -50, 50, 0, 100}},
};

// One row per kind, read by get_enemy_drops. A kind with no row drops three zeros.
struct DropRow {
  int16_t kind;
  // By the encoding above, 3861 in kind 24's row is equipment 861, and -2 in kind 11's row is a
  // spirit.
  int16_t drops[ENEMY_DROP_COUNT];
};

// 1..1000 an item, 3001..4000 equipment + 3000, -1..-4 a spirit, 0 nothing.
const DropRow drop_rows[] = {
    {1, {10, 110, 210}},
    {2, {20, 60, 65}},
    {3, {11, 115, 102}},
    {4, {31, 230, 240}},
    {5, {10, 20, 220}},
    {6, {0, 40, 220}},
    {7, {110, 30, 38}},
    {8, {0, 19, 0}},
    {10, {0, 60, 660}},
    {11, {-2, 245, 3270}},
    {13, {-1, 235, 239}},
    {14, {-4, 40, 42}},
    {16, {62, 661, 90}},
    {18, {13, 117, 3280}},
    {19, {0, 0, 3831}},
    {20, {11, -2, 42}},
    {21, {0, 3300, 41}},
    {22, {0, 3871, 0}},
    {24, {3861, 3861, 3861}},
    {25, {15, 68, 612}},
    {26, {13, 3400, 3500}},
    {27, {80, 239, 57}},
    {28, {371, 3917, 610}},
    {29, {701, 3510, 50}},
    {30, {70, 72, 51}},
    {39, {794, 378, 610}},
    {40, {791, 339, 3160}},
    {41, {793, 389, 3923}},
    {42, {795, 229, 3260}},
    {43, {380, 329, 611}},
    {44, {29, 119, 3922}},
    {45, {796, 260, 3931}},
    {46, {13, 90, 3873}},
    {51, {39, 0, 3833}},
    {57, {15, 3916, 3856}},
    {58, {310, 319, 545}},
    {59, {320, 109, 0}},
    {60, {122, 90, 542}},
    {65, {39, 0, 3834}},
    {71, {325, 0, 711}},
    {72, {335, 11, 521}},
    {73, {345, 12, 0}},
    {74, {355, 13, 3934}},
    {75, {315, 109, 0}},
    {76, {365, 14, 522}},
    {86, {532, 0, 0}},
    {92, {43, 0, 0}},
    {96, {572, 0, 0}},
    {98, {3928, 0, 0}},
    {100, {3927, 0, 0}},
    {101, {574, 0, 0}},
};

// Takes the array by reference so N is deduced, and one template serves both the five-slot skill
// rows and the four-slot resistance rows. The k != 0 test keeps the zero padding from matching:
// with kind 0 it returns false for every row, so kind 0 keeps the callers' defaults.
template <size_t N>
bool lists_kind(const int16_t (&kinds)[N], int32_t kind) {
  for (int16_t k : kinds)
    if (k != 0 && k == kind) return true;
  return false;
}

// ---- random encounters ----------------------------------------------------------

// When a row holds by the day clock.
enum EncounterTime : int8_t {
  // Falls to the default branch of encounter_time_holds and holds at every clock value.
  ANY_TIME,
  BY_DAY,    // clock below 1200
  AT_NIGHT,  // clock 1200 or more
  // Compares against the row's clock_from, so a FROM 601 row holds at 601 and at every later
  // clock, night included.
  FROM,      // clock at least the row's value
};

// Where a row holds, by the heroine's cell, the target cell and the counter.
enum EncounterPlace : int8_t {
  // Falls to the default branch of encounter_place_holds and holds for any cells and counter.
  ANYWHERE,
  PLAYER_Z_45,               // heroine's z 45 or more
  PLAYER_X_45,               // heroine's x above 44
  GATE_CORNER,               // heroine's x up to 13 and z up to 30, target's x above 12
  PLAYER_X_BEYOND_15,        // heroine's x above 15
  PLAYER_X_OUTSIDE_16_43,    // heroine's x below 16 or above 43
  TARGET_OUTSIDE_BAND,       // target's z outside 31..35 or target's x above 42
  // With a counter of 7 through 27 this fails, so its row leaves the block's earlier result in
  // place.
  COUNTER_OUTSIDE_7_27,      // battle_counter below 7 or above 27
  // Its row gives 26 for every roll on floor 41, overriding that floor's two base rows.
  COUNTER_26,                // battle_counter exactly 26
};

// ANY_FLOOR_LO..ANY_FLOOR_HI spans every int32_t, so ANY rows match whatever floor is passed.
// NO_FLOOR shares INT32_MIN, but it is only compared against floor_too, where it means no extra
// floor.
const int32_t ANY_FLOOR_LO = INT32_MIN, ANY_FLOOR_HI = INT32_MAX;
const int32_t NO_FLOOR = INT32_MIN;

// One condition-and-result rule. pick_encounter_enemy applies every row whose area, floor, roll,
// time and place all hold, and the last row applied sets the kind.
struct EncounterRow {
  int32_t area;
  int32_t floor_lo, floor_hi;  // the floors the row covers
  // For instance, {19, 0, 0, 7, ...} covers floors 0 and 7, and {40, 24, 25, 31, ...} covers
  // floors 24, 25 and 31.
  int32_t floor_too;           // one more floor, or NO_FLOOR
  EncounterTime time;
  // Read only when time is FROM; the macros set it to 0 for every other row.
  int16_t clock_from;
  EncounterPlace place;
  // Both bounds are inclusive. These rows use rolls 0..15, so a roll outside that range matches no
  // row and leaves kind 0.
  int8_t roll_lo, roll_hi;
  // The chosen enemy kind, with 0 meaning no encounter. A later matching row can replace it with 0
  // or with another kind.
  uint8_t kind;
};

// These macros expand to several adjacent fields. {1, ONLY(0), ALL, 0, 5, 1} becomes area 1,
// floors 0..0, no extra floor, any time, clock_from 0, anywhere, rolls 0..5, kind 1. They are
// undefined right after the table.
#define ALL ANY_TIME, 0, ANYWHERE
// Used only by the fire sanctuary floors 0..2 row, which gives kind 29 for rolls 11..15 while the
// clock is below 1200.
#define DAY BY_DAY, 0, ANYWHERE
#define NIGHT AT_NIGHT, 0, ANYWHERE
// Every floor of the area; used by the south forest and graveyard base rows.
#define ANY ANY_FLOOR_LO, ANY_FLOOR_HI, NO_FLOOR
// A single floor: ONLY(41) becomes 41, 41, NO_FLOOR.
#define ONLY(f) f, f, NO_FLOOR
// Both ends are inclusive, so RANGE(2, 5) covers floors 2, 3, 4 and 5.
#define RANGE(lo, hi) lo, hi, NO_FLOOR

// Blocks in order, each its base kinds and then its overrides; the blocks'
// floors do not overlap, and a block's failing condition is its last rows,
// which give 0 for every roll.
const EncounterRow encounter_rows[] = {
    // Castle grounds.
    {1, ONLY(0), ALL, 0, 5, 1},
    {1, ONLY(0), ALL, 6, 8, 2},
    {1, ONLY(0), ALL, 9, 11, 10},
    {1, ONLY(0), ALL, 12, 15, 7},
    {1, ONLY(0), FROM, 601, ANYWHERE, 12, 15, 9},
    {1, ONLY(0), FROM, 1100, ANYWHERE, 12, 15, 3},
    {1, ONLY(0), NIGHT, 0, 4, 20},
    {1, ONLY(0), NIGHT, 5, 5, 13},
    {1, ONLY(0), NIGHT, 6, 8, 6},
    {1, ONLY(0), NIGHT, 9, 11, 4},
    {1, ONLY(0), NIGHT, 12, 15, 8},
    {1, ONLY(0), ANY_TIME, 0, GATE_CORNER, 0, 15, 0},
    // Old castle.
    {2, RANGE(0, 1), ALL, 0, 4, 9},
    {2, RANGE(0, 1), ALL, 5, 7, 14},
    {2, RANGE(0, 1), ALL, 8, 15, 17},
    {2, ONLY(0), NIGHT, 0, 5, 27},
    {2, ONLY(0), NIGHT, 6, 8, 22},
    {2, ONLY(0), NIGHT, 9, 15, 42},
    {2, ONLY(0), AT_NIGHT, 0, PLAYER_Z_45, 0, 0, 24},
    {2, ONLY(1), NIGHT, 0, 4, 6},
    {2, ONLY(1), NIGHT, 5, 8, 4},
    {2, ONLY(1), NIGHT, 9, 15, 27},
    {2, ONLY(2), ALL, 0, 4, 10},
    {2, ONLY(2), ALL, 5, 7, 18},
    {2, ONLY(2), ALL, 8, 10, 14},
    {2, ONLY(2), ALL, 11, 15, 25},
    {2, ONLY(2), ANY_TIME, 0, PLAYER_X_BEYOND_15, 0, 15, 0},
    // Water hall.
    {4, RANGE(0, 1), ALL, 0, 3, 20},
    {4, ONLY(0), ALL, 4, 6, 9},
    {4, ONLY(1), ALL, 4, 6, 6},
    {4, RANGE(0, 1), ALL, 7, 8, 8},
    {4, RANGE(0, 1), ALL, 9, 15, 11},
    {4, ONLY(2), ALL, 0, 5, 25},
    {4, ONLY(2), ALL, 6, 11, 21},
    {4, ONLY(2), ALL, 12, 15, 27},
    {4, ONLY(4), ALL, 0, 5, 27},
    {4, ONLY(4), ALL, 6, 10, 11},
    {4, ONLY(4), ALL, 11, 15, 18},
    {4, ONLY(4), ANY_TIME, 0, PLAYER_X_OUTSIDE_16_43, 0, 15, 0},
    // Cave.
    {6, ONLY(0), ALL, 0, 5, 3},
    {6, ONLY(0), ALL, 6, 8, 14},
    {6, ONLY(0), ALL, 9, 15, 5},
    {6, ONLY(0), ANY_TIME, 0, PLAYER_Z_45, 6, 7, 4},
    {6, ONLY(0), ANY_TIME, 0, PLAYER_Z_45, 8, 15, 13},
    {6, ONLY(1), ALL, 0, 5, 5},
    {6, ONLY(1), ALL, 6, 8, 9},
    {6, ONLY(1), ALL, 9, 15, 19},
    {6, ONLY(1), NIGHT, 0, 5, 19},
    {6, ONLY(1), NIGHT, 6, 7, 22},
    {6, ONLY(1), NIGHT, 8, 8, 24},
    {6, ONLY(1), NIGHT, 9, 15, 22},
    {6, ONLY(3), ALL, 0, 5, 3},
    {6, ONLY(3), ALL, 6, 8, 14},
    {6, ONLY(3), ALL, 9, 15, 9},
    {6, ONLY(3), ANY_TIME, 0, TARGET_OUTSIDE_BAND, 0, 15, 0},
    {6, ONLY(5), ALL, 0, 5, 4},
    {6, ONLY(5), ALL, 6, 8, 18},
    {6, ONLY(5), ALL, 9, 15, 20},
    {6, ONLY(5), NIGHT, 10, 15, 11},
    // Wind tower.
    {5, ONLY(1), ALL, 0, 4, 25},
    {5, ONLY(1), ALL, 5, 8, 30},
    {5, ONLY(1), ALL, 9, 11, 39},
    {5, ONLY(1), ALL, 12, 12, 40},
    {5, ONLY(1), ALL, 13, 15, 39},
    {5, RANGE(2, 5), ALL, 0, 3, 30},
    {5, RANGE(2, 5), ALL, 4, 6, 27},
    {5, RANGE(2, 5), ALL, 7, 15, 39},
    {5, RANGE(4, 5), ALL, 8, 9, 28},
    {5, RANGE(4, 5), ALL, 10, 15, 26},
    {5, RANGE(11, 14), ALL, 0, 3, 40},
    {5, RANGE(11, 14), ALL, 4, 6, 27},
    {5, RANGE(11, 14), ALL, 7, 8, 39},
    {5, RANGE(11, 14), ALL, 9, 10, 22},
    {5, RANGE(11, 14), ALL, 11, 15, 28},
    // Fire sanctuary, floor 20.
    {3, ONLY(20), ALL, 0, 3, 10},
    {3, ONLY(20), ALL, 4, 8, 13},
    {3, ONLY(20), ALL, 9, 11, 18},
    {3, ONLY(20), ALL, 12, 15, 16},
    {3, ONLY(20), NIGHT, 0, 3, 27},
    {3, ONLY(20), NIGHT, 4, 8, 29},
    {3, ONLY(20), NIGHT, 9, 11, 40},
    {3, ONLY(20), NIGHT, 12, 15, 8},
    {3, ONLY(20), AT_NIGHT, 0, PLAYER_X_45, 0, 0, 51},
    // Labyrinth.
    {7, RANGE(0, 5), ALL, 0, 3, 13},
    {7, RANGE(0, 5), ALL, 4, 8, 17},
    {7, RANGE(0, 5), ALL, 9, 11, 14},
    {7, RANGE(0, 5), ALL, 12, 15, 5},
    {7, RANGE(0, 5), NIGHT, 0, 0, 51},
    {7, RANGE(0, 5), NIGHT, 1, 4, 24},
    {7, RANGE(0, 5), NIGHT, 5, 6, 40},
    {7, RANGE(0, 5), NIGHT, 7, 10, 51},
    {7, RANGE(0, 5), NIGHT, 11, 15, 19},
    {7, RANGE(6, 7), ALL, 0, 6, 26},
    {7, RANGE(6, 7), FROM, 450, ANYWHERE, 4, 6, 44},
    {7, RANGE(6, 7), ALL, 7, 8, 14},
    {7, RANGE(6, 7), ALL, 9, 15, 5},
    {7, ONLY(7), ALL, 0, 0, 51},
    {7, RANGE(6, 7), NIGHT, 0, 0, 65},
    {7, RANGE(6, 7), NIGHT, 12, 15, 29},
    // Fire sanctuary, floors 0..2.
    {3, RANGE(0, 2), ALL, 0, 2, 27},
    {3, RANGE(0, 2), ALL, 3, 4, 41},
    {3, RANGE(0, 2), ALL, 5, 15, 42},
    {3, ONLY(1), ALL, 9, 15, 13},
    {3, RANGE(0, 2), DAY, 11, 15, 29},
    {3, RANGE(0, 2), ANY_TIME, 0, PLAYER_Z_45, 0, 15, 0},
    // Fire sanctuary, floor 41: the countdown battle.
    {3, ONLY(41), ALL, 3, 3, 25},
    {3, ONLY(41), ALL, 9, 15, 26},
    {3, ONLY(41), ANY_TIME, 0, COUNTER_26, 0, 15, 26},
    {3, ONLY(41), ANY_TIME, 0, COUNTER_OUTSIDE_7_27, 0, 15, 0},
    // Moon garden.
    {16, RANGE(1, 4), ALL, 0, 0, 51},
    {16, RANGE(1, 4), ALL, 1, 4, 42},
    {16, RANGE(1, 4), ALL, 5, 5, 43},
    {16, RANGE(1, 4), ALL, 6, 9, 58},
    {16, RANGE(1, 4), ALL, 10, 12, 57},
    {16, RANGE(1, 4), ALL, 13, 15, 45},
    {16, ONLY(1), ALL, 4, 4, 4},
    {16, ONLY(1), ALL, 5, 9, 18},
    {16, ONLY(1), ALL, 13, 15, 6},
    {16, ONLY(2), ALL, 4, 4, 27},
    {16, ONLY(4), ALL, 11, 15, 59},
    {16, ONLY(3), ANY_TIME, 0, PLAYER_X_45, 0, 15, 0},
    // Ship.
    {19, RANGE(5, 6), ALL, 0, 0, 51},
    {19, RANGE(5, 6), ALL, 1, 5, 43},
    {19, RANGE(5, 6), ALL, 6, 9, 58},
    {19, RANGE(5, 6), ALL, 10, 12, 59},
    {19, RANGE(5, 6), ALL, 13, 15, 6},
    {19, RANGE(8, 10), ALL, 0, 0, 51},
    {19, RANGE(8, 10), ALL, 1, 2, 72},
    {19, RANGE(8, 10), ALL, 3, 4, 73},
    {19, RANGE(8, 10), ALL, 5, 5, 74},
    {19, RANGE(8, 10), ALL, 6, 7, 76},
    {19, RANGE(8, 10), ALL, 8, 15, 75},
    {19, RANGE(9, 10), ALL, 11, 15, 71},
    {19, 0, 0, 7, ALL, 0, 15, 46},
    {19, 0, 0, 7, FROM, 200, ANYWHERE, 10, 15, 60},
    {19, 0, 0, 7, NIGHT, 0, 0, 65},
    {19, ONLY(1), ALL, 0, 0, 51},
    {19, ONLY(1), ALL, 1, 9, 72},
    {19, ONLY(1), ALL, 10, 12, 74},
    {19, ONLY(1), ALL, 13, 15, 76},
    {19, ONLY(2), ALL, 0, 0, 51},
    {19, ONLY(2), ALL, 1, 9, 73},
    {19, ONLY(2), ALL, 10, 12, 74},
    {19, ONLY(2), ALL, 13, 15, 76},
    {19, ONLY(3), ALL, 0, 0, 51},
    {19, ONLY(3), ALL, 1, 9, 73},
    {19, ONLY(3), ALL, 10, 12, 74},
    {19, ONLY(3), ALL, 13, 15, 72},
    {19, ONLY(4), ALL, 0, 0, 51},
    {19, ONLY(4), ALL, 1, 2, 43},
    {19, ONLY(4), ALL, 3, 4, 58},
    {19, ONLY(4), ALL, 5, 6, 75},
    {19, ONLY(4), ALL, 7, 8, 73},
    {19, ONLY(4), ALL, 9, 10, 71},
    {19, ONLY(4), ALL, 11, 15, 76},
    // South forest.
    {30, ANY, ALL, 0, 3, 1},
    {30, ANY, ALL, 4, 4, 2},
    {30, ANY, ALL, 5, 8, 10},
    {30, ANY, ALL, 9, 10, 13},
    {30, ANY, ALL, 11, 15, 16},
    {30, ANY, NIGHT, 0, 7, 25},
    {30, ANY, NIGHT, 8, 10, 26},
    {30, ANY, NIGHT, 11, 12, 4},
    {30, ANY, NIGHT, 13, 15, 11},
    // Graveyard: no night list.
    {40, ANY, ALL, 0, 15, 7},
    {40, ONLY(1), ALL, 0, 15, 1},
    {40, ONLY(2), ALL, 8, 15, 9},
    {40, ONLY(3), ALL, 0, 15, 3},
    {40, ONLY(5), ALL, 0, 15, 9},
    {40, ONLY(6), ALL, 0, 15, 10},
    {40, ONLY(11), ALL, 0, 15, 13},
    {40, ONLY(12), ALL, 0, 15, 11},
    {40, ONLY(13), ALL, 0, 15, 20},
    {40, ONLY(14), ALL, 0, 15, 16},
    {40, 15, 15, 21, ALL, 0, 15, 4},
    {40, ONLY(23), ALL, 0, 15, 14},
    {40, ONLY(32), ALL, 0, 15, 11},
    {40, 16, 16, 18, ALL, 0, 15, 0},
    {40, 24, 25, 31, ALL, 0, 15, 0},
    {40, 36, 36, 43, ALL, 0, 15, 0},
    {40, ONLY(33), ALL, 0, 4, 18},
    {40, ONLY(33), ALL, 5, 8, 20},
    {40, ONLY(33), ALL, 9, 12, 25},
    {40, ONLY(33), ALL, 13, 15, 26},
    {40, ONLY(34), ALL, 0, 0, 51},
    {40, ONLY(34), ALL, 1, 2, 14},
    {40, ONLY(34), ALL, 3, 4, 16},
    {40, ONLY(34), ALL, 5, 6, 21},
    {40, ONLY(34), ALL, 7, 8, 22},
    {40, ONLY(34), ALL, 9, 10, 26},
    {40, ONLY(34), ALL, 11, 12, 20},
    {40, ONLY(34), ALL, 13, 15, 39},
    {40, ONLY(35), ALL, 0, 4, 4},
    {40, ONLY(35), ALL, 5, 8, 27},
    {40, ONLY(35), ALL, 9, 12, 28},
    {40, ONLY(35), ALL, 13, 15, 41},
    {40, ONLY(41), ALL, 0, 4, 4},
    {40, ONLY(41), ALL, 5, 8, 25},
    {40, ONLY(41), ALL, 9, 12, 22},
    {40, ONLY(41), ALL, 13, 15, 8},
    {40, ONLY(42), ALL, 0, 12, 57},
    {40, ONLY(42), ALL, 13, 15, 26},
};

#undef ALL
#undef DAY
#undef NIGHT
#undef ANY
#undef ONLY
#undef RANGE

// The day/night boundary for BY_DAY and AT_NIGHT: a clock of 1199 is day and 1200 is night.
const int32_t NIGHT_CLOCK = 1200;

// ANY_TIME has no case and reaches the default. Only FROM reads row.clock_from, which is why the
// whole row, not just its time field, is passed.
bool encounter_time_holds(const EncounterRow& row, int32_t clock) {
  switch (row.time) {
    case BY_DAY: return clock < NIGHT_CLOCK;
    case AT_NIGHT: return clock >= NIGHT_CLOCK;
    case FROM: return clock >= row.clock_from;
    default: return true;
  }
}

// x and z are the target cell, player_x and player_z the heroine's cell, and counter the battle
// counter. For PLAYER_X_OUTSIDE_16_43, player_x 16 gives false and 44 gives true; for GATE_CORNER
// all three tests must pass.
bool encounter_place_holds(EncounterPlace place, int32_t x, int32_t z, int32_t player_x,
                           int32_t player_z, int8_t counter) {
  switch (place) {
    case PLAYER_Z_45: return player_z >= 45;
    case PLAYER_X_45: return player_x > 44;
    case GATE_CORNER: return player_x <= 13 && player_z <= 30 && x > 12;
    case PLAYER_X_BEYOND_15: return player_x > 15;
    case PLAYER_X_OUTSIDE_16_43: return player_x < 16 || player_x > 43;
    case TARGET_OUTSIDE_BAND: return z < 31 || z > 35 || x > 42;
    case COUNTER_OUTSIDE_7_27: return counter < 7 || counter > 27;
    case COUNTER_26: return counter == 26;
    default: return true;
  }
}

}  // namespace

// Writes defaults before scanning, so an unknown kind yields hp 1, zero exp, coin, attack and
// scale code, family FAMILY_FAIRY and placeholder text. The scan does not stop at a match, so a
// kind listed twice would take its last row. Every output pointer is written. The name and lines
// end up both in the shared lookup_result and in enemy_lookup_text.
void get_enemy_kind_data(int32_t kind, int32_t* hp, int32_t* exp, int32_t* coin, int32_t* attack,
                         int32_t* scale_code, int32_t* family) {
  *hp = 1;
  *exp = 0;
  *coin = 0;
  *attack = 0;
  *scale_code = 0;
  *family = FAMILY_FAIRY;
  // Holds pointers to string literals, which have static storage. Storing them in the globals
  // below therefore keeps them valid after this function returns.
  const char* text[3] = {"　", "　", "　"};
  for (const KindRow& row : kind_rows) {
    if (row.kind != kind) continue;
    *hp = row.hp;
    *exp = row.exp;
    *coin = row.coin;
    *attack = row.attack;
    *scale_code = row.scale_code;
    *family = row.family;
    text[0] = row.name;
    text[1] = row.line1;
    text[2] = row.line2;
  }
  // Set even when no row matched, so callers always see this call's text rather than an earlier
  // call's.
  lookup_result.text = text[0];
  lookup_result.line1 = text[1];
  lookup_result.line2 = text[2];
  // Copies the same three pointers into this file's own array, in name, line1, line2 order.
  for (int i = 0; i < 3; ++i) enemy_lookup_text[i] = text[i];
}

// All ten outputs are written: first with the default set, then, for each row listing the kind,
// with that row's list. The last listing row wins.
void get_enemy_skill_set(int32_t kind, int32_t* s0, int32_t* s1, int32_t* s2, int32_t* s3,
                         int32_t* s4, int32_t* s5, int32_t* s6, int32_t* s7, int32_t* s8,
                         int32_t* s9) {
  // Gathers the ten separate out-parameters so one loop can fill them by index; slot i of a row
  // goes to the i-th of s0..s9.
  int32_t* const out[ENEMY_SKILL_SET_LENGTH] = {s0, s1, s2, s3, s4, s5, s6, s7, s8, s9};
  // The default set for an unlisted kind: 2 in s0 and zeros elsewhere.
  for (int i = 0; i < ENEMY_SKILL_SET_LENGTH; ++i) *out[i] = i == 0 ? 2 : 0;
  for (const SkillRow& row : skill_rows)
    if (lists_kind(row.kinds, kind))
      for (int i = 0; i < ENEMY_SKILL_SET_LENGTH; ++i) *out[i] = row.skills[i];
}

// All nine outputs start at 0, so a kind without a row, including kind 0, gets no resistances. The
// grand trial's forms are looked up by passing 1100..1104 as the kind.
void get_enemy_resistances(int32_t kind, int32_t* r0, int32_t* r1, int32_t* r2, int32_t* r3,
                           int32_t* r4, int32_t* r5, int32_t* r6, int32_t* r7, int32_t* r8) {
  int32_t* const out[ENEMY_RESISTANCE_COUNT] = {r0, r1, r2, r3, r4, r5, r6, r7, r8};
  for (int32_t* r : out) *r = 0;
  for (const ResistanceRow& row : resistance_rows)
    if (lists_kind(row.kinds, kind))
      for (int i = 0; i < ENEMY_RESISTANCE_COUNT; ++i) *out[i] = row.values[i];
}

// Starts all three outputs at 0 and overwrites them from the row whose kind matches; no row means
// no drops.
void get_enemy_drops(int32_t kind, int32_t* d0, int32_t* d1, int32_t* d2) {
  int32_t* const out[ENEMY_DROP_COUNT] = {d0, d1, d2};
  for (int32_t* d : out) *d = 0;
  for (const DropRow& row : drop_rows)
    if (row.kind == kind)
      for (int i = 0; i < ENEMY_DROP_COUNT; ++i) *out[i] = row.drops[i];
}

// Sets *kind to 0, then walks every row in order and overwrites *kind at each match, so later rows
// override earlier ones within a block. Example with area 1, floor 0, roll 13, clock 1150: the
// rows give 7, then 9 (FROM 601), then 3 (FROM 1100); the night row fails, so the result is 3
// unless GATE_CORNER holds, which makes it 0. At clock 1300 the night row 12..15 follows and gives
// 8.
void pick_encounter_enemy(int32_t roll, int32_t area, int32_t floor, int32_t x, int32_t z,
                          int32_t player_x, int32_t player_z, int32_t clock, int8_t counter,
                          int32_t* kind) {
  *kind = 0;
  for (const EncounterRow& row : encounter_rows) {
    // An area with no rows in the table, such as 8, leaves the result at 0.
    if (row.area != area) continue;
    // The floor counts if it lies in floor_lo..floor_hi or equals the extra floor. Graveyard floor
    // 21, for example, matches the {40, 15, 15, 21} row through floor_too.
    bool on_floor = (floor >= row.floor_lo && floor <= row.floor_hi) ||
                    (row.floor_too != NO_FLOOR && floor == row.floor_too);
    // The cheap checks run first, so only rows for this floor and roll range reach the time and
    // place tests.
    if (!on_floor || roll < row.roll_lo || roll > row.roll_hi) continue;
    if (!encounter_time_holds(row, clock)) continue;
    // Place rows act as overrides. On floor 41 of area 3 with counter 26, roll 3 gives 25, then 26
    // from the COUNTER_26 row, and the COUNTER_OUTSIDE_7_27 row fails, leaving 26. With counter 5,
    // the COUNTER_26 row fails and the last row fires, giving 0.
    if (!encounter_place_holds(row.place, x, z, player_x, player_z, counter)) continue;
    *kind = row.kind;
  }
}

// Linear scan of kind_rows; returns true at the first row with this kind.
bool is_enemy_kind(int32_t kind) {
  for (const KindRow& row : kind_rows)
    if (row.kind == kind) return true;
  return false;
}

// Lets a caller walk all kinds by index from 0 until this returns false. The bound is the row
// count taken from the array's size, and *kind is left untouched for an index outside it.
bool get_enemy_kind_row(int32_t i, int32_t* kind) {
  if (i < 0 || i >= (int32_t)(sizeof kind_rows / sizeof kind_rows[0])) return false;
  *kind = kind_rows[i].kind;
  return true;
}
