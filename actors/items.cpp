// Items, equipment, the bag and spells: the compiled item, weapon, armour and
// spell tables, the equipment sums, the bag with its wide clothes and hats,
// the learned-spell list and the pick-up of spirit stones.
#include "actors/items.h"

#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/map_text.h"

namespace {

// Name reported by get_item_text and get_spell_text when the id has no row; the pointer is stored
// in lookup_result as is, so it must stay valid for the whole run.
const char* const EMPTY_NAME = "EMPTY";
// Name reported by get_weapon_text and get_armor_text for an id without an exact row, including
// the empty slot id 0.
const char* const NO_EQUIPMENT_NAME = "装備なし";
// Used for both description lines whenever a lookup finds no row, so that callers always receive
// two non-null line pointers.
const char* const BLANK_LINE = "　";

// ---- items ----------------------------------------------------------------------

// Rank flag 0: the digit is the item's rank (and the bag families); -1: the
// digit names a different item.
enum { RANKED = 0, VARIANT = -1 };

// One row covers the inclusive id range first..last, so a ranked family such as 10..19 shares one
// name, price and text for every digit.
struct ItemRow {
  // Inclusive bounds: get_item_text and item_exists test first <= id <= last, so a single-id row
  // has first == last.
  int16_t first, last;  // item ids
  const char* name;
  // Copied into lookup_result.value by get_item_text; ids with no row report 150.
  int32_t price;
  // RANKED or VARIANT, copied into lookup_result.extra so callers can tell whether the last digit
  // is a rank.
  int8_t rank_flag;
  // First description line; like name and line2, it is handed to lookup_result as a pointer into
  // this table.
  const char* line1;
  const char* line2;
};

// Rows are checked in order without an early exit, so if ranges ever overlapped, the last matching
// row would win in get_item_text, while item_exists stops at the first.
const ItemRow item_rows[] = {
    {10, 19, "ヒールハーブ", 20, RANKED, "傷にすり込むと少しだけ体力が戻る薬草。", "ランクが高いほどよく効く。"},
    {20, 29, "ハートハーブ", 40, RANKED, "心の臓を元気づける香りの強い薬草。", "ヒールハーブよりよく効く。"},
    {30, 39, "エーテルの小瓶", 150, RANKED, "澄んだエーテルを閉じ込めた小瓶。", "飲むとＡＥＴＨＥＲが増える。"},
    {40, 40, "碧のクリスタル", 250, VARIANT, "碧く光る小さなクリスタル。", "砕くとＡＥＴＨＥＲが少し増える。"},
    {41, 41, "中級碧のクリスタル", 300, VARIANT, "碧の光が濃くなったクリスタル。", "砕くとＡＥＴＨＥＲが増える。"},
    {42, 42, "上級碧のクリスタル", 500, VARIANT, "深い碧をたたえた大きなクリスタル。", "砕くとＡＥＴＨＥＲが大きく増える。"},
    {43, 43, "虹のクリスタル", 250, VARIANT, "七色にゆらめく不思議なクリスタル。", "砕くと一つ上のレベルに届く。"},
    {44, 44, "天然凝縮虹クリスタル", 250, VARIANT, "自然の中で長い時をかけて育った虹の結晶。", "砕くとレベルが上がる。"},
    {45, 45, "注入のクリスタル", 250, VARIANT, "からっぽの透明なクリスタル。", "ＡＥＴＨＥＲを注いで結晶にできる。"},
    {46, 46, "凝縮用クリスタル", 250, VARIANT, "虹の力を閉じ込めるための器。", "五つのレベルを結晶にできる。"},
    {50, 50, "エリクシル", 1000, VARIANT, "どんな傷もたちまち治す霊薬。", "体力がすべて戻る。"},
    {51, 51, "ハイエリクシル", 1150, VARIANT, "さらに純度を高めた霊薬。", "体力と状態異常をすべて治す。"},
    {52, 52, "カロリーエリクシル", 1250, VARIANT, "栄養まで詰め込んだ欲ばりな霊薬。", "体力も状態もおなかも満たす。"},
    {57, 57, "万能薬", 80, VARIANT, "苦いがよく効く家庭の常備薬。", "状態異常を治す。"},
    {60, 69, "毒消し薬", 8, RANKED, "毒をやわらげる飲み薬。", "ランクが高いと体力も戻る。"},
    {70, 72, "辛い薬", 16, VARIANT, "舌がしびれるほど辛い飲み薬。", "脱力と冷えを吹き飛ばす。"},
    {80, 89, "のど飴", 20, RANKED, "のどをすっきりさせる飴。", "魔力の封印を破ることがある。"},
    {90, 99, "妖精の抜け道", 200, RANKED, "妖精が教えてくれる秘密の帰り道。", "使うと家に帰ることができる。"},
    {100, 109, "身代わり人形", 300, RANKED, "持ち主の代わりに倒れてくれる人形。", "持っているだけで効果がある。"},
    {110, 119, "自家製チーズ", 10, RANKED, "家で作ったまろやかなチーズ。", "食べるとおなかがふくれる。"},
    {120, 120, "自家製サンドイッチ", 10, VARIANT, "家で作ったお弁当のサンドイッチ。", "おなかがふくれる。日持ちはしない。"},
    {121, 121, "大盛り特製サンド", 10, VARIANT, "具をたっぷりはさんだ特製サンド。", "とてもおなかがふくれる。"},
    {122, 122, "卵サンド", 10, VARIANT, "ふわふわの卵をはさんだサンド。", "おなかがふくれる。"},
    {123, 123, "ハムサンド", 12, VARIANT, "厚切りのハムをはさんだサンド。", "おなかがふくれて元気が出る。"},
    {124, 124, "チーズサンド", 12, VARIANT, "チーズをはさんだサンド。", "おなかがふくれる。"},
    {125, 125, "ミックスサンド", 13, VARIANT, "いろいろな具をはさんだサンド。", "食べるとしばらく力がわく。"},
    {129, 129, "腐ったサンドイッチ", 4, VARIANT, "日にちが経って傷んだサンドイッチ。", "食べるのはやめたほうがいい。"},
    {210, 219, "ヒーリングポーション", 60, RANKED, "飲むとしばらく体力が戻り続ける薬。", "ランクが高いほど長く続く。"},
    {220, 229, "パワーポーション", 200, RANKED, "腕に力がみなぎる薬。", "しばらく物理攻撃力が上がる。"},
    {230, 239, "マジックポーション", 200, RANKED, "魔力が研ぎ澄まされる薬。", "しばらく魔法攻撃力が上がる。"},
    {240, 249, "ガードポーション", 100, RANKED, "肌が固くなる薬。", "しばらく物理ダメージが減る。"},
    {250, 259, "バリアポーション", 100, RANKED, "四つの精霊の守りを受ける薬。", "しばらく火水風土の属性に強くなる。"},
    {260, 269, "アルティメットポーション", 1000, RANKED, "あらゆる力を呼び起こす秘薬。", "しばらく攻めも守りも強くなる。"},
    {310, 319, "フィジカルシールド", 50, RANKED, "物理攻撃を防ぐ守りの結晶。", "しばらく物理攻撃に強くなる。"},
    {320, 329, "マジックシールド", 50, RANKED, "魔法攻撃を防ぐ守りの結晶。", "しばらく魔法攻撃に強くなる。"},
    {330, 339, "ファイアシールド", 30, RANKED, "炎をさえぎる赤い結晶。", "しばらく火属性攻撃を防ぐ。"},
    {340, 349, "アクアシールド", 30, RANKED, "水をはじく青い結晶。", "しばらく水属性攻撃を防ぐ。"},
    {350, 359, "ウインドシールド", 30, RANKED, "風を受け流す緑の結晶。", "しばらく風属性攻撃を防ぐ。"},
    {360, 369, "アースシールド", 30, RANKED, "大地の力を宿す茶色の結晶。", "しばらく土属性攻撃を防ぐ。"},
    {370, 379, "アイスシールド", 50, RANKED, "冷気をやわらげる白い結晶。", "しばらく氷結属性攻撃が半減する。"},
    {380, 389, "サンダーシールド", 50, RANKED, "雷を散らす黄色の結晶。", "しばらく電撃属性攻撃が半減する。"},
    {398, 398, "無垢のシールド", 50, VARIANT, "まだ何の色にも染まっていない結晶。", "その場の精霊の守りを受ける。"},
    {399, 399, "高級な無垢のシールド", 50, VARIANT, "澄みきった上等な無垢の結晶。", "その場の精霊の守りを強く受ける。"},
    {410, 410, "破れたカード", 8, VARIANT, "魔法陣が破れてしまったカード。", "もう何も起こらない。"},
    {411, 411, "ヒーリング", 10, VARIANT, "回復の魔法陣が描かれたカード。", "体力を回復する。"},
    {412, 412, "フルヒーリング", 10, VARIANT, "大きな回復の魔法陣のカード。", "体力をすべて回復する。"},
    {413, 413, "フルヒーリング（使用済み）", 10, VARIANT, "力を使い果たした回復のカード。", "しばらく休ませる必要がある。"},
    {417, 417, "アンチポイズン", 10, VARIANT, "解毒の魔法陣が描かれたカード。", "毒を治す。"},
    {418, 418, "夏の太陽", 10, VARIANT, "真夏の日差しを写したカード。", "体をあたためて冷えを治す。"},
    {420, 420, "シールド", 10, VARIANT, "守りの魔法陣が描かれたカード。", "物理攻撃に強くなる。"},
    {421, 421, "マジックシールド", 10, VARIANT, "魔法の守りが描かれたカード。", "魔法攻撃に強くなる。"},
    {428, 428, "インビンシブル", 10, VARIANT, "無敵の守りが描かれた特別なカード。", "しばらくどんな攻撃にも耐える。"},
    {430, 430, "バースト", 10, VARIANT, "爆発の魔法陣が描かれたカード。", "前方の敵を吹き飛ばす。"},
    {431, 431, "ファイアブラスト", 10, VARIANT, "炎の魔法陣が描かれたカード。", "前方を炎で焼く。"},
    {432, 432, "アイスボール", 10, VARIANT, "氷の魔法陣が描かれたカード。", "氷の玉をぶつける。"},
    {433, 433, "サンダークロス", 10, VARIANT, "雷の魔法陣が描かれたカード。", "十字に雷を落とす。"},
    {434, 434, "ウインドミル", 10, VARIANT, "風の魔法陣が描かれたカード。", "まわりを風で切り裂く。"},
    {435, 435, "ホーリーボール", 10, VARIANT, "聖なる光の魔法陣のカード。", "光の玉をぶつける。"},
    {436, 436, "ダークセイバー", 10, VARIANT, "闇の魔法陣が描かれたカード。", "闇の刃で切りつける。"},
    {437, 437, "アクアバインド", 10, VARIANT, "水の魔法陣が描かれたカード。", "水で敵をしばりつける。"},
    {438, 438, "センチュリアインパクト", 10, VARIANT, "古い大魔法が描かれたカード。", "あたり一帯に衝撃を放つ。"},
    {440, 440, "メガバースト", 10, VARIANT, "大爆発の魔法陣が描かれたカード。", "広い範囲を吹き飛ばす。"},
    {441, 441, "アグニッシュブラスト", 10, VARIANT, "業火の魔法陣が描かれたカード。", "広い範囲を炎で焼きつくす。"},
    {442, 442, "アイスクロセル", 10, VARIANT, "氷河の魔法陣が描かれたカード。", "広い範囲を凍りつかせる。"},
    {448, 448, "ペンタクルショット", 10, VARIANT, "五芒星の魔法陣が描かれたカード。", "五つの光が敵を撃つ。"},
    {510, 510, "初歩精霊魔術の書", 10, VARIANT, "精霊魔術の基本が書かれた本。", "読むと初歩の精霊魔術を覚える。"},
    {511, 511, "回復精霊魔術の書", 10, VARIANT, "精霊の力で癒す方法が書かれた本。", "読むと回復の魔術を覚える。"},
    {515, 515, "中級精霊魔術：炎編", 10, VARIANT, "炎の精霊魔術の続きが書かれた本。", "読むと炎の魔術を覚える。"},
    {516, 516, "中級精霊魔術：水編", 10, VARIANT, "水の精霊魔術の続きが書かれた本。", "読むと水の魔術を覚える。"},
    {517, 517, "中級精霊魔術：風編", 10, VARIANT, "風の精霊魔術の続きが書かれた本。", "読むと風の魔術を覚える。"},
    {518, 518, "中級精霊魔術：土編", 10, VARIANT, "土の精霊魔術の続きが書かれた本。", "読むと土の魔術を覚える。"},
    {520, 520, "星魔術：基礎", 10, VARIANT, "星の光を借りる魔術の入門書。", "読むと星魔術を覚える。"},
    {521, 521, "星魔術：太陽", 10, VARIANT, "太陽の光を呼ぶ魔術の本。", "読むと太陽の魔術を覚える。"},
    {522, 522, "星魔術：爆発", 10, VARIANT, "星が砕ける力を扱う魔術の本。", "読むと爆発の魔術を覚える。"},
    {530, 530, "初心者の黒魔術", 100, VARIANT, "黒魔術のいちばんやさしい本。", "読むと闇の魔術を覚える。"},
    {531, 531, "ちょっと難しい黒魔術", 200, VARIANT, "少し背伸びした黒魔術の本。", "読むと闇の魔術を覚える。"},
    {532, 532, "絶対にカッコいい黒魔術", 300, VARIANT, "表紙がやたらと凝った黒魔術の本。", "読むと闇の魔術を覚える。"},
    {535, 535, "シスター入門裏技編", 200, VARIANT, "見習いシスターのための裏技集。", "読むと聖なる技を覚える。"},
    {536, 536, "エクソシスト入門", 500, VARIANT, "悪しきものを祓う術の入門書。", "読むと聖なる技を覚える。"},
    {537, 537, "テンプルナイト入門", 1000, VARIANT, "聖堂を守る騎士の心得の本。", "読むと聖なる技を覚える。"},
    {538, 538, "草原の騎士伝説", 2000, VARIANT, "草原を駆けた騎士の物語。", "読むと聖なる技を覚える。"},
    {540, 540, "よくわかる棒術", 100, VARIANT, "杖の振り方をやさしく説いた本。", "読むと杖の技を覚える。"},
    {541, 541, "これでできる剣術", 200, VARIANT, "剣の基本を図で説いた本。", "読むと剣の技を覚える。"},
    {542, 542, "極意の書", 2000, VARIANT, "武の極意が記された古い巻物。", "読むと奥義を覚える。"},
    {543, 543, "ハンマーマイスターの活動日記", 200, VARIANT, "ハンマー職人の毎日の記録。", "読むとハンマーの技を覚える。"},
    {544, 544, "負けない剣術", 200, VARIANT, "負けないことだけを考えた剣術の本。", "読むと剣の技を覚える。"},
    {545, 545, "フルーレ読本", 300, VARIANT, "細身の剣の扱いを説いた本。", "読むと突きの技を覚える。"},
    {546, 546, "疾風の剣士伝", 2000, VARIANT, "風のように速い剣士の伝記。", "読むと連撃の技を覚える。"},
    {571, 571, "上級精霊魔術：炎編", 10, VARIANT, "炎の精霊魔術の奥義が書かれた本。", "読むと上級の炎の魔術を覚える。"},
    {572, 572, "上級精霊魔術：水編", 10, VARIANT, "水の精霊魔術の奥義が書かれた本。", "読むと上級の水の魔術を覚える。"},
    {573, 573, "上級精霊魔術：風編", 10, VARIANT, "風の精霊魔術の奥義が書かれた本。", "読むと上級の風の魔術を覚える。"},
    {574, 574, "上級精霊魔術：土編", 10, VARIANT, "土の精霊魔術の奥義が書かれた本。", "読むと上級の土の魔術を覚える。"},
    {610, 610, "氷の妖精の気持ち", 10, VARIANT, "ひんやり冷たい不思議なおやつ。", "食べると氷の魔術を覚える。"},
    {611, 611, "帯電動物の気持ち", 10, VARIANT, "ぴりぴりしびれる不思議なおやつ。", "食べると雷の魔術を覚える。"},
    {612, 612, "植物の気持ち", 10, VARIANT, "青くさい不思議なおやつ。", "食べると茨の魔術を覚える。"},
    {650, 659, "聖水", 120, RANKED, "祈りをこめた清らかな水。", "投げつけると聖なる力で敵を打つ。"},
    {660, 669, "毒薬", 120, RANKED, "触れるのも危ない紫色の薬。", "投げつけると敵を毒で蝕む。"},
    {701, 701, "収穫祭の松明", 100, VARIANT, "祭りの夜に灯された松明。", "まわりに火の精霊を呼ぶ。"},
    {702, 702, "氷河の雪解け水", 100, VARIANT, "山の氷河から流れた冷たい水。", "まわりに水の精霊を呼ぶ。"},
    {703, 703, "忙しい風見鶏", 100, VARIANT, "いつもくるくる回っている風見鶏。", "まわりに風の精霊を呼ぶ。"},
    {704, 704, "山鼠の穴蔵の土", 100, VARIANT, "山鼠が掘った穴のやわらかい土。", "まわりに土の精霊を呼ぶ。"},
    {710, 710, "精霊石の欠片", 25, VARIANT, "白く光る精霊石のかけら。", "使うと白い精霊石になる。"},
    {711, 711, "クリスタルブースター", 1000, VARIANT, "精霊石を入れる袋を広げる結晶。", "持てる精霊石が一つ増える。"},
    {720, 720, "財宝の袋", 2000, RANKED, "ずっしり重い袋。", "売るとよいお金になる。"},
    {725, 725, "プレゼントの袋", 10, RANKED, "リボンのかかった小さな袋。", "中身は開けてのお楽しみ。"},
    {790, 799, "怪しい薬", 10, VARIANT, "ラベルのはがれた怪しい瓶。", "何が起こるかは飲んでみないとわからない。"},
    {800, 800, "ガラクタ", 10, VARIANT, "何に使うのかわからない物。", "売ってもたいした値にはならない。"},
    {801, 801, "生ゴミ", 10, VARIANT, "においのきつい生ゴミ。", "早く捨てたほうがいい。"},
    {810, 810, "熱い石", 150, VARIANT, "ほんのり熱を帯びた石。", "何かの材料になりそうだ。"},
    {811, 811, "氷の石", 150, VARIANT, "触るとひんやり冷たい石。", "何かの材料になりそうだ。"},
    {812, 812, "風の欠片", 150, VARIANT, "風が固まってできたかけら。", "何かの材料になりそうだ。"},
    {813, 813, "濃い土", 150, VARIANT, "力のつまった黒い土。", "何かの材料になりそうだ。"},
    {814, 814, "光のアーチ", 150, VARIANT, "虹のように光る小さな弧。", "何かの材料になりそうだ。"},
    {815, 815, "闇の破片", 150, VARIANT, "光を吸いこむ黒い破片。", "何かの材料になりそうだ。"},
    {816, 816, "月の欠片", 150, VARIANT, "月明かりを宿したかけら。", "何かの材料になりそうだ。"},
    {817, 817, "金", 150, VARIANT, "小さな金のつぶ。", "何かの材料になりそうだ。"},
    {818, 818, "太陽石", 150, VARIANT, "日の光をためこんだ石。", "何かの材料になりそうだ。"},
    {819, 819, "凄く軽い石", 150, VARIANT, "羽のように軽い不思議な石。", "何かの材料になりそうだ。"},
};

// ---- weapons and armour ---------------------------------------------------------------

struct WeaponRow {
  // Text lookups (get_weapon_text) need this exact id, but get_weapon_stats and
  // get_equipment_resistances accept any id from id to id + 9. For example, 263 gets the stats of
  // row 260 but the no-equipment text.
  int16_t id;  // answers for id..id + 9 in the stats and resistances
  // One of the WEAPON_* classes; get_weapon_text writes it through its out pointer.
  int8_t equipment_class;
  const char* name;
  // Reported as lookup_result.price; an id with no row reports 10.
  int32_t price;
  // Reported as lookup_result.value by get_weapon_text.
  int32_t model;
  // attack, magic and attribute come only from the weapon in hand (see sum_weapon_stats), while
  // weight is summed over all three weapon slots.
  int8_t attack, magic, attribute, weight;
  // Nine modifiers in a fixed order, added slot by slot into the nine equipment resistance sums.
  int16_t resistances[9];
  const char* line1;
  const char* line2;
};

// Nine zero modifiers for rows that change no resistance; undefined again after the armour table.
#define R0 {0, 0, 0, 0, 0, 0, 0, 0, 0}

// Ranges id..id+9 must not overlap, because find_weapon_range keeps the last match; in this table
// each row starts at least ten above the previous one.
const WeaponRow weapon_rows[] = {
    {10, WEAPON_STAFF, "銅の杖", 10, 0, 2, 1, 0, 0, R0, "銅で作られた見習い用の杖。", "軽くて扱いやすい。"},
    {20, WEAPON_STAFF, "鉄の杖", 200, 0, 4, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, -40}, "鉄で補強した頑丈な杖。",
     "雷をよく通してしまう。"},
    {30, WEAPON_STAFF, "金の杖", 500, 0, 1, 5, 0, 1, {0, 0, 0, 0, 15, 0, 0, 0, 0}, "金で飾られた魔術師の杖。",
     "魔力を高め、土の力を防ぐ。"},
    {40, WEAPON_STAFF, "白銀の杖", 10, 0, 2, 6, 0, 1, {0, 0, 0, 0, 10, 25, 0, 0, 0}, "白銀に輝く清らかな杖。",
     "聖なる力への守りを持つ。"},
    {50, WEAPON_STAFF, "精霊の杖", 1000, 0, 0, 0, 0, 0, {-20, 10, 10, 10, 10, 0, 0, 0, 0},
     "四つの精霊に祝福された杖。", "精霊の力を防ぐが打たれ弱い。"},
    {60, WEAPON_STAFF, "火の精霊の杖", 1000, 0, 0, 0, 0, 0, R0, "火の精霊が宿る杖。", "ほのかにあたたかい。"},
    {70, WEAPON_STAFF, "水の精霊の杖", 1000, 0, 0, 0, 0, 0, R0, "水の精霊が宿る杖。", "いつもしっとりしている。"},
    {80, WEAPON_STAFF, "風の精霊の杖", 1000, 0, 0, 0, 0, 0, R0, "風の精霊が宿る杖。", "そよ風をまとっている。"},
    {90, WEAPON_STAFF, "土の精霊の杖", 1000, 0, 0, 0, 0, 0, R0, "土の精霊が宿る杖。", "どっしりと重みがある。"},
    {150, WEAPON_ROD, "ウッドロッド", 200, 21, 3, 1, 0, 0, R0, "よく乾いた木のロッド。", "手になじむ。"},
    {160, WEAPON_ROD, "シルバーロッド", 200, 22, 4, 3, 0, 1, {0, 0, 0, 0, 10, 10, 0, 0, 0}, "銀で作られたロッド。",
     "土と聖なる力を少し防ぐ。"},
    {190, WEAPON_ROD, "ヤドリギの杖", 1000, 21, 5, 10, 0, 0, R0, "聖なるヤドリギから削り出した杖。",
     "強い魔力を秘めている。"},
    {200, WEAPON_HAMMER, "ウッドハンマー", 200, 32, 4, 1, 0, 1, R0, "木で作られた大きなハンマー。",
     "見た目より軽い。"},
    {210, WEAPON_HAMMER, "ホワイトハンマー", 200, 31, 0, 0, 0, 0, R0, "真っ白に塗られたハンマー。",
     "飾り物で、戦いには向かない。"},
    {220, WEAPON_HAMMER, "プリンセスハンマー", 200, 31, 3, 6, 0, 2, R0, "お姫さまのための可愛いハンマー。",
     "魔力がこめられている。"},
    {250, WEAPON_HAMMER, "精霊石のハンマー", 10, 35, 0, 0, 0, 0, R0, "精霊石をはめこんだハンマー。",
     "まだ力が目覚めていない。"},
    {260, WEAPON_HAMMER, "ファイアハンマー", 200, 41, 9, 2, 1, 5, {0, 10, -10, 0, 0, 0, 0, 0, 0},
     "炎の力を宿したハンマー。", "火に強く、水に弱くなる。"},
    {270, WEAPON_HAMMER, "アクアハンマー", 200, 42, 6, 2, 2, 8, {0, -10, 10, 0, 0, 0, 0, 0, 0},
     "水の力を宿したハンマー。", "水に強く、火に弱くなる。"},
    {280, WEAPON_HAMMER, "ウインドハンマー", 200, 43, 5, 3, 3, 0, {0, 0, 0, 10, -10, 0, 0, 0, 0},
     "風の力を宿したハンマー。", "風に強く、土に弱くなる。"},
    {290, WEAPON_HAMMER, "アースハンマー", 200, 44, 10, 1, 4, 12, {0, 0, 0, -10, 10, 0, 0, 0, 0},
     "土の力を宿したハンマー。", "土に強く、風に弱くなる。"},
    {300, WEAPON_HAMMER, "アイアンハンマー", 450, 31, 8, 0, 0, 10, {0, 0, 0, 0, 0, 0, 0, 0, -50},
     "鉄でできた重いハンマー。", "雷をよく通してしまう。"},
    {310, WEAPON_HAMMER, "ストーンハンマー", 10, 31, 0, 0, 0, 0, R0, "石を削って作ったハンマー。", "作りかけだ。"},
    {320, WEAPON_HAMMER, "シルバーハンマー", 10, 31, 0, 0, 0, 0, R0, "銀でできたハンマー。", "作りかけだ。"},
    {330, WEAPON_HAMMER, "メタルハンマー", 10, 31, 0, 0, 0, 0, R0, "金属でできたハンマー。", "作りかけだ。"},
    {340, WEAPON_HAMMER, "うさメタルハンマー", 10, 31, 0, 0, 0, 0, R0, "うさぎの耳がついたハンマー。",
     "作りかけだ。"},
    {350, WEAPON_HAMMER, "ホーリーハンマー", 500, 45, 2, 8, 5, 1, {-10, 0, 0, 0, 0, 50, 0, 0, 0},
     "聖なる光を放つハンマー。", "聖なる力を強く防ぐ。"},
    {360, WEAPON_HAMMER, "ムーンハンマー", 500, 46, 4, 3, 6, 1, {0, 0, 0, 0, 0, 0, 15, 0, 0},
     "月の光を宿したハンマー。", "闇の力を少し防ぐ。"},
    {400, WEAPON_SWORD, "初心者の剣", 120, 51, 3, 0, 0, 0, R0, "剣を習いはじめた人のための剣。",
     "刃が丸めてある。"},
    {420, WEAPON_SWORD, "アイアンソード", 200, 52, 6, 0, 0, 3, {0, 0, 0, 0, 0, 0, 0, 0, -50},
     "鉄を鍛えた丈夫な剣。", "雷をよく通してしまう。"},
    {470, WEAPON_SWORD, "プラチナソード", 200, 57, 8, 0, 0, 2, {0, 0, 0, 0, 0, 20, 0, 0, 0},
     "白金で作られた美しい剣。", "聖なる力を防ぐ。"},
    {500, WEAPON_SWORD, "キノピクソード", 200, 51, 7, 0, 0, 0, {10, -50, 0, -25, 25, 25, 0, 0, -50},
     "きのこの森で見つかった奇妙な剣。", "守りのかたよりがとても大きい。"},
    {510, WEAPON_SWORD, "ヒートソード", 200, 61, 5, 0, 1, 1, {0, 15, -15, 0, 0, 0, 0, 0, 0},
     "刃が赤く熱を帯びた剣。", "火に強く、水に弱くなる。"},
    {520, WEAPON_SWORD, "アクアソード", 200, 62, 4, 0, 2, 2, {0, -15, 15, 0, 0, 0, 0, 0, 0},
     "刃に水をまとった剣。", "水に強く、火に弱くなる。"},
    {530, WEAPON_SWORD, "ウインドソード", 200, 63, 4, 0, 3, 0, {0, 0, 0, 15, -15, 0, 0, 0, 0},
     "羽のように軽い風の剣。", "風に強く、土に弱くなる。"},
    {540, WEAPON_SWORD, "アースソード", 200, 64, 5, 0, 4, 2, {0, 0, 0, -15, 15, 0, 0, 0, 0},
     "岩を削り出した土の剣。", "土に強く、風に弱くなる。"},
};

