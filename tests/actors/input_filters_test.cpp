// The input filters, the camera-quadrant turn of the directions, the pause
// key, the stone-kind cycle and the zoom keys.
#include <functional>

#include "input_fixture.h"

namespace input_test {
namespace {

struct FilterCase {
  const char* what;
  std::function<void()> setup;
  int x, z, command, alt;           // bytes going in
  int want_x, want_z, want_command;  // bytes coming out
};

// Rows come in pairs where a second flag lifts the block. Item animation 17 drops everything until
// home_backdrop is set, and turn_running does so unless menu_open is set; a paralysis passes while
// day_clock is -1, while a collapse blocks even with a screen open. Under message_active the
// directions are cleared and the bytes become one DIALOGUE_ACTION code. Command 17 yields 0, and
// in the "left wins" row x 4 outranks command 26.
TEST_F(InputTest, FiltersDropWhatTheStateForbids) {
  const FilterCase cases[] = {
      {"using an item", [] { model_slots[0].animation_id = 17; }, 4, 8, 26, 0, 0, 0, 0},
      {"using an item at home", [] { model_slots[0].animation_id = 17; home_backdrop = 1; }, 4, 8, 26, 0, 4, 8, 26},
      {"paused", [] { paused = 1; }, 4, 0, 17, 0, 0, 0, 0},
      {"decide lock", [] { decide_lock_frames = 3; }, 0, 8, 26, 0, 0, 8, 0},
      {"camera lock", [] { srpg[PROGRESS_CAMERA_LOCK] = 1; }, 6, 0, 28, 0, 6, 0, 0},
      {"a bound jump", [] {}, 0, 0, 33, 0, 0, 0, 0},
      {"a bound jump on a screen", [] { menu_open = 1; }, 0, 0, 33, 0, 0, 0, 33},
      {"step under way", [] { step_frames_x = 7; }, 0, 8, 26, 0, 0, 8, 0},
      {"asleep", [] { status_turns[STATUS_SLEEP] = 2; }, 4, 0, 26, 0, 0, 0, 0},
      {"paralysed before the day starts", [] { status_turns[STATUS_PARALYSIS] = 2; day_clock = -1.0f; }, 4, 0, 26, 0, 4, 0, 26},
      {"chanting", [] { chant_action = 31; }, 4, 0, 26, 5, 0, 0, 0},
      {"turn running", [] { turn_running = 1; }, 4, 0, 26, 0, 0, 0, 0},
      {"turn running behind a screen", [] { turn_running = 1; menu_open = 1; }, 4, 0, 26, 0, 4, 0, 26},
      {"fainted", [] { player_hp = 0; }, 4, 0, 26, 0, 0, 0, 0},
      {"collapsing", [] { collapse_frames = 3; menu_open = 1; }, 4, 0, 26, 0, 0, 0, 0},
      {"fading", [] { fade_kind = 1; }, 4, 0, 26, 0, 0, 0, 0},
      {"dialogue decide", [] { message_active = 1; }, 0, 8, 26, 0, 0, 0, DIALOGUE_ACTION_DECIDE},
      {"dialogue cancel", [] { message_active = 1; }, 0, 0, 24, 0, 0, 0, DIALOGUE_ACTION_CANCEL},
      {"dialogue camera", [] { message_active = 1; }, 0, 0, 28, 0, 0, 0, DIALOGUE_ACTION_CAMERA},
      {"dialogue left wins", [] { message_active = 1; }, 4, 0, 26, 0, 0, 0, DIALOGUE_ACTION_LEFT},
      {"dialogue right", [] { message_active = 1; }, 6, 2, 0, 0, 0, 0, DIALOGUE_ACTION_RIGHT},
      {"dialogue menu key", [] { message_active = 1; }, 0, 0, 17, 0, 0, 0, 0},
  };
  for (const FilterCase& c : cases) {
    // TEST_F runs SetUp once per test, so it is called again for each row. Without it a flag set
    // by an earlier row, such as paused, would still hold and block the rows after it.
    SetUp();
    // The setup runs after the reset so that the reset does not undo it, and before set_dirs so
    // the bytes under test come from the row alone.
    c.setup();
    set_dirs(c.x, c.z, c.command, c.alt);
    apply_input_filters();
    EXPECT_EQ(input_x_dir, c.want_x) << c.what;
    EXPECT_EQ(input_z_dir, c.want_z) << c.what;
    EXPECT_EQ(action_code, c.want_command) << c.what;
  }
}

// The lock counts down only on frames where command 26 is not held. From 2, a held frame leaves it
// at 2, and two released frames take it to 1 and then 0. Only then does 26 pass through unchanged.
TEST_F(InputTest, DecideMustBeReleasedForTheLockToRunOut) {
  decide_lock_frames = 2;
  set_dirs(0, 0, 26);
  apply_input_filters();
  EXPECT_EQ(decide_lock_frames, 2) << "held decide does not count down";
  for (int i = 0; i < 2; ++i) {
    set_dirs(0, 0, 0);
    apply_input_filters();
  }
  EXPECT_EQ(decide_lock_frames, 0);
  set_dirs(0, 0, 26);
  apply_input_filters();
  EXPECT_EQ(action_code, 26);
}

// With confusion the held (6, 0) is replaced by a direction chosen from anim_clock. The rows step
// the clock by 10 from 5 to 55, and each row expects a different one of six directions.
TEST_F(InputTest, ConfusionTakesTheDirectionFromTheClock) {
  status_turns[STATUS_CONFUSION] = 3;
  const struct {
    float clock;
    int x, z;
  } cases[] = {{5, 4, 0}, {15, 4, 8}, {25, 0, 8}, {35, 0, 2}, {45, 6, 2}, {55, 6, 0}};
  for (const auto& c : cases) {
    anim_clock = c.clock;
    set_dirs(6, 0);
    apply_input_filters();
    EXPECT_EQ(input_x_dir, c.x) << c.clock;
    EXPECT_EQ(input_z_dir, c.z) << c.clock;
  }
  anim_clock = 5;
  set_dirs(6, 0, ACTION_CAMERA);
  apply_input_filters();
  EXPECT_EQ(input_x_dir, 6) << "the camera key turns the camera as asked";
  set_dirs(0, 0);
  apply_input_filters();
  EXPECT_EQ(input_x_dir, 0) << "no direction held: none made up";
}

// ACTION_ALT_5 in the alt byte turns a straight direction into a diagonal: up (0, 8) gains x 4,
// down (0, 2) gains x 6, left (4, 0) gains z 2 and right (6, 0) gains z 8. A diagonal and no
// direction pass unchanged, and the alt byte itself survives.
TEST_F(InputTest, TheDiagonalModifier) {
  const struct {
    int x, z, want_x, want_z;
  } cases[] = {{0, 8, 4, 8}, {0, 2, 6, 2}, {4, 0, 4, 2}, {6, 0, 6, 8}, {4, 8, 4, 8}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    set_dirs(c.x, c.z, 0, ACTION_ALT_5);
    apply_input_filters();
    EXPECT_EQ(input_x_dir, c.want_x);
    EXPECT_EQ(input_z_dir, c.want_z);
    EXPECT_EQ(action_code_alt, ACTION_ALT_5);
  }
  // When ACTION_LOOK is held with the modifier, both command bytes are cleared and the held cursor
  // flag is raised instead.
  set_dirs(0, 8, ACTION_LOOK, ACTION_ALT_5);
  apply_input_filters();
  EXPECT_EQ(action_code, 0);
  EXPECT_EQ(action_code_alt, 0);
  EXPECT_EQ(cell_cursor_held, 1) << "the cursor stays while both are held";
  turn_started = 1;
  set_dirs(0, 8, 0, ACTION_ALT_5);
  apply_input_filters();
  EXPECT_EQ(input_x_dir, 0) << "not once the turn has started";
}

// The first call copies the position and records x cell 10 from the fixture and the level 1 set
// here. Once step_frames_z is non-zero, the new x cell 11 does not replace the recorded 10.
TEST_F(InputTest, WhereTheHeroineStoodIsKeptUntilTheStepEnds) {
  player_position[1] = 300.0f;
  player_cell_level = 1;
  apply_input_filters();
  EXPECT_EQ(player_previous_position[0], player_position[0]);
  EXPECT_EQ(player_previous_cell[0], 10);
  EXPECT_EQ(player_previous_cell[1], 1);
  step_frames_z = 5;
  player_cell_x = 11;
  apply_input_filters();
  EXPECT_EQ(player_previous_cell[0], 10);
}

// The rows show which yaws share a turn. At -0.5 and -0.3 the directions stay as pressed. At 0 and
// 0.2, up turns into right, down into left, left into up and right into down. At 1.0 and -0.9, up
// turns into left. At 0.25, 0.5 and 0.75 the pressed direction is reversed. A diagonal turns as
// one: at 0, (4, 8) becomes (6, 8).
TEST_F(InputTest, DirectionsTurnWithTheCamera) {
  struct Case {
    float yaw;  // in units of pi
    int x, z, want_x, want_z;
  };
  const Case cases[] = {
      {-0.5f, 0, 8, 0, 8},   {-0.5f, 4, 2, 4, 2},   // the reset yaw: as pressed
      {0.0f, 0, 8, 6, 0},    {0.0f, 0, 2, 4, 0},    {0.0f, 4, 0, 0, 8},  {0.0f, 6, 0, 0, 2},
      {0.0f, 4, 8, 6, 8},                           // a diagonal turns as a whole
      {1.0f, 0, 8, 4, 0},    {1.0f, 6, 0, 0, 8},    {-0.9f, 0, 8, 4, 0}, // up leads to x - 1
      {0.5f, 4, 8, 6, 2},    {0.25f, 0, 8, 0, 2},   {0.75f, 6, 0, 4, 0}, // mirrored
      {0.2f, 0, 8, 6, 0},    {-0.3f, 0, 8, 0, 8},
  };
  for (const Case& c : cases) {
    orbit_camera.yaw = c.yaw * PI;
    set_dirs(c.x, c.z);
    turn_directions_by_camera();
    EXPECT_EQ(input_x_dir, c.want_x) << c.yaw << " (" << c.x << ", " << c.z << ")";
    EXPECT_EQ(input_z_dir, c.want_z) << c.yaw << " (" << c.x << ", " << c.z << ")";
  }
  // Yaw 0 would turn up into right, so an unchanged 8 shows the exemption. The floor-map call
  // reuses the (0, 8) left by the items-screen call and turns it into x 6.
  orbit_camera.yaw = 0.0f;
  set_dirs(0, 8, ACTION_CAMERA);
  turn_directions_by_camera();
  EXPECT_EQ(input_z_dir, 8) << "the camera key keeps its directions";
  menu_open = 1;
  screen_id = SCREEN_ITEMS;
  set_dirs(0, 8);
  turn_directions_by_camera();
  EXPECT_EQ(input_z_dir, 8) << "screens keep theirs";
  screen_id = SCREEN_FLOOR_MAP;
  turn_directions_by_camera();
  EXPECT_EQ(input_x_dir, 6) << "but the floor map turns with the camera";
}

// F2 stays held for the whole test. The first frame pauses and sets the cooldown to 32, which the
// end of that frame counts to 31. Thirty frames take it to 1 and the next frame to 0, and only the
// frame after that acts on F2 again and unpauses.
TEST_F(InputTest, PauseNeedsTheCooldownToRunOut) {
  hold({KEY_F2});
  frame();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(sound_effect_request, SE_REONN2);
  EXPECT_EQ(menu_input_cooldown, 31) << "32, counted once at the end of the frame";
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(paused, 1) << "F2 again within 32 frames does not unpause";
  frame();
  frame();
  EXPECT_EQ(paused, 0);
}

// With water and earth held, each press advances the selection through water, earth and white and
// back to water. The cooldown is cleared before each press because each press sets it to 12, and a
// set cooldown ignores the key, as the check after the loop shows.
TEST_F(InputTest, StoneKindCyclesThroughHeldElements) {
  spirit_stones[STONE_WATER] = 2;
  spirit_stones[STONE_EARTH] = 1;
  const int expected[] = {STONE_WATER, STONE_EARTH, STONE_WHITE, STONE_WATER};
  for (int want : expected) {
    field_input_cooldown = 0;
    set_dirs(0, 0, ACTION_PLACE);
    cycle_stone_kind();
    EXPECT_EQ(spirit_stones[STONE_SELECTED], want);
    EXPECT_EQ(field_input_cooldown, 12);
    EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
  }
  set_dirs(0, 0, ACTION_PLACE);
  cycle_stone_kind();
  EXPECT_EQ(spirit_stones[STONE_SELECTED], STONE_WATER) << "the cooldown holds it";
  memset(spirit_stones, 0, sizeof spirit_stones);
  field_input_cooldown = 0;
  cycle_stone_kind();
  EXPECT_EQ(spirit_stones[STONE_SELECTED], STONE_WHITE) << "no stones at all: white";
}

// Each frame moves the zoom 20 from where it stood. With both keys held, only F7 counts. The
// result is clamped at ±500, so 490 goes to 500 rather than 510, and -490 goes to -500.
TEST_F(InputTest, ZoomKeysStepByTwentyWithinLimits) {
  hold({KEY_F7});
  frame();
  EXPECT_EQ(camera_zoom, 20.0f);
  hold({KEY_F7, KEY_F6});
  frame();
  EXPECT_EQ(camera_zoom, 40.0f) << "both together act as F7";
  camera_zoom = 490.0f;
  hold({KEY_F7});
  frame();
  EXPECT_EQ(camera_zoom, 500.0f);
  camera_zoom = -490.0f;
  hold({KEY_F6});
  frame();
  EXPECT_EQ(camera_zoom, -500.0f);
}

}  // namespace
}  // namespace input_test
