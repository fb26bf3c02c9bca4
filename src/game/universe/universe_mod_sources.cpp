#include "game/universe/universe_mod_sources.h"

namespace voidhaul::universe {

UniverseMods load_universe_mods(const UniverseModSources&, const UniverseModsContext&, UniverseData&) { return {}; }

}  // namespace voidhaul::universe
