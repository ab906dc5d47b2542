// The dialogue window and scenario runner: plays the running story event one
// frame at a time with portraits, name plates, the typewriter, the line
// review, pictures and the scripted camera, and keeps the talk log.
#pragma once

#include <cstdint>

enum ReviewState {
  REVIEW_OFF = 0,
  REVIEW_BROWSING = 1,
  REVIEW_MOVED = 2,    // fetch the browsed line again, then browsing
  REVIEW_LEAVING = 3,  // fetch the newest line, then off
};

// An event starts by event_id = the event, message_counter = 0 and
// message_active = 1; the runner picks it up on its next frame.
extern int32_t message_active;
extern int32_t event_id;
// 0: the event is to start; -8..-1: the start delay; 1..80: frames of the line.
extern int32_t message_counter;
// The line on show (0-based); while reviewing, the browsed line.
extern int32_t script_step;
extern uint8_t line_end_flag;
extern const char* message_text;      // the line's text, face code included
extern int8_t portrait_ids[2];        // speaker of slot 0 (right) and slot 1 (left)
extern int8_t review_state;
extern int32_t review_max_step;       // the newest line, reached when the review began
extern int32_t talk_log[4];           // the last four finished events, newest first
extern const char* speaker_plate_text;
// The picture loaded last; from 80 up the runner draws it behind the window.
extern int8_t explain_picture;
// Above 0: zoom frames left; below 0: fade frames left; 0: still.
extern int32_t explain_picture_offset;

void run_dialogue(void);
void apply_face_code(void);
void draw_speaker_plate(void);
