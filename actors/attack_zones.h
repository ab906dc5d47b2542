// Attack zones: short-lived marks on one cell that carry a kind, an
// attribute, damage and a timer; the heroine's hit enemies, the enemies' hit
// her. Also the final damage to the heroine and the combat stages of her
// frame that follow her movement.
#pragma once

#include <cstdint>

enum { ATTACK_ZONE_COUNT = 20 };

// Kinds 1..99 are the heroine's, 101..199 an enemy's; 0 a free entry. Kinds
// 100 and from 200 up hurt nobody and only age.
enum AttackZoneKind {
  ZONE_FREE = 0,
  ZONE_PLAYER = 1,
  ZONE_PLAYER_LAST = 99,
  ZONE_ENEMY = 101,
  ZONE_ENEMY_LAST = 199,
  ZONE_ENEMY_NIGHTMARE = 132,
  ZONE_LIFE_WIND = 151,
};
// The attribute of the healing wind.
enum { ATTRIBUTE_HEALING = 51 };
// A zone hits on the frame its timer equals this.
enum { ATTACK_ZONE_HIT_TIMER = 2 };

struct AttackZonePool {
  int32_t kind[ATTACK_ZONE_COUNT];
  int8_t attribute[ATTACK_ZONE_COUNT];
  int32_t timer[ATTACK_ZONE_COUNT];
  int32_t damage[ATTACK_ZONE_COUNT];
  int32_t cell_x[ATTACK_ZONE_COUNT], cell_z[ATTACK_ZONE_COUNT];
  float floor_height[ATTACK_ZONE_COUNT];  // the cell's floor when the zone was placed
};

extern AttackZonePool attack_zones;

// The last result of apply_player_damage; scratch_flag then tells 1 damage,
// 2 absorbed (the amount heals).
extern int32_t pending_damage;
enum { DAMAGE_HURTS = 1, DAMAGE_HEALS = 2 };

// Places a zone on (cell_x, cell_z) when the cell is on the floor, its floor
// lies within `reach` of the attacker's height (a negative reach skips the
// test) and an entry is free; otherwise nothing happens.
void add_attack_zone(int32_t kind, int32_t cell_x, int32_t cell_z, float attacker_height,
                     int32_t timer, int32_t damage, int8_t attribute, float reach);

// The heroine's final damage from a hit of `amount` and `attribute` (-1 an
// enemy's melee strike): chill, sleep, status wards, resistances, the trip
// home, shields, potions and the terrain, each factor truncating where it
// applies. Writes pending_damage and scratch_flag; never touches player_hp.
void apply_player_damage(int32_t amount, int32_t attribute);
// Applies the last result to player_hp: healing is capped at the maximum,
// damage may leave it below 0.
void apply_damage_result(void);

// The combat stages of the heroine's frame, in their order after her
// movement (the projectile stage runs between the zone hits and the zone
// ageing; the effect ageing before the final placement).
void land_enemy_strikes(void);
void hit_player_with_zones(void);
void age_attack_zones(void);
// Puts the heroine on her resolved position, never below her cell's floor,
// and her worn models (and the scenery while shown) with her.
void place_player_models(const float position[3]);
