#pragma once

#include <vector>

namespace voidhaul::game {

struct HullProfile {
    const char* appearance_name = "";  // APPEARNC\<name>.IFF
};

namespace detail {

struct HullProfileRegistry {
    std::vector<HullProfile> profiles;  // the stock profiles first, in stock hull order
};

// The four stock player hulls, hull index 0 to 3.
std::vector<HullProfile> stock_hull_profiles();

// The process-wide registry, built on first use.
HullProfileRegistry& hull_profile_registry();

}  // namespace detail

}  // namespace voidhaul::game
