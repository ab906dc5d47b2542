// Stand-ins for the pop-up queues: weak, empty definitions so the game links
// while the queues are built elsewhere; the real ones replace them.
#include "core/message_calls.h"

__attribute__((weak)) void show_field_message(void) {}
__attribute__((weak)) void show_notice_message(void) {}
__attribute__((weak)) void show_alert_message(void) {}
__attribute__((weak)) int32_t add_number_popup(int, int, int, int) { return 0; }
