#include "input/input_actions.h"

#include <gtest/gtest.h>

#include <array>

#include "input/debug_overlay_key.h"
#include "platform/sdl/keys.h"

namespace voidhaul::input {
namespace {

namespace sc = platform::sdl::scancode;
namespace km = platform::sdl::keymod;

TEST(InputActions, AKeyTriggersAnActionWithExactlyItsModifierGroups) {
    BindingTable table;
    table.keys[static_cast<std::size_t>(ActionId::Quit)] = {{sc::kX, km::kLeftAlt}};
    table.keys[static_cast<std::size_t>(ActionId::NavMap)] = {{sc::kN, 0}};
    const struct {
        const char* name;
        ActionId action;
        std::int32_t scancode;
        std::uint16_t mod;
        bool triggers;
    } kCases[] = {
        {"bound chord", ActionId::Quit, sc::kX, km::kLeftAlt, true},
        {"the other side of the group", ActionId::Quit, sc::kX, km::kRightAlt, true},
        {"group missing", ActionId::Quit, sc::kX, 0, false},
        {"an extra group", ActionId::Quit, sc::kX, km::kLeftAlt | km::kLeftCtrl, false},
        {"lock keys do not count", ActionId::NavMap, sc::kN, 0x1000 | 0x2000, true},
        {"Shift is a group too", ActionId::NavMap, sc::kN, km::kLeftShift, false},
        {"another key", ActionId::NavMap, sc::kM, 0, false},
        {"an unbound action", ActionId::McPower, sc::kP, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_event_is(table, c.action, c.scancode, c.mod), c.triggers);
    }
}

TEST(InputActions, VirtualEventsCarryTheirActionAndIgnoreTheKeys) {
    platform::sdl::Event e = platform::sdl::virtual_key_event(static_cast<std::uint16_t>(ActionId::McUp), true, 0);
    e.key.scancode = sc::kP;  // McPower's key: a virtual event is not read by its key
    EXPECT_TRUE(key_event_is(ActionId::McUp, e));
    EXPECT_FALSE(key_event_is(ActionId::McPower, e));
    platform::sdl::Event keyboard;
    keyboard.type = platform::sdl::EventType::KeyDown;
    keyboard.key.scancode = sc::kP;
    EXPECT_TRUE(key_event_is(ActionId::McPower, keyboard));
    EXPECT_STREQ(action_name(ActionId::McPower), "McPower");
}

TEST(InputActions, AHeldChordToleratesExtraCtrlOrShiftButNotAnExtraAlt) {
    std::array<std::uint8_t, sc::kCount> keys{};
    keys[sc::kUp] = 1;
    keys[sc::kX] = 1;
    const KeyChord up{sc::kUp, 0};
    const KeyChord alt_x{sc::kX, km::kLeftAlt};
    const struct {
        const char* name;
        KeyChord chord;
        std::uint16_t mod;
        bool held;
    } kCases[] = {
        {"plain", up, 0, true},
        {"with Shift", up, km::kLeftShift, true},
        {"with Ctrl", up, km::kRightCtrl, true},
        {"with Alt", up, km::kLeftAlt, false},
        {"Alt chord with Alt", alt_x, km::kRightAlt, true},
        {"Alt chord without Alt", alt_x, 0, false},
        {"a key not down", {sc::kA, 0}, 0, false},
        {"unbound", {0, 0}, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chord_held(c.chord, keys, c.mod), c.held);
    }
    EXPECT_FALSE(chord_held(up, {}, 0));
}

TEST(InputActions, TheFlightRowsCarryTheirDefaultsGroupsAndKeyCodes) {
    const BindingTable table = default_bindings();
    const auto& throttle_up = table.keys[static_cast<std::size_t>(ActionId::ThrottleUp)];
    ASSERT_EQ(throttle_up.size(), 2u);
    EXPECT_EQ(throttle_up[0].scancode, sc::kEquals);
    EXPECT_EQ(throttle_up[1].scancode, sc::kKeypadPlus);
    EXPECT_TRUE(table.keys[static_cast<std::size_t>(ActionId::ChatReply)].empty());
    EXPECT_EQ(static_cast<int>(ActionId::PitchNoseDown), 4);
    EXPECT_EQ(static_cast<int>(ActionId::FireOrdnance), 30);
    EXPECT_STREQ(action_name(ActionId::ViewThirdPerson), "ViewThirdPerson");

    const struct {
        ActionId action;
        ActionGroup group;
    } kGroups[] = {
        {ActionId::TauntTarget, ActionGroup::Flight},       {ActionId::FireGuns, ActionGroup::Weapons},
        {ActionId::ShieldsUp, ActionGroup::Weapons},        {ActionId::CycleTarget, ActionGroup::TargetingMfd},
        {ActionId::CommMenu10, ActionGroup::TargetingMfd},  {ActionId::ToggleHud, ActionGroup::Views},
        {ActionId::NavMap, ActionGroup::NavigationMap},     {ActionId::ChatReply, ActionGroup::Chat},
        {ActionId::Fullscreen, ActionGroup::System},        {ActionId::CrtToggle, ActionGroup::Developer},
    };
    for (const auto& c : kGroups) {
        SCOPED_TRACE(action_name(c.action));
        EXPECT_EQ(action_group(c.action), c.group);
    }

    EXPECT_EQ(key_event_keycode(table, platform::sdl::virtual_key_event(
                                           static_cast<std::uint16_t>(ActionId::CycleTarget), true, 0)),
              't');
    EXPECT_EQ(key_event_keycode(table, platform::sdl::virtual_key_event(
                                           static_cast<std::uint16_t>(ActionId::ChatReply), true, 0)),
              0);
    platform::sdl::Event keyboard;
    keyboard.key.key = 'q';
    EXPECT_EQ(key_event_keycode(table, keyboard), 'q');
}

TEST(InputActions, EveryActionHasItsSettingsKey) {
    const struct {
        ActionId action;
        const char* key;
    } kCases[] = {{ActionId::AxisPitch, "AxisPitch"},         {ActionId::AxisThrottle, "AxisThrottle"},
                  {ActionId::TauntTarget, "TauntTarget"},     {ActionId::CommMenu10, "CommMenu10"},
                  {ActionId::CursorRightClick, "CursorRightClick"}, {ActionId::OpenControlWheel, "OpenControlWheel"},
                  {ActionId::AlphaDiscoverCutscene, "AlphaDiscoverCutscene"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_STREQ(action_name(c.action), c.key);
    }
    EXPECT_STREQ(action_name(static_cast<ActionId>(kActionCount)), "");
}

TEST(DebugOverlayKey, TheBuiltInKeyMatchesWithAnyModifiersAChosenOneExactly) {
    const DebugOverlayKey builtin = builtin_debug_overlay_key();
    EXPECT_TRUE(debug_overlay_key_matches(builtin, sc::kGrave, 0));
    EXPECT_TRUE(debug_overlay_key_matches(builtin, sc::kGrave, km::kLeftCtrl));
    EXPECT_FALSE(debug_overlay_key_matches(builtin, sc::kA, 0));
    const DebugOverlayKey chosen{sc::kF10, km::kLeftShift, false};
    EXPECT_TRUE(debug_overlay_key_matches(chosen, sc::kF10, km::kRightShift));
    EXPECT_FALSE(debug_overlay_key_matches(chosen, sc::kF10, 0));
}

}  // namespace
}  // namespace voidhaul::input
