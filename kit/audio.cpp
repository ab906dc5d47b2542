// Sound effects and streamed music.
// Not built yet: loads fail with -1 and every call does nothing.
#include "kit/internal.h"

void kit_audio_reset() {}
bool kit_audio_start() { return true; }
void kit_audio_stop() {}

SoundHandle LoadSoundFile(const char* path, int voices, int) {
  kit_trace("LoadSoundFile", "%s %d", path ? path : "", voices);
  return -1;
}
int PlaySoundHandle(SoundHandle s, int type, int from_start) { kit_trace("PlaySoundHandle", "%d %d %d", s, type, from_start); return -1; }
int StopSoundHandle(SoundHandle s) { kit_trace("StopSoundHandle", "%d", s); return -1; }
int DeleteSoundHandle(SoundHandle s) { kit_trace("DeleteSoundHandle", "%d", s); return -1; }
int DeleteAllSoundHandles(int) { kit_trace("DeleteAllSoundHandles", ""); return 0; }
int SetSoundVolume(int v, SoundHandle s) { kit_trace("SetSoundVolume", "%d %d", v, s); return -1; }
int PlayMusicFile(const char* path, int type) { kit_trace("PlayMusicFile", "%s %d", path ? path : "", type); return -1; }
int StopMusicPlayback(void) { kit_trace("StopMusicPlayback", ""); return 0; }
