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
    KeyChord secondary{};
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
    {ActionId::AxisPitch, "AxisPitch", {}},
    {ActionId::AxisYaw, "AxisYaw", {}},
    {ActionId::AxisRoll, "AxisRoll", {}},
    {ActionId::AxisThrottle, "AxisThrottle", {}},
    {ActionId::PitchNoseDown, "PitchNoseDown", {sc::kUp, 0}},
    {ActionId::PitchNoseUp, "PitchNoseUp", {sc::kDown, 0}},
    {ActionId::YawLeft, "YawLeft", {sc::kLeft, 0}},
    {ActionId::YawRight, "YawRight", {sc::kRight, 0}},
    {ActionId::RollLeft, "RollLeft", {sc::kKeypad7, 0}},
    {ActionId::RollRight, "RollRight", {sc::kKeypad9, 0}},
    {ActionId::ThrottleUp, "ThrottleUp", {sc::kEquals, 0}, {sc::kKeypadPlus, 0}},
    {ActionId::ThrottleDown, "ThrottleDown", {sc::kMinus, 0}, {sc::kKeypadMinus, 0}},
    {ActionId::ThrottleZero, "ThrottleZero", {sc::kBackspace, 0}},
    {ActionId::ThrottleFull, "ThrottleFull", {sc::kSlash, 0}},
    {ActionId::Afterburner, "Afterburner", {sc::kTab, 0}},
    {ActionId::Autopilot, "Autopilot", {sc::kA, 0}},
    {ActionId::Jump, "Jump", {sc::kJ, 0}},
    {ActionId::Land, "Land", {sc::kEscape, 0}},
    {ActionId::JettisonCargo, "JettisonCargo", {sc::kX, 0}},
    {ActionId::SelfDestruct, "SelfDestruct", {sc::kD, km::kLeftAlt}},
    {ActionId::Pause, "Pause", {sc::kP, 0}},
    {ActionId::WingAttackTarget, "WingAttackTarget", {sc::kA, km::kLeftAlt}},
    {ActionId::WingHelpMe, "WingHelpMe", {sc::kH, km::kLeftAlt}},
    {ActionId::WingBreakAttack, "WingBreakAttack", {sc::kB, km::kLeftAlt}},
    {ActionId::WingFormUp, "WingFormUp", {sc::kF, km::kLeftAlt}},
    {ActionId::WingStatus, "WingStatus", {sc::kR, km::kLeftAlt}},
    {ActionId::WingReturnToBase, "WingReturnToBase", {}},
    {ActionId::WingRadioSilence, "WingRadioSilence", {}},
    {ActionId::TauntTarget, "TauntTarget", {sc::kT, km::kLeftAlt}},
    {ActionId::FireGuns, "FireGuns", {sc::kSpace, 0}},
    {ActionId::FireOrdnance, "FireOrdnance", {sc::kReturn, 0}, {sc::kKeypadEnter, 0}},
    {ActionId::CycleGuns, "CycleGuns", {sc::kG, 0}},
    {ActionId::CycleOrdnance, "CycleOrdnance", {sc::kW, 0}},
    {ActionId::CycleOrdnanceBack, "CycleOrdnanceBack", {sc::kW, km::kLeftShift}},
    {ActionId::DeployCountermeasure, "DeployCountermeasure", {sc::kQ, 0}},
    {ActionId::GunGroup1, "GunGroup1", {sc::k1 + 0, 0}},
    {ActionId::GunGroup2, "GunGroup2", {sc::k1 + 1, 0}},
    {ActionId::GunGroup3, "GunGroup3", {sc::k1 + 2, 0}},
    {ActionId::GunGroup4, "GunGroup4", {sc::k1 + 3, 0}},
    {ActionId::GunGroup5, "GunGroup5", {sc::k1 + 4, 0}},
    {ActionId::GunGroup6, "GunGroup6", {sc::k1 + 5, 0}},
    {ActionId::GunGroup7, "GunGroup7", {sc::k1 + 6, 0}},
    {ActionId::GunGroup8, "GunGroup8", {sc::k1 + 7, 0}},
    {ActionId::ShieldsDown, "ShieldsDown", {sc::kS, 0}},
    {ActionId::ShieldsUp, "ShieldsUp", {sc::kS, km::kLeftShift}},
    {ActionId::CycleTarget, "CycleTarget", {sc::kT, 0}},
    {ActionId::ToggleItts, "ToggleItts", {sc::kI, 0}},
    {ActionId::TargetLock, "TargetLock", {sc::kL, 0}},
    {ActionId::ViewObjectFraming, "ViewObjectFraming", {sc::kZ, 0}},
    {ActionId::MfdCycleLeft, "MfdCycleLeft", {sc::kLeftBracket, 0}},
    {ActionId::MfdCycleRight, "MfdCycleRight", {sc::kRightBracket, 0}},
    {ActionId::MfdPageComm, "MfdPageComm", {sc::kC, 0}},
    {ActionId::MfdPageWeapons, "MfdPageWeapons", {}},
    {ActionId::MfdPageDamage, "MfdPageDamage", {sc::kR, 0}},
    {ActionId::MfdPageCargo, "MfdPageCargo", {sc::kM, 0}},
    {ActionId::MfdPageDestination, "MfdPageDestination", {sc::kD, 0}},
    {ActionId::MfdPageTarget, "MfdPageTarget", {sc::kE, 0}},
    {ActionId::MfdPageViewObject, "MfdPageViewObject", {sc::kV, 0}},
    {ActionId::ManifestDigit1, "ManifestDigit1", {sc::k1 + 0, 0}},
    {ActionId::ManifestDigit2, "ManifestDigit2", {sc::k1 + 1, 0}},
    {ActionId::ManifestDigit3, "ManifestDigit3", {sc::k1 + 2, 0}},
    {ActionId::ManifestDigit4, "ManifestDigit4", {sc::k1 + 3, 0}},
    {ActionId::ManifestDigit5, "ManifestDigit5", {sc::k1 + 4, 0}},
    {ActionId::ManifestDigit6, "ManifestDigit6", {sc::k1 + 5, 0}},
    {ActionId::ManifestDigit7, "ManifestDigit7", {sc::k1 + 6, 0}},
    {ActionId::ManifestDigit8, "ManifestDigit8", {sc::k1 + 7, 0}},
    {ActionId::ManifestDigit9, "ManifestDigit9", {sc::k1 + 8, 0}},
    {ActionId::ManifestDigit10, "ManifestDigit10", {sc::k0, 0}},
    {ActionId::ManifestBack, "ManifestBack", {sc::kBackslash, 0}},
    {ActionId::CommMenu1, "CommMenu1", {sc::k1 + 0, 0}},
    {ActionId::CommMenu2, "CommMenu2", {sc::k1 + 1, 0}},
    {ActionId::CommMenu3, "CommMenu3", {sc::k1 + 2, 0}},
    {ActionId::CommMenu4, "CommMenu4", {sc::k1 + 3, 0}},
    {ActionId::CommMenu5, "CommMenu5", {sc::k1 + 4, 0}},
    {ActionId::CommMenu6, "CommMenu6", {sc::k1 + 5, 0}},
    {ActionId::CommMenu7, "CommMenu7", {sc::k1 + 6, 0}},
    {ActionId::CommMenu8, "CommMenu8", {sc::k1 + 7, 0}},
    {ActionId::CommMenu9, "CommMenu9", {sc::k1 + 8, 0}},
    {ActionId::CommMenu10, "CommMenu10", {sc::k0, 0}},
    {ActionId::ViewFront, "ViewFront", {sc::kF1 + 0, 0}},
    {ActionId::ViewLeft, "ViewLeft", {sc::kF1 + 1, 0}},
    {ActionId::ViewRight, "ViewRight", {sc::kF1 + 2, 0}},
    {ActionId::ViewBack, "ViewBack", {sc::kF1 + 3, 0}},
    {ActionId::ViewTurret1, "ViewTurret1", {sc::kF1 + 4, 0}},
    {ActionId::ViewTurret2, "ViewTurret2", {sc::kF1 + 5, 0}},
    {ActionId::ViewMissileCamera, "ViewMissileCamera", {sc::kF1 + 6, 0}},
    {ActionId::ViewChase, "ViewChase", {sc::kF1 + 7, 0}},
    {ActionId::ViewTheater, "ViewTheater", {sc::kF1 + 8, 0}},
    {ActionId::ViewThirdPerson, "ViewThirdPerson", {sc::kF10, 0}},
    {ActionId::HideCockpit, "HideCockpit", {sc::kPeriod, 0}},
    {ActionId::ToggleHud, "ToggleHud", {sc::kComma, 0}},
    {ActionId::CursorUp, "CursorUp", {}},
    {ActionId::CursorDown, "CursorDown", {}},
    {ActionId::CursorLeft, "CursorLeft", {}},
    {ActionId::CursorRight, "CursorRight", {}},
    {ActionId::CursorRightClick, "CursorRightClick", {}},
    {ActionId::ChatAll, "ChatAll", {}},
    {ActionId::ChatSystem, "ChatSystem", {}},
    {ActionId::ChatReply, "ChatReply", {}},
    {ActionId::OpenControlWheel, "OpenControlWheel", {}},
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

