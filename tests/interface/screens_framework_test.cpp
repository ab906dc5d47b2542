// The screens' frame pass and its key conventions: cooldowns, wrap-around and
// sounds, the title's START building a new game on the field, the main menu's
// rows and its unavailable entries, the settings rows with their rings and
// clamps, and the save and load screens.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "actors/input.h"
#include "actors/items.h"
#include "actors/models.h"
#include "core/hud.h"
#include "core/day_cycle.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "floors/map_text.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "game_reset.h"
#include "screen_fixture.h"
#include "story/dialogue.h"
#include "test_support.h"

namespace {

class Screens : public ScreenFixture {
 protected:
  void SetUp() override {
    // The globals first: opening the screen resets the kit and loads the pictures.
    reset_game_globals();
    open_screen(SCREEN_MAIN_MENU);
    main_menu_row_saved = spell_row_saved = 0;
    save_slot = 0;
    memset(&save_slot_summaries, 0, sizeof save_slot_summaries);
    current_area = 35;
    growth[GROWTH_MAX_LEVEL] = 1;  // a new game's highest level: a save is refused below 1
    system_settings[1] = 80;
    system_settings[2] = 124;
    bgm_loaded_whole = MUSIC_STREAMED;
    KitTestClearTrace();
  }
  // Of the next 100 frames, how many draw `text` in the heading's place of the
  // save and load lists: never together with the heading, which shows in
  // every other frame (and `always`, when given, in every frame).
  int frames_shown_over_heading(const char* text, const char* heading, const char* always) {
    int shown = 0;
    for (int f = 0; f < 100; ++f) {
      KitTestClearTrace();
      frame();
      const bool over = text_at(240, 168, text, 0xff7d7d);
      EXPECT_NE(over, text_at(240, 168, heading)) << "frame " << f;
      if (always) {
        EXPECT_TRUE(drew(always)) << "frame " << f;
      }
      shown += over;
    }
    return shown;
  }
};

TEST_F(Screens, CursorStepsWrapTakeTheKeyAndSetTheStepCooldown) {
  struct Case {
    int8_t screen, row, z, want_row;
  } cases[] = {
      {SCREEN_MAIN_MENU, 0, 8, 10}, {SCREEN_MAIN_MENU, 10, 2, 0}, {SCREEN_MAIN_MENU, 4, 2, 5},
      {SCREEN_TITLE, 0, 8, 2},      {SCREEN_TITLE, 2, 2, 0},      {SCREEN_SAVE, 14, 2, 0},
      {SCREEN_LOAD, 0, 8, 14},      {SCREEN_TITLE_LOAD, 3, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << (int)c.screen << " row " << (int)c.row);
    screen_id = c.screen;
    cursor_row = c.row;
    sound_effect_request = 0;
    key(0, 0, c.z);
    EXPECT_EQ(cursor_row, c.want_row);
    EXPECT_EQ(menu_input_cooldown, 8);
    EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
    frame(0, 0, c.z);  // the cooldown holds the next step back
    EXPECT_EQ(cursor_row, c.want_row);
  }
}

TEST_F(Screens, NoKeyIsTakenWhileTheCooldownRuns) {
  menu_input_cooldown = 3;
  frame(ACTION_CANCEL);
  EXPECT_EQ(menu_open, 1);
  frame(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(menu_input_cooldown, 3);
}

TEST_F(Screens, TitleStartBuildsTheNewGameAndLeavesForTheField) {
  screen_id = SCREEN_TITLE;
  cursor_row = 0;
  player_level = 9;
  growth[GROWTH_MAX_LEVEL] = 30;
  srpg[PROGRESS_NUMPAD_MODE] = 2;
  floor_header.grid_area = -99;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(menu_input_cooldown, 24);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 16);
  EXPECT_EQ(bgm_request, 4);
  EXPECT_EQ(field_request, 0);
  EXPECT_EQ(cs, 0);
  EXPECT_EQ(player_costume, 0);
  EXPECT_EQ(growth[GROWTH_MAX_LEVEL], 1) << "the new game's state is reset";
  EXPECT_EQ(floor_header.grid_area, current_area) << "the new game's floor is built";
}

TEST_F(Screens, TitleForcesTheKeypadOnLoadOpensTheListQuitEndsTheLoop) {
  screen_id = SCREEN_TITLE;
  srpg[PROGRESS_NUMPAD_MODE] = 2;
  cursor_row = 1;
  frame();
  EXPECT_EQ(srpg[PROGRESS_NUMPAD_MODE], 0);
  EXPECT_TRUE(drew("ＬＯＡＤ"));
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_TITLE_LOAD);
  EXPECT_EQ(cursor_row, 0);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  EXPECT_EQ(menu_input_cooldown, 24);
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_TITLE);
  EXPECT_EQ(cursor_row, 1);
  cursor_row = 2;
  key(ACTION_DECIDE);
  EXPECT_EQ(field_request, REQUEST_QUIT);
  EXPECT_EQ(menu_input_cooldown, 24);
}

