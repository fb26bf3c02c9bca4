// The client on the synthetic data set in a window on the software Vulkan device (under
// xvfb-run) for 300 frames: every start-up phase, then the frame phases, with the session
// launched into flight from the base a few frames in, as a launch pad click launches it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/frame/present_outcomes.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/events.h"
#include "support/log_capture.h"
#include "synthetic_client_run.h"

namespace voidhaul {
namespace {

constexpr int kFrames = 300;
constexpr int kLaunchFrame = 5;
constexpr std::int32_t kFlightScreen = 7;

TEST(ClientFlightRun, ThreeHundredFramesOnTheSyntheticDataSetRunEveryPhaseAndTheFlight) {
    test::SyntheticClientRun run;
    test::Arguments arguments = run.arguments(kFrames);

    test::LogCapture log;
    int frames = 0;
    int status = -1;
    bool fps_valid_early = true;
    std::uint64_t fps_start_ns = 0;
    std::uint64_t fps_valid_ns = 0;
    std::uint64_t flight_updates = 0;
    std::uint64_t last_update_ns = 0;
    bool in_flight_at_end = false;
    bool mfd_step_ran = false;
    std::size_t cockpit_slots = 0;
    std::size_t uploaded_slots = 0;
    bool hud_textures = false;
    {
        ClientApp app;
        app.platform.poll_events = [&](std::vector<platform::sdl::Event>& out) {
            ++frames;
            const app::FpsWindow& fps = app.frame_phases.fps;
            if (frames == 3) fps_valid_early = fps.valid;
            if (fps.started && fps_start_ns == 0) fps_start_ns = fps.start_ns;
            if (fps.valid && fps_valid_ns == 0) fps_valid_ns = platform::ticks_ns();
            if (frames == kLaunchFrame) {
                cockpit_slots = app.flight_screen_art.cockpit_assets.size();
                for (const auto& slot : app.cockpits_gpu) uploaded_slots += slot ? 1 : 0;
                hud_textures = app.cover_texture != nullptr && app.radar_nav_dot != nullptr;
                test::launch_into_flight(app, kFlightScreen);
            }
            if (frames > kLaunchFrame && app.flight.last_update_ns != last_update_ns) {
                ++flight_updates;
                last_update_ns = app.flight.last_update_ns;
            }
            in_flight_at_end = app.current_screen == kFlightScreen && app.world.player != nullptr;
            mfd_step_ran = app.flight.mfd_step_ns != 0;
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
        EXPECT_EQ(app.gpu_device, nullptr);
        EXPECT_TRUE(app.cockpits_gpu.empty());
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, kFrames);
    EXPECT_GE(app::present_counts().presented, 1u);

    // The cockpit slots: the four stock cockpits and two twins of each, all uploaded.
    EXPECT_EQ(cockpit_slots, 12u);
    EXPECT_EQ(uploaded_slots, 12u);
    EXPECT_TRUE(hud_textures);

    // The flight phases ran: the flight frame updated nearly every frame after the launch and the
    // MFD step ran.
    EXPECT_TRUE(in_flight_at_end);
    EXPECT_GT(flight_updates, static_cast<std::uint64_t>(kFrames - kLaunchFrame) / 2);
    EXPECT_TRUE(mfd_step_ran);

    // The first FPS text comes only after more than half a second of frames.
    EXPECT_FALSE(fps_valid_early);
    ASSERT_NE(fps_start_ns, 0u);
    ASSERT_NE(fps_valid_ns, 0u);
    EXPECT_GT(fps_valid_ns - fps_start_ns, 500'000'000u);

    const char* const phases[] = {"TRE file read + directory parsed",
                                  "archive files extracted, comms decoded",
                                  "gun catalogs + weapon mods loaded",
                                  "ships/radar/cockpit/guild-board/misc scenes built (CPU)",
                                  "universe + jump registry built",
                                  "mod layers",
                                  "start-up screens uploaded",
                                  "ready -- entering main loop",
                                  "first frame presented"};
    for (const char* phase : phases) EXPECT_TRUE(log.contains(phase)) << phase;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        EXPECT_EQ(line.find("] vulkan: "), std::string::npos) << line;
        EXPECT_EQ(line.find("launch refused"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace voidhaul
