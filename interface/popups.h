// Pop-ups and field messages: the three shared message slots (rising
// messages, notices, alerts) and the floating number pop-ups that any part of
// the game posts and the field frame draws once per frame.
#pragma once

#include <cstdint>

enum PopupKind {
  POPUP_FREE = 0,
  POPUP_MESSAGE = 1,
  POPUP_NOTICE = 2,
  POPUP_ALERT = 3,
};

enum {
  FIELD_MESSAGE_SLOTS = 3,
  FIELD_MESSAGE_BYTES = 128,  // a slot's own copy of its text, NUL included
  NUMBER_POPUP_SLOTS = 30,
  ICON_POPUP_SLOTS = 20,
  FIELD_MESSAGE_FRAMES = 80,  // how long a rising message shows
};

// Field-message slots: each points at its own copy of the text it shows.
extern const char* popup_text[FIELD_MESSAGE_SLOTS];
extern char popup_text_copy[FIELD_MESSAGE_SLOTS][FIELD_MESSAGE_BYTES];
extern int8_t popup_timer[FIELD_MESSAGE_SLOTS];
extern uint8_t popup_kind[FIELD_MESSAGE_SLOTS];

// Number pop-ups: age 0 is a free slot, 1..30 showing.
extern int32_t number_popup_value[NUMBER_POPUP_SLOTS];
extern int32_t number_popup_x[NUMBER_POPUP_SLOTS];
extern int32_t number_popup_y[NUMBER_POPUP_SLOTS];
extern int32_t number_popup_style[NUMBER_POPUP_SLOTS];
extern int32_t number_popup_timer[NUMBER_POPUP_SLOTS];

// Icon pop-ups are queued but nothing shows them yet.
extern int32_t icon_popup_kind[ICON_POPUP_SLOTS];
extern int32_t icon_popup_x[ICON_POPUP_SLOTS];
extern int32_t icon_popup_y[ICON_POPUP_SLOTS];
extern uint8_t icon_popup_age[ICON_POPUP_SLOTS];

// Post lookup_result.text: a message for 80 frames (never dropped: the slot
// closest to running out makes room), a notice for 120 or an alert for 45
// frames (dropped when no slot is free).
void show_field_message(void);
void show_notice_message(void);
void show_alert_message(void);
void draw_field_messages(void);

// Returns 1 when the pop-up was placed, 0 when all slots were busy.
int32_t add_number_popup(int x, int y, int value, int style);
void draw_number_popups(void);
void add_icon_popup(int icon, int x, int y);
