#include "game/universe/mission_anchors.h"

#include <algorithm>

#include "game/universe/flight_zones.h"
#include "game/universe/plot_bases.h"
#include "game/universe/real_system_tables.h"
#include "game/universe/synthetic_sectors.h"

namespace voidhaul::game {

namespace {

constexpr std::int32_t kAnchorRadius = 12000;
constexpr std::uint8_t kNoSystem = 255;

void add_once(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace

const MissionAnchor* MissionAnchors::find(std::uint8_t flight_index, int nav_number) const {
    for (const MissionAnchor& anchor : anchors) {
        if (anchor.flight_index == flight_index && static_cast<std::int64_t>(anchor.nav_number) == nav_number) {
            return &anchor;
        }
    }
    return nullptr;
}

const MissionAnchor* MissionAnchors::find_key(const std::string& nav_key) const {
    for (const MissionAnchor& anchor : anchors) {
        if (anchor.nav_key == nav_key) return &anchor;
    }
    return nullptr;
}

bool MissionAnchors::has(std::uint8_t flight_index) const {
    return std::any_of(anchors.begin(), anchors.end(), [&](const auto& a) { return a.flight_index == flight_index; });
}

std::vector<misntext::NavAnchor> MissionAnchors::nav_anchors() const {
    std::vector<misntext::NavAnchor> out;
    out.reserve(anchors.size());
    for (const MissionAnchor& a : anchors) {
        out.push_back({a.flight_index, static_cast<std::uint8_t>(a.nav_number & 0xFF), a.sphere_tag, a.is_base,
                       a.base_code, a.base_type, a.nav_key, a.nav_name});
    }
    return out;
}

MissionAnchors add_mission_anchors(std::vector<sectors::System>& records, const universe::UniverseData& universe,
                                   const JumpRegistry& registry) {
    MissionAnchors out;
    std::vector<std::uint8_t> indexes;
    for (const auto& [id, index] : universe.placements) {
        if (index < records.size() && registry.engine_built(index) != nullptr) indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());

    for (const std::uint8_t index : indexes) {
        sectors::System& record = records[index];
        for (const SyntheticNavPoint& nav : registry.nav_points(index)) {
            const std::string key = registry.nav_point_key(index, nav.nav_key());
            if (nav.nav > 255) {
                out.problems.push_back("nav point " + key + ": nav number " + std::to_string(nav.nav) +
                                       " is past 255, no mission can name it");
                continue;
            }
            const std::int32_t x = flight_coordinate(nav.position.x);
            const std::int32_t y = flight_coordinate(nav.position.y);
            const std::int32_t z = flight_coordinate(nav.position.z);
            const auto shared = std::find_if(record.spheres.begin(), record.spheres.end(), [&](const auto& s) {
                return s.number >= kFirstEngineSphere && s.nav_number == 255 && s.x == x && s.y == y && s.z == z;
            });
            std::uint8_t tag = 0;
            if (shared != record.spheres.end()) {
                tag = shared->number;
            } else {
                const std::optional<std::uint8_t> next = next_engine_sphere_tag(record);
                if (!next) {
                    out.problems.push_back("nav point " + key + ": no SPHR tag left in its system");
                    continue;
                }
                tag = *next;
                record.spheres.push_back(
                    engine_sphere(tag, index, nav.position.x, nav.position.y, nav.position.z, kAnchorRadius));
            }
            MissionAnchor anchor;
            anchor.flight_index = index;
            anchor.nav_number = static_cast<std::uint32_t>(nav.nav);
            anchor.sphere_tag = tag;
            anchor.position = nav.position;
            const bool base_kind = nav.kind == static_cast<std::uint8_t>(NavPointKind::base) ||
                                   nav.kind == static_cast<std::uint8_t>(NavPointKind::station);
            anchor.is_base = base_kind && nav.category != 0;
            if (anchor.is_base) {
                const std::optional<SaveFallback> fallback = registry.save_fallback(key);
                anchor.base_code = fallback ? std::get<0>(*fallback) : default_fallback_base(nav.category);
            }
            anchor.base_type = nav.category;
            anchor.nav_key = key;
            anchor.nav_name = nav.name;
            out.anchors.push_back(std::move(anchor));
        }
    }
    return out;
}

PlotMissionSystems plot_mission_systems(const std::vector<tre::Entry>& entries,
                                        const std::vector<unsigned char>& archive) {
    PlotMissionSystems out;
    for (const auto& [name, mission] : plot_missions(entries, archive)) {
        for (const mission::Participant& participant : mission.participants) {
            if (participant.system != kNoSystem) add_once(out[participant.system], name);
        }
        for (const mission::SceneObjective& scene : mission.scenes) {
            if (scene.header[2] != kNoSystem) add_once(out[scene.header[2]], name);
        }
    }
    return out;
}

std::vector<std::string> plot_mission_notes(const universe::EncountersMod& encounters,
                                            const PlotMissionSystems& systems) {
    std::vector<std::string> out;
    for (const universe::ModEncounterTable& table : encounters.tables) {
        if (!table.flight_index) continue;
        const auto it = systems.find(*table.flight_index);
        if (it == systems.end()) continue;
        const std::string missions = joined(it->second);
        const std::string system = "\"" + table.system_key + "\"";
        std::string note = encounter_table_label(table) + " (" + table.source + ")";
        const bool changes_stock = table.replace || !table.removed.empty() || !table.changes.empty();
        if (!table.rows.empty()) {
            note += " adds to " + system + ", where plot missions fly (" + missions +
                    "): its squads spawn there while one is flown too, and where the mission's own scene activates in "
                    "the same zone they are suppressed with the stock squads (mission-over-random)";
            if (changes_stock) note += "; its changes to the stock records never touch a mission's own ships";
        } else {
            note += " changes the stock encounters of " + system + ", where plot missions fly (" + missions +
                    "): a plot mission places its own ships, never through those records, so it loses none";
        }
        out.push_back(std::move(note));
    }
    return out;
}

}  // namespace voidhaul::game
