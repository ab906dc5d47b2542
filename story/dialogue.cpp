// The dialogue runner: one frame of the running event per call, from the start
// delay through the typewriter, the advance and the line review to the end of
// the event, with its pictures, portraits, plates and the camera hand-off.
#include "story/dialogue.h"

#include <cstdio>

#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "core/hud.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "interface/drawing.h"
#include "interface/screens.h"
#include "story/event_codes.h"
#include "story/scripts.h"

int32_t message_active;
int32_t event_id;
int32_t message_counter;
int32_t script_step;
uint8_t line_end_flag;
const char* message_text;
int8_t portrait_ids[2];
int8_t review_state;
int32_t review_max_step;
int32_t talk_log[4];
const char* speaker_plate_text;
int8_t explain_picture;
int32_t explain_picture_offset;

namespace {

// The cursor sound of every step through the lines.
enum { LINE_SOUND = 16 };

// Counter values of a line: the text is complete from 41 on, the counter
// stops at 80, decide is taken above 16 (above 70 on the last line), and the
// review keys wait for 24 (and 9 for browsing).
enum {
  START_DELAY = 8,
  TYPEWRITER_LAST_CELL = 41,
  COUNTER_LIMIT = 80,
  DECIDE_AFTER = 16,
  DECIDE_LAST_LINE_AFTER = 70,
  REVIEW_AFTER = 24,
  BROWSE_AFTER = 9,
};

// What a fetched line brings besides the out-parameters, copied at once:
// the event codes run in between may use the lookup record themselves.
struct FetchedLine {
  int32_t exists;
  const char* text;
  int8_t portrait[2];
  int8_t camera_mode;
  float eye[3], target[3];
};

// Runs the lookup for one line of the running event. Event ids from SCRIPT_LATE_TABLE_FIRST_ID up
// go to the late table. The lookup writes line_end_flag and the three scratch cells, which
// run_event_code reads next. The rest of the line is read from lookup_result before this returns.
FetchedLine fetch_line(int32_t step) {
  int32_t progress = srpg[PROGRESS_MAIN];
  FetchedLine line;
  if (event_id >= SCRIPT_LATE_TABLE_FIRST_ID)
    line.exists = lookup_script_line_late(current_area, current_floor, progress, step, event_id, &line_end_flag,
                                          &scratch_cell[0], &scratch_cell[1], &scratch_cell[2]);
  else
    line.exists = lookup_script_line(current_area, current_floor, progress, step, event_id, &line_end_flag,
                                     &scratch_cell[0], &scratch_cell[1], &scratch_cell[2]);
  line.text = lookup_result.text;
  line.portrait[0] = (int8_t)lookup_result.extra;
  line.portrait[1] = (int8_t)lookup_result.portrait1;
  line.camera_mode = lookup_result.camera_mode;
  for (int k = 0; k < 3; ++k) {
    line.eye[k] = lookup_result.camera_eye[k];
    line.target[k] = lookup_result.camera_target[k];
  }
  return line;
}

void take_camera(const FetchedLine& line, bool with_eye) {
  // The mode is always taken. Eye and target are copied only when asked, so CAMERA_CRANE_CONTINUE
  // keeps the camera's current position and goes on from there.
  scripted_camera_mode = line.camera_mode;
  if (!with_eye) return;
  for (int k = 0; k < 3; ++k) {
    scripted_camera_eye[k] = line.eye[k];
    scripted_camera_target[k] = line.target[k];
  }
}

void run_line_codes(void) {
  // The order is fixed: the first code is carried out before the second, and each call may also
  // set bgm_request from scratch_cell[0].
  run_event_code(EVENT_CODE_FIRST);
  run_event_code(EVENT_CODE_SECOND);
}

// Ends the running event. A script that runs out without an end flag ends
// here too, so the field never waits on a line that does not exist; only an
// event that showed a line goes into the talk log.
void end_event(bool shown) {
  message_active = 0;
  message_counter = 0;
  // Control of the camera goes back to following, and a fade of kind 2 runs for 32 frames.
  scripted_camera_mode = CAMERA_FOLLOW;
  fade_kind = 2;
  fade_frames = 32;
  if (shown) {
    // The log shifts one place: entries 0..2 move to 1..3, the oldest drops off, and the event
    // that just ended goes in at 0.
    for (int i = 3; i > 0; --i) talk_log[i] = talk_log[i - 1];
    talk_log[0] = event_id;
  }
  // A picture from PICTURE_DREAM_SHIP up is replaced by the field map, so draw_background_picture
  // stops drawing it.
  if (explain_picture >= PICTURE_DREAM_SHIP) load_picture(PICTURE_FIELD_MAP);
  // The facings that event codes scripted are released.
  for (int s = 0; s <= 4; ++s) enemy_facing_key[s] = 0;
  // A zoom or fade cut short must not carry over into the next event's picture.
  explain_picture_offset = 0;
  review_state = REVIEW_OFF;
}

void draw_background_picture(void) {
  if (explain_picture < PICTURE_DREAM_SHIP) return;
  int32_t o = explain_picture_offset;
  // While the offset is 0 the picture stands still. Ids below 100 fill the screen, ids above 100
  // are drawn in a 720x400 box, and id 100 itself draws nothing here.
  if (o == 0) {
    if (explain_picture < 100)
      DrawGraphAt(0, 0, scene_picture, 1);
    else if (explain_picture > 100)
      DrawGraphStretched(40, 80, 720, 400, scene_picture, 1);
  } else if (o > 0) {
    // Zoom: the picture is drawn larger and shrinks by one step a frame. With o = 200 it is drawn
    // at (-400, -300) and is 1600x1200. At o = 0 it is exactly 800x600.
    DrawGraphStretched(-2 * o, -(3 * o / 2), 800 + 4 * o, 600 + 3 * o, scene_picture, 1);
    explain_picture_offset -= 1;
  } else {
    // Fade: starting from -32 the offset climbs one per frame. The blend value therefore goes 248,
    // 240, ... down to 8, and the field map is loaded when the offset reaches 0.
    explain_picture_offset += 1;
    SetBlendMode(1, -8 * explain_picture_offset);
    DrawGraphAt(0, 0, scene_picture, 1);
    SetBlendMode(0, 0);
    if (explain_picture_offset == 0) load_picture(PICTURE_FIELD_MAP);
  }
}

void read_review_keys(void) {
  // The review is entered from a line after the first, once 24 frames have passed. review_max_step
  // remembers the newest line. The state is set to MOVED so that run_line_frame calls move_on at
  // once, and that call fetches the current line again without running its codes.
  if ((action_code == DIALOGUE_ACTION_CAMERA || action_code == DIALOGUE_ACTION_LEFT) && review_state == REVIEW_OFF &&
      script_step > 0 && message_counter > REVIEW_AFTER && explain_picture != PICTURE_ENDING) {
    review_state = REVIEW_MOVED;
    review_max_step = script_step;
    sound_effect_request = LINE_SOUND;
    // Resetting the counter makes the browse keys wait another 9 frames.
    message_counter = 1;
  }
  if (action_code == DIALOGUE_ACTION_LEFT && review_state == REVIEW_BROWSING && script_step > 0 &&
      message_counter > BROWSE_AFTER) {
    // Browsing stays inside 0..review_max_step. Each step sets MOVED, so move_on fetches the
    // browsed line, and move_on's counter reset spaces the steps 9 frames apart.
    script_step -= 1;
    sound_effect_request = LINE_SOUND;
    review_state = REVIEW_MOVED;
  }
  if (action_code == DIALOGUE_ACTION_RIGHT && review_state == REVIEW_BROWSING && script_step < review_max_step &&
      message_counter > BROWSE_AFTER) {
    script_step += 1;
    sound_effect_request = LINE_SOUND;
    review_state = REVIEW_MOVED;
  }
  if ((action_code == DIALOGUE_ACTION_CAMERA || action_code == DIALOGUE_ACTION_CANCEL) &&
      review_state == REVIEW_BROWSING && message_counter > REVIEW_AFTER) {
    // Leaving returns to the newest line. move_on then fetches it and turns the review off.
    review_state = REVIEW_LEAVING;
    script_step = review_max_step;
    sound_effect_request = LINE_SOUND;
  }
}

void start_event(void) {
  // The scratch cells are cleared before the first lookup writes them for this event.
  scratch_cell[0] = scratch_cell[1] = scratch_cell[2] = 0;
  script_step = 0;
  review_state = REVIEW_OFF;
  FetchedLine line = fetch_line(0);
  if (!line.exists) {
    end_event(false);
    return;
  }
  // A fade of kind 1 that is already under way, such as one started by a scene action, is kept.
  // Otherwise the event opens with a 60-frame fade of kind 3.
  if (fade_kind != 1) {
    fade_kind = 3;
    fade_frames = 60;
  }
  message_text = line.text;
  run_line_codes();
  sound_effect_request = LINE_SOUND;
  // Negative counter values are the start delay. run_dialogue counts them up, and no text is typed
  // until the counter is positive.
  message_counter = -START_DELAY;
  portrait_ids[0] = line.portrait[0];
  portrait_ids[1] = line.portrait[1];
  take_camera(line, true);
  apply_face_code();
}

void type_message(void) {
  if (message_text == nullptr) return;
  // The typewriter shows one more two-byte cell per frame, up to cell 41. At counter 1, cells 0
  // and 1 are shown.
  int32_t n = message_counter < TYPEWRITER_LAST_CELL ? message_counter : TYPEWRITER_LAST_CELL;
  const char* text = message_text;
  // A leading face code takes four bytes, and those bytes are never drawn.
  if (script_text_has_face_code(text)) text += 4;
  bool yellow = false;
  // The yellow text is used when either slot holds the help or narration speaker.
  for (int8_t id : portrait_ids) yellow |= id == SPEAKER_HELP || id == SPEAKER_NARRATION;
  char cell[4];
  for (int32_t i = 0; i <= n; ++i) {
    const char* c = text + 2 * i;
    // The end marker, or a text cut short without one.
    if (c[0] == 'e' || c[0] == '\0' || c[1] == '\0') break;
    snprintf(cell, sizeof cell, "%c%c", c[0], c[1]);
    // There are 21 cells to a row. Cells 0..20 sit on y 472 at x 64..704, and cells 21..41 sit on
    // y 512. For example, cell 21 is at x 64 and cell 41 is at x 704.
    int x = i < 21 ? 64 + 32 * i : 32 * i - 608;
    int y = i < 21 ? 472 : 512;
    if (yellow)
      draw_text_shadowed_yellow(x, y, cell);
    else
      draw_text_shadowed(x, y, cell);
  }
}

void draw_review_marks(void) {
  draw_window_frame(16, 280, 3, 1);
  // Each arrow is shown only while a step in its direction is allowed. The number shows the
  // browsed line.
  if (script_step > 0) draw_widget(WIDGET_CURSOR_LEFT, 40, 304, blink_phase);
  if (script_step < review_max_step) draw_widget(WIDGET_CURSOR_RIGHT, 104, 304, blink_phase);
  draw_number_small(36, 304, script_step, 0);
}

void move_on(void) {
  bool reviewing = review_state != REVIEW_OFF;
  // On the last line, outside the review, the event ends. The line is then fetched again so that
  // scratch_cell[1] holds its first code once more, because the event codes run in between may
  // have changed lookup state. That value is passed on as the scene action.
  if (line_end_flag == 1 && !reviewing) {
    end_event(true);
    fetch_line(script_step);
    run_scene_action(scratch_cell[1]);
    return;
  }
  message_counter = 1;
  // While reviewing, script_step has already been set by read_review_keys, so it is not advanced
  // here.
  if (!reviewing) script_step += 1;
  FetchedLine line = fetch_line(script_step);
  if (!line.exists) {
    // The script ran out without marking its last line.
    end_event(true);
    return;
  }
  message_text = line.text;
  sound_effect_request = LINE_SOUND;
  // Browsing or leaving the review shows lines again but never replays them.
  if (!reviewing) run_line_codes();
  portrait_ids[0] = line.portrait[0];
  portrait_ids[1] = line.portrait[1];
  // The camera keeps its place during the review.
  if (!reviewing) take_camera(line, line.camera_mode != CAMERA_CRANE_CONTINUE);
  apply_face_code();
  // MOVED settles into BROWSING, and LEAVING settles into OFF, after exactly one fetch.
  if (review_state == REVIEW_MOVED) review_state = REVIEW_BROWSING;
  if (review_state == REVIEW_LEAVING) review_state = REVIEW_OFF;
}

void run_line_frame(void) {
  type_message();
  if (review_state > REVIEW_OFF) draw_review_marks();
  // Capped at 80, the counter stays above every threshold once a line has been shown long enough.
  if (message_counter < COUNTER_LIMIT) message_counter += 1;
  bool decide = action_code == DIALOGUE_ACTION_DECIDE && review_state == REVIEW_OFF;
  // Decide is ignored while reviewing. The last line needs more than 70 frames, other lines more
  // than 16. A review move always advances without any key.
  bool moves = (decide && message_counter > DECIDE_AFTER && line_end_flag == 0) ||
               (decide && message_counter > DECIDE_LAST_LINE_AFTER && line_end_flag == 1) ||
               review_state == REVIEW_MOVED || review_state == REVIEW_LEAVING;
  if (moves) move_on();
}

void look_at_actor0(void) {
  // CAMERA_LOOK_AT_ACTOR0 is a one-shot request. It turns into a fixed camera 220 above and 500
  // behind actor 0 on z, aimed 200 above it. This runs after the line's codes, so an actor spawned
  // this frame is used.
  if (scripted_camera_mode != CAMERA_LOOK_AT_ACTOR0) return;
  scripted_camera_mode = CAMERA_FIXED;
  scripted_camera_eye[0] = enemy_x[0];
  scripted_camera_eye[1] = enemy_y[0] + 220.0f;
  scripted_camera_eye[2] = enemy_z[0] - 500.0f;
  scripted_camera_target[0] = enemy_x[0] + 2.0f;
  scripted_camera_target[1] = enemy_y[0] + 200.0f;
  scripted_camera_target[2] = enemy_z[0];
}

}  // namespace

