// Test hooks of the kit: headless mode with a trace of every kit call, the
// virtual clock, scripted random numbers and input, and a full reset between
// tests. Only tests and tools include this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

enum KitMode {
  KIT_MODE_WINDOW = 0,    // a real window (or SDL's offscreen driver) with OpenGL
  KIT_MODE_HEADLESS = 1,  // no window, no GL, no audio device; calls are traced
};

// One traced kit call: the operation's name and its arguments, formatted.
struct KitTraceEntry {
  std::string op;
  std::string args;
};

// Puts the kit back to its state at program load: every handle family emptied
// (numbers keep counting, so no number is ever reused), state reset, trace
// cleared, input released. The mode is read again from ORVANTA_KIT_MODE unless
// set by KitTestSetMode.
void KitTestReset();
void KitTestSetMode(KitMode mode);
KitMode KitTestGetMode();
void KitTestSetGameDir(const char* dir);  // default: ORVANTA_GAME_DIR or the working directory
const char* KitTestGetGameDir();

// Trace (recorded in headless mode, or when enabled explicitly).
void KitTestEnableTrace(bool on);
const std::vector<KitTraceEntry>& KitTestTrace();
void KitTestClearTrace();
int KitTestCountTrace(const char* op);     // entries with this operation name
std::string KitTestTraceText();            // "op args\n" lines, for failure messages

// Virtual clock: GetTickCount advances only when told.
void KitTestUseVirtualClock(bool on);
void KitTestSetTick(uint32_t tick);
void KitTestAdvanceClock(uint32_t ms);

// Random numbers: values pushed here are returned (clamped to 0..max) by the
// next GetRandomUpTo calls, in order; then the seeded generator takes over.
void KitTestPushRandom(int value);
void KitTestSeedRandom(uint32_t seed);

// Input: keys and pad bits as the next PumpWindowMessages snapshot will see them.
void KitTestSetKey(int key, bool down);
void KitTestSetPadBits(int bits);
void KitTestReleaseInput();
// A key pressed or released by its script name ("KEY_RETURN", "KEY_LALT",
// "KEY_RALT", "KEY_NUMPADENTER"), through the kit's handling of key presses
// (Alt with either Enter toggles full screen and that Enter is the window's
// until released). False for a name the kit does not know.
bool KitTestKeyEvent(const char* name, bool down);
int KitTestFullscreenToggles();            // full-screen toggles asked for so far
void KitTestRequestClose();                // the window is closed at the next pump

// Scripted runs (ORVANTA_KIT_SCRIPT): a script command the kit does not know is
// passed at its frame to this handler as (command, rest of the line).
typedef void (*KitScriptCommandHandler)(const char* command, const char* args);
void KitTestSetScriptCommandHandler(KitScriptCommandHandler handler);
long KitTestScriptFrame();  // frames pumped so far

// Handles alive now in each family: a count that keeps growing over a long run
// is a handle lost.
struct KitTestHandleCounts {
  int files = 0;
  int images = 0;
  int fonts = 0;
  int models = 0;
  int sounds = 0;
};
KitTestHandleCounts KitTestLiveHandles();

// Failure injection: the next InitializeLibrary fails.
void KitTestFailInitialize(bool fail);

// Offscreen pixel access (window mode only): the back buffer as RGB rows, top row first.
bool KitTestReadBackBuffer(std::vector<uint8_t>* rgb, int* width, int* height);
// Writes a PNG of the back buffer (window mode only).
bool KitTestSavePng(const char* host_path);

// Sound state as the kit sees it. Without an audio device a voice sounds for
// the sound's length on GetTickCount (looping voices until stopped).
struct KitTestSoundInfo {
  int voices = 0;        // overlapping plays allowed
  int playing = 0;       // voices sounding now
  int last_voice = -1;   // voice the last play used (-1 before the first)
  bool looping = false;  // the last play loops
  int volume = 0;        // 0..255
  int frames = 0;        // decoded length in frames at KitTestAudioRate()
  int peak = 0;          // largest absolute sample, to tell silence from sound
};
bool KitTestGetSoundInfo(SoundHandle sound, KitTestSoundInfo* info);  // false: no such handle
struct KitTestMusicInfo {
  bool playing = false;
  std::string path;      // as the game passed it
  int type = 0;
};
bool KitTestGetMusicInfo(KitTestMusicInfo* info);  // false when no stream was started
bool KitTestAudioDeviceOpen();
int KitTestAudioRate();
