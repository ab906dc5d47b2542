// The names and description lines of the enemy skills, shown by the bestiary.
#pragma once

#include <cstdint>

// Name and two lines into lookup_result (text, line 1, line 2); an id without
// a row answers "EMPTY" with a full-width space as both lines.
void get_enemy_skill_text(int32_t id);
