#include "app/client_app.h"
#include "game/new_game/seed.h"
#include "input/game_settings.h"
#include "platform/logging/client_log.h"

using namespace voidhaul;

namespace {
// The computer's status page, where a cancelled registration leaves it.
constexpr std::int32_t kMcModeStatus = 4;
}  // namespace

// A new pilot: the mission computer's form takes a name and a callsign, then the pilot starts
// at the new-game file's base in the ship it fits.

void ClientApp::begin_register(MissionLookup&) {
    mc.mode = screens::kMcModeNewPilot;
    mc.text1.clear();
    mc.text2.clear();
    mc.text1_filled = false;
    mc.second_field = false;
    if (current_screen != screens::kMissionComputerScreen) {
        mc_return_screen = current_screen;
        current_screen = screens::kMissionComputerScreen;
    }
}

// Back to the title menu; the session is left as it was.
void ClientApp::cancel_new_game(MissionLookup&) {
    mc.text1.clear();
    mc.text2.clear();
    mc.text1_filled = false;
    mc.mode = kMcModeStatus;
    mc.second_field = false;
    mc.message.clear();
    mc.browser_import = false;
    mc.browser_from_question = false;
    mc_value = -1;
    current_screen = screens::kTitleScreen;
}

void ClientApp::finish_new_game(MissionLookup&) {
    const bool expansion = g_iGameMode != 0;
    const platform::FileMatch& archive =
        (*game_data)[expansion ? platform::DataFile::kExpansionArchive : platform::DataFile::kMainArchive];
    const game::NewGameSeedLookup found =
        game::find_new_game_seed(game::new_game_seed_search_dirs(archive.path, {}), expansion);
    if (!found.seed) {
        screens::log_message(screens::Warning, "session", "new pilot refused: %s",
                             found.note.empty() ? "no new-game file beside the game archive" : found.note.c_str());
        return;
    }
    mc_value = -1;
    game::reset_to_new_character(session, found.seed->ship_record, found.seed->starting_base, mc.text1, mc.text2);
    screens::log_message(screens::Info, "session", "new pilot %s (%s) starts at base %u", mc.text1.c_str(),
                         mc.text2.c_str(), static_cast<unsigned>(found.seed->starting_base));
    mc.mode = screens::kMcModeMissions;
    mc.second_field = false;
    show_launch_pad();
}
