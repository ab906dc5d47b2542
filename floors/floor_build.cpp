// Building a floor, stage by stage: resets, the ship's re-routes, the worn
// equipment, the grids, the floor's contents, the cell fix-ups, the heroine's
// stone pick-up, the ambient particles, the room models, her arrival and
// height, the fog, collision and the camera.
#include "floors/floor_build.h"

#include <cstdio>

#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_contents.h"
#include "floors/grid_queries.h"
#include "floors/map_text.h"
#include "actors/items.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "floors/room_tables.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "platform/kit.h"

// Filled by reroute_ship_floors and by the hill-ruins block of the floor contents; place_arrival
// reads it later in the same build and sets the flag back to 0, so each arrival is applied once.
ArrivalPoint pending_arrival;
// build_floor derives its new-floor choice from this before the contents are placed, then sets it
// to 1, so later builds (room crossings) keep the floor until something sets it back to 0.
uint8_t same_floor_warp;
char room_name_text[64];
uint8_t neighbour_room_present[4];
// Reset to 0 on every build; the floor blocks set 4 or 6, and turn_item_box turns the item-box
// model by it.
int8_t floor_variant;
uint8_t room_draw_per_mesh;
int32_t examine_event_id;
// Reset to {30, 35, 0, 0, 22} on every build; ship floor 4 overrides the first two with 32 for
// that build only.
int8_t floor_sounds[5];
// Receives the body position in set_player_height before the height is changed, so it keeps the
// pre-adjustment y.
float scratch_position[3];