// Armour has no stats, only resistances, and, unlike weapons, answers for its exact id only.
struct ArmorRow {
  int16_t id;
  int8_t equipment_class;
  const char* name;
  int32_t price;
  // Reported as lookup_result.value; accessories and some clothes carry -1 here, the same value
  // get_armor_text reports for an id with no row.
  int32_t model;
  // Same nine-slot order as WeaponRow::resistances; get_equipment_resistances reads these when the
  // id matches an armour row.
  int16_t resistances[9];
  const char* line1;
  const char* line2;
};

// Found by exact id through find_armor_row; ids here lie above the weapon ranges, so
// get_equipment_resistances does not have to choose between the two tables for any id shown.
const ArmorRow armor_rows[] = {
    {801, ARMOR_CLOAK, "ローゼのマント", 10, 0, R0, "いつも着ている魔女見習いのマント。", "着慣れていて動きやすい。"},
    {809, ARMOR_CLOAK, "夢幻のマント", 800, 0, {0, 0, 0, 0, 0, 0, 100, 0, 0}, "夢と幻を織りこんだマント。",
     "闇の力をまったく受けつけない。"},
    {812, ARMOR_CLOTHES, "赤い服", 10, -1, R0, "赤く染めた普段着。", "特別な守りはない。"},
    {821, ARMOR_CLOTHES, "バニーコート", 200, 31, {0, 0, 0, 0, 0, 0, 0, 0, 15}, "うさぎの耳がついたコート。",
     "雷を少し防ぐ。"},
    {822, ARMOR_CLOTHES, "ブルーバニー", 200, 31, R0, "青いうさぎのコート。", "見た目がかわいい。"},
    {823, ARMOR_CLOTHES, "真紅のバニーコート", 200, 32, {0, 0, 0, 0, 0, 0, 0, 15, 0}, "真紅に染めたうさぎのコート。",
     "冷気を少し防ぐ。"},
    {831, ARMOR_DRESS, "田舎街のエプロンドレス", 500, 41, {0, 0, 0, 0, 0, 0, 0, 5, 0},
     "田舎の街で仕立てたエプロンドレス。", "あたたかく、冷気を少し防ぐ。"},
    {832, ARMOR_DRESS, "アリス", 2000, 42, {0, -5, 0, -5, 0, 0, 0, 10, 0}, "空色の上品なドレス。",
     "冷気に強いが火と風に少し弱い。"},
    {833, ARMOR_DRESS, "カーレン", 1000, 43, {0, 0, 0, 0, 0, -10, 10, 0, 0}, "黒を基調にした大人びたドレス。",
     "闇に強いが聖なる力に弱い。"},
    {834, ARMOR_DRESS, "メイドドレス", 3000, 44, {5, 0, 0, 0, 0, 0, 0, 10, 0}, "丈夫な生地のメイド服。",
     "打たれ強く、冷気も防ぐ。"},
    {851, ARMOR_WITCH_HAT, "花飾りの魔女帽子", 10, 0, R0, "花を飾ったいつもの魔女帽子。", "お気に入りの帽子。"},
    {856, ARMOR_WITCH_HAT, "月の魔女帽子", 400, 0, {0, 0, 0, 0, 0, 25, 25, 0, 0}, "月の刺しゅうの魔女帽子。",
     "聖なる力と闇の力を防ぐ。"},
    {859, ARMOR_WITCH_HAT, "夢幻の魔女帽子", 800, 0, {0, 0, 0, 0, 0, 0, 100, 0, 0}, "夢と幻を織りこんだ魔女帽子。",
     "闇の力をまったく受けつけない。"},
    {861, ARMOR_ROUND_HAT, "赤い丸い帽子", 400, 31, {0, 10, 0, 0, 0, 0, 0, 0, 10}, "赤い毛糸の丸い帽子。",
     "火と雷を少し防ぐ。"},
    {862, ARMOR_ROUND_HAT, "白い丸い帽子", 500, 32, {0, 0, 0, 15, 0, 15, 0, 10, 0}, "白い毛糸の丸い帽子。",
     "風と聖なる力と冷気を防ぐ。"},
    {863, ARMOR_ROUND_HAT, "卵姫の帽子", 500, 33, {-10, 0, 0, 0, 0, 20, 20, 0, 0}, "卵の殻の形をした帽子。",
     "聖と闇に強いが打たれ弱い。"},
    {871, ARMOR_HEAD_ORNAMENT, "小さな王冠", 350, 41, {0, 0, 0, 0, 0, 20, 0, 0, -10}, "頭にちょこんとのる王冠。",
     "聖なる力を防ぐ。"},
    {872, ARMOR_HEAD_ORNAMENT, "ルミナスクラウン", 350, 43, {0, 0, 0, 0, 0, -10, 20, 0, 0}, "淡く光る王冠。",
     "闇に強いが聖なる力に弱い。"},
    {873, ARMOR_HEAD_ORNAMENT, "輝く王冠", 500, 42, {0, -150, 0, 200, 0, 50, 0, 0, 0}, "まぶしく輝く王冠。",
     "風を吸いこむが火にとても弱い。"},
    {881, ARMOR_HEAD_ORNAMENT, "大きなリボン", 150, 51, {0, 0, 0, 0, 0, 10, 0, 0, 0}, "頭に結ぶ大きなリボン。",
     "聖なる力を少し防ぐ。"},
    {891, ARMOR_HEAD_ORNAMENT, "田舎町のリボン", 20, 61, {0, 0, 0, 0, 5, 0, 0, 0, 0}, "田舎町で買った素朴なリボン。",
     "土の力を少し防ぐ。"},
    {892, ARMOR_HEAD_ORNAMENT, "青いリボン", 20, 62, {0, 0, 5, 0, 0, 0, 0, 0, 0}, "青いリボン。", "水の力を少し防ぐ。"},
    {893, ARMOR_HEAD_ORNAMENT, "真紅のリボン", 20, 63, {0, 5, 0, 0, 0, 0, 0, 0, 0}, "真紅のリボン。",
     "火の力を少し防ぐ。"},
    {894, ARMOR_HEAD_ORNAMENT, "黒いリボン", 20, 64, {0, 0, 0, 5, 0, -5, 5, 0, 0}, "黒いリボン。",
     "風と闇に強く、聖なる力に弱い。"},
    {895, ARMOR_HEAD_ORNAMENT, "白いリボン", 20, 65, {0, 0, 0, 0, 5, 5, -5, 0, 0}, "白いリボン。",
     "土と聖に強く、闇に弱い。"},
    {901, ARMOR_ACCESSORY, "青い耳飾", 10, -1, R0, "青い石の小さな耳飾り。", "お守りがわりに着けている。"},
    {902, ARMOR_ACCESSORY, "魔力視の耳飾", 10, -1, R0, "魔力の流れが見える耳飾り。", "隠れたものに気づきやすい。"},
    {910, ARMOR_ACCESSORY, "灰色のタブレット", 10, -1, {5, 0, 0, 0, 0, 0, 0, 0, 0}, "灰色の石の板。",
     "打撃を少し防ぐ。"},
    {911, ARMOR_ACCESSORY, "フレイムタブレット", 10, -1, {0, 10, 0, 0, 0, 0, 0, 0, 0}, "炎の紋の石の板。",
     "火の力を防ぐ。"},
    {912, ARMOR_ACCESSORY, "アクアタブレット", 10, -1, {0, 0, 10, 0, 0, 0, 0, 0, 0}, "波の紋の石の板。",
     "水の力を防ぐ。"},
    {913, ARMOR_ACCESSORY, "ウインドタブレット", 10, -1, {0, 0, 0, 10, 0, 0, 0, 0, 0}, "風の紋の石の板。",
     "風の力を防ぐ。"},
    {914, ARMOR_ACCESSORY, "アースタブレット", 10, -1, {0, 0, 0, 0, 10, 0, 0, 0, 0}, "山の紋の石の板。",
     "土の力を防ぐ。"},
    {915, ARMOR_ACCESSORY, "ホーリータブレット", 10, -1, {0, 0, 0, 0, 0, 10, 0, 0, 0}, "光の紋の石の板。",
     "聖なる力を防ぐ。"},
    {916, ARMOR_ACCESSORY, "ムーンタブレット", 10, -1, {0, 0, 0, 0, 0, 0, 10, 0, 0}, "月の紋の石の板。",
     "闇の力を防ぐ。"},
    {917, ARMOR_ACCESSORY, "アイスタブレット", 10, -1, {0, 0, 0, 0, 0, 0, 0, 10, 0}, "雪の紋の石の板。",
     "冷気を防ぐ。"},
    {918, ARMOR_ACCESSORY, "サンダータブレット", 10, -1, {0, 0, 0, 0, 0, 0, 0, 0, 10}, "稲妻の紋の石の板。",
     "雷を防ぐ。"},
    {919, ARMOR_ACCESSORY, "精霊のタブレット", 10, -1, {-10, 10, 10, 10, 10, 0, 0, 0, 0}, "四つの精霊の紋の石の板。",
     "精霊の力を防ぐが打たれ弱い。"},
    {921, ARMOR_ACCESSORY, "アロマリング", 500, -1, {0, 0, 0, 0, 5, 0, 0, 0, 0}, "よい香りのする指輪。",
     "土の力を少し防ぐ。"},
    {922, ARMOR_ACCESSORY, "力のリング", 10, -1, {5, 0, 0, 0, 0, 0, 0, 0, 0}, "力がわいてくる指輪。",
     "打撃を少し防ぐ。"},
    {923, ARMOR_ACCESSORY, "解呪のリング", 10, -1, {0, 0, 0, 0, 0, 0, 10, 0, 0}, "呪いをはねのける指輪。",
     "闇の力を防ぐ。"},
    {924, ARMOR_ACCESSORY, "ミルの耳飾り", 10, -1, {0, 0, 0, 0, 0, 0, 0, 50, 0}, "雪の結晶の形の耳飾り。",
     "冷気を強く防ぐ。"},
    {925, ARMOR_ACCESSORY, "メルの耳飾り", 10, -1, {0, 20, 0, 0, 0, 0, 0, 0, 0}, "炎の形の耳飾り。",
     "火の力を防ぐ。"},
    {926, ARMOR_ACCESSORY, "エリザの耳飾り", 10, -1, {0, 0, 0, 0, 0, 20, 0, 0, 0}, "十字の形の耳飾り。",
     "聖なる力を防ぐ。"},
    {927, ARMOR_ACCESSORY, "パルルの耳飾り", 10, -1, {0, 0, 0, 0, 0, 0, 0, 0, 50}, "稲妻の形の耳飾り。",
     "雷を強く防ぐ。"},
    {928, ARMOR_ACCESSORY, "双子の耳飾り", 10, -1, R0, "二つでひと組の耳飾り。", "片方だけでは力が出ない。"},
    {931, ARMOR_ACCESSORY, "降霊術師の耳飾り", 10, -1, {0, 0, 0, 0, 0, -25, 50, 0, 0}, "死者の声を聞くための耳飾り。",
     "闇に強いが聖なる力に弱い。"},
    {934, ARMOR_ACCESSORY, "穏やかなイヤリング", 10, -1, {0, -60, 60, 60, -60, 0, 0, 0, 0}, "心が静まるイヤリング。",
     "水と風に強く、火と土に弱い。"},
    {935, ARMOR_ACCESSORY, "情熱のイヤリング", 10, -1, {0, 60, -60, -60, 60, 0, 0, 0, 0}, "胸が熱くなるイヤリング。",
     "火と土に強く、水と風に弱い。"},
    {936, ARMOR_ACCESSORY, "無神論者のアーティファクト", 10, -1, {200, -190, -190, -190, -190, 0, 0, 200, -200},
     "精霊を信じない者が作った遺物。", "打撃と冷気を吸いこむが精霊に弱い。"},
    {941, ARMOR_ACCESSORY, "フレイムイヤリング", 10, -1, {0, 50, 0, 0, 0, 0, 0, 0, 0}, "赤い宝石のイヤリング。",
     "火の力を強く防ぐ。"},
    {942, ARMOR_ACCESSORY, "アクアイヤリング", 10, -1, {0, 0, 50, 0, 0, 0, 0, 0, 0}, "青い宝石のイヤリング。",
     "水の力を強く防ぐ。"},
    {943, ARMOR_ACCESSORY, "ウインドイヤリング", 10, -1, {0, 0, 0, 50, 0, 0, 0, 0, 0}, "緑の宝石のイヤリング。",
     "風の力を強く防ぐ。"},
    {944, ARMOR_ACCESSORY, "アースイヤリング", 10, -1, {0, 0, 0, 0, 50, 0, 0, 0, 0}, "茶色の宝石のイヤリング。",
     "土の力を強く防ぐ。"},
};

