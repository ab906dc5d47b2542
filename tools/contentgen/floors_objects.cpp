#include "tools/contentgen/floors.h"
bool write_field_object_models(const std::string&) { return true; }
bool write_scenery_models(const std::string&) { return true; }
bool check_field_object_models(const std::string&, std::vector<std::string>*) { return true; }
