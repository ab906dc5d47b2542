// The content generator: writes the placeholder content the game reads
// (maps, models, images, sounds, music, font) into a game directory, and
// checks the set against the game's own tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ContentFamily {
  const char* name;
  // Writes the family's files under game_dir; false on failure (with a message on stderr).
  bool (*generate)(const std::string& game_dir);
  // Verifies the written files against the game's tables; false with messages on failure.
  bool (*check)(const std::string& game_dir);
};

int register_content_family(const ContentFamily& family);

// Registers a family at start-up; each family file uses it once.
#define CONTENT_FAMILY(id, generate_fn, check_fn) \
  static const int content_family_##id = register_content_family({#id, generate_fn, check_fn})

// Where families that draw pictures of what they made put them ("--pictures
// <dir>"), or nullptr when none are asked for.
extern const char* content_pictures_dir;

// Helpers shared by the families.
bool make_dirs(const std::string& path);  // like mkdir -p
// Writes bytes to game_dir/relative (creating folders), replacing the file only
// when the bytes differ, so generated files keep their times when nothing changed.
bool write_content_file(const std::string& game_dir, const std::string& relative,
                        const std::vector<uint8_t>& bytes);
bool write_content_text(const std::string& game_dir, const std::string& relative,
                        const std::string& text);
bool read_host_file(const std::string& path, std::vector<uint8_t>* bytes);
// A game path (".\map\kaze\kaze_1f.txt") as a relative content path ("map/kaze/kaze_1f.txt").
std::string content_path(const char* game_path);
