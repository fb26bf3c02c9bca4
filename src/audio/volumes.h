#pragma once

// The master volumes of music, sound effects and speech. The mixer and the music back-ends
// read them when they play; until they exist the values are only kept.
namespace voidhaul::audio {

// The music volume setting as stored.
void MusicSetMasterVolume(int volume);
int music_master_volume();
// Effects and speech: 0 to 32767; values outside are clamped.
void DIGISetMasterVolume(int volume);
void DIGISetSpeechVolume(int volume);
int effects_master_volume();
int speech_master_volume();

}  // namespace voidhaul::audio
