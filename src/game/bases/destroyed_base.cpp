#include "game/bases/destroyed_base.h"

#include <algorithm>
#include <charconv>

#include "formats/tables/sectors.h"
#include "game/universe/mod_base.h"

namespace voidhaul::game {

std::string destroyed_stock_base_key(std::uint8_t code) { return "base:#" + std::to_string(code); }

std::optional<std::uint8_t> stock_base_code_of_key(const std::string& key) {
    constexpr std::string_view kPrefix = "base:#";
    if (key.size() <= kPrefix.size() || key.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    unsigned value = 0;
    const char* begin = key.data() + kPrefix.size();
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || value > 255) return std::nullopt;
    // Keys compare byte for byte: "base:#09" is no key of base 9.
    if (*begin == '0' && end - begin > 1) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

bool base_destroyed(const std::vector<DestroyedBase>& destroyed, const std::string& key) {
    return std::any_of(destroyed.begin(), destroyed.end(), [&key](const DestroyedBase& d) { return d.base == key; });
}

bool mod_base_destroyed_now(const JumpRegistry& registry, const std::vector<DestroyedBase>& destroyed,
                            const std::string& key) {
    if (destroyed.empty() || !base_destroyed(destroyed, "modbase:" + key)) return false;
    const std::optional<ModBase> base = resolve_mod_base(registry, key);
    return base && base->nav_point.destructible.has_value();
}

bool session_record_destroyed(const sectors::System& system, int record_index, bool by_index,
                              const std::vector<std::uint8_t>& destroyed) {
    if (record_index < 0 || static_cast<std::size_t>(record_index) >= system.bases.size()) return false;
    if (by_index && record_index > 254) return false;
    const std::uint8_t value =
        by_index ? static_cast<std::uint8_t>(record_index) : system.bases[static_cast<std::size_t>(record_index)].code;
    return std::find(destroyed.begin(), destroyed.end(), value) != destroyed.end();
}

}  // namespace voidhaul::game
