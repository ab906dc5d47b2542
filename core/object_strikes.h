// Strikes of the heroine on map objects (chests, stones, statues).
#pragma once

void resolve_strike_on_object(void);
