#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/real_system_tables.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"

// Zones and encounter tables of universe mods written into flight records: each zone becomes
// a sphere, a scene record and a program section of its engine-built record; an encounter table
// gets a sphere and scene record of its own at a nav point, or shares those of its zone or of
// an earlier table at the same nav point. Tables of real systems go to the real-system path.
namespace voidhaul::game {

// The spheres the engine adds are numbered from 20; a number must fit a byte.
inline constexpr std::uint8_t kFirstEngineSphere = 20;
// Flight reads a zone radius as signed 16 bits: a larger one would hold nothing.
inline constexpr std::int32_t kMaxZoneRadius = 32767;

struct PlacedZone {
    std::uint16_t universe_system_id = 0;
    std::string zone_key;
    std::uint8_t flight_index = 0;
    std::uint8_t sphere_tag = 0;
    std::size_t scene_index = 0;
};

struct FlightZones {
    std::uint64_t zones_added = 0;
    std::vector<std::string> problems;
    std::vector<PlacedZone> placed_zones;  // in the order written
};

FlightZones add_flight_zones(std::vector<sectors::System>& records, const universe::UniverseData& universe,
                             const universe::ZonesMod& zones);

RealSystemEncounters add_flight_encounters(std::vector<sectors::System>& records,
                                           const universe::UniverseData& universe, const FlightZones& zones,
                                           const universe::EncountersMod& encounters);

// The tag the next sphere the engine adds to the record takes, or nothing when none is left.
std::optional<std::uint8_t> next_engine_sphere_tag(const sectors::System& record);

// A sphere the engine adds: no nav point, no base, centre truncated toward zero.
sectors::SphrRecord engine_sphere(std::uint8_t tag, std::uint8_t flight_index, float x, float y, float z,
                                  std::int32_t radius);

}  // namespace voidhaul::game
