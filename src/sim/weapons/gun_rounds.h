#pragma once

#include <cstdint>
#include <string>

namespace voidhaul::sim {

// The rounds a ship carries for one kind of ammunition: every mount whose gun type has this
// ammunition key draws on the one record.
struct GunRounds {
    std::string key;
    std::int32_t rounds = 0;

    bool operator==(const GunRounds&) const = default;
};

}  // namespace voidhaul::sim
