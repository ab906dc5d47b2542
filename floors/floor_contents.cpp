// What each floor holds. One block per area, run in a fixed order by the floor
// build: the floor's parameters (music, sky, scenery, field-object set,
// neighbour rooms, examine event, modes) on every build, and for a floor
// entered anew its enemies and either its remembered objects or its
// first-visit objects. Then the gated return points and the fixed repairs.
#include "floors/floor_contents.h"

#include <cstdio>
#include <cstring>

#include "actors/enemy_slots.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"
#include "interface/screens.h"
#include "platform/kit.h"
#include "story/triggers.h"

namespace {

// ---- first-visit records ---------------------------------------------------------

enum RecordKind : int8_t { RECORD_VISIT_BYTE = 0, RECORD_ROOM_FLAG = 1 };

// A visit byte counts as visited above `threshold` and is set to `value`; a
// room flag is bit (floor_scale * floor + bit_add) of gmikp[byte].
struct FloorRecord {
  // A row covers one area and the floors floor_lo to floor_hi, both inclusive.
  int8_t area, floor_lo, floor_hi;
  RecordKind kind;
  int8_t byte;
  int8_t floor_scale, bit_add;  // room flags
  int8_t threshold, value;      // visit bytes
};

// first_visit keeps the last matching row. Water hall floor 2 counts as visited when gmikp[4] > 2
// and sets it to 3 on the first visit, which also passes the thresholds of floors 0 and 1. The row
// {7, 5, 8, ...} makes labyrinth floor 6 use bit 1 * 6 - 5 = 1 of gmikp[14].
const FloorRecord floor_records[] = {
    {1, 0, 0, RECORD_VISIT_BYTE, 1, 0, 0, 0, 1},
    {4, 0, 0, RECORD_VISIT_BYTE, 4, 0, 0, 0, 1},
    {4, 1, 1, RECORD_VISIT_BYTE, 4, 0, 0, 1, 2},
    {4, 2, 2, RECORD_VISIT_BYTE, 4, 0, 0, 2, 3},
    {4, 3, 3, RECORD_VISIT_BYTE, 4, 0, 0, 3, 4},
    {4, 4, 4, RECORD_VISIT_BYTE, 4, 0, 0, 4, 5},
    {4, 5, 5, RECORD_VISIT_BYTE, 4, 0, 0, 9, 10},
    {4, 6, 6, RECORD_VISIT_BYTE, 4, 0, 0, 10, 11},
    {6, 0, 0, RECORD_VISIT_BYTE, 6, 0, 0, 0, 1},
    {6, 1, 1, RECORD_VISIT_BYTE, 6, 0, 0, 1, 2},
    {6, 5, 5, RECORD_VISIT_BYTE, 6, 0, 0, 29, 30},
    {6, 6, 6, RECORD_VISIT_BYTE, 6, 0, 0, 30, 31},
    {10, 0, 1, RECORD_VISIT_BYTE, 10, 0, 0, 0, 1},
    {3, 0, 2, RECORD_ROOM_FLAG, 3, 1, 0, 0, 0},
    {3, 20, 20, RECORD_ROOM_FLAG, 3, 0, 5, 0, 0},
    {5, 1, 5, RECORD_ROOM_FLAG, 5, 1, 0, 0, 0},
    {6, 3, 3, RECORD_ROOM_FLAG, 7, 0, 0, 0, 0},
    {7, 0, 4, RECORD_ROOM_FLAG, 7, 1, 1, 0, 0},
    {2, 0, 2, RECORD_ROOM_FLAG, 8, 1, 0, 0, 0},
    {3, 40, 41, RECORD_ROOM_FLAG, 13, 0, 0, 0, 0},
    {7, 5, 8, RECORD_ROOM_FLAG, 14, 1, -5, 0, 0},
    {5, 6, 7, RECORD_ROOM_FLAG, 15, 0, 0, 0, 0},
    {5, 11, 15, RECORD_ROOM_FLAG, 15, 1, -10, 0, 0},
    {16, 0, 6, RECORD_ROOM_FLAG, 16, 1, 0, 0, 0},
    {5, 20, 20, RECORD_ROOM_FLAG, 17, 0, 0, 0, 0},
    {5, 23, 23, RECORD_ROOM_FLAG, 18, 0, 0, 0, 0},
    {5, 16, 16, RECORD_ROOM_FLAG, 18, 0, 1, 0, 0},
    {5, 24, 24, RECORD_ROOM_FLAG, 18, 0, 2, 0, 0},
    {5, 25, 25, RECORD_ROOM_FLAG, 18, 0, 3, 0, 0},
    {19, 0, 5, RECORD_ROOM_FLAG, 19, 1, 0, 0, 0},
    {19, 6, 11, RECORD_ROOM_FLAG, 23, 1, -6, 0, 0},
};

// ---- first-visit objects, floor by floor -----------------------------------------

struct FirstVisitObject {
  // Codes are 16-bit because many exceed a signed byte; coordinates fit in 8 bits.
  int8_t area, floor, x, z;
  int16_t code;
};

// Only the rows for the current area and floor are used, in table order. A cell the map walls in
// is refused and reported instead of written.
const FirstVisitObject first_visit_objects[] = {
    // castle grounds
    {1, 0, 1, 58, 13}, {1, 0, 5, 58, 11}, {1, 0, 8, 58, 14}, {1, 0, 11, 58, 12},
    {1, 0, 5, 5, 4100}, {1, 0, 5, 4, 4020}, {1, 0, 2, 39, 4110}, {1, 0, 3, 39, 4010},
    {1, 0, 41, 48, 4210}, {1, 0, 39, 58, 4220}, {1, 0, 40, 58, 4010}, {1, 0, 47, 5, 4101},
    {1, 0, 46, 31, 4536}, {1, 0, 47, 32, 13}, {1, 0, 46, 46, 4030}, {1, 0, 46, 47, 4252},
    {1, 0, 21, 28, 13}, {1, 0, 23, 28, 4535}, {1, 0, 57, 47, 12}, {1, 0, 16, 2, 4530},
    {1, 0, 16, 3, 4540}, {1, 0, 18, 3, 11}, {1, 0, 36, 29, 75}, {1, 0, 37, 29, 75},
    {1, 0, 38, 29, 75},
    // water hall
    {4, 0, 27, 1, 4016}, {4, 0, 26, 1, 4057}, {4, 0, 5, 8, 4516}, {4, 0, 5, 13, 4219},
    {4, 1, 13, 2, 4032}, {4, 1, 13, 1, 4025}, {4, 1, 12, 1, 4011}, {4, 1, 4, 1, 4102},
    {4, 1, 13, 12, 4537},
    {4, 2, 27, 12, 4517},
    {4, 3, 1, 11, 12}, {4, 3, 4, 2, 13}, {4, 3, 8, 36, 12}, {4, 3, 6, 36, 12},
    {4, 3, 8, 38, 12}, {4, 3, 51, 36, 12}, {4, 3, 51, 38, 12}, {4, 3, 51, 8, 12},
    {4, 3, 1, 2, 4029}, {4, 3, 1, 1, 4711}, {4, 3, 2, 1, 4702}, {4, 3, 1, 13, 4035},
    {4, 3, 7, 12, 75},
    // wind tower
    {5, 1, 28, 17, 4710}, {5, 1, 31, 17, 5913}, {5, 1, 31, 18, 4711}, {5, 1, 31, 16, 4517},
    {5, 1, 42, 24, 4702}, {5, 1, 52, 52, 4040}, {5, 1, 7, 7, 4352}, {5, 1, 21, 16, 66},
    {5, 2, 31, 17, 4798}, {5, 2, 31, 18, 4370}, {5, 2, 31, 16, 4357}, {5, 2, 46, 37, 13},
    {5, 3, 37, 13, 4105}, {5, 3, 31, 16, 4357}, {5, 3, 22, 46, 13},
    {5, 4, 13, 22, 13}, {5, 4, 46, 37, 5892}, {5, 4, 46, 38, 13}, {5, 4, 31, 16, 4357},
    {5, 5, 22, 46, 13}, {5, 5, 37, 43, 5530},
    {5, 11, 22, 32, 5280}, {5, 11, 27, 32, 4109}, {5, 11, 22, 22, 5925}, {5, 11, 22, 27, 4573},
    {5, 12, 37, 37, 5160}, {5, 12, 27, 27, 5917}, {5, 12, 32, 37, 5924},
    {5, 15, 37, 22, 4249}, {5, 15, 37, 27, 4258},
    {5, 20, 38, 37, 13}, {5, 20, 39, 39, 4711}, {5, 20, 4, 53, 74}, {5, 20, 5, 53, 74},
    {5, 20, 5, 58, 5915},
    {5, 16, 27, 27, 5863}, {5, 16, 27, 22, 4703}, {5, 16, 21, 25, 73},
    {5, 25, 2, 13, 4101}, {5, 25, 3, 13, 4035}, {5, 25, 2, 12, 4312}, {5, 25, 3, 12, 5893},
    {5, 25, 2, 11, 5823}, {5, 25, 3, 11, 4082}, {5, 25, 2, 7, 4798}, {5, 25, 3, 7, 4335},
    {5, 25, 4, 7, 4375}, {5, 25, 2, 8, 4385},
    // old castle
    {2, 0, 32, 44, 73}, {2, 0, 33, 44, 73}, {2, 0, 46, 58, 4319}, {2, 0, 46, 57, 4543},
    {2, 0, 45, 57, 4711}, {2, 0, 43, 46, 4369}, {2, 0, 43, 47, 4794}, {2, 0, 43, 48, 4798},
    {2, 0, 42, 46, 5926}, {2, 0, 11, 43, 4701}, {2, 0, 11, 41, 4652}, {2, 0, 28, 4, 4791},
    {2, 0, 28, 12, 4662}, {2, 0, 28, 11, 4711}, {2, 0, 26, 18, 5918}, {2, 0, 27, 18, 5030},
    {2, 0, 17, 15, 4541}, {2, 0, 18, 15, 4019}, {2, 0, 19, 15, 4795}, {2, 0, 13, 18, 4325},
    {2, 0, 13, 17, 13}, {2, 0, 12, 24, 4222}, {2, 0, 27, 33, 5150},
    {2, 1, 41, 38, 75}, {2, 1, 42, 38, 75}, {2, 1, 43, 38, 75}, {2, 1, 41, 20, 75},
    {2, 1, 30, 41, 72}, {2, 1, 22, 1, 72}, {2, 1, 22, 2, 72}, {2, 1, 26, 46, 71},
    {2, 1, 26, 47, 71}, {2, 1, 26, 48, 71}, {2, 1, 11, 44, 4398}, {2, 1, 12, 44, 4799},
    {2, 1, 31, 38, 4215}, {2, 1, 31, 37, 4540}, {2, 1, 31, 36, 4710}, {2, 1, 16, 8, 4103},
    {2, 1, 15, 3, 4703}, {2, 1, 24, 4, 4660}, {2, 1, 26, 5, 4372}, {2, 1, 16, 58, 4358},
    {2, 1, 17, 58, 13}, {2, 1, 18, 58, 4359}, {2, 1, 15, 57, 5895}, {2, 1, 26, 58, 13},
    {2, 1, 26, 57, 5220}, {2, 1, 28, 57, 5915}, {2, 1, 28, 56, 4389}, {2, 1, 15, 46, 5470},
    {2, 1, 16, 46, 4109}, {2, 1, 17, 46, 4105},
    // fire sanctuary
    {3, 20, 20, 38, 4520}, {3, 20, 24, 38, 4531}, {3, 20, 16, 22, 5420}, {3, 20, 37, 26, 4102},
    {3, 20, 38, 26, 4790}, {3, 20, 36, 18, 13}, {3, 20, 39, 18, 12}, {3, 20, 20, 41, 11},
    {3, 20, 24, 41, 11},
    {3, 1, 20, 8, 4031}, {3, 1, 24, 8, 4031}, {3, 1, 17, 11, 5911}, {3, 1, 27, 11, 5510},
    {3, 1, 16, 2, 4701}, {3, 1, 28, 2, 4650}, {3, 1, 20, 44, 4108}, {3, 1, 24, 44, 4050},
    {3, 1, 37, 37, 4521}, {3, 1, 7, 37, 4544}, {3, 1, 18, 58, 4701}, {3, 1, 26, 58, 4571},
    {3, 1, 16, 22, 11}, {3, 1, 16, 25, 11}, {3, 1, 16, 19, 11}, {3, 1, 28, 22, 11},
    {3, 1, 28, 25, 11}, {3, 1, 28, 19, 11}, {3, 1, 22, 22, 21}, {3, 1, 21, 21, 21},
    {3, 1, 21, 23, 21}, {3, 1, 23, 21, 21}, {3, 1, 23, 23, 21},
    {3, 2, 17, 43, 4036}, {3, 2, 27, 43, 4543}, {3, 2, 1, 41, 4333}, {3, 2, 43, 32, 4069},
    {3, 0, 1, 37, 4511}, {3, 0, 1, 36, 4515}, {3, 0, 1, 38, 4339}, {3, 0, 16, 37, 4233},
    {3, 0, 16, 36, 4792}, {3, 0, 16, 38, 4259}, {3, 0, 17, 37, 4248}, {3, 0, 17, 36, 4215},
    {3, 0, 17, 38, 4791}, {3, 0, 18, 37, 73}, {3, 0, 18, 36, 73}, {3, 0, 18, 38, 73},
    {3, 0, 37, 37, 65}, {3, 0, 37, 35, 65},
    // cave
    {6, 0, 7, 7, 4011}, {6, 0, 3, 5, 4025}, {6, 0, 3, 22, 4510}, {6, 0, 13, 46, 4515},
    {6, 0, 21, 28, 4043}, {6, 0, 22, 28, 4101}, {6, 0, 23, 28, 4511}, {6, 0, 41, 36, 4010},
    {6, 0, 41, 37, 4040}, {6, 0, 37, 57, 4535}, {6, 0, 1, 54, 14}, {6, 0, 40, 55, 13},
    {6, 1, 57, 57, 4090}, {6, 1, 27, 57, 4057}, {6, 1, 2, 2, 4052}, {6, 1, 7, 2, 4025},
    {6, 1, 12, 2, 4068}, {6, 1, 32, 12, 4016}, {6, 1, 17, 52, 4030}, {6, 1, 32, 7, 66},
    {6, 1, 21, 21, 66}, {6, 1, 7, 7, 66}, {6, 1, 21, 22, 4790}, {6, 1, 37, 37, 66},
    {6, 1, 36, 36, 66}, {6, 1, 21, 56, 66}, {6, 1, 8, 52, 66}, {6, 1, 8, 53, 66},
    {6, 1, 7, 51, 66},
    {6, 3, 31, 35, 13}, {6, 3, 31, 34, 4025}, {6, 3, 32, 35, 4015}, {6, 3, 37, 37, 73},
    {6, 3, 37, 39, 73}, {6, 3, 37, 41, 73}, {6, 3, 40, 22, 72}, {6, 3, 35, 42, 65},
    {6, 3, 34, 42, 65},
    {6, 5, 17, 19, 13}, {6, 5, 26, 10, 4255}, {6, 5, 25, 10, 4244}, {6, 5, 20, 5, 12},
    // labyrinth
    {7, 0, 37, 23, 4792}, {7, 0, 38, 23, 4704}, {7, 0, 38, 22, 4661}, {7, 0, 35, 28, 14},
    {7, 0, 19, 16, 14}, {7, 0, 17, 24, 14}, {7, 0, 31, 18, 14}, {7, 0, 32, 18, 5290},
    {7, 0, 33, 18, 4366},
    {7, 1, 20, 8, 4042}, {7, 1, 21, 9, 4044}, {7, 1, 17, 27, 4072}, {7, 1, 22, 27, 14},
    {7, 3, 27, 27, 14},
    {7, 4, 22, 22, 5914},
    {7, 6, 7, 57, 4518}, {7, 6, 57, 57, 4398}, {7, 6, 52, 37, 4381}, {7, 6, 27, 27, 4710},
    {7, 6, 27, 17, 13}, {7, 6, 17, 22, 65}, {7, 6, 17, 21, 65},
    {7, 7, 57, 2, 4711}, {7, 7, 47, 2, 14}, {7, 7, 6, 9, 4319}, {7, 7, 7, 9, 4522},
    {7, 7, 8, 9, 4050}, {7, 7, 37, 52, 5910}, {7, 7, 6, 37, 4398}, {7, 7, 8, 37, 4044},
    // moon garden
    {16, 0, 35, 9, 4218}, {16, 0, 36, 9, 5894}, {16, 0, 33, 7, 4398},
    {16, 1, 7, 5, 4108}, {16, 1, 13, 39, 4025}, {16, 1, 14, 39, 4792}, {16, 1, 35, 51, 4029},
    {16, 1, 35, 52, 4653}, {16, 1, 54, 52, 5360}, {16, 1, 54, 50, 5916}, {16, 1, 51, 46, 13},
    {16, 1, 39, 19, 61}, {16, 1, 38, 18, 61}, {16, 1, 39, 18, 5040},
    {16, 2, 20, 26, 4105}, {16, 2, 21, 26, 4026}, {16, 2, 23, 26, 4045}, {16, 2, 24, 26, 4072},
    {16, 2, 37, 11, 61}, {16, 2, 36, 11, 61}, {16, 2, 38, 11, 61}, {16, 2, 35, 12, 61},
    {16, 2, 39, 12, 61}, {16, 2, 24, 38, 4711}, {16, 2, 54, 52, 5801}, {16, 2, 52, 50, 5851},
    {16, 2, 52, 54, 5872},
    {16, 3, 24, 10, 4710}, {16, 3, 24, 11, 4710}, {16, 3, 24, 12, 4710}, {16, 3, 20, 11, 4701},
    {16, 3, 7, 39, 4522}, {16, 3, 20, 39, 4703}, {16, 3, 21, 39, 4259}, {16, 3, 22, 39, 4796},
    {16, 4, 39, 52, 4328}, {16, 4, 39, 53, 4318}, {16, 4, 39, 54, 4711}, {16, 4, 38, 54, 4091},
    {16, 4, 52, 16, 4025}, {16, 4, 54, 16, 13}, {16, 4, 20, 20, 4044}, {16, 4, 22, 20, 4072},
    {16, 4, 24, 20, 4050},
    // ship (the cell between the two walls of floor 6 stays empty: see below)
    {19, 5, 22, 40, 63}, {19, 5, 7, 56, 64}, {19, 5, 7, 18, 64}, {19, 5, 37, 56, 64},
    {19, 5, 37, 18, 64}, {19, 5, 7, 53, 5941}, {19, 5, 7, 21, 5942}, {19, 5, 37, 53, 5943},
    {19, 5, 37, 21, 5944}, {19, 5, 5, 38, 77}, {19, 5, 39, 38, 77}, {19, 5, 5, 37, 77},
    {19, 5, 39, 37, 77}, {19, 5, 5, 36, 77}, {19, 5, 39, 36, 77}, {19, 5, 21, 38, 77},
    {19, 5, 23, 35, 77}, {19, 5, 20, 36, 77},
    {19, 0, 22, 1, 77}, {19, 0, 23, 2, 77}, {19, 0, 24, 3, 77}, {19, 0, 20, 1, 77},
    {19, 0, 19, 2, 77}, {19, 0, 19, 1, 77}, {19, 0, 24, 12, 77}, {19, 0, 25, 10, 77},
    {19, 0, 25, 9, 77},
    {19, 6, 26, 48, 5919}, {19, 6, 18, 48, 5859}, {19, 6, 22, 16, 5809}, {19, 6, 21, 16, 77},
    {19, 6, 21, 15, 77}, {19, 6, 23, 16, 77}, {19, 6, 23, 15, 77}, {19, 6, 21, 20, 77},
    {19, 6, 23, 20, 77}, {19, 6, 22, 37, 4269}, {19, 6, 22, 36, 4267}, {19, 6, 27, 38, 77},
    {19, 6, 27, 37, 77}, {19, 6, 27, 36, 77}, {19, 6, 17, 38, 77}, {19, 6, 17, 37, 77},
    {19, 6, 17, 36, 77},
    {19, 7, 21, 38, 13}, {19, 7, 23, 39, 77}, {19, 7, 20, 43, 77}, {19, 7, 24, 33, 13},
    {19, 7, 23, 40, 77}, {19, 7, 19, 40, 77}, {19, 7, 20, 57, 77}, {19, 7, 23, 55, 77},
    {19, 7, 24, 45, 77}, {19, 7, 20, 47, 77}, {19, 7, 20, 46, 13},
    {19, 8, 21, 8, 77}, {19, 8, 23, 6, 77}, {19, 8, 22, 7, 11}, {19, 8, 21, 17, 12},
    {19, 8, 23, 17, 77}, {19, 8, 15, 16, 4109}, {19, 8, 15, 17, 4051}, {19, 8, 16, 18, 4219},
    {19, 8, 17, 23, 5936}, {19, 8, 27, 27, 5935}, {19, 8, 26, 36, 4090}, {19, 8, 26, 35, 77},
    {19, 8, 24, 32, 77},
    {19, 9, 21, 28, 4701}, {19, 9, 22, 28, 4109}, {19, 9, 23, 28, 4703}, {19, 9, 21, 27, 4702},
    {19, 9, 23, 27, 4704}, {19, 9, 21, 22, 5350},
    {19, 10, 25, 41, 5190}, {19, 10, 20, 21, 12}, {19, 10, 18, 35, 4051},
    // home: both floors read one map and share one record, so whichever is
    // entered first puts these down
    {10, 0, 13, 17, 5200}, {10, 0, 13, 18, 5801}, {10, 0, 13, 19, 5851},
    {10, 1, 13, 17, 5200}, {10, 1, 13, 18, 5801}, {10, 1, 13, 19, 5851},
};

// ---- the graveyard's battle floors -------------------------------------------------

struct GraveSpawn {
  // Keyed by floor alone; every row of the current graveyard floor is spawned.
  int8_t floor;
  int16_t kind;
  int8_t x, z;
  int16_t facing;
};

// GRAVE_SIDES(1, 1) expands to kind 1 at (5, 11) facing 90, (9, 11) facing 270, (4, 10) facing 90
// and (10, 10) facing 270.
#define GRAVE_SIDES(f, k) \
  {f, k, 5, 11, 90}, {f, k, 9, 11, 270}, {f, k, 4, 10, 90}, {f, k, 10, 10, 270}

// Every floor listed has kind 121 in its first row, except floors 11, 12, 13, 18, 21, 23 and 33.
const GraveSpawn grave_spawns[] = {
    {0, 121, 7, 12, 180}, {0, 7, 6, 12, 180}, {0, 7, 8, 12, 180},
    {1, 121, 7, 12, 180}, GRAVE_SIDES(1, 1),
    {2, 121, 7, 12, 180}, GRAVE_SIDES(2, 7),
    {3, 121, 7, 12, 180}, GRAVE_SIDES(3, 3),
    {5, 121, 9, 12, 180}, GRAVE_SIDES(5, 9),
    {6, 121, 7, 12, 180}, GRAVE_SIDES(6, 10),
    {11, 13, 7, 12, 180}, {11, 13, 5, 11, 90}, {11, 13, 9, 11, 270},
    {12, 11, 7, 12, 180}, {12, 11, 4, 10, 90}, {12, 11, 10, 10, 270},
    {13, 20, 7, 12, 180}, {13, 20, 4, 10, 90}, {13, 20, 10, 10, 270},
    {14, 121, 7, 12, 180}, {14, 16, 4, 11, 90}, {14, 16, 11, 8, 270}, {14, 16, 3, 5, 90},
    {14, 16, 10, 7, 270},
    {15, 121, 7, 12, 180}, GRAVE_SIDES(15, 4),
    {16, 121, 7, 12, 180}, {16, 24, 6, 12, 180},
    {18, 81, 7, 12, 180},
    {21, 4, 7, 12, 180}, GRAVE_SIDES(21, 4),
    {23, 14, 7, 12, 180}, {23, 14, 5, 12, 180}, {23, 14, 6, 12, 180}, {23, 14, 4, 12, 180},
    {23, 14, 8, 12, 180},
    {24, 121, 6, 13, 180}, {24, 26, 7, 12, 180}, {24, 26, 5, 11, 90}, {24, 26, 9, 11, 270},
    {25, 121, 6, 13, 180}, {25, 44, 7, 12, 180},
    {31, 121, 7, 12, 180}, {31, 29, 5, 11, 90}, {31, 29, 9, 11, 270}, {31, 29, 5, 7, 90},
    {31, 29, 9, 7, 270},
    {32, 121, 7, 12, 180}, {32, 11, 4, 10, 90}, {32, 11, 10, 10, 270}, {32, 11, 5, 7, 90},
    {32, 11, 9, 7, 270},
    {33, 20, 7, 12, 180}, {33, 10, 4, 10, 90}, {33, 1, 12, 10, 180}, {33, 16, 4, 8, 90},
    {33, 18, 12, 9, 0},
    {34, 121, 7, 12, 180}, {34, 26, 4, 11, 90}, {34, 39, 11, 8, 270}, {34, 51, 3, 5, 90},
    {34, 16, 10, 7, 270},
    {35, 121, 7, 12, 180}, GRAVE_SIDES(35, 4),
    {36, 121, 7, 12, 0}, {36, 60, 9, 7, 270},
    {41, 121, 7, 12, 180}, {41, 18, 4, 7, 90}, {41, 25, 10, 7, 270}, {41, 8, 6, 3, 0},
    {41, 4, 8, 3, 0},
    {42, 121, 7, 12, 180}, {42, 16, 4, 7, 90}, {42, 16, 10, 7, 270}, {42, 57, 6, 3, 0},
    {42, 26, 8, 3, 0},
    {43, 121, 7, 12, 180}, {43, 64, 7, 2, 0},
};

#undef GRAVE_SIDES

// battle becomes battle_counter; a counted_kind above 0 goes to map_pp[13]. Floor 16 gives count 1
// and map_pp[13] = 24, the kind it spawns at (6, 12).
struct GraveBattle {
  int8_t floor;
  int8_t battle;
  int8_t counted_kind;
};

const GraveBattle grave_battles[] = {
    {0, 20, 0},  {1, 10, 0},  {2, 20, 0},  {3, 5, 0},   {5, 10, 0},  {6, 15, 0},  {11, 5, 0},
    {12, 5, 0},  {13, 10, 0}, {14, 10, 0}, {15, 20, 0}, {16, 1, 24}, {18, 1, 81}, {21, 15, 0},
    {23, 10, 0}, {24, 3, 0},  {25, 1, 44}, {31, 4, 0},  {32, 15, 0}, {33, 20, 0}, {34, 15, 0},
    {35, 12, 0}, {36, 1, 60}, {41, 12, 0}, {42, 15, 0}, {43, 1, 64},
};

// ---- neighbour rooms -------------------------------------------------------------

enum : uint8_t { ZP = 1, ZM = 2, XP = 4, XM = 8 };  // presence flags 0..3

// Bit d of directions matches neighbour_room_present[d]: ZP 0, ZM 1, XP 2, XM 3.
struct RoomDirections {
  int8_t room_x, room_z;
  uint8_t directions;
};

// ---- the build in progress --------------------------------------------------------

bool new_floor;
// While set, each write is listed instead of made, and when() treats every condition as met.
bool surveying;
// survey_count keeps rising past survey_max, so the caller learns how many entries there would
// have been.
FloorContentCell* survey_out;
int32_t survey_max, survey_count;
int32_t missing_cells;  // placements refused because the map has a wall there
int32_t missing_x, missing_z;

// Writes only while there is room in the caller's array; the count always grows.
void record(int32_t use, int32_t x, int32_t z, int32_t code, int32_t level) {
  if (survey_count < survey_max)
    survey_out[survey_count] = FloorContentCell{use, x, z, code, level};
  ++survey_count;
}

// A condition of the blocks; a survey takes every one as met.
bool when(bool condition) { return surveying || condition; }
bool on(int32_t floor) { return current_floor == floor; }
bool floors(int32_t lo, int32_t hi) { return current_floor >= lo && current_floor <= hi; }
// In a survey this passes for any room, unlike is_room, which a survey checks against room (0, 0).
bool in_room(int32_t rx, int32_t rz) {
  return when(current_room_x == rx && current_room_z == rz);
}
bool is_room(int32_t rx, int32_t rz) { return current_room_x == rx && current_room_z == rz; }

// A cell the map walls in cannot take what the floor puts there.
bool cell_takes_content(int32_t x, int32_t z) {
  if (is_floor_cell(x, z) && get_cell_height(x, z) < HEIGHT_WALL_MIN) return true;
  if (missing_cells++ == 0) {
    missing_x = x;
    missing_z = z;
  }
  return false;
}

// A survey changes no music request.
void music(int32_t id) {
  if (!surveying) bgm_request = (int8_t)id;
}
// build_floor applies this sky after the blocks; a survey restores map_pp afterwards.
void sky(int32_t type) { map_pp[4] = (int8_t)type; }
void scenery(int32_t id) {
  if (!surveying) load_scenery_model(id);
}
// Not guarded in surveys; survey_floor_contents saves and restores both anchors.
void anchor(int32_t x, int32_t z) {
  scenery_anchor_x = (float)x;
  scenery_anchor_z = (float)z;
}
void object_set(int32_t set) {
  if (!surveying) load_field_object_models(set);
}
// Only a negative clock is changed; any other value stays.
void clamp_clock(void) {
  if (day_clock < 0.0f) day_clock = 0.0f;
}

// kind on (x, z) at world height y, facing in degrees. Enemies are put down
// only when the floor is entered anew: a room crossing keeps those standing
// and never adds a second of the same.
void spawn(int32_t kind, int32_t x, int32_t z, int32_t facing, int32_t y = 0) {
  // A survey lists the height as a level: y = 600 gives 2, 300 gives 1, the default 0 gives 0.
  if (surveying) {
    record(CONTENT_SPAWN, x, z, kind, y / 300);
    return;
  }
  // Outside a new floor nothing is spawned, so repeated builds never double an enemy.
  if (!new_floor || !cell_takes_content(x, z)) return;
  spawn_enemy(kind, (float)x, (float)y, (float)z, (float)facing);
}

// An object written on every build or by a repair (not a first-visit object).
void place(int32_t x, int32_t z, int32_t code) {
  if (surveying) {
    record(CONTENT_PLACE, x, z, code, -1);
    return;
  }
  if (cell_takes_content(x, z)) set_cell_object(x, z, code);
}
// Heights and types bypass the wall check, unlike objects and spawns.
void set_height(int32_t x, int32_t z, int32_t h) {
  if (surveying) {
    record(CONTENT_HEIGHT, x, z, h, -1);
    return;
  }
  set_cell_height(x, z, h);
}
void set_type(int32_t x, int32_t z, int32_t t) {
  if (surveying) {
    record(CONTENT_TYPE, x, z, t, -1);
    return;
  }
  set_cell_type(x, z, t);
}

// Scans the whole table on each call; a survey lists each matching row, even where a wall would
// refuse it.
void place_first_visit_objects(void) {
  for (const FirstVisitObject& o : first_visit_objects) {
    if (o.area != current_area || o.floor != current_floor) continue;
    if (surveying) {
      record(CONTENT_OBJECT, o.x, o.z, o.code, -1);
    } else if (cell_takes_content(o.x, o.z)) {
      set_cell_object(o.x, o.z, o.code);
    }
  }
}

// For a new floor: a floor visited before is restored from the object-state
// table; on the first visit its record is set and its objects are put down.
void first_visit(void) {
  // Room crossings return at once. In a survey gmikp is zero and the visited branch is skipped, so
  // the first-visit objects are always listed.
  if (!new_floor) return;
  const FloorRecord* found = nullptr;
  for (const FloorRecord& r : floor_records)
    if (r.area == current_area && current_floor >= r.floor_lo && current_floor <= r.floor_hi)
      found = &r;
  if (!found) return;
  bool visited;
  if (found->kind == RECORD_VISIT_BYTE) {
    visited = gmikp[found->byte] > found->threshold;
  } else {
    get_room_flag(found->byte, found->floor_scale * current_floor + found->bit_add);
    visited = scratch_flag == 1;
  }
  // A visited floor gets its objects from the object-state table and neither rewrites its record
  // nor places the first-visit objects.
  if (visited && !surveying) {
    apply_floor_objects();
    return;
  }
  // The record is written before the objects are placed; in a survey gmikp is restored afterwards.
  if (found->kind == RECORD_VISIT_BYTE)
    gmikp[found->byte] = found->value;
  else
    set_room_flag(found->byte, found->floor_scale * current_floor + found->bit_add);
  place_first_visit_objects();
}

// Only sets flags to 1, never clears one, so calls add up on top of the reset's zeros.
void set_directions(uint8_t directions) {
  for (int i = 0; i < 4; ++i)
    if (directions & (1 << i)) neighbour_room_present[i] = 1;
}

// The named directions of the current room, when the list names it.
void neighbours(const RoomDirections* list, int n) {
  for (int i = 0; i < n; ++i)
    if (is_room(list[i].room_x, list[i].room_z)) set_directions(list[i].directions);
}

// Every direction that stays inside the 4 x 4 rooms, less those the list names.
void neighbours_except(const RoomDirections* list, int n) {
  neighbour_room_present[0] = current_room_z < 3 ? 1 : 0;
  neighbour_room_present[1] = current_room_z > 0 ? 1 : 0;
  neighbour_room_present[2] = current_room_x < 3 ? 1 : 0;
  neighbour_room_present[3] = current_room_x > 0 ? 1 : 0;
  for (int i = 0; i < n; ++i)
    if (is_room(list[i].room_x, list[i].room_z))
      for (int d = 0; d < 4; ++d)
        if (list[i].directions & (1 << d)) neighbour_room_present[d] = 0;
}

// The overloads take the count from the array size, so a list never needs its length written out.
template <int N>
void neighbours(const RoomDirections (&list)[N]) {
  neighbours(list, N);
}
template <int N>
void neighbours_except(const RoomDirections (&list)[N]) {
  neighbours_except(list, N);
}

// ---- area 1: the castle grounds ------------------------------------------------------

const RoomDirections grounds_rooms[] = {
    {0, 0, ZP},      {0, 1, ZP | ZM}, {0, 2, ZP | ZM | XP}, {0, 3, ZM},
    {1, 1, XP},      {1, 2, XP | XM}, {2, 0, ZP},           {2, 1, ZP | ZM | XM},
    {2, 2, ZP | ZM | XP | XM},        {2, 3, ZM},           {3, 0, ZP},
    {3, 1, ZP | ZM}, {3, 2, ZP | ZM | XM},                  {3, 3, ZM},
};

// Runs for floor 0 and floors 50 to 59; later music calls override earlier ones, since each only
// replaces bgm_request.
void block_castle_grounds(void) {
  if (current_area != AREA_CASTLE_GROUNDS || !(on(0) || floors(50, 59))) return;
  clamp_clock();
  if (floors(50, 59) && when(new_floor)) {
    // These entries are only set on a new floor; other builds keep what the reset left.
    map_pp[11] = 5;
    if (on(50)) {
      music(4);
      spawn(121, 6, 8, 180);
      map_pp[11] = 6;
    }
    if (on(55)) spawn(121, 7, 8, 180);
    if (on(52)) {
      spawn(212, 7, 20, 180);
      spawn(212, 7, 16, 180);
    }
  }
  if (on(0)) {
    sky(1);
    if (when(new_floor)) {
      // Story step 110 advances to 112 once all five other story bytes pass their thresholds,
      // checked only when the floor is entered anew.
      if (srpg[0] == 110 && srpg[8] > 49 && srpg[3] > 49 && srpg[4] > 19 && srpg[5] > 39 &&
          srpg[7] > 19)
        srpg[0] = 112;
      // Both spawns sit inside when(new_floor), so a survey lists them whatever the story bytes
      // hold.
      if (when(srpg[5] == 17)) spawn(121, 7, 2, 0);
      if (when(srpg[3] == 20)) spawn(212, 7, 22, 180);
      first_visit();
    }
    if (srpg[0] < 24) music(23);
  }
  // The room list applies to floors 50 to 59 too, not only floor 0.
  neighbours(grounds_rooms);
  if (is_room(0, 0) && map_pp[6] != 120) map_pp[12] = 1;
  if (is_room(3, 0)) map_pp[12] = 1;
  if (is_room(1, 0)) examine_event_id = 4014;
  if (is_room(2, 1)) examine_event_id = 4011;
  if (is_room(2, 2)) examine_event_id = 4049;
  if (is_room(3, 3)) examine_event_id = 4050;
  // Scenery 2 and fireflies are set for every floor this block accepts.
  scenery(2);
  map_pp[1] = 1;
  // Placed last so these story steps take the music over the floor-0 choice.
  if (srpg[0] == 102) music(11);
  if (srpg[5] == 24) music(12);
}

// ---- area 4: the water hall ----------------------------------------------------------

const RoomDirections water_2_rooms[] = {
    {0, 0, ZP | XP}, {0, 1, ZM | XP}, {1, 0, ZP | XM}, {1, 1, ZM | XM}};

// Floors 0 and 1 share one setup; the records keep their first visits apart.
void block_water_hall(void) {
  if (current_area != AREA_WATER_HALL) return;
  if (on(0) || on(1)) {
    first_visit();
    music(6);
    sky(3);
    scenery(22);
    object_set(4);
  }
  if (on(2)) {
    // On a new floor-2 entry, steps 10 to 19 of srpg[4] fall back to 9.
    if (when(new_floor) && srpg[4] >= 10 && srpg[4] <= 19) srpg[4] = 9;
    first_visit();
    sky(6);
    map_pp[10] = 1;
    music(6);
    neighbours(water_2_rooms);
    scenery(3);
    object_set(4);
    examine_event_id = 4020;
  }
  if (on(3)) {
    first_visit();
    music(6);
    sky(3);
    scenery(current_room_z == 1 ? 0 : 22);
    if (is_room(0, 0))
      map_pp[12] = 1;
    else
      map_pp[1] = 4;
    object_set(4);
    examine_event_id = 4052;
  }
  if (on(4)) {
    if (when(new_floor)) {
      // The enemies depend on the room she enters the floor in: (0, 1) or (3, 1).
      if (in_room(0, 1)) {
        map_pp[11] = 7;
        spawn(26, 7, 23, 180);
      }
      if (in_room(3, 1)) {
        map_pp[11] = 7;
        spawn(11, 52, 19, 0);
        spawn(20, 52, 20, 0);
        spawn(11, 52, 21, 0);
      }
    }
    first_visit();
    music(6);
    sky(3);
    map_pp[10] = 1;
    // Rooms in column 1 link toward x+1 and those in column 2 toward x-1, so the two middle
    // columns see each other.
    if (current_room_x == 1) {
      set_directions(XP);
      map_pp[1] = 4;
    }
    if (current_room_x == 2) {
      set_directions(XM);
      map_pp[1] = 4;
    }
    if (current_room_z == 0 || current_room_z == 2) scenery(22);
    object_set(4);
  }
  if (on(5)) {
    first_visit();
    scenery(22);
    music(23);
    sky(3);
    // music and map_pp[6] are set on every build while srpg[4] < 20; the spawn itself happens only
    // on a new floor.
    if (when(srpg[4] < 20)) {
      music(11);
      spawn(95, 7, 7, 180);
      map_pp[6] = 120;
    }
    object_set(4);
  }
  if (on(6)) {
    // A new floor-6 entry moves her to cell (7, 5); a survey leaves her cell alone.
    if (new_floor && !surveying) {
      player_cell_x = 7;
      player_cell_z = 5;
    }
    first_visit();
    if (current_room_z == 1) scenery(6);
    if (current_room_z == 0) scenery(22);
    sky(1);
    // Tests only whether enemy slot 0 holds a kind above 0.
    music(enemy_kind[0] > 0 ? 12 : 23);
    map_pp[6] = 120;
    object_set(4);
  }
  if (on(7)) {
    if (when(new_floor)) {
      spawn(121, 7, 16, 0);
      if (!surveying) {
        player_cell_x = 7;
        player_cell_z = 22;
      }
    }
    sky(1);
    if (current_room_z == 1) scenery(6);
    if (current_room_z == 0) scenery(22);
    music(4);
    map_pp[6] = 119;
    map_pp[11] = 6;
    map_pp[12] = 1;
    object_set(4);
  }
}

// ---- area 5: the wind tower ----------------------------------------------------------

const RoomDirections tower_3_rooms[] = {{1, 1, XP}, {2, 1, XM}};
const RoomDirections tower_1_rooms[] = {
    {0, 0, ZP | XP}, {1, 0, XP | XM}, {2, 0, XP | XM}, {3, 0, XM | ZP},
    {0, 1, ZP | ZM}, {3, 1, ZP | ZM}, {0, 2, ZP | ZM}, {3, 2, ZP | ZM},
    {0, 3, ZM | XP}, {1, 3, XP | XM}, {2, 3, XP | XM}, {3, 3, XM | ZM},
};
const RoomDirections tower_11_rooms[] = {{1, 1, XP}, {2, 1, XM | ZP}, {2, 2, ZM}};
const RoomDirections tower_12_rooms[] = {{1, 1, ZP}, {1, 2, ZM | XP}, {2, 2, XM}};
const RoomDirections tower_15_rooms[] = {{2, 1, ZP}, {2, 2, ZM}};

void block_wind_tower(void) {
  if (current_area != AREA_WIND_TOWER) return;
  if (floors(1, 5)) {
    first_visit();
    // On floor 2, while that object-state entry is 0, cell (21, 16) has its type set to 0 on every
    // build.
    if (on(2) && when(object_state_table[1590][5] == 0)) set_type(21, 16, 0);
    // Room (1, 1) of floor 4 gets 4023; every other room of floors 1 to 5 gets 4053.
    examine_event_id = on(4) && is_room(1, 1) ? 4023 : 4053;
    music(8);
    object_set(5);
    if (on(3)) neighbours(tower_3_rooms);
    if (on(1)) {
      neighbours(tower_1_rooms);
      map_pp[10] = 1;
    }
    if (srpg[5] == 10) srpg[5] = 11;
    // The outer ring of the 4 x 4 rooms shows scenery 23; the inner four rooms get id 0.
    const bool edge = current_room_x == 0 || current_room_x == 3 || current_room_z == 0 ||
                      current_room_z == 3;
    scenery(edge ? 23 : 0);
  }
  if (floors(11, 15)) {
    first_visit();
    examine_event_id = 4054;
    music(8);
    object_set(5);
    map_pp[10] = 1;
    if (on(11) || on(13)) neighbours(tower_11_rooms);
    if (on(12) || on(14)) neighbours(tower_12_rooms);
    if (on(15)) neighbours(tower_15_rooms);
  }
  if (floors(6, 7)) {
    first_visit();
    music(8);
    object_set(5);
    scenery(23);
    map_pp[10] = 1;
  }
  if (on(20)) {
    // Kind 200 appears only on a new entry at story step 113 of srpg[0].
    if (when(new_floor) && when(srpg[0] == 113)) {
      spawn(200, 10, 53, 180);
      map_pp[8] = 1;
    }
    first_visit();
    // Gives the item box a turn of pi / 2 in room (2, 2) only; other rooms keep 0 from the reset.
    if (is_room(2, 2)) floor_variant = 6;
    scenery(6);
  }
  if (on(16)) {
    first_visit();
    music(8);
    object_set(5);
    map_pp[10] = 1;
  }
  if (on(23)) {
    first_visit();
    scenery(6);
    floor_variant = 4;
    object_set(5);
  }
  if (on(24)) {
    first_visit();
    music(23);
    scenery(6);
  }
  if (on(25)) {
    first_visit();
    music(17);
  }
}

// ---- area 2: the old castle ----------------------------------------------------------

const RoomDirections castle_0_rooms[] = {{0, 1, ZP}, {0, 2, XP | ZM}, {1, 0, XP}, {1, 2, XP | XM},
                                         {2, 0, XM}, {2, 2, XM | ZP}, {2, 3, ZM}};
const RoomDirections castle_1_rooms[] = {{1, 0, ZP}, {1, 1, ZM | XP}, {2, 1, ZP | XM}, {2, 2, ZM}};
const RoomDirections castle_2_rooms[] = {{0, 1, ZP}, {0, 2, ZM}};

void block_old_castle(void) {
  if (current_area != AREA_OLD_CASTLE) return;
  if (on(0)) {
    first_visit();
    neighbours(castle_0_rooms);
    object_set(2);
    if (srpg[0] == 102) music(11);
  }
  if (on(1)) {
    first_visit();
    object_set(2);
    neighbours(castle_1_rooms);
    if (is_room(2, 2)) examine_event_id = 4012;
    if (is_room(1, 2)) examine_event_id = 4010;
    if (srpg[0] == 102) music(11);
  }
  if (on(2)) {
    // The spawn needs a new floor, room (2, 0) and srpg[0] between 80 and 99; map_pp[6] is set
    // with it.
    if (when(new_floor) && in_room(2, 0) && when(srpg[0] >= 80 && srpg[0] <= 99)) {
      spawn(100, 31, 13, 180);
      map_pp[6] = 119;
    }
    first_visit();
    scenery(6);
    if (srpg[0] == 102) music(11);
    neighbours(castle_2_rooms);
    examine_event_id = 4056;
  }
}

// ---- area 3: the fire sanctuary ------------------------------------------------------

const RoomDirections fire_20_rooms[] = {{1, 1, ZP | XP}, {1, 2, ZM}, {2, 1, XP | XM}, {3, 1, XM}};

void block_fire_sanctuary(void) {
  if (current_area != AREA_FIRE_SANCTUARY) return;
  if (on(20)) {
    first_visit();
    examine_event_id = 4055;
    neighbours(fire_20_rooms);
    clamp_clock();
    scenery(6);
  }
  if (floors(40, 41)) {
    if (when(new_floor)) {
      if (when(srpg[3] < 35)) spawn(121, 7, 9, 180);
      // Not wrapped in when(): a survey changes it too, but srpg is restored afterwards.
      if (on(40) && srpg[3] >= 40 && srpg[3] <= 45) srpg[3] = 46;
    }
    first_visit();
    if (on(40)) {
      map_pp[11] = 5;
      map_pp[12] = 1;
    }
    music(14);
    clamp_clock();
    scenery(25);
    // Floors 40 and 41 link rooms only along z, within the 4 x 4 grid.
    if (current_room_z < 3) set_directions(ZP);
    if (current_room_z > 0) set_directions(ZM);
  }
  if (on(1)) {
    first_visit();
    // Set on every build: 0 in room row z = 3, 3 elsewhere.
    map_pp[6] = current_room_z == 3 ? 0 : 3;
    music(14);
    object_set(3);
    // Room rows 0 to 2 are drawn mesh by mesh; row 3 is not.
    if (current_room_z <= 2) room_draw_per_mesh = 1;
  }
  if (on(2)) {
    first_visit();
    music(14);
    map_pp[6] = 5;
    object_set(3);
    room_draw_per_mesh = 1;
  }
  if (on(0)) {
    first_visit();
    map_pp[6] = 2;
    map_pp[10] = 1;
    music(14);
    if (srpg[3] == 10) srpg[3] = 11;
    object_set(3);
  }
}

// ---- area 6: the cave ----------------------------------------------------------------

const RoomDirections cave_1_except[] = {{0, 3, XP}, {1, 3, XM}, {1, 0, XP}, {2, 0, XP | XM},
                                        {3, 1, ZM}};
const RoomDirections cave_5_rooms[] = {{1, 0, ZP}, {1, 1, ZM}};

void block_cave(void) {
  if (current_area != AREA_CAVE) return;
  if (on(0)) {
    first_visit();
    sky(3);
    music(23);
    examine_event_id = 4051;
  }
  if (on(1)) {
    first_visit();
    music(23);
    sky(6);
    map_pp[10] = 1;
    // Starts from every in-grid direction and removes only the listed walls.
    neighbours_except(cave_1_except);
    scenery(11);
    object_set(12);
  }
  if (on(3)) {
    first_visit();
    music(23);
    examine_event_id = 4022;
    object_set(7);
  }
  if (on(5)) {
    scenery(10);
    map_pp[1] = 1;
    first_visit();
    if (srpg[0] == 65) srpg[0] = 64;
    neighbours(cave_5_rooms);
  }
  if (on(6)) {
    // Not gated by when(new_floor); spawn does that check itself.
    if (when(srpg[0] < 80)) spawn(99, 7, 13, 180);
    music(23);
    scenery(10);
    map_pp[1] = 1;
    first_visit();
    map_pp[6] = 119;
  }
  // Floors 7 and 8 have no record, so their objects come only from these lines, which run on every
  // build.
  if (on(7)) {
    spawn(100, 7, 13, 180);
    scenery(10);
    map_pp[1] = 1;
    map_pp[11] = 2;
    music(11);
    // Cells (5, 2) and (5, 1) are raised to 120 and (5, 1) loses its type on every build.
    set_height(5, 2, 120);
    set_height(5, 1, 120);
    set_type(5, 1, 0);
    map_pp[6] = 119;
  }
  if (on(8)) {
    spawn(100, 7, 13, 270);
    scenery(10);
    map_pp[1] = 1;
    spawn(121, 2, 12, 90);
    set_height(5, 2, 120);
    set_height(5, 1, 120);
    set_type(5, 1, 0);
    music(11);
    map_pp[11] = 5;
    map_pp[6] = 119;
  }
}

// ---- area 7: the labyrinth -----------------------------------------------------------

const RoomDirections maze_8_rooms[] = {{0, 0, ZP}, {0, 1, ZM}};
const RoomDirections maze_6_rooms[] = {
    {1, 1, ZP},           {0, 2, ZP | XP},      {1, 2, ZP | ZM | XP | XM}, {2, 2, ZP | XP | XM},
    {3, 2, ZP | XM},      {0, 3, ZM | XP},      {1, 3, ZM | XP | XM},      {2, 3, ZM | XP | XM},
    {3, 3, ZM | XM},
};

void block_labyrinth(void) {
  if (current_area != AREA_LABYRINTH) return;
  if (floors(0, 4)) {
    first_visit();
    object_set(7);
    sky(3);
    music(15);
  }
  if (floors(5, 8)) {
    if (when(new_floor) && on(7)) {
      // The groups need room (3, 1) with her cell z below 22, or room (1, 3) with z below 52; a
      // survey lists both.
      if (in_room(3, 1) && when(player_cell_z < 22)) {
        map_pp[11] = 7;
        spawn(21, 51, 23, 180);
        spawn(21, 52, 23, 180);
        spawn(21, 53, 23, 180);
        spawn(17, 51, 22, 180);
        spawn(17, 53, 22, 180);
      }
      if (in_room(1, 3) && when(player_cell_z < 52)) {
        map_pp[11] = 7;
        spawn(21, 21, 53, 180);
        spawn(21, 22, 53, 180);
        spawn(21, 23, 53, 180);
      }
    }
    first_visit();
    object_set(7);
    sky(3);
    music(on(5) || on(6) ? 15 : 23);
    // Runs after the floor's base choice, so it overrides music 23 on floor 8.
    if (on(8) && map_pp[6] == 120) music(12);
    if (on(7) && srpg[7] == 10) srpg[7] = 11;
    if (floors(6, 8)) map_pp[10] = 1;
    if (on(6)) scenery(29);
    if (on(8)) neighbours(maze_8_rooms);
    if (on(6)) neighbours(maze_6_rooms);
  }
}

// ---- area 16: the moon garden --------------------------------------------------------

const RoomDirections moon_1_except[] = {
    {0, 0, XP}, {1, 0, XP | XM}, {2, 1, ZM}, {3, 1, ZP | ZM}, {3, 2, ZP | ZM},
    {3, 3, ZM}, {0, 3, XP},      {1, 3, XP | XM}, {2, 3, XM},
};
const RoomDirections moon_2_except[] = {
    {0, 0, XP}, {1, 0, XP | XM}, {2, 0, XM}, {1, 1, ZP}, {2, 1, ZP | XP},      {3, 1, XM},
    {0, 2, ZP}, {1, 2, ZP | ZM | XP},       {2, 2, ZM | XM}, {3, 2, ZP},       {0, 3, ZM},
    {1, 3, ZM}, {3, 3, ZM},
};
const RoomDirections moon_3_except[] = {{0, 0, XP}, {1, 0, XP | XM}, {0, 2, ZP | XP}, {1, 2, ZP | XM}};
// Rooms of floor 3 that have exactly these directions.
const RoomDirections moon_3_exact[] = {{3, 3, 0},       {3, 2, ZM},      {3, 1, ZP},     {3, 0, XM},
                                       {2, 0, ZP | XP}, {2, 1, ZM | XM}, {2, 2, ZP | XM}};
const RoomDirections moon_4_except[] = {
    {0, 3, XP | XM}, {1, 3, XP | XM}, {2, 3, XP | XM}, {3, 3, XP | XM}, {1, 1, XP | XM | ZM},
    {2, 1, XM},      {3, 1, ZP | ZM}, {0, 1, XP},      {0, 2, XP},      {0, 3, XP},
    {1, 2, XM},      {3, 2, ZM},      {1, 0, ZP},      {3, 0, ZP},
};

void block_moon_garden(void) {
  // Floors 0 to 12; later music and scenery calls here apply to all of them.
  if (current_area != AREA_MOON_GARDEN || !floors(0, 12)) return;
  if (when(new_floor)) {
    if (on(0) && when(srpg[8] > 0)) spawn(121, 20, 7, 90);
    if (on(3) && in_room(3, 2) && when(srpg[8] < 25)) {
      spawn(86, 52, 24, 180);
      map_pp[6] = 119;
    }
    if (on(5) && when(srpg[8] < 40)) {
      // Height 600 puts the spawn two levels up, listed as level 2 in a survey.
      spawn(86, 7, 12, 0, 600);
      map_pp[6] = 119;
    }
    if (on(5) && when(srpg[8] == 41)) {
      spawn(90, 7, 12, 180, 600);
      map_pp[6] = 119;
    }
    if (on(6)) {
      spawn(121, 8, 4, 0);
      spawn(201, 8, 7, 90);
    }
    if (on(10)) {
      spawn(121, 38, 6, 0);
      spawn(201, 38, 7, 180);
    }
    if (on(11)) {
      spawn(121, 25, 7, 180);
      spawn(200, 20, 9, 270);
    }
  }
  // Floors above 6 have no record, so they are never passed to first_visit.
  if (floors(0, 6)) first_visit();
  if (when(new_floor)) {
    if (on(3) && in_room(3, 3)) {
      place(52, 52, 61);
      map_pp[12] = 1;
    }
    if (on(1)) {
      // On a new floor 1, cell (22, 10) becomes type 60 at height 0.
      set_type(22, 10, 60);
      set_height(22, 10, 0);
    }
  }
  if (on(0)) {
    // The same cell takes object 62 when she starts below row 10, or type 60 otherwise; a survey
    // lists both.
    if (when(player_cell_z < 10)) place(22, 10, 62);
    if (when(player_cell_z >= 10)) set_type(22, 10, 60);
    map_pp[12] = 1;
  }
  // Fireflies on every floor above 0.
  if (current_floor >= 1) map_pp[1] = 1;
  object_set(16);
  music(on(0) ? 5 : 16);
  // Floors 10 and 11 override this again further down.
  if (map_pp[6] == 120) music(12);
  scenery(16);
  if (on(3) && srpg[8] == 40) srpg[8] = 41;
  if (on(3) && current_room_z == 3 && srpg[8] == 20) srpg[8] = 21;
  if (on(1)) examine_event_id = 4100;
  if (on(4) && is_room(3, 3)) examine_event_id = 4101;
  if (on(4) && is_room(3, 1)) examine_event_id = 4102;
  if (on(10) || on(11)) {
    map_pp[11] = on(11) ? 6 : 5;
    map_pp[12] = 1;
    music(on(10) ? 4 : 5);
    place(22, 10, 62);
  }
  if (floors(1, 4)) {
    map_pp[10] = 1;
    if (on(1)) neighbours_except(moon_1_except);
    if (on(2)) neighbours_except(moon_2_except);
    // The exact list runs after the except list: a room it names has every flag cleared and then
    // its own set, so room (3, 3) ends with no neighbours.
    if (on(3)) {
      neighbours_except(moon_3_except);
      for (const RoomDirections& r : moon_3_exact)
        if (is_room(r.room_x, r.room_z)) {
          for (uint8_t& present : neighbour_room_present) present = 0;
          set_directions(r.directions);
        }
    }
    if (on(4)) neighbours_except(moon_4_except);
  }
  // Added on top of whatever the floor-0 build left for room (1, 0).
  if (on(0) && is_room(1, 0)) set_directions(ZP);
}

// ---- area 19: the ship ---------------------------------------------------------------

const RoomDirections ship_4_rooms[] = {{1, 0, ZP | XP}, {2, 0, XP | XM}, {3, 0, XM},
                                       {1, 1, ZP | ZM}, {1, 2, ZM | XP}, {2, 2, XP | XM},
                                       {3, 2, XM | ZP}, {3, 3, ZM}};
const RoomDirections ship_5_rooms[] = {{1, 1, ZP}, {0, 2, XP}, {1, 2, XP | XM | ZM}, {2, 2, XM}};
const RoomDirections ship_7_rooms[] = {{1, 2, ZP}, {1, 3, ZM}};
const RoomDirections ship_8_rooms[] = {{1, 0, ZP}, {1, 1, ZP | ZM}, {1, 2, ZM}};
const RoomDirections ship_11_rooms[] = {{1, 1, ZP}, {1, 2, ZM}};

// True only when column 14 of rows 1591 to 1594 holds 1 in each row.
bool four_stones_set(void) {
  for (int row = 1591; row <= 1594; ++row)
    if (object_state_table[row][14] != 1) return false;
  return true;
}

void block_ship(void) {
  if (current_area != AREA_SHIP) return;
  if (floors(0, 5)) {
    clamp_clock();
    if (when(new_floor) && when(srpg[10] < 1)) spawn(121, 21, 8, 90);
    first_visit();
    // Object 63 at (22, 40) is the floor-5 first-visit object there; with the four stones set it
    // is replaced by 1710.
    if (on(5) && when(get_cell_object(22, 40) == 63 && four_stones_set())) place(22, 40, 1710);
    if (current_floor >= 1) map_pp[10] = 1;
    // The base music for floors 0 to 5; floors 1, 2 and 3 override it below.
    music(srpg[10] < 1 ? 23 : 19);
    if (on(1)) {
      music(14);
      sky(3);
    }
    if (on(3)) music(8);
    if (on(2)) music(6);
    if (on(0)) {
      scenery(19);
      anchor(22, 7);
      map_pp[12] = 1;
    }
    if (on(3)) {
      scenery(21);
      sky(3);
      if (current_room_z < 3) set_directions(ZP);
      // Room (3, 1) passes z > 0 but fails both parts, so it gets no z-1 neighbour; room (3, 2)
      // gets one.
      if ((current_room_z > 0 && current_room_x < 3) || (current_room_x == 3 && current_room_z > 1))
        set_directions(ZM);
    }
    if (on(2)) {
      if (current_room_z < 3) set_directions(ZP);
      if (current_room_z > 0) set_directions(ZM);
      sky(3);
      map_pp[1] = 1;
      scenery(21);
    }
    if (on(4)) {
      neighbours(ship_4_rooms);
      scenery(21);
      sky(3);
      // Only for this build; the next reset restores 30 and 35.
      floor_sounds[0] = 32;
      floor_sounds[1] = 32;
      map_pp[1] = 1;
    }
    if (on(5)) neighbours(ship_5_rooms);
    object_set(on(1) ? 3 : 19);
  }
  if (floors(6, 12)) {
    clamp_clock();
    // Floor 12 runs no first_visit; floor 11 also spawns kind 106 on a new entry.
    if (when(new_floor) && floors(6, 11)) {
      if (on(11)) {
        spawn(106, 22, 41, 180);
        map_pp[6] = 119;
      }
      first_visit();
    }
    // These story steps move on each time the floor is built, not only on new entries.
    if (on(6) && srpg[10] == 20) srpg[10] = 21;
    if (on(10) && srpg[10] == 40) srpg[10] = 41;
    // While srpg[10] < 30, cell (22, 58) has its type set to 0 on every build.
    if (on(7) && when(srpg[10] < 30)) set_type(22, 58, 0);
    if (on(10) && current_room_z == 1) map_pp[12] = 1;
    if (floors(6, 8)) map_pp[10] = 1;
    music(on(11) || on(12) ? 23 : 19);
    if (on(7) && map_pp[6] == 120) music(13);
    if (on(11) && map_pp[6] == 120) music(20);
    if (current_floor >= 10) map_pp[1] = 1;
    if (on(7) || on(10)) neighbours(ship_7_rooms);
    if (on(8)) neighbours(ship_8_rooms);
    if (on(11) || on(12)) neighbours(ship_11_rooms);
    if (on(7)) {
      scenery(19);
      anchor(22, 45);
    }
    if (on(9)) {
      scenery(19);
      anchor(22, 22);
      room_draw_per_mesh = 1;
    }
    if (on(10)) {
      scenery(19);
      // Room row 0 of floor 10 sets no anchor, so it keeps the anchor it had before.
      if (current_room_z > 1) anchor(22, 42);
      if (current_room_z == 1) anchor(22, 22);
    }
    if (on(11) || on(12)) {
      scenery(19);
      anchor(22, 28);
    }
    // The other floors of this range keep the set already loaded this build.
    if (on(9)) object_set(16);
  }
}

// ---- areas 9, 10, 11: the village and home ---------------------------------------------

void block_village(void) {
  // Floor 0 only; the spawn comes into effect on a new floor alone, like every spawn.
  if (current_area != AREA_VILLAGE || !on(0)) return;
  clamp_clock();
  spawn(121, 3, 23, 90);
  music(4);
  scenery(6);
  examine_event_id = 4018;
}

// Floors 0 and 1; only floor 0 spawns kind 121, at height 300 (level 1).
void block_home(void) {
  if (current_area != AREA_HOME || !floors(0, 1)) return;
  object_set(10);
  if (on(0)) spawn(121, 9, 8, 180, 300);
  music(4);
  map_pp[11] = 5;
  map_pp[12] = 1;
  first_visit();
}

void block_home_event(void) {
  if (current_area != AREA_HOME_EVENT) return;
  object_set(10);
  music(4);
  map_pp[11] = on(5) || on(13) ? 6 : 5;
  map_pp[12] = 1;
  // Music and modes are set on every build; room crossings and non-new builds stop here.
  if (!when(new_floor)) return;
  if (on(5)) spawn(121, 13, 9, 90, 300);
  if (on(10)) spawn(121, 7, 8, 180, 300);
  if (on(11)) spawn(121, 13, 7, 90, 300);
  if (on(12)) {
    spawn(121, 7, 8, 180, 300);
    spawn(200, 7, 6, 0, 300);
  }
  if (on(13)) {
    spawn(121, 13, 8, 270, 300);
    spawn(200, 12, 9, 180, 300);
  }
}

// ---- area 30: the south forest -----------------------------------------------------------

const RoomDirections forest_rooms[] = {
    {0, 0, ZP | XP}, {0, 1, ZM | XP}, {1, 0, ZP | XM}, {1, 1, ZM | XM}};

// Random items over the open cells, from the far row down; two numbers are
// drawn for every cell considered, whether or not it gets an item.
void scatter_items(void) {
  // Rows run from z = 58 down to z = 0, and x from 1 to 59. Cells above height 100 or already
  // holding an object are skipped.
  for (int32_t j = 1; j <= 59; ++j)
    for (int32_t x = 1; x <= 59; ++x) {
      const int32_t z = 59 - j;
      if (get_cell_height(x, z) > 100 || get_cell_object(x, z) != 0) continue;
      const int32_t k = GetRandomUpTo(500);
      int32_t r = GetRandomUpTo(10);
      // Folds 10 into 9, so r stays 0 to 9.
      if (r == 10) r = 9;
      int32_t item = 0;
      // k 0 to 4 gives items 10 to 19, 5 to 9 gives 20 to 29, 10 to 12 gives 60 to 69, and k = 50
      // gives 40 + r or 85 when r > 6. k = 7 with r = 10 gives item 29. Every other k leaves the
      // cell empty.
      if (k >= 0 && k <= 4) item = 10 + r;
      if (k >= 5 && k <= 9) item = 20 + r;
      if (k >= 10 && k <= 12) item = 60 + r;
      if (k == 50) item = r > 6 ? 85 : 40 + r;
      if (item > 0) set_cell_object(x, z, OBJ_ITEM_BASE + item);
    }
}

void block_south_forest(void) {
  if (current_area != AREA_SOUTH_FOREST || !on(0)) return;
  clamp_clock();
  // Only on a new floor, and never in a survey, so surveys list no random items.
  if (new_floor && !surveying) scatter_items();
  sky(1);
  map_pp[1] = 1;
  music(3);
  scenery(26);
  neighbours(forest_rooms);
}

// ---- area 35: the hill ruins ---------------------------------------------------------

void block_hill_ruins(void) {
  if (current_area != AREA_HILL_RUINS) return;
  if (on(0)) {
    // Only when no arrival is pending: flag 2 keeps her position and facing 8 turns her along +z
    // with the camera at 270 degrees.
    if (pending_arrival.flag == 0 && !surveying) {
      pending_arrival.flag = 2;
      pending_arrival.facing = 8;
    }
    spawn(121, 3, 7, 180);
    // The title screen gets music 3; other screens get 4.
    music(screen_id == SCREEN_TITLE ? 3 : 4);
    scenery(6);
    clamp_clock();
  }
  if (on(1)) {
    spawn(121, 7, 12, 180);
    spawn(7, 5, 11, 180);
    music(4);
    scenery(6);
    battle_counter = 1;
  }
  if (on(2)) {
    music(4);
    scenery(2);
    map_pp[11] = 20;
  }
  // Floors 60 and 65 also fall in this range, so they take its music and scenery too, before their
  // own music replaces it.
  if (floors(50, 69)) {
    music(23);
    if (on(50)) {
      spawn(121, 6, 6, 90);
      spawn(200, 9, 7, 90);
    }
    if (floors(51, 59)) {
      spawn(121, 6, 7, 90);
      spawn(200, 6, 8, 90);
      map_pp[8] = 1;
    }
    if (on(60)) {
      spawn(121, 6, 4, 0);
      music(16);
      spawn(210, 5, 8, 180);
      spawn(211, 6, 8, 180);
      map_pp[11] = 20;
    }
    if (on(65)) {
      spawn(121, 7, 9, 180);
      music(5);
      spawn(200, 9, 8, 270);
      map_pp[11] = 20;
    }
    scenery(6);
  }
  if (on(70)) {
    spawn(121, 18, 10, 0);
    music(16);
    sky(2);
    map_pp[11] = 20;
  }
  if (on(71)) {
    spawn(121, 8, 6, 0);
    music(16);
    scenery(28);
    map_pp[1] = 1;
    sky(4);
    map_pp[11] = 20;
  }
}

// ---- area 40: the graveyard ------------------------------------------------------------

void block_graveyard(void) {
  if (current_area != AREA_GRAVEYARD) return;
  clamp_clock();
  music(23);
  // Floors 3, 6 and 15 get scenery 26; other floors below 40 get 6; floors 40 and up get 28 with
  // fireflies and sky 4.
  if (on(3) || on(6) || on(15)) {
    scenery(26);
  } else if (current_floor < 40) {
    scenery(6);
  } else {
    scenery(28);
    map_pp[1] = 1;
    sky(4);
  }
  map_pp[6] = 2;
  // Floor 16 queues event 1016.
  if (!surveying) queued_event_id = current_floor + 1000;
  // The default count; a matching grave_battles row replaces it.
  battle_counter = 10;
  // Called on every build; spawn itself ignores everything but a new floor.
  for (const GraveSpawn& s : grave_spawns)
    if (s.floor == current_floor) spawn(s.kind, s.x, s.z, s.facing);
  for (const GraveBattle& b : grave_battles)
    if (b.floor == current_floor) {
      battle_counter = b.battle;
      if (b.counted_kind > 0) map_pp[13] = b.counted_kind;
    }
}

// ---- gates and repairs ----------------------------------------------------------------

// The second circle of every active warp link 32..55 on this floor is a return point.
void open_gates(void) {
  // Rows are read until get_warp_link_row answers false; b holds the far end as area, floor, x and
  // z.
  int32_t index = 0, a[4], b[4];
  for (int32_t i = 0; get_warp_link_row(i, &index, a, b); ++i) {
    if (index < 32 || index > 55) continue;
    if (b[0] != current_area || b[1] != current_floor) continue;
    if (surveying) {
      record(CONTENT_GATE, b[2], b[3], CELL_RETURN_POINT, -1);
    } else if (gmikp[index] > 0) {
      set_cell_type(b[2], b[3], CELL_RETURN_POINT);
    }
  }
}

void fixed_repairs(void) {
  const int32_t area = current_area;
  // Below story step 15 of srpg[5], cell (20, 16) on floors 6 and 7 is type 54 at height 120.
  if (area == AREA_WIND_TOWER && floors(6, 7) && when(srpg[5] < 15)) {
    set_type(20, 16, 54);
    set_height(20, 16, 120);
  }
  // At step 15 floor 6 advances the story to 16 and puts a warp stone on a magic circle at (20,
  // 16); after that neither condition holds on later builds.
  if (area == AREA_WIND_TOWER && on(6) && when(srpg[5] == 15)) {
    if (!surveying) srpg[5] = 16;
    place(20, 16, OBJ_WARP_STONE);
    set_type(20, 16, CELL_MAGIC_CIRCLE);
    set_height(20, 16, 0);
    if (!surveying) gmikp[42] = 1;
  }
  if (area == AREA_MOON_GARDEN && on(3) && when(srpg[8] < 25)) {
    set_height(52, 16, 120);
    set_type(52, 16, 0);
  }
  if (area == AREA_MOON_GARDEN && (on(10) || on(11))) {
    set_type(22, 4, 0);
    set_type(22, 11, 0);
  }
  // Cell (23, 10) of floor 0 becomes an exit once that object-state entry is 1.
  if (area == AREA_CASTLE_GROUNDS && on(0) && when(object_state_table[1596][13] == 1))
    set_type(23, 10, CELL_EXIT);
}

// One line per call, naming only the first refused cell; the count is cleared for the next pass.
void report_missing_cells(void) {
  if (missing_cells == 0) return;
  fprintf(stderr,
          "floor %d/%d: the map has a wall at (%d, %d)%s where the floor's contents go; "
          "nothing was put there\n",
          (int)current_area, (int)current_floor, (int)missing_x, (int)missing_z,
          missing_cells > 1 ? " and other cells" : "");
  missing_cells = 0;
}

// Each block returns at once unless current_area is its own area.
void run_blocks(void) {
  block_castle_grounds();
  block_water_hall();
  block_wind_tower();
  block_old_castle();
  block_fire_sanctuary();
  block_cave();
  block_labyrinth();
  block_moon_garden();
  block_ship();
  block_village();
  block_home();
  block_home_event();
  block_south_forest();
  block_hill_ruins();
  block_graveyard();
}

// Gates are opened before the fixed repairs run.
void run_repairs(void) {
  open_gates();
  fixed_repairs();
}

}  // namespace

