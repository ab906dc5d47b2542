// The object-state table. Not built yet: storing does nothing.
#include "floors/object_state.h"

void store_floor_objects(void) {}
