// Test fixture for the heroine's controller and collision: the real heroine
// model from the generated game directory, standing idle on cell (10, 10) of
// a flat floor in room (0, 0) with no room model, a clean field and pools,
// and helpers to run controller frames with given input bytes and to load a
// small room model made of the triangles a test lists.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "actors/attack_zones.h"
#include "actors/effects.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_collision.h"
#include "actors/player_controller.h"
#include "actors/projectiles.h"
#include "actors/turn_start.h"
#include "core/day_cycle.h"
#include "core/floor_transitions.h"
#include "core/lookup_result.h"
#include "core/main_loop.h"
#include "core/object_strikes.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "platform/kit_test.h"
#include "story/dialogue.h"
#include "game_reset.h"
#include "test_support.h"

namespace heroine_test {

struct Triangle {
  Vector3 c[3];
};

class HeroineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_headless_kit();
    init_player_actor();
    ASSERT_GT(body().model, 0) << "the generated heroine model";
    reset_game_globals();
    body().animation_id = 11;
    player_hp = player_max_hp_base = 30;
    const int8_t sounds[5] = {30, 35, 0, 0, 22};
    for (int i = 0; i < 5; ++i) floor_sounds[i] = sounds[i];
    weapon_stance = 1;
    body().jump = 0.0f;
    body().direction[0] = 0.0f, body().direction[1] = 0.0f, body().direction[2] = 1.0f;
    put_body(centre(10), 0.0f, centre(10));
    set_input(0, 0, 0);
  }

  void TearDown() override { KitTestSetGameDir(game_dir().c_str()); }

  static float centre(int cell) { return cell * 600.0f - 4200.0f; }

  ModelSlot& body() { return model_slots[MODEL_SLOT_PLAYER_BODY]; }

  void put_body(float x, float y, float z) {
    body().position[0] = x;
    body().position[1] = y;
    body().position[2] = z;
    player_position[0] = x;
    player_position[1] = y;
    player_position[2] = z;
    SetModelPosition(body().model, Vector3{x, y, z});
  }

  // The frame's input bytes, as the input step leaves them.
  void set_input(int x_dir, int z_dir, int command, int alt = 0) {
    input_x_dir = (int8_t)x_dir;
    input_z_dir = (int8_t)z_dir;
    action_code = (int8_t)command;
    action_code_alt = (int8_t)alt;
  }

  // One controller frame; the main loop copies the body into player_position
  // after the frame and serves the sound mailbox.
  void frame() {
    update_player_controller();
    for (int i = 0; i < 3; ++i) player_position[i] = body().position[i];
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  bool message_shown(const char* text) {
    for (int s = 0; s < FIELD_MESSAGE_SLOTS; ++s)
      if (popup_kind[s] != POPUP_FREE && popup_text[s] && strcmp(popup_text[s], text) == 0) return true;
    return false;
  }

  bool bag_holds(int32_t code) {
    for (int32_t v : item_bag)
      if (v == code) return true;
    return false;
  }

  // Loads a room model of these triangles (world units, as listed) as the
  // current room; the kit computes each normal from the corner order.
  void load_room(const std::vector<Triangle>& triangles) {
    std::string dir = make_temp_dir("heroine-room");
    std::ostringstream o;
    o.precision(9);
    o << "Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 1 {\n"
      << "\t\"m\" col(1.000 1.000 1.000 1.000) dif(1.000)\n}\n"
      << "Object \"room\" {\n\tdepth 0\n\tvertex " << triangles.size() * 3 << " {\n";
    for (const Triangle& t : triangles)
      for (const Vector3& p : t.c) o << "\t\t" << p.x << " " << p.y << " " << p.z << "\n";
    o << "\t}\n\tface " << triangles.size() << " {\n";
    for (size_t i = 0; i < triangles.size(); ++i)
      o << "\t\t3 V(" << i * 3 << " " << i * 3 + 1 << " " << i * 3 + 2 << ") M(0)\n";
    o << "\t}\n}\nEof\n";
    write_file(dir, "room.mqo", o.str());
    KitTestSetGameDir(dir.c_str());
    scene_models[SCENE_MODEL_CURRENT_ROOM].model = LoadModelFile("room.mqo");
    KitTestSetGameDir(game_dir().c_str());
    ASSERT_GT(scene_models[SCENE_MODEL_CURRENT_ROOM].model, 0);
    BuildModelCollision(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1, 32, 8, 32);
  }

  // The normal the kit gives the triangle nearest to a point of the room.
  Vector3 room_normal_at(Vector3 p) {
    HitPolygonList l = CollideModelSphere(scene_models[SCENE_MODEL_CURRENT_ROOM].model, -1, p, 1.0f);
    Vector3 n{0, 0, 0};
    if (l.count > 0) n = l.polygons[0].normal;
    ReleaseCollisionResult(&l);
    return n;
  }
};

// A quad of two triangles with corners a, b, c, d in order around it.
inline void add_quad(std::vector<Triangle>* out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  out->push_back(Triangle{{a, b, c}});
  out->push_back(Triangle{{a, c, d}});
}

}  // namespace heroine_test
