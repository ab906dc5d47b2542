// Projectiles: enemy shots, breaths, orbs and lightning clouds that fly in
// turn time and hurt only the heroine.
#pragma once

#include <cstdint>

enum { PROJECTILE_COUNT = 30, PROJECTILE_TRAIL_POINTS = 20 };

// The pool, one entry per index; an entry is free while its kind is 0.
struct ProjectilePool {
  int32_t kind[PROJECTILE_COUNT];
  int32_t life[PROJECTILE_COUNT];
  int32_t damage[PROJECTILE_COUNT];
  int32_t attribute[PROJECTILE_COUNT];
  int32_t heading[PROJECTILE_COUNT];
  int32_t phase[PROJECTILE_COUNT];
  int32_t depth_key[PROJECTILE_COUNT];
  int8_t move_frames[PROJECTILE_COUNT];  // frames it may still move
  uint8_t drawn[PROJECTILE_COUNT];
  float wx[PROJECTILE_COUNT], wy[PROJECTILE_COUNT], wz[PROJECTILE_COUNT];
  float vx[PROJECTILE_COUNT], vy[PROJECTILE_COUNT], vz[PROJECTILE_COUNT];
  int32_t trail_x[PROJECTILE_COUNT][PROJECTILE_TRAIL_POINTS];
  int32_t trail_y[PROJECTILE_COUNT][PROJECTILE_TRAIL_POINTS];
  int32_t trail_z[PROJECTILE_COUNT][PROJECTILE_TRAIL_POINTS];
};

extern ProjectilePool projectiles;

// Fires a projectile of `kind` from (x, y, z); direction in degrees.
// scratch_result: 1 placed, 0 when the pool was full.
void fire_projectile(int32_t kind, float x, float y, float z, int32_t damage, int32_t direction,
                     int32_t attribute);
// The projectile stage of the heroine's frame: flight, trails and hits.
void update_projectiles(void);
// atan2(a, b) in radians into *out; a component of exactly 0 counts as 0.002.
void compute_heading_angle(float a, float b, float* out);