namespace {

const float PI = 3.14159265f;

// Null becomes the empty string. The "%s" format copies the name without reading any '%' in it,
// and snprintf cuts it to 63 bytes plus the terminator.
void set_room_name(const char* name) {
  snprintf(room_name_text, sizeof room_name_text, "%s", name ? name : "");
}

// The slot's stored position and the model's own transform must change together; the rest of this
// file moves the body only through here.
void put_body_at(float x, float y, float z) {
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  body.position[0] = x;
  body.position[1] = y;
  body.position[2] = z;
  SetModelPosition(body.model, Vector3{x, y, z});
}

// ---- the ship's last floors wait for the story -------------------------------

struct ShipReroute {
  int32_t floor;
  int8_t progress_below;  // srpg[10] below this sends the heroine to the hill ruins
  int32_t ruins_floor;
};

// Ship floor 9 with srpg[10] below 32 sends her to hill-ruins floor 52; floor 10 below 35 sends
// her to floor 53.
const ShipReroute ship_reroutes[] = {{9, 32, 52}, {10, 35, 53}};

// Runs before reset_floor_parameters, so the rest of the build works on the rerouted area and
// floor. The return ends the loop after the first row that applies.
void reroute_ship_floors(void) {
  for (const ShipReroute& r : ship_reroutes) {
    if (current_area != AREA_SHIP || current_floor != r.floor || srpg[10] >= r.progress_below)
      continue;
    current_area = AREA_HILL_RUINS;
    current_floor = r.ruins_floor;
    pending_arrival.flag = 1;
    pending_arrival.facing = 6;
    // Cell (4, 7) gives room (0, 0) below, since 4 / 15 and 7 / 15 are both 0 in integer division.
    player_cell_x = 4;
    player_cell_z = 7;
    player_cell_level = 0;
    model_slots[MODEL_SLOT_PLAYER_BODY].position[1] = 0.0f;
    // Raising the byte to the row's threshold means the next entry to this ship floor is not
    // rerouted again.
    srpg[10] = r.progress_below;
    current_room_x = (int8_t)(player_cell_x / 15);
    current_room_z = (int8_t)(player_cell_z / 15);
    fade_kind = 1;
    fade_frames = 16;
    // The snapped body position is copied into the arrival with flag 1, so place_arrival puts her
    // there later in the build.
    snap_player_position(3);
    const float* p = model_slots[MODEL_SLOT_PLAYER_BODY].position;
    pending_arrival.x = p[0];
    pending_arrival.y = p[1];
    pending_arrival.z = p[2];
    return;
  }
}

// ---- what every build starts from ----------------------------------------------

void reset_floor_parameters(bool new_floor) {
  // Only these map_pp entries are cleared. Entry 4 is the sky type the blocks overwrite; 6 and 7
  // change only on a new floor, so a value such as 119 or 120 set by a block survives room
  // crossings.
  const int pp_cleared[] = {0, 1, 2, 3, 8, 10, 11, 12, 13, 15};
  for (int i : pp_cleared) map_pp[i] = 0;
  map_pp[4] = 1;
  if (new_floor) {
    map_pp[6] = 5;
    map_pp[7] = 0;
  }
  // The signed byte holds -1 after this cast; the hill-ruins and graveyard blocks set their own
  // counts afterwards.
  battle_counter = (int8_t)255;
  ccp = 0;
  cs = 0;
  camera_distance = 1500.0f;
  scenery_visible = 0;
  cutscene_walk_direction[0] = 0.0f;
  cutscene_walk_direction[1] = 0.0f;
  cutscene_walk_direction[2] = 1.0f;
  bgm_request = 1;
  locked_target_slot = -1;
  cell_handled = 1;
  cell_handled_alt = 1;
  collapse_frames = 0;
  floor_variant = 0;
  for (uint8_t& present : neighbour_room_present) present = 0;
  room_draw_per_mesh = 0;
  examine_event_id = 0;
  const int8_t sounds[5] = {30, 35, 0, 0, 22};
  for (int i = 0; i < 5; ++i) floor_sounds[i] = sounds[i];
  chant_action = 0;
  chant_state = 0;
  step_direction = 0;
  return_home_state = 0;
  home_backdrop = current_area == AREA_HOME_ROOM ? 1 : 0;
  // A default sky; build_floor applies the sky the blocks chose once they have run.
  set_fog_colour(1);
  room_draw_per_mesh = 0;
}

// ---- the worn dress, weapon and hat ---------------------------------------------

void show_worn_equipment(void) {
  // Each getter leaves its answer in lookup_result, so every value is handed to its model setter
  // before the next getter overwrites it: equipment[5] for the costume, [0] for the weapon, [6]
  // for the hat.
  int32_t equipment_class = 0;
  get_armor_text(equipment[5], &equipment_class);
  set_costume_model(lookup_result.value);
  get_weapon_text(equipment[0], &equipment_class);
  set_weapon_model(lookup_result.value);
  get_armor_text(equipment[6], &equipment_class);
  set_hat_model(lookup_result.value);
  // Runs after all three models are set.
  recompute_equipment_stats();
}

// ---- story steps that start over when a floor is entered anew -------------------

void repair_story_bytes(void) {
  // Called only on a new floor: story step 24 of srpg[5] falls back to 21, and steps 102 and 105
  // of srpg[0] fall back to 101.
  if (srpg[5] == 24) srpg[5] = 21;
  if (srpg[0] == 102 || srpg[0] == 105) srpg[0] = 101;
}

// ---- the fix-up pass over the cells ----------------------------------------------

// An exit prompt on bare floor takes its level from the floor around it; the
// last match in this order decides.
int32_t exit_prompt_height(int32_t x, int32_t z) {
  // Neighbours are checked left, right, z+1, z-1 for each k from 0 to 9. h = 10k keeps h; 10k+1
  // gives 10(k-1); 10k+2 gives 10(k-2). With neighbours at 40 and 21, k = 2 gives 10 and k = 4
  // gives 40, so 40 wins. When nothing matches, the cell keeps its own height.
  const int32_t around[4][2] = {{x - 1, z}, {x + 1, z}, {x, z + 1}, {x, z - 1}};
  int32_t height = get_cell_height(x, z);
  for (int32_t k = 0; k <= 9; ++k)
    for (const auto& n : around) {
      const int32_t h = get_cell_height(n[0], n[1]);
      if (h == 10 * k) height = h;
      if (k >= 1 && h == 10 * k + 1) height = h - 11;
      if (k >= 2 && h == 10 * k + 2) height = h - 22;
    }
  return height;
}

// The order matters: a stone off its circle is rewritten to object 23 first, so the second test
// only sees warp stones on circles.
void fix_up_cell(int32_t x, int32_t z) {
  int32_t object = get_cell_object(x, z);
  const int32_t type = get_cell_type(x, z);
  if (object == OBJ_WARP_STONE && type != CELL_MAGIC_CIRCLE) {
    object = 23;  // a warp stone dropped off its circle is a wind spirit stone again
    set_cell_object(x, z, object);
  }
  if (object == OBJ_WARP_STONE && type == CELL_MAGIC_CIRCLE) {
    int32_t area = 0, floor = 0, to_x = 0, to_z = 0, flag_index = 0;
    // A return point is made only when the lookup answers 1 and the link's far end is on this same
    // floor; links to other floors mark nothing here.
    if (lookup_warp_link(current_area, current_floor, x, z, &area, &floor, &to_x, &to_z,
                         &flag_index) == 1 &&
        area == current_area && floor == current_floor)
      set_cell_type(to_x, to_z, CELL_RETURN_POINT);
  }
  // Object 32 on a float-floor socket lifts that cell to height 60.
  if (object == 32 && get_cell_type(x, z) == CELL_FLOAT_FLOOR_SOCKET) set_cell_height(x, z, 60);
  if (object == OBJ_WATER_STONE && get_cell_height(x, z) == HEIGHT_WATER)
    set_cell_height(x, z, HEIGHT_LOW_STEP);
  if (object == OBJ_PIT_MARKER && get_cell_type(x, z) == CELL_PITFALL)
    set_cell_type(x, z, CELL_PITFALL_OPEN);
  // Only exit cells at height 0 are changed; an exit with its own height keeps it.
  if (get_cell_type(x, z) == CELL_EXIT && get_cell_height(x, z) == 0)
    set_cell_height(x, z, exit_prompt_height(x, z));
}

// ---- a spirit stone under the heroine --------------------------------------------

void collect_stone_under_player(void) {
  // Runs after the fix-up pass, so a warp stone already turned back into object 23 can be picked
  // up here.
  if (!is_floor_cell(player_cell_x, player_cell_z)) return;
  const int32_t object = get_cell_object(player_cell_x, player_cell_z);
  // Only objects 21 to 24 are stones; object 21 adds to spirit_stones[1], 24 to spirit_stones[4].
  if (object < 21 || object > 24) return;
  int32_t carried = 0;
  for (int i = STONE_WHITE; i <= STONE_EARTH; ++i) carried += spirit_stones[i];
  // Compares the total of all carried stones, not just this kind, with the limit.
  if (carried < spirit_stones[STONE_LIMIT]) {
    lookup_result.text = "通路上の精霊石を回収した";
    show_field_message();
    spirit_stones[object - 20] += 1;
    set_cell_object(player_cell_x, player_cell_z, OBJ_NONE);
  } else {
    // At the limit the stone breaks into object 11 to 14 (object - 10) and stays on the cell.
    set_cell_object(player_cell_x, player_cell_z, object - 10);
    lookup_result.text = "通路上の精霊石が壊れてしまった";
    show_field_message();
  }
}

// ---- room models -----------------------------------------------------------------

float room_turn(int32_t orientation) {
  // Orientation 2 gives pi, 4 gives 3pi/2, 6 gives pi/2; anything else gives no turn.
  // turn_item_box uses the same angles for floor_variant.
  switch (orientation) {
    case 2: return PI;
    case 4: return 3.0f * PI / 2.0f;
    case 6: return PI / 2.0f;
    default: return 0.0f;
  }
}

// The room's name is left in lookup_result.line1, "　" when there is none.
void load_room(int slot, int32_t room_x, int32_t room_z) {
  // Starts negative so that a lookup leaving it untouched counts as "no room"; the slot then keeps
  // whatever model it already had.
  int32_t orientation = -1;
  lookup_room_model(current_area, current_floor, room_x, room_z, &orientation);
  if (orientation < 0) return;
  ModelHandle& model = scene_models[slot].model;
  // The old model is freed before the slot takes the new handle, so a reload never leaks the
  // previous one.
  if (model != -1) DeleteModelHandle(model);
  model = LoadModelFile(lookup_result.text);
  SetModelScale(model, Vector3{3.0f, 3.0f, 3.0f});
  // Orientations other than 2, 4 and 6 make no rotation call, so the model keeps its loaded
  // facing.
  if (orientation == 2 || orientation == 4 || orientation == 6)
    SetModelRotation(model, Vector3{0.0f, room_turn(orientation), 0.0f});
}

// A floor_variant other than 0, 2, 4 or 6 returns without touching the model's rotation.
void turn_item_box(void) {
  float angle = 0.0f;
  switch (floor_variant) {
    case 0: angle = 0.0f; break;
    case 4: angle = 3.0f * PI / 2.0f; break;
    case 6: angle = PI / 2.0f; break;
    case 2: angle = PI; break;
    default: return;
  }
  SetModelRotation(scene_models[SCENE_MODEL_OBJECTS_B].model, Vector3{0.0f, angle, 0.0f});
}

struct NeighbourRoom {
  int8_t dx, dz;
  int8_t slot;
};

// In the order of the presence flags; note slots 3 and 4 against flags 2 and 3.
const NeighbourRoom neighbour_rooms[4] = {
    {0, 1, SCENE_MODEL_ROOM_Z_PLUS},
    {0, -1, SCENE_MODEL_ROOM_Z_MINUS},
    {1, 0, SCENE_MODEL_ROOM_X_PLUS},
    {-1, 0, SCENE_MODEL_ROOM_X_MINUS},
};

// ---- the heroine's arrival -------------------------------------------------------

struct ArrivalFacing {
  // Facing 8 points the body along +z with the camera yaw at 270 degrees; facing 6 points along +x
  // with yaw 0.
  uint8_t facing;
  float direction[3];
  int32_t camera_degrees;
};

const ArrivalFacing arrival_facings[] = {
    {8, {0, 0, 1}, 270},
    {2, {0, 0, -1}, 90},
    {4, {-1, 0, 0}, 180},
    {6, {1, 0, 0}, 0},
};

// Flag 1 moves the body to the stored point; flag 2 keeps her where she is. Both clear the flag
// and apply the facing. A facing of 0 matches no row, so direction and camera stay as they are.
void place_arrival(void) {
  if (pending_arrival.flag != 1 && pending_arrival.flag != 2) return;
  if (pending_arrival.flag == 1) put_body_at(pending_arrival.x, pending_arrival.y, pending_arrival.z);
  pending_arrival.flag = 0;
  for (const ArrivalFacing& f : arrival_facings) {
    if (f.facing != pending_arrival.facing) continue;
    for (int j = 0; j < 3; ++j) model_slots[MODEL_SLOT_PLAYER_BODY].direction[j] = f.direction[j];
    set_camera_yaw(f.camera_degrees);
    // The eye snaps to its new goal at once instead of easing round from the old yaw.
    update_camera(1);
  }
}

// ---- she stands on her cell's floor ----------------------------------------------

void set_player_height(void) {
  // x and z come from the body as it stands; only y is replaced, with the floor height of her cell
  // when that cell is on the floor.
  ModelSlot& body = model_slots[MODEL_SLOT_PLAYER_BODY];
  for (int j = 0; j < 3; ++j) {
    scratch_position[j] = body.position[j];
    player_position[j] = body.position[j];
  }
  // A cell off the floor has no height to read; she keeps the one she has.
  float y = body.position[1];
  if (is_floor_cell(player_cell_x, player_cell_z))
    y = get_cell_floor_height(player_cell_x, player_cell_z);
  put_body_at(body.position[0], y, body.position[2]);
  player_position[1] = y;
  // The turn logic starts from this height, so it must match the placed body.
  player_turn_start_y = y;
}

}  // namespace

