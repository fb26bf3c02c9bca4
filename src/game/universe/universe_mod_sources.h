#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_context.h"
#include "game/universe/universe_mod_records.h"

namespace voidhaul::universe {

enum class UniverseModKind : int {
    factions = 0,
    sectors = 1,
    systems = 2,
    navpoints = 3,
    zones = 4,
    encounters = 5,
    filter = 6,
    bases = 7,
};
inline constexpr std::size_t kUniverseModKinds = 8;

// One universe-mod document as read from its file.
struct ModDocument {
    std::string file;  // label: "<mod>/<file name>"
    std::string text;
    bool builtin = false;
    std::string mod;     // mod folder name; empty for loose files
    std::string folder;  // folder it was read from
};

// The universe-mod documents of the mod folders, by kind.
struct UniverseModSources {
    std::vector<std::string> mods;
    std::array<std::vector<ModDocument>, kUniverseModKinds> documents;
};

// Loads the session's universe mods into the universe data. No document is read yet: the
// result is empty and the universe data stay as they are.
UniverseMods load_universe_mods(const UniverseModSources& sources, const UniverseModsContext& context,
                                UniverseData& universe);

}  // namespace voidhaul::universe
