#pragma once

#include <string>
#include <vector>

// The ship mods in effect as the universe model sees them: the variants and what they fly as.
namespace voidhaul::ship_mods {

struct ShipVariant {
    std::string key;  // "<mod>/<key>"
    std::string ship_class;
    std::string model;  // the model reference of its 3D model, relative to the mod's folder
    bool model_first = false;  // the model is tried before the hull's pack model
    bool model_flag = false;   // used when model_first is clear
    bool own_frames = false;   // brings sprite frames of its own; else the hull shows stock art
};

struct ShipMods {
    std::vector<ShipVariant> variants;  // in load order
};

}  // namespace voidhaul::ship_mods