TEST_F(Screens, MainMenuCancelClosesInTheFieldAndOpensHomeAtHome) {
  key(ACTION_CANCEL);
  EXPECT_EQ(menu_open, 0);
  EXPECT_EQ(menu_input_cooldown, 16);
  EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
  menu_open = 1;
  screen_id = SCREEN_MAIN_MENU;
  home_backdrop = 1;
  key(ACTION_CANCEL);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(menu_input_cooldown, 16);
}

TEST_F(Screens, MainMenuRowsOpenTheirScreensAndRefuseWhatIsUnavailable) {
  struct Case {
    int8_t row;
    bool home;
    int8_t want_screen;
  } cases[] = {
      {0, false, SCREEN_ITEMS},     {2, false, SCREEN_EQUIPMENT}, {3, false, SCREEN_BESTIARY},
      {4, false, SCREEN_FLOOR_MAP}, {4, true, SCREEN_MAIN_MENU},  {6, false, SCREEN_CONFIG},
      {7, false, SCREEN_MAIN_MENU}, {7, true, SCREEN_SAVE},       {8, false, SCREEN_LOAD},
      {9, false, SCREEN_TALK_LOG},  {10, false, SCREEN_MAIN_MENU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (int)c.row << " home " << c.home);
    screen_id = SCREEN_MAIN_MENU;
    cursor_row = c.row;
    home_backdrop = c.home ? 1 : 0;
    sound_effect_request = 0;
    key(ACTION_DECIDE);
    EXPECT_EQ(screen_id, c.want_screen);
    const bool refused = c.want_screen == SCREEN_MAIN_MENU;
    EXPECT_EQ(menu_input_cooldown, refused ? 0 : 24);
    EXPECT_EQ(sound_effect_request, refused ? 0 : SE_CURSOR00_C);
  }
}

TEST_F(Screens, MainMenuShowsUnavailableRowsAndOpensHomeFromTheHomeArea) {
  frame();
  EXPECT_TRUE(drew("Ｘセーブ"));
  EXPECT_TRUE(drew("Ｘ自宅メニュー"));
  EXPECT_FALSE(drew("Ｘ地図"));
  current_area = 10;
  map_pp[12] = 1;
  KitTestClearTrace();
  frame();
  EXPECT_FALSE(drew("Ｘセーブ"));
  EXPECT_FALSE(drew("Ｘ自宅メニュー"));
  cursor_row = 10;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_HOME);
  EXPECT_EQ(home_backdrop, 1);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  EXPECT_EQ(fade_kind, 1);
  EXPECT_EQ(fade_frames, 16);
}