void run_dialogue(void) {
  // While a menu is open, nothing runs and the counter does not move, so the event resumes where
  // it stopped.
  if (message_active < 1 || menu_open != 0) return;
  draw_background_picture();
  read_review_keys();
  if (message_counter == 0) {
    start_event();
    // An event whose first line does not exist has already ended inside start_event.
    if (message_active == 0) return;
  }
  // Only positive ids have a portrait, and each slot loads only when its id changes. Zero and
  // negative ids serve the name plate alone.
  for (int slot = 0; slot < 2; ++slot)
    if (portrait_ids[slot] > 0 && portrait_ids[slot] != portrait_loaded_ids[slot])
      load_portrait(portrait_ids[slot], slot);
  if (message_counter < 0) {
    message_counter += 1;
    // The counter skips 0 on the way up, because 0 would start the event again.
    if (message_counter == 0) message_counter = 1;
  }
  if (portrait_ids[0] > 0) draw_portrait(0, portrait_ids[0], 320, 40);
  if (portrait_ids[1] > 0) draw_portrait(1, portrait_ids[1], 32, 40);
  draw_speaker_plate();
  // The ending picture is shown without the text window and its arrow.
  if (explain_picture != PICTURE_ENDING) {
    draw_window_frame(16, 452, 23, 3);
    draw_widget(WIDGET_MORE_ARROW, 392, 560, blink_phase);
  }
  if (message_counter > 0) run_line_frame();
  look_at_actor0();
}

