#pragma once

#include <cstdint>

#include "input/debug_overlay.h"
#include "platform/sdl/window.h"
#include "render/gpu/gpu.h"

// The launcher screen, run in the game window with its own event loop before the game starts.
namespace voidhaul::launcher {

struct LauncherContext {
    gpu::Device* device = nullptr;
    platform::sdl::Window* window = nullptr;
    DebugOverlay* debug_overlay = nullptr;
    std::uint8_t developer_switch_given = 0;  // -K, -B<n> or -D<n> on the command line
    std::uint8_t callsign_given = 0;
};

inline constexpr int kLauncherPlay = 0;
inline constexpr int kLauncherLeave = 1;
inline constexpr int kLauncherRelaunch = 2;

// 0 when the player presses play, 2 when the launcher asks for a relaunch, another value
// when the player leaves. The screen is not built yet: it logs that and answers the stand-in
// answer (leave, unless changed).
int run_launcher(const LauncherContext& context);
void set_stand_in_answer(int answer);

}  // namespace voidhaul::launcher
