// Scripted-run commands: the state dump, warps and spawns. Not part of play:
// the executable registers them only so that input scripts and tests can look
// at the game and set up a scene.
#include "core/state_dump.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "actors/effect_models.h"
#include "actors/effects.h"
#include "actors/enemy_kinds.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/projectiles.h"
#include "core/lookup_result.h"
#include "core/enemy_turn.h"
#include "core/player_state.h"
#include "core/floor_transitions.h"
#include "core/main_loop.h"
#include "core/persistence.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"

using nlohmann::json;

namespace {

json int_array(const int32_t* v, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

template <typename T>
json byte_array(const T* v, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back((int)v[i]);
  return a;
}

bool cell_in_floor(int x, int z) { return x >= 1 && x <= 58 && z >= 1 && z <= 58; }

// Resident memory of the process in kilobytes (0 where /proc cannot tell).
long resident_kb() {
  long pages = 0, resident = 0;
  FILE* f = fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The words of a command's arguments, split at spaces and tabs.
std::vector<std::string> split_words(const char* args) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = args; ; ++c) {
    if (*c == 0 || *c == ' ' || *c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*c == 0) break;
    } else {
      word += *c;
    }
  }
  return words;
}

// A whole word that is a decimal number within int32_t ("-12", not "12x",
// "0x1f", "+3" or "4294967297").
bool parse_number(const std::string& word, int32_t* out) {
  const char* end = word.data() + word.size();
  const auto r = std::from_chars(word.data(), end, *out);
  return !word.empty() && r.ec == std::errc() && r.ptr == end;
}

// The numbers of a command line: exactly `count` words after the first
// `skip` (the names "set" takes), each a number parse_number takes. Anything
// else is refused with a line on stderr, as a value out of range is.
bool read_numbers(const char* command, const char* args, const char* usage, int skip, int count,
                  std::vector<std::string>* words, int32_t* out) {
  *words = split_words(args);
  if ((int)words->size() != skip + count) {
    fprintf(stderr, "script: %s needs %s\n", command, usage);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string& w = (*words)[skip + i];
    if (!parse_number(w, &out[i])) {
      fprintf(stderr, "script: %s %s refused (%s is not a whole number within 32 bits)\n", command,
              args, w.c_str());
      return false;
    }
  }
  return true;
}

bool is_set_name(const std::string& name) {
  for (const char* n : {"story", "flag", "stone", "scene", "clock", "weekday", "week", "coin", "hp",
                        "enemy_hp"})
    if (name == n) return true;
  return false;
}

}  // namespace

