// The field messages and number pop-ups that the turn clock posts. The
// pop-up queues own these calls; this header names them for the parts that
// post before the queues are linked in.
#pragma once

#include <cstdint>

// Post lookup_result.text as a rising message (80 frames), a notice or an alert.
void show_field_message(void);
void show_notice_message(void);
void show_alert_message(void);
// A floating number at screen (x, y); 1 when placed, 0 when every slot was busy.
int32_t add_number_popup(int x, int y, int value, int style);
