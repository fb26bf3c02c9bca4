#include "game/session/developer_switches.h"

#include <limits>

#include "util/ascii.h"

namespace voidhaul::game {

namespace {

std::int64_t number_of(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Accumulated as a negative number, which reaches the lowest value without overflow.
    std::int64_t value = 0;
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (value < (kLowest + digit) / 10) {
            value = kLowest;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == kLowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

}  // namespace

bool parse_developer_switch(std::string_view argument, DeveloperSwitches& switches) {
    if (argument.size() < 2 || argument[0] != '-') return false;
    const std::string_view rest = argument.substr(2);
    switch (ascii::to_upper(argument[1])) {
        case 'K': switches.skip_intro = true; return true;
        case 'B': switches.start_base = number_of(rest); return true;
        case 'D': switches.start_credits = number_of(rest); return true;
        default: return false;
    }
}

}  // namespace voidhaul::game
