#pragma once

#include <array>
#include <vector>

namespace voidhaul::screens {

// The picture of one body of the star system, as far as the flight screen frames it.
struct SpaceBodyPicture {
    bool present = false;
    std::array<float, 2> size{};  // pixels
    std::array<float, 2> centre{};
};

// The planets, bases and stars of the current system, by body index.
struct SystemSpaceBodies {
    std::vector<SpaceBodyPicture> bodies;
};

}  // namespace voidhaul::screens
