// The first flight, end to end, in a window on the software Vulkan device (under xvfb-run): on
// the title menu the pilot clicks New Game, types a name and a callsign into the registration,
// clicks the launch pad, enters system 1, flies at the pirate waiting ahead, shoots it down and
// flies back until the base lands the ship. After start-up the test sets no state of the
// application: every step arrives as a posted event through the client's event layer (the
// keyboard as the input device comes from the settings file, as a player's would). A fixed
// seed and a fixed frame step make the fight the same every run. With VOIDHAUL_FLIGHT_FRAMES_DIR
// set, the canvas of the title menu, the launch, the kill and the landing is written there as
// title.png, launch.png, kill.png and landing.png.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "fixtures/game_data_writer.h"
#include "input/game_settings.h"
#include "input/input_actions.h"
#include "platform/sdl/events.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/window.h"
#include "screens/base/interior_scenes.h"
#include "screens/missions/computer.h"
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "support/client_env.h"
#include "support/log_capture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "synthetic_client_run.h"

namespace voidhaul {
namespace {

using platform::sdl::Event;
using platform::sdl::EventType;

constexpr int kFrames = 1200;
constexpr int kTitleFrame = 5;
// The launch is shown this many frames into the flight, the kill and the landing these after.
constexpr int kLaunchShown = 30;
constexpr int kAfterwards = 3;

Event key_event(std::int32_t scancode, std::int32_t keycode, bool down) {
    Event e;
    e.type = down ? EventType::KeyDown : EventType::KeyUp;
    e.key.scancode = scancode;
    e.key.key = keycode;
    e.key.down = down;
    return e;
}

void press(std::int32_t scancode, std::int32_t keycode) {
    platform::sdl::post_event(key_event(scancode, keycode, true));
    platform::sdl::post_event(key_event(scancode, keycode, false));
}

void type_text(const char* text) {
    Event e;
    e.type = EventType::TextInput;
    std::snprintf(e.text, sizeof e.text, "%s", text);
    platform::sdl::post_event(e);
}

void click(float x, float y) {
    for (const bool down : {true, false}) {
        Event e;
        e.type = down ? EventType::MouseButtonDown : EventType::MouseButtonUp;
        e.mouse.button = 1;
        e.mouse.down = down;
        e.mouse.clicks = 1;
        e.mouse.x = x;
        e.mouse.y = y;
        platform::sdl::post_event(e);
    }
}

std::int32_t bound_scancode(input::ActionId action) {
    const auto& chords = input::active_bindings().keys[static_cast<std::size_t>(action)];
    return chords.empty() ? -1 : chords.front().scancode;
}

// The scripted pilot: keeps a set of held keys and posts a press or a release whenever the
// wanted set changes.
struct HeldKeys {
    std::set<std::int32_t> held;
    void want(const std::set<std::int32_t>& keys) {
        for (const std::int32_t k : held)
            if (!keys.count(k)) platform::sdl::post_event(key_event(k, 0, false));
        for (const std::int32_t k : keys)
            if (!held.count(k)) platform::sdl::post_event(key_event(k, 0, true));
        held = keys;
    }
};

const sim::NpcShip* hostile_in(const sim::World& world) {
    for (const auto& object : world.objects)
        if (const sim::NpcShip* ship = sim::as_npc(object.get()))
            if (ship->alive && !ship->destroyed && !ship->player_owned) return ship;
    return nullptr;
}

// Turns the nose towards the point; true when it points there within a few degrees.
bool steer_at(const sim::GameObject& ship, const sim::Vector3& point, std::set<std::int32_t>& keys) {
    const sim::Vector3 to = sim::normalized(point - ship.position);
    const float right = sim::dot(to, ship.orientation.row(0));
    const float up = sim::dot(to, ship.orientation.row(1));
    const float ahead = sim::dot(to, ship.orientation.row(2));
    constexpr float kDeadZone = 0.03f;
    if (ahead < 0.0f || right > kDeadZone) keys.insert(bound_scancode(input::ActionId::YawRight));
    else if (right < -kDeadZone) keys.insert(bound_scancode(input::ActionId::YawLeft));
    if (up > kDeadZone) keys.insert(bound_scancode(input::ActionId::PitchNoseUp));
    else if (up < -kDeadZone) keys.insert(bound_scancode(input::ActionId::PitchNoseDown));
    return ahead > 0.995f;
}

TEST(FirstFlight, ANewPilotLaunchesShootsDownThePirateAndLandsBackAtTheBase) {
    dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
    test::TempDir dir;
    test::EnvGuard env;
    test::isolate_client_environment(env, dir.dir());
    fixtures::write_synthetic_game_data(dir.dir() + "data/");
    // The pilot flies with the keyboard, as the settings file says.
    std::filesystem::create_directories(dir.path() / "home");
    std::ofstream(dir.dir() + "home/voidhauler.ini") << "OptionsInputDevice=Keyboard\n";
    test::Arguments arguments({"voidhauler", "--home", dir.dir() + "home", "--data", dir.dir() + "data/",
                               "--no-launcher", "--seed=7", "--fixed-step-ns=33333333",
                               "--max-frames=" + std::to_string(kFrames)});

    const int device_before = g_iOptionsInputDevice;
    test::LogCapture log;
    int frame = 0;
    int status = -1;
    int launched_frame = 0;
    int kill_frame = 0;
    int landed_frame = 0;
    bool hostile_met = false;
    std::int32_t pad_screen = -1;
    std::int32_t screen_at_title_click = -1;
    std::size_t title_buttons = 0;
    std::int32_t mode_after_click = -1;
    int flight_frame = 0;
    struct Shot {
        test::CanvasPicture picture;
        const char* file;
    };
    std::vector<Shot> shots;
    std::int32_t screen_at_end = -2;
    std::uint8_t base_at_end = 0;
    int kills_at_end = 0;
    {
        ClientApp app;
        HeldKeys keys;
        sim::Vector3 base_position{};
        app.platform.poll_events = [&](std::vector<Event>& out) {
            ++frame;
            const bool in_flight = app.flight_screen >= 0 && app.current_screen == app.flight_screen &&
                                   app.world.player != nullptr;
            if (frame == kTitleFrame) {
                // New Game: the first button of the title menu, in the middle of its bar.
                screen_at_title_click = app.current_screen;
                if (!app.gpu_screens.empty()) title_buttons = app.gpu_screens[0].regions.size();
                shots.push_back({test::read_back_canvas(app), "title.png"});
                const screens::LetterboxRect& box = app.window_letterbox;
                click(static_cast<float>(box.x) + 47.0f / 320.0f * static_cast<float>(box.width),
                      static_cast<float>(box.y) + 188.0f / 200.0f * static_cast<float>(box.height));
            } else if (frame == kTitleFrame + 2) {
                mode_after_click = app.current_screen == screens::kMissionComputerScreen ? app.mc.mode : -1;
                type_text("Ash Vale");
                press(platform::sdl::scancode::kReturn, platform::sdl::keycode::kReturn);
            } else if (frame == kTitleFrame + 4) {
                type_text("Ember");
                press(platform::sdl::scancode::kReturn, platform::sdl::keycode::kReturn);
            } else if (app.launch_pad_screen >= 0 && app.current_screen == app.launch_pad_screen && !launched_frame &&
                       frame > kTitleFrame + 4) {
                pad_screen = app.launch_pad_screen;
                int width = 0, height = 0;
                platform::sdl::window_size(app.window, &width, &height);
                click(width / 2.0f, height / 2.0f);
                launched_frame = frame;
            } else if (in_flight) {
                if (!flight_frame) flight_frame = frame;
                if (frame == flight_frame + kLaunchShown) shots.push_back({test::read_back_canvas(app), "launch.png"});
                if (kill_frame && frame == kill_frame + kAfterwards)
                    shots.push_back({test::read_back_canvas(app), "kill.png"});
                if (app.flight.launch_base_position) base_position = *app.flight.launch_base_position;
                std::set<std::int32_t> wanted;
                const sim::GameObject& ship = *app.world.player;
                if (const sim::NpcShip* hostile = hostile_in(app.world)) {
                    hostile_met = true;
                    const bool aimed = steer_at(ship, hostile->position, wanted);
                    if (aimed && sim::length(hostile->position - ship.position) < 3000.0f)
                        wanted.insert(bound_scancode(input::ActionId::FireGuns));
                } else {
                    if (!kill_frame && hostile_met) kill_frame = frame;
                    steer_at(ship, base_position, wanted);
                    wanted.insert(bound_scancode(input::ActionId::ThrottleFull));
                }
                keys.want(wanted);
            } else if (launched_frame && !landed_frame && app.current_screen == app.launch_pad_screen &&
                       frame > launched_frame + 2) {
                landed_frame = frame;
                keys.want({});
            } else if (landed_frame && frame == landed_frame + kAfterwards) {
                shots.push_back({test::read_back_canvas(app), "landing.png"});
            }
            platform::sdl::poll_events(out);
        };
        status = app.run(arguments.argc(), arguments.argv());
        screen_at_end = app.current_screen;
        base_at_end = app.session.base;
        kills_at_end = std::accumulate(app.session.faction_kills.begin(), app.session.faction_kills.end(), 0);
        EXPECT_EQ(app.session.flown_ship.hull, savegame::HullClass::dozeva);
    }
    g_iOptionsInputDevice = device_before;
    EXPECT_EQ(status, 0);
    // The run began on the title menu and its New Game button opened the registration.
    EXPECT_EQ(screen_at_title_click, screens::kTitleScreen);
    EXPECT_EQ(title_buttons, 4u);
    EXPECT_EQ(mode_after_click, screens::kMcModeNewPilot);
    ASSERT_EQ(shots.size(), 4u);
    for (const Shot& shot : shots) {
        EXPECT_FALSE(shot.picture.rgba.empty()) << shot.file;
        test::write_picture_when_asked(shot.picture, "VOIDHAUL_FLIGHT_FRAMES_DIR", shot.file);
    }
    EXPECT_EQ(frame, kFrames);

    EXPECT_TRUE(log.contains("random sequence seeded with 7"));
    EXPECT_TRUE(log.contains("new pilot Ash Vale (Ember) starts at base 1"));
    EXPECT_TRUE(log.contains("entered system 1"));
    EXPECT_TRUE(log.contains("landed at base 1"));
    EXPECT_NE(launched_frame, 0);
    EXPECT_TRUE(hostile_met);
    EXPECT_NE(kill_frame, 0);
    EXPECT_NE(landed_frame, 0);
    EXPECT_GE(kills_at_end, 1);
    EXPECT_EQ(base_at_end, fixtures::kSyntheticStartBase);
    EXPECT_NE(pad_screen, -1);
    // The pad is the base's own, built from the synthetic scene file at start-up.
    EXPECT_TRUE(log.contains("start-up uploads: 69 screens"));
    EXPECT_EQ(pad_screen, screens::ship_screen_index_for_base(fixtures::kSyntheticStartBase, false));
    EXPECT_EQ(screen_at_end, pad_screen);
    // The story of the flight, for scripts/demo.
    for (const std::string& line : log.lines())
        for (const char* mark : {"new pilot", "entered system", "landed at base"})
            if (line.find(mark) != std::string::npos) std::printf("first flight: %s\n", line.c_str());
    std::printf("first flight: launched at frame %d, pirate down at frame %d, landed at frame %d; kills %d\n",
                launched_frame, kill_frame, landed_frame, kills_at_end);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        EXPECT_EQ(line.find("launch refused"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace voidhaul
