#include "screens/flight/key_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/experience_mode.h"
#include "support/input_events.h"
#include "platform/logging/log_gates.h"
#include "platform/sdl/keys.h"
#include "screens/dialogue/flight_comm_menu.h"
#include "screens/flight/keys.h"

namespace voidhaul::screens {
namespace {

namespace sc = platform::sdl::scancode;
using input::ActionId;

platform::sdl::Event press(std::int32_t scancode, std::int32_t key, bool repeat = false) {
    return test::key_down(scancode, 0, repeat, key);
}

// Binds the action to the key for the test's life.
class Binding {
public:
    Binding(ActionId action, std::int32_t scancode)
        : slot_(input::active_bindings().keys[static_cast<std::size_t>(action)]), saved_(slot_) {
        slot_ = {input::KeyChord{scancode, 0}};
    }
    ~Binding() { slot_ = saved_; }

private:
    std::vector<input::KeyChord>& slot_;
    std::vector<input::KeyChord> saved_;
};

class Paused {
public:
    Paused() : saved_(g_bPaused) { g_bPaused = false; }
    ~Paused() { g_bPaused = saved_; }

private:
    bool saved_;
};

struct ShowingHost : mfd::PageHost {
    bool activate(int, int) override { return true; }
    void deactivate(int, int) override {}
    bool tick(int, int) override { return true; }
};

struct Keys {
    FlightState flight;
    sim::World world;
    game::PlayerSession session;
    std::int32_t action_scancode = -1;
    PausePlaqueState plaque;
    PausePlaqueGpuAssets plaque_assets;
    pal::Palette palette{};
    std::vector<sectors::System> systems;
    game::JumpRegistry jumps{systems};
    NavMapState navmap;
    std::map<std::uint8_t, std::uint8_t> system_map;
    std::vector<quadrant::Quadrant> quadrants;
    CargoCanisterAssets canisters;
    EjectedPilotAssets pilots;
    voc::Sample jettison_sound;
    bool jump_transition = false;
    bool flyby = false;
    NetSession net;
    std::uint8_t landing_requested = 0;
    FlightTrace trace;
    bool wing_orders = true;
    std::vector<std::string> calls;

