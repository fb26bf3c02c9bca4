#pragma once

#include <cstdint>
#include <string>

namespace voidhaul::misntext {

// A nav point that mission texts and the random mission generator can name.
struct NavAnchor {
    std::uint8_t system = 0;  // flight index
    std::uint8_t nav_number = 0;
    std::uint8_t sphere_tag = 0;
    bool is_base = false;
    std::uint8_t base_code = 0;
    std::int32_t base_type = 0;  // category, 0 none
    std::string nav_key;         // "<system key>#<nav key>", or empty
    std::string nav_name;

    bool operator==(const NavAnchor&) const = default;
};

}  // namespace voidhaul::misntext
