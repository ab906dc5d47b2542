// The heroine's controller: her turn actions, movement and item effects.
#pragma once

void update_player_controller(void);
