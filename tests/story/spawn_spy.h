// Test helper: a record of every enemy the event codes ask to spawn.
#pragma once

#include <cstdint>
#include <vector>

struct SpawnCall {
  int32_t kind;
  float x, y, z, facing;
  bool operator==(const SpawnCall& o) const {
    return kind == o.kind && x == o.x && y == o.y && z == o.z && facing == o.facing;
  }
};

std::vector<SpawnCall>& spawn_calls();
