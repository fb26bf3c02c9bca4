// The game client: one ClientApp on main's stack runs start-up, the frame loop and shutdown.
#include <exception>
#include <string>

#include "app/client_app.h"
#include "launcher/hosted_server.h"
#include "platform/logging/client_log.h"
#include "platform/logging/crash_handler.h"
#include "platform/sdl/report_hooks.h"
#include "platform/logging/startup_report.h"

int main(int argc, char** argv) {
    using namespace voidhaul;
    client_log::install_terminate_handler();
    platform::install_crash_handlers(-1, "engine");
    platform::sdl::install_report_hooks();
    try {
        ClientApp app;
        const int status = app.run(argc, argv);
        launcher::host::stop_hosted_server();
        return status;
    } catch (const std::exception& e) {
        const std::string message = std::string("uncaught exception: ") + e.what();
        client_log::report_fatal_error(message.c_str());
    }
    return 1;
}
