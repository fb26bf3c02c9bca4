#pragma once

#include <cstdint>
#include <string>

// What the dealer-items mods see of a base: base selectors pick dealer rules by it.
namespace voidhaul::shipstuff_mods {

struct DealerBase {
    std::int32_t code = -1;  // stock base code; -1 for a base of an added system
    std::string name;
    bool repair_only = false;

    bool operator==(const DealerBase&) const = default;
};

}  // namespace voidhaul::shipstuff_mods
