#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul::sectors {
struct System;
}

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

// "base:#" and the code in decimal, without leading zeros.
std::string destroyed_stock_base_key(std::uint8_t code);
// The code of a "base:#<code>" key; nothing for any other key (leading zeros included).
std::optional<std::uint8_t> stock_base_code_of_key(const std::string& key);
bool base_destroyed(const std::vector<DestroyedBase>& destroyed, const std::string& key);
// True when the list marks the mod base ("<system key>#<nav key>") destroyed and the universe
// in effect still makes it destructible; a listed base that no longer is counts as standing.
bool mod_base_destroyed_now(const JumpRegistry& registry, const std::vector<DestroyedBase>& destroyed,
                            const std::string& key);
// Whether a server's destroyed list holds the record: by record index (0-254) or by the
// record's stock base code. The list comes from the network: any index is answered.
bool session_record_destroyed(const sectors::System& system, int record_index, bool by_index,
                              const std::vector<std::uint8_t>& destroyed);

}  // namespace voidhaul::game
