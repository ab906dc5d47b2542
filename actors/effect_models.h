// Effect models: the two animated effect actors and 3-D effect drawing.
#pragma once

#include <cstdint>

extern int32_t effect_model_a, effect_model_b;
extern int32_t effect_model_kinds[4];
