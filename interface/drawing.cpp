// The 2-D drawing layer. Not built yet: nothing is loaded.
#include "interface/drawing.h"

void load_interface_images(void) {}
void load_picture(int) {}