#undef R0

// ---- spells ---------------------------------------------------------------------------

struct SpellRow {
  // A byte, matching the byte entries of learned_spells; learn_spell refuses ids outside 1..255.
  uint8_t id;
  const char* name;
  // Cost reported by get_spell_params; zero for the rows that are weapon techniques or that draw
  // on items.
  int8_t cost;
  // First element and the minimum amount of it; a zero element goes with a zero minimum.
  int8_t element1, minimum1;
  // Holds either a second element with minimum2 or, for weapon techniques, a WEAPON_RULE_* value
  // with minimum2 left at 0; callers must read it according to the row.
  int8_t element2_or_rule, minimum2;
  // Icon index reported by get_spell_params; -1 for the healing and cure rows, and also the
  // default for an unknown id.
  int8_t icon;
  // TECHNIQUE_MAGIC, TECHNIQUE_PHYSICAL or TECHNIQUE_UNRESTRICTED; an unknown id reports
  // TECHNIQUE_MAGIC.
  int8_t type;
  const char* line1;
  const char* line2;
};

// Searched by exact id through find_spell_row, last match winning, so each SPELL_* id should
// appear once.
const SpellRow spell_rows[] = {
    {SPELL_MEDIKAMENT, "メディカメント", 10, 2, 2, 3, 2, -1, TECHNIQUE_MAGIC, "水と風の精霊の力で傷を癒す。",
     "体力を回復する。"},
    {SPELL_HOLY_HEALING, "ホーリーヒーリング", 0, 0, 0, 0, 0, -1, TECHNIQUE_MAGIC, "聖なる光で傷を癒す。",
     "聖水の力を借りて体力を回復する。"},
    {SPELL_CURE_POISON, "キュアポイズン", 4, 2, 2, 0, 0, -1, TECHNIQUE_MAGIC, "水の精霊の力で毒を洗い流す。",
     "毒を治す。"},
    {SPELL_WARM_UP, "シンメルン", 4, 1, 1, 0, 0, -1, TECHNIQUE_MAGIC, "火の精霊の力で体をあたためる。",
     "冷えを治す。"},
    {SPELL_FIRE_KNIFE, "フォイア・メッサー", 2, 1, 1, 0, 0, 1, TECHNIQUE_MAGIC, "炎の刃で目の前の敵を切る。",
     "火属性の攻撃魔術。"},
    {SPELL_WATER_WALL, "ワッサァ・ワント", 3, 2, 1, 0, 0, 2, TECHNIQUE_MAGIC, "水の壁を立てて敵を押し流す。",
     "水属性の攻撃魔術。"},
    {SPELL_WIND_KNIFE, "ウィント・メッサー", 2, 3, 1, 0, 0, 3, TECHNIQUE_MAGIC, "風の刃で目の前の敵を切る。",
     "風属性の攻撃魔術。"},
    {SPELL_EARTH_STAFF, "エーアデ・ストック", 3, 4, 1, 0, 0, 4, TECHNIQUE_MAGIC, "土の杭を地面から突き上げる。",
     "土属性の攻撃魔術。"},
    {SPELL_LIGHT_SWORD, "リヒト・シュヴェート", 0, 0, 0, WEAPON_RULE_STAFF_OR_SWORD, 0, 5, TECHNIQUE_PHYSICAL,
     "武器に聖なる光をまとわせて切る。", "聖属性の技。杖か剣が必要。"},
    {SPELL_POISON_MIST, "毒霧", 0, 0, 0, 0, 0, 6, TECHNIQUE_UNRESTRICTED, "毒の霧を吹きつける。",
     "闇属性の技。毒薬の力を使う。"},
    {SPELL_GLITTER, "グリッツェルン", 10, 0, 0, 0, 0, 9, TECHNIQUE_UNRESTRICTED, "星のきらめきで敵を打つ。",
     "どんな守りも通す星魔術。"},
    {SPELL_ICE_SABER, "アイスセイバー", 10, 2, 2, 0, 0, 7, TECHNIQUE_MAGIC, "氷の剣で敵を切り裂く。",
     "氷結属性の攻撃魔術。"},
    {SPELL_SHOCK_WAVE, "ショックウエーブ", 10, 3, 2, 0, 0, 8, TECHNIQUE_MAGIC, "雷の波をまわりに放つ。",
     "電撃属性の攻撃魔術。"},
    {SPELL_THORN_BIND, "ソーンバインド", 8, 4, 4, 0, 0, 4, TECHNIQUE_MAGIC, "茨で敵をしばりつける。",
     "土属性の攻撃魔術。"},
    {SPELL_FLAME_VORTEX, "アルト・フランメ", 10, 1, 3, 0, 0, 1, TECHNIQUE_MAGIC, "炎の渦で敵を包みこむ。",
     "火属性の中級魔術。"},
    {SPELL_WATER_TORRENT, "ライン・シュテーク", 10, 2, 3, 0, 0, 2, TECHNIQUE_MAGIC, "激しい水流で敵を押し流す。",
     "水属性の中級魔術。"},
    {SPELL_STORM_BLADES, "シュトゥルム・メッサー", 10, 3, 3, 0, 0, 3, TECHNIQUE_MAGIC, "嵐の刃がまわりを切り裂く。",
     "風属性の中級魔術。"},
    {SPELL_EARTH_SHOCK, "ルード・エアード", 10, 4, 3, 0, 0, 4, TECHNIQUE_MAGIC, "大地をゆらして敵を打つ。",
     "土属性の中級魔術。"},
    {SPELL_WHITE_WINGS, "ヴァイス　フリューゲル", 0, 0, 0, WEAPON_RULE_STAFF_OR_SWORD, 0, 5, TECHNIQUE_PHYSICAL,
     "白い翼の光で敵を薙ぎ払う。", "聖属性の技。杖か剣が必要。"},
    {SPELL_JET_BLACK, "漆黒", 0, 0, 0, 0, 0, 6, TECHNIQUE_MAGIC, "漆黒の闇で敵を包む。", "闇属性の詠唱魔術。"},
    {SPELL_SUNSHINE, "ゾンネンシャイネン", 20, 2, 5, 3, 5, 9, TECHNIQUE_MAGIC, "太陽の光をあたり一面に降らせる。",
     "詠唱の必要な星魔術。"},
    {SPELL_VOLCANO, "ヴルカーン", 16, 1, 3, 0, 0, 1, TECHNIQUE_MAGIC, "足もとから火柱を噴き上げる。",
     "火属性の上級魔術。詠唱が必要。"},
    {SPELL_DOWNPOUR, "ローレライ・ライム", 16, 2, 2, 0, 0, 2, TECHNIQUE_MAGIC, "あたり一面に激しい雨を降らせる。",
     "水属性の上級魔術。詠唱が必要。"},
    {SPELL_LIFE_WIND, "レーベン・ハオホ", 20, 3, 5, 0, 0, 3, TECHNIQUE_MAGIC, "命の風で傷を癒し、魔物を森へ帰す。",
     "風属性の上級魔術。詠唱が必要。"},
    {SPELL_IRON_STRIKE, "アイゼルン・シュテーク", 16, 4, 1, 0, 0, 4, TECHNIQUE_MAGIC, "鉄の杭を地面から突き上げる。",
     "土属性の上級魔術。詠唱が必要。"},
    {SPELL_SHINING_HORIZON, "シャイネン・ホリツォント", 0, 0, 0, WEAPON_RULE_STAFF_OR_SWORD, 0, 5,
     TECHNIQUE_PHYSICAL, "地平を照らす光で敵を打つ。", "聖属性の奥義。杖か剣が必要。"},
    {SPELL_BLACK_CLAW, "絶黒爪", 0, 0, 0, 0, 0, 6, TECHNIQUE_MAGIC, "闇の爪で敵を引き裂く。",
     "闇属性の詠唱魔術。"},
    {SPELL_EXPLOSION, "エクスプロディーレン", 36, 0, 0, WEAPON_RULE_STAFF_OR_ROD, 0, 9, TECHNIQUE_MAGIC,
     "星が砕けるほどの大爆発を起こす。", "杖かロッドが必要な星魔術。"},
    {SPELL_BUTT_STRIKE, "石突", 0, 0, 0, WEAPON_RULE_STAFF_OR_ROD, 0, 0, TECHNIQUE_PHYSICAL,
     "杖の石突で鋭く突く。", "杖かロッドの技。"},
    {SPELL_HEAVY_BLOW, "強打", 0, 0, 0, WEAPON_RULE_NOT_SWORD, 0, 0, TECHNIQUE_PHYSICAL, "力をこめて打ちすえる。",
     "杖、ロッド、ハンマーの技。"},
    {SPELL_FULL_FORCE, "渾身撃", 0, 0, 0, WEAPON_RULE_HAMMER, 0, 0, TECHNIQUE_PHYSICAL, "全身の力でたたきつける。",
     "ハンマーの技。"},
    {SPELL_DRAGON_SLASH, "回生竜咆斬", 0, 0, 0, WEAPON_RULE_SWORD, 0, 0, TECHNIQUE_PHYSICAL,
     "竜の咆哮のような一太刀。", "剣の奥義。"},
    {SPELL_FLASH_CUT, "一閃", 0, 0, 0, WEAPON_RULE_SWORD, 0, 0, TECHNIQUE_PHYSICAL, "目にもとまらぬ速さで切る。",
     "剣の技。"},
    {SPELL_SPIN_ATTACK, "回転撃", 0, 0, 0, WEAPON_RULE_HAMMER, 0, 0, TECHNIQUE_PHYSICAL, "回りながらまわりを打つ。",
     "ハンマーの技。"},
    {SPELL_DOUBLE_HIT, "２連撃", 0, 0, 0, WEAPON_RULE_STAFF_OR_SWORD, 0, 0, TECHNIQUE_PHYSICAL, "続けて二度打つ。",
     "杖か剣の技。"},
    {SPELL_TRIPLE_HIT, "３連撃", 0, 0, 0, WEAPON_RULE_STAFF_OR_SWORD, 0, 0, TECHNIQUE_PHYSICAL, "続けて三度打つ。",
     "杖か剣の技。"},
    {SPELL_QUADRUPLE_HIT, "４連撃", 0, 0, 0, WEAPON_RULE_SWORD, 0, 0, TECHNIQUE_PHYSICAL, "続けて四度切る。",
     "剣の技。"},
};

