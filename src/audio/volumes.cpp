#include "audio/volumes.h"

#include <algorithm>

namespace voidhaul::audio {

namespace {
int g_music = 127;
int g_effects = 32767;
int g_speech = 32767;
}  // namespace

void MusicSetMasterVolume(int volume) { g_music = volume; }
int music_master_volume() { return g_music; }
void DIGISetMasterVolume(int volume) { g_effects = std::clamp(volume, 0, 32767); }
void DIGISetSpeechVolume(int volume) { g_speech = std::clamp(volume, 0, 32767); }
int effects_master_volume() { return g_effects; }
int speech_master_volume() { return g_speech; }

}  // namespace voidhaul::audio
