// The program's entry and main loop: start-up, the 15 ms frame slot, the
// stages of one frame and of the field frame, the frame skip and frame-rate
// counter, the animation clock, the scripted camera, the mailboxes and
// shut-down.
#pragma once

#include <cstdint>

#include "platform/kit.h"

enum FieldRequest {
  REQUEST_NONE = 0,
  REQUEST_LEAVE_FLOOR = 1,
  REQUEST_REBUILD_FLOOR = 2,
  REQUEST_WORLD_MAP = 5,
  REQUEST_QUIT = 21,
};

enum CameraMode {
  CAMERA_FOLLOW = 0,
  CAMERA_FIXED = 1,
  CAMERA_FIXED_JITTER = 2,
  CAMERA_FIXED_JITTER_BURST = 3,
  CAMERA_CRANE = 4,
  CAMERA_CRANE_CONTINUE = 5,
  CAMERA_LOOK_AT_ACTOR0 = 102,
};

enum { FRAME_SKIP_BASE_RATE = 55, FRAME_SKIP_ALWAYS = -5 };

extern uint32_t last_frame_tick;
extern int8_t frame_skip_toggle;
extern uint8_t skip_this_frame;
extern int32_t fpssuuti;
extern int32_t fps_counter[6];
extern float anim_clock;
extern uint8_t blink_subcounter;
extern int32_t blink_phase;
extern int8_t sound_effect_request;
extern int8_t bgm_request, bgm_playing;
extern int8_t field_request;
extern FontHandle game_font;
extern GraphHandle firefly_image;

// Screen effects: kind 1 shakes the camera, kind 10 is the lightning flash.
extern int8_t screen_shake_kind;
extern int32_t screen_shake_frames;

// Scripted camera.
extern int8_t scripted_camera_mode;
extern float scripted_camera_eye[3], scripted_camera_target[3];
extern int8_t ccp, cs;
extern float ccx[4], ccy[4], ccz[4];
extern float crx[4], cry[4], crz[4];

int WinMain(void* instance, void* previous, char* command_line, int show);

// The stages, callable one by one (tests drive them).
int initialise_game(void);           // 0, or -1 when the kit cannot start
int main_loop_continues(void);       // the loop test
int wait_for_frame_slot(void);       // 1 when a frame is due now
void run_frame(void);                // one frame of the main loop
void update_field_actors(void);
void update_lightning_flash(void);
void update_cutscene_camera(void);
int run_field_frame(void);
void decide_frame_skip(void);
void advance_animation_clock(void);
int update_fps_counter(uint8_t skipped, int32_t* rate);
void draw_overlays(void);
void handle_field_request(void);
void shut_down_game(void);