// ---- helpers --------------------------------------------------------------------------

void answer_text(const char* name, const char* line1, const char* line2) {
  // Only pointers are stored; the strings are table literals or the constants above, so they
  // outlive the lookup.
  lookup_result.text = name;
  lookup_result.line1 = line1;
  lookup_result.line2 = line2;
}

// Exact-id match used for weapon text; the loop keeps scanning and returns the last match, or
// nullptr when none.
const WeaponRow* find_weapon_row(int32_t id) {
  const WeaponRow* found = nullptr;
  for (const WeaponRow& w : weapon_rows)
    if (w.id == id) found = &w;
  return found;
}

// The stats and resistances of a weapon answer for its ten ids.
const WeaponRow* find_weapon_range(int32_t id) {
  // Range match used for stats and resistances. For example, id 527 falls in 520..529 and returns
  // the row with id 520.
  const WeaponRow* found = nullptr;
  for (const WeaponRow& w : weapon_rows)
    if (id >= w.id && id <= w.id + 9) found = &w;
  return found;
}

// Exact-id match; nullptr when the id is in no armour row, which also covers 0 and every weapon
// id.
const ArmorRow* find_armor_row(int32_t id) {
  const ArmorRow* found = nullptr;
  for (const ArmorRow& a : armor_rows)
    if (a.id == id) found = &a;
  return found;
}

