#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_app.h"
#include "input/debug_overlay.h"
#include "input/graphics_settings.h"
#include "input/input_actions.h"
#include "platform/os/stand_in_journal.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using test::HeadlessApp;
namespace sdl = platform::sdl;
namespace sc = sdl::scancode;

// The flight screen in a mouse-look camera, where motions are counted for the look. The
// camera needs the player's ship in the world, or the flight frame turns it off.
void look_from_the_flight_screen(HeadlessApp& h) {
    h.app.world.player = &h.app.world.add(std::make_unique<sim::GameObject>());
    g_iExperienceMode = 1;
    h.app.flight_screen = 5;
    h.app.current_screen = 5;
    h.app.flight.external_camera.mode = 1;
    h.app.relative_mouse_on = true;
}

TEST(FrameEvents, AWarpEchoWithinThreeFramesIsDroppedAndLaterOnesAreHandled) {
    HeadlessApp h;
    look_from_the_flight_screen(h);
    h.frame();
    h.app.warp_pointer(100, 100);
    h.frame();
    h.frame({test::mouse_motion(100.8f, 99.5f, 3, 0)});  // two frames after the warp
    EXPECT_EQ(h.app.mouse_look_tally.warp_echoes, 1u);
    EXPECT_EQ(h.app.event_tally.motion_mouse_look, 0u);
    EXPECT_TRUE(h.app.warp_guard.pending.empty());

    h.app.warp_pointer(100, 100);
    for (int i = 0; i < 3; ++i) h.frame();
    h.frame({test::mouse_motion(100.8f, 99.5f, 3, 0)});  // four frames after
    EXPECT_EQ(h.app.mouse_look_tally.warp_echoes, 1u);
    EXPECT_EQ(h.app.event_tally.motion_mouse_look, 1u);
    EXPECT_EQ(h.app.mouse_look_tally.gathered, 1u);
    EXPECT_EQ(h.app.mouse_look_tally.sum_x, 3.0f);
}

TEST(FrameEvents, TheOverlayKeysCharacterIsNotTyped) {
    HeadlessApp h;
    g_iExperienceMode = 1;
    h.app.current_screen = 11;
    h.app.mc.mode = 6;  // the save list: typing goes into its name field
    h.frame({test::key_down(sc::kGrave), test::text_input("`")});
    EXPECT_TRUE(debug_overlay_visible(h.app.debug_overlay));
    EXPECT_EQ(h.app.mc.text1, "");
    h.frame({test::key_down(sc::kA), test::text_input("a")});
    EXPECT_EQ(h.app.mc.text1, "a");
    EXPECT_TRUE(h.app.mc.text1_filled);
    // A key that moved the typing to another field loses its character too: Return takes the
    // new-pilot form to its second field.
    h.app.mc.mode = 5;
    h.frame({test::key_down(sc::kReturn, 0, false, sdl::keycode::kReturn), test::text_input("x")});
    EXPECT_TRUE(h.app.mc.second_field);
    EXPECT_EQ(h.app.mc.text1, "a");
    EXPECT_EQ(h.app.mc.text2, "");
    h.frame({test::key_down(sc::kB), test::text_input("b")});
    EXPECT_EQ(h.app.mc.text2, "b");
}

TEST(FrameEvents, ClassicFlightScreenOwnsTheDefaultOverlayKeyWithoutCtrl) {
    const struct {
        const char* name;
        int experience;
        bool on_flight;
        bool overlay_shown;
        std::uint16_t mods;
        bool toggles;
    } kCases[] = {
        {"Classic flight, hidden, no Ctrl: the flight screen's key", 0, true, false, 0, false},
        {"Classic flight, hidden, Ctrl: opens the overlay", 0, true, false, sdl::keymod::kLeftCtrl, true},
        {"Classic flight, shown: closes it", 0, true, true, 0, true},
        {"Enhanced flight: opens it", 1, true, false, 0, true},
        {"Classic base screen: opens it", 0, false, false, 0, true},
    };
    // The key also starts the autopilot, so its arrival in the flight's key handling shows.
    std::vector<input::KeyChord>& autopilot =
        input::active_bindings().keys[static_cast<std::size_t>(input::ActionId::Autopilot)];
    const std::vector<input::KeyChord> saved = autopilot;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        stand_ins::clear();
        g_iExperienceMode = c.experience;
        autopilot = {input::KeyChord{sc::kGrave, c.mods}};
        h.app.flight_screen = 5;
        h.app.current_screen = c.on_flight ? 5 : 3;
        h.app.debug_overlay->visible = c.overlay_shown;
        h.frame({test::key_down(sc::kGrave, c.mods)});
        EXPECT_EQ(debug_overlay_visible(h.app.debug_overlay) != c.overlay_shown, c.toggles);
        EXPECT_EQ(stand_ins::count("ClientApp::trigger_flyby"), c.toggles ? 0u : 1u);
    }
    autopilot = saved;
}

