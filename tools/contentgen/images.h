// The image family of the content generator: interface sheets, effect
// sheets, pictures, portraits and shadows, written by the files images_*.cpp.
#pragma once

#include <string>

#include "tools/contentgen/images_canvas.h"

bool generate_menu_images(const std::string& game_dir);
bool generate_effect_images(const std::string& game_dir);
bool generate_picture_images(const std::string& game_dir);
