// The heroine's controller. Not built yet: the stage does nothing.
#include "actors/player_controller.h"

void update_player_controller(void) {}