ActionGroup action_group(ActionId action) {
    // The first row of each group, in group order.
    static constexpr std::uint16_t kFirstRows[] = {0, 29, 45, 79, 91, 104, 110, 118, 124, 137, 140, 146};
    const std::uint16_t row = static_cast<std::uint16_t>(action);
    std::uint8_t group = 0;
    for (std::uint8_t g = 0; g < std::size(kFirstRows); ++g)
        if (row >= kFirstRows[g]) group = g;
    return static_cast<ActionGroup>(group);
}

bool chord_held(const KeyChord& chord, std::span<const std::uint8_t> keyboard, std::uint16_t mod) {
    if (chord.scancode <= 0 || static_cast<std::size_t>(chord.scancode) >= keyboard.size()) return false;
    if (keyboard[static_cast<std::size_t>(chord.scancode)] == 0) return false;
    for (std::uint16_t group : {km::kShift, km::kCtrl, km::kAlt, km::kGui})
        if ((chord.mod & group) != 0 && (mod & group) == 0) return false;
    return (chord.mod & km::kAlt) != 0 || (mod & km::kAlt) == 0;
}

bool mouse_action_held(const BindingTable& table, ActionId action, std::uint32_t mouse_buttons) {
    if (slot(action) >= kActionCount) return false;
    for (std::uint8_t button : table.mouse_buttons[slot(action)])
        if ((mouse_buttons & platform::sdl::mouse_button_bit(button)) != 0) return true;
    return false;
}

