// The fainting report, book study, skill points and the talk log. The report
// names the cause and hands over to what follows the faint; the substitute
// doll and the special floor modes that send her elsewhere, the book study,
// the skill points and the talk log are not built yet: those screens only go
// back to where they were opened from on cancel.
#include "interface/misc_screens.h"

#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/day_cycle.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "floors/map_text.h"
#include "interface/drawing.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"

namespace {

// The day's time limit of the area.
float area_time_limit(void) {
  if (current_area == AREA_MOON_GARDEN) return 3200.0f;
  if (current_area == AREA_SHIP) return 1730.0f;
  return 2000.0f;
}

const char* faint_cause_text(void) {
  if (day_clock < area_time_limit())
    return player_satiety > 0 ? "力尽きて倒れてしまった。" : "おなかが空きすぎて　もう動けない。";
  if (current_area == AREA_MOON_GARDEN) return "夜通し走って力尽きてしまった。";
  if (current_area == AREA_SHIP) return "強制帰還の術が発動してしまった。";
  return "一日中走って力尽きてしまった。";
}

void post_message(const char* text) {
  lookup_result.text = text;
  show_field_message();
}

// She gets up again where she fell.
void stand_up(void) {
  switch_player_animation(0);
  model_slots[MODEL_SLOT_PLAYER_BODY].animation_id = 0;
  player_motion_frames = 59;
  collapse_frames = 0;
}

void apply_faint_outcome(void) {
  for (int32_t& t : status_turns) t = 0;
  menu_open = 0;
  screen_id = 0;
  menu_input_cooldown = 16;
  if (current_area == AREA_HILL_RUINS || map_pp[11] == 5 || map_pp[11] == 6) {
    // Her teacher is near: healed on the spot.
    player_hp = max_hp();
    add_number_popup(280, 240, player_hp, 2);
    sound_effect_request = 38;
    if (player_satiety <= 0) player_satiety = 1000;
    stand_up();
    fade_kind = 2;
    fade_frames = 45;
    post_message("ティルフィリスに治してもらった");
  } else if (message_active >= 1) {
    player_hp = 1;
    add_number_popup(280, 240, 1, 2);
    sound_effect_request = 38;
    if (player_satiety <= 0) player_satiety = 100;
    stand_up();
    post_message("しかしなんとか立ち上がった！");
  } else {
    // The way home: the collapse sequence of the field frame.
    collapse_frames = 1;
    sound_effect_request = 16;
  }
}

}  // namespace

void update_talk_log_screens(void) {
  if (screen_id == SCREEN_TALK_LOG) leave_screen_on_cancel(SCREEN_MAIN_MENU, 9);
  if (screen_id == SCREEN_TALK_LOG_DETAIL) leave_screen_on_cancel(SCREEN_TALK_LOG, 0);
}

void update_skill_point_screen(void) {
  if (screen_id == SCREEN_SKILL_POINTS) leave_screen_on_cancel(SCREEN_MAIN_MENU, 5);
}

void update_fainted_screen(void) {
  if (screen_id != SCREEN_FAINTED || menu_open != 1) return;
  draw_window_frame(16, 504, 22, 2);
  draw_text_shadowed(32, 520, faint_cause_text());
  draw_widget(WIDGET_MORE_ARROW, 392, 584, blink_phase);
  if (menu_input_cooldown != 0) return;
  if (action_code == ACTION_DECIDE || action_code == ACTION_CANCEL) apply_faint_outcome();
}
