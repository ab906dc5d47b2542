// The dialogue window and scenario runner.
#pragma once

#include <cstdint>

extern uint8_t message_active;
extern int32_t event_id;
extern int32_t message_counter;
extern int8_t explain_picture;

void run_dialogue(void);
