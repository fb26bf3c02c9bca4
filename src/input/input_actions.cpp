#include "input/input_actions.h"

#include "platform/sdl/clock.h"
#include "platform/sdl/keys.h"

namespace voidhaul::input {

namespace {

namespace sc = platform::sdl::scancode;
namespace km = platform::sdl::keymod;

struct ActionInfo {
    ActionId id;
    KeyChord chord;
};

// The settings keys, in id order.
constexpr const char* kActionNames[] = {
    "AxisPitch", "AxisYaw", "AxisRoll", "AxisThrottle", "PitchNoseDown", "PitchNoseUp", "YawLeft", "YawRight",
    "RollLeft", "RollRight", "ThrottleUp", "ThrottleDown", "ThrottleZero", "ThrottleFull", "Afterburner",
    "Autopilot", "Jump", "Land", "JettisonCargo", "SelfDestruct", "Pause", "WingAttackTarget", "WingHelpMe",
    "WingBreakAttack", "WingFormUp", "WingStatus", "WingReturnToBase", "WingRadioSilence", "TauntTarget",
    "FireGuns", "FireOrdnance", "CycleGuns", "CycleOrdnance", "CycleOrdnanceBack", "DeployCountermeasure",
    "GunGroup1", "GunGroup2", "GunGroup3", "GunGroup4", "GunGroup5", "GunGroup6", "GunGroup7", "GunGroup8",
    "ShieldsDown", "ShieldsUp", "CycleTarget", "ToggleItts", "TargetLock", "ViewObjectFraming", "MfdCycleLeft",
    "MfdCycleRight", "MfdPageComm", "MfdPageWeapons", "MfdPageDamage", "MfdPageCargo", "MfdPageDestination",
    "MfdPageTarget", "MfdPageViewObject", "ManifestDigit1", "ManifestDigit2", "ManifestDigit3", "ManifestDigit4",
    "ManifestDigit5", "ManifestDigit6", "ManifestDigit7", "ManifestDigit8", "ManifestDigit9", "ManifestDigit10",
    "ManifestBack", "CommMenu1", "CommMenu2", "CommMenu3", "CommMenu4", "CommMenu5", "CommMenu6", "CommMenu7",
    "CommMenu8", "CommMenu9", "CommMenu10", "ViewFront", "ViewLeft", "ViewRight", "ViewBack", "ViewTurret1",
    "ViewTurret2", "ViewMissileCamera", "ViewChase", "ViewTheater", "ViewThirdPerson", "HideCockpit", "ToggleHud",
    "NavMap", "NavMapWalkUp", "NavMapWalkDown", "NavMapWalkLeft", "NavMapWalkRight", "NavMapHome", "NavMapPrevious",
    "NavMapQuadrant", "NavMapBack", "NavMapMissions", "NavMapNavInfo", "NavPlotRoute", "NavPlotMissionRoute",
    "ConversationSkipLine", "ConversationSkipToPrompt", "ConversationAccept", "ConversationReject",
    "ConversationSwitchAnswer", "CutsceneAbort", "MissionComputer", "Options", "ControlsSettings", "FleetSelector",
    "NotificationCenter", "ModShipDealer", "SceneNextRegion", "ScenePreviousRegion", "CursorUp", "CursorDown",
    "CursorLeft", "CursorRight", "CursorClick", "CursorRightClick", "McSave", "McLoad", "McMissions", "McFin",
    "McMan", "McUp", "McDown", "McPower", "McPageUp", "McPageDown", "McHome", "McEnd", "McDelete", "ChatAll",
    "ChatSystem", "ChatReply", "Fullscreen", "Quit", "QuitToTitle", "AviCapture", "AlwaysOnTop", "OpenControlWheel",
    "CrtToggle", "ClickRegionOverlay", "AlphaDiscoverCutscene",
};
static_assert(std::size(kActionNames) == kActionCount);

// The default keys.
constexpr ActionInfo kActionInfo[] = {
    {ActionId::Fullscreen, {sc::kReturn, km::kLeftAlt}},
    {ActionId::Quit, {sc::kX, km::kLeftAlt}},
    {ActionId::QuitToTitle, {sc::kQ, km::kLeftCtrl}},
    {ActionId::AviCapture, {sc::kF5, km::kLeftCtrl}},
    {ActionId::AlwaysOnTop, {sc::kF11, km::kLeftCtrl}},
    {ActionId::CrtToggle, {sc::kF12, 0}},
    {ActionId::ClickRegionOverlay, {sc::kF7, 0}},
    {ActionId::AlphaDiscoverCutscene, {sc::kD, km::kLeftCtrl | km::kLeftAlt}},
    {ActionId::ControlsSettings, {sc::kC, 0}},
    {ActionId::Options, {sc::kO, km::kLeftAlt}},
    {ActionId::MissionComputer, {sc::kM, km::kLeftCtrl}},
    {ActionId::FleetSelector, {sc::kF, km::kLeftCtrl}},
    {ActionId::NotificationCenter, {sc::kN, km::kLeftCtrl}},
    {ActionId::ModShipDealer, {sc::kD, km::kLeftCtrl}},
    {ActionId::SceneNextRegion, {sc::kTab, 0}},
    {ActionId::ScenePreviousRegion, {sc::kTab, km::kLeftShift}},
    {ActionId::CursorClick, {sc::kReturn, 0}},
    {ActionId::CutsceneAbort, {sc::kSpace, 0}},
    {ActionId::ConversationSkipLine, {sc::kSpace, 0}},
    {ActionId::ConversationSkipToPrompt, {sc::kEscape, 0}},
    {ActionId::ConversationAccept, {sc::kY, 0}},
    {ActionId::ConversationReject, {sc::kN, 0}},
    {ActionId::ConversationSwitchAnswer, {sc::kTab, 0}},
    {ActionId::NavMap, {sc::kN, 0}},
    {ActionId::NavMapPrevious, {sc::kN, km::kLeftShift}},
    {ActionId::NavMapQuadrant, {sc::kQ, 0}},
    {ActionId::NavMapBack, {sc::kB, 0}},
    {ActionId::NavMapMissions, {sc::kM, 0}},
    {ActionId::NavMapNavInfo, {sc::kI, 0}},
    {ActionId::NavMapWalkUp, {sc::kUp, 0}},
    {ActionId::NavMapWalkDown, {sc::kDown, 0}},
    {ActionId::NavMapWalkLeft, {sc::kLeft, 0}},
    {ActionId::NavMapWalkRight, {sc::kRight, 0}},
    {ActionId::NavMapHome, {sc::kHome, 0}},
    {ActionId::NavPlotRoute, {sc::kR, 0}},
    {ActionId::NavPlotMissionRoute, {sc::kR, km::kLeftCtrl}},
    {ActionId::McPageUp, {sc::kPageUp, 0}},
    {ActionId::McPageDown, {sc::kPageDown, 0}},
    {ActionId::McHome, {sc::kHome, 0}},
    {ActionId::McEnd, {sc::kEnd, 0}},
    {ActionId::McDelete, {sc::kDelete, 0}},
    {ActionId::McSave, {sc::kS, 0}},
    {ActionId::McLoad, {sc::kL, 0}},
    {ActionId::McMissions, {sc::kM, 0}},
    {ActionId::McFin, {sc::kF, 0}},
    {ActionId::McMan, {sc::kA, 0}},
    {ActionId::McUp, {sc::kUp, 0}},
    {ActionId::McDown, {sc::kDown, 0}},
    {ActionId::McPower, {sc::kP, 0}},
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

const char* action_name(ActionId action) { return slot(action) < kActionCount ? kActionNames[slot(action)] : ""; }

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
