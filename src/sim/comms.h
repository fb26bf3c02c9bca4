#pragma once

#include <string>
#include <string_view>
#include <vector>

// In-flight comms data: the comm profiles of the pilots the missions cast, found by key.
namespace voidhaul::sim::comms {

struct CommProfile {
    std::string key;
    std::string display;  // the name shown for the pilot
};

struct CommData {
    std::vector<CommProfile> profiles;

    // The first profile whose key equals `key` ignoring ASCII letter case; null when none.
    const CommProfile* find(std::string_view key) const;
};

}  // namespace voidhaul::sim::comms
