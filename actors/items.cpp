// Items, equipment and the bag. The bag takes items; the item and equipment
// tables are not built yet, so every id answers the table's defaults.
#include "actors/items.h"

#include "core/lookup_result.h"
#include "core/player_state.h"

namespace {

const char* const EMPTY_NAME = "EMPTY";
const char* const NO_EQUIPMENT_NAME = "装備なし";
const char* const BLANK_LINE = "　";

enum { BAG_ROWS = 8, BAG_COLUMNS = 10 };
enum BagFiller { FILLER_LEFT = 9000, FILLER_RIGHT = 9001, FILLER_FAR_LEFT = 9002, FILLER_FAR_RIGHT = 9003 };

void answer_defaults(const char* name) {
  lookup_result.text = name;
  lookup_result.line1 = BLANK_LINE;
  lookup_result.line2 = BLANK_LINE;
}

// A wide item: `width` cells centred on the first place (row-major) where all are empty.
bool place_wide(int32_t code, int width) {
  int half = width / 2;
  for (int r = 0; r < BAG_ROWS; ++r)
    for (int c = half; c < BAG_COLUMNS - half; ++c) {
      int32_t* row = &item_bag[r * BAG_COLUMNS];
      bool free = true;
      for (int k = -half; k <= half; ++k) free = free && row[c + k] == 0;
      if (!free) continue;
      row[c] = code;
      row[c - 1] = FILLER_LEFT;
      row[c + 1] = FILLER_RIGHT;
      if (half == 2) {
        row[c - 2] = FILLER_FAR_LEFT;
        row[c + 2] = FILLER_FAR_RIGHT;
      }
      return true;
    }
  return false;
}

}  // namespace

void get_item_text(int32_t, int32_t) {
  answer_defaults(EMPTY_NAME);
  lookup_result.value = 0;
  lookup_result.extra = 0;
}

void get_weapon_text(int32_t id, int32_t* equipment_class) {
  if (equipment_class) *equipment_class = -1;
  answer_defaults(NO_EQUIPMENT_NAME);
  lookup_result.price = 10;
  lookup_result.value = id == 0 ? -1 : 0;
}

void get_armor_text(int32_t, int32_t* equipment_class) {
  if (equipment_class) *equipment_class = -1;
  answer_defaults(NO_EQUIPMENT_NAME);
  lookup_result.price = 10;
  lookup_result.value = -1;
}

void add_item(int32_t code) {
  bool placed = false;
  if (code >= 3800 && code <= 3850) {
    placed = place_wide(code, 5);
  } else if (code >= 3851 && code <= 3900) {
    placed = place_wide(code, 3);
  } else {
    for (int i = 0; i < BAG_ROWS * BAG_COLUMNS && !placed; ++i)
      if (item_bag[i] == 0) {
        item_bag[i] = code;
        placed = true;
      }
  }
  scratch_flag = placed ? 1 : 0;
}

void count_holy_dark_items(int32_t type, float* total) {
  *total = 0.0f;
  const int32_t first = type == 5 ? 650 : type == 6 ? 660 : -1;
  if (first < 0) return;
  for (int32_t v : item_bag)
    if (v >= first && v <= first + 9) *total += (float)(v - first + 1);
}

void learn_spell(int32_t id) {
  enum { LEARNED_LIST = 40 };
  for (int i = 0; i < LEARNED_LIST; ++i)
    if (learned_spells[i] == id) return;
  for (int i = 0; i < LEARNED_LIST; ++i)
    if (learned_spells[i] == 0) {
      learned_spells[i] = (uint8_t)id;
      return;
    }
}

// Not built yet: the equipment tables come later.
void recompute_equipment_stats(void) {}
