#include "game/universe/flight_zones.h"

#include <algorithm>

#include "formats/missions/mission.h"
#include "formats/tables/sectors_queries.h"
#include "game/universe/encounter_squad_writer.h"
#include "game/universe/synthetic_sectors.h"
#include "sim/log.h"

namespace voidhaul::game {

namespace {

constexpr std::uint8_t kZoneSetup = 0xC1;
constexpr std::uint8_t kZoneProgram = 0xC2;
constexpr std::uint8_t kPlaceProgram = 0xC4;
constexpr std::uint8_t kPlaceArgument = 0x11;
constexpr std::uint8_t kNone = 0xFF;

std::uint16_t scene_key(std::uint8_t flight_index, std::uint8_t tag) {
    return static_cast<std::uint16_t>(flight_index << 8 | tag);
}

// The key and section are stored twice, as a SCEN chunk read from the archive gives them.
// An asteroid-field word of 0 makes the sphere an asteroid field; 0xFFFF is none.
sectors::ScenRecord engine_scene(std::uint16_t key, std::int16_t section, bool asteroid_field) {
    sectors::ScenRecord scene;
    scene.enabled = true;
    scene.nav_key = static_cast<std::int16_t>(key);
    scene.activate_section = section;
    scene.deactivate_section = asteroid_field ? 0 : -1;
    scene.header = {scene.nav_key, section, -1, scene.deactivate_section};
    return scene;
}

bool radius_fits(std::int32_t radius) { return radius >= 0 && radius <= kMaxZoneRadius; }

std::string radius_problem(const std::string& label, std::int32_t radius) {
    return label + ": radius " + std::to_string(radius) + " is outside 0.." + std::to_string(kMaxZoneRadius);
}

bool same_centre(const sectors::SphrRecord& sphere, float x, float y, float z) {
    return sphere.x == flight_coordinate(x) && sphere.y == flight_coordinate(y) && sphere.z == flight_coordinate(z);
}

// A nav point where this build placed a table sphere of its own.
struct TableSphere {
    std::uint16_t universe_system_id = 0;
    std::string nav_key;
    std::uint8_t flight_index = 0;
    std::size_t sphere_index = 0;
    std::size_t scene_index = 0;
};

}  // namespace

std::optional<std::uint8_t> next_engine_sphere_tag(const sectors::System& record) {
    const auto count = static_cast<std::size_t>(std::count_if(
        record.spheres.begin(), record.spheres.end(), [](const auto& s) { return s.number >= kFirstEngineSphere; }));
    if (kFirstEngineSphere + count > 255) return std::nullopt;
    return static_cast<std::uint8_t>(kFirstEngineSphere + count);
}

sectors::SphrRecord engine_sphere(std::uint8_t tag, std::uint8_t flight_index, float x, float y, float z,
                                  std::int32_t radius) {
    sectors::SphrRecord sphere;
    sphere.number = tag;
    sphere.system = flight_index;
    sphere.x = flight_coordinate(x);
    sphere.y = flight_coordinate(y);
    sphere.z = flight_coordinate(z);
    sphere.radius = static_cast<std::uint16_t>(radius & 0xFFFF);
    sphere.nav_kind = kNone;
    sphere.nav_object = kNone;
    sphere.nav_number = kNone;
    return sphere;
}

FlightZones add_flight_zones(std::vector<sectors::System>& records, const universe::UniverseData& universe,
                             const universe::ZonesMod& zones) {
    FlightZones out;
    for (const universe::ModZone& zone : zones.zones) {
        const std::string place = zone.system_key + "#" + zone.key;
        const std::string label = "zone \"" + place + "\"";
        const std::optional<std::uint8_t> index = placement_of(universe, zone.system);
        if (!index || *index >= records.size()) {
            out.problems.push_back(label + ": its system has no flight record");
            continue;
        }
        if (!radius_fits(zone.radius)) {
            out.problems.push_back(radius_problem(label, zone.radius));
            continue;
        }
        sectors::System& record = records[*index];
        const std::optional<std::uint8_t> tag = next_engine_sphere_tag(record);
        if (!tag) {
            out.problems.push_back(label + ": no SPHR tag left in its system");
            continue;
        }
        for (const sectors::SphrRecord& sphere : record.spheres) {
            if (sphere.number < kFirstEngineSphere || !same_centre(sphere, zone.x, zone.y, zone.z)) continue;
            sim::log_message(sim::LogSeverity::kWarning, "universe",
                             "add_flight_zones: zone \"%s\" is already in the flight record (called more than once?); "
                             "adding it again",
                             place.c_str());
        }
        if (record.prog.empty()) record.prog = {kZoneSetup, 0, 0, 0};
        const auto section = static_cast<std::int16_t>(mission::prog_section_starts(record.prog).size());
        record.prog.insert(record.prog.end(), {kZoneProgram, static_cast<std::uint8_t>(zone.density & 0xFF), 0, 0});
        record.spheres.push_back(engine_sphere(*tag, *index, zone.x, zone.y, zone.z, zone.radius));
        record.scenes.push_back(engine_scene(scene_key(*index, *tag), section, true));
        out.placed_zones.push_back({zone.system, zone.key, *index, *tag, record.scenes.size() - 1});
        ++out.zones_added;
    }
    return out;
}

RealSystemEncounters add_flight_encounters(std::vector<sectors::System>& records,
                                           const universe::UniverseData& universe, const FlightZones& zones,
                                           const universe::EncountersMod& encounters) {
    RealSystemEncounters out;
    std::vector<TableSphere> table_spheres;
    for (const universe::ModEncounterTable& table : encounters.tables) {
        const std::string label = encounter_table_label(table);
        std::vector<std::string>& notes = out.counts.notes;
        if (table.flight_index) {
            if (*table.flight_index < records.size() && !is_engine_built_index(universe, *table.flight_index)) {
                add_real_system_table(records, out.extensions, table, out.counts);
            } else {
                notes.push_back(label + ": its system has no SECTORS.IFF record");
            }
            continue;
        }
        const std::optional<std::uint8_t> index = placement_of(universe, table.system);
        if (!index || *index >= records.size()) {
            notes.push_back(label + ": its system has no flight record");
            continue;
        }
        sectors::System& record = records[*index];
        std::uint8_t tag = 0;
        std::size_t scene = 0;
        // A table named at a nav point on which a zone lies is a table in that zone.
        const std::string& zone_key = table.shared_zone.empty() ? table.zone : table.shared_zone;
        if (!zone_key.empty()) {
            const PlacedZone* found = nullptr;
            for (const PlacedZone& z : zones.placed_zones) {
                if (z.universe_system_id == table.system && z.zone_key == zone_key && z.flight_index == *index) {
                    found = &z;
                }
            }
            if (found == nullptr || found->scene_index >= record.scenes.size()) {
                notes.push_back(label + ": its zone \"" + zone_key + "\" is not in the flight record");
                continue;
            }
            tag = found->sphere_tag;
            scene = found->scene_index;
        } else {
            if (!radius_fits(table.radius)) {
                notes.push_back(radius_problem(label, table.radius));
                continue;
            }
            const TableSphere* shared = nullptr;
            for (const TableSphere& s : table_spheres) {
                if (s.universe_system_id == table.system && s.nav_key == table.nav && s.flight_index == *index) {
                    shared = &s;
                }
            }
            if (shared != nullptr) {
                sectors::SphrRecord& sphere = record.spheres[shared->sphere_index];
                if (sectors::sphr_zone_radius(sphere) < table.radius) {
                    sphere.radius = static_cast<std::uint16_t>(table.radius & 0xFFFF);
                }
                tag = sphere.number;
                scene = shared->scene_index;
            } else {
                const std::optional<std::uint8_t> next = next_engine_sphere_tag(record);
                if (!next) {
                    notes.push_back(label + ": no SPHR tag left in its system");
                    continue;
                }
                tag = *next;
                const auto section = static_cast<std::int16_t>(
                    shared_prog_section(record.prog, kPlaceProgram, kPlaceArgument));
                record.spheres.push_back(engine_sphere(tag, *index, table.x, table.y, table.z, table.radius));
                record.scenes.push_back(engine_scene(scene_key(*index, tag), section, false));
                scene = record.scenes.size() - 1;
                table_spheres.push_back({table.system, table.nav, *index, record.spheres.size() - 1, scene});
            }
        }
        out.counts.squads_added += write_encounter_rows(record, *index, tag, scene, table, false);
        ++out.counts.tables;
    }
    return out;
}

}  // namespace voidhaul::game
