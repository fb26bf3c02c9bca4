#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace voidhaul::game {

// One entry of the session's destroyed-base list. The key is "modbase:<system>#<nav>" for a
// universe-mod base or planet, "base:#<code>" for a stock base on a host ship; compared byte
// for byte.
struct DestroyedBase {
    std::string base;
    std::optional<std::uint32_t> landings_left;  // absent: never comes back

    bool operator==(const DestroyedBase&) const = default;
};

}  // namespace voidhaul::game
