#pragma once

#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "formats/archive/tre.h"
#include "game/mod_records/ship_mods.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_context.h"
#include "game/universe/universe_mod_sources.h"

// The contexts the universe-mod readers take, gathered from the stock archive and the
// session. Client and server build identical contexts from identical inputs.
//
// Every function that reads archive members lets the exception of tre::extract through (a
// packed member lying outside the archive image); absent members are skipped.
namespace voidhaul::game {

// Borrowed for the length of a call.
struct UniverseArchiveInputs {
    const std::vector<tre::Entry>& entries;
    const std::vector<unsigned char>& archive;
    const std::vector<sectors::System>& systems;  // the stock star systems
    bool expansion = false;
};

struct SessionUniverseInputs : UniverseArchiveInputs {
    const ship_mods::ShipMods* ship_mods = nullptr;
    bool builtin_content = false;
    std::string language;  // empty on the server
    const std::vector<universe::KnownInterior>* interiors = nullptr;
};

universe::UniverseModsContext archive_universe_context(const UniverseArchiveInputs& inputs);
universe::UniverseModsContext session_universe_context(const SessionUniverseInputs& inputs);
universe::UniverseMods load_session_universe(const universe::UniverseModSources& sources,
                                             const SessionUniverseInputs& inputs, universe::UniverseData& universe);
universe::BasesModContext session_bases_context(const UniverseArchiveInputs& inputs,
                                                const ship_mods::ShipMods* ship_mods);

// The names of the stock base records, sorted byte-wise, each once, none empty.
std::vector<std::string> stock_base_appearances(const std::vector<sectors::System>& systems);

}  // namespace voidhaul::game
