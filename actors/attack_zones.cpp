// Attack zones. Placing a zone and the heroine's final placement are built;
// the hits on the heroine and the zones' ageing and visuals are not built
// yet: those stages do nothing, so a placed zone stays in its entry.
#include "actors/attack_zones.h"

#include "actors/models.h"
#include "core/player_state.h"
#include "floors/camera.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "platform/kit.h"

AttackZonePool attack_zones;

void add_attack_zone(int32_t kind, int32_t cell_x, int32_t cell_z, float attacker_height,
                     int32_t timer, int32_t damage, int8_t attribute, float reach) {
  if (!is_floor_cell(cell_x, cell_z)) return;
  const float h = get_cell_floor_height(cell_x, cell_z);
  if (reach >= 0.0f && (attacker_height - reach > h || h > attacker_height + reach)) return;
  for (int i = 0; i < ATTACK_ZONE_COUNT; ++i) {
    if (attack_zones.kind[i] != ZONE_FREE) continue;
    attack_zones.kind[i] = kind;
    attack_zones.cell_x[i] = cell_x;
    attack_zones.cell_z[i] = cell_z;
    attack_zones.floor_height[i] = h;
    attack_zones.timer[i] = timer;
    attack_zones.damage[i] = damage;
    attack_zones.attribute[i] = attribute;
    return;
  }
}

void land_enemy_strikes(void) {}
void hit_player_with_zones(void) {}
void age_attack_zones(void) {}

void place_player_models(const float position[3]) {
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  for (int i = 0; i < 3; ++i) body.position[i] = position[i];
  const float floor = get_cell_floor_height(player_cell_x, player_cell_z);
  if (floor >= body.position[1]) body.position[1] = floor;
  const Vector3 p{body.position[0], body.position[1], body.position[2]};
  SetModelPosition(body.model, p);
  if (headwear_model_id >= 1) SetModelPosition(model_slots[MODEL_SLOT_HEADWEAR].model, p);
  if (weapon_model_id >= 1) SetModelPosition(model_slots[MODEL_SLOT_WEAPON].model, p);
  if (scenery_visible == 1) SetModelPosition(scene_models[SCENE_MODEL_SCENERY].model, p);
}
