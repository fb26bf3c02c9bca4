#include "game/universe/known_encounters.h"

#include <algorithm>

#include "game/npc/system_encounters.h"
#include "util/ascii.h"

namespace voidhaul::game {

std::vector<universe::KnownShip> known_encounter_ships(const std::vector<sectors::System>& systems) {
    std::vector<universe::KnownShip> out;
    for (ship_mods::StockShipType& type : encounter_ship_types(systems)) {
        out.push_back({std::move(type.type_key), std::move(type.ship_class)});
    }
    return out;
}

std::vector<std::string> known_pilot_templates(const std::vector<tre::Entry>& entries) {
    static constexpr std::string_view kFolder = "\\AIDS\\";
    static constexpr std::string_view kEnding = ".IFF";
    std::vector<std::string> out;
    for (const tre::Entry& entry : entries) {
        const std::string path = ascii::upper(entry.path);
        const std::size_t at = path.find(kFolder);
        if (at == std::string::npos) continue;
        std::string rest = path.substr(at + kFolder.size());
        // A rest of exactly ".IFF" is a file of that name, kept whole.
        if (rest.size() > kEnding.size() && rest.ends_with(kEnding)) rest.resize(rest.size() - kEnding.size());
        if (rest.empty() || rest.find('\\') != std::string::npos) continue;
        if (std::find(out.begin(), out.end(), rest) == out.end()) out.push_back(std::move(rest));
    }
    return out;
}

}  // namespace voidhaul::game
