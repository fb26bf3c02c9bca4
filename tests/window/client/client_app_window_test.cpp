// The client's real start-up in a window on the software Vulkan device (under xvfb-run): the
// frame loop runs until a quit event arrives, then shutdown leaves nothing behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/frame/present_outcomes.h"
#include "input/graphics_settings.h"
#include "fixtures/game_data_writer.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "render/gpu/gpu.h"
#include "render/gpu_startup.h"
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

    // The synthetic data set below the folder and the command line of a run on it without the
    // launcher, with the GPU's validation on.
    test::Arguments synthetic_run() {
        fixtures::write_synthetic_game_data(dir.dir() + "data/");
        return test::Arguments({"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                                "--no-launcher", "--gpu-debug"});
    }

    test::TempDir dir;
    test::EnvGuard env;
};

// No validation message (they open their text with "vulkan: "; the driver name may stand
// elsewhere) and no warning in the log.
void expect_no_vulkan_message_or_warning(const test::LogCapture& log) {
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("] vulkan: "), std::string::npos) << line;
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    }
}

TEST_F(ClientWindow, StartsOnSyntheticDataRunsFramesAndShutsDownOnQuit) {
    test::Arguments arguments = synthetic_run();

    test::LogCapture log;
    int frames = 0;
    int status = -1;
    {
        ClientApp app;
        int shown_width = 0;
        int shown_height = 0;
        app.platform.poll_events = [&](std::vector<platform::sdl::Event>& out) {
            if (++frames == 6) platform::sdl::push_quit_event();
            if (frames == 1) platform::sdl::window_size(app.window, &shown_width, &shown_height);
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
        // No saved size: the window opens at 640 x 480.
        EXPECT_EQ(app.window_width, 640);
        EXPECT_EQ(app.window_height, 480);
        EXPECT_EQ(shown_width, 640);
        EXPECT_EQ(shown_height, 480);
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
    expect_no_vulkan_message_or_warning(log);
    EXPECT_FALSE(log.contains("ERROR"));
    // The release check may start a thread only after the device start-up changed the loader's
    // variables.
    const std::vector<std::string> lines = log.lines();
    std::size_t device_line = lines.size();
    std::size_t release_line = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("GPU device driver: ") != std::string::npos) device_line = std::min(device_line, i);
        if (lines[i].find("release check") != std::string::npos) release_line = std::min(release_line, i);
    }
    EXPECT_LT(device_line, lines.size());
    EXPECT_LT(release_line, lines.size());
    EXPECT_LT(device_line, release_line);
}

gpu::Device* no_device(const gpu::DeviceCreateInfo&) {
    gpu::set_error("no device in this test");
    return nullptr;
}

