// The object-state table that remembers every floor's objects between visits.
#pragma once

void store_floor_objects(void);
