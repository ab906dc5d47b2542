// The room, warp and exit tables, world-to-cell conversion and the room
// flags: the layout of every floor, the magic-circle links and the cells that
// lead from floor to floor.
#include "floors/room_tables.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/lookup_result.h"
#include "core/player_state.h"
#include "floors/map_text.h"

// Two buffers that lookup_room_model fills: [0] holds the model path and [1] the room name.
// lookup_result.text and line1 point into them rather than copying, so each call overwrites what
// an earlier caller still holds. [0] is written only when a room matches.
char room_lookup_text[2][64];

namespace {

// Bounds that let a key match any floor number. Area 11 uses them, so every floor of it gets
// layout 48.
const int32_t EVERY_FLOOR_LO = INT32_MIN;
const int32_t EVERY_FLOOR_HI = INT32_MAX;

// ---- rooms -----------------------------------------------------------------

// One room of a layout: room x, room z, model file, orientation code and the
// room's own name where it differs from the layout's usual one.
struct RoomRow {
  // Room coordinates in the tables run 0..3, and world_to_cell puts a room's centre at cell 15 *
  // room + 7 of the floor grid.
  int8_t room_x, room_z;
  // Appended to the layout's folder; without a folder it is the full path, as in layout 50.
  const char* file;
  // Passed out unchanged by lookup_room_model. The rows use 1, 2, 4 and 6, and -1 means that no
  // room matched.
  int8_t orientation;
  // nullptr falls back to the layout's name.
  const char* name;
};

// The rooms shared by the floors that use one layout. A layout without a
// folder names full paths in its rooms.
struct RoomLayout {
  // Prefix joined to each room file; nullptr adds nothing.
  const char* folder;
  // The name for every room whose own name is nullptr.
  const char* name;
  // Points at one of the rooms_N arrays above, and room_count gives its length.
  const RoomRow* rooms;
  int32_t room_count;
};

// Which layout a floor uses; a later key overrides an earlier one.
struct RoomFloorKey {
  int8_t area;
  // Inclusive floor range; the every-floor bounds cover all floors.
  int32_t floor_lo, floor_hi;
  // Index into room_layouts, so reordering that table shifts what every key points to.
  int8_t layout;
};

// 1: 0, 50..59; 35: 70
const RoomRow rooms_0[] = {
    {0, 0, "map1_1.mqo", 1, "古城正門広場"},
    {0, 1, "map1_2.mqo", 1, "正門通路"},
    {0, 2, "map1_c.mqo", 1, "正門通路十字路"},
    {0, 3, "map1_5.mqo", 1, "荒れた庭園"},
    {1, 0, "map1_shoko.mqo", 1, "小さい書庫"},
    {1, 1, "map1_c4.mqo", 1, nullptr},
    {1, 2, "map1_lr.mqo", 1, nullptr},
    {2, 0, "map1_mkai.mqo", 1, "地下水路への階段"},
    {2, 1, "map1_c3.mqo", 1, nullptr},
    {2, 2, "map1_c2.mqo", 1, "古城通路十字路"},
    {2, 3, "mapkaidan.mqo", 1, "古城通路階段"},
    {3, 0, "map1_es.mqo", 1, "古城東門周辺"},
    {3, 1, "map1_16.mqo", 1, "東庭園"},
    {3, 2, "map1_13.mqo", 1, "東庭園"},
    {3, 3, "map1_14.mqo", 1, "洞窟入り口前"},
};
// 2: 0
const RoomRow rooms_1[] = {
    {0, 1, "map2_2.mqo", 1, nullptr},
    {0, 2, "map2_6.mqo", 1, nullptr},
    {1, 0, "map2_shoko.mqo", 1, nullptr},
    {1, 1, "map2_3.mqo", 1, nullptr},
    {1, 2, "map2_0.mqo", 1, nullptr},
    {2, 0, "map2_sheki.mqo", 1, nullptr},
    {2, 1, "map2_4.mqo", 1, nullptr},
    {2, 2, "map2_1.mqo", 2, nullptr},
    {2, 3, "map2_daido.mqo", 1, nullptr},
    {3, 3, "map2_koya.mqo", 1, nullptr},
};
// 2: 1
const RoomRow rooms_2[] = {
    {0, 2, "map2_15.mqo", 1, nullptr},
    {1, 0, "map2_13.mqo", 1, nullptr},
    {1, 1, "map2_1.mqo", 1, nullptr},
    {1, 2, "map2_14.mqo", 1, nullptr},
    {1, 3, "map2_ousitu.mqo", 1, "古城２階　王族の間"},
    {2, 1, "map2_11.mqo", 1, nullptr},
    {2, 2, "map2_10.mqo", 1, nullptr},
};
// 2: 2
const RoomRow rooms_3[] = {
    {0, 1, "map2_20.mqo", 1, nullptr},
    {0, 2, "map2_21.mqo", 1, nullptr},
    {2, 0, "map2_22.mqo", 1, "古城中庭"},
};
// 3: 0
const RoomRow rooms_4[] = {
    {0, 2, "map3_04.mqo", 1, nullptr},
    {1, 2, "map3_03.mqo", 1, nullptr},
    {2, 2, "map3_05.mqo", 1, nullptr},
};
// 3: 1
const RoomRow rooms_5[] = {
    {0, 2, "map3_14.mqo", 4, nullptr},
    {1, 0, "map3_11.mqo", 1, nullptr},
    {1, 1, "map3_12.mqo", 1, nullptr},
    {1, 2, "map3_13.mqo", 1, nullptr},
    {1, 3, "map3_15.mqo", 1, nullptr},
    {2, 2, "map3_14.mqo", 6, nullptr},
};
// 3: 2
const RoomRow rooms_6[] = {
    {0, 2, "map3_14.mqo", 4, nullptr},
    {1, 2, "map3_13.mqo", 1, nullptr},
    {2, 2, "map3_14.mqo", 6, nullptr},
};
// 3: 20
const RoomRow rooms_7[] = {
    {1, 1, "map3_22.mqo", 1, nullptr},
    {1, 2, "map3_23.mqo", 1, "聖堂前"},
    {2, 1, "map3_21.mqo", 1, nullptr},
    {3, 1, "map3_20.mqo", 1, nullptr},
};
// 3: 40..41
const RoomRow rooms_8[] = {
    {0, 0, "map3_40.mqo", 1, nullptr},
    {0, 1, "map3_41.mqo", 1, nullptr},
    {0, 2, "map3_42.mqo", 1, nullptr},
    {0, 3, "map3_40.mqo", 2, nullptr},
};
// 4: 0
const RoomRow rooms_9[] = {
    {0, 0, "mapm03.mqo", 1, nullptr},
    {1, 0, "mapm02.mqo", 1, nullptr},
    {1, 1, "mapm00.mqo", 1, nullptr},
    {2, 1, "mapm01.mqo", 1, nullptr},
    {2, 2, "mapm04.mqo", 1, nullptr},
};
// 4: 1
const RoomRow rooms_10[] = {
    {0, 0, "mapm10.mqo", 1, nullptr},
};
// 4: 2
const RoomRow rooms_11[] = {
    {0, 0, "mapm20a.mqo", 6, nullptr},
    {0, 1, "mapm20l.mqo", 2, nullptr},
    {1, 0, "mapm20l.mqo", 1, nullptr},
    {1, 1, "mapm20a.mqo", 4, nullptr},
    {3, 3, "mapm29.mqo", 1, nullptr},
};
// 4: 3
const RoomRow rooms_12[] = {
    {0, 0, "mapm30.mqo", 1, nullptr},
    {0, 2, "mapm31.mqo", 1, nullptr},
    {3, 0, "mapm31.mqo", 2, nullptr},
    {3, 2, "mapm31.mqo", 6, nullptr},
};
// 4: 4
const RoomRow rooms_13[] = {
    {0, 1, "mapm40.mqo", 1, nullptr},
    {1, 0, "mapm41.mqo", 4, nullptr},
    {1, 2, "mapm41.mqo", 4, nullptr},
    {2, 0, "mapm41.mqo", 6, nullptr},
    {2, 2, "mapm41.mqo", 6, nullptr},
    {3, 1, "mapm40.mqo", 1, nullptr},
};
// 4: 5
const RoomRow rooms_14[] = {
    {0, 0, "mapm50.mqo", 1, nullptr},
};
// 4: 6..7
const RoomRow rooms_15[] = {
    {0, 0, "mapm50.mqo", 2, nullptr},
    {0, 1, "mapm60.mqo", 1, nullptr},
};
// 5: 1
const RoomRow rooms_16[] = {
    {0, 0, "map5_l.mqo", 4, nullptr},
    {0, 1, "map5_soto1.mqo", 4, nullptr},
    {0, 2, "map5_ns.mqo", 4, nullptr},
    {0, 3, "map5_l.mqo", 1, nullptr},
    {1, 0, "map5_ns.mqo", 2, nullptr},
    {1, 1, "map5_naka1fa.mqo", 4, nullptr},
    {1, 2, "map5_naka1fa.mqo", 1, nullptr},
    {1, 3, "map5_soto1.mqo", 1, nullptr},
    {2, 0, "map5_soto1.mqo", 2, nullptr},
    {2, 1, "map5_naka1fb.mqo", 2, nullptr},
    {2, 2, "map5_naka1fa.mqo", 6, nullptr},
    {2, 3, "map5_ns.mqo", 1, nullptr},
    {3, 0, "map5_l.mqo", 2, nullptr},
    {3, 1, "map5_ns.mqo", 6, nullptr},
    {3, 2, "map5_soto2.mqo", 6, nullptr},
    {3, 3, "map5_i.mqo", 4, nullptr},
};
// 5: 2
const RoomRow rooms_17[] = {
    {0, 1, "map5_sotob.mqo", 4, nullptr},
    {1, 1, "map5_naka2fa.mqo", 4, nullptr},
    {1, 2, "map5_nakaud2.mqo", 1, nullptr},
    {2, 1, "map5_naka4fb.mqo", 2, nullptr},
    {2, 2, "map5_nakaud.mqo", 6, nullptr},
    {3, 2, "map5_sotob.mqo", 6, nullptr},
};
// 5: 3
const RoomRow rooms_18[] = {
    {1, 1, "map5_naka3fc.mqo", 4, nullptr},
    {1, 2, "map5_nakaud.mqo", 1, nullptr},
    {1, 3, "map5_sotob.mqo", 1, nullptr},
    {2, 0, "map5_sotob.mqo", 2, nullptr},
    {2, 1, "map5_naka3fb.mqo", 2, nullptr},
    {2, 2, "map5_nakaud2.mqo", 6, nullptr},
};
// 5: 4
const RoomRow rooms_19[] = {
    {0, 1, "map5_sotob.mqo", 4, nullptr},
    {1, 1, "map5_naka4fc.mqo", 4, nullptr},
    {1, 2, "map5_nakaud2.mqo", 1, nullptr},
    {2, 1, "map5_naka4fb.mqo", 2, nullptr},
    {2, 2, "map5_nakaud.mqo", 6, nullptr},
    {3, 2, "map5_sotob.mqo", 6, nullptr},
};
// 5: 5
const RoomRow rooms_20[] = {
    {1, 2, "map5_nakaud.mqo", 1, nullptr},
    {1, 3, "map5_sotob.mqo", 1, nullptr},
    {2, 0, "map5_sotob.mqo", 2, nullptr},
    {2, 1, "map5_naka5fa.mqo", 2, nullptr},
    {2, 2, "map5_naka5fb.mqo", 6, nullptr},
};
// 5: 6
const RoomRow rooms_21[] = {
    {1, 1, "map5_60.mqo", 1, nullptr},
};
// 5: 7
const RoomRow rooms_22[] = {
    {1, 1, "map5_60.mqo", 1, nullptr},
};
// 5: 11
const RoomRow rooms_23[] = {
    {1, 1, "map5_nnc.mqo", 4, nullptr},
    {1, 2, "map5_nn1f.mqo", 1, nullptr},
    {2, 1, "map5_nnb.mqo", 2, nullptr},
    {2, 2, "map5_nna.mqo", 6, nullptr},
};
// 5: 12
const RoomRow rooms_24[] = {
    {1, 1, "map5_nna.mqo", 4, nullptr},
    {1, 2, "map5_nnb.mqo", 1, nullptr},
    {2, 2, "map5_nnc.mqo", 6, nullptr},
};
// 5: 13
const RoomRow rooms_25[] = {
    {1, 1, "map5_nn3f.mqo", 4, nullptr},
    {2, 1, "map5_nnb.mqo", 2, nullptr},
    {2, 2, "map5_nna.mqo", 6, nullptr},
};
// 5: 14
const RoomRow rooms_26[] = {
    {1, 1, "map5_nn4f.mqo", 4, nullptr},
    {1, 2, "map5_nnb.mqo", 1, nullptr},
    {2, 2, "map5_nnc.mqo", 6, nullptr},
};
// 5: 15
const RoomRow rooms_27[] = {
    {2, 1, "map5_nnc.mqo", 2, nullptr},
    {2, 2, "map5_nn5f.mqo", 6, nullptr},
};
// 5: 16
const RoomRow rooms_28[] = {
    {1, 1, "map5_chukei.mqo", 4, nullptr},
};
// 5: 20
const RoomRow rooms_29[] = {
    {0, 3, "chukei21.mqo", 1, nullptr},
    {1, 1, "chukei20.mqo", 1, "中継地点Ａ"},
    {2, 2, "chukei20.mqo", 6, "中継地点Ｂ"},
};
// 5: 23
const RoomRow rooms_30[] = {
    {1, 1, "chukei20.mqo", 4, nullptr},
};
// 5: 24
const RoomRow rooms_31[] = {
    {0, 0, "chukei24.mqo", 1, nullptr},
};
// 5: 25
const RoomRow rooms_32[] = {
    {0, 0, "chukei25.mqo", 1, nullptr},
};
// 6: 0
const RoomRow rooms_33[] = {
    {0, 0, "mapt_00.mqo", 1, nullptr},
    {0, 1, "mapt_rand.mqo", 1, nullptr},
    {0, 2, "mapt11.mqo", 1, nullptr},
    {0, 3, "mapt12.mqo", 1, nullptr},
    {1, 1, "mapt_02.mqo", 1, nullptr},
    {1, 2, "mapt14.mqo", 1, nullptr},
    {1, 3, "mapt13.mqo", 1, nullptr},
    {2, 1, "mapt_03.mqo", 1, nullptr},
    {2, 2, "mapt_04.mqo", 1, nullptr},
    {2, 3, "maptsd.mqo", 1, nullptr},
};
// 6: 1
const RoomRow rooms_34[] = {
    {0, 0, "mapt20l.mqo", 6, nullptr},
    {0, 1, "mapt20t.mqo", 6, nullptr},
    {0, 2, "mapt20t.mqo", 6, nullptr},
    {0, 3, "mapt20s.mqo", 2, nullptr},
    {1, 0, "mapt20l.mqo", 1, nullptr},
    {1, 1, "mapt20c.mqo", 1, nullptr},
    {1, 2, "mapt20c.mqo", 1, nullptr},
    {1, 3, "mapt20l.mqo", 2, nullptr},
    {2, 0, "mapt20s.mqo", 1, nullptr},
    {2, 1, "mapt20c.mqo", 1, nullptr},
    {2, 2, "mapt20c.mqo", 1, nullptr},
    {2, 3, "mapt20t.mqo", 2, nullptr},
    {3, 1, "mapt20l.mqo", 1, nullptr},
    {3, 2, "mapt20t.mqo", 4, nullptr},
    {3, 3, "mapt20l.mqo", 4, nullptr},
};
// 6: 3
const RoomRow rooms_35[] = {
    {2, 1, "mapt31.mqo", 1, nullptr},
    {2, 2, "mapt30.mqo", 1, "地下牢跡"},
};
// 6: 5
const RoomRow rooms_36[] = {
    {1, 0, "mapk01.mqo", 1, nullptr},
    {1, 1, "mapk02.mqo", 1, nullptr},
};
// 6: 6..9
const RoomRow rooms_37[] = {
    {0, 0, "mapk11.mqo", 1, nullptr},
};
// 7: 0
const RoomRow rooms_38[] = {
    {1, 1, "gaia_01.mqo", 1, nullptr},
    {2, 1, "gaia_00.mqo", 1, nullptr},
};
// 7: 1
const RoomRow rooms_39[] = {
    {1, 0, "gaia_69.mqo", 1, nullptr},
    {1, 1, "gaia_10.mqo", 1, nullptr},
};
// 7: 2
const RoomRow rooms_40[] = {
    {1, 0, "gaia_69.mqo", 1, nullptr},
    {1, 1, "gaia_20.mqo", 1, nullptr},
};
// 7: 3
const RoomRow rooms_41[] = {
    {1, 0, "gaia_69.mqo", 1, nullptr},
    {1, 1, "gaia_20.mqo", 4, nullptr},
};
// 7: 4
const RoomRow rooms_42[] = {
    {1, 0, "gaia_69.mqo", 1, nullptr},
    {1, 1, "gaia_20.mqo", 2, nullptr},
};
// 7: 5
const RoomRow rooms_43[] = {
    {1, 0, "gaia_69.mqo", 1, nullptr},
    {1, 1, "gaia_20.mqo", 6, nullptr},
};
// 7: 6
const RoomRow rooms_44[] = {
    {0, 2, "gaia_61.mqo", 1, nullptr},
    {0, 3, "gaia_61.mqo", 6, nullptr},
    {1, 0, "gaia_68.mqo", 1, nullptr},
    {1, 1, "gaia_60.mqo", 1, nullptr},
    {1, 2, "gaia_63.mqo", 1, nullptr},
    {1, 3, "gaia_62.mqo", 2, nullptr},
    {2, 2, "gaia_62.mqo", 1, nullptr},
    {2, 3, "gaia_63.mqo", 2, nullptr},
    {3, 2, "gaia_61.mqo", 4, nullptr},
    {3, 3, "gaia_61.mqo", 2, nullptr},
};
// 7: 7
const RoomRow rooms_45[] = {
    {0, 0, "gaia_75.mqo", 1, nullptr},
    {0, 1, "gaia_75.mqo", 1, nullptr},
    {0, 2, "gaia_75.mqo", 1, nullptr},
    {0, 3, "gaia_75.mqo", 1, nullptr},
    {1, 0, "gaia_75.mqo", 1, nullptr},
    {1, 1, "gaia_75.mqo", 1, nullptr},
    {1, 2, "gaia_75.mqo", 1, nullptr},
    {1, 3, "gaia_75.mqo", 1, nullptr},
    {2, 0, "gaia_75.mqo", 1, nullptr},
    {2, 1, "gaia_75.mqo", 1, nullptr},
    {2, 2, "gaia_75.mqo", 1, nullptr},
    {2, 3, "gaia_75.mqo", 1, nullptr},
    {3, 0, "gaia_70.mqo", 1, nullptr},
    {3, 1, "gaia_75.mqo", 1, nullptr},
    {3, 2, "gaia_75.mqo", 1, nullptr},
    {3, 3, "gaia_75.mqo", 1, nullptr},
};
// 7: 8
const RoomRow rooms_46[] = {
    {0, 0, "gaia_80.mqo", 1, nullptr},
    {0, 1, "gaia_81.mqo", 1, nullptr},
};
// 9: 0
const RoomRow rooms_47[] = {
    {0, 1, "town9_01.mqo", 1, nullptr},
};
// 10: 0; 11: every floor
const RoomRow rooms_48[] = {
    {0, 0, "map10_00.mqo", 1, nullptr},
};
// 10: 1
const RoomRow rooms_49[] = {
    {0, 1, "map10_01.mqo", 1, nullptr},
};
// 16: 0, 10..11
const RoomRow rooms_50[] = {
    {1, 0, ".\\map\\tuki\\map16_00.mqo", 1, nullptr},
    {1, 1, ".\\map\\tuki\\map16_c.mqo", 1, "　"},
    {2, 0, ".\\map\\home\\map16_20.mqo", 1, "月の大庭園　宿泊所"},
};
// 16: 1
const RoomRow rooms_51[] = {
    {0, 0, "map16_st.mqo", 2, nullptr},
    {0, 1, "map16_t.mqo", 1, nullptr},
    {0, 2, "map16_t.mqo", 1, nullptr},
    {0, 3, "map16_st.mqo", 1, nullptr},
    {1, 0, "map16_00.mqo", 1, nullptr},
    {1, 1, "map16_c.mqo", 1, nullptr},
    {1, 2, "map16_c.mqo", 1, nullptr},
    {1, 3, "map16_d.mqo", 1, nullptr},
    {2, 1, "map16_t.mqo", 4, nullptr},
    {2, 2, "map16_c.mqo", 1, nullptr},
    {2, 3, "map16_l.mqo", 1, nullptr},
    {3, 1, "map16_st.mqo", 6, nullptr},
    {3, 2, "map16_st.mqo", 6, nullptr},
    {3, 3, "map16_heya.mqo", 6, nullptr},
};
// 16: 2
const RoomRow rooms_52[] = {
    {0, 0, "map16_st.mqo", 2, nullptr},
    {0, 1, "map16_t.mqo", 1, nullptr},
    {0, 2, "map16_l.mqo", 1, nullptr},
    {0, 3, "map16_d.mqo", 4, nullptr},
    {1, 0, "map16_d.mqo", 2, nullptr},
    {1, 1, "map16_t.mqo", 6, nullptr},
    {1, 2, "map16_st.mqo", 6, nullptr},
    {1, 3, "map16_i.mqo", 4, nullptr},
    {2, 0, "map16_l.mqo", 4, nullptr},
    {2, 1, "map16_l.mqo", 6, nullptr},
    {2, 2, "map16_l.mqo", 4, nullptr},
    {2, 3, "map16_t.mqo", 6, nullptr},
    {3, 0, "map16_l.mqo", 2, nullptr},
    {3, 1, "map16_i.mqo", 1, nullptr},
    {3, 2, "map16_l.mqo", 6, nullptr},
    {3, 3, "map16_st.mqo", 6, nullptr},
};
// 16: 3
const RoomRow rooms_53[] = {
    {0, 0, "map16_d.mqo", 2, nullptr},
    {0, 1, "map16_t.mqo", 1, nullptr},
    {0, 2, "map16_st.mqo", 1, nullptr},
    {1, 0, "map16_d.mqo", 2, nullptr},
    {1, 1, "map16_03.mqo", 1, nullptr},
    {1, 2, "map16_l.mqo", 1, nullptr},
    {2, 0, "map16_l.mqo", 4, nullptr},
    {2, 1, "map16_l.mqo", 6, nullptr},
    {2, 2, "map16_02.mqo", 6, nullptr},
    {3, 0, "map16_02.mqo", 6, nullptr},
    {3, 1, "map16_d2.mqo", 2, nullptr},
    {3, 2, "map16_d2.mqo", 1, nullptr},
    {3, 3, "map16_01.mqo", 2, nullptr},
};
// 16: 4
const RoomRow rooms_54[] = {
    {0, 0, "map16_l.mqo", 4, nullptr},
    {0, 1, "map16_i.mqo", 1, nullptr},
    {0, 2, "map16_i.mqo", 1, nullptr},
    {0, 3, "map16_d.mqo", 1, nullptr},
    {1, 0, "map16_i.mqo", 4, nullptr},
    {1, 1, "map16_st.mqo", 2, nullptr},
    {1, 2, "map16_t.mqo", 1, nullptr},
    {1, 3, "map16_d.mqo", 1, nullptr},
    {2, 0, "map16_t.mqo", 4, nullptr},
    {2, 1, "map16_t.mqo", 1, nullptr},
    {2, 2, "map16_c.mqo", 1, nullptr},
    {2, 3, "map16_st.mqo", 1, nullptr},
    {3, 0, "map16_st.mqo", 6, nullptr},
    {3, 1, "map16_heya.mqo", 6, nullptr},
    {3, 2, "map16_l.mqo", 2, nullptr},
    {3, 3, "map16_heya.mqo", 1, nullptr},
};
// 16: 5..6
const RoomRow rooms_55[] = {
    {0, 0, "map16_04.mqo", 1, nullptr},
};
// 19: 0
const RoomRow rooms_56[] = {
    {1, 0, "map19_00.mqo", 1, nullptr},
};
// 19: 1
const RoomRow rooms_57[] = {
    {1, 0, "map3_11.mqo", 1, nullptr},
    {1, 1, "map3_12.mqo", 1, nullptr},
    {1, 2, "map3_11.mqo", 2, nullptr},
    {1, 3, "map3_15.mqo", 1, nullptr},
};
// 19: 2
const RoomRow rooms_58[] = {
    {0, 0, "map19_21.mqo", 1, nullptr},
    {0, 1, "map19_20.mqo", 1, nullptr},
    {0, 2, "map19_20.mqo", 1, nullptr},
    {0, 3, "map19_21.mqo", 2, nullptr},
};
// 19: 3
const RoomRow rooms_59[] = {
    {0, 0, "map19_32.mqo", 2, nullptr},
    {0, 1, "map19_31.mqo", 1, nullptr},
    {0, 2, "map19_30.mqo", 1, nullptr},
    {0, 3, "map19_32.mqo", 1, nullptr},
    {1, 0, "map19_32.mqo", 2, nullptr},
    {1, 1, "map19_30.mqo", 1, nullptr},
    {1, 2, "map19_30.mqo", 2, nullptr},
    {1, 3, "map19_32.mqo", 1, nullptr},
    {2, 0, "map19_32.mqo", 2, nullptr},
    {2, 1, "map19_30.mqo", 2, nullptr},
    {2, 2, "map19_30.mqo", 1, nullptr},
    {2, 3, "map19_32.mqo", 1, nullptr},
    {3, 1, "map19_32.mqo", 2, nullptr},
    {3, 2, "map19_30.mqo", 2, nullptr},
    {3, 3, "map19_32.mqo", 1, nullptr},
};
// 19: 4
const RoomRow rooms_60[] = {
    {1, 0, "map19_43.mqo", 6, nullptr},
    {1, 1, "map19_41.mqo", 2, nullptr},
    {1, 2, "map19_40.mqo", 4, nullptr},
    {2, 0, "map19_41.mqo", 6, nullptr},
    {2, 2, "map19_40.mqo", 1, nullptr},
    {3, 0, "map19_42.mqo", 6, nullptr},
    {3, 2, "map19_43.mqo", 1, nullptr},
    {3, 3, "map19_42.mqo", 1, nullptr},
};
// 19: 5
const RoomRow rooms_61[] = {
    {0, 1, "map19_heya.mqo", 2, nullptr},
    {0, 2, "map19_54.mqo", 1, nullptr},
    {0, 3, "map19_heya.mqo", 1, nullptr},
    {1, 1, "map19_51.mqo", 1, nullptr},
    {1, 2, "map19_52.mqo", 1, nullptr},
    {2, 1, "map19_heya.mqo", 2, nullptr},
    {2, 2, "map19_55.mqo", 1, nullptr},
    {2, 3, "map19_heya.mqo", 1, nullptr},
};
// 19: 6
const RoomRow rooms_62[] = {
    {1, 1, "map19_62.mqo", 1, nullptr},
    {1, 2, "map19_61.mqo", 1, nullptr},
    {1, 3, "map19_60.mqo", 1, nullptr},
};
// 19: 7
const RoomRow rooms_63[] = {
    {1, 2, "map19_70.mqo", 2, nullptr},
    {1, 3, "map19_70.mqo", 1, nullptr},
};
// 19: 8
const RoomRow rooms_64[] = {
    {1, 0, "map19_51.mqo", 1, nullptr},
    {1, 1, "map19_81.mqo", 1, nullptr},
    {1, 2, "map19_82.mqo", 1, nullptr},
};
// 19: 9
const RoomRow rooms_65[] = {
    {1, 1, "map19_90.mqo", 1, nullptr},
};
// 19: 10
const RoomRow rooms_66[] = {
    {1, 1, "map19_95.mqo", 1, nullptr},
    {1, 2, "map19_96.mqo", 1, nullptr},
    {1, 3, "map19_97.mqo", 1, nullptr},
};
// 19: 11..12
const RoomRow rooms_67[] = {
    {1, 1, "map19_97.mqo", 2, nullptr},
    {1, 2, "map19_98.mqo", 1, nullptr},
};
// 30: 0
const RoomRow rooms_68[] = {
    {0, 0, "mapmori01.mqo", 6, nullptr},
    {0, 1, "mapmori02.mqo", 2, nullptr},
    {1, 0, "mapmori01.mqo", 1, nullptr},
    {1, 1, "mapmori02.mqo", 4, nullptr},
};
// 35: 0
const RoomRow rooms_69[] = {
    {0, 0, "mapchute.mqo", 1, nullptr},
};
// 35: 1; 40: 0..2, 4..5, 7..19, 30..39
const RoomRow rooms_70[] = {
    {0, 0, "mapsou2.mqo", 1, nullptr},
};
// 35: 2, 50..69
const RoomRow rooms_71[] = {
    {0, 0, "mapsou2.mqo", 1, nullptr},
};
// 35: 71
const RoomRow rooms_72[] = {
    {0, 0, "tokoyo.mqo", 1, nullptr},
};
// 40: 3, 6
const RoomRow rooms_73[] = {
    {0, 0, "mapsou2.mqo", 1, nullptr},
};
// 40: 20..29
const RoomRow rooms_74[] = {
    {0, 0, "hakaba.mqo", 1, nullptr},
};
// 40: 40..49
const RoomRow rooms_75[] = {
    {0, 0, "tokoyo.mqo", 1, nullptr},
};

// Expands to the array and its element count. sizeof sees the whole array because the macro
// receives the array itself, not a pointer.
#define ROOMS(rows) rows, (int32_t)(sizeof rows / sizeof rows[0])
// The trailing comment on each layout lists the keys in room_floor_keys that lead to it. One
// layout may serve many floors: area 6 floors 6..9 all use layout 37, and the floors of area 40
// are spread by range over layouts 70, 73, 74 and 75.
const RoomLayout room_layouts[] = {
    {".\\map\\rozesiro\\", "古城通路", ROOMS(rooms_0)},  // 1: 0, 50..59; 35: 70
    {".\\map\\rozesiro\\", "古城１階", ROOMS(rooms_1)},  // 2: 0
    {".\\map\\rozesiro\\", "古城２階", ROOMS(rooms_2)},  // 2: 1
    {".\\map\\rozesiro\\", "古城西外壁", ROOMS(rooms_3)},  // 2: 2
    {".\\map\\fire\\", "火の聖堂　地下室", ROOMS(rooms_4)},  // 3: 0
    {".\\map\\fire\\", "火の聖堂", ROOMS(rooms_5)},  // 3: 1
    {".\\map\\fire\\", "火の聖堂", ROOMS(rooms_6)},  // 3: 2
    {".\\map\\kouen\\", "古城西庭園", ROOMS(rooms_7)},  // 3: 20
    {".\\map\\kouen\\", "川沿いの森", ROOMS(rooms_8)},  // 3: 40..41
    {".\\map\\mizu\\", "地下水脈地下１階", ROOMS(rooms_9)},  // 4: 0
    {".\\map\\mizu\\", "地下水脈地下２階", ROOMS(rooms_10)},  // 4: 1
    {".\\map\\mizu\\", "地下水脈地下３階", ROOMS(rooms_11)},  // 4: 2
    {".\\map\\mizu\\", "地下水脈地下４階", ROOMS(rooms_12)},  // 4: 3
    {".\\map\\mizu\\", "地下水脈地下５階", ROOMS(rooms_13)},  // 4: 4
    {".\\map\\mizu\\", "地下水脈　試練の間", ROOMS(rooms_14)},  // 4: 5
    {".\\map\\mizu\\", "水の知識の間", ROOMS(rooms_15)},  // 4: 6..7
    {".\\map\\kaze\\", "風の塔１階", ROOMS(rooms_16)},  // 5: 1
    {".\\map\\kaze\\", "風の塔２階", ROOMS(rooms_17)},  // 5: 2
    {".\\map\\kaze\\", "風の塔３階", ROOMS(rooms_18)},  // 5: 3
    {".\\map\\kaze\\", "風の塔４階", ROOMS(rooms_19)},  // 5: 4
    {".\\map\\kaze\\", "風の塔５階", ROOMS(rooms_20)},  // 5: 5
    {".\\map\\kaze\\", "風の塔　頂上", ROOMS(rooms_21)},  // 5: 6
    {".\\map\\kaze\\", "　", ROOMS(rooms_22)},  // 5: 7
    {".\\map\\kaze\\", "風の塔１階　中心部", ROOMS(rooms_23)},  // 5: 11
    {".\\map\\kaze\\", "風の塔２階　中心部", ROOMS(rooms_24)},  // 5: 12
    {".\\map\\kaze\\", "風の塔３階　中心部", ROOMS(rooms_25)},  // 5: 13
    {".\\map\\kaze\\", "風の塔４階　中心部", ROOMS(rooms_26)},  // 5: 14
    {".\\map\\kaze\\", "風の塔５階　中心部", ROOMS(rooms_27)},  // 5: 15
    {".\\map\\kaze\\", "　", ROOMS(rooms_28)},  // 5: 16
    {".\\map\\battle\\", "中継地点Ｃ", ROOMS(rooms_29)},  // 5: 20
    {".\\map\\battle\\", "中継地点Ｄ", ROOMS(rooms_30)},  // 5: 23
    {".\\map\\battle\\", "中継地点Ｅ", ROOMS(rooms_31)},  // 5: 24
    {".\\map\\battle\\", "中継地点Ｆ", ROOMS(rooms_32)},  // 5: 25
    {".\\map\\tuti\\", "洞窟地下１階", ROOMS(rooms_33)},  // 6: 0
    {".\\map\\tuti\\", "洞窟地下２階", ROOMS(rooms_34)},  // 6: 1
    {".\\map\\tuti\\", "抜け道跡", ROOMS(rooms_35)},  // 6: 3
    {".\\map\\battle\\", "忘れられた草原", ROOMS(rooms_36)},  // 6: 5
    {".\\map\\battle\\", "忘れられた草原", ROOMS(rooms_37)},  // 6: 6..9
    {".\\map\\gaia\\", "地底迷宮　地下１階", ROOMS(rooms_38)},  // 7: 0
    {".\\map\\gaia\\", "地底迷宮　地下２階", ROOMS(rooms_39)},  // 7: 1
    {".\\map\\gaia\\", "地底迷宮　地下３階", ROOMS(rooms_40)},  // 7: 2
    {".\\map\\gaia\\", "地底迷宮　地下４階", ROOMS(rooms_41)},  // 7: 3
    {".\\map\\gaia\\", "地底迷宮　地下５階", ROOMS(rooms_42)},  // 7: 4
    {".\\map\\gaia\\", "地底迷宮　地下６階", ROOMS(rooms_43)},  // 7: 5
    {".\\map\\gaia\\", "地底迷宮　地下７階", ROOMS(rooms_44)},  // 7: 6
    {".\\map\\gaia\\", "地底迷宮　地下８階", ROOMS(rooms_45)},  // 7: 7
    {".\\map\\gaia\\", "地底迷宮　土の試練の間", ROOMS(rooms_46)},  // 7: 8
    {".\\map\\rozesiro\\", "村の東口", ROOMS(rooms_47)},  // 9: 0
    {".\\map\\home\\", "ローゼ亭リビング", ROOMS(rooms_48)},  // 10: 0; 11: every floor
    {".\\map\\home\\", "ローゼ亭倉庫", ROOMS(rooms_49)},  // 10: 1
    {nullptr, "月の大庭園　入り口", ROOMS(rooms_50)},  // 16: 0, 10..11
    {".\\map\\tuki\\", "月の大庭園　南東区", ROOMS(rooms_51)},  // 16: 1
    {".\\map\\tuki\\", "月の大庭園　北東区", ROOMS(rooms_52)},  // 16: 2
    {".\\map\\tuki\\", "月の大庭園　北西区", ROOMS(rooms_53)},  // 16: 3
    {".\\map\\tuki\\", "月の大庭園　南西区", ROOMS(rooms_54)},  // 16: 4
    {".\\map\\tuki\\", "月の大庭園　試練の間", ROOMS(rooms_55)},  // 16: 5..6
    {".\\map\\niti\\", "前方甲板", ROOMS(rooms_56)},  // 19: 0
    {".\\map\\fire\\", "火の船倉", ROOMS(rooms_57)},  // 19: 1
    {".\\map\\mizu\\", "水の船倉", ROOMS(rooms_58)},  // 19: 2
    {".\\map\\niti\\", "風の船倉", ROOMS(rooms_59)},  // 19: 3
    {".\\map\\niti\\", "土の船倉", ROOMS(rooms_60)},  // 19: 4
    {".\\map\\niti\\", "第１層", ROOMS(rooms_61)},  // 19: 5
    {".\\map\\niti\\", "第２層", ROOMS(rooms_62)},  // 19: 6
    {".\\map\\niti\\", "中央甲板", ROOMS(rooms_63)},  // 19: 7
    {".\\map\\niti\\", "艦橋基部", ROOMS(rooms_64)},  // 19: 8
    {".\\map\\niti\\", "艦橋甲板", ROOMS(rooms_65)},  // 19: 9
    {".\\map\\niti\\", "精霊の庭", ROOMS(rooms_66)},  // 19: 10
    {".\\map\\niti\\", "精霊の庭", ROOMS(rooms_67)},  // 19: 11..12
    {".\\map\\battle\\", "南の森", ROOMS(rooms_68)},  // 30: 0
    {".\\map\\battle\\", "丘の上の遺跡", ROOMS(rooms_69)},  // 35: 0
    {".\\map\\battle\\", "近くの草原", ROOMS(rooms_70)},  // 35: 1; 40: 0..2, 4..5, 7..19, 30..39
    {".\\map\\battle\\", "　", ROOMS(rooms_71)},  // 35: 2, 50..69
    {".\\map\\battle\\", "　", ROOMS(rooms_72)},  // 35: 71
    {".\\map\\battle\\", "静かな丘", ROOMS(rooms_73)},  // 40: 3, 6
    {".\\map\\battle\\", "棄てられた墓場", ROOMS(rooms_74)},  // 40: 20..29
    {".\\map\\battle\\", "常夜の森", ROOMS(rooms_75)},  // 40: 40..49
};
#undef ROOMS

// lookup_room_model scans every key and keeps the last match, so a later key overrides an earlier
// one. Examples: area 40 floor 25 matches only {40, 20, 29, 74} and gets layout 74; area 11 floor
// 3 gets layout 48. An area or floor that no key covers gets no layout, orientation -1 and the
// default name.
const RoomFloorKey room_floor_keys[] = {
    {1, 0, 0, 0},
    {1, 50, 59, 0},
    {35, 70, 70, 0},
    {2, 0, 0, 1},
    {2, 1, 1, 2},
    {2, 2, 2, 3},
    {3, 0, 0, 4},
    {3, 1, 1, 5},
    {3, 2, 2, 6},
    {3, 20, 20, 7},
    {3, 40, 41, 8},
    {4, 0, 0, 9},
    {4, 1, 1, 10},
    {4, 2, 2, 11},
    {4, 3, 3, 12},
    {4, 4, 4, 13},
    {4, 5, 5, 14},
    {4, 6, 7, 15},
    {5, 1, 1, 16},
    {5, 2, 2, 17},
    {5, 3, 3, 18},
    {5, 4, 4, 19},
    {5, 5, 5, 20},
    {5, 6, 6, 21},
    {5, 7, 7, 22},
    {5, 11, 11, 23},
    {5, 12, 12, 24},
    {5, 13, 13, 25},
    {5, 14, 14, 26},
    {5, 15, 15, 27},
    {5, 16, 16, 28},
    {5, 20, 20, 29},
    {5, 23, 23, 30},
    {5, 24, 24, 31},
    {5, 25, 25, 32},
    {6, 0, 0, 33},
    {6, 1, 1, 34},
    {6, 3, 3, 35},
    {6, 5, 5, 36},
    {6, 6, 9, 37},
    {7, 0, 0, 38},
    {7, 1, 1, 39},
    {7, 2, 2, 40},
    {7, 3, 3, 41},
    {7, 4, 4, 42},
    {7, 5, 5, 43},
    {7, 6, 6, 44},
    {7, 7, 7, 45},
    {7, 8, 8, 46},
    {9, 0, 0, 47},
    {10, 0, 0, 48},
    {11, EVERY_FLOOR_LO, EVERY_FLOOR_HI, 48},
    {10, 1, 1, 49},
    {16, 0, 0, 50},
    {16, 10, 11, 50},
    {16, 1, 1, 51},
    {16, 2, 2, 52},
    {16, 3, 3, 53},
    {16, 4, 4, 54},
    {16, 5, 6, 55},
    {19, 0, 0, 56},
    {19, 1, 1, 57},
    {19, 2, 2, 58},
    {19, 3, 3, 59},
    {19, 4, 4, 60},
    {19, 5, 5, 61},
    {19, 6, 6, 62},
    {19, 7, 7, 63},
    {19, 8, 8, 64},
    {19, 9, 9, 65},
    {19, 10, 10, 66},
    {19, 11, 12, 67},
    {30, 0, 0, 68},
    {35, 0, 0, 69},
    {35, 1, 1, 70},
    {40, 0, 2, 70},
    {40, 4, 5, 70},
    {40, 7, 19, 70},
    {40, 30, 39, 70},
    {35, 2, 2, 71},
    {35, 50, 69, 71},
    {35, 71, 71, 72},
    {40, 3, 3, 73},
    {40, 6, 6, 73},
    {40, 20, 29, 74},
    {40, 40, 49, 75},
};

// ---- warp links ----------------------------------------------------------------

struct Circle {
  // A magic circle identified by area, floor and cell x, z, the four values lookup_warp_link
  // compares.
  int8_t area, floor, x, z;
};

// Both circles of a link answer each other, with the link's gmikp byte.
struct WarpLinkRow {
  // Handed out by lookup_warp_link and get_warp_link_row; the rows use 30..55.
  int8_t flag_index;
  // The order of the two ends does not matter, since lookup_warp_link tests both.
  Circle one, other;
};

// Example: a lookup at area 1 floor 0 cell (9, 11) returns area 1 floor 0 cell (8, 49) with flag
// index 30, and a lookup at (8, 49) returns (9, 11) with the same index. Like link 30, a link may
// join two circles on one floor.
const WarpLinkRow warp_link_rows[] = {
    {30, {1, 0, 9, 11}, {1, 0, 8, 49}},
    {31, {1, 0, 47, 22}, {1, 0, 11, 11}},
    {32, {6, 5, 19, 24}, {1, 0, 10, 9}},
    {33, {4, 0, 34, 38}, {1, 0, 35, 12}},
    {34, {4, 3, 9, 7}, {6, 3, 42, 32}},
    {35, {6, 3, 40, 34}, {1, 0, 10, 7}},
    {36, {2, 1, 17, 3}, {5, 20, 22, 19}},
    {37, {5, 20, 22, 24}, {5, 2, 27, 17}},
    {38, {5, 5, 42, 35}, {5, 2, 18, 23}},
    {39, {3, 0, 22, 31}, {1, 0, 4, 7}},
    {40, {7, 6, 22, 22}, {7, 1, 26, 23}},
    {41, {2, 1, 27, 4}, {1, 0, 10, 5}},
    {42, {5, 6, 20, 16}, {5, 20, 34, 37}},
    {43, {5, 20, 39, 37}, {1, 0, 1, 6}},
    {44, {2, 1, 22, 57}, {5, 20, 11, 49}},
    {45, {5, 20, 10, 54}, {5, 16, 24, 21}},
    {46, {5, 20, 4, 51}, {1, 0, 4, 5}},
    {47, {5, 16, 24, 27}, {5, 23, 25, 22}},
    {48, {5, 23, 20, 22}, {5, 24, 11, 11}},
    {49, {5, 24, 3, 11}, {5, 25, 2, 4}},
    {50, {5, 25, 2, 12}, {16, 0, 22, 4}},
    {51, {2, 1, 27, 50}, {2, 0, 28, 13}},
    {52, {2, 1, 20, 47}, {1, 0, 13, 13}},
    {53, {16, 3, 20, 28}, {16, 0, 28, 9}},
    {54, {7, 7, 49, 11}, {1, 0, 4, 9}},
    {55, {6, 3, 34, 34}, {1, 0, 51, 37}},
};

// ---- exits ---------------------------------------------------------------------

// A rule covers the cells x_lo..x_hi, z_lo..z_hi (but not skip_z) of the
// floors floor_lo..floor_hi. Each destination coordinate is either a plain
// value or, when marked relative, an offset from the source floor or cell.
// Rules are tested in order and a later match wins.
struct ExitRule {
  // The source area must match exactly.
  int8_t area;
  // Inclusive; EXIT_STAIR uses the range to let one rule cover a run of floors.
  int8_t floor_lo, floor_hi;
  // Inclusive ranges held as int16_t, so that ANY_LO and ANY_HI fit and cover every coordinate.
  int16_t x_lo, x_hi, z_lo, z_hi;
  // One z that the range leaves out, or -1 for none. EXIT_GATE uses it so a gate column does not
  // take over a cell that an earlier rule sends elsewhere.
  int8_t skip_z;
  // lookup_floor_exit reports an exit only when this is 1 or more.
  int8_t dest_area;
  // An absolute floor, or an offset added to the source floor when floor_relative is set.
  int8_t dest_floor;
  bool floor_relative;
  // An absolute x, or an offset added to the source x when x_relative is set.
  int8_t dest_x;
  bool x_relative;
  // An absolute z, or an offset added to the source z when z_relative is set.
  int8_t dest_z;
  bool z_relative;
  // Passed out unchanged. The rules use 2, 4, 6 and 8, and 8 is also the no-exit default.
  int8_t facing;
};

// The int16_t extremes; used as range bounds, they match every cell coordinate.
const int16_t ANY_LO = -32768;
const int16_t ANY_HI = 32767;

// One cell of one floor.
#define EXIT(area, floor, x, z, da, df, dx, dz, face) \
  {area, floor, floor, x, x, z, z, -1, da, df, false, dx, false, dz, false, face}
// One cell on a run of floors, to the floor f + df.
#define EXIT_STAIR(area, flo, fhi, x, z, da, df, dx, dz, face) \
  {area, flo, fhi, x, x, z, z, -1, da, df, true, dx, false, dz, false, face}
// Every x on row z, keeping x.
#define EXIT_ROW(area, floor, z, da, df, dz, face) \
  {area, floor, floor, ANY_LO, ANY_HI, z, z, -1, da, df, false, 0, true, dz, false, face}
// Every z on column x, keeping z.
#define EXIT_COLUMN(area, floor, x, da, df, dx, face) \
  {area, floor, floor, x, x, ANY_LO, ANY_HI, -1, da, df, false, dx, false, 0, true, face}
// Every z from z_lo up on column x, to column dx and z + dz.
#define EXIT_GATE(area, floor, x, z_lo, skip, da, df, dx, dz, face) \
  {area, floor, floor, x, x, z_lo, ANY_HI, skip, da, df, false, dx, false, dz, true, face}
// Every z on column x, to x + dx and z + dz.
#define EXIT_SHIFT(area, floor, x, da, df, dx, dz, face) \
  {area, floor, floor, x, x, ANY_LO, ANY_HI, -1, da, df, false, dx, true, dz, true, face}

// The later match wins, and the table relies on that. On area 7 floor 7, cell (2, 58) first
// matches the column-2 gate, which would land at (21, 61), then the one-cell rule after it, which
// gives (21, 2). Cell (2, 44) keeps its earlier rule to floor 8 because the gate skips z 44.
// EXIT_ROW(3, 1, 29, ...) sends (x, 29) to floor 2 cell (x, 31), and EXIT_SHIFT(19, 3, 20, ...)
// sends (20, 30) to (8, 26).
const ExitRule exit_rules[] = {
    // Area 1 floor 0
    EXIT(1, 0, 22, 29, 2, 0, 22, 31, 8),
    EXIT(1, 0, 23, 10, 2, 0, 25, 10, 6),
    EXIT(1, 0, 37, 11, 4, 0, 22, 27, 2),
    EXIT(1, 0, 41, 45, 2, 1, 41, 41, 2),
    // Area 2 floor 0
    EXIT(2, 0, 22, 30, 1, 0, 22, 28, 2),
    EXIT(2, 0, 25, 10, 1, 0, 23, 10, 4),
    EXIT(2, 0, 29, 31, 6, 3, 32, 31, 6),
    EXIT(2, 0, 29, 43, 2, 1, 31, 43, 6),
    EXIT(2, 0, 30, 47, 2, 1, 28, 47, 4),
    EXIT(2, 0, 31, 19, 6, 3, 37, 19, 6),
    EXIT(2, 0, 33, 29, 2, 1, 33, 33, 8),
    EXIT(2, 0, 34, 2, 2, 2, 34, 4, 8),
    // Area 2 floor 1
    EXIT(2, 1, 29, 47, 2, 0, 31, 47, 6),
    EXIT(2, 1, 30, 43, 2, 0, 28, 43, 4),
    EXIT(2, 1, 33, 32, 2, 0, 33, 28, 2),
    EXIT(2, 1, 41, 42, 1, 0, 41, 46, 8),
    // Area 2 floor 2
    EXIT(2, 2, 1, 22, 3, 20, 55, 22, 4),
    EXIT(2, 2, 34, 3, 2, 0, 34, 1, 2),
    // Area 3 floor 0
    EXIT(3, 0, 14, 33, 3, 1, 21, 33, 6),
    EXIT(3, 0, 22, 38, 3, 1, 22, 47, 8),
    EXIT(3, 0, 30, 33, 3, 1, 23, 33, 4),
    // Area 3 floor 1
    EXIT_ROW(3, 1, 29, 3, 2, 31, 8),
    EXIT(3, 1, 14, 33, 3, 2, 16, 33, 6),
    EXIT(3, 1, 20, 33, 3, 0, 13, 33, 4),
    EXIT(3, 1, 22, 3, 3, 20, 22, 41, 2),
    EXIT(3, 1, 22, 46, 3, 0, 22, 37, 2),
    EXIT(3, 1, 24, 33, 3, 0, 31, 33, 6),
    EXIT(3, 1, 30, 41, 3, 2, 28, 41, 4),
    // Area 3 floor 2
    EXIT_ROW(3, 2, 30, 3, 1, 28, 2),
    EXIT(3, 2, 15, 33, 3, 1, 13, 33, 4),
    EXIT(3, 2, 29, 41, 3, 1, 31, 41, 6),
    // Area 3 floor 20
    EXIT(3, 20, 22, 42, 3, 1, 22, 4, 8),
    EXIT(3, 20, 56, 22, 2, 2, 2, 22, 6),
    // Area 4 floor 0
    EXIT(4, 0, 22, 28, 1, 0, 37, 12, 8),
    // Area 4 floor 2
    EXIT(4, 2, 28, 26, 4, 3, 11, 3, 6),
    EXIT(4, 2, 52, 50, 4, 3, 12, 13, 2),
    EXIT(4, 2, 52, 54, 4, 5, 7, 2, 8),
    // Area 4 floor 3
    EXIT(4, 3, 7, 13, 4, 4, 7, 16, 8),
    EXIT(4, 3, 7, 31, 4, 4, 7, 28, 2),
    EXIT(4, 3, 10, 3, 4, 2, 27, 26, 4),
    EXIT(4, 3, 12, 14, 4, 2, 52, 51, 8),
    EXIT(4, 3, 13, 7, 4, 4, 16, 7, 6),
    EXIT(4, 3, 13, 37, 4, 4, 16, 37, 6),
    EXIT(4, 3, 46, 7, 4, 4, 43, 7, 4),
    EXIT(4, 3, 46, 37, 4, 4, 43, 37, 4),
    EXIT(4, 3, 52, 13, 4, 4, 52, 16, 8),
    EXIT(4, 3, 52, 31, 4, 4, 52, 28, 2),
    // Area 4 floor 4
    EXIT(4, 4, 7, 15, 4, 3, 7, 12, 2),
    EXIT(4, 4, 7, 29, 4, 3, 7, 32, 8),
    EXIT(4, 4, 15, 7, 4, 3, 12, 7, 4),
    EXIT(4, 4, 15, 37, 4, 3, 12, 37, 4),
    EXIT(4, 4, 44, 7, 4, 3, 47, 7, 6),
    EXIT(4, 4, 44, 37, 4, 3, 47, 37, 6),
    EXIT(4, 4, 52, 15, 4, 3, 52, 12, 2),
    EXIT(4, 4, 52, 29, 4, 3, 52, 32, 8),
    // Area 4 floor 5
    EXIT(4, 5, 7, 1, 4, 2, 52, 53, 2),
    // Area 5, the tower's stairs on every floor 0..19
    EXIT_STAIR(5, 0, 19, 17, 26, 5, +1, 17, 31, 8),
    EXIT_STAIR(5, 0, 19, 17, 30, 5, -1, 17, 25, 2),
    EXIT_STAIR(5, 0, 19, 29, 17, 5, -1, 34, 17, 6),
    EXIT_STAIR(5, 0, 19, 30, 42, 5, -1, 25, 42, 4),
    EXIT_STAIR(5, 0, 19, 33, 17, 5, +1, 28, 17, 4),
    EXIT_STAIR(5, 0, 19, 42, 33, 5, +1, 42, 28, 2),
    EXIT_STAIR(5, 0, 4, 26, 42, 5, +1, 31, 42, 6),
    EXIT_STAIR(5, 1, 5, 42, 29, 5, -1, 42, 34, 8),
    EXIT_STAIR(5, 11, 14, 29, 38, 5, +1, 31, 38, 6),
    EXIT_STAIR(5, 11, 14, 30, 21, 5, +1, 28, 21, 4),
    EXIT_STAIR(5, 12, 15, 30, 38, 5, -1, 28, 38, 4),
    EXIT_STAIR(5, 12, 15, 29, 21, 5, -1, 31, 21, 6),
    EXIT(5, 4, 24, 19, 5, 13, 24, 21, 8),
    EXIT(5, 5, 26, 42, 5, 6, 24, 28, 2),
    EXIT(5, 5, 41, 32, 5, 15, 39, 32, 4),
    EXIT(5, 6, 24, 29, 5, 5, 25, 42, 4),
    EXIT(5, 13, 24, 20, 5, 4, 24, 18, 2),
    EXIT(5, 15, 40, 32, 5, 5, 42, 32, 6),
    // Area 6 floor 3
    EXIT_ROW(6, 3, 44, 7, 0, 16, 8),
    EXIT(6, 3, 31, 31, 2, 0, 28, 31, 4),
    EXIT(6, 3, 31, 43, 7, 1, 20, 12, 4),
    EXIT(6, 3, 36, 19, 2, 0, 30, 19, 4),
    // Area 7 floor 0
    EXIT_ROW(7, 0, 15, 6, 3, 43, 2),
    EXIT(7, 0, 18, 18, 7, 1, 27, 17, 6),
    // Area 7 floor 1
    EXIT(7, 1, 21, 12, 6, 3, 32, 43, 6),
    EXIT(7, 1, 25, 12, 7, 2, 20, 12, 4),
    EXIT(7, 1, 26, 17, 7, 0, 17, 18, 4),
    // Area 7 floors 1..6
    EXIT_STAIR(7, 2, 6, 21, 12, 7, -1, 26, 12, 6),
    EXIT_STAIR(7, 1, 5, 25, 12, 7, +1, 20, 12, 4),
    EXIT(7, 6, 37, 58, 7, 7, 52, 3, 8),
    // Area 7 floor 7, a maze of one-way gates in columns
    EXIT(7, 7, 52, 2, 7, 6, 37, 57, 2),
    EXIT(7, 7, 2, 44, 7, 8, 7, 2, 8),
    EXIT(7, 7, 52, 13, 7, 7, 22, 2, 8),
    EXIT(7, 7, 22, 1, 7, 7, 52, 12, 2),
    // northward gates land three cells up; from z 58 they come out at z 2
    EXIT_GATE(7, 7, 2, ANY_LO, 44, 7, 7, 21, +3, 8),
    EXIT(7, 7, 2, 58, 7, 7, 21, 2, 8),
    EXIT_GATE(7, 7, 17, ANY_LO, -1, 7, 7, 36, +3, 8),
    EXIT(7, 7, 17, 58, 7, 7, 36, 2, 8),
    EXIT_GATE(7, 7, 32, ANY_LO, -1, 7, 7, 51, +3, 8),
    EXIT(7, 7, 32, 58, 7, 7, 51, 2, 8),
    EXIT_GATE(7, 7, 47, ANY_LO, -1, 7, 7, 6, +3, 8),
    EXIT(7, 7, 47, 58, 7, 7, 6, 2, 8),
    EXIT_GATE(7, 7, 12, ANY_LO, -1, 7, 7, 7, +3, 8),
    EXIT(7, 7, 12, 58, 7, 7, 7, 2, 8),
    EXIT_GATE(7, 7, 27, ANY_LO, -1, 7, 7, 22, +3, 8),
    EXIT(7, 7, 27, 58, 7, 7, 22, 2, 8),
    EXIT_GATE(7, 7, 42, ANY_LO, -1, 7, 7, 37, +3, 8),
    EXIT(7, 7, 42, 58, 7, 7, 37, 2, 8),
    EXIT_GATE(7, 7, 57, ANY_LO, -1, 7, 7, 52, +3, 8),
    EXIT(7, 7, 57, 58, 7, 7, 52, 2, 8),
    // southward gates land three cells down; from z 1 they come out at z 57
    EXIT_GATE(7, 7, 7, ANY_LO, -1, 7, 7, 12, -3, 2),
    EXIT(7, 7, 7, 1, 7, 7, 12, 57, 2),
    EXIT_GATE(7, 7, 37, ANY_LO, -1, 7, 7, 42, -3, 2),
    EXIT(7, 7, 37, 1, 7, 7, 42, 57, 2),
    EXIT_GATE(7, 7, 22, 15, -1, 7, 7, 27, -3, 2),
    EXIT_GATE(7, 7, 52, 15, -1, 7, 7, 57, -3, 2),
    EXIT_GATE(7, 7, 6, ANY_LO, -1, 7, 7, 47, -3, 2),
    EXIT(7, 7, 6, 1, 7, 7, 47, 57, 2),
    EXIT_GATE(7, 7, 36, ANY_LO, -1, 7, 7, 17, -3, 2),
    EXIT(7, 7, 36, 1, 7, 7, 17, 57, 2),
    EXIT_GATE(7, 7, 21, 15, -1, 7, 7, 2, -3, 2),
    EXIT_GATE(7, 7, 51, 15, -1, 7, 7, 32, -3, 2),
    // Area 7 floor 8
    EXIT(7, 8, 7, 1, 7, 7, 2, 43, 2),
    // Area 16 floor 0
    EXIT(16, 0, 22, 11, 16, 1, 22, 14, 8),
    // Area 16 floor 1
    EXIT_ROW(16, 1, 58, 16, 2, 2, 8),
    EXIT(16, 1, 22, 13, 16, 0, 22, 10, 2),
    // Area 16 floor 2
    EXIT_COLUMN(16, 2, 1, 16, 3, 57, 4),
    EXIT_ROW(16, 2, 1, 16, 1, 57, 2),
    // Area 16 floor 3
    EXIT_COLUMN(16, 3, 58, 16, 2, 2, 6),
    EXIT_ROW(16, 3, 1, 16, 4, 57, 2),
    EXIT(16, 3, 37, 43, 16, 5, 7, 2, 8),
    EXIT(16, 3, 52, 13, 16, 3, 52, 17, 8),
    EXIT(16, 3, 52, 16, 16, 3, 52, 12, 2),
    EXIT(16, 3, 52, 43, 16, 3, 52, 47, 8),
    EXIT(16, 3, 52, 46, 16, 3, 52, 42, 2),
    // Area 16 floor 4
    EXIT_ROW(16, 4, 58, 16, 3, 2, 8),
    // Area 16 floor 5
    EXIT(16, 5, 7, 1, 16, 3, 37, 42, 2),
    // Area 19 floor 0
    EXIT(19, 0, 22, 14, 19, 5, 22, 16, 8),
    // Area 19 floor 1
    EXIT(19, 1, 22, 3, 19, 5, 7, 43, 2),
    EXIT(19, 1, 22, 41, 19, 1, 22, 47, 8),
    EXIT(19, 1, 22, 46, 19, 1, 22, 40, 2),
    EXIT(19, 1, 22, 52, 19, 5, 7, 51, 8),
    // Area 19 floor 2
    EXIT(19, 2, 7, 1, 19, 5, 7, 23, 2),
    EXIT(19, 2, 7, 58, 19, 5, 7, 31, 8),
    // Area 19 floor 3
    EXIT_SHIFT(19, 3, 20, 19, 3, -12, -4, 4),
    EXIT_SHIFT(19, 3, 35, 19, 3, -12, -4, 4),
    EXIT_SHIFT(19, 3, 50, 19, 3, -12, -4, 4),
    EXIT_SHIFT(19, 3, 9, 19, 3, +12, +4, 6),
    EXIT_SHIFT(19, 3, 24, 19, 3, +12, +4, 6),
    EXIT_SHIFT(19, 3, 39, 19, 3, +12, +4, 6),
    EXIT(19, 3, 52, 20, 19, 5, 37, 43, 2),
    EXIT(19, 3, 7, 54, 19, 5, 37, 51, 8),
    // Area 19 floor 4
    EXIT(19, 4, 52, 54, 19, 5, 37, 31, 8),
    EXIT(19, 4, 54, 7, 19, 5, 37, 23, 2),
    // Area 19 floor 5
    EXIT(19, 5, 7, 24, 19, 2, 7, 2, 8),
    EXIT(19, 5, 7, 30, 19, 2, 7, 57, 2),
    EXIT(19, 5, 7, 44, 19, 1, 22, 4, 8),
    EXIT(19, 5, 7, 50, 19, 1, 22, 51, 2),
    EXIT(19, 5, 22, 15, 19, 0, 22, 13, 2),
    EXIT(19, 5, 22, 44, 19, 6, 22, 46, 8),
    EXIT(19, 5, 37, 24, 19, 4, 53, 7, 4),
    EXIT(19, 5, 37, 30, 19, 4, 52, 53, 2),
    EXIT(19, 5, 37, 44, 19, 3, 52, 21, 8),
    EXIT(19, 5, 37, 50, 19, 3, 7, 53, 2),
    // Area 19 floor 6
    EXIT(19, 6, 22, 26, 19, 7, 22, 32, 8),
    EXIT(19, 6, 22, 45, 19, 5, 22, 43, 2),
    // Area 19 floor 7
    EXIT(19, 7, 22, 31, 19, 6, 22, 25, 2),
    EXIT(19, 7, 22, 58, 19, 8, 22, 2, 8),
    // Area 19 floor 8
    EXIT(19, 8, 22, 1, 19, 7, 22, 57, 2),
    EXIT(19, 8, 27, 38, 19, 9, 27, 28, 2),
    // Area 19 floor 9
    EXIT(19, 9, 22, 24, 19, 10, 22, 16, 8),
    EXIT(19, 9, 27, 29, 19, 8, 27, 39, 8),
    // Area 19 floor 10
    EXIT(19, 10, 22, 15, 19, 9, 22, 23, 2),
    EXIT(19, 10, 22, 58, 19, 11, 22, 17, 8),
    // Area 19 floor 11
    EXIT(19, 11, 22, 16, 19, 10, 22, 57, 2),
};

#undef EXIT
#undef EXIT_STAIR
#undef EXIT_ROW
#undef EXIT_COLUMN
#undef EXIT_GATE
#undef EXIT_SHIFT

// All ranges are inclusive, and skip_z applies only when it is 0 or more.
bool exit_rule_matches(const ExitRule& rule, int32_t area, int32_t floor, int32_t x, int32_t z) {
  return rule.area == area && floor >= rule.floor_lo && floor <= rule.floor_hi &&
         x >= rule.x_lo && x <= rule.x_hi && z >= rule.z_lo && z <= rule.z_hi &&
         (rule.skip_z < 0 || z != rule.skip_z);
}

// One axis of world_to_cell. Far-off positions are held to a range that still
// lies outside the floor, so the conversion to a whole number stays defined.
int32_t world_axis_to_cell(float w, int32_t room) {
  if (!(w >= -1.0e6f)) w = -1.0e6f;  // also catches NaN
  // A NaN or very low position therefore becomes cell 15 * room + 7 - 1667, far outside any room.
  if (w > 1.0e6f) w = 1.0e6f;
  // Each cell is 600 units and a room is 15 cells, with the room centre at cell 7. A position
  // therefore rounds to the nearest cell, and halves round away from the centre. Example: in room
  // 1, w = 1000 gives 15 + 7 + 2 = 24, w = 299 gives 22 and w = 300 gives 23.
  if (w >= 0.0f) return 15 * room + 7 + (int32_t)((w + 300.0f) / 600.0f);
  // The negative side is handled separately because the cast truncates toward zero; the positive
  // formula would give 21 for w = -1000 in room 1. This one gives 22 - 2 = 20, and w = -299 still
  // gives 22.
  return 15 * room + 7 - (int32_t)((300.0f - w) / 600.0f);
}

}  // namespace