TEST_F(Screens, SpellRowRestoresThePagedCursor) {
  const struct {
    int8_t saved, column, row;
  } cases[] = {{27, 2, 7}, {0, 0, 0}, {45, 0, 45}};
  for (const auto& c : cases) {
    screen_id = SCREEN_MAIN_MENU;
    cursor_row = 1;
    spell_row_saved = c.saved;
    key(ACTION_DECIDE);
    EXPECT_EQ(screen_id, SCREEN_SPELLS);
    EXPECT_EQ(cursor_column, c.column);
    EXPECT_EQ(cursor_row, c.row);
    EXPECT_EQ(main_menu_row_saved, 1);
  }
}

TEST_F(Screens, UnbuiltScreensGoBackToTheirEntryOnCancel) {
  const struct {
    int8_t row, screen;
  } cases[] = {{0, SCREEN_ITEMS}, {2, SCREEN_EQUIPMENT}, {6, SCREEN_CONFIG}, {8, SCREEN_LOAD}};
  for (const auto& c : cases) {
    screen_id = SCREEN_MAIN_MENU;
    cursor_row = c.row;
    key(ACTION_DECIDE);
    ASSERT_EQ(screen_id, c.screen);
    key(ACTION_CANCEL);
    EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
    EXPECT_EQ(menu_open, 1);
  }
  // The bag opened from the menu: the same frame draws it, the next keys wait.
  screen_id = SCREEN_MAIN_MENU;
  cursor_row = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_ITEMS);
  frame(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_ITEMS) << "the bag takes no key before the cooldown ends";
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 0);
  // The world map has no cancel: she leaves it only by travelling or going home.
  screen_id = SCREEN_WORLD_MAP;
  key(ACTION_CANCEL);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_WORLD_MAP);
}

TEST_F(Screens, SettingsRowsSkipTheGaps) {
  screen_id = SCREEN_CONFIG;
  const struct {
    int8_t row, z, want;
  } cases[] = {{0, 8, 15}, {15, 2, 0}, {4, 2, 10}, {10, 8, 4}, {12, 2, 15}, {15, 8, 12}, {1, 2, 2}};
  for (const auto& c : cases) {
    cursor_row = c.row;
    key(0, 0, c.z);
    EXPECT_EQ(cursor_row, c.want) << "from " << (int)c.row;
    EXPECT_EQ(menu_input_cooldown, 8);
  }
}

TEST_F(Screens, SettingsValuesClampAndRing) {
  screen_id = SCREEN_CONFIG;
  // The frame-rate ring, both ways, and its 30-frames line.
  cursor_row = 4;
  srpg[PROGRESS_FPS_SETTING] = 25;
  key(0, 6);
  EXPECT_EQ(srpg[PROGRESS_FPS_SETTING], -10);
  EXPECT_EQ(menu_input_cooldown, 12);
  key(0, 4);
  EXPECT_EQ(srpg[PROGRESS_FPS_SETTING], 25);
  srpg[PROGRESS_FPS_SETTING] = -5;
  KitTestClearTrace();
  frame();
  EXPECT_TRUE(drew("30"));
  // Camera distance: steps of 20, clamped at 500.
  cursor_row = 1;
  camera_zoom = 490.0f;
  key(0, 6);
  EXPECT_EQ(camera_zoom, 500.0f);
  EXPECT_EQ(menu_input_cooldown, 2);
  key(0, 4);
  EXPECT_EQ(camera_zoom, 480.0f);
  cursor_row = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(camera_zoom, 0.0f);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  // Map size and keypad: decide cycles 0, 1, 2, 0.
  cursor_row = 2;
  srpg[PROGRESS_MAP_SIZE] = 2;
  key(ACTION_DECIDE);
  EXPECT_EQ(srpg[PROGRESS_MAP_SIZE], 0);
  cursor_row = 3;
  key(ACTION_DECIDE);
  EXPECT_EQ(srpg[PROGRESS_NUMPAD_MODE], 1);
  // The effect volume stays within 0..124.
  cursor_row = 10;
  system_settings[1] = 3;
  key(0, 4);
  EXPECT_EQ(system_settings[1], 3);
  EXPECT_EQ(menu_input_cooldown, 0) << "a refused change takes no key";
  system_settings[1] = 4;
  key(0, 4);
  EXPECT_EQ(system_settings[1], 0);
  EXPECT_EQ(menu_input_cooldown, 6);
  system_settings[1] = 124;
  key(0, 6);
  EXPECT_EQ(system_settings[1], 124);
}

