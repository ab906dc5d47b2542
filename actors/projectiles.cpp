// Projectiles: enemy shots, breaths, orbs and lightning clouds. They move in
// turn time (10 frames after firing, 20 after each turn start), leave a trail
// of 20 points and hurt only the heroine.
#include "actors/projectiles.h"

#include <cmath>
#include <cstdio>

#include "actors/attack_zones.h"
#include "actors/effects.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/map_text.h"
#include "floors/room_tables.h"
#include "interface/popups.h"
#include "platform/kit.h"

// Entries are claimed by fire_projectile and advanced by update_projectiles; an entry's kind also
// names its flight stage, which both rewrite, so a stored kind can differ from the fired one.
ProjectilePool projectiles;

namespace {

constexpr float kPi = 3.14159f;  // the game's own constant for degree conversions
constexpr float kHitRadius = 50.0f;

float rad(int32_t degrees) { return (float)degrees * kPi / 180.0f; }

int32_t wrap_degrees(int32_t d) {
  d %= 360;
  return d < 0 ? d + 360 : d;
}

float clamp60(float v) { return v < -60.0f ? -60.0f : (v > 60.0f ? 60.0f : v); }

// Aimed and scattered shots fly no faster than 60 on any axis once their head
// start is taken; the turning kinds keep their own speeds (90).
void clamp_velocity(ProjectilePool& p, int i) {
  p.vx[i] = clamp60(p.vx[i]);
  p.vy[i] = clamp60(p.vy[i]);
  p.vz[i] = clamp60(p.vz[i]);
}

bool is_aimed(int32_t kind) {
  return kind == 1 || kind == 5 || kind == 11 || kind == 12 || kind == 15 || kind == 200 ||
         kind == 202 || kind == 210;
}

// Kinds that fire_projectile accepts; 101 to 103 appear only as later stages of a kind 100 cloud.
bool is_known(int32_t kind) {
  if (is_aimed(kind) || kind == 8) return true;
  switch (kind) {
    case 31: case 32: case 33: case 34: case 35: case 36: case 37:
    case 100: case 110: case 111: case 112: case 113:
      return true;
    default:
      return false;
  }
}

// Cell of a world position in the current room; outside 0..59 when beyond the floor.
void cell_of(float x, float z, int32_t* cx, int32_t* cz) {
  world_to_cell(x, z, current_room_x, current_room_z, cx, cz);
}

// The height code that stops a projectile: water and its floor count as 0, a
// spirit stone raises a cell by two levels.
int32_t blocking_height(int32_t cx, int32_t cz) {
  int32_t c = get_cell_height(cx, cz);
  // Without this a 105 cell would meet the c >= 100 test in update_projectiles and stop every shot
  // over it.
  if (c == 5 || c == 105) c = 0;
  const int32_t o = get_cell_object(cx, cz);
  // Adding 20 lifts the cell by two of the ten-steps that the height test compares.
  if (o >= OBJ_SPIRIT_STONE && o <= OBJ_SPIRIT_STONE + 3) c += 20;
  return c;
}

int32_t impact_effect(int32_t attribute) { return attribute >= 1 && attribute <= 6 ? 10 + attribute : 1; }

void free_entry(int i) { projectiles.kind[i] = 0; }

// Ends an entry where it stands: its burst, and the clink when it is near the heroine.
void impact(int i) {
  ProjectilePool& p = projectiles;
  add_effect(impact_effect(p.attribute[i]), p.wx[i], p.wy[i], p.wz[i]);
  if (std::fabs(p.wx[i] - player_position[0]) <= 2400.0f &&
      std::fabs(p.wz[i] - player_position[2]) <= 2400.0f)
    sound_effect_request = SE_KAN;
  free_entry(i);
}

// A spirit orb that ends leaves its spirit on an empty level floor cell.
void leave_spirit(int32_t attribute, int32_t cx, int32_t cz) {
  // Only attributes 1 to 4 have a spirit object, and the cell must be floor, at height 0 and
  // empty; otherwise nothing is placed.
  if (attribute < 1 || attribute > 4) return;
  if (!is_floor_cell(cx, cz)) return;
  if (get_cell_height(cx, cz) == 0 && get_cell_object(cx, cz) == 0)
    set_cell_object(cx, cz, OBJ_GATHERED_SPIRIT + attribute);
}

void leave_spirit_here(int i) {
  int32_t cx, cz;
  cell_of(projectiles.wx[i], projectiles.wz[i], &cx, &cz);
  leave_spirit(projectiles.attribute[i], cx, cz);
}

void lightning_bolt_from(int i) {
  sound_effect_request = SE_BEEMMIU;
  fire_projectile(202, projectiles.wx[i], projectiles.wy[i], projectiles.wz[i], 2, 0, 8);
}

// Moves entry i by its kind; false when it was freed on the way.
bool move_entry(int i) {
  ProjectilePool& p = projectiles;
  int32_t& h = p.heading[i];
  int32_t& ph = p.phase[i];
  const int32_t kind = p.kind[i];
  float& x = p.wx[i];
  float& y = p.wy[i];
  float& z = p.wz[i];
  // Flight kinds 1 and 11 go straight and lose one life per move, so a shot fired with life 255
  // lasts 255 moves unless it ends sooner.
  if (kind >= 1 && kind <= 29) {
    x += p.vx[i];
    y += p.vy[i];
    z += p.vz[i];
    // Gravity: a kind 11 fired with vertical speed 5 is sinking at -5 after 20 moves.
    if (kind == 11) p.vy[i] -= 0.5f;
    if (p.life[i] > 0) p.life[i] -= 1;
    if (p.life[i] < 1) {
      free_entry(i);
      return false;
    }
    return true;
  }
  // Turning kinds step along a heading in degrees: heading 0 moves toward -x, heading 90 toward
  // +z.
  if ((kind >= 30 && kind <= 39) || (kind >= 112 && kind <= 119)) {
    switch (kind) {
      case 31:
        x -= std::cos(rad(h)) * p.vx[i];
        z += std::sin(rad(h)) * p.vx[i];
        y += p.vy[i];
        h = wrap_degrees(h + 10);
        break;
      case 32:
      case 112:
        x -= std::cos(rad(h)) * p.vx[i];
        z += std::sin(rad(h)) * p.vx[i];
        y += 20.0f * std::cos(rad(ph));
        h = wrap_degrees(h + 4);
        ph = wrap_degrees(ph + 15);
        break;
      case 33:
      case 34:
      case 113:
        x -= std::cos(rad(h)) * p.vx[i];
        z += std::sin(rad(h)) * p.vx[i];
        y += p.vy[i];
        // Climbing breaths speed upward by 2 per move until 60; 33 and 34 curl opposite ways, 113
        // keeps its heading.
        if (p.vy[i] < 60.0f) p.vy[i] += 2.0f;
        if (kind == 33) h = wrap_degrees(h + 3);
        else if (kind == 34) h = wrap_degrees(h - 3);
        break;
      case 35:
        x -= std::cos(rad(h)) * p.vx[i];
        z += std::sin(rad(h)) * p.vx[i];
        y += p.vy[i];
        h = wrap_degrees(h + 3 + GetRandomUpTo(5));
        break;
      case 36:
        x -= std::cos(rad(ph)) * p.vx[i];
        y += std::sin(rad(ph)) * p.vx[i];
        z += p.vz[i];
        y += p.vy[i];
        ph = wrap_degrees(ph + 10);
        break;
      case 37:
        // The sum of two unit vectors turning at different rates makes the step vary between 0 and
        // twice the speed.
        x -= std::cos(rad(h)) * p.vx[i] + std::cos(rad(ph)) * p.vx[i];
        z += std::sin(rad(h)) * p.vx[i] + std::sin(rad(ph)) * p.vx[i];
        y += p.vy[i];
        h = wrap_degrees(h + 5);
        ph = wrap_degrees(ph + 15);
        break;
      default:
        break;
    }
    // These kinds age only once turn_timer reaches 1, not on every move.
    if (p.life[i] > 0 && turn_timer >= 1.0f) p.life[i] -= 1;
    if (p.life[i] < 1) {
      if (kind == 112) leave_spirit_here(i);
      add_effect(impact_effect(p.attribute[i]), x, y, z);
      free_entry(i);
      return false;
    }
    return true;
  }
  if (kind == 110 || kind == 111) {
    // Orbs circle a drifting centre: h is the circle step, growing by 1 per move up to 8, and ph
    // the angle, which 110 and 111 turn opposite ways.
    x -= std::cos(rad(ph)) * (float)h;
    z += std::sin(rad(ph)) * (float)h;
    x += p.vx[i];
    y += p.vy[i];
    z += p.vz[i];
    const float* her = player_position;
    // The centre is pushed 2 per move toward the heroine while it is more than 20 off her on an
    // axis, and 1 per move toward a hover height above her.
    if (x + 20.0f < her[0]) p.vx[i] += 2.0f;
    if (x - 20.0f > her[0]) p.vx[i] -= 2.0f;
    if (z + 20.0f < her[2]) p.vz[i] += 2.0f;
    if (z - 20.0f > her[2]) p.vz[i] -= 2.0f;
    const int32_t a = p.attribute[i];
    const float hover = (a == 2 || a == 4) ? 150.0f : 300.0f;
    if (y < her[1] + hover) p.vy[i] += 1.0f;
    else if (y > her[1] + hover) p.vy[i] -= 1.0f;
    const float cap = a == 3 ? 30.0f : (a == 4 ? 16.0f : 20.0f);
    if (p.vx[i] > cap) p.vx[i] = cap;
    if (p.vx[i] < -cap) p.vx[i] = -cap;
    if (p.vz[i] > cap) p.vz[i] = cap;
    if (p.vz[i] < -cap) p.vz[i] = -cap;
    if (p.vy[i] > 5.0f) p.vy[i] = 5.0f;
    if (p.vy[i] < -5.0f) p.vy[i] = -5.0f;
    ph = wrap_degrees(ph + (kind == 110 ? 1 : -1));
    if (h < 8) h += 1;
    // Orb life counts up on every move, so an orb lasts 301 moves before it leaves its spirit.
    p.life[i] += 1;
    if (p.life[i] > 300) {
      leave_spirit_here(i);
      free_entry(i);
      return false;
    }
    return true;
  }
  // A cloud steps through kinds 100 to 103, each stage lasting 25 or 19 moves; every stage change
  // fires a kind 202 bolt, and the change from 103 ends the cloud, so one cloud drops four bolts.
  if (kind == 100 || kind == 102) {
    p.life[i] += 1;
    if (kind == 100) y += 30.0f;
    if (p.life[i] == 25) {
      p.life[i] = 0;
      p.kind[i] = kind + 1;
      lightning_bolt_from(i);
    }
    x += std::cos(rad(h)) * p.vx[i];
    z += std::sin(rad(h)) * p.vx[i];
    // Reads the kind after any stage change, so a cloud does not turn on the move on which it
    // becomes 101.
    if (p.kind[i] == 100) h = wrap_degrees(h + 15);
    else if (p.kind[i] == 102) h = wrap_degrees(h - 15);
    return true;
  }
  if (kind == 101 || kind == 103) {
    x -= std::cos(rad(h)) * p.vx[i];
    z -= std::sin(rad(h)) * p.vx[i];
    p.life[i] += 1;
    if (p.life[i] == 19) {
      p.life[i] = 0;
      p.kind[i] = kind + 1;
      lightning_bolt_from(i);
      if (p.kind[i] == 104) {
        add_effect(EFFECT_SPARK, x, y, z);
        free_entry(i);
        return false;
      }
    }
    return true;
  }
  // A stored kind without a flight rule ends at once.
  free_entry(i);
  return false;
}

void hit_heroine(int i) {
  ProjectilePool& p = projectiles;
  add_effect(impact_effect(p.attribute[i]), p.wx[i], p.wy[i], p.wz[i]);
  // An orb that reaches the heroine leaves its spirit on her cell, under the same rules as an
  // expired orb.
  if (p.kind[i] >= 110 && p.kind[i] <= 119) leave_spirit(p.attribute[i], player_cell_x, player_cell_z);
  sound_effect_request = SE_THUNDER2;
  const int32_t damage = p.damage[i], attribute = p.attribute[i];
  free_entry(i);
  apply_player_damage(damage, attribute);
  apply_damage_result();
  add_number_popup(320, 240, pending_damage, scratch_flag);
}

}  // namespace

