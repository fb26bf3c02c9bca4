#include "game/fitting/dealer_bases.h"

#include "formats/saves/savegame_bases.h"

namespace voidhaul::shipstuff_mods {

std::int32_t faction_for_race(std::uint8_t race) {
    if (race <= 5) return race;
    return race == 8 ? 6 : -1;
}

std::vector<DealerBase> dealer_bases_from_sectors(const std::vector<sectors::System>& systems, bool expansion) {
    std::vector<DealerBase> out;
    for (int code = 0; code <= 255; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const char* name = savegame::base_name(byte, expansion);
        if (name == nullptr) continue;
        DealerBase base;
        base.code = code;
        base.name = name;
        base.type = savegame::base_type(byte, expansion);
        if (const char* quadrant = savegame::quadrant_name_for_base(byte, expansion)) base.quadrant = quadrant;
        if (systems.empty()) {
            if (const char* system = savegame::system_name_for_base(byte, expansion)) base.system = system;
            out.push_back(std::move(base));
            continue;
        }
        for (const sectors::System& system : systems) {
            bool found = false;
            for (const sectors::BaseRecord& record : system.bases) found = found || record.code == byte;
            if (!found) continue;
            base.system = sectors::display_name(system);
            base.faction = faction_for_race(system.race[0]);
            base.faction2 = faction_for_race(system.race[1]);
            out.push_back(std::move(base));
            break;
        }
    }
    return out;
}

}  // namespace voidhaul::shipstuff_mods
