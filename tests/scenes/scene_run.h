// What the scene runs share: the real game loop stepped frame by frame on the
// virtual clock with keys held, started from a clean dialogue state, pictures
// saved under test-output/<scene>/ and a count of lit pixels to check them.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/main_loop.h"
#include "kit/image_offscreen.h"
#include "story/dialogue.h"
#include "story/triggers.h"

class SceneRun : public OffscreenTest {
 protected:
  // Starts the game as the program does; no event is left running by the
  // scene before (this program runs the scenes one after another).
  int start_game() {
    message_active = 0;
    event_id = 0;
    message_counter = 0;
    script_step = 0;
    queued_event_id = 0;
    return initialise_game();
  }
  // One frame on the virtual clock with this key held (-1: none).
  void step(int key = -1) {
    for (int k : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_RETURN, KEY_SUBTRACT, KEY_DECIMAL})
      KitTestSetKey(k, k == key);
    KitTestAdvanceClock(15);
    run_frame();
  }
  // A key pressed for one frame, then `settle` frames without keys.
  void press(int key, int settle = 30) {
    step(key);
    for (int i = 0; i < settle; ++i) step();
  }
  // Enter at the end of each line until the running event is over.
  void play_through() {
    for (int guard = 0; message_active && guard < 120; ++guard) {
      for (int i = 0; i < 16 && message_active; ++i) step();
      step(KEY_RETURN);
      step();
    }
  }
  // Saves the frame as test-output/<scene>/<name>.png.
  void shot(const char* scene, const char* name) {
    grab();
    if (const char* out = getenv("ORVANTA_TEST_OUTPUT")) {
      mkdir(out, 0755);
      mkdir((std::string(out) + "/" + scene).c_str(), 0755);
    }
    save_frame_as(std::string(scene) + "/" + name);
  }
  // Lit pixels in a box, sampled every `stride` pixels: an empty target has none.
  int lit(int x0, int y0, int x1, int y1, int stride = 8) {
    int n = 0;
    for (int y = y0; y < y1; y += stride)
      for (int x = x0; x < x1; x += stride)
        if (at(x, y).r + at(x, y).g + at(x, y).b > 60) ++n;
    return n;
  }
};
