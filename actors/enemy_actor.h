// The enemy actor: plays out each frame what the enemy turn decided (walks,
// notices, attacks, skills), follows the floor, takes the heroine's zone hits
// and melee strikes, and carries out the defeat with its rewards and drops.
// update_actor_slot (actors/models.h) is its per-slot entry.
#pragma once

#include <cstdint>

#include "actors/enemy_slots.h"

// Animations of an enemy model (also the indices of enemy_anim_lengths).
enum EnemyAnim {
  ENEMY_ANIM_IDLE_A = 0,
  ENEMY_ANIM_NOTICE = 1,
  ENEMY_ANIM_ATTACK = 2,
  ENEMY_ANIM_IDLE_B = 3,
  ENEMY_ANIM_DAMAGE = 4,
  ENEMY_ANIM_DOWN = 5,
  ENEMY_ANIM_MOVE = 6,
  ENEMY_ANIM_SPECIAL = 7,
  ENEMY_ANIM_UPPER_ATTACK = 8,
  ENEMY_ANIM_LOWER_ATTACK = 9,
};

// Turn-wait states of an enemy (twait).
enum EnemyWait {
  TWAIT_FREE = 0,       // acts at the turn's second frame
  TWAIT_HIT = 1,        // hit while its attack was pending
  TWAIT_ATTACKING = 2,
  TWAIT_ACT_NOW = 3,    // acts as soon as it can
  TWAIT_DOWN = 5,
};

// The frame of the heroine's strike countdown at which it lands on enemies.
enum { STRIKE_LANDING_FRAME = 26 };

// Position of the actor being updated, and the enemy's new position.
extern float actor_work_position[3];
extern float enemy_work_position[3];
// 1 while the heroine's strike has been seen before its landing frame and has
// not yet been tried on this enemy slot.
extern uint8_t enemy_strike_pending[ENEMY_SLOT_COUNT];

// One frame of an enemy in slot 0..4 moving by (dx, dy, dz); other slots do nothing.
void update_enemy_actor(float dx, float dy, float dz, int32_t slot);