    FlightKeyContext context() {
        return {nullptr,
                flight,
                world,
                session,
                action_scancode,
                plaque,
                plaque_assets,
                palette,
                jumps,
                navmap,
                systems,
                system_map,
                quadrants,
                canisters,
                pilots,
                jettison_sound,
                jump_transition,
                flyby,
                net,
                landing_requested,
                trace,
                [](ModalMidgameKind) { return false; },
                [this] { return net != nullptr; },
                [] { return sectors::RouteLocks{}; },
                [this](const std::string& text) { calls.push_back("refuse " + text); },
                [this](std::optional<std::uint8_t>) { calls.push_back("landing"); },
                [this](bool) { calls.push_back("flyby"); },
                [this](const FlightJumpTarget&, bool) { calls.push_back("jump"); },
                [this] { calls.push_back("death"); },
                [] { return FlightPlayerRefs{}; },
                [] { return FlightRenderRefs{}; },
                [this] { return wing_orders; },
                [this](ActionId action) { calls.push_back("wing " + std::string(input::action_name(action))); }};
    }
};

TEST(FlightKeyEvents, PauseAndJumpOnOneKey) {
    const Binding jump(ActionId::Jump, sc::kP);
    const struct {
        const char* name;
        bool pause_gate;
        bool paused_after;
        std::int32_t action_scancode;
    } kCases[] = {
        {"the pause gate is set: the pause toggles", true, true, -1},
        {"outside the gate and any jump point: the remembered jump is attempted", false, false, sc::kP},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Paused paused;
        Keys k;
        k.flight.pause_gate = c.pause_gate;
        handle_flight_key(k.context(), press(sc::kP, 'p'), 1000);
        EXPECT_EQ(g_bPaused, c.paused_after);
        EXPECT_EQ(k.plaque.shown, c.paused_after);
        EXPECT_EQ(k.action_scancode, c.action_scancode);
        EXPECT_EQ(k.flight.paused, 0);  // the key never reached the flight screen
        EXPECT_TRUE(k.calls.empty());   // no jump point near: no charge-up
    }
}

TEST(FlightKeyEvents, APauseKeyOutsideTheGateGoesToTheFlightScreen) {
    const Paused paused;
    Keys k;
    handle_flight_key(k.context(), press(sc::kP, 'p'), 1000);
    EXPECT_FALSE(g_bPaused);
    EXPECT_EQ(k.flight.paused, 1);
}

TEST(FlightKeyEvents, AHeldDigitPicksOneCommMenuEntry) {
    FlightKeyHooks& hooks = flight_key_hooks();
    const FlightKeyHooks saved = hooks;
    int picks = 0;
    hooks.comm_menu_owns_digits = flight_comm_menu_owns_digits;
    hooks.comm_menu_entry = [&picks](FlightState&, int, const FlightRenderRefs&) -> const voc::Sample* {
        ++picks;
        return nullptr;
    };
    Keys k;
    k.flight.mfd_state.pages = {MfdPage::kCommMenu};
    mfd::PageDef comm_page;
    comm_page.allowed = {true, true, true};
    k.flight.mfd_state.selector.configure({comm_page}, {mfd::MfdDef{0, 0, 'l', {}}});
    k.flight.mfd_state.configured_cockpit = 0;
    ShowingHost host;
    k.flight.mfd_state.selector.request(0, host);
    ASSERT_TRUE(flight_comm_menu_owns_digits(k.flight));

    handle_flight_key(k.context(), press(sc::k1, '1'), 1000);
    handle_flight_key(k.context(), press(sc::k1, '1', true), 1100);
    handle_flight_key(k.context(), press(sc::k1, '1', true), 1200);
    EXPECT_EQ(picks, 1);
    hooks = saved;
}

TEST(FlightKeyEvents, AHeldWingOrderKeyGivesOneOrder) {
    const Binding order(ActionId::WingFormUp, sc::kF12);
    Keys k;
    handle_flight_key(k.context(), press(sc::kF12, 0), 1000);
    handle_flight_key(k.context(), press(sc::kF12, 0, true), 1100);
    EXPECT_EQ(k.calls, std::vector<std::string>{"wing WingFormUp"});

    k.calls.clear();
    k.wing_orders = false;
    handle_flight_key(k.context(), press(sc::kF12, 0), 1200);
    EXPECT_TRUE(k.calls.empty());
}

TEST(FlightKeyEvents, SelfDestructNeedsNoConfirmation) {
    const Binding destruct(ActionId::SelfDestruct, sc::kF12);
    Keys k;
    handle_flight_key(k.context(), press(sc::kF12, 0), 1000);
    EXPECT_EQ(k.calls, std::vector<std::string>{"death"});
    EXPECT_EQ(k.action_scancode, sc::kF12);
}

TEST(FlightKeyEvents, VirtualActionsDoNotTouchTheHeldKey) {
    Keys k;
    handle_flight_key(k.context(),
                      platform::sdl::virtual_key_event(static_cast<std::uint16_t>(ActionId::Autopilot), true, 0), 1000);
    EXPECT_EQ(k.calls, std::vector<std::string>{"flyby"});
    EXPECT_EQ(k.action_scancode, -1);
}

TEST(FlightKeyEvents, LandingTakesTheRulesOfTheModeAndTheDistance) {
    const Binding land(ActionId::Land, sc::kF12);
    const struct {
        const char* name;
        int mode;
        float distance;
    } kCases[] = {
        {"Classic does nothing", 0, 100.0f},
        {"too far in Enhanced", 1, 5000.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const test::ExperienceMode mode(c.mode);
        Keys k;
        k.flight.nearest_base_distance = c.distance;
        handle_flight_key(k.context(), press(sc::kF12, 0), 1000);
        EXPECT_TRUE(k.calls.empty());
    }
}

TEST(FlightKeyEvents, AutopilotInASessionWithoutADestinationIsRefused) {
    Keys k;
    k.net = std::make_unique<client::GameClient>();
    handle_flight_key(k.context(),
                      platform::sdl::virtual_key_event(static_cast<std::uint16_t>(ActionId::Autopilot), true, 0), 1000);
    EXPECT_EQ(k.calls, std::vector<std::string>{"refuse autopilot without a selected nav point"});
    EXPECT_EQ(k.flight.nav_notice, "Select a destination");
    EXPECT_EQ(k.flight.nav_notice_until, 1000u + 2'000'000'000u);
}

TEST(FlightKeyEvents, AnEmptyCallbackIsAProgrammingError) {
    const Binding order(ActionId::WingFormUp, sc::kF12);
    Keys k;
    FlightKeyContext context = k.context();
    context.wing_orders_in_effect = nullptr;
    EXPECT_THROW(handle_flight_key(context, press(sc::kF12, 0), 1000), std::bad_function_call);
}

}  // namespace
}  // namespace voidhaul::screens
