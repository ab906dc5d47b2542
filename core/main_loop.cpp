// The main loop: start-up, one frame at most every 15 ms, the stages of each
// frame in their fixed order, and shut-down. Most stages belong to other
// modules; this file owns their order, the frame skip, the frame-rate
// counter, the animation clock, the scripted camera and the mailboxes.
#include "core/main_loop.h"

#include "actors/effect_models.h"
#include "actors/enemy_slots.h"
#include "actors/input.h"
#include "actors/models.h"
#include "actors/player_controller.h"
#include "core/day_cycle.h"
#include "core/enemy_turn.h"
#include "core/field_scene.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/object_strikes.h"
#include "core/persistence.h"
#include "core/player_state.h"
#include "core/sound.h"
#include "core/turn_clock.h"
#include "floors/camera.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/drawing.h"
#include "interface/home_screens.h"
#include "interface/popups.h"
#include "interface/screens.h"
#include "story/dialogue.h"
#include "story/triggers.h"

// Tick count at which the last frame started; wait_for_frame_slot opens the next slot 15 ms after
// it.
uint32_t last_frame_tick;
// Alternates 0, 1, 0, 1 from frame to frame, so at most every second frame can be skipped.
int8_t frame_skip_toggle;
uint8_t skip_this_frame;
// Receives fps_counter[1] from update_fps_counter: every frame counted in the last full window,
// skipped ones too. decide_frame_skip compares it with the skip threshold.
int32_t fpssuuti;
// [0] presented and [1] all frames of the last window; [2] and [3] the running counts of the
// current window; [4] the tick of the latest call; [5] the tick the current window opened.
int32_t fps_counter[6];
// Counts frames 0..59 and wraps, driving the object mesh cycle and the jitter-burst camera.
float anim_clock;
uint8_t blink_subcounter;
int32_t blink_phase;
int8_t sound_effect_request;
int8_t bgm_request, bgm_playing;
int8_t field_request;
FontHandle game_font = -1;
GraphHandle firefly_image = -1;

int8_t screen_shake_kind;
int32_t screen_shake_frames;

int8_t scripted_camera_mode;
float scripted_camera_eye[3], scripted_camera_target[3];
int8_t ccp, cs;
float ccx[4], ccy[4], ccz[4];
float crx[4], cry[4], crz[4];

namespace {

// The floor's fog type while a lightning flash overrides the fog colour.
int flash_saved_fog_type = -1;

}  // namespace

// Key config comes first because key_bindings[20] picks the window mode, which is set before the
// library starts. The grids are cleared before init_player_actor and build_floor read them.
int initialise_game(void) {
  ConfigureScreenMode(800, 600, 32, 60);
  SetWindowCaption("Orvanta");
  SetWindowIconResource(101);

  load_key_config();
  if (key_bindings[20] == 0) ChangeWindowMode(1);
  else if (key_bindings[20] == 1) ChangeWindowMode(0);

  if (InitializeLibrary() < 0) return -1;

  // Zeroed before loading, so a first settings byte still at 0 afterwards triggers the defaults,
  // which are saved at once.
  for (uint8_t& b : system_settings) b = 0;
  load_system_settings();
  if (system_settings[0] == 0) {
    system_settings[0] = 1;
    system_settings[1] = 80;
    system_settings[2] = 124;
    for (int i = 3; i < 16; ++i) system_settings[i] = 0;
    save_system_settings();
  }

  load_sound_effects();
  // Effect volume is twice the stored setting: the default 80 gives 160.
  set_sound_effect_volume(system_settings[1] * 2);
  load_interface_images();

  explain_picture = (int8_t)255;
  player_cell_x = 7;
  player_cell_z = 7;
  player_cell_level = 0;
  camera_zoom = 0.0f;
  for (int x = 0; x < 80; ++x)
    for (int z = 0; z < 80; ++z) {
      height_grid[x][z] = 0;
      object_grid[x][z] = 0;
    }

  init_player_actor();

  player_facing_degrees = 0;
  field_request = 0;
  build_floor();

  reset_camera_angles();
  EnableFog(1);
  SetFogRange(2500.0f, 20000.0f);
  fog_type = 255;
  set_fog_colour(1);

  firefly_image = LoadGraphFile(".\\efect\\hotalu2.png", 0);
  load_picture(PICTURE_TITLE);

  AddFontResourceExA(".\\font\\fontdata.svd", 16, nullptr);
  game_font = CreateFontToHandle("あんずもじ", 32, 8, 1, -1, -1, 0, -1, -1);
  SetDrawTarget(-2);
  return 0;
}