// Exact-id match for spells; nullptr gives the EMPTY name and the default parameters.
const SpellRow* find_spell_row(int32_t id) {
  const SpellRow* found = nullptr;
  for (const SpellRow& s : spell_rows)
    if (s.id == id) found = &s;
  return found;
}

// The nine modifiers of one equipment id added into `sums`.
void add_resistances(int32_t id, int32_t* sums) {
  // Uses the shared scratch_values buffer, which must hold at least nine values; its contents are
  // overwritten on every call.
  int32_t* s = scratch_values;
  get_equipment_resistances(id, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8]);
  // Adds rather than assigns, so the caller zeroes `sums` once before adding all the slots of a
  // set.
  for (int i = 0; i < 9; ++i) sums[i] += s[i];
}

// The weapon values of a set: the spare slots first, so that the weapon in
// hand sets attack, magic and attribute; every weapon adds its weight.
void sum_weapon_stats(int32_t weapon, int32_t spare1, int32_t spare2, int32_t* attack, int32_t* magic,
                      int32_t* attribute, int32_t* weight) {
  *attack = *magic = *attribute = *weight = 0;
  // get_weapon_stats zeroes and then sets attack, magic and attribute on every call. Because the
  // hand weapon comes last, its values win, and an empty hand leaves all three at zero even when
  // spares are held.
  const int32_t order[3] = {spare2, spare1, weapon};
  for (int32_t id : order) {
    // Weight goes through a local because get_weapon_stats overwrites its out values; summing the
    // local gives the total. For example, hand 260 (5) plus spare 300 (10) gives 15.
    int32_t w = 0;
    get_weapon_stats(id, attack, magic, attribute, &w);
    *weight += w;
  }
  // The total weight is never reported below -9.
  if (*weight < -9) *weight = -9;
}

