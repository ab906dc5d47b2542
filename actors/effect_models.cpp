// Effect models. Not built yet beyond their state.
#include "actors/effect_models.h"

int32_t effect_model_a, effect_model_b;
int32_t effect_model_kinds[4];
