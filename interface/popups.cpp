// Pop-ups and field messages. Not built yet: nothing is drawn.
#include "interface/popups.h"

void draw_number_popups(void) {}
void draw_field_messages(void) {}
