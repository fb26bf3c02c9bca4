#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/events.h"

// Input actions and their bindings: every key the game reacts to is tested through an action,
// never as a fixed key. The controller actions reach the game as virtual key events (keyboard
// id kVirtualKeyboardId) that carry the action's code in `raw`.
namespace voidhaul::input {

// The row of the action in the action table; kActionCount means none.
enum class ActionId : std::uint16_t {
    AxisPitch = 0,
    AxisYaw,
    AxisRoll,
    AxisThrottle,
    PitchNoseDown,
    PitchNoseUp,
    YawLeft,
    YawRight,
    RollLeft,
    RollRight,
    ThrottleUp,
    ThrottleDown,
    ThrottleZero,
    ThrottleFull,
    Afterburner,
    Autopilot,
    Jump,
    Land,
    JettisonCargo,
    SelfDestruct,
    Pause,
    WingAttackTarget,
    WingHelpMe,
    WingBreakAttack,
    WingFormUp,
    WingStatus,
    WingReturnToBase,
    WingRadioSilence,
    TauntTarget,
    FireGuns,
    FireOrdnance,
    CycleGuns,
    CycleOrdnance,
    CycleOrdnanceBack,
    DeployCountermeasure,
    GunGroup1,
    GunGroup2,
    GunGroup3,
    GunGroup4,
    GunGroup5,
    GunGroup6,
    GunGroup7,
    GunGroup8,
    ShieldsDown,
    ShieldsUp,
    CycleTarget,
    ToggleItts,
    TargetLock,
    ViewObjectFraming,
    MfdCycleLeft,
    MfdCycleRight,
    MfdPageComm,
    MfdPageWeapons,
    MfdPageDamage,
    MfdPageCargo,
    MfdPageDestination,
    MfdPageTarget,
    MfdPageViewObject,
    ManifestDigit1,
    ManifestDigit2,
    ManifestDigit3,
    ManifestDigit4,
    ManifestDigit5,
    ManifestDigit6,
    ManifestDigit7,
    ManifestDigit8,
    ManifestDigit9,
    ManifestDigit10,
    ManifestBack,
    CommMenu1,
    CommMenu2,
    CommMenu3,
    CommMenu4,
    CommMenu5,
    CommMenu6,
    CommMenu7,
    CommMenu8,
    CommMenu9,
    CommMenu10,
    ViewFront,
    ViewLeft,
    ViewRight,
    ViewBack,
    ViewTurret1,
    ViewTurret2,
    ViewMissileCamera,
    ViewChase,
    ViewTheater,
    ViewThirdPerson,
    HideCockpit,
    ToggleHud,
    NavMap,
    NavMapWalkUp,
    NavMapWalkDown,
    NavMapWalkLeft,
    NavMapWalkRight,
    NavMapHome,
    NavMapPrevious,
    NavMapQuadrant,
    NavMapBack,
    NavMapMissions,
    NavMapNavInfo,
    NavPlotRoute,
    NavPlotMissionRoute,
    ConversationSkipLine,
    ConversationSkipToPrompt,
    ConversationAccept,
    ConversationReject,
    ConversationSwitchAnswer,
    CutsceneAbort,
    MissionComputer,
    Options,
    ControlsSettings,
    FleetSelector,
    NotificationCenter,
    ModShipDealer,
    SceneNextRegion,
    ScenePreviousRegion,
    CursorUp,
    CursorDown,
    CursorLeft,
    CursorRight,
    CursorClick,
    CursorRightClick,
    McSave,
    McLoad,
    McMissions,
    McFin,
    McMan,
    McUp,
    McDown,
    McPower,
    McPageUp,
    McPageDown,
    McHome,
    McEnd,
    McDelete,
    ChatAll,
    ChatSystem,
    ChatReply,
    Fullscreen,
    Quit,
    QuitToTitle,
    AviCapture,
    AlwaysOnTop,
    OpenControlWheel,
    CrtToggle,
    ClickRegionOverlay,
    AlphaDiscoverCutscene,
};
inline constexpr std::size_t kActionCount = 149;

// The action's settings-key name ("Fullscreen", "McPower" ...); "" for an unknown code.
const char* action_name(ActionId action);

// The heading an action is listed under in the controls window.
enum class ActionGroup : std::uint8_t {
    Flight,
    Weapons,
    TargetingMfd,
    Views,
    NavigationMap,
    ConversationsCutscenes,
    BaseMenus,
    Pointer,
    MissionComputer,
    Chat,
    System,
    Developer,
};
// By the action's row; an unknown action is counted with Developer.
ActionGroup action_group(ActionId action);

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
// "AllowSharedBindings": the controls window may give one input to competing actions.
bool& allow_shared_bindings();

// The key and held modifiers trigger the action: the scancode is bound to it with matching
// modifiers.
bool key_event_is(const BindingTable& table, ActionId action, std::int32_t scancode, std::uint16_t mod);
// A virtual event's code carries the action.
bool virtual_event_has_action(std::uint16_t raw, ActionId action);
// A key event triggers the action: a virtual event by its code, any other through the active
// bindings.
bool key_event_is(ActionId action, const platform::sdl::Event& event);

// The chord's key is down with its modifier groups held; extra Ctrl or Shift do not stop it,
// an extra Alt does. An unbound chord or an empty keyboard state is never held.
bool chord_held(const KeyChord& chord, std::span<const std::uint8_t> keyboard, std::uint16_t mod);
// A mouse button bound to the action is held (mask bit n-1 for button n).
bool mouse_action_held(const BindingTable& table, ActionId action, std::uint32_t mouse_buttons);
// No controller is opened yet, so no controller holds an action.
bool controller_action_active(ActionId action, int controller);

// The key code of a press; a virtual event stands for the key of its action's first bound
// chord (0 when it has none).
std::int32_t key_event_keycode(const BindingTable& table, const platform::sdl::Event& event);

struct MouseInput {
    bool down = false;
    std::uint8_t button = 0;
};
// Posts a virtual key event for each action bound to the mouse button.
void post_mouse_actions(MouseInput input);
// Turns controller input into virtual key events for the next frame's event loop.
void controller_actions_poll();

// The flight's own actions in the order a press is offered to them.
inline constexpr std::array<ActionId, 14> kFlightPressOrder{
    ActionId::Pause,           ActionId::SelfDestruct,     ActionId::Jump,          ActionId::Land,
    ActionId::Autopilot,       ActionId::JettisonCargo,    ActionId::WingAttackTarget, ActionId::WingHelpMe,
    ActionId::WingBreakAttack, ActionId::WingFormUp,       ActionId::WingStatus,    ActionId::WingReturnToBase,
    ActionId::WingRadioSilence, ActionId::TauntTarget};

}  // namespace voidhaul::input
