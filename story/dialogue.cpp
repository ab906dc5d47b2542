// The dialogue runner. Not built yet: no dialogue is played.
#include "story/dialogue.h"

uint8_t message_active;
int32_t event_id;
int32_t message_counter;
int8_t explain_picture;

void run_dialogue(void) {}
