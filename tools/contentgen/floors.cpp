// The floor family: map texts, room models with their textures, scenery and
// field-object models, generated from the game's own floor tables, and the
// checker that proves the written set agrees with them.
#include "tools/contentgen/floors.h"

#include <cstdio>

#include "tools/contentgen/contentgen.h"

namespace {

bool generate_floors(const std::string& game_dir) {
  FloorWorld world;
  gather_floor_world(&world);
  std::vector<RoomLayout> layouts;
  std::vector<std::string> problems = world.problems;
  build_room_layouts(world, &layouts, &problems);
  for (const std::string& p : problems) fprintf(stderr, "contentgen floors: %s\n", p.c_str());
  if (!problems.empty()) return false;
  for (size_t f = 0; f < world.files.size(); ++f)
    if (!write_content_text(game_dir, content_path(world.files[f].game_path.c_str()),
                            compose_map_text(world, layouts, (int)f)))
      return false;
  return write_room_models(game_dir, world, layouts) && write_room_textures(game_dir, world) &&
         write_field_object_models(game_dir) && write_scenery_models(game_dir);
}

bool check_floors(const std::string& game_dir) {
  return check_floor_content(game_dir, content_pictures_dir);
}

}  // namespace

CONTENT_FAMILY(floors, generate_floors, check_floors);
