#include "formats/tables/npc_hull_data.h"

#include "formats/assets/appearance.h"

#include <exception>

namespace voidhaul::game {

namespace {

// Made on first use and kept: callers hold references to it.
const PlayerHullFlight& unresolved_row() {
    static const PlayerHullFlight* const kUnresolved = new PlayerHullFlight{};
    return *kUnresolved;
}

}  // namespace

sim::ShipFlightModel flight_model_of(const skeleton::Entry& entry) {
    sim::ShipFlightModel m;
    m.max_speed = entry.max_velocity_kps;
    m.afterburner_speed = entry.afterburner_velocity_kps;
    m.accel = entry.accel_kps_per_sec;
    m.yaw_rate = entry.yaw_rad_per_sec;
    m.pitch_rate = entry.pitch_rad_per_sec;
    m.roll_rate = entry.roll_rad_per_sec;
    return m;
}

const PlayerHullFlight& PlayerHullFlightTable::operator[](std::size_t index) const {
    return index < rows.size() ? rows[index] : unresolved_row();
}

bool read_player_hull_flight(const std::vector<tre::Entry>& archive_entries, const std::vector<std::uint8_t>& archive,
                             const std::vector<skeleton::Entry>& skeletons, std::string_view appearance_name,
                             PlayerHullFlight& row, std::string& problem) {
    row = PlayerHullFlight{};
    const std::string name(appearance_name);
    const std::string path = "APPEARNC\\" + name + ".IFF";
    const tre::Entry* found = tre::find_entry(archive_entries, path);
    if (!found) {
        problem = "hull '" + name + "': the archive has no " + path;
        return false;
    }
    std::int32_t index = -1;
    try {
        index = appearance::parse_skeleton_index(tre::extract(archive, *found));
    } catch (const std::exception&) {
        index = -1;  // an entry outside the archive image names no skeleton
    }
    const std::string index_text = std::to_string(index);
    const skeleton::Entry* entry = skeleton::entry_for_index(skeletons, index);
    if (!entry) {
        problem = "hull '" + name + "': " + path + " names SKELETON.IFF entry " + index_text +
                  ", which is absent or unparseable";
        return false;
    }
    if (!entry->has_flight_model) {
        problem = "hull '" + name + "': SKELETON.IFF entry " + index_text + " carries no GUID > SHIP flight-stats chunk";
        return false;
    }
    static_cast<sim::ShipFlightModel&>(row) = flight_model_of(*entry);
    row.name = entry->name.empty() ? name : entry->name;
    row.resolved = true;
    return true;
}

}  // namespace voidhaul::game
