#pragma once

// What the music code reads of the frame: whether the current screen keeps music.
namespace voidhaul::audio {

extern bool g_bCurrentScreenHasMusic;

}  // namespace voidhaul::audio

// Applies a SoundFont chosen in the file dialog (none can be chosen yet).
void VOIDHAULSoundFontPoll(void);
