#pragma once

#include <cstdint>
#include <optional>

// The comm profile record that the universe model's nav points carry. It is declared here, below
// the mod readers, so the universe model needs nothing of src/mods; the mod readers fill it.
namespace voidhaul::comm_profile_mods {

// A base's comm profile. The jump registry reads only the deny block's distance.
struct CommProfile {
    struct Deny {
        std::optional<std::int32_t> hostiles_within;  // refuse landing while hostiles are this near
    };
    Deny deny;
};

}  // namespace voidhaul::comm_profile_mods
