// Projectiles. Not built yet beyond the pool: nothing is fired and the
// stage of the heroine's frame does nothing.
#include "actors/projectiles.h"

#include "core/lookup_result.h"

ProjectilePool projectiles;

void fire_projectile(int32_t, float, float, float, int32_t, int32_t, int32_t) { scratch_result = 0; }

void update_projectiles(void) {}
