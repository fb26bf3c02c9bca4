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

}  // namespace voidhaul::screens
