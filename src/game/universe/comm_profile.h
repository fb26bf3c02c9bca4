#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The comm profile record that the universe model's nav points carry. It is declared here, below
// the mod readers, so the universe model needs nothing of src/mods; the mod readers fill it.
namespace voidhaul::comm_profile_mods {

// One media file of a mod.
struct CommMediaFile {
    std::string path;
};

// A voice clip: one file for every language, or one per language; neither means unvoiced.
struct CommClip {
    CommMediaFile all_languages;
    std::vector<std::pair<std::string, CommMediaFile>> per_language;

    bool has_clip() const { return !all_languages.path.empty() || !per_language.empty(); }
};

// A base's comm profile. The jump registry reads only the deny block's distance.
struct CommProfile {
    struct Deny {
        std::optional<std::int32_t> hostiles_within;  // refuse landing while hostiles are this near
    };
    Deny deny;
};

}  // namespace voidhaul::comm_profile_mods
