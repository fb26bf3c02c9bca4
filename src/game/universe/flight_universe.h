#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/flight_zones.h"
#include "game/universe/jump_registry.h"
#include "game/universe/mission_anchors.h"
#include "game/universe/real_system_tables.h"
#include "game/universe/synthetic_sectors.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"
#include "sim/values/vector3.h"
#include "util/sha256.h"

// The flight universe of a session: what the universe mods make of the flight records and the
// jump registry, and the canonical text and digest client and server compare in the hello.
namespace voidhaul::game {

struct FlightUniverse {
    FlightPlacements flight_systems;
    FlightZones zones;
    RealSystemEncounters encounters;
    std::vector<std::string> registration_problems;
    MissionAnchors mission_anchors;
};

// Records the baked keys of the real systems in the registry, replacing any earlier ones.
void register_real_system_keys(JumpRegistry& registry, const universe::UniverseData& universe);

// Builds engine-built records, zones and encounter tables, registers the mods and adds the
// mission anchors, in that fixed order. Every step adds to what it is given, so `records` must
// be fresh copies of the stock records (with a registry over them and universe data that hold
// no placements yet): run over records that already carry a build, every zone is added a
// second time. The list is first given room for all 256 flight records, so pointers into it
// taken from here on stay valid while the build appends.
FlightUniverse build_flight_universe(std::vector<sectors::System>& records, universe::UniverseData& universe,
                                     JumpRegistry& registry, const universe::UniverseMods& mods);

// "voidhauler-session-universe 1", "archive <n>", one "I <flight index>\t<key>" line per
// system placed by the build, then the registry's fingerprint text; lines end in a line feed.
// `archive_records` is the number of records read from the archive, taken before the build.
std::string session_universe_text(const JumpRegistry& registry, const FlightUniverse& universe,
                                  std::size_t archive_records);
sha256::Digest session_universe_digest(const JumpRegistry& registry, const FlightUniverse& universe,
                                       std::size_t archive_records);

// The position of a nav number in a flight record: from SECTORS.IFF, else (with a registry) a
// nav point registered for the handle, else an added jump point in effect.
std::optional<sim::Vector3> flight_nav_point_position(const JumpRegistry* registry, const sectors::System& record,
                                                      std::uint32_t handle, int nav);

}  // namespace voidhaul::game
