#pragma once

#include <string>
#include <vector>

// The ship mods in effect as the universe model sees them: the variants and what they fly as.
namespace voidhaul::ship_mods {

struct ShipVariant {
    std::string key;  // "<mod>/<key>"
    std::string ship_class;
};

struct ShipMods {
    std::vector<ShipVariant> variants;  // in load order
};

}  // namespace voidhaul::ship_mods
