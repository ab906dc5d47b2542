// The shared answer record of the table lookups and the result words,
// all zero at program load.
#include "core/lookup_result.h"

LookupResult lookup_result;
int32_t scratch_values[16];
float scratch_floats[4];
int32_t scratch_flag;
int32_t scratch_result;
int32_t scratch_cell[3];
