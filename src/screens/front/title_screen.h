#pragma once

#include <cstdint>
#include <vector>

#include "formats/archive/pak.h"
#include "render/cpu_screen.h"
#include "screens/scene/click_actions.h"

// The title menu: its picture from the stock option art and its four buttons.
namespace voidhaul::screens {

inline constexpr std::int32_t kTitlePictureIndex = 181;
inline constexpr std::size_t kTitlePalette = 39;

// The picture of OPTSHPS.PAK leaf 181 in OPTPALS.PAK palette 39, placed where its own origin
// puts it, and the buttons New Game (its value the first screen), Load (screen 11), the second
// screen's button and Quit. Throws std::runtime_error naming the missing leaf or palette.
CpuScreen build_title_screen(const std::vector<pak::Leaf>& shapes, const std::vector<pak::Leaf>& palettes,
                             std::int32_t first_screen, std::int32_t second_screen);

}  // namespace voidhaul::screens