// The layout comes from the last matching floor key, and the room from the last row of that layout
// at (room_x, room_z). Orientation stays -1 when there is no layout or no room there, and the name
// then falls back to a default chosen by whether area is AREA_HOME_ROOM.
void lookup_room_model(int32_t area, int32_t floor, int32_t room_x, int32_t room_z,
                       int32_t* orientation) {
  *orientation = -1;
  const char* name = area == AREA_HOME_ROOM ? "ローゼ亭　自室" : "　";
  int32_t layout = -1;
  for (const RoomFloorKey& key : room_floor_keys)
    if (key.area == area && floor >= key.floor_lo && floor <= key.floor_hi) layout = key.layout;
  if (layout >= 0) {
    const RoomLayout& rooms = room_layouts[layout];
    for (int32_t i = 0; i < rooms.room_count; ++i) {
      const RoomRow& room = rooms.rooms[i];
      // Rows at other coordinates are skipped, but the whole list is still scanned, so a
      // coordinate listed twice would take the later row.
      if (room.room_x != room_x || room.room_z != room_z) continue;
      *orientation = room.orientation;
      // snprintf cuts the joined path to fit the 64-byte buffer, so a longer folder plus file name
      // is truncated.
      snprintf(room_lookup_text[0], sizeof room_lookup_text[0], "%s%s",
               rooms.folder ? rooms.folder : "", room.file);
      // A room's own name overrides the layout's name.
      name = room.name ? room.name : rooms.name;
    }
  }
  // The name buffer is written on every call, whether or not a room matched.
  snprintf(room_lookup_text[1], sizeof room_lookup_text[1], "%s", name);
  // Callers get pointers into the static buffers, and these stay valid only until the next call.
  lookup_result.text = room_lookup_text[0];
  lookup_result.line1 = room_lookup_text[1];
}

