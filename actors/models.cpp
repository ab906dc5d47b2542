// Actor models. Not built yet: no model is loaded; a new game is still reset.
#include "actors/models.h"

#include "core/day_cycle.h"

ModelSlot model_slots[MODEL_SLOT_COUNT];

void init_player_actor(void) {
  for (ModelSlot& s : model_slots) {
    s.model = -1;
    s.current_attach = -1;
    s.previous_attach = -1;
  }
  reset_new_game();
}
void release_actor_models(void) {
  for (ModelSlot& s : model_slots) {
    DeleteModelHandle(s.model);
    s.model = -1;
  }
}
void update_actor_slot(int) {}
void place_actor_at_cell(int, int, int32_t, int32_t) {}
