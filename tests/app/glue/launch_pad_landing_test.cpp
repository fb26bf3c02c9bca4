// The glue around a flight, headless: keys held by events reach flight's device snapshot, the
// base's pad launches into the flight screen, and a landing puts the pilot back on the pad.
#include <gtest/gtest.h>

#include <memory>

#include "app/headless_app.h"
#include "platform/sdl/keys.h"
#include "screens/base/interior_scenes.h"
#include "screens/base/launch_pad_screens.h"
#include "support/log_capture.h"

namespace voidhaul::test {
namespace {

namespace sc = platform::sdl::scancode;

platform::sdl::Event key_up(std::int32_t scancode) {
    platform::sdl::Event e = key_down(scancode);
    e.type = platform::sdl::EventType::KeyUp;
    e.key.down = false;
    return e;
}

TEST(HeldKeys, KeysTheEventsHoldReachFlightUntilReleasedOrFocusIsLost) {
    HeadlessApp h;
    const auto held = [&h](std::int32_t scancode) {
        return h.app.flight_devices_now().keyboard[static_cast<std::size_t>(scancode)] != 0;
    };
    h.frame({key_down(sc::kSpace), key_down(sc::kUp)});
    EXPECT_TRUE(held(sc::kSpace));
    EXPECT_TRUE(held(sc::kUp));
    h.frame({key_up(sc::kSpace)});
    EXPECT_FALSE(held(sc::kSpace));
    EXPECT_TRUE(held(sc::kUp));
    platform::sdl::Event focus_lost;
    focus_lost.type = platform::sdl::EventType::WindowFocusLost;
    h.frame({focus_lost});
    EXPECT_FALSE(held(sc::kUp));
    // The keyboard's own state counts too.
    h.keys_down.insert(sc::kLeft);
    EXPECT_TRUE(held(sc::kLeft));
    // A virtual controller key is no keyboard key.
    platform::sdl::Event virtual_key = key_down(sc::kDown);
    virtual_key.key.keyboard_id = platform::sdl::kVirtualKeyboardId;
    h.frame({virtual_key});
    EXPECT_FALSE(held(sc::kDown));
}

TEST(LaunchPad, ThePadComesBeforeTheFlightScreenAndItsRegionLaunchesIntoIt) {
    HeadlessApp h;
    h.app.show_launch_pad();
    const std::int32_t pad = h.app.launch_pad_screen;
    EXPECT_GT(pad, screens::kMissionComputerScreen);
    EXPECT_EQ(h.app.flight_screen, pad + 1);
    EXPECT_EQ(h.app.current_screen, pad);
    EXPECT_TRUE(h.app.is_launch_pad_screen(pad));
    EXPECT_FALSE(h.app.is_launch_pad_screen(h.app.flight_screen));
    ASSERT_GT(h.app.gpu_screens.size(), static_cast<std::size_t>(h.app.flight_screen));
    const auto& regions = h.app.gpu_screens[static_cast<std::size_t>(pad)].regions;
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].action, screens::kSceneLaunchAction);
    EXPECT_EQ(regions[0].parameter, h.app.flight_screen);
    // Showing it again keeps the same slots.
    h.app.current_screen = 0;
    h.app.show_launch_pad();
    EXPECT_EQ(h.app.launch_pad_screen, pad);
    EXPECT_EQ(h.app.current_screen, pad);
}

TEST(LaunchPad, ABaseWithABuiltPadShowsItAndAnotherBaseGetsThePadMadeInCode) {
    HeadlessApp h;
    // Start-up built the refinery pad (base 1's, screen 9) with its launch region.
    h.app.gpu_screens.resize(static_cast<std::size_t>(screens::first_screen_after_interiors()));
    screens::ClickRegion launch;
    launch.action = screens::kSceneLaunchAction;
    launch.parameter = screens::first_screen_after_interiors();
    h.app.gpu_screens[9].regions.push_back(launch);

    h.app.session.base = 1;
    h.app.show_launch_pad();
    EXPECT_EQ(h.app.launch_pad_screen, 9);
    EXPECT_EQ(h.app.current_screen, 9);
    EXPECT_EQ(h.app.flight_screen, screens::first_screen_after_interiors());
    EXPECT_GT(h.app.gpu_screens.size(), static_cast<std::size_t>(h.app.flight_screen));
    ASSERT_EQ(h.app.gpu_screens[9].regions.size(), 1u);  // the built pad is left as it is

    // Base 0 is a mining base: its pad (screen 2) was not built, so the pad made in code
    // serves it, after the flight screen, and the built pad keeps its screen.
    h.app.session.base = 0;
    h.app.show_launch_pad();
    const std::int32_t made = h.app.launch_pad_screen;
    EXPECT_GT(made, h.app.flight_screen);
    EXPECT_EQ(h.app.current_screen, made);
    const auto& regions = h.app.gpu_screens[static_cast<std::size_t>(made)].regions;
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].parameter, h.app.flight_screen);
    EXPECT_EQ(h.app.gpu_screens[9].regions.size(), 1u);
}

TEST(Landing, TheShipLandsAtTheNearestBaseOfItsSystemAndTheWorldEmpties) {
    HeadlessApp h;
    sectors::System system;
    system.label = "Cinder";
    sectors::BaseRecord far_base;
    far_base.code = 4;
    sectors::BaseRecord near_base;
    near_base.code = 9;
    system.bases = {far_base, near_base};
    h.app.star_systems = {system};
    h.app.flight.current_system = 0;
    h.app.flight.nearest_base_index = 1;
    h.app.world.player = &h.app.world.add(std::make_unique<sim::GameObject>());
    LogCapture log;
    screens::MissionLookup lookup;
    h.app.trigger_landing_cutscene(lookup, std::nullopt);
    EXPECT_EQ(h.app.session.base, 9);
    EXPECT_TRUE(log.contains("landed at base 9"));
    EXPECT_EQ(h.app.world.player, nullptr);
    EXPECT_TRUE(h.app.world.objects.empty());
    EXPECT_FALSE(h.app.flight.current_system.has_value());
    EXPECT_EQ(h.app.current_screen, h.app.launch_pad_screen);

    // A named base wins; with no base at all nothing changes.
    h.app.land_at_base(std::uint8_t{4});
    EXPECT_EQ(h.app.session.base, 4);
    h.app.current_screen = 0;
    h.app.land_at_base(std::nullopt);
    EXPECT_EQ(h.app.session.base, 4);
    EXPECT_EQ(h.app.current_screen, 0);
    EXPECT_TRUE(log.contains("landing: no base to land at"));
}

}  // namespace
}  // namespace voidhaul::test
