// Strikes of the heroine on map objects (chests, stones, statues).
#pragma once

#include <cstdint>

void resolve_strike_on_object(void);

extern int8_t statue_knockdown;  // statues knocked over on this floor
