// Temporary stand-ins until the owning module lands.
#include "actors/items.h"
#include "core/player_state.h"
#include "floors/map_text.h"

// Clears only the first bag cell holding the code and returns 1; with no match it returns 0 and
// leaves the bag unchanged.
int32_t remove_item(int32_t code) {
  for (int32_t& cell : item_bag)
    if (cell == code) {
      cell = 0;
      return 1;
    }
  return 0;
}

void pick_up_spirit_stone(void) {
  const int32_t object = get_cell_object(player_cell_x, player_cell_z);
  // Only cell objects 21 to 24 are picked up, so object 22 adds one to spirit_stones[2].
  if (object < 21 || object > 24) return;
  int32_t carried = 0;
  for (int i = 0; i <= 4; ++i) carried += spirit_stones[i];
  // Entries 0 to 4 are summed against entry 9; when full, the cell object becomes object - 10
  // instead of being cleared.
  if (carried < spirit_stones[9]) {
    spirit_stones[object - 20] += 1;
    set_cell_object(player_cell_x, player_cell_z, 0);
  } else {
    set_cell_object(player_cell_x, player_cell_z, object - 10);
  }
}