// A wide item: `width` cells of one row centred on the first middle cell
// (row by row, left to right) where all of them are empty.
bool place_wide(int32_t code, int width) {
  // width / 2 is 2 for the five-cell items and 1 for the three-cell items, so the item code sits
  // in the middle cell with fillers on both sides.
  const int half = width / 2;
  for (int r = 0; r < BAG_ROWS; ++r)
    for (int c = half; c < BAG_COLUMNS - half; ++c) {
      // Taking the row start lets row[c + k] index cells within that row of the flat bag array.
      int32_t* row = &item_bag[r * BAG_COLUMNS];
      bool free = true;
      // Every cell from c - half to c + half must be 0. The first fitting position in row-major
      // order is used.
      for (int k = -half; k <= half; ++k) free = free && row[c + k] == 0;
      if (!free) continue;
      // Writes the item code into the middle cell and filler codes around it; remove_item clears
      // only the cell holding the code.
      row[c] = code;
      row[c - 1] = BAG_FILLER_LEFT;
      row[c + 1] = BAG_FILLER_RIGHT;
      // Only five-cell items get the outer fillers; a three-cell item occupies c - 1..c + 1.
      if (half == 2) {
        row[c - 2] = BAG_FILLER_FAR_LEFT;
        row[c + 2] = BAG_FILLER_FAR_RIGHT;
      }
      return true;
    }
  // A full bag, or one whose free cells are too scattered, returns false with the bag unchanged.
  return false;
}

}  // namespace

