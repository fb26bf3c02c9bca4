#include "screens/flight/readiness.h"

#include "formats/texts/i18n.h"
#include "game/universe/world_placement.h"
#include "screens/mfd/pages.h"
#include "sim/world/chance_roll.h"
#include "sim/world/factions.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {

namespace {

struct NearestJump {
    game::RegistryJumpPoint point;
    float distance = 0.0f;
};

std::optional<NearestJump> nearest_jump(const FlightState& state, const sim::World& world,
                                        const game::JumpRegistry& jumps, const sectors::RouteLocks& locks) {
    if (world.player == nullptr || !state.current_system || !jumps.knows(*state.current_system)) return std::nullopt;
    float distance = 0.0f;
    auto point = jumps.nearest_jump(*state.current_system, world.player->position, locks, &distance);
    if (!point) return std::nullopt;
    return NearestJump{std::move(*point), distance};
}

void nav_notice(FlightState& state, const char* key, const char* english, std::uint64_t now_ns) {
    state.nav_notice = i18n::get(key, english);
    state.nav_notice_until = now_ns + kNavNoticeNs;
}

// Squared in double, so a ship exactly at the reach counts whatever the rounding of a root.
bool within(const sim::Vector3& a, const sim::Vector3& b, float reach) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz <= static_cast<double>(reach) * reach;
}

bool comm_line_on_show(const FlightState& state) { return state.comm_channel_state == 2; }

}  // namespace

bool flight_inside_jump_point(const FlightState& state, const sim::World& world, const game::JumpRegistry& jumps,
                              const sectors::RouteLocks& locks) {
    const auto jump = nearest_jump(state, world, jumps, locks);
    return jump && jump->distance < kJumpPointReach;
}

FlightJumpTarget flight_check_jump_ready(FlightState& state, const sim::World& world, const game::JumpRegistry& jumps,
                                        const sectors::RouteLocks& locks, std::uint64_t now_ns) {
    FlightJumpTarget result;
    const auto jump = nearest_jump(state, world, jumps, locks);
    if (!jump || jump->distance >= kJumpPointReach || !state.jump_drive_fitted) return result;
    if (state.jump_drive_damage > 0.0f && !sim::damaged_part_works(state.jump_drive_damage, sim::global_rng()))
        return result;
    if (state.jump_fuel < 1) {
        nav_notice(state, "spaceflight_nofuel", "No fuel", now_ns);
        return result;
    }
    if (!jumps.arrival(jump->point.to, *state.current_system, locks) || jumps.real_system(jump->point.to) == nullptr)
        return result;
    result.destination = jump->point.to;
    result.jump_nav = jump->point.nav;
    result.position = jump->point.position;
    result.ready = 1;
    return result;
}

bool flight_check_autopilot_ready(FlightState& state, const sim::World& world,
                                  const std::optional<sim::Vector3>& destination, const sectors::System* system,
                                  std::uint64_t now_ns) {
    request_flight_mfd_page(state, MfdPage::kDestination);
    if (!destination) {
        nav_notice(state, "spaceflight_selectdestination", "Select a destination", now_ns);
        return false;
    }
    if (world.player == nullptr) {
        if (comm_line_on_show(state)) {
            nav_notice(state, "spaceflight_receivingmessage", "Receiving message", now_ns);
        } else {
            nav_notice(state, "spaceflight_navpointnear", "Navpoint near", now_ns);
        }
        return false;
    }
    const sim::Vector3 position = world.player->position;
    if (flight_asteroid_hazard_near(state, system, position)) {
        nav_notice(state, "spaceflight_hazardnear", "Asteroids near", now_ns);
        return false;
    }
    if (comm_line_on_show(state)) {
        nav_notice(state, "spaceflight_receivingmessage", "Receiving message", now_ns);
        return false;
    }
    if (game::autopilot_navpoint_near(system, position, *destination)) {
        nav_notice(state, "spaceflight_navpointnear", "Navpoint near", now_ns);
        return false;
    }
    if (flight_hostile_ship_near(world, position)) {
        nav_notice(state, "spaceflight_enemynear", "Enemy near", now_ns);
        return false;
    }
    return true;
}

bool flight_hostile_ship_near(const sim::World& world, const sim::Vector3& position) {
    const std::uint32_t player = world.player != nullptr ? world.player->id : 0;
    for (const auto& object : world.objects) {
        const sim::NpcShip* ship = sim::as_npc(object.get());
        if (ship == nullptr || ship->alive == 0) continue;
        if (ship->dying != 0 || ship->passive != 0 || ship->leaving != 0) continue;  // out of play
        if (sim::relation_tier(sim::local_player_relations(), *ship, player) >= 2) continue;
        if (within(ship->position, position, kHostileShipReach)) return true;
    }
    return false;
}

bool flight_asteroid_hazard_near(const FlightState& state, const sectors::System* system,
                                 const sim::Vector3& position) {
    if (state.asteroid_hazard_override) return state.asteroid_hazard_near;
    return game::asteroid_hazard_near(system, position);
}

}  // namespace voidhaul::screens
