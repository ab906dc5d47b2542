// The enemy turn: every live enemy decides its action when a turn starts.
#pragma once

void run_enemy_turn(void);
