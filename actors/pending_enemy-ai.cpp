// Temporary stand-ins until the owning module lands.
#include "actors/enemy_kinds.h"
#include "actors/enemy_skills.h"

namespace {

struct Resistances {
  int32_t kind;
  int32_t r[9];
};

// Rows of the kind tables, as they stand there.
const Resistances resistance_rows[] = {
    {2, {0, 0, 100, 0, 0, 0, 25, -100, -120}},
    {6, {0, 0, 0, 0, 0, 100, 120, 0, 120}},
    {86, {-10, 50, 30, 30, 0, -15, 90, 50, 50}},
};

struct Drops {
  int32_t kind;
  int32_t d[3];
};

const Drops drop_rows[] = {
    {2, {20, 60, 65}},
    {86, {532, 0, 0}},
};

}  // namespace

void get_enemy_resistances(int32_t kind, int32_t* r0, int32_t* r1, int32_t* r2, int32_t* r3,
                           int32_t* r4, int32_t* r5, int32_t* r6, int32_t* r7, int32_t* r8) {
  int32_t* out[9] = {r0, r1, r2, r3, r4, r5, r6, r7, r8};
  for (int i = 0; i < 9; ++i) *out[i] = 0;
  for (const Resistances& row : resistance_rows)
    if (row.kind == kind)
      for (int i = 0; i < 9; ++i) *out[i] = row.r[i];
}

void get_enemy_drops(int32_t kind, int32_t* d0, int32_t* d1, int32_t* d2) {
  *d0 = *d1 = *d2 = 0;
  for (const Drops& row : drop_rows)
    if (row.kind == kind) {
      *d0 = row.d[0];
      *d1 = row.d[1];
      *d2 = row.d[2];
    }
}

void choose_boss_skill_slot(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float, float, float,
                            int32_t, int32_t, int32_t*) {}