// Tests each link at both ends; a later row wins if more than one matches. With no match the
// outputs are area -1, floor 0, cell (7, 7) and flag index -1, and the return is 0.
int32_t lookup_warp_link(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                         int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z,
                         int32_t* flag_index) {
  const Circle* found = nullptr;
  int32_t index = -1;
  for (const WarpLinkRow& link : warp_link_rows) {
    if (link.one.area == area && link.one.floor == floor && link.one.x == x && link.one.z == z) {
      // Standing on one end yields the other end.
      found = &link.other;
      index = link.flag_index;
    }
    if (link.other.area == area && link.other.floor == floor && link.other.x == x &&
        link.other.z == z) {
      found = &link.one;
      index = link.flag_index;
    }
  }
  *dest_area = found ? found->area : -1;
  *dest_floor = found ? found->floor : 0;
  *dest_x = found ? found->x : 7;
  *dest_z = found ? found->z : 7;
  *flag_index = index;
  // Returns 1 or 0 rather than bool, matching lookup_floor_exit.
  return found ? 1 : 0;
}

// Hands out row i as area, floor, x, z for each circle. An index outside the table returns false
// and leaves the outputs as they were.
bool get_warp_link_row(int32_t i, int32_t* flag_index, int32_t circle_a[4], int32_t circle_b[4]) {
  if (i < 0 || i >= (int32_t)(sizeof warp_link_rows / sizeof warp_link_rows[0])) return false;
  const WarpLinkRow& link = warp_link_rows[i];
  *flag_index = link.flag_index;
  // Copied through locals so that each int8_t widens to int32_t.
  const int32_t a[4] = {link.one.area, link.one.floor, link.one.x, link.one.z};
  const int32_t b[4] = {link.other.area, link.other.floor, link.other.x, link.other.z};
  for (int k = 0; k < 4; ++k) {
    circle_a[k] = a[k];
    circle_b[k] = b[k];
  }
  return true;
}

