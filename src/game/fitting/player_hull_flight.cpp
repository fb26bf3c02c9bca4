#include "game/fitting/player_hull_flight.h"

#include "game/fitting/hull_profile.h"

namespace voidhaul::game {

namespace {

// Places in PlayerItemStats::improver_multiplier.
constexpr std::size_t kSpeedEnhancer = 2;
constexpr std::size_t kThrustEnhancer = 3;

}  // namespace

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
    const auto& profiles = detail::hull_profile_registry().profiles;
    for (std::size_t hull = 0; hull < table.rows.size() && hull < profiles.size(); ++hull) {
        const char* appearance = profiles[hull].appearance ? profiles[hull].appearance : "";
        std::string problem;
        if (!read_player_hull_flight(archive_entries, archive, skeletons, appearance, table.rows[hull], problem) &&
            note.empty()) {
            note = problem;
        }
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
        q.speed_factor = item_stats ? item_stats->improver_multiplier[kSpeedEnhancer].value_or(kEnhancerFactor)
                                    : kEnhancerFactor;
    }
    if (thrust_enhancer && enhancers_apply) {
        q.thrust_factor = item_stats ? item_stats->improver_multiplier[kThrustEnhancer].value_or(kEnhancerFactor)
                                     : kEnhancerFactor;
    }
    if (has_afterburner && item_stats) {
        q.afterburner_speed_factor = item_stats->afterburner_speed.value_or(1.0f);
        q.afterburner_accel_factor = item_stats->afterburner_accel.value_or(1.0f);
    }
    return q;
}

sim::ShipFlightModel player_ship_flight_model(const PlayerHullFlight& row) {
    if (!row.resolved) return {};
    return static_cast<const sim::ShipFlightModel&>(row);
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
