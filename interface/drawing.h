// The 2-D drawing layer: interface images, pictures and text helpers.
#pragma once

void load_interface_images(void);
void load_picture(int picture);