TEST(FrameEvents, AQuitEventEndsTheLoopButTheFrameFinishes) {
    HeadlessApp h;
    stand_ins::clear();
    h.app.mouse_look_x = 2;
    h.frame({test::of_type(sdl::EventType::Quit), test::action_key(input::ActionId::QuitToTitle)});
    EXPECT_FALSE(h.app.running);
    EXPECT_EQ(stand_ins::count("ClientApp::quit_to_title"), 1u);  // the next event was still handled
    EXPECT_EQ(h.app.mouse_look_x, 0);                            // and the flight step ran
    EXPECT_EQ(h.app.event_tally.other, 1u);
    EXPECT_EQ(h.app.event_tally.key_down, 1u);
    EXPECT_EQ(h.app.event_tally.all, 2u);
}

TEST(FrameEvents, LastInputKindFollowsTheDevices) {
    const struct {
        const char* name;
        sdl::Event event;
        std::uint8_t kind;  // 0: unchanged from 0
        std::uint8_t touch_seen;
    } kCases[] = {
        {"keyboard key", test::key_down(sc::kA), 1, 0},
        {"controller's virtual key", test::virtual_key(input::ActionId::McUp), 0, 0},
        {"mouse button", test::mouse_button(true, 1), 2, 0},
        {"pointer motion from a touch", test::mouse_motion(1, 1, 0, 0, sdl::kTouchMouseId), 4, 1},
        {"axis at half travel", [] {
             sdl::Event e = test::of_type(sdl::EventType::GamepadAxisMotion);
             e.gamepad.value = 16384;
             return e;
         }(), 0, 0},
        {"axis beyond half travel", [] {
             sdl::Event e = test::of_type(sdl::EventType::JoystickAxisMotion);
             e.gamepad.value = 16385;
             return e;
         }(), 3, 0},
        {"axis beyond half travel the other way", [] {
             sdl::Event e = test::of_type(sdl::EventType::GamepadAxisMotion);
             e.gamepad.value = -16385;
             return e;
         }(), 3, 0},
        {"hat centred", test::of_type(sdl::EventType::JoystickHatMotion), 0, 0},
        {"finger of a touch screen", [] {
             sdl::Event e = test::of_type(sdl::EventType::FingerDown);
             e.finger.touch_id = 7;
             return e;
         }(), 4, 1},
        {"finger made from the mouse", [] {
             sdl::Event e = test::of_type(sdl::EventType::FingerMotion);
             e.finger.touch_id = sdl::kMouseTouchId;
             return e;
         }(), 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        h.frame({c.event});
        EXPECT_EQ(h.app.last_input_kind, c.kind);
        EXPECT_EQ(h.app.touch_seen, c.touch_seen);
    }
}

TEST(FrameEvents, MouseAfterTouchKeepsTheTouchSeenFlag) {
    HeadlessApp h;
    sdl::Event finger = test::of_type(sdl::EventType::FingerDown);
    finger.finger.touch_id = 3;
    h.frame({finger});
    EXPECT_EQ(h.app.last_input_kind, 4);
    h.frame({test::mouse_motion(5, 5)});
    EXPECT_EQ(h.app.last_input_kind, 2);
    EXPECT_EQ(h.app.touch_seen, 1);
    EXPECT_EQ(h.app.event_tally.touch, 1u);
    EXPECT_EQ(h.app.event_tally.motion, 1u);
}

TEST(FrameEvents, TheFirstMotionIsReportedOnce) {
    HeadlessApp h;
    test::LogCapture log;
    h.frame({test::mouse_motion(12, 34, 1.5f, -2, 0), test::mouse_motion(13, 34, 1, 0, 2)});
    std::size_t reports = 0;
    for (const std::string& line : log.lines())
        if (line.find("mouse diag: first mouse motion event of the main loop") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(log.contains("screen 0, at 12,34, rel 1.5,-2.0, mouse id 0 (ordinary pointer motion); window "
                             "relative mode off, keyboard focus not game, mouse focus not game"));
    EXPECT_EQ(h.app.event_tally.motion_from_device, 1u);
    EXPECT_EQ(h.app.event_tally.relative_x, 2.5f);
}

TEST(FrameEvents, TextAndWheelReachTheMissionComputerUnlessAConversationRuns) {
    HeadlessApp h;
    h.app.current_screen = 11;
    h.app.mc.mode = 0;
    stand_ins::clear();
    sdl::Event wheel = test::of_type(sdl::EventType::MouseWheel);
    h.frame({test::text_input("ab"), wheel});
    EXPECT_EQ(h.app.mc.text1, "ab");
    EXPECT_EQ(stand_ins::count("screens::handle_mouse_wheel_event"), 1u);
    h.app.conversation.active = true;
    h.frame({test::text_input("c")});
    EXPECT_EQ(h.app.mc.text1, "ab");
}

}  // namespace
}  // namespace voidhaul