// Must run before build_floor sets same_floor_warp to 1, or a new floor would be treated as a
// crossing.
void place_floor_contents(void) {
  new_floor = same_floor_warp == 0;
  surveying = false;
  missing_cells = 0;
  run_blocks();
  report_missing_cells();
}

// Kept apart from place_floor_contents so that build_floor can run the cell fix-ups between the
// two.
void apply_floor_content_repairs(void) {
  surveying = false;
  missing_cells = 0;
  run_repairs();
  report_missing_cells();
}

// Lists up to max entries into out and returns the full count, which can exceed max. The room is
// forced to (0, 0), so parts gated by is_room apply only for that room. No cell fix-ups run here.
int32_t survey_floor_contents(int32_t area, int32_t floor, FloorContentCell* out, int32_t max) {
  // Everything the blocks may touch is put back afterwards.
  const int32_t saved_area = current_area, saved_floor = current_floor;
  const int8_t saved_room_x = current_room_x, saved_room_z = current_room_z;
  int8_t saved_srpg[sizeof srpg], saved_gmikp[sizeof gmikp], saved_pp[sizeof map_pp];
  memcpy(saved_srpg, srpg, sizeof srpg);
  memcpy(saved_gmikp, gmikp, sizeof gmikp);
  memcpy(saved_pp, map_pp, sizeof map_pp);
  uint8_t saved_neighbours[4];
  memcpy(saved_neighbours, neighbour_room_present, sizeof saved_neighbours);
  const int8_t saved_variant = floor_variant, saved_battle = battle_counter;
  const uint8_t saved_per_mesh = room_draw_per_mesh;
  const int32_t saved_examine = examine_event_id;
  int8_t saved_sounds[5];
  memcpy(saved_sounds, floor_sounds, sizeof saved_sounds);
  const float saved_clock = day_clock, saved_ax = scenery_anchor_x, saved_az = scenery_anchor_z;

  current_area = area;
  current_floor = floor;
  current_room_x = 0;
  current_room_z = 0;
  memset(gmikp, 0, sizeof gmikp);  // every record unvisited: the first-visit objects are listed
  new_floor = true;
  surveying = true;
  survey_out = out;
  survey_max = max;
  survey_count = 0;
  // Blocks and repairs run back to back here, unlike a build.
  run_blocks();
  run_repairs();
  // Cleared before the restore so that nothing after it runs as a survey.
  surveying = false;

  current_area = saved_area;
  current_floor = saved_floor;
  current_room_x = saved_room_x;
  current_room_z = saved_room_z;
  memcpy(srpg, saved_srpg, sizeof srpg);
  memcpy(gmikp, saved_gmikp, sizeof gmikp);
  memcpy(map_pp, saved_pp, sizeof map_pp);
  memcpy(neighbour_room_present, saved_neighbours, sizeof saved_neighbours);
  floor_variant = saved_variant;
  battle_counter = saved_battle;
  room_draw_per_mesh = saved_per_mesh;
  examine_event_id = saved_examine;
  memcpy(floor_sounds, saved_sounds, sizeof saved_sounds);
  day_clock = saved_clock;
  scenery_anchor_x = saved_ax;
  scenery_anchor_z = saved_az;
  return survey_count;
}