// The loop runs while window messages pump cleanly, Escape is up and no quit request stands in the
// mailbox.
int main_loop_continues(void) {
  return PumpWindowMessages() == 0 && IsKeyDown(KEY_ESCAPE) == 0 && field_request != REQUEST_QUIT;
}

// Example: last frame at 1000 and now 1010 gives due 1015, so it sleeps and returns 0. The next
// call sees at least 1015, records that fresh reading and returns 1. A late frame therefore starts
// a new 15 ms slot rather than building up a backlog.
int wait_for_frame_slot(void) {
  uint32_t due = last_frame_tick + 15u;
  if (GetTickCount() < due) {
    // Give the processor back until the slot opens; the loop test runs again.
    SleepUntilTick(due);
    return 0;
  }
  last_frame_tick = GetTickCount();
  return 1;
}

// Every positive kind counts its frames down and is cleared at zero. Kind 10 also tints the fog by
// the frames left: 10 left gives RGB(104, 114, 114), darkening toward 94 as it ends.
void update_lightning_flash(void) {
  if (screen_shake_kind <= 0) return;
  if (screen_shake_kind == 10) {
    // Saved only once per flash, and never when the fog type already reads 255, so a flash that
    // overlaps an earlier one keeps the floor's real type.
    if (flash_saved_fog_type < 0 && fog_type != 255) flash_saved_fog_type = fog_type;
    fog_type = 255;
    int c = (int8_t)screen_shake_frames;
    SetFogRgb(c + 94, 2 * c + 94, 2 * c + 94);
  }
  screen_shake_frames -= 1;
  if (screen_shake_frames < 1) {
    bool was_flash = screen_shake_kind == 10;
    screen_shake_kind = 0;
    if (was_flash && flash_saved_fog_type >= 0) {
      // Give the floor its own fog back (with the day-clock tint).
      fog_type = 255;
      set_fog_colour(flash_saved_fog_type);
      set_fog_colour(25);
      flash_saved_fog_type = -1;
    }
  }
}

// With ccp 0 the view is built from the scripted eye and target by mode; with ccp 1 or 2 one of
// the four stored eye/target pairs is chosen by cs.
void update_cutscene_camera(void) {
  if (ccp == 0 && scripted_camera_mode == CAMERA_FOLLOW) update_camera(message_active > 0 ? 1 : 0);
  if (ccp == 0) {
    float* E = scripted_camera_eye;
    float* T = scripted_camera_target;
    Vector3 eye{E[0], E[1], E[2]}, target{T[0], T[1], T[2]};
    bool set = true;
    switch (scripted_camera_mode) {
      case CAMERA_FIXED:
        if (screen_shake_kind == 1) {
          // While a kind 1 shake runs, each eye axis is offset by the random value minus 16; the
          // stored eye stays unchanged.
          int rz = GetRandomUpTo(32), ry = GetRandomUpTo(32), rx = GetRandomUpTo(32);
          eye = Vector3{E[0] + (rx - 16), E[1] + (ry - 16), E[2] + (rz - 16)};
        }
        break;
      case CAMERA_FIXED_JITTER: {
        int v = GetRandomUpTo(12);
        eye.y += 5.0f * v;
        target.y += 5.0f * v;
        break;
      }
      case CAMERA_FIXED_JITTER_BURST: {
        int v = 0;
        // The view jumps, and sound 19 is requested, only on clock frames 5 and 25 of each
        // 60-frame lap.
        if (anim_clock == 5.0f || anim_clock == 25.0f) {
          v = GetRandomUpTo(12);
          sound_effect_request = 19;
        }
        eye.y += 5.0f * v;
        target.y += 5.0f * v;
        break;
      }
      case CAMERA_CRANE:
      case CAMERA_CRANE_CONTINUE:
        // Writes into the stored arrays, so the crane builds up across frames until eye z reaches
        // -3000. This frame's view uses the copy taken before the step.
        if (E[2] > -3000.0f) {
          E[2] -= 2.0f;
          E[1] += 2.0f;
          T[1] -= 1.0f;
        }
        break;
      default:
        // Follow mode already ran update_camera above; here any other mode leaves the camera as it
        // is.
        set = false;
        break;
    }
    if (set) {
      // The view is fitted to the rooms as they are; one that would show only
      // walls gives way to the orbit camera, which keeps the heroine in view.
      float e[3] = {eye.x, eye.y, eye.z};
      const float t[3] = {target.x, target.y, target.z};
      if (fit_scripted_camera(e, t))
        SetCameraEyeAndTarget(Vector3{e[0], e[1], e[2]}, target);
      else
        update_camera(1);
    }
  } else if (ccp == 1 || ccp == 2) {
    int i = cs;
    // cs indexes four-entry arrays, so anything outside 0..3 falls back to set 0.
    if (i < 0 || i > 3) i = 0;
    Vector3 eye{ccx[i], ccy[i], ccz[i]}, target{crx[i], cry[i], crz[i]};
    // Eye and target in the same x/z column would look straight up or down, so the eye is moved 2
    // units back on z.
    if (ccx[i] == crx[i] && ccz[i] == crz[i]) eye.z = ccz[i] - 2.0f;
    SetCameraEyeAndTarget(eye, target);
  }
}

