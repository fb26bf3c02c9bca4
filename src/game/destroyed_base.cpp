#include "game/destroyed_base.h"

#include <algorithm>
#include <charconv>

namespace voidhaul::game {

std::optional<std::uint8_t> stock_base_code_of_key(const std::string& key) {
    constexpr std::string_view kPrefix = "base:#";
    if (key.size() <= kPrefix.size() || key.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    unsigned value = 0;
    const char* begin = key.data() + kPrefix.size();
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

bool mod_base_destroyed_now(const JumpRegistry&, const std::vector<DestroyedBase>& destroyed, const std::string& key) {
    if (key.empty()) return false;
    const std::string entry = "modbase:" + key;
    return std::any_of(destroyed.begin(), destroyed.end(), [&](const DestroyedBase& d) { return d.base == entry; });
}

}  // namespace voidhaul::game
