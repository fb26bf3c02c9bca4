#include "mods/universe_mods_readme.h"

namespace voidhaul::universe {

std::string universe_mods_readme_text() {
    return R"(UNIVERSE MODS
=============

EXPERIMENTAL: universe mods add to the star map of the game (Enhanced and
Modern only; Classic ignores them). A mod is a folder of its own here
(content/mods/universe/<mod>/) or a layer of a pack
(content/mods/packs/<mod>/universe/), holding JSON5 documents:

  factions.json     new factions and how they regard the others
  sectors.json      sectors of the map
  systems.json      star systems and their jump connections
  navpoints.json    nav points inside a system
  zones.json        zones around nav points
  encounters.json   who is met where
  filter.json       which stock places a mod hides or replaces
  bases.json        bases, their services and dealers

A file that has a mistake is not used, and the log says which file, where
and why. Changes apply at the next start.
)";
}

}  // namespace voidhaul::universe
