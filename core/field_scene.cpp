// Drawing the field. Not built yet: the stages draw nothing.
#include "core/field_scene.h"

void draw_world_models(void) {}
void draw_shadows(void) {}
void draw_field_actors(void) {}
