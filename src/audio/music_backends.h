#pragma once

#include <string>

// The music back-ends started at start-up: the operating system's MIDI output, the FM (OPL)
// synthesiser, the SoundFont synthesiser and streamed music. They arrive with the audio
// subsystem; until then starting them sets nothing up and never fails.
void midi_player_init(void);
void MIDI_OPL_Init(void);
void MIDI_Init(const char* soundfont_path);

namespace voidhaul::audio {

namespace music_stream {
void set_enabled(bool on);
bool enabled();
void init();
}  // namespace music_stream

// The user's music folder "music/" with its README, when missing.
void ensure_music_folder(const std::string& home);

}  // namespace voidhaul::audio
