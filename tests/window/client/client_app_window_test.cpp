// The client's real start-up in a window on the software Vulkan device (under xvfb-run): the
// frame loop runs until a quit event arrives, then shutdown leaves nothing behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "fixtures/game_data_writer.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "support/client_env.h"
#include "support/log_capture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

class ClientWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
        test::isolate_client_environment(env, dir.dir());
    }

    test::TempDir dir;
    test::EnvGuard env;
};

TEST_F(ClientWindow, StartsOnSyntheticDataRunsFramesAndShutsDownOnQuit) {
    fixtures::write_synthetic_game_data(dir.dir() + "data/");
    test::Arguments arguments({"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                               "--no-launcher", "--gpu-debug"});

    test::LogCapture log;
    int frames = 0;
    int status = -1;
    {
        ClientApp app;
        app.platform.poll_events = [&frames](std::vector<platform::sdl::Event>& out) {
            if (++frames == 6) platform::sdl::push_quit_event();
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
        EXPECT_EQ(app.gpu_device, nullptr);
        EXPECT_EQ(app.window, nullptr);
        EXPECT_EQ(app.quad_renderer, nullptr);
        EXPECT_EQ(app.scene_texture, nullptr);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, 6);  // the quit event's frame is the last
    EXPECT_GE(app::present_counts().presented, 1u);
    EXPECT_FALSE(platform::sdl::sdl_was_init());
    EXPECT_EQ(VOIDHAULGetWindow(), nullptr);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("vulkan:"), std::string::npos) << line;
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
    EXPECT_TRUE(log.contains("archive " + dir.dir() + "data/TESS.TRE: 3 entries"));
}

// The program itself, as a user starts it. In a sanitizer build its leak check is off: the
// software Vulkan driver is unloaded at exit with an allocation of its own still held, which
// the check can then not tell from ours (this program keeps the driver loaded, see SetUp; the
// same roads run in-process in the app tests).
test::ProgramRun run_client(test::EnvGuard& env, const std::vector<std::string>& args) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    env.set("ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0");
    const char* program = std::getenv("VOIDHAUL_CLIENT_PROGRAM");
    EXPECT_NE(program, nullptr);
    std::vector<std::string> argv = {program ? program : "voidhauler"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_program(argv);
}

TEST_F(ClientWindow, WithoutGameDataThePlainProgramEndsAtTheLauncher) {
    const test::ProgramRun run = run_client(env, {"--home", dir.dir() + "home"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("the launcher screen is not built yet"), std::string::npos) << run.out << run.err;
}

TEST_F(ClientWindow, NoLauncherWithoutGameDataEndsWithStatus1) {
    const test::ProgramRun run = run_client(env, {"--home", dir.dir() + "home", "--no-launcher"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE((run.out + run.err).find("no TESS.TRE found in the game data search path"), std::string::npos);
}

}  // namespace
}  // namespace voidhaul
