#include <filesystem>

#include "app/client_app.h"
#include "app/command_line.h"
#include "input/game_settings.h"
#include "platform/logging/client_log.h"
#include "util/ascii.h"

using namespace voidhaul;

std::optional<int> ClientApp::startup_audio_and_session_prep(app::StartupLocals& locals) {
    if (positional_count > 2) {
        app::print_client_usage();
        return 1;
    }
    if (positional_count == 2) {
        archive_path = startup_locations.data_path;
        archive_is_expansion =
            ascii::iequals(std::filesystem::path(archive_path).filename().string(), "VF.TRE");
    } else {
        archive_is_expansion = g_iGameMode != 0;
        const platform::DataFile file =
            archive_is_expansion ? platform::DataFile::kExpansionArchive : platform::DataFile::kMainArchive;
        if (!game_data.bound() || (*game_data)[file].entry < 0) {
            screens::log_message(screens::Warning, "engine", "no %s found in the game data search path (see --help)",
                                 archive_is_expansion ? "VF.TRE" : "TESS.TRE");
            return 1;
        }
        archive_path = (*game_data)[file].path;
    }
    bind_session_frame_refs(locals);
    perf_checkpoint("audio and session", nullptr);
    return std::nullopt;
}

void ClientApp::bind_session_frame_refs(app::StartupLocals& locals) {
    locals.screen_busy = &screen_busy;
    locals.midgame = &midgame;
    locals.intro_running = &intro_running;
    locals.escape_was_down = &escape_was_down;
    locals.intro_click_skip = &intro_click_skip;
}
