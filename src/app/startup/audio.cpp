#include <filesystem>

#include "app/client_app.h"
#include "app/startup/command_line.h"
#include "audio/music_backends.h"
#include "formats/saves/savegame_cargo.h"
#include "input/game_settings.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "mods/session_mod_gate.h"
#include "net/client/join_server.h"
#include "platform/locations/game_files.h"
#include "platform/locations/home_folders.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "util/ascii.h"

using namespace voidhaul;

namespace {

void log_net_line(int severity, const std::string& text) {
    screens::log_message(static_cast<screens::LogSeverity>(severity), "net", "%s", text.c_str());
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(platform::fs_path(path), ec);
}

// "VF.TRE" is the expansion, "TESS.TRE" the base game, any other name says nothing.
std::optional<int> game_mode_of_archive(const std::string& path) {
    const std::string name = ascii::upper(platform::utf8_of(platform::fs_path(path).filename()));
    if (name == "VF.TRE") return 1;
    if (name == "TESS.TRE") return 0;
    return std::nullopt;
}

}  // namespace

std::optional<int> ClientApp::startup_audio_and_session_prep(app::StartupLocals& locals) {
    midi_player_init();
    MIDI_OPL_Init();
    if (g_iMusicCard != 0) MIDI_Init(nullptr);
    audio::music_stream::set_enabled(g_bMusicOn);
    audio::music_stream::init();

    const platform::DataFile mode_archive =
        g_iGameMode ? platform::DataFile::kExpansionArchive : platform::DataFile::kMainArchive;
    const platform::DataResolution resolution = platform::resolve_current_game_data(g_iGameMode);
    startup_progress =
        screens::startup_progress_begin(gpu_device, home_folder, g_iGameMode, resolution[mode_archive].entry >= 0);
    perf_checkpoint("audio init + loading screen", "Starting audio");

    // Set up once: a second start-up in one process is a programming error.
    session_scope.bind(true);
    session_mods = client::SessionMods{};
    callsign = game::join_server::sanitize_callsign(callsign);
    if (!connect_address.empty()) {
        std::string host;
        std::uint16_t port = client::kDefaultServerPort;
        if (client::split_connect_address(connect_address, host, port)) {
            const char* mode_folder = g_iGameMode ? "vf" : "tess";
            session_mods = client::prepare_session_mods(home_folder + "content/mods", home_folder + "content/" + mode_folder,
                                                        host, port, 3000, &log_net_line, home_folder + "mods.json");
        }
        game::session_mod_gate::process_source() = session_mods.source;
        if (session_mods.join_refused) connect_address.clear();
        const bool held = session_mods.source == 1;
        game::session_mod_gate::process_session_open_universe() = held && session_mods.open_universe;
        game::session_mod_gate::process_session_interiors() = held && (session_mods.layer_mask & 0x40) != 0;
        perf_checkpoint("multiplayer mod set query", "Asking the server for its mods");
    }

    if (kept_argc > 2) {
        app::print_client_usage();
        return 1;
    }
    archive_file.clear();
    if (kept_argc == 2 && exists(kept_arguments[1])) {
        const std::string requested = kept_arguments[1];
        const std::vector<platform::DataSearchEntry> list = platform::current_data_search_list(g_iGameMode);
        const platform::DataSearchInputs inputs = platform::current_data_search_inputs(g_iGameMode);
        archive_file = platform::archive_to_load(resolution, list, inputs.data_path_file, requested);
        if (archive_file != requested)
            screens::log_message(screens::Info, "engine", "%s: the Language setting (%s) has its own game files; %s is used",
                                 requested.c_str(), platform::data_language().c_str(), archive_file.c_str());
    }
    if (archive_file.empty()) {
        archive_file = resolution[mode_archive].path;
        if (archive_file.empty()) {
            screens::log_message(screens::Warning, "engine", "no %s found in the game data search path (see --help)",
                                 g_iGameMode ? "VF.TRE" : "TESS.TRE");
            return 1;
        }
    }
    if (const std::optional<int> mode = game_mode_of_archive(archive_file); mode && *mode != g_iGameMode) {
        InputSetGameModeSetting(*mode);
        InputSaveConfig();
    }

    savegame_dir = home_folders::ensure_savegame_folder(home_folder);
    save_folder = savegame_dir;
    audio::ensure_music_folder(home_folder);
    alpha_dir = home_folders::ensure_alpha_folder(home_folder);
    weapons_mod_dir = home_folder + "content/mods/weapons";
    random_state = static_cast<std::uint32_t>(platform::ticks_ns());
    cargo_canister_classes = savegame::stock_cargo_canister_classes();
    bind_session_frame_refs(locals);
    return std::nullopt;
}

void ClientApp::bind_session_frame_refs(app::StartupLocals& locals) {
    locals.screen_busy = &screen_busy;
    locals.midgame = &midgame;
    locals.intro_running = &intro_running;
    locals.escape_was_down = &escape_was_down;
    locals.intro_click_skip = &intro_click_skip;
}