// ---- texts and stats ------------------------------------------------------------------

void get_item_text(int32_t family, int32_t digit) {
  // Rebuilds the item id from family and digit; for example, family 1 with digit 4 is id 14, which
  // falls in 10..19.
  const int32_t id = family * 10 + digit;
  // Defaults first so an id with no row still reports a name, two lines, price 150 and a rank
  // flag.
  answer_text(EMPTY_NAME, BLANK_LINE, BLANK_LINE);
  lookup_result.value = 150;
  // With no row, the flag is derived from the family alone: the sandwich family and every family
  // from ITEM_FAMILY_JUNK up count as VARIANT, all others as RANKED.
  lookup_result.extra = (family == ITEM_FAMILY_SANDWICH || family >= ITEM_FAMILY_JUNK) ? VARIANT : RANKED;
  // Scans all rows without stopping, so a matching row replaces the defaults.
  for (const ItemRow& row : item_rows) {
    if (id < row.first || id > row.last) continue;
    answer_text(row.name, row.line1, row.line2);
    lookup_result.value = row.price;
    lookup_result.extra = row.rank_flag;
  }
}

void get_weapon_text(int32_t id, int32_t* equipment_class) {
  // Lets callers pass null when they need only the text, price and model.
  int32_t unused_class = 0;
  if (!equipment_class) equipment_class = &unused_class;
  *equipment_class = WEAPON_NONE;
  answer_text(NO_EQUIPMENT_NAME, BLANK_LINE, BLANK_LINE);
  // A weapon id without an exact row reports price 10 and model 0, while the empty slot 0 reports
  // model -1.
  lookup_result.price = 10;
  lookup_result.value = id == 0 ? -1 : 0;
  // Exact id only: for 263 the text stays at the no-equipment default even though get_weapon_stats
  // finds row 260.
  if (const WeaponRow* w = find_weapon_row(id)) {
    *equipment_class = w->equipment_class;
    answer_text(w->name, w->line1, w->line2);
    lookup_result.price = w->price;
    lookup_result.value = w->model;
  }
}

void get_armor_text(int32_t id, int32_t* equipment_class) {
  // Null pointer allowed, as in get_weapon_text.
  int32_t unused_class = 0;
  if (!equipment_class) equipment_class = &unused_class;
  *equipment_class = ARMOR_NONE;
  answer_text(NO_EQUIPMENT_NAME, BLANK_LINE, BLANK_LINE);
  lookup_result.price = 10;
  // Unlike weapons, armour reports -1 for both 0 and any other id without a row.
  lookup_result.value = -1;
  if (const ArmorRow* a = find_armor_row(id)) {
    *equipment_class = a->equipment_class;
    answer_text(a->name, a->line1, a->line2);
    lookup_result.price = a->price;
    lookup_result.value = a->model;
  }
}

// Each call resets all four outputs before filling them, so an id outside every weapon range
// yields zeros. sum_weapon_stats relies on this reset.
void get_weapon_stats(int32_t id, int32_t* attack, int32_t* magic, int32_t* attribute, int32_t* weight) {
  *attack = *magic = *attribute = *weight = 0;
  if (const WeaponRow* w = find_weapon_range(id)) {
    *attack = w->attack;
    *magic = w->magic;
    *attribute = w->attribute;
    *weight = w->weight;
  }
}

void get_equipment_resistances(int32_t id, int32_t* r0, int32_t* r1, int32_t* r2, int32_t* r3, int32_t* r4,
                               int32_t* r5, int32_t* r6, int32_t* r7, int32_t* r8) {
  // Pointer table so the nine outputs can be filled in one loop; none of the nine pointers may be
  // null.
  int32_t* const out[9] = {r0, r1, r2, r3, r4, r5, r6, r7, r8};
  const int16_t* mods = nullptr;
  // A weapon range match is taken first, and an armour exact match replaces it.
  if (const WeaponRow* w = find_weapon_range(id)) mods = w->resistances;
  if (const ArmorRow* a = find_armor_row(id)) mods = a->resistances;
  // An id found in neither table, including 0, writes nine zeros.
  for (int i = 0; i < 9; ++i) *out[i] = mods ? mods[i] : 0;
}

