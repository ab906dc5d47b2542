// Number pop-ups over the field and field messages.
#pragma once

void draw_number_popups(void);
void draw_field_messages(void);
