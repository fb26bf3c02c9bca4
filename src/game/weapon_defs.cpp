#include "game/weapon_defs.h"

namespace voidhaul::weapons_mods {

std::string display_name(const std::vector<std::pair<std::string, std::string>>& names, std::string_view language) {
    for (const auto& [lang, text] : names) {
        if (!lang.empty() && lang == language) return text;
    }
    for (const auto& [lang, text] : names) {
        if (lang.empty()) return text;
    }
    for (const auto& [lang, text] : names) {
        if (lang == "en") return text;
    }
    return names.empty() ? std::string() : names.front().second;
}

}  // namespace voidhaul::weapons_mods