// Returns true for any id inside an item row's range; gaps such as 53..56 return false.
bool item_exists(int32_t id) {
  for (const ItemRow& row : item_rows)
    if (id >= row.first && id <= row.last) return true;
  return false;
}

// Weapons count for the whole id..id+9 range, armour only for its exact id.
bool equipment_exists(int32_t id) { return find_weapon_range(id) != nullptr || find_armor_row(id) != nullptr; }

// ---- equipment sums -------------------------------------------------------------------

void recompute_equipment_stats(void) {
  // Must be zeroed here because add_resistances only adds into the sums.
  for (int32_t& r : equipment_resistances) r = 0;
  // Six worn slots, weapons included, contribute resistances. Weapons contribute through their
  // ranges, so a ranked weapon id counts like its base row.
  const int worn[6] = {EQUIP_WEAPON, EQUIP_SPARE_WEAPON_1, EQUIP_SPARE_WEAPON_2,
                       EQUIP_CLOTHES, EQUIP_HAT,            EQUIP_EARRING};
  for (int slot : worn) add_resistances(equipment[slot], equipment_resistances);
  // Writes the global attack, magic, attribute and weight; any later code that reads them must run
  // after this call.
  sum_weapon_stats(equipment[EQUIP_WEAPON], equipment[EQUIP_SPARE_WEAPON_1], equipment[EQUIP_SPARE_WEAPON_2],
                   &weapon_attack, &weapon_magic, &weapon_attribute, &equipment_weight);
}

// Computes the same sums as recompute_equipment_stats for a proposed set, without touching the
// worn equipment or the global sums.
void preview_equipment_stats(int32_t weapon, int32_t spare1, int32_t spare2, int32_t clothes, int32_t hat,
                             int32_t earring) {
  // The preview shares equipment_compare.resistances with snapshot_equipment_stats, so whichever
  // of the two runs later decides what that array holds.
  EquipmentCompare& c = equipment_compare;
  for (int32_t& r : c.resistances) r = 0;
  const int32_t set[6] = {weapon, spare1, spare2, clothes, hat, earring};
  for (int32_t id : set) add_resistances(id, c.resistances);
  sum_weapon_stats(weapon, spare1, spare2, &c.preview_attack, &c.preview_magic, &c.preview_attribute,
                   &c.preview_weight);
}

// Copies the current global sums into the snapshot fields and overwrites the shared resistance
// array with the worn values, replacing any earlier preview resistances.
void snapshot_equipment_stats(void) {
  EquipmentCompare& c = equipment_compare;
  c.snapshot_attack = weapon_attack;
  c.snapshot_magic = weapon_magic;
  c.snapshot_attribute = weapon_attribute;
  c.snapshot_weight = equipment_weight;
  for (int i = 0; i < 9; ++i) c.resistances[i] = equipment_resistances[i];
}

// ---- the bag --------------------------------------------------------------------------

void add_item(int32_t code) {
  // Result is reported through scratch_flag, 1 when placed and 0 when the bag has no room.
  bool placed = false;
  // Codes 3800..3850 take five cells and 3851..3900 take three; every other code takes one cell.
  if (code >= 3800 && code <= 3850) {
    placed = place_wide(code, 5);
  } else if (code >= 3851 && code <= 3900) {
    placed = place_wide(code, 3);
  } else {
    // Single-cell items go into the first empty cell in index order; the loop stops once placed.
    for (int i = 0; i < BAG_CELLS && !placed; ++i)
      if (item_bag[i] == 0) {
        item_bag[i] = code;
        placed = true;
      }
  }
  // The flag is the only result of this call: a failed add leaves the bag unchanged and writes 0.
  scratch_flag = placed ? 1 : 0;
}

int32_t remove_item(int32_t code) {
  // An empty cell already holds nothing: removing "nothing" empties no cell.
  if (code == 0) return 0;
  // Clears only the first cell holding the code and returns 1, or 0 if the code is not in the bag;
  // fillers next to a wide item are left in place.
  for (int i = 0; i < BAG_CELLS; ++i)
    if (item_bag[i] == code) {
      item_bag[i] = 0;
      return 1;
    }
  return 0;
}

// Finds the first bag cell holding any id from first to first + 9 and reports the cell index and
// last digit.
void find_item_family(int32_t first, int32_t* cell, int32_t* digit) {
  *cell = -1;
  for (int i = 0; i < BAG_CELLS; ++i) {
    const int32_t v = item_bag[i];
    // Both bounds are inclusive, so first should be a family's base id, for example 210 for
    // 210..219.
    if (v < first || v > first + 9) continue;
    *cell = i;
    *digit = v - 10 * (int32_t)(v * 0.1);
    return;
  }
}

// Totals the rank plus one of every matching bag item, so ranks 0 and 2 give 1 + 3 = 4.
void count_holy_dark_items(int32_t type, float* total) {
  *total = 0.0f;
  // Type 5 reads the 650..659 family and type 6 reads 660..669, matching the holy and dark icon
  // numbers in the spell table; any other type reports 0.
  const int32_t first = type == 5 ? 650 : type == 6 ? 660 : -1;
  if (first < 0) return;
  for (int32_t v : item_bag)
    if (v >= first && v <= first + 9) *total += (float)(v - first + 1);
}

// ---- spells ---------------------------------------------------------------------------

void is_spell_learned(int32_t id, int32_t* flag) {
  *flag = 0;
  // Scans every entry with no early exit; the flag is 1 if any entry equals id.
  for (int i = 0; i < LEARNED_SPELL_ENTRIES; ++i)
    if (learned_spells[i] == id) *flag = 1;
}

void learn_spell(int32_t id) {
  // The list holds bytes: an id that does not fit one would be stored as another spell.
  if (id <= 0 || id > 255) return;
  // A spell already in the list is not added twice.
  for (int i = 0; i < LEARNED_SPELL_ENTRIES; ++i)
    if (learned_spells[i] == id) return;
  // Takes the first zero entry; when no entry is free, the spell is silently not recorded.
  for (int i = 0; i < LEARNED_SPELL_ENTRIES; ++i)
    if (learned_spells[i] == 0) {
      learned_spells[i] = (uint8_t)id;
      return;
    }
}

// Unknown ids report the EMPTY name with blank lines, as items do.
void get_spell_text(int32_t id) {
  answer_text(EMPTY_NAME, BLANK_LINE, BLANK_LINE);
  if (const SpellRow* s = find_spell_row(id)) answer_text(s->name, s->line1, s->line2);
}

// The outputs are in a different order from the row fields (icon comes before the minimums), so
// callers must pass pointers in this order.
void get_spell_params(int32_t id, int32_t* cost, int32_t* element1, int32_t* element2_or_rule, int32_t* icon,
                      int32_t* minimum1, int32_t* minimum2, int32_t* type) {
  *cost = *element1 = *element2_or_rule = *minimum1 = *minimum2 = 0;
  *icon = -1;
  *type = TECHNIQUE_MAGIC;
  // Every output is reset first, so an unknown id yields cost 0, icon -1 and type TECHNIQUE_MAGIC.
  if (const SpellRow* s = find_spell_row(id)) {
    *cost = s->cost;
    *element1 = s->element1;
    *minimum1 = s->minimum1;
    *element2_or_rule = s->element2_or_rule;
    *minimum2 = s->minimum2;
    *icon = s->icon;
    *type = s->type;
  }
}

// ---- spirit stones --------------------------------------------------------------------

void pick_up_spirit_stone(void) {
  // Reads the object on the cell the heroine stands on; only codes 21..24 are treated as stones.
  const int32_t o = get_cell_object(player_cell_x, player_cell_z);
  // Any other object, including an empty cell, returns without any change.
  if (o < 21 || o > 24) return;
  int32_t carried = 0;
  // Counts the stones held from STONE_WHITE to STONE_EARTH; the STONE_LIMIT entry is the cap, not
  // a stone count.
  for (int i = STONE_WHITE; i <= STONE_EARTH; ++i) carried += spirit_stones[i];
  // Picking up is allowed only while the count is below the cap. For example, a cap of 3 with 3
  // held takes the else branch.
  if (carried < spirit_stones[STONE_LIMIT]) {
    // Object 21 raises entry 1 and object 24 raises entry 4; the cell is then cleared.
    spirit_stones[o - 20] += 1;
    set_cell_object(player_cell_x, player_cell_z, 0);
  } else {
    // With no room, the stone stays but the cell object becomes its code less ten (21 becomes 11),
    // so this cell no longer matches 21..24.
    set_cell_object(player_cell_x, player_cell_z, o - 10);
  }
}