TEST_F(ClientWindow, WithoutADeviceStartUpEndsWithStatus1AndReleasesTheWindow) {
    fixtures::write_synthetic_game_data(dir.dir() + "data/");
    test::Arguments arguments({"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                               "--no-launcher"});
    render::gpu_startup::set_device_factory(&no_device);
    test::LogCapture log;
    int status = -1;
    {
        ClientApp app;
        status = app.run(arguments.argc(), arguments.argv());
        EXPECT_EQ(app.gpu_device, nullptr);
        EXPECT_EQ(app.window, nullptr);
    }
    render::gpu_startup::set_device_factory(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(log.contains("no usable graphics device was found"));
    EXPECT_TRUE(log.contains("no device in this test"));
    EXPECT_FALSE(platform::sdl::sdl_was_init());
    EXPECT_EQ(VOIDHAULGetWindow(), nullptr);
}

// The first attempt fails, the second makes the real software device.
int g_attempts = 0;
gpu::Device* second_attempt_works(const gpu::DeviceCreateInfo& info) {
    if (++g_attempts == 1) {
        gpu::set_error("the first attempt fails in this test");
        return nullptr;
    }
    return gpu::create_device(info);
}

TEST_F(ClientWindow, TheModeThatWorkedIsSavedInTheSettingsFile) {
    fixtures::write_synthetic_game_data(dir.dir() + "data/");
    std::filesystem::create_directories(dir.path() / "home");
    dir.write("home/voidhauler.ini", "GpuStartup=Auto\nGpuStartupRemembered=Default\n");
    test::Arguments arguments({"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                               "--no-launcher"});
    g_attempts = 0;
    render::gpu_startup::set_device_factory(&second_attempt_works);
    int status = -1;
    {
        ClientApp app;
        app.platform.poll_events = [](std::vector<platform::sdl::Event>& out) {
            platform::sdl::push_quit_event();
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
    }
    render::gpu_startup::set_device_factory(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g_attempts, 2);
    const std::string ini = test::read_file(dir.path() / "home" / "voidhauler.ini");
    EXPECT_NE(ini.find("GpuStartupRemembered=NoAmdLayer"), std::string::npos) << ini;
    EXPECT_NE(ini.find("GpuStartup=Auto"), std::string::npos) << ini;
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

// The program on the synthetic data set, as scripts/demo starts it. A start-up mode that sets a
// loader variable works on the real software driver: no other thread runs yet.
TEST_F(ClientWindow, TheProgramRunsFramesOnTheSyntheticDataSetAndEnds) {
    fixtures::write_synthetic_game_data(dir.dir() + "data/");
    env.set("VOIDHAUL_GPU_STARTUP", "NoImplicitLayers");
    const test::ProgramRun run = run_client(env, {"--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                                                  "--no-launcher", "--max-frames=5"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    const std::string output = run.out + run.err;
    EXPECT_NE(output.find("ready -- entering main loop"), std::string::npos) << output;
    EXPECT_NE(output.find("NoImplicitLayers"), std::string::npos) << output;
    EXPECT_EQ(output.find("other threads are running"), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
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

// A hidden window (Xvfb has no window manager to minimise one; SDL reports hidden and
// minimised alike) gives no swapchain image: outcome 4, nothing drawn or presented, and the
// frame loop goes on. Shown again, frames are presented once more; the first FPS text comes
// only after the first half second of frames.
TEST_F(ClientWindow, AHiddenWindowSkipsTheDrawWithOutcome4AndShownAgainPresents) {
    test::Arguments arguments = synthetic_run();
    test::LogCapture log;
    int frames = 0;
    std::uint64_t hidden_before = 0, presented_at_hide = 0, presented_while_hidden = 0, hidden_outcomes = 0;
    std::uint64_t presented_at_show = 0, presented_after_show = 0;
    bool fps_valid_after_first_frame = true;
    std::string fps_text;
    int status = -1;
    {
        ClientApp app;
        app.platform.poll_events = [&](std::vector<platform::sdl::Event>& out) {
            ++frames;
            if (frames == 3) fps_valid_after_first_frame = app.frame_phases.fps.valid;
            if (frames == 20) {
                hidden_before = app::present_outcome_tally().counts[4];
                presented_at_hide = app::present_counts().presented;
                platform::sdl::window_hide(app.window);
            }
            if (frames == 40) {
                presented_while_hidden = app::present_counts().presented - presented_at_hide;
                hidden_outcomes = app::present_outcome_tally().counts[4] - hidden_before;
                platform::sdl::window_show(app.window);
                presented_at_show = app::present_counts().presented;
            }
            if (frames >= 60 && app.frame_phases.fps.valid) {
                presented_after_show = app::present_counts().presented - presented_at_show;
                fps_text = app.frame_phases.fps.fps_text;
                platform::sdl::push_quit_event();
            }
            if (frames == 2000) platform::sdl::push_quit_event();
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
    }
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fps_valid_after_first_frame);
    EXPECT_GT(hidden_outcomes, 10u);
    EXPECT_LE(presented_while_hidden, 2u);  // the frames before SDL saw the window go
    EXPECT_GT(presented_after_show, 0u);
    EXPECT_NE(fps_text.find(" FPS"), std::string::npos);
    expect_no_vulkan_message_or_warning(log);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("first frame presented") != std::string::npos; }),
              1);
}

// With ship meshes on outside Classic the mesh renderer is made once, on the first frame
// that draws, and shutdown releases it.
TEST_F(ClientWindow, ShipMeshesMakeTheMeshRendererOnceAndShutdownReleasesIt) {
    test::Arguments arguments = synthetic_run();
    test::LogCapture log;
    int frames = 0;
    render::MeshRenderer* first = nullptr;
    bool same = true;
    int status = -1;
    {
        ClientApp app;
        app.frame_phases.draw_settings.ship_meshes = 1;
        app.platform.poll_events = [&](std::vector<platform::sdl::Event>& out) {
            ++frames;
            g_iExperienceMode = 1;
            if (frames == 3) first = app.frame_phases.mesh_renderer;
            if (frames > 3 && app.frame_phases.mesh_renderer != first) same = false;
            if (frames == 8) platform::sdl::push_quit_event();
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
        EXPECT_EQ(app.frame_phases.mesh_renderer, nullptr);
        EXPECT_FALSE(app.frame_phases.mesh_renderer_failed);
    }
    EXPECT_EQ(status, 0);
    EXPECT_NE(first, nullptr);
    EXPECT_TRUE(same);
    expect_no_vulkan_message_or_warning(log);
}

}  // namespace
}  // namespace voidhaul