bool script_dump_state(const char* path) {
  json d;
  d["frame"] = KitTestScriptFrame();
  d["menu_open"] = (int)menu_open;
  d["paused"] = (int)paused;
  d["screen"] = (int)screen_id;
  d["area"] = current_area;
  d["floor"] = current_floor;
  d["cell"] = {player_cell_x, player_cell_z};
  d["level_cell"] = player_cell_level;
  d["position"] = {player_position[0], player_position[1], player_position[2]};
  d["facing"] = player_facing_key;
  d["level"] = (int)player_level;
  d["hp"] = player_hp;
  d["max_hp"] = max_hp();
  // The game has no magic points: spells spend spirit stones. "mp" is the
  // stones of the four elements together, "stones" the whole stone record.
  d["mp"] = (int)spirit_stones[STONE_FIRE] + spirit_stones[STONE_WATER] + spirit_stones[STONE_WIND] +
            spirit_stones[STONE_EARTH];
  d["stones"] = byte_array(spirit_stones, 10);
  d["satiety"] = player_satiety;
  d["exp"] = player_aether_exp;
  d["next_exp"] = next_exp();
  d["gold"] = records[RECORD_COIN];
  d["day"] = (int)weekday;
  d["week"] = (int)week_number;
  d["clock"] = day_clock;
  d["status_turns"] = int_array(status_turns, STATUS_COUNT);
  d["message_active"] = message_active;
  d["event_id"] = event_id;
  json enemies = json::array();
  for (int slot = 0; slot < ENEMY_SLOT_COUNT; ++slot) {
    json e;
    e["kind"] = enemy_kind[slot];
    e["hp"] = enemy_hp[slot];
    e["max_hp"] = enemy_max_hp[slot];
    e["cell"] = {enemy_cell_x[slot], enemy_cell_z[slot]};
    e["state"] = (int)enemy_state[slot];
    enemies.push_back(e);
  }
  d["enemies"] = enemies;
  int live_projectiles = 0, live_effects = 0;
  for (int i = 0; i < PROJECTILE_COUNT; ++i) live_projectiles += projectiles.kind[i] > 0;
  for (int i = 0; i < EFFECT_COUNT; ++i) live_effects += effects.kind[i] > 0;
  d["projectiles"] = live_projectiles;
  d["effects"] = live_effects;
  d["effect_models"] = {effect_model_a.kind, effect_model_b.kind};
  d["bag"] = int_array(item_bag, 80);
  d["equipment"] = int_array(equipment, 20);
  d["story"] = byte_array(srpg, 20);
  d["flags"] = byte_array(gmikp, 60);
  d["map_flags"] = byte_array(map_pp, 20);
  d["records"] = int_array(records, 10);
  d["growth"] = byte_array(growth, 10);
  // The floor's contents: music, sky, scenery, object set, the neighbour rooms
  // loaded around the current room ([room x, room z]) and every cell's object.
  d["music"] = (int)bgm_request;
  d["sky"] = (int)map_pp[4];
  d["scenery"] = scenery_visible ? (int)scenery_id : 0;
  d["object_set"] = (int)field_object_set;
  json neighbours = json::array();
  const int offsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  const int slots[4] = {SCENE_MODEL_ROOM_Z_PLUS, SCENE_MODEL_ROOM_Z_MINUS, SCENE_MODEL_ROOM_X_PLUS,
                        SCENE_MODEL_ROOM_X_MINUS};
  for (int i = 0; i < 4; ++i)
    if (neighbour_room_present[i] == 1 && scene_models[slots[i]].model != -1)
      neighbours.push_back({current_room_x + offsets[i][0], current_room_z + offsets[i][1]});
  d["neighbours"] = neighbours;
  json objects = json::array();
  for (int x = 0; x < FLOOR_CELLS; ++x)
    for (int z = 0; z < FLOOR_CELLS; ++z)
      if (object_grid[x][z] != 0) objects.push_back({x, z, object_grid[x][z]});
  d["objects"] = objects;
  // For long runs: the kit's live handles and the process's resident memory.
  const KitTestHandleCounts live = KitTestLiveHandles();
  d["handles"] = {{"files", live.files}, {"images", live.images}, {"fonts", live.fonts},
                  {"models", live.models}, {"sounds", live.sounds}};
  d["rss_kb"] = resident_kb();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    fprintf(stderr, "script: cannot write dump %s\n", path);
    return false;
  }
  out << d.dump() << '\n';
  return (bool)out;
}

bool script_warp(int area, int floor, int x, int z) {
  if (!cell_in_floor(x, z) || !floor_has_map(area, floor)) {
    fprintf(stderr, "script: warp %d %d %d %d refused (no such floor or cell)\n", area, floor, x, z);
    return false;
  }
  // Stand her on the destination cell's centre in the room she arrives in.
  const int room_x = x / 15, room_z = z / 15;
  player_position[0] = x * 600.0f - room_x * 9000.0f - 4200.0f;
  player_position[2] = z * 600.0f - room_z * 9000.0f - 4200.0f;
  return begin_floor_transition(area, floor, x, z, 0, 0, true);
}

bool script_spawn(int kind, int x, int z) {
  // Only a kind of the kind table: any other would fill a slot that nothing
  // ever frees (a negative kind) or stand without values of its own.
  if (!is_enemy_kind(kind)) {
    fprintf(stderr, "script: spawn %d at %d %d refused (no such enemy kind)\n", kind, x, z);
    return false;
  }
  if (!cell_in_floor(x, z)) {
    fprintf(stderr, "script: spawn %d at %d %d refused (outside the floor)\n", kind, x, z);
    return false;
  }
  const float y = (float)((int)(get_cell_height(x, z) * 0.1) * 300);
  spawn_enemy(kind, (float)x, y, (float)z, 180.0f);
  if (scratch_result < 0) {
    fprintf(stderr, "script: spawn %d at %d %d: no free enemy slot\n", kind, x, z);
    return false;
  }
  return true;
}