// Tests every rule in order, and each match overwrites the previous result, so the last matching
// rule decides. Relative coordinates are added to the source floor or cell. The result is then
// dropped if the target is not a floor cell or lookup_map_file finds no map for the destination
// area and floor. Returns 1 only for a destination area of 1 or more.
int32_t lookup_floor_exit(int32_t area, int32_t floor, int32_t x, int32_t z, int32_t* dest_area,
                          int32_t* dest_floor, int32_t* dest_x, int32_t* dest_z, int32_t* facing) {
  // The no-exit defaults, which are also restored below when a match is rejected.
  int32_t a = -1, f = 0, dx = 1, dz = 1, face = 8;
  for (const ExitRule& rule : exit_rules) {
    if (!exit_rule_matches(rule, area, floor, x, z)) continue;
    a = rule.dest_area;
    // Example: EXIT_STAIR(7, 1, 5, 25, 12, 7, +1, 20, 12, 4) gives floor 4 when used on floor 3,
    // and floor 6 when used on floor 5.
    f = rule.floor_relative ? floor + rule.dest_floor : rule.dest_floor;
    dx = rule.x_relative ? x + rule.dest_x : rule.dest_x;
    dz = rule.z_relative ? z + rule.dest_z : rule.dest_z;
    face = rule.facing;
  }
  // Stairs past the top or bottom floor, and gates that would land beyond the
  // edge of the floor, lead nowhere.
  if (a >= 0 && (!is_floor_cell(dx, dz) || !lookup_map_file(a, f))) {
    a = -1;
    f = 0;
    dx = 1;
    dz = 1;
    face = 8;
  }
  *dest_area = a;
  *dest_floor = f;
  *dest_x = dx;
  *dest_z = dz;
  *facing = face;
  return a >= 1 ? 1 : 0;
}

