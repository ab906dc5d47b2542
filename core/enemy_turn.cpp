// The enemy turn. Not built yet: the stage does nothing.
#include "core/enemy_turn.h"

void run_enemy_turn(void) {}
