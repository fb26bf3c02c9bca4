#include "game/universe/session_universe.h"

#include <algorithm>

#include "formats/saves/savegame_bases.h"
#include "game/fitting/dealer_bases.h"
#include "game/universe/known_encounters.h"
#include "game/universe/plot_bases.h"

namespace voidhaul::game {

namespace {

// The codes the save files name: 0-59, and 60 for the expansion's own base.
constexpr int kLastBaseCode = 60;

std::vector<universe::RealBaseName> real_base_names(bool expansion) {
    std::vector<universe::RealBaseName> out;
    for (int code = 0; code <= kLastBaseCode; ++code) {
        const char* name = savegame::base_name(static_cast<std::uint8_t>(code), expansion);
        if (name != nullptr && *name != '\0') out.push_back({static_cast<std::uint8_t>(code), name});
    }
    return out;
}

std::vector<universe::KnownHostShip> host_ships_of(const ship_mods::ShipMods* ship_mods) {
    std::vector<universe::KnownHostShip> out;
    if (ship_mods == nullptr) return out;
    for (const ship_mods::ShipVariant& variant : ship_mods->variants) out.push_back(universe::known_host_ship(variant));
    return out;
}

}  // namespace

std::vector<std::string> stock_base_appearances(const std::vector<sectors::System>& systems) {
    std::vector<std::string> out;
    for (const sectors::System& system : systems) {
        for (const sectors::BaseRecord& base : system.bases) {
            if (!base.name.empty()) out.push_back(base.name);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

universe::UniverseModsContext archive_universe_context(const UniverseArchiveInputs& inputs) {
    universe::UniverseModsContext context;
    context.real_bases = real_base_names(inputs.expansion);
    context.known_ships = known_encounter_ships(inputs.systems);
    context.pilot_templates = known_pilot_templates(inputs.entries);
    context.base_appearances = stock_base_appearances(inputs.systems);
    context.dealer_bases = shipstuff_mods::dealer_bases_from_sectors(inputs.systems, inputs.expansion);
    context.plot_bases = plot_bases(inputs.entries, inputs.archive);
    return context;
}

universe::UniverseModsContext session_universe_context(const SessionUniverseInputs& inputs) {
    universe::UniverseModsContext context = archive_universe_context(inputs);
    context.builtin_content = inputs.builtin_content;
    context.language = inputs.language;
    if (inputs.ship_mods != nullptr) {
        for (const ship_mods::ShipVariant& variant : inputs.ship_mods->variants) {
            context.known_ships.push_back({variant.key, variant.ship_class});
        }
        context.host_ships = host_ships_of(inputs.ship_mods);
    }
    if (inputs.interiors != nullptr) context.interiors = *inputs.interiors;
    return context;
}

universe::UniverseMods load_session_universe(const universe::UniverseModSources& sources,
                                             const SessionUniverseInputs& inputs, universe::UniverseData& universe) {
    return universe::load_universe_mods(sources, session_universe_context(inputs), universe);
}

universe::BasesModContext session_bases_context(const UniverseArchiveInputs& inputs,
                                                const ship_mods::ShipMods* ship_mods) {
    universe::BasesModContext context;
    context.dealer_bases = shipstuff_mods::dealer_bases_from_sectors(inputs.systems, inputs.expansion);
    context.plot_bases = plot_bases(inputs.entries, inputs.archive);
    context.host.host_ships = host_ships_of(ship_mods);
    context.host.pilot_templates = known_pilot_templates(inputs.entries);
    context.host.base_appearances = stock_base_appearances(inputs.systems);
    return context;
}

}  // namespace voidhaul::game
