// The heroine's controller: once a frame it turns her input bytes and the
// turn's pending action into motion, animation and item effects, and hands
// the motion to her collision and combat stages.
#pragma once

#include <cstdint>

// The body model's animations, in the order of the heroine's animation sets.
enum PlayerAnim {
  PLAYER_ANIM_IDLE = 0,
  PLAYER_ANIM_HOP_CROUCH = 3,
  PLAYER_ANIM_HOP = 4,
  PLAYER_ANIM_KNOCKED = 5,
  PLAYER_ANIM_STAGGER = 6,
  PLAYER_ANIM_FALL = 7,
  PLAYER_ANIM_WALK = 8,
  PLAYER_ANIM_DRAW = 9,
  PLAYER_ANIM_STRIKE = 10,
  PLAYER_ANIM_IDLE_READY = 11,
  PLAYER_ANIM_STRIKE_UP = 12,
  PLAYER_ANIM_STRIKE_DOWN = 13,
  PLAYER_ANIM_CAST = 14,
  PLAYER_ANIM_COLLAPSE = 16,
  PLAYER_ANIM_USE_ITEM = 17,
};

extern int32_t player_motion_frames;  // frames left of the current one-shot animation
extern uint8_t weapon_stance;         // 1 weapon ready, 0 lowered
extern float player_jump_start_y;     // world y where the current hop began
// The walk basis in force while a step runs, and the frames it stays.
extern float keyx[3];
extern int8_t cutscene_step_frames;
// The melee strike handed to the enemies and to the field objects.
extern uint8_t player_strike_state;   // 1 while a melee strike is pending
extern int32_t player_strike_frames;
extern float player_strike_point[3];
extern int32_t player_strike_cell[2];
// Set to 80 by hits and falls; above 78 it starts the knock-back.
extern int8_t player_stagger_frames;

void update_player_controller(void);

// The controller's stages, callable one by one (tests drive them).
void lock_root_frame(void);
// The forward and side vectors of the walk (y 0, unit length).
void move_player_by_camera(float forward[3], float side[3]);
void apply_item_effect(void);
void run_player_turn_action(void);
// Switches the body's animation and records it as the one it plays.
void play_player_animation(int32_t anim);