void apply_face_code(void) {
  int32_t slot = 0;
  int8_t portrait = 0;
  // A face code in the line's text replaces the speaker of the slot it names.
  if (lookup_face_code(message_text, &slot, &portrait)) portrait_ids[slot] = portrait;
}

namespace {

enum { PLATE_NONE = 0, PLATE_LEFT = 1, PLATE_RIGHT = 2 };
enum { SLOT_0 = 0, SLOT_1 = 1, EITHER_SLOT = 2 };

// One rule of the name plate: the slot (or either) holding one of two ids.
struct PlateRule {
  int8_t slot;
  int8_t id_a, id_b;
  const char* text;
  int8_t side;
};

// All rules are tried and the last match wins. For example, with portrait_ids {1, -50}, the SLOT_0
// rule for 1 first chooses the right side, and the later EITHER_SLOT rule for -50 then changes it
// to the left plate with its own text.
const PlateRule plate_rules[] = {
    {SLOT_0, 11, -11, "ティルフィリス", PLATE_RIGHT},
    {SLOT_1, 11, -11, "ティルフィリス", PLATE_LEFT},
    {EITHER_SLOT, 51, 51, "ティルフィリス", PLATE_RIGHT},
    {EITHER_SLOT, -51, -51, "ティルフィリス", PLATE_RIGHT},
    {SLOT_0, 1, -1, "verire", PLATE_RIGHT},
    {SLOT_1, 1, -1, "verire", PLATE_LEFT},
    {SLOT_0, 2, -2, "verire", PLATE_RIGHT},
    {SLOT_1, 2, -2, "verire", PLATE_LEFT},
    {SLOT_0, 31, -31, "ネクロマンサー", PLATE_RIGHT},
    {SLOT_1, 31, -31, "ネクロマンサー", PLATE_LEFT},
    {SLOT_0, 32, 32, "ネクロマンサー", PLATE_RIGHT},
    {SLOT_1, 32, 32, "ネクロマンサー", PLATE_LEFT},
    {SLOT_0, 33, 33, "ネクロマンサー", PLATE_RIGHT},
    {SLOT_1, 33, 33, "ネクロマンサー", PLATE_LEFT},
    {SLOT_0, 39, -39, "フードの女", PLATE_RIGHT},
    {SLOT_1, 39, -39, "フードの女", PLATE_LEFT},
    {SLOT_0, 41, -41, "シア", PLATE_RIGHT},
    {SLOT_1, 41, -41, "シア", PLATE_LEFT},
    {SLOT_0, 42, 42, "シア", PLATE_RIGHT},
    {SLOT_1, 42, 42, "シア", PLATE_LEFT},
    {SLOT_0, 43, 43, "シア", PLATE_RIGHT},
    {SLOT_1, 43, 43, "シア", PLATE_LEFT},
    {EITHER_SLOT, -20, -20, "妖精", PLATE_LEFT},
    {EITHER_SLOT, -21, -21, "金の試練", PLATE_LEFT},
    {EITHER_SLOT, -22, -22, "水の試練", PLATE_LEFT},
    {EITHER_SLOT, -23, -23, "火の試練", PLATE_LEFT},
    {EITHER_SLOT, -24, -24, "魔物", PLATE_LEFT},
    {EITHER_SLOT, -19, -19, "魔物化した精霊", PLATE_LEFT},
    {EITHER_SLOT, -45, -45, "石版", PLATE_LEFT},
    {EITHER_SLOT, -46, -46, "立て札", PLATE_LEFT},
    {EITHER_SLOT, -47, -47, "本", PLATE_LEFT},
    {EITHER_SLOT, -48, -48, "看板", PLATE_LEFT},
    {EITHER_SLOT, -50, -50, "ヘルプ", PLATE_LEFT},
};

bool slot_holds(int slot, const PlateRule& rule) {
  // Rules that name one id list it twice, so either comparison matches.
  return portrait_ids[slot] == rule.id_a || portrait_ids[slot] == rule.id_b;
}

}  // namespace

void draw_speaker_plate(void) {
  // Starts from a blank plate. With no matching rule, side stays PLATE_NONE and no plate is drawn.
  speaker_plate_text = "　";
  int8_t side = PLATE_NONE;
  for (const PlateRule& rule : plate_rules) {
    bool match = rule.slot == EITHER_SLOT ? slot_holds(0, rule) || slot_holds(1, rule) : slot_holds(rule.slot, rule);
    if (!match) continue;
    speaker_plate_text = rule.text;
    side = rule.side;
  }
  if (side == PLATE_LEFT) {
    draw_window_frame(16, 384, 4, 1);
    draw_string_shadowed(38, 408, speaker_plate_text);
  } else if (side == PLATE_RIGHT) {
    draw_window_frame(556, 384, 4, 1);
    draw_string_shadowed(582, 408, speaker_plate_text);
  }
}
