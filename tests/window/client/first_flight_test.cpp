// The first flight, end to end, in a window on the software Vulkan device (under xvfb-run): a
// new pilot registers at the mission computer, clicks the launch pad, enters system 1, flies at
// the pirate waiting ahead, shoots it down and flies back until the base lands the ship. All
// input arrives as posted events through the client's event layer; a fixed seed and a fixed
// frame step make the fight the same every run.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "support/client_env.h"
#include "support/log_capture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace voidhaul {
namespace {

using platform::sdl::Event;
using platform::sdl::EventType;

constexpr int kFrames = 1200;
constexpr int kQuestionFrame = 5;
constexpr int kKeyboardDevice = 1;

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
            if (frame == kQuestionFrame) {
                // The pilot flies with the keyboard (the options' input device), and the title's
                // new-game question is up: "N" (no stock save to import) registers a pilot.
                g_iOptionsInputDevice = kKeyboardDevice;
                app.current_screen = screens::kMissionComputerScreen;
                app.mc.mode = screens::kMcModeQuestion;
                press(platform::sdl::scancode::kN, 'n');
            } else if (frame == kQuestionFrame + 2) {
                type_text("Ash Vale");
                press(platform::sdl::scancode::kReturn, platform::sdl::keycode::kReturn);
            } else if (frame == kQuestionFrame + 4) {
                type_text("Ember");
                press(platform::sdl::scancode::kReturn, platform::sdl::keycode::kReturn);
            } else if (app.launch_pad_screen >= 0 && app.current_screen == app.launch_pad_screen && !launched_frame &&
                       frame > kQuestionFrame + 4) {
                pad_screen = app.launch_pad_screen;
                int width = 0, height = 0;
                platform::sdl::window_size(app.window, &width, &height);
                click(width / 2.0f, height / 2.0f);
                launched_frame = frame;
            } else if (in_flight) {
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
