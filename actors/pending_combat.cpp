// Temporary stand-ins until the owning module lands.
// The effect models are not built yet: a start shows nothing.
#include "actors/effect_models.h"

void start_effect_model_a(int32_t, float, float, float) {}
void start_effect_model_b(int32_t, float, float, float) {}
