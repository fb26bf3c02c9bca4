#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ship_frame_set.h"

// The ship mods in effect as the universe model sees them: the variants and what they fly as.
namespace voidhaul::ship_mods {

struct ShipVariant {
    std::string key;  // "<mod>/<key>"
    std::string ship_class;  // the stock class whose look and appearance file it takes
    std::string base_craft;  // the craft name its kills are credited under
    // Each may be null; `burn` is used only together with `views`.
    std::shared_ptr<const ShipFrameSet> views;
    std::shared_ptr<const ShipFrameSet> burn;
    std::shared_ptr<const ShipFrameSet> mfd_target;
};

struct ShipMods {
    std::vector<ShipVariant> variants;  // in load order
};

}  // namespace voidhaul::ship_mods
