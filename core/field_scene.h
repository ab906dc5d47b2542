// Drawing the field: world models, shadows and the actors.
#pragma once

void draw_world_models(void);
void draw_shadows(void);
void draw_field_actors(void);