void compute_heading_angle(float a, float b, float* out) {
  if (a == 0.0f) a = 0.002f;
  if (b == 0.0f) b = 0.002f;
  *out = std::atan2(a, b);
}

void fire_projectile(int32_t kind, float x, float y, float z, int32_t damage, int32_t direction,
                     int32_t attribute) {
  // It is also left at 0 when the kind is unknown.
  scratch_result = 0;
  if (!is_known(kind)) {
    static bool reported = false;
    if (!reported) fprintf(stderr, "orvanta: projectile kind %d has no flight; not fired\n", kind);
    reported = true;
    return;
  }
  ProjectilePool& p = projectiles;
  int i = 0;
  while (i < PROJECTILE_COUNT && p.kind[i] != 0) ++i;
  if (i == PROJECTILE_COUNT) return;
  p.wx[i] = x;
  p.wy[i] = y;
  p.wz[i] = z;
  p.life[i] = 255;
  // The entry moves on the next 10 frames; update_projectiles renews this to 20 at each turn
  // start.
  p.move_frames[i] = 10;
  p.heading[i] = 0;
  p.kind[i] = kind;
  p.damage[i] = damage;
  p.attribute[i] = attribute;
  p.vx[i] = p.vy[i] = p.vz[i] = 0.0f;
  // For example -90 becomes 270; aimed kinds and kind 8 ignore the direction.
  const int32_t a = wrap_degrees(direction);
  if (is_aimed(kind)) {
    if (kind == 1 || kind == 5) p.vy[i] = -2.5f;
    else if (kind == 11) p.vy[i] = 5.0f;
    else if (kind == 12) p.vy[i] = 10.0f;
    int32_t aim = 0;
    if (kind == 15) {
      p.vy[i] = -2.5f;
    } else if (kind == 210) {
      // Kind 210 aims by day_clock: its place in a 12-unit cycle times 30 gives degrees, e.g. 14.5
      // leaves 2.5 and aims at 75.
      aim = (int32_t)((day_clock - 12.0f * (float)(int32_t)(day_clock / 12.0f)) * 30.0f);
    } else {
      float r = 0.0f;
      compute_heading_angle(player_position[0] - x, player_position[2] - z, &r);
      // Turns atan2 of the offset to the heroine into a heading toward her: with her straight
      // along +z atan2 is near 0, aim is 270, and the next lines give vz = +30; along +x aim 0
      // gives vx = 30.
      aim = (int32_t)(r * 180.0f / kPi) - 90;
      if (aim < 0) aim += 360;
    }
    p.vx[i] += std::cos(rad(aim)) * 30.0f;
    p.vz[i] -= std::sin(rad(aim)) * 30.0f;
    // Doubled kinds fly at 60 and start 5 moves ahead, the others at 30 and 10 moves ahead, so
    // both begin 300 out horizontally.
    const bool doubled = kind == 5 || kind == 15 || kind == 200 || kind == 202 || kind == 210;
    if (doubled) {
      p.vx[i] *= 2.0f;
      p.vy[i] *= 2.0f;
      p.vz[i] *= 2.0f;
    }
    if (kind == 200 || kind == 210) {
      p.vx[i] += (float)(GetRandomUpTo(20) - 10);
      p.vy[i] += (float)(GetRandomUpTo(20) - 10);
      p.vz[i] += (float)(GetRandomUpTo(20) - 10);
    }
    // A bolt keeps its aim at the heroine across the ground but falls at 60 per move.
    if (kind == 202) p.vy[i] = -60.0f;
    const float head = doubled ? 5.0f : 10.0f;
    p.wx[i] += p.vx[i] * head;
    p.wy[i] += p.vy[i] * head;
    p.wz[i] += p.vz[i] * head;
    p.kind[i] = (kind == 11 || kind == 12) ? 11 : 1;
    clamp_velocity(p, i);
  } else if (kind == 8) {
    // Kind 8 scatters at a random horizontal velocity in steps of 8, sinks 1 per move and flies as
    // kind 1.
    p.vx[i] = (float)((GetRandomUpTo(12) - 6) * 8);
    p.vz[i] = (float)((GetRandomUpTo(12) - 6) * 8);
    p.vy[i] = -1.0f;
    p.wx[i] += p.vx[i] * 10.0f;
    p.wy[i] += p.vy[i] * 10.0f;
    p.wz[i] += p.vz[i] * 10.0f;
    p.kind[i] = 1;
    clamp_velocity(p, i);
  } else if (kind == 31 || kind == 32 || kind == 112 || kind == 35) {
    // These counts are in ages, which happen only at turn_timer 1 or more, not in frames.
    p.life[i] = kind == 31 ? 16 : (kind == 32 ? 100 : (kind == 112 ? 60 : 24));
    p.vx[i] = 90.0f;
    p.heading[i] = a;
  } else if (kind == 33 || kind == 34 || kind == 113) {
    p.life[i] = 80;
    p.vy[i] = 2.0f;
    p.vx[i] = 90.0f;
    p.heading[i] = a;
  } else if (kind == 36) {
    p.vx[i] = 60.0f;
    p.vy[i] = -15.0f;
    p.vz[i] = -60.0f;
    p.phase[i] = a;
    p.life[i] = 120;
  } else if (kind == 37) {
    p.vx[i] = 90.0f;
    p.vy[i] = -24.0f;
    p.heading[i] = a;
    p.phase[i] = a;
    p.life[i] = 120;
  } else if (kind == 100) {
    p.life[i] = 0;
    p.vx[i] = 60.0f;
    p.heading[i] = a;
  } else {  // 110, 111: orbs
    p.life[i] = 0;
    p.phase[i] = a;
    p.heading[i] = 0;
  }
  for (int k = 0; k < PROJECTILE_TRAIL_POINTS; ++k) {
    p.trail_x[i][k] = (int32_t)p.wx[i];
    p.trail_y[i][k] = (int32_t)p.wy[i];
    p.trail_z[i][k] = (int32_t)p.wz[i];
  }
  scratch_result = 1;
}

