// Strikes on map objects. Not built yet: the stage does nothing.
#include "core/object_strikes.h"

void resolve_strike_on_object(void) {}

int8_t statue_knockdown;
