#include "input/input_actions.h"

#include <gtest/gtest.h>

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
