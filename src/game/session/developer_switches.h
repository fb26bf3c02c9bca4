#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The stock game's developer switches of the command line: "-K" skips the intro, "-B<n>"
// starts at base n, "-D<n>" starts with n credits.
namespace voidhaul::game {

struct DeveloperSwitches {
    bool skip_intro = false;
    std::optional<std::int64_t> start_base;
    std::optional<std::int64_t> start_credits;
};

// True when the argument is one of the switches (at least two characters, '-', then K, B or D
// in either case); its number is the rest read as a signed decimal after leading blanks, 0
// without digits, saturating at the 64-bit limits.
bool parse_developer_switch(std::string_view argument, DeveloperSwitches& switches);

}  // namespace voidhaul::game
