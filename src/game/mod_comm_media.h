#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "formats/assets/shp.h"

// Comm faces that mods supply, kept by face id (1000 and up) once their background load
// has finished.
namespace voidhaul::game {

struct ModCommMedia {
    std::map<std::int32_t, std::vector<shp::Image>> faces;

    // The frames of a loaded mod face; null until it has loaded or when it has none.
    const std::vector<shp::Image>* face_frames(std::int32_t face_id) const;
};

}  // namespace voidhaul::game
