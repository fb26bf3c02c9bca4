#pragma once

#include <cstdint>

// Whether the client shows its launcher screen, goes straight to the game, or stops.
namespace voidhaul::launcher {

struct LauncherPolicyInputs {
    std::uint8_t game_data_found = 0;
    std::uint8_t launcher_requested = 0;  // --launcher
    std::uint8_t launcher_refused = 0;    // --no-launcher and the report switches
    std::uint8_t shift_held = 0;
    std::uint8_t show_launcher_setting = 0;
    std::uint8_t direct_start = 0;  // one positional argument, or a --connect address
    std::uint8_t skip_launcher_requested = 0;  // from the environment
};

inline constexpr int kShowLauncher = 0;
inline constexpr int kGoToGame = 1;
inline constexpr int kNoGameData = 2;

// First match wins: refused gives 1 with data and 2 without; no data, --launcher or Shift
// give 0; the environment's request or a direct start give 1; else 0 when ShowLauncher is on
// and 1 when it is off.
int decide_launcher(const LauncherPolicyInputs& inputs);

}  // namespace voidhaul::launcher
