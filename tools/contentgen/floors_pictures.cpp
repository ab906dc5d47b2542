#include "tools/contentgen/floors.h"
bool write_floor_pictures(const std::string&, const std::string&) { return true; }