TEST_F(Screens, LoweringTheMusicFrom124SwitchesModeOnce) {
  screen_id = SCREEN_CONFIG;
  cursor_row = 11;
  bgm_request = 5;
  key(0, 4);
  EXPECT_EQ(system_settings[2], 120);
  EXPECT_EQ(bgm_request, -5);
  bgm_request = 5;
  key(0, 4);
  EXPECT_EQ(system_settings[2], 116);
  EXPECT_EQ(bgm_request, 5);
  // Back up to 124 while the track is loaded whole switches back.
  bgm_loaded_whole = MUSIC_LOADED_WHOLE;
  system_settings[2] = 120;
  key(0, 6);
  EXPECT_EQ(system_settings[2], 124);
  EXPECT_EQ(bgm_request, -5);
  // The defaults.
  cursor_row = 12;
  system_settings[1] = 20;
  system_settings[2] = 40;
  key(ACTION_DECIDE);
  EXPECT_EQ(system_settings[1], 80);
  EXPECT_EQ(system_settings[2], 124);
  EXPECT_EQ(menu_input_cooldown, 32);
}

TEST_F(Screens, SettingsCancelReturnsToRowSixAndTitleRowOpensTheTitle) {
  screen_id = SCREEN_CONFIG;
  cursor_row = 3;
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 6);
  EXPECT_EQ(menu_input_cooldown, 24);
  screen_id = SCREEN_CONFIG;
  cursor_row = 15;
  key(ACTION_DECIDE);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(screen_id, SCREEN_TITLE);
  EXPECT_EQ(cursor_row, 1);
  EXPECT_EQ(bgm_request, 3);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
}

TEST_F(Screens, SaveAndLoadScreens) {
  screen_id = SCREEN_SAVE;
  cursor_row = 5;
  key(ACTION_CANCEL);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(cursor_row, 0) << "cancelling the save returns to row 0, not row 7";
  screen_id = SCREEN_SAVE;
  cursor_row = 5;
  key(ACTION_DECIDE);
  EXPECT_EQ(save_slot, 5);
  EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
  EXPECT_EQ(menu_open, 1);
  EXPECT_EQ(cursor_row, 7);
  EXPECT_EQ(sound_effect_request, SE_DECIDE1);
  // An empty file is refused.
  screen_id = SCREEN_LOAD;
  cursor_row = 2;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_LOAD);
  EXPECT_EQ(menu_input_cooldown, 0);
  // A used file lists its level and version.
  save_slot_summaries.highest_level[2] = 12;
  save_slot_summaries.version[2] = 15;
  save_slot_summaries.medals[2][0] = 2;
  KitTestClearTrace();
  frame();
  EXPECT_TRUE(drew("FILE:3"));
  EXPECT_TRUE(drew("ver.1.05"));
  EXPECT_TRUE(drew("12"));
}


// A plain map text of 60 lines of 60 cells for a floor, in a test's game folder.
void write_whole_map(const std::string& dir, int32_t area, int32_t floor) {
  std::string map(lookup_map_file(area, floor) + 2);
  for (char& c : map)
    if (c == '\\') c = '/';
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += std::string(60, '0') + "\r\n";
  write_file(dir, map, lines);
}

