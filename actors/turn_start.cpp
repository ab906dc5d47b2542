// The heroine's turn start. Not built yet beyond the pending action.
#include "actors/turn_start.h"

int32_t pending_action;
