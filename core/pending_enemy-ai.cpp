// Temporary stand-ins until the owning module lands.
#include "core/enemy_turn.h"

void run_tentacle_release(int32_t, EnemyDecision*) {}
void run_field_change(int32_t, EnemyDecision*) {}
void run_stone_break(int32_t, EnemyDecision*) {}
void run_charges_and_cards(int32_t, EnemyDecision*) {}
void run_skill_attacks(int32_t, EnemyDecision*) {}
