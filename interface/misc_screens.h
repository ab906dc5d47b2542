// The fainting report, book study, skill points and the talk log.
#pragma once

#include <cstdint>

void update_talk_log_screens(void);
void update_skill_point_screen(void);
void update_fainted_screen(void);
void update_book_study_screen(void);

// The time limit of a day on an area: 2000, 3200 on the moon garden, 1730 on
// the ship of the last trial.
float fainting_time_limit(int32_t area);
// The study floor of area 40 that a book leads to and the spell it needs
// (0 none); false for a book without a study floor.
bool lookup_book_study(int32_t book, int32_t* floor, int32_t* spell);
