#include "sim/encounter_ship_types.h"

#include <set>

#include "util/ascii.h"

namespace voidhaul::game {

std::vector<std::pair<std::string, std::string>> encounter_ship_types(const std::vector<sectors::System>& systems) {
    std::vector<std::pair<std::string, std::string>> out;
    std::set<std::pair<std::string, std::string>> seen;
    for (const sectors::System& system : systems) {
        for (const sectors::WandRecord& wander : system.wanders) {
            std::pair<std::string, std::string> pair{ascii::upper(wander.variant), ascii::upper(wander.ship_class)};
            if (seen.insert(pair).second) out.push_back(std::move(pair));
        }
    }
    return out;
}

}  // namespace voidhaul::game