void update_field_actors(void) {
  // A menu or pause freezes the controller, the actor slots, the flash countdown and the scripted
  // camera together.
  if (menu_open != 0 || paused != 0) return;
  update_player_controller();
  for (int k = 0; k <= 4; ++k)
    if (enemy_kind[k] > 0) update_actor_slot(k);
  if (effect_model_a.kind > 0 && effect_model_kinds[0] > 0) update_actor_slot(20);
  if (effect_model_b.kind > 0 && effect_model_kinds[2] > 0) update_actor_slot(19);
  update_lightning_flash();
  if (home_backdrop != 1) update_cutscene_camera();
}

void decide_frame_skip(void) {
  skip_this_frame = 0;
  frame_skip_toggle += 1;
  if (frame_skip_toggle >= 2) frame_skip_toggle = 0;
  // Example: setting 0 skips every second frame while fpssuuti is under 55, and setting 5 lowers
  // that bar to 50. FRAME_SKIP_ALWAYS skips every second frame whatever the rate; other negative
  // settings never skip.
  int s = srpg[PROGRESS_FPS_SETTING];
  if (frame_skip_toggle == 1 &&
      ((s >= 0 && fpssuuti < FRAME_SKIP_BASE_RATE - s) || s == FRAME_SKIP_ALWAYS))
    skip_this_frame = 1;
}

void advance_animation_clock(void) {
  if (paused != 0) return;
  anim_clock += 1.0f;
  if (anim_clock > 59.0f) anim_clock = 0.0f;
  blink_subcounter += 1;
  // blink_phase steps every 6 frames through 0..3.
  if (blink_subcounter > 5) {
    blink_subcounter = 0;
    blink_phase += 1;
    if (blink_phase >= 4) blink_phase = 0;
  }
  ModelHandle objects = scene_models[SCENE_MODEL_OBJECTS_A].model;
  int shown = -1;
  // Every 10 clock frames from 5 one of the three object meshes is shown alone, cycling 0, 1, 2
  // twice per lap.
  if (anim_clock == 5.0f || anim_clock == 35.0f) shown = 0;
  else if (anim_clock == 15.0f || anim_clock == 45.0f) shown = 1;
  else if (anim_clock == 25.0f || anim_clock == 55.0f) shown = 2;
  if (shown >= 0)
    for (int mesh = 0; mesh < 3; ++mesh) SetModelMeshVisible(objects, mesh, mesh == shown ? 1 : 0);
}

int update_fps_counter(uint8_t skipped, int32_t* rate) {
  uint32_t now = GetTickCount();
  // The first measuring window opens at the first call, not at tick 0.
  if (fps_counter[5] == 0) fps_counter[5] = (int32_t)now;
  if (skipped == 0) fps_counter[2] += 1;
  fps_counter[3] += 1;
  fps_counter[4] = (int32_t)now;
  // Unsigned subtraction keeps the window test right across a tick counter wrap.
  if (now - (uint32_t)fps_counter[5] > 1000u) {
    fps_counter[0] = fps_counter[2];
    fps_counter[1] = fps_counter[3];
    fps_counter[2] = 0;
    fps_counter[3] = 0;
    fps_counter[5] = (int32_t)now;
  }
  DrawFormattedString(0, 0, MakeScreenColor(255, 255, 255), "FPS:%d", fps_counter[0]);
  if (rate) *rate = fps_counter[1];
  return 0;
}

