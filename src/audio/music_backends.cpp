#include "audio/music_backends.h"

#include <filesystem>

#include "platform/os/replace_file.h"
#include "platform/os/stand_in_journal.h"

void midi_player_init(void) { voidhaul::stand_ins::note("midi_player_init"); }
void MIDI_OPL_Init(void) { voidhaul::stand_ins::note("MIDI_OPL_Init"); }
void MIDI_Init(const char*) { voidhaul::stand_ins::note("MIDI_Init"); }

namespace voidhaul::audio {

namespace music_stream {
namespace {
bool g_enabled = false;
}  // namespace
void set_enabled(bool on) { g_enabled = on; }
bool enabled() { return g_enabled; }
void init() { stand_ins::note("audio::music_stream::init"); }
}  // namespace music_stream

void ensure_music_folder(const std::string& home) {
    const std::string folder = home + "music/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || std::filesystem::exists(folder + "README.txt", ec)) return;
    platform::replace_file_text(folder + "README.txt",
                                "Music files (Ogg, MP3, FLAC or WAV) put here can replace the game's music.\n");
}

}  // namespace voidhaul::audio