// Exposes only the source side of rule i, for callers that need to know which cells are exits.
// Past the end it returns false and leaves the outputs untouched.
bool get_floor_exit_rule(int32_t i, int32_t* area, int32_t* floor_lo, int32_t* floor_hi,
                         int32_t* x_lo, int32_t* x_hi, int32_t* z_lo, int32_t* z_hi,
                         int32_t* skip_z) {
  if (i < 0 || i >= (int32_t)(sizeof exit_rules / sizeof exit_rules[0])) return false;
  const ExitRule& rule = exit_rules[i];
  *area = rule.area;
  *floor_lo = rule.floor_lo;
  *floor_hi = rule.floor_hi;
  *x_lo = rule.x_lo;
  *x_hi = rule.x_hi;
  *z_lo = rule.z_lo;
  *z_hi = rule.z_hi;
  *skip_z = rule.skip_z;
  return true;
}

// Converts each axis on its own, using the room's coordinate on that axis. snap_player_position in
// pending_calls.cpp places cell 15 * room + 7 at position 0, which inverts this mapping at cell
// centres.
void world_to_cell(float world_x, float world_z, int32_t room_x, int32_t room_z, int32_t* cell_x,
                   int32_t* cell_z) {
  *cell_x = world_axis_to_cell(world_x, room_x);
  *cell_z = world_axis_to_cell(world_z, room_z);
}

