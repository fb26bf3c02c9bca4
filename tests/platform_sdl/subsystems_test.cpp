// SDL's own log lines reach the session log once the window phase routes them there.
#include "platform/sdl/subsystems.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/logging/session_log.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace voidhaul::platform::sdl {
namespace {

TEST(SdlLogRouting, SdlsOwnLinesLandInTheSessionLogWithTheirPriority) {
    test::TempHome home;
    SDL_LogOutputFunction previous = nullptr;
    void* previous_data = nullptr;
    SDL_LogGetOutputFunction(&previous, &previous_data);
    client_log::install_session_file_logging(home.home());
    route_log_output_to_session_log();
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "swapchain %s", "out of date");
    SDL_LogCritical(SDL_LOG_CATEGORY_VIDEO, "%s", "no display");
    const std::string text = test::read_file(client_log::session_log_path());
    client_log::close_session_log();
    SDL_LogSetOutputFunction(previous, previous_data);
    EXPECT_NE(text.find("WARNING [sdl         ] swapchain out of date"), std::string::npos) << text;
    EXPECT_NE(text.find("ERROR   [sdl video   ] no display"), std::string::npos) << text;
}

}  // namespace
}  // namespace voidhaul::platform::sdl
