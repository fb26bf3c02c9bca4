#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "fixtures/game_data_writer.h"
#include "support/client_env.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

// ClientApp::run, headless, on the synthetic data set with a settings file of the test's in a
// temporary home: start-up to the frame loop, which the first frame's quit event ends.
namespace voidhaul::test {

struct SyntheticRun {
    SyntheticRun(const std::vector<std::string>& extra, const std::string& ini) {
        isolate_client_environment(env, dir.dir());
        fixtures::write_synthetic_game_data(dir.dir() + "data/");
        std::filesystem::create_directories(dir.path() / "home");
        std::ofstream(dir.dir() + "home/voidhauler.ini") << ini;
        std::vector<std::string> args = {"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/"};
        args.insert(args.end(), extra.begin(), extra.end());
        Arguments arguments(args);
        app.platform.headless = true;
        app.platform.pump_events = [] {};
        app.platform.poll_events = [](std::vector<platform::sdl::Event>& out) {
            out.push_back({.type = platform::sdl::EventType::Quit});
        };
        status = app.run(arguments.argc(), arguments.argv());
    }

    TempDir dir;
    EnvGuard env;
    LogCapture log;
    ClientApp app;
    int status = -1;
};

}  // namespace voidhaul::test