void draw_overlays(void) {
  if (menu_open == 0 && message_active > 0) run_dialogue();
  draw_field_messages();
  // With map_pp[11] at 20 the counter neither draws nor updates, so frame skip keeps using the
  // last measured rate.
  if (map_pp[11] != 20) update_fps_counter(skip_this_frame, &fpssuuti);
  for (int i = 0; i < 3; ++i) player_position[i] = model_slots[MODEL_SLOT_PLAYER_BODY].position[i];
}

int run_field_frame(void) {
  decide_frame_skip();
  advance_animation_clock();
  draw_world_models();
  draw_shadows();
  // The enemy turn runs once, on the frame turn_timer is exactly 1, before advance_turn moves the
  // timer on.
  if (turn_timer == 1.0f) run_enemy_turn();
  if (turn_timer > 0.0f) advance_turn();
  draw_field_actors();
  resolve_strike_on_object();
  if (fog_type > 0) EnableFog(1);
  draw_number_popups();
  draw_enemy_panels();
  // HP is clamped at zero before the level check and the collapse sequence read it.
  if (player_hp < 0) player_hp = 0;
  check_level_change();
  run_collapse_sequence();
  run_return_home();
  if (menu_open == 1) update_menu_screens();
  // HUD, overlays and fade are drawn last so they sit on top; the screenshot is taken after all
  // drawing.
  draw_hud();
  draw_overlays();
  draw_transition_fade();
  save_screenshot();
  return 0;
}

// Handled at the very end of run_frame, so a request posted by any stage of this frame takes
// effect before the next one.
void handle_field_request(void) {
  switch (field_request) {
    case REQUEST_NONE:
    case REQUEST_QUIT:  // left standing: the loop test ends the loop
      break;
    case REQUEST_LEAVE_FLOOR:
    case REQUEST_REBUILD_FLOOR:
      // Only leaving a floor stores its objects; a rebuild reloads it without storing. cs returns
      // to set 0 for the new floor.
      if (field_request == REQUEST_LEAVE_FLOOR) store_floor_objects();
      field_request = 0;
      cs = 0;
      release_room_models();
      build_floor();
      break;
    case REQUEST_WORLD_MAP:
      load_picture(progress_value > 69 ? 3 : 2);
      menu_open = 1;
      screen_id = SCREEN_WORLD_MAP;
      sound_effect_request = 15;
      bgm_request = 4;
      menu_input_cooldown = 24;
      field_request = 0;
      // The world map opens behind a kind 10 fade lasting 20 frames.
      fade_kind = 10;
      fade_frames = 20;
      break;
    default:
      field_request = 0;  // nothing serves it; never let it stand
      break;
  }
}

void run_frame(void) {
  ClearDrawTarget(0);
  // Direction and action words are cleared before input fills them, so nothing from the last frame
  // carries over.
  input_x_dir = 0;
  input_z_dir = 0;
  action_code = 0;
  action_code_alt = 0;
  cell_cursor_held = 0;
  process_player_input();
  update_field_actors();
  run_field_frame();
  for (int i = 0; i < 3; ++i) player_position[i] = model_slots[MODEL_SLOT_PLAYER_BODY].position[i];
  handle_floor_transitions();
  run_story_triggers();
  handle_room_crossing();
  // A skipped frame still runs every stage in full and is only left unpresented.
  if (skip_this_frame != 1) PresentBackBuffer();
  play_requested_sound_effect();
  switch_bgm();
  handle_field_request();
}

void shut_down_game(void) {
  DeleteAllSoundHandles(0);
  release_actor_models();
  release_room_models();
  // The scenery model exists only when scenery_id is positive.
  if (scenery_id > 0) {
    DeleteModelHandle(scene_models[SCENE_MODEL_SCENERY].model);
    scene_models[SCENE_MODEL_SCENERY].model = -1;
  }
  const int objects[4] = {SCENE_MODEL_OBJECTS_D, SCENE_MODEL_OBJECTS_B, SCENE_MODEL_OBJECTS_A,
                          SCENE_MODEL_OBJECTS_C};
  for (int slot : objects) {
    DeleteModelHandle(scene_models[slot].model);
    scene_models[slot].model = -1;
  }
  DeleteFontHandle(game_font);
  game_font = -1;
  ShutdownLibrary();
}

int WinMain(void*, void*, char*, int) {
  if (initialise_game() < 0) return -1;
  while (main_loop_continues()) {
    // Each pass either waits out the slot or runs exactly one frame.
    if (wait_for_frame_slot()) run_frame();
  }
  shut_down_game();
  return 0;
}
