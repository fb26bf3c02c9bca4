#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/events.h"

// Input actions and their bindings: every key the game reacts to is tested through an action,
// never as a fixed key. The controller actions reach the game as virtual key events (keyboard
// id kVirtualKeyboardId) that carry the action's code in `raw`.
namespace voidhaul::input {

// The ids are those of the settings file's order and the controller bindings (149 actions,
// sorted by group).
enum class ActionId : std::uint16_t {
    // Flight
    AxisPitch = 0, AxisYaw, AxisRoll, AxisThrottle, PitchNoseDown, PitchNoseUp, YawLeft, YawRight, RollLeft, RollRight,
    ThrottleUp, ThrottleDown, ThrottleZero, ThrottleFull, Afterburner, Autopilot, Jump, Land, JettisonCargo,
    SelfDestruct, Pause, WingAttackTarget, WingHelpMe, WingBreakAttack, WingFormUp, WingStatus, WingReturnToBase,
    WingRadioSilence, TauntTarget,
    // Weapons
    FireGuns, FireOrdnance, CycleGuns, CycleOrdnance, CycleOrdnanceBack, DeployCountermeasure, GunGroup1, GunGroup2,
    GunGroup3, GunGroup4, GunGroup5, GunGroup6, GunGroup7, GunGroup8, ShieldsDown, ShieldsUp,
    // Targeting and MFD
    CycleTarget, ToggleItts, TargetLock, ViewObjectFraming, MfdCycleLeft, MfdCycleRight, MfdPageComm,
    MfdPageWeapons, MfdPageDamage, MfdPageCargo, MfdPageDestination, MfdPageTarget, MfdPageViewObject,
    ManifestDigit1, ManifestDigit2, ManifestDigit3, ManifestDigit4, ManifestDigit5, ManifestDigit6, ManifestDigit7,
    ManifestDigit8, ManifestDigit9, ManifestDigit10, ManifestBack, CommMenu1, CommMenu2, CommMenu3, CommMenu4,
    CommMenu5, CommMenu6, CommMenu7, CommMenu8, CommMenu9, CommMenu10,
    // Views
    ViewFront, ViewLeft, ViewRight, ViewBack, ViewTurret1, ViewTurret2, ViewMissileCamera, ViewChase, ViewTheater,
    ViewThirdPerson, HideCockpit, ToggleHud,
    // Navigation map
    NavMap, NavMapWalkUp, NavMapWalkDown, NavMapWalkLeft, NavMapWalkRight, NavMapHome, NavMapPrevious,
    NavMapQuadrant, NavMapBack, NavMapMissions, NavMapNavInfo, NavPlotRoute, NavPlotMissionRoute,
    // Conversations and cut-scenes
    ConversationSkipLine, ConversationSkipToPrompt, ConversationAccept, ConversationReject,
    ConversationSwitchAnswer, CutsceneAbort,
    // Base and menus
    MissionComputer, Options, ControlsSettings, FleetSelector, NotificationCenter, ModShipDealer, SceneNextRegion,
    ScenePreviousRegion,
    // Pointer
    CursorUp, CursorDown, CursorLeft, CursorRight, CursorClick, CursorRightClick,
    // Mission computer
    McSave, McLoad, McMissions, McFin, McMan, McUp, McDown, McPower, McPageUp, McPageDown, McHome, McEnd, McDelete,
    // Chat
    ChatAll, ChatSystem, ChatReply,
    // System
    Fullscreen, Quit, QuitToTitle, AviCapture, AlwaysOnTop, OpenControlWheel,
    // Developer (fixed)
    CrtToggle, ClickRegionOverlay, AlphaDiscoverCutscene,
};
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(ActionId::AlphaDiscoverCutscene) + 1;
static_assert(kActionCount == 149);

// The action's settings-key name ("Fullscreen", "McPower" ...); "" for an unknown code.
const char* action_name(ActionId action);

// A key with the modifier groups (Shift, Ctrl, Alt, Gui) that must be held with it.
struct KeyChord {
    std::int32_t scancode = 0;
    std::uint16_t mod = 0;  // keymod bits; either side of a group stands for the group
};

// Every modifier group is held exactly when the chord asks for it (lock keys do not count).
bool modifiers_match(std::uint16_t chord_mod, std::uint16_t held);

struct BindingTable {
    std::array<std::vector<KeyChord>, kActionCount> keys;
    std::array<std::vector<std::uint8_t>, kActionCount> mouse_buttons;
};

// The process-wide table, with the default bindings until the settings change it.
BindingTable& active_bindings();
BindingTable default_bindings();

// The key and held modifiers trigger the action: the scancode is bound to it with matching
// modifiers.
bool key_event_is(const BindingTable& table, ActionId action, std::int32_t scancode, std::uint16_t mod);
// A virtual event's code carries the action.
bool virtual_event_has_action(std::uint16_t raw, ActionId action);
// A key event triggers the action: a virtual event by its code, any other through the active
// bindings.
bool key_event_is(ActionId action, const platform::sdl::Event& event);

struct MouseInput {
    bool down = false;
    std::uint8_t button = 0;
};
// Posts a virtual key event for each action bound to the mouse button.
void post_mouse_actions(MouseInput input);
// Turns controller input into virtual key events for the next frame's event loop.
void controller_actions_poll();

}  // namespace voidhaul::input
