// The bestiary, the floor map and the world map.
#pragma once

#include <cstdint>

// The pin of the world map, 0..768 and 0..548.
extern int32_t world_map_cursor_x, world_map_cursor_y;

enum LandmarkId {
  LANDMARK_CASTLE_MAIN_GATE = 1,
  LANDMARK_CASTLE_EAST_GATE = 2,
  LANDMARK_CHAPEL_ENTRANCE = 3,
  LANDMARK_RIVERSIDE_FOREST = 4,
  LANDMARK_EARTH_CAVE = 5,
  LANDMARK_SOUTH_FOREST = 7,
  LANDMARK_EVERNIGHT_FOREST = 8,
  LANDMARK_VILLAGE_EAST_GATE = 9,
  LANDMARK_HOME = 10,
};

enum { WORLD_MAP_MARKERS = 20 };
// 0 none, else the marker style + 1; index = LandmarkId.
extern int8_t world_map_marker_kind[WORLD_MAP_MARKERS];
extern int32_t world_map_marker_x[WORLD_MAP_MARKERS], world_map_marker_y[WORLD_MAP_MARKERS];
// The landmark's name and two description lines, set by lookup_landmark_text.
extern const char* text_results[3];

// Sets scratch_floats[0] to 1.0 and text_results to the landmark's texts when
// the pin lies within 16 pixels of (x, y); otherwise 0.0, "　" and two empty texts.
void lookup_landmark_text(int32_t x, int32_t y, int32_t id);
// Rebuilds the markers from the progress flags.
void update_world_map_markers(void);

// The list of defeated kinds for the bestiary (and, at home, a fresh viewer).
void open_bestiary_list(void);
// The bestiary's 3-D model at home, drawn before the screens' texts.
void draw_bestiary_model(void);

void update_bestiary_screens(void);
void update_floor_map_screen(void);
void update_world_map_screen(void);