TEST_F(Screens, LoadingReturnsToTheFieldOrToHomeForASaveMadeAtHome) {
  std::string dir = make_temp_dir("screens-load");
  KitTestSetGameDir(dir.c_str());
  save_slot_summaries.highest_level[4] = 3;
  for (int32_t area : {35, 0}) {
    SCOPED_TRACE(testing::Message() << "area " << area);
    // The saved floor has a whole map (a load refuses one it could not enter),
    // read here as a floor build reads it.
    write_whole_map(dir, area, 0);
    current_area = area;
    current_floor = 0;
    clear_floor_grids();
    load_map_text();
    // A real save holding this area in slot 4.
    reset_new_game();
    current_area = area;
    save_slot = 4;
    ASSERT_TRUE(save_game());
    save_slot = 0;
    current_area = 1;
    home_backdrop = 1;
    menu_open = 1;
    screen_id = SCREEN_TITLE_LOAD;
    cursor_row = 4;
    field_request = 0;
    key(ACTION_DECIDE);
    EXPECT_EQ(save_slot, 4);
    EXPECT_EQ(field_request, REQUEST_REBUILD_FLOOR);
    EXPECT_EQ(sound_effect_request, SE_DECIDE1);
    EXPECT_EQ(menu_input_cooldown, 24);
    EXPECT_EQ(menu_open, area == 0 ? 1 : 0);
    EXPECT_EQ(screen_id, area == 0 ? SCREEN_HOME : SCREEN_MAIN_MENU);
    EXPECT_EQ(current_area, area);
    EXPECT_EQ(home_backdrop, area == 0 ? 1 : 0);
  }
  KitTestSetGameDir(game_dir().c_str());
}

