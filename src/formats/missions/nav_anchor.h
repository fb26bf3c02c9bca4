#pragma once

#include <cstdint>
#include <string>

namespace voidhaul::misntext {

// A nav point that mission texts and the random mission generator can name.
struct NavAnchor {
    std::uint8_t system = 0;  // flight index
    std::uint8_t nav = 0;     // nav number
    std::uint8_t claim = 0;   // claim number
    bool hosts_base = false;
    std::uint8_t base = 0;       // base code
    std::int32_t base_type = 0;  // category, 0 none
    std::string key;             // "<system key>#<nav key>", or empty
    std::string name;

    bool operator==(const NavAnchor&) const = default;
};

}  // namespace voidhaul::misntext
