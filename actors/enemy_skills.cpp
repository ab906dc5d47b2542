// Enemy skills: what each special enemy does when one of its active skills
// fires (zones, projectiles, effect models, messages), which entry it prefers
// this turn, and the names of all skills.
#include "actors/enemy_skills.h"

#include <cstdio>
#include <cstdlib>

#include "actors/attack_zones.h"
#include "actors/effect_models.h"
#include "actors/enemy_slots.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/popups.h"
#include "platform/kit.h"

namespace {

// ---- names ---------------------------------------------------------------------------

struct SkillText {
  // Matched against the id that get_enemy_skill_text passes in, after any charge or rest state has
  // been reduced to its base.
  int16_t id;
  const char* name;
  const char* line1;
  const char* line2;
};

// Ids are unique here, so the lookup loop finds at most one row, and ids missing from the table
// fall back to "EMPTY".
const SkillText skill_texts[] = {
    {1, "鈍足攻撃", "動きが遅く、攻撃の前に隙がある。", "　"},
    {2, "打撃攻撃", "隣のマスを殴りつける。", "　"},
    {3, "先制攻撃", "近づいた相手に先に手を出す。", "　"},
    {4, "２連撃", "一度に二回攻撃する。", "　"},
    {5, "当て身", "相手がマスを離れると攻撃をやめる。", "　"},
    {6, "突進", "勢いよく突っ込んでくる。", "　"},
    {7, "相殺", "攻撃を打ち消す。", "　"},
    {10, "予知", "相手の動いた先を狙う。", "　"},
    {12, "索敵", "遠くからでも相手に気づく。", "　"},
    {13, "逃走", "相手から逃げ回る。", "　"},
    {14, "ワープ移動", "離れたマスへ瞬時に移る。", "　"},
    {15, "仲間呼び", "仲間を呼び寄せる。", "　"},
    {16, "精霊石破壊", "行く手の精霊石を壊す。", "　"},
    {17, "追加効果", "攻撃に状態異常が付く。", "　"},
    {18, "ＨＰドレイン", "与えた傷の分だけ回復する。", "　"},
    {19, "クリティカル", "ときどき強烈な一撃を放つ。", "　"},
    {20, "低ジャンプ", "一段までしか登れない。", "　"},
    {21, "ハイジャンプ", "高い段差も跳び越える。", "　"},
    {22, "Ｓサイズ", "小さな体。", "　"},
    {23, "Ｌサイズ", "大きな体。", "　"},
    {24, "移動不可", "その場から動かない。", "　"},
    {25, "段差攻撃", "高さの違う相手にも届く。", "　"},
    {26, "スピアー", "二マス先まで突く。", "　"},
    {29, "防御", "身を守り、傷を減らす。", "　"},
    {30, "マジック", "魔法を使う。", "　"},
    {31, "詠唱魔法", "二ターン唱えてから放つ。", "　"},
    {32, "大魔法", "三ターン唱えてから放つ。", "　"},
    {33, "ブレス", "息を吐きかける。", "　"},
    {35, "地相回復・火", "火の地相で回復する。", "　"},
    {36, "地相回復・水", "水の地相で回復する。", "　"},
    {37, "地相回復・風", "風の地相で回復する。", "　"},
    {38, "地相回復・土", "土の地相で回復する。", "　"},
    {39, "融合", "仲間と一つになる。", "　"},
    {40, "シングルショット", "弾を撃ち、一ターン休む。", "　"},
    {41, "連射", "毎ターン弾を撃つ。", "　"},
    {42, "弾幕ブレス", "三つの火の弾を毎ターン吐く。", "　"},
    {46, "コール", "呼び声で仲間を集める。", "　"},
    {47, "触手", "一ターン溜めて触手で打つ。", "　"},
    {49, "カード", "カードの力を使う。", "　"},
};

// Entries in a charge or rest state that the text table answers with their base.
const int16_t skill_state_values[] = {114, 115, 133, 140, 142, 147, 149, 215,  233,
                                      249, 913, 931, 932, 949, 1031, 1032, 1132};

// ---- one call's context ----------------------------------------------------------------

struct SkillCall {
  // Index into the per-slot enemy arrays (enemy_skills, enemy_attack, enemy_hp, enemy_kind);
  // use_enemy_skill range-checks it before any SkillCall is built.
  int32_t slot;
  int32_t ex, ez;   // the enemy's cell
  int32_t tx, tz;   // the target cell
  float height;     // the enemy's height
  float wx, wz;     // the enemy's world position
  // The value handed back through use_enemy_skill: run_skill starts it at 1, paths where the skill
  // does not go off set it to 0, and the card-charging paths set it to 2.
  int32_t result;
};

// Keeps v in lo..hi; lo is checked first, so if lo > hi the result is lo.
int32_t clamp_to(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Pulls the target into the square of radius n around the enemy. With the enemy on (10, 10),
// target (20, 5) and n = 7, the target becomes (17, 5).
void clamp_target(SkillCall& c, int32_t n) {
  c.tx = clamp_to(c.tx, c.ex - n, c.ex + n);
  c.tz = clamp_to(c.tz, c.ez - n, c.ez + n);
}

// Lays one attack zone at the enemy's height plus raise; only ground_thunder's neighbours and the
// second ring of case 81 use a non-zero raise.
void zone(const SkillCall& c, int32_t kind, int32_t x, int32_t z, int32_t timer, int32_t damage,
          int32_t attribute, float reach, float raise = 0.0f) {
  add_attack_zone(kind, x, z, c.height + raise, timer, damage, (int8_t)attribute, reach);
}

// Fires from the enemy's own world position; dz shifts only the start on z, which case 101 uses to
// stagger its six shots.
void shot(const SkillCall& c, int32_t kind, float raise, int32_t damage, int32_t direction,
          int32_t attribute, float dz = 0.0f) {
  fire_projectile(kind, c.wx, c.height + raise, c.wz + dz, damage, direction, attribute);
}

// Both say and tell overwrite lookup_result.text, so a later say in the same call replaces an
// earlier message's text.
void say(const char* name) {
  lookup_result.text = name;
  show_alert_message();
}

void tell(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// A later call in the same skill overwrites the earlier length, so spirit_feast's first-use
// shake(32) replaces its shake(8).
void shake(int32_t frames) {
  screen_shake_kind = 1;
  screen_shake_frames = frames;
}

// Starts the card model only while effect_model_b is idle (kind 0), so a card used while the model
// still plays does not restart it.
void card_model(const SkillCall& c) {
  if (effect_model_b.kind == 0) start_effect_model_b(80, c.wx, c.height + 2.5f, c.wz);
}

// Result 2 plus the card sound and model; the caller adds the skill name itself.
void card_charge(SkillCall& c) {
  c.result = 2;
  sound_effect_request = SE_MIUMAGIC;
  card_model(c);
}

// Also true when the target is the enemy's own cell, which makes blast and spirit_trumpet pick
// their orthogonal pattern.
bool shares_line(const SkillCall& c) { return c.tx == c.ex || c.tz == c.ez; }
// Chebyshev distance: diagonal steps count as one, so within(c, 1) covers all eight neighbours.
bool within(const SkillCall& c, int32_t n) {
  return std::abs(c.tx - c.ex) <= n && std::abs(c.tz - c.ez) <= n;
}
// Exactly two cells away along a row or a column, e.g. (+2, 0) or (0, -2), but not (2, 1).
bool two_straight(const SkillCall& c) {
  const int32_t dx = c.tx - c.ex, dz = c.tz - c.ez;
  return (dx == 0 && std::abs(dz) == 2) || (dz == 0 && std::abs(dx) == 2);
}

// The eight neighbours of a cell, in the order the stone breaker strikes them.
const int8_t ring8[8][2] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Four zones on the orthogonal neighbours (when the target shares a line)
// or on the diagonal ones, timers 10..13; `outer` adds the ring two cells out.
void blast(const SkillCall& c, int32_t kind, int32_t attribute, int32_t inner, int32_t outer_damage,
           bool outer) {
  // Both patterns list four cells, and a cell's index k sets its timer to 10 + k.
  static const int8_t cross[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static const int8_t diagonal[4][2] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
  // Aims along the target's line when the target shares a row or column, otherwise along the
  // diagonals.
  const int8_t(*ring)[2] = shares_line(c) ? cross : diagonal;
  // With outer set, a second ring at distance 2 is laid with outer_damage, giving eight zones;
  // without it only four.
  for (int n = 1; n <= (outer ? 2 : 1); ++n)
    for (int k = 0; k < 4; ++k)
      zone(c, kind, c.ex + ring[k][0] * n, c.ez + ring[k][1] * n, 10 + k, n == 1 ? inner : outer_damage,
           attribute, 450.0f);
}

// Diagonal neighbours and the cells two out in straight lines: the dark shock.
bool dark_shock(const SkillCall& c) {
  // Only a diagonal neighbour or a cell two straight out triggers the shock; any other target
  // returns false and lays no zone, which callers treat as a cancel.
  const int32_t dx = c.tx - c.ex, dz = c.tz - c.ez;
  if (!((std::abs(dx) == 1 && std::abs(dz) == 1) || two_straight(c))) return false;
  static const int8_t cells[8][2] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  // k % 4 gives the diagonal and the straight cell at the same index the same timer, 10..13.
  for (int k = 0; k < 8; ++k) zone(c, 116, c.ex + cells[k][0], c.ez + cells[k][1], 10 + k % 4, 10, 6, 750.0f);
  return true;
}

// Cell to world coordinate, 600 per cell and 9000 per room, less 4200. Cell 15 in room 0 gives
// 4800, and in room 1 gives -4200.
float cell_world(int32_t cell, int32_t room) { return (float)cell * 600.0f - (float)room * 9000.0f - 4200.0f; }

void thunder_maelstrom(const SkillCall& c) {
  // 24 shots, directions 0, 15, 30 and so on; even steps carry attribute 2, odd steps attribute 8.
  for (int i = 0; i < 12; ++i) {
    shot(c, 33, 50.0f, 10, 30 * i, 2);
    shot(c, 33, 50.0f, 10, 30 * i + 15, 8);
  }
  sound_effect_request = SE_ICE;
}

void moon_blaster(const SkillCall& c) {
  // Ten shots all on direction 0, with damage 1 to 10 taken from the loop index.
  for (int i = 1; i <= 10; ++i) shot(c, 200, 350.0f, i, 0, 8);
  sound_effect_request = SE_BEEMMIU;
}

// Key 8 needs the target within one cell and adds the name, card sound and model; key 18 fires
// regardless of range and shows nothing.
void centuria_impact(SkillCall& c, int32_t key, int32_t count, int32_t damage) {
  // The caller has already set result to 0, so an out-of-range key 8 reports 0.
  if (key == 8 && !within(c, 1)) return;
  // count evenly spaced shots; with 12, 360 / 12 = 30 apart; integer division would leave a gap
  // for counts that do not divide 360.
  for (int i = 0; i < count; ++i) shot(c, 31, 250.0f, damage, (360 / count) * i, 0);
  sound_effect_request = SE_MGUNMIU;
  c.result = 2;
  if (key == 8) {
    say("センチュリアインパクト");
    sound_effect_request = SE_MIUMAGIC;
    card_model(c);
  }
}

// The research of the gold trial: one step per use, the skill list following it.
struct ResearchStep {
  // Row s + 1 is applied when the research stands at step s.
  int8_t step;  // the step reached
  const char* message;
  // Written into skill entry 8; 0 clears the entry.
  int8_t entry8;    // new entry 8, -1 unchanged
  int8_t entry6;    // new entry 6, -1 unchanged
  // Non-zero doubles enemy_attack for the slot, once, when the step is reached.
  uint8_t doubles;  // the attack doubles
};

const ResearchStep research_steps[] = {
    {1, "試練の思考能力が上がった！", -1, -1, 0},
    {2, "射撃スキルがパワーアップ！", 41, -1, 0},
    {3, "電撃弾が追加された！", -1, -1, 0},
    {4, "狙いが正確になった！", -1, -1, 0},
    {5, "射撃スキル破棄　魔法スキルに変更", 32, -1, 0},
    {6, "魔法タイプを変更", -1, -1, 0},
    {7, "魔法スキルを破棄！", 0, -1, 0},
    {8, "近接攻撃力が２倍になった！", -1, -1, 1},
    {9, "追加効果　睡眠が付いた！", -1, 17, 0},
    {10, "追加効果を　麻痺に変更！", -1, -1, 0},
    {11, "新たなカードを作成！", 49, -1, 0},
};

// The research step is saved in column 3 of object_state_table row 1596 and kept live in
// map_pp[7]; 11 is the last step.
enum { RESEARCH_ROW = 1596, RESEARCH_COLUMN = 3, RESEARCH_LAST = 11 };

int32_t saved_research_step(void) {
  // Clamps a stored value outside 0..11 before recall_research uses it.
  return clamp_to(object_state_table[RESEARCH_ROW][RESEARCH_COLUMN], 0, RESEARCH_LAST);
}

void advance_research(const SkillCall& c) {
  // map_pp[7] is also the first-use flag of spirit_feast, so the grand trial and the gold trial
  // read and write the same byte.
  const int32_t s = map_pp[7];
  // At the last step, or with a negative value, nothing changes and nothing is saved.
  if (s >= RESEARCH_LAST || s < 0) return;
  // With s = 4, only the row for step 5 applies: its message shows and entry 8 becomes 32.
  for (const ResearchStep& r : research_steps) {
    if (r.step != s + 1) continue;
    tell(r.message);
    if (r.entry8 >= 0) enemy_skills[c.slot][8] = r.entry8;
    if (r.entry6 >= 0) enemy_skills[c.slot][6] = r.entry6;
    if (r.doubles) enemy_attack[c.slot] *= 2;
  }
  // Advances both the live step and the saved copy so recall_research can restore it later.
  map_pp[7] = (int8_t)(s + 1);
  object_state_table[RESEARCH_ROW][RESEARCH_COLUMN] = s + 1;
}

// Replays all saved steps at once: entry 8 takes the value of the highest threshold reached, entry
// 6 changes from step 9 on, and attack doubles once from step 8.
void recall_research(const SkillCall& c) {
  card_model(c);
  sound_effect_request = SE_MIUMAGIC;
  tell("これまでの変化の過程を省略！");
  const int32_t n = saved_research_step();
  map_pp[7] = (int8_t)n;
  if (n >= 11) enemy_skills[c.slot][8] = ESKILL_CARD;
  else if (n >= 7) enemy_skills[c.slot][8] = 0;
  else if (n >= 5) enemy_skills[c.slot][8] = ESKILL_GREAT_MAGIC;
  if (n >= 9) enemy_skills[c.slot][6] = ESKILL_ADDED_EFFECT;
  // Attack doubles on every call that finds step 8 or later saved, on top of whatever it already
  // holds.
  if (n >= 8) enemy_attack[c.slot] *= 2;
}

// The feast of spirits: every spirit in the hall rises as an orb, then six rounds of orbs.
void spirit_feast(const SkillCall& c) {
  // Scans x 15..29 and z 15..44 of the current room for objects OBJ_GATHERED_SPIRIT + 1 to + 4.
  sound_effect_request = SE_TAMA_W;
  for (int32_t x = 15; x <= 29; ++x)
    for (int32_t z = 15; z <= 44; ++z) {
      const int32_t o = get_cell_object(x, z);
      if (o < OBJ_GATHERED_SPIRIT + 1 || o > OBJ_GATHERED_SPIRIT + 4) continue;
      // Raw objects 11 and 13 take projectile kind 110 and the others 111; the attribute is the
      // offset 1..4.
      const int32_t kind = (o == 11 || o == 13) ? 110 : 111;
      fire_projectile(kind, cell_world(x, current_room_x), 150.0f, cell_world(z, current_room_z), 16, 0,
                      o - OBJ_GATHERED_SPIRIT);
      // A spirit stays on its cell when no orb could carry it.
      if (scratch_result != 1) continue;
      // The spirit is removed only when fire_projectile reports success in scratch_result.
      set_cell_object(x, z, 0);
      sound_effect_request = SE_MIUMAGIC;
    }
  shake(8);
  // Six pairs at 60 apart, the second of each pair offset by 30 with random damage; each shot
  // draws its own random attribute.
  for (int i = 0; i < 6; ++i) {
    shot(c, 112, 250.0f, 16, 60 * i, 1 + GetRandomUpTo(3));
    const int32_t damage = 5 + GetRandomUpTo(45);
    shot(c, 113, 250.0f, damage, 60 * i + 30, 1 + GetRandomUpTo(3));
  }
  // The first use flips map_pp[7] from 0 to 1; later uses skip the stronger shake and the message.
  if (map_pp[7] == 0) {
    map_pp[7] = 1;
    shake(32);
    sound_effect_request = SE_BEAM4;
    tell("精霊たちが　ざわめき始めた");
  }
}

// Three fire zones (attribute 1) and three water zones (attribute 2), each with damage 100 and
// reach 1350, fanning out toward the target; m is +1 or -1 for the direction.
void fire_and_water_swords(const SkillCall& c) {
  const int32_t x = c.ex, z = c.ez;
  struct Cell {
    int32_t x, z, kind, timer;
  };
  Cell f[3], w[3];
  // Target on the enemy's column. Enemy (10, 10) and target (10, 14) give m = 1: fire on (11, 11),
  // (10, 12), (9, 13) and water on (9, 11), (10, 12), (11, 13).
  if (c.tx == c.ex) {
    const int32_t m = c.tz >= c.ez ? 1 : -1;
    // In the straight cases the middle fire and water zones fall on the same cell with different
    // timers.
    f[0] = {x + m, z + m, 111, 10}, f[1] = {x, z + 2 * m, 111, 12}, f[2] = {x - m, z + 3 * m, 121, 16};
    w[0] = {x - m, z + m, 112, 11}, w[1] = {x, z + 2 * m, 112, 16}, w[2] = {x + m, z + 3 * m, 122, 17};
  } else if (c.tz == c.ez) {
    const int32_t m = c.tx >= c.ex ? 1 : -1;
    f[0] = {x + m, z - m, 111, 10}, f[1] = {x + 2 * m, z, 111, 12}, f[2] = {x + 3 * m, z + m, 121, 16};
    w[0] = {x + m, z + m, 112, 11}, w[1] = {x + 2 * m, z, 112, 16}, w[2] = {x + 3 * m, z - m, 122, 17};
  } else {
    const int32_t m = c.tz >= c.ez ? 1 : -1;
    f[0] = {x + m, z + m, 111, 10}, f[1] = {x + m, z + 2 * m, 111, 13}, f[2] = {x + m, z + 3 * m, 121, 16};
    w[0] = {x - m, z + m, 112, 11}, w[1] = {x - m, z + 2 * m, 112, 14}, w[2] = {x - m, z + 3 * m, 122, 17};
  }
  for (const Cell& k : f) zone(c, k.kind, k.x, k.z, k.timer, 100, 1, 1350.0f);
  for (const Cell& k : w) zone(c, k.kind, k.x, k.z, k.timer, 100, 2, 1350.0f);
  sound_effect_request = SE_GOU;
  shake(8);
}

// Three rings at distances 1..3, with damage 32, 24, 16 and reach 750, 450, 150 from the innermost
// out.
void spirit_trumpet(const SkillCall& c) {
  sound_effect_request = SE_BAJYOGON2;
  shake(16);
  const bool cross = shares_line(c);
  static const int8_t dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static const int8_t mirrored[4][2] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
  // Each ring rotates the four kinds by one, so a direction changes element per ring; kind - 110
  // gives the attribute 1..4.
  static const int8_t kinds[3][4] = {{111, 112, 113, 114}, {112, 113, 114, 111}, {113, 114, 111, 112}};
  static const int16_t damage[3] = {32, 24, 16};
  static const int16_t reach[3] = {750, 450, 150};
  for (int ring = 0; ring < 3; ++ring)
    for (int k = 0; k < 4; ++k) {
      const int8_t* d = cross ? dirs[k] : mirrored[k];
      const int32_t n = ring + 1;
      zone(c, kinds[ring][k], c.ex + d[0] * n, c.ez + d[1] * n, 10 + k, damage[ring], kinds[ring][k] - 110,
           (float)reach[ring]);
    }
}

void ground_thunder(const SkillCall& c) {
  // In rows up to 23, target columns 6 and 7 move to 5 and column 8 moves to 9 before anything is
  // laid.
  int32_t tx = c.tx, tz = c.tz;
  if (tz <= 23) {
    if (tx == 6 || tx == 7) tx = 5;
    else if (tx == 8) tx = 9;
  }
  zone(c, 149, tx, tz, 10, 25, 8, 1350.0f);
  sound_effect_request = SE_THUNDER2;
  // Ring of eight around the strike, damage 15; diagonals get timer 12 and straight cells timer
  // 10.
  for (const auto& d : ring8) zone(c, 180, tx + d[0], tz + d[1], d[0] != 0 && d[1] != 0 ? 12 : 10, 15, 8, 1350.0f);
  // At 500 HP or less, four more cells two out are struck and the other name is shown.
  if (enemy_hp[c.slot] <= 500) {
    say("真・地雷撃");
    static const int8_t far[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    for (const auto& d : far) zone(c, 180, tx + d[0], tz + d[1], 10, 15, 8, 1350.0f);
  } else {
    say("地雷撃");
  }
  shake(32);
}

void stone_break(SkillCall& c) {
  // Kinds 81, 86, 90 and 92 (mentor, necromancer, moon trial, fire trial) pierce in a line; every
  // other kind strikes all eight neighbours.
  const int32_t own = enemy_kind[c.slot];
  if (own == 81 || own == 86 || own == 90 || own == 92) {
    // run_skill set result to 0 before calling, so a target not exactly two straight out reports
    // 0.
    if (!two_straight(c)) return;
    // The midpoint of a two-cell straight line is the neighbour between, e.g. (10, 10) to (10, 12)
    // gives (10, 11).
    zone(c, 180, (c.ex + c.tx) / 2, (c.ez + c.tz) / 2, 10, enemy_attack[c.slot], 0, 750.0f);
    zone(c, 180, c.tx, c.tz, 10, enemy_attack[c.slot], 0, 750.0f);
    say("貫く");
  } else {
    // The diagonals take timers 10..13 and the straight cells repeat 10..13 in ring8 order.
    static const int8_t timers[8] = {10, 11, 12, 13, 10, 11, 12, 13};
    for (int k = 0; k < 8; ++k)
      zone(c, 180, c.ex + ring8[k][0], c.ez + ring8[k][1], timers[k], enemy_attack[c.slot], 0, 750.0f);
    say("精霊石破壊");
  }
  c.result = 1;
}

// The skill itself; false when (kind, key) has no rule at all.
bool run_skill(SkillCall& c, int32_t kind, int32_t key) {
  // Default result for every rule that fires; the branches below lower it to 0 or raise it to 2.
  c.result = 1;
  // Checked before the kind switch, so this key never reaches a per-kind rule.
  if (kind == STONE_BREAK_KIND && key == STONE_BREAK_KEY) {
    c.result = 0;
    stone_break(c);
    return true;
  }
  switch (kind) {
    // Nightmare.
    case 59:
      if (key != 7) return false;
      // Key 7 reaches up to seven cells; a farther target is pulled in.
      clamp_target(c, 7);
      zone(c, 132, c.tx, c.tz, 12, 5, 6, 1350.0f);
      say("悪夢");
      return true;
    // Grand trial: key 9 feast, key 8 wind and earth, key 7 swords.
    case 106:
      if (key == 9) {
        spirit_feast(c);
        say("精霊の宴");
      } else if (key == 8) {
        clamp_target(c, 7);
        zone(c, 124, c.tx, c.tz, 12, 100, 4, 150.0f);
        // Two earth zones at random offsets around the clamped target, which may land on the same
        // cell.
        for (int k = 0; k < 2; ++k) {
          const int32_t dx = GetRandomUpTo(2) - 1;
          const int32_t dz = GetRandomUpTo(2) - 1;
          zone(c, 123, c.tx + dx, c.tz + dz, 12, 100, 3, 1350.0f);
        }
        say("風の衣と土の盾");
      } else if (key == 7) {
        fire_and_water_swords(c);
        say("炎と水の剣");
      } else {
        return false;
      }
      return true;
    // Mentor: key 9 only.
    case 81:
      if (key != 9) return false;
      sound_effect_request = SE_BAJYOGON2;
      shake(12);
      // Four fire zones on the diagonal corners two cells out.
      for (int sx = -2; sx <= 2; sx += 4)
        for (int sz = -2; sz <= 2; sz += 4) zone(c, 111, c.ex + sx, c.ez + sz, 16, 12, 1, 1350.0f);
      for (const auto& d : ring8) zone(c, 180, c.ex + d[0], c.ez + d[1], 10, 14, 0, 450.0f);
      // The second ring repeats the first 300 higher with timer 14.
      for (const auto& d : ring8) zone(c, 180, c.ex + d[0], c.ez + d[1], 14, 14, 0, 450.0f, 300.0f);
      say("ドラゴニックダンス");
      return true;
    // Gold trial: key 8 changes with the research step in map_pp[7].
    case 100:
      if (key == 7) {
        recall_research(c);
        say("研究の記録");
      } else if (key == 8) {
        if (map_pp[7] == 5) {
          clamp_target(c, 3);
          zone(c, 133, c.tx, c.tz, 12, 10, 3, 450.0f);
          say("ウインドミル＋１");
        } else if (map_pp[7] == 6) {
          clamp_target(c, 3);
          zone(c, 149, c.tx, c.tz, 10, 10, 8, 6000.0f);
          say("ショックウエーブ＋２");
        } else if (map_pp[7] == 11) {
          thunder_maelstrom(c);
          say("サンダーメイルシュトロム");
        } else {
          // Only steps 5, 6 and 11 have a key 8 attack; at any other step the skill does not go
          // off.
          c.result = 0;
        }
      } else if (key == 9) {
        sound_effect_request = SE_MIUMAGIC;
        card_model(c);
        // Sound and model start even at the last step, where advance_research changes nothing.
        advance_research(c);
        say("アルケミックミューテーション");
      } else {
        return false;
      }
      return true;
    // Water doppelganger.
    case 73:
      if (key != 9) return false;
      thunder_maelstrom(c);
      say("サンダーメイルシュトロム");
      return true;
    // Curson.
    case 105:
      if (key == 8) {
        clamp_target(c, 7);
        zone(c, 134, c.tx, c.tz, 12, 24, 9, 1350.0f);
        for (const auto& d : ring8) zone(c, 111, c.tx + d[0], c.tz + d[1], 14, 8, 1, 1350.0f);
        say("メガバースト");
      } else if (key == 9 || key == 19) {
        for (int i = 0; i < 6; ++i) {
          shot(c, 37, 1350.0f, 8, 60 * i, 8);
          shot(c, 37, 1350.0f, 16, 60 * i + 20, 5);
          shot(c, 37, 1350.0f, 16, 60 * i + 40, 7);
        }
        sound_effect_request = SE_MGUNMIU;
        if (key == 9) {
          card_charge(c);
          say("インストゥルメンツ");
        }
      } else if (key == 7) {
        spirit_trumpet(c);
        say("精霊のトランペット");
      } else {
        return false;
      }
      return true;
    // Wind trial 1 and wind doppelganger share key 7; key 8 exists only for 97 and key 9 only for
    // 74.
    case 97:
    case 74:
      if (key == 7) {
        clamp_target(c, 7);
        zone(c, 132, c.tx, c.tz, 12, 1, 6, 1350.0f);
        say("ナハト・グロッケ");
      } else if (kind == 97 && key == 8) {
        for (int i = 0; i < 12; ++i) shot(c, 33, 50.0f, 5, 30 * i, 3);
        sound_effect_request = SE_ICE;
        say("ウイント・ハルフェ");
      } else if (kind == 74 && key == 9) {
        for (int i = 0; i < 12; ++i) {
          shot(c, 33, 50.0f, 32, 30 * i, 3);
          shot(c, 34, 50.0f, 32, 30 * i + 15, 6);
        }
        sound_effect_request = SE_ICE;
        say("ウイント・ハルフェ");
      } else {
        return false;
      }
      return true;
    // Wind trial 2.
    case 98:
      if (key == 8) {
        for (int i = 0; i < 12; ++i) {
          shot(c, 33, 50.0f, 10, 30 * i, 3);
          shot(c, 34, 50.0f, 10, 30 * i + 15, 3);
        }
        sound_effect_request = SE_ICE;
        say("ウイント・ハルフェ");
      } else if (key == 7) {
        for (int i = 0; i < 12; ++i) {
          shot(c, 31, 750.0f, 10, 30 * i, 5);
          shot(c, 35, 750.0f, 8, 30 * i + 15, 6);
        }
        sound_effect_request = SE_MIUMAGIC;
        shake(12);
        say("双子アタック！");
      } else if (key == 9) {
        clamp_target(c, 3);
        zone(c, 133, c.tx, c.tz, 12, 6, 3, 450.0f);
        say("ウインドミル");
      } else {
        return false;
      }
      return true;
    // Earth trial.
    case 101:
      if (key == 9) {
        sound_effect_request = SE_BAJYOGON2;
        shake(32);
        for (int row = 0; row < 4; ++row)
          for (int dx = -1; dx <= 1; ++dx) zone(c, 181, c.ex + dx, c.ez - 2 - row, 10 + row, 15, 4, 150.0f);
        say("ハント・ヘンマー");
      } else if (key == 8) {
        ground_thunder(c);
      } else if (key == 7) {
        // The six shots start 0, 50 and so on up to 250 lower on z.
        for (int i = 0; i < 6; ++i) shot(c, 36, 1200.0f, 8, 60 * i, 4, -50.0f * (float)i);
        say("大地のエネルギー弾");
      } else {
        return false;
      }
      return true;
    // Fire trial and fire doppelganger share key 7; 92 does 5 damage per shot, 72 does 50.
    case 92:
    case 72:
      if (key == 7) {
        for (int i = 0; i < 12; ++i) shot(c, 32, 400.0f, kind == 92 ? 5 : 50, 30 * i, 1);
        say("フォイアシュトレーメ");
      } else if (kind == 92 && key == 8) {
        clamp_target(c, 3);
        zone(c, 131, c.tx, c.tz, 12, 10, 1, 450.0f);
        say("ヴルカーン");
      } else if (kind == 92 && (key == 9 || key == 19)) {
        for (int i = 1; i <= 6; ++i) shot(c, 200, 300.0f, i, 0, 1);
        if (key == 9) {
          c.result = 2;
          card_model(c);
          say("アグニッシュブラスト");
        }
        sound_effect_request = SE_GOU;
      } else {
        return false;
      }
      return true;
    // From here on, kinds 28, 43, 40, 45, 41 and 96 ignore the key.
    case 28:
      clamp_target(c, 2);
      zone(c, 148, c.tx, c.tz, 10, 16, 7, 450.0f);
      say("アイスセイバー");
      return true;
    case 43:
      clamp_target(c, 2);
      zone(c, 149, c.tx, c.tz, 10, 16, 8, 450.0f);
      say("ショックウエーブ");
      return true;
    case 40:
      blast(c, 111, 1, 8, 8, false);
      say("ファイアブラスト");
      return true;
    // Necromancer.
    case 86:
      if (key == 7) {
        // Out of range it returns true with result 0, so no missing-skill report is made.
        if (!within(c, 1)) {
          c.result = 0;
          return true;
        }
        blast(c, 111, 1, 8, 8, false);
        say("ファイアブラスト");
      } else if (key == 8 || key == 18) {
        c.result = 0;
        centuria_impact(c, key, 8, 9);
      } else if (key == 9) {
        if (dark_shock(c)) say("漆黒の鈴音");
        else c.result = 0;
      } else {
        return false;
      }
      return true;
    // Moon trial.
    case 90:
      if (key == 8 || key == 18) {
        c.result = 0;
        centuria_impact(c, key, 12, 6);
      } else if (key == 7) {
        card_charge(c);
        say("チャージカード");
      } else if (key == 17) {
        moon_blaster(c);
        say("ムーンブラスター");
      } else if (key == 9) {
        for (int i = 0; i < 3; ++i) shot(c, 100, 350.0f, 5, 120 * i, 0);
        sound_effect_request = SE_TAMA1B;
        say("ファフニール");
      } else {
        return false;
      }
      return true;
    // Moon doppelganger.
    case 71:
      if (key == 7) {
        moon_blaster(c);
        say("ムーンブラスター");
      } else if (key == 9) {
        for (int i = 0; i < 3; ++i) shot(c, 100, 350.0f, 5, 120 * i, 0);
        sound_effect_request = SE_TAMA1B;
        say("ファフニール");
      } else {
        return false;
      }
      return true;
    // Red ghost: a failed shock still counts as handled and shows the cancel name.
    case 45:
      if (dark_shock(c)) {
        say("ブラックショック");
      } else {
        say("詠唱キャンセル");
        c.result = 0;
      }
      return true;
    case 41:
      blast(c, 113, 3, 6, 6, true);
      say("クロスウインド");
      return true;
    case 96:
      blast(c, 112, 2, 6, 3, true);
      say("アクアブラスト");
      return true;
    default:
      return false;
  }
}

}  // namespace

// Fills *result with 0, 1 or 2; a slot outside 0..ENEMY_SLOT_COUNT-1 answers 0 before anything is
// run.
void use_enemy_skill(int32_t kind, int32_t key, int32_t cell_x, int32_t cell_z, float height,
                     int32_t target_x, int32_t target_z, int32_t slot, int32_t* result) {
  *result = 0;
  if (slot < 0 || slot >= ENEMY_SLOT_COUNT) return;
  // The world position comes from the slot's enemy_x and enemy_z, not from the cell arguments.
  SkillCall c{slot, cell_x, cell_z, target_x, target_z, height, enemy_x[slot], enemy_z[slot], 0};
  if (!run_skill(c, kind, key)) {
    // One flag for the whole process: only the first missing (kind, key) pair is ever printed.
    static bool reported = false;
    if (!reported) fprintf(stderr, "orvanta: enemy kind %d has no skill for key %d\n", kind, key);
    reported = true;
    c.result = 0;
  }
  *result = c.result;
}

// Later checks in each case override earlier ones, so the last matching condition wins; kinds not
// listed, and case 86 unless its keep-away test holds, leave *choice as it was.
void choose_boss_skill_slot(int32_t kind, int32_t hp, int32_t cell_x, int32_t cell_z,
                            int32_t target_x, int32_t target_z, float height, float player_y,
                            float player_start_y, int32_t sleep_turns, int32_t research_step,
                            int32_t* choice) {
  const int32_t dx = target_x - cell_x, dz = target_z - cell_z;
  auto within = [&](int32_t n) { return std::abs(dx) <= n && std::abs(dz) <= n; };
  const bool asleep = sleep_turns > 0;
  int32_t& c = *choice;
  switch (kind) {
    case 51:
      c = hp < 3 ? 9 : 0;
      break;
    case 40:
    case 41:
      c = within(3) ? 9 : 0;
      if (kind == 40 && within(1) && hp < 10) c = 0;
      break;
    case 43:
    case 45:
      c = within(4) ? 9 : 0;
      if (within(1)) c = 0;
      break;
    case 59:
      c = 0;
      if (within(7) && !asleep) c = 7;
      if (within(3)) c = 0;
      break;
    case 81:
      c = within(1) && hp <= 360 ? 9 : 0;
      break;
    case 86:
      // The keep-away choice depends only on the heroine's starting height, not on her current
      // height.
      if (player_start_y > height + 550.0f && within(3)) c = BOSS_KEEP_AWAY;
      break;
    // Fire trial at 300 HP on a neighbour: 7, then 8; 300 > 411 fails, so the choice stays 8; at
    // 206 or less it always becomes 9.
    case 92:
      c = 0;
      if (within(4)) c = 7;
      if (within(2)) c = 8;
      if (within(1) && hp > 411) c = 0;
      if (hp <= 206) c = 9;
      break;
    case 97:
      c = 0;
      if (within(7) && !asleep) c = 7;
      if (within(2)) c = 9;
      if (within(3) && hp <= 300) c = 8;
      break;
    case 98:
      c = within(5) && player_y < height + 550.0f ? 9 : 0;
      if (within(2) && player_y < height + 350.0f) c = 8;
      if (within(1)) c = 0;
      if (within(2)) {
        if (player_y > height + 550.0f) c = 7;
        if (player_start_y > height + 850.0f) c = BOSS_KEEP_AWAY;
      }
      break;
    case 71:
      c = 0;
      if (within(7)) c = 7;
      if (within(5)) c = 9;
      if (within(1)) c = 0;
      break;
    case 72:
      c = 0;
      if (within(5)) c = 7;
      break;
    case 73:
      c = within(5) ? 9 : 0;
      break;
    case 74:
      c = 0;
      if (within(7)) c = 7;
      if (within(3)) c = 9;
      break;
    case 90:
      c = 0;
      if (within(7)) c = 7;
      if (within(5) && hp <= 350) c = 9;
      if (within(1) && hp <= 1120) c = 8;
      break;
    // Earth trial with dx = 0, dz = -3: the band test gives 9 and neither override fires; height
    // above 750 forces 7, and 500 HP or less forces 8 over everything.
    case 101:
      c = 7;
      if (dx >= -1 && dx <= 1 && dz >= -5 && dz <= -2) c = 9;
      if (std::abs(dx) >= 2 || dz >= -1) c = 8;
      if (dx == 0 && dz == -1) c = 0;
      if (player_y > 750.0f) c = 7;
      if (hp <= 500) c = 8;
      break;
    case 105:
      c = 0;
      if (within(7)) c = 8;
      if (within(2)) c = 7;
      if (within(1)) c = 0;
      // Below 1400 HP the range checks above no longer matter.
      if (hp <= 1400) c = within(2) ? 8 : 9;
      break;
    case 100: {
      const int32_t s = research_step;
      c = 0;
      if (within(5) && s <= 6) c = 8;
      if (within(3) && s == 11) c = 8;
      if (within(3) && s > 6 && player_start_y > height + 850.0f) c = BOSS_KEEP_AWAY;
      if (s == 0) c = 8;
      struct Limit {
        int32_t hp;
        bool holds;
      };
      // Each row pairs an HP limit with the steps it applies to. With s = 3 and hp 2000, the 2200
      // row holds, so the choice becomes 9.
      const Limit limits[] = {{300, s <= 10}, {550, s < 10}, {700, s < 9},   {1000, s < 8},
                              {1300, s <= 6}, {1600, s < 6}, {1900, s < 5},  {2200, s < 4},
                              {2500, s < 3},  {2800, s < 2}, {3100, s <= 0}};
      for (const Limit& l : limits)
        if (l.holds && hp < l.hp) c = 9;
      // At step 0 below 1900 HP, 7 overrides the 9 from the table.
      if (s == 0 && hp < 1900) c = 7;
      break;
    }
    case 106:
      c = 0;
      if (within(7)) c = 8;
      if (within(3)) c = 0;
      if (within(4) && hp <= 3600) c = 9;
      // Two overlapping 4 by 4 squares around the enemy, but the within(1) check below turns the
      // centre back to 0.
      if (dx >= -2 && dx <= 1 && dz >= -2 && dz <= 1) c = 7;
      if (dx >= -1 && dx <= 2 && dz >= -1 && dz <= 2) c = 7;
      if (within(1)) c = 0;
      // At 1800 HP or less every other condition is overridden.
      if (hp <= 1800) c = 9;
      break;
    default:
      break;
  }
}

void get_enemy_skill_text(int32_t id) {
  // A listed state value is reduced modulo SKILL_INTERVAL_STEP; the loop keeps comparing the
  // reduced id against the values that follow.
  for (int16_t v : skill_state_values)
    if (v == id) id %= SKILL_INTERVAL_STEP;
  // Defaults go in first, so an unknown id still leaves all three fields set.
  lookup_result.text = "EMPTY";
  lookup_result.line1 = "　";
  lookup_result.line2 = "　";
  for (const SkillText& t : skill_texts)
    if (t.id == id) {
      lookup_result.text = t.name;
      lookup_result.line1 = t.line1;
      lookup_result.line2 = t.line2;
    }
}
