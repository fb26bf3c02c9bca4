#include "launcher/client_update.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "input/game_settings.h"
#include "launcher/build_id.h"
#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::update {

namespace {

// 0 not started, 1 running, 2 finished, 3 finished and logged.
std::atomic<int> g_state{0};

bool development_build() {
    const char* label = voidhaul_build_label();
    const std::size_t n = std::strlen(label);
    return n >= 4 && std::strcmp(label + n - 4, "-dev") == 0;
}

// No release source is set in this build (the endpoint setting and the HTTP client arrive
// with the launcher), so the check ends at once with nothing found.
void check_for_release() { g_state.store(2); }

}  // namespace

bool client_update_start(bool no_update_check) {
    const char* off = no_update_check     ? "--no-update-check"
                      : !g_bUpdateCheck   ? "UpdateCheck=Off"
                      : development_build() ? "a development build"
                                          : nullptr;
    if (off) {
        screens::log_message(screens::Info, "update", "release check off (%s)", off);
        return false;
    }
    int expected = 0;
    if (!g_state.compare_exchange_strong(expected, 1)) return false;
    screens::log_message(screens::Info, "update", "%s", "release check started");
    std::thread(check_for_release).detach();
    return true;
}

void client_update_poll() {
    int finished = 2;
    if (g_state.compare_exchange_strong(finished, 3))
        screens::log_message(screens::Info, "update", "%s", "release check: no release information source is set");
}

void client_update_open_download_page() { stand_ins::note("update::client_update_open_download_page"); }
void client_update_dismiss_notice() { stand_ins::note("update::client_update_dismiss_notice"); }

}  // namespace voidhaul::update
