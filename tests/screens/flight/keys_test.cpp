#include "screens/flight/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sim_log_recorder.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/sdl/keys.h"
#include "support/experience_mode.h"
#include "support/input_events.h"

namespace voidhaul::screens {
namespace {

namespace sc = platform::sdl::scancode;
namespace km = platform::sdl::keymod;
using input::ActionId;

struct ShowingHost : mfd::PageHost {
    bool activate(int, int) override { return true; }
    void deactivate(int, int) override {}
    bool tick(int, int) override { return true; }
};

using test::ExperienceMode;

platform::sdl::Event press(std::int32_t scancode, std::int32_t key, std::uint16_t mod = 0) {
    return test::key_down(scancode, mod, false, key);
}

platform::sdl::Event action(ActionId a) {
    return platform::sdl::virtual_key_event(static_cast<std::uint16_t>(a), true, 0);
}

mfd::PageDef page(std::vector<std::uint32_t> keys) {
    mfd::PageDef p;
    p.keys = std::move(keys);
    p.allowed = {true, true, true};
    return p;
}

// One MFD in every view group, with a cargo page keyed 'm' and a weapons page keyed 'g'.
FlightState flight_with_mfds() {
    FlightState state;
    state.mfd_state.selector.configure({page({'m'}), page({'g'})},
                                       {mfd::MfdDef{0, '[', 'l', {}}, mfd::MfdDef{1, 0, 'l', {}}});
    state.mfd_state.pages = {MfdPage::kCargo, MfdPage::kWeapons};
    state.mfd_state.configured_cockpit = 0;
    return state;
}

struct Sounds {
    voc::Sample button, mfd, target;
    FlightRenderRefs refs() const {
        FlightRenderRefs r;
        r.button_sound = &button;
        r.mfd_sound = &mfd;
        r.target_sound = &target;
        return r;
    }
};

TEST(FlightKeys, ShieldPowerStepsWrapAtZeroAndLogOnlyAChange) {
    const struct {
        const char* name;
        std::int32_t level, levels;
        float damage;
        bool up;
        std::int32_t expected;
        const char* log;  // null: nothing logged
        bool shields_dropped;
    } kCases[] = {
        {"down at 0 wraps to full power", 0, 4, 0.0f, false, 4, "2 shield: level raised: 0 -> 4 (cap 80 per facing)",
         false},
        {"up at full power changes nothing", 4, 4, 0.0f, true, 4, nullptr, false},
        {"a damaged generator scales the cap", 2, 4, 50.0f, true, 3,
         "2 shield: level raised: 2 -> 3 (cap 30 per facing)", false},
        {"down to 0 drops the shields", 1, 4, 0.0f, false, 0, "2 shield: level lowered: 1 -> 0 (cap 0 per facing)",
         true},
        {"a dead generator gives no cap", 3, 4, 100.0f, false, 2, "2 shield: level lowered: 3 -> 2 (cap 0 per facing)",
         false},
        {"a level out of range is limited first", 9, 4, 0.0f, false, 3,
         "2 shield: level lowered: 4 -> 3 (cap 60 per facing)", false},
        {"no power levels", 0, 0, 0.0f, false, 0, nullptr, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SimLogRecorder log;
        sim::ShieldArmourState shields;
        shields.shield_level = c.level;
        shields.shield_levels = c.levels;
        shields.shield_damage_percent = c.damage;
        shields.shield_capacity = {80.0f, 70.0f, 60.0f, 50.0f};
        shields.shield = {10.0f, 10.0f, 10.0f, 10.0f};
        flight_step_shield_level(shields, c.up);
        EXPECT_EQ(shields.shield_level, c.expected);
        if (c.log) {
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.log});
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        EXPECT_EQ(shields.shield[0], c.shields_dropped ? 0.0f : 10.0f);
    }
}

TEST(FlightKeys, ShieldKeysGiveTheButtonSound) {
    Sounds sounds;
    FlightState state;
    state.shields.shield_levels = 4;
    sim::World world;
    test::SimLogRecorder log;
    EXPECT_EQ(flight_handle_key(press(sc::kS, 's'), state, {}, sounds.refs(), world), &sounds.button);
    EXPECT_EQ(state.shields.shield_level, 4);
    EXPECT_EQ(flight_handle_key(press(sc::kS, 's', km::kLeftShift), state, {}, sounds.refs(), world),
              &sounds.button);
    EXPECT_EQ(state.shields.shield_level, 4);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(FlightKeys, ThrottleStepsStayWithinZeroAndTheMaximum) {
    const struct {
        const char* name;
        ActionId key;
        float speed;
        float expected;
    } kCases[] = {
        {"down at 1 percent gives 0", ActionId::ThrottleDown, 4.0f, 0.0f},
        {"down at exactly 2 percent gives 0", ActionId::ThrottleDown, 8.0f, 0.0f},
        {"down by 2 percent", ActionId::ThrottleDown, 200.0f, 192.0f},
        {"up stops at the maximum", ActionId::ThrottleUp, 396.0f, 400.0f},
        {"up by 2 percent", ActionId::ThrottleUp, 100.0f, 108.0f},
        {"zero", ActionId::ThrottleZero, 250.0f, 0.0f},
        {"full", ActionId::ThrottleFull, 10.0f, 400.0f},
    };
    Sounds sounds;
    sim::World world;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state;
        state.max_speed = 400.0f;
        state.set_speed = c.speed;
        EXPECT_EQ(flight_handle_key(action(c.key), state, {}, sounds.refs(), world), nullptr);
        EXPECT_FLOAT_EQ(state.set_speed, c.expected);
        EXPECT_TRUE(state.lever_overridden);  // the lever must move again before it counts
    }
}

TEST(FlightKeys, OnePressBoundToAGunGroupAndAManifestDigitDoesBoth) {
    ExperienceMode enhanced(1);
    Sounds sounds;
    sim::World world;
    const std::vector<savegame::CargoEntry> cargo{{"Grain", 0, 5, false, 1}};
    FlightPlayerRefs player;
    player.cargo = &cargo;

    FlightState state = flight_with_mfds();
    ShowingHost host;
    ASSERT_EQ(state.mfd_state.selector.request(0, host), 1);  // the cargo page shows
    EXPECT_EQ(flight_handle_key(press(sc::k1, '1'), state, player, sounds.refs(), world), &sounds.button);
    EXPECT_EQ(state.gun_toggles[0], 0);
    EXPECT_EQ(state.cargo_page_category, 1);

    // Without the cargo page the digit only toggles the gun group.
    FlightState hidden = flight_with_mfds();
    EXPECT_EQ(flight_handle_key(press(sc::k1, '1'), hidden, player, sounds.refs(), world), &sounds.button);
    EXPECT_EQ(hidden.gun_toggles[0], 0);
    EXPECT_EQ(hidden.cargo_page_category, -1);

    // A category that the hold does not carry is not chosen.
    FlightState other = flight_with_mfds();
    ASSERT_EQ(other.mfd_state.selector.request(0, host), 1);
    flight_handle_key(press(sc::k1 + 1, '2'), other, player, sounds.refs(), world);
    EXPECT_EQ(other.gun_toggles[1], 0);
    EXPECT_EQ(other.cargo_page_category, -1);

    EXPECT_EQ(flight_handle_key(action(ActionId::ManifestBack), state, player, sounds.refs(), world), &sounds.button);
    EXPECT_EQ(state.cargo_page_category, -1);
    EXPECT_EQ(flight_handle_key(action(ActionId::ManifestBack), state, player, sounds.refs(), world), nullptr);
}

TEST(FlightKeys, ATurretViewTakesOnlyTheViewAndWeaponKeys) {
    Sounds sounds;
    sim::World world;
    const struct {
        const char* name;
        std::int32_t view;
        platform::sdl::Event event;
        bool paused;
    } kCases[] = {
        {"an unbound letter in a turret view", 4, press(sc::kH, 'h'), false},
        {"pause in a turret view ends unheard", 4, press(sc::kP, 'p'), false},
        {"an unbound letter in a cockpit view", 0, press(sc::kH, 'h'), false},
        {"pause in a cockpit view", 0, press(sc::kP, 'p'), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state = flight_with_mfds();
        state.camera_view = c.view;
        state.turret_seat_count = 1;
        EXPECT_EQ(flight_handle_key(c.event, state, {}, sounds.refs(), world), nullptr);
        EXPECT_EQ(state.paused, c.paused);
        EXPECT_TRUE(state.mfd_state.requests.empty());
        EXPECT_EQ(state.camera_view, c.view);
    }
}

TEST(FlightKeys, OnlyABoundActionBringsUpALetterPageOutsideClassic) {
    Sounds sounds;
    sim::World world;
    input::BindingTable& table = input::active_bindings();
    const auto saved = table.keys[static_cast<std::size_t>(ActionId::CycleGuns)];
    table.keys[static_cast<std::size_t>(ActionId::CycleGuns)].clear();  // G types a raw "g"
    const struct {
        const char* name;
        int mode;
        platform::sdl::Event event;
        bool requested;
    } kCases[] = {
        {"Enhanced: raw g is no page key", 1, press(sc::kG, 'g'), false},
        {"Enhanced: the weapons page action", 1, action(ActionId::MfdPageWeapons), true},
        {"Classic: the key itself", 0, press(sc::kG, 'g'), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ExperienceMode mode(c.mode);
        FlightState state = flight_with_mfds();
        const voc::Sample* sound = flight_handle_key(c.event, state, {}, sounds.refs(), world);
        if (c.requested) {
            EXPECT_EQ(state.mfd_state.requests, (std::vector<FlightMfdState::Request>{{'g', MfdPage::kNone}}));
            EXPECT_EQ(sound, &sounds.mfd);  // the page was not showing
        } else {
            EXPECT_TRUE(state.mfd_state.requests.empty());
            EXPECT_EQ(sound, nullptr);
        }
    }
    table.keys[static_cast<std::size_t>(ActionId::CycleGuns)] = saved;
}

TEST(FlightKeys, NoticesPlaquesAndTheTargetPage) {
    Sounds sounds;
    sim::World world;
    FlightState state;
    EXPECT_EQ(flight_handle_key(action(ActionId::Jump), state, {}, sounds.refs(), world), nullptr);
    EXPECT_EQ(state.mfd_notice_text, "Jump drive requires a nav point.");
    EXPECT_EQ(state.mfd_state.requests, (std::vector<FlightMfdState::Request>{{0, MfdPage::kNotAvailable}}));

    flight_handle_key(action(ActionId::ViewMissileCamera), state, {}, sounds.refs(), world);
    EXPECT_EQ(state.cockpit_plaque_text, "Missile Camera On");
    EXPECT_FLOAT_EQ(state.cockpit_plaque_timer, 3.0f);
    flight_handle_key(action(ActionId::ViewMissileCamera), state, {}, sounds.refs(), world);
    EXPECT_EQ(state.cockpit_plaque_text, "Missile Camera Off");

    // Without a scanner the cycle fails silently but still asks for the target page.
    state.mfd_state.requests.clear();
    state.target_locked = true;
    EXPECT_EQ(flight_handle_key(action(ActionId::CycleTarget), state, {}, sounds.refs(), world), nullptr);
    EXPECT_TRUE(state.target_locked);
    EXPECT_EQ(state.mfd_state.requests, (std::vector<FlightMfdState::Request>{{0, MfdPage::kTarget}}));
}

TEST(FlightKeys, ViewKeysSetTheCockpitViewAndEndTheHandling) {
    Sounds sounds;
    sim::World world;
    const struct {
        const char* name;
        ActionId key;
        std::int32_t seats;
        std::int32_t from, expected;
    } kCases[] = {
        {"rear view", ActionId::ViewBack, 0, 0, 3},
        {"turret 1 with one seat", ActionId::ViewTurret1, 1, 0, 4},
        {"turret 2 without a second seat", ActionId::ViewTurret2, 1, 0, 0},
        {"turret cycle forward with three seats", ActionId::ViewTurret1, 3, 4, 5},
        {"turret cycle backward wraps", ActionId::ViewTurret2, 3, 4, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state;
        state.turret_seat_count = c.seats;
        state.camera_view = c.from;
        state.external_camera.mode = 1;
        EXPECT_EQ(flight_handle_key(action(c.key), state, {}, sounds.refs(), world), nullptr);
        EXPECT_EQ(state.camera_view, c.expected);
    }
    FlightState state;
    state.turret_seat_count = 3;
    flight_handle_key(action(ActionId::ViewTurret1), state, {}, sounds.refs(), world);
    EXPECT_EQ(state.cockpit_plaque_text, "Turret 1");
    EXPECT_EQ(state.external_camera.mode, 0);
}

TEST(FlightKeys, IttsAndLockNeedAWorkingScannerWithTheAbility) {
    Sounds sounds;
    sim::World world;
    FlightRenderRefs render = sounds.refs();
    FlightState state;
    state.equipment_condition.scanner.fitted = true;
    state.target_id = 7;
    test::SimLogRecorder log;
    EXPECT_EQ(flight_handle_key(action(ActionId::ToggleItts), state, {}, render, world), nullptr);
    EXPECT_EQ(flight_handle_key(action(ActionId::TargetLock), state, {}, render, world), nullptr);
    EXPECT_FALSE(state.itts_on);
    EXPECT_FALSE(state.target_locked);
    render.scanner_itts = true;
    render.scanner_can_lock = true;
    {
        const ExperienceMode enhanced(1);  // Classic shows no ITTS plaque
        EXPECT_EQ(flight_handle_key(action(ActionId::ToggleItts), state, {}, render, world), &sounds.target);
    }
    EXPECT_EQ(flight_handle_key(action(ActionId::TargetLock), state, {}, render, world), &sounds.target);
    EXPECT_TRUE(state.itts_on);
    EXPECT_TRUE(state.target_locked);
    EXPECT_EQ(state.cockpit_plaque_text, "ITTS Engaged");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"2 itts: enabled"});
    state.cockpit_plaque_text.clear();
    flight_handle_key(action(ActionId::ToggleItts), state, {}, render, world);
    EXPECT_EQ(log.lines().back(), "2 itts: disabled");
    EXPECT_EQ(state.cockpit_plaque_text, "");
}

TEST(FlightKeys, ToggleHudSwitchesToTheGenericTwinOutsideClassic) {
    Sounds sounds;
    sim::World world;
    const FlightRenderRefs render = sounds.refs();
    FlightState state;
    const ExperienceMode enhanced(1);
    EXPECT_EQ(flight_handle_key(action(ActionId::ToggleHud), state, {}, render, world), nullptr);
    EXPECT_FALSE(state.generic_hud_chosen);  // the hull has no generic twin
    state.cockpit_choice.own_slot = 2;
    state.cockpit_choice.generic_twin_slot = 5;
    flight_handle_key(action(ActionId::ToggleHud), state, {}, render, world);
    EXPECT_TRUE(state.generic_hud_chosen);
    EXPECT_TRUE(state.cockpit_choice.generic_hud_on);
    EXPECT_EQ(state.cockpit_index, 5u);
}

TEST(FlightKeys, TheMouseGrabIsLetGoOnce) {
    int calls = 0;
    flight_key_hooks().set_mouse_grab = [&calls](bool on, float, float) {
        EXPECT_FALSE(on);
        ++calls;
    };
    FlightState state;
    flight_release_mouse_grab(state);
    EXPECT_EQ(calls, 0);
    state.mouse_grabbed = true;
    state.mouse_steer_active = true;
    state.mouse_recentre_frames = 1;
    flight_release_mouse_grab(state);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(state.mouse_grabbed);
    EXPECT_FALSE(state.mouse_steer_active);
    EXPECT_EQ(state.mouse_recentre_frames, 0);
    flight_key_hooks().set_mouse_grab = nullptr;
}

}  // namespace
}  // namespace voidhaul::screens
