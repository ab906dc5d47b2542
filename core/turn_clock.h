// The turn clock and the day clock: a turn lasts 20 frames (held at 19 while
// something still moves); at its end the day advances by one turn, with its
// messages and limits, hunger, status and buff countdowns, the gold trial,
// random encounters and the hazards that creep along the floor.
#pragma once

#include <cstdint>

constexpr float TURN_START = 1.0f;   // set by a turn-taking action; the enemies decide at it
constexpr float TURN_HOLD = 19.0f;   // where the turn waits while something still moves
constexpr float TURN_LENGTH = 20.0f; // the turn ends when the timer reaches it

// Turns finished since the morning, and the turn ends at which something happens.
enum DayClock {
  CLOCK_NOT_STARTED = -1,
  CLOCK_NOON = 450,
  CLOCK_DUSK_START = 1080,
  CLOCK_FOG_RETINT_START = 1180,
  CLOCK_SUNSET = 1200,
  CLOCK_NIGHT = 1250,
  CLOCK_SHIP_WARNING_1 = 1630,
  CLOCK_SHIP_WARNING_2 = 1700,
  CLOCK_SHIP_LIMIT = 1730,
  CLOCK_MIDNIGHT_WARNING_1 = 1800,
  CLOCK_MIDNIGHT_WARNING_2 = 1900,
  CLOCK_MIDNIGHT_WARNING_3 = 1950,
  CLOCK_HOLD = 1999,
  CLOCK_MIDNIGHT = 2000,
  CLOCK_SLEEPY_1 = 3100,
  CLOCK_SLEEPY_2 = 3150,
  CLOCK_MOON_GARDEN_LIMIT = 3200,
};

enum ReturnHomeState {
  RETURN_HOME_NONE = 0,
  RETURN_HOME_ITEM_USED = 1,
  RETURN_HOME_NEXT_CHANCE = 2,
};

extern float turn_timer;           // 0 waiting for the player; 1 .. 20 while a turn runs
extern uint8_t turn_started;       // set with the timer by the input step
extern uint8_t turn_running;       // from the first counted frame to the turn end
extern int8_t battle_counter;      // enemies or turns left on battle floors
extern float player_turn_start_y; // the heroine's height at the end of the last turn
extern int8_t return_home_state;   // ReturnHomeState

// The stage of the field frame while turn_timer > 0 (also paused or behind a screen).
void advance_turn(void);
// Everything that happens when a turn ends, in its fixed order.
void end_turn(void);
// The day clock's messages and the midnight of the moon garden.
void apply_clock_events(void);