// A save into a game folder whose "save" is a plain file cannot be written:
// nothing of a success shows (no decide sound, the last-used file keeps its
// mark, the list stays), and the failure is said once, in place of the
// heading, for as long as a field message shows. A writable folder saves,
// unless the game holds what no load would accept: then nothing is written.
TEST_F(Screens, AFailedSaveShowsOnlyItsFailure) {
  const struct {
    const char* name;
    bool writable;
    int32_t bag_code;  // put in the bag's first cell when not 0
  } cases[] = {{"a file where the save folder should be", false, 0},
               {"writable", true, 0},
               {"an item the game does not have in the bag", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool saved = c.writable && c.bag_code == 0;
    std::string dir = make_temp_dir("screens-save");
    if (!c.writable) {
      FILE* f = fopen((dir + "/save").c_str(), "wb");
      ASSERT_NE(f, nullptr);
      fclose(f);
    }
    KitTestSetGameDir(dir.c_str());
    reset_new_game();
    if (c.writable) {
      // A save is made only of a floor that loads: she stands on a whole
      // map, read as a floor build reads it.
      write_whole_map(dir, current_area, current_floor);
      load_map_text();
    }
    if (c.bag_code != 0) item_bag[0] = c.bag_code;
    memset(popup_timer, 0, sizeof popup_timer);
    memset(popup_kind, 0, sizeof popup_kind);
    save_slot = 2;
    menu_open = 1;
    screen_id = SCREEN_MAIN_MENU;
    map_pp[12] = 1;  // a save point
    cursor_row = 7;
    key(ACTION_DECIDE);
    ASSERT_EQ(screen_id, SCREEN_SAVE);
    cursor_row = 5;
    sound_effect_request = 0;
    key(ACTION_DECIDE);
    struct stat st;
    EXPECT_EQ(stat((dir + "/save/data06.svd").c_str(), &st) == 0, saved);
    if (saved) {
      EXPECT_EQ(screen_id, SCREEN_MAIN_MENU);
      EXPECT_EQ(cursor_row, 7);
      EXPECT_EQ(save_slot, 5);
      EXPECT_EQ(sound_effect_request, SE_DECIDE1);
      EXPECT_EQ(save_failed_frames, 0);
    } else {
      EXPECT_EQ(screen_id, SCREEN_SAVE) << "the list stays for another try";
      EXPECT_EQ(cursor_row, 5);
      EXPECT_EQ(save_slot, 2) << "the last-used file keeps its mark";
      EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
      EXPECT_EQ(menu_input_cooldown, 24);
      for (int slot = 0; slot < FIELD_MESSAGE_SLOTS; ++slot)
        EXPECT_EQ(popup_kind[slot], POPUP_FREE) << "no rising message over the list";
      // Shown where the heading was in the 80 frames that follow, then the
      // heading again.
      EXPECT_EQ(frames_shown_over_heading("セーブできませんでした。", "セーブします", nullptr), 80);
      EXPECT_EQ(screen_id, SCREEN_SAVE);
    }
  }
  KitTestSetGameDir(game_dir().c_str());
}

TEST_F(Screens, ARefusedFileLeavesTheLoadListAsItWas) {
  std::string dir = make_temp_dir("screens-refused");
  KitTestSetGameDir(dir.c_str());
  save_slot_summaries.highest_level[3] = 5;  // listed, but the file is missing
  save_slot = 1;
  current_area = 35;
  menu_open = 1;
  screen_id = SCREEN_LOAD;
  cursor_row = 3;
  field_request = 0;
  key(ACTION_DECIDE);
  EXPECT_EQ(screen_id, SCREEN_LOAD);
  EXPECT_EQ(save_slot, 1);
  EXPECT_EQ(field_request, 0);
  EXPECT_EQ(current_area, 35);
  KitTestSetGameDir(game_dir().c_str());
}

// A file refused from either load list (the title's, the main menu's) is
// said in place of the heading, in the failure's colour, for as long as a
// field message shows, with the cancel sound: no rising message passes over
// the rows, the list stays and the last-used file keeps its mark. The list
// opened again has its heading back.
TEST_F(Screens, ARefusedLoadShowsInPlaceOfTheHeading) {
  const struct {
    const char* name;
    int8_t parent, parent_row, list;
  } cases[] = {
      {"the title's list", SCREEN_TITLE, 1, SCREEN_TITLE_LOAD},
      {"the main menu's list", SCREEN_MAIN_MENU, 8, SCREEN_LOAD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = make_temp_dir("screens-refused-load");
    KitTestSetGameDir(dir.c_str());
    // Listed as used (its highest level is 1), but cut short.
    std::string cut(2000, '\0');
    cut[0x3e4] = 1;
    write_file(dir, "save/data04.svd", cut);
    memset(popup_timer, 0, sizeof popup_timer);
    memset(popup_kind, 0, sizeof popup_kind);
    current_area = 1;
    save_slot = 1;
    menu_open = 1;
    screen_id = c.parent;
    cursor_row = c.parent_row;
    key(ACTION_DECIDE);
    ASSERT_EQ(screen_id, c.list);
    ASSERT_EQ(save_slot_summaries.highest_level[3], 1);
    cursor_row = 3;
    sound_effect_request = 0;
    key(ACTION_DECIDE);
    EXPECT_EQ(screen_id, c.list) << "the list stays for another choice";
    EXPECT_EQ(cursor_row, 3);
    EXPECT_EQ(save_slot, 1) << "the last-used file keeps its mark";
    EXPECT_EQ(current_area, 1);
    EXPECT_EQ(field_request, 0);
    EXPECT_EQ(sound_effect_request, SE_CURSOR00_C);
    EXPECT_EQ(menu_input_cooldown, 24);
    for (int slot = 0; slot < FIELD_MESSAGE_SLOTS; ++slot)
      EXPECT_EQ(popup_kind[slot], POPUP_FREE) << "no rising message over the list";
    EXPECT_EQ(frames_shown_over_heading("このファイルはロードできません。", "ロードします", "FILE:4"), 80);

    // Refused again, closed and opened afresh: the heading is back at once.
    key(ACTION_DECIDE);
    key(ACTION_CANCEL);
    ASSERT_EQ(screen_id, c.parent);
    cursor_row = c.parent_row;
    key(ACTION_DECIDE);
    ASSERT_EQ(screen_id, c.list);
    KitTestClearTrace();
    frame();
    EXPECT_TRUE(text_at(240, 168, "ロードします"));
    EXPECT_FALSE(drew("このファイルはロードできません。"));
  }
  KitTestSetGameDir(game_dir().c_str());
}

}  // namespace
