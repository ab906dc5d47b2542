// The spell list: forty learned spells and weapon techniques on four pages,
// what each needs (terrain, AETHER, a fitting weapon, no weakness or seal),
// and casting the chosen one: its cost, its attack zones and the turn request.
#pragma once

#include <cstdint>

// The list drawn without keys (21), and with the money as well (22).
enum { SCREEN_SPELLS_SHOWN = 21, SCREEN_SPELLS_SHOWN_WITH_MONEY = 22 };

// What a learned spell asks for, and which of its conditions fail now.
struct SpellCheck {
  int32_t cost, element1, element2, icon, minimum1, minimum2, type;
  bool short_element1, short_element2, short_aether, wrong_weapon, weakened, sealed;
  bool usable;
};

// Checks spell `id` against the affinity last computed, the AETHER, the
// statuses and the class of the weapon in hand (-1 none).
SpellCheck check_spell(int32_t id, int32_t weapon_class);
// Pays and casts a usable spell: its zones, its other costs and the pending
// action; the menu closes. Spells without a branch do nothing.
void cast_spell(int32_t id);

void update_spell_screen(void);