// ---- fireflies or drifting motes -------------------------------------------------

void seed_ambient_particles(void) {
  // map_pp[1] is cleared on every build and set by the floor blocks: 1 gives fireflies, 4 gives
  // sparkles, anything else spawns nothing.
  int32_t kind = 0, fading = 0;
  float y_base = 0.0f, y_offset = 0.0f;
  if (map_pp[1] == 1) {
    kind = EFFECT_FIREFLY, fading = EFFECT_FIREFLY_FADING, y_base = 500.0f, y_offset = -5.0f;
  } else if (map_pp[1] == 4) {
    kind = EFFECT_SPARKLE, fading = EFFECT_SPARKLE_FADING, y_base = 25.0f, y_offset = 0.0f;
  } else {
    return;
  }
  // Those left behind in another room fade out; ten new ones surround the heroine.
  for (int i = 0; i < EFFECT_COUNT; ++i)
    if (effects.kind[i] == kind && (effects.x[i] < -9000.0f || effects.x[i] > 9000.0f ||
                                    effects.z[i] < -9000.0f || effects.z[i] > 9000.0f))
      effects.kind[i] = fading;
  for (int n = 0; n < 10; ++n) {
    // The draws are taken as z, then y, then x. If r1 runs from 0 to 20, x runs from -5000 to 5000
    // and z from -2000 to 2000. A firefly y is (r2 - 5) * 50 + 500, so 250 to 1250. A sparkle y is
    // r2 * 50 + 25.
    const int r3 = GetRandomUpTo(20);
    const int r2 = GetRandomUpTo(20);
    const int r1 = GetRandomUpTo(20);
    add_effect(kind, (float)((r1 - 10) * 500), (r2 + y_offset) * 50.0f + y_base,
               (float)((r3 - 10) * 200));
  }
}

