#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/cpu_screen.h"
#include "screens/base/interior_scenes.h"

// The base screens start-up builds from the stock scene file: the ten launch pads (screens 1
// to 10) and the interiors (screens 12 on), each built once on the CPU and uploaded later.
// Screens that are not built here (the title, the mission computer) stay empty placeholders,
// so every screen keeps its number.
namespace voidhaul::screens {

struct StockSceneScreens {
    std::vector<CpuScreen> screens;                       // 0 to the last interior
    std::vector<std::optional<CpuPadShips>> pad_ships;    // one entry per screen
    std::unordered_map<std::int32_t, std::int32_t> scene_to_screen;
    std::vector<scene::Scene> scenes;
};

// Reads OPTIONS.IFF, OPTSHPS.PAK and OPTPALS.PAK and builds every pad and interior screen.
// Nothing here ends start-up: an unreadable file leaves its part empty, and a missing or
// unusable scene leaves an empty screen in its place, each with a log line.
StockSceneScreens build_stock_scene_screens(std::span<const std::uint8_t> options,
                                            std::span<const std::uint8_t> option_shapes,
                                            std::span<const std::uint8_t> option_palettes, bool expansion);

}  // namespace voidhaul::screens