bool script_set_value(const char* what, int index, int value) {
  const std::string name = what;
  const bool byte = value >= -128 && value <= 127;
  // The day clock and the money within what a save keeps of them.
  if (name == "clock" && index == 0 && value >= DAY_CLOCK_SAVED_MIN && value <= DAY_CLOCK_SAVED_MAX) {
    day_clock = (float)value;
    return true;
  }
  // Never above the enemy's maximum, where every gain of HP stops.
  if (name == "enemy_hp" && index >= 0 && index < ENEMY_SLOT_COUNT && enemy_kind[index] > 0 &&
      value >= 1 && value <= enemy_max_hp[index]) {
    enemy_hp[index] = value;
    return true;
  }
  if (name == "hp" && index == 0 && value >= 1 && value <= max_hp()) {
    player_hp = value;
    return true;
  }
  if (name == "coin" && index == 0 && value >= 0 && value <= COIN_SAVED_MAX) {
    records[RECORD_COIN] = value;
    return true;
  }
  if (!byte) return false;
  if (name == "story" && index >= 0 && index < 20) {
    srpg[index] = (int8_t)value;
  } else if (name == "flag" && index >= 0 && index < 60) {
    gmikp[index] = (int8_t)value;
  } else if (name == "stone" && index >= 0 && index < 10) {
    // The selected kind indexes the stone counts: only white to earth.
    if (index == STONE_SELECTED && (value < STONE_WHITE || value > STONE_EARTH)) return false;
    spirit_stones[index] = (int8_t)value;
  } else if (name == "scene" && index >= 0 && index < 20) {
    map_pp[index] = (int8_t)value;
  } else if (name == "weekday" && index == 0 && value >= 1 && value <= 7) {
    weekday = (int8_t)value;
  } else if (name == "week" && index == 0 && value >= 0) {
    week_number = (int8_t)value;
  } else {
    return false;
  }
  return true;
}

int script_finish_enemies(int kind) {
  // The last blow of a long fight: each live enemy of that kind is left at 0 HP
  // with two frames of its hit to run, as a finishing blow leaves it, and goes
  // down and is defeated (rewards, drops, the floor's scene state) on its own.
  int finished = 0;
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
    if (kind <= 0 || enemy_kind[s] != kind || enemy_hp[s] <= 0) continue;
    enemy_hp[s] = 0;
    enemy_anim_frames[s] = 2;
    enemy_turn_action[s] = ENEMY_ACT_NONE;
    enemy_state[s] = 0;
    ++finished;
  }
  if (finished == 0) fprintf(stderr, "script: finish %d: no such enemy standing\n", kind);
  return finished;
}

bool script_place_object(int x, int z, int object) {
  if (object < OBJ_NONE || object > OBJ_FIXTURE_LAST) {
    fprintf(stderr, "script: object %d at %d %d refused (no such object code)\n", object, x, z);
    return false;
  }
  if (!cell_in_floor(x, z)) {
    fprintf(stderr, "script: object %d at %d %d refused (outside the floor)\n", object, x, z);
    return false;
  }
  set_cell_object(x, z, object);
  return true;
}

void run_script_command(const char* command, const char* args) {
  const std::string name = command;
  std::vector<std::string> words;
  int32_t n[4];
  if (name == "dump") {
    char path[512] = "";
    if (sscanf(args, "%511s", path) == 1) script_dump_state(path);
    else fprintf(stderr, "script: dump needs FILE\n");
  } else if (name == "warp") {
    if (read_numbers("warp", args, "AREA FLOOR X Z", 0, 4, &words, n)) script_warp(n[0], n[1], n[2], n[3]);
  } else if (name == "spawn") {
    if (read_numbers("spawn", args, "KIND X Z", 0, 3, &words, n)) script_spawn(n[0], n[1], n[2]);
  } else if (name == "set") {
    // "set story I V", "set flag I V", "set stone I V", "set scene I V": puts a
    // checkpoint's progress bytes, once-only flags, spirit stones or floor scene
    // values in place, as a save file would have them; "set clock 0 V" and
    // "set weekday 0 V" the day clock and the day of the week, "set coin 0 V" the
    // money, "set hp 0 V" the heroine's HP (1..her maximum), "set week 0 V" the
    // weeks gone by (the shops' stock grows with them); "set enemy_hp S V"
    // lowers a standing enemy's HP so that a long fight can be played short.
    if (read_numbers("set", args, "story|flag|stone|scene|clock|weekday|week|coin|hp|enemy_hp INDEX VALUE",
                     1, 2, &words, n)) {
      const std::string& key = words[0];
      if (!is_set_name(key))
        fprintf(stderr, "script: set %s refused (no such value to set)\n", args);
      else if (!script_set_value(key.c_str(), n[0], n[1]))
        fprintf(stderr, "script: set %s %d %d refused\n", key.c_str(), n[0], n[1]);
    }
  } else if (name == "finish") {
    if (read_numbers("finish", args, "KIND", 0, 1, &words, n)) script_finish_enemies(n[0]);
  } else if (name == "object") {
    if (read_numbers("object", args, "X Z CODE", 0, 3, &words, n)) script_place_object(n[0], n[1], n[2]);
  } else {
    fprintf(stderr, "script: unknown command %s\n", command);
  }
}

void register_script_commands(void) { KitTestSetScriptCommandHandler(run_script_command); }