// Spreads bits 0..8 of word into scratch_values[0..8] as one 0 or 1 each. Shifting as unsigned
// keeps a negative word's sign bits from filling in above the top bit.
void unpack_flag_bits(int32_t word) {
  for (int32_t i = 0; i <= 8; ++i) scratch_values[i] = (int32_t)(((uint32_t)word >> i) & 1u);
}

// The arguments run from bit 8 down to bit 0, the reverse of scratch_values' order. Only a value
// of exactly 1 sets its bit; anything else counts as 0. The word goes to scratch_flag rather than
// being returned.
void pack_flag_bits(int32_t b8, int32_t b7, int32_t b6, int32_t b5, int32_t b4, int32_t b3,
                    int32_t b2, int32_t b1, int32_t b0) {
  const int32_t bits[9] = {b0, b1, b2, b3, b4, b5, b6, b7, b8};
  int32_t word = 0;
  for (int32_t i = 0; i <= 8; ++i)
    if (bits[i] == 1) word |= 1 << i;
  scratch_flag = word;
}

// The byte is split as unsigned so that a flag byte with its top bit set
// keeps all its bits when another flag of it is set.
void get_room_flag(int32_t p, int32_t k) {
  // scratch_flag is cleared first, so an out-of-range byte index p or bit k reads as 0. Example:
  // with gmikp[p] holding 5, k = 2 gives 1 and k = 1 gives 0.
  scratch_flag = 0;
  if (p < 0 || p >= (int32_t)sizeof gmikp || k < 0 || k > 8) return;
  // This call also overwrites scratch_values, so anything a caller kept there from an earlier
  // unpack is lost.
  unpack_flag_bits((uint8_t)gmikp[p]);
  scratch_flag = scratch_values[k];
}

// Sets one bit and never clears one, working through scratch_values and scratch_flag and
// overwriting both. Example: gmikp[p] holding 5 with k = 1 becomes 7. An out-of-range p or k
// changes nothing.
void set_room_flag(int32_t p, int32_t k) {
  if (p < 0 || p >= (int32_t)sizeof gmikp || k < 0 || k > 8) return;
  unpack_flag_bits((uint8_t)gmikp[p]);
  scratch_values[k] = 1;
  pack_flag_bits(scratch_values[8], scratch_values[7], scratch_values[6], scratch_values[5],
                 scratch_values[4], scratch_values[3], scratch_values[2], scratch_values[1],
                 scratch_values[0]);
  // The mask keeps the low eight bits for the one-byte gmikp entry.
  gmikp[p] = (int8_t)(uint8_t)(scratch_flag & 0xFF);
}