// Rows and columns 0 and 59 are skipped. This runs between the contents and the repairs, so a warp
// stone placed by a repair is never turned back into a plain stone.
void fix_up_floor_cells(void) {
  for (int32_t x = 1; x <= 58; ++x)
    for (int32_t z = 1; z <= 58; ++z) fix_up_cell(x, z);
}

void load_room_models(void) {
  // Areas up to the home room load no current-room model. The name is copied right after the load
  // because the next room lookup overwrites lookup_result.
  if (current_area > AREA_HOME_ROOM) {
    load_room(SCENE_MODEL_CURRENT_ROOM, current_room_x, current_room_z);
    set_room_name(lookup_result.line1);
  }
  turn_item_box();
  // The flags come from reset_floor_parameters (all 0) and the floor blocks; neighbour_rooms maps
  // each flag to its slot and room offset.
  for (int i = 0; i < 4; ++i) {
    if (neighbour_room_present[i] != 1) continue;
    const NeighbourRoom& n = neighbour_rooms[i];
    load_room(n.slot, current_room_x + n.dx, current_room_z + n.dz);
  }
}

void build_floor(void) {
  // Must be read before same_floor_warp is set to 1 further down.
  const bool new_floor = same_floor_warp == 0;
  set_room_name("　");
  // A room crossing keeps the actors; only a new floor clears them.
  if (new_floor) clear_actors_and_pools();
  reroute_ship_floors();
  reset_floor_parameters(new_floor);
  show_worn_equipment();
  if (new_floor) {
    clear_floor_grids();
    load_map_text();
    // A new floor starts from object set 1; the blocks may load another set during
    // place_floor_contents.
    load_field_object_models(1);
  }
  // bgm_request is 1 after the reset; in the home room it becomes 4 before the blocks run, and
  // they may change it again.
  if (current_area == AREA_HOME_ROOM) bgm_request = 4;
  home_backdrop = current_area == AREA_HOME_ROOM ? 1 : 0;
  if (new_floor) repair_story_bytes();
  place_floor_contents();
  // The grids are stamped as this area and floor only after the contents are placed.
  floor_header.grid_area = current_area;
  floor_header.grid_floor = current_floor;
  fix_up_floor_cells();
  apply_floor_content_repairs();
  same_floor_warp = 1;
  // Enemies are created only on a new floor, but every build puts each slot back on its cell.
  for (int32_t slot = 0; slot < ENEMY_SLOT_COUNT; ++slot)
    place_actor_at_cell(3, slot, enemy_cell_x[slot], enemy_cell_z[slot]);
  collect_stone_under_player();
  seed_ambient_particles();
  load_room_models();
  place_arrival();
  camera_snap_frames = 8;
  update_battle_flag();
  // The block-chosen sky must be applied before the day tint, which only acts on sky 1.
  set_fog_colour(map_pp[4]);
  set_fog_colour(25);
  // Comes after place_arrival so the body already stands at its arrival point.
  set_player_height();
  // Collision is built only from the current room's model; neighbour rooms are drawn but have
  // none.
  BuildModelCollision(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1, 32, 8, 32);
  // A second snap, after the height change, so the eye starts on its final goal.
  update_camera(1);
  decide_lock_frames = 6;
}

// Each slot is marked empty at once, so a room the next build does not load
// is never drawn or deleted a second time.
void release_room_models(void) {
  // Slots 0 to 4 are the current room and its four neighbours; scenery and field-object slots are
  // kept.
  for (int slot = SCENE_MODEL_CURRENT_ROOM; slot <= SCENE_MODEL_ROOM_X_PLUS; ++slot) {
    DeleteModelHandle(scene_models[slot].model);
    scene_models[slot].model = -1;
  }
}