bool controller_action_active(ActionId, int) { return false; }

const char* action_name(ActionId action) {
    for (const ActionInfo& info : kActionInfo)
        if (info.id == action) return info.name;
    return "";
}

BindingTable default_bindings() {
    BindingTable table;
    for (const ActionInfo& info : kActionInfo)
        for (const KeyChord& chord : {info.chord, info.secondary})
            if (chord.scancode != 0) table.keys[slot(info.id)].push_back(chord);
    return table;
}

BindingTable& active_bindings() {
    static BindingTable table = default_bindings();
    return table;
}

bool& allow_shared_bindings() {
    static bool allow = false;
    return allow;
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

std::int32_t key_event_keycode(const BindingTable& table, const platform::sdl::Event& event) {
    if (event.key.keyboard_id != platform::sdl::kVirtualKeyboardId) return event.key.key;
    const std::uint16_t raw = event.key.raw;
    if (raw >= kActionCount || table.keys[raw].empty()) return 0;
    const std::int32_t code = table.keys[raw].front().scancode;
    // The keys whose code is their character; any other key's code is its scancode | 1 << 30.
    if (code >= sc::kA && code <= sc::kZ) return 'a' + (code - sc::kA);
    if (code >= sc::k1 && code < sc::k0) return '1' + (code - sc::k1);
    if (code == sc::k0) return '0';
    if (code == sc::kLeftBracket) return '[';
    if (code == sc::kRightBracket) return ']';
    if (code == sc::kBackslash) return '\\';
    if (code == sc::kMinus) return '-';
    if (code == sc::kEquals) return '=';
    if (code == sc::kComma) return ',';
    if (code == sc::kPeriod) return '.';
    if (code == sc::kSlash) return '/';
    if (code == sc::kSpace) return ' ';
    if (code == sc::kReturn) return platform::sdl::keycode::kReturn;
    if (code == sc::kEscape) return platform::sdl::keycode::kEscape;
    if (code == sc::kBackspace) return platform::sdl::keycode::kBackspace;
    if (code == sc::kTab) return platform::sdl::keycode::kTab;
    return code | (1 << 30);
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
