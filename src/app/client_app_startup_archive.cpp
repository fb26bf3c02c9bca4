#include <exception>

#include "app/client_app.h"
#include "platform/logging/client_log.h"
#include "platform/logging/startup_report.h"
#include "render/common.h"

using namespace voidhaul;

std::optional<int> ClientApp::startup_archive_and_tables() {
    std::optional<std::vector<std::uint8_t>> bytes = screens::try_read_whole_file(archive_file);
    if (!bytes) {
        client_log::report_startup_failure("the game archive could not be read", archive_file.c_str(),
                                           platform::sdl::window_sdl_handle(window));
        return 1;
    }
    try {
        archive_bytes.assign(bytes->begin(), bytes->end());
        archive_entries = tre::read_entries(archive_bytes);
    } catch (const std::exception& e) {
        const std::string detail = archive_file + ": " + e.what();
        client_log::report_startup_failure("the game archive is damaged", detail.c_str(),
                                           platform::sdl::window_sdl_handle(window));
        return 1;
    }
    screens::log_message(screens::Info, "engine", "archive %s: %zu entries", archive_file.c_str(),
                         archive_entries.size());
    perf_checkpoint("archive and tables", nullptr);
    return std::nullopt;
}
