#include "formats/npc_hull_data.h"

#include "formats/appearance.h"
#include "game/hull_profile.h"

#include <exception>

namespace voidhaul::game {

namespace {

// Made on first use and kept: callers hold references to it.
const PlayerHullFlight& unresolved_row() {
    static const PlayerHullFlight* const kUnresolved = new PlayerHullFlight{};
    return *kUnresolved;
}

}  // namespace

const PlayerHullFlight& PlayerHullFlightTable::operator[](std::size_t index) const {
    return index < rows.size() ? rows[index] : unresolved_row();
}

bool load_player_hull_flight_table(const std::vector<tre::Entry>& archive_entries,
                                   const std::vector<std::uint8_t>& archive,
                                   const std::vector<skeleton::Entry>& skeletons, PlayerHullFlightTable& table,
                                   std::string& note) {
    table.rows.fill(PlayerHullFlight{});
    note.clear();
    if (skeletons.empty()) {
        note = "SKELETON.IFF was not loaded, so no player hull has a flight model";
        return false;
    }
    auto first_note = [&](const std::string& text) {
        if (note.empty()) note = text;
    };
    const auto& profiles = detail::hull_profile_registry().profiles;
    for (std::size_t hull = 0; hull < table.rows.size() && hull < profiles.size(); ++hull) {
        const std::string name = profiles[hull].appearance_name ? profiles[hull].appearance_name : "";
        const std::string path = "APPEARNC\\" + name + ".IFF";
        const tre::Entry* found = tre::find_entry(archive_entries, path);
        if (!found) {
            first_note("hull '" + name + "': the archive has no " + path);
            continue;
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
            first_note("hull '" + name + "': " + path + " names SKELETON.IFF entry " + index_text +
                       ", which is absent or unparseable");
            continue;
        }
        if (!entry->has_flight_model) {
            first_note("hull '" + name + "': SKELETON.IFF entry " + index_text +
                       " carries no GUID > SHIP flight-stats chunk");
            continue;
        }
        PlayerHullFlight& row = table.rows[hull];
        row.name = entry->name.empty() ? name : entry->name;
        row.max_speed = entry->max_velocity_kps;
        row.afterburner_speed = entry->afterburner_velocity_kps;
        row.accel = entry->accel_kps_per_sec;
        row.yaw_rate = entry->yaw_rad_per_sec;
        row.pitch_rate = entry->pitch_rad_per_sec;
        row.roll_rate = entry->roll_rad_per_sec;
        row.resolved = true;
    }
    for (const PlayerHullFlight& row : table.rows) {
        if (!row.resolved) return false;
    }
    return true;
}

PlayerFlightEquipment player_flight_equipment(bool has_afterburner, bool speed_enhancer, bool thrust_enhancer,
                                              const PlayerItemStats* item_stats, bool enhancers_apply) {
    PlayerFlightEquipment q;
    q.afterburner = has_afterburner;
    if (speed_enhancer && enhancers_apply) {
        q.speed_factor = (item_stats && item_stats->speed_enhancer_factor) ? *item_stats->speed_enhancer_factor
                                                                           : kEnhancerFactor;
    }
    if (thrust_enhancer && enhancers_apply) {
        q.thrust_factor = (item_stats && item_stats->thrust_enhancer_factor) ? *item_stats->thrust_enhancer_factor
                                                                             : kEnhancerFactor;
    }
    if (has_afterburner && item_stats) {
        q.afterburner_speed_factor = item_stats->afterburner_speed_factor.value_or(1.0f);
        q.afterburner_accel_factor = item_stats->afterburner_accel_factor.value_or(1.0f);
    }
    return q;
}

sim::ShipFlightModel player_ship_flight_model(const PlayerHullFlight& row) {
    if (!row.resolved) return {};
    return sim::ShipFlightModel{row.max_speed,  row.afterburner_speed, row.accel,      row.decel,
                                row.afterburner_accel, row.yaw_rate,   row.pitch_rate, row.roll_rate};
}

// Single precision, one product at a time, so client and server agree to the bit.
sim::ShipFlightModel player_ship_flight_model(const PlayerHullFlight& row, const PlayerFlightEquipment& q) {
    if (!row.resolved) return {};
    sim::ShipFlightModel m;
    m.max_speed = row.max_speed * q.speed_factor;
    m.afterburner_speed = (row.afterburner_speed * q.speed_factor) * q.afterburner_speed_factor;
    m.accel = row.accel * q.thrust_factor;
    m.decel = row.decel * q.thrust_factor;
    m.afterburner_accel = row.afterburner_accel * q.thrust_factor;
    if (!(q.afterburner_accel_factor == 1.0f)) {
        m.afterburner_accel = m.afterburner_accel > 0.0f ? m.afterburner_accel * q.afterburner_accel_factor
                                                         : m.accel * q.afterburner_accel_factor;
    }
    m.yaw_rate = row.yaw_rate;
    m.pitch_rate = row.pitch_rate;
    m.roll_rate = row.roll_rate;
    if (!q.afterburner) m.afterburner_speed = 0.0f;
    return m;
}

}  // namespace voidhaul::game