void update_projectiles(void) {
  ProjectilePool& p = projectiles;
  for (int i = 0; i < PROJECTILE_COUNT; ++i) {
    if (p.kind[i] <= 0) continue;
    // Exactly 1.0 marks a turn start; entries with no frames left stay frozen until then.
    if (turn_timer == 1.0f) p.move_frames[i] = 20;
    if (p.move_frames[i] <= 0) continue;
    p.move_frames[i] -= 1;
    // The trail takes the position from before this move; its oldest point drops off.
    for (int k = PROJECTILE_TRAIL_POINTS - 1; k > 0; --k) {
      p.trail_x[i][k] = p.trail_x[i][k - 1];
      p.trail_y[i][k] = p.trail_y[i][k - 1];
      p.trail_z[i][k] = p.trail_z[i][k - 1];
    }
    p.trail_x[i][0] = (int32_t)p.wx[i];
    p.trail_y[i][0] = (int32_t)p.wy[i];
    p.trail_z[i][0] = (int32_t)p.wz[i];
    if (!move_entry(i)) continue;
    const float x = p.wx[i], y = p.wy[i], z = p.wz[i];
    if (y <= 0.0f) {
      impact(i);
      continue;
    }
    if (p.kind[i] >= 1 && p.kind[i] <= 109) {
      int32_t cx, cz;
      // Straight shots test the cell five moves ahead, others their own cell; kinds from 110 up
      // skip this wall test.
      if (p.kind[i] <= 29) cell_of(x + 5.0f * p.vx[i], z + 5.0f * p.vz[i], &cx, &cz);
      else cell_of(x, z, &cx, &cz);
      const int32_t c = blocking_height(cx, cz);
      // Height goes in tens per 300 units: y 250 gives 10, so a cell coded 20 stops it, while y
      // 700 gives 30 and passes over; codes of 100 or more stop shots at any height.
      if ((int32_t)((y + 300.0f) / 300.0f) * 10 <= (c / 10) * 10 || c >= 100) {
        impact(i);
        continue;
      }
    }
    const float* her = player_position;
    const float r = kHitRadius;
    // A box 200 each way in x and z, from 75 below her y to 450 above; a hit frees the entry
    // before the damage is applied.
    if (x >= her[0] - 150.0f - r && x <= her[0] + 150.0f + r && z >= her[2] - 150.0f - r &&
        z <= her[2] + 150.0f + r && y >= her[1] - 25.0f - r && y <= her[1] + 400.0f + r)
      hit_heroine(i);
  }
}
