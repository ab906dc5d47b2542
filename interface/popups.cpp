// Pop-ups and field messages: short lines that tell the player what just
// happened without stopping play, and numbers that float up from the field.
#include "interface/popups.h"

#include <cstring>

#include "actors/input.h"
#include "core/lookup_result.h"
#include "interface/drawing.h"
#include "interface/screens.h"
#include "story/dialogue.h"

const char* popup_text[FIELD_MESSAGE_SLOTS];
char popup_text_copy[FIELD_MESSAGE_SLOTS][FIELD_MESSAGE_BYTES];
int8_t popup_timer[FIELD_MESSAGE_SLOTS];
uint8_t popup_kind[FIELD_MESSAGE_SLOTS];

int32_t number_popup_value[NUMBER_POPUP_SLOTS];
int32_t number_popup_x[NUMBER_POPUP_SLOTS];
int32_t number_popup_y[NUMBER_POPUP_SLOTS];
int32_t number_popup_style[NUMBER_POPUP_SLOTS];
int32_t number_popup_timer[NUMBER_POPUP_SLOTS];

int32_t icon_popup_kind[ICON_POPUP_SLOTS];
int32_t icon_popup_x[ICON_POPUP_SLOTS];
int32_t icon_popup_y[ICON_POPUP_SLOTS];
uint8_t icon_popup_age[ICON_POPUP_SLOTS];

namespace {

struct PopupKindRow {
  uint8_t kind;
  int8_t frames;
};

const PopupKindRow popup_kinds[] = {
    {POPUP_MESSAGE, FIELD_MESSAGE_FRAMES},
    {POPUP_NOTICE, 120},
    {POPUP_ALERT, 45},
};

// A slot whose time has run out (or was pushed below zero by the spacing of
// stacked messages) is free, even before the drawing pass clears it.
bool slot_is_free(int slot) { return popup_timer[slot] <= 0; }

bool is_lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Copies the posted text into the slot, cutting a long text at a character
// boundary, so the message stays as posted however the caller's buffer changes.
void copy_text(int slot, const char* text) {
  char* out = popup_text_copy[slot];
  int n = 0;
  const uint8_t* p = (const uint8_t*)(text ? text : "");
  while (p[n]) {
    int len = is_lead_byte(p[n]) && p[n + 1] ? 2 : 1;
    if (n + len > FIELD_MESSAGE_BYTES - 1) break;
    memcpy(out + n, p + n, (size_t)len);
    n += len;
  }
  out[n] = 0;
  popup_text[slot] = out;
}

// Puts lookup_result.text into the first free slot; false when none is free.
bool post_message(uint8_t kind) {
  int8_t frames = 0;
  for (const PopupKindRow& r : popup_kinds)
    if (r.kind == kind) frames = r.frames;
  for (int slot = 0; slot < FIELD_MESSAGE_SLOTS; ++slot) {
    if (!slot_is_free(slot)) continue;
    copy_text(slot, lookup_result.text);
    popup_timer[slot] = frames;
    popup_kind[slot] = kind;
    return true;
  }
  return false;
}

void clear_when_expired(int slot) {
  if (popup_timer[slot] > 0) return;
  popup_timer[slot] = 0;
  popup_kind[slot] = POPUP_FREE;
}

void draw_rising_message(int slot, int c) {
  if (!paused) popup_timer[slot] -= 1;
  // An older message within 24 frames below this one is pushed up to keep
  // stacked lines 24 pixels apart.
  for (int j = 0; j < FIELD_MESSAGE_SLOTS; ++j) {
    if (j == slot || popup_kind[j] != POPUP_MESSAGE) continue;
    if (popup_timer[j] > 0 && popup_timer[j] <= popup_timer[slot] &&
        popup_timer[slot] < popup_timer[j] + 24)
      popup_timer[j] = (int8_t)(popup_timer[slot] - 24);
  }
  draw_text_shadowed(160, 440 - c + popup_timer[slot], popup_text[slot]);
  clear_when_expired(slot);
}

void draw_boxed_message(int slot, int c, int* b) {
  int n = (int)strlen(popup_text[slot] ? popup_text[slot] : "");
  bool notice = popup_kind[slot] == POPUP_NOTICE;
  if (notice) {
    if (!paused) popup_timer[slot] -= 1;
    *b += 32;
  } else {
    *b += 36;
    if (!paused) popup_timer[slot] -= 1;
  }
  int y = (notice ? 540 : 200) - c - *b;
  draw_widget(notice ? WIDGET_NOTICE_BOX : WIDGET_ALERT_BAR, 384 - 8 * n, y, 19 * n);
  draw_text_shadowed(384 - 6 * n, y, popup_text[slot]);
  clear_when_expired(slot);
}

}  // namespace

