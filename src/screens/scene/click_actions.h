#pragma once

#include <cstdint>

// The actions a click region carries: the scene builders write them and the click handler
// dispatches on them, so both read the numbers from here.
namespace voidhaul::screens {

inline constexpr std::int32_t kSceneLinkAction = 0;           // go to the region's screen
inline constexpr std::int32_t kSceneLaunchAction = 7;         // take the ship out of the pad
inline constexpr std::int32_t kGuildActivationAction = 33;    // switch a guild board on
inline constexpr std::int32_t kMidgameLinkAction = 46;        // play the gameflow midgame
inline constexpr std::int32_t kSceneHullPurchaseAction = 47;  // buy the hull of the parameter
inline constexpr std::int32_t kShipDealerAction = 48;         // open the ship dealer's list
inline constexpr std::int32_t kSceneClickScriptAction = 51;   // run the record's click script (talk, too)

// The menu screens' regions (the title menu, the mission computer and the options screen),
// acted on when the left button is released over them.
inline constexpr std::int32_t kMenuNavigate = 0;          // go to the screen of the value
inline constexpr std::int32_t kMenuSaveListUp = 1;
inline constexpr std::int32_t kMenuSaveListDown = 2;
inline constexpr std::int32_t kMenuPickSave = 3;          // the save of the value's row
inline constexpr std::int32_t kMenuLoad = 4;
inline constexpr std::int32_t kMenuSave = 5;
inline constexpr std::int32_t kMenuNewGame = 6;
inline constexpr std::int32_t kMenuQuit = 14;
inline constexpr std::int32_t kMenuToggleComputer = 15;
inline constexpr std::int32_t kMenuComputerPage = 16;     // the page of the value
inline constexpr std::int32_t kMenuPilotNameField = 18;
inline constexpr std::int32_t kMenuCallsignField = 19;
inline constexpr std::int32_t kMenuCancelOptions = 25;
inline constexpr std::int32_t kMenuCalibrateJoystick = 26;

}  // namespace voidhaul::screens
