#include "input/input_actions.h"

#include "platform/sdl/clock.h"
#include "platform/sdl/keys.h"

namespace voidhaul::input {

namespace {

namespace sc = platform::sdl::scancode;
namespace km = platform::sdl::keymod;

struct ActionInfo {
    ActionId id;
    const char* name;
    KeyChord chord;
};

constexpr ActionInfo kActionInfo[] = {
    {ActionId::Fullscreen, "Fullscreen", {sc::kReturn, km::kLeftAlt}},
    {ActionId::Quit, "Quit", {sc::kX, km::kLeftAlt}},
    {ActionId::QuitToTitle, "QuitToTitle", {sc::kQ, km::kLeftCtrl}},
    {ActionId::AviCapture, "AviCapture", {sc::kF5, km::kLeftCtrl}},
    {ActionId::AlwaysOnTop, "AlwaysOnTop", {sc::kF11, km::kLeftCtrl}},
    {ActionId::CrtToggle, "CrtToggle", {sc::kF12, 0}},
    {ActionId::ClickRegionOverlay, "ClickRegionOverlay", {sc::kF7, 0}},
    {ActionId::AlphaDiscoverCutscene, "AlphaDiscoverCutscene", {sc::kD, km::kLeftCtrl | km::kLeftAlt}},
    {ActionId::ControlsSettings, "ControlsSettings", {sc::kC, 0}},
    {ActionId::Options, "Options", {sc::kO, km::kLeftAlt}},
    {ActionId::MissionComputer, "MissionComputer", {sc::kM, km::kLeftCtrl}},
    {ActionId::FleetSelector, "FleetSelector", {sc::kF, km::kLeftCtrl}},
    {ActionId::NotificationCenter, "NotificationCenter", {sc::kN, km::kLeftCtrl}},
    {ActionId::ModShipDealer, "ModShipDealer", {sc::kD, km::kLeftCtrl}},
    {ActionId::SceneNextRegion, "SceneNextRegion", {sc::kTab, 0}},
    {ActionId::ScenePreviousRegion, "ScenePreviousRegion", {sc::kTab, km::kLeftShift}},
    {ActionId::CursorClick, "CursorClick", {sc::kReturn, 0}},
    {ActionId::CutsceneAbort, "CutsceneAbort", {sc::kSpace, 0}},
    {ActionId::ConversationSkipLine, "ConversationSkipLine", {sc::kSpace, 0}},
    {ActionId::ConversationSkipToPrompt, "ConversationSkipToPrompt", {sc::kEscape, 0}},
    {ActionId::ConversationAccept, "ConversationAccept", {sc::kY, 0}},
    {ActionId::ConversationReject, "ConversationReject", {sc::kN, 0}},
    {ActionId::ConversationSwitchAnswer, "ConversationSwitchAnswer", {sc::kTab, 0}},
    {ActionId::NavMap, "NavMap", {sc::kN, 0}},
    {ActionId::NavMapPrevious, "NavMapPrevious", {sc::kN, km::kLeftShift}},
    {ActionId::NavMapQuadrant, "NavMapQuadrant", {sc::kQ, 0}},
    {ActionId::NavMapBack, "NavMapBack", {sc::kB, 0}},
    {ActionId::NavMapMissions, "NavMapMissions", {sc::kM, 0}},
    {ActionId::NavMapNavInfo, "NavMapNavInfo", {sc::kI, 0}},
    {ActionId::NavMapWalkUp, "NavMapWalkUp", {sc::kUp, 0}},
    {ActionId::NavMapWalkDown, "NavMapWalkDown", {sc::kDown, 0}},
    {ActionId::NavMapWalkLeft, "NavMapWalkLeft", {sc::kLeft, 0}},
    {ActionId::NavMapWalkRight, "NavMapWalkRight", {sc::kRight, 0}},
    {ActionId::NavMapHome, "NavMapHome", {sc::kHome, 0}},
    {ActionId::NavPlotRoute, "NavPlotRoute", {sc::kR, 0}},
    {ActionId::NavPlotMissionRoute, "NavPlotMissionRoute", {sc::kR, km::kLeftCtrl}},
    {ActionId::McPageUp, "McPageUp", {sc::kPageUp, 0}},
    {ActionId::McPageDown, "McPageDown", {sc::kPageDown, 0}},
    {ActionId::McHome, "McHome", {sc::kHome, 0}},
    {ActionId::McEnd, "McEnd", {sc::kEnd, 0}},
    {ActionId::McDelete, "McDelete", {sc::kDelete, 0}},
    {ActionId::McSave, "McSave", {sc::kS, 0}},
    {ActionId::McLoad, "McLoad", {sc::kL, 0}},
    {ActionId::McMissions, "McMissions", {sc::kM, 0}},
    {ActionId::McFin, "McFin", {sc::kF, 0}},
    {ActionId::McMan, "McMan", {sc::kA, 0}},
    {ActionId::McUp, "McUp", {sc::kUp, 0}},
    {ActionId::McDown, "McDown", {sc::kDown, 0}},
    {ActionId::McPower, "McPower", {sc::kP, 0}},
};

std::size_t slot(ActionId action) { return static_cast<std::size_t>(action); }

bool group_matches(std::uint16_t chord_mod, std::uint16_t held, std::uint16_t group) {
    return ((chord_mod & group) != 0) == ((held & group) != 0);
}

}  // namespace

bool modifiers_match(std::uint16_t chord_mod, std::uint16_t held) {
    return group_matches(chord_mod, held, km::kShift) && group_matches(chord_mod, held, km::kCtrl) &&
           group_matches(chord_mod, held, km::kAlt) && group_matches(chord_mod, held, km::kGui);
}

const char* action_name(ActionId action) {
    for (const ActionInfo& info : kActionInfo)
        if (info.id == action) return info.name;
    return "";
}

BindingTable default_bindings() {
    BindingTable table;
    for (const ActionInfo& info : kActionInfo) table.keys[slot(info.id)].push_back(info.chord);
    return table;
}

BindingTable& active_bindings() {
    static BindingTable table = default_bindings();
    return table;
}

bool key_event_is(const BindingTable& table, ActionId action, std::int32_t scancode, std::uint16_t mod) {
    if (slot(action) >= kActionCount) return false;
    for (const KeyChord& chord : table.keys[slot(action)]) {
        if (chord.scancode == scancode && modifiers_match(chord.mod, mod)) return true;
    }
    return false;
}

bool virtual_event_has_action(std::uint16_t raw, ActionId action) { return raw == static_cast<std::uint16_t>(action); }

bool key_event_is(ActionId action, const platform::sdl::Event& event) {
    if (event.key.keyboard_id == platform::sdl::kVirtualKeyboardId) return virtual_event_has_action(event.key.raw, action);
    return key_event_is(active_bindings(), action, event.key.scancode, event.key.mod);
}

void post_mouse_actions(MouseInput input) {
    const BindingTable& table = active_bindings();
    for (std::size_t i = 0; i < kActionCount; ++i)
        for (std::uint8_t button : table.mouse_buttons[i])
            if (button == input.button)
                platform::sdl::post_event(
                    platform::sdl::virtual_key_event(static_cast<std::uint16_t>(i), input.down, platform::ticks_ns()));
}

void controller_actions_poll() {
    // No controller is opened yet, so there is nothing to turn into actions.
}

}  // namespace voidhaul::input
