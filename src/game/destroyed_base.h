#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul::game {

// One entry of the session's destroyed-base list. The key is "modbase:<system>#<nav>" for a
// universe-mod base or planet, "base:#<code>" for a stock base on a host ship; compared byte
// for byte.
struct DestroyedBase {
    std::string base;
    std::optional<std::uint32_t> landings_left;  // absent: never comes back

    bool operator==(const DestroyedBase&) const = default;
};

class JumpRegistry;

// The code of a "base:#<code>" key; nothing for any other key.
std::optional<std::uint8_t> stock_base_code_of_key(const std::string& key);
// True when the list marks the mod base ("<system key>#<nav key>") destroyed.
bool mod_base_destroyed_now(const JumpRegistry& registry, const std::vector<DestroyedBase>& destroyed,
                            const std::string& key);

}  // namespace voidhaul::game
