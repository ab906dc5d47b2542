// The default key configuration beside the game (configdata.svd, 21 bytes):
// pad buttons 1..8, then Z X C A S D Q W E, Left Shift and Space, a spare
// byte and the screen mode. It is written only when no such file exists, so a
// configuration the player made is never replaced.
#include <sys/stat.h>

#include <cstdio>

#include "tools/contentgen/contentgen.h"

namespace {

// Action codes: 26 decide, 24 cancel, 17 menu, 1 spells, 3 place a stone,
// 5 turn on the spot (held), 19 look around, 28 the camera, 0 nothing.
const uint8_t default_key_config[21] = {
    26, 24, 17, 1, 5, 28, 19, 3,                  // pad buttons 1..8
    26, 24, 3, 1, 17, 5, 19, 0, 0, 28, 26,        // Z X C A S D Q W E, Left Shift, Space
    0,                                            // spare
    0,                                            // windowed
};

const char* const key_config_file = "configdata.svd";

bool generate_key_config(const std::string& game_dir) {
  const std::string path = game_dir + "/" + key_config_file;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return true;  // the player's own, or ours from before
  return write_content_file(game_dir, key_config_file,
                            std::vector<uint8_t>(default_key_config, default_key_config + 21));
}

bool check_key_config(const std::string& game_dir) {
  std::vector<uint8_t> bytes;
  if (!read_host_file(game_dir + "/" + key_config_file, &bytes) || bytes.size() < 21) {
    fprintf(stderr, "check: %s missing or shorter than 21 bytes\n", key_config_file);
    return false;
  }
  return true;
}

}  // namespace

CONTENT_FAMILY(keyconfig, generate_key_config, check_key_config);