void show_field_message(void) {
  bool all_busy = true;
  for (int slot = 0; slot < FIELD_MESSAGE_SLOTS; ++slot)
    if (slot_is_free(slot)) all_busy = false;
  if (all_busy) {
    int oldest = 0;
    for (int slot = 1; slot < FIELD_MESSAGE_SLOTS; ++slot)
      if (popup_timer[slot] < popup_timer[oldest]) oldest = slot;
    popup_timer[oldest] = 0;
    popup_kind[oldest] = POPUP_FREE;
  }
  post_message(POPUP_MESSAGE);
}

void show_notice_message(void) { post_message(POPUP_NOTICE); }

void show_alert_message(void) { post_message(POPUP_ALERT); }

void draw_field_messages(void) {
  int c = message_active >= 1 ? 120 : 0;
  int b = 0;
  for (int slot = 0; slot < FIELD_MESSAGE_SLOTS; ++slot) {
    if (popup_kind[slot] == POPUP_MESSAGE) draw_rising_message(slot, c);
    else if (popup_kind[slot] == POPUP_NOTICE || popup_kind[slot] == POPUP_ALERT)
      draw_boxed_message(slot, c, &b);
  }
}

int32_t add_number_popup(int x, int y, int value, int style) {
  for (int slot = 0; slot < NUMBER_POPUP_SLOTS; ++slot) {
    if (number_popup_timer[slot] != 0) continue;
    number_popup_value[slot] = value;
    number_popup_x[slot] = x;
    number_popup_y[slot] = y;
    number_popup_style[slot] = style;
    number_popup_timer[slot] = 1;
    return 1;
  }
  return 0;
}

void draw_number_popups(void) {
  if (menu_open) return;
  for (int slot = 0; slot < NUMBER_POPUP_SLOTS; ++slot) {
    int32_t age = number_popup_timer[slot];
    if (age <= 0) continue;
    int x = number_popup_x[slot], y = number_popup_y[slot], style = number_popup_style[slot];
    bool label = style >= 6;
    if (label) {
      draw_digit(x, y, 0, style);
    } else {
      // Values beyond five digits cannot be shown; they show as the largest.
      int v = number_popup_value[slot];
      v = v < 0 ? 0 : v > 99999 ? 99999 : v;
      if (v > 9999) draw_digit(x - 32, y, v / 10000 % 10, style);
      if (v > 999) draw_digit(x, y, v / 1000 % 10, style);
      if (v > 99) draw_digit(x + 32, y, v / 100 % 10, style);
      if (v > 9) draw_digit(x + 64, y, v / 10 % 10, style);
      draw_digit(x + 96, y, v % 10, style);
      if (style == 2) draw_digit(x + 128, y + 24, 2, DIGIT_SUFFIX_A);
      if (style == 3) draw_digit(x + 128, y + 24, 2, DIGIT_SUFFIX_B);
    }
    // Labels keep rising while the game is paused; digits stand still.
    if (paused && !label) continue;
    number_popup_y[slot] = y + age / 5 - 7;
    number_popup_timer[slot] = age + 1;
    if (number_popup_timer[slot] > 30) number_popup_timer[slot] = 0;
  }
}

void add_icon_popup(int icon, int x, int y) {
  for (int slot = 0; slot < ICON_POPUP_SLOTS; ++slot) {
    if (icon_popup_kind[slot] != 0) continue;
    icon_popup_kind[slot] = icon;
    icon_popup_x[slot] = x;
    icon_popup_y[slot] = y;
    icon_popup_age[slot] = 0;
    return;
  }
}
